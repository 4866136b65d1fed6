// The data manager's code list and code editor driven by keys: the codes
// browsed and stepped through wrapping, looked up by pattern (with the box for
// none), deleted after the question (the coding state's current code with
// it); the first code of an empty list making the list, the next free code
// proposed, a stored code typed in new mode replaced, an edited code written
// back in place, refused as a duplicate or, when the database refuses it, kept
// with the not-stored box; leaving with changes asked; and
// their pictures.
#include "DataManagerTestSupport.h"
#include "appsvc/CodingStateC.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamEvd41DlgC.h"
#include "datamgr/DamEvd42DlgC.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaFormat.h"
#include "jobdb/FSCodelistRecords.h"

using namespace datamgrtest;

namespace {

constexpr int kNoMatchBox = 7020;
constexpr int kDeleteQuestion = 7075;
constexpr int kDeletedBox = 7055;
constexpr int kNoDataFoundBox = 7070;
constexpr int kSavedBox = 7050;
constexpr int kCodeExistsBox = 7015;
constexpr int kInvalidCodeBox = 7030;
constexpr int kTerminateQuestion = 6520;

// Codes go into storage directly through addCode, and the dialogs are then reached and worked by
// keys, so a test sees the same path as a user. Tests that browse, edit or delete store their
// codes before openCodeList, and the outcome is checked both in the dialog and in the stored
// records.
class CodeList : public DataManagerTest {
protected:
    // Fills only attributes 0 and 7 and leaves the ones between unset, so an entry with gaps is
    // stored too. ASSERT_TRUE needs a void function and returns only from this helper: after a
    // failed store the calling test still runs on.
    static void addCode(const char* code, const char* description, const char* firstValue = "")
    {
        FSCodelistC entry;
        entry.setCode(code);
        entry.setDescription(description);
        entry.setCodeType(1);
        entry.setAttributeName(0, "Width");
        entry.setAttributeValue(0, firstValue);
        entry.setAttributeType(0, 3);
        entry.setAttributeName(7, "Last");
        entry.setAttributeValue(7, "8");
        entry.setAttributeType(7, 3);
        ASSERT_TRUE(entry.store()) << code;
    }
    DamEvd41DlgC* openCodeList()
    {
        application = callDataManager();
        press(digitKey(4));
        return dialogAs<DamEvd41DlgC>();
    }
    // The command a field issues when its text is confirmed, handled by the dialog.
    static void confirm(DialogAdgC& dialog, AdgetC& field)
    {
        // The dialog gets the address of the pointer, so it can replace or clear the command.
        // Whatever is left in the slot afterwards is deleted here, and deleting null does nothing.
        CommandC* slot = new UserCmdC(CommandC::User, 0);
        slot->setTarget(&field);
        dialog.handleCommand(&slot);
        delete slot;
    }
    // Writing the text through the reference only changes what the field holds. The lookup needs
    // the field's command, so both steps belong together and in this order.
    static void confirmPattern(DamEvd41DlgC& dialog, const char* pattern)
    {
        dialog.getPatternText() = UIStringC(pattern);
        confirm(dialog, dialog.getPatternField());
    }
    static std::string shown(const DamEvd41DlgC& dialog)
    {
        // The buffer starts zeroed and its size is passed along, so an empty code gives an empty
        // string. 32 bytes leave room for the longest code used here, which has 16 characters.
        char text[32] = {};
        dialog.getCodeText().toAscii(text, sizeof text);
        return text;
    }

