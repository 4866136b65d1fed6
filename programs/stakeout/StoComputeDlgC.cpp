/*
 * Runs the dialog that guides the surveyor from the measured point to the target and records the
 * result. Its fields are bound to the program's stake-out record and to a few display copies, so a
 * change takes two steps: the record recomputes, then refreshDisplay renews the copies. Events go
 * to the child fields first, and the keys or commands that come back are dealt with here. Input
 * handled on the spot leaves a NopCmdC behind, while a change to another dialog goes up as a
 * command with a result code. A point search spans two visits: startPointSearch notes its kind and
 * onOpened takes over the outcome.
 */
#include "programs/stakeout/StoComputeDlgC.h"

#include <cmath>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointData.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSItemC.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/stakeout/StoDisplayTexts.h"
#include "programs/stakeout/StoMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::int16_t kBusyIndicatorId = 21;

// Labels of the azimuth and of the angle to turn, by the Hz counting direction.
constexpr int kAzimuthLabelClockwise = 279;
constexpr int kAzimuthLabelCounterClockwise = 280;
constexpr int kTurnLabelClockwise = 283;
constexpr int kTurnLabelCounterClockwise = 284;

constexpr int kMeasurementItemType = 10;

// Marks input as dealt with: a command that does nothing takes the place of the pending one, so
// the original request is not acted on again further up.
void setNop(CommandC** command) { replaceCommand(command, new NopCmdC(0)); }

} // namespace

// The fields keep pointers into the program's record and into this dialog's own members, so
// program must not be null and its record has to outlive the dialog.
StoComputeDlgC::StoComputeDlgC(StakeOutApplC* program)
    : UserDialogAdgC(kDialogId, 0),
      program_(program),
      record_(program->getStakeoutRecord()),
      shownDistance_(HUGE_VAL),
      shownHeight_(HUGE_VAL),
      searchField_(kSearchPattern, &record_.searchPattern, &searchCommand_),
      sourceField_(kTargetSource, &record_.targetSource, nullptr),
      reflectorField_(kReflectorHeight, &record_.reflectorHeight, &command_, HUGE_VAL),
      directionTextField_(kDirectionText, &directionText_, nullptr),
      distanceTextField_(kDistanceText, &distanceText_, nullptr),
      alongTextField_(kAlongText, &alongText_, nullptr),
      acrossTextField_(kAcrossText, &acrossText_, nullptr),
      heightTextField_(kHeightText, &heightText_, nullptr),
      directionField_(kDirection, &record_.directionDifference, nullptr, 0),
      distanceField_(kDistance, &shownDistance_, nullptr, HUGE_VAL),
      heightField_(kHeight, &shownHeight_, nullptr, HUGE_VAL),
      alongField_(kAlong, &record_.alongOffset, nullptr, HUGE_VAL),
      acrossField_(kAcross, &record_.acrossOffset, nullptr, HUGE_VAL),
      eastDifferenceField_(kEastDifference, &record_.eastDifference, nullptr, HUGE_VAL),
      northDifferenceField_(kNorthDifference, &record_.northDifference, nullptr, HUGE_VAL),
      azimuthField_(kAzimuth, &record_.targetAzimuth, nullptr, 0),
      firstLabelField_(kFirstLabel, &firstLabel_, nullptr),
      targetDistanceField_(kTargetDistance, &record_.targetDistanceFromCoordinates, nullptr, HUGE_VAL),
      targetEastField_(kTargetEast, &record_.targetEast, nullptr, HUGE_VAL),
      targetNorthField_(kTargetNorth, &record_.targetNorth, nullptr, HUGE_VAL),
      targetHeightField_(kTargetHeight, &record_.targetHeight, nullptr, HUGE_VAL),
      measuredEastField_(kMeasuredEast, &record_.measuredEast, nullptr, HUGE_VAL),
      measuredNorthField_(kMeasuredNorth, &record_.measuredNorth, nullptr, HUGE_VAL),
      measuredHeightField_(kMeasuredHeight, &record_.measuredHeight, nullptr, HUGE_VAL),
      secondLabelField_(kSecondLabel, &secondLabel_, nullptr),
      targetIdField_(kTargetIdCopy, &targetIdCopy_, nullptr)
{
    // The list has a single entry, the current target's id. Left and right on it do not move
    // within the list; handleEvent turns them into steps through the search matches.
    targetList_.addItem(&targetIdCopy_, nullptr);
    targetList_.selectInitial(0);
    firstLabelField_.setAlignment(StringAdgC::kPadRight);
    static constexpr std::int16_t kKeys[] = {
        kDistKey,        kPage0Key,       kPage2Key,    kPage1Key,      kNextPointSearchKey, kPointSearchKey,
        kTargetViewKey,  kPage2OtherKey,  kPage3Key,    kPage7Key,      kPage5Key,           kNextPointKey,
        kEdmKey,         kPage6Key,       kTargetHeightKey, kBearingEntryKey, kCoordinateEntryKey, kRecordKey};
    for (const std::int16_t key : kKeys) {
        // The point search key issues searchCommand_, the other keys command_; handleCommand sorts
        // them by command type and then by the key pressed.
        softkeys_.addKey(key, key == kPointSearchKey ? static_cast<CommandC*>(&searchCommand_) : &command_);
    }
}

