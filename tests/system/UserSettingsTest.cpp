// The user settings record over a scripted status pool: what loading reads,
// when the record counts as changed, what saving and the resets write.
#include "appsvc/UserSettings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "appsvc/UserSettingsStoreC.h"
#include "shell/FakeTeskServices.h"
#include "shell/ShellTestSupport.h"
#include "shell/resources/LanguageManagerC.h"

namespace {

// The only property the tests switch. With hasFeatures false the record loads
// lacksProperty200First as 1.
constexpr int kPropertyFeatures = 200;

class SettingsInstrument : public shelltest::FakeTeskServices {
public:
    bool hasFeatures = false;
    // Answers for property 200 alone; every other property falls through to the base fake, so the
    // rest of the instrument behaves as in other tests.
    bool HasProperty(CSV::SensorTypePropertyT property) override
    {
        return property == kPropertyFeatures ? hasFeatures : FakeTeskServices::HasProperty(property);
    }
};

class UserSettings : public ::testing::Test {
protected:
    // The pool and the affix text are filled before the record is first asked for, so nothing it
    // reads can meet an empty pool. Most values differ from the record's construction values and
    // resets, which lets a test tell a loaded field from a default one.
    UserSettings()
    {
        // A plausible instrument: every status the record reads.
        fake.statuses = {
            {204, 3},  {229, 7},  {205, 1},  {308, 2},  {32, 40},  {76, 0},   {95, 1},   {227, 1},  {30, 2},
            {34, 1},   {208, 20}, {209, 30}, {120, 1},  {137, 0},  {135, 1},  {106, 1},  {138, 1},  {323, 1},
            {44, 1},   {45, 1},   {40, 0},   {41, 1},   {51, 4},   {42, 1},   {43, 2},   {171, 1},  {206, 2},
            {50, 3},   {55, 5},   {72, 2},   {74, 6},   {70, 4},   {71, 8},   {73, 9},   {75, 11},  {324, 0},
            {179, 1},  {176, 1},  {219, 2},  {178, 1},  {173, 1},  {300, 1},  {301, 2},  {309, 1},  {303, 0},
            {310, 0},  {302, 0},
        };
        fake.sysTexts[405] = "AB";
        record = UserSettingsC::getInstance();
    }
    // The record and the language manager outlive a single test unless destroyed here. The body
    // runs before the members go, so both are torn down while fake and root still exist, and the
    // next test starts with a record that is not loaded.
    ~UserSettings() override
    {
        UserSettingsC::destroy();
        LanguageManagerC::destroyInstance();
    }

    // The status writes since the last call.
    std::map<unsigned short, int> takeWrites() { return std::exchange(fake.statusWrites, {}); }

    // Declared before fake, so it is set up first and removed last.
    shelltest::TemporaryRoot root;
    SettingsInstrument fake;
    // Not owned by the fixture: UserSettingsC::destroy() ends the object, and the pointer must not
    // be used after that call.
    UserSettingsC* record = nullptr;
};

} // namespace

