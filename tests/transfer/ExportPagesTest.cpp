// The export page and the save page for the data that is not job data, driven
// by keys over the data manager on the scripted instrument: the kind chosen in
// the list reaches the file manager in its mode, a kind with nothing to export
// says so, the backup asks its questions before its status page, and the save
// page names each kind's file.
#include <filesystem>
#include <fstream>

#include "datamgr/DataManagerTestSupport.h"
#include "datamgr/FileLocationC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "serialio/CodeListTransferC.h"
#include "datamgr/DamNameSeDlgC.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamExpBkupStsDlgC.h"
#include "transfer/DamExpFrtStsDlgC.h"
#include "transfer/DamExpRdStatusDlgC.h"
#include "transfer/DamSaveJobDlgC.h"
#include "transfer/FileManagerApplC.h"

using namespace datamgrtest;

namespace {

namespace fs = std::filesystem;

constexpr int kNothingBox = 15050;
constexpr int kBackupQuestion = 14910;
constexpr int kBackupExists = 14915;
constexpr int kNoSpaceBox = 6660;
constexpr int kBatteryBox = 6680;
constexpr int kFileExistsBox = 14905;

class ExportPagesTest : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        fake.extMemFolderResult = 0;
        fake.properties = {2, 5};
        fs::create_directories(stick());
        fs::create_directories(hostPath(L"\\Internal Memory\\Formats"));
        addJob("SITE");
    }
    static fs::path hostPath(const wchar_t* path) { return *platform::FileSystem::toHostPath(path); }
    static fs::path stick() { return hostPath(L"\\USB"); }

    // The export page of the data manager, opened from its data-transfer menu, on the stored kind and scope.
    DAMExportDataDlgC* openExportPage(std::int16_t kind, std::int16_t scope = 0)
    {
        fake.statuses[306] = kind;
        fake.statuses[307] = scope;
        if (callDataManager() == nullptr) {
            return nullptr;
        }
        press(digitKey(9));
        press(digitKey(1));
        return dialogAs<DAMExportDataDlgC>();
    }
};

// Each kind with something to export starts the file manager in its mode; the kinds without a name hide
// the name and scope fields. Without codes or formats the page says so and stays.
TEST_F(ExportPagesTest, EachKindReachesTheFileManagerInItsModeOrSaysThereIsNothing)
{
    std::ofstream(hostPath(L"\\Internal Memory\\Formats") / "05-Stakeout.frt") << "%N Stakeout\n";
    const struct {
        std::int16_t kind;
        std::int16_t scope;
        bool withCode;
        std::uint32_t mode;
        int nothingText;
    } cases[] = {
        {4, 0, true, DAMExportDataDlgC::kCodeListMode, 0},
        {4, 0, false, 0, 7861},
        {5, 0, false, DAMExportDataDlgC::kFormatMode, 0},
        {5, 1, false, DAMExportDataDlgC::kAllFormatsMode, 0},
        {6, 0, false, DAMExportDataDlgC::kConfigurationMode, 0},
    };
    for (const auto& c : cases) {
        if (c.withCode) {
            FSCodelistC entry;
            entry.setCode("TREE");
            ASSERT_TRUE(entry.store());
        }
        DAMExportDataDlgC* page = openExportPage(c.kind, c.scope);
        ASSERT_NE(page, nullptr) << c.kind;
        EXPECT_EQ(page->getDataKind(), c.kind);
        if (c.kind == 5) {
            char name[64] = {};
            page->getNameText().toAscii(name, sizeof name);
            EXPECT_STREQ(name, "Stakeout");
        }
        FileLocationC::getInstance(0)->setMode(0);
        boxes.shown.clear();
        pressSoftKey(DAMExportDataDlgC::kGoOnKey);
        if (c.nothingText != 0) {
            EXPECT_EQ(boxes.shown, std::vector<int>{kNothingBox}) << c.kind;
            EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
        } else {
            // The file manager chooses the folder.
            EXPECT_TRUE(boxes.shown.empty()) << c.kind;
            EXPECT_EQ(topId(), 14050) << c.kind;
        }
        EXPECT_EQ(FileLocationC::findInstance() != nullptr ? FileLocationC::findInstance()->getMode() : 0u, c.mode)
            << c.kind << " scope " << c.scope;
        EXPECT_EQ(fake.statuses[306], c.kind);
        while (root().topApplication() != host) {
            root().returnApplication();
        }
        if (c.withCode) {
            CodeListTransferC().eraseAllCodes();
        }
    }
}

