/*
 * Collects the four point ids and two azimuths of a traverse, in two dialogs over a common base.
 * Opening a dialog proposes ids from the job's result records, unless a search has been started
 * from it or the model's info record holds an earlier confirmation. Arrow keys step through the
 * records, and a change of ids is followed by computeAzimuth, which looks both up as fixed points.
 * Confirming writes the entries to the info record: the first dialog then opens the second, and
 * the second runs the adjustment. The job name must be in the model before anything is looked up.
 */
#include "programs/traverse/TrvStationDlgs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSSoaRecords.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "programs/traverse/TrvApplC.h"
#include "programs/traverse/TrvMessageBoxes.h"
#include "programs/traverse/TrvResultDlgs.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kNoJobTextId = 1;
// The point search of an id in the job, its id checked.
constexpr std::uint8_t kSearchIdCheck = 1;
constexpr int kSearchMode = 2;

bool given(double value) { return value != HUGE_VAL; }

// A text as a point id of the records: 8-bit, at most 16 characters.
void pointIdOf(const UIStringC& text, char (&id)[17])
{
    char narrow[UIStringC::kCapacity + 1] = {};
    // A text that cannot be narrowed becomes an empty id.
    if (!text.toAscii(narrow, sizeof narrow)) {
        narrow[0] = '\0';
    }
    // The precision cuts the id to 16 characters, which leaves the 17th byte for the terminator.
    std::snprintf(id, sizeof id, "%.16s", narrow);
}

// An empty list and position 0 count as the end in both directions, so a caller that gets false
// may move the cursor.
bool atEnd(FSSoaResultIteratorC& cursor, bool forward)
{
    return cursor.getNumOfEntries() <= 0 || cursor.getPosition() == 0 ||
           (forward ? cursor.isLast() : cursor.isFirst());
}

void move(FSSoaResultIteratorC& cursor, bool forward)
{
    if (forward) {
        cursor.next();
    } else {
        cursor.prev();
    }
}

// Swaps the command for one that does nothing, so the key has no further effect and the dialog
// stays. The old command is deleted here; pointers to it are invalid afterwards.
void consume(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

} // namespace

TrvStationDlgBaseC::TrvStationDlgBaseC(std::int16_t dialogId, TrvApplC* program, std::int16_t stationFieldId,
                                       std::int16_t pointFieldId, std::int16_t azimuthFieldId, std::int16_t barId,
                                       std::int16_t searchKey, std::int16_t confirmKey)
    : UserDialogAdgC(dialogId, 0),
      program_(program),
      model_(program->getModel()),
      stationField_(stationFieldId),
      pointField_(pointFieldId),
      azimuthField_(azimuthFieldId, &azimuth_, &command_, 0),
      softkeys_(barId),
      searchKey_(searchKey),
      confirmKey_(confirmKey)
{
    // Both lists hold one item whose text is replaced. The choice itself comes from the cursors or
    // the point search.
    stationField_.addItem(&stationText_, nullptr);
    stationField_.selectInitial(0);
    pointField_.addItem(&pointText_, nullptr);
    pointField_.selectInitial(0);
    azimuthField_.setReadOnly(true);
    softkeys_.addKey(searchKey, &command_);
    softkeys_.addKey(confirmKey, &command_);
    // Without wrapping, the first and last record are real ends, on which atEnd and the loop in
    // stepStation rely.
    stationCursor_.setWrapAround(false);
    pointCursor_.setWrapAround(false);
}

bool TrvStationDlgBaseC::fieldsValid()
{
    return UserDialogAdgC::isValid() && stationField_.isValid() && pointField_.isValid() &&
           azimuthField_.isValid() && softkeys_.isValid();
}

// To be called after either text has changed, to give the list items the new texts.
void TrvStationDlgBaseC::showTexts()
{
    stationField_.setItemText(0, &stationText_);
    pointField_.setItemText(0, &pointText_);
}

