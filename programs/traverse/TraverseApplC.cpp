/*
 * Runs the traverse program as a state machine with one flow dialog for each state. Dialog
 * outcomes arrive through handleCommand and onDialogResult, ESC through handleEvent and onEscape;
 * both pick the next state and call goToState, which destroys the old flow dialog and then builds
 * and pushes the new one. The state, the station's sets, the working points and the closing mask
 * live in data_ and outlast the dialogs. When a station is finished, its sets are reduced and
 * stored in the job before the flow moves on.
 */
#include "programs/traverse/TraverseApplC.h"

#include <algorithm>
#include <cmath>

#include "appsvc/CodingStateC.h"
#include "appsvc/CurrentJob.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSOrientationRecords.h"
#include "programs/traverse/CommonBaseMeasDlgC.h"
#include "programs/traverse/TraAdjustmentDlgC.h"
#include "programs/traverse/TraBeginPanelDlgC.h"
#include "programs/traverse/TraCheckPointResultsDlgC.h"
#include "programs/traverse/TraChoiceDialogs.h"
#include "programs/traverse/TraConfigDlgC.h"
#include "programs/traverse/TraConfigSettingsC.h"
#include "programs/traverse/TraDefinePointDlgC.h"
#include "programs/traverse/TraMeasPointDlgC.h"
#include "programs/traverse/TraMeasureDlgC.h"
#include "programs/traverse/TraMessageBoxes.h"
#include "programs/traverse/TraResultDlgC.h"
#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraToleranceSettingsC.h"
#include "programs/traverse/TraTolerancesDlgC.h"
#include "programs/traverse/TraverseJob.h"
#include "programs/traverse/TraverseModelC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"

namespace {
// Below this free part of the job storage, in percent, the surveyor is asked first.
constexpr int kFreeStorageLimit = 2;

// Depends on the numeric order of the states. Outside this range goToState tears down no dialog
// and ESC is ignored, so a new state has to lie between the two ends.
bool isFlowState(std::int32_t state) { return state >= TraverseApplC::kBeginPanel && state <= TraverseApplC::kContinueMeasuring; }

} // namespace

// Only the state is chosen here; the dialog is built by start(). A launch at the next station
// passes by the begin panel, so the sets that would be created on the way have to be created here.
TraverseApplC::TraverseApplC(std::int32_t& launchMode) : title_(kTitleTextId), launchMode_(launchMode)
{
    if (launchMode_ == kAtNextStation) {
        data_.setState(kDefineNextStation);
        data_.createStationSets(true);
    } else {
        data_.setState(kBeginPanel);
    }
}

TraverseApplC::~TraverseApplC()
{
    // The flow dialog is popped but not deleted by this call, hence the separate delete. Clearing
    // the pointer keeps later code from meeting a deleted dialog.
    popToFlowDialog(true);
    delete flowDialog_;
    flowDialog_ = nullptr;
    deleteAllDialogs();
}

void TraverseApplC::popFncMenu()
{
    DialogAdgC* top = topDialog();
    if (top != nullptr && top->getId() == kFncDialogId) {
        delete popDialog();
    }
}

// Whatever lies over the flow dialog is deleted, while the flow dialog itself is at most popped,
// because flowDialog_ still owns it. For a stack of flow, A, B this deletes B and then A. When the
// flow dialog is not on the stack, the whole stack is emptied.
void TraverseApplC::popToFlowDialog(bool includingFlow)
{
    for (DialogAdgC* top = topDialog(); top != nullptr; top = topDialog()) {
        if (top == flowDialog_) {
            if (includingFlow) {
                popDialog();
            }
            return;
        }
        delete popDialog();
    }
}

