/*
 * Edits the three offsets and their mode, and writes them to the instrument only on confirmation.
 * The first opening loads the stored values, each offset field then sends a user command when its
 * entry is confirmed, and checkLimit either accepts the value or restores the last accepted one.
 * The confirm key repeats that check for all three before anything is written. ESC returns without
 * writing, and the two user keys can run other functions from within the dialog.
 */
#include "programs/measure/O3dEntryDlgC.h"

#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "instrument/UserKeyFunctions.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/O3dApplC.h"
#include "programs/measure/O3dMessageBoxes.h"
#include "programs/measure/OffsetMeasureApplC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Status 214: the offsets apply to the next record only, or until changed.
constexpr short kModeNextRecord = 1;
constexpr short kModePermanent = 2;
} // namespace

// The three offset fields get the prototype command, so their entries reach handleCommand. Point
// id and reflector height get none and are not checked there.
O3dEntryDlgC::O3dEntryDlgC(O3dApplC*)
    : UserDialogAdgC(kDialogId, 0),
      reflectorHeight_(HUGE_VAL),
      across_(0.0),
      along_(0.0),
      height_(0.0),
      lastAcross_(0.0),
      lastAlong_(0.0),
      lastHeight_(0.0),
      pointIdField_(kPointId, &pointId_, nullptr),
      reflectorHeightField_(kReflectorHeight, &reflectorHeight_, nullptr, HUGE_VAL),
      acrossField_(kAcross, &across_, &prototype_, 0.0),
      alongField_(kAlong, &along_, &prototype_, 0.0),
      heightField_(kHeight, &height_, &prototype_, 0.0),
      modeList_(kMode),
      softkeys_(kSoftkeys)
{
    // The order matters: onOpened selects by index, 0 for the next record and 1 for permanent.
    modeList_.addItemById(kNextRecordItem, nullptr);
    modeList_.addItemById(kPermanentItem, nullptr);
    for (const std::int16_t key : {kResetKey, kConfirmKey, kCylinderKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool O3dEntryDlgC::isValid()
{
    if (!UserDialogAdgC::isValid()) {
        return false;
    }
    LeafAdgC* const fields[] = {&pointIdField_, &reflectorHeightField_, &acrossField_, &alongField_,
                                &heightField_,  &modeList_,             &softkeys_};
    bool valid = true;
    for (LeafAdgC* field : fields) {
        // Each field is checked even after one has failed, because the call stands left of &&.
        valid = field->isValid() && valid;
    }
    return valid;
}

void O3dEntryDlgC::onOpened()
{
    // Runs once per dialog object, so a later opening does not overwrite what has been typed with
    // the stored values.
    if (firstOpening_ != 0) {
        firstOpening_ = 0;
        getNextFreePointId(pointId_, 0, false);
        reflectorHeight_ = readMeasured(systemValue::targetHeight);
        // Each offset starts with its last accepted value equal to the stored one, so a refused
        // first entry falls back to what the instrument held.
        across_ = lastAcross_ = readMeasured(systemValue::acrossOffset);
        along_ = lastAlong_ = readMeasured(systemValue::alongOffset);
        height_ = lastHeight_ = readMeasured(systemValue::heightOffset);
        // Any status other than permanent, including the default 0, selects the next record item.
        const int initial = readStatus(status::offsetMode, 0) == kModePermanent ? 1 : 0;
        modeList_.selectInitial(initial);
        modeList_.select(initial);
    }
    UserDialogAdgC::onOpened();
}

// Works on the field's own variables by reference. With 2.5 accepted last, an entry of 150 sounds
// the alarm, shows the box and puts 2.5 back, while 100 or -100 is still accepted and becomes the
// new fallback.
bool O3dEntryDlgC::checkLimit(double& value, double& lastAccepted)
{
    if (isOffsetWithinLimit(value)) {
        lastAccepted = value;
        return true;
    }
    teskBeepAlarm();
    O3dOverLimDlgC box;
    box.doModal();
    value = lastAccepted;
    return false;
}

void O3dEntryDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // A key that has already produced a command is not handled a second time.
        if (*command == nullptr) {
            onKey(key.getKeyCode(), command);
        }
    });
}

void O3dEntryDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kEsc: replaceCommand(command, newReturnCommand()); return;
    case measure_keys::kUser1:
    case measure_keys::kUser2: {
        countApplicationUse(O3dApplC::kUsageId);
        const int function = getUserKeyFunction(key);
        // A user key assigned to the 3D offset would start this same function from inside itself,
        // so it only sounds the alarm.
        if (function == kFncOffset3D) {
            teskBeepAlarm();
            consumeCommand(command);
            return;
        }
        runFncFunction(function, O3dApplC::kProgramId, command);
        return;
    }
    default: return;
    }
}

void O3dEntryDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    EventHandlerC* target = (*command)->getTarget();
    if (target == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
    } else if (target == &acrossField_) {
        // The result can be ignored: after a refusal the variable already holds the last accepted
        // value again.
        checkLimit(across_, lastAcross_);
        consumeCommand(command);
    } else if (target == &alongField_) {
        checkLimit(along_, lastAlong_);
        consumeCommand(command);
    } else if (target == &heightField_) {
        checkLimit(height_, lastHeight_);
        consumeCommand(command);
    }
}

void O3dEntryDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kResetKey:
        // Clears only the entries; the instrument keeps its offsets until they are confirmed.
        across_ = along_ = height_ = 0.0;
        consumeCommand(command);
        return;
    case kConfirmKey: confirm(command); return;
    case kCylinderKey: replaceCommand(command, newCallCommand(new OffsetMeasureApplC())); return;
    default: consumeCommand(command); return;
    }
}

// Writes in one go: reflector height, mode, offsets, then the active status. After that the
// program returns to its caller.
void O3dEntryDlgC::confirm(CommandC** command)
{
    // An offset typed but not confirmed in its field is checked here too.
    if (!checkLimit(across_, lastAcross_) || !checkLimit(along_, lastAlong_) || !checkLimit(height_, lastHeight_)) {
        consumeCommand(command);
        return;
    }
    teskSetSysValue(systemValue::targetHeight, reflectorHeight_, false);
    // The mode stays 0 when neither item is selected, and the active status below is then written
    // as 0.
    short mode = 0;
    if (modeList_.getSelectedTextId() == kNextRecordItem) {
        mode = kModeNextRecord;
    } else if (modeList_.getSelectedTextId() == kPermanentItem) {
        mode = kModePermanent;
    }
    teskSetStatus(status::offsetMode, mode);
    // The argument order is along, across, height, unlike the across-first order of the fields.
    teskOffsetDist(true, along_, across_, height_);
    teskSetStatus(status::offsetActive, mode != 0 ? 1 : 0);
    // Read only after the new offsets have been handed over; a distance below zero is then reset.
    if (readMeasured(systemValue::horizontalDistance) < 0.0) {
        resetDistance();
    }
    replaceCommand(command, newReturnCommand());
    // Leaving with ESC does not reach this count; only a confirmed entry does.
    countApplicationUse(O3dApplC::kUsageId);
}