// The backup asks before it starts and before an older backup on the stick is replaced; only when both
// and the battery question are answered yes does its status page replace the export page.
TEST_F(ExportPagesTest, TheBackupAsksItsQuestionsBeforeItsStatusPage)
{
    fs::create_directories(stick() / "BackUp");
    const struct {
        std::vector<int> answers;
        std::vector<int> shown;
        bool started;
    } cases[] = {
        {{0}, {kBackupQuestion}, false},
        {{1, 0}, {kBackupQuestion, kBackupExists}, false},
        {{1, 1, 0}, {kBackupQuestion, kBackupExists, kBatteryBox}, false},
        {{1, 1, 1}, {kBackupQuestion, kBackupExists, kBatteryBox}, true},
    };
    for (const auto& c : cases) {
        ASSERT_NE(openExportPage(7), nullptr);
        boxes.shown.clear();
        boxes.answers = c.answers;
        pressSoftKey(DAMExportDataDlgC::kGoOnKey);
        EXPECT_EQ(boxes.shown, c.shown) << c.answers.size();
        EXPECT_EQ(topId(), c.started ? DamExpBkupStsDlgC::kDialogId : DAMExportDataDlgC::kDialogId);
        EXPECT_TRUE(fs::exists(stick() / "BackUp")) << "the older backup stays until the new one is whole";
        while (root().topApplication() != host) {
            root().returnApplication();
        }
    }
    // Too little room on the stick for the job databases and the spare 100 kB.
    fake.usbFreeBytes = 1000;
    ASSERT_NE(openExportPage(7), nullptr);
    boxes.shown.clear();
    boxes.answers = {1, 1};
    pressSoftKey(DAMExportDataDlgC::kGoOnKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kBackupQuestion, kBackupExists, kNoSpaceBox}));
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
}

// Road alignments: without one the page says so; with two, the name field steps through them both ways,
// one goes to the file manager's folder choice with its name and every one to the stick's folder choice.
TEST_F(ExportPagesTest, RoadAlignmentsGoToTheFileManagerInTheModeOfTheirScope)
{
    ASSERT_NE(openExportPage(3), nullptr);
    boxes.shown.clear();
    pressSoftKey(DAMExportDataDlgC::kGoOnKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNothingBox});
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    root().returnApplication();
    for (const char* name : {"ALN_R1", "PRF_R1"}) {
        FSR3dAlignmentC header;
        header.setJobName(name);
        ASSERT_TRUE(header.store()) << name;
    }
    const auto shownName = [](DAMExportDataDlgC* page) {
        char name[64] = {};
        page->getNameText().toAscii(name, sizeof name);
        return std::string(name);
    };
    const struct {
        std::int16_t scope;
        std::uint32_t mode;
        const wchar_t* dataName;
    } cases[] = {
        {0, DAMExportDataDlgC::kRoadMode, L"PRF_R1"},
        {1, DAMExportDataDlgC::kAllRoadsMode, L""},
    };
    for (const auto& c : cases) {
        fake.statuses[306] = 0;
        DAMExportDataDlgC* page = openExportPage(3, c.scope);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getDataKind(), 3);
        if (c.scope == 0) {
            expectPicture("export_page_road.txt");
            // Started from the menu, the page is on the current job's name, which no alignment has.
            EXPECT_EQ(shownName(page), "ALN_R1");
            ASSERT_TRUE(page->focusFieldById(DAMExportDataDlgC::kNameFieldId));
            // On, back, and back again round to the last.
            for (const auto& [key, next] : {std::pair{appsvctest::keys::kRight, "PRF_R1"},
                                            std::pair{appsvctest::keys::kLeft, "ALN_R1"},
                                            std::pair{appsvctest::keys::kLeft, "PRF_R1"}}) {
                press(key);
                EXPECT_EQ(shownName(page), next);
            }
        }
        FileLocationC::getInstance(0)->setMode(0);
        boxes.shown.clear();
        pressSoftKey(DAMExportDataDlgC::kGoOnKey);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(topId(), 14050) << c.scope;
        FileLocationC* location = FileLocationC::findInstance();
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->getMode(), c.mode);
        EXPECT_EQ(std::wstring(location->getDataName(nullptr)), c.dataName);
        EXPECT_EQ(fake.statuses[306], 3);
        while (root().topApplication() != host) {
            root().returnApplication();
        }
    }
    // The folder chosen for every alignment leads from the file manager straight to the road status page.
    FileLocationC* location = FileLocationC::getInstance(0);
    location->setFileKind(DAMExportDataDlgC::kAllRoadsOutcome);
    location->setPath(L"\\USB");
    ASSERT_NE(callDataManager(DamApplC::kTransferMode), nullptr);
    EXPECT_NE(dialogAs<DamExpRdStatusDlgC>(), nullptr);
}