std::int32_t TraverseApplC::resolveContinueState() const
{
    const TraStationSetsC* sets = data_.getStationSets();
    if (sets == nullptr) {
        // No sets to go on with: the main dialog of a traverse already measured, else its start.
        return traverse::countTraverseStations() >= 1 ? kMain : kTraverseStart;
    }
    // The current index already names the measurement to be taken next, so it alone decides
    // between the targets. With index 2 the foresight follows, as the closing one if closing has
    // been requested.
    const int index = sets->getCurrentSet().getCurrentIndex();
    if (index == TraTargetSetC::kBacksightFace1 || index == TraTargetSetC::kBacksightFace2) {
        return kMeasureBacksight;
    }
    return data_.isClosingRequested() ? kMeasureClosingForesight : kMeasureForesight;
}

// The caller owns the new dialog. Several states share a dialog class, and onDialogResult tells
// those apart by the state and not by the dialog id. The result is null for a state without a
// dialog; kContinueMeasuring has none and must be resolved before this call.
DialogAdgC* TraverseApplC::createDialog(std::int32_t state)
{
    switch (state) {
    case kBeginPanel: return new TraBeginPanelDlgC(title_, &startCommand_);
    case kConfiguration: return new TraConfigDlgC();
    case kDefineStartStation: return new TraDefinePointDlgC(TraDefinePointDlgC::kStartStation);
    case kDefineBacksight: return new TraDefinePointDlgC(TraDefinePointDlgC::kBacksightPoint);
    case kDefineClosingPointThenAzimuth:
    case kDefineClosingPoint: return new TraDefinePointDlgC(TraDefinePointDlgC::kClosingPoint);
    case kDefineClosingAzimuthPoint: return new TraDefinePointDlgC(TraDefinePointDlgC::kClosingAzimuthPoint);
    case kDefineNextStation: return new TraDefinePointDlgC(TraDefinePointDlgC::kNextStation);
    case kDefineCheckPoint: return new TraDefinePointDlgC(TraDefinePointDlgC::kCheckPoint);
    case kTraverseStart: return new TraTraverseStartDlgC();
    case kMeasureBacksight: return new TraMeasureDlgC(TraMeasureDlgC::kBacksightId);
    case kMeasureForesight: return new TraMeasureDlgC(TraMeasureDlgC::kForesightId);
    case kMeasureClosingForesight: return new TraMeasureDlgC(TraMeasureDlgC::kClosingForesightId);
    case kMeasureCheckPoint: return new TraMeasPointDlgC(TraMeasPointDlgC::kCheckPoint);
    case kMeasurePointsToMain:
    case kMeasurePointsToResults: return new TraMeasPointDlgC(TraMeasPointDlgC::kFurtherPoints);
    case kCheckPointResults: return new TraCheckPointResultsDlgC();
    case kDecision: return new TraDecisionDlgC();
    case kMain: return new TraMainDlgC();
    case kClose: return new TraCloseDlgC();
    case kResults: return new TraResultDlgC();
    case kAdjustment: return new TraAdjustmentDlgC();
    case kProcessing: return new TraProcAdjustmentDlgC();
    case kTolerances: return new TraTolerancesDlgC(true);
    default: return nullptr;
    }
}

