#include "transfer/DAMImpCListStsDlgC.h"

#include <cstdio>

#include "appsvc/StorageTransactionC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaImport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/ExportRunSupport.h"

namespace {
constexpr int kCodeListTitleText = 7861;
constexpr int kFileRead = 2575;
constexpr std::uint16_t kCodeListParts = ulma_import::kCodelistName | ulma_import::kCodes | ulma_import::kAttributes;
} // namespace

DAMImpCListStsDlgC::DAMImpCListStsDlgC(const char* targetName) : DAMImpBaseStsDlgC(kOtherPageId, targetName, false)
{
    setTexts(UIStringC(kCodeListTitleText), getTargetText());
}

DAMImpCListStsDlgC::~DAMImpCListStsDlgC()
{
    replacement_.reset();
    reader_.reset();
    closeFile();
    teskSetSysAscii(systemText::pendingItemDelete, "");
}

void DAMImpCListStsDlgC::pollBetweenParts()
{
    switch (exportrun::pollStickAndKeys()) {
    case exportrun::PollT::kStickRemoved: state_ = kStickMissing; break;
    case exportrun::PollT::kAborted: state_ = kAborted; break;
    case exportrun::PollT::kNothing: break;
    }
}

bool DAMImpCListStsDlgC::readPhase()
{
    reader_ = std::make_unique<UlmaTransferBaseC>(file_, true);
    int readerState = 0;
    for (;;) {
        const int result = importUlmaFromFile(*reader_, readerState, kCodeListParts);
        if (result == kFileRead) {
            return true;
        }
        if (result != 0) {
            state_ = kUnexpected;
            return false;
        }
        pollBetweenParts();
        if (state_ != kRunning) {
            return false;
        }
        double share = 0.0;
        measureProgress(share);
        setProgress(0.1 * share);
        redraw();
    }
}

bool DAMImpCListStsDlgC::storePhase()
{
    // The codes stored before go, inside the transaction, and the table's codes take their place.
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
        if (!FSStorageManagerC::getInstance()->deleteRecord(key, FSCodelistC::kItemType)) {
            state_ = kStoreFailed;
            return false;
        }
    }
    const int count = getCodelistTableCount();
    for (int index = 0;; ++index) {
        const int stored = storeCodelistTableEntry(index);
        if (stored == kCodelistTablePastEnd) {
            setProgress(1.0);
            return true;
        }
        if (stored != kCodelistTableOk) {
            state_ = kStoreFailed;
            return false;
        }
        pollBetweenParts();
        if (state_ != kRunning) {
            return false;
        }
        setProgress(0.1 + 0.85 * index / (count > 0 ? count : 1));
        redraw();
    }
}

void DAMImpCListStsDlgC::startImport()
{
    teskSetStatus(status::uploadIdle, 0);
    if (!openFile()) {
        state_ = kUnexpected;
        return;
    }
    clearCodelistTable();
    // The position from which the clean-up at the next start would remove code records: after the
    // stored ones, which stay. Nothing is kept before the one commit at the end anyway.
    char position[16] = {};
    std::snprintf(position, sizeof position, "%d",
                  static_cast<int>(storedCodelistKeys(FSCodelistC::kItemType, true).size()) + 1);
    teskSetSysAscii(systemText::pendingItemDelete, position);
    replacement_ = std::make_unique<StorageTransactionC>();
    if (!replacement_->isOpen()) {
        state_ = kStoreFailed;
        return;
    }
    if (readPhase() && storePhase()) {
        // The one commit keeps the new list whole or none of it, so nothing of it may be taken for a leftover:
        // the position goes from the flash before the commit, as a clean-up after it would cut the new list.
        teskSetSysAscii(systemText::pendingItemDelete, "");
        teskSavePools();
        if (!replacement_->commit()) {
            state_ = kStoreFailed;
        } else {
            endOfFile_ = 1;
        }
    }
    replacement_.reset();
    reader_.reset();
    closeFile();
    clearCodelistTable();
}

void DAMImpCListStsDlgC::onTick(CommandC** command)
{
    stopTimer();
    if (state_ == kRunning && endOfFile_ != 0) {
        teskSetSysAscii(systemText::pendingItemDelete, "");
        // The list's number is a setting: it is on the flash when the box tells the list is in.
        savePoolsOrTell();
        showFileDoneBox(command);
        return;
    }
    reportAndLeave(command);
}
