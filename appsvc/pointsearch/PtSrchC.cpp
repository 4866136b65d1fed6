#include "appsvc/pointsearch/PtSrchC.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "appsvc/pointsearch/PointSearchNotices.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PointSearchSettings.h"
#include "appsvc/pointsearch/PseFindByNameDlgC.h"
#include "appsvc/pointsearch/PseJobSelDlgC.h"
#include "appsvc/pointsearch/PtSrch1DlgC.h"
#include "appsvc/pointsearch/PtSrchCoordEntryDlgC.h"
#include "appsvc/pointsearch/PtSrchHeightEntryDlgC.h"
#include "appsvc/pointsearch/PtSrchSeclectDlg.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "services/SystemTextIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int8_t kProgramWithoutEntry = 15;
constexpr std::int8_t kProgramListingAtOnce = 105;
constexpr std::size_t kTextBufferSize = 18;

// The 8-bit copy of a text cut to a record's 16 characters; empty when it is no 8-bit text.
void toPattern(const UIStringC& text, char (&out)[kTextBufferSize])
{
    std::memset(out, 0, sizeof out);
    UIStringC cut = text;
    if (cut.getLength() > PseIteratorC::kPatternMax) {
        cut.extract(0, PseIteratorC::kPatternMax);
    }
    if (!cut.toAscii(out, sizeof out)) {
        std::memset(out, 0, sizeof out);
    }
}

std::int16_t senderDialogId(const CommandC* command)
{
    const auto* dialog = dynamic_cast<const DialogAdgC*>(command->getTarget());
    return dialog != nullptr ? dialog->getId() : 0;
}
} // namespace

PtSrchC::PtSrchC(UIStringC& requestId, PseIteratorC& cursor, std::int32_t& resultKind, FSRecordKeyT& foundKey,
                 std::uint8_t& keepFlag, std::int8_t programId, std::uint8_t idCheck, std::uint8_t allJobs)
    : cursor_(&cursor), resultKind_(resultKind), requestId_(requestId), foundKey_(foundKey), programId_(programId),
      idCheck_(idCheck), keepFlag_(&keepFlag), dialogToOpen_(kMethodDialog), allJobs_(allJobs)
{
    if (requestId == UIStringC("*") || programId == kProgramWithoutEntry || programId == kProgramListingAtOnce) {
        dialogToOpen_ = kResultListDialog;
    }
    if (keepFlag != 0 && programId != kProgramWithoutEntry) {
        dialogToOpen_ = kCoordinateEntryDialog;
    }
}

PtSrchC::PtSrchC(UIStringC& requestId, PseIteratorC& cursor, std::int32_t& resultKind, FSRecordKeyT& foundKey,
                 std::int8_t programId, std::uint8_t idCheck, std::int16_t firstDialogId, std::uint8_t allJobs)
    : cursor_(&cursor), resultKind_(resultKind), requestId_(requestId), foundKey_(foundKey), programId_(programId),
      idCheck_(idCheck), keepFlag_(nullptr), dialogToOpen_(firstDialogId), allJobs_(allJobs)
{
}

PtSrchC::PtSrchC(UIStringC& requestId, FSRecordKeyT& foundKey, std::int32_t& resultKind, std::int8_t programId,
                 std::uint8_t idCheck, std::uint8_t allJobs)
    : cursor_(&ownCursor_), resultKind_(resultKind), requestId_(requestId), foundKey_(foundKey),
      programId_(programId), idCheck_(idCheck), keepFlag_(nullptr), dialogToOpen_(kResultListDialog),
      allJobs_(allJobs)
{
}

PtSrchC::~PtSrchC()
{
    // The dialogs use this application's cursor and texts: they go first.
    deleteAllDialogs();
}

bool PtSrchC::isAllJobsText() const
{
    const UIStringC allJobs(kAllJobsTextId);
    return !allJobs.isEmpty() && jobText_ == allJobs;
}

UIStringC PtSrchC::getEntryJobText() const
{
    if (!isAllJobsText()) {
        return jobText_;
    }
    char current[61] = {};
    if (teskGetSysAscii(systemText::currentJob, current) != 0) {
        current[0] = '\0';
    }
    current[sizeof current - 1] = '\0';
    UIStringC job;
    job.format("%.16s", current);
    return job;
}

void PtSrchC::setKeepFlag(std::uint8_t value)
{
    if (keepFlag_ != nullptr) {
        *keepFlag_ = value;
    }
}

DialogAdgC* PtSrchC::createDialog(std::int16_t dialogId)
{
    switch (dialogId) {
    case kResultListDialog: return new PtSrch1DlgC(this);
    case kFindByNameDialog: return new PseFindByNameDlgC(this);
    case kCoordinateEntryDialog: return new PtSrchCoordEntryDlgC(this);
    case kHeightEntryDialog: return new PtSrchHeightEntryDlgC(this);
    case kJobChoiceDialog: return new PseJobSelDlgC(this);
    case kNoPointDialog: return new PseNoPntFndDlgC(this);
    case kDatabaseEmptyDialog: return new PseDataBaseEmtpyDlgC(this);
    case kMethodDialog: return new PtSrchSeclectDlg(this);
    default: return nullptr;
    }
}

void PtSrchC::initJob()
{
    if (allJobs_ != 0) {
        jobText_ = UIStringC(kAllJobsTextId);
    } else {
        char current[61] = {};
        if (teskGetSysAscii(systemText::currentJob, current) != 0) {
            current[0] = '\0';
        }
        current[sizeof current - 1] = '\0';
        jobText_.format("%.16s", current);
        if (FSJobC::loadByName(current) == nullptr) {
            FSJobIteratorC jobs;
            if (jobs.first(false) && jobs.getJobName() != nullptr) {
                jobText_.format("%s", jobs.getJobName());
            }
        }
    }
    resultKind_ = PointSearchRequestC::kNothing;
}

