// The begin panel driven by keys through the root, over a program that pops
// the panel when it is covered and pushes it again when it resumes, against a
// job database: each step calls its program (not built yet: it shows its
// notice and returns), the panel re-checks when it returns, and the start
// completes what is missing before the program's start command goes on to the
// program.
#include "programs/setup/InitDlgC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/RootTestSupport.h"
#include "datamgr/JseApplC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTolTraverseC.h"
#include "programs/setup/SetOrientationApplC.h"
#include "programs/setup/SetStationApplC.h"
#include "root/Lumo8C.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "system/FstSetToleranceDlgC.h"
#include "system/TolUGApplC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace {

using namespace appsvctest::keys;

// The digit keys 1, 3, 4 and 5 select the numbered lines job, orientation, tolerances and start.
constexpr std::uint32_t kDigit1 = 2;
constexpr std::uint32_t kDigit3 = 4;
constexpr std::uint32_t kDigit4 = 5;
constexpr std::uint32_t kDigit5 = 6;
constexpr const char* kDefaultJob = "Total Station";

// A survey program as the panel meets it: the panel is its dialog while it
// runs; the start command that reaches it is counted.
class ProgramWithPanel : public UserApplicationC {
public:
    explicit ProgramWithPanel(std::uint8_t programId)
        : panel(new InitDlgC(InitDlgC::kDialogId, UIStringC("BASIC SURVEY"), InitDlgC::kStartKeyId, &startCommand,
                             programId))
    {
    }
    ~ProgramWithPanel() override
    {
        if (topDialog() == panel) {
            popDialog();
        }
        delete panel;
    }
    bool start() override
    {
        if (topDialog() == nullptr) {
            pushDialog(panel);
        }
        return UserApplicationC::start();
    }
    bool stop() override
    {
        UserApplicationC::stop();
        if (topDialog() == panel) {
            popDialog();
        }
        return true;
    }
    void handleCommand(CommandC** command) override
    {
        if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == panel) {
            ++startsReceived;
            statusAtStart = panel->getStatusWord();
        }
        UserApplicationC::handleCommand(command);
    }

    UserCmdC startCommand{CommandC::User, 2413};
    InitDlgC* panel;
    int startsReceived = 0;
    std::uint32_t statusAtStart = 0;
};

