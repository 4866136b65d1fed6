#pragma once
// A system program over a host program on the scripted instrument: the built
// English package, a job database, the root notices recorded and answered, the
// boxes recorded and answered instead of run, and the root that handles,
// executes and shuts down as the main loop does.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RootTestSupport.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "root/Lumo8C.h"
#include "root/RootNotices.h"
#include "shell/ApplicationC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace systemtest {

using namespace appsvctest::keys;

// The program under the system program: one plain page.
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

template <class Instrument>
class SystemTest : public ::testing::Test {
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

    // The host program called onto the root.
    void callHost()
    {
        host = new HostApplC();
        EXPECT_EQ(root().callApplication(host), Orv12C::kDone);
    }

    // One pass of the main loop for the event, then the events a field posted; the last command's type.
    int pass(EventC&& event) { return appsvctest::runWithPostedEvents(event); }
    int press(std::uint32_t key) { return pass(KeyEvtC(key, KeyEvtC::kNoCharacter)); }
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
        const int key = appsvctest::softKeyOf(*bar, functionId);
        if (key < 0) {
            ADD_FAILURE() << "function " << functionId << " is on no level of the bar";
            return -1;
        }
        return press(kFirstSoftKey + static_cast<std::uint32_t>(key));
    }

    // Draws the top dialog and compares the frame with the picture file beside
    // the test; with STATION_UPDATE_PICTURES=1 it writes the picture instead.
    static void expectPicture(const std::string& fileName)
    {
        appsvctest::expectPictureFile(appsvctest::drawnFramePicture(), std::filesystem::path(TEST_DATA_DIR) / fileName);
    }

    jobdbtest::StorageRoot storage;
    Instrument fake;
    appsvctest::BoxRecorder boxes;
    std::vector<RootNoticeT> notices;
    HostApplC* host = nullptr;

private:
    appsvctest::EnglishPackage language_;
};

} // namespace systemtest