    DamApplC* application = nullptr;
};

TEST_F(CodeList, CodesAreBrowsedWrappingAndLookedUpByPattern)
{
    addCode("TREE", "oak tree", "2.5");
    addCode("TRAM", "tram rail");
    addCode("KERB", "kerb stone");
    DamEvd41DlgC* dialog = openCodeList();
    ASSERT_NE(dialog, nullptr);
    // The codes come in the order they were stored, not by the alphabet, which would put KERB
    // first.
    EXPECT_EQ(shown(*dialog), "TREE");
    EXPECT_EQ(dialog->getDescriptionText(), UIStringC("oak tree"));
    EXPECT_EQ(dialog->getAttributeValueText(0), UIStringC("2.5"));
    expectPicture("CodeList.frame.txt");
    press(kPageDown);
    expectPicture("CodeListSecondPage.frame.txt");
    press(kPageDown);

    // The arrows step through the codes while the code field has the focus, so it is focused
    // first. With TREE, TRAM, KERB stored, left from TREE wraps to KERB, right wraps back to TREE,
    // and right again gives TRAM.
    dialog->focusFieldById(DamEvd41DlgC::kCodeFieldId);
    press(kLeft);
    EXPECT_EQ(shown(*dialog), "KERB") << "left on the first shows the last";
    press(kRight);
    EXPECT_EQ(shown(*dialog), "TREE");
    press(kRight);
    EXPECT_EQ(shown(*dialog), "TRAM");

    // TR* matches TREE and TRAM but not KERB. The lookup starts over at the first match, although
    // TRAM was on show before.
    confirmPattern(*dialog, "TR*");
    EXPECT_EQ(shown(*dialog), "TREE");
    dialog->focusFieldById(DamEvd41DlgC::kCodeFieldId);
    // Two steps go from TREE to TRAM and back to TREE. Stepping through the whole list instead of
    // the matches would end on KERB.
    press(kRight);
    press(kRight);
    EXPECT_EQ(shown(*dialog), "TREE") << "two matches wrap";
    confirmPattern(*dialog, "KERB");
    dialog->focusFieldById(DamEvd41DlgC::kCodeFieldId);
    press(kRight);
    EXPECT_EQ(shown(*dialog), "KERB") << "a single match does not step";

    // The recorded boxes pile up over a test, so they are cleared to compare only what the next
    // step shows.
    boxes.shown.clear();
    confirmPattern(*dialog, "NONE");
    EXPECT_EQ(boxes.shown, std::vector<int>{kNoMatchBox});
    // A pattern without a match does not leave the dialog empty: it is set back to * and the full
    // list is shown from its first code.
    EXPECT_EQ(dialog->getPatternText(), UIStringC("*"));
    EXPECT_EQ(shown(*dialog), "TREE");

    pressSoftKey(DamEvd41DlgC::kLeaveKey);
    EXPECT_EQ(root().topApplication(), host) << "the data manager is left";
}

TEST_F(CodeList, AnEmptyListShowsNothingToEditOrDelete)
{
    DamEvd41DlgC* dialog = openCodeList();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(*dialog), "");
    pressSoftKey(DamEvd41DlgC::kEditKey);
    pressSoftKey(DamEvd41DlgC::kDeleteKey);
    // Each key shows its own box, so two are expected, and neither the editor nor the delete
    // question opens.
    EXPECT_EQ(boxes.shown, (std::vector<int>{kNoDataFoundBox, kNoDataFoundBox}));
    EXPECT_EQ(topId(), DamEvd41DlgC::kDialogId);
}

TEST_F(CodeList, ACodeIsDeletedAfterTheQuestionAndTakesTheCurrentCodeWithIt)
{
    addCode("TREE", "oak tree");
    addCode("KERB", "kerb stone");
    FSCodelistC tree;
    CodingStateC* coding = CodingStateC::getInstance();
    {
        // This entry is never stored; it shares only the code text TREE with the stored record.
        // The attribute name is set so that the test can see it go when the code is deleted.
        FSCodelistC entry;
        entry.setCode("TREE");
        entry.setAttributeName(0, "Width");
        coding->loadFromCodelistEntry(entry);
    }
    DamEvd41DlgC* dialog = openCodeList();
    ASSERT_NE(dialog, nullptr);
    // Answer 0 declines and 1 agrees. After the declined question both records must still be there
    // and no deleted box may follow.
    boxes.answers = {0};
    pressSoftKey(DamEvd41DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDeleteQuestion});
    EXPECT_EQ(storedCodelistKeys(FSCodelistC::kItemType, false).size(), 2u) << "declined";

    boxes.shown.clear();
    boxes.answers = {1};
    pressSoftKey(DamEvd41DlgC::kDeleteKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{kDeleteQuestion, kDeletedBox}));
    EXPECT_EQ(storedCodelistKeys(FSCodelistC::kItemType, false).size(), 1u);
    EXPECT_EQ(shown(*dialog), "KERB") << "looked up again";
    EXPECT_STREQ(coding->getCode(), "") << "the current code was the deleted one";
    // Clearing the code alone would not be enough: the attribute name Width must also give way to
    // the text that UIStringC makes from 52.
    EXPECT_EQ(UIStringC(coding->getAttributeName(0)), UIStringC(52));

    // The code on show is now KERB while the coding state holds OTHER, so this deletion must not
    // touch the coding state.
    coding->setFreeCode("OTHER", true);
    boxes.answers = {1};
    pressSoftKey(DamEvd41DlgC::kDeleteKey);
    EXPECT_STREQ(coding->getCode(), "OTHER") << "another code leaves the coding alone";
}

