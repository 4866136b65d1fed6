// The backup restore over the data manager on the scripted instrument: a
// backup laid down by the backup export and brought back, the jobs byte-equal
// and read again; the damaged job database, the short staging space, the abort
// and the pulled stick that leave the internal files as they were; the checks
// of the format files and language packages, and the restore asked for by the
// system. Its page and boxes as pictures.
#include <map>

#include "ImportStatusTestSupport.h"
#include "transfer/DAMImpBackupStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/DamExpBkupStsDlgC.h"

using namespace transfertest;

namespace {

constexpr int kSpaceBox = 14730;
constexpr int kDamagedBox = 14735;
constexpr int kParametersBox = 14725;
// The settings file names the instrument TS'16; this setting goes through it.
const std::uint16_t kSetting = kConfigSettingIds[1];
const std::string kFormat = "%N Out\n@BA\"OUT\"\n";

// The instrument with a firmware version and a count of the restarts asked for.
class RestoreInstrument : public ImportInstrument {
public:
    FwVersionT firmware{{1, 0, 0, 0, 0, 0, 0}};
    int restarts = 0;
    short GetFwVersion(FwVersionT& version) override
    {
        version = firmware;
        return 0;
    }
    short SignalRestart() override
    {
        ++restarts;
        return 0;
    }
};

// Every file below the folder with its bytes, by its path inside it.
using FolderImageT = std::map<std::string, std::string>;

class BackupRestoreTest : public systemtest::SystemTest<RestoreInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.extMemFolderResult = 0;
        fake.sysTexts = {{913, ""}, {914, ""}, {1011, ""}, {13, "TS\"16"}};
        fake.sysValues = {{12, 1234.0}};
        for (std::uint16_t id : kConfigSettingIds) {
            fake.statuses[id] = 0;
        }
        fake.statuses[76] = 0;
        fake.statuses[108] = 1;
        fake.statuses[173] = 1;
        fake.statuses[178] = 1;
        fs::create_directories(stick());
        callHost();
        restart();
        jobdbtest::storeFixedPoint("ALPHA", "P1", 100.0);
        jobdbtest::storeFixedPoint("BETA", "B1", 200.0);
        write(internal() / "Formats" / "01-Out.FRT", kFormat);
        write(internal() / "System" / "CPLUSER1.conf", "user parameters");
        fs::copy_file(fs::path(TEST_BUILD_DIR) / "english.lay", internal() / "System" / "german.lay");
        fake.statuses[kSetting] = 1;
        backUp();
    }
    void TearDown() override
    {
        DAMImpBackupStsDlgC::setFreeSpaceProbe(nullptr);
        SystemTest::TearDown();
    }

    void restart()
    {
        root().returnToBottom();
        dataManager = new DamApplC(DamApplC::kMainMode);
        ASSERT_EQ(root().callApplication(dataManager), Orv12C::kDone);
    }
    // The backup export by the system, as it lays down "\Backup" on the stick; then a fresh data manager.
    void backUp()
    {
        ASSERT_TRUE(dataManager->pushDialog(new DamExpBkupStsDlgC(1)));
        pass(TimerEvtC(0));
        ASSERT_TRUE(fs::exists(backup() / "DB"));
        restart();
    }
    // The internal memory after the backup: a point more, a job less, a new job and changed files.
    void changeInternalData()
    {
        jobdbtest::storeFixedPoint("ALPHA", "P2", 300.0);
        FSJobC::deleteJobByName("BETA");
        jobdbtest::storeFixedPoint("GAMMA", "G1", 400.0);
        write(internal() / "Formats" / "01-Out.FRT", "changed format");
        write(internal() / "Formats" / "Other.FRT", "a format the backup lacks");
        write(internal() / "Formats" / "Bad.FRT", "the internal one of a format that does not compile");
        write(internal() / "System" / "german.lay", "changed language");
        fake.statuses[kSetting] = 0;
    }

    // Pushes the page, which restores in its first opening, then lets its timer's ticks report and leave.
    void run(DAMImpBackupStsDlgC* page)
    {
        ASSERT_TRUE(dataManager->pushDialog(page));
        state = page->getState();
        done = page->isDone();
        progress = page->getProgress();
        totalBytes = page->getTotalBytes();
        for (int tick = 0; tick < 3 && top() == page; ++tick) {
            pass(TimerEvtC(page->getTimerId()));
        }
    }

    static fs::path stick() { return hostPath(L"\\USB"); }
    static fs::path backup() { return stick() / "Backup"; }
    static fs::path internal() { return hostPath(L"\\Internal Memory"); }
    static FolderImageT image(const fs::path& folder)
    {
        FolderImageT files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), folder).string()] = read(entry.path());
            }
        }
        return files;
    }
    // The job databases of the folder with their bytes.
    static FolderImageT jobFiles(const fs::path& folder)
    {
        FolderImageT files;
        for (const auto& [name, bytes] : image(folder)) {
            if (name.rfind("job-", 0) == 0) {
                files[name] = bytes;
            }
        }
        return files;
    }
    bool storageOpen() { return !FSStorageManagerC::getInstance()->isClosed(); }

    DamApplC* dataManager = nullptr;
    std::int32_t state = -1;
    bool done = false;
    float progress = 0.0f;
    std::uint64_t totalBytes = 0;
};

