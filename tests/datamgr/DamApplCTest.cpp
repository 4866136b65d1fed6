// The data-management program: its five entry modes and their first dialogs,
// the transfer pages refused while none were handed in, the compensator
// statuses held off while it runs and given back however it ends, the keys
// that mean the same in all its dialogs, the removed USB stick during a
// transfer, the code-list entry it edits, and the job selection.
#include "DataManagerTestSupport.h"
#include "appsvc/RememberedValues.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamInit1DlgC.h"
#include "datamgr/DamStarts.h"
#include "datamgr/FileLocationC.h"
#include "datamgr/JseApplC.h"
#include "jobdb/FSCodelistIteratorC.h"

using namespace datamgrtest;

namespace {

// The two statuses that the program sets to 0 while it runs and writes back at its end. Most tests
// below watch one or both of them.
constexpr unsigned short kCompensator = 173;
constexpr unsigned short kCompensatorOption = 178;
constexpr int kUsbRemovedBox = 6630;
constexpr int kStickFaultBox = 6710;
constexpr int kNotStoredBox = 6040;
constexpr int kInterfaceBox = 6410;

// Remembered values outlive a single test, so they are reset on both sides: before, to start from
// a known state, and after, to leave nothing to the next test.
class DataManager : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        resetRememberedValues();
    }
    void TearDown() override
    {
        resetRememberedValues();
        DataManagerTest::TearDown();
    }

    // -99 marks a status that is not set at all. It differs from the values used in these tests
    // and from the -1 that the program keeps for a status it could not read.
    short statusOf(unsigned short id) { return fake.statusOr(id, -99); }

    // The code-list entries of the code, as stored.
    static std::vector<FSCodelistC> entriesOf(const char* code)
    {
        std::vector<FSCodelistC> entries;
        FSCodelistIteratorC cursor;
        if (!cursor.firstWithCode(code)) {
            return entries;
        }
        // The number of entries is read once and the cursor moved on that many times. An entry
        // that cannot be loaded is left out, so it shows as a size that is too small.
        const std::int32_t count = cursor.getNumOfEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            FSCodelistC entry;
            if (entry.load(cursor.getKey())) {
                entries.push_back(entry);
            }
            cursor.next();
        }
        return entries;
    }
    // Storing the same code twice makes two entries, not a replacement; the tests on finding and
    // replacing entries build on that.
    static void storeEntry(const char* code, const char* description)
    {
        FSCodelistC entry;
        entry.setCode(code);
        entry.setDescription(description);
        ASSERT_TRUE(entry.store());
    }
};

TEST_F(DataManager, EachEntryModeOpensItsFirstDialogWithTheCompensatorOff)
{
    const std::int16_t modes[] = {DamApplC::kMainMode, DamApplC::kRecordSearchMode, DamApplC::kDeleteDataMode,
                                  DamApplC::kBackupMode, DamApplC::kRestoreMode};
    // The program is left at the end of each pass. The statuses are back at 1 by then, so the
    // zeros of the next pass can come just from the next start.
    for (std::int16_t mode : modes) {
        DamApplC* application = callDataManager(mode);
        ASSERT_NE(application, nullptr) << mode;
        // Each first dialog has the id of its mode.
        EXPECT_EQ(topId(), mode);
        EXPECT_EQ(statusOf(kCompensator), 0) << mode;
        EXPECT_EQ(statusOf(kCompensatorOption), 0) << mode;
        EXPECT_TRUE(application->areCompensatorSettingsSuspended());
        EXPECT_NE(FileLocationC::findInstance(), nullptr) << "the data manager holds the storage location";
        ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
        EXPECT_EQ(statusOf(kCompensator), 1) << mode;
        EXPECT_EQ(statusOf(kCompensatorOption), 1) << mode;
        // A storage location that outlived the program would carry its file kind and state over
        // into the next start.
        EXPECT_EQ(FileLocationC::findInstance(), nullptr) << "released with the data manager";
    }
}

