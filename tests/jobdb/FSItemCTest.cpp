#include "jobdb/FSItemC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FSItemCTestSupport.h"

using IndexedStorage::ISSqlParamT;
using jobdbtest::PlainRecord;
using jobdbtest::PointRecord;
using jobdbtest::StorageFixture;

class FSItem : public StorageFixture {
protected:
    std::string databaseOf(const char* job, int contentType)
    {
        std::string name;
        EXPECT_TRUE(manager_->findJob(job, contentType, &name));
        return name;
    }
    int run(const std::string& sql, const IndexedStorage::ISSqlParamList& parameters = {})
    {
        return manager_->getSqlHelper().execute(sql, parameters);
    }
    long long rowCount(const char* job, int contentType)
    {
        return std::stoll(catalogueText("SELECT COUNT(*) FROM " + databaseOf(job, contentType) + ".fs_main"));
    }
};

TEST_F(FSItem, InsertedRecordLoadsBackWithItsKeyAndUpperCasedTextId)
{
    PointRecord stored(jobdbtest::kMeasurementType, "JOB1", "p1a");
    stored.setValue(12.5);
    stored.setApplicationId(7);
    ASSERT_TRUE(stored.store());
    EXPECT_TRUE(stored.isLoaded());
    const FSRecordKeyT key = stored.getKey();
    EXPECT_TRUE(key.isValid());
    EXPECT_EQ(key.type, jobdbtest::kMeasurementType);
    EXPECT_EQ(FSItemC::getLastInsertedKey(), key);
    EXPECT_EQ(catalogueText("SELECT fs_textid FROM " + databaseOf("JOB1", 1) + ".fs_main WHERE fs_recid=?",
                            {ISSqlParamT::integer(key.recordId())}),
              "P1A");

    PointRecord loaded;
    ASSERT_TRUE(loaded.load(key));
    EXPECT_TRUE(loaded.isLoaded());
    EXPECT_EQ(loaded.getKey(), key);
    EXPECT_STREQ(loaded.pointId(), "p1a");
    EXPECT_EQ(loaded.value(), 12.5);
    EXPECT_EQ(loaded.getApplicationId(), 7);
    EXPECT_STREQ(loaded.getJobName(), "JOB1");

    loaded.setValue(3.0); // any setter: the object no longer equals its row
    EXPECT_FALSE(loaded.isLoaded());
}

TEST_F(FSItem, RecordOfMoreThanFourHundredBytesIsNotStored)
{
    PointRecord fits(jobdbtest::kMeasurementType, "JOB1", "P");
    fits.padding = FSItemC::kObjectBufferSize - PointRecord::sizeFor("P");
    ASSERT_TRUE(fits.store());
    const FSRecordKeyT firstKey = fits.getKey();

    PointRecord tooLong(jobdbtest::kMeasurementType, "JOB1", "P");
    tooLong.padding = fits.padding + 1;
    EXPECT_FALSE(tooLong.store());
    EXPECT_TRUE(FSItemC::getLastInsertedKey().isUnset());
    EXPECT_TRUE(tooLong.getKey().isUnset());
    EXPECT_EQ(rowCount("JOB1", 1), 1);
    EXPECT_TRUE(fits.getKey() == firstKey);
}

TEST_F(FSItem, EmptyJobNameIsRefusedWithoutTouchingTheStorage)
{
    PointRecord record(jobdbtest::kMeasurementType, "", "P1");
    EXPECT_FALSE(record.store());
    PointRecord nameless(jobdbtest::kMeasurementType, nullptr, "P1");
    EXPECT_FALSE(nameless.store());
    EXPECT_TRUE(std::filesystem::is_empty(root_.dbFolder()));
    EXPECT_FALSE(record.replace("", 1));
}

TEST_F(FSItem, LoadingAKeyOfAnotherTypeFailsAndKeepsTheKey)
{
    PointRecord station(jobdbtest::kStationType, "JOB1", "S1");
    ASSERT_TRUE(station.store());
    PointRecord measurement(jobdbtest::kMeasurementType, "JOB1", "M1");
    ASSERT_TRUE(measurement.store());
    const FSRecordKeyT own = measurement.getKey();

    EXPECT_FALSE(measurement.load(station.getKey()));
    EXPECT_EQ(measurement.getKey(), own);
    FSRecordKeyT missing = own;
    missing.word += 100;
    EXPECT_FALSE(measurement.load(missing));
    EXPECT_EQ(measurement.getKey(), own);
}

TEST_F(FSItem, ShortStoredBytesDoNotLoadAndExtraBytesAreIgnored)
{
    PointRecord record(jobdbtest::kMeasurementType, "JOB1", "P1");
    record.setValue(4.25);
    ASSERT_TRUE(record.store());
    const FSRecordKeyT key = record.getKey();

    unsigned char bytes[FSItemC::kObjectBufferSize + 8];
    FSOStrStreamC out(reinterpret_cast<char*>(bytes), sizeof bytes);
    ASSERT_TRUE(record.write(out));
    const int length = static_cast<int>(out.getWrittenCount());
    bytes[length] = 0x77; // a byte the record's read does not take

    ASSERT_TRUE(manager_->updateRecord("JOB1", 1, jobdbtest::kMeasurementType, "P1", bytes, length + 1, key));
    PointRecord longer;
    EXPECT_TRUE(longer.load(key));
    EXPECT_EQ(longer.value(), 4.25);

    ASSERT_TRUE(manager_->updateRecord("JOB1", 1, jobdbtest::kMeasurementType, "P1", bytes, length - 1, key));
    PointRecord shorter;
    EXPECT_FALSE(shorter.load(key));
    EXPECT_TRUE(shorter.getKey().isUnset());
    EXPECT_FALSE(shorter.isLoaded());
}

