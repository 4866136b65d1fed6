/*
 * Steps the importer through the opened file one group at a time and turns each result into the
 * inherited state, end and count fields.
 */
#include "transfer/DAMImpDxfStsDlgC.h"

#include "datamgr/DamTransferBoxes.h"

DAMImpDxfStsDlgC::DAMImpDxfStsDlgC(const DxfImportSettingsT& options)
    : DAMImpBaseStsDlgC(kJobPageId, options.jobName.c_str(), false),
      importer_(std::make_unique<DxfImportC>(options, false))
{
    importer_->jobName = jobName_;
}

DAMImpDxfStsDlgC::~DAMImpDxfStsDlgC() = default;

void DAMImpDxfStsDlgC::openSource()
{
    if (!openFile()) {
        state_ = kFileAccess;
    }
}

void DAMImpDxfStsDlgC::runImport()
{
    // One group is read ahead of the batches, so a read error or an empty file already shows in
    // state_ or endOfFile_ when they start.
    step();
    runBatches();
}

void DAMImpDxfStsDlgC::step()
{
    switch (importer_->readNextGroup(file_)) {
    case DxfImportC::kStoreFailed: state_ = kStoreFailed; break;
    case DxfImportC::kReadError: state_ = kFileAccess; break;
    case DxfImportC::kEndOfFile: endOfFile_ = 1; break;
    case DxfImportC::kStored:
        stored_ = 1;
        ++storedCount_;
        ++commitCount_;
        break;
    // Other results count no point and are no failure.
    default: break;
    }
}

void DAMImpDxfStsDlgC::showNotices()
{
    if (importer_->getCutIdCount() > 0) {
        DamIdsCutDlgC box(importer_->getCutIdCount());
        box.doModal();
    }
}
