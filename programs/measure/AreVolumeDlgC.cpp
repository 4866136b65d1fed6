/*
 * Shows area and volume from the shared area data and turns keys into numbered steps for whoever
 * runs the dialog. A confirmed height difference goes into the data first, and onOpened then
 * rebuilds the texts, so the volume follows the value typed in. ESC gives step 2, the back key
 * step 3 and the key for measuring heights step 1.
 */
#include "programs/measure/AreVolumeDlgC.h"

#include "appsvc/ValueFormatting.h"
#include "programs/measure/AreaDataC.h"
#include "programs/measure/MeasureDialogSupport.h"

AreVolumeDlgC::AreVolumeDlgC(AreaDataC* data)
    : UserDialogAdgC(kDialogId, 0),
      data_(data),
      heightDifference_(data->getHeightDifference()),
      heightDifferenceField_(kHeightDifference, &heightDifference_, &prototype_, HUGE_VAL),
      area1Field_(kArea1, &areaText1_, nullptr),
      area2Field_(kArea2, &areaText2_, nullptr),
      volumeField_(kVolume, &volumeText_, nullptr),
      softkeys_(kSoftkeys)
{
    area1Field_.setReadOnly(true);
    area2Field_.setReadOnly(true);
    volumeField_.setReadOnly(true);
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kMeasureHeightsKey, &prototype_);
}

bool AreVolumeDlgC::isValid()
{
    return UserDialogAdgC::isValid() && heightDifferenceField_.isValid() && area1Field_.isValid() &&
           area2Field_.isValid() && volumeField_.isValid() && softkeys_.isValid();
}

void AreVolumeDlgC::onOpened()
{
    // Fewer than three corners enclose no area: with two, neither the areas nor the volume are
    // formatted.
    if (data_->getPointCount() >= 3) {
        formatAreaValues(data_->getArea(), areaText1_, areaText2_, areaText3_);
        if (hasValue(heightDifference_)) {
            formatVolumeValue(data_->getVolume(), volumeText_);
        }
    }
    UserDialogAdgC::onOpened();
}

void AreVolumeDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // ESC counts only while no command is set, so a command already on its way is not
        // replaced.
        if (*command == nullptr && key.getKeyCode() == measure_keys::kEsc) {
            *command = newStepCommand(this, 2);
        }
    });
}

void AreVolumeDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() == &heightDifferenceField_) {
        consumeCommand(command);
        // The field writes straight into the member, so it already holds the new value here; the
        // data must have it before onOpened asks for the volume.
        data_->setHeightDifference(heightDifference_);
        onOpened();
        return;
    }
    if ((*command)->getTarget() == &softkeys_) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == kBackKey) {
            replaceCommand(command, newStepCommand(this, 3));
        } else if (key == kMeasureHeightsKey) {
            replaceCommand(command, newStepCommand(this, 1));
        } else {
            consumeCommand(command);
        }
    }
}
