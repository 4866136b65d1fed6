// The transfer pages and the file manager that the data manager opens.
#include "transfer/DamStartsTable.h"

#include <cstdint>

#include "datamgr/DamStarts.h"
#include "datamgr/FileLocationC.h"
#include "transfer/DAMDataTransferDlgC.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DAMImpBackupStsDlgC.h"
#include "transfer/DAMImpCfgStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamDefNameDlgC.h"
#include "transfer/DamExpBkupStsDlgC.h"
#include "transfer/DamExpFrtStsDlgC.h"
#include "transfer/DamExpRdStatusDlgC.h"
#include "transfer/DamSaveJobDlgC.h"
#include "transfer/FileManagerApplC.h"

namespace {

// The kind that stands for the whole backup of the stick.
constexpr std::uint32_t kRestoreKind = 6;

// Chooses the page that follows the file manager by the file kind left in the shared location. A
// kind without a case leads back to the data transfer page.
DialogAdgC* outcomePage(DamApplC* application, FileLocationC& location)
{
    // The configuration file chosen in the stick's backup folder stands for the whole backup.
    if (location.getFileKind() == FileManagerApplC::kConfigurationChosen &&
        DAMImpBackupStsDlgC::isBackupFolder(location.getPath())) {
        // The kind is changed in the shared location itself, so the switch below, which reads it
        // again, takes the restore page instead of the configuration page.
        location.setFileKind(kRestoreKind);
    }
    switch (location.getFileKind()) {
    case FileManagerApplC::kImportLeft: return new DAMImportDataDlgC();
    case FileManagerApplC::kImportChosen: return new DamDefNameDlgC();
    case FileManagerApplC::kConfigurationChosen: return new DAMImpCfgStsDlgC();
    case kRestoreKind: return new DAMImpBackupStsDlgC(0);
    case FileManagerApplC::kExportFolderLeft: return new DAMExportDataDlgC(0);
    case FileManagerApplC::kSaveOutcome: return new DamSaveJobDlgC();
    // The two outcomes for everything skip the save page, so the extension is fixed here and the
    // name is empty; the save page passes false and a name instead.
    case DAMExportDataDlgC::kAllFormatsOutcome: return new DamExpFrtStsDlgC(true, "FRT", "");
    case DAMExportDataDlgC::kAllRoadsOutcome: return new DamExpRdStatusDlgC(true, "VSF", "");
    default: return new DAMDataTransferDlgC(application);
    }
}

// Filled by position, so the entries must keep the order of the members of DamStartsT.
constexpr DamStartsT kStarts{
    [](DamApplC* application) -> DialogAdgC* { return new DAMDataTransferDlgC(application); },
    []() -> DialogAdgC* { return new DAMImportDataDlgC(); },
    []() -> DialogAdgC* { return new DAMExportDataDlgC(0); },
    []() -> DialogAdgC* { return new DamExpBkupStsDlgC(1); },
    []() -> DialogAdgC* { return new DAMImpBackupStsDlgC(1); },
    &outcomePage,
    []() -> ApplicationC* {
        // Set before the file manager is created, so that it finds the browse mode from its start.
        setFileLocationMode(FileManagerApplC::kBrowseMode);
        return new FileManagerApplC();
    },
};

} // namespace

// Only the address is handed over; the table has static storage, so the pointer stays valid.
void installDamStarts() { setDamStarts(&kStarts); }