void TrvStationDlgBaseC::computeAzimuth()
{
    char station[17] = {};
    char point[17] = {};
    pointIdOf(stationText_, station);
    pointIdOf(pointText_, point);
    FSFixedPointC from;
    FSFixedPointC to;
    // Cleared first, so an id that is no fixed point leaves no azimuth instead of the one for the
    // former pair.
    azimuth_ = HUGE_VAL;
    if (model_.findFixedPoint(station, from) && model_.findFixedPoint(point, to)) {
        azimuth_ = TrvAdjustModelC::azimuth(from.getNorth(), from.getEast(), to.getNorth(), to.getEast());
    }
}

void TrvStationDlgBaseC::propose(bool fromLast)
{
    char job[17] = {};
    model_.getJobText(job);
    // Emptied first, so that a job without results does not keep the ids of the job shown before.
    stationText_ = UIStringC();
    pointText_ = UIStringC();
    // Both cursors start on the same end of the job but move separately afterwards, so station and
    // point can be stepped independently.
    const bool found = stationCursor_.firstOfJob(job, fromLast);
    pointCursor_.firstOfJob(job, fromLast);
    FSSoaResultC record;
    // In these records the second text is the station and the first the point seen from it.
    if (found && stationCursor_.getNumOfEntries() > 0 && record.load(stationCursor_.getKey())) {
        stationText_ = UIStringC(record.getText2());
        pointText_ = UIStringC(record.getText1());
    }
    showTexts();
    computeAzimuth();
}

void TrvStationDlgBaseC::takeSearchResult()
{
    // If neither field had the focus when the search key was pressed, searchField_ is 0 and both
    // texts stay.
    if (searchField_ == 1) {
        pointSearch_.takeResult(&stationText_);
    } else if (searchField_ == 2) {
        pointSearch_.takeResult(&pointText_);
    }
    // Reset so that a result is taken once. searchStarted_ stays set, so opening this dialog again
    // still skips the proposals.
    searchField_ = 0;
    showTexts();
}

void TrvStationDlgBaseC::stepStation(bool forward)
{
    // The first-station dialog does not step from an empty station, the last-station dialog does.
    if (atEnd(stationCursor_, forward) || (!stepsWhenEmpty() && stationText_.isEmpty())) {
        return;
    }
    char shown[17] = {};
    pointIdOf(stationText_, shown);
    // Several records can name the same station, so the loop passes over them. With records A-1,
    // A-2, B-1 and A shown, one step forward lands on the third and shows B.
    while (!atEnd(stationCursor_, forward)) {
        move(stationCursor_, forward);
        FSSoaResultC record;
        if (record.load(stationCursor_.getKey()) && std::strcmp(record.getText2(), shown) != 0) {
            stationText_ = UIStringC(record.getText2());
            break;
        }
    }
    showTexts();
    computeAzimuth();
}

// Moves by exactly one record. The cursor covers the whole job and not just the station shown, so
// the same point can come up again.
void TrvStationDlgBaseC::stepPoint(bool forward)
{
    if (atEnd(pointCursor_, forward)) {
        return;
    }
    move(pointCursor_, forward);
    FSSoaResultC record;
    if (record.load(pointCursor_.getKey())) {
        pointText_ = UIStringC(record.getText1());
        showTexts();
        computeAzimuth();
    }
}

void TrvStationDlgBaseC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            replaceTrvDialog(command, createPrevious());
            return;
        }
        // The focus decides which cursor an arrow moves. jobField() is null in a dialog whose job
        // cannot be stepped, so that case is tested first.
        if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr) {
            const bool forward = code == ui_keys::kRight;
            LeafAdgC* job = jobField();
            if (job != nullptr && job->hasFocus()) {
                stepJob(forward);
            } else if (stationField_.hasFocus()) {
                stepStation(forward);
            } else if (pointField_.hasFocus()) {
                stepPoint(forward);
            }
            // Arrows stop here even if no stepping field has the focus.
            return;
        }
        handleTrvCommonKey(code, true, command);
    });
}

