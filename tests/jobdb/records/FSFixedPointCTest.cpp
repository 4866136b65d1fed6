/*
 * Covers fixed points from their byte layout up to finding them again. Golden rows pin the plain
 * and the extended layout, a case table pins which coordinate sets validate accepts, and later
 * tests store points to check replacement and the iterator's filters. A point belongs to a job: it
 * needs a job name before it can be stored, and loading takes that name from the key.
 */
#include "jobdb/FSFixedPointC.h"

#include <gtest/gtest.h>

#include "RecordTestSupport.h"

using namespace recordtest;

namespace {
class FixedPointRecords : public jobdbtest::StorageFixture {};
// On the usual platforms this is infinity, which equals itself, so a missing coordinate can be
// checked with EXPECT_EQ.
constexpr double kNone = HUGE_VAL;
} // namespace

TEST_F(FixedPointRecords, GoldenBytesAndRoundTrips)
{
    checkGoldenTable({
        row<FSFixedPointC>("fixed point",
                           [](FSFixedPointC& p) {
                               p.setJobName(kJob);
                               p.setPointId("fp1");
                               p.setPointClass(0x102); // the low byte is stored
                               p.setEast(1.0);
                               p.setNorth(2.0);
                               // A missing height still takes its eight bytes, holding the
                               // no-value double, so the code that follows keeps its place.
                               p.setHeight(kNone);
                               p.setCode(kText20);
                           },
                           Golden().u8(18).text("fp1").i8(2).f64(1).f64(2).f64(kNone).text(kText16), "fp1",
                           FSStorageManagerC::kFixedPoints),
        row<FSFixedPointC>("fresh fixed point", [](FSFixedPointC& p) { p.setJobName(kJob); },
                           Golden().u8(18).text("").i8(0).f64(kNone).f64(kNone).f64(kNone).text(""), "",
                           FSStorageManagerC::kFixedPoints),
        row<FSUgtFixedPointC>("extended fixed point",
                              [](FSUgtFixedPointC& p) {
                                  p.setJobName(kJob);
                                  p.setPointId(kText16);
                                  // Goes into one signed byte and must come back as -1, not 255.
                                  p.setPointClass(-1);
                                  p.setEast(10.0);
                                  p.setNorth(20.0);
                                  p.setHeight(30.0);
                                  p.setCode("c");
                                  // The extended layout repeats the plain one and adds this height
                                  // and the description after the code.
                                  p.setUgtHeight(31.5);
                                  p.setDescription("wall");
                              },
                              Golden()
                                  .u8(52)
                                  .text(kText16)
                                  .i8(-1)
                                  .f64(10)
                                  .f64(20)
                                  .f64(30)
                                  .text("c")
                                  .f64(31.5)
                                  .text("wall"),
                              kText16, FSStorageManagerC::kFixedPoints),
    });
}

