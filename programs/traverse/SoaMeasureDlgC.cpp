/*
 * Leads the user through the cycles of a set of angles, with each target sighted on face one and
 * then, in reverse order, on face two. record passes the latest values to processReading, which
 * needs two agreeing readings for a pointing, and endOfPointing then picks the next one. After the
 * last pointing endOfFaceTwo checks the cycle, and after the last cycle finalEvaluation compares
 * the cycles and either saves averages or starts repeats. The model holds the working pointings,
 * results and flags, while the job holds the stored cycles. cycle_, finished_ and the repeat list
 * steer the sequence.
 */
#include "programs/traverse/SoaMeasureDlgC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "appsvc/MeasureService.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/EdmSetupApplC.h"
#include "jobdb/FSSoaIterators.h"
#include "programs/traverse/ProgramAngles.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/SoaMessageBoxes.h"
#include "programs/traverse/SoaModelC.h"
#include "programs/traverse/SoaRecordWalk.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr int kMeasureProgram = 0;

// HUGE_VAL stands for no value throughout, in angles, distances and the cycle number.
bool given(double value) { return value != HUGE_VAL; }

// The call fills two numbers, and the second is the one used here. A failed read gives HUGE_VAL.
double readSystemValue(unsigned short id, VALUE_RELATION relation)
{
    double display = HUGE_VAL;
    double value = HUGE_VAL;
    return readMeasurementValue(id, relation, display, value) == 1 ? value : HUGE_VAL;
}

short currentFace() { return readStatus(status::lastMeasurementFace, 0); }

} // namespace

// The order matters: initialise needs cycleCount_ and clears targets_, so the counts are read
// before it and the targets are loaded after it.
SoaMeasureDlgC::SoaMeasureDlgC(SoaApplC* program)
    : UserDialogAdgC(kDialogId, 0), program_(program), model_(program->getModel())
{
    softkeys_.addKey(kDistanceRecordKey, &command_);
    softkeys_.addKey(kDistanceKey, &command_);
    softkeys_.addKey(kRecordKey, &command_);
    softkeys_.addKey(kEdmKey, &command_);
    cycleField_.setDecimals(0);
    cycleField_.setRange(1.0, 10.0);
    const UIStringC station = model_.getStationName();
    char text[UIStringC::kCapacity + 1] = {};
    if (!station.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
    // The name is cut to 16 characters. Stored records are later compared with this text, so it
    // must be formed in the same way as the one they were saved with.
    std::snprintf(station_, sizeof station_, "%.16s", text);
    readCurrentJobName(job_);
    // A count above the model's limit becomes 0. With fewer than two targets record only sounds
    // the alarm.
    targetCount_ = model_.getTargetCount() <= SoaModelC::kMaxTargets ? model_.getTargetCount() : 0;
    cycleCount_ = model_.getCycleCount() <= SoaModelC::kMaxCycles ? model_.getCycleCount() : 0;
    closingMode_ = model_.getClosingMode() == 0 ? 0 : 1;
    initialise();
    for (int t = 1; t <= targetCount_; ++t) {
        targets_[t - 1] = model_.findTargetInfo(station, t);
    }
    if (targetCount_ > 0) {
        // The place after the last target holds a copy of target 1 under the closing name.
        targets_[targetCount_] = targets_[0];
        targets_[targetCount_].setText2(SoaModelC::kClosingName);
        targetName_ = UIStringC(targets_[0].getText2());
        targetHeight_ = targets_[0].getValue1();
        const int first = targets_[0].getNumber();
        model_.setCurrentPointing(static_cast<std::uint16_t>(first >= 1 && first <= SoaModelC::kMaxTargets ? first : 1));
    }
    model_.setCurrentCycle(static_cast<std::uint16_t>(given(cycle_) ? cycle_ : 1.0));
    model_.setFace(0);
}

// Clears the working state and looks for the first cycle still to be measured, so a station left
// halfway goes on there. With cycle 1 done and cycle 2 pending, cycle_ becomes 2.
void SoaMeasureDlgC::initialise()
{
    targetName_ = UIStringC();
    targetHeight_ = HUGE_VAL;
    slope_ = HUGE_VAL;
    repeatCount_ = 0;
    useModelPointing_ = 1;
    repeatMode_ = 0;
    for (FSSoaTgInfoC& target : targets_) {
        target.clear();
    }
    for (std::uint16_t& cycle : repeats_) {
        cycle = static_cast<std::uint16_t>(kFSNoValueInt16);
    }
    for (int c = 1; c <= cycleCount_; ++c) {
        if (model_.isCyclePending(c)) {
            cycle_ = c;
            model_.resetReadings();
            model_.resetTargetResults();
            model_.resetPointings();
            return;
        }
    }
    // Every cycle is measured: nothing is left to record here.
    model_.resetOutOfTolFlags();
    // From here on record refuses to work, since there is no cycle to put a reading in.
    finished_ = 1;
}

bool SoaMeasureDlgC::isValid()
{
    return UserDialogAdgC::isValid() && softkeys_.isValid() && targetField_.isValid() && heightField_.isValid() &&
           horizontalField_.isValid() && zenithField_.isValid() && slopeField_.isValid() && cycleField_.isValid();
}

// The number of pointings on one face. Closing mode 0 adds a second sight to target 1 at the end,
// so three targets give 4 pointings a face and 8 a cycle; otherwise they give 3 and 6.
int SoaMeasureDlgC::halfSet() const { return closingMode_ == 0 ? targetCount_ + 1 : targetCount_; }

void SoaMeasureDlgC::waitForFace(int face)
{
    SoaChangeFaceMsgBoxC box(face);
    box.doModal();
}

// The angle measurement comes first and the face status is read after it. A telescope in the wrong
// face is reported before the dialog opens.
void SoaMeasureDlgC::onOpened()
{
    teskMeasAngle();
    if (currentFace() != model_.getFace()) {
        waitForFace(model_.getFace());
    }
    UserDialogAdgC::onOpened();
}

// Each measurement event refreshes the two angles, and record later uses the latest pair. Esc asks
// first, and a refusal gives a neutral command so that the key has no further effect.
void SoaMeasureDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() == EventC::Measurement) {
        UserDialogAdgC::handleEvent(event, command);
        horizontal_ = readSystemValue(systemValue::horizontalAngle, kRelationCurrent);
        zenith_ = readSystemValue(systemValue::verticalAngle, kRelationCurrent);
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command != nullptr || key.getKeyCode() != ui_keys::kEsc) {
            return;
        }
        SoaExitMsgBoxC box;
        if (box.doModal() == 1) {
            auto* leave = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), SoaApplC::kDone);
            leave->setTarget(this);
            *command = leave;
        } else {
            *command = new NopCmdC(0);
        }
    });
}

