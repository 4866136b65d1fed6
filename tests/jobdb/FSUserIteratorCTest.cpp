/*
 * Tests how job, item type and point id filters narrow a user iterator. Each test stores records
 * through the fixture, sets the filters on a fresh iterator, then calls first(), after which the
 * count and the current key are checked. A changed filter is followed by another first() before
 * the count is read again.
 */
#include "jobdb/FSUserIteratorC.h"

#include <gtest/gtest.h>

#include "FSItemCTestSupport.h"

using jobdbtest::PointRecord;
using jobdbtest::StorageFixture;

class FSUserIterator : public StorageFixture {
protected:
    FSRecordKeyT store(int itemType, const char* job, const char* pointId = "P")
    {
        // A failed store is reported but does not stop the test, so the key is returned either
        // way.
        PointRecord record(itemType, job, pointId);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }
};

TEST_F(FSUserIterator, FirstKeepsTheJobRestrictionThatTheBaseFirstDrops)
{
    const FSRecordKeyT s1 = store(2, "JOB1");
    store(10, "JOB1");
    const FSRecordKeyT s2 = store(2, "JOB1");
    store(2, "JOB2");

    FSUserIteratorC iterator;
    iterator.queryBuilder().setJobName("JOB1");
    iterator.addItemType(2);
    iterator.setSortOrder(FSItemIteratorC::kByRecordId, true);
    ASSERT_TRUE(iterator.first(true));
    // s1 and s2; the type 10 record and the one in JOB2 are left out.
    EXPECT_EQ(iterator.getNumOfEntries(), 2);
    EXPECT_EQ(iterator.getKey(), s2);
    iterator.prev();
    EXPECT_EQ(iterator.getKey(), s1);

    // The qualified call bypasses the override: JOB2's type 2 record now counts too, while type 10
    // stays excluded.
    ASSERT_TRUE(iterator.FSFieldbookItemIteratorC::first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 3);
}

TEST_F(FSUserIterator, JobWithoutTheTypeLeavesTheIteratorOffAnyRecord)
{
    store(10, "JOB1");
    FSUserIteratorC iterator;
    iterator.queryBuilder().setJobName("JOB1");
    iterator.addItemType(2);
    EXPECT_FALSE(iterator.first(true));
    EXPECT_TRUE(iterator.getKey().isUnset());
}

TEST_F(FSUserIterator, PointIdFilterIsExactOrAPattern)
{
    store(10, "JOB1", "A1");
    const FSRecordKeyT a2 = store(10, "JOB1", "A2");
    store(10, "JOB1", "B1");
    FSUserIteratorC iterator;
    iterator.addItemType(10);
    // Lower case on purpose: it must still find the stored "A2".
    iterator.setPointIdFilter("a2");
    EXPECT_TRUE(iterator.hasPointIdFilter());
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 1);
    EXPECT_EQ(iterator.getKey(), a2);

    iterator.setPointIdFilter("A*");
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 2);

    iterator.setPointIdFilter("");
    EXPECT_FALSE(iterator.hasPointIdFilter());
    ASSERT_TRUE(iterator.first(false));
    EXPECT_EQ(iterator.getNumOfEntries(), 3);
}