class BeginPanel : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
        fake.statuses[76] = 0;
        fake.statuses[121] = 0;
        fake.statuses[122] = 1;
        fake.statuses[174] = 0;
        // A distance is at hand for the backsight measurement that an orientation record stores.
        fake.statuses[160] = 1;
        fake.statuses[324] = 1;
        fake.sysValues[22] = 1.5;
        fake.sysValues[31] = 25.125;
        fake.sysTexts[912] = "ST1";
        fake.sysTexts[72] = "BS1";
        fake.sysTexts[11] = "100";
        fake.sysValues[84] = 1000.0;
        fake.sysValues[85] = 2000.0;
        fake.sysValues[86] = 300.0;
        fake.sysValues[87] = 1.7;
        fake.sysValues[88] = 1.55;
        fake.sysValues[21] = 0.75;
        fake.sysValues[426] = 0.75;
        fake.sysValues[531] = 1013.0;
        fake.sysValues[532] = 12.0;
        fake.sysValues[525] = 0.0;
    }
    void TearDown() override
    {
        appsvctest::shutDownRoot();
        appsvctest::EnglishPackage::unload();
        StorageTest::TearDown();
    }

    // The program starts over a bottom program, as from the main menu.
    void startProgram(std::uint8_t programId)
    {
        Lumo8C::getInstance()->callApplication(new UserApplicationC());
        program = new ProgramWithPanel(programId);
        ASSERT_EQ(Lumo8C::getInstance()->callApplication(program), Orv12C::kDone);
        ASSERT_EQ(program->topDialog(), program->panel);
    }
    InitDlgC& panel() { return *program->panel; }

    // One pass of the main loop for the key: the top dialog is drawn, then the key handled.
    static void press(std::uint32_t key) { appsvctest::pressKey(key); }
    static ApplicationC* top() { return Lumo8C::getInstance()->topApplication(); }
    // The command of the key, not run yet, as the main loop gets it after drawing the top dialog.
    static std::unique_ptr<CommandC> commandOf(std::uint32_t key) { return appsvctest::commandOfKey(key); }
    // The application that the command calls, when it is one of the given class.
    template <typename Application>
    static Application* calledBy(const std::unique_ptr<CommandC>& command)
    {
        const auto* call = dynamic_cast<const ApplCmdC*>(command.get());
        if (call == nullptr || call->getOperation() != ApplCmdC::Call) {
            return nullptr;
        }
        return dynamic_cast<Application*>(call->getApplication());
    }
    static void run(std::unique_ptr<CommandC> command)
    {
        ASSERT_NE(command, nullptr);
        command->execute();
    }
    // The job selection's search page on top; ESC brings the panel of its program back.
    void leaveJobSearch()
    {
        ASSERT_NE(dynamic_cast<JseApplC*>(top()), nullptr);
        EXPECT_EQ(top()->topDialog()->getId(), 2900);
        press(14);
        ASSERT_EQ(top(), program);
        EXPECT_EQ(program->topDialog(), &panel());
        EXPECT_FALSE(panel().isStepStarted());
    }

    void storeStation(const char* job, const char* id, double east, double north, double height, double ih)
    {
        FSStationC station;
        station.setJobName(job);
        station.setStationNr(id);
        station.setEast(east);
        station.setNorth(north);
        station.setHeight(height);
        station.setInstrumentHeight(ih);
        ASSERT_TRUE(station.store());
    }
    void storeOrientation(const char* job, const char* backsight, double orientation, int status)
    {
        FSOrientationResultC result;
        result.setJobName(job);
        result.setPointId(backsight);
        result.setOrientation(orientation);
        result.setStatus(status);
        ASSERT_TRUE(result.store());
    }
    // A job with the instrument's station and orientation in it, made current.
    void makeSetUpJob(const char* job)
    {
        makeJob(job);
        fake.sysTexts[913] = job;
        storeStation(job, "ST1", 1000.0, 2000.0, 300.0, 1.55);
        storeOrientation(job, "BS1", 0.75, 1);
    }
    int countInJob(const char* job, int itemType)
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(itemType);
        return cursor.firstInJob(job, false) ? cursor.getNumOfEntries() : 0;
    }

    ProgramWithPanel* program = nullptr;
    appsvctest::EnglishPackage language_;
};

FSTolTraverseC toleranceSet(const char* name, double angle, double distance, double height)
{
    FSTolTraverseC set;
    set.setName(name);
    set.setAngleTolerance(angle);
    set.setDistanceTolerance(distance);
    set.setHeightTolerance(height);
    return set;
}

} // namespace

TEST_F(BeginPanel, OpensWithEveryStepMissingInAnEmptyDatabase)
{
    startProgram(107);
    EXPECT_FALSE(panel().isJobOk());
    EXPECT_FALSE(panel().isStationOk());
    EXPECT_FALSE(panel().isOrientationOk());
    EXPECT_FALSE(panel().computeStatus());
    EXPECT_EQ(panel().getStatusWord(), static_cast<std::uint32_t>(InitDlgC::kRecordingToJob));
    ASSERT_FALSE(fake.measDistCalls.empty());
    EXPECT_EQ(fake.measDistCalls.back().first, 3) << "opening halts the EDM";
    EXPECT_TRUE(panel().isValid());

    // Every field of the layout is bound to an adapter of the panel.
    DialogWdgC* widget = panel().getDialogWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->getPageCount(), 1);
    PageWdgC* page = widget->getPage(0);
    ASSERT_EQ(page->getFieldCount(), 14);
    for (int index = 0; index < page->getFieldCount(); ++index) {
        EXPECT_NE(page->getField(index)->getLiveAdapter(), nullptr) << "field " << index;
    }
}

