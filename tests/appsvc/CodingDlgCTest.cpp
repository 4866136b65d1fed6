// The coding dialog bases as a measuring dialog uses them: confirmed fields
// come back as the field command aimed at the field, and the dialog turns
// them into the coding state, a box or a call of the coding program.
#include "appsvc/CodingDlgC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appsvc/AppsvcStorage.h"
#include "appsvc/CodelistIterator.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/RootTestSupport.h"
#include "appsvc/SurveyHandIns.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "transfer/CodingApplC.h"
#include "ui/widgets/BusyAnimation.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/WidgetFactoryC.h"

namespace {

constexpr std::int16_t kDialogId = 2600;
constexpr int kNoCodelistBox = 9165;
constexpr int kFixedAttributeBox = 9160;

// A dialog whose widget holds only the code entry field, so that it can take the focus.
class EntryFieldDialog : public CodingDlgC {
public:
    using CodingDlgC::CodingDlgC;
    // Closing in the destructor body makes the call run while the dialog, which its widget uses as
    // adapter, is still whole.
    ~EntryFieldDialog() override { close(); }
    // Builds the widget tree by hand: one page with one field, bound to the code entry field by
    // both its id and its adapter. The page is shown after setWidget has attached the finished
    // tree to the dialog.
    int open() override
    {
        auto* dialog = new DialogWdgC();
        auto* page = new PageWdgC();
        LeafWdgC* field = WidgetFactoryC::newFieldOfKind(6);
        field->setAdapterId(getCodeEntryField().getId());
        field->setAdapter(&getCodeEntryField());
        field->setOrder(LeafWdgC::kEnterOrder, 1);
        page->addField(field);
        dialog->addPage(page);
        dialog->setAdapter(this);
        setWidget(dialog);
        dialog->showPage(0);
        return 1;
    }
};

class CodingDialog : public appsvctest::StorageTest {
protected:
    void SetUp() override
    {
        StorageTest::SetUp();
        // The hints are texts of the English package.
        ASSERT_TRUE(language_.load()) << "english.lay is not built";
        // The event queue is shared between tests, and some tests take or count posted events, so
        // leftovers would spoil their result.
        EventQueueC::getInstance().clear();
        resetState();
    }
    void TearDown() override
    {
        EventQueueC::getInstance().clear();
        resetState();
        // A quick code searches under the busy indicator, whose thread draws through the fake services.
        destroyBusyAnimation();
        appsvctest::EnglishPackage::unload();
        StorageTest::TearDown();
    }
    // The coding state is a singleton and outlives a test. Attribute modes, code data, search
    // pattern, pending marks and the codelist iterator are therefore put back both before and
    // after each test.
    static void resetState()
    {
        CodingStateC& state = *CodingStateC::getInstance();
        FSCodelistC defaults;
        setDefaultCodeAttributes(defaults);
        state.takeAttributeModes(defaults);
        state.loadFromCodelistEntry(defaults);
        state.setSearchPattern("");
        state.setCodePending(false);
        state.setPlainCodeTyped(false);
        clearQuickCodePending();
        resetCodelistIterator();
    }
    // Stores one entry that starts from the default attributes. The code id and the type and value
    // of attribute 0 can be chosen; the defaults serve tests that do not depend on them.
    void addCode(const char* code, std::int16_t codeId = -1, int type0 = 3, const char* value0 = "")
    {
        FSCodelistC entry;
        setDefaultCodeAttributes(entry);
        entry.setCode(code);
        entry.setDescription("from list");
        entry.setCodeId(codeId);
        entry.setAttributeType(0, type0);
        entry.setAttributeValue(0, value0);
        ASSERT_TRUE(entry.store());
    }
    // Confirms the field with the given text, as its editor and the page would.
    static std::unique_ptr<CommandC> confirm(LiteCodingDlgC& dialog, StringAdgC& field, UIStringC& text,
                                             const char* typed)
    {
        // The text must be in place before the command is handled, since the command carries only
        // its target field and the dialog finds the typed text behind that field.
        text = UIStringC(typed);
        CommandC* command = dialog.getFieldCommand().clone();
        command->setTarget(&field);
        dialog.handleCommand(&command);
        // handleCommand may swap the command through the pointer, so ownership is taken
        // afterwards, of whatever it left there. A caller that ignores the result frees it at
        // once.
        return std::unique_ptr<CommandC>(command);
    }
    // Gives the mode in which the command calls the coding program. Null, another kind of command
    // or another operation gives 0, so a test can expect 0 for "no call".
    static int calledMode(const CommandC* command)
    {
        const auto* call = dynamic_cast<const ApplCmdC*>(command);
        const auto* coding = call != nullptr ? dynamic_cast<CodingApplC*>(call->getApplication()) : nullptr;
        return coding != nullptr && call->getOperation() == ApplCmdC::Call ? coding->getMode() : 0;
    }
    static std::string narrow(const UIStringC& text)
    {
        char buffer[UIStringC::kCapacity + 1] = {};
        text.toAscii(buffer, sizeof buffer);
        return buffer;
    }
    CodingStateC& state() { return *CodingStateC::getInstance(); }