// The stream's type byte must be the object's: a row whose bytes name another
// type cannot turn the object into another class, nor be rewritten under that
// type past the counters.
TEST_F(FSItem, StoredTypeByteOfAnotherTypeDoesNotLoad)
{
    PlainRecord record(18, "JOB1", 2);
    ASSERT_TRUE(record.store());
    const FSRecordKeyT key = record.getKey();
    const unsigned char otherType[] = {52, 0, 0, 0, 0};
    ASSERT_TRUE(manager_->updateRecord("JOB1", 2, 18, "", otherType, sizeof otherType, key));
    PlainRecord loaded(18, "JOB1", 2);
    EXPECT_FALSE(loaded.load(key));
    EXPECT_EQ(manager_->getNumOfRecords("JOB1", 2, 0), 1);
}

TEST_F(FSItem, ItemTypeOfKeyComesFromTheByteOrFromTheRow)
{
    PlainRecord record(18, "JOB1", 2);
    ASSERT_TRUE(record.store());
    FSRecordKeyT key = record.getKey();

    FSRecordKeyT typed = key;
    typed.type = 25;
    EXPECT_EQ(FSItemC::getItemTypeOfKey(typed), 25); // answered without asking the storage

    key.type = 0;
    EXPECT_EQ(FSItemC::getItemTypeOfKey(key), 18);
    manager_->resetCache();
    ASSERT_EQ(run("UPDATE " + databaseOf("JOB1", 2) + ".fs_main SET fs_itemtype=117"), 0);
    EXPECT_EQ(FSItemC::getItemTypeOfKey(key), 0);

    manager_->setClosed(true);
    EXPECT_EQ(FSItemC::getItemTypeOfKey(typed), 25);
    EXPECT_EQ(FSItemC::getItemTypeOfKey(key), 0);
    manager_->setClosed(false);
}

TEST_F(FSItem, RemoveDeletesTheRowAndUnsetsTheKeyEvenWhenTheDeleteFails)
{
    PlainRecord unstored;
    unstored.remove(); // nothing to delete, nothing happens
    EXPECT_TRUE(unstored.getKey().isUnset());

    PlainRecord record;
    ASSERT_TRUE(record.store());
    PlainRecord other;
    ASSERT_TRUE(other.store());
    record.remove();
    EXPECT_TRUE(record.getKey().isUnset());
    EXPECT_EQ(rowCount("JOB1", 2), 1);
    EXPECT_EQ(manager_->getNumOfRecords("JOB1", 2, 0), 1);

    manager_->setClosed(true);
    other.remove();
    manager_->setClosed(false);
    EXPECT_TRUE(other.getKey().isUnset());
    EXPECT_EQ(rowCount("JOB1", 2), 1);
}

TEST_F(FSItem, ReplaceRewritesUnderTheSameKeyAndClearsTheRowFlag)
{
    PointRecord record(jobdbtest::kMeasurementType, "JOB1", "P1");
    ASSERT_TRUE(record.store());
    const FSRecordKeyT key = record.getKey();
    record.setFlag(true);
    int flag = 0;
    ASSERT_TRUE(manager_->readFlag(key, flag));
    EXPECT_EQ(flag, 1);

    record.setValue(9.0);
    ASSERT_TRUE(record.replace("JOB1", 1));
    EXPECT_TRUE(record.isLoaded());
    EXPECT_EQ(record.getKey(), key);
    ASSERT_TRUE(manager_->readFlag(key, flag));
    EXPECT_EQ(flag, 0);
    record.updateFlags();
    ASSERT_TRUE(manager_->readFlag(key, flag));
    EXPECT_EQ(flag, 1);

    PointRecord loaded;
    ASSERT_TRUE(loaded.load(key));
    EXPECT_EQ(loaded.value(), 9.0);
    EXPECT_TRUE(loaded.getFlag());
    EXPECT_EQ(rowCount("JOB1", 1), 1);

    PointRecord unstored;
    EXPECT_FALSE(unstored.replace("JOB1", 1));
}

TEST_F(FSItem, RemoveAllOfTypeEmptiesTheTypeInTheJobUsedLast)
{
    for (int i = 0; i < 3; ++i) {
        PlainRecord record(18, "JOB1", 2);
        ASSERT_TRUE(record.store());
    }
    PlainRecord other(19, "JOB1", 2);
    ASSERT_TRUE(other.store());
    PlainRecord any(18, "JOB1", 2);
    EXPECT_TRUE(any.removeAllOfType());
    EXPECT_EQ(rowCount("JOB1", 2), 1);
}

// A key holds 23 bits of record id: a row beyond them is never stored under an aliased key.
TEST_F(FSItem, RecordIdThatDoesNotFitTheKeyIsRefused)
{
    PlainRecord first;
    ASSERT_TRUE(first.store());
    ASSERT_EQ(run("INSERT INTO " + databaseOf("JOB1", 2) + ".fs_main VALUES( ?, 18, '', 0, x'12' )",
                  {ISSqlParamT::integer(FSRecordKeyT::kRecordIdMask)}),
              0);
    PlainRecord beyond;
    EXPECT_FALSE(beyond.store());
    EXPECT_TRUE(FSItemC::getLastInsertedKey().isUnset());
    EXPECT_TRUE(beyond.getKey().isUnset());
}
