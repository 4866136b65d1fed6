#include "programs/setup/MeasDlgC.h"

#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasMdlC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EdCmdC.h"

namespace {
using field_units::kNoValue;

constexpr int kTextHzRight = 279;
constexpr int kTextHzLeft = 280;

// The model's field, or a value that stays unset without a model.
double* bound(MeasMdlC* model, double MeasMdlC::*member)
{
    static double none = kNoValue;
    return model != nullptr ? &(model->*member) : &none;
}

void keepOrReplace(CommandC** command, CommandC* replacement)
{
    if (*command == nullptr) {
        *command = replacement;
    } else {
        delete replacement;
    }
}
} // namespace

MeasDlgC::MeasDlgC(std::int16_t dialogId, MeasCtrlC* controller)
    : LiteCodingDlgC(dialogId, kCodingBaseId),
      controller_(controller),
      model_(controller != nullptr ? controller->getModel() : nullptr),
      userCommand_(CommandC::User, kUserCommandId),
      hzDirectionLabel_(kTextHzRight),
      hzDirectionField_(kHzDirectionLabel, &hzDirectionLabel_, nullptr),
      targetHeightField_(kTargetHeight, bound(model_, &MeasMdlC::targetHeight), nullptr, kNoValue),
      hzCurrentField_(kHzCurrent, bound(model_, &MeasMdlC::hzCurrent), nullptr, systemValue::horizontalAngle),
      hzLatchedField_(kHzLatched, bound(model_, &MeasMdlC::hzLatched), nullptr, systemValue::horizontalAngle),
      hzHeldField_(kHzHeld, bound(model_, &MeasMdlC::hzHeld), nullptr, systemValue::horizontalAngle),
      vCurrentField_(kVCurrent, bound(model_, &MeasMdlC::vCurrent), nullptr, systemValue::verticalAngle),
      vLatchedField_(kVLatched, bound(model_, &MeasMdlC::vLatched), nullptr, systemValue::verticalAngle),
      vHeldField_(kVHeld, bound(model_, &MeasMdlC::vHeld), nullptr, systemValue::verticalAngle),
      slopeCurrentField_(kSlopeCurrent, bound(model_, &MeasMdlC::slopeDistCurrent), nullptr, kNoValue),
      slopeLatchedField_(kSlopeLatched, bound(model_, &MeasMdlC::slopeDistLatched), nullptr, kNoValue),
      slopeHeldField_(kSlopeHeld, bound(model_, &MeasMdlC::slopeDistHeld), nullptr, kNoValue),
      horizontalLatchedField_(kHorizontalLatched, bound(model_, &MeasMdlC::horizDistLatched), nullptr, kNoValue),
      horizontalHeldField_(kHorizontalHeld, bound(model_, &MeasMdlC::horizDistHeld), nullptr, kNoValue),
      heightCurrentField_(kHeightCurrent, bound(model_, &MeasMdlC::heightDiffCurrent), nullptr, kNoValue),
      heightLatchedField_(kHeightLatched, bound(model_, &MeasMdlC::heightDiffLatched), nullptr, kNoValue),
      heightHeldField_(kHeightHeld, bound(model_, &MeasMdlC::heightDiffHeld), nullptr, kNoValue)
{
}

MeasDlgC::~MeasDlgC()
{
    // A dialog deleted while still on top (the stack of a program that is
    // stopped with the system) never ran onClosing: the process-wide model
    // must not keep it.
    if (model_ != nullptr) {
        model_->detach(this);
    }
    // The widgets go before the fields they show.
    close();
}

bool MeasDlgC::refresh()
{
    if (!LiteCodingDlgC::refresh() || getKind() != kDialogKind) {
        return false;
    }
    LeafAdgC* const fields[] = {&targetHeightField_,      &hzCurrentField_,        &hzLatchedField_,
                                &hzHeldField_,            &vCurrentField_,         &vLatchedField_,
                                &vHeldField_,             &slopeCurrentField_,     &slopeLatchedField_,
                                &slopeHeldField_,         &horizontalLatchedField_, &horizontalHeldField_,
                                &heightCurrentField_,     &heightLatchedField_,    &heightHeldField_};
    for (LeafAdgC* field : fields) {
        if (!field->isValid()) {
            return false;
        }
    }
    return controller_ != nullptr && controller_->getModel() != nullptr && controller_->getModel()->check() &&
           model_ != nullptr && model_->check();
}

