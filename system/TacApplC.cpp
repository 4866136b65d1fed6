// Stand-in for the basic survey program; see the header.
#include "system/TacApplC.h"

TacApplC::TacApplC(std::int16_t id, int) : id_(id)
{
    auto* dialog = new TacMainDlgC();
    if (!pushDialog(dialog)) {
        delete dialog;
    }
}

TacQuickDlgC::TacQuickDlgC(ApplicationC*) : UserDialogAdgC(TacApplC::kMainDialogId, 0) {}
