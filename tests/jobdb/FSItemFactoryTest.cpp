#include <gtest/gtest.h>

#include <set>
#include <typeinfo>
#include <vector>

#include "JobDbTestSupport.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSItemTypeTable.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOStrStreamC.h"

namespace {
class ItemFactory : public jobdbtest::StorageFixture {
protected:
    // A row of the item type holding the given bytes, in the content type's database of one job.
    FSRecordKeyT storeRow(int itemType, int contentType, const std::vector<char>& bytes)
    {
        FSRecordKeyT key;
        EXPECT_TRUE(manager_->insertRecord("FACTORY", contentType, itemType, "", bytes.data(),
                                           static_cast<int>(bytes.size()), key));
        return key;
    }

    static std::vector<char> bytesOf(const FSItemC& record)
    {
        char buffer[FSItemC::kObjectBufferSize];
        FSOStrStreamC stream(buffer, sizeof buffer);
        EXPECT_TRUE(record.write(stream));
        return std::vector<char>(buffer, buffer + stream.getWrittenCount());
    }
};

// The types that have a class the factory must not build.
const std::set<int> kNotBuilt = {52, 53, 71, 72, 73, 74, 75, 76, 83, 84, 85, 86, 87, 88, 89, 94, 95,
                                 96, 97, 98, 99, 100, 101, 111, 112, 113, 114, 115, 116};
const std::set<int> kWithoutClass = {55, 56, 57, 58, 59, 60, 61, 62, 63, 108, 109};
} // namespace

TEST_F(ItemFactory, EveryItemTypeOfTheTableLoadsIntoItsClassOrGivesNone)
{
    for (int type = 1; type <= FSItemC::kMaxItemType; ++type) {
        SCOPED_TRACE(type);
        const FSItemTypeInfoT& info = fsItemTypeInfo(type);
        EXPECT_EQ(info.itemType, type);
        if (kWithoutClass.count(type) != 0) {
            EXPECT_EQ(info.construct, nullptr);
            EXPECT_FALSE(info.inFactory);
            const FSRecordKeyT key = storeRow(type, FSStorageManagerC::kMeasurementData, {static_cast<char>(type)});
            EXPECT_EQ(FSItemC::createByKey(key), nullptr);
            continue;
        }
        ASSERT_NE(info.construct, nullptr);
        ASSERT_NE(info.className, nullptr);
        EXPECT_EQ(info.inFactory, kNotBuilt.count(type) == 0);
        EXPECT_GE(info.contentType, FSStorageManagerC::kMeasurementData);
        EXPECT_LE(info.contentType, FSStorageManagerC::kProgramData);

        const std::unique_ptr<FSItemC> blank = info.construct();
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->getItemType(), type) << info.className;
        const FSRecordKeyT key = storeRow(type, info.contentType, bytesOf(*blank));
        ASSERT_TRUE(key.isValid());
        const std::unique_ptr<FSItemC> built = FSItemC::createByKey(key);
        if (!info.inFactory) {
            EXPECT_EQ(built, nullptr) << info.className << " is read by key through its own class";
            ASSERT_TRUE(blank->load(key)) << info.className; // the row itself is sound
            continue;
        }
        ASSERT_NE(built, nullptr) << info.className;
        const FSItemC& builtRecord = *built;
        const FSItemC& blankRecord = *blank;
        EXPECT_EQ(typeid(builtRecord), typeid(blankRecord)) << info.className;
        EXPECT_EQ(built->getItemType(), type);
        EXPECT_EQ(built->getKey(), key);
        EXPECT_TRUE(built->isLoaded());
    }
    EXPECT_EQ(fsItemTypeInfo(0).construct, nullptr);
    EXPECT_EQ(fsItemTypeInfo(117).construct, nullptr);
}

TEST_F(ItemFactory, KeysWithoutTheirTypeOrOfAnotherRowGiveNone)
{
    FSMeasurementC measurement;
    const FSRecordKeyT key = storeRow(FSMeasurementC::kItemType, FSStorageManagerC::kMeasurementData,
                                      bytesOf(measurement));
    ASSERT_NE(FSItemC::createByKey(key), nullptr);

    FSRecordKeyT untyped = key; // as rebuilt from a stored link
    untyped.type = 0;
    EXPECT_EQ(FSItemC::createByKey(untyped), nullptr);

    FSRecordKeyT unset;
    EXPECT_EQ(FSItemC::createByKey(unset), nullptr);
    unset.type = FSMeasurementC::kItemType;
    EXPECT_EQ(FSItemC::createByKey(unset), nullptr);

    // The key says measurement, the row holds a corrections record: the load refuses it.
    const FSRecordKeyT other = storeRow(9, FSStorageManagerC::kMeasurementData, {9, 0});
    FSRecordKeyT claimed = other;
    claimed.type = FSMeasurementC::kItemType;
    EXPECT_EQ(FSItemC::createByKey(claimed), nullptr);

    // Item types above the table.
    FSRecordKeyT above = key;
    above.type = 120;
    EXPECT_EQ(FSItemC::createByKey(above), nullptr);

    // A row too short for its class does not load.
    const FSRecordKeyT cut = storeRow(FSMeasurementC::kItemType, FSStorageManagerC::kMeasurementData,
                                      {static_cast<char>(FSMeasurementC::kItemType), 0, 0});
    EXPECT_EQ(FSItemC::createByKey(cut), nullptr);
}
