#pragma once
// Stand-in for the set-out dialog of the other maker's protocol until the set-out output is built: an empty dialog.
#include "ui/adapters/DialogAdgC.h"

class TopconSetoutDlgC : public UserDialogAdgC {
public:
    // The dialog's id and layout come with the set-out output.
    TopconSetoutDlgC() : UserDialogAdgC(0, 0) {}
    int open() override { return openOrShowEmpty(*this); }
};