// The keys that record leave the switch with break and share the code below it; the others replace
// the command and return.
void SoaMeasureDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kDistanceRecordKey:
        if (measureDistance(kMeasureProgram) == 1) {
            slope_ = readSystemValue(systemValue::slopeDistance, kRelationCurrent);
        }
        break;
    case kDistanceKey:
        if (measureDistance(kMeasureProgram) == 1) {
            slope_ = readSystemValue(systemValue::slopeDistance, kRelationCurrent);
        }
        // The slope shown is the last distance as long as the status calls it valid, and no value
        // otherwise. The record key uses this stored value.
        slope_ = readStatus(status::distanceValid, 0) == 1
                     ? readSystemValue(systemValue::slopeDistance, kRelationLastDistance)
                     : HUGE_VAL;
        replaceCommand(command, new NopCmdC(0));
        return;
    case kRecordKey:
        autoSwitchToPrismMode(SoaApplC::kProgramId, false);
        // Without a valid distance nothing is recorded and the dialog stays as it is.
        if (readStatus(status::distanceValid, 0) != 1) {
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        break;
    case kEdmKey: {
        auto* call = new ApplCmdC(0);
        call->setRequest(new EdmSetupApplC(), ApplCmdC::Call);
        replaceCommand(command, call);
        return;
    }
    default: return;
    }
    if (!record()) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    if (finished_ != 0) {
        // The program answers kChosen by going to its sub menu, which deletes this dialog.
        auto* done = new UserDlgCmdC(static_cast<std::uint16_t>(kDialogId), SoaApplC::kChosen);
        done->setTarget(this);
        replaceCommand(command, done);
        return;
    }
    // The distance belongs to the reading just taken and must not be carried into the next one.
    slope_ = HUGE_VAL;
    // Must run before the next reading, because processReading names the record after targetName_,
    // which is set here.
    updateDisplay();
    replaceCommand(command, new NopCmdC(0));
}

// After the last target in closing mode 0 the flag is off, and the closing sight is forced
// whatever pointing the model has chosen. With three targets that is pointing 4.
int SoaMeasureDlgC::pointingToRecord() const
{
    return closingMode_ == 1 || useModelPointing_ != 0 ? model_.getCurrentPointing() : targetCount_ + 1;
}

