#include "jobdb/FSFieldbookItemC.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "FSItemCTestSupport.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSMeasurementC.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskStatusWrappers.h"

using jobdbtest::kCodingType;
using jobdbtest::kCorrectionsType;
using jobdbtest::kMeasurementType;
using jobdbtest::kOrientationType;
using jobdbtest::kStationType;
using jobdbtest::PointRecord;
using jobdbtest::StorageFixture;

namespace {
// The status pool of the instrument, as far as these tests set it.
class StatusPoolServices : public TeskServicesC {
public:
    short getStatus(unsigned short id, short& value) override
    {
        const auto found = values_.find(id);
        if (found == values_.end()) {
            return 5;
        }
        value = found->second;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        values_[id] = value;
        return 0;
    }

private:
    std::map<unsigned short, short> values_;
};
} // namespace

class FSFieldbookItem : public StorageFixture {
protected:
    void SetUp() override
    {
        TeskServicesC::install(&services_);
        StorageFixture::SetUp();
        FSFieldbookItemC::setPreviousSearchCache(false);
        FSFieldbookItemC::resetPreviousSearch();
        teskSetStatus(138, 0);
    }
    void TearDown() override
    {
        FSFieldbookItemC::setPreviousSearchCache(false);
        FSFieldbookItemC::resetPreviousSearch();
        StorageFixture::TearDown();
        TeskServicesC::install(nullptr);
    }
    StatusPoolServices services_;
    FSRecordKeyT store(int itemType, const char* job = "JOB1", const char* pointId = "P")
    {
        PointRecord record(itemType, job, pointId);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }
    FSRecordKeyT storeMeasurement(const char* pointId, const char* job = "JOB1")
    {
        FSMeasurementC measurement;
        measurement.setJobName(job);
        measurement.setPointId(pointId);
        EXPECT_TRUE(measurement.store());
        return measurement.getKey();
    }
    FSRecordKeyT storeCoding(const char* codedPoint, const char* job = "JOB1")
    {
        FSThematicCodingValueC coding;
        coding.setJobName(job);
        coding.setCode("TREE");
        coding.setPointId(codedPoint);
        EXPECT_TRUE(coding.store());
        return coding.getKey();
    }
    // The nearest earlier record of the type before the stored record; unset when none.
    static FSRecordKeyT previous(const FSRecordKeyT& of, int itemType)
    {
        FSRecordKeyT found;
        if (FSItemC::getItemTypeOfKey(of) == FSMeasurementC::kItemType && itemType == kCodingType) {
            FSMeasurementC measurement;
            EXPECT_TRUE(measurement.load(of));
            return measurement.findPreviousOfType(itemType, found) ? found : FSRecordKeyT{};
        }
        PointRecord record(FSItemC::getItemTypeOfKey(of));
        EXPECT_TRUE(record.load(of));
        return record.findPreviousOfType(itemType, found) ? found : FSRecordKeyT{};
    }
};

TEST_F(FSFieldbookItem, StreamHoldsTypeStampAndProgramIdsAndJobComesFromTheKey)
{
    PointRecord record(kMeasurementType, "Site 4", "P1");
    record.setDateTime(DateTimeC(0x5F5E1000u));
    record.setApplicationId(0x21);
    record.setApplicationSubId(0x43);
    char buffer[64];
    FSOStrStreamC out(buffer, sizeof buffer);
    ASSERT_TRUE(record.write(out));
    const unsigned char expected[] = {kMeasurementType, 0x00, 0x10, 0x5E, 0x5F, 0x21, 0x43};
    ASSERT_GE(out.getWrittenCount(), sizeof expected);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + sizeof expected),
              std::vector<unsigned char>(expected, expected + sizeof expected));

    ASSERT_TRUE(record.store());
    PointRecord loaded(kMeasurementType, "");
    ASSERT_TRUE(loaded.load(record.getKey()));
    EXPECT_STREQ(loaded.getJobName(), "Site 4");
    EXPECT_EQ(loaded.getDateTime().getValue(), 0x5F5E1000u);
    EXPECT_EQ(loaded.getApplicationId(), 0x21);
    EXPECT_EQ(loaded.getApplicationSubId(), 0x43);
}

