#pragma once
// The station of a sets-of-angles measurement: point id, instrument height,
// number of targets, closing pointing on target 1 or not, number of sets.
// Storing an existing station again, after two confirmations, deletes all
// that was measured on it.
#include <cmath>
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class SoaApplC;
class SoaModelC;

class SoaSetStationDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 31614;
    static constexpr std::int16_t kBarId = 31619;
    static constexpr std::int16_t kBackKey = 31620;
    static constexpr std::int16_t kStoreKey = 31621;
    static constexpr std::int16_t kTargetsKey = 31623;
    static constexpr std::int16_t kClosingItem = 70;
    static constexpr std::int16_t kNoClosingItem = 71;

    explicit SoaSetStationDlgC(SoaApplC* program);
    ~SoaSetStationDlgC() override { close(); }

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    void setEntry(const UIStringC& station, double height, double targets, double sets)
    {
        stationId_ = station;
        height_ = height;
        targets_ = targets;
        sets_ = sets;
    }
    const UIStringC& getStationId() const { return stationId_; }
    double getTargets() const { return targets_; }
    double getSets() const { return sets_; }
    // 0 with a closing pointing, 1 without.
    int getClosingMode() const;
    // The number-of-targets field confirmed: more than 8 refused, and the closing mode chosen by the number.
    void onTargetsConfirmed();
    void onSetsConfirmed();
    // Stores the station (soft key 31621); false when it was refused and the dialog stays.
    bool storeStation();

private:
    void issue(CommandC** command, std::uint32_t value);
    void deleteStationRecords(const char* job, const char* station);

    SoaModelC& model_;
    UserDlgCmdC command_{static_cast<std::uint16_t>(kDialogId), 0};
    UIStringC stationId_;
    double height_ = 0.0;
    double targets_ = HUGE_VAL;
    double sets_ = HUGE_VAL;
    PointNoAdgC stationField_{31615, &stationId_, nullptr};
    DistanceAdgC heightField_{31616, &height_, nullptr, HUGE_VAL};
    NumericAdgC targetsField_{31617, &targets_, &command_};
    SelectionListAdgC closingField_{31618};
    NumericAdgC setsField_{31622, &sets_, &command_};
    SoftkeysAdgC softkeys_{kBarId};
};
