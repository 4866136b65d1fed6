/*
 * Checks the job record on its own and in the storage. The first tests write it to a byte stream,
 * read it back and try the limits of its setters; the others store it, find it by name and delete
 * it. A job's data is spread over databases by content type, so the tests look at which of them a
 * lookup, count or delete touches. Storage checks go through exists, which asks the manager and
 * not the record.
 */
#include "jobdb/FSJobC.h"

#include <gtest/gtest.h>

#include <vector>

#include "FSItemCTestSupport.h"

using jobdbtest::PlainRecord;
using jobdbtest::PointRecord;
using jobdbtest::StorageFixture;

class FSJob : public StorageFixture {
protected:
    // The record is filled but not stored; tests that need it in a database call store themselves.
    static FSJobC job(const char* name, int contentType = 1)
    {
        FSJobC record;
        record.setName(name);
        record.setOperator("Ann");
        record.setNote(0, "first note");
        record.setNote(1, "second");
        record.setCreationDate(DateTimeC(0x5F5E1000u));
        EXPECT_TRUE(record.setContentType(contentType));
        return record;
    }
    bool exists(const char* name, int contentType) { return manager_->findJob(name, contentType, nullptr); }
};

TEST_F(FSJob, StreamFollowsTheJobLayout)
{
    const FSJobC record = job("J1", 2);
    char buffer[128];
    FSOStrStreamC out(buffer, sizeof buffer);
    ASSERT_TRUE(record.write(out));
    // In order: a byte 1, the name, the operator, the date and the content type as four
    // little-endian bytes each, then both notes, with a zero after each text. That makes 1 + 3 + 4
    // + 4 + 4 + 11 + 7 = 34 bytes.
    const char expected[] = "\x01J1\0Ann\0\x00\x10\x5E\x5F\x02\0\0\0first note\0second";
    const std::size_t expectedSize = sizeof expected; // the last zero is the terminator of "second"
    ASSERT_EQ(out.getWrittenCount(), expectedSize);
    // Compared as vectors because the data holds zero bytes, at which a string comparison would
    // stop.
    EXPECT_EQ(std::vector<char>(buffer, buffer + expectedSize), std::vector<char>(expected, expected + expectedSize));

    FSJobC read;
    FSIStrStreamC in(buffer, out.getWrittenCount());
    ASSERT_TRUE(read.read(in));
    EXPECT_STREQ(read.getName(), "J1");
    EXPECT_STREQ(read.getOperator(), "Ann");
    EXPECT_STREQ(read.getNote(0), "first note");
    EXPECT_STREQ(read.getNote(1), "second");
    EXPECT_EQ(read.getCreationDate().getValue(), 0x5F5E1000u);
    EXPECT_EQ(read.getContentType(), 2);
}

TEST_F(FSJob, SettersKeepTheirLimits)
{
    FSJobC record;
    EXPECT_EQ(record.getContentType(), 1);
    EXPECT_EQ(record.getCreationDate().getValue(), DateTimeC::kInvalid);
    EXPECT_EQ(record.getNote(2), nullptr);
    EXPECT_EQ(record.getNote(-1), nullptr);
    // Notes exist at index 0 and 1. Any other index tried here reads as null, and writing to it
    // must change neither note.
    record.setNote(2, "ignored");
    EXPECT_STREQ(record.getNote(0), "");
    EXPECT_STREQ(record.getNote(1), "");
    // A refused content type leaves the old value of 1 in place.
    EXPECT_FALSE(record.setContentType(3));
    EXPECT_EQ(record.getContentType(), 1);
    record.setName("A NAME LONGER THAN SIXTEEN");
    EXPECT_STREQ(record.getName(), "A NAME LONGER TH");
}

TEST_F(FSJob, StoredRecordIsFoundByNameInEitherDatabase)
{
    FSJobC measurements = job("MEAS");
    ASSERT_TRUE(measurements.store());
    FSJobC fixed = job("FIXED", 2);
    ASSERT_TRUE(fixed.store());
    EXPECT_TRUE(exists("FIXED", 2));
    EXPECT_FALSE(exists("FIXED", 1));

    FSRecordKeyT key;
    // No content type is given: the lookup has to find FIXED under content type 2 and MEAS under
    // 1.
    ASSERT_TRUE(FSJobC::findKeyByName("FIXED", key));
    EXPECT_EQ(key, fixed.getKey());
    ASSERT_TRUE(FSJobC::findKeyByName("MEAS", key));
    EXPECT_EQ(key, measurements.getKey());
    // The key still holds the one of MEAS; a failed lookup must unset it, so that a caller cannot
    // go on with the old record.
    EXPECT_FALSE(FSJobC::findKeyByName("NONE", key));
    EXPECT_TRUE(key.isUnset());

    const auto loaded = FSJobC::loadByName("FIXED");
    ASSERT_NE(loaded, nullptr);
    EXPECT_STREQ(loaded->getOperator(), "Ann");
    EXPECT_EQ(loaded->getContentType(), 2);
    EXPECT_EQ(FSJobC::loadByName("NONE"), nullptr);
    EXPECT_EQ(FSJobC::loadByName(nullptr), nullptr);
}

TEST_F(FSJob, CountsAndDeletesActOnTheJobsDatabases)
{
    FSJobC record = job("J1");
    ASSERT_TRUE(record.store());
    for (int i = 0; i < 3; ++i) {
        PointRecord measurement(10, "J1", "P");
        ASSERT_TRUE(measurement.store());
    }
    PlainRecord fixedPoint(18, "J1", 2);
    ASSERT_TRUE(fixedPoint.store());
    PlainRecord programData(102, "J1", 6);
    ASSERT_TRUE(programData.store());
    PlainRecord other(18, "J2", 2);
    ASSERT_TRUE(other.store());

    // The job record counts too: 1 + 3 measurements = 4.
    EXPECT_EQ(record.getNumOfMeasurementRecords(), 4);
    EXPECT_EQ(record.getNumOfFixedPoints(), 1);
    EXPECT_EQ(FSJobC::getNumOfRecordsByName("J1", 6, 0), 1);

    // This takes away content type 2 of J1 alone; deleteJob below also removes content types 1 and
    // 6. J2 must survive both.
    record.deleteFixedPoints();
    EXPECT_FALSE(exists("J1", 2));
    EXPECT_TRUE(exists("J2", 2));
    record.deleteJob();
    EXPECT_FALSE(exists("J1", 1));
    EXPECT_FALSE(exists("J1", 6));
    EXPECT_TRUE(exists("J2", 2));
    FSJobC::deleteJobByName(nullptr); // does nothing
    EXPECT_TRUE(exists("J2", 2));
}

TEST_F(FSJob, DeletingAllJobsKeepsCodeListsAndToleranceSets)
{
    // The same job name goes into six databases, so what is left afterwards depends on the content
    // type alone.
    for (const int contentType : {1, 2, 3, 4, 5, 6}) {
        PlainRecord record(20, "J1", contentType);
        ASSERT_TRUE(record.store()) << contentType;
    }
    FSJobC::deleteAllJobs();
    for (const int contentType : {1, 2, 4, 6}) {
        EXPECT_FALSE(exists("J1", contentType)) << contentType;
    }
    EXPECT_TRUE(exists("J1", 3));
    EXPECT_TRUE(exists("J1", 5));

    // Content type 3, which deleteAllJobs spared, goes when it is named directly.
    FSJobC::deleteAllOfContentType(3);
    EXPECT_FALSE(exists("J1", 3));
}