bool SoaMeasureDlgC::record()
{
    if (finished_ != 0 || targetCount_ < 2) {
        teskBeepAlarm();
        return false;
    }
    // True means only that the reading was passed on. It may still be the first of its pair or
    // fail the comparison.
    processReading(pointingToRecord());
    return true;
}

// Takes one reading of a pointing. The first complete one waits in slot 0, and the second is
// compared with it. If they agree, both go into the pointing's record, their means go into the
// target's result, and endOfPointing moves on.
void SoaMeasureDlgC::processReading(int pointing)
{
    if (pointing < 1 || pointing > 2 * halfSet()) {
        return;
    }
    SoaSimpleMeasC reading;
    reading.pointing = static_cast<std::uint16_t>(pointing);
    reading.cycle = static_cast<std::int32_t>(given(cycle_) ? cycle_ : 1.0);
    const short face = currentFace();
    reading.face = static_cast<std::uint16_t>(face);
    model_.setFace(static_cast<std::uint16_t>(face));
    reading.horizontalAngle = horizontal_;
    reading.zenithAngle = zenith_;
    reading.slopeDistance = slope_;
    reading.set = 1;
    const bool firstComplete = model_.getReading(0).isComplete();
    // An incomplete first reading is overwritten by the next one, because slot 1 is used only when
    // slot 0 is complete.
    if (!(firstComplete && model_.getReading(1).isComplete())) {
        model_.storeReading(firstComplete ? 1 : 0, reading);
    }
    const SoaSimpleMeasC first = model_.getReading(0);
    const SoaSimpleMeasC second = model_.getReading(1);
    if (!first.isComplete() || !second.isComplete()) {
        // The current pointing is kept, so the next reading is taken to the same target and makes
        // up the pair.
        if (first.set != 0 && second.set == 0) {
            model_.setFace(static_cast<std::uint16_t>(face));
            model_.setCurrentPointing(static_cast<std::uint16_t>(pointing));
            model_.setCurrentCycle(static_cast<std::uint16_t>(reading.cycle));
        }
        return;
    }
    // The three comparisons stop at the first one out of tolerance, and a single failure rejects
    // the pair.
    if (!model_.checkReadingsHz(first.horizontalAngle, second.horizontalAngle) ||
        !model_.checkReadingsV(first.zenithAngle, second.zenithAngle) ||
        !model_.checkReadingsDist(first.slopeDistance, second.slopeDistance)) {
        // The second reading becomes the first: one more reading completes the pointing.
        model_.storeReading(0, second);
        // An empty reading frees slot 1 for the next attempt.
        SoaSimpleMeasC none;
        model_.storeReading(1, none);
        model_.setCurrentCycle(static_cast<std::uint16_t>(reading.cycle));
        model_.setFace(static_cast<std::uint16_t>(face));
        model_.setCurrentPointing(static_cast<std::uint16_t>(pointing));
        SoaReadOutOfTolMsgBoxC box;
        box.doModal();
        return;
    }
    // Works on a copy of the pointing as it stands, so that groups kept from before survive into
    // the new record.
    FSSoaMeasC record = *model_.getPointing(pointing);
    // The closing sight is the last pointing on face one and the first on face two. With three
    // targets these are 4 and 5.
    const bool closing = closingMode_ == 0 && (pointing == targetCount_ + 1 || pointing == targetCount_ + 2);
    char target[UIStringC::kCapacity + 1] = {};
    if (!targetName_.toAscii(target, sizeof target)) {
        target[0] = '\0';
    }
    record.setText1(station_);
    // The closing sight goes to target 1 but needs its own name, because loadCycle finds pointings
    // by name and face and could not tell the two apart.
    record.setText2(closing ? SoaModelC::kClosingName : target);
    record.setNumber1(reading.cycle);
    record.setNumber2(face);
    // 0 marks the pointing as measured, while 1 marks it as still to be measured, which
    // chooseNextPointing looks for.
    record.setNumber3(0);
    // A group kept from an earlier measurement of the pointing keeps its values.
    if (model_.isPointingGroupEmpty(pointing, SoaModelC::kHorizontal)) {
        record.setValue1(first.horizontalAngle);
        record.setValue2(second.horizontalAngle);
    }
    if (model_.isPointingGroupEmpty(pointing, SoaModelC::kVertical)) {
        record.setValue3(first.zenithAngle);
        record.setValue4(second.zenithAngle);
    }
    if (model_.isPointingGroupEmpty(pointing, SoaModelC::kDistance)) {
        record.setValue5(first.slopeDistance);
        record.setValue6(second.slopeDistance);
    }
    // The slots are emptied for the next pointing. first and second are copies, and the record is
    // already filled.
    model_.resetReadings();
    model_.setPointing(pointing, record);

    // The means come from the record and not from the new readings, so a kept group counts with
    // its old values. Only the horizontal mean has to deal with the jump at North.
    const double hz = meanOfReadings(record.getValue1(), record.getValue2());
    const double zenith = (record.getValue3() + record.getValue4()) / 2.0;
    const double slope = (record.getValue5() + record.getValue6()) / 2.0;
    const bool faceOne = model_.getFace() == 0;
    // Face two runs backwards, so its pointing is mirrored to the target sighted on face one. With
    // 4 pointings a face, pointing 6 gives 8 - 6 + 1 = 3.
    const int element = faceOne ? pointing : 2 * halfSet() - pointing + 1;
    // The result is read back and extended, so face two adds its values to those of face one. The
    // id and the numbers are set on face one only.
    FSSoaResultForCycleC result = *model_.getTargetResult(element);
    if (faceOne) {
        result.setId(station_);
        result.setNumber1(pointing);
        result.setNumber2(reading.cycle);
    }
    setCycleValue(result, faceOne ? SoaCycleValueT::kHzFace1 : SoaCycleValueT::kHzFace2, hz);
    setCycleValue(result, faceOne ? SoaCycleValueT::kZFace1 : SoaCycleValueT::kZFace2, zenith);
    setCycleValue(result, faceOne ? SoaCycleValueT::kSFace1 : SoaCycleValueT::kSFace2, slope);
    // Must be stored before endOfPointing, whose closing check and combining of faces work on the
    // model's results.
    model_.setTargetResult(element, result);
    endOfPointing(pointing);
}

