#pragma once
// The stake-out programs on the scripted instrument: the built English
// package, a job with a station, an instrument whose distance meter answers
// with a scripted measurement (latched values apart from the current ones),
// the boxes recorded instead of run, and the root driven as the main loop
// drives it, over a plain host program.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/RecordSavers.h"
#include "appsvc/RootTestSupport.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "root/Lumo8C.h"
#include "root/RootNotices.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "system/SystemTestSupport.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace stakeouttest {

using namespace appsvctest::keys;

// A distance to the scripted reflector: the wait marks the distance valid and
// latches the values; reads with the latched relation give the latched copy.
class StakeoutInstrument : public appsvctest::AppsvcFake {
public:
    // A reflector 30 m east and 40 m north of the station (1000, 2000, 100), 1 m higher.
    std::map<unsigned short, double> measured = {{31, 50.01}, {32, 50.0}, {33, 1.0},
                                                 {81, 1030.0}, {82, 2040.0}, {83, 101.0}};
    std::map<unsigned short, double> latched;
    int distanceWaits = 0;

    short waitOnDist(long timeout) override
    {
        const short result = AppsvcFake::waitOnDist(timeout);
        if (result == 0) {
            ++distanceWaits;
            statuses[160] = 1;
            for (const auto& [id, value] : measured) {
                sysValues[id] = value;
                latched[id] = value;
            }
            latched[21] = sysValues[21];
            latched[22] = sysValues[22];
        }
        return result;
    }
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system) override
    {
        if (relation == kRelationLastDistance) {
            const auto found = latched.find(id);
            if (found == latched.end()) {
                return kNotDefined;
            }
            display = system = found->second;
            return 0;
        }
        return AppsvcFake::getSysValue(id, relation, display, system);
    }
    // Angles are shown and typed in gon, lengths in metres.
    short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out) override
    {
        if (unit == SPL_UNIT_ANGLE || unit == SPL_UNIT_HZ_ANGLE) {
            out = value == HUGE_VAL ? HUGE_VAL : value * 200.0 / 3.14159265358979;
            return 0;
        }
        return AppsvcFake::convertSystemToMmi(id, value, unit, out);
    }
    short convertMmiToSystem(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        out = unit == SPL_UNIT_ANGLE || unit == SPL_UNIT_HZ_ANGLE ? value * 3.14159265358979 / 200.0 : value;
        return 0;
    }
    // Ending a measurement with clearing (program 3) forgets the current distance.
    short measDist(KLV_MEASURE_PRG program, bool wait) override
    {
        if (program == 3) {
            statuses[160] = 0;
            for (unsigned short id : {31, 32, 33, 81, 82, 83}) {
                sysValues.erase(id);
            }
        }
        return AppsvcFake::measDist(program, wait);
    }
};

class StakeoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        setRootNoticeHook([this](RootNoticeT notice, std::int64_t, double) {
            notices.push_back(notice);
            return 1;
        });
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        StakeoutInstrument& f = fake;
        // A keypad with digit keys.
        f.properties = {0};
        f.sysValues[561] = 12.21;
        f.sysValues[562] = 2026.0;
        f.sysTexts[913] = "JOB1";
        f.sysTexts[912] = "ST1";
        f.sysTexts[72] = "BS1";
        f.sysTexts[11] = "P1";
        f.sysTexts[405] = "";
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {40, 0}, {41, 0}, {51, 3}, {76, 0}, {121, 0}, {122, 0}, {130, 0}, {138, 1}, {160, 0}, {161, 0},
                 {167, 0}, {168, 0}, {171, 0}, {173, 0}, {174, 0}, {176, 0}, {178, 1}, {179, 0}, {185, 0},
                 {206, 0}, {250, 0}, {301, 0}, {310, 1}, {324, 0}}) {
            f.statuses[id] = value;
        }
        for (const auto& [id, value] : std::map<unsigned short, double>{
                 {84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.5}, {87, 1.7}, {21, 0.0}, {22, 1.55},
                 {58, -0.03}, {522, 3.0}, {523, 0.0}, {524, 0.0}, {538, 0.13}, {426, 0.0}}) {
            f.sysValues[id] = value;
        }
        CodingStateC::getInstance()->setFreeCode("", true);
        host = new systemtest::HostApplC();
        ASSERT_EQ(root().callApplication(host), Orv12C::kDone);
    }

    void TearDown() override
    {
        appsvctest::shutDownRoot();
        setRootNoticeHook(nullptr);
        appsvctest::EnglishPackage::unload();
        FSStorageManagerC::destroy();
    }

    Lumo8C& root() { return *Lumo8C::getInstance(); }
    DialogAdgC* top() { return root().topApplication() != nullptr ? root().topApplication()->topDialog() : nullptr; }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : -1; }
    template <class Dialog>
    Dialog* dialogAs()
    {
        return dynamic_cast<Dialog*>(top());
    }

    int pass(EventC&& event) { return appsvctest::runWithPostedEvents(event); }
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }
    // Confirms the focused field with its value as it stands: ENTER opens its editor, ENTER accepts.
    void confirmField()
    {
        press(kEnter);
        press(kEnter);
    }
    // The soft key of the function on the bar of the page shown, with its level selected.
    int pressSoftKey(std::int16_t functionId)
    {
        DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        SoftkeysWdgC* bar = page != nullptr ? page->getFirstSoftkeyBar() : nullptr;
        if (bar == nullptr) {
            ADD_FAILURE() << "no soft-key bar";
            return -1;
        }
        const int key = appsvctest::softKeyOf(*bar, functionId);
        if (key < 0) {
            ADD_FAILURE() << "function " << functionId << " is on no level of the bar";
            return -1;
        }
        return press(kFirstSoftKey + static_cast<std::uint32_t>(key));
    }
    int measurementEvent() { return pass(MeasurementEvtC()); }

    // The program called over the host program.
    template <class Program>
    Program* call(Program* program)
    {
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }

    void addFixedPoint(const char* id, double east, double north, double height)
    {
        FSRecordKeyT key;
        saveFixedPoint(key, UIStringC(id), UIStringC("JOB1"), east, north, height, UIStringC(""));
        ASSERT_TRUE(key.isValid()) << id;
    }

    // The records of the item type in the job, oldest first.
    template <class Record>
    std::vector<Record> recordsOf(const char* job = "JOB1")
    {
        return jobdbtest::recordsOf<Record>(job);
    }

    static void expectPicture(const std::string& fileName)
    {
        appsvctest::expectPictureFile(appsvctest::drawnFramePicture(), std::filesystem::path(TEST_DATA_DIR) / fileName);
    }

    jobdbtest::StorageRoot storage;
    StakeoutInstrument fake;
    appsvctest::BoxRecorder boxes;
    std::vector<RootNoticeT> notices;
    systemtest::HostApplC* host = nullptr;

private:
    appsvctest::EnglishPackage language_;
};

} // namespace stakeouttest
