// What each COGO calculation stores: its entry record, its result record
// (item types 34 to 47, application 125, sub-id 0) and its fixed points, read
// back from the job; and the stake-out's differences by face and direction.
#include <cmath>
#include <functional>
#include <string>

#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSJobC.h"
#include "programs/cogo/COGOStoDlgC.h"
#include "COGOTestSupport.h"

namespace {

using namespace cogotest;

// Fixture that fills the work area by hand and calls the recording methods directly, so the tests
// cover what gets stored and not how a result is computed.
class COGORecords : public COGOTest {
protected:
    void SetUp() override
    {
        COGOTest::SetUp();
        // No soft key follows here, unlike in startProgram(), so the calculation menu is never
        // entered.
        program = call(new COGOApplC());
        for (int n = 1; n <= 4; ++n) {
            area().pointId(n) = UIStringC(("A" + std::to_string(n)).c_str());
        }
        // The coordinates differ so that a stored number tells which point it came from: 30.0 is
        // only in point 3, 50.0 only in point 4 and 6.0 only in point 5.
        area().point(1) = {0.0, 0.0, 10.0};
        area().point(2) = {0.0, 100.0, 12.0};
        area().point(3) = {30.0, 40.0, 11.0};
        area().point(4) = {50.0, 60.0, 13.0};
        area().point(5) = {5.0, 6.0, 7.0};
        area().resultPointId = UIStringC("R1");
    }
    // Same name as the default of fixedPoints(), so a test that skips useJob() reads records and
    // points from one job.
    std::string job_ = "JOB1";
    // Each case records into a job of its own.
    void useJob(const std::string& name)
    {
        job_ = name;
        FSJobC job;
        job.setName(name.c_str());
        // A failed assertion leaves only this helper, not the calling test; text 913 would then
        // keep the previous job's name.
        ASSERT_TRUE(job.store());
        fake.sysTexts[913] = name;
    }
public:
    // Public because the check lambdas reach it through a COGORecords reference, which a test
    // class derived from the fixture may not do with a protected member. With no record it returns
    // a default one, so the checks that follow fail instead of reading past the end.
    template <class Record> Record only()
    {
        const auto records = recordsOf<Record>(job_.c_str());
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? Record() : records[0];
    }
};

TEST_F(COGORecords, EachCalculationStoresItsEntryItsResultAndItsPoints)
{
    struct Case {
        std::int32_t type;
        int title;
        std::function<void(COGORecords&)> check;
        int fixedPoints;
        const char* code;
    };
    const Case cases[] = {
        {COGOWorkAreaC::kBearingBearing, 168,
         [](COGORecords& t) {
             const auto entry = t.only<FSBBEntC>();
             EXPECT_STREQ(entry.getText1(), "A1");
             EXPECT_STREQ(entry.getText2(), "A2");
             EXPECT_EQ(entry.getApplicationId(), 125);
             EXPECT_EQ(entry.getApplicationSubId(), 0);
             // The job name is built from the calculation type, so this also fixes kBearingBearing
             // at 2.
             EXPECT_STREQ(entry.getJobName(), "C2");
             EXPECT_EQ(entry.getValue1(), 0.25);
             EXPECT_EQ(entry.getValue2(), 0.5);
             const auto result = t.only<FSXYResultC>();
             EXPECT_STREQ(result.getText2(), "R1");
             EXPECT_EQ(result.getValue1(), 30.0) << "point 3";
         },
         1, "COGO brg-brg"},
        {COGOWorkAreaC::kFourPoint, 171,
         [](COGORecords& t) {
             const auto entry = t.only<FSFPEntC>();
             EXPECT_STREQ(entry.getText4(), "A4");
             EXPECT_STREQ(entry.getText5(), "COGO 4-point");
             EXPECT_EQ(t.only<FSXYResultC>().getValue2(), 6.0) << "point 5";
         },
         1, "COGO 4-point"},
        {COGOWorkAreaC::kDistanceOffset, 0,
         [](COGORecords& t) {
             EXPECT_STREQ(t.only<FSDOEntC>().getText3(), "A3");
             const auto result = t.only<FSDOResultC>();
             EXPECT_STREQ(result.getText1(), "R1");
             EXPECT_EQ(result.getValue1(), 50.0) << "the foot, point 4";
             // The offsets 3.0 and -4.0 belong to the result record here, while the set-point case
             // finds the same pair in its entry record. The negative one must keep its sign.
             EXPECT_EQ(result.getValue3(), 3.0);
             EXPECT_EQ(result.getValue4(), -4.0);
         },
         1, ""},
        {COGOWorkAreaC::kSetPoint, 172,
         [](COGORecords& t) {
             const auto entry = t.only<FSSPDOEntC>();
             EXPECT_EQ(entry.getValue1(), 3.0);
             EXPECT_EQ(entry.getValue2(), -4.0);
             EXPECT_STREQ(t.only<FSXYResultC>().getText1(), "COGO set point");
         },
         1, "COGO set point"},
        {COGOWorkAreaC::kExtension, 173,
         [](COGORecords& t) {
             const auto entry = t.only<FSExtenEntC>();
             // This id comes from extensionBaseId, which the loop sets to the id of point 2.
             EXPECT_STREQ(entry.getText3(), "A2");
             EXPECT_EQ(entry.getValue1(), 3.0);
         },
         1, "COGO extension"},
        {COGOWorkAreaC::kDistanceDistance, 170,
         [](COGORecords& t) {
             const auto entry = t.only<FSDDEntC>();
             // Taken from the circle distances 8 and 9, not from distance1 and distance2, which
             // hold 3 and -4.
             EXPECT_EQ(entry.getValue1(), 8.0);
             EXPECT_EQ(entry.getValue2(), 9.0);
             const auto result = t.only<FSXXYYResultC>();
             EXPECT_STREQ(result.getText1(), "COGO dist-dist");
             EXPECT_STREQ(result.getText3(), "R2");
             EXPECT_EQ(result.getValue3(), 50.0);
         },
         2, "COGO dist-dist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Several calculations store an FSXYResultC, so in a shared job only() would count more
        // than one from the second such case on.
        useJob("C" + std::to_string(c.type));
        area().calculationType = c.type;
        // Title 0 stands for an empty title, and the distance-offset case accordingly expects an
        // empty point code.
        area().resultTitle = c.title != 0 ? UIStringC(c.title) : UIStringC();
        area().azimuth1 = 0.25;
        area().azimuth2 = 0.5;
        area().distance1 = 3.0;
        area().distance2 = -4.0;
        area().circleDistance1 = 8.0;
        area().circleDistance2 = 9.0;
        area().extensionBaseId = area().pointId(2);
        area().secondResultPointId = UIStringC("R2");
        ASSERT_TRUE(program->recordCalculation());
        c.check(*this);
        const auto points = fixedPoints(job_.c_str());
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.fixedPoints));
        for (const FSFixedPointC& point : points) {
            EXPECT_STREQ(point.getCode(), c.code);
            // Points 3, 4 and 5 carry heights 11, 13 and 7 in the work area, so this shows that
            // recording leaves them out.
            EXPECT_EQ(point.getHeight(), kNoValue) << "a COGO point has no height";
        }
    }
}