TEST_F(DataManager, AModeOutsideTheFiveStartsNothingAndLeavesTheStatusesAlone)
{
    // Forgets the writes made during set-up. Counting writes is stricter than comparing values:
    // switching off and back on at once would leave the values alike but still be counted.
    fake.statusWrites.clear();
    EXPECT_EQ(callDataManager(1234), nullptr);
    EXPECT_EQ(root().topApplication(), host);
    EXPECT_EQ(fake.statusWrites.count(kCompensator), 0u);
    EXPECT_EQ(fake.statusWrites.count(kCompensatorOption), 0u);
}

TEST_F(DataManager, WithoutTheTransferPagesHandedInTheirKeysBeepAndTheirModesDoNotStart)
{
    const DamStartsT* installed = damStarts();
    ASSERT_NE(installed, nullptr) << "the root hands the transfer pages in when it is built";
    // The transfer pages are held outside the program object and would stay missing for later
    // tests. The destructor hands them back even when a fatal assertion leaves the test early.
    struct Restore {
        const DamStartsT* starts;
        ~Restore() { setDamStarts(starts); }
    } restore{installed};
    // The old pointer must be held by the guard before it is cleared here.
    setDamStarts(nullptr);
    fake.properties = {2};
    fake.extMemFolderResult = 0;

    DamApplC* application = callDataManager();
    ASSERT_NE(application, nullptr);
    // The file manager and the data transfer.
    for (int line : {8, 9}) {
        // Taken anew for each line, so that every refused key has to give exactly one beep.
        const int beeps = fake.alarmBeeps;
        press(digitKey(line));
        EXPECT_EQ(fake.alarmBeeps, beeps + 1) << line;
        EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << line;
        EXPECT_EQ(root().topApplication(), application) << line;
    }
    // The host must be on top again before the refused modes are tried, since that is what the
    // loop compares with.
    ASSERT_EQ(root().returnApplication(), Orv12C::kDone);
    for (std::int16_t mode : {DamApplC::kBackupMode, DamApplC::kRestoreMode, DamApplC::kTransferMode}) {
        EXPECT_EQ(callDataManager(mode), nullptr) << mode;
        EXPECT_EQ(root().topApplication(), host) << mode;
        EXPECT_EQ(statusOf(kCompensator), 1) << mode;
    }
}

// Three ways out are tried: the table of pending restores, a shutdown, and deletion without a
// stop. The statuses start with different values, 1 and 0, so writing one value to both would be
// noticed.
TEST_F(DataManager, CompensatorStatusesComeBackHoweverTheProgramEnds)
{
    fake.statuses[kCompensator] = 1;
    fake.statuses[kCompensatorOption] = 0;
    // The registered values are what a restore of the pending table writes back.
    callDataManager();
    // 5 is neither a saved value nor the 0 of the suspension, so the 1 and 0 found afterwards can
    // only have come from the restore.
    fake.statuses[kCompensator] = 5;
    fake.statuses[kCompensatorOption] = 5;
    restoreStatusValues();
    EXPECT_EQ(statusOf(kCompensator), 1);
    EXPECT_EQ(statusOf(kCompensatorOption), 0);
    // Puts the statuses back to their suspended state. Otherwise the 1 written by the restore
    // would still stand and the shutdown would prove nothing.
    fake.statuses[kCompensator] = 0;
    fake.statuses[kCompensatorOption] = 0;

    // A shutdown inside the program.
    appsvctest::shutDownRoot();
    EXPECT_EQ(statusOf(kCompensator), 1);
    EXPECT_EQ(statusOf(kCompensatorOption), 0);
    // Given back, the pending restores are done with.
    fake.statuses[kCompensator] = 7;
    // If the entry were still pending, this second call would write 1 over the 7. A finished
    // program must not touch a status that was changed after it ended.
    restoreStatusValues();
    EXPECT_EQ(statusOf(kCompensator), 7);

    // Deleted after its start without a stop.
    fake.statuses[kCompensator] = 1;
    {
        // Built and started directly, without the root, so nothing calls a stop. The destructor at
        // the closing brace is what gives the status back.
        DamApplC application(DamApplC::kMainMode);
        ASSERT_TRUE(application.start());
        EXPECT_EQ(statusOf(kCompensator), 0);
    }
    EXPECT_EQ(statusOf(kCompensator), 1);
}

