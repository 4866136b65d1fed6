#pragma once
// The data of the free-station program: the station being determined, up to
// five target points with their face I and face II observations, the
// computed solution, the target chosen as orientation reference, the job and
// the three processors that compare the faces and compute plan position,
// orientation and height. It writes the result to the instrument (station
// and orientation) and stores the records of a free-station set-up.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/ProgramIds.h"
#include "programs/setup/AppJobAdapterC.h"
#include "programs/setup/MeasSetProcessors.h"
#include "programs/setup/StationSolutionC.h"
#include "programs/setup/TargMeasSetC.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class FSFieldbookItemC;

class FreeStationModelC {
public:
    static constexpr int kTargets = 5;
    static constexpr std::uint8_t kProgramId = program_id::kFreeStation;

    FreeStationModelC();
    FreeStationModelC(const FreeStationModelC&) = delete;
    FreeStationModelC& operator=(const FreeStationModelC&) = delete;

    // No targets, a fresh solution and reference, every entry cleared.
    void reset();
    // Compares the faces of the current target into targetResult.
    bool computeTargetResult();
    // East, North and orientation from the first targetCount entries.
    bool computePlanPosition();
    // The target of the longest mean slope distance becomes the orientation
    // reference, with its bearing from the computed station.
    bool chooseOrientationRef();
    // The station height at the computed position; a lowest target height at
    // or below 0 shifts all heights up for the adjustment.
    bool computeHeight();
    bool loadStationFromInstrument();
    bool loadJob();
    bool writeStationToInstrument();
    // The reference target, its bearing and the new Hz reading to the instrument.
    bool writeOrientation();
    // Orientation correction c and face flag f: Hz + c, plus a half turn when no face I observation exists.
    bool setInstrumentHz(double orientation, std::uint8_t anyFace);
    // Entries with a point id: the included ones first, then the excluded, each in its order; the
    // current target follows its entry.
    void moveExcludedLast();
    bool isComplete() const;

    // The records of a set-up; each is stamped with the job, the ids given, the time and flag 0.
    bool storeStation(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeTargetPoint(int index, std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeStationResult(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeResidual(int index, std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeOrientationTarget(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeOrientationMeasurement(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);
    bool storeOrientationResult(std::uint8_t applicationId, std::uint8_t subId, FSRecordKeyT* key = nullptr);

    // The current target's index, held within the five entries.
    int boundedCurrentTarget() const { return currentTarget < kTargets ? currentTarget : kTargets - 1; }
    TargetMeasEntryC& currentEntry() { return entries[boundedCurrentTarget()]; }
    // Tests compute through fakes of the adjustments; null puts the model's own processor back.
    void useProcessors(PlanPositionProcessorC* plan, HeightTransferProcessorC* height);

    std::uint16_t currentTarget = 0;
    std::uint16_t targetCount = 0;
    TargetMeasResultC targetResult;
    StationSolutionC solution;
    // The orientation reference.
    UIStringC refPointId;
    UIStringC refCode;
    std::uint16_t refIndex = 0;
    // Bearing from the station to the reference target.
    double refAzimuth;
    // 1 when some target has a face I observation.
    std::uint8_t anyFaceI = 1;
    TargMeasSetC targets;
    PointSearchRequestC pointSearch;
    UIStringC jobName;
    // The target being entered.
    UIStringC targetId;
    UIStringC targetCode;
    double targetPointEast = 0.0;
    double targetPointNorth = 0.0;
    double targetPointHeight = 0.0;
    DateTimeC timeStamp;
    // 1: a point search was started for a target; its result is taken at the next start.
    std::uint8_t searchPending = 0;
    // 1: the added target's point record is still to be stored with its first record.
    std::uint8_t storeTargetPending = 0;
    // 1: a target was added; its first kept observation counts it.
    std::uint8_t newTargetPending = 0;
    AppJobAdapterC job;
    TargetMeasProcessorC targetProcessor;
    PlanPositionProcessorC planProcessor;
    HeightTransferProcessorC heightProcessor;
    TargetMeasEntryC entries[kTargets];
    // 1: the surveyor changed station data; leaving asks first.
    std::uint8_t dataChanged = 0;
    // 1: the current target's observations were discarded to be measured again.
    std::uint8_t targetCleared = 0;

private:
    void resetReference();
    void stamp(FSFieldbookItemC& record, std::uint8_t applicationId, std::uint8_t subId) const;
    // The reference target's entry.
    const TargetMeasEntryC& referenceEntry() const { return entries[refIndex < kTargets ? refIndex : 0]; }

    PlanPositionProcessorC* plan_ = &planProcessor;
    HeightTransferProcessorC* height_ = &heightProcessor;
};
