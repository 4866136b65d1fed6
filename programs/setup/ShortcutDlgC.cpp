/*
 * Shows the first six programs of the list as numbered lines beside soft keys and stores the
 * choice as a status value. A soft key comes back as a user command aimed at softkeys_, which
 * handleCommand passes to choose; ESC goes through leave instead and stores nothing. Both ways out
 * depend on openedByHeldKey_, which the opener has to set before the first key arrives.
 */
#include "programs/setup/ShortcutDlgC.h"

#include <string>

#include "appsvc/Recording.h"
#include "appsvc/UserSettings.h"
#include "instrument/SystemStarts.h"
#include "instrument/UserKeyFunctions.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
// The user-key function that the FNC menu's function 1 stands for.
constexpr int kFunctionOne = 1;

} // namespace

ShortcutDlgC::ShortcutDlgC(int shortcutNumber)
    : UserDialogAdgC(kDialogId, 0),
      shortcutNumber_(shortcutNumber),
      application_(Orv12C::getRoot() != nullptr ? Orv12C::getRoot()->topApplication() : nullptr),
      softkeys_(kSoftkeys)
{
    resetDistance();
    for (std::int16_t key = kFirstKey; key <= kNoProgramKey; ++key) {
        // The seven keys share one prototype command, so the command does not tell which was
        // pressed; handleCommand asks softkeys_ for that.
        softkeys_.addKey(key, &prototype_);
    }
    programs_.build();
    for (int i = 0; i < kProgramKeys; ++i) {
        UIStringC name;
        ProgramListC::getProgramName(programs_.getProgramAt(static_cast<std::uint16_t>(i + 1)), name);
        lineTexts_[i] = UIStringC(std::to_string(i + 1).c_str());
        lineTexts_[i] += UIStringC(" ");
        lineTexts_[i] += name;
        // The line is given the address of its text. lineTexts_ is a fixed array, so the address
        // holds for the life of the dialog.
        lines_.push_back(std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstLine + i), &lineTexts_[i],
                                                      nullptr));
        lines_.back()->setReadOnly(true);
    }
}

ShortcutDlgC::~ShortcutDlgC()
{
    // The widgets go before the fields they show.
    close();
}

bool ShortcutDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid() && getKind() == kDialogKind; }

void ShortcutDlgC::onOpened()
{
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->clearLastSearchText();
    }
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
    UserDialogAdgC::onOpened();
}

void ShortcutDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // A key that has already produced a command is left alone.
        if (*command != nullptr) {
            return;
        }
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            leave(command);
        } else if (code == ui_keys::kUser1 || code == ui_keys::kUser2) {
            // Of the functions a user key can carry, only function 1 runs here. The others beep,
            // and the empty command marks the key as used.
            if (getUserKeyFunction(code) == kFunctionOne) {
                runFncFunction(kFunctionOne, 0, command);
            } else {
                teskBeepAlarm();
                *command = new NopCmdC(0);
            }
        } else if (code == ui_keys::kFnc) {
            teskBeepAlarm();
            *command = new NopCmdC(0);
        }
    });
}

void ShortcutDlgC::handleCommand(CommandC** command)
{
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &softkeys_) {
        choose(softkeys_.getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void ShortcutDlgC::choose(std::int16_t key, CommandC** command)
{
    // Key 25010 gives index 1 and key 25016 gives index 7; anything outside that range is
    // swallowed without storing.
    const int index = key - kSoftkeys;
    if (index < 1 || index > 7) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    // Index 7 has no program and stores 0, which clears the shortcut.
    const std::int32_t program = index == 7 ? 0 : programs_.getProgramAt(static_cast<std::uint16_t>(index));
    teskSetStatus(shortcutNumber_ == 1 ? status::userKeyFunction : status::fncKeyFunction,
                  static_cast<short>(program));
    // Opened over the measuring screen, only this dialog goes; opened from the menu, the whole
    // application returns.
    if (openedByHeldKey_) {
        auto* pop = new DlgCmdC(0);
        pop->setRequest(nullptr, DlgCmdC::Pop);
        pop->setTarget(this);
        replaceCommand(command, pop);
        return;
    }
    auto* leaveMenu = new ApplCmdC(0);
    leaveMenu->setRequest(nullptr, ApplCmdC::Return);
    leaveMenu->setTarget(this);
    replaceCommand(command, leaveMenu);
}

void ShortcutDlgC::leave(CommandC** command)
{
    if (openedByHeldKey_) {
        auto* pop = new DlgCmdC(0);
        pop->setRequest(nullptr, DlgCmdC::Pop);
        *command = pop;
        return;
    }
    // The main menu's first page stands above the programs: the system's starts build it.
    const SystemStartsT* starts = systemStarts();
    // Without the system's starts there is no menu page to build, so the dialog beeps and stays
    // open.
    if (starts == nullptr) {
        teskBeepAlarm();
        *command = new NopCmdC(0);
        return;
    }
    auto* replace = new DlgCmdC(0);
    replace->setRequest(starts->mainMenuPage(application_), DlgCmdC::Replace);
    *command = replace;
}