TEST_F(DataManager, AStatusThatCannotBeReadIsNeitherSwitchedOffNorWrittenBack)
{
    // Removing the status makes reading it fail. The program then has no value to return, so it
    // must neither write the 0 at its start nor anything at its end, while the other status is
    // handled as usual.
    fake.statuses.erase(kCompensatorOption);
    DamApplC* application = callDataManager();
    ASSERT_NE(application, nullptr);
    EXPECT_EQ(statusOf(kCompensator), 0);
    // -1 is the mark for "not read"; it must not be mistaken for a value to write back.
    EXPECT_EQ(application->getSavedSecondCorrection(), -1);
    EXPECT_EQ(fake.statusWrites.count(kCompensatorOption), 0u);
    root().returnApplication();
    EXPECT_EQ(statusOf(kCompensator), 1);
    EXPECT_EQ(fake.statusWrites.count(kCompensatorOption), 0u) << "no blanket 0 for the status never saved";
}

TEST_F(DataManager, ATransferThatGaveTheStatusesBackSuspendsThemAgainWithTheValuesThenCurrent)
{
    DamApplC* application = callDataManager(DamApplC::kBackupMode);
    ASSERT_NE(application, nullptr);
    // From here until the next suspension the program owns no saved values, and whatever is in the
    // statuses then counts as the user's setting.
    application->restoreCompensatorSettings();
    EXPECT_EQ(statusOf(kCompensator), 1);
    EXPECT_FALSE(application->areCompensatorSettingsSuspended());
    // The configuration read meanwhile changed them.
    fake.statuses[kCompensator] = 0;
    // Both statuses now differ from what was saved at the start, so writing back the first values
    // would fail the last two checks.
    fake.statuses[kCompensatorOption] = 1;
    application->suspendCompensatorSettings();
    EXPECT_EQ(statusOf(kCompensatorOption), 0);
    // Suspended twice, the statuses keep the values of the first time.
    application->suspendCompensatorSettings();
    // Had the second suspension saved again, it would have read the 0 already set by the first and
    // the option would come back as 0 instead of 1.
    root().returnApplication();
    EXPECT_EQ(statusOf(kCompensator), 0);
    EXPECT_EQ(statusOf(kCompensatorOption), 1);
}

TEST_F(DataManager, EscGoesBackToTheMainDialogFromTheListedDialogsAndLeavesFromTheMainDialog)
{
    addJob("JOB1");
    ASSERT_NE(callDataManager(), nullptr);
    // Jobs, fixed points, deleting data and data transfer.
    const std::int16_t lines[] = {1, 2, 6, 9};
    for (int line : lines) {
        press(digitKey(line));
        // Fatal, because if the line opened nothing, the ESC below would leave the data manager
        // and the remaining lines would be pressed in the host.
        ASSERT_NE(topId(), DamDMDlgC::kDialogId) << line;
        press(kEsc);
        EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << "back from line " << line;
    }
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC on the main dialog leaves the data manager";
}

