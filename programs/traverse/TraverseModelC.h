#pragma once
// The closure and adjustment of the traverse measured so far: from the job's
// station records and the four reference points (start point, start azimuth
// point, closing point, closing azimuth point) the angular misclosure, the
// misclosures in East, North and height, the linear misclosure, the precision
// ratios and the scale; then, by the compass rule, the transit rule or a
// similarity transformation, adjusted coordinates for every new station and
// every point measured from one, stored as the job's "C" points.
//
// Angles are radians (bearings clockwise from North), lengths metres; the
// no-value double marks what is not set. The misclosures of the result are
// corrections (known minus computed); the stored record and the result screen
// carry East, North and height with the opposite sign.
#include <cstdint>
#include <vector>

#include "programs/traverse/HelmertTransformC.h"
#include "programs/traverse/TraPointC.h"
#include "programs/traverse/TraStationInfoC.h"
#include "programs/traverse/TraverseJob.h"
#include "shell/resources/UIStringC.h"

// The result block of the closure.
struct TraverseResultC {
    std::int32_t stationCount = 0;
    std::int32_t legCount = 0;
    std::int32_t newPointCount = 0;
    double totalLength = HUGE_VAL;
    double heightPrecisionRatio = HUGE_VAL;
    double positionPrecisionRatio = HUGE_VAL;
    double linearMisclosure = HUGE_VAL;
    double angularMisclosure = HUGE_VAL;
    double misclosureEast = HUGE_VAL;
    double misclosureNorth = HUGE_VAL;
    double heightMisclosure = HUGE_VAL;
    double scale = HUGE_VAL;
    double sumAbsDE = HUGE_VAL;
    double sumAbsDN = HUGE_VAL;
    std::uint8_t coordinatesAdjustable = 1;
    std::uint8_t heightsAdjustable = 1;
    UIStringC startPointId;
    UIStringC endPointId;
    UIStringC traverseName;

    void reset() { *this = TraverseResultC(); }
    // A computation result record in the current job, with East, North and height misclosure negated.
    bool storeResult() const;
    // The job's newest computation result into the block; false when the job holds none.
    bool loadLastResult();
};

class TraverseModelC {
public:
    enum PointKindT : int { kStartPoint = 1, kStartAzimuthPoint = 2, kClosingPoint = 4, kClosingAzimuthPoint = 8 };
    enum MethodT : std::int32_t { kCompass = 0, kTransit = 1, kHelmert2D = 2 };
    enum HeightDistributionT : std::int32_t { kNoDistribution = 0, kEqually = 1, kByDistance = 2 };
    enum ScaleChoiceT : std::int32_t { kApplyScale = 0, kKeepDistances = 1 };
    enum TraverseTypeT : std::int32_t {
        kConnected = 0,
        kConnectedWithoutAzimuth = 1,
        kClosedLoop = 2,
        kNotClosable = 3,
    };
    // An adjusted point's id is this prefix before the measured id.
    static constexpr const char* kAdjustedPrefix = "C";

    static TraverseModelC& getInstance();
    TraverseModelC();

    // The points and parameters as at construction; the similarity transformation stays.
    void reset();

    // Kinds 1, 2, 4 and 8; null (nothing set) for any other.
    TraPointC* getPoint(int kind);
    void setPoint(const TraPointC& point, int kind);
    bool getUseStartAzimuth() const { return useStartAzimuth_ != 0; }
    void setUseStartAzimuth(bool use) { useStartAzimuth_ = use ? 1 : 0; }
    std::int32_t getMethod() const { return method_; }
    void setMethod(std::int32_t method) { method_ = method; }
    std::int32_t getHeightDistribution() const { return heightDistribution_; }
    void setHeightDistribution(std::int32_t distribution) { heightDistribution_ = distribution; }
    std::int32_t getScaleChoice() const { return scaleChoice_; }
    void setScaleChoice(std::int32_t choice) { scaleChoice_ = choice; }
    std::int32_t getTraverseType() const { return traverseType_; }
    // Connected at both ends (types 0 and 1).
    bool isConnected() const { return traverseType_ == kConnected || traverseType_ == kConnectedWithoutAzimuth; }
    TraverseResultC& getResult() { return result_; }
    const HelmertTransformC& getTransformation() const { return transformation_; }

    // The current job's station records in storage order (those that load).
    static std::vector<TraStationInfoC> loadStations();

    // Closure of the job's stations, or of the given ones; false when no start azimuth can be formed
    // while the coordinates could be closed.
    bool computeClosure();
    bool computeClosure(const std::vector<TraStationInfoC>& stations);
    bool computeAngularMisclosureAndScale(const std::vector<TraStationInfoC>& stations);
    bool computeStartAzimuth(const std::vector<TraStationInfoC>& stations, double& azimuth) const;
    double getAngleCorrection() const;
    void getCoordinateCorrection(double legDistance, double dE, double dN, double& corrE, double& corrN) const;
    double getHeightCorrection(double legDistance) const;
    // The leg from the previous to the current station: the mean of both measurements where both exist.
    static double getLegDistance(const TraStationInfoC& previous, const TraStationInfoC& current);
    static double getLegHeightDifference(const TraStationInfoC& previous, const TraStationInfoC& current);

    // One new station of the adjustment: the point and the azimuth from it to its backsight.
    struct AdjustedStationT {
        TraPointC point;
        double backsightAzimuth = HUGE_VAL;
        bool stored = true; // false for the known closing point
    };
    // The adjusted stations in the order of the records, the start point first; false without a start azimuth.
    bool computeAdjustedStations(const std::vector<TraStationInfoC>& stations,
                                 std::vector<AdjustedStationT>& adjusted) const;
    // Adjusts the job's stations and stores them and their measured points; false (nothing stored)
    // without a start azimuth.
    bool applyAdjustment();
    // The points measured from the station (program 89, code 4, under the station's orientation).
    void storeMeasuredPoints(const TraStationInfoC& station, const TraPointC& adjustedStation,
                             double backsightAzimuth) const;
    // A measured point from the station: the measurement's Hz, V and slope distance reduced with the
    // corrections it was measured under.
    TraPointC computeMeasuredPoint(const TraPointC& station, double orientationCorrection, double hz, double v,
                                   double slopeDistance, int face, double targetHeight,
                                   const traverse::SightCorrectionsT& corrections) const;
    bool storeAdjustedPoint(const TraPointC& point) const;
    // "C" and the id; empty when that does not fit 16 characters.
    static UIStringC makeAdjustedPointId(const UIStringC& pointId);
    bool storeResult() const { return result_.storeResult(); }
    bool loadLastResult() { return result_.loadLastResult(); }

    // Angular closure possible: a start azimuth (point or flag) and start, closing and closing azimuth point.
    bool isAngularClosurePossible() const;
    // Closing on the foresight: no closing point, a closing azimuth point.
    bool isClosingOnForesight() const;
    // The closing point, else the closing azimuth point; null for none.
    const TraPointC* getEndPoint() const;

private:
    std::int32_t classify() const;
    bool startEqualsEnd() const;

    TraPointC points_[4];
    TraverseResultC result_;
    std::uint8_t useStartAzimuth_ = 0;
    std::int32_t method_ = kCompass;
    std::int32_t heightDistribution_ = kEqually;
    std::int32_t scaleChoice_ = kApplyScale;
    std::int32_t traverseType_ = kConnected;
    HelmertTransformC transformation_;
    char jobName_[18] = {};
};
