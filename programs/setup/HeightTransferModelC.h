#pragma once
// Stand-in until the height-transfer program is built: the members its result, face, station, existing-height and coordinate-view dialogs use, and the storing of its records.
// The data of the height-transfer program: up to five targets in one or two
// faces, the station being given its height and the flags that tell the
// measuring dialog how to open next.
#include <cstdint>

#include "programs/setup/StationSolutionC.h"
#include "programs/setup/TargMeasSetC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class HeightTransferModelC {
public:
    static constexpr int kTargets = 5;
    static constexpr std::uint8_t kProgramId = 123;

    HeightTransferModelC();
    HeightTransferModelC(const HeightTransferModelC&) = delete;
    HeightTransferModelC& operator=(const HeightTransferModelC&) = delete;

    // The result record and one residual record per measured target, program 123; true when all were stored.
    bool storeAll();
    bool storeResult(std::uint8_t applicationId, std::uint8_t subId);
    bool storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId);
    // The current target's index, held within the five entries.
    int boundedCurrentTarget() const { return currentTarget < kTargets ? currentTarget : kTargets - 1; }

    std::uint16_t currentTarget = 0;
    std::uint16_t targetCount = 0;
    StationSolutionC solution;
    TargMeasSetC targets;
    // 1: the next stored observation raises targetCount.
    std::uint8_t newTargetPending = 0;
    // 1: the measuring dialog goes on with the current target (its other face).
    std::uint8_t existingTarget = 0;
    // 1: the measuring dialog measures the current target again.
    std::uint8_t remeasure = 0;
    // 1: the measuring dialog numbers the next target as targetCount + 1.
    std::uint8_t newTargetNumbering = 0;
    // The face (status 122) of the observation that is repeated or completed.
    std::uint16_t remeasureFace = 0;
    UIStringC stationPointId;
    double stationPointEast = field_units::kNoValue;
    double stationPointNorth = field_units::kNoValue;
    double stationPointHeight = field_units::kNoValue;
    // The target being entered: the point the last point search found.
    UIStringC targetId;
    UIStringC targetCode;
    double targetPointEast = field_units::kNoValue;
    double targetPointNorth = field_units::kNoValue;
    double targetPointHeight = field_units::kNoValue;
    DateTimeC timeStamp;
    // 1 from the quick-function menu, 2 from set station.
    std::uint32_t startMode = 1;
    TargetMeasEntryC entries[kTargets];
};
