// The pages in front of the imports: the import page and the stick, the target
// name with its kinds, questions and refusals, the ASCII definition and the DXF
// options, and the format file import; with pictures of the pages.
#include "ImportStatusTestSupport.h"
#include "datamgr/DAMDXFLayerDlgC.h"
#include "formats/dxf/DxfImportC.h"
#include "transfer/DAMAsciExportDefDlgC.h"
#include "transfer/DAMAsciImportDefDlgC.h"
#include "transfer/DAMDXFOptionDlgC.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DAMImpFrtStsDlgC.h"
#include "transfer/DAMImpJobStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamDefNameDlgC.h"
#include "formats/frt/FormatTable.h"
#include "transfer/FileManagerApplC.h"

using namespace transfertest;

namespace {

constexpr int kStickNotFoundBox = 6620;
constexpr int kJobExistBox = 14870;
constexpr int kNoMoreJobsBox = 2960;
constexpr int kWrongDefinitionBox = 15390;

TEST(ImportTargetName, TheFileNameDecidesTheKind)
{
    const struct {
        const char* name;
        DamDefNameDlgC::ImportKind kind;
    } cases[] = {
        {"ALN_Road1.VSF", DamDefNameDlgC::kRoadAlignment}, {"aln_road1.xml", DamDefNameDlgC::kRoadAlignment},
        {"PRFx.dxf", DamDefNameDlgC::kRoadAlignment},      {"Road1.VSF", DamDefNameDlgC::kJob},
        {"Plan.Dxf", DamDefNameDlgC::kJob},                {"A.B.FRT", DamDefNameDlgC::kFormat},
        {"codes.cls", DamDefNameDlgC::kCodeList},          {"Points.TXT", DamDefNameDlgC::kAsciiJob},
        {"Points.CSV", DamDefNameDlgC::kAsciiJob},         {"ALN.txt", DamDefNameDlgC::kAsciiJob},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamDefNameDlgC::classify(c.name), c.kind) << c.name;
    }
}

// The target proposed for a stick file holds only what the target field's editor offers: digits, letters
// (in the file's case), blanks, the point, the signs and the underscore; anything else becomes "_".
TEST(ImportTargetName, TheProposedTargetHoldsOnlyCharactersTheKeypadTypes)
{
    const struct {
        std::string base;
        const char* target;
    } cases[] = {
        {"Points", "Points"},
        {"Site 2.5-a+b_c", "Site 2.5-a+b_c"},
        {"Jo\x01""b\tA\x7F", "Jo_b_A_"},
        {"Q\"1\" *?/", "Q_1_ ___"},
        {"Stra\xDF""e", "Stra_e"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamDefNameDlgC::proposedTarget(c.base), c.target) << c.base;
    }
}

TEST(ImportTargetName, AFolderIsShortenedFromTheLeft)
{
    EXPECT_EQ(DamDefNameDlgC::abbreviateFolderText("\\USB\\Jobs"), "\\USB\\Jobs");
    EXPECT_EQ(DamDefNameDlgC::abbreviateFolderText("\\USB\\Jobs\\North"), "...\\North");
    EXPECT_EQ(DamDefNameDlgC::abbreviateFolderText("\\USB\\Jobs\\A\\B\\C"), "...\\A\\B\\C");
    EXPECT_EQ(DamDefNameDlgC::abbreviateFolderText("\\USB\\Surveys2026"), "...rveys2026");
}

// The import page: without a stick it asks, and stays or checks again; with one it calls the file
// manager in the import selection.
TEST_F(ImportStatusTest, TheImportPageCallsTheFileManagerOnceTheStickIsThere)
{
    ASSERT_TRUE(dataManager->pushDialog(new DAMImportDataDlgC()));
    expectPicture("import_page.txt");
    fake.extMemFolderResult = 1;
    boxes.answers = {0};
    pressSoftKey(DAMImportDataDlgC::kGoOnKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kStickNotFoundBox});
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);

    fake.stickChecksBeforePull = -1;
    boxes.answers = {1};
    fake.extMemFolderResult = 0;
    pressSoftKey(DAMImportDataDlgC::kGoOnKey);
    EXPECT_NE(dynamic_cast<FileManagerApplC*>(root().topApplication()), nullptr);
    EXPECT_EQ(FileLocationC::getInstance(0)->getMode(), 1u);
}