    appsvctest::EnglishPackage language_;
};

} // namespace

TEST_F(CodingDialog, CodeEntryGivesAFreeCodeAListSearchOrTheCodeSelection)
{
    // Both codes start with A, so "A*" below finds entries and "B*" finds none.
    addCode("ALPHA");
    addCode("ASH");
    CodingDlgC dialog(kDialogId, 107, kDialogId);
    EXPECT_EQ(state().getProgramId(), 107);

    // The steps share one dialog and one state, so each starts from what the one before left
    // behind.
    auto command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "A12");
    EXPECT_STREQ(state().getCode(), "A12");
    EXPECT_STREQ(state().getDescription(), "");
    EXPECT_EQ(narrow(dialog.getAttributeValueText(0)), "");
    EXPECT_TRUE(state().isCodePending());
    EXPECT_TRUE(state().wasPlainCodeTyped());
    EXPECT_EQ(narrow(dialog.getHintText()), "Code, * for code list");
    EXPECT_EQ(calledMode(command.get()), 0) << "a plain code does not open the coding program";

    // An empty entry takes back the code typed before it, including its pending mark.
    command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "");
    EXPECT_FALSE(state().isCodePending());
    EXPECT_FALSE(state().hasCode());
    EXPECT_EQ(narrow(dialog.getCodeText()), "");

    command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "A*");
    EXPECT_EQ(calledMode(command.get()), 1);
    EXPECT_STREQ(state().getSearchPattern(), "A*");
    EXPECT_TRUE(dialog.isReturningFromCoding());
    EXPECT_TRUE(boxes.shown.empty());

    // A pattern without a match still opens the coding program in mode 1, but shows the box once
    // and drops the pattern.
    command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "B*");
    EXPECT_EQ(calledMode(command.get()), 1);
    EXPECT_STREQ(state().getSearchPattern(), "") << "the coding program opens on the whole list";
    EXPECT_EQ(boxes.count(kNoCodelistBox), 1);

    // Being opened again ends the wait for the coding program that the list searches began.
    dialog.onOpened();
    EXPECT_FALSE(dialog.isReturningFromCoding());
}

TEST_F(CodingDialog, WithoutTheSurveyHandInsTheCodeSelectionBeepsAndDoesNotStart)
{
    const SurveyHandInsT* installed = surveyHandIns();
    ASSERT_NE(installed, nullptr) << "the root hands the survey hand-ins in when it is built";
    // Puts the hand-ins back when the test ends, even if an assertion leaves it early; otherwise
    // later tests would run without them.
    struct Restore {
        const SurveyHandInsT* handIns;
        ~Restore() { setSurveyHandIns(handIns); }
    } restore{installed};
    setSurveyHandIns(nullptr);
    addCode("ALPHA");
    CodingDlgC dialog(kDialogId, 107, kDialogId);
    // Set to zero after the dialog is built, so the count covers the confirmation alone.
    fake.alarmBeeps = 0;

    auto command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "A*");
    EXPECT_EQ(calledMode(command.get()), 0);
    EXPECT_NE(dynamic_cast<NopCmdC*>(command.get()), nullptr);
    EXPECT_EQ(fake.alarmBeeps, 1);
    EXPECT_FALSE(dialog.isReturningFromCoding()) << "nothing was called that could return";

    // The same input now succeeds on the same dialog, which shows that the refused attempt left
    // nothing behind that blocks a later one.
    setSurveyHandIns(installed);
    command = confirm(dialog, dialog.getCodeEntryField(), dialog.getCodeEntryText(), "A*");
    EXPECT_EQ(calledMode(command.get()), 1);
    EXPECT_TRUE(dialog.isReturningFromCoding());
}

