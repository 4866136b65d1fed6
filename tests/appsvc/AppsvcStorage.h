/*
 * Gives each test a storage root, scripted services and a box recorder of its own, plus helpers
 * that store jobs and measurements and look at the outcome. The storage manager is requested in
 * SetUp and destroyed in TearDown, so records do not pass from one test to the next through it.
 */
#pragma once
// A fresh job-database root, the storage manager and the scripted services
// with a recorder of the boxes, for the survey services that store records.
#include <gtest/gtest.h>

#include <string>

#include "appsvc/AppsvcFake.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"

namespace appsvctest {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        fake.sysValues[561] = 12.21;
        fake.sysValues[562] = 2026.0;
    }
    void TearDown() override { FSStorageManagerC::destroy(); }

    void makeJob(const char* name)
    {
        FSJobC job;
        job.setName(name);
        // A failed assertion leaves just this helper; the calling test goes on.
        ASSERT_TRUE(job.store());
    }
    void storeMeasurement(const char* job, const char* pointId, int subId = 0, bool flag = false)
    {
        FSMeasurementC measurement;
        measurement.setJobName(job);
        measurement.setPointId(pointId);
        measurement.setApplicationSubId(static_cast<std::uint8_t>(subId));
        ASSERT_TRUE(measurement.store());
        if (flag) {
            // The flag is set on a measurement that has already been stored.
            measurement.setFlag(true);
        }
    }
    int countOfType(const char* job, int contentType)
    {
        return FSStorageManagerC::getInstance()->getNumOfRecords(job, contentType, 0);
    }
    // The marker separates a text never written from an empty one, and count avoids creating the
    // entry by looking.
    std::string sysText(unsigned short id) { return fake.sysTexts.count(id) ? fake.sysTexts[id] : "<unset>"; }

    // Members are destroyed in reverse order, so the recorder restores the box presenter first and
    // the root goes last.
    jobdbtest::StorageRoot root;
    AppsvcFake fake;
    BoxRecorder boxes;
};

} // namespace appsvctest