// Backed up, changed, restored: the job databases of the backup byte-equal in the internal memory and read
// back, a job made since the backup kept, the format file and the language package of the backup in place
// of the changed ones (a format file that does not compile passed over) and the instrument asked to restart for the language, the setting of the settings
// file applied; the rest of the folders as it was, the main database open, the done box and the page left
// for the import page.
TEST_F(BackupRestoreTest, ABackupOfTheBackupExportIsRestored)
{
    const FolderImageT backedUp = jobFiles(backup() / "DB");
    ASSERT_EQ(backedUp.size(), jobFiles(internal() / "DB").size());
    changeInternalData();
    write(backup() / "Bad.FRT", "%N Bad\n#W G\n#W D\n");
    boxes.answers = {1};
    auto* page = new DAMImpBackupStsDlgC(0);
    ASSERT_TRUE(dataManager->pushDialog(page));
    EXPECT_EQ(page->getState(), 0);
    EXPECT_TRUE(page->isDone());
    EXPECT_EQ(page->getProgress(), 1.0f);
    expectPicture("restore_page.txt");
    pass(TimerEvtC(page->getTimerId()));

    EXPECT_TRUE(storageOpen());
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);
    FolderImageT restored = jobFiles(internal() / "DB");
    for (const auto& [name, bytes] : backedUp) {
        EXPECT_EQ(restored[name], bytes) << name;
        restored.erase(name);
    }
    ASSERT_FALSE(restored.empty()) << "the job made since the backup stays";
    for (const auto& [name, bytes] : restored) {
        EXPECT_EQ(name.rfind("job-gamma-", 0), 0u) << name;
    }
    EXPECT_EQ(jobdbtest::fixedPointIds("ALPHA"), std::vector<std::string>{"P1"});
    EXPECT_EQ(jobdbtest::fixedPointIds("BETA"), std::vector<std::string>{"B1"});
    EXPECT_EQ(jobdbtest::fixedPointIds("GAMMA"), std::vector<std::string>{"G1"});
    EXPECT_EQ(read(internal() / "Formats" / "01-Out.FRT"), kFormat);
    EXPECT_EQ(read(internal() / "Formats" / "Bad.FRT"), "the internal one of a format that does not compile");
    EXPECT_EQ(read(internal() / "Formats" / "Other.FRT"), "a format the backup lacks");
    EXPECT_EQ(read(internal() / "System" / "german.lay"), read(backup() / "german.lay"));
    EXPECT_EQ(read(internal() / "System" / "CPLUSER1.conf"), "user parameters");
    EXPECT_EQ(fake.restarts, 1);
    EXPECT_EQ(fake.statuses[kSetting], 1);
    // The instrument's parameters and calibration, each taken by the services from its checked copy.
    EXPECT_EQ(fake.parametersTaken, (std::vector<std::string>{"parameters", "calibration"}));
    EXPECT_FALSE(fs::exists(internal() / ".restore"));
}