TEST_F(CodingDialog, ListSearchShowsTheEntryAndItsPosition)
{
    addCode("POLE");
    addCode("TREE", 7);
    addCode("WALL");
    CodingDlgC dialog(kDialogId, kDialogId);
    dialog.updateCodingFields();
    // Filling the fields before a search gives the baseline for the positions below.
    EXPECT_EQ(narrow(dialog.getPositionText()), "0/0") << "no current entry";

    // The search narrows the list to the one match, hence position 1/1 although three codes are
    // stored.
    EXPECT_EQ(dialog.searchCodelist("TREE"), 1);
    dialog.updateCodingFields();
    EXPECT_EQ(narrow(dialog.getCodeText()), "TREE");
    EXPECT_EQ(narrow(dialog.getDescriptionText()), "from list");
    EXPECT_EQ(narrow(dialog.getCodeIdText()), "07");
    EXPECT_EQ(narrow(dialog.getSelectionItemText()), "TREE");
    ASSERT_NE(dialog.getCodelistField().getSelectedText(), nullptr);
    EXPECT_EQ(narrow(*dialog.getCodelistField().getSelectedText()), "TREE");
    EXPECT_EQ(narrow(dialog.getPositionText()), "1/1");
    EXPECT_EQ(narrow(dialog.getHintText()), "< > choose from code list");

    // Stepping through the whole list by the list field's keys.
    EXPECT_EQ(dialog.searchCodelist(""), 3);
    CommandC* command = dialog.getFieldCommand().clone();
    command->setTarget(&dialog.getCodelistField());
    KeyEvtC right(22, KeyEvtC::kNoCharacter);
    // The mark is cleared first so that the check after the key proves that the key itself set it.
    state().setCodePending(false);
    dialog.handleCodingKeys(&right, &command);
    // The key handling may have replaced the command, so the one now behind the pointer is
    // deleted.
    delete command;
    EXPECT_EQ(narrow(dialog.getCodeText()), "TREE");
    EXPECT_EQ(narrow(dialog.getPositionText()), "2/3");
    EXPECT_TRUE(state().isCodePending());

    EXPECT_EQ(dialog.searchCodelist("NONE"), 0);
    // A count of one also shows that the successful searches above brought up no box.
    EXPECT_EQ(boxes.count(kNoCodelistBox), 1);
}