TEST_F(UserSettings, LoadReadsTheStoresAndAnUnchangedSaveWritesNothing)
{
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isLoaded());
    // 18 differs from the 3 scripted in status 204, so the same field read after load() proves
    // that the value came from the pool.
    EXPECT_EQ(record->userKey1Function, 18) << "construction";
    record->load();
    EXPECT_EQ(record->userKey1Function, 3);
    EXPECT_EQ(record->userKey2Function, 7);
    EXPECT_EQ(record->percentLevel, 40);
    // The two levels come from statuses 208 and 209, not from the 37 and 33 in the field names.
    EXPECT_EQ(record->level37Memory, 20);
    EXPECT_EQ(record->level33Memory, 30);
    EXPECT_EQ(record->angleStep, 5);
    EXPECT_EQ(record->outputHandshake, 11);
    EXPECT_EQ(record->distanceReading, 0);
    EXPECT_EQ(record->correctionsOn, 1);
    EXPECT_EQ(record->compensatorMode, 2);
    EXPECT_EQ(record->distanceDecimals, 4);
    EXPECT_EQ(record->gradeUnit, 1u);
    EXPECT_EQ(record->pointIdAffixMode, 2u);
    EXPECT_EQ(record->pointIdAffix, UIStringC("AB"));
    EXPECT_EQ(record->searchSetting309, 1u);
    EXPECT_EQ(record->searchSetting303, 0u);
    // The field is the inverse of its status: 310 holds 0, so the "off" flag loads as 1.
    EXPECT_EQ(record->doublePointCheckOff, 1);
    EXPECT_EQ(record->settingsFeatureValuePresent, 0);
    EXPECT_EQ(record->lacksProperty200First, 1);
    EXPECT_FALSE(record->hasChanged());
    // Empties the list first, so that whatever follows can only come from save().
    takeWrites();
    record->save();
    EXPECT_TRUE(takeWrites().empty());

    // Older files keep the distance decimals as 0 for three: the snapshot already holds 3.
    fake.statuses[51] = 0;
    record->load();
    EXPECT_EQ(record->distanceDecimals, 3);
    record->save();
    EXPECT_TRUE(takeWrites().empty());

    // A status that cannot be read leaves the field as it was.
    fake.statuses.erase(32);
    // 77 is not the 40 loaded earlier, so finding it again after load() shows that the field was
    // skipped, neither refilled nor set to a default.
    record->percentLevel = 77;
    record->load();
    EXPECT_EQ(record->percentLevel, 77);
}

TEST_F(UserSettings, AnEditedFieldIsSavedWithTheWholeRecordButNotTheReadOnlyLevels)
{
    record->load();
    // Status 40 was loaded as 0, so this one edit is enough to make the record differ from its
    // snapshot.
    record->angleUnit = 2;
    record->pointIdAffix = UIStringC("ABCDEFG");
    EXPECT_TRUE(record->hasChanged());
    takeWrites();
    record->save();
    const auto writes = takeWrites();
    EXPECT_EQ(fake.statuses[40], 2);
    EXPECT_EQ(fake.sysTexts[405], "ABCDE") << "the affix is cut to five characters";
    // None of these fields was edited. They are written because save() puts out the whole record
    // once anything in it differs.
    for (unsigned short status : {204, 229, 171, 51, 179, 176, 219, 32, 324, 70, 71, 72, 73, 74, 75, 178, 173, 300,
                                  301, 309, 303, 310}) {
        EXPECT_EQ(writes.count(status), 1u) << status;
    }
    // 208 and 209 are read by load() but never put back by save(), so an edit to those level
    // fields would not reach the pool this way.
    for (unsigned short status : {208, 209, 33, 37, 302}) {
        EXPECT_EQ(writes.count(status), 0u) << status << " is not written by save";
    }
    EXPECT_EQ(fake.statuses[310], 0) << "the check stays off";
    // The comparison is still with the values of the last load, so a second save() would write the
    // whole record again until load() runs.
    EXPECT_TRUE(record->hasChanged()) << "save does not renew the snapshot";
}

TEST_F(UserSettings, CompensatorModeFromAndToItsFourStatuses)
{
    struct LoadCase {
        short status173, status178, status219, status179;
        std::int16_t mode;
    };
    // The rows pin this order of decisions: 173 at 0 gives mode 0 whatever the others say;
    // otherwise 178 at 1 gives 2; otherwise 219 at 2 gives 2, but only while 179 is 0; all else
    // gives 1. Row four has 219 at 2 with 179 at 1 and so loads as 1.
    const LoadCase loads[] = {
        {1, 1, 0, 1, 2}, {1, 0, 0, 1, 1}, {1, 0, 2, 0, 2}, {1, 0, 2, 1, 1}, {1, 0, 1, 0, 1}, {0, 1, 2, 0, 0},
    };
    for (const LoadCase& c : loads) {
        fake.statuses[173] = c.status173;
        fake.statuses[178] = c.status178;
        fake.statuses[219] = c.status219;
        fake.statuses[179] = c.status179;
        record->load();
        EXPECT_EQ(record->compensatorMode, c.mode) << c.status173 << c.status178 << c.status219 << c.status179;
    }

    // Two axes with the corrections off: 178 goes off, 219 keeps the mode, and it loads back as two axes.
    record->compensatorMode = 2;
    // Turning the corrections off clears 179 and 176 and also forces 178 to 0, although the mode
    // is still 2. Only 219 then carries the second axis.
    record->correctionsOn = 0;
    record->save();
    EXPECT_EQ(fake.statuses[173], 1);
    EXPECT_EQ(fake.statuses[178], 0);
    EXPECT_EQ(fake.statuses[219], 2);
    EXPECT_EQ(fake.statuses[179], 0);
    EXPECT_EQ(fake.statuses[176], 0);
    // The pool now matches the third row above (1, 0, 2, 0), which is why the mode survives the
    // round trip.
    record->load();
    EXPECT_EQ(record->compensatorMode, 2);

    record->compensatorMode = 0;
    record->save();
    EXPECT_EQ(fake.statuses[173], 0);
    EXPECT_EQ(fake.statuses[178], 0);
}