// Looks only forward from the given pointing for one marked 1 and skips those already measured. If
// none is left the current pointing becomes 1 and the result is false.
bool SoaMeasureDlgC::chooseNextPointing(int pointing)
{
    for (int next = pointing + 1; next <= 2 * halfSet(); ++next) {
        if (model_.getPointing(next)->getNumber3() == 1) {
            model_.setCurrentPointing(static_cast<std::uint16_t>(next));
            return true;
        }
    }
    model_.setCurrentPointing(1);
    return false;
}

// A closing error cannot be pinned on one target, so the whole cycle is dropped and begun again at
// pointing 1. cycle_ keeps its value, and cycles already stored are not touched.
void SoaMeasureDlgC::restartCycle()
{
    model_.resetReadings();
    model_.resetTargetResults();
    model_.resetPointings();
    model_.setCurrentCycle(static_cast<std::uint16_t>(cycle_));
    model_.setFace(0);
    model_.setCurrentPointing(1);
    useModelPointing_ = 1;
    SoaMisClOutOfTolMsgBoxC box;
    box.doModal();
}

// Decides what follows a completed pointing. On face one the change of face comes after the last
// target or, in closing mode 0, after a good closing sight. On face two the faces are combined
// target by target until the last pointing ends the cycle.
void SoaMeasureDlgC::endOfPointing(int pointing)
{
    const int n = targetCount_;
    if (model_.getFace() == 0) {
        model_.setCurrentCycle(static_cast<std::uint16_t>(cycle_));
        // Called before the branches below, which may still override its choice through
        // restartCycle or useModelPointing_.
        chooseNextPointing(pointing);
        if (pointing < n) {
            model_.setFace(0);
        } else if (pointing == n) {
            if (closingMode_ == 1) {
                model_.setFace(1);
                waitForFace(1);
            } else {
                model_.setFace(0);
                // Makes pointingToRecord return the closing sight next.
                useModelPointing_ = 0;
            }
        } else if (pointing == n + 1) {
            // The closing on face one is checked before the telescope is turned, so a bad half set
            // costs no face two measurements.
            if (model_.checkClosing(0)) {
                model_.setFace(1);
                waitForFace(1);
                useModelPointing_ = 1;
            } else {
                restartCycle();
            }
        }
        return;
    }
    // Takes the target number, not the pointing number, hence the mirroring.
    model_.combineFaces(2 * halfSet() - pointing + 1);
    if (pointing < 2 * halfSet()) {
        model_.setFace(1);
        model_.setCurrentCycle(static_cast<std::uint16_t>(cycle_));
        chooseNextPointing(pointing);
        return;
    }
    endOfFaceTwo();
}

