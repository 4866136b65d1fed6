#pragma once
// The box of the remote stake-out that says a received data line could not be
// read. It stays open while the remote side goes on: a reset of the remote
// data mode or its end closes it, a further invalid line is taken silently,
// and a valid data line only beeps.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/MsgBoxAdgC.h"
#include "ui/adapters/StringAdgC.h"

class RsoInvDataErrorMsgBoxC : public UserMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 10150;
    static constexpr std::int16_t kBarId = 10002;
    static constexpr std::uint16_t kCloseKey = 10003;
    // Results: ESC, its key, the remote data mode reset or ended while open.
    enum ResultT : std::int32_t { kEscaped = 0, kClosed = 1, kModeReset = 2, kModeEnded = 3 };

    RsoInvDataErrorMsgBoxC();
    ~RsoInvDataErrorMsgBoxC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;

private:
    UIStringC text_{" "};
    StringAdgC textField_{10151, &text_, nullptr};
    UserCmdC consumed_{CommandC::User, 0};
};
