/*
 * Checks the cursors over stored road alignments: the list of alignment names, the headers
 * filtered by kind and name, the records of one alignment, and the header cursor with an extra
 * position between the last and the first. Tests fill the storage through header and storeIn, and
 * the keys or names used there are the expected walk. A cursor has to be placed by one of its
 * first calls before it is read, and changing the kind filter takes that place away again.
 */
#include "jobdb/FSR3dAlignmentIterators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../JobDbTestSupport.h"
#include "jobdb/FSR3dAlignmentRecords.h"

namespace {
class R3dAlignmentIterators : public jobdbtest::StorageFixture {};

// The name has to be set before store, which takes the alignment database from it.
FSRecordKeyT storeIn(FSR3dItemC&& record, const char* alignment)
{
    record.setJobName(alignment);
    EXPECT_TRUE(record.store());
    return record.getKey();
}

FSRecordKeyT header(const char* alignment, std::int32_t kind)
{
    FSR3dAlignmentC h;
    h.setAttribute(kind);
    return storeIn(std::move(h), alignment);
}

// Where the extended cursor stands: the alignment name of its header, or "extra".
std::string placeOf(FSR3dAlignmentIteratorExtendC& cursor)
{
    if (cursor.isOnExtraEntry()) {
        return "extra";
    }
    FSR3dAlignmentC h;
    return h.load(cursor.getKey()) ? h.getJobName() : "<none>";
}
} // namespace

TEST_F(R3dAlignmentIterators, JobIteratorListsOnlyAlignmentDatabases)
{
    FSR3dJobIteratorC names;
    EXPECT_FALSE(names.first(false));
    EXPECT_EQ(names.getJobName(), nullptr);
    EXPECT_EQ(names.getCount(), 0);

    // ALN_A holds two records but is one name, and JOB1 has another content type, so the count
    // below is 2.
    header("ALN_A", 0);
    storeIn(FSR3dLineC(), "ALN_A");
    header("PRF_A", 1);
    FSR3dAlignmentC survey; // a measurement job is not an alignment
    ASSERT_TRUE(survey.insert("JOB1", FSStorageManagerC::kMeasurementData));

    ASSERT_TRUE(names.first(false));
    EXPECT_EQ(names.getCount(), 2);
    std::vector<std::string> seen;
    // Three steps over two names, so the third has to be the first again. The null check comes
    // first because a std::string must not be built from null.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(names.getJobName(), nullptr);
        seen.push_back(names.getJobName());
        names.next();
    }
    EXPECT_EQ(seen[0], seen[2]) << "wraps to the first name";
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_TRUE((seen[0] == "ALN_A" && seen[1] == "PRF_A") || (seen[0] == "PRF_A" && seen[1] == "ALN_A"));

    // Counting runs the list again; the iterator stays on its name.
    ASSERT_TRUE(names.first(true));
    const std::string lastName = names.getJobName();
    header("ALN_C", 0);
    // The new name is counted at once, 2 becoming 3; the position is read afterwards, as the
    // recount may have moved it.
    EXPECT_EQ(names.getCount(), 3);
    ASSERT_NE(names.getJobName(), nullptr);
    EXPECT_EQ(names.getJobName(), lastName);
    const std::int32_t place = names.getPosition();
    names.prev();
    EXPECT_EQ(names.getPosition(), place - 1);
    EXPECT_NE(names.getJobName(), lastName);

    // Positions count from 1. Without wrap-around, the step past the third name leaves position 0
    // and a null name.
    names.setWrapAround(false);
    ASSERT_TRUE(names.first(true));
    EXPECT_EQ(names.getPosition(), 3);
    names.next();
    EXPECT_EQ(names.getPosition(), 0);
    EXPECT_EQ(names.getJobName(), nullptr);
}

