// The fixed points of a job sent as VSF lines or through a user format, and
// received lines read back into fixed points of another job.
#include "formats/vsf/FixC.h"

#include <cmath>

#include "ExportTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;
using vsftest::kJob;

// A point as the receiving job holds it.
struct StoredPointT {
    int itemType = 0;
    std::string pointId;
    double east = HUGE_VAL, north = HUGE_VAL, height = HUGE_VAL;
    std::string description;
    double extraHeight = HUGE_VAL;

    bool operator==(const StoredPointT& other) const
    {
        const auto same = [](double a, double b) { return a == b || std::fabs(a - b) < 1e-9; };
        return itemType == other.itemType && pointId == other.pointId && same(east, other.east) &&
               same(north, other.north) && same(height, other.height) && description == other.description &&
               same(extraHeight, other.extraHeight);
    }
};

std::ostream& operator<<(std::ostream& out, const StoredPointT& point)
{
    return out << point.itemType << " " << point.pointId << " " << point.east << " " << point.north << " "
               << point.height << " '" << point.description << "' " << point.extraHeight;
}

std::vector<StoredPointT> pointsOf(const char* job)
{
    std::vector<StoredPointT> points;
    FSFixedPointIteratorC iterator;
    iterator.setWrapAround(false);
    for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
        const FSRecordKeyT key = iterator.getKey();
        StoredPointT point;
        point.itemType = FSItemC::getItemTypeOfKey(key);
        FSUgtFixedPointC extended;
        FSFixedPointC plain;
        FSFixedPointC* loaded = point.itemType == FSUgtFixedPointC::kItemType ? &extended : &plain;
        if (!loaded->load(key)) {
            ADD_FAILURE() << "point does not load";
            continue;
        }
        point.pointId = loaded->getPointId();
        point.east = loaded->getEast();
        point.north = loaded->getNorth();
        point.height = loaded->getHeight();
        if (loaded == &extended) {
            point.description = extended.getDescription();
            point.extraHeight = extended.getUgtHeight();
        }
        points.push_back(point);
        if (iterator.isLast()) {
            break;
        }
    }
    return points;
}

void storePoint(const char* id, double east, double north, double height)
{
    FSFixedPointC point;
    point.setJobName(kJob);
    point.setPointId(id);
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
    point.setCode("K1");
    ASSERT_TRUE(point.store());
}

void storeExtendedPoint(const char* id, double east, double north, double height, const char* description,
                        double extraHeight)
{
    FSUgtFixedPointC point;
    point.setJobName(kJob);
    point.setPointId(id);
    point.setEast(east);
    point.setNorth(north);
    point.setHeight(height);
    point.setDescription(description);
    point.setUgtHeight(extraHeight);
    ASSERT_TRUE(point.store());
}

class FixedPointTransferTest : public ExportTest {
protected:
    // Every line of the sending, as the serial peer received it.
    std::vector<std::string> sendPoints(const char* job)
    {
        FixC sender(job, 0, 1);
        EXPECT_TRUE(sender.checkOutputFormat());
        const std::vector<std::int32_t> results = runSteps(sender, &FixC::sendNextStep);
        EXPECT_EQ(results.back(), 13);
        return services.take();
    }
    // Each line parsed and stored into the job; what each line gave.
    std::vector<bool> receiveLines(const std::vector<std::string>& lines, const char* job = kEmptyJob)
    {
        FixC receiver(job, 0, 1);
        receiver.checkInputFormat();
        std::vector<bool> stored;
        for (const std::string& line : lines) {
            stored.push_back(receiver.parseReceivedLine(line.c_str()) && receiver.storeReceivedPoint());
        }
        return stored;
    }
};

TEST_F(FixedPointTransferTest, PointsSentAsVsfLinesAreReceivedIntoAnotherJob)
{
    storePoint("0012", 1000.5, 2000.25, 100.125);
    storePoint("A7", 1001.0, 2001.0, HUGE_VAL);
    storePoint("H1", HUGE_VAL, HUGE_VAL, 99.5);
    const std::vector<std::string> lines = sendPoints(kJob);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "*11....+0000000000000012 81...0+0000000001000500 82...0+0000000002000250 "
                         "83...0+0000000000100125 \r\n",
                         // What a point lacks stays out of its line: no height, no plan coordinates.
                         "*11....+00000000000000A7 81...0+0000000001001000 82...0+0000000002001000 \r\n",
                         "*11....+00000000000000H1 83...0+0000000000099500 \r\n",
                     }));
    EXPECT_EQ(receiveLines(lines), std::vector<bool>(3, true));
    // A word that is not there comes back as no value: the benchmark stays a height-only point.
    EXPECT_EQ(pointsOf(kEmptyJob), (std::vector<StoredPointT>{
                                       {18, "12", 1000.5, 2000.25, 100.125, "", HUGE_VAL},
                                       {18, "A7", 1001.0, 2001.0, HUGE_VAL, "", HUGE_VAL},
                                       {18, "H1", HUGE_VAL, HUGE_VAL, 99.5, "", HUGE_VAL},
                                   }));
}

