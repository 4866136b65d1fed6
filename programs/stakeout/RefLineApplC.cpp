/*
 * Runs the reference line and reference arc programs as a sequence of steps, with the current step
 * in RefLineModelC and its dialog in stepDialog_. Keys, soft keys and dialog values become a
 * request for a builder and a step. gotoStep() lets leaveStep() take over the old dialog's result
 * and perhaps redirect the request, checks it with builds() and has enterStep() create the new
 * dialog. While a command is being handled, gotoStepAndConsume() turns the change of dialogs into
 * a command instead. A dialog taken off the stack stays in retiredDialog_ until its handlers have
 * returned.
 */
#include "programs/stakeout/RefLineApplC.h"

#include <cmath>
#include <cstdio>

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/Recording.h"
#include "instrument/FncDlgC.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSRefLineRecords.h"
#include "programs/setup/InitDlgC.h"
#include "programs/stakeout/RArcStoMeaDlgC.h"
#include "programs/stakeout/RLiBasPtDlgC.h"
#include "programs/stakeout/RLiGridDefDlgC.h"
#include "programs/stakeout/RLiLSegDefDlgC.h"
#include "programs/stakeout/RLiMessageBoxes.h"
#include "programs/stakeout/RLiRefDefDlgC.h"
#include "programs/stakeout/RLiRefMeaDlgC.h"
#include "programs/stakeout/RLiStoDefDlgC.h"
#include "programs/stakeout/RLiStoGridDlgC.h"
#include "programs/stakeout/RLiStoLSegDlgC.h"
#include "programs/stakeout/RLiStoMeaDlgC.h"
#include "programs/stakeout/RarcMeaDlgC.h"
#include "programs/stakeout/RefArcDefinitionDlgC.h"
#include "programs/stakeout/RefArcStakeSettingDlgC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/SoftkeysAdgC.h"

namespace {

// Stands for a grid or segment value that has not been entered for the current line.
constexpr double kNoValue = HUGE_VAL;
// The two values of a dialog's command that onDialogValue() acts on: back and next.
constexpr std::uint32_t kBackValue = 5;
constexpr std::uint32_t kNextValue = 1;
constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;
// Ending a measurement with clearing: the measured distance is forgotten.
constexpr KLV_MEASURE_PRG kClearProgram = 3;

// The soft-key bars whose keys the program acts on.
constexpr std::int16_t kLineDefinitionBar = 5629;
// The keys of this bar and of the grid and segment bars appear as plain numbers in onSoftkeyBar(),
// so a changed id has to be changed there too.
constexpr std::int16_t kArcStakeoutMeasuringBar = 12803;
constexpr std::int16_t kGridDefinitionBar = 12844;
constexpr std::int16_t kSegmentDefinitionBar = 12886;

bool isOneOf(std::int32_t value, std::initializer_list<std::int32_t> values)
{
    for (std::int32_t v : values) {
        if (v == value) {
            return true;
        }
    }
    return false;
}

// The steps in which the user keys and FNC are refused: the definitions and choices.
bool refusesFunctionKeys(std::int32_t step)
{
    // These are plain step numbers, as in builds(); renumbering the steps means changing both
    // lists.
    return isOneOf(step, {5, 7, 10, 15, 16, 18, 19, 20, 21, 22, 25, 27});
}

// The arc stake-out step of the stake method 1 to 4.
std::int32_t arcStakeStep(std::int32_t method)
{
    // Follows the same rule as RefStakeChDlgC::handleCommand(), so the way back from the
    // measurement ends in the dialog the user came from. Method 3 gives the step two after
    // kArcStakeByPoint.
    return method >= 1 && method <= 4 ? RefLineApplC::kArcStakeByPoint + method - 1 : 0;
}

} // namespace

// Kind 0 is the line program; any other value is stored as 1 and runs the arc.
RefLineApplC::RefLineApplC(int kind)
    : title_(kind == 0 ? kLineTitleTextId : kArcTitleTextId), kind_(static_cast<std::uint8_t>(kind == 0 ? 0 : 1))
{
    // Every run begins with a fresh model.
    RefLineModelC::releaseInstance();
    // Fetched only after the release, as a pointer taken before it would refer to the old model.
    model_ = &RefLineModelC::getInstance();
    model_->step = kConstructed;
    // Clears what an earlier run may have left outside the model: the measured distance, the
    // target coordinates and the results.
    teskMeasDist(kClearProgram, true);
    resetRefLineTargetCoords();
    resetRefLineHeightValue();
    resetRefLineResults12();
    resetRefLineResult3();
    setRefLineHeightMode(kHeightToBasePoint1);
    if (kind_ == 0) {
        model_->builder = kLineBuilder;
        model_->arcMethod = 0;
        model_->arcStakeMethod = 0;
    } else {
        model_->builder = kArcBuilder;
        model_->arcMethod = 1;
    }
}

// Deletes the dialogs first and the model last, because a dialog may still write to the model in
// its destructor, as RefArcStakePTDlgC does.
RefLineApplC::~RefLineApplC()
{
    delete parkedDialog_;
    // The step dialog can be on the stack or, after stop(), off it. The flag makes sure it is
    // deleted once in either case.
    bool stepDialogPopped = false;
    while (DialogAdgC* top = popDialog()) {
        if (top == stepDialog_) {
            stepDialogPopped = true;
        }
        delete top;
    }
    if (!stepDialogPopped) {
        delete stepDialog_;
    }
    deleteRetired();
    RefLineModelC::releaseInstance();
}

