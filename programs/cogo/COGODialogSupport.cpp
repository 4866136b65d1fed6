/*
 * Builds the answers that dialogs put into a command slot, one new command for each call, and
 * tests where the focus is.
 */
#include "programs/cogo/COGODialogSupport.h"

#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace cogo {

void replaceDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(next, DlgCmdC::Replace);
    replaceCommand(command, replace);
}

void pushDialogBy(CommandC** command, DialogAdgC* next)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(next, DlgCmdC::Push);
    replaceCommand(command, push);
}

void popDialog(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    replaceCommand(command, pop);
}

void consumeKey(CommandC** command)
{
    replaceCommand(command, new NopCmdC(0));
}

// The alarm sounds before the slot is answered; the refused key still ends as a no-operation.
void refuseKey(CommandC** command)
{
    teskBeepAlarm();
    consumeKey(command);
}

// The dialog widget, its page and the focused field may each be null, and then nothing has the
// focus. Otherwise the two widgets are compared by address.
bool hasFocus(const DialogAdgC& dialog, const AdgetC& field)
{
    const DialogWdgC* widget = dialog.getDialogWidget();
    const PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    const LeafWdgC* focused = page != nullptr ? page->getFocusedField() : nullptr;
    return focused != nullptr && static_cast<const EventHandlerC*>(focused) == field.getWidget();
}

} // namespace cogo