// Ids in the numeric form of VSF lines: a sign and the zeros and blanks after it go. Each id so changed is
// counted once, and a point whose id would be written as that of a point before it is left out, so that the
// receiving job holds no two points under one id.
TEST_F(FixedPointTransferTest, IdsChangedByTheNumericFormAreCountedAndNeverShared)
{
    const struct {
        const char* id;
        double east;
    } sent[] = {{"P1", 1.0}, {"007", 2.0}, {"00A", 3.0}, {"0 1", 4.0}, {"-5", 5.0}, {"+5", 6.0}, {"7", 7.0},
                {"007", 8.0}};
    for (const auto& p : sent) {
        storePoint(p.id, p.east, 10.0, 20.0);
    }
    FixC sender(kJob, 0, 1);
    ASSERT_TRUE(sender.checkOutputFormat());
    EXPECT_EQ(runSteps(sender, &FixC::sendNextStep).back(), 13);
    // 007, 00A, 0 1 and -5; +5 would be 5 as -5 is, and 7 is what 007 became: both left out. The second
    // 007 is the same id again.
    EXPECT_EQ(sender.getPointIds().getChangedCount(), 4u);
    EXPECT_EQ(sender.getPointIds().getLeftOutCount(), 2u);
    const std::vector<std::string> lines = services.take();
    EXPECT_EQ(receiveLines(lines), std::vector<bool>(6, true));
    EXPECT_EQ(pointsOf(kEmptyJob), (std::vector<StoredPointT>{
                                       {18, "P1", 1.0, 10.0, 20.0, "", HUGE_VAL},
                                       {18, "7", 2.0, 10.0, 20.0, "", HUGE_VAL},
                                       {18, "A", 3.0, 10.0, 20.0, "", HUGE_VAL},
                                       {18, "1", 4.0, 10.0, 20.0, "", HUGE_VAL},
                                       {18, "5", 5.0, 10.0, 20.0, "", HUGE_VAL},
                                       {18, "7", 8.0, 10.0, 20.0, "", HUGE_VAL},
                                   }));
}

TEST_F(FixedPointTransferTest, ExtendedPointsKeepTheirDescriptionAndSecondHeight)
{
    services.extendedPoints = true;
    storePoint("P1", 10.0, 20.0, 1.0);
    storeExtendedPoint("U1", 11.0, 21.0, 2.0, "PILLAR", 0.75);
    const std::vector<std::string> lines = sendPoints(kJob);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "*11....+00000000000000U1 71....+0000000000PILLAR 81...0+0000000000011000 "
                        "82...0+0000000000021000 83...0+0000000000002000 831..0+0000000000000750 \r\n");
    EXPECT_EQ(receiveLines(lines), (std::vector<bool>{true, true}));
    // With extended points every received point is extended; a line without
    // description and second height gives an empty one and no value.
    EXPECT_EQ(pointsOf(kEmptyJob), (std::vector<StoredPointT>{
                                       {52, "P1", 10.0, 20.0, 1.0, "", HUGE_VAL},
                                       {52, "U1", 11.0, 21.0, 2.0, "PILLAR", 0.75},
                                   }));
    // Without the property the same lines give plain points, and the sender leaves the extended ones out.
    services.extendedPoints = false;
    FSJobC::deleteFixedPointsByName(kEmptyJob);
    EXPECT_EQ(receiveLines(lines), (std::vector<bool>{true, true}));
    EXPECT_EQ(pointsOf(kEmptyJob), (std::vector<StoredPointT>{{18, "P1", 10.0, 20.0, 1.0, "", HUGE_VAL},
                                                               {18, "U1", 11.0, 21.0, 2.0, "", HUGE_VAL}}));
    EXPECT_EQ(sendPoints(kJob).size(), 1u);
}

