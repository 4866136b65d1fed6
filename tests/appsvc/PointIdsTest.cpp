/*
 * Covers the running point id: how its successor is formed, which ids are refused, and how the
 * search for a free id in the current job works. The first cases need just a text or the faked
 * settings. The later ones store measurements in a real job and then look at three places: the
 * caller's buffer, the id settings (system text 11 for the first id, 910 for the second) and the
 * boxes shown. Status 310 switches the double-point check, and status 185 tells whether the second
 * id is in use.
 */
#include "appsvc/PointIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "appsvc/AppsvcStorage.h"

using appsvctest::StorageTest;

namespace {
std::string successor(const char* id)
{
    char buffer[kPointIdBufferSize] = {};
    std::snprintf(buffer, sizeof buffer, "%s", id);
    // False keeps a refusal from showing a box, so this helper works without a fake or a recorder.
    incrementPointIdText(buffer, false);
    return buffer;
}
} // namespace

TEST(PointIdSuccessor, CountsOnlyTheTrailingDigits)
{
    // The trailing digits count up in their width and grow when they overflow: B099 gives B100 and
    // A99 gives A100. Digits before another character stay as they are, so 1A gets a new 1
    // appended. A dash is plain text and no sign: X-999 goes up to X-1000.
    struct Case {
        const char* id;
        const char* next;
    } cases[] = {
        {"9", "10"},       {"A99", "A100"},    {"B099", "B100"},   {"ABC", "ABC1"},  {"", "1"},
        {"A17", "A18"},    {"A199", "A200"},   {"A9", "A10"},      {"99", "100"},    {"X-999", "X-1000"},
        {"P0099", "P0100"}, {"1A", "1A1"},     {"12-9", "12-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(successor(c.id), c.next) << c.id;
    }
}

TEST(PointIdSuccessor, RefusesAnIdBeyondSixteenCharacters)
{
    appsvctest::AppsvcFake fake;
    appsvctest::BoxRecorder boxes;
    // The successor would end in O10 and need 17 characters, so the id must stay untouched.
    char id[kPointIdBufferSize] = "ABCDEFGHIJKLMNO9"; // 16 characters
    EXPECT_EQ(incrementPointIdText(id, true), 0);
    EXPECT_STREQ(id, "ABCDEFGHIJKLMNO9");
    EXPECT_EQ(boxes.count(6020), 1);
    EXPECT_EQ(fake.alarmBeeps, 1);
    // With false the refusal is the same, but the box count stays at 1.
    EXPECT_EQ(incrementPointIdText(id, false), 0);
    EXPECT_EQ(boxes.count(6020), 1);
    // Fourteen letters and 99 fill the 16 characters, so 100 no longer fits; 98 can still become
    // 99.
    char grows[kPointIdBufferSize] = "ABCDEFGHIJKLMN99";
    EXPECT_EQ(incrementPointIdText(grows, false), 0);
    char fits[kPointIdBufferSize] = "ABCDEFGHIJKLMN98";
    EXPECT_EQ(incrementPointIdText(fits, false), 1);
    EXPECT_STREQ(fits, "ABCDEFGHIJKLMN99");

    UIStringC text("A1");
    EXPECT_EQ(incrementPointId(text, false), 1);
    EXPECT_TRUE(text == UIStringC("A2"));
}

TEST(PointIdCheck, RefusesEmptyAndWildcardIds)
{
    appsvctest::AppsvcFake fake;
    appsvctest::BoxRecorder boxes;
    EXPECT_EQ(checkPointId(UIStringC(""), true), 0);
    EXPECT_EQ(checkPointId(UIStringC("A*1"), true), 0);
    EXPECT_EQ(checkPointId(UIStringC("A1"), true), 1);
    EXPECT_EQ(boxes.count(6060), 2);
    // The return value does not depend on the flag; only the box does.
    EXPECT_EQ(checkPointId(UIStringC(""), false), 0);
    EXPECT_EQ(boxes.count(6060), 2);
}

TEST(PointIdSettings, StripsLeadingZerosKeepingTheSecondIdInUse)
{
    appsvctest::AppsvcFake fake;
    // Zeros go only from an id that is a number, with or without a leading dash. 000 keeps its
    // last zero, and A01 is no number and stays as it is.
    struct Case {
        const char* text;
        const char* stripped;
    } cases[] = {{"007", "7"}, {"000", "0"}, {"-012", "-12"}, {"A01", "A01"}, {"10", "10"}};
    for (const Case& c : cases) {
        fake.sysTexts[11] = c.text;
        // Set anew for each text, so the check below shows that writing the stripped id leaves the
        // second id in use.
        fake.statuses[185] = 1;
        stripLeadingZerosOfSetting(11);
        EXPECT_EQ(fake.sysTexts[11], c.stripped) << c.text;
        EXPECT_EQ(fake.statuses[185], 1);
    }
    // The second argument picks the setting: 1 writes text 910, 0 writes text 11.
    setPointIdText("B7", 1);
    EXPECT_EQ(fake.sysTexts[910], "B7");
    storePointIdSetting(UIStringC("C8"), 0);
    EXPECT_EQ(fake.sysTexts[11], "C8");
    UIStringC current;
    // Text 11 is the one returned, although status 185 is still 1 and text 910 holds B7.
    getCurrentPointIdText(current);
    EXPECT_TRUE(current == UIStringC("C8"));
}

class PointIdsInJob : public StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        makeJob("JOB1");
        fake.sysTexts[913] = "JOB1";
        // Without this the search for used ids would not take place.
        fake.statuses[310] = 1;
    }
};