TEST_F(BeginPanel, LooksAsThePictureWhenSetUp)
{
    makeSetUpJob("SITE");
    startProgram(107);
    ASSERT_TRUE(panel().isOrientationOk());
    Orv12DcC::getInstance()->setRedrawAll();
    Lumo8C::getInstance()->redrawNow();
    appsvctest::expectPictureFile(appsvctest::framePicture(),
                                  std::filesystem::path(__FILE__).parent_path() / "InitDlgC.frame.txt");
}

TEST_F(BeginPanel, JobStepCallsJobSelectionAndReturningRechecks)
{
    startProgram(107);
    auto command = commandOf(kF1);
    auto* selection = calledBy<JseApplC>(command);
    ASSERT_NE(selection, nullptr) << "the job key calls the job selection";
    EXPECT_EQ(selection->getCallerProgram(), 107);
    EXPECT_TRUE(panel().isStepStarted());

    // A job became current meanwhile; the selection shows its job search (not built yet), which ESC
    // leaves: the panel re-checks.
    makeJob("SITE");
    fake.sysTexts[913] = "SITE";
    EXPECT_FALSE(panel().isJobOk());
    run(std::move(command));
    leaveJobSearch();
    EXPECT_TRUE(panel().isJobOk());
    EXPECT_FALSE(panel().isStationOk());

    // The numbered line does the same as the key.
    command = commandOf(kDigit1);
    selection = calledBy<JseApplC>(command);
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->getCallerProgram(), 107);
    run(std::move(command));
    leaveJobSearch();
}

TEST_F(BeginPanel, StationAndOrientationStepsCompleteWhatTheyNeedFirst)
{
    startProgram(107);
    // No job yet: the station step makes the default job current first.
    auto command = commandOf(kF2);
    auto* setStation = calledBy<SetStationApplC>(command);
    ASSERT_NE(setStation, nullptr);
    EXPECT_EQ(setStation->getApplicationId(), 107);
    EXPECT_EQ(sysText(913), kDefaultJob);
    run(std::move(command));
    // The program's station point step; leaving it brings the panel back.
    ASSERT_EQ(top(), setStation);
    EXPECT_EQ(top()->topDialog()->getId(), 3000);
    press(kEsc);
    ASSERT_EQ(top(), program);
    EXPECT_EQ(program->topDialog(), &panel());
    EXPECT_EQ(countInJob(kDefaultJob, FSStationC::kItemType), 0) << "the station is the program's to set";
    EXPECT_TRUE(panel().isJobOk());
    EXPECT_FALSE(panel().isStationOk());

    // No station yet: the orientation step stores the current station first.
    command = commandOf(kDigit3);
    auto* setOrientation = calledBy<SetOrientationApplC>(command);
    ASSERT_NE(setOrientation, nullptr);
    EXPECT_EQ(setOrientation->getCallerProgram(), 107);
    EXPECT_EQ(setOrientation->getBeginPanelFlag(), 1);
    EXPECT_EQ(countInJob(kDefaultJob, FSStationC::kItemType), 1);
    run(std::move(command));
    ASSERT_EQ(top(), setOrientation);
    EXPECT_EQ(top()->topDialog()->getId(), 2205) << "the method selection";
    press(kEsc);
    ASSERT_EQ(top(), program);
    EXPECT_EQ(program->topDialog(), &panel());
    EXPECT_TRUE(panel().isStationOk());
    EXPECT_FALSE(panel().isOrientationOk());
}

TEST_F(BeginPanel, StepsThatCannotCompleteTheirJobDoNothing)
{
    // Recording to the interface: the default job's station cannot be stored.
    fake.statuses[76] = 1;
    startProgram(107);
    press(kF3);
    EXPECT_EQ(top(), program) << "no orientation program without a station";
    EXPECT_FALSE(panel().isStepStarted());
    EXPECT_FALSE(panel().isStationOk());
}

