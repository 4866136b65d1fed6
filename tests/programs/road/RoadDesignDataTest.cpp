// The road design data over a job: element records counted, browsed by their
// chainage texts and chained again after an edit, the element table, the
// chainage and offset of points beside every element kind and back (by
// elements and by intersection points), the lookups at the ends, the
// vertical alignment read from the job, and the design point table stored as
// road points with its edges, heights and refusals.
#include <cmath>
#include <vector>

#include "appsvc/RecordSavers.h"
#include "jobdb/FSStorageManagerC.h"
#include "RoadDesignTestSupport.h"

namespace {

using namespace roadtest;
using D = RoadDesignDataC;

// Writes element, intersection, vertical, width and road point records into a test job and checks
// what the design data object computes from them. The records are the shared state: the road
// helper writes them, and the object reads them back through its load, scan, browse and compute
// calls. After the job changes, the tables have to be loaded or prepared again before points or
// heights are asked for. Many checks go both ways, from chainage and offset to coordinates and
// back. Return values differ by call: some give 0 for success, the browsing ones give 1 for a
// record found, and others give a count.
class RoadDesignData : public RoadDesignTest {};

TEST_F(RoadDesignData, ElementRecordsAreCountedBrowsedAndChainedAgain)
{
    D data;
    // An empty job counts 0. The start point alone counts 1, and so do the start point and one
    // element, so a count of 1 does not prove that there is an element.
    EXPECT_EQ(data.countElementRecords(), 0);
    EXPECT_EQ(data.detectLayoutMode(), D::kNoLayout);
    road.start(100.0, 5000.0, 3000.0, 0.0);
    EXPECT_EQ(data.countElementRecords(), 1) << "the start point alone";
    road.straight(50.0);
    EXPECT_EQ(data.countElementRecords(), 1);
    road.arc(200.0, 40.0, RoadElementT::kRight);
    road.straight(30.0);
    EXPECT_EQ(data.countElementRecords(), 3);
    EXPECT_EQ(data.detectLayoutMode(), D::kByElements);

    // The chainages add up from the start: 100 + 50 = 150 for the arc, + 40 = 190 for the last
    // straight, + 30 = 220 for the end.
    ASSERT_EQ(data.scanElementRecords(), 1);
    EXPECT_EQ(data.startChainage, 100.0);
    EXPECT_EQ(data.lastElementStartChainage, 190.0);
    EXPECT_EQ(data.endChainage, 220.0);
    // Browsing compares the stored text exactly.
    EXPECT_EQ(data.browseElementAtChainage(150.0, D::kAtChainage), 1);
    EXPECT_EQ(data.currentElement.getElementType(), FSRoadDefC::kCurve);
    // 150.0004 would print as 150.000 with three decimals, yet it finds nothing: the asked value
    // is not rounded to the stored precision first.
    EXPECT_EQ(data.browseElementAtChainage(150.0004, D::kAtChainage), 0);
    EXPECT_EQ(data.browseElementAtChainage(150.0, D::kNext), 1);
    EXPECT_STREQ(data.currentElement.getStartChainageText(), "190.000");
    EXPECT_EQ(data.browseElementAtChainage(190.0, D::kNext), 0) << "nothing after the last";
    EXPECT_EQ(data.browseElementAtChainage(100.0, D::kPrevious), 0) << "the first goes back to the start point itself";
    // No record lies at chainage 0; kFirst still finds the first element, the straight of 50 m,
    // and not the start point.
    ASSERT_EQ(data.browseElementAtChainage(0.0, D::kFirst), 1);
    EXPECT_EQ(data.currentElement.getLength(), 50.0);

    // Lengthening the first element moves every later one and rewrites their chainages.
    FSRoadDefC first;
    // The second key belongs to the first element, because the start point occupies the job's
    // first record.
    ASSERT_TRUE(first.load(data.secondKey));
    first.setLength(60.0);
    ASSERT_TRUE(first.replace());
    // Replacing the record changes that record's length only. The later ones keep their old
    // chainages and coordinates until this call carries the extra 10 m through them.
    ASSERT_EQ(data.rechainElements(), 0);
    const std::vector<FSRoadDefC> records = road.records();
    // Four records: the start point at index 0, then the three elements. The arc at index 2 now
    // runs from 100 + 60 = 160 to 200, and with azimuth 0 its start lies at North 5000 + 60.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_STREQ(records[2].getStartChainageText(), "160.000");
    EXPECT_STREQ(records[2].getChainageText(), "200.000");
    EXPECT_NEAR(records[2].getStartNorth(), 5060.0, 1e-9);
    EXPECT_STREQ(records[3].getStartChainageText(), "200.000");

    // The table, and where the next element begins.
    std::vector<RoadElementT> table;
    ASSERT_EQ(data.loadElementTable(table), 4) << "three elements and the end";
    EXPECT_EQ(table.back().kind, RoadElementT::kEnd);
    // The end row carries the chainage where the road stops: 100 + 60 + 40 + 30 = 230.
    EXPECT_EQ(table.back().startChainage, 230.0);
    data.setLayoutMode(D::kByElements);
    data.prepareLayoutState();
    // The running start is one shared instance, filled by prepareLayoutState from the layout just
    // selected, so it is read after that call.
    const RoadRunningStartT& running = RoadRunningStartT::instance();
    EXPECT_EQ(running.chainage, 230.0);
    EXPECT_EQ(running.elementNumber, 3.0);
    EXPECT_NEAR(running.north, table.back().x, 1e-9);
    // Only the arc turns the direction: 40 m on radius 200 gives 0.2 rad, and the last straight
    // keeps it.
    EXPECT_NEAR(running.azimuth, 40.0 / 200.0, 1e-12);
}

// Converts chainage and offset to coordinates and back on straights, arcs and spirals, turning
// right and left. The two directions check each other, so no coordinates have to be written down
// as expected values.
TEST_F(RoadDesignData, PointsBesideEveryElementKindGiveTheirChainageAndOffsetBack)
{
    road.start(1000.0, 5000.0, 3000.0, 0.3);
    road.straight(80.0);
    // Each spiral begins with the radius of the element before it and ends with that of the one
    // after, the entered infinite radius standing for a straight, so the curvature does not jump
    // at the joints.
    road.spiral(roaddesign::kEnteredInfiniteRadius, 400.0, 60.0, RoadElementT::kRight);
    road.arc(400.0, 100.0, RoadElementT::kRight);
    road.spiral(400.0, 1000.0, 50.0, RoadElementT::kRight);
    road.spiral(1000.0, roaddesign::kEnteredInfiniteRadius, 40.0, RoadElementT::kRight);
    road.straight(50.0);
    road.spiral(roaddesign::kEnteredInfiniteRadius, 300.0, 50.0, RoadElementT::kLeft);
    road.spiral(300.0, 800.0, 40.0, RoadElementT::kLeft);
    road.arc(800.0, 60.0, RoadElementT::kLeft);
    D data;
    data.setLayoutMode(D::kByElements);
    std::vector<RoadElementT> table;
    // Nine elements and the end row.
    ASSERT_EQ(data.loadElementTable(table), 10);
    // The bound leaves out the end row, which is no element to take points on.
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const RoadElementT& element = table[i];
        // The samples stay inside the element, away from the joints where two elements meet. For
        // the arc, which starts at 1140 and is 100 m long, they are 1165, 1190 and 1215.
        for (const double part : {0.25, 0.5, 0.75}) {
            for (const double offset : {-5.0, 0.0, 7.5}) {
                const double chainage = element.startChainage + part * element.length;
                double x = 0.0;
                double y = 0.0;
                double azimuth = 0.0;
                ASSERT_EQ(data.designPointAt(chainage, offset, x, y, azimuth), 0) << i;
                // Takes only the coordinates; the answer is left in the result members of data,
                // which the next call overwrites.
                ASSERT_EQ(data.chainageAndOffsetOf(x, y), 0) << i << " at " << chainage;
                EXPECT_NEAR(data.resultChainage, chainage, 0.001) << "element " << i << " kind " << element.kind;
                EXPECT_NEAR(data.resultOffset, offset, 0.001) << "element " << i << " kind " << element.kind;
            }
        }
    }
    // The arc reports its radius; the point on the centre line its chainage with no offset.
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    ASSERT_EQ(data.designPointAt(table[2].startChainage + 10.0, 0.0, x, y, azimuth), 0);
    ASSERT_EQ(data.chainageAndOffsetOf(x, y), 0);
    EXPECT_NEAR(data.resultRadius, 400.0, 1e-9);
    EXPECT_NEAR(data.resultOffset, 0.0, 1e-6);