TEST_F(PointIdsInJob, DoublePointCheckSkipsUsedIdsAndTellsOnce)
{
    storeMeasurement("JOB1", "1");
    storeMeasurement("JOB1", "2");
    storeMeasurement("JOB1", "3", 0, true); // a flagged record does not count
    EXPECT_EQ(isPointIdInJob("JOB1", "2"), 1);
    EXPECT_EQ(isPointIdInJob("JOB1", "3"), 0);
    // An empty job name finds nothing; it does not fall back on the current job here.
    EXPECT_EQ(isPointIdInJob("", "2"), 0);

    // 1 and 2 are taken and 3 has just a flagged record, so the search stops at 3. It passes two
    // used ids but shows one box.
    char id[kPointIdBufferSize] = "1";
    checkDoublePointIdText(id, 0, true, true);
    EXPECT_STREQ(id, "3");
    EXPECT_EQ(boxes.count(6780), 1);
    EXPECT_EQ(fake.alarmBeeps, 0); // the exists notice is silent
    EXPECT_EQ(sysText(11), "3");

    UIStringC free("2");
    // The same search for the second id puts its result in text 910.
    checkDoublePointId(free, 1, true, false);
    EXPECT_TRUE(free == UIStringC("3"));
    EXPECT_EQ(sysText(910), "3");
}

TEST_F(PointIdsInJob, CheckOffOrLockedLeavesTheSearchOut)
{
    storeMeasurement("JOB1", "1");
    fake.statuses[310] = 0;
    char id[kPointIdBufferSize] = "1";
    checkDoublePointIdText(id, 0, true, true);
    EXPECT_STREQ(id, "1");
    // With the check off the id is still written to the setting; it is just not compared with the
    // job.
    EXPECT_EQ(sysText(11), "1");
    EXPECT_TRUE(boxes.shown.empty());

    fake.statuses[310] = 1;
    // Erased so that the end of the case can tell whether anything was written under the lock.
    fake.sysTexts.erase(11);
    {
        // The lock holds for the life of this object, so the inner block is what ends it.
        DoublePointCheckPointIdLockC lock;
        EXPECT_TRUE(DoublePointCheckPointIdLockC::isLocked());
        checkDoublePointIdText(id, 0, true, true);
    }
    EXPECT_FALSE(DoublePointCheckPointIdLockC::isLocked());
    EXPECT_STREQ(id, "1");
    EXPECT_EQ(sysText(11), "<unset>");
}

TEST_F(PointIdsInJob, NoFreeIdKeepsTheIdAndTellsTheFailure)
{
    storeMeasurement("JOB1", "ABCDEFGHIJKLMNO8");
    storeMeasurement("JOB1", "ABCDEFGHIJKLMNO9");
    // The id ending in O8 is used, so is its successor O9, and the one after that would need 17
    // characters. The search must give back the id it started from and not the O9 it had reached.
    char id[kPointIdBufferSize] = "ABCDEFGHIJKLMNO8";
    checkDoublePointIdText(id, 0, true, true);
    EXPECT_STREQ(id, "ABCDEFGHIJKLMNO8");
    EXPECT_EQ(sysText(11), "ABCDEFGHIJKLMNO8");
    EXPECT_EQ(boxes.count(6020), 1);
}