void MeasDlgC::onOpened()
{
    if (opening_ != 0) {
        return;
    }
    opening_ = 1;
    if (model_ != nullptr) {
        model_->attach(this);
    }
    refreshMeasurement();
    LiteCodingDlgC::onOpened();
    opening_ = 0;
}

void MeasDlgC::onClosing()
{
    if (opening_ != 0) {
        return;
    }
    if (model_ != nullptr) {
        model_->detach(this);
    }
    LiteCodingDlgC::onClosing();
}

void MeasDlgC::refreshMeasurement()
{
    teskMeasAngle();
    if (model_ != nullptr) {
        model_->notify();
    }
    updateHzDirectionLabel();
}

void MeasDlgC::updateHzDirectionLabel()
{
    short direction = 0;
    if (teskGetStatus(status::hzCounterClockwise, direction) != 0) {
        return;
    }
    if (direction == 1) {
        hzDirectionLabel_ = UIStringC(kTextHzLeft);
    } else if (direction == 0) {
        hzDirectionLabel_ = UIStringC(kTextHzRight);
    }
}

bool MeasDlgC::measureDistance() { return controller_ != nullptr && controller_->measureDist(); }

bool MeasDlgC::measureAll() { return controller_ != nullptr && controller_->measureAll(); }

void MeasDlgC::readAllAndNotify()
{
    if (controller_ == nullptr) {
        return;
    }
    controller_->readAngles(1);
    controller_->readDistances(1);
    controller_->readSettings();
    if (model_ != nullptr) {
        model_->notify();
    }
}

bool MeasDlgC::readAnglesAndNotify()
{
    if (controller_ != nullptr) {
        controller_->measureAngles();
        controller_->readSettings();
    }
    if (model_ != nullptr) {
        model_->notify();
    }
    return true;
}

void MeasDlgC::handleMeasureKeys(const KeyEvtC& key, CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    if (key.getKeyCode() == ui_keys::kDistance) {
        measureDistance();
    } else if (key.getKeyCode() == ui_keys::kAll) {
        measureAll();
    } else {
        return;
    }
    keepOrReplace(command, userCommand_.clone());
}

void MeasDlgC::handleMeasurementEvent(CommandC** command)
{
    if (*command != nullptr) {
        return;
    }
    if (readStatus(status::distanceValid, 0) == 1) {
        readAllAndNotify();
    } else {
        readAnglesAndNotify();
    }
    keepOrReplace(command, userCommand_.clone());
}

void MeasDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    const bool measurement = event != nullptr && event->getType() == EventC::Measurement;
    if (key == nullptr && !measurement) {
        LiteCodingDlgC::handleEvent(event, command);
        return;
    }
    *command = nullptr;
    if (key != nullptr) {
        targetHeightWasEditing_ = targetHeightField_.isEditing();
        handledKey_ = key->getKeyCode();
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (key == nullptr) {
        handleMeasurementEvent(command);
    } else if (key->getKeyCode() == ui_keys::kDistance || key->getKeyCode() == ui_keys::kAll) {
        handleMeasureKeys(*key, command);
    } else {
        handleCodingKeys(event, command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
    targetHeightWasEditing_ = false;
    handledKey_ = 0;
}

bool MeasDlgC::isTargetHeightConfirmed() const
{
    // The field hands back every step of an edit; the one that ends it without ESC confirms it.
    return targetHeightWasEditing_ && !targetHeightField_.isEditing() && handledKey_ != ui_keys::kEsc;
}

void MeasDlgC::handleCommand(CommandC** command)
{
    if (command == nullptr || *command == nullptr) {
        return;
    }
    if (EdCmdC* edit = EdCmdC::fromCommand(*command)) {
        const bool confirmStep = edit->getOperation() == EdCmdC::kAccept || edit->getOperation() == EdCmdC::kHandled;
        if (edit->getTarget() == &targetHeightField_ && confirmStep && isTargetHeightConfirmed() &&
            controller_ != nullptr) {
            controller_->writeTargetHeight(nullptr);
            if (model_ != nullptr) {
                model_->notify();
            }
        }
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}
