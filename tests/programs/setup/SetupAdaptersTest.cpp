// The point, station and job interfaces over both families: the program's
// own copies (texts cut to 17 characters) and the instrument's system pool
// (every getter reads, every setter writes, one text buffer a class).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "programs/setup/AppCoordPointAdapterC.h"
#include "programs/setup/AppJobAdapterC.h"
#include "programs/setup/AppStationAdapterC.h"
#include "programs/setup/HRLJobAdapterC.h"
#include "programs/setup/HRLStationAdapterC.h"
#include "ui/adapters/FieldUnits.h"

namespace {

using field_units::kNoValue;

// The scripted pool with the order of the station's writes.
class StationPool : public appsvctest::AppsvcFake {
public:
    // Keeps the ids of value and text writes in one list, so a test can check the order across
    // both kinds.
    std::vector<std::string> writes;
    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        // Logged before the base class is called, so an attempt is listed whatever result comes
        // back; the base call still stores the value for later reads.
        writes.push_back("value " + std::to_string(id));
        return AppsvcFake::setSysValue(id, value, fromDisplay);
    }
    short setSysAscii(unsigned short id, const char* text) override
    {
        writes.push_back("text " + std::to_string(id));
        return AppsvcFake::setSysAscii(id, text);
    }
};

// The text buffers belong to the adapter classes and outlive a single test, so they are reset both
// before and after each one to keep texts from leaking between tests.
class SetupAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HRLStationAdapterC::resetBuffers();
        HRLJobAdapterC::resetBuffers();
    }
    void TearDown() override
    {
        HRLStationAdapterC::resetBuffers();
        HRLJobAdapterC::resetBuffers();
    }
    StationPool pool;
};