// The save page of each kind that is not job data: its file name and fixed extension; an existing file
// is replaced only after its question, and the configuration starts after the battery question.
TEST_F(ExportPagesTest, TheSavePageNamesTheFileOfEachKind)
{
    fake.sysTexts[13] = "TS\"16";
    std::ofstream(hostPath(L"\\Internal Memory\\Formats") / "05-Stakeout.frt") << "%N Stakeout\n";
    std::ofstream(stick() / "TS'16.CFG") << "older";
    ASSERT_TRUE(CodeListTransferC().setCodeListName("ROADS", 1));
    const struct {
        std::uint32_t mode;
        const char* name;
        const char* extension;
        std::vector<int> answers;
        std::vector<int> shown;
        std::int16_t next;
    } cases[] = {
        {DAMExportDataDlgC::kFormatMode, "Stakeout", "FRT", {}, {}, 14590},
        {DAMExportDataDlgC::kCodeListMode, "ROADS", "CLS", {}, {}, 14590},
        {DAMExportDataDlgC::kConfigurationMode, "TS'16", "CFG", {0}, {kFileExistsBox}, DamSaveJobDlgC::kDialogId},
        {DAMExportDataDlgC::kConfigurationMode, "TS'16", "CFG", {1, 0}, {kFileExistsBox, kBatteryBox},
         DamSaveJobDlgC::kDialogId},
    };
    for (const auto& c : cases) {
        FileLocationC* location = FileLocationC::getInstance(0);
        location->setMode(c.mode);
        location->setFileKind(4);
        location->setPath(L"\\USB");
        location->setDataName(L"Stakeout", 5);
        ASSERT_NE(callDataManager(DamApplC::kTransferMode), nullptr);
        auto* page = dialogAs<DamSaveJobDlgC>();
        ASSERT_NE(page, nullptr) << c.mode;
        char name[64] = {};
        page->getFileName().toAscii(name, sizeof name);
        EXPECT_STREQ(name, c.name);
        char extension[8] = {};
        page->getExtension().toAscii(extension, sizeof extension);
        EXPECT_STREQ(extension, c.extension);
        boxes.shown.clear();
        boxes.answers = c.answers;
        pressSoftKey(DamSaveJobDlgC::kGoOnKey);
        EXPECT_EQ(boxes.shown, c.shown) << c.mode;
        EXPECT_EQ(topId(), c.next) << c.mode;
        if (c.mode == DAMExportDataDlgC::kConfigurationMode) {
            EXPECT_TRUE(fs::exists(stick() / "TS'16.CFG")) << "a cancelled export leaves the older file";
        }
        while (root().topApplication() != host) {
            root().returnApplication();
        }
    }
}

// The folder chosen for every format file leads from the file manager straight to the status page,
// which copies them.
TEST_F(ExportPagesTest, TheFolderForEveryFormatFileLeadsStraightToItsStatusPage)
{
    std::ofstream(hostPath(L"\\Internal Memory\\Formats") / "05-Stakeout.FRT") << "%N Stakeout\n";
    FileLocationC* location = FileLocationC::getInstance(0);
    location->setFileKind(DAMExportDataDlgC::kAllFormatsOutcome);
    location->setPath(L"\\USB");
    fake.statuses[306] = 5;
    ASSERT_NE(callDataManager(DamApplC::kTransferMode), nullptr);
    ASSERT_NE(dialogAs<DamExpFrtStsDlgC>(), nullptr);
    EXPECT_TRUE(dialogAs<DamExpFrtStsDlgC>()->isDone());
    EXPECT_TRUE(fs::exists(stick() / "05-Stakeout.FRT"));
}

