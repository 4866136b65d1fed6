/*
 * Drives the coding state through system texts held in a fake and through a real code list and job
 * storage from the fixture. Texts go in before the state object is built, since it is expected to
 * hold them without a separate load call, and come out again on saving. The later tests fill the
 * code list, let a search or step choose the current entry, and store a code record that is read
 * back through a fieldbook cursor.
 */
#include "appsvc/CodingStateC.h"

#include <gtest/gtest.h>

#include "appsvc/AppsvcStorage.h"
#include "jobdb/FSItemIteratorC.h"

namespace {

class CodingState : public appsvctest::StorageTest {
protected:
    // ASSERT_TRUE leaves only this helper when a store fails; the calling test runs on and then
    // fails at its own counts.
    void addCode(const char* code, std::int16_t codeId, int mode0 = 0)
    {
        FSCodelistC entry;
        setDefaultCodeAttributes(entry);
        entry.setCode(code);
        entry.setDescription("desc");
        entry.setCodeId(codeId);
        entry.setAttributeName(0, "HEIGHT");
        entry.setAttributeValue(0, "12");
        entry.setAttributeMode(0, mode0);
        ASSERT_TRUE(entry.store());
    }
};

} // namespace

TEST_F(CodingState, LoadsItselfFromTheSystemTextsAndSavesBack)
{
    // Text 41 comes back as the code, 75 as the description and 43 as the attribute value at index
    // 1.
    fake.sysTexts[41] = "FENCE";
    fake.sysTexts[75] = "wooden";
    fake.sysTexts[43] = "2.5";
    CodingStateC state;
    EXPECT_STREQ(state.getCode(), "FENCE");
    EXPECT_STREQ(state.getDescription(), "wooden");
    EXPECT_STREQ(state.getAttributeValue(1), "2.5");
    EXPECT_EQ(state.getCodeId(), -1);
    EXPECT_FALSE(state.isCodePending());
    EXPECT_EQ(state.getApplicationFlag(), 1);
    state.setFreeCode("GATE", false);
    state.saveToSystem();
    EXPECT_EQ(fake.sysTexts[41], "GATE");
    // The new code drops the values of the old one, so saving must empty text 43 instead of
    // leaving "2.5" behind.
    EXPECT_EQ(fake.sysTexts[43], "");
}

TEST_F(CodingState, FreeCodeChangesOnlyWhenDifferentOrForced)
{
    CodingStateC state;
    state.setFreeCode("A", false);
    EXPECT_TRUE(state.isCodePending());
    state.setCodePending(false);
    state.setFreeCode("A", false);
    EXPECT_FALSE(state.isCodePending());
    state.setFreeCode("A", true);
    EXPECT_TRUE(state.isCodePending());
    // An empty code differs from "A" but must clear the pending flag, because nothing is left to
    // store.
    state.setFreeCode("", false);
    EXPECT_FALSE(state.isCodePending());
    EXPECT_FALSE(state.hasCode());
    // Indexes 8 and -1 must be answered with false.
    EXPECT_FALSE(state.isAttributeMode2(8));
    EXPECT_FALSE(state.isAttributeMode1(-1));
    // 21 characters go in and the first 17 are kept.
    state.setPointId("123456789012345678901");
    EXPECT_EQ(std::string(state.getPointId()), "12345678901234567");
}

TEST_F(CodingState, SearchesAndStepsTheCodeList)
{
    addCode("TREE", 5, 2);
    addCode("TRAM", 6);
    addCode("WALL", -1);
    CodingStateC state;
    // A null pattern selects all three entries, reads back as an empty pattern and makes the first
    // hit current, with positions counted from 1.
    EXPECT_EQ(state.searchCodelist(nullptr), 3);
    EXPECT_STREQ(state.getSearchPattern(), "");
    std::int32_t position = 0, count = 0;
    state.getCodelistPosition(position, count);
    EXPECT_EQ(position, 1);
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(state.hasCode());
    EXPECT_TRUE(state.stepCodelist(false));
    state.getCodelistPosition(position, count);
    EXPECT_EQ(position, 2);

    EXPECT_GE(state.searchCodelist("TR*M"), 1);
    EXPECT_STREQ(state.getCode(), "TRAM");
    EXPECT_EQ(state.getCodeId(), 6);
    EXPECT_TRUE(state.isCodeIdUsed());
    EXPECT_STREQ(state.getAttributeName(0), "HEIGHT");
    EXPECT_STREQ(state.getAttributeValue(0), "12");

    // Only TREE was stored with mode 2, at index 0. Its modes are laid over the state, which still
    // stands on TRAM, and clearing index 0 removes the last one.
    const auto tree = FSCodelistC::loadByCodeId(5);
    ASSERT_NE(tree, nullptr);
    state.takeAttributeModes(*tree);
    EXPECT_TRUE(state.hasAttributeMode2());
    state.clearAttributeMode2(0);
    EXPECT_FALSE(state.hasAttributeMode2());
}

TEST_F(CodingState, CodeRecordIsStoredWithItsScheme)
{
    makeJob("JOB1");
    fake.sysTexts[913] = "JOB1";
    CodingStateC state;
    state.setFreeCode("POLE", false);
    state.setPointId("P3");
    // With null for the last two arguments the record still lands in JOB1, the job named by text
    // 913, under the state's own point id.
    EXPECT_TRUE(storeCodeRecord(state, DateTimeC(2026, 1, 2, 3, 4, 5), 101, 0, nullptr, nullptr));
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSThematicCodingValueC::kItemType);
    ASSERT_TRUE(cursor.firstInJob("JOB1", false));
    FSThematicCodingValueC code;
    ASSERT_TRUE(code.load(cursor.getKey()));
    EXPECT_STREQ(code.getCode(), "POLE");
    EXPECT_STREQ(code.getPointId(), "P3");
    EXPECT_EQ(code.getApplicationId(), 101);

    state.setCodeBeforeMeasurement(true);
    // The status runs opposite to the flag: 0 goes with true.
    EXPECT_EQ(fake.statuses[138], 0);
    EXPECT_TRUE(state.isCodeBeforeMeasurement());
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    EXPECT_FALSE(storeCodeRecord(state, DateTimeC(), 101, 0, "P4", "JOB1"));
    // The flag sits on the shared storage manager, so it is taken back after use. EXPECT above
    // lets this line run even when the check fails.
    FSStorageManagerC::getInstance()->setMemoryFull(false);
}
