/*
 * Two screens finish a traverse. The first fills its lists from the model, and its soft key writes
 * the choices back to the model, then to a parameter record, then has the result stored, before it
 * sends kToProcessing. The second waits for a short timer, stores the reference points, has the
 * model apply the adjustment and replaces the command with the program's end. The screens hold no
 * pointer to each other: the choices travel through the TraverseModelC singleton, so its setters
 * must run before kToProcessing is sent.
 */
#include "programs/traverse/TraAdjustmentDlgC.h"

#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"
#include "jobdb/FSTraverseRecords.h"
#include "programs/traverse/TraChoiceDialogs.h"
#include "programs/traverse/TraverseJob.h"
#include "programs/traverse/TraverseModelC.h"
#include "shell/EventC.h"

namespace {
constexpr double kMaxStations = 1000.0;
constexpr double kMaxScale = 100.0;
constexpr std::uint8_t kScaleDecimals = 10;
} // namespace

TraAdjustmentDlgC::TraAdjustmentDlgC()
    : CommonBaseDlgC(kDialogId),
      stationCount_(HUGE_VAL),
      angular_(HUGE_VAL),
      scale_(HUGE_VAL),
      shownScale_(HUGE_VAL),
      stationCountField_(17351, &stationCount_, nullptr),
      angularField_(17352, &angular_, nullptr, 0),
      scaleField_(17355, &shownScale_, nullptr)
{
    stationCountField_.setDecimals(0);
    stationCountField_.setRange(1.0, kMaxStations);
    stationCountField_.setReadOnly(true);
    angularField_.setReadOnly(true);
    scaleField_.setDecimals(kScaleDecimals);
    scaleField_.setRange(0.0, kMaxScale);
    // The order of adding fixes the indexes that onOpened() selects by: compass 0 and transit 1,
    // then none 0, equally 1 and by distance 2, then yes 0 and no 1. adjust() reads text ids
    // instead and does not depend on the order.
    methodList_.addItemById(kCompass, nullptr);
    methodList_.addItemById(kTransit, nullptr);
    heightList_.addItemById(kNoDistribution, nullptr);
    heightList_.addItemById(kEqually, nullptr);
    heightList_.addItemById(kByDistance, nullptr);
    scaleList_.addItemById(kYes, nullptr);
    scaleList_.addItemById(kNo, nullptr);
    softkeys_.addKey(kAdjustKey, &command_);
}

bool TraAdjustmentDlgC::isValid()
{
    return CommonBaseDlgC::isValid() && stationCountField_.isValid() && angularField_.isValid() &&
           methodList_.isValid() && heightList_.isValid() && scaleField_.isValid() && scaleList_.isValid() &&
           softkeys_.isValid();
}

void TraAdjustmentDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    // A later opening leaves here, so the selections already made are not overwritten from the
    // model.
    if (!takeFirstOpen()) {
        return;
    }
    TraverseModelC& model = TraverseModelC::getInstance();
    const TraverseResultC& result = model.getResult();
    stationCount_ = static_cast<double>(result.stationCount);
    angular_ = result.angularMisclosure;
    methodList_.selectInitial(model.getMethod() == TraverseModelC::kTransit ? 1 : 0);
    // The model's value serves directly as the list index, hence the range test: 2 selects by
    // distance, while -1 or 3 falls back to 1, equally.
    heightList_.selectInitial(model.getHeightDistribution() >= 0 && model.getHeightDistribution() <= 2
                                  ? model.getHeightDistribution()
                                  : 1);
    // The inactive state is more than display: adjust() reads it back and then takes kHelmert2D
    // instead of the list's selection.
    if (model.getTraverseType() == TraverseModelC::kConnectedWithoutAzimuth || result.coordinatesAdjustable == 0) {
        methodList_.setDisplayState(this, LeafAdgC::kInactive);
    }
    if (result.heightsAdjustable == 0) {
        heightList_.setDisplayState(this, LeafAdgC::kInactive);
    }
    if (model.isConnected()) {
        scale_ = result.scale;
        scaleList_.selectInitial(model.getScaleChoice() == TraverseModelC::kKeepDistances ? 1 : 0);
    } else {
        scale_ = HUGE_VAL;
        // Index 1 is no, so adjust() reads kNo from the inactive list and keeps the distances of a
        // traverse that is not connected.
        scaleList_.selectInitial(1);
        scaleField_.setDisplayState(this, LeafAdgC::kInactive);
        scaleList_.setDisplayState(this, LeafAdgC::kInactive);
    }
    // An edited scale is not taken over: the field shows a copy.
    shownScale_ = scale_;
}