// Empties one group of values for the targets that must be sighted again; other groups keep their
// values. Target 1 is always among them, and so is the last pointing, which matters because only
// that one leads back to endOfFaceTwo.
void SoaMeasureDlgC::clearSpreadFailure(int worst, int group)
{
    const int last = 2 * halfSet();
    // Here n counts the pointings of one face, so in closing mode 0 it is the number of the
    // closing sight and not of the last target.
    const int n = halfSet();
    model_.resetReadings();
    auto clearAllPointings = [&]() {
        for (int p = 1; p <= last; ++p) {
            model_.clearPointingGroup(p, group);
        }
    };
    if (closingMode_ == 0) {
        model_.clearTargetGroup(1, group);
        model_.clearTargetGroup(n, group);
        if (worst != 1 && worst != n) {
            model_.clearTargetGroup(worst, group);
            // With three targets and worst 2 these are pointings 2, 7, 1, 5, 4 and 8: the target,
            // target 1 and the closing sight, each on both faces.
            for (int p : {worst, last - worst + 1, 1, n + 1, n, last}) {
                model_.clearPointingGroup(p, group);
            }
        } else {
            // A failure of target 1 or its closing sight affects the whole cycle, so this group is
            // measured again everywhere.
            clearAllPointings();
        }
    } else if (worst != 1) {
        model_.clearTargetGroup(1, group);
        model_.clearTargetGroup(worst, group);
        for (int p : {worst, last - worst + 1, 1, last}) {
            model_.clearPointingGroup(p, group);
        }
    } else {
        clearAllPointings();
    }
    model_.setFace(0);
    model_.setCurrentCycle(static_cast<std::uint16_t>(cycle_));
    // Nothing comes after the last pointing, so this call always sets the current pointing to 1,
    // which has just been cleared.
    chooseNextPointing(last);
}

// Runs the checks of a whole cycle, then stores it and goes on to the next cycle, the next repeat
// or the final evaluation. A failed check returns before anything is stored.
void SoaMeasureDlgC::endOfFaceTwo()
{
    if (closingMode_ == 0 && !model_.checkClosing(1)) {
        restartCycle();
        waitForFace(0);
        return;
    }
    // Both spread checks give the number of the worst target, or 0 when the spread is within
    // tolerance. The second runs even after the first has failed, so one new round can mend both
    // groups.
    const int twoC = model_.check2CSpread();
    if (twoC != 0) {
        clearSpreadFailure(twoC, SoaModelC::kHorizontal);
    }
    const int index = model_.checkIndexSpread();
    if (index != 0) {
        clearSpreadFailure(index, SoaModelC::kVertical);
    }
    SoaCheckTolMsgBoxC box(twoC != 0, index != 0, twoC == 0 && index == 0);
    box.doModal();
    // Closed with its key or without, the cleared pointings are measured again.
    if (twoC != 0 || index != 0) {
        waitForFace(0);
        return;
    }
    // Done only once the cycle has passed, and before it is stored.
    model_.reduceToZeroDirection();
    const int cycle = static_cast<int>(cycle_);
    // With cycles 2 and 4 to repeat this is true only while cycle_ is 4.
    const bool lastRepeat = repeatMode_ != 0 && repeatCount_ > 0 && repeats_[repeatCount_ - 1] == cycle;
    if (repeatMode_ == 0 && cycle < cycleCount_) {
        model_.setCurrentPointing(1);
        model_.setCurrentCycle(static_cast<std::uint16_t>(cycle + 1));
        model_.setCycleDone(cycle, 0);
        // The cycle must be saved before the two resets below empty the model for the next one.
        storeCycle(false);
        model_.resetPointings();
        model_.resetTargetResults();
        cycle_ = cycle + 1;
        model_.setFace(0);
        waitForFace(0);
        return;
    }
    if (repeatMode_ != 0 && !lastRepeat) {
        // storeCycle reads the flags of cycle_ in repeat mode, so it has to run before cycle_
        // moves to the next entry. With repeats 2 and 4, finishing 2 stores it and then sets
        // cycle_ to 4.
        storeCycle(true);
        for (int i = 0; i + 1 < repeatCount_; ++i) {
            if (repeats_[i] == cycle) {
                cycle_ = repeats_[i + 1];
                model_.setCurrentCycle(repeats_[i + 1]);
                model_.setCurrentPointing(1);
                break;
            }
        }
        // Loading comes first because it reads the stored results that the next call deletes.
        // storeCycle writes them again when the cycle is done.
        loadCycle(static_cast<int>(cycle_));
        deleteCycleResults(static_cast<int>(cycle_));
        model_.setFace(0);
        waitForFace(0);
        return;
    }
    if ((repeatMode_ == 0 && cycle == cycleCount_) || lastRepeat) {
        model_.setCycleDone(cycle, 0);
        storeCycle(repeatMode_ != 0);
        finalEvaluation();
    }
}

