/*
 * Walks the item and job iterators over records that the tests store first, and checks position,
 * key and count after each move. The usual path is fill to store records, iteratorOf to get a
 * cursor for one item type, first to run the query, then next and prev. Positions count from 1,
 * and position 0 means that the cursor stands on no record and its key is unset. Changes to the
 * filter or sort order are followed by another call of first before the results are checked.
 */
#include "jobdb/FSItemIteratorC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FSItemCTestSupport.h"
#include "jobdb/FSJobIteratorC.h"

using jobdbtest::PlainRecord;
using jobdbtest::PointRecord;
using jobdbtest::StorageFixture;

class FSItemIterator : public StorageFixture {
protected:
    // Keys come back in store order, so keys[i] belongs to the record with text id "P" + i. A
    // second call in the same test starts at P0 again: the text ids repeat, the keys do not.
    // EXPECT is used because the ASSERT macros cannot stand in a function that returns a value.
    std::vector<FSRecordKeyT> fill(int count, const char* job = "JOB1", int itemType = 10)
    {
        std::vector<FSRecordKeyT> keys;
        for (int i = 0; i < count; ++i) {
            const std::string pointId = "P" + std::to_string(i);
            PointRecord record(itemType, job, pointId.c_str());
            EXPECT_TRUE(record.store());
            keys.push_back(record.getKey());
        }
        return keys;
    }
    // The iterator returned has its item type but has run no query yet, so a test calls first
    // before it moves.
    static FSFieldbookItemIteratorC iteratorOf(int itemType = 10)
    {
        FSFieldbookItemIteratorC iterator;
        iterator.addItemType(itemType);
        return iterator;
    }
};

TEST_F(FSItemIterator, ItemTypesKeepNoDuplicatesAndGroupsFollowTheProperty)
{
    FSItemIteratorC iterator;
    EXPECT_FALSE(iterator.hasItemTypes());
    iterator.addItemType(10);
    iterator.addItemType(10);
    EXPECT_EQ(iterator.getItemTypes(), std::vector<std::int8_t>{10});

    // A group replaces the list rather than adding to it: type 10 is gone here, and type 18 is
    // gone after the next call.
    iterator.addItemTypeGroup(2, false); // the instrument answers property 312 with no
    EXPECT_EQ(iterator.getItemTypes(), std::vector<std::int8_t>{18});
    iterator.addItemTypeGroup(1, true);
    EXPECT_EQ(iterator.getItemTypes(), (std::vector<std::int8_t>{2, 3, 6, 10, 14, 23, 64, 67, 110}));
    // The second argument changes what group 1 holds: nine types with true, 61 with false.
    iterator.addItemTypeGroup(1, false);
    EXPECT_EQ(iterator.getItemTypes().size(), 9u + 5u + 27u + 7u + 7u + 4u + 2u);
    iterator.addItemTypeGroup(7, false);
    // 116 is the number of item types from 1 to 116; the storage refuses 0 and 117 on insert.
    EXPECT_EQ(iterator.getItemTypes().size(), 116u);
    iterator.clearItemTypes();
    EXPECT_FALSE(iterator.hasItemTypes());
}

TEST_F(FSItemIterator, WrapAroundDecidesWhatFollowsTheEnds)
{
    const auto keys = fill(3);
    FSFieldbookItemIteratorC iterator = iteratorOf();
    // The argument of first picks the end to start from: false goes to the first record, true to
    // the last.
    ASSERT_TRUE(iterator.first(false));
    EXPECT_TRUE(iterator.isFirst());
    EXPECT_EQ(iterator.getKey(), keys[0]);
    iterator.next();
    iterator.next();
    EXPECT_TRUE(iterator.isLast());
    EXPECT_EQ(iterator.getKey(), keys[2]);
    // From position 3 of 3 the default wrap leads back to position 1.
    iterator.next();
    EXPECT_EQ(iterator.getPosition(), 1);
    EXPECT_EQ(iterator.getKey(), keys[0]);
    iterator.prev(); // at position 1: to the last record
    EXPECT_EQ(iterator.getPosition(), 3);
    EXPECT_EQ(iterator.getKey(), keys[2]);

    // Without the wrap, three steps from position 1 go 2, 3, 0. Once at 0, neither next nor prev
    // finds a way back; it takes another call of first.
    iterator.setWrapAround(false);
    ASSERT_TRUE(iterator.first(false));
    iterator.next();
    iterator.next();
    iterator.next();
    EXPECT_EQ(iterator.getPosition(), 0);
    EXPECT_TRUE(iterator.getKey().isUnset());
    iterator.next(); // nothing at position 0
    iterator.prev();
    EXPECT_EQ(iterator.getPosition(), 0);

    ASSERT_TRUE(iterator.first(true));
    EXPECT_EQ(iterator.getPosition(), 3);
    iterator.prev();
    iterator.prev();
    iterator.prev();
    EXPECT_EQ(iterator.getPosition(), 0);
}