TEST_F(CodingDialog, CodeIdMustBeOneToNinetyNineAndFree)
{
    addCode("TREE", 7);
    CodingDlgC dialog(kDialogId, kDialogId);
    // The rows test both ends of the range 1 to 99. A number outside it is blanked with a beep,
    // while 7, already used by TREE, is blanked without one; 5 is shown with two digits as "05".
    struct Case {
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {{"0", "", 1}, {"100", "", 1}, {"5", "05", 0}, {"7", "", 0}, {"99", "99", 0}};
    for (const Case& c : cases) {
        fake.alarmBeeps = 0;
        state().setCodePending(false);
        confirm(dialog, dialog.getCodeIdField(), dialog.getCodeIdText(), c.typed);
        EXPECT_EQ(narrow(dialog.getCodeIdText()), c.shown) << c.typed;
        EXPECT_EQ(fake.alarmBeeps, c.beeps) << c.typed;
        // The mark is expected in each row, so a refused id leaves a code pending as well.
        EXPECT_TRUE(state().isCodePending()) << c.typed;
    }
    confirm(dialog, dialog.getDescriptionField(), dialog.getDescriptionText(), "a description too long for 16");
    // The description is cut after 16 characters, in the middle of the word "too".
    EXPECT_STREQ(state().getDescription(), "a description to");
}

TEST_F(CodingDialog, AttributeValuesAreCheckedByTypeAndMode)
{
    addCode("REAL", -1, 2, "4.5");
    addCode("INT", -1, 1, "12");
    CodingDlgC dialog(kDialogId, kDialogId);
    // A refused value beeps and the field returns to the list value. Type 2 takes one decimal
    // point and a leading sign, so "-1.5" passes but "1.2.3" and "1-5" fail; type 1 refuses the
    // point. An empty text is accepted and clears the value.
    struct Case {
        const char* code;
        const char* typed;
        const char* kept;
        int beeps;
    } cases[] = {
        {"REAL", "1.2.3", "4.5", 1}, {"REAL", "-1.5", "-1.5", 0}, {"REAL", "1-5", "4.5", 1},
        {"INT", "+12", "+12", 0},    {"INT", "1.5", "12", 1},     {"INT", "", "", 0},
    };
    for (const Case& c : cases) {
        // Searching again in each row reloads the list value; without it the "-1.5" accepted in
        // the second row would still stand when the third expects "4.5".
        dialog.searchCodelist(c.code);
        dialog.updateCodingFields();
        fake.alarmBeeps = 0;
        auto command = confirm(dialog, dialog.getAttributeValueField(0), dialog.getAttributeValueText(0), c.typed);
        EXPECT_STREQ(state().getAttributeValue(0), c.kept) << c.code << " " << c.typed;
        EXPECT_EQ(narrow(dialog.getAttributeValueText(0)), c.kept) << c.code << " " << c.typed;
        EXPECT_EQ(fake.alarmBeeps, c.beeps) << c.code << " " << c.typed;
    }
}

TEST_F(CodingDialog, FixedAttributeKeepsTheListValueAndAskedAttributeLosesItsMarks)
{
    FSCodelistC entry;
    setDefaultCodeAttributes(entry);
    entry.setCode("FIX");
    entry.setAttributeValue(0, "A");
    // Attribute 0 gets mode 1, the fixed one that refuses other values; attribute 1 gets mode 2,
    // which asks for a value. The steps below need both.
    entry.setAttributeMode(0, 1);
    entry.setAttributeMode(1, 2);
    ASSERT_TRUE(entry.store());
    CodingDlgC dialog(kDialogId, kDialogId);
    dialog.searchCodelist("FIX");
    state().takeAttributeModes(entry);
    dialog.updateCodingFields();

    confirm(dialog, dialog.getAttributeValueField(0), dialog.getAttributeValueText(0), "B");
    EXPECT_EQ(boxes.count(kFixedAttributeBox), 1);
    // No reset is needed before this count, because the fake services are new for each test.
    EXPECT_EQ(fake.alarmBeeps, 1);
    EXPECT_EQ(narrow(dialog.getAttributeValueText(0)), "A");
    EXPECT_STREQ(state().getAttributeValue(0), "A");

    // Confirming the list field of a code that still asks for a value opens the coding program.
    CommandC* command = dialog.getFieldCommand().clone();
    command->setTarget(&dialog.getCodelistField());
    dialog.handleCommand(&command);
    EXPECT_EQ(calledMode(command), 2);
    delete command;

    // Each mark becomes a blank, so the value keeps its three characters. This step comes last
    // because it ends mode 2 of attribute 1, which the call of the coding program above depends
    // on.
    confirm(dialog, dialog.getAttributeValueField(1), dialog.getAttributeValueText(1), "?x!");
    EXPECT_STREQ(state().getAttributeValue(1), " x ");
    EXPECT_FALSE(state().isAttributeMode2(1));
}

TEST_F(CodingDialog, PassiveDialogWithoutMatchClosesWithResultThree)
{
    // With true as the last argument, a search without a match still shows the box, but the dialog
    // then ends itself: the command comes back as a dialog command and the result word says that
    // there is no code.
    CodingDlgC dialog(kDialogId, kDialogId, true);
    auto command = confirm(dialog, dialog.getCodeField(), dialog.getCodeText(), "NONE");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Dlg);
    EXPECT_EQ(dialog.getResultWord(), LiteCodingDlgC::kResultNoCode);
    EXPECT_EQ(boxes.count(kNoCodelistBox), 1);
}

TEST_F(CodingDialog, QuickCodingNeedsTheFeatureAndTheFocusOfTheEntryField)
{
    {
        // This dialog lives in its own block so that it is gone before the next one is built; the
        // first dialog alive is the active one.
        CodingDlgC dialog(kDialogId, kDialogId);
        // Starts as null; the refused toggle puts a do-nothing command there, which the test must
        // delete.
        CommandC* command = nullptr;
        dialog.toggleQuickCoding(&command);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->getType(), CommandC::Nop);
        delete command;
        EXPECT_FALSE(dialog.isQuickCodingOn()) << "no quick-coding feature";

        // The feature is switched on for the same dialog, so the missing widget is the one
        // obstacle left.
        fake.properties.insert(100);
        dialog.toggleQuickCoding(nullptr);
        EXPECT_FALSE(dialog.isQuickCodingOn()) << "without a widget the field cannot take the focus";
        EXPECT_FALSE(dialog.getCodeEntryField().isReadOnly());
        EXPECT_TRUE(boxes.shown.empty());
    }
    EntryFieldDialog dialog(kDialogId, kDialogId);
    ASSERT_EQ(dialog.open(), 1);
    dialog.toggleQuickCoding(nullptr);
    EXPECT_TRUE(dialog.isQuickCodingOn());
    EXPECT_TRUE(dialog.getCodeEntryField().isReadOnly());
    dialog.toggleQuickCoding(nullptr);
    EXPECT_FALSE(dialog.isQuickCodingOn());
    EXPECT_FALSE(dialog.getCodeEntryField().isReadOnly());
    // Switching on shows 9200 and switching off 9205, once each and in that order; the failed
    // attempts add nothing.
    EXPECT_EQ(boxes.shown, (std::vector<int>{9200, 9205}));
}