// The only way from one flow state to the next. The current flow dialog is deleted in here, so a
// caller must not touch it afterwards, and a command that names it as its target has to be
// replaced beforehand.
void TraverseApplC::goToState(std::int32_t state)
{
    // The state being left is kept in a local, since it is still needed after setState: for the
    // teardown and for the question whether the results are entered anew.
    const std::int32_t current = data_.getState();
    data_.setPreviousState(current);
    popFncMenu();
    // The state to go on measuring in is decided while the sets are still as they are.
    if (state == kContinueMeasuring) {
        state = resolveContinueState();
    }
    if (isFlowState(current)) {
        popToFlowDialog(true);
        delete flowDialog_;
        flowDialog_ = nullptr;
    }
    data_.setState(state);
    // Coming back from the adjustment, the further points or the tolerances keeps the model as it
    // is, so the start azimuth question is not asked a second time.
    if (state == kResults && current != kAdjustment && current != kMeasurePointsToResults && current != kTolerances) {
        prepareResults();
    }
    DialogAdgC* dialog = createDialog(state);
    if (dialog == nullptr) {
        return;
    }
    if (auto* plain = dynamic_cast<CommonBaseDlgC*>(dialog)) {
        plain->setApplication(this);
    } else if (auto* measuring = dynamic_cast<CommonBaseMeasDlgC*>(dialog)) {
        measuring->setApplication(this);
        const TraStationSetsC* sets = data_.getStationSets();
        if (state == kMeasureBacksight) {
            const TraTargetMeasC* first =
                sets != nullptr ? &sets->getCurrentSet().getMeasurement(TraTargetSetC::kBacksightFace1) : nullptr;
            measuring->setDistanceRequired(first != nullptr && first->exists() && first->hasDistance());
        } else if (state == kMeasureClosingForesight) {
            bool required = true;
            if (data_.isClosingRequested() && data_.getClosingMask() != TraProgramDataC::kClosingAzimuthPoint) {
                const TraTargetMeasC* first =
                    sets != nullptr ? &sets->getCurrentSet().getMeasurement(TraTargetSetC::kForesightFace1) : nullptr;
                required = first != nullptr && first->exists() && first->hasDistance();
            }
            measuring->setDistanceRequired(required);
        }
    }
    flowDialog_ = dialog;
    // If the push fails, the dialog is deleted and the pointer cleared, but the new state stays
    // set. A later start() finds no flow dialog and tries that state again.
    if (!pushDialog(dialog)) {
        teskDbgLogPrintf("TRAVERSE", "", "dialog %d of state %d not opened", dialog->getId(), state);
        teskBeepAlarm();
        delete dialog;
        flowDialog_ = nullptr;
    }
}

void TraverseApplC::prepareResults()
{
    TraverseModelC& model = TraverseModelC::getInstance();
    TraStationInfoC first;
    if (!first.loadFromJob(false)) {
        return;
    }
    model.setPoint(first.getStationPoint(), TraverseModelC::kStartPoint);
    // The start azimuth is settled in three ways. A backsight at the first station supplies its
    // point; without one an open end does without the azimuth; in the remaining cases the surveyor
    // is asked, and only the answer 1 uses it.
    if (first.getBacksightPoint().isDefined()) {
        model.setPoint(first.getBacksightPoint(), TraverseModelC::kStartAzimuthPoint);
        return;
    }
    if ((data_.getClosingMask() & TraProgramDataC::kOpenEnd) != 0) {
        model.setUseStartAzimuth(false);
        return;
    }
    TraUseStartAzimuthMsgC box;
    model.setUseStartAzimuth(box.doModal() == 1);
}

bool TraverseApplC::checkFreeStorage() { return checkFreeStorage(getFreeStoragePercent()); }

bool TraverseApplC::checkFreeStorage(double freePercent)
{
    // The fraction is cut off before the comparison: 2.0 passes, while 1.9 becomes 1 and leads to
    // the question. The box is never given less than 1, so 0.4 is shown as 1.
    const int percent = static_cast<int>(freePercent);
    if (percent >= kFreeStorageLimit) {
        return true;
    }
    TraFreeMemoryMsgC box(std::max(percent, 1));
    return box.doModal() == 1;
}

int TraverseApplC::askOpenTraverse()
{
    int answer = kNoOpenTraverse;
    if (!traverse::hasOpenTraverse()) {
        return answer;
    }
    stopKeySequencePlayback();
    answer = kAskAgain;
    // The loop repeats only when a new traverse was chosen but its confirmation declined: the
    // answer is then still kAskAgain and the reminder comes up again. The records are deleted only
    // after that confirmation.
    while (answer == kAskAgain) {
        TraOpenTraverseReminderMsgC reminder;
        switch (reminder.doModal()) {
        case TraOpenTraverseReminderMsgC::kContinue: answer = checkFreeStorage() ? kContinue : kCancel; break;
        case TraOpenTraverseReminderMsgC::kCancel: answer = kCancel; break;
        case TraOpenTraverseReminderMsgC::kNewTraverse: {
            TraNewTravConfirmationMsgC confirmation;
            if (confirmation.doModal() == 1) {
                traverse::deleteAllTraverseRecords();
                answer = kNewTraverse;
            }
            break;
        }
        default: answer = kNoOpenTraverse; break;
        }
    }
    return answer;
}

