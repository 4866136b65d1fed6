/*
 * Edits the point id and target height of one stored measurement and rewrites that record. The
 * constructor takes the key from the application's record cursor and loads the record; each
 * opening copies its values into the fields and keeps a second copy to compare with. Soft keys
 * arrive through handleCommand and ESC through handleEvent, and both end in goBack or save. Boxes
 * shown over the dialog cause the fields to be refilled, so save works on local copies of what was
 * typed.
 */
#include "datamgr/DamEditMeasDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
// No "*" in a point id.
constexpr std::uint32_t kPointIdOptions = 1;
} // namespace

DamEditMeasDlgC::DamEditMeasDlgC(DamApplC* application)
    : UserDialogAdgC(kDialogId, 0), pointIdField_(kPointIdFieldId, &pointId_, nullptr),
      targetHeightField_(kTargetHeightFieldId, &targetHeight_, &prototype_, 0.0), application_(application)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kSaveKey, &prototype_);
    pointIdField_.addOptions(kPointIdOptions);
    // The key is kept apart from the record because save needs it twice: to load the record again
    // after a failed replace and to find the measurement again in the viewer.
    key_ = application_->getRecordCursor().getKey();
    record_.load(key_);
}

bool DamEditMeasDlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && targetHeightField_.isValid() &&
           softkeys_.isValid();
}

void DamEditMeasDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    pointId_.format("%s", record_.getPointId());
    targetHeight_ = record_.getTargetHeight();
    // The opening values are what save compares with, so they are taken from the same record and
    // at the same moment as the field contents.
    std::snprintf(openingPointId_, sizeof openingPointId_, "%s", record_.getPointId());
    openingTargetHeight_ = targetHeight_;
    focusField(&pointIdField_);
}

void DamEditMeasDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            goBack(command);
        }
    });
}

void DamEditMeasDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The target height's confirm command asks for nothing more.
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: goBack(command); break;
    case kSaveKey: save(command); break;
    default: break;
    }
}

void DamEditMeasDlgC::goBack(CommandC** command)
{
    dam::replaceTopDialog(command, new DamEvd34DlgC(application_));
}

void DamEditMeasDlgC::save(CommandC** command)
{
    delete *command;
    *command = nullptr;
    // Both values are copied before the first box can open, since closing a box runs onOpened
    // again and overwrites the fields.
    char pointId[FSItemC::kTextSize] = {};
    const double targetHeight = targetHeight_;
    // A point id longer than a record keeps, or without an 8-bit form, is not stored cut or changed.
    if (!pointId_.toAscii(pointId, sizeof pointId)) {
        ErrPtDataInvDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    // Both values must be unchanged to be turned away with a beep; a new height under the same id
    // still goes on to be stored.
    if (std::strcmp(pointId, openingPointId_) == 0 && targetHeight == openingTargetHeight_) {
        teskBeepAlarm();
        dam::replaceByNop(command);
        return;
    }
    if (application_->hasOtherMeasurementWithPointId(pointId)) {
        DamEditMeasExistsDlgC question;
        const int answer = question.doModal();
        // The box's closing refilled the fields from the record.
        targetHeight_ = targetHeight;
        if (answer != 1) {
            dam::replaceByNop(command);
            return;
        }
    }
    // The record is touched only after all checks and the question have passed, so a refused save
    // leaves it as loaded.
    record_.setPointId(pointId);
    record_.setTargetHeight(targetHeight);
    if (!record_.replace()) {
        // What is shown again is what is stored.
        record_.load(key_);
        // The box comes after the reload because its closing fills the fields from the record; in
        // the other order the rejected values would be shown.
        DamEditMeasFailedDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (application_->showMeasurementWithKey(command, key_.word)) {
        return;
    }
    // Stored, but the record is no longer among those the record search found.
    DamDataSavedDlgC saved;
    saved.doModal();
    dam::replaceTopDialog(command, new DamEvd31DlgC(application_));
}
