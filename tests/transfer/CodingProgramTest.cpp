// The coding program over a host program: the code selection's screen, adding
// a code to the code list (the first one makes the code list), recording a code
// record in the current job (a job is made when there is none), the refused
// codes and the missing mandatory attribute, and ESC back to the stored code.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "appsvc/CodelistIterator.h"
#include "appsvc/CodingStateC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "services/SystemTextIds.h"
#include "system/SystemTestSupport.h"
#include "transfer/CodingApplC.h"
#include "transfer/CodingMessageBoxes.h"

namespace {

using namespace appsvctest::keys;

constexpr int kHostDialog = systemtest::HostDlgC::kDialogId;

class CodingProgram : public systemtest::SystemTest<appsvctest::AppsvcFake> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        for (unsigned short id = systemText::userTexts; id <= systemText::userTexts + 8; ++id) {
            fake.sysTexts[id] = "";
        }
        fake.sysTexts[systemText::codeDescription] = "";
        fake.statuses[76] = 0;
        resetCodelistIterator();
        state().loadFromSystem();
        callHost();
    }

    static CodingStateC& state() { return *CodingStateC::getInstance(); }

    void start(int mode = CodingApplC::kSelectMode)
    {
        ASSERT_EQ(root().callApplication(new CodingApplC(mode)), Orv12C::kDone);
        ASSERT_EQ(topId(), CseSelectDlgC::kDialogId);
    }
    CseSelectDlgC* dialog() { return dynamic_cast<CseSelectDlgC*>(top()); }
    std::uint32_t keyState(std::int16_t key)
    {
        std::uint32_t state = 99;
        dialog()->getSoftkeys().getKeyState(key, state);
        return state;
    }
    // A code typed freely into the state, with attribute values.
    static void typeCode(const char* code, std::vector<const char*> values = {})
    {
        state().setFreeCode(code, true);
        for (std::size_t i = 0; i < values.size(); ++i) {
            state().setAttributeValue(static_cast<int>(i), values[i]);
        }
    }
    static void storeCode(const char* code, int codeId)
    {
        FSCodelistC entry;
        setDefaultCodeAttributes(entry);
        entry.setCode(code);
        entry.setCodeId(static_cast<std::int16_t>(codeId));
        ASSERT_TRUE(entry.store()) << code;
    }
    static std::vector<FSCodelistC> codelist()
    {
        std::vector<FSCodelistC> entries;
        FSCodelistIteratorC cursor;
        if (cursor.firstWithCode("*")) {
            for (std::int32_t i = 0; i < cursor.getNumOfEntries(); ++i, cursor.next()) {
                FSCodelistC entry;
                if (entry.load(cursor.getKey())) {
                    entries.push_back(entry);
                }
            }
        }
        return entries;
    }
};

TEST_F(CodingProgram, SelectionShowsTheCodeAndItsAttributes)
{
    storeCode("TREE", 7);
    start();
    state().searchCodelist("TREE");
    dialog()->updateCodingFields();
    expectPicture("coding_selection.txt");
    EXPECT_EQ(keyState(CseSelectDlgC::kConfirmKey), LeafAdgC::kNormal);
}

TEST_F(CodingProgram, AddingTheFirstCodeMakesTheCodelistAndMarksWhatMustBeFilled)
{
    start();
    EXPECT_EQ(keyState(CseSelectDlgC::kConfirmKey), LeafAdgC::kHidden) << "no code list to confirm from";
    typeCode("FENCE", {"?", "wood"});
    state().setCodeId(12);
    pressSoftKey(CseSelectDlgC::kAddKey);

    EXPECT_TRUE(FSStorageManagerC::getInstance()->findJob(kFSCodeListJobName, FSStorageManagerC::kCodeLists, nullptr));
    EXPECT_EQ(fake.sysValues[427], 1000.0);
    const std::vector<FSCodelistC> entries = codelist();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_STREQ(entries[0].getCode(), "FENCE");
    EXPECT_EQ(entries[0].getCodeId(), 12);
    EXPECT_EQ(entries[0].getAttributeMode(0), 2u) << "a value with ? must be given";
    EXPECT_EQ(entries[0].getAttributeMode(1), 0u);
    EXPECT_STREQ(entries[0].getAttributeValue(1), "wood");
    EXPECT_EQ(boxes.shown, std::vector<int>{CseRecNotSetMsgBoxC::kDialogId});
    EXPECT_EQ(topId(), CseSelectDlgC::kDialogId) << "the dialog stays";

    // The same code again is refused; the list keeps one entry.
    boxes.shown.clear();
    pressSoftKey(CseSelectDlgC::kAddKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CseCodelistExistMsgBoxC::kDialogId});
    EXPECT_EQ(codelist().size(), 1u);
}