    // At the end chainage the last element's end; a centimetre beyond is outside.
    const double end = table.back().startChainage;
    // The lengths add up to 530 m, so the end is 1530. That chainage itself is still accepted,
    // while 1530.01 and 999, before the start at 1000, are out of range.
    ASSERT_EQ(data.designPointAt(end, 0.0, x, y, azimuth), 0);
    EXPECT_NEAR(x, table.back().x, 0.001);
    EXPECT_NEAR(y, table.back().y, 0.001);
    EXPECT_EQ(data.designPointAt(end + 0.01, 0.0, x, y, azimuth), D::kOutOfRange);
    EXPECT_EQ(data.designPointAt(999.0, 0.0, x, y, azimuth), D::kOutOfRange);
}

// The same round trip for a road given by intersection points, whose straights, spirals and arc
// must first be worked out into a table.
TEST_F(RoadDesignData, ALayoutByIntersectionPointsIsLookedUpInItsTable)
{
    road.intersectionStart(0.0, 0.0, 0.0);
    road.intersection(500.0, 0.0, 300.0, 134.1640786, 134.1640786);
    // The last point lies 400 m from the middle one at 0.5 rad, so the road bends by 0.5 rad
    // there. Both legs are long enough to leave a straight before and after the curve.
    road.intersection(500.0 + 400.0 * std::cos(0.5), 400.0 * std::sin(0.5), 0.0, 0.0, 0.0);
    D data;
    EXPECT_EQ(data.detectLayoutMode(), D::kByIntersections);
    ASSERT_EQ(data.prepareIntersectionTable(), 0);
    ASSERT_EQ(data.getElementTableCount(), 5) << "straight, spiral, arc, spiral, straight";
    const std::vector<RoadElementT>& table = data.getElementTable();
    // The two spirals are entered by their parameter: 134.1640786 squared is 18000, and 18000 /
    // 300 = 60 m.
    EXPECT_NEAR(table[1].length, 60.0, 1e-6) << "A^2 / R";
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        const double chainage = table[i].startChainage + 0.4 * table[i].length;
        double x = 0.0;
        double y = 0.0;
        double azimuth = 0.0;
        ASSERT_EQ(data.designPointAt(chainage, -3.0, x, y, azimuth), 0) << i;
        ASSERT_EQ(data.chainageAndOffsetOf(x, y), 0) << i;
        EXPECT_NEAR(data.resultChainage, chainage, 0.001) << i;
        EXPECT_NEAR(data.resultOffset, -3.0, 0.001) << i;
    }
    // Two intersection points make one straight, which the table search refuses.
    RoadDesignDataC::deleteJobRecords(FSRoadCrossDefC::kItemType);
    road.intersectionStart(0.0, 0.0, 0.0);
    road.intersection(100.0, 0.0, 0.0, 0.0, 0.0);
    // Prepared again because the records behind the first table are gone. Preparing still returns
    // 0 for the single straight; the refusal shows up only in designPointAt.
    ASSERT_EQ(data.prepareIntersectionTable(), 0);
    double x = 0.0;
    double y = 0.0;
    double azimuth = 0.0;
    EXPECT_EQ(data.designPointAt(50.0, 0.0, x, y, azimuth), D::kFailed);
}