// Each failure before the first file moves in leaves the internal jobs, formats and "\System" byte for byte
// as they were, shows its box, opens the main database again and returns to the import page: a damaged job
// database of the backup (the first one staged and checked already), a staging folder the internal memory
// has no room for, the stick pulled at the second copy, the abort key.
TEST_F(BackupRestoreTest, AFailureBeforeTheJobsMoveInLeavesTheInternalMemoryAsItWas)
{
    changeInternalData();
    const FolderImageT before = image(internal());
    const fs::path damaged = backup() / "DB" / jobFiles(backup() / "DB").rbegin()->first;
    const struct {
        const char* name;
        std::function<void()> prepare;
        std::int32_t state;
        int box;
    } cases[] = {
        {"damaged job", [&] { write(damaged, std::string(4096, 'x')); }, DAMImpBaseStsDlgC::kFileAccess, kDamagedBox},
        // A calibration file the services refuse: not even the parameters, checked first, are taken.
        {"damaged calibration", [] { write(backup() / "C_001234.cal", "calibratio"); }, DAMImpBaseStsDlgC::kFileAccess,
         kParametersBox},
        {"no room",
         [] { DAMImpBackupStsDlgC::setFreeSpaceProbe([] { return std::optional<std::uint64_t>(600000); }); },
         DAMImpBaseStsDlgC::kStoreFailed, kSpaceBox},
        {"stick pulled", [this] { fake.copiesBeforePull = 1; }, DAMImpBaseStsDlgC::kStickMissing, kRemovedBox},
        {"aborted", [this] { fake.keys = {8}; }, DAMImpBaseStsDlgC::kAborted, kFailBox},
    };
    for (const auto& c : cases) {
        const std::string saved = read(damaged);
        c.prepare();
        boxes.shown.clear();
        run(new DAMImpBackupStsDlgC(0));
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.name;
        EXPECT_TRUE(storageOpen()) << c.name;
        EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId) << c.name;
        EXPECT_TRUE(image(internal()) == before) << c.name;
        EXPECT_EQ(fake.statuses[kSetting], 0) << c.name;
        EXPECT_TRUE(fake.parametersTaken.empty()) << c.name;
        write(damaged, saved);
        write(backup() / "C_001234.cal", "calibration");
        DAMImpBackupStsDlgC::setFreeSpaceProbe(nullptr);
        fake.copiesBeforePull = -1;
        fake.extMemFolderResult = 0;
        fake.keys.clear();
        restart();
    }
}

// A stick pulled at the first format file, after the job databases moved in: those stay restored, the
// format file of the name stays as it was, and the removed-stick box leads to the import page.
TEST_F(BackupRestoreTest, AStickPulledAfterTheJobsLeavesThemRestoredAndTheFormatsAsTheyWere)
{
    changeInternalData();
    const FolderImageT backedUp = jobFiles(backup() / "DB");
    // The parameter and calibration files are staged before the job databases.
    fake.copiesBeforePull = static_cast<int>(backedUp.size()) + 2;
    run(new DAMImpBackupStsDlgC(0));
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kStickMissing);
    EXPECT_EQ(boxes.shown, std::vector<int>{kRemovedBox});
    FolderImageT restored = jobFiles(internal() / "DB");
    for (const auto& [name, bytes] : backedUp) {
        EXPECT_EQ(restored[name], bytes) << name;
    }
    EXPECT_EQ(read(internal() / "Formats" / "01-Out.FRT"), "changed format");
    EXPECT_EQ(topId(), DAMImportDataDlgC::kDialogId);
    EXPECT_TRUE(storageOpen());
}

// A language package replaces its namesake only when it reads and its version is the firmware's (or the
// firmware tells none); one of another version or no package at all is passed over and the old file stays.
TEST_F(BackupRestoreTest, ALanguagePackageReplacesItsNamesakeOnlyForItsFirmware)
{
    const std::string package = read(backup() / "german.lay");
    const struct {
        FwVersionT firmware;
        std::string file;
        bool replaced;
    } cases[] = {
        {{{1, 0, 0, 0, 0, 0, 0}}, package, true},
        {{{0, 0, 0, 0, 0, 0, 0}}, package, true},
        {{{2, 0, 0, 0, 0, 0, 0}}, package, false},
        {{{1, 0, 0, 0, 0, 0, 0}}, "not a language package", false},
    };
    for (const auto& c : cases) {
        write(internal() / "System" / "german.lay", "old language");
        write(backup() / "german.lay", c.file);
        fake.firmware = c.firmware;
        fake.restarts = 0;
        boxes.answers = {0};
        run(new DAMImpBackupStsDlgC(0));
        EXPECT_EQ(state, 0);
        EXPECT_EQ(read(internal() / "System" / "german.lay"), c.replaced ? c.file : "old language") << c.firmware.words[0];
        EXPECT_EQ(fake.restarts, c.replaced ? 1 : 0) << c.firmware.words[0];
        restart();
    }
}

