#include "system/MnuToolsDlgC.h"

#include "instrument/PinLock.h"
#include "instrument/UserKeyFunctions.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/CalApplC.h"
#include "system/FWUploadApplC.h"
#include "system/MenuApplC.h"
#include "system/MnuInfoDlgC.h"
#include "system/MnuM1DlgC.h"
#include "system/MnuSeqDlgC.h"
#include "system/PinDlgC.h"

namespace {

constexpr int kFirmwareProperty = 2;
constexpr std::uint32_t kStateHidden = 2;

// The user-key functions that the tools menu runs (as program 100).
bool runsInToolsMenu(int function)
{
    switch (function) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 11:
    case 13:
    case 15: return true;
    default: return false;
    }
}

void replaceDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    replaceCommand(command, replace);
}

void callApplication(CommandC** command, ApplicationC* application)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    replaceCommand(command, call);
}

} // namespace

MnuToolsDlgC::MnuToolsDlgC(MenuApplC* menu)
    : UserDialogAdgC(kDialogId, 0), menu_(menu != nullptr ? menu : MenuApplC::topMenu())
{
    for (std::uint16_t place = 0; place < kPlaces; ++place) {
        if (ButtonAdgC* button = buttonAt(place)) {
            button->setCaptionById(button->getId());
        }
    }
}

// The widgets go before the buttons they are bound to.
MnuToolsDlgC::~MnuToolsDlgC() { close(); }

ButtonAdgC* MnuToolsDlgC::buttonAt(std::uint16_t place)
{
    switch (place) {
    case 0: return &calibration_;
    case 1: return &keySequence_;
    case 2: return &information_;
    case 4: return &firmware_;
    case 5: return &pinLock_;
    default: return nullptr;
    }
}

void MnuToolsDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    firmwareShown_ = teskHasProperty(kFirmwareProperty) ? 1 : 0;
    if (firmwareShown_ == 0) {
        firmware_.setDisplayState(this, kStateHidden);
    }
    // The arrows reach every button, the PIN button last; they pass over the
    // empty place and a hidden firmware button.
    lastIndex_ = kPlaces - 1;
    index_ = menu_ != nullptr ? menu_->getToolsIndex() : 0;
    if (index_ >= kPlaces) {
        index_ = 0;
    }
    focusIndex();
}

bool MnuToolsDlgC::isShownPlace(std::uint16_t place)
{
    return buttonAt(place) != nullptr && (place != kFirmwarePlace || firmwareShown_ != 0);
}

void MnuToolsDlgC::skipEmptyPlaces(int step)
{
    for (int tries = 0; tries < kPlaces && !isShownPlace(index_); ++tries) {
        if (step > 0) {
            index_ = index_ < lastIndex_ ? static_cast<std::uint16_t>(index_ + 1) : 0;
        } else {
            index_ = index_ == 0 ? lastIndex_ : static_cast<std::uint16_t>(index_ - 1);
        }
    }
}

void MnuToolsDlgC::focusIndex()
{
    if (ButtonAdgC* button = buttonAt(index_)) {
        focusField(button);
    }
}

void MnuToolsDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) { handleKey(key.getKeyCode(), command); });
}

void MnuToolsDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    bool moved = true;
    switch (key) {
    case ui_keys::kUp:
    case ui_keys::kDown:
        index_ = static_cast<std::uint16_t>(index_ < 3 ? index_ + 3 : index_ - 3);
        if (index_ > lastIndex_) {
            index_ = lastIndex_;
        }
        skipEmptyPlaces(1);
        break;
    case ui_keys::kLeft:
        index_ = index_ == 0 ? lastIndex_ : static_cast<std::uint16_t>(index_ - 1);
        skipEmptyPlaces(-1);
        break;
    case ui_keys::kRight:
        index_ = index_ < lastIndex_ ? static_cast<std::uint16_t>(index_ + 1) : 0;
        skipEmptyPlaces(1);
        break;
    default: moved = false; break;
    }
    if (moved) {
        replaceCommand(command, new NopCmdC(0));
    } else if (key == ui_keys::kUser1 || key == ui_keys::kUser2) {
        const int function = getUserKeyFunction(key);
        if (runsInToolsMenu(function)) {
            runFncFunction(function, 100, command);
        }
    } else if (key == ui_keys::kEsc && *command == nullptr) {
        if (menu_ != nullptr) {
            menu_->setProgramsMenuOpen(false);
            menu_->setToolsMenuOpen(false);
        }
        replaceDialog(command, MnuM1DlgC::createForInstrument(menu_));
    }
    focusIndex();
}

void MnuToolsDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    for (std::uint16_t place = 0; place < kPlaces; ++place) {
        if (source != nullptr && buttonAt(place) == source) {
            runButton(place, command);
            return;
        }
    }
    replaceCommand(command, new NopCmdC(0));
}

void MnuToolsDlgC::runButton(std::uint16_t place, CommandC** command)
{
    if (place == kFirmwarePlace && firmwareShown_ == 0) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    index_ = place;
    if (menu_ != nullptr) {
        menu_->setToolsMenuOpen(true);
        menu_->setToolsIndex(place);
        menu_->setProgramsMenuOpen(false);
    }
    switch (place) {
    case 0: callApplication(command, new CalApplC()); return;
    case 1: replaceDialog(command, new MnuSeqDlgC()); return;
    case 2: replaceDialog(command, new MnuInfoDlgC()); return;
    case 4: callApplication(command, new FWUploadApplC()); return;
    default: break;
    }
    const int failures = getPinLockState();
    if (failures >= 1 && failures <= 5) {
        auto* pin = new PinDlgC(0);
        pin->setEscapeAllowed(true);
        replaceDialog(command, pin);
    } else if (failures > 5) {
        replaceDialog(command, new PukDlgC(false, false));
    } else {
        replaceDialog(command, new MnuSystemPinDlgC());
    }
}
