#pragma once
// The data manager over a host program on the scripted instrument: the built
// English package, a job database with jobs made to order, the boxes recorded
// and answered, the compensator statuses at their usual values, and the root
// driven as the main loop drives it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "datamgr/DamApplC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "platform/FileSystem.h"
#include "system/SystemTestSupport.h"

namespace datamgrtest {

using namespace appsvctest::keys;

// Deleted files go, so that a job deleted and created again gets a new database.
class DataManagerInstrument : public appsvctest::AppsvcFake {
public:
    // A file whose path ends with this name is not deleted (the delete fails);
    // with keepDeletedFiles every delete answers done and keeps the file.
    std::wstring refusedFile;
    bool keepDeletedFiles = false;

    short deleteFile(const wchar_t* path, bool force) override
    {
        AppsvcFake::deleteFile(path, force);
        const std::wstring text = path != nullptr ? path : L"";
        if (!refusedFile.empty() && text.size() >= refusedFile.size() &&
            text.compare(text.size() - refusedFile.size(), refusedFile.size(), refusedFile) == 0) {
            return 1;
        }
        if (keepDeletedFiles) {
            return 0;
        }
        return platform::FileSystem::deleteFile(path) ? 0 : 1;
    }
};

class DataManagerTest : public systemtest::SystemTest<DataManagerInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // No USB stick, the compensator on with its option, the name list on jobs.
        fake.extMemFolderResult = 1;
        fake.sysTexts = {{913, ""}, {11, "1"}, {41, "last"}};
        for (const auto& [id, value] : std::vector<std::pair<unsigned short, short>>{
                 {76, 0}, {167, 0}, {173, 1}, {178, 1}, {204, 18}, {229, 18}, {306, 0}, {311, 0}}) {
            fake.statuses[id] = value;
        }
        callHost();
    }

    // The data manager called over the host program in the mode; null when its start failed.
    DamApplC* callDataManager(std::int16_t mode = DamApplC::kMainMode)
    {
        auto* application = new DamApplC(mode);
        if (root().callApplication(application) != Orv12C::kDone) {
            return nullptr;
        }
        return application;
    }

    static void addJob(const char* name, const char* operatorName = "", const DateTimeC& created = DateTimeC())
    {
        FSJobC job;
        job.setName(name);
        job.setOperator(operatorName);
        job.setCreationDate(created);
        ASSERT_TRUE(job.store()) << name;
    }
    static void addMeasurements(const char* job, int count)
    {
        for (int i = 0; i < count; ++i) {
            FSMeasurementC measurement;
            measurement.setJobName(job);
            measurement.setPointId(("M" + std::to_string(i)).c_str());
            ASSERT_TRUE(measurement.store()) << job;
        }
    }
    static void addFixedPoint(const char* job, const char* id)
    {
        FSFixedPointC point;
        point.setJobName(job);
        point.setPointId(id);
        ASSERT_TRUE(point.store()) << job;
    }
    static int measurementCount(const char* job)
    {
        return FSJobC::getNumOfRecordsByName(job, FSStorageManagerC::kMeasurementData, 0);
    }
    static int fixedPointCount(const char* job)
    {
        return FSJobC::getNumOfRecordsByName(job, FSStorageManagerC::kFixedPoints, 0);
    }

    template <class Dialog>
    Dialog* dialogAs()
    {
        return dynamic_cast<Dialog*>(top());
    }
};

} // namespace datamgrtest
