// A dialog drawn into the frame buffer, compared with the picture beside this
// file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1 the
// test writes the picture instead; review it before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameworkTestSupport.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/Lumo8C.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

using namespace uitest;

namespace {

const char* kLayout = R"(
dialog 900 column=54
page
  field TitleWdgC at=2,0 text=20
  field TextWdgC at=0,20 text=21 colon
  field StringWdgC adapter=901 at=64,20 enter=1 arrow=1
  field TextWdgC at=0,40 text=22 colon
  field StringWdgC adapter=902 at=64,40 enter=2 arrow=2
  field SoftkeysWdgC adapter=903 at=0,78
    level 23:1001 24:1002
)";

std::filesystem::path picturePath() { return std::filesystem::path(__FILE__).parent_path() / "DialogRendering.frame.txt"; }

// The global root is the one whose top dialog gives the colon column.
class DialogRendering : public ::testing::Test {
protected:
    DialogRendering()
    {
        softkeys.addKey(1001, &measure);
        softkeys.addKey(1002, &measure);
        Lumo8C::getInstance()->callApplication(application);
    }
    ~DialogRendering() override
    {
        application->popDialog();
        HarlEvtC shutdown(6, 0);
        CommandC* command = nullptr;
        Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
        delete command;
    }

    FakeServices services;
    TestLanguage language{kLayout, {{20, u"Point"}, {21, u"PtID"}, {22, u"Hgt"}, {23, u"MEAS"}, {24, u"REC"}}};
    UserDialogAdgC dialog{900, 0};
    TextFieldAdg pointId{901, "A12"};
    TextFieldAdg height{902, "1.500"};
    SoftkeysAdgC softkeys{903};
    UserCmdC measure{CommandC::User, 1001};
    ApplicationC* application = new UserApplicationC();
};

} // namespace

TEST_F(DialogRendering, TheDialogLooksAsThePicture)
{
    ASSERT_TRUE(application->pushDialog(&dialog));
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    const std::string picture = framePicture();

    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::ofstream(picturePath()) << picture;
        GTEST_SKIP() << "picture written to " << picturePath();
    }
    std::ifstream in(picturePath());
    ASSERT_TRUE(in) << picturePath() << " is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(picture, expected.str()) << "the frame drawn:\n" << picture;
}

TEST_F(DialogRendering, OnlyTheFocusedFieldAndChangedFieldsAreDrawnAgain)
{
    ASSERT_TRUE(application->pushDialog(&dialog));
    Lumo8C::getInstance()->redrawNow();
    PageWdgC* page = dialog.getDialogWidget()->getCurrentPage();
    LeafWdgC* unfocused = page->getField(4);
    ASSERT_FALSE(unfocused->isFocused());

    // Paint over both values; a draw repaints only the focused one until the other changes.
    Orv12DcC* context = Orv12DcC::getInstance();
    context->clear();
    Lumo8C::getInstance()->redrawNow();
    EXPECT_TRUE(context->getPixel(64, 30) || context->getPixel(65, 25)) << "the focused value is drawn inverse again";
    bool anyAtSecond = false;
    for (int x = 64; x < 110; ++x) {
        for (int y = 40; y < 56; ++y) {
            anyAtSecond = anyAtSecond || context->getPixel(x, y);
        }
    }
    EXPECT_FALSE(anyAtSecond) << "the unchanged field is not drawn";
    height.setUIText(UIStringC("2.000"));
    Lumo8C::getInstance()->redrawNow();
    for (int x = 64; x < 110 && !anyAtSecond; ++x) {
        for (int y = 40; y < 56; ++y) {
            anyAtSecond = anyAtSecond || context->getPixel(x, y);
        }
    }
    EXPECT_TRUE(anyAtSecond);
}

TEST_F(DialogRendering, InactiveFieldsAreDrawnDimmedAndHiddenOnesNotAtAll)
{
    // A recording context would be heavier than these two comparisons of the frame.
    ASSERT_TRUE(application->pushDialog(&dialog));
    height.setDisplayState(&dialog, LeafAdgC::kInactive);
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    const std::string dimmed = framePicture();
    height.setDisplayState(&dialog, LeafAdgC::kNormal);
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    const std::string normal = framePicture();
    EXPECT_NE(dimmed, normal);
    height.setDisplayState(&dialog, LeafAdgC::kHidden);
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    const std::string hidden = framePicture();
    const Orv12DcC* context = Orv12DcC::getInstance();
    bool any = false;
    for (int x = 64; x < 110; ++x) {
        for (int y = 40; y < 56; ++y) {
            any = any || context->getPixel(x, y);
        }
    }
    EXPECT_FALSE(any);
}
