#pragma once
// Stand-in for the basic survey program until the system programs are built: it shows an empty dialog 2700.
#include <cstdint>

#include "shell/ApplicationC.h"
#include "ui/adapters/DialogAdgC.h"

class TacApplC : public UserApplicationC {
public:
    static constexpr std::int16_t kMainDialogId = 2700;

    TacApplC(std::int16_t id, int mode);
    std::int16_t getId() const { return id_; }

private:
    std::int16_t id_;
};

// The main screen of the stand-in; empty when the language has no layout for it.
class TacMainDlgC : public UserDialogAdgC {
public:
    TacMainDlgC() : UserDialogAdgC(TacApplC::kMainDialogId, 0) {}
    int open() override { return openOrShowEmpty(*this); }
};

// The quick variant of the basic survey dialog, pushed when the program has lost its dialog.
class TacQuickDlgC : public UserDialogAdgC {
public:
    explicit TacQuickDlgC(ApplicationC* application);
    int open() override { return openOrShowEmpty(*this); }
};
