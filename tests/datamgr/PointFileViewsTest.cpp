// The data manager's views of point files opened directly over the data
// manager: the ASCII file viewer with its numbered lines from the first 1024
// bytes, its refused entry names and its page key; the DXF layer choice with
// its sort, window, page counter, choices and continue key, and the pages it
// leads back and on to; both as pictures.
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DataManagerTestSupport.h"
#include "datamgr/DAMDXFLayerDlgC.h"
#include "datamgr/Dam_AsciViewDlgC.h"
#include "datamgr/FileLocationC.h"
#include "formats/dxf/DxfImportC.h"
#include "ui/widgets/DialogWdgC.h"

using namespace datamgrtest;

namespace {

constexpr std::uint32_t kPageKey = 18;
constexpr std::uint32_t kUpKey = 19;
constexpr std::uint32_t kDownKey = 20;
constexpr std::uint32_t kNextKey = 22;

std::string text(const UIStringC& shown)
{
    char ascii[128] = {};
    shown.toAscii(ascii, sizeof ascii);
    std::string line = ascii;
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

class PointFileViews : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        application = callDataManager();
        ASSERT_NE(application, nullptr);
        platform::FileSystem::createDirectory(L"\\USB");
    }
    static void writeFile(const std::string& content)
    {
        std::ofstream(*platform::FileSystem::toHostPath(L"\\USB\\points.txt"), std::ios::binary) << content;
    }
    // The viewer over the file of the content, chosen as the entry in "\USB".
    Dam_AsciViewDlgC* openViewer(const std::string& content, const wchar_t* entry = L"points.txt")
    {
        writeFile(content);
        FileLocationC* location = FileLocationC::getInstance(0);
        location->setPath(L"\\USB");
        location->setChosenName(entry);
        auto* viewer = new Dam_AsciViewDlgC();
        EXPECT_TRUE(application->pushDialog(viewer));
        return viewer;
    }
    static std::vector<std::string> shownLines(const Dam_AsciViewDlgC& viewer)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < Dam_AsciViewDlgC::kLines; ++i) {
            lines.push_back(text(viewer.lineText(i)));
        }
        return lines;
    }
    static std::string pointLines(int from, int to)
    {
        std::string lines;
        for (int i = from; i <= to; ++i) {
            lines += "P" + std::to_string(i) + ",1.0,2.0\n";
        }
        return lines;
    }
    // The lines the viewer shows for the points from 1: numbered, then empty fields.
    static std::vector<std::string> expectedLines(int count, bool cut)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= Dam_AsciViewDlgC::kLines; ++i) {
            char number[8];
            std::snprintf(number, sizeof number, "%02d:", i);
            lines.push_back(i <= count ? number + std::string("P") + std::to_string(i) + ",1.0,2.0" : "");
        }
        if (cut) {
            lines[Dam_AsciViewDlgC::kLines - 1] = "...";
        }
        return lines;
    }

    DamApplC* application = nullptr;
};

TEST_F(PointFileViews, TheViewerNumbersTheFirstLinesOfTheFile)
{
    const std::string longLine = "P1," + std::string(40, '7');
    std::vector<std::string> crLf(Dam_AsciViewDlgC::kLines, "");
    crLf[0] = "01:PtID,East";
    crLf[1] = "02:" + longLine.substr(0, 23);
    // Five lines in the first 1024 bytes, the fifth cut by the read and then by its field.
    std::vector<std::string> cutFifth = expectedLines(4, false);
    cutFifth[4] = "05:P5," + std::string(20, 'x');
    const struct {
        std::string content;
        std::vector<std::string> expected;
    } cases[] = {
        {pointLines(1, 20), expectedLines(13, true)},
        {pointLines(1, 13) + "P14,1.0,2.0", expectedLines(14, false)},
        {pointLines(1, 14), expectedLines(14, false)},
        {"PtID,East\r\n" + longLine + "\r\n", crLf},
        {pointLines(1, 4) + "P5," + std::string(1024, 'x'), cutFifth},
        {"", std::vector<std::string>(Dam_AsciViewDlgC::kLines, "")},
    };
    for (const auto& c : cases) {
        Dam_AsciViewDlgC* viewer = openViewer(c.content);
        EXPECT_EQ(shownLines(*viewer), c.expected) << c.content.substr(0, 24);
        press(kEsc);
        EXPECT_NE(top(), viewer) << "ESC goes back";
    }
}

