// The road file import over the data manager: the header renamed to the
// target, the element lines a road file carries read back as stored elements,
// the files it refuses before anything is stored or replaced, and what a
// pulled stick or an interrupted import leaves.
#include <cmath>
#include <string>
#include <vector>

#include "ImportStatusTestSupport.h"
#include "appsvc/PointData.h"
#include "RoadReadBackSupport.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "transfer/DAMImpRoadStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamDefNameDlgC.h"

using namespace transfertest;
using namespace roadtest;

namespace {

constexpr int kRoadExistBox = 14880;

// A data word as the road export writes it: index, info, unit digit, sign and the field of the form.
std::string numberWord(int index, double value, bool longForm = true)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, longForm ? "%016lld" : "%08lld", std::llround(std::fabs(value) * 1000.0));
    return std::to_string(index) + "...0" + (value < 0.0 ? "-" : "+") + digits + " ";
}

std::string textWord(int index, const std::string& text, bool longForm = true)
{
    const std::size_t field = longForm ? 16 : 8;
    return std::to_string(index) + "....+" + std::string(field - text.size(), '0') + text + " ";
}

std::string horizontalLine(double chainage, const char* type, double first, double second, double x, double y)
{
    std::string line = "*" + numberWord(11, chainage) + textWord(71, type) +
                       (first == kNoValue ? textWord(72, "NON") : numberWord(72, first)) + textWord(73, "NON");
    if (second != kNoValue) {
        line += numberWord(74, second);
    }
    return line + numberWord(81, x) + numberWord(82, y);
}

// A horizontal alignment of every element kind, in the long form; the header names it SRC.
const std::vector<std::string> kRoadLines = {
    "*" + textWord(41, "SRC") + textWord(42, "HZALIGNM") + textWord(43, "STACOORD"),
    horizontalLine(250.0, "STRAIGHT", kNoValue, kNoValue, 1000.0, 2000.0),
    horizontalLine(350.0, "SPIRIN", -100.0, kNoValue, 1100.0, 2000.0), // A = sqrt(50 x 200), signed like R
    horizontalLine(400.0, "CURVE", -200.0, kNoValue, 1149.9, 2002.1),
    horizontalLine(485.125, "CURVEOUT", -200.0, -400.0, 1230.5, 2030.25),
    horizontalLine(520.125, "SPIROUT", -120.0, kNoValue, 1260.0, 2045.0), // A = sqrt(36 x 400)
    horizontalLine(556.125, "STRAIGHT", kNoValue, kNoValue, 1290.0, 2060.0),
    horizontalLine(676.955, "EOP", kNoValue, kNoValue, 1400.0, 2110.0),
};

// A vertical profile in the short form, with a point line that is not the profile's between its lines.
const std::vector<std::string> kProfileLines = {
    textWord(41, "P1", false) + textWord(42, "VALIGNM", false) + textWord(43, "STACOORD", false),
    numberWord(11, 0.0, false) + textWord(71, "STRAIGHT", false) + textWord(72, "NON", false) +
        numberWord(83, 100.0, false),
    numberWord(11, 5.0, false) + numberWord(81, 1.0, false) + numberWord(87, 2.0, false),
    numberWord(11, 80.0, false) + textWord(71, "PARABOLA", false) + numberWord(72, 2500.0, false) +
        numberWord(83, 101.6, false),
    numberWord(11, 140.0, false) + textWord(71, "EOP", false) + textWord(72, "NON", false) +
        numberWord(83, 101.0, false),
};

std::string fileOf(const std::vector<std::string>& lines, const char* lineEnd = "\r\n")
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + lineEnd;
    }
    return text;
}

const std::vector<ElementT> kRoadElements = {
    {FSR3dLineC::kItemType, 1000.0, 2000.0, 1100.0, 2000.0, 100.0},
    {FSR3dSpiralC::kItemType, 1100.0, 2000.0, 1149.9, 2002.1, 50.0, kNoValue, -200.0},
    {FSR3dCurveC::kItemType, 1149.9, 2002.1, 1230.5, 2030.25, 85.125, -200.0},
    {FSR3dSpiralC::kItemType, 1230.5, 2030.25, 1260.0, 2045.0, 35.0, -200.0, -400.0},
    {FSR3dSpiralC::kItemType, 1260.0, 2045.0, 1290.0, 2060.0, 36.0, -400.0, kNoValue},
    {FSR3dLineC::kItemType, 1290.0, 2060.0, 1400.0, 2110.0, 120.83},
};

