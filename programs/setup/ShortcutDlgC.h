#pragma once
// Stand-in for the shortcut dialog until station setup is built: it shows its title and closes.
#include "system/StandInPageC.h"

class ShortcutDlgC : public StandInPageC {
public:
    static constexpr std::int16_t kDialogId = 25000;
    explicit ShortcutDlgC(int shortcutNumber) : StandInPageC(kDialogId), shortcutNumber_(shortcutNumber) {}
    int getShortcutNumber() const { return shortcutNumber_; }
    // Set by the measuring dialog that opens it for a held shortcut key.
    void setOpenedByHeldKey(bool held) { openedByHeldKey_ = held; }
    bool isOpenedByHeldKey() const { return openedByHeldKey_; }

private:
    int shortcutNumber_;
    bool openedByHeldKey_ = false;
};
