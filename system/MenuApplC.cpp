#include "system/MenuApplC.h"

#include "instrument/UserKeyFunctions.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuM1DlgC.h"
#include "system/MnuS1DlgC.h"
#include "system/MnuToolsDlgC.h"
#include "system/PinDlgC.h"
#include "system/ProgDlgC.h"
#include "ui/adapters/DialogAdgC.h"

namespace {

constexpr std::int16_t kPinDialogId = 1750;
constexpr std::int16_t kPukDialogId = 1760;

void refuse(CommandC** command)
{
    teskBeepAlarm();
    delete *command;
    *command = new NopCmdC(0);
}

} // namespace

MenuApplC::MenuApplC(std::int32_t mode) : mode_(mode) { teskMeasDist(3, true); }

MenuApplC* MenuApplC::topMenu()
{
    Orv12C* root = Orv12C::getRoot();
    return root != nullptr ? dynamic_cast<MenuApplC*>(root->topApplication()) : nullptr;
}

void MenuApplC::clearSubmenuFlags()
{
    programsMenuOpen_ = 0;
    settingsMenuOpen_ = 0;
    toolsMenuOpen_ = 0;
}

DialogAdgC* MenuApplC::createMenuDialog()
{
    if (mode_ == 1 || mode_ == 2) {
        return new MnuS1DlgC(kSettingsDialogId, nullptr);
    }
    if (programsMenuOpen_ != 0) {
        return new ProgDlgC(this);
    }
    if (settingsMenuOpen_ != 0) {
        return new MnuConfg1DlgC(this);
    }
    if (toolsMenuOpen_ != 0) {
        return new MnuToolsDlgC(this);
    }
    return MnuM1DlgC::createForInstrument(this);
}

bool MenuApplC::start()
{
    DialogAdgC* first = createMenuDialog();
    if (!pushDialog(first)) {
        delete first;
        return false;
    }
    if (!UserApplicationC::start()) {
        delete popDialog();
        return false;
    }
    return true;
}

bool MenuApplC::stop()
{
    if (!UserApplicationC::stop()) {
        return false;
    }
    deleteAllDialogs();
    return true;
}

void MenuApplC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserApplicationC::handleEvent(event, command);
        return;
    }
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command == nullptr) {
        handleKey(key->getKeyCode(), command);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void MenuApplC::handleCommand(CommandC** command)
{
    CommandC* current = *command;
    if (current != nullptr && current->getType() == CommandC::Dlg &&
        static_cast<DlgCmdC*>(current)->getOperation() == DlgCmdC::Pop && dialogCount() <= 1) {
        // The settings dialog of modes 1 and 2 is the whole application: popping it leaves.
        if (mode_ == 1 || mode_ == 2) {
            auto* leave = new ApplCmdC(0);
            leave->setRequest(nullptr, ApplCmdC::Return);
            delete *command;
            *command = leave;
            return;
        }
        auto* replace = new DlgCmdC(0);
        replace->setRequest(createMenuDialog(), DlgCmdC::Replace);
        delete *command;
        *command = replace;
    } else if (current != nullptr && current->getType() == CommandC::UserDlg && topDialog() != nullptr &&
               (topDialog()->getId() == kPinDialogId || topDialog()->getId() == kPukDialogId)) {
        // The lock dialogs of the tools menu report their result as they do to the
        // basic survey program: a right PIN or PUK opens the system PIN page, a
        // blocked lock asks for the PUK, ESC goes back to the tools menu.
        const std::uint32_t value = static_cast<UserDlgCmdC*>(current)->getValue();
        DialogAdgC* next = nullptr;
        if (value == PinDlgC::kReportCorrect) {
            next = new MnuSystemPinDlgC();
        } else if (value == PinDlgC::kReportBlocked && topDialog()->getId() == kPinDialogId) {
            next = new PukDlgC(false, false);
        } else {
            next = new MnuToolsDlgC(this);
        }
        auto* replace = new DlgCmdC(0);
        replace->setRequest(next, DlgCmdC::Replace);
        delete *command;
        *command = replace;
    }
    UserApplicationC::handleCommand(command);
}

void MenuApplC::handleKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case ui_keys::kUser1:
    case ui_keys::kUser2:
        switch (getUserKeyFunction(key)) {
        case kFncIllumination: runFncFunction(kFncIllumination, 0, command); break;
        case kFncExitToMainMenu: fncExitToMainMenu(command); break;
        default: refuse(command); break;
        }
        break;
    case ui_keys::kDistance:
    case ui_keys::kAll:
    case ui_keys::kFnc: refuse(command); break;
    default: break;
    }
}