bool roadExists(const char* name) { return FSR3dAlignmentC::getRecordCount(name) > 0; }

class RoadImportTest : public ImportStatusTest {
protected:
    void SetUp() override
    {
        ImportStatusTest::SetUp();
        fake.sysTexts[1012] = "";
    }

    // The page run as ImportStatusTest::run does, keeping what 1012 named while it ran.
    void runRoad(DAMImpRoadStsDlgC* page)
    {
        ASSERT_TRUE(dataManager->pushDialog(page));
        ASSERT_EQ(top(), page);
        state = page->getState();
        atEnd = page->isAtEnd();
        progress = page->getProgress();
        pendingDuringRun = fake.sysTexts[1012];
        pass(TimerEvtC(page->getTimerId()));
    }

    // A stored alignment of one straight, to be replaced or kept.
    static void storeOldRoad(const char* name)
    {
        FSR3dAlignmentC header;
        header.setJobName(name);
        header.setAttribute(FSR3dAlignmentC::kHorizontal);
        header.setStartChainage(0.0);
        ASSERT_TRUE(header.store());
        FSR3dLineC line;
        line.setJobName(name);
        line.setStartPoint(FSR3dPointC(nullptr, 0.0, 0.0));
        line.setEndPoint(FSR3dPointC(nullptr, 10.0, 0.0));
        line.setLength(10.0);
        ASSERT_TRUE(line.store());
        FSR3dEndC end;
        end.setJobName(name);
        ASSERT_TRUE(end.store());
    }

    // The header and three points, 546 comment lines, then the rest: a run of twelve batches, whose
    // commit after the eleventh (550 lines) holds two elements when a new alignment is imported; the
    // twelfth batch reads the rest. The stick is checked when the page opens and after each batch: the
    // twelfth batch's check finds it gone. The page is pushed and its run made, and what the storage holds
    // on its files then, as the instrument switched off at that point would leave it, is copied aside.
    DAMImpRoadStsDlgC* runCutOff(const char* replacedAlignment, fs::path& snapshot)
    {
        std::vector<std::string> lines(kRoadLines.begin(), kRoadLines.begin() + 4);
        lines.insert(lines.end(), 546, "*41....+000000000COMMENT ");
        lines.insert(lines.end(), kRoadLines.begin() + 4, kRoadLines.end());
        pick(L"ALN_SRC.vsf", fileOf(lines));
        fake.stickChecksBeforePull = 12;
        boxes.answers = {1};
        auto* page = new DAMImpRoadStsDlgC("ALN_Road1", replacedAlignment);
        EXPECT_TRUE(dataManager->pushDialog(page));
        EXPECT_EQ(page->getState(), DAMImpBaseStsDlgC::kStickMissing);
        snapshot = fs::path(storage.dbFolder()).concat("-snapshot");
        fs::copy(storage.dbFolder(), snapshot, fs::copy_options::recursive);
        return page;
    }
    // The storage started again on the files of the snapshot.
    void restartOn(const fs::path& snapshot)
    {
        FSStorageManagerC::destroy();
        fs::remove_all(storage.dbFolder());
        fs::rename(snapshot, storage.dbFolder());
    }
};

TEST(RoadFileHeader, TheTargetNamesTheAlignment)
{
    const struct {
        const char* target;
        bool named;
        const char* name;
    } cases[] = {
        {"ALN_Road1", true, "Road1"}, {"PRFRoad2", true, "Road2"}, {"aln_r", true, "r"},
        {"AL_X", true, "X"},          {"Road1", false, ""},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(DAMImpRoadStsDlgC::nameOfTarget(c.target, name), c.named) << c.target;
        if (c.named) {
            EXPECT_EQ(name, c.name) << c.target;
        }
    }

    const struct {
        std::string line;
        std::string name;
        bool put;
        std::string result;
    } headers[] = {
        // The short form: the name ends before character 16, the rest of the field up to its first 0 made 0.
        {"41....+0000ROAD 42....+VALIGNM ", "R1", true, "41....+000000R1 42....+VALIGNM "},
        // The long form takes 16 characters, up to the sign.
        {"*41....+0000000000000SRC 42", "ABCDEFGHIJKLMNOPQ", true, "*41....+ABCDEFGHIJKLMNOP 42"},
        {"*41....+0000000000000SRC 42", "Road1", true, "*41....+00000000000Road1 42"},
        {"41....+XXXXXXXX ", "LONGNAME9", true, "41....+LONGNAME "},
        {"41....+00000000", "R1", false, "41....+00000000"},          // no blank
        {"41 ..+0000ROAD", "R1", false, "41 ..+0000ROAD"},            // ends before the field does
        {"*41....+0000000000000SRC", "R1", false, "*41....+0000000000000SRC"},
    };
    for (const auto& h : headers) {
        std::string line = h.line;
        EXPECT_EQ(DAMImpRoadStsDlgC::putNameIntoHeader(line, h.name), h.put) << h.line;
        EXPECT_EQ(line, h.result) << h.line;
    }
}

