#pragma once
// A job database, the English package, a calling program on the root and the
// keys of the surveyor, for driving the point search through its dialogs.
#include <gtest/gtest.h>

#include <string>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/RootTestSupport.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "appsvc/pointsearch/PtSrchC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStationRecords.h"
#include "root/Lumo8C.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "ui/adapters/DialogAdgC.h"

namespace pointsearchtest {

using namespace appsvctest::keys;

inline std::string text(const UIStringC& value)
{
    char narrow[UIStringC::kCapacity + 1] = {};
    value.toAscii(narrow, sizeof narrow);
    return narrow;
}

class PointSearchTest : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        fake.sysTexts[913] = "JOB1";
        fake.statuses[309] = 0;
        fake.statuses[303] = 1;
        program = new UserApplicationC();
        ASSERT_EQ(Lumo8C::getInstance()->callApplication(program), Orv12C::kDone);
    }
    void TearDown() override
    {
        // The search's dialogs write into the request as they close, and the request is the test's
        // own: a test leaves the search before it ends, as the calling program always outlives it.
        EXPECT_EQ(search(), nullptr) << "the point search is still open at the end of the test";
        appsvctest::shutDownRoot();
        appsvctest::EnglishPackage::unload();
        StorageTest::TearDown();
    }

    // One pass of the main loop with the key: the top dialog is drawn, then the key handled.
    static void press(std::uint32_t key) { appsvctest::pressKey(key); }
    // Runs the command that start or startSearch prepared, as the root would.
    static void run(ApplCmdC* call)
    {
        call->setManager(Lumo8C::getInstance());
        call->execute();
        delete call;
    }
    void startSearch(PointSearchRequestC& request, const char* pointId, int programId = 7, int mode = 0,
                     int keep = 0, int allJobs = 0)
    {
        auto* call = new ApplCmdC(0);
        request.start(&call, UIStringC(pointId), static_cast<std::uint8_t>(programId), 0, mode,
                      static_cast<std::uint8_t>(keep), static_cast<std::uint8_t>(allJobs));
        run(call);
    }
    void startAt(PointSearchRequestC& request, const char* pointId, std::int16_t dialogId, int programId = 7)
    {
        auto* call = new ApplCmdC(0);
        request.startSearch(&call, UIStringC(pointId), static_cast<std::uint8_t>(programId), 0, 0, dialogId, 0);
        run(call);
    }

    static ApplicationC* top() { return Lumo8C::getInstance()->topApplication(); }
    static PtSrchC* search() { return dynamic_cast<PtSrchC*>(top()); }
    static DialogAdgC* dialog() { return top() != nullptr ? top()->topDialog() : nullptr; }
    static int dialogId() { return dialog() != nullptr ? dialog()->getId() : 0; }
    template <class Dialog>
    static Dialog* dialogAs()
    {
        return dynamic_cast<Dialog*>(dialog());
    }

    FSRecordKeyT measurement(const char* job, const char* pointId, bool usable = true, double east = 1.0)
    {
        FSMeasurementC record;
        record.setJobName(job);
        record.setPointId(pointId);
        record.setDistanceFlag(usable);
        record.setSlopeDistance(10.0);
        record.setHz(east);
        record.setV(1.5707963267948966);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }
    FSRecordKeyT fixedPoint(const char* job, const char* pointId, double east = 100.0, double north = 200.0,
                            double height = 10.0)
    {
        FSFixedPointC record;
        record.setJobName(job);
        record.setPointId(pointId);
        record.setEast(east);
        record.setNorth(north);
        record.setHeight(height);
        record.setCode("KERB");
        EXPECT_TRUE(record.store());
        return record.getKey();
    }
    FSRecordKeyT station(const char* job, const char* number)
    {
        FSStationC record;
        record.setJobName(job);
        record.setStationNr(number);
        record.setEast(5.0);
        EXPECT_TRUE(record.store());
        return record.getKey();
    }

    UserApplicationC* program = nullptr;

private:
    appsvctest::EnglishPackage language_;
};

} // namespace pointsearchtest
