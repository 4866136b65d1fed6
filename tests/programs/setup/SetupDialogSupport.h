#pragma once
// The station set-up dialogs on the root as the main loop drives them: the
// built English package, a job database with the current job, an instrument
// whose distance meter latches scripted values, the boxes recorded and
// answered instead of run, and small programs that show one dialog, record
// the dialog commands that reach them (as the set-up programs read their
// dialogs' results) and otherwise claim them as every program does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RootTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "programs/setup/HgtApplC.h"
#include "root/Lumo8C.h"
#include "shell/ApplicationC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "system/TacTestSupport.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/RegistryC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace setuptest {

using namespace appsvctest::keys;
constexpr std::uint32_t kDistanceKey = 25;
constexpr std::uint32_t kAllKey = 26;

// The basic survey program's instrument (a distance measurement latches the
// scripted values, the latched relation reads the latched copy), whose
// values may also refuse their writes and whose angle starts are counted.
class SetupInstrument : public tactest::TacInstrument {
public:
    SetupInstrument() { measured = {{21, 1.25}, {22, 1.5}, {31, 25.125}, {32, 25.0}, {33, 1.25}}; }

    std::set<unsigned short> refusedWrites;
    int angleStarts = 0;
    short angleStartResult = 0;

    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        if (refusedWrites.count(id) != 0) {
            return 2;
        }
        return TacInstrument::setSysValue(id, value, fromDisplay);
    }
    // Entries come back from the display's units as the conversions out go.
    short convertMmiToSystem(unsigned short, double value, SPL_UNIT unit, double& out) override
    {
        out = unit == SPL_UNIT_DISTANCE ? value / feetFactor(statusOr(41, 0)) : value;
        return 0;
    }
    short measAngle() override
    {
        ++angleStarts;
        return angleStartResult;
    }
};

// Shows one dialog: pushed at the first start and owned by the stack from then on.
template <class Base>
class DialogHostT : public Base {
public:
    template <class... Arguments>
    explicit DialogHostT(DialogAdgC* dialog, Arguments... arguments) : Base(arguments...), dialog_(dialog)
    {
    }
    ~DialogHostT() override { delete dialog_; }
    bool start() override
    {
        if (dialog_ != nullptr) {
            if (!this->pushDialog(dialog_)) {
                return false;
            }
            dialog_ = nullptr;
        }
        return UserApplicationC::start();
    }
    void handleCommand(CommandC** command) override
    {
        if (*command != nullptr && (*command)->getType() == CommandC::Dlg && onDialogCommand) {
            onDialogCommand(*static_cast<DlgCmdC*>(*command));
        }
        Base::handleCommand(command);
    }

    std::function<void(DlgCmdC&)> onDialogCommand;

private:
    DialogAdgC* dialog_;
};

using HostApplC = DialogHostT<UserApplicationC>;

// The height-transfer program with the dialog under test as its only one.
class HgtHostApplC : public DialogHostT<HgtApplC> {
public:
    HgtHostApplC(DialogAdgC* dialog, int startMode) : DialogHostT<HgtApplC>(dialog, 0, startMode) {}
};

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        makeCurrentJob("JOB1");
        fake.sysTexts[912] = "ST1";
        fake.sysValues[561] = 12.21;
        fake.sysValues[562] = 2026.0;
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {41, 0}, {51, 3}, {76, 0}, {121, 0}, {122, 0}, {130, 0}, {160, 0}, {161, 0}, {167, 0},
                 {171, 0}, {173, 1}, {174, 0}, {176, 0}, {178, 0}, {179, 1}, {324, 0}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[21] = 1.0;
        fake.sysValues[22] = 1.4;
        fake.sysValues[58] = -0.03;
        fake.sysValues[87] = 1.6;
        fake.sysValues[88] = 1.55;
        fake.sysValues[84] = 1000.0;
        fake.sysValues[85] = 2000.0;
    }
    void TearDown() override
    {
        appsvctest::shutDownRoot();
        appsvctest::EnglishPackage::unload();
        FSStorageManagerC::destroy();
    }

    Lumo8C& root() { return *Lumo8C::getInstance(); }
    ApplicationC* topApplication() { return root().topApplication(); }
    DialogAdgC* top() { return topApplication() != nullptr ? topApplication()->topDialog() : nullptr; }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : -1; }

    // Calls the program over a bottom program, as from the menus; its dialog is then on top.
    template <class Program>
    Program* start(Program* program)
    {
        if (topApplication() == nullptr) {
            root().callApplication(new UserApplicationC());
        }
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }

    // One pass of the main loop for the key or event, and for the events posted meanwhile.
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }
    int pass(EventC&& event) { return appsvctest::runWithPostedEvents(event); }
    int measurementEvent() { return pass(MeasurementEvtC()); }
    // Types the digits and the point of a number into the focused field.
    void type(const std::string& text)
    {
        for (const char c : text) {
            if (c == '.') {
                pass(KeyEvtC(12, static_cast<std::uint16_t>('.')));
            } else {
                pass(KeyEvtC(digitKey(c - '0'), static_cast<std::uint16_t>(c)));
            }
        }
    }

    // Presses the soft key of the function on the bar; false when no level carries it.
    bool pressSoftKey(std::int16_t barId, std::int16_t functionId)
    {
        root().redrawNow();
        AdgetC* bar = RegistryC::getInstance().find(barId);
        auto* widget = bar != nullptr ? dynamic_cast<SoftkeysWdgC*>(bar->getWidget()) : nullptr;
        if (widget == nullptr) {
            return false;
        }
        const int key = appsvctest::softKeyOf(*widget, functionId);
        if (key < 0) {
            return false;
        }
        press(kFirstSoftKey + static_cast<std::uint32_t>(key));
        return true;
    }

    // Draws the top dialog and compares the frame with the picture beside the test.
    static void expectPicture(const std::string& fileName)
    {
        appsvctest::expectPictureFile(appsvctest::drawnFramePicture(),
                                      std::filesystem::path(TEST_DATA_DIR) / fileName);
    }

public:
    // A new job, made the current one.
    void makeCurrentJob(const std::string& name)
    {
        FSJobC job;
        job.setName(name.c_str());
        ASSERT_TRUE(job.store());
        fake.sysTexts[913] = name;
        jobName = name;
    }
public:
    void storeFixedPoint(const char* id, double east, double north, double height)
    {
        FSFixedPointC point;
        point.setJobName(jobName.c_str());
        point.setPointId(id);
        point.setEast(east);
        point.setNorth(north);
        point.setHeight(height);
        ASSERT_TRUE(point.store());
    }
    // The records of the type in the current job, oldest first.
    template <class Record>
    std::vector<Record> recordsInJob()
    {
        std::vector<Record> found;
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(Record::kItemType);
        cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
        if (cursor.firstInJob(jobName.c_str(), false)) {
            for (std::int32_t i = 0; i < cursor.getNumOfEntries(); ++i) {
                Record record;
                if (record.load(cursor.getKey())) {
                    found.push_back(record);
                }
                cursor.next();
            }
        }
        return found;
    }
    int countInJob(int itemType)
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(itemType);
        return cursor.firstInJob(jobName.c_str(), false) ? cursor.getNumOfEntries() : 0;
    }

    std::string jobName;

protected:
    jobdbtest::StorageRoot storage;
    SetupInstrument fake;
    appsvctest::BoxRecorder boxes;

private:
    appsvctest::EnglishPackage language_;
};

} // namespace setuptest