TEST_F(PointFileViews, TheViewerRefusesEntriesOutsideTheFolderAndReadsAgainOnOpening)
{
    for (const wchar_t* entry : {L"..\\points.txt", L"sub/points.txt", L"..", L""}) {
        Dam_AsciViewDlgC* viewer = openViewer("P1,1,2\n", entry);
        EXPECT_EQ(shownLines(*viewer), std::vector<std::string>(Dam_AsciViewDlgC::kLines, ""));
        press(kEsc);
    }
    Dam_AsciViewDlgC* viewer = openViewer(pointLines(1, 3));
    expectPicture("AsciiViewer.frame.txt");
    // Three lines fill no second page: the page key stays on the first, with the alarm.
    const int beeps = fake.alarmBeeps;
    press(kPageKey);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(viewer->getDialogWidget()->getPageIndex(), 0);
    writeFile(pointLines(7, 16));
    viewer->onOpened();
    EXPECT_EQ(shownLines(*viewer)[0], "01:P7,1.0,2.0");
    press(kPageKey);
    EXPECT_EQ(viewer->getDialogWidget()->getPageIndex(), 1);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    pressSoftKey(Dam_AsciViewDlgC::kBackKey);
    EXPECT_NE(top(), viewer);
}

// ---- The DXF layer choice ----

std::unique_ptr<DxfImportC> optionsWith(const std::vector<std::string>& names)
{
    auto options = std::make_unique<DxfImportC>();
    for (const std::string& name : names) {
        options->layers.push_back({name, true});
    }
    return options;
}

std::vector<std::string> layerNames(const DxfImportC& options)
{
    std::vector<std::string> names;
    for (const DxfImportC::EntryT& layer : options.layers) {
        names.push_back(layer.name);
    }
    return names;
}

// The string sort of the instrument: symbols ('-', '_', blanks and the rest) before digits before
// letters, the case not counted and names equal but for it in the order given, accents after the letters.
TEST(DxfLayerSort, IgnoresCaseAndPutsSymbolsBeforeDigitsAndLetters)
{
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> sorted;
    } cases[] = {
        {{"b", "A", "a"}, {"A", "a", "b"}},
        {{"a", "B", "A"}, {"a", "A", "B"}},
        {{"Wall_1", "wall", "0", "WALL", "Wall-2"}, {"0", "wall", "WALL", "Wall-2", "Wall_1"}},
        {{"AB", "A1", "A_B", "_X", "a_b", "Z"}, {"_X", "A_B", "a_b", "A1", "AB", "Z"}},
        {{"Eb", "\xC9" "a", "ea", "\xE9" "a", "F"}, {"ea", "\xC9" "a", "\xE9" "a", "Eb", "F"}},
    };
    for (const auto& c : cases) {
        auto options = optionsWith(c.given);
        DAMDXFLayerDlgC::sortLayers(*options);
        EXPECT_EQ(layerNames(*options), c.sorted);
    }
}

// The pages the choice leads to, as the import pages would provide them: the options come back to the
// test.
struct RecordedRoutes {
    static inline std::unique_ptr<DxfImportC> returned;
    static inline std::vector<std::string> imported;
    static DialogAdgC* optionsPage(std::unique_ptr<DxfImportC> options)
    {
        returned = std::move(options);
        return new UserDialogAdgC(7880, 0);
    }
    static DialogAdgC* importPage(const DxfImportC& options)
    {
        imported.clear();
        for (const DxfImportC::EntryT& layer : options.layers) {
            if (layer.selected) {
                imported.push_back(layer.name);
            }
        }
        return new UserDialogAdgC(7880, 0);
    }
};