TEST_F(DataManager, UserKeysRunOnlyTheIlluminationAndTheMeasuringKeysAreRefused)
{
    ASSERT_NE(callDataManager(), nullptr);
    const int beeps = fake.alarmBeeps;
    // Four keys and four beeps in all, and the main dialog must stay on top after each one.
    for (std::uint32_t key : {25u, 26u, 27u, 23u}) {
        press(key);
        EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << key;
    }
    EXPECT_EQ(fake.alarmBeeps, beeps + 4) << "measure, record, FNC and the unassigned user key beep";
    fake.statuses[229] = 1;
    // Just the change is compared, so it does not matter whether the illumination was on or off
    // before.
    const short illumination = fake.statusOr(33, 0);
    press(24);
    EXPECT_EQ(fake.alarmBeeps, beeps + 4) << "the illumination needs no beep";
    EXPECT_NE(fake.statusOr(33, 0), illumination) << "the illumination was switched";
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

TEST_F(DataManager, ARemovedStickDuringATransferLeadsBackToItsSelection)
{
    // Either the entry mode or the file kind tells which transfer is running. Started in main
    // mode, kind 2 leads to the same dialog as the restore mode and kind 4 to the same as the
    // backup mode; with kind 0 no transfer is under way.
    struct Case {
        std::int16_t mode;
        std::uint32_t fileKind;
        std::vector<int> boxes;
        std::int16_t dialog;
    };
    const Case cases[] = {
        {DamApplC::kBackupMode, 0, {kUsbRemovedBox}, 14530},
        {DamApplC::kRestoreMode, 0, {kUsbRemovedBox}, 14510},
        {DamApplC::kMainMode, 2, {kUsbRemovedBox}, 14510},
        {DamApplC::kMainMode, 4, {kUsbRemovedBox}, 14530},
        // No transfer: the shell's own notice.
        {DamApplC::kMainMode, 0, {kStickFaultBox}, DamDMDlgC::kDialogId},
    };
    for (const Case& c : cases) {
        ASSERT_NE(callDataManager(c.mode), nullptr);
        // Has to follow the start, as the data manager holds the location from then on and
        // releases it when it ends.
        FileLocationC::getInstance(0)->setFileKind(c.fileKind);
        boxes.shown.clear();
        pass(HarlEvtC(18, 0));
        EXPECT_EQ(boxes.shown, c.boxes) << c.mode << " kind " << c.fileKind;
        EXPECT_EQ(topId(), c.dialog) << c.mode << " kind " << c.fileKind;
        // Leaves the program so that the next case begins with a new one and a new location,
        // without the file kind set here.
        root().returnApplication();
    }
}

TEST_F(DataManager, ClearedCodeHasTheNamedAttributesOfTypeThree)
{
    // The program is not started: the code entry can be used without it, and the compensator
    // statuses stay out of these tests.
    DamApplC application(DamApplC::kMainMode);
    application.getCodeEntry().setCode("OLD");
    application.clearCodeEntry();
    const FSCodelistC& code = application.getCodeEntry();
    EXPECT_STREQ(code.getCode(), "");
    EXPECT_EQ(code.getCodeType(), 1);
    for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
        // The names count from 1 while the index counts from 0, so index 0 is "Attribute 1".
        EXPECT_STREQ(code.getAttributeName(i), ("Attribute " + std::to_string(i + 1)).c_str());
        EXPECT_STREQ(code.getAttributeValue(i), "");
        EXPECT_EQ(code.getAttributeType(i), 3);
        EXPECT_EQ(code.getAttributeMode(i), 0);
    }
}

// The three searches leave different entries behind: a hit loads the stored one, a wildcard leaves
// an empty one, and a code that is not found leaves a new entry carrying that code. TREES is there
// to show that a longer code does not match TREE.
TEST_F(DataManager, FindCodeLoadsTheFirstExactEntryAndRefusesAWildcard)
{
    storeEntry("TREE", "first");
    storeEntry("TREE", "second");
    storeEntry("TREES", "other");
    DamApplC application(DamApplC::kMainMode);
    EXPECT_TRUE(application.loadCodeEntry(UIStringC("TREE")));
    EXPECT_TRUE(application.isCodeEntryStored());
    EXPECT_STREQ(application.getCodeEntry().getDescription(), "first");

    // Follows a successful search, so it also proves that neither the loaded entry nor its stored
    // mark survives a refusal.
    EXPECT_FALSE(application.loadCodeEntry(UIStringC("TRE*")));
    EXPECT_FALSE(application.isCodeEntryStored());
    EXPECT_STREQ(application.getCodeEntry().getCode(), "");

    EXPECT_FALSE(application.loadCodeEntry(UIStringC("BUSH")));
    EXPECT_STREQ(application.getCodeEntry().getCode(), "BUSH") << "a new entry of the searched code";
    EXPECT_STREQ(application.getCodeEntry().getDescription(), "");
}