// The name page of an ASCII file: its kind, the proposed name cut to 16 characters, and the definition page
// it goes on to; a job of the name in other letter case is asked about, and with yes the import goes on and
// the job stays until the import replaces it whole.
TEST_F(ImportStatusTest, TheTargetNameIsProposedAndAnExistingJobAskedAbout)
{
    pick(L"Points of the north site.txt", "P1,1,2,3\r\n");
    FileLocationC::getInstance(0)->setMode(1);
    ASSERT_TRUE(dataManager->pushDialog(new DamDefNameDlgC()));
    auto* page = dynamic_cast<DamDefNameDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getImportKind(), DamDefNameDlgC::kAsciiJob);
    EXPECT_EQ(page->getTargetText(), UIStringC("Points of the no"));
    EXPECT_EQ(FileLocationC::getInstance(0)->getMode(), 5u);
    expectPicture("import_name.txt");

    page->setTargetText(UIStringC("north"));
    FSJobC job;
    job.setName("NORTH");
    ASSERT_TRUE(job.store());
    boxes.answers = {0};
    pressSoftKey(DamDefNameDlgC::kGoOnKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kJobExistBox});
    EXPECT_EQ(top(), page);
    EXPECT_TRUE(jobExists("NORTH"));

    boxes.answers = {1};
    pressSoftKey(DamDefNameDlgC::kGoOnKey);
    EXPECT_TRUE(jobExists("NORTH"));
    EXPECT_EQ(topId(), DAMAsciImportDefDlgC::kDialogId);
    // The name page gave the storage location its mode back.
    EXPECT_EQ(FileLocationC::getInstance(0)->getMode(), 1u);
}

// With 25 jobs a new target is refused, for a road or format file too; an empty name only beeps.
TEST_F(ImportStatusTest, MoreThan24JobsLeaveNoRoomForANewTarget)
{
    for (int n = 0; n < 25; ++n) {
        FSJobC job;
        job.setName(("J" + std::to_string(n)).c_str());
        ASSERT_TRUE(job.store());
    }
    for (const wchar_t* name : {L"New.vsf", L"ALN_New.vsf", L"Mine.frt"}) {
        pick(name, "x");
        ASSERT_TRUE(dataManager->pushDialog(new DamDefNameDlgC()));
        boxes.shown.clear();
        pressSoftKey(DamDefNameDlgC::kGoOnKey);
        EXPECT_EQ(boxes.shown, std::vector<int>{kNoMoreJobsBox});
        EXPECT_EQ(topId(), DamDefNameDlgC::kDialogId);
        auto* page = dynamic_cast<DamDefNameDlgC*>(top());
        page->setTargetText(UIStringC(""));
        const int beeps = fake.alarmBeeps;
        pressSoftKey(DamDefNameDlgC::kGoOnKey);
        EXPECT_EQ(fake.alarmBeeps, beeps + 1);
        EXPECT_EQ(topId(), DamDefNameDlgC::kDialogId);
        restart();
    }
}

// A VSF file goes straight to its status page, which imports it.
TEST_F(ImportStatusTest, AVsfFileGoesFromItsNameToTheImport)
{
    pick(L"Fixed.vsf", "*11....+0000000000000012 81...0+0000000001000500 82...0+0000000002000250 \r\n");
    ASSERT_TRUE(dataManager->pushDialog(new DamDefNameDlgC()));
    boxes.answers = {0};
    pressSoftKey(DamDefNameDlgC::kGoOnKey);
    EXPECT_EQ(points("Fixed").size(), 1u);
}