std::int32_t RefLineApplC::getStep() const { return model_->step; }

// enterStep() uses this id to find an old dialog of the same kind before building a new one, so
// each entry must name the class that createStepDialog() builds for that step.
std::int16_t RefLineApplC::dialogIdOfStep(std::int32_t step)
{
    switch (step) {
    case kBeginPanel: return InitDlgC::kDialogId;
    case kBasePoint1: return RLiBasPt1DlgC::kDialogId;
    case kBasePoint2: return RLiBasPt2DlgC::kDialogId;
    case kLineDefinition: return RLiRefDefDlgC::kDialogId;
    case kLineMeasuring: return RLiRefMeaDlgC::kDialogId;
    case kLineStakeoutDefinition: return RLiStoDefDlgC::kDialogId;
    case kLineStakeoutMeasuring: return RLiStoMeaDlgC::kDialogId;
    case kArcMethodChoice: return ArcChoiceDlg::kDialogId;
    case kArcCentre: return RarcCntPTDlgC::kDialogId;
    case kArcStartPoint: return RLiStartPtDlgC::kDialogId;
    case kArcEndPoint: return RLiEndPTDlgC::kDialogId;
    case kArcMiddlePoint: return RLiMidPtDlgC::kDialogId;
    case kArcRadius: return RefArcRadiusDlgC::kDialogId;
    case kArcResult: return RefArcResultDlgC::kDialogId;
    case kArcMeasuring: return RarcMeaDlgC::kDialogId;
    case kArcStakeChoice: return RefStakeChDlgC::kDialogId;
    case kArcStakeByPoint: return RefArcStakePTDlgC::kDialogId;
    case kArcStakeAlongArc: return RefArcStakeARCDlgC::kDialogId;
    case kArcStakeByChord: return RefArcStakeCHORDDlgC::kDialogId;
    case kArcStakeByAngle: return RefArcStakeANGLEDlgC::kDialogId;
    case kArcStakeoutMeasuring: return RArcStoMeaDlgC::kDialogId;
    case kGridDefinition: return RLiGridDefDlgC::kDialogId;
    case kGridStakeout: return RLiStoGridDlgC::kDialogId;
    case kSegmentDefinition: return RLiLSegDefDlgC::kDialogId;
    case kSegmentStakeout: return RLiStoLSegDlgC::kDialogId;
    default: return 0;
    }
}

// Tells whether a step belongs to a builder. kArcBuilder covers the steps from the arc result
// onwards, while the defining points need the builder of their method: the radius method has no
// middle point, the three-point method no radius step.
bool RefLineApplC::builds(std::int32_t builder, std::int32_t step)
{
    // The begin panel and the method choice can be reached under every builder.
    if (step == kBeginPanel || step == kArcMethodChoice) {
        return true;
    }
    switch (builder) {
    case kLineBuilder: return isOneOf(step, {3, 4, 5, 6, 7, 8, 25, 26, 27, 28});
    case kArcBuilder: return isOneOf(step, {16, 17, 18, 19, 20, 21, 22, 23});
    case kCentreMethod: return isOneOf(step, {11, 12, 16});
    case kRadiusMethod: return isOneOf(step, {12, 13, 15, 16});
    case kThreePointMethod: return isOneOf(step, {12, 13, 14, 16});
    default: return false;
    }
}

// The caller owns the new dialog. Those that get the program itself can change the step on their
// own; the others report through commands.
DialogAdgC* RefLineApplC::createStepDialog(std::int32_t step)
{
    switch (step) {
    case kBeginPanel:
        return new InitDlgC(InitDlgC::kDialogId, title_, InitDlgC::kStartKeyId, &commandPrototype_, kProgramId);
    case kBasePoint1: return new RLiBasPt1DlgC();
    case kBasePoint2: return new RLiBasPt2DlgC();
    case kLineDefinition: return new RLiRefDefDlgC(*model_);
    case kLineMeasuring: return new RLiRefMeaDlgC();
    case kArcMethodChoice: return new ArcChoiceDlg(this);
    case kArcCentre: return new RarcCntPTDlgC();
    case kArcStartPoint: return new RLiStartPtDlgC();
    case kArcEndPoint: return new RLiEndPTDlgC();
    case kArcMiddlePoint: return new RLiMidPtDlgC();
    case kArcRadius: return new RefArcRadiusDlgC(this);
    case kArcResult: return new RefArcResultDlgC(this);
    case kArcMeasuring: return new RarcMeaDlgC(this);
    case kLineStakeoutDefinition: return new RLiStoDefDlgC();
    case kLineStakeoutMeasuring: return new RLiStoMeaDlgC();
    case kArcStakeChoice: return new RefStakeChDlgC(this);
    case kArcStakeByPoint: return new RefArcStakePTDlgC(this);
    case kArcStakeAlongArc: return new RefArcStakeARCDlgC(this);
    case kArcStakeByChord: return new RefArcStakeCHORDDlgC(this);
    case kArcStakeByAngle: return new RefArcStakeANGLEDlgC(this);
    case kArcStakeoutMeasuring: return new RArcStoMeaDlgC(this);
    case kGridDefinition: return new RLiGridDefDlgC(*model_);
    case kGridStakeout: return new RLiStoGridDlgC();
    case kSegmentDefinition: return new RLiLSegDefDlgC(*model_);
    case kSegmentStakeout: return new RLiStoLSegDlgC();
    default: return nullptr;
    }
}