TEST_F(RoadDesignData, ARoadOfOneElementGivesChainageAndOffsetToo)
{
    // The nearest start is then the start of the last element, where the
    // lookup finds no element below it.
    road.start(200.0, 5000.0, 3000.0, 0.0);
    road.straight(100.0);
    D data;
    data.setLayoutMode(D::kByElements);
    struct Case {
        double chainage;
        double offset;
    };
    // The start itself, a point inside and one a metre before the end. With azimuth 0, chainage
    // 230 and offset -4 give North 5030 and East 2996.
    for (const Case c : {Case{200.0, 2.0}, Case{230.0, -4.0}, Case{299.0, 1.5}}) {
        double x = 0.0;
        double y = 0.0;
        double azimuth = 0.0;
        ASSERT_EQ(data.designPointAt(c.chainage, c.offset, x, y, azimuth), 0) << c.chainage;
        ASSERT_EQ(data.chainageAndOffsetOf(x, y), 0) << c.chainage;
        EXPECT_NEAR(data.resultChainage, c.chainage, 0.001);
        EXPECT_NEAR(data.resultOffset, c.offset, 0.001);
    }
}

// Heights come from vertices with a chainage, a height and a curve length. The grades here are +2
// % and -2 %, with a curve of 100 m, from 450 to 550, around the vertex at 500.
TEST_F(RoadDesignData, TheVerticalAlignmentIsReadFromTheJob)
{
    D data;
    double height = 7.0;
    EXPECT_EQ(data.loadVerticalAlignment(), D::kFailed);
    road.vertical(0.0, 90.0, 0.0);
    road.vertical(500.0, 100.0, 100.0);
    road.vertical(1000.0, 90.0, 0.0);
    ASSERT_EQ(data.loadVerticalAlignment(), 0);
    ASSERT_EQ(data.levelAt(500.0, 0.0, 0.0, height), 0);
    // The curve's middle lies length times grade change over 8 below the vertex: 100 * 0.04 / 8 =
    // 0.5.
    EXPECT_NEAR(height, 99.5, 1e-9) << "half a metre below the vertex";
    ASSERT_EQ(data.levelAt(450.0005, 0.0, 0.0, height), 0);
    // The plain grade would give 99.00001 here, so the tolerance of 1e-12 shows that the height at
    // 450 itself is returned.
    EXPECT_NEAR(height, 99.0, 1e-12) << "within a millimetre of the curve's beginning";
    ASSERT_EQ(data.levelAt(200.0, -3.5, 0.02, height), 0);
    // The grade gives 90 + 200 * 0.02 = 94, and the cross slope adds offset times slope, -3.5 *
    // 0.02 = -0.07.
    EXPECT_NEAR(height, 94.0 - 0.07, 1e-9);
    ASSERT_EQ(data.levelAt(2000.0, 0.0, 0.0, height), 0);
    // The call returns 0 here as well, so the return value does not tell a chainage outside the
    // alignment from a real height of 0.
    EXPECT_EQ(height, 0.0) << "outside the vertical alignment";
    ASSERT_EQ(data.findVerticalExtremes(), 1);
    // Lowest and highest refer to chainage, not to height: the vertex at 500 is the highest point
    // of the alignment but is neither of the two.
    EXPECT_EQ(data.lowestVerticalChainage, 0.0);
    EXPECT_EQ(data.highestVerticalChainage, 1000.0);
    ASSERT_EQ(data.browseVerticalAtChainage(500.0, D::kNext), 1);
    EXPECT_STREQ(data.currentVertical.getChainageText(), "1000.000");
    EXPECT_EQ(data.browseVerticalAtChainage(1000.0, D::kNext), 0);

    // A curve between equal grades cannot be expanded: no heights at all.
    RoadDesignDataC::deleteJobRecords(FSRoadVDefC::kItemType);
    road.vertical(0.0, 0.0, 0.0);
    // Both grades are 1 in 10, so the curve of 5 m has no grade change to round off.
    road.vertical(10.0, 1.0, 5.0);
    road.vertical(20.0, 2.0, 0.0);
    EXPECT_EQ(data.loadVerticalAlignment(), D::kFailed);
    // The table loaded before is dropped too, so no heights of the old alignment can be returned
    // after a failed load.
    EXPECT_TRUE(data.getVerticalTable().empty());
    EXPECT_EQ(data.levelAt(5.0, 0.0, 0.0, height), D::kFailed);
}