TEST(RoadFileHeader, OnlyElementLinesWithTheirPointPassTheFilter)
{
    const struct {
        const char* line;
        bool passes;
    } cases[] = {
        {"*11....+0000000000000000 81...0+1 82...0+2 ", true},
        {"11....+00000000 83...0+1 ", true},
        {"*11....+0000000000000000 81...0+1 ", false}, // a first coordinate alone
        {"*11....+0000000000000000 82...0+1 83x", true},
        {"41....+0000ROAD 81...0+1 82...0+2 ", false},
        {"EOP", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DAMImpRoadStsDlgC::passesFilter(c.line), c.passes) << c.line;
    }
}

// The road file of a horizontal alignment and one of a profile, with CR LF and with LF alone: each element
// read back with its values under the name of the target, the header and its end record, the name in 1012
// only while the import ran, the done box.
TEST_F(RoadImportTest, EveryElementOfTheFileIsStoredUnderTheTargetName)
{
    for (const char* lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        pick(L"ALN_SRC.vsf", fileOf(kRoadLines, lineEnd));
        boxes.shown.clear();
        boxes.answers = {0};
        runRoad(new DAMImpRoadStsDlgC("ALN_Road1"));
        EXPECT_EQ(state, 0);
        EXPECT_TRUE(atEnd);
        EXPECT_FLOAT_EQ(progress, 1.0f);
        EXPECT_EQ(pendingDuringRun, "ALN_Road1");
        EXPECT_EQ(fake.sysTexts[1012], "");
        EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
        const StoredRoadT road = roadOf("ALN_Road1");
        EXPECT_EQ(road.kind, FSR3dAlignmentC::kHorizontal);
        EXPECT_DOUBLE_EQ(road.startChainage, 250.0);
        EXPECT_EQ(road.endRecords, 1);
        expectElements(kRoadElements, road.elements);
        EXPECT_FALSE(roadExists("ALN_SRC"));
        restart();

        pick(L"PRF_P1.vsf", fileOf(kProfileLines, lineEnd));
        boxes.shown.clear();
        boxes.answers = {0};
        runRoad(new DAMImpRoadStsDlgC("PRFRoad1"));
        EXPECT_EQ(state, 0);
        const StoredRoadT profile = roadOf("PRF_Road1");
        EXPECT_EQ(profile.kind, FSR3dAlignmentC::kVertical);
        EXPECT_EQ(profile.endRecords, 1);
        expectElements({{FSR3dLineC::kItemType, 0.0, 100.0, 80.0, 101.6, 80.0},
                        {FSParabolaC::kItemType, 80.0, 101.6, 140.0, 101.0, 60.0, 2500.0}},
                       profile.elements);
        restart();
        FSR3dAlignmentC::deleteAlignmentJob("ALN_Road1");
        FSR3dAlignmentC::deleteAlignmentJob("PRF_Road1");
    }
}