// Gives up the step dialog without deleting it at once, since one of its own methods may still be
// running. Afterwards stepDialog_ is null, which makes gotoStep() build a dialog even for an
// unchanged step.
void RefLineApplC::retireStepDialog()
{
    if (stepDialog_ == nullptr) {
        return;
    }
    if (topDialog() == stepDialog_) {
        // In a deferred change the dialog stays on the stack, because the Replace command needs it
        // there to exchange it.
        if (deferStackChange_) {
            handedOver_ = stepDialog_;
            stepDialog_ = nullptr;
            return;
        }
        popDialog();
    }
    // There is room for one retired dialog, so the one before it goes first.
    deleteRetired();
    retiredDialog_ = stepDialog_;
    stepDialog_ = nullptr;
}

void RefLineApplC::deleteRetired()
{
    delete retiredDialog_;
    retiredDialog_ = nullptr;
}

// Null if the current step has no dialog for a defining point; callers rely on that to tell the
// steps apart.
RLiBasPtDlgC* RefLineApplC::definingPointDialog() const { return dynamic_cast<RLiBasPtDlgC*>(stepDialog_); }

// Takes the point from the first source that applies: a finished search, a point recalled from the
// job (base points only) or a recorded measurement. False means that no point was stored, and
// leaveStep() then decides where to go.
bool RefLineApplC::acceptDefiningPoint(std::int32_t step)
{
    RLiBasPtDlgC* dialog = definingPointDialog();
    if (dialog == nullptr) {
        return false;
    }
    // enterStep() set this slot when it opened the dialog.
    const int slot = model_->currentPoint;
    if (dialog->isSearchStarted()) {
        // Reset before the result is looked at, so that a failed search is not evaluated again at
        // the next start().
        dialog->clearSearchStarted();
        PointSearchRequestC& search = dialog->getPointSearch();
        search.takeResult(&dialog->getPointId());
        const FSRecordKeyT key = search.getFoundKey();
        // No record was chosen, so there is nothing to report and no message appears.
        if (!key.isValid()) {
            return false;
        }
        if (!model_->loadPointFromRecord(slot, key, true)) {
            RLiErrCoordInpDlgC box;
            box.doModal();
            return false;
        }
        // A point without a position is not stored, as the second call runs only if the first is
        // true.
        return model_->points[slot].hasPosition() && model_->storePoint(slot);
    }
    if ((step == kBasePoint1 || step == kBasePoint2) && dialog->isRecalledFromJob()) {
        // Without this reset, takeRecordedPoint() would take the same point again at the next key.
        dialog->clearRecalledFromJob();
        return model_->storePoint(slot);
    }
    if (dialog->isRecorded()) {
        return model_->setPointAndStore(slot, dialog->getPointId(), dialog->getMeasuredEast(),
                                        dialog->getMeasuredNorth(), dialog->getMeasuredHeight());
    }
    return false;
}

// The box returns 0 if the user wants to repeat the step.
bool RefLineApplC::arcErrorRepeats()
{
    RLiArcDefinErrDlg box;
    return box.doModal() == 0;
}

// Overwrites the request after an arc that cannot be formed. Repeating asks for the step just
// left, whose dialog is built afresh because leaveStep() retires the old one.
void RefLineApplC::enterArcError(std::int32_t builder, std::int32_t leftStep, std::int32_t& requested)
{
    if (arcErrorRepeats()) {
        requested = leftStep;
        return;
    }
    // Back one point: the start point is the point before the centre's partner, the end and middle points.
    requested = builder == kCentreMethod && leftStep == kArcStartPoint ? kArcCentre : kArcStartPoint;
}

// Copies the dialog's shifts to the model and writes them as a record. If storing fails,
// leaveStep() returns false and the definition dialog stays open with its entries.
bool RefLineApplC::storeLineDefinition()
{
    auto* definition = dynamic_cast<RLiRefDefDlgC*>(stepDialog_);
    if (definition != nullptr) {
        model_->rotation = definition->getRotation();
        model_->shiftAlong = definition->getShiftAlong();
        model_->shiftAcross = definition->getShiftAcross();
        model_->heightShift = definition->getHeightShift();
    }
    FSRefLineShiftC record;
    RefLineModelC::stampRecord(record);
    record.setApplicationId(static_cast<std::uint8_t>(model_->recordApplicationId));
    record.setApplicationSubId(kProgramId);
    record.setValue1(model_->rotation);
    record.setValue2(model_->shiftAlong);
    record.setValue3(model_->shiftAcross);
    record.setValue4(model_->heightShift);
    return record.store();
}