TEST(AsciiImportDefinition, ThePointIdAndACoordinateSetAreRequired)
{
    const struct {
        std::int16_t columns[4];
        bool valid;
    } cases[] = {
        {{1, 2, 3, 4}, true}, {{4, 0, 1, 0}, true},  {{1, 3, 2, 0}, true},  {{1, 0, 0, 0}, false},
        {{1, 2, 0, 0}, false}, {{1, 2, 4, 0}, false}, {{2, 3, 4, 0}, false}, {{1, 2, 2, 3}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DAMAsciImportDefDlgC::isValidColumnSet(c.columns, 4), c.valid)
            << c.columns[0] << c.columns[1] << c.columns[2] << c.columns[3];
    }
}

class AsciiDefinitionPageTest : public ImportStatusTest {
protected:
    void SetUp() override
    {
        ImportStatusTest::SetUp();
        for (const auto& [id, value] : std::vector<std::pair<unsigned short, short>>{
                 {41, 0}, {326, 0}, {327, 3}, {328, 0}, {329, 0}, {330, 0}, {331, 0}, {338, 0}}) {
            fake.statuses[id] = value;
        }
    }
};

// Stored columns all 0 load as the default order; the preview joins the labels by the delimiter; a
// definition without coordinates is refused with its box and nothing stored; continue stores the first
// data line less one and goes to the import.
TEST_F(AsciiDefinitionPageTest, TheDefinitionIsShownCheckedAndStored)
{
    pick(L"Points.txt", "Title\r\nP1;1;2;3\r\n");
    ASSERT_TRUE(dataManager->pushDialog(new DAMAsciImportDefDlgC("SITE", false)));
    auto* page = dynamic_cast<DAMAsciImportDefDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPreview(), UIStringC("PtID;East;North;Height"));
    expectPicture("ascii_definition.txt");

    // Column 2 to "---": a point id with North and Height but no East is refused, and nothing stored.
    ASSERT_TRUE(page->focusFieldById(15305));
    press(kLeft);
    press(kLeft);
    EXPECT_EQ(page->getColumn(1), 0);
    EXPECT_EQ(page->getPreview(), UIStringC("PtID;North;Height"));
    boxes.shown.clear();
    pressSoftKey(DAMAsciImportDefDlgC::kContinueKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kWrongDefinitionBox});
    EXPECT_EQ(fake.statuses[328], 0);

    // The defaults (comma, the four columns in order) stored; the import runs on them.
    pressSoftKey(DAMAsciImportDefDlgC::kDefaultsKey);
    EXPECT_EQ(page->getPreview(), UIStringC("PtID,East,North,Height"));
    boxes.answers = {0};
    pressSoftKey(DAMAsciImportDefDlgC::kContinueKey);
    EXPECT_EQ(fake.statuses[326], 0);
    EXPECT_EQ(fake.statuses[327], 0);
    EXPECT_EQ(fake.statuses[329], 2);
    // Nothing from this file, whose delimiter is the semicolon.
    EXPECT_TRUE(points("SITE").empty());
}

// A first data line of 3 is shown from status 326 = 2 and stored back as 2.
TEST_F(AsciiDefinitionPageTest, TheFirstDataLineIsTheSkippedLinesPlusOne)
{
    fake.statuses[326] = 2;
    pick(L"Points.txt", "a\r\nb\r\nP1;1;2;3\r\n");
    ASSERT_TRUE(dataManager->pushDialog(new DAMAsciImportDefDlgC("SITE", false)));
    boxes.answers = {0};
    pressSoftKey(DAMAsciImportDefDlgC::kContinueKey);
    EXPECT_EQ(fake.statuses[326], 2);
    EXPECT_EQ(points("SITE"), (std::vector<StoredPointT>{{"P1", 1, 2, 3}}));
}