// Compares the stored cycles with each other. If some fail, the user may repeat them, and this
// method runs again after the last repeat. If all pass, the averages are saved and the results of
// the single cycles removed.
void SoaMeasureDlgC::finalEvaluation()
{
    // Each evaluation judges the cycles as they are stored now.
    model_.resetOutOfTolFlags();
    for (int kind = 0; kind <= 2; ++kind) {
        testOverCycles(kind);
    }
    model_.resetPointings();
    model_.resetTargetResults();
    if (model_.isCyclesOutOfTolerance()) {
        repeatCount_ = 0;
        // Collects the cycles with at least one flagged target in rising order, up to kMaxRepeats.
        // The order is used later to find the next repeat.
        for (int c = 1; c <= cycleCount_ && repeatCount_ < kMaxRepeats; ++c) {
            bool failed = false;
            for (int t = 1; t <= targetCount_; ++t) {
                failed = failed || model_.getOutOfTolFlags(c, t)->any != 0;
            }
            if (failed) {
                repeats_[repeatCount_++] = static_cast<std::uint16_t>(c);
            }
        }
        SoaRedoMsgBoxC box;
        // If the user declines, measuring ends here without averages being saved, and the stored
        // cycles stay in the job.
        if (box.doModal() == 1 && repeatCount_ > 0) {
            model_.setFace(0);
            cycle_ = repeats_[0];
            model_.setCurrentCycle(repeats_[0]);
            model_.setCurrentPointing(1);
            repeatMode_ = 1;
            loadCycle(repeats_[0]);
            // Cleared so that the next evaluation reacts only to its own findings. The flags of
            // each cycle and target are kept, as storeCycle still needs them.
            model_.setCyclesOutOfTolerance(false);
            deleteCycleResults(repeats_[0]);
            waitForFace(0);
        } else {
            finished_ = 1;
        }
        return;
    }
    finished_ = 1;
    for (int t = 1; t <= targetCount_; ++t) {
        FSSoaResultC result;
        // A target for which no average can be formed is left out, and the others are still saved.
        if (!model_.averageOverCycles(t, result)) {
            continue;
        }
        // The saver expects values 3 to 8 first, then 2, then 1, so this is not the order of the
        // record's fields.
        const double values[8] = {result.getValue3(), result.getValue4(), result.getValue5(), result.getValue6(),
                                  result.getValue7(), result.getValue8(), result.getValue2(), result.getValue1()};
        FSRecordKeyT key;
        saveSoaResultRecord(key, UIStringC(job_), UIStringC(result.getText2()), UIStringC(result.getText1()), values);
    }
    // The results of the single cycles go only after the averages have been saved.
    for (int c = 1; c <= cycleCount_; ++c) {
        deleteCycleResults(c);
    }
    model_.reset();
    model_.setFace(1);
    SoaAllCyclesFinishedMsgBoxC box;
    box.doModal();
}

// Each check returns the worst cycle for the target, or 0. That cycle's stored pointings are
// marked for measuring again, and one box for each kind reports the failures. The kinds are 0
// horizontal, 1 vertical and 2 distance.
void SoaMeasureDlgC::testOverCycles(int kind)
{
    bool failed = false;
    for (int t = 1; t <= targetCount_; ++t) {
        const int worst = kind == 0 ? model_.checkCyclesHz(t) : kind == 1 ? model_.checkCyclesV(t)
                                                                          : model_.checkCyclesDist(t);
        if (worst == 0) {
            continue;
        }
        failed = true;
        // If target 1 fails in cycle 3, every target of cycle 3 is marked. If target 2 fails, only
        // targets 2 and 1 are.
        if (t == 1) {
            for (int other = 1; other <= targetCount_; ++other) {
                setPending(targets_[other - 1].getText2(), worst);
            }
        } else {
            setPending(targets_[t - 1].getText2(), worst);
            setPending(targets_[0].getText2(), worst);
        }
        if (closingMode_ == 0) {
            setPending(SoaModelC::kClosingName, worst);
        }
    }
    if (failed) {
        model_.setCyclesOutOfTolerance(true);
        SoaOutOfTolForCyclesMsgBoxC box(model_, kind);
        box.doModal();
    }
}

