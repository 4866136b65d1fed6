#pragma once
// The basic survey program on the scripted instrument: the built English
// package, a job database with the current job, an instrument whose distance
// meter answers with a scripted measurement (latched values apart from the
// current ones), the boxes recorded instead of run, and the root that calls,
// executes and shuts down as the main loop does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/CodingStateC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "root/Lumo8C.h"
#include "root/RootNotices.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "system/TacApplC.h"

namespace tactest {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kFirstSoftKey = 31;

// The distance meter measures the scripted values: a wait marks the distance
// valid and latches them; reads with the latched relation give the latched copy.
class TacInstrument : public appsvctest::AppsvcFake {
public:
    std::map<unsigned short, double> measured = {{31, 25.125}, {32, 25.0}, {33, 1.25},
                                                 {81, 1005.5}, {82, 2003.25}, {83, 101.5}};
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
        }
        return result;
    }
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system) override
    {
        if (relation == kRelationLastDistance) {
            const auto found = latched.find(id);
            if (found != latched.end()) {
                display = system = found->second;
                return 0;
            }
        }
        return AppsvcFake::getSysValue(id, relation, display, system);
    }
};

class TacTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        fake.sysValues[561] = 12.21;
        fake.sysValues[562] = 2026.0;
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        language_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(language_.empty()) << "english.lay is not built";
        loadLanguageResources(language_.data(), static_cast<unsigned long>(language_.size()));
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        setRootNoticeHook([this](RootNoticeT notice, std::int64_t, double) {
            notices.push_back(notice);
            return 0;
        });
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        TacInstrument& f = fake;
        f.properties = {16};
        f.sysTexts[913] = "JOB1";
        f.sysTexts[912] = "ST1";
        f.sysTexts[72] = "BS1";
        f.sysTexts[11] = "P1";
        f.sysTexts[400] = "030507101525xxxx";
        f.sysTexts[950] = "01012020";
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {40, 0}, {41, 0}, {51, 3}, {55, 1}, {76, 0}, {110, 0}, {138, 1}, {160, 0}, {161, 0}, {167, 0}, {171, 0}, {173, 0}, {174, 0},
                 {185, 0}, {206, 0}, {322, 1}, {324, 1}, {122, 0}, {121, 0}, {44, 0}, {45, 0}}) {
            f.statuses[id] = value;
        }
        for (unsigned short id : {84, 85, 86, 88}) {
            f.sysValues[id] = 10.0 + id;
        }
        f.sysValues[21] = 1.25;
        f.sysValues[22] = 1.5;
        f.sysValues[58] = -0.03;
        f.sysValues[87] = 1.7;
        f.sysValues[522] = 3.4;
        f.sysValues[525] = 2.0;
        f.sysValues[531] = 1013.0;
        f.sysValues[532] = 12.0;
        f.sysValues[426] = 0.5;
        f.sysValues[916] = 0.0;
        f.sysValues[972] = 0.0;
        CodingStateC::getInstance()->setFreeCode("", true);
    }

    void TearDown() override
    {
        HarlEvtC shutdown(6, 0);
        CommandC* command = nullptr;
        Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
        delete command;
        EventQueueC::getInstance().clear();
        setRootNoticeHook(nullptr);
        loadLanguageResources(nullptr, 0);
        FSStorageManagerC::destroy();
    }

    Lumo8C& root() { return *Lumo8C::getInstance(); }

    // The bottom program, called as the shell does at start-up.
    TacApplC* startBottom()
    {
        auto* tac = new TacApplC(TacApplC::kBottomId, false);
        EXPECT_EQ(root().callApplication(tac), Orv12C::kDone);
        return tac;
    }

    // One pass of the main loop for the event: the top dialog drawn, the event
    // handled by the root, the command executed. The command's type, 0 for none.
    int pass(EventC&& event)
    {
        root().redrawNow();
        CommandC* command = nullptr;
        root().handleEvent(&event, &command);
        if (command == nullptr) {
            return 0;
        }
        const int type = command->getType();
        command->execute();
        delete command;
        return type;
    }
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }
    // Presses the soft key of the function at the bar's current level; false when it is not shown there.
    int pressFunction(std::int16_t functionId);

    DialogAdgC* top() { return root().topApplication() != nullptr ? root().topApplication()->topDialog() : nullptr; }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : -1; }

    // The measured points of the job: the first record of a station also stores
    // the backsight measurement of its orientation, which is not counted.
    int measurementsInJob()
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSMeasurementC::kItemType);
        const int all = cursor.firstInJob("JOB1", false) ? cursor.getNumOfEntries() : 0;
        return all > 0 ? all - 1 : 0;
    }

    jobdbtest::StorageRoot storage;
    TacInstrument fake;
    appsvctest::BoxRecorder boxes;
    std::vector<RootNoticeT> notices;

private:
    std::vector<char> language_;
};

} // namespace tactest