TEST_F(FixedPointRecords, ValidateKeepsFullHeightAndPlanPoints)
{
    // The after columns are needed because validate can change the point. With East 1, no North
    // and height 3 it keeps a pure height point and clears East; with East alone it fails and
    // leaves East at 1.
    struct Case {
        const char* name;
        const char* job;
        const char* id;
        double east, north, height;
        bool valid;
        double eastAfter, northAfter, heightAfter;
    } cases[] = {
        {"full point", kJob, "p", 1, 2, 3, true, 1, 2, 3},
        {"height point without North", kJob, "p", 1, kNone, 3, true, kNone, kNone, 3},
        {"plan point", kJob, "p", 1, 2, kNone, true, 1, 2, kNone},
        {"nothing but id and job", kJob, "p", kNone, kNone, kNone, false, kNone, kNone, kNone},
        {"East only", kJob, "p", 1, kNone, kNone, false, 1, kNone, kNone},
        {"no job", "", "p", 1, 2, 3, false, 1, 2, 3},
        {"no id", kJob, "", 1, 2, 3, false, 1, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FSFixedPointC p;
        p.setJobName(c.job);
        p.setPointId(c.id);
        p.setEast(c.east);
        p.setNorth(c.north);
        p.setHeight(c.height);
        // Must run before the getters below, which read what it left behind.
        EXPECT_EQ(p.validate(), c.valid);
        EXPECT_EQ(p.getEast(), c.eastAfter);
        EXPECT_EQ(p.getNorth(), c.northAfter);
        EXPECT_EQ(p.getHeight(), c.heightAfter);
    }
}

TEST_F(FixedPointRecords, WideTextsAreCutToSixteenCharacters)
{
    FSFixedPointC p;
    // Twenty wide characters go in and the first sixteen stay.
    p.setPointIdW(L"ABCDEFGHIJKLMNOPQRST");
    p.setCodeW(L"tree");
    EXPECT_STREQ(p.getPointId(), kText16);
    EXPECT_STREQ(p.getCode(), "tree");
    // A null text empties the id and does not keep the earlier one.
    p.setPointIdW(nullptr);
    EXPECT_STREQ(p.getPointId(), "");
}

TEST_F(FixedPointRecords, ReplaceAfterLoadWritesIntoTheJobTheKeyNames)
{
    FSFixedPointC p;
    EXPECT_TRUE(p.setJobName("Site A"));
    p.setPointId("K1");
    p.setEast(1.0);
    p.setNorth(2.0);
    ASSERT_TRUE(p.store());
    FSFixedPointC loaded;
    // No job name is set on this object; it has to come from the key, and replace() below relies
    // on it.
    ASSERT_TRUE(loaded.load(p.getKey()));
    EXPECT_STREQ(loaded.getJobName(), "Site A");
    loaded.setHeight(5.0);
    ASSERT_TRUE(loaded.replace());
    // Replacing keeps the key and, as the count of 1 further down shows, adds no second record.
    EXPECT_EQ(loaded.getKey(), p.getKey());
    FSFixedPointC again;
    ASSERT_TRUE(again.load(p.getKey()));
    EXPECT_EQ(again.getHeight(), 5.0);
    EXPECT_EQ(manager_->getNumOfRecords("Site A", FSStorageManagerC::kFixedPoints, 0), 1);

    // The null name is refused, and after it neither replace nor store succeeds, although the
    // point was loaded.
    EXPECT_FALSE(again.setJobName(nullptr));
    EXPECT_FALSE(again.replace());
    EXPECT_FALSE(again.store());
}

#include "jobdb/FSFixedPointIteratorC.h"

namespace {
// The point comes in by reference, so an extended point is stored as such and not cut down to its
// base part.
FSRecordKeyT storePoint(FSFixedPointC& p, const char* job, const char* id, double east)
{
    p.setJobName(job);
    p.setPointId(id);
    p.setEast(east);
    p.setNorth(1.0);
    p.setHeight(2.0);
    EXPECT_TRUE(p.store());
    return p.getKey();
}
} // namespace

// This build's instrument has no extended point kind (property 312).
TEST_F(FixedPointRecords, IteratorFindsPointsByJobAndIdWithoutExtendedPoints)
{
    FSFixedPointC a, b, c, d;
    storePoint(a, kJob, "K1", 1.0);
    storePoint(b, kJob, "K2", 2.0);
    // Second K1 in the same job. East differs from point to point, so a loaded point shows which
    // record was found.
    const FSRecordKeyT newest = storePoint(c, kJob, "K1", 3.0);
    storePoint(d, "Other", "K1", 4.0);
    FSUgtFixedPointC extended;
    const FSRecordKeyT extendedKey = storePoint(extended, kJob, "K1", 5.0);

    FSFixedPointIteratorC it;
    EXPECT_TRUE(it.first(false));
    // Five points are stored, but the extended one is not counted without being asked for.
    EXPECT_EQ(it.getNumOfEntries(), 4);
    EXPECT_TRUE(it.firstOfJob(kJob));
    EXPECT_EQ(it.getNumOfEntries(), 3);
    EXPECT_TRUE(it.firstByPointId("K1"));
    // K1 without a job matches a, c and d; the next query, "K*" within kJob, matches a, b and c.
    EXPECT_EQ(it.getNumOfEntries(), 3);
    EXPECT_TRUE(it.firstOfJobByPointId(kJob, "K*"));
    EXPECT_EQ(it.getNumOfEntries(), 3);
    // Item types added before stay; a fresh iterator sees only the one asked for.
    EXPECT_TRUE(it.firstOfJobByItemType(kJob, "K1", FSUgtFixedPointC::kItemType));
    // The matches are now a, c and the extended point; b drops out because its id is K2.
    EXPECT_EQ(it.getNumOfEntries(), 3);
    FSFixedPointIteratorC extendedOnly;
    EXPECT_TRUE(extendedOnly.firstByItemType("K*", FSUgtFixedPointC::kItemType));
    EXPECT_EQ(extendedOnly.getNumOfEntries(), 1);
    EXPECT_EQ(extendedOnly.getKey().word, extendedKey.word);

    FSRecordKeyT key;
    ASSERT_TRUE(FSFixedPointIteratorC::findKeyByPointId(kJob, "K1", key));
    // The newest plain K1 of the job wins over the older a. The extended K1 was stored later
    // still, but this lookup passes over it.
    EXPECT_EQ(key.word, newest.word);
    const auto point = FSFixedPointIteratorC::loadByPointId("K1", kJob);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->getEast(), 3.0);
    // K9 exists in no job, so a null job finds nothing either.
    EXPECT_EQ(FSFixedPointIteratorC::loadByPointId("K9", nullptr), nullptr);

    const auto ugt = FSFixedPointIteratorC::loadUgtByPointId("K1", nullptr);
    ASSERT_NE(ugt, nullptr);
    EXPECT_EQ(ugt->getEast(), 5.0);
    // The job "Other" does have a K1, but a plain one, which does not satisfy the extended lookup.
    EXPECT_FALSE(FSFixedPointIteratorC::findUgtKeyByPointId("Other", "K1", key));
}