TEST_F(BeginPanel, StartCompletesEveryMissingStepAndHandsTheStartOn)
{
    startProgram(107);
    press(kF4);
    ASSERT_EQ(program->startsReceived, 1);
    const std::uint32_t expected = InitDlgC::kJobSet | InitDlgC::kStationSet | InitDlgC::kOrientationSet |
                                   InitDlgC::kStartChosen | InitDlgC::kRecordingToJob;
    EXPECT_EQ(program->statusAtStart, expected);
    EXPECT_EQ(sysText(913), kDefaultJob);
    EXPECT_EQ(countInJob(kDefaultJob, FSStationC::kItemType), 1);
    EXPECT_EQ(countInJob(kDefaultJob, FSOrientationResultC::kItemType), 1);
    EXPECT_TRUE(boxes.shown.empty());

    // What the start stored is what the panel now finds current.
    panel().updateStates();
    EXPECT_TRUE(panel().isOrientationOk());
    EXPECT_TRUE(panel().computeStatus());

    // A second start finds nothing missing and stores nothing.
    press(kDigit5);
    EXPECT_EQ(program->startsReceived, 2);
    EXPECT_EQ(countInJob(kDefaultJob, FSStationC::kItemType), 1);
    EXPECT_EQ(countInJob(kDefaultJob, FSOrientationResultC::kItemType), 1);
}

TEST_F(BeginPanel, StartWithOnlyTheOrientationMissingStoresOnlyIt)
{
    makeJob("SITE");
    fake.sysTexts[913] = "SITE";
    storeStation("SITE", "ST1", 1000.0, 2000.0, 300.0, 1.55);
    startProgram(107);
    ASSERT_TRUE(panel().isStationOk());
    ASSERT_FALSE(panel().isOrientationOk());
    press(kF4);
    EXPECT_EQ(program->startsReceived, 1);
    EXPECT_EQ(countInJob("SITE", FSStationC::kItemType), 1);
    EXPECT_EQ(countInJob("SITE", FSOrientationResultC::kItemType), 1);
}

TEST_F(BeginPanel, CompensatorOutOfRangeStartsNothing)
{
    fake.statuses[174] = 2;
    startProgram(107);
    press(kF4);
    EXPECT_EQ(program->startsReceived, 0);
    EXPECT_EQ(boxes.count(6030), 1);
    EXPECT_EQ(panel().getStatusWord() & InitDlgC::kStartChosen, 0u);
    EXPECT_FALSE(FSJobC::loadByName(kDefaultJob)) << "nothing was completed";
}

TEST_F(BeginPanel, EscLeavesTheProgramAndUserKeysOnlyBeep)
{
    startProgram(107);
    const int before = Lumo8C::getInstance()->applicationCount();
    for (std::uint32_t key : {23u, 24u, 27u}) {
        press(key);
    }
    EXPECT_EQ(fake.alarmBeeps, 3);
    EXPECT_EQ(top(), program);
    press(kEsc);
    EXPECT_EQ(Lumo8C::getInstance()->applicationCount(), before - 1);
    EXPECT_NE(top(), program);
}

TEST_F(BeginPanel, FreeStationToleranceDialogAndItsRememberedState)
{
    startProgram(105);
    EXPECT_FALSE(panel().isToleranceOk());
    auto command = commandOf(kDigit4);
    const auto* push = dynamic_cast<const DlgCmdC*>(command.get());
    ASSERT_NE(push, nullptr) << "the free station's tolerances are a dialog over the panel";
    EXPECT_EQ(push->getOperation(), DlgCmdC::Push);
    const auto* tolerances = dynamic_cast<const FstSetToleranceDlgC*>(push->getDialog());
    ASSERT_NE(tolerances, nullptr);
    EXPECT_EQ(tolerances->getId(), FstSetToleranceDlgC::kDialogId);

    // The check was switched on meanwhile; the dialog opens over the panel (no free-station program runs
    // here, so it has no model to work on) and ESC closes it: the panel re-checks.
    fake.statuses[225] = 1;
    run(std::move(command));
    const auto* open = dynamic_cast<const FstSetToleranceDlgC*>(program->topDialog());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getModel(), nullptr);
    press(14);
    ASSERT_EQ(top(), program);
    ASSERT_EQ(program->topDialog(), &panel());
    EXPECT_TRUE(panel().isToleranceOk());
    panel().computeStatus();
    EXPECT_NE(panel().getStatusWord() & InitDlgC::kToleranceSetWithoutFeature, 0u);

    fake.statuses[225] = 0;
    panel().updateStates();
    EXPECT_TRUE(panel().isToleranceOk()) << "once set, it stays while the panel lives";
}