TEST_F(UserSettings, Status71IsLeftAloneWhenStatus70IsOneOrTwo)
{
    // 3 stands for the ordinary case, in which both statuses are written; 1 and 2 suppress the
    // write of 71 only.
    for (const std::int16_t value70 : {1, 2, 3}) {
        record->load();
        record->writeProtectedEntry = value70;
        // Differs from the loaded 8, so a missing write of 71 is a decision of save() and not a
        // lack of change.
        record->protectedEntryCompanion = 42;
        takeWrites();
        record->save();
        const auto writes = takeWrites();
        EXPECT_EQ(writes.count(70), 1u) << value70;
        EXPECT_EQ(writes.count(71), value70 == 3 ? 1u : 0u) << value70;
        // The save has overwritten 70, and for 3 also 71. Both are put back so that each round
        // loads the same start values.
        fake.statuses[70] = 4;
        fake.statuses[71] = 8;
    }
}

TEST_F(UserSettings, UserKeyFunctionsThatNeedAMissingFeatureAreReplaced)
{
    // With property 200 present, function 13 on the first key becomes 2 and 11 on the second
    // becomes 5; with it absent both load as they are. 2 and 5 are also what resetToDefaults()
    // writes for these keys.
    fake.hasFeatures = true;
    fake.statuses[204] = 13;
    fake.statuses[229] = 11;
    record->load();
    EXPECT_EQ(record->userKey1Function, 2);
    EXPECT_EQ(record->userKey2Function, 5);
    EXPECT_FALSE(record->hasChanged()) << "the snapshot holds the replacement";

    fake.hasFeatures = false;
    // The pool still holds 13 and 11, because the replacement was made in the record and its
    // snapshot without writing a status.
    record->load();
    EXPECT_EQ(record->userKey1Function, 13);
    EXPECT_EQ(record->userKey2Function, 11);
}

TEST_F(UserSettings, DiscardedChangesCountAsUnchangedUnlessTheSaveIsForced)
{
    EXPECT_FALSE(record->hasChanged()) << "a record never loaded holds nothing to write";
    // An edit before the first load() is dropped by save(): status 40 keeps its 0.
    record->angleUnit = 3;
    record->save();
    EXPECT_EQ(fake.statuses[40], 0);

    record->load();
    record->beeperMode = 0;
    // Masks the beeper edit (2 to 0), so save() writes nothing and status 30 stays 2.
    record->changesDiscarded = 1;
    EXPECT_FALSE(record->hasChanged());
    record->save();
    EXPECT_EQ(fake.statuses[30], 2);
    // Outranks changesDiscarded, which is still 1 here.
    record->saveForced = 1;
    EXPECT_TRUE(record->hasChanged());
    record->saveForced = 0;
    record->load();
    EXPECT_EQ(record->changesDiscarded, 0) << "the next load clears it";
}