// Asked for by the system, the restore tells the system its message is handled on every way out: after a
// whole restore without the done box, and after an empty backup reported as nothing restored.
TEST_F(BackupRestoreTest, ARestoreByTheSystemTellsTheSystemOnEveryWayOut)
{
    const int told = fake.harlEventsProcessed;
    run(new DAMImpBackupStsDlgC(1));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(boxes.count(kDoneBox), 0);
    EXPECT_EQ(fake.harlEventsProcessed, told + 1);
    EXPECT_EQ(root().topApplication(), SystemTest::host);
    EXPECT_TRUE(storageOpen());

    fs::remove_all(backup());
    fs::create_directories(backup());
    restart();
    boxes.shown.clear();
    auto* page = new DAMImpBackupStsDlgC(1);
    ASSERT_TRUE(dataManager->pushDialog(page));
    EXPECT_EQ(page->getTotalBytes(), 0u);
    EXPECT_EQ(page->getProgress(), 1.0f) << "no job databases count as all copied";
    pass(TimerEvtC(page->getTimerId()));
    EXPECT_EQ(page->getState(), DAMImpBaseStsDlgC::kNothingImported);
    pass(TimerEvtC(page->getTimerId()));
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
    EXPECT_EQ(fake.harlEventsProcessed, told + 2);
    EXPECT_EQ(root().topApplication(), SystemTest::host);
}

// The data manager opens the restore for the configuration file chosen in the stick's backup folder, not
// for one in another folder; the restore then reports done and leaves the data manager.
TEST_F(BackupRestoreTest, TheConfigurationFileOfTheBackupFolderOpensTheRestore)
{
    EXPECT_TRUE(DAMImpBackupStsDlgC::isBackupFolder(L"\\USB\\Backup"));
    EXPECT_TRUE(DAMImpBackupStsDlgC::isBackupFolder(L"\\usb\\BACKUP\\"));
    EXPECT_FALSE(DAMImpBackupStsDlgC::isBackupFolder(L"\\USB\\Backup\\DB"));
    EXPECT_FALSE(DAMImpBackupStsDlgC::isBackupFolder(L"\\USB\\Jobs"));
    root().returnToBottom();
    FileLocationC* location = FileLocationC::getInstance(0);
    location->setPath(L"\\USB\\Backup");
    location->setFileKind(5);
    boxes.answers = {0};
    ASSERT_EQ(root().callApplication(new DamApplC(DamApplC::kTransferMode)), Orv12C::kDone);
    auto* page = dynamic_cast<DAMImpBackupStsDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(location->getFileKind(), 6u);
    EXPECT_TRUE(page->isDone());
    pass(TimerEvtC(page->getTimerId()));
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(root().topApplication(), SystemTest::host);
}

// Each box drawn by itself, as it stands over the page.
TEST_F(BackupRestoreTest, TheBoxesOfTheRestore)
{
    DamRestoreSpaceDlgC space;
    DamRestoreDamagedDlgC damaged;
    DamRestoreParametersDlgC parameters;
    for (const auto& [box, picture] : {std::pair<SurveyMsgBoxC*, const char*>{&space, "restore_space_box.txt"},
                                       {&damaged, "restore_damaged_box.txt"},
                                       {&parameters, "restore_parameters_box.txt"}}) {
        Orv12DcC* context = Orv12DcC::getInstance();
        context->clear();
        context->setRedrawAll();
        ASSERT_EQ(box->open(), 1) << picture;
        CommandC* command = nullptr;
        box->draw(context, &command);
        delete command;
        context->flush();
        appsvctest::expectPictureFile(appsvctest::framePicture(), fs::path(TEST_DATA_DIR) / picture);
    }
}

} // namespace