// Saves the target's pointings in this cycle anew with the mark 1. The face is not compared, so
// both faces are marked.
void SoaMeasureDlgC::setPending(const char* target, int cycle)
{
    // The records are gathered first and changed afterwards, so the walk does not run over records
    // that are being removed and added.
    std::vector<FSSoaMeasC> records;
    walkJobRecords<FSSoaMeasIteratorC, FSSoaMeasC>(
        job_, [&](bool loaded, const FSSoaMeasC& record, const FSRecordKeyT&) {
            if (loaded && record.getNumber1() == cycle && std::strcmp(record.getText1(), station_) == 0 &&
                std::strcmp(record.getText2(), target) == 0 && record.getNumber3() != 1) {
                records.push_back(record);
            }
            return true;
        });
    for (FSSoaMeasC& record : records) {
        record.remove();
        const double values[6] = {record.getValue1(), record.getValue2(), record.getValue3(),
                                  record.getValue4(), record.getValue5(), record.getValue6()};
        FSRecordKeyT key;
        saveSoaMeasRecord(key, UIStringC(job_), UIStringC(record.getText1()), UIStringC(record.getText2()),
                          record.getNumber1(), static_cast<std::int16_t>(record.getNumber2()), 1, values);
    }
}

// Saves the pointing with its mark as it stands in the model, which is 0 after processReading. A
// missing pointing is skipped.
void SoaMeasureDlgC::storePointing(int pointing)
{
    const FSSoaMeasC* record = model_.getPointing(pointing);
    if (record == nullptr) {
        return;
    }
    const double values[6] = {record->getValue1(), record->getValue2(), record->getValue3(),
                              record->getValue4(), record->getValue5(), record->getValue6()};
    FSRecordKeyT key;
    saveSoaMeasRecord(key, UIStringC(job_), UIStringC(station_), UIStringC(record->getText2()), record->getNumber1(),
                      static_cast<std::int16_t>(record->getNumber2()), static_cast<std::int16_t>(record->getNumber3()),
                      values);
}

void SoaMeasureDlgC::storeTargetResult(int element)
{
    const FSSoaResultForCycleC* result = model_.getTargetResult(element);
    if (result == nullptr) {
        return;
    }
    // cycleSaverValues puts the twelve values into the order the saver expects.
    double values[12] = {};
    cycleSaverValues(*result, values);
    FSRecordKeyT key;
    saveSoaCycleResultRecord(key, UIStringC(job_), UIStringC(station_), result->getNumber1(), result->getNumber2(),
                             values);
}

// A first measurement stores every pointing and result. A repeat stores only the pointings that
// were due again, but all target results, since those of this cycle were deleted when the repeat
// began.
void SoaMeasureDlgC::storeCycle(bool repeat)
{
    const int last = 2 * halfSet();
    const int n = halfSet();
    if (!repeat) {
        for (int p = 1; p <= last; ++p) {
            storePointing(p);
        }
        for (int e = 1; e <= n; ++e) {
            storeTargetResult(e);
        }
        return;
    }
    storePointing(1);
    // In closing mode 0 the closing sight is measured again with each repeat. With three targets
    // its pointings are 4 and 5.
    if (closingMode_ == 0) {
        storePointing(n);
        storePointing(n + 1);
    }
    const int cycle = static_cast<int>(cycle_);
    for (int t = 1; t <= targetCount_; ++t) {
        storeTargetResult(t);
        const SoaAvgOutOfTolInfoC* cell = model_.getOutOfTolFlags(cycle, t);
        // Target 1's pointings are the first and the last, stored anyway.
        if (t != 1 && cell != nullptr && cell->any != 0) {
            storePointing(t);
            // The same target on face two: with 8 pointings, target 2 is stored as 2 and 7.
            storePointing(last + 1 - t);
        }
    }
    if (closingMode_ == 0) {
        storeTargetResult(n);
    }
    storePointing(last);
}