// A file whose last line has no line end hands that line over too.
TEST_F(RoadImportTest, TheLastLineNeedsNoLineEnd)
{
    std::string text = fileOf(kRoadLines);
    text.erase(text.size() - 2);
    pick(L"ALN_SRC.vsf", text);
    boxes.answers = {0};
    runRoad(new DAMImpRoadStsDlgC("ALN_Road1"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(roadOf("ALN_Road1").endRecords, 1);
    EXPECT_EQ(roadOf("ALN_Road1").elements.size(), kRoadElements.size());
}

// Files and targets the import refuses: nothing is stored, a stored alignment of the name stays as it was,
// and the page reports.
TEST_F(RoadImportTest, ABrokenFileStoresNothing)
{
    std::vector<std::string> unclosed = kRoadLines;
    unclosed.pop_back();
    std::vector<std::string> unknownType = kRoadLines;
    unknownType[3] = horizontalLine(400.0, "WIGGLE", -200.0, kNoValue, 1149.9, 2002.1);
    std::vector<std::string> brokenWord = kRoadLines;
    brokenWord[4] = "*11....+" + std::string(30, '4') + " 81 82 ";
    std::vector<std::string> afterTheEnd = kRoadLines;
    afterTheEnd.push_back(kRoadLines[2]);
    std::vector<std::string> noBlank = kRoadLines;
    noBlank[0] = "*41....+0000000000000SRC";
    std::vector<std::string> sideways = kRoadLines;
    sideways[0] = "*" + textWord(41, "SRC") + textWord(42, "SIDEWAYS");
    std::vector<std::string> flatSpiral = kRoadLines;
    flatSpiral[3] = horizontalLine(350.0, "CURVE", -200.0, kNoValue, 1149.9, 2002.1);
    const struct {
        const char* what;
        const char* target;
        std::string file;
        std::int32_t state;
    } cases[] = {
        {"a target without its tag", "Road1", fileOf(kRoadLines), DAMImpBaseStsDlgC::kUnexpected},
        {"a header without a blank", "ALN_Road1", fileOf(noBlank), DAMImpBaseStsDlgC::kUnexpected},
        {"a header of no known kind", "ALN_Road1", fileOf(sideways), DAMImpBaseStsDlgC::kUnexpected},
        {"no end line", "ALN_Road1", fileOf(unclosed), DAMImpBaseStsDlgC::kUnexpected},
        {"an element of no known type", "ALN_Road1", fileOf(unknownType), DAMImpBaseStsDlgC::kUnexpected},
        {"an element line that does not read", "ALN_Road1", fileOf(brokenWord), DAMImpBaseStsDlgC::kUnexpected},
        {"a line after the end line", "ALN_Road1", fileOf(afterTheEnd), DAMImpBaseStsDlgC::kUnexpected},
        {"a spiral without length", "ALN_Road1", fileOf(flatSpiral), DAMImpBaseStsDlgC::kUnexpected},
        // Read to the end: the tick reports that nothing was imported.
        {"a header alone", "ALN_Road1", fileOf({kRoadLines[0], "*41 a comment"}), DAMImpBaseStsDlgC::kRunning},
        {"an empty file", "ALN_Road1", "", DAMImpBaseStsDlgC::kRunning},
    };
    storeOldRoad("ALN_Keep");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pick(L"ALN_SRC.vsf", c.file);
        boxes.shown.clear();
        boxes.answers = {1};
        runRoad(new DAMImpRoadStsDlgC(c.target));
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
        EXPECT_FALSE(roadExists("ALN_Road1"));
        EXPECT_FALSE(roadExists("ALN_SRC"));
        EXPECT_EQ(fake.sysTexts[1012], "");
        restart();
    }
    // An alignment of the name that the surveyor was not asked to replace stays.
    storeOldRoad("ALN_Road1");
    pick(L"ALN_SRC.vsf", fileOf(kRoadLines));
    boxes.answers = {1};
    runRoad(new DAMImpRoadStsDlgC("ALN_Road1"));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kUnexpected);
    EXPECT_EQ(roadOf("ALN_Road1").elements.size(), 1u);
    EXPECT_EQ(roadOf("ALN_Keep").elements.size(), 1u);
}

