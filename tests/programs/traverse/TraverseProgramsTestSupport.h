/*
 * Gives a test a scripted instrument, a running root with a host program on it, and ways to send
 * keys and read results back. SetUp fills the fake's numbered tables, stores JOB1 and calls the
 * host; a program under test then goes on top through call(). Keys travel as posted events through
 * pass(), and the helpers look up the top dialog afresh each time, so they follow whatever the
 * last event opened or closed. TearDown takes the process-wide pieces down again, the root first.
 */
#pragma once
// The sets-of-angles and traverse adjustment programs on the scripted
// instrument: the built English package, a job, a telescope whose face and
// angles the test sets and whose distance meter answers with the distance
// the test gives, the boxes recorded instead of run, and the root driven as
// the main loop drives it over a plain host program.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/CodingStateC.h"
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

namespace traversetest {

using namespace appsvctest::keys;

// Angles set by point() stay readable until the next call, while a distance only arrives once
// waitOnDist() has succeeded. A test therefore sets nextDistance before it triggers the
// measurement.
class TelescopeFake : public appsvctest::AppsvcFake {
public:
    // The slope distance the next measurement gives.
    double nextDistance = 50.0;

    // Both angles are in radians and stored as given. Passing another face does not turn them, so
    // the caller supplies the readings that belong to that face.
    void point(double hz, double v, int face)
    {
        sysValues[21] = hz;
        sysValues[22] = v;
        statuses[122] = static_cast<short>(face);
    }
    short waitOnDist(long timeout) override
    {
        // The base decides whether the measurement succeeds. On any result but 0 the status and
        // the previous distance stay as they were.
        const short result = AppsvcFake::waitOnDist(timeout);
        if (result == 0) {
            statuses[160] = 1;
            sysValues[31] = nextDistance;
        }
        return result;
    }
    // Angles are shown in gon.
    short convertSystemToMmi(unsigned short id, double value, SPL_UNIT unit, double& out) override
    {
        if (unit == SPL_UNIT_ANGLE || unit == SPL_UNIT_HZ_ANGLE) {
            // HUGE_VAL stands for "no value" and is handed on as such. A real angle is scaled:
            // 1.55 rad becomes about 98.68 gon.
            out = value == HUGE_VAL ? HUGE_VAL : value * 200.0 / 3.14159265358979;
            return 0;
        }
        return AppsvcFake::convertSystemToMmi(id, value, unit, out);
    }
    short convertMmiToSystem(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        // The inverse of the scaling above, so 100 gon becomes about 1.5708 rad. Other units pass
        // through unchanged, without asking the base.
        out = unit == SPL_UNIT_ANGLE || unit == SPL_UNIT_HZ_ANGLE ? value * 3.14159265358979 / 200.0 : value;
        return 0;
    }
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Called for its effect only: the storage manager is up before the job is stored, and
        // TearDown destroys it again.
        FSStorageManagerC::getInstance();
        // A fatal failure here skips the test body, but googletest still runs TearDown.
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        // Display and event queue are shared by the whole process, so what an earlier test left in
        // them is cleared first.
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        setRootNoticeHook([](RootNoticeT, std::int64_t, double) { return 1; });
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        TelescopeFake& f = fake;
        f.properties = {0};
        f.sysValues[561] = 12.21;
        f.sysValues[562] = 2026.0;
        // Has to match the name of the job stored above, which is also the default job of
        // recordsOf().
        f.sysTexts[913] = "JOB1";
        f.sysTexts[912] = "S";
        f.sysTexts[72] = "BS";
        f.sysTexts[11] = "P1";
        f.sysTexts[405] = "";
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {40, 0}, {41, 0}, {51, 3}, {76, 0}, {121, 0}, {122, 0}, {130, 0}, {138, 1}, {160, 0}, {161, 0},
                 {167, 0}, {168, 0}, {171, 0}, {173, 0}, {174, 0}, {176, 0}, {178, 1}, {179, 0}, {185, 0},
                 {206, 0}, {218, 0}, {250, 0}, {301, 0}, {310, 1}, {324, 0}}) {
            f.statuses[id] = value;
        }
        for (const auto& [id, value] : std::map<unsigned short, double>{
                 {12, 1234567.0}, {84, 1000.0}, {85, 2000.0}, {86, 100.0}, {88, 1.5}, {87, 1.7}, {21, 0.0},
                 {22, 1.55}, {58, -0.03}, {522, 3.0}, {523, 0.0}, {524, 0.0}, {538, 0.13}, {426, 0.0}}) {
            f.sysValues[id] = value;
        }
        CodingStateC::getInstance()->setFreeCode("", true);
        host = new systemtest::HostApplC();
        ASSERT_EQ(root().callApplication(host), Orv12C::kDone);
    }

    void TearDown() override
    {
        // The root goes first, while the notice hook, the language package and the storage manager
        // it may still use are in place.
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
        // Gives null both when no dialog is shown and when the top one is of another type, so
        // tests check the result before using it.
        return dynamic_cast<Dialog*>(top());
    }

    int pass(EventC&& event) { return appsvctest::runWithPostedEvents(event); }
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }
    // Types the digits of a whole number into the focused field and confirms it.
    void typeNumber(const char* digits)
    {
        // Digits only: a '.' would hand digitKey() the value -2.
        press(kEnter);
        for (const char* at = digits; *at != '\0'; ++at) {
            press(digitKey(*at - '0'));
        }
        press(kEnter);
    }
    // The soft key of the function on the bar of the page shown, with its level selected.
    int pressSoftKey(std::int16_t functionId)
    {
        // Any missing link leaves the bar null and ends in a recorded failure with -1, instead of
        // a crash.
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
    template <class Program>
    Program* call(Program* program)
    {
        // EXPECT, because googletest's ASSERT macros need a function returning void. The pointer
        // comes back even if the call failed.
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }

    // The records of the item type in the job's database of the content type, oldest first.
    template <class Record>
    std::vector<Record> recordsOf(int contentType, const char* job = "JOB1")
    {
        std::vector<Record> records;
        FSItemIteratorC cursor;
        cursor.setWrapAround(false);
        cursor.queryBuilder().setJobName(job);
        cursor.queryBuilder().setContentType(contentType);
        cursor.addItemType(Record::kItemType);
        if (!cursor.first(false)) {
            return records;
        }
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            Record record;
            // A record that fails to load is left out, so the result can be shorter than the
            // count.
            if (record.load(cursor.getKey())) {
                records.push_back(record);
            }
            cursor.next();
        }
        return records;
    }

    static void expectPicture(const std::string& fileName)
    {
        appsvctest::expectPictureFile(appsvctest::drawnFramePicture(), std::filesystem::path(TEST_DATA_DIR) / fileName);
    }

    // First of the members, hence destroyed last, after the fake and the language package.
    jobdbtest::StorageRoot storage;
    TelescopeFake fake;
    appsvctest::BoxRecorder boxes;
    systemtest::HostApplC* host = nullptr;

private:
    appsvctest::EnglishPackage language_;
};

} // namespace traversetest
