/*
 * Checks that TMS records survive a trip through storage and that iterators pick out the right
 * ones. One table-driven test runs the same steps over six record types: fill, serialise, store,
 * then load by key into a second object. Two further tests cover integer truncation and iterator
 * filtering, both on records they store themselves.
 */
#include "jobdb/FSTmsRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "FSItemCTestSupport.h"

using jobdbtest::StorageFixture;

namespace {
struct TmsCase {
    const char* name;
    // A factory, because each case needs two fresh objects of the same concrete type, one to store
    // and one to load into.
    std::function<std::unique_ptr<FSTmsRecordC>()> make;
    int texts;
    int doubles;
    int integers;
    // When false, the loaded copy has an empty job name and storing it again fails.
    bool jobNameFromKey;
};

const TmsCase kCases[] = {
    {"vertical", [] { return std::make_unique<FSTmsVerticalC>(); }, 1, 3, 0, true},
    {"transect", [] { return std::make_unique<FSTmsTransectC>(); }, 3, 6, 1, true},
    {"vc result", [] { return std::make_unique<FSTmsVCResultC>(); }, 2, 7, 0, true},
    {"os result", [] { return std::make_unique<FSTmsOSResultC>(); }, 2, 5, 0, false},
    {"vt result", [] { return std::make_unique<FSTmsVTResultC>(); }, 2, 10, 0, false},
    {"cs result", [] { return std::make_unique<FSTmsCSResultC>(); }, 2, 6, 0, false},
};
} // namespace

class FSTmsRecords : public StorageFixture {};

TEST_F(FSTmsRecords, FieldsRoundTripThroughTheProgramDataDatabase)
{
    for (const TmsCase& c : kCases) {
        auto record = c.make();
        // Must run before any setDouble: an unset double reads as HUGE_VAL. Field indexes start at
        // 1.
        for (int i = 1; i <= c.doubles; ++i) {
            EXPECT_EQ(record->getDouble(i), HUGE_VAL) << c.name;
        }
        for (int i = 1; i <= c.texts; ++i) {
            record->setText(i, ("TEXT" + std::to_string(i)).c_str());
        }
        for (int i = 1; i <= c.doubles; ++i) {
            record->setDouble(i, i * 0.5);
        }
        EXPECT_EQ(record->getText(c.texts + 1), nullptr) << c.name;
        ASSERT_TRUE(record->setJobName("TMSJOB")) << c.name;

        char buffer[FSItemC::kObjectBufferSize];
        FSOStrStreamC out(buffer, sizeof buffer);
        ASSERT_TRUE(record->write(out));
        // Each text is five characters plus one byte, so the sum holds only for single-digit
        // indexes. Vertical gives 7 + 6 + 24 = 37. Integers count two bytes even though none is
        // set here.
        EXPECT_EQ(out.getWrittenCount(), 7u + 6u * c.texts + 8u * c.doubles + 2u * c.integers) << c.name;

        ASSERT_TRUE(record->store()) << c.name;
        // All six types share content type 6, so it cannot tell them apart.
        EXPECT_EQ(FSStorageManagerC::getInstance()->getContentTypeOfKey(record->getKey()), 6) << c.name;
        auto loaded = c.make();
        ASSERT_TRUE(loaded->load(record->getKey())) << c.name;
        for (int i = 1; i <= c.texts; ++i) {
            EXPECT_STREQ(loaded->getText(i), record->getText(i)) << c.name;
        }
        for (int i = 1; i <= c.doubles; ++i) {
            // Multiples of 0.5 are exact in binary, so strict equality works.
            EXPECT_EQ(loaded->getDouble(i), i * 0.5) << c.name;
        }
        // Only the first three take their job name from the key.
        EXPECT_STREQ(loaded->getJobName(), c.jobNameFromKey ? "TMSJOB" : "") << c.name;
        EXPECT_EQ(loaded->store(), c.jobNameFromKey) << c.name;
    }
}

TEST_F(FSTmsRecords, TransectIntegerIsStoredAsItsLowSixteenBits)
{
    FSTmsTransectC record;
    record.setJobName("J");
    record.setInteger(0x12345);
    ASSERT_TRUE(record.store());
    FSTmsTransectC loaded;
    ASSERT_TRUE(loaded.load(record.getKey()));
    EXPECT_EQ(loaded.getInteger(), 0x2345);
}

TEST_F(FSTmsRecords, IteratorsSkipFlaggedRecordsAndOtherTypes)
{
    FSTmsVerticalC first;
    first.setJobName("J1");
    ASSERT_TRUE(first.store());
    FSTmsVerticalC flagged;
    flagged.setJobName("J1");
    ASSERT_TRUE(flagged.store());
    // Set after store() with no second store, yet the iterator must already skip this record.
    flagged.setFlag(true);
    FSTmsVerticalC other;
    other.setJobName("J2");
    ASSERT_TRUE(other.store());
    FSTmsTransectC transect;
    transect.setJobName("J1");
    ASSERT_TRUE(transect.store());

    FSTmsVerticalIteratorC iterator;
    ASSERT_TRUE(iterator.first(false));
    // Three verticals minus the flagged one; the transect is not counted.
    EXPECT_EQ(iterator.getNumOfEntries(), 2);
    ASSERT_TRUE(iterator.firstOfJob("J1", false));
    EXPECT_EQ(iterator.getNumOfEntries(), 1);
    EXPECT_EQ(iterator.getKey(), first.getKey());
    EXPECT_FALSE(iterator.firstOfJob(nullptr, false));

    FSTmsCSResultIteratorC none;
    EXPECT_FALSE(none.first(false));
}