TEST_F(FSFieldbookItem, JobNameSetterCutsAndReportsEmptiness)
{
    PointRecord record;
    EXPECT_TRUE(record.setJobName("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_STREQ(record.getJobName(), "ABCDEFGHIJKLMNOP");
    EXPECT_FALSE(record.setJobName(nullptr));
    EXPECT_STREQ(record.getJobName(), "");
    EXPECT_FALSE(record.setJobName(""));
    EXPECT_FALSE(record.store());
}

TEST_F(FSFieldbookItem, FlagReachesAStoredRowAtOnceButClearingDoesNot)
{
    PointRecord unstored;
    unstored.setFlag(true); // nothing stored yet: only the field
    ASSERT_TRUE(unstored.store());
    int flag = 0;
    ASSERT_TRUE(manager_->readFlag(unstored.getKey(), flag));
    EXPECT_EQ(flag, 0);
    unstored.updateFlags();
    ASSERT_TRUE(manager_->readFlag(unstored.getKey(), flag));
    EXPECT_EQ(flag, 1);

    PointRecord stored;
    ASSERT_TRUE(stored.store());
    stored.setFlag(true);
    ASSERT_TRUE(manager_->readFlag(stored.getKey(), flag));
    EXPECT_EQ(flag, 1);
    stored.setFlag(false);
    ASSERT_TRUE(manager_->readFlag(stored.getKey(), flag));
    EXPECT_EQ(flag, 1);

    PointRecord loaded;
    ASSERT_TRUE(loaded.load(stored.getKey()));
    EXPECT_TRUE(loaded.getFlag());
}

TEST_F(FSFieldbookItem, MeasurementFindsTheStationInForceWhenItWasStored)
{
    const FSRecordKeyT early = store(kMeasurementType);
    const FSRecordKeyT station1 = store(kStationType);
    const FSRecordKeyT m1 = store(kMeasurementType);
    const FSRecordKeyT station2 = store(kStationType);
    const FSRecordKeyT m2 = store(kMeasurementType);
    store(kStationType, "JOB2");
    const FSRecordKeyT other = store(kMeasurementType, "JOB2");

    EXPECT_EQ(previous(m1, kStationType), station1);
    EXPECT_EQ(previous(m2, kStationType), station2);
    EXPECT_EQ(previous(other, kStationType).jobId(), other.jobId());
    // Nothing lies before: no station, never the later one.
    EXPECT_TRUE(previous(early, kStationType).isUnset());
    EXPECT_TRUE(previous(m2, kOrientationType).isUnset());
    EXPECT_TRUE(previous(m2, 0).isUnset());
    EXPECT_TRUE(previous(m2, 117).isUnset());

    PointRecord unstored;
    FSRecordKeyT found;
    EXPECT_FALSE(unstored.findPreviousOfType(kStationType, found));
}

TEST_F(FSFieldbookItem, SharedCursorPicksTheWantedTypeAmongCollectedOnes)
{
    const FSRecordKeyT a = store(40);
    const FSRecordKeyT b = store(41);
    const FSRecordKeyT m = store(kMeasurementType);
    EXPECT_EQ(previous(m, 41), b);
    EXPECT_EQ(previous(m, 40), a); // the shared cursor now holds 41 and 40
    EXPECT_EQ(previous(m, 41), b);
}

TEST_F(FSFieldbookItem, CachedKeyIsReturnedWithoutASearch)
{
    store(kCorrectionsType);
    const FSRecordKeyT corrections = store(kCorrectionsType);
    const FSRecordKeyT m = store(kMeasurementType);
    PointRecord record;
    ASSERT_TRUE(record.load(m));
    FSRecordKeyT cached;
    EXPECT_EQ(record.getPreviousKeyOfType(kCorrectionsType, cached), corrections);
    EXPECT_EQ(cached, corrections);
    FSRecordKeyT planted = m;
    EXPECT_EQ(record.getPreviousKeyOfType(kCorrectionsType, planted), m);

    FSRecordKeyT none = m;
    none.word = -1;
    none.type = 0;
    EXPECT_TRUE(record.getPreviousKeyOfType(kStationType, none).isUnset());
    EXPECT_TRUE(none.isUnset());
}

TEST_F(FSFieldbookItem, ReuseSwitchKeepsDedicatedCursorsPerJob)
{
    const FSRecordKeyT station = store(kStationType);
    const FSRecordKeyT m1 = store(kMeasurementType);
    FSFieldbookItemC::setPreviousSearchCache(true);
    EXPECT_EQ(previous(m1, kStationType), station);

    // A station stored after the cursor was set up is not seen while it is reused.
    const FSRecordKeyT later = store(kStationType);
    const FSRecordKeyT m2 = store(kMeasurementType);
    EXPECT_EQ(previous(m2, kStationType), station);

    FSFieldbookItemC::resetPreviousSearch();
    EXPECT_EQ(previous(m2, kStationType), later);

    FSFieldbookItemC::setPreviousSearchCache(false);
    const FSRecordKeyT latest = store(kStationType);
    const FSRecordKeyT m3 = store(kMeasurementType);
    EXPECT_EQ(previous(m3, kStationType), latest);
}

// A cursor set up for one job must never answer a search in another job, even
// when the search just before it was made in that other job.
TEST_F(FSFieldbookItem, ReusedCursorNeverAnswersForAnotherJob)
{
    const FSRecordKeyT orientationA = store(kOrientationType, "JOBA");
    const FSRecordKeyT mA = store(kMeasurementType, "JOBA");
    const FSRecordKeyT orientationB = store(kOrientationType, "JOBB");
    store(kStationType, "JOBB");
    const FSRecordKeyT mB = store(kMeasurementType, "JOBB");
    FSFieldbookItemC::setPreviousSearchCache(true);
    EXPECT_EQ(previous(mA, kOrientationType), orientationA);
    EXPECT_TRUE(previous(mB, kCorrectionsType).isUnset()); // last search now in job B
    EXPECT_EQ(previous(mB, kOrientationType), orientationB);
}

TEST_F(FSFieldbookItem, CodingBeforeTheMeasurementMustCodeItsPoint)
{
    storeCoding("P1");
    const FSRecordKeyT m1 = storeMeasurement("P1");
    const FSRecordKeyT coding2 = storeCoding("P2");
    const FSRecordKeyT m2 = storeMeasurement("P2");
    const FSRecordKeyT m3 = storeMeasurement("P3");
    const FSRecordKeyT codingAfter = storeCoding("P3");

    teskSetStatus(138, 0);
    EXPECT_EQ(previous(m2, kCodingType), coding2);
    EXPECT_TRUE(previous(m3, kCodingType).isUnset()); // the nearest coding before codes P2
    EXPECT_FALSE(previous(m1, kCodingType).isUnset());

    teskSetStatus(138, 1);
    FSFieldbookItemC::resetPreviousSearch();
    EXPECT_EQ(previous(m3, kCodingType), codingAfter); // recorded after its measurement
    EXPECT_EQ(previous(m2, kCodingType), coding2);
}

TEST_F(FSFieldbookItem, CodingSearchWithoutEarlierCodingLooksOnlyAfterWhenAllowed)
{
    const FSRecordKeyT m = storeMeasurement("P9");
    const FSRecordKeyT coding = storeCoding("P9");
    teskSetStatus(138, 0);
    EXPECT_TRUE(previous(m, kCodingType).isUnset());
    teskSetStatus(138, 2);
    EXPECT_EQ(previous(m, kCodingType), coding);
}