TEST_F(CodingDialog, QuickCodeHelperLivesWhileOnTopAndPostsAPendingRecordingOnce)
{
    fake.properties.insert(100);
    addCode("TREE", 7);
    // This text names the job that the next line creates.
    fake.sysTexts[913] = "JOB1";
    makeJob("JOB1");
    EntryFieldDialog dialog(kDialogId, 107, kDialogId);
    ASSERT_EQ(dialog.open(), 1);
    dialog.onOpened();
    ASSERT_NE(dialog.getQuickCodeHelper(), nullptr);
    dialog.toggleQuickCoding(nullptr);
    ASSERT_TRUE(dialog.isQuickCodingOn());

    // Two digits down the chain (the read-only entry field, the dialog's keys) choose code id 7
    // and post measure-and-record.
    for (std::uint32_t key : {1u, 8u}) {
        // The key code is one above the digit: 1 stands for 0 and 8 for 7, so the two keys spell
        // 07.
        KeyEvtC digit(key, KeyEvtC::kNoCharacter);
        CommandC* command = nullptr;
        dialog.handleEvent(&digit, &command);
        ASSERT_NE(command, nullptr);
        delete command;
    }
    EXPECT_STREQ(state().getCode(), "TREE");
    // take removes the event from the queue and hands it to the test, so the count at the end sees
    // only what is posted later.
    std::unique_ptr<EventC> posted(EventQueueC::getInstance().take());
    ASSERT_NE(KeyEvtC::fromEvent(posted.get()), nullptr);
    EXPECT_EQ(KeyEvtC::fromEvent(posted.get())->getKeyCode(), 26u);

    dialog.onClosing();
    EXPECT_EQ(dialog.getQuickCodeHelper(), nullptr);
    // A quick code that went to the coding program records when the dialog is back on top.
    FSCodelistC asks;
    setDefaultCodeAttributes(asks);
    // This entry has id 8 and an attribute in mode 2, so choosing it calls the coding program
    // instead of recording at once.
    asks.setCode("ASK");
    asks.setCodeId(8);
    asks.setAttributeMode(0, 2);
    ASSERT_TRUE(asks.store());
    // A separate helper works here because the dialog dropped its own on closing; the pending
    // recording reaches the dialog through shared state.
    QuickCodeHelperC helper;
    CommandC* command = nullptr;
    for (std::uint32_t key : {1u, 9u}) {
        KeyEvtC digit(key, KeyEvtC::kNoCharacter);
        // Frees the command of the previous key; on the first pass it is null and deleting it does
        // nothing.
        delete command;
        command = nullptr;
        helper.handleKey(&digit, &command, nullptr, 107);
    }
    EXPECT_EQ(calledMode(command), 2);
    delete command;
    // The dialog is opened twice, but one event is expected: the first opening uses up the pending
    // recording, and the second finds none.
    dialog.onOpened();
    dialog.onClosing();
    dialog.onOpened();
    EXPECT_EQ(EventQueueC::getInstance().count(), 1);
}

TEST_F(CodingDialog, FirstDialogIsTheActiveOneUntilDestroyed)
{
    // Held by pointer so that it can be destroyed while the second dialog is still alive.
    auto first = std::make_unique<CodingDlgC>(kDialogId, kDialogId);
    LiteCodingDlgC second(2700, 2700);
    EXPECT_EQ(getActiveCodingDialog(), first.get());
    first->getCodeText() = UIStringC("FENCE");
    // The call names no dialog; it reaches the first one through the active-dialog record.
    clearActiveCodeField();
    EXPECT_TRUE(first->getCodeText().isEmpty());
    first.reset();
    // The second dialog still exists but does not move up, so no dialog is active now.
    EXPECT_EQ(getActiveCodingDialog(), nullptr);
}