TEST_F(CodeList, TheFirstCodeMakesTheListAndTheNextFreeCodeIsProposed)
{
    ASSERT_NE(openCodeList(), nullptr);
    pressSoftKey(DamEvd41DlgC::kNewKey);
    auto* editor = dialogAs<DamEvd42DlgC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEditMode());
    expectPicture("CodeEditor.frame.txt");

    pressSoftKey(DamEvd42DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kInvalidCodeBox}) << "an empty code is no code";

    // P10 is stored while the editor is already open, then removed again with all the lists below.
    // When P9 is saved P10 is therefore free and can be proposed.
    addCode("P10", "taken");
    boxes.shown.clear();
    editor->getCodeText() = UIStringC("P9");
    confirm(*editor, editor->getCodeField());
    editor->getAttributeValueText(0) = UIStringC("4?");
    confirm(*editor, editor->getValueField(0));
    // Stored codes exist, so no list is made here; a fresh list is made by the first code.
    FSCodelistC::deleteAllCodeLists();
    // With no list left, this save has to make one before the code can go in: exactly one name
    // record appears, its number becomes the current one, and P9 is the only code in it.
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kSavedBox});
    const auto names = storedCodelistKeys(FSCodelistNameC::kItemType, false);
    ASSERT_EQ(names.size(), 1u);
    FSCodelistNameC name;
    ASSERT_TRUE(name.load(names.front()));
    EXPECT_STREQ(name.getName(), "Torvex");
    EXPECT_EQ(getCurrentCodelistNumber(), 1000);
    ASSERT_EQ(storedCodelistKeys(FSCodelistC::kItemType, false).size(), 1u);
    FSCodelistC stored;
    ASSERT_TRUE(stored.load(storedCodelistKeys(FSCodelistC::kItemType, false).front()));
    EXPECT_STREQ(stored.getCode(), "P9");
    EXPECT_EQ(stored.getAttributeMode(0), 2) << "a value holding ? is mandatory";
    // Counting up carries into a new digit, from P9 to P10. The proposal is not stored yet, so the
    // editor counts as changed, which is why ESC asks further down.
    EXPECT_EQ(editor->getCodeText(), UIStringC("P10"));
    EXPECT_TRUE(editor->isChanged());

    // Saving P10 would propose P11, which now exists, so the search goes on to P12. The editor
    // stays open for the next code.
    addCode("P11", "taken");
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    EXPECT_EQ(editor->getCodeText(), UIStringC("P12")) << "P11 is taken";
    EXPECT_EQ(topId(), DamEvd42DlgC::kDialogId);

    boxes.shown.clear();
    // Declining keeps the editor open with P12 in it; agreeing goes back to the list.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{kTerminateQuestion});
    EXPECT_EQ(topId(), DamEvd42DlgC::kDialogId);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), DamEvd41DlgC::kDialogId);
}

TEST_F(CodeList, ACodeWithoutASuccessorIsNotCountedUp)
{
    ASSERT_NE(openCodeList(), nullptr);
    pressSoftKey(DamEvd41DlgC::kNewKey);
    auto* editor = dialogAs<DamEvd42DlgC>();
    ASSERT_NE(editor, nullptr);
    // The code has 16 characters. Counting its final 9 up to 10 would make 17, so no successor is
    // proposed: the saved code stays in the field and the editor counts as unchanged.
    editor->getCodeText() = UIStringC("ABCDEFGHIJKLMNO9");
    confirm(*editor, editor->getCodeField());
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    EXPECT_EQ(editor->getCodeText(), UIStringC("ABCDEFGHIJKLMNO9"));
    EXPECT_FALSE(editor->isChanged());
    press(kEsc);
    EXPECT_EQ(topId(), DamEvd41DlgC::kDialogId) << "nothing changed: no question";
}