// Finishes the step that is still current and may replace the requested one. Only a return of
// false stops the change; a redirected request still goes on to builds().
bool RefLineApplC::leaveStep(std::int32_t builder, std::int32_t& requested)
{
    const std::int32_t step = model_->step;
    const bool line = builder == kLineBuilder;
    switch (step) {
    case kConstructed: requested = kBeginPanel; return true;
    case kBeginPanel:
        // The session begins when the panel is really left, not when it is asked for again.
        if (requested != kBeginPanel) {
            model_->beginSession();
        }
        // The panel gives way to the next step's dialog.
        return true;
    default: break;
    }
    if (line) {
        switch (step) {
        case kBasePoint1:
            // An accepted point leads forward whatever was requested. That is why start() and
            // takeRecordedPoint() simply ask for the current step again.
            if (acceptDefiningPoint(step)) {
                requested = kBasePoint2;
            } else if (requested != kBeginPanel) {
                requested = kBasePoint1;
            }
            retireStepDialog();
            return true;
        case kBasePoint2: {
            // Grid and segment values belong to one particular line, so they are dropped before
            // its second point is settled.
            model_->gridStartChainage = model_->gridChainageIncrement = model_->gridOffsetIncrement = kNoValue;
            model_->segmentLength = model_->segmentCount = model_->segmentRemainder = kNoValue;
            if (acceptDefiningPoint(step)) {
                requested = kLineDefinition;
                // Two points in the same place give no direction, so the second one has to be
                // entered again.
                if (!model_->basePointsDistinct()) {
                    model_->step = kBasePoint2;
                    RLiErrBaseLineDlgC box;
                    box.doModal();
                    requested = kBasePoint2;
                }
            } else if (requested != kBeginPanel && requested != kBasePoint1) {
                requested = kBasePoint2;
            }
            retireStepDialog();
            return true;
        }
        case kLineDefinition:
            // The definition is recorded only when the line is about to be used; going back to the
            // first base point writes nothing.
            if (isOneOf(requested, {kLineMeasuring, kLineStakeoutDefinition, kGridDefinition, kSegmentDefinition}) &&
                !storeLineDefinition()) {
                return false;
            }
            retireStepDialog();
            return true;
        case kLineMeasuring:
        case kGridDefinition:
        case kGridStakeout:
        case kSegmentDefinition:
        case kSegmentStakeout: retireStepDialog(); return true;
        case kLineStakeoutDefinition: retireStepDialog(); return true;
        case kLineStakeoutMeasuring:
            // Lets the definition dialog come back with the values of the point just measured.
            model_->keepStakeValues = true;
            retireStepDialog();
            return true;
        default: return true;
        }
    }
    // Joins builder and step into one number for the switch. This stays unique while the steps are
    // below 100; the highest one listed in builds() is 28.
    switch (builder * 100 + step) {
    case kCentreMethod * 100 + kArcCentre:
        if (acceptDefiningPoint(step)) {
            requested = kArcStartPoint;
        } else if (requested != kBeginPanel) {
            requested = kArcCentre;
        }
        retireStepDialog();
        return true;
    case kCentreMethod * 100 + kArcStartPoint:
        if (acceptDefiningPoint(step)) {
            // Centre and start point are both known here, so the radius is ready before the result
            // dialog is created.
            model_->radiusFromCentre(RefLineModelC::kStartPoint);
            requested = kArcResult;
            if (!model_->basePointsDistinct()) {
                enterArcError(builder, step, requested);
            }
        } else if (requested != kBeginPanel && requested != kArcCentre) {
            requested = kArcStartPoint;
        }
        retireStepDialog();
        return true;
    case kRadiusMethod * 100 + kArcStartPoint:
    case kThreePointMethod * 100 + kArcStartPoint:
        // If no point was accepted the request is left unchanged, so the way back to the method
        // choice stays open.
        if (acceptDefiningPoint(step)) {
            requested = builder == kRadiusMethod ? kArcEndPoint : kArcMiddlePoint;
        }
        retireStepDialog();
        return true;
    case kRadiusMethod * 100 + kArcEndPoint:
        if (acceptDefiningPoint(step)) {
            requested = kArcRadius;
            // A radius that cannot be computed yet is no error as long as start and end point lie
            // apart; the radius dialog comes next. Only coinciding points are refused.
            if (!model_->computeArcRadiusFromPoints() &&
                !model_->pointsApart(RefLineModelC::kStartPoint, RefLineModelC::kEndPoint)) {
                enterArcError(builder, step, requested);
            }
        } else if (requested != kBeginPanel && requested != kArcStartPoint) {
            requested = kArcEndPoint;
        }
        retireStepDialog();
        return true;
    case kThreePointMethod * 100 + kArcEndPoint:
        if (acceptDefiningPoint(step)) {
            requested = kArcResult;
            // The order matters: the distances are checked first, then the centre is computed into
            // the model, and the radius is taken last because it needs that centre. A centre
            // result of 0 means success.
            const bool apart = model_->threePointsApart(RefLineModelC::kStartPoint, RefLineModelC::kEndPoint,
                                                        RefLineModelC::kMiddlePoint);
            const bool formed = apart &&
                                RefLineModelC::circleCentreFromThreePoints(
                                    model_->points[RefLineModelC::kCentre], model_->points[RefLineModelC::kStartPoint],
                                    model_->points[RefLineModelC::kEndPoint],
                                    model_->points[RefLineModelC::kMiddlePoint]) == 0 &&
                                model_->computeArcRadiusFromPoints();
            if (!formed) {
                enterArcError(builder, step, requested);
            }
        } else if (requested != kBeginPanel && requested != kArcMiddlePoint) {
            requested = kArcEndPoint;
        }
        retireStepDialog();
        return true;
    case kThreePointMethod * 100 + kArcMiddlePoint:
        if (acceptDefiningPoint(step)) {
            requested = kArcEndPoint;
            // This method asks for the middle point before the end point, so a middle point on top
            // of the start point is caught at once.
            if (!model_->pointsApart(RefLineModelC::kStartPoint, RefLineModelC::kMiddlePoint)) {
                enterArcError(builder, step, requested);
            }
        } else if (requested != kBeginPanel && requested != kArcStartPoint) {
            requested = kArcMiddlePoint;
        }
        retireStepDialog();
        return true;
    case kRadiusMethod * 100 + kArcRadius:
        // The radius dialog leads either back to the end point or on to the result; every other
        // request becomes the result.
        if (requested != kArcEndPoint) {
            requested = kArcResult;
        }
        retireStepDialog();
        return true;
    // The remaining steps have nothing to hand over, and enterStep() retires their dialogs.
    default: return true;
    }
}