bool PtSrchC::start()
{
    initJob();
    std::int16_t dialogId = dialogToOpen_;
    if (dialogId != kHeightEntryDialog && dialogId != kFindByNameDialog && dialogId != kCoordinateEntryDialog &&
        dialogId != kJobChoiceDialog && dialogId != kMethodDialog) {
        dialogId = search();
    }
    DialogAdgC* dialog = createDialog(dialogId);
    if (dialog == nullptr) {
        teskDbgLogPrintf("PTSRCH", "", "no dialog %d", dialogId);
        return false;
    }
    if (!pushDialog(dialog)) {
        // Refused (the stack is full or the dialog has no layout): it is not kept anywhere.
        teskDbgLogPrintf("PTSRCH", "", "dialog %d not opened", dialogId);
        delete dialog;
        return false;
    }
    if (topDialog() != nullptr && ApplicationC::start() && topDialog() != nullptr) {
        return true;
    }
    delete popDialog();
    return false;
}

std::int16_t PtSrchC::search()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    char job[kTextBufferSize] = {};
    toPattern(jobText_, job);
    char pattern[kTextBufferSize] = {};
    cursor_->reset();
    cursor_->setFlagFilter(1);
    switch (searchMethod_) {
    case kAllOldestFirst:
        cursor_->setSortOrder(FSItemIteratorC::kByRecordId, true);
        std::snprintf(pattern, sizeof pattern, "*");
        break;
    case kAllNewestFirst:
        cursor_->setSortOrder(FSItemIteratorC::kByRecordId, false);
        std::snprintf(pattern, sizeof pattern, "*");
        break;
    default: {
        std::int32_t sortMode = FSItemIteratorC::kByRecordId;
        bool ascending = true;
        getSearchSortOrder(sortMode, ascending);
        cursor_->setSortOrder(sortMode, ascending);
        toPattern(requestId_, pattern);
        break;
    }
    }
    if (isAllJobsText()) {
        cursor_->searchAllJobs(pattern);
    } else {
        cursor_->searchInJob(job, pattern);
    }
    countUsable();
    if (usableCount_ >= 1) {
        return kResultListDialog;
    }
    if (!FSStorageManagerC::getInstance()->hasJobs(false)) {
        return kDatabaseEmptyDialog;
    }
    PseNoPntFndInfoDlgC notice;
    notice.doModal();
    return kCoordinateEntryDialog;
}

void PtSrchC::countUsable()
{
    std::int32_t count = cursor_->getNumOfEntries();
    std::int32_t usable = 0;
    for (std::int32_t step = 0; step < count && cursor_->getPosition() != 0; ++step) {
        if (PointSearchRequestC::isUsableMatch(cursor_->getKey())) {
            ++usable;
        }
        cursor_->next();
    }
    usableCount_ = usable;
}

void PtSrchC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    handleKey(*key, command);
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void PtSrchC::makeReturn(CommandC** command)
{
    delete *command;
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    *command = leave;
}

void PtSrchC::handleKey(const KeyEvtC& key, CommandC** command)
{
    if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
        makeReturn(command);
        return;
    }
    DialogAdgC* top = topDialog();
    if (key.getKeyCode() == ui_keys::kEnter && top != nullptr && top->getId() == kDatabaseEmptyDialog) {
        makeReturn(command);
    }
}

void PtSrchC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg) {
        const std::uint32_t value = static_cast<UserDlgCmdC*>(*command)->getValue();
        switch (senderDialogId(*command)) {
        case kMethodDialog: onMethodChosen(value, command); return;
        case kFindByNameDialog: onNameEntered(value, command); return;
        default: break;
        }
    }
    UserApplicationC::handleCommand(command);
}

void PtSrchC::restartInPlaceOf(CommandC** command)
{
    // The sender gives way to the new dialog, so that changing the method
    // again and again never fills the dialog stack.
    delete *command;
    *command = new NopCmdC(0);
    delete popDialog();
    if (!start() && topDialog() == nullptr) {
        makeReturn(command);
    }
}

void PtSrchC::onMethodChosen(std::uint32_t value, CommandC** command)
{
    switch (value) {
    case PtSrchSeclectDlg::kNewestFirst:
        dialogToOpen_ = kResultListDialog;
        searchMethod_ = kAllNewestFirst;
        break;
    case PtSrchSeclectDlg::kByName:
        dialogToOpen_ = kFindByNameDialog;
        searchMethod_ = kByPointId;
        break;
    case PtSrchSeclectDlg::kOldestFirst:
        dialogToOpen_ = kResultListDialog;
        searchMethod_ = kAllOldestFirst;
        break;
    default: return;
    }
    restartInPlaceOf(command);
}

void PtSrchC::onNameEntered(std::uint32_t value, CommandC** command)
{
    switch (value) {
    case 2: dialogToOpen_ = kMethodDialog; break;
    case PseFindByNameDlgC::kListValue: dialogToOpen_ = kResultListDialog; break;
    default: return;
    }
    restartInPlaceOf(command);
}

bool PtSrchC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // Popped one by one, so that each dialog's closing hook runs (the job choice keeps its job then).
    while (DialogAdgC* dialog = popDialog()) {
        delete dialog;
    }
    return stopped;
}

bool PtSrchC::resume() { return ApplicationC::resume(); }