// Closes while the fields still exist, since members are destroyed after the destructor body has
// run.
StoComputeDlgC::~StoComputeDlgC() { close(); }

// A field added to the dialog has to join this chain too, or its failure to set up goes unnoticed.
bool StoComputeDlgC::isValid()
{
    return UserDialogAdgC::isValid() && searchField_.isValid() && targetList_.isValid() && sourceField_.isValid() &&
           reflectorField_.isValid() && directionTextField_.isValid() && distanceTextField_.isValid() &&
           alongTextField_.isValid() && acrossTextField_.isValid() && heightTextField_.isValid() &&
           directionField_.isValid() && distanceField_.isValid() && heightField_.isValid() &&
           alongField_.isValid() && acrossField_.isValid() && eastDifferenceField_.isValid() &&
           northDifferenceField_.isValid() && softkeys_.isValid() && azimuthField_.isValid() &&
           firstLabelField_.isValid() && targetDistanceField_.isValid() && targetEastField_.isValid() &&
           targetNorthField_.isValid() && targetHeightField_.isValid() && measuredEastField_.isValid() &&
           measuredNorthField_.isValid() && measuredHeightField_.isValid() && secondLabelField_.isValid() &&
           targetIdField_.isValid();
}

void StoComputeDlgC::onOpened()
{
    // A call that arrives while an earlier one is still at work returns at once. The work below
    // can open a modal message box through takeOverSearch, so it may take a while to finish.
    if (entering_ != 0) {
        return;
    }
    entering_ = 1;
    const bool counterClockwise = readStatus(status::hzCounterClockwise, 0) == 1;
    firstLabel_ = UIStringC(counterClockwise ? kAzimuthLabelCounterClockwise : kAzimuthLabelClockwise);
    secondLabel_ = UIStringC(counterClockwise ? kTurnLabelCounterClockwise : kTurnLabelClockwise);
    // Remembered for stepTarget, which sets the status again after each step if it was on at this
    // moment.
    offsetActiveAtOpen_ = readStatus(status::offsetActive, 0) == 1 ? 1 : 0;
    teskMeasAngle();
    // The search outcome is taken over before the refresh, so the computation below already uses
    // the newly chosen target. Clearing the flag keeps a later opening from taking over the same
    // search twice.
    if (searchPending_ != 0) {
        takeOverSearch();
        searchPending_ = 0;
    }
    record_.refreshAllAndCompute();
    refreshTargetList();
    refreshDisplay();
    UserDialogAdgC::onOpened();
    entering_ = 0;
}

// The list shows a copy of the id, so this has to run whenever the record's target changes.
void StoComputeDlgC::refreshTargetList()
{
    targetIdCopy_ = record_.targetId;
    targetList_.setItemText(0, &targetIdCopy_);
    targetList_.selectInitial(0);
}

void StoComputeDlgC::refreshDisplay()
{
    using namespace sto_texts;
    // After a step to another target the record still holds differences based on the last measured
    // distance. Distance and height are shown as missing until measure or measureAndRecord clears
    // the flag; the record itself keeps its numbers.
    shownDistance_ = noDistanceYet_ != 0 ? HUGE_VAL : record_.distanceDifference;
    shownHeight_ = noDistanceYet_ != 0 ? HUGE_VAL : record_.heightDifference;
    // The texts are picked by the sign of the values. Distance and height use the shown copies, so
    // a blanked number is not paired with a direction from the record.
    directionText_ = bySign(record_.directionDifference, kRight, kLeft, false);
    alongText_ = bySign(record_.alongOffset, kUp, kDown, true);
    acrossText_ = bySign(record_.acrossOffset, kRight, kLeft, true);
    distanceText_ = bySign(shownDistance_, kUp, kDown, true);
    heightText_ = bySign(shownHeight_, kUp, kDown, true);
}