std::string dxfWith(const std::vector<std::string>& layers, const std::vector<std::string>& tags)
{
    std::string text = "0\nSECTION\n2\nBLOCKS\n";
    for (const std::string& tag : tags) {
        text += "0\nATTDEF\n8\nSurvey\n2\n" + tag + "\n";
    }
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
    int n = 0;
    for (const std::string& layer : layers) {
        text += "0\nPOINT\n8\n" + layer + "\n10\n" + std::to_string(++n) + "\n20\n2\n30\n3\n";
    }
    return text + "0\nENDSEC\n0\nEOF\n";
}

// The options of a new record read the file's tags: stepping back from the first shows the last; a
// drawing of one layer goes straight to the import with the prefix typed.
TEST_F(ImportStatusTest, TheDxfOptionsReadTheTagsAndASingleLayerGoesToTheImport)
{
    pick(L"Plan.dxf", dxfWith({"Survey", "Survey"}, {"PTNO", "CODE", "LEVEL"}));
    ASSERT_TRUE(dataManager->pushDialog(new DAMDXFOptionDlgC("PLAN")));
    auto* page = dynamic_cast<DAMDXFOptionDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getRecord().tags.size(), 3u);
    EXPECT_EQ(page->getRecord().layers.size(), 1u);
    EXPECT_EQ(page->getAttributeText(), UIStringC("PTNO"));
    expectPicture("dxf_options.txt");
    ASSERT_TRUE(page->focusFieldById(DAMDXFOptionDlgC::kAttributeFieldId));
    press(kLeft);
    EXPECT_EQ(page->getAttributeText(), UIStringC("LEVEL"));
    boxes.answers = {0};
    pressSoftKey(DAMDXFOptionDlgC::kContinueKey);
    EXPECT_EQ(points("PLAN"), (std::vector<StoredPointT>{{"DXF_1", 1, 2, 3}, {"DXF_2", 2, 2, 3}}));
}

// A drawing without attribute definitions hides the attribute choice.
TEST_F(ImportStatusTest, ADrawingWithoutTagsHidesTheAttributeChoice)
{
    pick(L"Plan.dxf", dxfWith({"A"}, {}));
    ASSERT_TRUE(dataManager->pushDialog(new DAMDXFOptionDlgC("PLAN")));
    expectPicture("dxf_options_no_tags.txt");
}