TEST_F(DataManager, StoreCodeReplacesTheStoredEntriesOfItsCode)
{
    storeEntry("TREE", "first");
    storeEntry("TREE", "second");
    DamApplC application(DamApplC::kMainMode);
    ASSERT_TRUE(application.loadCodeEntry(UIStringC("TREE")));
    FSCodelistC& code = application.getCodeEntry();
    code.setDescription("oak");
    // Storing reworks the input. The colon at the end of a name is dropped, and the values "?" and
    // "must!" set attribute mode 2, while "plain" leaves it at 0.
    code.setAttributeName(0, "Height:");
    code.setAttributeValue(1, "?");
    code.setAttributeValue(2, "must!");
    code.setAttributeValue(3, "plain");
    ASSERT_TRUE(application.storeCodeEntry());

    // Read back through a cursor of its own, so the checks see the database and not the entry the
    // program holds.
    const auto stored = entriesOf("TREE");
    ASSERT_EQ(stored.size(), 1u) << "both old entries gave way";
    EXPECT_STREQ(stored[0].getDescription(), "oak");
    EXPECT_STREQ(stored[0].getAttributeName(0), "Height");
    EXPECT_EQ(stored[0].getAttributeMode(1), 2);
    EXPECT_EQ(stored[0].getAttributeMode(2), 2);
    EXPECT_EQ(stored[0].getAttributeMode(3), 0);
    EXPECT_TRUE(application.isCodeEntryStored());
}

// The old entries may be lost only when the new one has really been stored, so the stored
// description is compared after both kinds of refusal.
TEST_F(DataManager, AStoreThatFailsOrGoesToTheInterfaceKeepsTheOldEntries)
{
    storeEntry("TREE", "first");
    DamApplC application(DamApplC::kMainMode);
    ASSERT_TRUE(application.loadCodeEntry(UIStringC("TREE")));
    application.getCodeEntry().setDescription("changed");

    FSStorageManagerC::getInstance()->setMemoryFull(true);
    EXPECT_FALSE(application.storeCodeEntry());
    // The flag sits in the shared storage manager, so it is switched off right after the one call
    // that is meant to fail.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotStoredBox});
    ASSERT_EQ(entriesOf("TREE").size(), 1u);
    EXPECT_STREQ(entriesOf("TREE")[0].getDescription(), "first");

    boxes.shown.clear();
    // With this status at 1 the entry goes to the interface instead of the code list, and the
    // answer is false although the memory has room.
    fake.statuses[76] = 1;
    EXPECT_FALSE(application.storeCodeEntry());
    EXPECT_EQ(boxes.shown, std::vector<int>{kInterfaceBox});
    EXPECT_STREQ(entriesOf("TREE")[0].getDescription(), "first");
}

TEST_F(DataManager, JobSelectionHostsTheJobSearchAndKeepsItsCaller)
{
    auto* selection = new JseApplC(107);
    ASSERT_EQ(root().callApplication(selection), Orv12C::kDone);
    // The number given to the constructor has to stay readable while the selection is open. It is
    // checked before ESC, and the pointer is not used after that.
    EXPECT_EQ(selection->getCallerProgram(), 107);
    EXPECT_EQ(topId(), 2900);
    press(kEsc);
    EXPECT_EQ(root().topApplication(), host) << "ESC in the job search leaves the job selection";
}

} // namespace