void TrvStationDlgBaseC::handleCommand(CommandC** command)
{
    // Anything but a command from this dialog's own softkey bar belongs to the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    if (key == confirmKey_) {
        confirm(command);
        return;
    }
    if (key != searchKey_) {
        return;
    }
    // Tells onOpened that it is returning from a search and must keep the entries instead of
    // proposing new ones.
    searchStarted_ = 1;
    const UIStringC* pattern = nullptr;
    if (stationField_.hasFocus()) {
        pattern = &stationText_;
        searchField_ = 1;
    } else if (pointField_.hasFocus()) {
        pattern = &pointText_;
        searchField_ = 2;
    }
    // Called before the focus check, so it runs even when no search follows.
    onSearchKey();
    if (pattern == nullptr) {
        consume(command);
        return;
    }
    auto* call = new ApplCmdC(0);
    // start() gets the address of a second pointer, while call keeps hold of the new command for
    // the lines after it.
    ApplCmdC* request = call;
    pointSearch_.start(&request, *pattern, TrvApplC::kProgramId, kSearchIdCheck, kSearchMode, 0, 0);
    call->setTarget(this);
    // The pressed key's command is deleted before its pointer is overwritten, or it would leak.
    delete *command;
    *command = call;
}

TrvFirstStDlgC::TrvFirstStDlgC(TrvApplC* program)
    : TrvStationDlgBaseC(kDialogId, program, kStationField, kBacksightField, kAzimuthField, kBarId, kSearchKey,
                         kConfirmKey)
{
    jobField_.addItem(&jobText_, nullptr);
    jobField_.selectInitial(0);
}

bool TrvFirstStDlgC::isValid() { return fieldsValid() && jobField_.isValid(); }

// Also writes the name to the model, because propose() and the fixed point lookup take the job
// from there. It therefore has to run before propose().
void TrvFirstStDlgC::takeJob(const char* name)
{
    jobText_ = UIStringC(name);
    model_.setJobName(jobText_);
    jobField_.setItemText(0, &jobText_);
}

void TrvFirstStDlgC::onOpened()
{
    // After a search just the searched field changes; job and cursors stay where they were.
    if (searchStarted_ != 0) {
        takeSearchResult();
        computeAzimuth();
        UserDialogAdgC::onOpened();
        return;
    }
    focusField(&jobField_);
    char current[17] = {};
    readCurrentJobName(current);
    jobs_.first(false);
    if (hasTrvJobRecord(current)) {
        moveTrvJobsTo(jobs_, current);
        takeJob(current);
        propose(false);
        // An earlier confirmation in this run of the program comes back.
        const FSTrvInfoC& info = model_.getInfo();
        // The saved entries replace the proposals made just above, and the azimuth is taken from
        // the record, not computed.
        if (info.getText1()[0] != '\0') {
            jobText_ = model_.getJobName();
            jobField_.setItemText(0, &jobText_);
            stationText_ = UIStringC(info.getText1());
            pointText_ = UIStringC(info.getText2());
            azimuth_ = info.getValue4();
            showTexts();
        }
    } else {
        // The current job has no traverse record, so the first job that has one is offered. Its
        // station and point stay empty until the job is stepped.
        const std::string first = firstTrvJobWithRecord(jobs_);
        if (!first.empty()) {
            takeJob(first.c_str());
        } else {
            jobText_ = UIStringC(kNoJobTextId);
            jobField_.setItemText(0, &jobText_);
        }
    }
    UserDialogAdgC::onOpened();
}

void TrvFirstStDlgC::stepJob(bool forward)
{
    const std::string chosen = stepTrvJob(jobs_, forward);
    // An empty name means there is no job to step to, and the entries remain. A new job brings new
    // proposals, since the ids shown belong to the old one.
    if (!chosen.empty()) {
        takeJob(chosen.c_str());
        propose(false);
    }
}

DialogAdgC* TrvFirstStDlgC::createPrevious() { return new TrvMenuDlgC(program_); }

