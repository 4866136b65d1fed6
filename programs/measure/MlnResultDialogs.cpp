/*
 * Shows the computed line in read-only fields and turns each soft key into the dialog that
 * follows. The base class ties its fields to its own members, which the first opening fills from
 * the shared MlnDataC. A pressed key comes back as a user command: the base class answers the new
 * line key itself and leaves other keys to onOwnKey in the polygonal and radial classes. MlnDataC
 * is prepared before the next measuring dialog is created, because that dialog works on the same
 * object.
 */
#include "programs/measure/MlnResultDialogs.h"

#include <initializer_list>

#include "appsvc/GradeText.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/MlnDataC.h"
#include "programs/measure/MlnMeasDialogs.h"

// The base class must get dialogId first, since fieldId() adds its offset to getId(). With dialog
// 4730 the soft key bar becomes 4739 and the new line key 4740.
MlnResultBaseDlgC::MlnResultBaseDlgC(std::int16_t dialogId, int method, MlnDataC* data)
    : UserDialogAdgC(dialogId, 0),
      data_(data),
      method_(method),
      startIdField_(fieldId(kStartId), &startId_, nullptr),
      endIdField_(fieldId(kEndId), &endId_, nullptr),
      bearingField_(fieldId(kBearing), &bearing_, nullptr, 0),
      horizontalField_(fieldId(kHorizontal), &horizontal_, nullptr, HUGE_VAL),
      scaledHorizontalField_(fieldId(kScaledHorizontal), &scaledHorizontal_, nullptr, HUGE_VAL),
      slopeField_(fieldId(kSlope), &slope_, nullptr, HUGE_VAL),
      heightDifferenceField_(fieldId(kHeightDifference), &heightDifference_, nullptr, HUGE_VAL),
      gradeField_(fieldId(kGrade), &gradeText_, nullptr),
      softkeys_(fieldId(kSoftkeys))
{
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&startIdField_, &endIdField_, &bearingField_,
                                                            &horizontalField_, &scaledHorizontalField_, &slopeField_,
                                                            &heightDifferenceField_, &gradeField_}) {
        field->setReadOnly(true);
    }
    // This key is added before those of the derived constructors, and they all share one prototype
    // command; getPressedKey() tells them apart later.
    softkeys_.addKey(fieldId(kNewLineKey), &prototype_);
}

// The derived destructors call close() too, so it runs more than once for one dialog.
MlnResultBaseDlgC::~MlnResultBaseDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool MlnResultBaseDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&startIdField_, &endIdField_, &bearingField_,
                                                            &horizontalField_, &scaledHorizontalField_, &slopeField_,
                                                            &heightDifferenceField_, &gradeField_, &softkeys_}) {
        // The call stands left of && so that every field is checked even after one has failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

void MlnResultBaseDlgC::onOpened()
{
    // Later openings skip this block, so coming back to the dialog does not record the same line
    // twice.
    if (firstOpening_ != 0) {
        firstOpening_ = 0;
        // The ids and values are copied whatever computeResults() returns; its answer decides only
        // between recording and the message box.
        const bool computed = data_->computeResults();
        startId_ = data_->getStartPointId();
        endId_ = data_->getEndPointId();
        bearing_ = data_->bearing;
        horizontal_ = data_->horizontalDistance;
        scaledHorizontal_ = data_->scaledHorizontalDistance;
        slope_ = data_->slopeDistance;
        heightDifference_ = data_->heightDifference;
        formatGradePercent(horizontal_, heightDifference_, gradeText_);
        // Only a computed line is stored, in the job whatever the recording target.
        if (computed) {
            data_->record();
        } else {
            NoComputationPossibleDlgC box;
            box.doModal();
        }
    }
    // The base class opens last, when the members behind the fields already hold their values.
    UserDialogAdgC::onOpened();
}

void MlnResultBaseDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // Only ESC, and only while no command is pending, brings up the question. An answer of 0
        // consumes the key here; any other answer leaves the command null.
        if (*command != nullptr || key.getKeyCode() != measure_keys::kEsc) {
            return;
        }
        SureToTermDataLostDlgC question;
        if (question.doModal() == 0) {
            consumeCommand(command, this);
        }
    });
}

void MlnResultBaseDlgC::handleCommand(CommandC** command)
{
    // Null commands, other command types and commands from other senders belong to the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    DialogAdgC* next = nullptr;
    if (key == fieldId(kNewLineKey)) {
        // The method is set again after the reset, so the new line starts with the method this
        // dialog was built for.
        data_->reset();
        data_->setMethod(method_);
        // The cast gives both branches of the conditional one common pointer type.
        next = method_ == MlnDataC::kPolygonal ? static_cast<DialogAdgC*>(new MlnMeasPolygonal1DlgC(data_))
                                               : new MlnMeasRadial1DlgC(data_);
    } else {
        next = onOwnKey(key);
    }
    // Null means that the key has no follow-up: the command is consumed and this dialog stays.
    if (next == nullptr) {
        consumeCommand(command);
        return;
    }
    replaceCommand(command, newDialogCommand(next, DlgCmdC::Replace));
}

// These keys are full ids, not offsets: 4741 is 4730 + 11, right after the new line key at 4740.
MlnPolyResultDlgC::MlnPolyResultDlgC(MlnDataC* data) : MlnResultBaseDlgC(kDialogId, MlnDataC::kPolygonal, data)
{
    softkeys().addKey(kNextPointKey, &prototype());
    softkeys().addKey(kRadialKey, &prototype());
}

DialogAdgC* MlnPolyResultDlgC::onOwnKey(std::int16_t key)
{
    if (key == kNextPointKey) {
        // The next point moves the data on with nextLine() instead of reset(), and measuring
        // resumes at the second dialog, not the first.
        data_->nextLine();
        return new MlnMeasPolygonal2DlgC(data_);
    }
    if (key == kRadialKey) {
        data_->reset();
        return new MlnMeasRadial1DlgC(data_);
    }
    return nullptr;
}

// The numbering follows the polygonal dialog: 4750 + 10 is the new line key, 4761 and 4762 come
// after it.
MlnRadialResultDlgC::MlnRadialResultDlgC(MlnDataC* data) : MlnResultBaseDlgC(kDialogId, MlnDataC::kRadial, data)
{
    softkeys().addKey(kNextPointKey, &prototype());
    softkeys().addKey(kPolygonalKey, &prototype());
}

// Mirrors the polygonal version: the next point continues with the second radial dialog, while the
// switch resets the data and begins at the first polygonal one.
DialogAdgC* MlnRadialResultDlgC::onOwnKey(std::int16_t key)
{
    if (key == kNextPointKey) {
        data_->nextLine();
        return new MlnMeasRadial2DlgC(data_);
    }
    if (key == kPolygonalKey) {
        data_->reset();
        return new MlnMeasPolygonal1DlgC(data_);
    }
    return nullptr;
}
