// A dialog drawn into the frame buffer, compared with the picture beside this
// file (one character per pixel, '#' dark). With STATION_UPDATE_PICTURES=1 the
// test writes the picture instead; review it before committing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameworkTestSupport.h"
#include "root/Lumo8C.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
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
void callOnRoot(ApplicationC* application) { Lumo8C::getInstance()->callApplication(application); }

// The application's dialog taken off, then the root shut down, which deletes the application.
void shutDownRoot(ApplicationC* application)
{
    application->popDialog();
    HarlEvtC shutdown(6, 0);
    CommandC* command = nullptr;
    Lumo8C::getInstance()->onSystemEvent(&shutdown, &command);
    delete command;
}

class DialogRendering : public ::testing::Test {
protected:
    DialogRendering()
    {
        softkeys.addKey(1001, &measure);
        softkeys.addKey(1002, &measure);
        callOnRoot(application);
    }
    ~DialogRendering() override { shutDownRoot(application); }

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

namespace {

// A counter on the title's line, and the same text below the bar for comparison.
const char* kTitleLineLayout = R"(
dialog 910
page
  field TitleWdgC at=0,0 text=20
  field StringWdgC adapter=911 at=88,0 width=5
  field StringWdgC adapter=912 at=88,40 width=5
)";

class TitleLine : public ::testing::Test {
protected:
    TitleLine() { callOnRoot(application); }
    ~TitleLine() override { shutDownRoot(application); }

    // The counter's cells as drawn: '#' dark; the reference text's cells inverted, as the counter must look.
    std::string counterCells(bool reference) const
    {
        const Orv12DcC* context = Orv12DcC::getInstance();
        std::string cells;
        for (int y = 0; y < 16; ++y) {
            for (int x = 88; x < 88 + 5 * 9; ++x) {
                cells += context->getPixel(x, reference ? y + 40 : y) != reference ? '#' : '.';
            }
            cells += '\n';
        }
        return cells;
    }

    void showBoth(const char* text)
    {
        counter.setUIText(UIStringC(text));
        reference.setUIText(UIStringC(text));
    }

    FakeServices services;
    TestLanguage language{kTitleLineLayout, {{20, u"Points"}}};
    UserDialogAdgC dialog{910, 0};
    TextFieldAdg counter{911, "2/5  "};
    TextFieldAdg reference{912, "2/5  "};
    ApplicationC* application = new UserApplicationC();
};

} // namespace

TEST_F(TitleLine, AFieldOnTheTitlesLineIsDrawnLightOnTheBarAndStaysThroughLaterDraws)
{
    ASSERT_TRUE(application->pushDialog(&dialog));
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    const std::string titleCells = framePicture().substr(0, 16 * 161);
    EXPECT_EQ(counterCells(false), counterCells(true));
    // The bar's next draws leave it as it is; a new text shows at once and on the draws after it.
    for (const char* text : {"2/5  ", "3/5  ", "10/99"}) {
        SCOPED_TRACE(text);
        showBoth(text);
        for (int draw = 0; draw < 3; ++draw) {
            Lumo8C::getInstance()->redrawNow();
            EXPECT_EQ(counterCells(false), counterCells(true)) << "draw " << draw;
        }
    }
    // The title's own cells left of the counter are untouched.
    const std::string frame = framePicture();
    for (int y = 0; y < 16; ++y) {
        EXPECT_EQ(frame.substr(y * 161, 88), titleCells.substr(y * 161, 88)) << "row " << y;
    }
}
