#pragma once
// The data manager's data check: three soft keys, to the record search, to
// the point search over all point kinds, and to the code check.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamDataConsult : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 22520;
    static constexpr std::int16_t kBarId = 22521;
    static constexpr std::int16_t kRecordsKey = 22522;
    static constexpr std::int16_t kPointSearchKey = 22523;
    static constexpr std::int16_t kCodeCheckKey = 22524;

    explicit DamDataConsult(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DamDataConsult() override { close(); }
    DamDataConsult(const DamDataConsult&) = delete;
    DamDataConsult& operator=(const DamDataConsult&) = delete;

    void handleEvent(EventC* event, CommandC** command) override { UserDialogAdgC::handleEvent(event, command); }
    void handleCommand(CommandC** command) override;

private:
    void startPointSearch(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
};

// The code check: its page and three soft keys, none of which does anything.
class DamCodeCheck : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 22530;
    static constexpr std::int16_t kBarId = 22531;
    static constexpr std::int16_t kFirstKey = 22532;

    explicit DamCodeCheck(DamApplC* application);
    ~DamCodeCheck() override { close(); }
    DamCodeCheck(const DamCodeCheck&) = delete;
    DamCodeCheck& operator=(const DamCodeCheck&) = delete;

    void handleEvent(EventC* event, CommandC** command) override { UserDialogAdgC::handleEvent(event, command); }
    void handleCommand(CommandC** command) override;

private:
    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
};