// Runs the design table over one road three times, with more data or other heights each time, and
// at last without elements. The earlier road points are deleted between runs, so each reading
// shows one run's points.
TEST_F(RoadDesignData, TheDesignTableIsStoredAsRoadPoints)
{
    road.start(0.0, 1000.0, 2000.0, 0.0);
    road.straight(37.2);
    road.arc(100.0, 42.8, RoadElementT::kRight);
    road.straight(40.0);
    road.pileSpacing(20.0);
    D data;
    data.setLayoutMode(D::kByElements);
    // Without vertical points every height is 0, without widths only centre points are stored.
    EXPECT_EQ(data.computeDesignTable(), 8);
    std::vector<FSRoadResC> points = road.roadPoints();
    ASSERT_EQ(points.size(), 8u);
    const char* texts[] = {"0.000", "20.000", "37.200", "40.000", "60.000", "80.000", "100.000", "120.000"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_STREQ(points[i].getText(), texts[i]);
        EXPECT_EQ(points[i].getValue(3), 0.0) << "height";
        EXPECT_EQ(points[i].getValue(4), 0.0) << "offset";
    }
    EXPECT_NEAR(points[1].getValue(2), 1020.0, 1e-9) << "North";
    EXPECT_NEAR(points[1].getValue(1), 2000.0, 1e-9) << "East";
    EXPECT_STREQ(points[0].getJobName(), "JOB1");

    // Widths from their chainage on, and heights from the vertical alignment.
    RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    road.width(0.0, 3.5, 3.0);
    // The width record at 50 adds no station of its own: the count below is the same eight
    // stations with three points each.
    road.width(50.0, 4.0, 3.0);
    road.vertical(0.0, 100.0, 0.0);
    road.vertical(120.0, 106.0, 0.0);
    EXPECT_EQ(data.computeDesignTable(), 24);
    points = road.roadPoints();
    ASSERT_EQ(points.size(), 24u);
    // Station 40: centre, left edge 3.5 m, right edge 3 m, all at the centre height.
    const FSRoadResC& centre = points[9];
    EXPECT_STREQ(centre.getText(), "40.000");
    // 6 m of rise over 120 m gives 100 + 40 * 0.05 = 102.
    EXPECT_NEAR(centre.getValue(3), 102.0, 1e-9);
    EXPECT_EQ(points[10].getValue(4), -3.5);
    EXPECT_EQ(points[11].getValue(4), 3.0);
    EXPECT_NEAR(points[10].getValue(3), 102.0, 1e-9);
    // Station 40 lies on the arc; its edges are on one line across the road, so they are 3.5 + 3 m
    // apart.
    const double across = std::hypot(points[10].getValue(1) - points[11].getValue(1),
                                      points[10].getValue(2) - points[11].getValue(2));
    EXPECT_NEAR(across, 6.5, 1e-9);
    EXPECT_STREQ(points[12].getText(), "60.000");
    // The left width jumps from 3.5 to 4 at chainage 50 and is not interpolated. It is entered
    // positive and stored as a negative offset.
    EXPECT_EQ(points[13].getValue(4), -4.0) << "station 60 takes the width of 50";

    // Stations whose height cannot be computed (below 0 on a grade) are skipped; the vertices keep theirs.
    RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    RoadDesignDataC::deleteJobRecords(FSRoadVDefC::kItemType);
    road.vertical(0.0, 1.0, 0.0);
    // The grade falls 51 m over 120 m, so the height is already -7.5 at station 20. The end keeps
    // its entered -50 although it is below 0.
    road.vertical(120.0, -50.0, 0.0);
    EXPECT_EQ(data.computeDesignTable(), 2 * 3) << "the stations 0 and 120";
    RoadDesignDataC::deleteJobRecords(FSRoadResC::kItemType);
    RoadDesignDataC::deleteJobRecords(FSRoadDefC::kItemType);
    // Without elements the call returns 0 and stores nothing, even though widths and vertices are
    // still in the job.
    EXPECT_EQ(data.computeDesignTable(), 0);
    EXPECT_TRUE(road.roadPoints().empty());
}