TEST_F(BeginPanel, ToleranceStepByProgramAndFeature)
{
    // A program without tolerances: nothing.
    startProgram(107);
    press(kDigit4);
    EXPECT_EQ(top(), program);
    EXPECT_EQ(program->topDialog(), &panel());

    // A tolerance program without the feature: nothing either.
    press(kEsc);
    startProgram(116);
    press(kDigit4);
    EXPECT_EQ(top(), program);

    // With the feature the tolerance program is called, over the default job.
    fake.properties.insert(312);
    auto command = commandOf(kDigit4);
    auto* tolerances = calledBy<TolUGApplC>(command);
    ASSERT_NE(tolerances, nullptr);
    EXPECT_EQ(tolerances->getProgramId(), 116);
    EXPECT_FALSE(tolerances->hasLockRequest());
    EXPECT_EQ(sysText(913), kDefaultJob);
    run(std::move(command));
    ASSERT_NE(dynamic_cast<TolUGApplC*>(top()), nullptr);
    EXPECT_EQ(top()->topDialog()->getId(), TolUGTolerancesDlgC::kDialogId);
    // ESC in its menu comes back to the panel.
    press(kEsc);
    ASSERT_EQ(top(), program);
    EXPECT_EQ(program->topDialog(), &panel());
}

TEST_F(BeginPanel, ToleranceSetOfTheJobIsCheckedWithTheFeature)
{
    fake.properties.insert(312);
    makeSetUpJob("SITE");
    FSTolTraverseC stored = toleranceSet("Primary", 0.001, 0.02, 0.03);
    ASSERT_TRUE(stored.storeTolerance());
    startProgram(87);
    EXPECT_FALSE(panel().isToleranceOk()) << "the job has no set";

    FSTolTraverseC jobSet = toleranceSet("Primary", 0.001, 0.02 + 0.00005, 0.03);
    jobSet.setJobName("SITE");
    ASSERT_TRUE(jobSet.store());
    panel().updateStates();
    EXPECT_TRUE(panel().isToleranceOk());
    panel().computeStatus();
    EXPECT_NE(panel().getStatusWord() & InitDlgC::kToleranceSet, 0u);
}

// The checks that other programs call as well.
TEST_F(BeginPanel, CurrentJobNeedsAnExistingNameWithoutWildcard)
{
    makeJob("SITE");
    makeJob("SI*E");
    struct {
        const char* name;
        bool valid;
    } cases[] = {{"SITE", true}, {"SI*E", false}, {"", false}, {"MISSING", false}};
    for (const auto& c : cases) {
        fake.sysTexts[913] = c.name;
        EXPECT_EQ(isCurrentJobValid(), c.valid) << c.name;
    }
    fake.sysTexts.erase(913);
    EXPECT_FALSE(isCurrentJobValid()) << "unreadable";
    UIStringC name;
    EXPECT_FALSE(getCurrentJobName(name));
}

