#pragma once
// The main menu: an application that shows the main menu, the settings menu,
// the tools menu or the programs menu, and starts programs from them. The shell
// deletes its dialogs when it calls a program, so three flags remember which
// submenu was open and start shows it again when the program returns.
#include <cstdint>

#include "shell/ApplicationC.h"

class DialogAdgC;

class MenuApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kMenuDialogId = 800;
    static constexpr std::int16_t kSettingsMenuDialogId = 22006;
    static constexpr std::int16_t kToolsMenuDialogId = 1170;
    static constexpr std::int16_t kProgramsMenuDialogId = 2500;
    static constexpr std::int16_t kSettingsDialogId = 1250;

    // Mode 0 the main menu; 1 or 2 the settings dialog directly.
    explicit MenuApplC(std::int32_t mode = 0);

    void handleEvent(EventC* event, CommandC** command) override;
    // The base behaviour, except that the menu never empties its dialog stack
    // (a pop of its last dialog shows its menu again) and that it follows the
    // results of the lock dialogs that its tools menu opened.
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

    std::int32_t getMode() const { return mode_; }
    void setProgramsMenuOpen(bool open) { programsMenuOpen_ = open ? 1 : 0; }
    void setSettingsMenuOpen(bool open) { settingsMenuOpen_ = open ? 1 : 0; }
    void setToolsMenuOpen(bool open) { toolsMenuOpen_ = open ? 1 : 0; }
    bool isProgramsMenuOpen() const { return programsMenuOpen_ != 0; }
    bool isSettingsMenuOpen() const { return settingsMenuOpen_ != 0; }
    bool isToolsMenuOpen() const { return toolsMenuOpen_ != 0; }
    void setToolsIndex(std::uint16_t index) { toolsIndex_ = index; }
    std::uint16_t getToolsIndex() const { return toolsIndex_; }
    void clearSubmenuFlags();
    // The shell's name for clearSubmenuFlags.
    void clearMenuState() { clearSubmenuFlags(); }

    // The menu application on top of the shell's stack, null when the top is another application.
    static MenuApplC* topMenu();

private:
    // The menu dialog that the mode and the flags name.
    DialogAdgC* createMenuDialog();
    void handleKey(std::uint32_t key, CommandC** command);

    std::int32_t mode_;
    std::uint8_t programsMenuOpen_ = 0;
    std::uint8_t settingsMenuOpen_ = 0;
    std::uint8_t toolsMenuOpen_ = 0;
    std::uint16_t toolsIndex_ = 0;
};
