#pragma once
// What a station computation gives for one station: the station with its
// standard deviations, one residual group per computed target and the
// result flags of the last computation. Missing values are the no-value double.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/FieldUnits.h"

struct StationResidualsT {
    double residualHz = field_units::kNoValue;
    double residualDist = field_units::kNoValue;
    // residualHz times the target's mean slope distance.
    double residualCross = field_units::kNoValue;
    double residualHeight = field_units::kNoValue;
};

class StationSolutionC {
public:
    static constexpr int kTargets = 5;
    // Result flags of a computation; only kSolved is a solution.
    enum ResultFlagT : std::uint16_t {
        kOtherFailure = 1,
        kTooFewRows = 2,
        kSingular = 4,
        kNoConvergence = 8,
        kNoStartingValues = 16,
        kTargetsCoincide = 32,
        kStationAtTarget = 64,
        kSolved = 128,
        kTwoSolutions = 256,
    };

    std::uint16_t getResultFlags() const { return resultFlags; }
    void setResultFlagBits(std::uint16_t bits, bool on)
    {
        resultFlags = static_cast<std::uint16_t>(on ? resultFlags | bits : resultFlags & ~bits);
    }

    UIStringC stationId;
    UIStringC stationCode;
    double east = field_units::kNoValue;
    double north = field_units::kNoValue;
    double height = field_units::kNoValue;
    double instrumentHeight = field_units::kNoValue;
    // Turns the instrument's Hz reading into a bearing.
    double orientation = field_units::kNoValue;
    double sigmaEast = field_units::kNoValue;
    double sigmaNorth = field_units::kNoValue;
    double sigmaHeight = field_units::kNoValue;
    double sigmaOrientation = field_units::kNoValue;
    StationResidualsT residuals[kTargets];
    std::uint16_t resultFlags = 0;
};