// The format file under the target name in the formats folder; too little room reports a full storage
// and copies nothing; room that cannot be told reports the file error; a file that does not compile, one cut
// short (the box says it is incomplete), or none there, leaves the folder as it was.
TEST_F(ImportStatusTest, AFormatFileIsCopiedUnderItsTargetNameWhenThereIsRoomAndItCompiles)
{
    const fs::path formats = *platform::FileSystem::toHostPath(L"\\Internal Memory\\Formats");
    fs::create_directories(formats);
    std::ofstream(formats / "05-Old.frt", std::ios::binary) << "%N Old\r\n";
    const auto folder = [&formats] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(formats)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = folder();
    const char* whole = "%N Mine\r\n@BA\"MINE\"\r\n";
    const UIStringC failed("Transfer failed");
    const UIStringC incomplete("File incomplete");
    const struct {
        const char* content; // null: no file on the stick
        std::optional<std::uint64_t> freeBytes;
        std::int32_t state;
        int box; // 0: any one box
        const UIStringC* reason = nullptr; // the failure box's reason
    } cases[] = {
        {whole, 600000, 0, kDoneBox},
        {whole, 500000, DAMImpBaseStsDlgC::kStoreFailed, 0},
        {whole, std::nullopt, DAMImpBaseStsDlgC::kFileAccess, 0},
        {"%N Mine\r\n#W G\r\n#W D\r\n", 600000, DAMImpBaseStsDlgC::kUnexpected, kFailBox, &failed},
        {"@x:FRT\r\n", 600000, DAMImpBaseStsDlgC::kUnexpected, kFailBox, &failed},
        {"%N Mine\r\n@BA\"MI", 600000, DAMImpBaseStsDlgC::kUnexpected, kFailBox, &incomplete},
        {"%N Mi", 600000, DAMImpBaseStsDlgC::kUnexpected, kFailBox, &incomplete},
        {nullptr, 600000, DAMImpBaseStsDlgC::kFileAccess, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content != nullptr ? c.content : "no file");
        fs::remove(formats / "MINE.FRT");
        fs::remove(stick() / "Mine.frt");
        DAMImpFrtStsDlgC::setFreeSpaceProbe([&c] { return c.freeBytes; });
        if (c.content != nullptr) {
            pick(L"Mine.frt", c.content);
        } else {
            FileLocationC::getInstance(0)->setChosenName(L"Gone.frt");
        }
        boxes.shown.clear();
        boxes.texts.clear();
        boxes.answers = {1};
        run(new DAMImpFrtStsDlgC("MINE"));
        EXPECT_EQ(state, c.state);
        std::vector<std::string> expected = before;
        if (c.state == 0) {
            expected.push_back("MINE.FRT");
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(folder(), expected);
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (c.box != 0) {
            EXPECT_EQ(boxes.shown.front(), c.box);
        }
        if (c.reason != nullptr) {
            EXPECT_EQ(boxes.texts.front(), *c.reason);
            EXPECT_NE(dynamic_cast<FileManagerApplC*>(root().topApplication()), nullptr) << "another file to choose";
        }
        restart();
    }
    DAMImpFrtStsDlgC::setFreeSpaceProbe(nullptr);
}

// Agreeing to replace a format of the same name deletes nothing by itself: a file that does not
// compile leaves the old format in place; one that does replaces it, and as the current format it goes.
TEST_F(ImportStatusTest, AnExistingFormatIsReplacedOnlyByAFileThatCompiles)
{
    const fs::path formats = *platform::FileSystem::toHostPath(L"\\Internal Memory\\Formats");
    fs::create_directories(formats);
    const std::string old = "@t:FRT\r\n";
    std::ofstream(formats / "MINE.FRT", std::ios::binary) << old;
    DAMImpFrtStsDlgC::setFreeSpaceProbe([] { return std::optional<std::uint64_t>(600000); });
    FormatStateC table;
    initFormatState(table, false);
    int mine = 0;
    ASSERT_TRUE(findFormatByName(table, mine, "MINE"));
    ASSERT_TRUE(setCurrentFormatIndex(mine));
    const auto stored = [] { return platform::FileSystem::readFile(L"\\Internal Memory\\Formats\\MINE.FRT"); };

    const struct {
        const char* content;
        std::string expected;
        int current;
    } cases[] = {
        {"%N Mine\r\n#W G\r\n#W D\r\n", old, mine},
        // Cut in the middle of its last entry, in the fields after the template.
        {"%N Mine\r\n$ F \"%.3f %.3f %.3f %s\"081082", old, mine},
        {"%N Mine\r\n@BA\"MINE\"\r\n", "%N Mine\r\n@BA\"MINE\"\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        pick(L"Mine.frt", c.content);
        ASSERT_TRUE(dataManager->pushDialog(new DamDefNameDlgC()));
        auto* page = dynamic_cast<DamDefNameDlgC*>(top());
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->getImportKind(), DamDefNameDlgC::kFormat);
        boxes.shown.clear();
        boxes.answers = {1, 1};
        pressSoftKey(DamDefNameDlgC::kGoOnKey);
        ASSERT_FALSE(boxes.shown.empty()) << "the question about the existing format";
        EXPECT_EQ(boxes.shown.front(), 14885);
        if (DAMImpBaseStsDlgC* status = dynamic_cast<DAMImpBaseStsDlgC*>(top())) {
            pass(TimerEvtC(status->getTimerId()));
        }
        EXPECT_EQ(stored(), c.expected);
        EXPECT_EQ(getCurrentFormatIndex(), c.current);
        restart();
    }
    DAMImpFrtStsDlgC::setFreeSpaceProbe(nullptr);
}

// The status page as the run left it.
TEST_F(ImportStatusTest, TheStatusPageShowsTheFileTheJobAndTheProgress)
{
    pick(L"Points.txt", "P1,1,2,3\r\n");
    ASSERT_TRUE(dataManager->pushDialog(new DAMImpAsciStsDlgC("SITE", false)));
    expectPicture("import_status.txt");
}

} // namespace