TEST_F(PointIdsInJob, NextFreeIdStartsFromTheRunningId)
{
    storeMeasurement("JOB1", "A7");
    storeMeasurement("JOB1", "A8");
    fake.sysTexts[11] = "A7";
    // The buffer is output only: the search starts from text 11.
    char id[kPointIdBufferSize] = "garbage";
    advanceToFreePointId(id, 1, false);
    // A7 and A8 are used, so A9 is the first free id. It goes into the second id's setting, and
    // the running id it started from stays.
    EXPECT_STREQ(id, "A9");
    EXPECT_EQ(sysText(910), "A9");
    EXPECT_EQ(sysText(11), "A7");

    fake.statuses[185] = 0;
    fake.sysTexts[11] = "0A7";
    char setting[kPointIdBufferSize] = "kept";
    // For an id that is not in use neither a search nor a write to the buffer takes place.
    advancePointIdSetting(setting, 1); // the second id is not in use
    EXPECT_STREQ(setting, "kept");
    fake.sysTexts[11] = "A8";
    advancePointIdSetting(setting, 0);
    EXPECT_STREQ(setting, "A9");
    EXPECT_EQ(sysText(11), "A9");
}

TEST_F(PointIdsInJob, LastMeasuredIdSkipsTheOrientationMeasurement)
{
    char id[kPointIdBufferSize] = "x";
    EXPECT_EQ(getLastMeasuredPointId("JOB1", id), 0);
    // The buffer is emptied when the job has no measurement, so the old text cannot pass for an
    // id.
    EXPECT_STREQ(id, "");
    storeMeasurement("JOB1", "P5");
    // Stored last, but sub id 103 makes it an orientation, so P5 remains the last measured point.
    storeMeasurement("JOB1", "BS", 103);
    EXPECT_EQ(getLastMeasuredPointId("JOB1", id), 1);
    EXPECT_STREQ(id, "P5");

    fake.statuses[185] = 0;
    initPointIdFromJob();
    // The running id becomes the successor of the last measured one.
    EXPECT_EQ(sysText(11), "P6");
}

TEST_F(PointIdsInJob, NoJobAndNoDefaultJobLeavesTheIdUnchecked)
{
    fake.sysTexts[913] = "";
    // No language package: the default job has no name.
    storeMeasurement("JOB1", "1");
    // This id is used in JOB1; keeping it shows that no job was searched.
    char id[kPointIdBufferSize] = "1";
    checkDoublePointIdText(id, 0, false, true);
    EXPECT_STREQ(id, "1");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PointIdsInJob, StartFollowsTheLastStoredIdOnlyWhenTheRunningIdFellBehindIt)
{
    storeMeasurement("JOB1", "QZ63");
    storeMeasurement("JOB1", "QZ64");
    storeMeasurement("JOB1", "QZ65");
    storeMeasurement("JOB1", "QZ70", 0, true); // a flagged record does not count
    fake.statuses[310] = 0;                    // the double-point check is off
    fake.statuses[185] = 0;
    // The running id moves only when it is already stored in the job, and then to the successor of
    // the last stored id: from QZ63 to QZ66, not to QZ64. QZ66 is unused, and QZ70 has just a
    // flagged record, so both stay.
    const struct {
        const char* running;
        const char* expected;
    } cases[] = {
        {"QZ64", "QZ66"}, // saved before QZ64 and QZ65 were stored
        {"QZ63", "QZ66"},
        {"QZ66", "QZ66"},
        {"QZ70", "QZ70"},
        {"500", "500"}, // typed by the surveyor and not used yet
    };
    for (const auto& c : cases) {
        fake.sysTexts[11] = c.running;
        catchUpPointIdWithJob();
        EXPECT_EQ(sysText(11), c.expected) << c.running;
    }

    fake.sysTexts[11] = "QZ64";
    // QZ64 is behind in JOB1, so it would move if the job name were not taken into account.
    fake.sysTexts[913] = "NOJOB";
    catchUpPointIdWithJob();
    EXPECT_EQ(sysText(11), "QZ64") << "a job that does not exist";
}
