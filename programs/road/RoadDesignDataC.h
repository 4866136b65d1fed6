#pragma once
// The road design data: which method defines the current job's horizontal
// alignment, the counts and keys of its road records, copies of the records
// the dialogs browse, the element table and the vertical element table, the
// start and end of the alignment, the pile spacing, the stake-out values and
// the last chainage and offset computed. Its operations are the road design
// computations: the geometry of one element (which reads no state of the
// object and is static), the assembly of the horizontal alignment, the
// chainage lookups, the vertical alignment and the design point table.
//
// Every road record lives in the current job (system text 913). The element
// table holds at most 99 elements and its closing entry; a job with more
// element records is refused.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "programs/road/RoadDesignTypes.h"
#include "shell/resources/UIStringC.h"

class RoadDesignDataC {
public:
    enum LayoutModeT : std::int32_t { kNoLayout = 0, kByElements = 1, kByIntersections = 2 };
    // The browse modes: the record at the chainage, the one stored after or before it, the first, the last.
    enum BrowseModeT : int { kAtChainage = 0, kNext = 1, kPrevious = 2, kFirst = 3, kLast = 4 };
    // Codes of the computations.
    enum CodeT : int { kOk = 0, kFailed = 1, kPartialSpiral = 2, kOutOfRange = 3 };

    RoadDesignDataC();
    ~RoadDesignDataC();
    RoadDesignDataC(const RoadDesignDataC&) = delete;
    RoadDesignDataC& operator=(const RoadDesignDataC&) = delete;

    // Everything but the layout mode and the keys forgotten.
    void resetDesignData();
    void setLayoutMode(std::int32_t mode) { layoutMode_ = mode; }
    std::int32_t getLayoutMode() const { return layoutMode_; }
    // Elements first, then intersection points, else none.
    std::int32_t detectLayoutMode();

    // ---- Counting and browsing ----
    // The elements after the start point (the record count itself below two records).
    int countElementRecords();
    int countIntersectionRecords();
    int countRoadPoints();
    int countStakeResults();
    // 1 when a record was loaded into the current buffer.
    int browseElementAtChainage(double chainage, int mode);
    int browseVerticalAtChainage(double chainage, int mode);
    int loadFirstIntersection();
    int loadLastIntersection();
    int browseIntersection(int mode);
    int browseRoadPoints(int mode);
    int gotoRoadPoint(int index);
    void findRoadPointsAtChainage(double chainage, std::vector<FSRecordKeyT>& keys);
    int browseStakeResults(int mode);
    int gotoStakeResult(int index);
    void findStakeResultsAtChainage(double chainage, std::vector<FSRecordKeyT>& keys);
    // Deletes the records of the item type in the current job.
    static void deleteJobRecords(int itemType);

    // ---- Stake-out values ----
    void setTargetPoint(double x, double y, double height, bool withHeight);
    void getTargetPoint(double* x, double* y, double* height) const;
    // Index 0 is the chainage, kept with its "%.3lf" text.
    void setLayoutValue(double value, int index);
    void getLayoutValues(double* v0, double* v1, double* v2, double* v3, double* v4) const;
    void readMeasuredPoint();

    // ---- Geometry of one element ----
    static int straightPointAt(const RoadElementT& element, double s, double& x, double& y);
    static int arcPointAt(const RoadElementT& element, double s, double& x, double& y);
    static double arcAzimuthAt(const RoadElementT& element, double s);
    static int spiralPointAt(const RoadElementT& element, double s, double& x, double& y);
    static double spiralAzimuthAt(const RoadElementT& element, double s);
    static int exitSpiralEnd(const RoadElementT& element, double& x, double& y, double& azimuth);
    static int elementEnd(const RoadElementT& element, double& x, double& y, double& azimuth);
    static int offsetPoint(double x, double y, double azimuth, double offset, double& outX, double& outY,
                           double& outAzimuth);
    static double bearingBetween(double x1, double y1, double x2, double y2);
    static double distanceBetween(double x1, double y1, double x2, double y2);
    // The deflection at B of the points A, B, C (each X, Y and an ignored third value).
    static double deflectionAt(const double (&a)[3], const double (&b)[3], const double (&c)[3]);
    // x and y of a clothoid of parameter A^2 = R L at arc length s from its
    // zero-curvature point; 2 when the series does not converge within its terms.
    static int clothoidSeries(double s, double radius, double length, double& x, double& y);
    static int partialSpiralOrigin(const RoadElementT& element, double& x, double& y, double& azimuth,
                                   double& beyondEnd);
    static int partialSpiralEnd(const RoadElementT& element, double& x, double& y, double& azimuth);
    static int spiralPointOnElement(const RoadElementWorkT& work);
    static double spiralTangentAngle(double l, double parameterSquared);
    static void transitionShift(double x, double y, double tau, double radius, double& p, double& k);
    static void transitionShiftApprox(double length, double radius, double& p, double& k);
    static int curveAtIntersection(const IntersectionPointT& point, double& entryTangent, double& exitTangent,
                                   double& arcLength, double& totalLength);
    // X, Y and azimuth at a distance along any element kind; 0 or the code of the spiral.
    static int pointOnElement(const RoadElementT& element, double s, double& x, double& y, double& azimuth);