TEST_F(SetupAdaptersTest, ProgramPointsKeepSeventeenCharacters)
{
    AppCoordPointAdapterC point;
    EXPECT_EQ(point.getEast(), kNoValue);
    EXPECT_EQ(point.getHeight(), kNoValue);
    EXPECT_STREQ(point.getPointId(), "");
    // Twenty letters go in, A to T, and the first seventeen come back, ending at Q.
    point.setPointId("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ(point.getPointId(), "ABCDEFGHIJKLMNOPQ");
    point.setCode("C1");
    // A null text clears the earlier "C1" instead of leaving it in place.
    point.setCode(nullptr);
    EXPECT_STREQ(point.getCode(), "");
    EXPECT_TRUE(point.isSet());

    AppStationAdapterC station;
    EXPECT_EQ(station.getEast(), kNoValue);
    EXPECT_EQ(station.getNorth(), kNoValue);
    EXPECT_EQ(station.getHeight(), kNoValue);
    EXPECT_EQ(station.getInstrumentHeight(), kNoValue);
    EXPECT_FALSE(station.isValid());

    AppJobAdapterC job;
    job.setName("JOB");
    EXPECT_FALSE(job.isValid()) << "a job of kind 0";
    // The number is the job's kind; a name alone is not enough, and any kind used here other than
    // 0 makes the job valid.
    job.setNumber(3);
    EXPECT_TRUE(job.isValid());
    job.setText2("ABCDEFGHIJKLMNOPQRST");
    EXPECT_STREQ(job.getText2(), "ABCDEFGHIJKLMNOPQ");
}

TEST_F(SetupAdaptersTest, ValidityAndEqualityOfPointsAndJobs)
{
    struct PointCaseT {
        const char* id;
        double east;
        double north;
        double height;
        bool valid;
    };
    // A point may have an empty id, but a "*" anywhere in it or a missing coordinate makes it
    // invalid.
    const PointCaseT points[] = {
        {"", 1.0, 2.0, 3.0, true},  {"P1", 1.0, 2.0, 3.0, true},       {"*", 1.0, 2.0, 3.0, false},
        {"P*1", 1.0, 2.0, 3.0, false}, {"P1", kNoValue, 2.0, 3.0, false}, {"P1", 1.0, 2.0, kNoValue, false},
    };
    for (const PointCaseT& c : points) {
        AppCoordPointAdapterC point;
        point.setPointId(c.id);
        point.setEast(c.east);
        point.setNorth(c.north);
        point.setHeight(c.height);
        EXPECT_EQ(point.isValid(), c.valid) << c.id << " " << c.east << " " << c.height;
    }
    AppCoordPointAdapterC unset1;
    AppCoordPointAdapterC unset2;
    unset1.setPointId("A");
    unset2.setPointId("A");
    // Unset coordinates compare equal to each other, so the id alone decides here, and upper and
    // lower case count as different.
    EXPECT_TRUE(unset1.isEqual(unset2)) << "two unset points with one id";
    unset2.setPointId("a");
    EXPECT_FALSE(unset1.isEqual(unset2));

    AppStationAdapterC first;
    AppStationAdapterC second;
    first.setInstrumentHeight(1.5);
    EXPECT_FALSE(first.isEqual(second)) << "the instrument heights differ";
    second.setInstrumentHeight(1.5);
    EXPECT_TRUE(first.isEqual(second));
    EXPECT_FALSE(first.isEqual(unset1)) << "a point is no station";

    struct JobCaseT {
        const char* name;
        std::uint32_t kind;
        bool valid;
    };
    // Unlike a point's id, a job's name must not be empty. "JOB1" appears twice to show that kind
    // 0 alone turns a good name invalid.
    const JobCaseT jobs[] = {{"JOB1", 1, true}, {"", 1, false}, {"J*B", 1, false}, {"*", 1, false}, {"JOB1", 0, false}};
    for (const JobCaseT& c : jobs) {
        AppJobAdapterC job;
        job.setName(c.name);
        job.setNumber(c.kind);
        EXPECT_EQ(job.isValid(), c.valid) << c.name << " kind " << c.kind;
    }
    EXPECT_TRUE(isJobNameValid("X"));
    EXPECT_FALSE(isJobNameValid(nullptr));
    EXPECT_FALSE(isPointIdAcceptable(nullptr));
}

TEST_F(SetupAdaptersTest, AssigningAStationSetsTheInstrumentsStation)
{
    AppStationAdapterC computed;
    computed.setEast(1000.5);
    computed.setNorth(2000.25);
    computed.setHeight(101.125);
    computed.setPointId("FS1");
    computed.setInstrumentHeight(1.55);
    HRLStationAdapterC instrument;
    instrument.assignStation(computed);
    // East, north and height go to 84, 85 and 86, then the id to 912 and the instrument height to
    // 88. Comparing the full list also catches an extra, missing or reordered write.
    EXPECT_EQ(pool.writes, (std::vector<std::string>{"value 84", "value 85", "value 86", "text 912", "value 88"}));
    EXPECT_EQ(pool.sysValues[84], 1000.5);
    EXPECT_EQ(pool.sysValues[88], 1.55);
    EXPECT_EQ(pool.sysTexts[912], "FS1");
    EXPECT_TRUE(instrument.isEqual(computed));
    EXPECT_TRUE(instrument.isValid());

    // The log is emptied first, so that writes of the assignment above are not mistaken for writes
    // of the self-assignment.
    pool.writes.clear();
    instrument.assignStation(instrument);
    instrument.assign(instrument);
    EXPECT_TRUE(pool.writes.empty()) << "assigning the adapter to itself writes nothing";

    // Back into the program's copy.
    AppStationAdapterC copy;
    // The opposite direction: the values are read from the pool through the instrument adapter and
    // kept in the program's copy.
    copy.assignStation(instrument);
    EXPECT_EQ(copy.getNorth(), 2000.25);
    EXPECT_STREQ(copy.getPointId(), "FS1");
}

TEST_F(SetupAdaptersTest, InstrumentAdaptersShareOneBufferAndNeverFail)
{
    pool.sysTexts[912] = "ST1";
    HRLStationAdapterC first;
    HRLStationAdapterC second;
    const char* text = first.getPointId();
    EXPECT_STREQ(text, "ST1");
    pool.sysTexts[912] = "ST2";
    // This compares addresses, not characters: both adapters return the same buffer. A caller that
    // needs an id beyond the next read must copy the text.
    EXPECT_EQ(second.getPointId(), text);
    EXPECT_STREQ(text, "ST2") << "the second getter overwrote the first's text";

    // Nothing in the pool: no value and empty texts; a null id writes nothing.
    pool.sysTexts.erase(912);
    EXPECT_STREQ(first.getPointId(), "");
    EXPECT_EQ(first.getEast(), kNoValue);
    EXPECT_EQ(first.getInstrumentHeight(), kNoValue);
    first.setPointId(nullptr);
    // Texts placed directly in sysTexts do not pass through the setter, so the count shows only
    // writes made by an adapter.
    EXPECT_EQ(pool.sysTextWrites[912], 0);

    pool.sysTexts[913] = "JOB7";
    pool.sysTexts[914] = "SURVEYOR";
    HRLJobAdapterC job;
    EXPECT_STREQ(job.getName(), "JOB7");
    EXPECT_EQ(job.getJobKind(), 1u);
    EXPECT_TRUE(job.isValid());
    EXPECT_STREQ(job.readOperator(), "SURVEYOR");
    EXPECT_TRUE(job.isSet());
    job.writeOperator("OTHER");
    EXPECT_EQ(pool.sysTexts[914], "OTHER");
    AppJobAdapterC copy;
    // The source job has kind 1 but the copy stays at 0, so it is not valid until setNumber gives
    // it a kind.
    copy.assign(job);
    EXPECT_STREQ(copy.getName(), "JOB7");
    EXPECT_EQ(copy.getJobKind(), 0u) << "the kind is not copied";
    // Merely constructing an adapter empties the buffers shared by the class, so a pointer
    // obtained earlier from job loses its text until the next read.
    HRLJobAdapterC another;
    EXPECT_STREQ(job.readOperator(), "OTHER") << "a new adapter cleared the buffers, a read fills them again";
}

} // namespace