// Brings a stored cycle back into the model for repeating. Its pointings return to their places by
// name and face, and the groups that failed are emptied. A pointing not found in the job leaves
// its place in the model unchanged.
void SoaMeasureDlgC::loadCycle(int cycle)
{
    // The first stored pointing of each target name and face in the cycle.
    std::map<std::pair<std::string, int>, FSSoaMeasC> found;
    walkJobRecords<FSSoaMeasIteratorC, FSSoaMeasC>(
        job_, [&](bool loaded, const FSSoaMeasC& record, const FSRecordKeyT&) {
            if (loaded && record.getNumber1() == cycle && std::strcmp(record.getText1(), station_) == 0) {
                // emplace does not replace an entry that exists, so the first record met for a
                // name and face wins.
                found.emplace(std::make_pair(std::string(record.getText2()), record.getNumber2()), record);
            }
            return true;
        });
    const int last = 2 * halfSet();
    const int n = halfSet();
    auto load = [&](const char* target, int face, int pointing) {
        const auto at = found.find(std::make_pair(std::string(target), face));
        if (at != found.end()) {
            model_.setPointing(pointing, at->second);
        }
    };
    // Target t is pointing t on face one and its mirror on face two, so with 8 pointings target 3
    // goes to 3 and 6.
    for (int t = 2; t <= targetCount_; ++t) {
        load(targets_[t - 1].getText2(), 0, t);
        load(targets_[t - 1].getText2(), 1, last - t + 1);
    }
    if (closingMode_ == 0) {
        // The closing sight has its own name, which keeps it apart from pointing 1 and the last
        // pointing, loaded below under the name of target 1.
        load(SoaModelC::kClosingName, 0, n);
        load(SoaModelC::kClosingName, 1, n + 1);
        model_.setTargetResult(n, model_.findCycleResult(model_.getStationName(), n, cycle));
    }
    load(targets_[0].getText2(), 0, 1);
    load(targets_[0].getText2(), 1, last);
    for (int t = 1; t <= targetCount_; ++t) {
        model_.setTargetResult(t, model_.findCycleResult(model_.getStationName(), t, cycle));
        const SoaAvgOutOfTolInfoC* cell = model_.getOutOfTolFlags(cycle, t);
        if (cell == nullptr) {
            continue;
        }
        const std::pair<std::uint8_t, int> groups[3] = {{cell->horizontal, SoaModelC::kHorizontal},
                                                        {cell->vertical, SoaModelC::kVertical},
                                                        {cell->distance, SoaModelC::kDistance}};
        // Only the failed groups are emptied. A target flagged for its distance alone keeps its
        // angles, because processReading fills only empty groups.
        for (const auto& [flag, group] : groups) {
            if (flag != 0) {
                model_.clearPointingGroup(t, group);
                model_.clearPointingGroup(last - t + 1, group);
            }
        }
    }
}

// The records are gathered during the walk and removed after it, so the walk is not disturbed.
// Only results of this station and cycle are taken.
void SoaMeasureDlgC::deleteCycleResults(int cycle)
{
    std::vector<FSSoaResultForCycleC> results;
    walkJobRecords<FSSoaResultForCycleIteratorC, FSSoaResultForCycleC>(
        job_, [&](bool loaded, const FSSoaResultForCycleC& record, const FSRecordKeyT&) {
            if (loaded && record.getNumber2() == cycle && std::strcmp(record.getId(), station_) == 0) {
                results.push_back(record);
            }
            return true;
        });
    for (FSSoaResultForCycleC& result : results) {
        result.remove();
    }
}

// Turns the current pointing back into a target and shows its name and height. processReading
// later stores this name, so the display and the record agree.
void SoaMeasureDlgC::updateDisplay()
{
    const int p = model_.getCurrentPointing();
    const int n = targetCount_;
    int target = p;
    if (closingMode_ == 0) {
        // With three targets pointings 4, 5 and 8 are all sights to target 1. The first two show
        // its own name here, and processReading puts in the closing name.
        if (p == n + 1 || p == n + 2 || p == 2 * (n + 1)) {
            target = 1;
        } else if (p > n + 2) {
            // With three targets pointing 6 gives 8 - 6 + 1 = 3 and pointing 7 gives 2.
            target = 2 * (n + 1) - p + 1;
        }
    } else if (p > n) {
        if (model_.getFace() == 0) {
            waitForFace(1);
        }
        // Without a closing sight three targets have 6 pointings, so 4, 5 and 6 give targets 3, 2
        // and 1.
        target = 2 * n - p + 1;
    }
    // A number outside the target list leaves the name and height as they were.
    if (target >= 1 && target <= n) {
        targetName_ = UIStringC(targets_[target - 1].getText2());
        targetHeight_ = targets_[target - 1].getValue1();
    }
    // The model's cycle is taken over last, so the field follows a change made by endOfFaceTwo or
    // finalEvaluation.
    cycle_ = model_.getCurrentCycle();
}