namespace {

TEST(AsciiExportDefinition, TheInfoNeedsTheCodeAndTheExtendedColumnsTheirProperty)
{
    const struct {
        std::int16_t columns[8];
        bool extended;
        bool valid;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 0, 0}, false, true},  {{1, 2, 3, 4, 6, 0, 0, 0}, false, false},
        {{1, 4, 7, 0, 0, 0, 0, 0}, false, false}, {{1, 4, 7, 0, 0, 0, 0, 0}, true, true},
        {{1, 2, 3, 0, 0, 0, 0, 8}, true, true},   {{1, 2, 2, 3, 0, 0, 0, 0}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DAMAsciExportDefDlgC::isValidColumnSet(c.columns, c.extended), c.valid)
            << c.columns[0] << c.columns[1] << c.columns[2] << c.columns[3] << c.columns[4] << c.extended;
    }
}

// Stored columns all 0 load as the default order of six columns; the preview names them with the
// semicolon; continue stores them and the header line and goes to the export.
TEST_F(AsciiDefinitionPageTest, TheExportDefinitionLoadsTheDefaultOrderAndStoresIt)
{
    fake.statuses[336] = 1;
    ASSERT_TRUE(dataManager->pushDialog(new DAMAsciExportDefDlgC(false, "TXT", "SITE")));
    auto* page = dynamic_cast<DAMAsciExportDefDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getPreview(), UIStringC("PtID;East;North;Height;Code;Info"));
    expectPicture("ascii_export_definition.txt");
    boxes.answers = {1};
    pressSoftKey(DAMAsciExportDefDlgC::kContinueKey);
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(fake.statuses[static_cast<unsigned short>(328 + n)], n + 1);
    }
    EXPECT_EQ(fake.statuses[336], 1);
    EXPECT_EQ(fake.statuses[327], 3);
}

} // namespace

namespace {

// A distance unit chosen in the definition holds while the data manager runs and is given back when it ends.
TEST_F(AsciiDefinitionPageTest, TheChosenDistanceUnitHoldsUntilTheDataManagerEnds)
{
    pick(L"Points.txt", "P1,1,2,3\r\n");
    ASSERT_TRUE(dataManager->pushDialog(new DAMAsciImportDefDlgC("FEET", false)));
    ASSERT_TRUE(top()->focusFieldById(15309));
    press(kRight);
    boxes.answers = {0};
    pressSoftKey(DAMAsciImportDefDlgC::kContinueKey);
    EXPECT_EQ(fake.statuses[41], 1);
    root().returnToBottom();
    EXPECT_EQ(fake.statuses[41], 0);
}

} // namespace

namespace {

// A drawing of two layers goes to the layer choice, which comes back to the options with the record and
// goes on to the import.
TEST_F(ImportStatusTest, TwoLayersGoThroughTheLayerChoice)
{
    pick(L"Plan.dxf", dxfWith({"A", "B"}, {}));
    ASSERT_TRUE(dataManager->pushDialog(new DAMDXFOptionDlgC("LAYERS")));
    pressSoftKey(DAMDXFOptionDlgC::kContinueKey);
    ASSERT_EQ(topId(), DAMDXFLayerDlgC::kDialogId);
    press(kEsc);
    ASSERT_EQ(topId(), DAMDXFOptionDlgC::kDialogId);
    EXPECT_EQ(dynamic_cast<DAMDXFOptionDlgC*>(top())->getRecord().layers.size(), 2u);
    pressSoftKey(DAMDXFOptionDlgC::kContinueKey);
    ASSERT_EQ(topId(), DAMDXFLayerDlgC::kDialogId);
    boxes.answers = {0};
    pressSoftKey(DAMDXFLayerDlgC::kContinueKey);
    EXPECT_EQ(points("LAYERS").size(), 2u);
}

} // namespace