// Starts a new traverse in the configuration or continues an open one at its next station. A
// cancelled question or a refused storage warning ends in the empty command at the bottom, and the
// begin panel stays.
void TraverseApplC::onStartCommand(CommandC** command)
{
    const int answer = askOpenTraverse();
    if (answer == kNewTraverse || answer == kNoOpenTraverse) {
        TraverseResultC result;
        // A job that already holds a traverse result takes no further traverse. The listing of its
        // stations is sent, and the begin panel continues with its job step on a fresh command.
        if (result.loadLastResult()) {
            traverse::TraTraceC::open();
            traverse::sendStationListing();
            traverse::TraTraceC::close();
            TraCannotUseCurJobMsgC box;
            box.doModal();
            auto* panel = dynamic_cast<InitDlgC*>(topDialog());
            replaceCommand(command, new ApplCmdC(0));
            if (panel != nullptr) {
                panel->startJobStep(command);
            }
            return;
        }
        if (checkFreeStorage()) {
            // loadFromJob leaves the settings unmodified, so storeInJob writes here only when the
            // job has no tolerance record yet. The new traverse thus begins with one, taken from
            // the pools or the defaults.
            TraToleranceSettingsC tolerances;
            tolerances.loadFromJob();
            if (!tolerances.storeInJob()) {
                ErrNoInsertInFldDlgC box;
                box.doModal();
            }
            replaceCommand(command, new NopCmdC(0));
            goToState(kConfiguration);
            return;
        }
    } else if (answer == kContinue && checkFreeStorage()) {
        // goToState deletes the begin panel that issued the command, so the slot is given an empty
        // command before the state changes.
        data_.createStationSets(true);
        replaceCommand(command, new NopCmdC(0));
        goToState(kDefineNextStation);
        return;
    }
    replaceCommand(command, new NopCmdC(0));
}