// Opens the dialog of a step and prepares the measurement for it. The step number in the model
// changes only here once the new dialog exists, so leaveStep() still sees the old one.
void RefLineApplC::enterStep(std::int32_t builder, std::int32_t step)
{
    // Field ids are registered once: a dialog built again replaces its old self, which goes first.
    const std::int16_t id = dialogIdOfStep(step);
    if (stepDialog_ != nullptr && stepDialog_->getId() == id) {
        retireStepDialog();
    }
    if (retiredDialog_ != nullptr && retiredDialog_->getId() == id) {
        deleteRetired();
    }
    DialogAdgC* dialog = createStepDialog(step);
    if (dialog == nullptr) {
        return;
    }
    // The dialog of the step left, if it is still there, gives way.
    retireStepDialog();
    stepDialog_ = dialog;
    model_->step = step;
    switch (step) {
    case kBasePoint1:
    case kBasePoint2:
        // Tells acceptDefiningPoint() which slot of the model the coming point belongs to.
        model_->currentPoint = step == kBasePoint1 ? RefLineModelC::kBasePoint1 : RefLineModelC::kBasePoint2;
        resetDistance();
        break;
    case kLineDefinition:
    case kLineStakeoutDefinition:
    case kArcRadius: resetDistance(); break;
    case kArcMethodChoice:
        if (builder == kCentreMethod) {
            resetDistance();
        } else {
            teskMeasDist(kClearProgram, true);
        }
        break;
    case kArcCentre:
    case kArcStartPoint:
    case kArcEndPoint:
    case kArcMiddlePoint:
        // The centre step gives slot 0, the start point 1, the end point and middle point the
        // numbers after that in step order. Point slots and steps must therefore be numbered in
        // the same order.
        model_->currentPoint = step - kArcCentre;
        model_->searchMarker = 0;
        if (step == kArcStartPoint && builder == kCentreMethod) {
            teskMeasDist(kClearProgram, true);
        } else {
            resetDistance();
        }
        break;
    case kArcResult:
    case kArcStakeChoice: teskMeasDist(kClearProgram, true); break;
    default: break;
    }
    // The stack is left alone here; gotoStepAndConsume() wraps the dialog in a command.
    if (deferStackChange_) {
        toPush_ = stepDialog_;
        return;
    }
    // If the push fails, stepDialog_ keeps the dialog, and the next start() tries to push it
    // again.
    if (!pushDialog(stepDialog_)) {
        teskDbgLogPrintf("REFLINE", "", "dialog %d not opened", stepDialog_->getId());
        teskBeepAlarm();
    }
}

// Changes the step at once, including the dialog stack. It is called directly where no command has
// to carry the change, as in start() and after a recorded point.
void RefLineApplC::gotoStep(std::int32_t builder, std::int32_t step)
{
    // An unknown builder is turned away before leaveStep() can store a point or write a record.
    if (!isOneOf(builder, {kLineBuilder, kArcBuilder, kCentreMethod, kRadiusMethod, kThreePointMethod})) {
        return;
    }
    // Remembered here because the model's step changes as soon as a new dialog is entered.
    const std::int32_t left = model_->step;
    std::int32_t requested = step;
    if (!leaveStep(builder, requested)) {
        return;
    }
    if (!builds(builder, requested)) {
        // A step dialog already given up is built again rather than leaving the program without one.
        if (stepDialog_ != nullptr || !builds(builder, left)) {
            return;
        }
        requested = left;
    }
    // The steps from the arc result to staking by angle are rebuilt even if they are already
    // current, so their constructors read the model again. Other steps keep an open dialog.
    const bool everyTime = requested >= kArcResult && requested <= kArcStakeByAngle;
    if (everyTime || requested != left || stepDialog_ == nullptr) {
        enterStep(builder, requested);
    }
}

// Changes the step from within a command handler. The old dialog may be the one calling, so the
// change of the stack goes into the command, and the caller must not use its former command
// afterwards.
void RefLineApplC::gotoStepAndConsume(std::int32_t builder, std::int32_t step, CommandC** command)
{
    // Makes retireStepDialog() and enterStep() note their dialogs in handedOver_ and toPush_
    // instead of touching the stack.
    deferStackChange_ = true;
    gotoStep(builder, step);
    deferStackChange_ = false;
    if (toPush_ == nullptr) {
        if (handedOver_ != nullptr) {
            // Given up without a successor: the dialog stays the step's.
            stepDialog_ = handedOver_;
        }
        handedOver_ = nullptr;
        consume(command);
        return;
    }
    // The command replaces the old top, which it deletes, or pushes the new dialog over what is there.
    auto* change = new DlgCmdC(static_cast<std::uint16_t>(toPush_->getId()));
    change->setRequest(toPush_, handedOver_ != nullptr ? DlgCmdC::Replace : DlgCmdC::Push);
    change->setApplication(this);
    change->setTarget(this);
    replaceCommand(command, change);
    // The command now carries the new dialog, while stepDialog_ goes on pointing to it as the
    // current one.
    toPush_ = nullptr;
    handedOver_ = nullptr;
}

