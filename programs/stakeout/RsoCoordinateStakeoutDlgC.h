#pragma once
// The remote stake-out of a target given by East, North and Height: the
// received target, the differences, the measurement, the station and the
// instrument settings, on pages (see the layout).
#include <cstdint>

#include "programs/stakeout/RsoStakeoutDlgC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

class RsoCoordinateStakeoutDlgC : public RsoStakeoutDlgC {
public:
    static constexpr std::int16_t kDialogId = 10050;
    static constexpr std::int16_t kSoftkeysId = 10081;
    static constexpr std::int16_t kEndKey = 10082;
    // Measuring keys: the keypad has no DIST and ALL keys.
    static constexpr std::int16_t kDistKey = 10083;
    static constexpr std::int16_t kAllKey = 10084;

    explicit RsoCoordinateStakeoutDlgC(RemoteStakeoutApplC* program);
    ~RsoCoordinateStakeoutDlgC() override { close(); }

    void loadPosition() override;
    void loadHeight() override;
    void clearHeight() override;
    void recompute() override;

protected:
    bool fieldsValid() override;
    LeafAdgC* reflectorField() override { return &reflectorHeight_; }

private:
    PointNoAdgC pointId_;
    DistanceAdgC reflectorHeight_;
    AngleDifferenceAdgC direction_;
    DistanceAdgC distance_;
    DistanceAdgC along_;
    DistanceAdgC across_;
    DistanceAdgC east_;
    DistanceAdgC north_;
    DistanceAdgC height_;
    AngleAdgC hz_;
    AngleAdgC v_;
    DistanceAdgC slopeLatched_;
    DistanceAdgC slopeCopy_;
    DistanceAdgC slope_;
    DistanceAdgC heightLatched_;
    AngleAdgC azimuth_;
    DistanceAdgC targetDistance_;
    CoordinateAdgC measuredEast_;
    CoordinateAdgC measuredNorth_;
    CoordinateAdgC measuredHeight_;
    CoordinateAdgC stationEast_;
    CoordinateAdgC stationNorth_;
    CoordinateAdgC stationHeight_;
    DistanceAdgC instrumentHeight_;
    CoordinateAdgC targetEast_;
    CoordinateAdgC targetNorth_;
    CoordinateAdgC targetHeight_;
    NumericAdgC ppm_;
    DistanceAdgC prismConstant_;
    StringAdgC reflector_;
};