// In point-id order over more records than a page, both directions: a walk
// forwards from the first record and one backwards from it (over the wrap to
// the last) give each position its record, and the walk forwards wraps from
// the last record to the first again.
TEST_F(FSItemIterator, WrapAroundInPointIdOrderCrossesThePagesBothWays)
{
    // Text order differs from store order here, as "P10" sorts before "P2", so a walk in record id
    // order would fail the test.
    std::vector<FSRecordKeyT> keys = fill(230);
    std::vector<std::string> ids;
    for (int i = 0; i < 230; ++i) {
        ids.push_back("P" + std::to_string(i));
    }
    for (const bool ascending : {true, false}) {
        // order[step] is the index in keys of the record expected at position step + 1.
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return ascending ? ids[a] < ids[b] : ids[a] > ids[b];
        });
        FSFieldbookItemIteratorC iterator = iteratorOf();
        iterator.setSortOrder(FSItemIteratorC::kByTextId, ascending);
        ASSERT_TRUE(iterator.first(false));
        for (std::size_t step = 0; step < order.size(); ++step) {
            ASSERT_EQ(iterator.getPosition(), static_cast<std::int32_t>(step + 1)) << ascending;
            ASSERT_EQ(iterator.getKey(), keys[order[step]]) << ascending << " step " << step;
            iterator.next();
        }
        EXPECT_EQ(iterator.getPosition(), 1) << "wrapped to the first";
        EXPECT_EQ(iterator.getKey(), keys[order.front()]);
        // The unsigned counter is tested before it is lowered, so the body runs for 229 down to 0.
        // The first prev leaves position 1 over the wrap and must land on position 230.
        for (std::size_t step = order.size(); step-- > 0;) {
            iterator.prev();
            ASSERT_EQ(iterator.getPosition(), static_cast<std::int32_t>(step + 1)) << ascending;
            ASSERT_EQ(iterator.getKey(), keys[order[step]]) << ascending << " back at " << step;
        }
    }
}

TEST_F(FSItemIterator, EmptyCursorStaysOffAnyRecord)
{
    // The stored records have item type 2 and the iterator asks for 10, so the query finds nothing
    // although the job exists.
    fill(2, "JOB1", 2);
    FSFieldbookItemIteratorC iterator = iteratorOf(10);
    EXPECT_FALSE(iterator.first(true));
    EXPECT_EQ(iterator.getPosition(), 0);
    EXPECT_EQ(iterator.getNumOfEntries(), 0);
    EXPECT_TRUE(iterator.isLast()); // position 0 equals count 0
    EXPECT_TRUE(iterator.getKey().isUnset());
}

TEST_F(FSItemIterator, FlagFilterHidesFlaggedRecords)
{
    const auto keys = fill(3);
    PointRecord flagged;
    ASSERT_TRUE(flagged.load(keys[1]));
    // No store follows, yet the query below must already miss this record, so setFlag has to reach
    // the database by itself.
    flagged.setFlag(true);

    FSFieldbookItemIteratorC iterator = iteratorOf();
    iterator.setFlagFilter(1);
    EXPECT_EQ(iterator.getPosition(), 0);
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 2);
    // One step leads from keys[0] to keys[2], past the flagged record between them.
    iterator.next();
    EXPECT_EQ(iterator.getKey(), keys[2]);

    iterator.setFlagFilter(0);
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 3);
}

TEST_F(FSItemIterator, SortOrderTakesEffectAtTheNextFirst)
{
    // Stored as B, C, A, so that the two orders can be told apart: descending text id starts with
    // C, descending record id with A, the last one stored.
    PointRecord b(10, "JOB1", "B");
    ASSERT_TRUE(b.store());
    PointRecord c(10, "JOB1", "C");
    ASSERT_TRUE(c.store());
    PointRecord a(10, "JOB1", "A");
    ASSERT_TRUE(a.store());

    FSFieldbookItemIteratorC iterator = iteratorOf();
    iterator.setSortOrder(FSItemIteratorC::kByTextId, false);
    std::int32_t mode = 0;
    bool ascending = true;
    iterator.getSortOrder(mode, ascending);
    EXPECT_EQ(mode, FSItemIteratorC::kByTextId);
    EXPECT_FALSE(ascending);
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getKey(), c.getKey());
    iterator.next();
    EXPECT_EQ(iterator.getKey(), b.getKey());

    iterator.setSortOrder(FSItemIteratorC::kByRecordId, false);
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getKey(), a.getKey());
}

