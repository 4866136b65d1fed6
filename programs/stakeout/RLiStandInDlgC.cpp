/*
 * Answers Esc in the two stake-out dialogs, 5700 and 5740, with a command that carries the
 * dialog's own id and kBackValue. Under other ids, or when a command is already waiting, it adds
 * nothing.
 */
#include "programs/stakeout/RLiStandInDlgC.h"

#include "shell/EventC.h"

namespace {
constexpr std::uint32_t kKeyEsc = 14;
constexpr std::int16_t kStakeoutDefinitionDialog = 5700;
constexpr std::int16_t kStakeoutMeasuringDialog = 5740;
} // namespace

void RLiStandInDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const bool answeredByValue = getId() == kStakeoutDefinitionDialog || getId() == kStakeoutMeasuringDialog;
        if (*command == nullptr && key.getKeyCode() == kKeyEsc && answeredByValue) {
            auto* back = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), kBackValue);
            back->setTarget(this);
            *command = back;
        }
    });
}