// The name page asks before replacing a stored alignment of the name, but the old one goes only once the new
// file was read and checked, and only for the alignment the file brings: a broken file leaves it, a good one
// takes its place, and a profile in a file of the name is stored beside it.
TEST_F(RoadImportTest, AStoredAlignmentIsReplacedOnlyByAFileThatReads)
{
    std::vector<std::string> unclosed = kRoadLines;
    unclosed.pop_back();
    std::vector<std::string> profile = kProfileLines;
    profile[0] = textWord(41, "X", false) + textWord(42, "VALIGNM", false);
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::int32_t state;
        const char* stored;
        std::size_t oldElements;
    } cases[] = {
        {"a broken file", unclosed, DAMImpBaseStsDlgC::kUnexpected, nullptr, 1},
        {"a good file", kRoadLines, DAMImpBaseStsDlgC::kRunning, "ALN_Road1", 0},
        {"a profile", profile, DAMImpBaseStsDlgC::kRunning, "PRF_Road1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FSR3dAlignmentC::deleteAlignmentJob("ALN_Road1");
        FSR3dAlignmentC::deleteAlignmentJob("PRF_Road1");
        storeOldRoad("ALN_road1");
        pick(L"ALN_Road1.vsf", fileOf(c.lines));
        FileLocationC::getInstance(0)->setMode(1);
        ASSERT_TRUE(dataManager->pushDialog(new DamDefNameDlgC()));
        auto* page = dynamic_cast<DamDefNameDlgC*>(top());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getImportKind(), DamDefNameDlgC::kRoadAlignment);
        boxes.shown.clear();
        boxes.answers = {1, 1};
        pressSoftKey(DamDefNameDlgC::kGoOnKey);
        ASSERT_EQ(boxes.count(kRoadExistBox), 1);
        auto* status = dynamic_cast<DAMImpRoadStsDlgC*>(top());
        ASSERT_NE(status, nullptr);
        state = status->getState();
        pass(TimerEvtC(status->getTimerId()));
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(roadOf("ALN_road1").elements.size(), c.oldElements);
        if (c.stored != nullptr) {
            EXPECT_EQ(roadOf(c.stored).endRecords, 1);
        }
        restart();
    }
}

// A road file with many lines that are no element lines, so that the run commits between its batches:
// with the stick pulled after the first commit the import reports and leaves nothing; interrupted at the
// same point (the instrument switched off), the storage keeps what was committed and 1012 names it for the
// clean-up at the next start.
TEST_F(RoadImportTest, APulledStickOrAnInterruptionLeavesOnlyCommittedBatches)
{
    fs::path snapshot;
    DAMImpRoadStsDlgC* page = runCutOff(nullptr, snapshot);
    EXPECT_EQ(fake.sysTexts[1012], "ALN_Road1");
    pass(TimerEvtC(page->getTimerId()));
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);
    EXPECT_FALSE(roadExists("ALN_Road1"));
    EXPECT_EQ(fake.sysTexts[1012], "");

    // Started again on the files of the interruption: the committed header and two elements, no more.
    restartOn(snapshot);
    const StoredRoadT left = roadOf("ALN_Road1");
    EXPECT_DOUBLE_EQ(left.startChainage, 250.0);
    EXPECT_EQ(left.endRecords, 0);
    expectElements({kRoadElements[0], kRoadElements[1]}, left.elements);
    fake.sysTexts[1012] = "ALN_Road1";
    cleanUpPendingDeletes();
    EXPECT_FALSE(roadExists("ALN_Road1"));
}

// A replacing import commits once, at its end: the stick pulled after the same batches leaves the stored
// alignment whole, and so does a loss of power at the same point (the files as it leaves them, the
// journal of the open transaction with them), with nothing named for the clean-up at the next start.
TEST_F(RoadImportTest, AReplacementCutOffLeavesTheOldAlignmentWhole)
{
    const auto expectOldRoad = [] {
        const StoredRoadT old = roadOf("ALN_road1");
        EXPECT_DOUBLE_EQ(old.startChainage, 0.0);
        EXPECT_EQ(old.endRecords, 1);
        ASSERT_EQ(old.elements.size(), 1u);
        EXPECT_DOUBLE_EQ(old.elements[0].length, 10.0);
        EXPECT_FALSE(roadExists("ALN_Road1"));
    };
    storeOldRoad("ALN_road1");
    fs::path snapshot;
    DAMImpRoadStsDlgC* page = runCutOff("ALN_road1", snapshot);
    EXPECT_EQ(fake.sysTexts[1012], "");
    pass(TimerEvtC(page->getTimerId()));
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    expectOldRoad();

    // Started again on the files of the interruption: the journal puts the old alignment back.
    restartOn(snapshot);
    cleanUpPendingDeletes();
    expectOldRoad();
}

// The status page of a road file as the run left it.
TEST_F(RoadImportTest, TheStatusPageShowsTheFileTheTargetAndTheProgress)
{
    pick(L"ALN_SRC.vsf", fileOf(kRoadLines));
    ASSERT_TRUE(dataManager->pushDialog(new DAMImpRoadStsDlgC("ALN_Road1")));
    expectPicture("import_road_status.txt");
}

} // namespace
