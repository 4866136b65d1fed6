#include "transfer/DAMImpFrtStsDlgC.h"


#include "datamgr/DamMessageBoxes.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "formats/frt/FormatTable.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kFormatTitleText = 7862;
constexpr int kFileIncompleteText = 14929;

DAMImpFrtStsDlgC::FreeSpaceProbeT& freeSpaceProbe()
{
    static DAMImpFrtStsDlgC::FreeSpaceProbeT probe = exportrun::internalFreeBytes;
    return probe;
}
} // namespace

void DAMImpFrtStsDlgC::setFreeSpaceProbe(FreeSpaceProbeT probe)
{
    freeSpaceProbe() = probe ? std::move(probe) : FreeSpaceProbeT(exportrun::internalFreeBytes);
}

DAMImpFrtStsDlgC::DAMImpFrtStsDlgC(const char* targetName)
    : DAMImpBaseStsDlgC(kOtherPageId, targetName, false), targetName_(targetName != nullptr ? targetName : "")
{
    setTexts(UIStringC(kFormatTitleText), UIStringC(targetName_.empty() ? " " : targetName_.c_str()));
    titleField_.setAlignment(StringAdgC::kPadRight);
}

// The copy replaced the file of a format of the same name (the names are
// case-insensitive): as the current format it goes, as a deleted one did, so
// that no compiled text of the old file is used.
void DAMImpFrtStsDlgC::retireReplacedFormat(const wchar_t* copiedName) const
{
    FormatStateC table;
    initFormatState(table, false);
    const int current = getCurrentFormatIndex();
    wchar_t fileName[kPathSize] = {};
    if (isUserFormatSlot(current) && getFormatFileName(current, fileName, kPathSize) &&
        platform::equalsNoCase(fileName, copiedName)) {
        dropLoadedFormat();
        resetCurrentFormatIndex();
    }
}

void DAMImpFrtStsDlgC::startImport()
{
    teskSetStatus(status::uploadIdle, 0);
    const std::optional<std::uint64_t> freeBytes = freeSpaceProbe()();
    if (!freeBytes) {
        state_ = kFileAccess;
        return;
    }
    if (*freeBytes < kRequiredFreeBytes) {
        state_ = kStoreFailed;
        return;
    }
    const std::wstring source = platform::joinPath(folder_, fileName_);
    if (!platform::FileSystem::fileSize(source)) {
        state_ = kFileAccess;
        setProgress(1.0);
        return;
    }
    // A file that would not load, or that was cut short, is not let in: the surveyor could neither print
    // with it nor tell why.
    const int check = checkFormatFile(source.c_str());
    if (check != format_check::kWhole) {
        state_ = kUnexpected;
        incomplete_ = check == format_check::kIncomplete ? 1 : 0;
        setProgress(1.0);
        return;
    }
    wchar_t target[kPathSize] = {};
    teskAsciiToWChar(target, (targetName_ + ".FRT").c_str(), kPathSize);
    const std::uint32_t error =
        exportrun::copyIntoPlace(source.c_str(), platform::joinPath(teskGetFormatsFilePath(), target).c_str());
    if (error == 0) {
        retireReplacedFormat(target);
        done_ = 1;
    } else {
        state_ = error == exportrun::kDiskFullError ? kStoreFailed : kFileAccess;
    }
    setProgress(1.0);
}

void DAMImpFrtStsDlgC::onTick(CommandC** command)
{
    if (state_ == kRunning && done_ == 0) {
        return;
    }
    stopTimer();
    if (state_ == kRunning) {
        showFileDoneBox(command);
        return;
    }
    if (incomplete_ != 0) {
        DamTransferFailDlgC(UIStringC(kFileIncompleteText)).doModal();
        leaveAfterReport(command, false, true);
        return;
    }
    reportAndLeave(command, true);
}