TEST_F(CodingProgram, AttributeNamesLoseTheirColonWhenAdded)
{
    storeCode("ROAD", 1);
    start();
    typeCode("KERB", {"3"});
    state().setCodeId(2);
    FSCodelistC named;
    setDefaultCodeAttributes(named);
    named.setAttributeName(0, "Height:");
    state().loadFromCodelistEntry(named);
    typeCode("KERB", {"3"});
    pressSoftKey(CseSelectDlgC::kAddKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{CseRecSetMsgBoxC::kDialogId});
    bool found = false;
    for (const FSCodelistC& entry : codelist()) {
        if (std::strcmp(entry.getCode(), "KERB") == 0) {
            found = true;
            EXPECT_STREQ(entry.getAttributeName(0), "Height");
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(CodingProgram, TheAddKeyIsGoneWhenTheCodelistIsFull)
{
    for (int i = 0; i < CseSelectDlgC::kCodelistCapacity; ++i) {
        storeCode(("C" + std::to_string(i)).c_str(), i % 99 + 1);
    }
    start();
    EXPECT_EQ(keyState(CseSelectDlgC::kAddKey), LeafAdgC::kHidden);
}

TEST_F(CodingProgram, RecordingWithoutAnyJobMakesOneAndStoresTheCodeRecord)
{
    ASSERT_FALSE(FSStorageManagerC::getInstance()->hasJobs(true));
    start();
    typeCode("POLE", {"12"});
    pressSoftKey(CseSelectDlgC::kRecordKey);

    EXPECT_EQ(topId(), kHostDialog) << "the program ended";
    const std::string job = fake.sysTexts[systemText::currentJob];
    ASSERT_FALSE(job.empty());
    FSRecordKeyT key;
    EXPECT_TRUE(FSJobC::findKeyByName(job.c_str(), key));
    const auto codes = jobdbtest::recordsOf<FSThematicCodingValueC>(job.c_str());
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_STREQ(codes[0].getCode(), "POLE");
    EXPECT_STREQ(codes[0].getAttributeValue(0), "12");
    EXPECT_EQ(codes[0].getApplicationId(), CodingApplC::kProgramId);
    EXPECT_EQ(boxes.shown, std::vector<int>{CseRecMsgBoxC::kDialogId});
    EXPECT_EQ(fake.sysTexts[systemText::userTexts], "POLE") << "the code went to the system texts first";
    EXPECT_FALSE(state().hasCode());
    EXPECT_TRUE(state().isRecorded());
}

TEST_F(CodingProgram, RefusedCodesAndAMissingValueKeepTheDialog)
{
    storeCode("WALL", 3);
    FSCodelistC mandatory;
    setDefaultCodeAttributes(mandatory);
    mandatory.setCode("WALL");
    mandatory.setAttributeMode(0, 2);
    struct Case {
        const char* code;
        bool mandatoryAttribute;
        std::int16_t key;
        int box;
    };
    const Case cases[] = {
        {"", false, CseSelectDlgC::kRecordKey, DamInvalidCodeNameDlgC::kDialogId},
        {"WA*", false, CseSelectDlgC::kRecordKey, DamInvalidCodeNameDlgC::kDialogId},
        {"", false, CseSelectDlgC::kAddKey, DamInvalidCodeNameDlgC::kDialogId},
        {"WALL", true, CseSelectDlgC::kConfirmKey, CseUnservedMandatoryMsgBoxC::kDialogId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        start();
        typeCode(c.code);
        if (c.mandatoryAttribute) {
            state().takeAttributeModes(mandatory);
        }
        boxes.shown.clear();
        pressSoftKey(c.key);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box});
        EXPECT_EQ(topId(), CseSelectDlgC::kDialogId);
        press(kEsc);
        ASSERT_EQ(topId(), kHostDialog);
    }
    EXPECT_FALSE(FSStorageManagerC::getInstance()->hasJobs(true)) << "nothing was recorded";
}

TEST_F(CodingProgram, EscapeAndBackLeaveWithTheStoredCode)
{
    fake.sysTexts[systemText::userTexts] = "OLD";
    state().loadFromSystem();
    for (const bool escape : {true, false}) {
        start();
        typeCode("NEW");
        if (escape) {
            press(kEsc);
        } else {
            pressSoftKey(CseSelectDlgC::kLeaveKey);
        }
        EXPECT_EQ(topId(), kHostDialog);
        EXPECT_STREQ(state().getCode(), "OLD");
    }
}

TEST_F(CodingProgram, ConfirmKeepsTheCodeInTheSystemTexts)
{
    storeCode("HEDGE", 4);
    start();
    state().searchCodelist("HEDGE");
    state().setAttributeValue(0, "2");
    state().setRecorded(true);
    pressSoftKey(CseSelectDlgC::kConfirmKey);
    EXPECT_EQ(topId(), kHostDialog);
    EXPECT_EQ(fake.sysTexts[systemText::userTexts], "HEDGE");
    EXPECT_EQ(fake.sysTexts[systemText::userTexts + 1], "2");
    EXPECT_FALSE(state().isRecorded());
}

} // namespace