// Puts an empty command in place of the current one, so that whoever handles it next finds nothing
// left to do.
void RefLineApplC::consume(CommandC** command)
{
    auto* nop = new NopCmdC(0);
    nop->setTarget(this);
    replaceCommand(command, nop);
}

// Only asks for the return to the caller; dialogs and model stay until the destructor runs.
void RefLineApplC::endProgram(CommandC** command)
{
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    leave->setTarget(this);
    replaceCommand(command, leave);
}

// Runs at the first start and again after an interruption such as the point search. A step dialog
// that already exists is put back on the stack with its entries.
bool RefLineApplC::start()
{
    model_->recordApplicationId = static_cast<char>(kProgramId);
    if (stepDialog_ == nullptr) {
        model_->step = kBeginPanel;
        stepDialog_ = createStepDialog(kBeginPanel);
    } else if (RLiBasPtDlgC* dialog = definingPointDialog(); dialog != nullptr && dialog->isSearchStarted()) {
        // Back from the point search: the point is taken and, when it is accepted, the next step follows.
        gotoStep(model_->builder, model_->step);
    }
    bool started = true;
    // gotoStep() may already have pushed the next dialog, and a second push of the same one must
    // not follow.
    if (stepDialog_ != nullptr && topDialog() != stepDialog_) {
        started = pushDialog(stepDialog_);
    }
    deleteRetired();
    return started && UserApplicationC::start();
}

// Empties the stack but keeps the step dialog alive through stepDialog_, so that start() can go on
// where the user left off.
bool RefLineApplC::stop()
{
    const bool stopped = UserApplicationC::stop();
    // The FNC dialog was only laid over the step and is not brought back later.
    if (DialogAdgC* top = topDialog(); top != nullptr && top->getId() == FncDlgC::kDialogId) {
        delete popDialog();
    }
    // The step dialog stays the program's for the next start; anything below it is parked.
    while (DialogAdgC* top = popDialog()) {
        if (top == stepDialog_) {
            continue;
        }
        // One dialog can be parked, so if several come off the stack the last one popped stays.
        delete parkedDialog_;
        parkedDialog_ = top;
    }
    return stopped;
}

bool RefLineApplC::resume() { return UserApplicationC::resume(); }

// Moves on by itself once the current dialog has a new point, and tells handleEvent() whether it
// did. The builder must fit the step, or the point is left where it is.
bool RefLineApplC::takeRecordedPoint()
{
    RLiBasPtDlgC* dialog = definingPointDialog();
    if (dialog == nullptr) {
        return false;
    }
    const std::int32_t step = model_->step;
    const std::int32_t builder = model_->builder;
    const bool recorded = dialog->isRecorded();
    bool process = false;
    switch (step) {
    case kBasePoint1:
    case kBasePoint2: process = builder == kLineBuilder && (recorded || dialog->isRecalledFromJob()); break;
    case kArcCentre: process = recorded && builder == kCentreMethod; break;
    // All three methods have a start point, so the builder is compared with the chosen method
    // instead of a fixed one.
    case kArcStartPoint: process = recorded && builder == model_->arcMethod; break;
    case kArcEndPoint: process = recorded && (builder == kRadiusMethod || builder == kThreePointMethod); break;
    case kArcMiddlePoint: process = recorded && builder == kThreePointMethod; break;
    default: break;
    }
    if (process) {
        // Asks for the same step on purpose: leaveStep() accepts the point and turns the request
        // into the next step.
        gotoStep(builder, step);
    }
    return process;
}

// Offers a key to the dialogs first and uses it for the program only if no command comes back.
// Other events go to the base class.
void RefLineApplC::handleEvent(EventC* event, CommandC** command)
{
    if (event->getType() != EventC::Key) {
        UserApplicationC::handleEvent(event, command);
        deleteRetired();
        return;
    }
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        onKeyWithoutCommand(static_cast<KeyEvtC*>(event)->getKeyCode(), command);
    } else if (takeRecordedPoint()) {
        consume(command);
    }
    if (*command != nullptr) {
        // A command without a target is taken over by the program, so that later checks of the
        // target have something to compare.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
    // Has to be the last action, since the handlers above may still be working inside the dialog
    // that was given up.
    deleteRetired();
}

void RefLineApplC::onKeyWithoutCommand(std::uint32_t key, CommandC** command)
{
    const std::int32_t step = model_->step;
    switch (key) {
    case ui_keys::kEsc: onEscape(command); return;
    case ui_keys::kUser1:
    case ui_keys::kUser2:
        // Refused user keys are ignored without a sound, whereas a refused FNC key beeps and is
        // used up.
        if (!refusesFunctionKeys(step)) {
            onUserKey(key, command);
        }
        return;
    case ui_keys::kAll:
        // Goes back to enter the next point; leaveStep() sees to it that the last values are kept.
        if (step == kLineStakeoutMeasuring) {
            gotoStepAndConsume(kLineBuilder, kLineStakeoutDefinition, command);
        }
        return;
    case ui_keys::kFnc:
        if (refusesFunctionKeys(step)) {
            teskBeepAlarm();
            consume(command);
            return;
        }
        {
            auto* push = new DlgCmdC(FncDlgC::kDialogId);
            // The FNC dialog lies on top of the step dialog, so the step itself does not change.
            push->setRequest(new FncDlgC(kProgramId, kProgramId), DlgCmdC::Push);
            push->setApplication(this);
            push->setTarget(this);
            replaceCommand(command, push);
        }
        return;
    default: return;
    }
}

