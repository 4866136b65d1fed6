#pragma once
// Stand-in for the language selection dialog until it is built: it keeps the
// current language and, at the first key, closes as if ESC had been pressed.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class LanguageSelectDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 680;
    // The value of the command that tells the basic survey program the choice is over.
    static constexpr std::uint32_t kClosedValue = 3;

    LanguageSelectDlgC() : UserDialogAdgC(kDialogId, 0) {}
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
};
