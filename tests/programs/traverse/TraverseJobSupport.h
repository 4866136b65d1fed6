#pragma once
// A job "JOB1" on a fresh storage root with the scripted services, and the
// records a traverse leaves in it, written directly: measurements with their
// Hz, station records, orientations.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/JobDbTestSupport.h"

namespace traversetest {

class JobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        fake.sysTexts[913] = "JOB1";
    }
    void TearDown() override { FSStorageManagerC::destroy(); }

    // A measurement of the job with its Hz in radians; its key.
    FSRecordKeyT storeMeasurement(const char* id, double hz, std::uint8_t program = 89, int code = 0)
    {
        FSMeasurementC record;
        record.setJobName("JOB1");
        record.setPointId(id);
        record.setHz(hz);
        record.setV(M_PI / 2.0);
        record.setApplicationId(program);
        record.setMeasureCode(code);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }

    template <class Record>
    FSRecordKeyT storeRecord(Record& record, std::uint8_t program = 89, std::uint8_t subId = 0)
    {
        record.setJobName("JOB1");
        record.setApplicationId(program);
        record.setApplicationSubId(subId);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }

    // The records of the item type in the job, oldest first.
    template <class Record>
    std::vector<Record> recordsOf()
    {
        return jobdbtest::recordsOf<Record>("JOB1");
    }

    jobdbtest::StorageRoot storage;
    appsvctest::AppsvcFake fake;
    appsvctest::BoxRecorder boxes;
};

} // namespace traversetest