TEST_F(CodeList, ATypedStoredCodeIsReplacedAndAnEditedOneWrittenBackInPlace)
{
    addCode("TREE", "oak tree");
    addCode("KERB", "kerb stone");
    ASSERT_NE(openCodeList(), nullptr);
    pressSoftKey(DamEvd41DlgC::kNewKey);
    auto* editor = dialogAs<DamEvd42DlgC>();
    ASSERT_NE(editor, nullptr);
    // In new mode, confirming a code that is already stored brings up its record instead of
    // refusing it, so the save below replaces that record.
    editor->getCodeText() = UIStringC("KERB");
    confirm(*editor, editor->getCodeField());
    EXPECT_EQ(editor->getDescriptionText(), UIStringC("kerb stone")) << "the stored code is shown";
    editor->getDescriptionText() = UIStringC("granite kerb");
    confirm(*editor, editor->getDescriptionField());
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    // The codes are read in key order. Two entries with KERB still second show that its record was
    // rewritten where it was, neither added a second time nor moved to the end.
    std::vector<std::string> codes;
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
        FSCodelistC code;
        ASSERT_TRUE(code.load(key));
        codes.push_back(std::string(code.getCode()) + " " + code.getDescription());
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"TREE oak tree", "KERB granite kerb"}));

    // Edit mode from the list: the first code.
    boxes.answers = {1};
    press(kEsc);
    ASSERT_EQ(topId(), DamEvd41DlgC::kDialogId);
    pressSoftKey(DamEvd41DlgC::kEditKey);
    // The editor is opened anew after ESC, so its pointer is fetched again and the earlier one is
    // not used any more.
    editor = dialogAs<DamEvd42DlgC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isEditMode());
    EXPECT_EQ(editor->getCodeText(), UIStringC("TREE"));
    boxes.shown.clear();
    // Edit mode treats a stored code differently from new mode: KERB belongs to another record, so
    // it is refused and TREE comes back, rather than KERB being loaded.
    editor->getCodeText() = UIStringC("KERB");
    confirm(*editor, editor->getCodeField());
    EXPECT_EQ(boxes.shown, std::vector<int>{kCodeExistsBox});
    EXPECT_EQ(editor->getCodeText(), UIStringC("TREE")) << "the given code is put back";
    editor->getCodeText() = UIStringC("TREE");
    confirm(*editor, editor->getCodeField());
    editor->getAttributeValueText(0) = UIStringC("3.0");
    confirm(*editor, editor->getValueField(0));
    boxes.shown.clear();
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kSavedBox}) << "its own code is never refused";
    EXPECT_EQ(topId(), DamEvd41DlgC::kDialogId);
    // TREE is still under the first key and holds the new value, so the edited record kept its
    // place.
    FSCodelistC first;
    ASSERT_TRUE(first.load(storedCodelistKeys(FSCodelistC::kItemType, false).front()));
    EXPECT_STREQ(first.getCode(), "TREE");
    EXPECT_STREQ(first.getAttributeValue(0), "3.0");
}

TEST_F(CodeList, TwoHundredCodesOfferNoNewCode)
{
    // The codes C0, C1 and so on are all different and go straight into storage. The new key must
    // already be hidden when the count reaches kMaxCodes, not only beyond it.
    for (int i = 0; i < DamEvd41DlgC::kMaxCodes; ++i) {
        FSCodelistC entry;
        entry.setCode(("C" + std::to_string(i)).c_str());
        ASSERT_TRUE(entry.store());
    }
    DamEvd41DlgC* dialog = openCodeList();
    ASSERT_NE(dialog, nullptr);
    std::uint32_t state = 0;
    dialog->getSoftkeys().getKeyState(DamEvd41DlgC::kNewKey, state);
    EXPECT_EQ(state, LeafAdgC::kHidden);
}

TEST_F(CodeList, AnEditedCodeThatCannotBeWrittenBackShowsTheNotStoredBoxAndStays)
{
    addCode("TREE", "oak tree");
    {
        // The trigger makes SQLite abort every UPDATE on fs_main, while reading still works, so
        // the list and editor open normally and only the write back fails. The block ends the raw
        // access before the dialogs open.
        jobdbtest::RawDb raw(storage.dbFile(FSStorageManagerC::jobFileName(kFSCodeListJobName,
                                                                             FSStorageManagerC::kCodeLists)));
        raw.exec("CREATE TRIGGER refuse BEFORE UPDATE ON fs_main BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
    ASSERT_NE(openCodeList(), nullptr);
    pressSoftKey(DamEvd41DlgC::kEditKey);
    auto* editor = dialogAs<DamEvd42DlgC>();
    ASSERT_NE(editor, nullptr);
    editor->getDescriptionText() = UIStringC("elm");
    confirm(*editor, editor->getDescriptionField());
    boxes.shown.clear();
    pressSoftKey(DamEvd42DlgC::kSaveKey);
    // The editor stays on top after the box, so the user is not sent back to the list as if the
    // code had been saved.
    EXPECT_EQ(boxes.shown, std::vector<int>{6040});
    EXPECT_EQ(topId(), DamEvd42DlgC::kDialogId);
}

} // namespace
