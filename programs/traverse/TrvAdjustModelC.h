#pragma once
// The traverse adjustment program's model: the traverse information that its
// first-station and last-station dialogs fill, the summary of the last run,
// and the run itself, which reads the job's averaged sets-of-angles results,
// adjusts the traverse (TrvAdjustment.h) and stores the adjusted points, also
// as fixed points coded "TraversAdjust", and the summary in the job.
#include <cstdint>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "jobdb/ProgramIds.h"
#include "programs/traverse/TrvAdjustment.h"
#include "shell/resources/UIStringC.h"

class FSFixedPointC;

class TrvAdjustModelC {
public:
    static constexpr std::uint8_t kProgramId = program_id::kTraverse;
    // The code and text of every adjusted point.
    static constexpr const char* kAdjustCode = "TraversAdjust";

    TrvAdjustModelC() = default;

    FSTrvInfoC& getInfo() { return info_; }
    const FSTrvResultC& getResult() const { return result_; }
    const UIStringC& getJobName() const { return jobName_; }
    void setJobName(const UIStringC& name) { jobName_ = name; }
    // The job name as the records carry it, at most 16 characters.
    void getJobText(char (&job)[17]) const;

    static double azimuth(double north1, double east1, double north2, double east2);
    static double distance(double north1, double east1, double north2, double east2);
    static double radiansToDms(double angle);

    // The job's first fixed point of that id whose record flag is clear ("*" makes the id a pattern).
    bool findFixedPoint(const char* pointId, FSFixedPointC& point) const;
    // Whether any averaged result of the job was measured at a station of that id.
    bool isStation(const char* pointId) const;
    // The backsight and foresight results at the current station reached from the previous point.
    bool findLeg(const char* previous, const char* current, FSRecordKeyT& backsight, FSRecordKeyT& foresight) const;
    // The run: false, with nothing deleted or stored, when the traverse does
    // not end on the closing point or records go to the serial interface.
    bool adjust();
    // Stores the record and the fixed point of the same id with the code; false when the record was not stored.
    bool storeAdjustedPoint(FSTrvAdjustmentC& point);
    // Every information, adjusted-point and summary record of the job.
    void deletePreviousResults();
    bool storeSummary();

    // Status 76 set: records go to the serial interface, and a run would lose the job's previous results.
    static bool isRecordingToInterface();

private:
    void loadObservations(std::vector<TrvObservationT>& observations, std::vector<FSRecordKeyT>* keys) const;
    TrvTraverseT traverseFromInfo() const;
    void stamp(FSFieldbookItemC& record) const;

    FSTrvInfoC info_;
    FSTrvResultC result_;
    UIStringC jobName_;
    // The known points of the run, whose fixed points an adjusted point may replace.
    std::vector<std::string> knownPointIds_;
    bool keptPointReported_ = false;
};
