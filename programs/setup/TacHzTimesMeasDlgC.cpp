/*
 * Adds up the angle turned between two targets over several repetitions and keeps its mean. Each
 * repetition starts from startHz_; hold() reads the circle again, checks the turned angle against
 * the mean and adds it to accumulated_, and release() takes the next start. In between,
 * measurement events reach update(), which moves only the displayed sum. The hold and release keys
 * are made active in turn, so the two steps alternate.
 */
#include "programs/setup/TacHzTimesMeasDlgC.h"

#include <cmath>

#include "platform/Angles.h"
#include "services/SPLMgr/SPLTypes.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/FieldUnits.h"

namespace {
using field_units::kNoValue;
constexpr double kMaxCount = 999.0;

double currentHz()
{
    double display = 0.0;
    // Starting from no value means that a read which stores nothing is reported as a missing
    // reading.
    double hz = kNoValue;
    readMeasurementValue(systemValue::horizontalAngle, kRelationCurrent, display, hz);
    return hz;
}

} // namespace

// Keeps a turn through the zero of the circle positive: from b = 350 degrees to a = 10 degrees the
// difference is -340, which becomes 20.
double turnedAngle(double a, double b)
{
    const double d = a - b;
    return d < 0.0 ? d + angles::kTruncatedTwoPi : d;
}

TacHzTimesMeasDlgC::TacHzTimesMeasDlgC()
    : UserDialogAdgC(kDialogId, 0),
      angleSum_(kNoValue),
      meanAngle_(kNoValue),
      startHz_(kNoValue),
      currentHz_(kNoValue),
      countField_(kCount, &count_, nullptr),
      angleSumField_(kAngleSum, &angleSum_, nullptr, AngleBaseAdgC::kNoValueId),
      meanAngleField_(kMeanAngle, &meanAngle_, nullptr, AngleBaseAdgC::kNoValueId),
      softkeys_(kSoftkeys)
{
    countField_.setRange(0.0, kMaxCount);
    for (LeafAdgC* field : {static_cast<LeafAdgC*>(&countField_), static_cast<LeafAdgC*>(&angleSumField_),
                            static_cast<LeafAdgC*>(&meanAngleField_)}) {
        field->setReadOnly(true);
    }
    for (const std::int16_t key : {kResetKey, kReleaseKey, kHoldKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    teskMeasAngle();
    // Comes after the keys are added, because reset() sets the states of two of them.
    reset();
}

TacHzTimesMeasDlgC::~TacHzTimesMeasDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool TacHzTimesMeasDlgC::isValid()
{
    return UserDialogAdgC::isValid() && angleSumField_.isValid() && meanAngleField_.isValid() &&
           getKind() == kDialogKind;
}

void TacHzTimesMeasDlgC::onOpened()
{
    teskMeasAngle();
    UserDialogAdgC::onOpened();
}

void TacHzTimesMeasDlgC::reset()
{
    angleSum_ = kNoValue;
    meanAngle_ = kNoValue;
    // The present reading becomes the start, so the telescope has to point at the first target
    // when this runs.
    startHz_ = currentHz();
    currentHz_ = kNoValue;
    count_ = 0.0;
    held_ = false;
    accumulated_ = 0.0;
    softkeys_.setKeyState(kReleaseKey, LeafAdgC::kInactive);
    softkeys_.setKeyState(kHoldKey, LeafAdgC::kNormal);
}

void TacHzTimesMeasDlgC::update()
{
    currentHz_ = currentHz();
    // The live part is added to the finished repetitions afresh each time, so repeated events do
    // not pile up. With 80 degrees accumulated, a start of 10 and a reading of 25, the sum shows
    // 95.
    if (!held_ && accumulated_ != kNoValue && currentHz_ != kNoValue && startHz_ != kNoValue) {
        angleSum_ = accumulated_ + turnedAngle(currentHz_, startHz_);
    }
}

void TacHzTimesMeasDlgC::release()
{
    held_ = false;
    // A new start leaves the turn back to the first target out of the sum.
    startHz_ = currentHz();
    softkeys_.setKeyState(kReleaseKey, LeafAdgC::kInactive);
    softkeys_.setKeyState(kHoldKey, LeafAdgC::kNormal);
}

void TacHzTimesMeasDlgC::hold()
{
    // The state and the keys change before the readings are checked, so a repetition that is not
    // counted also ends held and continues with release().
    held_ = true;
    softkeys_.setKeyState(kHoldKey, LeafAdgC::kInactive);
    softkeys_.setKeyState(kReleaseKey, LeafAdgC::kNormal);
    // Counts this repetition in advance, since the mean below divides by it; both early returns
    // take it back.
    count_ += 1.0;
    // The reading at the moment of holding, not the one of the last measurement event.
    currentHz_ = currentHz();
    if (currentHz_ == kNoValue || startHz_ == kNoValue) {
        // Without both readings there is no turned angle to count.
        count_ -= 1.0;
        return;
    }
    const double r = turnedAngle(currentHz_, startHz_);
    // The first repetition has no mean to be compared with. After 40 degrees, a second of 40.002
    // is 7.2 arc seconds off and accepted: sum 80.002, mean 40.001. A third of 40.005 is 14.4 off
    // and refused.
    if (count_ <= 1.0) {
        angleSum_ = r;
    } else if (std::fabs(meanAngle_ - r) > kRepetitionLimit) {
        // Drops the live part that update() may have put into the displayed sum.
        angleSum_ = accumulated_;
        count_ -= 1.0;
        TacErrorDlgC box;
        box.doModal();
        return;
    } else {
        angleSum_ = accumulated_ + r;
    }
    accumulated_ = angleSum_;
    meanAngle_ = angleSum_ / count_;
}

void TacHzTimesMeasDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Measurement) {
        *command = nullptr;
        // The next handler sees the event first; any command it leaves is then replaced by the
        // no-op below.
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        update();
        replaceCommand(command, new NopCmdC(0));
        (*command)->setTarget(this);
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command != nullptr || key.getKeyCode() != ui_keys::kEsc) {
            return;
        }
        TacMsgExitTimesMeasDlgC question;
        if (question.doModal() == 1) {
            auto* pop = new DlgCmdC(0);
            pop->setRequest(nullptr, DlgCmdC::Pop);
            *command = pop;
        } else {
            *command = new NopCmdC(0);
        }
    });
}

void TacHzTimesMeasDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr || (*command)->getType() != CommandC::User ||
        (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kResetKey: {
        TACHZ0MsgDlgC question;
        if (question.doModal() == 1) {
            reset();
            // reset() leaves the sum at no value; a confirmed restart shows zero instead, while
            // the mean stays empty until the next hold.
            angleSum_ = 0.0;
            accumulated_ = 0.0;
        }
        break;
    }
    case kReleaseKey: release(); break;
    case kHoldKey: hold(); break;
    default: break;
    }
    replaceCommand(command, new NopCmdC(0));
    (*command)->setTarget(this);
}