void TrvFirstStDlgC::confirm(CommandC** command)
{
    // The first station needs its azimuth as well: without one the key is refused with a beep and
    // the dialog stays.
    if (jobText_.isEmpty() || stationText_.isEmpty() || pointText_.isEmpty() || !given(azimuth_)) {
        teskBeepAlarm();
        consume(command);
        return;
    }
    model_.setJobName(jobText_);
    char station[17] = {};
    char backsight[17] = {};
    pointIdOf(stationText_, station);
    pointIdOf(pointText_, backsight);
    FSTrvInfoC& info = model_.getInfo();
    // The record keeps the station in text 1 and the backsight in text 2, where onOpened looks for
    // them on the way back.
    info.setText1(station);
    FSFixedPointC point;
    if (model_.findFixedPoint(station, point)) {
        info.setValue1(point.getNorth());
        info.setValue2(point.getEast());
        info.setValue3(point.getHeight());
    }
    info.setText2(backsight);
    info.setValue4(azimuth_);
    replaceTrvDialog(command, new TrvLastStDlgC(program_));
}

TrvLastStDlgC::TrvLastStDlgC(TrvApplC* program)
    : TrvStationDlgBaseC(kDialogId, program, kStationField, kClosingField, kAzimuthField, kBarId, kSearchKey,
                         kConfirmKey)
{
    // The job was settled in the first dialog and is just shown here.
    jobField_.setReadOnly(true);
}

bool TrvLastStDlgC::isValid() { return fieldsValid() && jobField_.isValid(); }

void TrvLastStDlgC::onOpened()
{
    if (searchStarted_ != 0) {
        takeSearchResult();
    } else {
        jobText_ = model_.getJobName();
        // Starts from the job's last record, where the first dialog starts from its first.
        propose(true);
        const FSTrvInfoC& info = model_.getInfo();
        if (info.getText3()[0] != '\0') {
            stationText_ = UIStringC(info.getText3());
            pointText_ = UIStringC(info.getText4());
            showTexts();
        }
    }
    // Runs on both paths and after the texts are final, so the azimuth fits the ids shown, whether
    // proposed, saved or searched.
    computeAzimuth();
    UserDialogAdgC::onOpened();
}

DialogAdgC* TrvLastStDlgC::createPrevious() { return new TrvFirstStDlgC(program_); }

void TrvLastStDlgC::confirm(CommandC** command)
{
    // Done first, so that each early return below leaves the dialog open. On success
    // replaceTrvDialog then works on the new empty command.
    consume(command);
    if (stationText_.isEmpty() || pointText_.isEmpty()) {
        teskBeepAlarm();
        return;
    }
    char station[17] = {};
    char closing[17] = {};
    pointIdOf(stationText_, station);
    pointIdOf(pointText_, closing);
    FSTrvInfoC& info = model_.getInfo();
    info.setText3(station);
    FSFixedPointC point;
    // The coordinates of an earlier last station never stay with another id.
    const bool known = model_.findFixedPoint(station, point);
    // Unknown coordinates are written as HUGE_VAL.
    info.setValue5(known ? point.getNorth() : HUGE_VAL);
    info.setValue6(known ? point.getEast() : HUGE_VAL);
    info.setValue7(known ? point.getHeight() : HUGE_VAL);
    info.setText4(closing);
    // The azimuth may be HUGE_VAL here; unlike the first dialog, this one does not insist on it.
    info.setValue8(azimuth_);
    // With records going to the interface a run would delete the job's results and store nothing.
    if (TrvAdjustModelC::isRecordingToInterface()) {
        // The entries are already in the info record, so they come back when the dialog is opened
        // anew.
        InfoRs232DlgC box;
        box.doModal();
        return;
    }
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    // adjust() takes no arguments and works from the model, so the info record must be complete by
    // now. If it fails, the box appears and this dialog stays for another try.
    if (model_.adjust()) {
        replaceTrvDialog(command, new TrvResultDlgC(program_));
        return;
    }
    TrvMsgNoTraverseDlgC box;
    box.doModal();
}