void StoComputeDlgC::loadAndCompute()
{
    record_.loadFoundTargetAndCompute();
    refreshTargetList();
    refreshDisplay();
    // The check comes after the display has been renewed, so the message box appears over the new
    // target. A target with a height alone passes.
    if (!record_.isTargetValid()) {
        ErrPtnCrdDlgC box;
        box.doModal();
    }
}

// Continues after the search dialog, with result_ telling which kind of search was started.
// Whatever path is taken, loadAndCompute at the end loads the target from the search once more and
// reports one that cannot be staked out.
void StoComputeDlgC::takeOverSearch()
{
    PointSearchRequestC& search = record_.pointSearch;
    const bool chosen = search.getResultKind() != PointSearchRequestC::kNothing;
    if (result_ == kNextPointSearchStarted) {
        if (chosen) {
            search.takeResult(nullptr);
            record_.loadFoundTarget();
            // The chosen point's id becomes the pattern, so the search field shows the new target.
            record_.searchPattern = record_.targetId;
            search.updateCount();
        } else {
            if (record_.searchPattern.isEmpty()) {
                record_.searchPattern = UIStringC("*");
            }
            // Nothing was chosen: the search is repeated with the old pattern and put back on the
            // key that startPointSearch saved, so leaving the search dialog does not lose the
            // place in the list.
            search.searchNow(record_.searchPattern, StakeoutCalcC::kSearchKind);
            search.updateCount();
            search.selectByKey(record_.listPositionKey.word);
            search.takeResult(&record_.searchPattern);
        }
    } else if (result_ == kPointSearchStarted) {
        // startPointSearch emptied the pattern, so it is still empty here unless something has
        // been entered since; \"*\" then stands in for it.
        if (record_.searchPattern.isEmpty()) {
            record_.searchPattern = UIStringC("*");
        }
        if (!chosen) {
            search.searchNow(record_.searchPattern, StakeoutCalcC::kSearchKind);
            search.updateCount();
            record_.targetFound = record_.loadFoundTarget() ? 1 : 0;
        }
        search.takeResult(&record_.searchPattern);
    }
    loadAndCompute();
}

// Moves to the next or previous match that can be staked out, and sounds the alarm when there is
// none.
void StoComputeDlgC::stepTarget(bool forward)
{
    PointSearchRequestC& search = record_.pointSearch;
    search.updateCount();
    const std::int32_t count = search.getMatchCount();
    bool found = false;
    // With a single match there is no other point to go to, so that case ends in the alarm as
    // well.
    if (count > 1) {
        // The number of steps is limited to the number of matches, so a list of nothing but
        // unusable measurements ends the loop. With three matches, standing on the first, where
        // the second is a measurement without a position and the third a fixed point, step 0 skips
        // the second and step 1 stops at the third.
        for (std::int32_t step = 0; step < count; ++step) {
            if (forward) {
                search.nextMatch();
            } else {
                search.prevMatch();
            }
            const FSRecordKeyT key = search.getCursor().getKey();
            // A measurement counts only with a position to stake out.
            if (FSItemC::getItemTypeOfKey(key) == kMeasurementItemType && !isUsableMeasurementRecord(key)) {
                continue;
            }
            if (key.isValid()) {
                // A search that has chosen nothing yet takes the record as its choice.
                if (search.getResultKind() == PointSearchRequestC::kNothing) {
                    // loadFoundTarget reads the search's found key, not its cursor, so the record
                    // under the cursor has to be made the choice before loadAndCompute runs.
                    search.selectByKey(key.word);
                }
                found = true;
            }
            // Reached by the first record that is not skipped. An invalid key ends the loop too,
            // but with found still false.
            break;
        }
    }
    if (found) {
        // Set before loadAndCompute, because that refreshes the display and would otherwise show
        // the old distance against the new target.
        noDistanceYet_ = 1;
        loadAndCompute();
    } else {
        teskBeepAlarm();
    }
    if (offsetActiveAtOpen_ != 0) {
        teskSetStatus(status::offsetActive, 1);
    }
}

bool StoComputeDlgC::isTargetValid() { return record_.isTargetValid(); }