void TraAdjustmentDlgC::adjust(CommandC** command)
{
    TraverseModelC& model = TraverseModelC::getInstance();
    // Helmert stands unless the method list is active; it is not among the list's items, so it
    // can't be picked by hand.
    std::int32_t method = TraverseModelC::kHelmert2D;
    if (methodList_.getDisplayState() != LeafAdgC::kInactive) {
        method = methodList_.getSelectedTextId() == kTransit ? TraverseModelC::kTransit : TraverseModelC::kCompass;
    }
    model.setMethod(method);
    std::int32_t distribution = TraverseModelC::kNoDistribution;
    switch (heightList_.getSelectedTextId()) {
    case kEqually: distribution = TraverseModelC::kEqually; break;
    case kByDistance: distribution = TraverseModelC::kByDistance; break;
    default: break;
    }
    model.setHeightDistribution(distribution);
    const bool applyScale = scaleList_.getSelectedTextId() == kYes;
    model.setScaleChoice(applyScale ? TraverseModelC::kApplyScale : TraverseModelC::kKeepDistances);
    FSTraAdjParametersC parameters;
    // The record repeats what the model was just given, plus the model's start azimuth flag; it is
    // filled and stored only when stamping succeeds.
    if (traverse::stampRecord(parameters)) {
        parameters.setMethod(method);
        parameters.setHeightDistribution(distribution);
        parameters.setApplyScale(applyScale);
        parameters.setUseStartAzimuth(model.getUseStartAzimuth());
        if (!parameters.store()) {
            ErrNoInsertInFldDlgC box;
            box.doModal();
        }
    }
    // A failed store, here or above, is reported in a box but does not stop the sequence:
    // kToProcessing is sent in either case.
    if (!model.storeResult()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
    }
    sendValue(command, kToProcessing);
}

void TraAdjustmentDlgC::handleCommand(CommandC** command)
{
    CommandC* issued = *command;
    if (issued == nullptr || issued->getType() != CommandC::User || issued->getTarget() != &softkeys_) {
        CommonBaseDlgC::handleCommand(command);
        return;
    }
    if (softkeys_.getPressedKey() == kAdjustKey) {
        adjust(command);
        return;
    }
    consume(command);
}

void TraProcAdjustmentDlgC::onOpened()
{
    CommonBaseDlgC::onOpened();
    if (takeFirstOpen()) {
        // The work is left to the timer event, so onOpened() returns before the adjustment starts.
        timer_.restart(kStartDelayMs);
    }
}

void TraProcAdjustmentDlgC::process(CommandC** command)
{
    // handleEvent() reacts only while the timer is running, so stopping it first keeps a further
    // expiry from starting the work twice.
    timer_.stop();
    TraverseModelC& model = TraverseModelC::getInstance();
    const int kinds[] = {TraverseModelC::kStartPoint, TraverseModelC::kStartAzimuthPoint, TraverseModelC::kClosingPoint,
                         TraverseModelC::kClosingAzimuthPoint};
    // The place in kinds is also the number given to the target record: start 0, start azimuth 1,
    // closing 2, closing azimuth 3. Undefined points are skipped without renumbering, so with no
    // azimuth points 0 and 2 are written.
    for (int i = 0; i < 4; ++i) {
        const TraPointC* point = model.getPoint(kinds[i]);
        if (point != nullptr && point->isDefined()) {
            point->storeAsFixedPoint();
            point->storeTargetPoint(i);
        }
    }
    model.applyAdjustment();
    endTraverseProgram(command, this);
}

void TraProcAdjustmentDlgC::handleEvent(EventC* event, CommandC** command)
{
    TimerEvtC* timer = TimerEvtC::fromEvent(event);
    if (timer != nullptr && timer_.isRunning() && timer->getTimerId() == timer_.getId()) {
        *command = nullptr;
        // endTraverseProgram() deletes whatever the slot holds, which is why the slot is set to
        // null before this call.
        process(command);
        return;
    }
    CommonBaseDlgC::handleEvent(event, command);
}
