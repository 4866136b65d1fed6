#pragma once
// The three COGO choice dialogs: inverse or traverse, the four intersections,
// and the offsets, each calculation as a picture button and a soft key.
// Choosing one opens its input dialog and clears the values it must be given
// anew; the points stay. ESC goes back to the calculation menu.
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "ui/adapters/ButtonAdgC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class BitmapC;
class COGOApplC;

class COGOChoiceDlgC : public UserDialogAdgC {
public:
    struct ChoiceT {
        std::int16_t id;
        std::int32_t calculationType;
        const BitmapC* icon;
    };

    ~COGOChoiceDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Each button shows its icon.
    void onOpened() override;

protected:
    // The further soft key, when there is one, leads back to the menu.
    COGOChoiceDlgC(std::int16_t dialogId, std::int16_t barId, COGOApplC& program, std::vector<ChoiceT> choices,
                   std::int16_t menuKey);

private:
    void choose(std::int16_t choice, CommandC** command);

    COGOApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    SoftkeysAdgC softkeys_;
    std::vector<ChoiceT> choices_;
    std::vector<std::unique_ptr<ButtonAdgC>> buttons_;
    std::int16_t menuKey_;
};

class InvTraDlgC : public COGOChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 11010;
    enum IdT : std::int16_t { kSoftkeys = 11011, kInverseKey = 11012, kTraverseKey = 11013, kMenuKey = 11014 };
    explicit InvTraDlgC(COGOApplC& program);
};

class InterDlgC : public COGOChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 11017;
    enum IdT : std::int16_t {
        kSoftkeys = 11018,
        kBearingBearingKey = 11019,
        kBearingDistanceKey = 11020,
        kDistanceDistanceKey = 11021,
        kFourPointKey = 11022,
    };
    explicit InterDlgC(COGOApplC& program);
};

class OffsetDlgC : public COGOChoiceDlgC {
public:
    static constexpr std::int16_t kDialogId = 11027;
    enum IdT : std::int16_t {
        kSoftkeys = 11028,
        kDistanceOffsetKey = 11029,
        kSetPointKey = 11030,
        kPlaneOffsetKey = 11031,
    };
    explicit OffsetDlgC(COGOApplC& program);
};