TEST_F(UserSettings, ResetsPutTheDefaultsInAndSaveThem)
{
    record->load();
    // The pool has no entry for 33 and 37, so they get nonzero values to make the reset visible.
    // save() leaves these two and 208 and 209 alone, so the reset has to clear all four by itself.
    fake.statuses[33] = 80;
    fake.statuses[37] = 60;
    record->resetToDefaults();
    EXPECT_EQ(fake.statuses[32], 50);
    EXPECT_EQ(fake.statuses[33], 0);
    EXPECT_EQ(fake.statuses[37], 0);
    EXPECT_EQ(fake.statuses[208], 0);
    EXPECT_EQ(fake.statuses[209], 0);
    EXPECT_EQ(fake.statuses[30], 1);
    EXPECT_EQ(fake.statuses[204], 2);
    EXPECT_EQ(fake.statuses[229], 5);
    EXPECT_EQ(fake.statuses[40], 2);
    EXPECT_EQ(fake.statuses[51], 3);
    EXPECT_EQ(fake.statuses[50], 4);
    EXPECT_EQ(fake.statuses[300], 2);
    EXPECT_EQ(fake.statuses[310], 0) << "the double-point check is off";
    EXPECT_EQ(fake.sysTexts[405], "0");
    EXPECT_EQ(fake.statuses[227], 1) << "not reset";
    EXPECT_EQ(fake.statuses[74], 6) << "not reset";
    EXPECT_EQ(record->languageChoiceOn, 0);

    // Works on top of the first reset. 70 becomes 10, which is neither 1 nor 2, so 71 is written
    // too and goes from 8 to 0.
    record->resetSecondGroupDefaults();
    EXPECT_EQ(fake.statuses[73], 1);
    EXPECT_EQ(fake.statuses[72], 3);
    EXPECT_EQ(fake.statuses[70], 10);
    EXPECT_EQ(fake.statuses[71], 0);
}

TEST_F(UserSettings, RememberedValuesAndDestroy)
{
    std::snprintf(record->lastSearchText, sizeof record->lastSearchText, "P100*");
    record->clearLastSearchText();
    // Checks the whole array: clearing only the first character would leave "100*" behind and fail
    // here.
    for (char c : record->lastSearchText) {
        EXPECT_EQ(c, 0);
    }
    record->load();
    // The record was loaded, so a new one that reports not loaded and shows 18 instead of 7 cannot
    // be the old object. The fixture's record pointer is invalid from here on.
    UserSettingsC::destroy();
    UserSettingsC* fresh = UserSettingsC::getInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->isLoaded());
    EXPECT_EQ(fresh->userKey2Function, 18);
    UserSettingsC::destroy();
    // Destroying with no instance left must do nothing; the fixture's destructor relies on that as
    // well.
    UserSettingsC::destroy();
}

TEST_F(UserSettings, StoreCutsTheAffixAndTurnsTheDoublePointCheck)
{
    UserSettingsStoreC& store = UserSettingsStoreC::getInstance();
    fake.sysTexts[405] = "ABCDEFGH";
    char affix[8] = {};
    // The return value is the length of the stored text, 8, while the buffer gets at most five
    // characters and a zero. Callers cannot use it as the length of what they received.
    EXPECT_EQ(store.getPointIdAffix(affix, sizeof affix), 8) << "the length read before cutting";
    EXPECT_STREQ(affix, "ABCDE");
    char small[3] = {};
    store.getPointIdAffix(small, sizeof small);
    EXPECT_STREQ(small, "AB") << "and never beyond the buffer";
    fake.sysTexts.erase(405);
    // -1 marks a text that cannot be read, as distinct from an empty one with length 0.
    EXPECT_EQ(store.getPointIdAffix(affix, sizeof affix), -1);

    // The setter takes "off" while status 310 holds "on", so true writes 0 and false writes 1.
    store.setDoublePointCheckOff(true);
    EXPECT_EQ(fake.statuses[310], 0);
    EXPECT_TRUE(store.isDoublePointCheckOff());
    store.setDoublePointCheckOff(false);
    EXPECT_EQ(fake.statuses[310], 1);
    fake.statuses.erase(310);
    EXPECT_FALSE(store.isDoublePointCheckOff()) << "an unreadable status leaves the check on";

    // Neither start value is one the store is given, so 1 and 0 afterwards must have been read
    // back from 309 and 303.
    int first = -1;
    int second = -1;
    store.setSearchSettings(1, 0);
    EXPECT_TRUE(store.getSearchSettings(first, second));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(fake.statuses[309], 1);
    EXPECT_EQ(fake.statuses[303], 0);
}