class DxfLayerChoice : public PointFileViews {
protected:
    void SetUp() override
    {
        PointFileViews::SetUp();
        DAMDXFLayerDlgC::setRoutes({&RecordedRoutes::optionsPage, &RecordedRoutes::importPage});
    }
    void TearDown() override
    {
        DAMDXFLayerDlgC::setRoutes({});
        RecordedRoutes::returned.reset();
        PointFileViews::TearDown();
    }
    DAMDXFLayerDlgC* openChoice(int layerCount)
    {
        std::vector<std::string> names;
        for (int i = 0; i < layerCount; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "L%02d", i);
            names.emplace_back(name);
        }
        auto* choice = new DAMDXFLayerDlgC(optionsWith(names));
        EXPECT_TRUE(application->pushDialog(choice));
        return choice;
    }
};

// The counter and the window through the arrows and the page key; an empty list shows no rows.
TEST_F(DxfLayerChoice, TheWindowAndItsCounterFollowTheKeys)
{
    DAMDXFLayerDlgC* empty = openChoice(0);
    EXPECT_EQ(text(empty->counterText()), "1/1");
    EXPECT_FALSE(empty->isContinueOffered());
    EXPECT_EQ(text(empty->nameText(0)), "");
    press(kEsc);

    DAMDXFLayerDlgC* seven = openChoice(7);
    EXPECT_EQ(text(seven->counterText()), "1/2");
    for (int i = 0; i < 6; ++i) {
        press(kDownKey);
    }
    EXPECT_EQ(seven->getCurrentLayer(), 6);
    EXPECT_EQ(text(seven->counterText()), "2/2");
    EXPECT_EQ(text(seven->nameText(5)), "L06") << "the window scrolled by one";
    press(kUpKey);
    EXPECT_EQ(seven->getCursorRow(), 4);
    press(kEsc);

    // 13 layers: the page key goes on by six, then to the last window, then back to the first.
    DAMDXFLayerDlgC* thirteen = openChoice(13);
    for (const std::uint16_t expected : {6, 7, 0}) {
        press(kPageKey);
        EXPECT_EQ(thirteen->getCurrentLayer(), expected);
    }
    press(kPageKey);
    press(kPageKey);
    EXPECT_EQ(text(thirteen->nameText(0)), "L07");
    EXPECT_EQ(text(thirteen->counterText()), "3/3");
}

TEST_F(DxfLayerChoice, ChoicesGoIntoTheOptionsAndTheContinueKeyFollowsThem)
{
    auto options = optionsWith({"walls", "Trees", "ROAD_EDGE_AND_KERB_LINES_2026", "0"});
    options->layers[0].selected = false;
    auto* choice = new DAMDXFLayerDlgC(std::move(options));
    ASSERT_TRUE(application->pushDialog(choice));
    EXPECT_EQ(layerNames(*choice->getOptions()),
              (std::vector<std::string>{"0", "ROAD_EDGE_AND_KERB_LINES_2026", "Trees", "walls"}));
    EXPECT_EQ(text(choice->nameText(1)), "_AND_KERB_LINES_2026") << "the last 20 characters";
    expectPicture("DxfLayers.frame.txt");
    // The three chosen layers set aside one by one: the key goes with the last.
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(choice->isContinueOffered()) << row;
        press(kNextKey);
        press(kDownKey);
    }
    EXPECT_FALSE(choice->isContinueOffered());
    // Back keeps the choices in the options; the options page has them.
    pressSoftKey(DAMDXFLayerDlgC::kBackKey);
    ASSERT_NE(RecordedRoutes::returned, nullptr);
    EXPECT_FALSE(RecordedRoutes::returned->layers[2].selected);

    // Trees again, and on to the import with it alone.
    auto* again = new DAMDXFLayerDlgC(std::move(RecordedRoutes::returned));
    ASSERT_TRUE(application->pushDialog(again));
    press(kDownKey);
    press(kDownKey);
    press(kNextKey);
    EXPECT_TRUE(again->isContinueOffered());
    pressSoftKey(DAMDXFLayerDlgC::kContinueKey);
    EXPECT_EQ(RecordedRoutes::imported, std::vector<std::string>{"Trees"});
    EXPECT_NE(top(), again);
}

} // namespace