    // ---- Horizontal alignment ----
    int rechainElements();
    // Fills the table from the element records; the count of entries with the
    // closing one, 0 when there are none or more than the table holds.
    int loadElementTable(std::vector<RoadElementT>& table);
    void loadIntersectionPoints(std::vector<IntersectionPointT>& points);
    static int layoutByIntersections(std::vector<IntersectionPointT>& points, std::vector<RoadElementT>& table);
    int buildIntersectionLayout(std::vector<RoadElementT>& table);
    int prepareIntersectionTable();
    int scanElementRecords();
    void prepareNextElementStart();
    void prepareLayoutState();
    void resetAlignment();

    // ---- Chainage lookups ----
    static int pointAtChainage(const std::vector<RoadElementT>& table, double chainage, double& x, double& y,
                               double& azimuth);
    int findElementInTable(double chainage, RoadElementT& before, RoadElementT& after) const;
    int findElementInRecords(double chainage, RoadElementT& before, RoadElementT& after);
    double nearestTableElement(double x, double y) const;
    double nearestElementRecord(double x, double y);
    int designPointAt(double chainage, double offset, double& x, double& y, double& azimuth);
    int chainageAndOffsetOf(double x, double y);

    // ---- Vertical alignment ----
    static int expandVerticalAlignment(const std::vector<VerticalElementT>& points,
                                       std::vector<VerticalElementT>& elements);
    static int gradeLevel(const VerticalElementT& element, double chainage, double& height);
    static int parabolaLevel(const VerticalElementT& element, double chainage, double& height);
    static int circularCurveLevel(const VerticalElementT& element, double chainage, double& height);
    int loadVerticalAlignment();
    int levelAt(double chainage, double offset, double crossFall, double& height) const;
    int countVerticalRecords();
    void clearVerticalAlignment();
    int findVerticalExtremes();
    // The job's vertical points in storage order, as the expansion takes them.
    std::vector<VerticalElementT> readVerticalPoints(std::vector<FSRecordKeyT>* keys = nullptr);
    // A vertical alignment may be expanded: the first curve length 0, later ones 0 or more and a
    // point of length 0 after the first the last.
    static bool isVerticalListValid(const std::vector<VerticalElementT>& points);

    // ---- Stations and the design point table ----
    static int stationList(const double* keys, int keyCount, double spacing, std::vector<double>& stations);
    int loadPileSpacing();
    int updatePileSpacing(double spacing);
    struct WidthEntryT {
        double chainage = 0.0;
        double left = 0.0;
        double right = 0.0;
    };
    void loadWidths(std::vector<WidthEntryT>& entries);
    static void widthsAtStations(const std::vector<WidthEntryT>& widths, const std::vector<double>& stations,
                                 std::vector<float>& left, std::vector<float>& right);
    // The road points of the job computed and stored; the number stored.
    int computeDesignTable();
    // The same computation handing each point to the sink instead of storing it.
    template <class Sink> int computeDesignPoints(Sink&& sink);

    // ---- State read by the dialogs ----
    UIStringC roadJobName;
    double startChainage = roaddesign::kNoValue;
    double alignmentLength = roaddesign::kNoValue;
    double lastElementStartChainage = roaddesign::kNoValue;
    double endChainage = roaddesign::kNoValue;
    double pileSpacing = 0.0;
    double endX = roaddesign::kNoValue;
    double endY = roaddesign::kNoValue;
    double endAzimuth = roaddesign::kNoValue;
    std::int32_t elementRecordCount = 0;
    std::int32_t intersectionRecordCount = 0;
    std::int32_t widthRecordCount = 0;
    std::int32_t verticalRecordCount = 0;
    std::int32_t roadPointCount = 0;
    std::int32_t roadPointIndex = 0;
    std::int32_t stakeResultCount = 0;
    std::int32_t stakeResultIndex = 0;
    double lowestVerticalChainage = roaddesign::kNoValue;
    double highestVerticalChainage = roaddesign::kNoValue;
    double lastVerticalValue = roaddesign::kNoValue;

    FSRecordKeyT firstKey;
    FSRecordKeyT secondKey;
    FSRecordKeyT thirdKey;
    FSRecordKeyT currentKey;

