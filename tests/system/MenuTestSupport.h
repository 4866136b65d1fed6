#pragma once
// The main menu over a host program on the scripted instrument (the FNC
// menu's fixture: English package, job database, boxes recorded and
// answered), with helpers that press the soft key of a function wherever the
// bar shows it and draw the frame as a picture.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FncTestSupport.h"
#include "system/MenuApplC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace menutest {

constexpr std::uint32_t kUp = 19;
constexpr std::uint32_t kDown = 20;
constexpr std::uint32_t kUserKey1 = 23;
// The not-available notice of the programs that are not built yet.
constexpr int kNotAvailableBox = 4050;

// The digit key that picks numbered line n (1 to 9).
inline std::uint32_t digitKey(int line) { return static_cast<std::uint32_t>(line + 1); }

class MenuTest : public fnctest::FncTest {
protected:
    // The host program with the main menu called over it, as the measuring screen does.
    MenuApplC* openMainMenu(MenuApplC* menu = nullptr)
    {
        host = new fnctest::HostApplC();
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
                    return press(fnctest::kFirstSoftKey + static_cast<std::uint32_t>(key));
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
};

} // namespace menutest