// Does nothing without sets. The order matters: the means are reduced into info and the station is
// set before computeForesightPoint works from info, and the foresight is entered into info only
// once it has been computed.
void TraverseApplC::storeStation()
{
    TraStationSetsC* sets = data_.getStationSets();
    if (sets == nullptr) {
        return;
    }
    TraPointC station;
    station.readInstrumentStation();
    TraStationInfoC info;
    sets->reduceToMeans(&info);
    info.setStationPoint(station);
    // A reference into data_, so the computed coordinates also become the working foresight point
    // and are not only stored with the station.
    TraPointC& foresight = data_.getWorkingPoint(TraProgramDataC::kForesightPoint);
    // With a backsight its point is passed and the orientation argument stays at the no-value
    // double. Without one the newest orientation record of the job takes its place, or HUGE_VAL
    // when none loads.
    if (sets->hasBacksight()) {
        computeForesightPoint(info, &data_.getWorkingPoint(TraProgramDataC::kBacksightPoint), HUGE_VAL, foresight);
    } else {
        FSOrientationResultC orientation;
        const FSRecordKeyT key = traverse::newestKeyOfType(FSOrientationResultC::kItemType);
        const double value = key.isValid() && orientation.load(key) ? orientation.getOrientation() : HUGE_VAL;
        computeForesightPoint(info, nullptr, value, foresight);
    }
    info.setBacksightPoint(data_.getWorkingPoint(TraProgramDataC::kBacksightPoint));
    info.setForesightPoint(foresight);
    if (!info.storeInJob()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
}

// Serves the two closings that switch the foresight off, the closing point alone and the open end.
// If the sets are complete by then, the station is stored and the results follow directly;
// otherwise measuring goes on.
void TraverseApplC::storeStationOrGoOn()
{
    const TraStationSetsC* sets = data_.getStationSets();
    if (sets != nullptr && sets->isLastSetComplete()) {
        storeStation();
        goToState(kResults);
        return;
    }
    goToState(kContinueMeasuring);
}

void TraverseApplC::onRecordedMeasurement()
{
    TraStationSetsC* sets = data_.getStationSets();
    if (sets == nullptr) {
        return;
    }
    // Has to come first: whether the last set is complete and which measurement was the previous
    // one are both asked after the new record has been registered.
    sets->registerMeasurement();
    const bool complete = sets->isLastSetComplete();
    // The next measurement of the same target takes the code of its earlier one.
    traverse::copyCodingIntoState(complete ? FSRecordKeyT() : sets->getPreviousMeasurementKey());
    // The station is stored before the change of state, since the results are prepared from what
    // the job holds.
    if (complete) {
        storeStation();
        goToState(data_.isClosingRequested() ? kResults : kMain);
        return;
    }
    goToState(kContinueMeasuring);
}

void TraverseApplC::closeWith(std::int32_t mask, bool foresight)
{
    // The model is emptied because its points may belong to an earlier closing choice;
    // prepareResults fills in the start points again on the way to the results.
    TraverseModelC::getInstance().reset();
    data_.setClosingMask(mask);
    if (TraStationSetsC* sets = data_.getStationSets()) {
        sets->setForesight(foresight);
    }
}

void TraverseApplC::onDialogResult(CommandC** command)
{
    // Value, dialog id and state are copied out here, before the slot gets its new command and
    // goToState deletes the sender. The code below works on these copies alone. A target that is
    // not a dialog gives the id 0 and ends in the default case.
    auto* outcome = static_cast<UserDlgCmdC*>(*command);
    const std::uint32_t value = outcome->getValue();
    const DialogAdgC* dialog = dynamic_cast<const DialogAdgC*>(outcome->getTarget());
    const std::int16_t dialogId = dialog != nullptr ? dialog->getId() : 0;
    const std::int32_t state = data_.getState();
    // The dialog that sent the outcome may give way below: the slot must not point at it.
    replaceCommand(command, new NopCmdC(0));
    switch (dialogId) {
    // The same dialog is opened from two places. Only the view from the results runs under the
    // state kTolerances; otherwise it was opened over the begin panel.
    case TraTolerancesDlgC::kDialogId: goToState(state == kTolerances ? kResults : kBeginPanel); return;
    case TraConfigDlgC::kDialogId:
        if (value == TraConfigDlgC::kConfigured) {
            goToState(kDefineStartStation);
        }
        return;
    case TraDefinePointDlgC::kDialogId:
        if (value != TraDefinePointDlgC::kAccepted) {
            return;
        }
        switch (state) {
        case kDefineStartStation:
            CodingStateC::getInstance()->setFreeCode("", true);
            goToState(kTraverseStart);
            return;
        case kDefineBacksight:
            CodingStateC::getInstance()->setFreeCode("", true);
            // The backsight point has just been defined, so the sets are reset and measuring
            // begins again at the first index.
            if (TraStationSetsC* sets = data_.getStationSets()) {
                sets->resetAll();
            }
            goToState(kMeasureBacksight);
            return;
        // This state and the next one use the same dialog, and the state alone remembers whether
        // an azimuth point still has to be defined.
        case kDefineClosingPointThenAzimuth: goToState(kDefineClosingAzimuthPoint); return;
        case kDefineClosingPoint: storeStationOrGoOn(); return;
        case kDefineClosingAzimuthPoint: goToState(kContinueMeasuring); return;
        case kDefineNextStation:
            CodingStateC::getInstance()->setFreeCode("", true);
            goToState(kContinueMeasuring);
            return;
        case kDefineCheckPoint: goToState(kMeasureCheckPoint); return;
        default: return;
        }
    case TraTraverseStartDlgC::kDialogId:
        // Without a backsight the sets begin with the foresight and no further point is asked for;
        // with one, its point must be defined before anything is measured.
        if (value == TraTraverseStartDlgC::kWithoutBacksight) {
            data_.createStationSets(false);
            goToState(kMeasureForesight);
        } else if (value == TraTraverseStartDlgC::kWithBacksight) {
            data_.createStationSets(true);
            goToState(kDefineBacksight);
        }
        return;
    case TraMainDlgC::kDialogId:
        switch (value) {
        case TraMainDlgC::kRedoStation: goToState(kContinueMeasuring); return;
        case TraMainDlgC::kCheckPoint: goToState(kDefineCheckPoint); return;
        case TraMainDlgC::kNextStation: goToState(kDefineNextStation); return;
        case TraMainDlgC::kFurtherPoints: goToState(kMeasurePointsToMain); return;
        default: return;
        }
    case TraDecisionDlgC::kDialogId:
        if (value == 0 || value == 3) {
            goToState(kContinueMeasuring);
        } else if (value == 1) {
            // Withdrawing the request makes resolveContinueState choose the plain foresight again
            // in place of the closing one.
            data_.setClosingRequested(false);
            goToState(kContinueMeasuring);
        }
        return;
    case TraCloseDlgC::kDialogId:
        // The choices 0 and 1 need a foresight to the azimuth point and leave it on. The choices 2
        // and 3 switch it off, so that the backsight readings alone can complete the station. An
        // open end defines no point and so goes straight to storing.
        switch (value) {
        case 0:
            closeWith(TraProgramDataC::kClosingPoint | TraProgramDataC::kClosingAzimuthPoint, true);
            goToState(kDefineClosingPointThenAzimuth);
            return;
        case 1:
            closeWith(TraProgramDataC::kClosingAzimuthPoint, true);
            goToState(kDefineClosingAzimuthPoint);
            return;
        case 2:
            closeWith(TraProgramDataC::kClosingPoint, false);
            goToState(kDefineClosingPoint);
            return;
        case 3:
            closeWith(TraProgramDataC::kOpenEnd, false);
            storeStationOrGoOn();
            return;
        default: return;
        }
    case TraCheckPointResultsDlgC::kDialogId:
        if (value == TraCheckPointResultsDlgC::kBack) {
            goToState(kMain);
        }
        return;
    case TraResultDlgC::kDialogId:
        switch (value) {
        case TraResultDlgC::kToAdjustment: goToState(kAdjustment); return;
        case TraResultDlgC::kToProcessing: goToState(kProcessing); return;
        case TraResultDlgC::kToPoints: goToState(kMeasurePointsToResults); return;
        case TraResultDlgC::kToTolerances: goToState(kTolerances); return;
        default: return;
        }
    case TraAdjustmentDlgC::kDialogId:
        if (value == TraAdjustmentDlgC::kToProcessing) {
            goToState(kProcessing);
        }
        return;
    case TraMeasureDlgC::kBacksightId:
    case TraMeasureDlgC::kForesightId:
    case TraMeasureDlgC::kClosingForesightId:
        if (value == TraMeasureDlgC::kRecordedWithAll || value == TraMeasureDlgC::kRecorded) {
            onRecordedMeasurement();
        } else if (value == TraMeasureDlgC::kClose) {
            goToState(kClose);
        }
        return;
    case TraMeasPointDlgC::kDialogId:
        if (value != TraMeasPointDlgC::kDone && value != TraMeasPointDlgC::kLeft) {
            return;
        }
        // Leaving the check point returns to its definition and finishing it shows the results.
        // For further points both outcomes lead back to where the dialog was opened from.
        switch (state) {
        case kMeasureCheckPoint:
            goToState(value == TraMeasPointDlgC::kDone ? kCheckPointResults : kDefineCheckPoint);
            return;
        case kMeasurePointsToMain: goToState(kMain); return;
        case kMeasurePointsToResults: goToState(kResults); return;
        default: return;
        }
    default: return;
    }
}

// Goes back from the next station to the last stored one. Without a stored station nothing changes
// and the dialog stays open. A failure to set the instrument station is reported, yet the way back
// is still taken.
void TraverseApplC::resumeAtLastStation()
{
    TraStationInfoC last;
    if (!last.loadFromJob(true)) {
        return;
    }
    if (!last.getStationPoint().setInstrumentStation()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
    // The sets get a backsight only if the stored station had one. The working foresight is
    // replaced by an empty point, so that the one of the abandoned station is not carried over.
    data_.createStationSets(last.getBacksightPoint().isDefined());
    data_.setWorkingPoint(TraProgramDataC::kBacksightPoint, last.getBacksightPoint());
    data_.setWorkingPoint(TraProgramDataC::kForesightPoint, TraPointC());
    goToState(kMain);
}

void TraverseApplC::onEscapeWhileMeasuring()
{
    TraStationSetsC* sets = data_.getStationSets();
    if (sets == nullptr) {
        return;
    }
    if (sets->canStepBack()) {
        if (!data_.isClosingRequested() || sets->getCurrentSetNumber() != 1) {
            goToState(kDecision);
            return;
        }
        TraTargetSetC& set = sets->getCurrentSet();
        // Stepping back and advancing again only looks at the previous index and leaves the set
        // where it was. In the order 0, 2, 3, 1 a set at 2 yields 0 and stands at 2 again.
        set.stepBack();
        const int index = set.getCurrentIndex();
        set.advance();
        // An index other than 0 means that the previous measurement already belongs to the
        // foresight or to face II, so the surveyor decides. After index 0 the closing foresight
        // has only begun, and ESC leads back to the closing dialogs.
        if (index != 0) {
            goToState(kDecision);
            return;
        }
        const std::int32_t mask = data_.getClosingMask();
        if ((mask & TraProgramDataC::kOpenEnd) != 0) {
            // The azimuth point is tested before the closing point, because with both it was the
            // last one defined and is the first to go back to.
            goToState(kClose);
        } else if ((mask & TraProgramDataC::kClosingAzimuthPoint) != 0 || (mask & TraProgramDataC::kClosingPoint) == 0) {
            goToState(kDefineClosingAzimuthPoint);
        } else {
            goToState(kDefineClosingPoint);
        }
        return;
    }
    // Nothing has been measured that could be stepped back over, so ESC leads to the dialog in
    // which this station was prepared.
    if (sets->hasBacksight()) {
        goToState(traverse::countTraverseStations() >= 1 ? kDefineNextStation : kDefineBacksight);
    } else {
        goToState(kTraverseStart);
    }
}

void TraverseApplC::onEscape(CommandC** command)
{
    const std::int32_t state = data_.getState();
    // These states leave the slot empty: their dialogs handle ESC themselves or have nothing to go
    // back to. The range test relies on the numeric order of the states between
    // kMeasurePointsToMain and kMain.
    if (state == kBeginPanel || state == kTolerances || (state >= kMeasurePointsToMain && state <= kMain) ||
        state == kProcessing || !isFlowState(state)) {
        return;
    }
    replaceCommand(command, new NopCmdC(0));
    const std::int32_t mask = data_.getClosingMask();
    switch (state) {
    case kConfiguration: goToState(kBeginPanel); return;
    case kDefineStartStation: goToState(kConfiguration); return;
    case kDefineBacksight: goToState(kTraverseStart); return;
    case kDefineClosingPointThenAzimuth:
    case kDefineClosingPoint: goToState(kClose); return;
    case kDefineClosingAzimuthPoint:
        goToState((mask & TraProgramDataC::kClosingPoint) != 0 ? kDefineClosingPointThenAzimuth : kClose);
        return;
    case kDefineNextStation:
        // After a launch at the next station, start() enters this state from itself, so the
        // previous state equals the current one and ESC does nothing.
        if (data_.getPreviousState() != kDefineNextStation) {
            resumeAtLastStation();
        }
        return;
    case kDefineCheckPoint: goToState(kMain); return;
    case kMeasureCheckPoint: goToState(kDefineCheckPoint); return;
    case kTraverseStart: goToState(kDefineStartStation); return;
    case kMeasureBacksight:
    case kMeasureForesight:
    case kMeasureClosingForesight: onEscapeWhileMeasuring(); return;
    case kClose:
        // Undoes what closeWith may have switched off, so that the station can go on with an
        // ordinary foresight.
        if (TraStationSetsC* sets = data_.getStationSets()) {
            sets->setForesight(true);
        }
        data_.setClosingRequested(false);
        goToState(kMeasureForesight);
        return;
    case kResults: {
        // The station was stored on the way to the results, so it is taken out again before
        // measuring resumes; it is stored anew when the sets are complete.
        traverse::deleteLastTraverseStation();
        TraConfigSettingsC configuration;
        configuration.loadFromJob();
        TraStationSetsC* sets = data_.getStationSets();
        if (configuration.getNumberOfSets() == 1 && configuration.getMeasuringSequence() == TraTargetSetC::kFaceOneOnly &&
            sets != nullptr && !sets->hasForesight()) {
            if ((mask & TraProgramDataC::kOpenEnd) != 0) {
                goToState(kClose);
            } else if ((mask & TraProgramDataC::kClosingPoint) != 0 &&
                       (mask & TraProgramDataC::kClosingAzimuthPoint) == 0) {
                goToState(kDefineClosingPoint);
            }
            return;
        }
        if (sets != nullptr) {
            sets->discardCurrentMeasurement();
        }
        goToState(kContinueMeasuring);
        return;
    }
    case kAdjustment: goToState(kResults); return;
    default: return;
    }
}

void TraverseApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    // The dialogs get the key first, and ESC reaches onEscape only if none of them made a command
    // of it.
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr && key->getKeyCode() == ui_keys::kEsc) {
        onEscape(command);
    }
    if (*command != nullptr) {
        // A command without a target is given this application as its target before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void TraverseApplC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr) {
        return;
    }
    // A user command counts as the start command only when the begin panel is on top and issued it
    // itself; any other one goes on to the base class.
    if (issued->getType() == CommandC::User) {
        DialogAdgC* top = topDialog();
        if (top != nullptr && top->getId() == TraBeginPanelDlgC::kDialogId && issued->getTarget() == top) {
            onStartCommand(command);
            return;
        }
    } else if (issued->getType() == CommandC::UserDlg) {
        onDialogResult(command);
        return;
    }
    UserApplicationC::handleCommand(command);
}

bool TraverseApplC::start()
{
    // After a stop() the flow dialog still exists off the stack and is pushed again with its
    // contents. Only the first start, or one after a failed push, builds the dialog from the
    // stored state.
    if (flowDialog_ != nullptr) {
        if (topDialog() != flowDialog_ && !pushDialog(flowDialog_)) {
            return false;
        }
    } else {
        goToState(data_.getState());
    }
    if (flowDialog_ != nullptr && topDialog() != flowDialog_) {
        pushDialog(flowDialog_);
    }
    return topDialog() != nullptr && UserApplicationC::start();
}

// The flow dialog is popped but not deleted, and data_ is left alone, so the traverse can go on at
// the same place.
bool TraverseApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    popFncMenu();
    // The flow dialog leaves the stack with whatever is over it; the next start pushes it again.
    popToFlowDialog(true);
    return stopped;
}

bool TraverseApplC::resume() { return ApplicationC::resume(); }