TEST_F(BeginPanel, StationMatchesOnlyInsideTheBand)
{
    makeJob("SITE");
    struct {
        const char* id;
        double east, north, height, ih;
        bool current;
    } cases[] = {
        {"ST1", 1000.0, 2000.0, 300.0, 1.55, true},
        {"ST1", 1000.00004, 1999.99996, 300.00004, 1.55004, true},
        {"ST1", 1000.0001, 2000.0, 300.0, 1.55, false},
        {"ST1", 1000.0, 2000.0, HUGE_VAL, 1.55, true},
        {"ST1", HUGE_VAL, 2000.0, 300.0, 1.55, false},
        {"ST1", 1000.0, HUGE_VAL, 300.0, 1.55, false},
        {"ST1", 1000.0, 2000.0, 300.0, 1.6, false},
        {"ST2", 1000.0, 2000.0, 300.0, 1.55, false},
    };
    for (const auto& c : cases) {
        storeStation("SITE", c.id, c.east, c.north, c.height, c.ih);
        std::unique_ptr<FSItemC> record;
        EXPECT_EQ(isStationCurrent("SITE", "ST1", &record), c.current) << c.id << " " << c.east << " " << c.height;
        EXPECT_EQ(record != nullptr, c.current);
    }
    fake.sysValues[84] = HUGE_VAL;
    storeStation("SITE", "ST1", HUGE_VAL, 2000.0, 300.0, 1.55);
    EXPECT_FALSE(isStationCurrent("SITE", "ST1", nullptr)) << "no East is never a match";
    EXPECT_FALSE(isStationCurrent("EMPTY", "ST1", nullptr));
}

TEST_F(BeginPanel, OrientationMatchesAcrossTheFullCircle)
{
    makeJob("SITE");
    storeStation("SITE", "ST1", 1000.0, 2000.0, 300.0, 1.55);
    struct {
        double stored, current;
        const char* backsight;
        int status;
        bool matches;
    } cases[] = {
        {0.75, 0.75, "BS1", 1, true},
        {6.28318, 0.00001, "BS1", 1, true},
        {0.00001, 6.28318, "BS1", 1, true},
        {6.2831, 0.00001, "BS1", 1, false},
        {0.75003, 0.75, "BS1", 1, false},
        {0.75, 0.75, "BS2", 1, false},
        {0.75, 0.75, "BS1", 0, false},
    };
    for (const auto& c : cases) {
        storeOrientation("SITE", c.backsight, c.stored, c.status);
        fake.sysValues[426] = c.current;
        EXPECT_EQ(isOrientationCurrent("SITE", "ST1", "BS1", nullptr), c.matches)
            << c.stored << " " << c.current << " " << c.backsight << " " << c.status;
    }
    // The orientation's own station must still be the instrument's.
    storeOrientation("SITE", "BS1", 0.75, 1);
    fake.sysValues[426] = 0.75;
    ASSERT_TRUE(isOrientationCurrent("SITE", "ST1", "BS1", nullptr));
    fake.sysValues[88] = 1.7;
    EXPECT_FALSE(isOrientationCurrent("SITE", "ST1", "BS1", nullptr));
}

TEST_F(BeginPanel, ToleranceSetAgreesWithTheStoreOrIsUploaded)
{
    FSTolTraverseC stored = toleranceSet("Primary", 0.001, 0.02, 0.03);
    ASSERT_TRUE(stored.storeTolerance());

    FSTolTraverseC set = toleranceSet("Primary", 0.001, 0.02, 0.03);
    EXPECT_TRUE(isToleranceSetCurrent(set));
    set.setAngleTolerance(0.001 + 0.00002);
    EXPECT_FALSE(isToleranceSetCurrent(set)) << "first value beyond 1e-5";
    set.setAngleTolerance(0.001);
    set.setHeightTolerance(0.03 + 0.0002);
    EXPECT_FALSE(isToleranceSetCurrent(set)) << "third value beyond 1e-4";

    // The last set of the name counts.
    FSTolTraverseC newer = toleranceSet("Primary", 0.001, 0.02, 0.03 + 0.0002);
    ASSERT_TRUE(newer.storeTolerance());
    EXPECT_TRUE(isToleranceSetCurrent(set));

    FSTolTraverseC other;
    other.setName("Secondary");
    EXPECT_FALSE(isToleranceSetCurrent(other)) << "not in the store";
    FSTolTraverseC nameless;
    EXPECT_FALSE(isToleranceSetCurrent(nameless));
    other.setName("Uploaded");
    EXPECT_TRUE(isToleranceSetCurrent(other));
}
