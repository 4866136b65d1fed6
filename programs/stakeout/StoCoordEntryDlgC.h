#pragma once
// Target coordinates typed in: East and North, a Height, or a Height alone.
// An accepted entry becomes the target "DEFAULT"; the entered point id is
// shown but not used. Before the first accepted entry the fields start empty,
// afterwards with the target as it stands.
#include <cstdint>

#include "programs/stakeout/StoCmdC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class StakeOutApplC;
class StakeoutCalcC;

class StoCoordEntryDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4450;
    static constexpr std::int16_t kSoftkeysId = 4455;
    static constexpr std::int16_t kAcceptKey = 4456;
    static constexpr std::int16_t kCancelKey = 4457;
    static constexpr std::int16_t kZeroKey = 4458;
    // The name of every typed-in target.
    static constexpr const char* kTargetName = "DEFAULT";

    explicit StoCoordEntryDlgC(StakeOutApplC* program);
    ~StoCoordEntryDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override { UserDialogAdgC::handleEvent(event, command); }
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    // East and North, or a Height alone.
    bool isEntryValid() const;
    // The values as typed.
    void setEntry(double east, double north, double height)
    {
        east_ = east;
        north_ = north;
        height_ = height;
    }
    std::uint32_t getResult() const { return result_; }
    const UIStringC& getEnteredId() const { return pointId_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }

private:
    StakeoutCalcC& record_;
    UIStringC pointId_;
    double east_;
    double north_;
    double height_;
    StoCmdC command_{StoCmdC::kCoordinateEntry, static_cast<std::uint16_t>(kDialogId)};
    std::uint32_t result_ = 0;
    PointNoAdgC pointIdField_;
    CoordinateAdgC eastField_;
    CoordinateAdgC northField_;
    DistanceAdgC heightField_;
    SoftkeysAdgC softkeys_{kSoftkeysId};
};
