// The station adjustments take whatever a free-station or height-transfer
// set holds: arbitrary observation sets, from plausible field values to
// missing, extreme and non-finite ones, must give one of the computation's
// result codes without leaving their arrays. The first byte chooses the
// count, the mode, the computation and whether the observations come reduced;
// each value then starts with a tag byte: 0xFF missing, 0xFE eight raw bytes,
// anything else two bytes scaled to the value's kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "programs/setup/HeightAdjustment.h"
#include "programs/setup/PlanAdjustment.h"

namespace {

using station_adjustment::kMissing;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        return position_ < size_ ? data_[position_++] : 0;
    }
    // A value of the kind's range: the step is the range's resolution.
    double value(double step, double offset)
    {
        const std::uint8_t tag = byte();
        if (tag == 0xFF) {
            return kMissing;
        }
        if (tag == 0xFE) {
            double raw = 0.0;
            std::uint8_t bytes[sizeof raw] = {};
            for (std::uint8_t& b : bytes) {
                b = byte();
            }
            std::memcpy(&raw, bytes, sizeof raw);
            return raw;
        }
        const std::uint8_t high = byte();
        const auto number = static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | byte()));
        return offset + number * step;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

bool isResultCode(int code)
{
    switch (code) {
    case kStationTooFewObservations:
    case kStationUnusableGeometry:
    case kStationSolved:
    case kStationTwoSolutions:
    case kStationNoStartingValues:
    case kStationSingular:
    case kStationNoConvergence:
    case kStationTargetsCoincide:
    case kStationAtTarget: return true;
    default: return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    const std::uint8_t setup = in.byte();
    // Up to twelve targets, so that the refusal of more than ten is reached too.
    const int count = (setup & 0x0F) % 13;
    const int mode = (setup >> 4) & 1;
    const bool height = (setup & 0x20) != 0;
    const int reducedFlag = (setup >> 6) & 1;
    constexpr int kSlots = 12;
    RawObservationT raw[kSlots];
    ReducedObservationT reduced[kSlots];
    TargetPointT targets[kSlots];
    for (int j = 0; j < kSlots; ++j) {
        raw[j].hz = in.value(1e-4, 3.2);
        raw[j].v = in.value(1e-4, 3.2);
        raw[j].slopeDistance = in.value(0.01, 300.0);
        raw[j].instrumentHeight = in.value(1e-3, 1.5);
        raw[j].targetHeight = in.value(1e-3, 1.5);
        raw[j].distanceScaled = in.byte() & 1;
        raw[j].refraction = in.value(1e-5, 0.13);
        raw[j].firstDistancePpm = in.value(0.01, 0.0);
        raw[j].secondDistancePpm = in.value(0.01, 0.0);
        reduced[j].hz = in.value(1e-4, 3.2);
        reduced[j].horizontalDistance = in.value(0.01, 300.0);
        reduced[j].heightDifference = in.value(1e-3, 0.0);
        targets[j].east = in.value(0.01, 1000.0);
        targets[j].north = in.value(0.01, 2000.0);
        targets[j].height = in.value(1e-3, 100.0);
    }
    EstimateT east{in.value(0.01, 1000.0), kMissing};
    EstimateT north{in.value(0.01, 2000.0), kMissing};
    EstimateT orientation{in.value(1e-4, 3.2), kMissing};
    EstimateT scale{in.value(1e-6, 1.0), kMissing};
    double secondEast = kMissing;
    double secondNorth = kMissing;
    double secondOrientation = kMissing;
    ResidualT directions[kSlots];
    ResidualT distances[kSlots];
    int code = 0;
    if (height) {
        EstimateT station{kMissing, kMissing};
        code = computeStationHeight(reducedFlag, raw, reduced, targets, count, east.value, north.value, station,
                                    directions, 0.025, mode);
    } else {
        code = computePlanPosition(reducedFlag, raw, reduced, targets, count, east, north, orientation, secondEast,
                                   secondNorth, secondOrientation, scale, directions, distances, 0.025, mode);
    }
    resetPlanAdjustmentStorage();
    resetHeightAdjustmentStorage();
    if (!isResultCode(code)) {
        std::abort();
    }
    return 0;
}
