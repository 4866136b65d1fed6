#pragma once
// The processors of free station and height transfer over a target
// measurement set: the comparison of one target's two faces, the station's
// plan position with its orientation, and the station height. They pick the
// targets, reduce the faces to one observation each, hand the station
// adjustments their rows (where -9999.0 stands for a missing value, both
// ways) and copy a solution back into their output record, which the owner
// sets before each call.
#include <cstdint>

#include "programs/setup/StationAdjustmentTypes.h"
#include "programs/setup/StationSolutionC.h"
#include "programs/setup/TargMeasSetC.h"

// The comparison of the two faces of one target: the differences and what was measured.
struct TargetMeasResultC : TargetFaceMeasC {
    enum StatusT : std::uint16_t { kUnusablePoint = 1, kFaceIOnly = 2, kFaceIIOnly = 4, kNotMeasured = 8 };
    TargetMeasResultC() : TargetFaceMeasC(1) {}
    std::uint16_t getStatus() const { return status; }
    void setStatusBits(std::uint16_t bits, bool on)
    {
        status = static_cast<std::uint16_t>(on ? status | bits : status & ~bits);
    }
    std::uint16_t status = 0;
};

class MeasSetProcessorIC {
public:
    // Entries from to to - 1 of the set; false at once without an output.
    virtual bool compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to, double heightOffset,
                         std::uint32_t flags) = 0;
    virtual bool isReady() const = 0;
    virtual ~MeasSetProcessorIC() = default;
    void setOutput(void* output) { output_ = output; }
    void* getOutput() const { return output_; }

protected:
    MeasSetProcessorIC() = default;
    void* output_ = nullptr;
};

// Compares the faces of entry from into a TargetMeasResultC; true when the
// target was measured and its point is usable.
class TargetMeasProcessorC : public MeasSetProcessorIC {
public:
    bool compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to, double heightOffset,
                 std::uint32_t flags) override;
    bool isReady() const override { return true; }
};

// The rows handed to a station adjustment, one per target not left out.
struct StationRowsT {
    RawObservationT raw[station_adjustment::kMaxTargets];
    ReducedObservationT reduced[station_adjustment::kMaxTargets];
    TargetPointT points[station_adjustment::kMaxTargets];
    int count = 0;
};

// Flags of the height computation.
enum HeightFlagsT : std::uint32_t { kHeightCompute = 1, kHeightRefused = 2, kZeroHeightUnknown = 4 };

// The rows of entries from to to - 1 that are not excluded; a known point
// Height gets heightOffset added, or with kZeroHeightUnknown a Height of
// exactly 0.0 counts as missing.
void buildStationRows(const TargMeasSetC& set, std::uint16_t from, std::uint16_t to, double instrumentHeight,
                      double heightOffset, std::uint32_t flags, StationRowsT& rows);
// The result flags of a station adjustment's result code.
std::uint16_t stationResultFlags(int code);

// East, North and orientation of a StationSolutionC from all targets.
class PlanPositionProcessorC : public MeasSetProcessorIC {
public:
    bool compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to, double heightOffset,
                 std::uint32_t flags) override;
    bool isReady() const override { return true; }

protected:
    // The plan adjustment; tests put a fake in its place.
    virtual int solve(StationRowsT& rows, EstimateT& east, EstimateT& north, EstimateT& orientation,
                      EstimateT& scale, ResidualT* directionResiduals, ResidualT* distanceResiduals);
};

// The height of a StationSolutionC at its East and North; flags must hold kHeightCompute and not kHeightRefused.
class HeightTransferProcessorC : public MeasSetProcessorIC {
public:
    bool compute(const TargMeasSetC* set, std::uint16_t from, std::uint16_t to, double heightOffset,
                 std::uint32_t flags) override;
    bool isReady() const override { return true; }

protected:
    // The height adjustment; tests put a fake in its place.
    virtual int solve(StationRowsT& rows, double stationEast, double stationNorth, EstimateT& height,
                      ResidualT* heightResiduals);
};