TEST_F(R3dAlignmentIterators, AlignmentIteratorFiltersByKindAndName)
{
    // Two horizontal headers and one vertical; the line record is no header, so the unfiltered
    // count is 3.
    header("ALN_A", FSR3dAlignmentC::kHorizontal);
    header("PRF_A", FSR3dAlignmentC::kVertical);
    header("ALN_B", FSR3dAlignmentC::kHorizontal);
    storeIn(FSR3dLineC(), "ALN_B");

    FSR3dAlignmentIteratorC headers;
    ASSERT_TRUE(headers.first(false));
    EXPECT_EQ(headers.getNumOfEntries(), 3);

    struct CaseT {
        std::int32_t kind;
        std::int32_t count;
    };
    // Kind 0 finds ALN_A and ALN_B, 1 finds PRF_A, and 2 lets both kinds through. Setting the
    // filter drops the position to 0, so first has to run again before the count.
    for (const CaseT c : {CaseT{0, 2}, CaseT{1, 1}, CaseT{2, 3}}) {
        SCOPED_TRACE(c.kind);
        headers.setAttributeFilter(c.kind);
        EXPECT_EQ(headers.getPosition(), 0);
        headers.first(false);
        EXPECT_EQ(headers.getNumOfEntries(), c.count);
    }

    // first drops the name restriction; firstOfAlignment keeps it.
    headers.setAlignmentName("ALN_B");
    ASSERT_TRUE(headers.first(false));
    EXPECT_EQ(headers.getNumOfEntries(), 3);
    ASSERT_TRUE(headers.firstOfAlignment("ALN_B"));
    EXPECT_EQ(headers.getNumOfEntries(), 1);
    FSR3dAlignmentC h;
    ASSERT_TRUE(h.load(headers.getKey()));
    EXPECT_STREQ(h.getJobName(), "ALN_B");

    // The kind filter stays in force with a name.
    headers.setAttributeFilter(1);
    EXPECT_FALSE(headers.firstOfAlignment("ALN_B"));
    EXPECT_TRUE(headers.firstOfAlignment("PRF_A"));
    headers.setAttributeFilter(2);
    // A longer name is cut to 16 characters.
    header("ALN_ABCDEFGHIJKL", 0);
    EXPECT_TRUE(headers.firstOfAlignment("ALN_ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(headers.getNumOfEntries(), 1);
    headers.clearAlignmentName();
    // An empty name restricts nothing: the three headers from the start and the long one make 4.
    EXPECT_TRUE(headers.firstOfAlignment(""));
    EXPECT_EQ(headers.getNumOfEntries(), 4);
}

TEST_F(R3dAlignmentIterators, SegmentIteratorWalksOneAlignmentInStoredOrder)
{
    header("ALN_X", 0); // another alignment, not visited
    storeIn(FSR3dLineC(), "ALN_X");
    // A braced list is evaluated left to right, so the keys stand in the order in which the
    // records are stored.
    std::vector<FSRecordKeyT> stored = {header("ALN_A", 0), storeIn(FSR3dLineC(), "ALN_A"),
                                        storeIn(FSR3dCurveC(), "ALN_A"), storeIn(FSR3dSpiralC(), "ALN_A"),
                                        storeIn(FSR3dEndC(), "ALN_A")};
    FSR3dAlignmentSegmentIteratorC segments;
    ASSERT_TRUE(segments.firstOfJob("ALN_A"));
    EXPECT_EQ(segments.getNumOfEntries(), 5);
    std::vector<FSRecordKeyT> walked;
    for (int i = 0; i < 5; ++i) {
        walked.push_back(segments.getKey());
        segments.next();
    }
    EXPECT_EQ(walked, stored);

    // The road transfer skips flagged records.
    FSR3dCurveC curve;
    ASSERT_TRUE(curve.load(stored[2]));
    // The flag reaches the stored row without another store, so the cursor made next already sees
    // it; filter value 1 then leaves out stored[2].
    curve.setFlag(true);
    FSR3dAlignmentSegmentIteratorC unflagged;
    unflagged.setFlagFilter(1);
    ASSERT_TRUE(unflagged.firstOfJob("ALN_A"));
    EXPECT_EQ(unflagged.getNumOfEntries(), 4);
    walked.clear();
    for (int i = 0; i < 4; ++i) {
        walked.push_back(unflagged.getKey());
        unflagged.next();
    }
    EXPECT_EQ(walked, (std::vector<FSRecordKeyT>{stored[0], stored[1], stored[3], stored[4]}));

    // first: every record of every alignment of the types added so far.
    ASSERT_TRUE(segments.first(false));
    EXPECT_EQ(segments.getNumOfEntries(), 7);
}

TEST_F(R3dAlignmentIterators, ExtraEntrySitsBetweenTheLastAndTheFirstHeader)
{
    FSR3dAlignmentIteratorExtendC empty;
    EXPECT_FALSE(empty.first(false));
    // Without headers the cursor stands on the extra entry even though setExtraEntry was not
    // called.
    EXPECT_TRUE(empty.isOnExtraEntry());
    EXPECT_FALSE(empty.findByName("ALN_A"));

    header("ALN_A", 0);
    header("ALN_B", 0);
    FSR3dAlignmentIteratorExtendC cursor;
    cursor.setExtraEntry(true);
    ASSERT_TRUE(cursor.first(false));
    EXPECT_EQ(placeOf(cursor), "ALN_A");
    std::vector<std::string> forward;
    // The walk is a ring of three places, ALN_A, ALN_B and the extra entry, so the fourth step is
    // on ALN_B again.
    for (int i = 0; i < 4; ++i) {
        cursor.next();
        forward.push_back(placeOf(cursor));
    }
    EXPECT_EQ(forward, (std::vector<std::string>{"ALN_B", "extra", "ALN_A", "ALN_B"}));

    ASSERT_TRUE(cursor.first(false));
    std::vector<std::string> backward;
    for (int i = 0; i < 3; ++i) {
        cursor.prev();
        backward.push_back(placeOf(cursor));
    }
    EXPECT_EQ(backward, (std::vector<std::string>{"extra", "ALN_B", "ALN_A"}));

    // Without the extra entry it is never passed.
    FSR3dAlignmentIteratorExtendC plain;
    ASSERT_TRUE(plain.first(false));
    plain.next();
    plain.next();
    EXPECT_EQ(placeOf(plain), "ALN_A");

    EXPECT_TRUE(cursor.findByName("ALN_A"));
    EXPECT_EQ(placeOf(cursor), "ALN_A");
    EXPECT_TRUE(cursor.findByName("ALN_B"));
    EXPECT_EQ(placeOf(cursor), "ALN_B");
    EXPECT_FALSE(cursor.findByName("aln_a")); // case-sensitive
    // A failed search moves to the extra entry, which also counts as first; without that entry, as
    // in plain below, the cursor ends on a header.
    EXPECT_TRUE(cursor.isOnExtraEntry());
    EXPECT_TRUE(cursor.isFirst());
    EXPECT_FALSE(plain.findByName("ALN_C"));
    EXPECT_FALSE(plain.isOnExtraEntry());
    EXPECT_EQ(placeOf(plain), "ALN_A");
}