TEST_F(COGORecords, InverseStoresOneResultAndNoPoint)
{
    area().gradeText = UIStringC("+2.0%");
    area().distance1 = 100.0;
    area().azimuth1 = 0.0;
    // The inputs fit together: a rise of 2 over 100 is a grade of 2 % and a slope distance of
    // about 100.02.
    area().slopeDistance = 100.02;
    area().heightDifference = 2.0;
    ASSERT_TRUE(program->recordInverseResult());
    const auto result = only<FSInvResultC>();
    EXPECT_STREQ(result.getText1(), "A1");
    EXPECT_STREQ(result.getText2(), "A2");
    EXPECT_STREQ(result.getText3(), "+2.0%");
    EXPECT_EQ(result.getValue1(), 100.0);
    EXPECT_EQ(result.getValue4(), 2.0);
    EXPECT_TRUE(fixedPoints().empty());
    area().calculationType = COGOWorkAreaC::kInverse;
    EXPECT_FALSE(program->recordCalculation()) << "the inverse is recorded from its result only";
}

// The turn is azimuth minus angle, brought back by a full circle where needed: from 0.1 to 2π -
// 0.1 the plain difference is 2π - 0.2, which becomes -0.2. Exactly half a circle is expected as
// +π.
TEST(COGOStakeOut, AngleToTurnStaysWithinHalfACircle)
{
    struct Case {
        double angle;
        double azimuth;
        double turn;
    } const cases[] = {{0.0, M_PI / 2, M_PI / 2}, {M_PI / 2, 0.0, -M_PI / 2}, {0.0, M_PI, M_PI},
                       {0.1, 2 * M_PI - 0.1, -0.2}, {2 * M_PI - 0.1, 0.1, 0.2}, {1.0, -1.0, -2.0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(COGOStoDlgC::angleDifference(c.angle, c.azimuth), c.turn, 1e-12) << c.angle << " " << c.azimuth;
    }
    // A missing angle gives a missing turn. The comparison is exact because infinity minus
    // infinity is not a number, so a tolerance check could not pass.
    EXPECT_EQ(COGOStoDlgC::angleDifference(HUGE_VAL, 1.0), HUGE_VAL);
}

} // namespace