    FSRoadDefC firstElement;
    FSRoadDefC lastElement;
    FSRoadDefC startElement;
    FSRoadDefC currentElement;
    FSRoadVDefC lowestVertical;
    FSRoadVDefC highestVertical;
    FSRoadVDefC currentVertical;
    FSRoadCrossDefC firstLastIntersection;
    FSRoadCrossDefC currentIntersection;
    FSRoadResC currentRoadPoint;
    FSStoResultC currentStakeResult;

    // The result of the last chainage-and-offset computation.
    double resultChainage = roaddesign::kNoValue;
    double resultOffset = roaddesign::kNoValue;
    double resultAzimuth = roaddesign::kNoValue;
    double resultRadius = roaddesign::kNoValue;

    double targetX = roaddesign::kNoValue;
    double targetY = roaddesign::kNoValue;
    double targetHeight = roaddesign::kNoValue;
    UIStringC chainageText;
    double layoutValues[5] = {};
    double measuredX = roaddesign::kNoValue;
    double measuredY = roaddesign::kNoValue;
    double measuredHeight = roaddesign::kNoValue;
    double measuredFourth = 0.0;
    double measuredHz = roaddesign::kNoValue;
    double measuredV = roaddesign::kNoValue;
    double fallbackX = roaddesign::kNoValue;
    double fallbackY = roaddesign::kNoValue;
    double fallbackHeight = roaddesign::kNoValue;
    std::int16_t orientationFace = 0;

    const std::vector<RoadElementT>& getElementTable() const { return elementTable_; }
    int getElementTableCount() const { return elementTableCount_; }
    const std::vector<VerticalElementT>& getVerticalTable() const { return verticalTable_; }

    // The name of the current job; every road query reads it.
    static UIStringC currentJobName();
    // The keys of the job's records of the item type in storage order.
    static std::vector<FSRecordKeyT> jobKeys(int itemType);
    static double chainageOfText(const char* text);
    static UIStringC chainageTextOf(double chainage);
    // The chainage as the 8-bit "%.3lf" text the records keep.
    static std::string narrowChainage(double chainage);

private:
    RoadElementT elementFromRecord(const FSRoadDefC& record) const;
    int browseByChainage(std::vector<FSRecordKeyT> keys, double chainage, int mode, bool vertical);

    std::int32_t layoutMode_ = kNoLayout;
    // Layout by intersection points: the table with its closing entry; elementTableCount_ excludes it.
    std::vector<RoadElementT> elementTable_;
    int elementTableCount_ = 0;
    std::vector<VerticalElementT> verticalTable_;
    std::vector<FSRecordKeyT> intersectionKeys_;
    int intersectionIndex_ = -1;
    std::vector<FSRecordKeyT> roadPointKeys_;
    std::vector<FSRecordKeyT> stakeResultKeys_;
};

template <class Sink> int RoadDesignDataC::computeDesignPoints(Sink&& sink)
{
    std::vector<RoadElementT> table;
    if (layoutMode_ == kByIntersections) {
        if (buildIntersectionLayout(table) != kOk) {
            return 0;
        }
    } else if (loadElementTable(table) == 0) {
        return 0;
    }
    std::vector<double> keys;
    keys.reserve(table.size());
    for (const RoadElementT& entry : table) {
        keys.push_back(entry.startChainage);
    }
    const bool withLevels = loadVerticalAlignment() == kOk;
    loadPileSpacing();
    std::vector<double> stations;
    stationList(keys.data(), static_cast<int>(keys.size()), pileSpacing, stations);
    std::vector<WidthEntryT> widths;
    loadWidths(widths);
    std::vector<float> left;
    std::vector<float> right;
    if (!widths.empty()) {
        widthsAtStations(widths, stations, left, right);
    }
    int stored = 0;
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const double chainage = stations[i];
        double x = 0.0;
        double y = 0.0;
        double azimuth = 0.0;
        if (pointAtChainage(table, chainage, x, y, azimuth) != kOk) {
            continue;
        }
        double height = 0.0;
        if (withLevels && levelAt(chainage, 0.0, 0.0, height) != kOk) {
            continue;
        }
        stored += sink(chainage, 0.0, x, y, height);
        if (!widths.empty()) {
            for (const double offset : {-std::fabs(static_cast<double>(left[i])),
                                        std::fabs(static_cast<double>(right[i]))}) {
                double edgeX = x;
                double edgeY = y;
                double edgeAzimuth = 0.0;
                offsetPoint(x, y, azimuth, offset, edgeX, edgeY, edgeAzimuth);
                stored += sink(chainage, offset, edgeX, edgeY, height);
            }
        }
    }
    return stored;
}