void RefLineApplC::onUserKey(std::uint32_t key, CommandC** command)
{
    const std::int16_t function = getUserKeyFunction(key);
    if (function != kFncEdmTarget) {
        runFncFunction(function, kProgramId, command);
        return;
    }
    DialogAdgC* top = topDialog();
    if (top != nullptr) {
        // Closing and opening are signalled around the switch, so the top dialog sets itself up
        // again for the new target without leaving the stack.
        top->onClosing();
    }
    switchEdmTarget(kProgramId, true, false);
    if (top != nullptr) {
        top->onOpened();
    }
    // The prototype is a member of the program and must not be given away, so a copy fills the
    // command.
    replaceCommand(command, commandPrototype_.clone());
}

// Only a result of 1 agrees to the loss. Callers still have to use up the command after a refusal,
// or the key would be passed on.
bool RefLineApplC::confirmDataLoss()
{
    SureToTermDataLostDlgC box;
    return box.doModal() == 1;
}

// Leads one level back from the current step. Steps that are not listed, such as the defining
// points, go back through onDialogValue() instead.
void RefLineApplC::onEscape(CommandC** command)
{
    const std::int32_t step = model_->step;
    switch (step) {
    case kBeginPanel: endProgram(command); return;
    case kLineDefinition:
        if (confirmDataLoss()) {
            gotoStepAndConsume(kLineBuilder, kBasePoint1, command);
        } else {
            consume(command);
        }
        return;
    case kArcMethodChoice: gotoStepAndConsume(kArcBuilder, kBeginPanel, command); return;
    case kArcRadius:
        if (confirmDataLoss()) {
            gotoStepAndConsume(kRadiusMethod, kArcEndPoint, command);
        } else {
            consume(command);
        }
        return;
    case kArcResult: {
        if (!confirmDataLoss()) {
            consume(command);
            return;
        }
        // Back to the last definition step of the method, with its own step logic.
        const std::int32_t method = model_->arcMethod;
        const std::int32_t back = method == kCentreMethod   ? kArcStartPoint
                                  : method == kRadiusMethod ? kArcRadius
                                                            : kArcEndPoint;
        // The result may have been reached under kArcBuilder. Later handlers such as
        // takeRecordedPoint() read the builder from the model, so it must be the method again
        // before a definition step opens.
        model_->builder = method;
        gotoStepAndConsume(method, back, command);
        return;
    }
    case kArcMeasuring:
    case kArcStakeChoice:
        model_->arcResultPending = false;
        gotoStepAndConsume(kArcBuilder, kArcResult, command);
        return;
    case kArcStakeByPoint:
    case kArcStakeAlongArc:
    case kArcStakeByChord:
    case kArcStakeByAngle:
        // The division belongs to the dialog being left. Clearing it keeps the next dialog from
        // starting with an old step count, which its constructor reads from the model.
        model_->stepCount = 0;
        model_->stepAngle = model_->arcIncrement = model_->remainderShare = 0.0;
        gotoStepAndConsume(kArcBuilder, kArcStakeChoice, command);
        return;
    case kArcStakeoutMeasuring:
        // Set before the step changes, because the dialog's constructor reads it while it is being
        // built.
        model_->keepStakeValues = true;
        gotoStepAndConsume(kArcBuilder, arcStakeStep(model_->arcStakeMethod), command);
        return;
    case kGridDefinition:
    case kSegmentDefinition: gotoStepAndConsume(kLineBuilder, kLineDefinition, command); return;
    case kGridStakeout: gotoStepAndConsume(kLineBuilder, kGridDefinition, command); return;
    case kSegmentStakeout: gotoStepAndConsume(kLineBuilder, kSegmentDefinition, command); return;
    default: return;
    }
}

// Sorts commands by type. User commands and dialog values may change the step, and what is not
// recognised goes to the base class.
void RefLineApplC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    switch ((*command)->getType()) {
    case CommandC::User: onUserCommand(command); return;
    case CommandC::UserDlg: onDialogValue(command); return;
    case CommandC::Dlg: {
        auto* request = static_cast<DlgCmdC*>(*command);
        const DialogAdgC* top = topDialog();
        const std::int16_t topId = top != nullptr ? top->getId() : 0;
        // Requests from the FNC, 1750 and 1760 dialogs, or without an application, are claimed for
        // this program. Any other request keeps the application it names.
        if (topId == FncDlgC::kDialogId || topId == kPinDialogId || topId == kPukDialogId ||
            request->getApplication() == nullptr) {
            claimDialogCommand(*command);
        }
        return;
    }
    default: UserApplicationC::handleCommand(command); return;
    }
}

void RefLineApplC::startFromBeginPanel(CommandC** command)
{
    // The cast relies on the caller having checked that the begin panel is on top.
    static_cast<InitDlgC*>(topDialog())->completeMissingSteps(false);
    if (kind_ == 1) {
        gotoStepAndConsume(kArcBuilder, kArcMethodChoice, command);
    } else {
        gotoStepAndConsume(kLineBuilder, kBasePoint1, command);
    }
}

