#pragma once
// The choice of the element that the next two points define: a line, a
// circular curve or a spiral, by menu line or soft key.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoadApplC;

class RoadSelDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 16000;
    enum IdT : std::int16_t {
        kLineLine = 16001,
        kCurveLine = 16002,
        kSpiralLine = 16003,
        kSoftkeys = 16004,
        kLineKey = 16005,
        kCurveKey = 16006,
        kSpiralKey = 16007,
    };

    explicit RoadSelDlgC(RoadApplC& program);
    ~RoadSelDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    RoadApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    AutoNumTextAdgC lineLine_{kLineLine, &choose_};
    AutoNumTextAdgC curveLine_{kCurveLine, &choose_};
    AutoNumTextAdgC spiralLine_{kSpiralLine, &choose_};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