// Counting runs the query again; the iterator must still stand on the record it showed.
TEST_F(FSItemIterator, CountingAgainKeepsTheIteratorOnItsRecord)
{
    const auto keys = fill(4);
    FSFieldbookItemIteratorC iterator = iteratorOf();
    ASSERT_TRUE(iterator.first(false));
    iterator.next();
    iterator.next();
    ASSERT_EQ(iterator.getKey(), keys[2]);
    // The extra record has the highest record id and lands behind the current one, so the count
    // rises to 5 while position 3 still shows keys[2].
    fill(1);
    EXPECT_EQ(iterator.getCount(), 5);
    EXPECT_EQ(iterator.getPosition(), 3);
    EXPECT_EQ(iterator.getKey(), keys[2]);
    iterator.next();
    EXPECT_EQ(iterator.getKey(), keys[3]);

    PointRecord gone;
    ASSERT_TRUE(gone.load(keys[3]));
    // The iterator stands on this very record. With no record left to return to, the next count
    // puts it at position 0 instead of on a neighbour.
    gone.remove();
    EXPECT_EQ(iterator.getCount(), 4);
    EXPECT_EQ(iterator.getPosition(), 0);
    EXPECT_TRUE(iterator.getKey().isUnset());
}

TEST_F(FSItemIterator, FieldbookIteratorWalksOneJobOrAll)
{
    fill(2, "JOB1");
    fill(3, "JOB2");
    PlainRecord fixedPoint(10, "JOB1", 2); // another content type: never walked
    ASSERT_TRUE(fixedPoint.store());
    FSFieldbookItemIteratorC iterator = iteratorOf();
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 5);
    // The limit to one job lasts for this query; the plain first below counts both jobs again, 2 +
    // 3 = 5.
    ASSERT_TRUE(iterator.firstInJob("JOB2", false));
    EXPECT_EQ(iterator.getNumOfEntries(), 3);
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 5);

    // A copy takes over the position as well: it starts at 1 like its source, so one step brings
    // it to 2.
    const FSFieldbookItemIteratorC copy = iterator;
    FSFieldbookItemIteratorC walked = copy;
    walked.next();
    EXPECT_EQ(walked.getPosition(), 2);
}

// matchTextId returns 0 for a match, ignores case and needs no storage, hence the plain TEST.
TEST(FSItemIteratorMatch, TextIdsAgainstWildcardPatterns)
{
    struct Case {
        const char* pattern;
        const char* textId;
        int count;
        bool matches;
    };
    // A star at the end may stand for nothing, as in "AB*" against "AB", but "A*C" does not match
    // "AC". A count of 2 does not make "AB" a prefix match for "ABC"; that takes the star.
    const Case cases[] = {
        {"A*1", "ab1", -1, true},  {"AB*", "AB", -1, true},  {"A*C", "AC", -1, false},
        {"abc", "ABC", -1, true},  {"AB", "ABC", -1, false}, {"ABC", "AB", -1, false},
        {"AB", "ABC", 2, false},   {"AB*", "ABC", 2, true},  {"ABX", "ABC", 3, false},
        {"", "", -1, true},        {"*", "", -1, true},      {"**", "A", -1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FSItemIteratorC::matchTextId(c.pattern, c.textId, c.count) == 0, c.matches)
            << c.pattern << " " << c.textId << " " << c.count;
    }
}

TEST_F(FSItemIterator, JobIteratorListsEachJobOnceInNameOrder)
{
    // BETA gets a database of content type 2 here and one of content type 1 below, but must be
    // listed once. It is stored before ALPHA, so store order would fail the test.
    PlainRecord fixed(18, "BETA", 2);
    ASSERT_TRUE(fixed.store());
    fill(1, "BETA");
    fill(1, "ALPHA");
    PlainRecord codes(20, "CODES", 3); // not a job
    ASSERT_TRUE(codes.store());

    FSJobIteratorC jobs;
    EXPECT_TRUE(jobs.hasJobs());
    EXPECT_EQ(jobs.getJobName(), nullptr);
    ASSERT_TRUE(jobs.first(false));
    EXPECT_STREQ(jobs.getJobName(), "ALPHA");
    jobs.next();
    EXPECT_STREQ(jobs.getJobName(), "BETA");
    // Counting must leave the iterator on BETA, as the next line checks.
    EXPECT_EQ(jobs.getCount(), 2);
    EXPECT_STREQ(jobs.getJobName(), "BETA");
    jobs.next(); // wraps around
    EXPECT_EQ(jobs.getPosition(), 1);
    EXPECT_STREQ(jobs.getJobName(), "ALPHA");
    jobs.prev();
    EXPECT_STREQ(jobs.getJobName(), "BETA");

    jobs.setWrapAround(false);
    ASSERT_TRUE(jobs.first(true));
    EXPECT_EQ(jobs.getPosition(), 2);
    jobs.next();
    EXPECT_EQ(jobs.getPosition(), 0);
    EXPECT_EQ(jobs.getJobName(), nullptr);
}
