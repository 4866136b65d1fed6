#pragma once
// The question when a measured current point lies outside the element's
// chainage range: go on with values outside the range (and ask no more for
// this element), or drop the point's chainage (and ask again next time).
// Only its soft keys leave it.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class RoadApplC;

class RoadRangeDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 16360;
    static constexpr std::int16_t kSoftkeys = 16361;
    static constexpr std::int16_t kKeepKey = 16362;
    static constexpr std::int16_t kDropKey = 16363;

    // The range question is off while it is asked.
    explicit RoadRangeDlgC(RoadApplC& program);
    ~RoadRangeDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

private:
    RoadApplC& program_;
    UserCmdC choose_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kSoftkeys};
};
