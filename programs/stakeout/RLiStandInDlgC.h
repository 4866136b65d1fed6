#pragma once
// Stand-in for the stake-out, grid and segment dialogs of the reference line and arc until they are built: the
// dialog's title and a line saying it is not available; ESC returns towards the definition.
#include <cstdint>

#include "ui/adapters/DialogAdgC.h"

class RLiStandInDlgC : public UserDialogAdgC {
public:
    static constexpr std::uint32_t kBackValue = 5;

    explicit RLiStandInDlgC(std::int16_t dialogId) : UserDialogAdgC(dialogId, 0) {}
    ~RLiStandInDlgC() override { close(); }

    // The two dialogs that the program answers by their back value send it; the others leave ESC to the program.
    void handleEvent(EventC* event, CommandC** command) override;
};
