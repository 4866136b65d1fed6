#pragma once
// The main menu over a host program on the scripted instrument: the built
// English package, a job database, the boxes recorded and answered instead of
// run, the root that handles and executes as the main loop does, and helpers
// that press the soft key of a function wherever the bar shows it and draw the
// frame as a picture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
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
#include "system/MenuApplC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace menutest {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kFirstSoftKey = 31;
constexpr std::uint32_t kUp = 19;
constexpr std::uint32_t kDown = 20;
constexpr std::uint32_t kUserKey1 = 23;
// The not-available notice of the programs that are not built yet.
constexpr int kNotAvailableBox = 4050;

// The digit key that picks numbered line n (1 to 9).
inline std::uint32_t digitKey(int line) { return static_cast<std::uint32_t>(line + 1); }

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

class MenuTest : public ::testing::Test {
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
        setRootNoticeHook([](RootNoticeT, std::int64_t, double) { return 1; });
        fake.properties = {17};
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {32, 50}, {33, 40}, {36, 0}, {39, 0}, {40, 0}, {41, 0}, {44, 0}, {76, 0}, {110, 2}, {130, 1},
                 {161, 0}, {167, 0}, {204, 2}, {229, 5}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[916] = 0.0;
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
    DialogAdgC* top() { return root().topApplication() != nullptr ? root().topApplication()->topDialog() : nullptr; }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : -1; }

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

    // The host program with the main menu called over it, as the measuring screen does.
    MenuApplC* openMainMenu(MenuApplC* menu = nullptr)
    {
        host = new HostApplC();
        EXPECT_EQ(root().callApplication(host), Orv12C::kDone);
        if (menu == nullptr) {
            menu = new MenuApplC();
        }
        EXPECT_EQ(root().callApplication(menu), Orv12C::kDone);
        return menu;
    }
    MenuApplC* topMenu() { return dynamic_cast<MenuApplC*>(root().topApplication()); }

    // Presses the soft key of the function at whichever level of the shown bar holds it; -1 when none does.
    int pressSoftKey(std::int16_t functionId)
    {
        DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        SoftkeysWdgC* bar = page != nullptr ? page->getFirstSoftkeyBar() : nullptr;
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
        ADD_FAILURE() << "function " << functionId << " is on no level of the bar";
        return -1;
    }

    static std::string framePicture()
    {
        std::string picture;
        const Orv12DcC* context = Orv12DcC::getInstance();
        for (int y = 0; y < Orv12DcC::kHeight; ++y) {
            for (int x = 0; x < Orv12DcC::kWidth; ++x) {
                picture += context->getPixel(x, y) ? '#' : '.';
            }
            picture += '\n';
        }
        return picture;
    }

    // Draws the top dialog and compares the frame with the picture file beside
    // the test; with STATION_UPDATE_PICTURES=1 it writes the picture instead.
    void expectPicture(const std::string& fileName)
    {
        Orv12DcC::getInstance()->clear();
        Orv12DcC::getInstance()->setRedrawAll();
        root().redrawNow();
        const std::string picture = framePicture();
        const std::filesystem::path path = std::filesystem::path(TEST_DATA_DIR) / fileName;
        if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << picture;
            GTEST_SKIP() << "picture written to " << path;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in) << path << " is missing";
        std::stringstream expected;
        expected << in.rdbuf();
        EXPECT_EQ(picture, expected.str()) << "the frame drawn:\n" << picture;
    }

    jobdbtest::StorageRoot storage;
    appsvctest::AppsvcFake fake;
    appsvctest::BoxRecorder boxes;
    HostApplC* host = nullptr;

private:
    int runOne(EventC* event)
    {
        // The main loop draws before it takes the next event; the soft-key bar maps keys by what it drew.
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

} // namespace menutest