// Returns true after the point has been stored; each failure shows its own message box and returns
// false. The target is checked before anything is read or written.
bool StoComputeDlgC::recordPoint()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (!isTargetValid()) {
        teskBeepAlarm();
        ErrPtnCrdDlgC box;
        box.doModal();
        return false;
    }
    // Reads everything afresh, so what is stored belongs to the current measurement and not to the
    // last display. One unreadable measurement value is enough to refuse the recording.
    if (!record_.refreshAllAndCompute()) {
        ErrMeasFailedDlgC box;
        box.doModal();
        return false;
    }
    StoGivenPointC point;
    char id[StoGivenPointC::kTextSize] = {};
    if (!record_.targetId.toAscii(id, sizeof id)) {
        // An id that does not convert is passed on as an empty text, not as a partly filled
        // buffer.
        id[0] = '\0';
    }
    point.setPointId(id);
    point.east = record_.targetEast;
    point.north = record_.targetNorth;
    point.height = record_.targetHeight;
    // A status other than 0 outputs the measurement under the target's id; with 0, or when the
    // default of 0 applies, the target's id and coordinates go to recordStakeout.
    const bool stored = readStatus(status::recordTarget, 0) != 0 ? program_->outputMeasurement(record_.targetId)
                                                              : program_->recordStakeout(point);
    if (!stored) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    program_->refreshAfterRecord();
    refreshDisplay();
    teskBeepLong();
    return true;
}

void StoComputeDlgC::measure()
{
    noDistanceYet_ = 0;
    measureDistance(0);
    // Runs whether or not the distance succeeded; values that cannot be read then appear as
    // missing.
    record_.updateFromMeasurement();
    refreshDisplay();
}

void StoComputeDlgC::measureAndRecord()
{
    noDistanceYet_ = 0;
    // Checked before measuring, so no distance is measured for a target that recordPoint would
    // refuse. recordPoint repeats the check because the record key calls it directly.
    if (!isTargetValid()) {
        teskBeepAlarm();
        ErrPtnCrdDlgC box;
        box.doModal();
        return;
    }
    // A result other than 1 ends here with nothing stored and the display unchanged.
    if (measureDistance(0) == 1) {
        record_.updateFromMeasurement();
        refreshDisplay();
        if (recordPoint()) {
            StoRecordDlgC box;
            box.doModal();
        }
    }
}

void StoComputeDlgC::showPageAndNop(std::int16_t page, CommandC** command)
{
    showPage(page);
    setNop(command);
}

void StoComputeDlgC::handleEvent(EventC* event, CommandC** command)
{
    switch (event->getType()) {
    case EventC::Key: {
        *command = nullptr;
        // The fields get the key first. A command that comes back means one of them used it; if it
        // stays null, the key is free for handleKey.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        const std::uint32_t key = static_cast<KeyEvtC*>(event)->getKeyCode();
        // Left and right count as steps when the target list answered them; in an entry field the
        // same keys keep their usual meaning.
        if ((key == ui_keys::kLeft || key == ui_keys::kRight) && *command != nullptr &&
            (*command)->getTarget() == &targetList_) {
            stepTarget(key == ui_keys::kRight);
            setNop(command);
        } else if (*command == nullptr) {
            handleKey(key, command);
        }
        break;
    }
    case EventC::Measurement:
        *command = nullptr;
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        // Comes after the fields have seen the event and replaces whatever command they returned.
        record_.updateFromMeasurement();
        refreshDisplay();
        setNop(command);
        break;
    default: UserDialogAdgC::handleEvent(event, command); return;
    }
    if (*command != nullptr) {
        // A command without a target is addressed to this dialog before handling; one that names a
        // field keeps it, since handleCommand decides by it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void StoComputeDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kDistance:
        measure();
        setNop(command);
        return;
    case ui_keys::kAll:
        measureAndRecord();
        setNop(command);
        return;
    case ui_keys::kEdmTarget: showPageAndNop(4, command); return;
    case ui_keys::kPageToggle: showPageAndNop(3, command); return;
    case ui_keys::kHome: showPageAndNop(2, command); return;
    // ESC walks back through the pages: from page 3 to 2, to 1 and to 0, so the fourth press is
    // left to the program. Pages 4 and 5 go straight to 1.
    case ui_keys::kEsc:
        // Pages 0, 6 and 7 leave ESC to the program, which goes back to the begin panel.
        switch (getPageIndex()) {
        case 1: showPageAndNop(0, command); return;
        case 2:
        case 4:
        case 5: showPageAndNop(1, command); return;
        case 3: showPageAndNop(2, command); return;
        default: return;
        }
    default: return;
    }
}

void StoComputeDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr) {
        return;
    }
    if (issued->getType() == StoCmdC::kMeasuring) {
        if (issued->getTarget() == &softkeys_) {
            onSoftkey(command);
        } else if (issued->getTarget() == &reflectorField_) {
            // The new height is stored first and the differences are recomputed after it. The
            // measurement is not read again here.
            sto_texts::storeReflectorHeight(record_.reflectorHeight);
            record_.computeDifferences();
            refreshDisplay();
            setNop(command);
        } else {
            setNop(command);
        }
        return;
    }
    // The search field and the point search key lead to the same new search, while application
    // commands from elsewhere go on to the base class.
    if (issued->getType() == CommandC::Appl &&
        (issued->getTarget() == &searchField_ ||
         (issued->getTarget() == &softkeys_ && softkeys_.getPressedKey() == kPointSearchKey))) {
        startPointSearch(command, false);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void StoComputeDlgC::onSoftkey(CommandC** command)
{
    std::int16_t key = softkeys_.getPressedKey();
    // Without a target there is no target page: the key looks for the next point instead.
    if (key == kPage6Key && record_.targetId.isEmpty()) {
        key = kNextPointSearchKey;
    }
    // Keeps the code in result_ and sends the command itself upwards, so it must not be replaced
    // by a NopCmdC. The cast relies on handleCommand passing on commands of type kMeasuring alone.
    auto sendUp = [&](std::uint32_t result) {
        result_ = result;
        static_cast<StoCmdC*>(*command)->result = result;
        (*command)->setTarget(this);
    };
    switch (key) {
    case kDistKey:
        measure();
        setNop(command);
        return;
    case kRecordKey:
        recordPoint();
        setNop(command);
        return;
    case kPage0Key: showPageAndNop(0, command); return;
    case kPage1Key: showPageAndNop(1, command); return;
    case kPage2Key:
    case kPage2OtherKey: showPageAndNop(2, command); return;
    case kPage3Key: showPageAndNop(3, command); return;
    case kPage5Key: showPageAndNop(5, command); return;
    case kPage6Key: showPageAndNop(6, command); return;
    case kPage7Key: showPageAndNop(7, command); return;
    case kNextPointSearchKey: startPointSearch(command, true); return;
    case kTargetViewKey: sendUp(kToTargetView); return;
    case kCoordinateEntryKey: sendUp(kToCoordinateEntry); return;
    case kBearingEntryKey: sendUp(kToBearingEntry); return;
    case kNextPointKey:
        // Returns to page 0 before stepping, then saves the cursor as the list position, even if
        // the step found no usable point.
        showPage(0);
        stepTarget(true);
        record_.listPositionKey = record_.pointSearch.getCursor().getKey();
        record_.listPositionType = static_cast<std::int8_t>(FSItemC::getItemTypeOfKey(record_.listPositionKey));
        setNop(command);
        return;
    case kEdmKey:
        switchEdmTarget(StakeOutApplC::kProgramId, true, false);
        record_.refreshAllAndCompute();
        refreshDisplay();
        setNop(command);
        return;
    case kTargetHeightKey: pushTargetHeightDialogCmd(command); return;
    default: setNop(command); return;
    }
}

// Starts the search dialog and returns at once; the outcome is collected by takeOverSearch when
// this dialog opens again.
void StoComputeDlgC::startPointSearch(CommandC** command, bool nextPoint)
{
    PointSearchRequestC& search = record_.pointSearch;
    if (nextPoint) {
        // Saves the place in the list, which takeOverSearch restores if nothing is chosen.
        record_.listPositionKey = search.getCursor().getKey();
        record_.listPositionType = static_cast<std::int8_t>(FSItemC::getItemTypeOfKey(record_.listPositionKey));
    } else {
        record_.searchPattern = UIStringC();
    }
    auto* call = new ApplCmdC(0);
    search.start(&call, UIStringC(), StakeOutApplC::kProgramId, nextPoint ? 1 : 0, StakeoutCalcC::kSearchKind, 0, 0);
    // start receives the address of the pointer, so the target is set afterwards, on whatever
    // command call points to by then.
    call->setTarget(this);
    replaceCommand(command, call);
    // Both members are needed later: searchPending_ makes onOpened look for an outcome, and
    // result_ selects the branch in takeOverSearch.
    result_ = nextPoint ? kNextPointSearchStarted : kPointSearchStarted;
    searchPending_ = 1;
}
