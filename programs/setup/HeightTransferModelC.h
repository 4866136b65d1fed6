#pragma once
// The data of the height-transfer program: up to five targets of known
// height measured in one or two faces, the station being given its height,
// the processors that compare the faces and compute the height, and the
// flags that tell the measuring dialog how to open next. It stores the
// program's target, result and residual records.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/MeasSetProcessors.h"
#include "programs/setup/StationSolutionC.h"
#include "programs/setup/TargMeasSetC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class HeightTransferModelC {
public:
    static constexpr int kTargets = 5;
    static constexpr std::uint8_t kProgramId = program_id::kHeightTransfer;
    // What addTarget found.
    enum AddResultT : int { kListFull = -1, kNewTarget = 0, kMeasuredTarget = 1, kStationPoint = 2 };

    HeightTransferModelC();
    HeightTransferModelC(const HeightTransferModelC&) = delete;
    HeightTransferModelC& operator=(const HeightTransferModelC&) = delete;

    // No targets, a fresh solution, every entry cleared.
    void reset();
    // Compares the faces of the current target into targetResult.
    bool computeTargetResult();
    // The station height from the targets so far; the lowest target height
    // below 0 shifts all heights up for the adjustment.
    bool computeHeight();
    // The station id is usable and the instrument height known and not negative.
    bool isStationValid() const;
    // The current target has a usable id and a known Height, and the target height is not negative.
    bool isCurrentTargetValid() const;
    // Makes the point the current target: a new one, one already in the list,
    // refused as the station point or because five targets are in the list.
    int addTarget(const UIStringC& id, double east, double north, double height);

    // The result record and one residual record per target, program 123; true when all were stored.
    bool storeAll();
    bool storeResult(std::uint8_t applicationId, std::uint8_t subId);
    bool storeTargetPoint(int index, std::uint8_t applicationId, std::uint8_t subId);
    bool storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId);
    // The current target's index, held within the five entries.
    int boundedCurrentTarget() const { return currentTarget < kTargets ? currentTarget : kTargets - 1; }
    TargetMeasEntryC& currentEntry() { return entries[boundedCurrentTarget()]; }

    std::uint16_t currentTarget = 0;
    std::uint16_t targetCount = 0;
    TargetMeasResultC targetResult;
    StationSolutionC solution;
    TargMeasSetC targets;
    PointSearchRequestC pointSearch;
    // 1: a point search was started; its result is taken over at the next start.
    std::uint8_t searchPending = 0;
    // 1: the current target was added and has no observation yet; its first one raises targetCount.
    std::uint8_t newTargetPending = 0;
    // 1: the current target was in the list already.
    std::uint8_t existingTarget = 0;
    // 1: the measuring dialog measures the current target again.
    std::uint8_t remeasure = 0;
    // 1: the measuring dialog numbers the next target as targetCount + 1.
    std::uint8_t newTargetNumbering = 0;
    // 1: the station is checked when the first measurement arrives.
    std::uint8_t checkStationPending = 1;
    // 1: some observation was kept.
    std::uint8_t anyMeasured = 0;
    // The face (status 122) of the observation that is repeated or completed.
    std::uint16_t remeasureFace = 0;
    // The instrument's station point, which may not be a target.
    UIStringC stationPointId;
    double stationPointEast;
    double stationPointNorth;
    double stationPointHeight;
    // The target being entered.
    UIStringC targetId;
    UIStringC targetCode;
    double targetPointEast;
    double targetPointNorth;
    double targetPointHeight;
    DateTimeC timeStamp;
    // 1 from the quick-function menu, 2 from set station.
    std::uint32_t startMode = 1;
    // 1: a search take-over that found no record still checks the typed id.
    std::uint32_t typedIdFlag = 0;
    TargetMeasProcessorC targetProcessor;
    HeightTransferProcessorC heightProcessor;
    TargetMeasEntryC entries[kTargets];
};

// Set while the point record of a newly added target is still to be stored with its first recorded observation.
extern std::uint8_t targetRecordPending;
