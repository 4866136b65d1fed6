#pragma once
// The FNC menu over a program on the scripted instrument: the built English
// package, a job database, statuses that a test may mark fixed or refuse to
// write, the boxes recorded and answered instead of run, and the root that
// handles, executes and shuts down as the main loop does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/Lumo8C.h"
#include "shell/RootNotices.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "system/FncDlgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace fnctest {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kLeft = 21;
constexpr std::uint32_t kRight = 22;
constexpr std::uint32_t kFirstSoftKey = 31;

class FncInstrument : public appsvctest::AppsvcFake {
public:
    std::set<unsigned short> fixed;
    std::set<unsigned short> refusedWrites;

    short getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable,
                        bool& locked) override
    {
        limit = 0;
        defined = statuses.count(id) != 0;
        writable = fixed.count(id) == 0;
        locked = fixed.count(id) != 0;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        if (refusedWrites.count(id) != 0) {
            return 13;
        }
        return AppsvcFake::setStatus(id, value);
    }
};

// The program under the menu: one plain page.
class HostDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 2990;
    HostDlgC() : UserDialogAdgC(kDialogId, 0) {}
    int open() override { return openOrShowEmpty(*this); }
};

class HostApplC : public UserApplicationC {
public:
    bool start() override
    {
        if (topDialog() == nullptr) {
            pushDialog(new HostDlgC());
        }
        return UserApplicationC::start();
    }
};

class FncTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FSStorageManagerC::getInstance();
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        language_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(language_.empty()) << "english.lay is not built";
        loadLanguageResources(language_.data(), static_cast<unsigned long>(language_.size()));
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        setRootNoticeHook([this](RootNoticeT notice, std::int64_t, double) {
            notices.push_back(notice);
            return 1;
        });
        fake.properties = {0, 17};
        for (const auto& [id, value] : std::map<unsigned short, short>{{32, 50},  {33, 40}, {36, 0},  {39, 0},
                                                                       {40, 0},   {41, 0},  {44, 0},  {50, 4},
                                                                       {55, 1},   {76, 0},  {110, 2}, {130, 1},
                                                                       {161, 0},  {167, 0}, {201, 7}, {207, 5},
                                                                       {209, 60}, {211, 0}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[87] = 1.6;
        fake.sysValues[420] = 0.0;
        fake.sysValues[916] = 0.0;
        fake.sysValues[58] = 0.0;
        fake.sysValues[422] = 0.0;
        fake.sysValues[428] = 0.0;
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

    // The host program with the menu pushed over its page as the FNC key does.
    FncDlgC* openMenu(int program = 107, int caller = 107)
    {
        host = new HostApplC();
        EXPECT_EQ(root().callApplication(host), Orv12C::kDone);
        auto* menu = new FncDlgC(program, caller);
        EXPECT_TRUE(host->pushDialog(menu));
        return menu;
    }

    // One pass of the main loop for the event, then the events a field posted; the last command's type.
    int pass(EventC&& event)
    {
        int type = runOne(&event);
        while (EventC* posted = EventQueueC::getInstance().take()) {
            type = runOne(posted);
            delete posted;
        }
        return type;
    }
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }

    // Chooses the entry of the soft key: the key itself when the bar has it (at
    // its level), else the entry's numbered line by its digits.
    int pressFunction(std::int16_t functionId)
    {
        SoftkeysWdgC* bar = pageBar();
        if (bar == nullptr) {
            ADD_FAILURE() << "no soft-key bar";
            return -1;
        }
        for (int level = 0; level < SoftkeysWdgC::kLevels; ++level) {
            for (int key = 0; key < SoftkeysWdgC::kKeys; ++key) {
                if (bar->getSlot(level, key).functionId == static_cast<std::uint16_t>(functionId)) {
                    bar->setLevel(level);
                    return press(kFirstSoftKey + static_cast<std::uint32_t>(key));
                }
            }
        }
        const int number = lineNumberOfKey(functionId);
        if (number == 0) {
            ADD_FAILURE() << "function " << functionId << " has neither a key on the bar nor a line";
            return -1;
        }
        return pressLine(number);
    }
    // Digit keys are UI keys 1 (0) to 10 (9); lines 10 and above are "0" and the digit of number - 9.
    int pressLine(int number)
    {
        if (number < 10) {
            return press(static_cast<std::uint32_t>(number + 1));
        }
        press(1);
        return press(static_cast<std::uint32_t>(number - 9 + 1));
    }
    // Lines 4020 to 4036 are numbers 1 to 17 and 4038 is 18; their keys as the menu maps them.
    static int lineNumberOfKey(std::int16_t key)
    {
        if (key >= 4002 && key <= 4009) {
            return key - 4001;
        }
        if (key >= 4012 && key <= 4019) {
            return key - 4003;
        }
        if (key == 4037) {
            return 17;
        }
        return key == 4039 ? 18 : 0;
    }

    // The soft-key bar of the page shown.
    SoftkeysWdgC* pageBar()
    {
        DialogWdgC* widget = menu() != nullptr ? menu()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        return page != nullptr ? dynamic_cast<SoftkeysWdgC*>(page->findFieldByAdapterId(FncDlgC::kBarId, nullptr))
                               : nullptr;
    }

    // The command that the event leaves, not executed; the caller deletes it.
    CommandC* commandOf(std::uint32_t key)
    {
        KeyEvtC event(key, KeyEvtC::kNoCharacter);
        root().redrawNow();
        CommandC* command = nullptr;
        root().handleEvent(&event, &command);
        return command;
    }

    DialogAdgC* top() { return root().topApplication() != nullptr ? root().topApplication()->topDialog() : nullptr; }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : -1; }
    FncDlgC* menu() { return dynamic_cast<FncDlgC*>(top()); }
    void showPage(int page) { menu()->showPage(static_cast<std::int16_t>(page)); }

    jobdbtest::StorageRoot storage;
    FncInstrument fake;
    appsvctest::BoxRecorder boxes;
    std::vector<RootNoticeT> notices;
    HostApplC* host = nullptr;

private:
    // As the main loop, the top dialog is drawn before the event is handled (the bar learns its keys there).
    int runOne(EventC* event)
    {
        root().redrawNow();
        CommandC* command = nullptr;
        root().handleEvent(event, &command);
        if (command == nullptr) {
            return 0;
        }
        const int type = command->getType();
        command->execute();
        delete command;
        return type;
    }

    std::vector<char> language_;
};

} // namespace fnctest
