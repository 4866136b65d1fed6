/*
 * Declares a dialog in which the lines and soft keys share one command, told apart by its target
 * in choose.
 */
#pragma once
// The COGO calculation menu: inverse and traverse, intersections, offsets and
// the extension, by menu line or soft key.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class COGOApplC;

class COGODlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 11000;
    enum IdT : std::int16_t {
        kInverseLine = 11001,
        kIntersectionLine = 11002,
        kOffsetLine = 11003,
        kExtensionLine = 11004,
        kSoftkeys = 11005,
        kInverseKey = 11006,
        kIntersectionKey = 11007,
        kOffsetKey = 11008,
        kExtensionKey = 11009,
    };

    explicit COGODlgC(COGOApplC& program);
    // Closes while the lines and the bar still exist, as members are destroyed only after this
    // body.
    ~COGODlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    void choose(CommandC** command);

    COGOApplC& program_;
    // Stands before the lines because they take its address: it is constructed before them and
    // destroyed after them.
    UserCmdC choose_{CommandC::User, 0};
    AutoNumTextAdgC inverseLine_{kInverseLine, &choose_};
    AutoNumTextAdgC intersectionLine_{kIntersectionLine, &choose_};
    AutoNumTextAdgC offsetLine_{kOffsetLine, &choose_};
    AutoNumTextAdgC extensionLine_{kExtensionLine, &choose_};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