TEST_F(FixedPointTransferTest, ReceivedLinesInShortAndLongForm)
{
    struct Case {
        const char* name;
        bool extended;
        const char* line;
        bool stored;
        StoredPointT point;
    };
    const Case cases[] = {
        {"short form", false, "110001+00000P12 81...0+00001500 82...0+00002500 83...0+00000100 ", true,
         {18, "P12", 1.5, 2.5, 0.1, "", HUGE_VAL}},
        {"no height", false, "11....+000000P1 81...0+00001000 82...0+00002000 ", true,
         {18, "P1", 1.0, 2.0, HUGE_VAL, "", HUGE_VAL}},
        {"height only", false, "11....+000000P2 83...0+00004000 ", true,
         {18, "P2", HUGE_VAL, HUGE_VAL, 4.0, "", HUGE_VAL}},
        {"no point id", false, "81...0+00001000 82...0+00002000 83...0+00004000 ", false, {}},
        {"East without North", false, "11....+000000P3 81...0+00001000 ", false, {}},
        {"long form, blanks inside a word", false,
         "*11....+0000000000000A B 81...0-0000000000001000 82...6+0000000000010000 ", true,
         {18, "A B", -1.0, 1.0, HUGE_VAL, "", HUGE_VAL}},
        {"a word that does not end", false, "11....+000000P4 81...0+000010000000000000000000 ", false, {}},
        {"an unreadable coordinate", false, "11....+000000P5 81...9+00001000 82...0+00002000 ", false, {}},
        {"the last word without its blank", false, "11....+000000P6 83...0+00004000 81...0+0000", true,
         {18, "P6", HUGE_VAL, HUGE_VAL, 4.0, "", HUGE_VAL}},
        {"second height", true, "11....+000000P7 83...0+00001000 831..0+00000250 ", true,
         {52, "P7", HUGE_VAL, HUGE_VAL, 1.0, "", 0.25}},
        {"second height alone", true, "11....+000000P8 831..0+00000250 ", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services.extendedPoints = c.extended;
        FSJobC::deleteFixedPointsByName(kEmptyJob);
        EXPECT_EQ(receiveLines({c.line}), std::vector<bool>{c.stored});
        const std::vector<StoredPointT> points = pointsOf(kEmptyJob);
        EXPECT_EQ(points, c.stored ? std::vector<StoredPointT>{c.point} : std::vector<StoredPointT>{});
    }
}

TEST_F(FixedPointTransferTest, AReceiverRefusesWhatItCannotRead)
{
    // The Ulma format's lines are not fixed-point lines of this receiver.
    ASSERT_EQ(teskSetStatus(136, 1), 0);
    EXPECT_EQ(receiveLines({"11....+000000P1 83...0+00004000 "}), std::vector<bool>{false});
    // A user format without input entries is not ready for input.
    selectUserFormat("Points", "%N Points\n$ F \"%s %f %f %f\"011081082083\n");
    EXPECT_EQ(receiveLines({"P1 1 2 3"}), std::vector<bool>{false});
    EXPECT_TRUE(pointsOf(kEmptyJob).empty());
}

TEST_F(FixedPointTransferTest, UserFormatSendGivesHeaderJobLinesAPointLineEachAndTheEnd)
{
    storePoint("P1", 10.0, 20.0, 1.0);
    storePoint("P2", 11.0, 21.0, 2.0);
    selectUserFormat("Points", "%N Points\n@BA\"BEGIN\"\n@_F\"POINTS\"\n$ J \"JOB %s\"211\n"
                               "$ F \"%s %.3f %.3f %.3f\"011081082083\n@BE\"END\"\n");
    exportToFile();
    FixC sender(kJob, 0, 1);
    EXPECT_TRUE(sender.checkOutputFormat());
    EXPECT_EQ(runSteps(sender, &FixC::sendNextStep), (std::vector<std::int32_t>{12, 12, 12, 12, 12, 5, 12, 13}));
    EXPECT_EQ(exportedBytes(), "BEGIN\r\nJOB JOB1\r\nPOINTS\r\nP1 10.000 20.000 1.000\r\nP2 11.000 21.000 2.000\r\n"
                               "END\r\n");
}

// Each point line of a user format holds what its own point has: an uncoded
// point after a coded one goes out without a code, a missing height prints
// nothing, and nothing of the point before stays in the line.
TEST_F(FixedPointTransferTest, AUserFormatLineHoldsOnlyWhatItsPointHas)
{
    const struct {
        const char* id;
        const char* code;
        double height;
    } points[] = {{"P1", "TREE", 1.0}, {"P2", "", 2.0}, {"P3", "", HUGE_VAL}, {"P4", "KERB", 4.0}};
    for (const auto& p : points) {
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(p.id);
        point.setCode(p.code);
        point.setEast(10.0);
        point.setNorth(20.0);
        point.setHeight(p.height);
        ASSERT_TRUE(point.store());
    }
    selectUserFormat("Points", "%N Points\n$ F \"%s|%s|%.3f\"011620083\n");
    exportToFile();
    FixC sender(kJob, 0, 1);
    EXPECT_TRUE(sender.checkOutputFormat());
    runSteps(sender, &FixC::sendNextStep);
    EXPECT_EQ(exportedBytes(), "P1|TREE|1.000\r\nP2||2.000\r\nP3||\r\nP4|KERB|4.000\r\n");
}

} // namespace
} // namespace exporttest