// The VSF options of a job export: shown for the VSF output, and a stored value that the lists have no
// item for (the output with coordinates) is kept when the surveyor leaves them as they are.
TEST_F(ExportPagesTest, TheVsfOptionsKeepTheStoredValuesUnlessChosen)
{
    fake.statuses[135] = 2;
    fake.statuses[137] = 0;
    FileLocationC* location = FileLocationC::getInstance(0);
    location->setMode(FileManagerApplC::kExportJobMode);
    location->setFileKind(4);
    location->setPath(L"\\USB");
    location->setDataName(L"SITE", 0);
    ASSERT_NE(callDataManager(DamApplC::kTransferMode), nullptr);
    auto* page = dialogAs<DamSaveJobDlgC>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getOption1List().getDisplayState(), LeafAdgC::kNormal);
    EXPECT_EQ(page->getOption1List().getSelectedTextId(), 1417);
    EXPECT_EQ(page->getOption2List().getSelectedTextId(), 1414);
    boxes.answers = {1};
    pressSoftKey(DamSaveJobDlgC::kGoOnKey);
    EXPECT_EQ(topId(), 14590);
    EXPECT_EQ(fake.statuses[135], 2);
    EXPECT_EQ(fake.statuses[137], 0);
}

// The job formats of the save page: VSF, Ulma, LandXML and ASCII, then the user format files; the keys go round
// the list both ways, only the VSF output shows its options, and the chosen format becomes the current one
// and the one offered first next time.
TEST_F(ExportPagesTest, TheSavePageOffersTheBuiltInFormatsAndKeepsTheChoice)
{
    std::ofstream(hostPath(L"\\Internal Memory\\Formats") / "05-Stakeout.frt") << "%N Stakeout\n";
    const auto openSavePage = [&] {
        FileLocationC* location = FileLocationC::getInstance(0);
        location->setMode(FileManagerApplC::kExportJobMode);
        location->setFileKind(4);
        location->setPath(L"\\USB");
        location->setDataName(L"SITE", 0);
        return callDataManager(DamApplC::kTransferMode) != nullptr ? dialogAs<DamSaveJobDlgC>() : nullptr;
    };
    auto* page = openSavePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->focusFieldById(DamSaveJobDlgC::kFormatListId));
    const auto shown = [&](const UIStringC& text) {
        char ascii[64] = {};
        text.toAscii(ascii, sizeof ascii);
        return std::string(ascii);
    };
    const struct {
        std::uint32_t key;
        const char* format;
        const char* extension;
        bool options;
    } steps[] = {
        {22, "ULMA", "UMX", false},     {22, "XML", "XML", false}, {22, "ASCII", "TXT", false},
        {22, "Stakeout", "TXT", false}, {22, "VSF", "VSF", true},  {21, "Stakeout", "TXT", false},
        {21, "ASCII", "TXT", false},
    };
    EXPECT_EQ(shown(page->getFormatText()), "VSF");
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(shown(page->getFormatText()), step.format);
        EXPECT_EQ(shown(page->getExtension()), step.extension) << step.format;
        EXPECT_EQ(page->getOption1List().getDisplayState() == LeafAdgC::kNormal, step.options) << step.format;
        if (&step == &steps[0]) {
            // The Ulma output: its extension and no VSF options.
            expectPicture("save_page_ulma.txt");
        }
    }
    boxes.answers = {1};
    pressSoftKey(DamSaveJobDlgC::kGoOnKey);
    // The ASCII file goes by its column definition.
    EXPECT_EQ(topId(), 15370);
    EXPECT_EQ(fake.statuses[136], 3);
    EXPECT_EQ(fake.sysTexts[1101], "ASCII");
    while (root().topApplication() != host) {
        root().returnApplication();
    }
    page = openSavePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(shown(page->getFormatText()), "ASCII");
}

// The name selection key of the export page: offered with the list of names of a job kind, it opens the
// name selection over the page; the kinds without names and the scope of every job take it off.
TEST_F(ExportPagesTest, TheNameSelectionKeyOpensTheNameSelectionForNamedJobKinds)
{
    const struct {
        std::int16_t kind;
        std::int16_t scope;
        bool offered;
    } cases[] = {{1, 0, true}, {1, 1, false}, {4, 0, false}, {6, 0, false}};
    for (const auto& c : cases) {
        ASSERT_NE(openExportPage(c.kind, c.scope), nullptr) << c.kind;
        std::uint32_t state = LeafAdgC::kHidden;
        dialogAs<DAMExportDataDlgC>()->getSoftkeys().getKeyState(DAMExportDataDlgC::kNameSelectionKey, state);
        EXPECT_EQ(state == LeafAdgC::kNormal, c.offered) << c.kind << " scope " << c.scope;
        if (c.offered) {
            pressSoftKey(DAMExportDataDlgC::kNameSelectionKey);
            EXPECT_EQ(topId(), DamNameSeDlgC::kDialogId);
        }
        while (root().topApplication() != host) {
            root().returnApplication();
        }
    }
}

} // namespace