void RefLineApplC::onUserCommand(CommandC** command)
{
    DialogAdgC* top = topDialog();
    // Only the begin panel's own start command starts the definition.
    if (top != nullptr && top->getId() == InitDlgC::kDialogId && (*command)->getTarget() == top) {
        startFromBeginPanel(command);
        return;
    }
    // The result is null if the command did not come from a soft-key bar. Such commands, and those
    // of bars not listed here, are left to the base class.
    auto* bar = dynamic_cast<SoftkeysAdgC*>(AdgetC::castFromHandler((*command)->getTarget()));
    if (bar == nullptr || !isOneOf(bar->getId(), {kLineDefinitionBar, kArcStakeoutMeasuringBar, kGridDefinitionBar,
                                                  kSegmentDefinitionBar})) {
        UserApplicationC::handleCommand(command);
        return;
    }
    onSoftkeyBar(bar->getPressedKey(), command);
}

void RefLineApplC::onSoftkeyBar(std::int16_t key, CommandC** command)
{
    switch (key) {
    case RLiRefDefDlgC::kNewLineKey:
        // A new line must not inherit the grid or the segments of the old one.
        model_->gridStartChainage = model_->gridChainageIncrement = model_->gridOffsetIncrement = kNoValue;
        model_->segmentLength = model_->segmentCount = model_->segmentRemainder = kNoValue;
        gotoStepAndConsume(kLineBuilder, kBasePoint1, command);
        return;
    case RLiRefDefDlgC::kMeasureKey: gotoStepAndConsume(kLineBuilder, kLineMeasuring, command); return;
    case RLiRefDefDlgC::kStakeoutKey:
        // Staking out from the definition starts with fresh values, unlike the return from a
        // measurement, which keeps them.
        model_->keepStakeValues = false;
        gotoStepAndConsume(kLineBuilder, kLineStakeoutDefinition, command);
        return;
    case RLiRefDefDlgC::kGridKey: gotoStepAndConsume(kLineBuilder, kGridDefinition, command); return;
    case RLiRefDefDlgC::kSegmentsKey: gotoStepAndConsume(kLineBuilder, kSegmentDefinition, command); return;
    // The command is used up first, so it is gone even if the current step has no way back.
    case RLiRefDefDlgC::kBackKey: consume(command); onEscape(command); return;
    // These three keys of the arc measurement bar return to the dialog of the chosen stake method
    // with its last values.
    case 12805:
    case 12806:
    case 12809:
        model_->keepStakeValues = true;
        gotoStepAndConsume(kArcBuilder, arcStakeStep(model_->arcStakeMethod), command);
        return;
    case 12808: gotoStepAndConsume(kArcBuilder, kArcResult, command); return;
    // The first key of the grid and segment bars goes back to the line, the second, 12846 or
    // 12888, goes on to staking out.
    case 12845:
    case 12887: gotoStepAndConsume(kLineBuilder, kLineDefinition, command); return;
    case 12846: gotoStepAndConsume(kLineBuilder, kGridStakeout, command); return;
    case 12888: gotoStepAndConsume(kLineBuilder, kSegmentStakeout, command); return;
    default: consume(command); return;
    }
}

void RefLineApplC::onDialogValue(CommandC** command)
{
    const auto* value = static_cast<const UserDlgCmdC*>(*command);
    const DialogAdgC* top = topDialog();
    const std::int16_t topId = top != nullptr ? top->getId() : 0;
    const std::uint32_t code = value->getValue();
    const std::int32_t builder = model_->builder;
    if (code == kBackValue) {
        // The dialog on top decides where back leads, so a dialog lying over the step dialog does
        // not trigger the step's own way back.
        switch (topId) {
        case RLiBasPt1DlgC::kDialogId: gotoStepAndConsume(builder, kBeginPanel, command); return;
        case RLiBasPt2DlgC::kDialogId:
            if (confirmDataLoss()) {
                gotoStepAndConsume(builder, kBasePoint1, command);
            } else {
                consume(command);
            }
            return;
        case RLiRefMeaDlgC::kDialogId: gotoStepAndConsume(builder, kLineDefinition, command); return;
        case RLiStoDefDlgC::kDialogId: gotoStepAndConsume(builder, kLineDefinition, command); return;
        case RLiStoMeaDlgC::kDialogId:
            model_->keepStakeValues = true;
            gotoStepAndConsume(builder, kLineStakeoutDefinition, command);
            return;
        // Uses kArcBuilder on purpose: under the centre method, leaveStep() would turn this
        // request back into the centre step.
        case RarcCntPTDlgC::kDialogId: gotoStepAndConsume(kArcBuilder, kArcMethodChoice, command); return;
        case RLiStartPtDlgC::kDialogId:
            // The centre method has a point before the start point; the other two begin with it
            // and return to the choice.
            gotoStepAndConsume(builder, model_->arcMethod == kCentreMethod ? kArcCentre : kArcMethodChoice, command);
            return;
        case RLiEndPTDlgC::kDialogId:
            // The step before the end point depends on the method: the start point with a given
            // radius, the middle point with three points.
            if (model_->arcMethod == kRadiusMethod) {
                gotoStepAndConsume(builder, kArcStartPoint, command);
            } else if (model_->arcMethod == kThreePointMethod) {
                gotoStepAndConsume(builder, kArcMiddlePoint, command);
            }
            return;
        case RLiMidPtDlgC::kDialogId: gotoStepAndConsume(builder, kArcStartPoint, command); return;
        default: break;
        }
    } else if (code == kNextValue && topId == RLiStoDefDlgC::kDialogId) {
        gotoStepAndConsume(builder, kLineStakeoutMeasuring, command);
        return;
    }
    // Reached by values that no case above has used, including back from a dialog that is not
    // listed.
    UserApplicationC::handleCommand(command);
}
