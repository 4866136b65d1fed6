#include <gtest/gtest.h>

#include "RecordTestSupport.h"
#include "jobdb/FSTolItemIteratorC.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSUgtCheckRecords.h"

using namespace recordtest;

namespace {
class ToleranceRecords : public jobdbtest::StorageFixture {
protected:
    void storeSet(const char* name)
    {
        FSTolTraverseC set;
        set.setName(name);
        set.setAngleTolerance(0.001);
        EXPECT_TRUE(set.storeTolerance());
    }
};
constexpr std::size_t kFieldbookPart = 7;
} // namespace

TEST_F(ToleranceRecords, GoldenBytesAndRoundTrips)
{
    Golden residual;
    residual.fieldbook(50).text(kText16).text(kText16);
    for (int i = 1; i <= 7; ++i) {
        residual.f64(i);
    }
    residual.i16(-3);
    Golden offset;
    offset.fieldbook(54).text(kText16);
    for (int i = 1; i <= 8; ++i) {
        offset.f64(-i);
    }
    offset.i8(44); // 300 keeps its low byte
    const std::vector<GoldenRowT> rows = {
        row<FSTolTraverseC>("tolerance set",
                            [](FSTolTraverseC& t) {
                                stamp(t);
                                t.setAngleTolerance(0.0003);
                                t.setDistanceTolerance(0.02);
                                t.setHeightTolerance(0.05);
                                t.setFirstCount(2);
                                t.setSecondCount(3);
                                t.setName(kText20);
                            },
                            Golden().fieldbook(48).f64(0.0003).f64(0.02).f64(0.05).i16(2).i16(3).text(kText16), kText16),
        row<FSUgtTargetPointC>("UG target point",
                               [](FSUgtTargetPointC& r) {
                                   stamp(r);
                                   r.setPointId(kText16);
                                   r.setCode(kText16);
                                   r.setEast(1);
                                   r.setNorth(2);
                                   r.setHeight(3);
                                   r.setValue4(4);
                               },
                               Golden().fieldbook(49).text(kText16).text(kText16).f64(1).f64(2).f64(3).f64(4), kText16),
        row<FSUgtResidualC>("UG residual",
                            [](FSUgtResidualC& r) {
                                stamp(r);
                                r.setPointId(kText16);
                                r.setText2(kText16);
                                r.setValue1(1);
                                r.setValue2(2);
                                r.setValue3(3);
                                r.setValue4(4);
                                r.setValue5(5);
                                r.setValue6(6);
                                r.setValue7(7);
                                r.setNumber(-3);
                            },
                            residual),
        row<FSUgtResultC>("UG result",
                          [](FSUgtResultC& r) {
                              stamp(r);
                              r.setPointId(kText16);
                              r.setText2(kText16);
                              r.setValue1(0.5);
                              r.setValue2(1.5);
                              r.setValue3(2.5);
                              r.setValue4(3.5);
                              r.setValue5(4.5);
                          },
                          Golden().fieldbook(51).text(kText16).text(kText16).f64(0.5).f64(1.5).f64(2.5).f64(3.5).f64(4.5)),
        row<FSGradeResultC>("grade result",
                            [](FSGradeResultC& r) {
                                stamp(r);
                                r.setPointId(kText16);
                                r.setValue1(1);
                                r.setValue2(2);
                                r.setNumber(9);
                                r.setValue3(3);
                            },
                            Golden().fieldbook(53).text(kText16).f64(1).f64(2).i16(9).f64(3)),
        row<FSUgtOffsetC>("UG offset",
                          [](FSUgtOffsetC& r) {
                              stamp(r);
                              r.setPointId(kText16);
                              r.setValue1(-1);
                              r.setValue2(-2);
                              r.setValue3(-3);
                              r.setValue4(-4);
                              r.setValue5(-5);
                              r.setValue6(-6);
                              r.setValue7(-7);
                              r.setValue8(-8);
                              r.setFlag(300);
                          },
                          offset, kText16),
        row<FSTolTraverseC>("fresh tolerance set", [](FSTolTraverseC& t) { stamp(t); },
                            Golden().fieldbook(48).f64(HUGE_VAL).f64(HUGE_VAL).f64(HUGE_VAL).i16(0).i16(0).text("")),
    };
    checkGoldenTable(rows);
    const std::size_t sizes[] = {45, 66, 92, 74, 43, 82};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        EXPECT_EQ(rows[i].expected.size() - kFieldbookPart, sizes[i]) << rows[i].name;
    }
}

TEST_F(ToleranceRecords, OffsetFlagIsSignExtendedFromItsByte)
{
    FSUgtOffsetC offset;
    offset.setFlag(200);
    FSUgtOffsetC back;
    ASSERT_TRUE(readFrom(back, bytesOf(offset)));
    EXPECT_EQ(back.getFlag(), -56);
}

TEST_F(ToleranceRecords, SetsAreStoredApartAndFoundByName)
{
    storeSet("Uploaded");
    storeSet("Second");
    // A set in a job's measurement database is not among the tolerance sets.
    FSTolTraverseC inJob;
    stamp(inJob);
    inJob.setName("Uploaded");
    ASSERT_TRUE(inJob.store());
    EXPECT_EQ(manager_->getContentTypeOfKey(inJob.getKey()), FSStorageManagerC::kMeasurementData);

    FSTolItemIteratorC all;
    EXPECT_TRUE(all.first(false));
    EXPECT_EQ(all.getNumOfEntries(), 2);

    for (const char* name : {"Uploaded", "upl*", "Up*ed"}) {
        SCOPED_TRACE(name);
        FSTolItemIteratorC it;
        it.queryBuilder().setJobName(kFSToleranceJobName);
        ASSERT_TRUE(it.firstByName(name));
        EXPECT_EQ(it.getNumOfEntries(), 1);
        FSTolTraverseC set;
        ASSERT_TRUE(set.load(it.getKey()));
        EXPECT_STREQ(set.getName(), "Uploaded");
        EXPECT_EQ(set.getAngleTolerance(), 0.001);
    }
    FSTolItemIteratorC everySet;
    everySet.queryBuilder().setJobName(kFSToleranceJobName);
    EXPECT_TRUE(everySet.firstByName(""));
    EXPECT_EQ(everySet.getNumOfEntries(), 2);
    EXPECT_FALSE(everySet.hasNameFilter());

    // A name longer than 16 characters is cut before it becomes the condition.
    storeSet(kText16);
    FSTolItemIteratorC cut;
    cut.queryBuilder().setJobName(kFSToleranceJobName);
    EXPECT_TRUE(cut.firstByName(kText20));
    EXPECT_EQ(cut.getNumOfEntries(), 1);

    EXPECT_TRUE(FSTolTraverseC::deleteAll());
    EXPECT_FALSE(all.first(false));
    // The set in the job stays.
    FSTolTraverseC stillThere;
    EXPECT_TRUE(stillThere.load(inJob.getKey()));
}

TEST_F(ToleranceRecords, AssignmentCopiesTheWholeSet)
{
    FSTolTraverseC a;
    stamp(a);
    a.setName("A");
    a.setHeightTolerance(0.5);
    a.setSecondCount(2);
    FSTolTraverseC b;
    b = a;
    EXPECT_EQ(hex(bytesOf(b)), hex(bytesOf(a)));
}
