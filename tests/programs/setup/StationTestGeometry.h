#pragma once
// Observations generated from a known station: the directions (bearing minus
// orientation) and horizontal distances to known targets, as the station
// computations receive them.
#include <cmath>
#include <vector>

#include "programs/setup/StationAdjustmentTypes.h"

namespace setuptest {

struct StationT {
    double east;
    double north;
    double orientation;
};

inline double bearingTo(const StationT& station, const TargetPointT& target)
{
    const double bearing = std::atan2(target.east - station.east, target.north - station.north);
    return bearing < 0.0 ? bearing + station_adjustment::kTwoPi : bearing;
}

inline double distanceTo(const StationT& station, const TargetPointT& target)
{
    return std::hypot(target.east - station.east, target.north - station.north);
}

// The direction as the circle reads it, in [0, 2π).
inline double directionTo(const StationT& station, const TargetPointT& target)
{
    double direction = bearingTo(station, target) - station.orientation;
    while (direction < 0.0) {
        direction += station_adjustment::kTwoPi;
    }
    return direction;
}

inline ReducedObservationT observe(const StationT& station, const TargetPointT& target, bool withDistance = true)
{
    ReducedObservationT observation;
    observation.hz = directionTo(station, target);
    observation.horizontalDistance = withDistance ? distanceTo(station, target) : station_adjustment::kMissing;
    return observation;
}

inline std::vector<ReducedObservationT> observeAll(const StationT& station, const std::vector<TargetPointT>& targets)
{
    std::vector<ReducedObservationT> observations;
    for (const TargetPointT& target : targets) {
        observations.push_back(observe(station, target));
    }
    return observations;
}

// A raw observation without ppm corrections; the direction stays missing.
inline RawObservationT rawObservation(double zenith, double slopeDistance, double instrumentHeight,
                                      double targetHeight, double refraction)
{
    RawObservationT raw;
    raw.v = zenith;
    raw.slopeDistance = slopeDistance;
    raw.instrumentHeight = instrumentHeight;
    raw.targetHeight = targetHeight;
    raw.refraction = refraction;
    raw.firstDistancePpm = raw.secondDistancePpm = 0.0;
    return raw;
}

inline TargetPointT point(double east, double north, double height = station_adjustment::kMissing)
{
    return TargetPointT{east, north, height};
}

} // namespace setuptest
