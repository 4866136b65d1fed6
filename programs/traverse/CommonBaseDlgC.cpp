/*
 * Key events go through the inherited routing, and a derived dialog answers by replacing the
 * command in the slot, either with an outcome carrying a value or with a no-op.
 */
#include "programs/traverse/CommonBaseDlgC.h"

#include "programs/traverse/TraverseApplC.h"

CommonBaseDlgC::CommonBaseDlgC(std::int16_t dialogId) : UserDialogAdgC(dialogId, 0) {}

void CommonBaseDlgC::handleEvent(EventC* event, CommandC** command)
{
    *command = nullptr;
    routeKey(event, command, [](KeyEvtC&) {});
}

TraProgramDataC* CommonBaseDlgC::getProgramData() const
{
    return application_ != nullptr ? &application_->getProgramData() : nullptr;
}

void CommonBaseDlgC::sendValue(CommandC** command, std::uint32_t value)
{
    // The slot owns its command, so the old one is deleted before the pointer is overwritten; an
    // empty slot is fine here.
    delete *command;
    auto* outcome = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), value);
    outcome->setTarget(this);
    *command = outcome;
}

void CommonBaseDlgC::consume(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
}

bool CommonBaseDlgC::takeFirstOpen()
{
    const bool first = firstOpen_ != 0;
    firstOpen_ = 0;
    return first;
}