TEST_F(RoadDesignData, MoreElementsThanTheTableHoldsAreRefused)
{
    road.start(0.0, 0.0, 0.0, 0.0);
    for (int i = 0; i < roaddesign::kMaxElements; ++i) {
        road.straight(1.0);
    }
    D data;
    std::vector<RoadElementT> table;
    // A full table is the maximum number of elements plus the end row; the start point takes no
    // row.
    EXPECT_EQ(data.loadElementTable(table), roaddesign::kTableCapacity);
    road.straight(1.0);
    // One element too many empties the whole table instead of cutting it short. The table was full
    // before this call, so the empty check below proves the clearing.
    EXPECT_EQ(data.loadElementTable(table), 0);
    EXPECT_TRUE(table.empty());
}

TEST_F(RoadDesignData, RoadPointsBeyondSixteenBitsAreCountedAndReached)
{
    // A design table of 20 000 stations makes 60 000 road points.
    constexpr int kPoints = 32770;
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    // All the saves run inside one transaction, which has to be committed before the points are
    // counted.
    ASSERT_TRUE(storage->transaction(StorageTransactionT::kBegin));
    for (int i = 0; i < kPoints; ++i) {
        FSRecordKeyT key;
        UIStringC chainage;
        chainage.format("%d.000", i);
        saveRoadResultRecord(key, chainage, UIStringC("JOB1"), 0.0, 1.0, 2.0, 3.0, 0);
    }
    ASSERT_TRUE(storage->transaction(StorageTransactionT::kCommit));
    D data;
    EXPECT_EQ(data.countRoadPoints(), kPoints);
    // Indices count from 0, so the last point is 32769. The step back reaches 32768, which is also
    // beyond 32767.
    ASSERT_EQ(data.gotoRoadPoint(kPoints - 1), 1);
    EXPECT_STREQ(data.currentRoadPoint.getText(), "32769.000");
    EXPECT_EQ(data.roadPointIndex, kPoints - 1);
    ASSERT_EQ(data.browseRoadPoints(D::kPrevious), 1);
    EXPECT_STREQ(data.currentRoadPoint.getText(), "32768.000");
}

TEST_F(RoadDesignData, RoadPointsAreFoundByTheirExactChainage)
{
    for (const char* text : {"10.000", "12.340", "12.340", "12.340", "15.000"}) {
        FSRecordKeyT key;
        saveRoadResultRecord(key, UIStringC(text), UIStringC("JOB1"), 0.0, 1.0, 2.0, 3.0, 0);
    }
    D data;
    std::vector<FSRecordKeyT> keys;
    data.findRoadPointsAtChainage(12.34, keys);
    // Points may share a chainage, as the centre and edges of a station do. All three keys are
    // returned, and the index is left on the first match, 1.
    EXPECT_EQ(keys.size(), 3u);
    EXPECT_EQ(data.roadPointIndex, 1);
    // A difference of 0.0000001 is enough to find nothing, and the three keys from the search
    // before are removed from the vector.
    data.findRoadPointsAtChainage(12.3400001, keys);
    EXPECT_TRUE(keys.empty());
    ASSERT_EQ(data.gotoRoadPoint(4), 1);
    EXPECT_STREQ(data.currentRoadPoint.getText(), "15.000");
    EXPECT_EQ(data.browseRoadPoints(D::kNext), 0);
    EXPECT_EQ(data.countRoadPoints(), 5);
}

} // namespace
