// The registry and the adapter bases: registration, validity, display states
// and focus exclusion, the editing keys of an editable field, and what a dialog
// does when the registry is full.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

#include "../widgets/FrameworkTestSupport.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/RegistryC.h"

using namespace uitest;

namespace {

// The adapter ids match the three fields of the fixture below, and 600 matches its dialog. Enter
// order and arrow order are both 601, 602, 603, so either kind of key visits the fields from top
// to bottom.
const char* kLayout = R"(
dialog 600
page
  field StringWdgC adapter=601 at=0,0 enter=1 arrow=1
  field StringWdgC adapter=602 at=0,16 enter=2 arrow=2
  field StringWdgC adapter=603 at=0,32 enter=3 arrow=3
)";

// An editor that records what it was handed.
class RecordingEditor : public EditorIC {
public:
    std::vector<std::uint32_t> keys;
    int updates = 0;
    bool refused = false;
    bool isEntryRefused() const override { return refused; }
    int handleEvent(CommandC*&, KeyEvtC* event) override
    {
        // An absent event is recorded as 0, so the call still leaves a trace in the list.
        keys.push_back(event != nullptr ? event->getKeyCode() : 0);
        return 1;
    }
    // The same text whatever keys arrived. It differs from the field's starting "value", which
    // shows whether an entry was taken.
    void getText(UIStringC& text) const override { text = UIStringC("edited"); }
    void getRawText(UIStringC& text) const override { getText(text); }
    int getLength() const override { return 6; }
    int getInputClass() const override { return kAlphanumeric; }
    void setInsertMode(bool) override {}
    bool isInsertMode() const override { return false; }
    bool isAtSegmentEnd() const override { return false; }
    int getCursor() const override { return 0; }
    void update() override { ++updates; }
    bool isValid() const override { return true; }
    void putChar(char) override {}
    void insertBlank() override {}
    void insertChar(char) override {}
    void onRedraw() override {}
    bool isEmpty() const override { return false; }
    bool isAtLastCell() const override { return false; }
    bool isAtFirstCell() const override { return true; }
    void clear(CommandC*&) override {}
    int setCursorTo(const char*) override { return 0; }
    int setCursor(int) override { return 0; }
    int setCursorInRegion(int) override { return 0; }
    int moveCursor(int) override { return 0; }
    int moveCursorInRegion(int) override { return 0; }
    signed char charAt(int) const override { return 0; }
    signed char charAtCursor() const override { return 0; }
};

// An editable field whose edit opens a recording editor and whose accept takes its text.
class EditField : public LeafEdAdgC {
public:
    EditField(std::int16_t id) : LeafEdAdgC(6, id, 10) { setUIText(UIStringC("value")); }
    const UIStringC* getText(LeafWdgC*) override { return &getUIText(); }
    bool beginEdit(EdCmdC* command) override
    {
        // The editor and the edited adapter are in place before the base class continues with the
        // edit. A new editor is made for each edit, so flags set on an earlier one do not carry
        // over.
        editor = new RecordingEditor();
        setCurrentEditor(editor);
        setEditedAdapter(this);
        return LeafEdAdgC::beginEdit(command);
    }
    bool commitEdit(EdCmdC* command) override
    {
        UIStringC text;
        // The text has to be read before closeEditor() ends the editor's life as the current one.
        getCurrentEditor()->getText(text);
        if (takes) {
            setUIText(text);
        }
        closeEditor();
        // The base class call stands first so that it runs for a refused entry too; takes then
        // turns the result into false.
        return LeafEdAdgC::commitEdit(command) && takes;
    }
    bool cancelEdit(EdCmdC* command) override
    {
        // Closes without reading the text, which is why a cancelled field keeps its value.
        closeEditor();
        return LeafEdAdgC::cancelEdit(command);
    }
    // Refers to the editor of the latest edit and is meant for use while that edit is open; the
    // field does not own it.
    RecordingEditor* editor = nullptr;
    bool takes = true;
};

std::uint8_t eventMask()
{
    std::uint8_t mask = 0;
    getEventSourceMask(mask);
    return mask;
}

// Runs a command the way the loop does: execute, then delete.
void run(CommandC* command)
{
    if (command != nullptr) {
        command->execute();
        delete command;
    }
}

class AdapterBases : public ::testing::Test {
protected:
    // The current editor and the event mask outlive a test, so both are put back here. The body
    // runs before the members are destroyed, while the dialog and its fields still exist.
    ~AdapterBases() override
    {
        closeEditor();
        setEventSourceMask(0xFF);
    }
    CommandC* press(std::uint32_t code)
    {
        KeyEvtC event(code, 0);
        CommandC* command = nullptr;
        // Goes in through the dialog's widget, so focus rules apply, whereas a direct call to a
        // field's handleEvent bypasses them. The caller owns the result; deleting a null one is
        // fine.
        dialog.getDialogWidget()->handleEvent(&event, &command);
        return command;
    }
    PageWdgC* page() { return dialog.getDialogWidget()->getCurrentPage(); }

    // Order matters: members are destroyed from the bottom up, so the fields go first, then the
    // dialog, and the language and services outlive them all.
    FakeServices services;
    TestLanguage language{kLayout};
    UserDialogAdgC dialog{600, 0};
    TextFieldAdg first{601, "first"};
    EditField second{602};
    TextFieldAdg third{603, "third"};
};

} // namespace

TEST(Registry, KeepsOneEntryPerIdAndTheOrderOfTheOthersOnRemoval)
{
    RegistryC registry;
    TextFieldAdg a(2, "a"), b(2, "b"), c(2, "c"); // id 2: not in the global registry
    EXPECT_EQ(registry.add(&a, 11), 1);
    // Repeating a known pair reports success but adds no second entry; the count stays 1.
    EXPECT_EQ(registry.add(&a, 11), 1) << "the same pair again";
    EXPECT_EQ(registry.getCount(), 1);
    EXPECT_EQ(registry.add(&b, 11), 0) << "another adapter under a taken id";
    EXPECT_EQ(registry.add(&b, 2), 0) << "id 2 is never registered";
    EXPECT_EQ(registry.add(&b, -5), 0);
    EXPECT_EQ(registry.add(nullptr, 12), 0);
    EXPECT_EQ(registry.add(&b, 12), 1);
    EXPECT_EQ(registry.add(&c, 13), 1);
    // The result is the id the adapter was registered under, 11, not its own id 2. For an adapter
    // that is not found the result is 1.
    EXPECT_EQ(registry.removeAdapter(&a), 11);
    // Three accepted entries minus one: the refused calls above left nothing behind.
    EXPECT_EQ(registry.getCount(), 2);
    EXPECT_EQ(registry.find(12), &b);
    EXPECT_EQ(registry.find(13), &c);
    EXPECT_EQ(registry.removeAdapter(&a), 1) << "not registered any more";
    EXPECT_EQ(registry.removeById(13), &c);
    EXPECT_EQ(registry.removeById(13), nullptr);
    EXPECT_FALSE(registry.isEmpty());
}

TEST(Registry, FindsWhatAChurnOfAddsAndRemovalsLeft)
{
    // Runs of neighbouring ids, as dialogs number their fields, and far ones,
    // added and removed at random up to a full registry; every id is looked up after each step.
    RegistryC registry;
    std::vector<std::unique_ptr<TextFieldAdg>> adapters;
    for (int i = 0; i < 8; ++i) {
        adapters.push_back(std::make_unique<TextFieldAdg>(2, "x"));
    }
    std::vector<std::int16_t> ids;
    for (int id = 0; id < 600; ++id) {
        // The first 300 ids run from 800 to 1099. The others are multiples of 256 below 32000,
        // which fits 16 bits; they repeat after 125 values, so some ids are simply drawn more
        // often.
        ids.push_back(static_cast<std::int16_t>(id < 300 ? 800 + id : 1024 * (id - 299) % 32000));
    }
    std::map<std::int16_t, AdgetC*> model;
    // The fixed seed gives the same sequence in each run, so a step number in a failure message
    // can be reproduced.
    std::mt19937 random(64);
    for (int step = 0; step < 6000; ++step) {
        const std::int16_t id = ids[random() % ids.size()];
        AdgetC* adapter = adapters[random() % adapters.size()].get();
        // About two steps in three add and one removes, so the registry tends to grow towards its
        // capacity.
        if (random() % 3 != 0) {
            const bool fits = model.count(id) == 0 && static_cast<int>(model.size()) < RegistryC::kCapacity;
            // Success is expected for a free id with room left, or for the very pair already
            // present. model[id] is read after the count check because the operator would
            // otherwise insert an empty entry and falsify the model's size.
            const int expected = fits || (model.count(id) != 0 && model[id] == adapter) ? 1 : 0;
            ASSERT_EQ(registry.add(adapter, id), expected) << "step " << step;
            if (fits) {
                model[id] = adapter;
            }
        } else {
            // Removing an absent id must return null; the erase on the model then does nothing, so
            // both sides stay equal.
            AdgetC* present = model.count(id) != 0 ? model[id] : nullptr;
            ASSERT_EQ(registry.removeById(id), present) << "step " << step;
            model.erase(id);
        }
        ASSERT_EQ(registry.getCount(), static_cast<int>(model.size()));
        // The count is compared after each step, the lookup of the whole id list on every
        // fiftieth, starting with step 0.
        if (step % 50 == 0) {
            for (const std::int16_t each : ids) {
                const auto found = model.find(each);
                ASSERT_EQ(registry.find(each), found != model.end() ? found->second : nullptr) << "id " << each;
            }
        }
    }
}

TEST(Registry, AdaptersUnderTheirOwnIdsLeaveInAnyOrder)
{
    // Each adapter under its own id, as adapters register themselves: removing
    // any of them takes its place alone and keeps the others findable.
    RegistryC registry;
    std::vector<std::unique_ptr<TextFieldAdg>> adapters;
    for (std::int16_t id = 31001; id <= 31006; ++id) {
        adapters.push_back(std::make_unique<TextFieldAdg>(id, "own"));
        // Index i holds id 31001 + i, so adapters[2] is 31003. The removals below hit the last,
        // the first and a middle entry.
        ASSERT_EQ(registry.add(adapters.back().get(), id), 1);
    }
    EXPECT_EQ(registry.removeAdapter(adapters[5].get()), 31006) << "the newest";
    EXPECT_EQ(registry.removeAdapter(adapters[0].get()), 31001) << "the oldest";
    EXPECT_EQ(registry.removeAdapter(adapters[2].get()), 31003);
    EXPECT_EQ(registry.removeAdapter(adapters[2].get()), 1) << "not registered any more";
    EXPECT_EQ(registry.getCount(), 3);
    for (const int kept : {1, 3, 4}) {
        EXPECT_EQ(registry.find(static_cast<std::int16_t>(31001 + kept)), adapters[kept].get());
    }
    EXPECT_EQ(registry.find(31003), nullptr);
    TextFieldAdg later(31007, "later");
    // An addition after removals must work with the gaps they left. Three entries plus this one,
    // minus the two removed next, leave 2.
    EXPECT_EQ(registry.add(&later, 31007), 1);
    EXPECT_EQ(registry.removeAdapter(adapters[1].get()), 31002);
    EXPECT_EQ(registry.removeAdapter(&later), 31007);
    EXPECT_EQ(registry.getCount(), 2);
}

TEST(Registry, AFullRegistryRefusesAndReportsInvalid)
{
    RegistryC registry;
    TextFieldAdg adapter(2, "x");
    for (int id = 0; id < RegistryC::kCapacity; ++id) {
        // One adapter may stand under many ids; uniqueness is demanded of the id, not of the
        // adapter.
        ASSERT_EQ(registry.add(&adapter, static_cast<std::int16_t>(id + 10)), 1);
    }
    // isValid() turns false as soon as the last place is taken, before an addition has been
    // refused.
    EXPECT_FALSE(registry.isValid());
    EXPECT_EQ(registry.add(&adapter, 30000), 0);
    EXPECT_EQ(registry.find(30000), nullptr);
}

TEST(AdapterIds, ATakenIdOrAFullRegistryLeavesIdOneAndAnInvalidAdapter)
{
    FakeServices services;
    TextFieldAdg owner(700, "owner");
    // Both adapters live at the same time and claim 700. The first keeps it; the second falls back
    // to id 1, which marks a failed registration.
    TextFieldAdg second(700, "second");
    EXPECT_EQ(second.getId(), 1);
    EXPECT_FALSE(second.isValid());
    EXPECT_TRUE(owner.isValid());
    TextFieldAdg wide(701, "wide");
    wide.setWidth(57);
    EXPECT_FALSE(wide.isValid()) << "a field is at most 56 characters wide";
    // Id 2 asks for no registration, so the adapter stays valid, in contrast to id 1.
    TextFieldAdg none(2, "none");
    EXPECT_EQ(none.getId(), 2);
    EXPECT_TRUE(none.isValid()) << "no id is not a failure";
}

TEST(AdapterIds, ADialogBuiltWhileTheRegistryIsFullCannotBeShown)
{
    FakeServices services;
    TestLanguage language(kLayout);
    std::vector<std::unique_ptr<TextFieldAdg>> filler;
    // Fills the global registry that adapters enter on construction. The loop asks the registry
    // instead of counting, so it ends correctly however many entries exist beforehand.
    for (std::int16_t id = 20000; RegistryC::getInstance().isValid(); ++id) {
        filler.push_back(std::make_unique<TextFieldAdg>(id, "fill"));
    }
    UserDialogAdgC dialog(600, 0);
    EXPECT_EQ(dialog.getId(), 1) << "refused silently, the id becomes 1";
    EXPECT_FALSE(dialog.isValid());
    ApplicationC application;
    EXPECT_FALSE(application.pushDialog(&dialog)) << "no layout 1: the application refuses the dialog";
    EXPECT_EQ(application.topDialog(), nullptr);

    // Destroying one filler frees exactly one place. The refused dialog holds none, so the new
    // dialog can take it under id 600.
    filler.pop_back();
    UserDialogAdgC later(600, 0);
    EXPECT_EQ(later.getId(), 600) << "room again once an adapter is gone";
    ASSERT_TRUE(application.pushDialog(&later));
    // The dialog is declared after the application and destroyed before it, so it is taken off the
    // stack first.
    application.popDialog();
}

TEST_F(AdapterBases, HidingTheFocusedFieldLeavesThePageWithoutFocusUntilItIsShownAgain)
{
    ASSERT_EQ(dialog.open(), 1);
    ASSERT_TRUE(first.hasFocus());
    // Hiding does not pass the focus to the next field: the page is left with none until a field
    // is shown again.
    first.setDisplayState(&dialog, LeafAdgC::kHidden);
    EXPECT_EQ(page()->getFocusedField(), nullptr);
    EXPECT_TRUE(first.isExcluded());
    first.setDisplayState(&dialog, LeafAdgC::kNormal);
    EXPECT_TRUE(first.hasFocus()) << "no field had the focus: the page gives it again";

    delete press(15);
    delete press(21); // a key without a focus rule of its own
    ASSERT_TRUE(second.hasFocus());
    // Here the hidden field is not the focused one, so neither hiding nor showing it may move the
    // focus.
    first.setDisplayState(&dialog, LeafAdgC::kHidden);
    first.setDisplayState(&dialog, LeafAdgC::kNormal);
    EXPECT_TRUE(second.hasFocus()) << "another field holds the focus and keeps it";
}

TEST_F(AdapterBases, ExcludingTheFocusedFieldMovesTheFocusByTheLastKey)
{
    ASSERT_EQ(dialog.open(), 1);
    // Two presses walk from the first field to the third and also leave "down" as the last key,
    // which decides the direction of the next move.
    delete press(20);
    ASSERT_TRUE(second.hasFocus());
    delete press(20);
    ASSERT_TRUE(third.hasFocus());
    dialog.excludeFromFocus(&third);
    EXPECT_TRUE(first.hasFocus()) << "after down: one step forward in arrow order, wrapping";
    // From the first field the focus steps back to the second, since the third is still left out;
    // then the third is included and the step forward lands on it.
    dialog.includeInFocus(&third);
    EXPECT_FALSE(third.isExcluded());
    EXPECT_TRUE(third.hasFocus()) << "back, include, forward: the skipped field is the next one after down";
}

TEST_F(AdapterBases, AReadOnlyEditableFieldIgnoresEveryKey)
{
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    ASSERT_TRUE(second.hasFocus());
    second.setReadOnly(true);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    // The same key opens the editor of a writable field; here it must not even produce a command.
    second.handleEvent(&digit, &command);
    EXPECT_EQ(command, nullptr);
}

TEST_F(AdapterBases, AKeyOpensTheEditorAndEscCancelsIt)
{
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    second.handleEvent(&digit, &command);
    // Yields null for a command that is not an editor command, so the assertion checks the kind as
    // well as the presence.
    auto* open = EdCmdC::fromCommand(command);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->getOperation(), EdCmdC::kHandled) << "handled on the way back";
    EXPECT_NE(getCurrentEditor(), nullptr);
    // 0xFF without bit 0x20 is 0xDF: one source is switched off and the others keep running.
    // Cancelling has to bring the full mask back.
    EXPECT_EQ(eventMask(), 0xDF) << "the measurement source is off while editing";
    delete command;

    KeyEvtC esc(14, 0);
    second.handleEvent(&esc, &command);
    ASSERT_NE(EdCmdC::fromCommand(command), nullptr);
    delete command;
    EXPECT_EQ(getCurrentEditor(), nullptr);
    EXPECT_EQ(eventMask(), 0xFF);
    // The editor would have delivered "edited", so the old text proves that Esc did not take it.
    EXPECT_EQ(second.getUIText(), UIStringC("value"));
}

TEST_F(AdapterBases, AcceptingIssuesACopyOfTheFieldsCommand)
{
    UserCmdC prototype(CommandC::User, 42);
    second.setCommand(&prototype);
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    second.handleEvent(&digit, &command);
    delete command;
    KeyEvtC enter(15, 0);
    second.handleEvent(&enter, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::User);
    EXPECT_EQ(command->getId(), 42);
    // The prototype is a local of the test and stays with the field; the issued command is deleted
    // below, which is why it must be a separate object.
    EXPECT_NE(command, &prototype);
    // The target is the field that issued the command, which the prototype was not given here.
    EXPECT_EQ(command->getTarget(), &second);
    delete command;
    EXPECT_EQ(second.getUIText(), UIStringC("edited"));
    EXPECT_EQ(eventMask(), 0xFF);
}

// An entry the editor refused, or one the field's commit refuses, leaves the value as it was and issues
// no command of the field: nothing acts on an entry that was not taken.
TEST_F(AdapterBases, ARefusedEntryKeepsTheValueAndIssuesNoCommand)
{
    UserCmdC prototype(CommandC::User, 42);
    second.setCommand(&prototype);
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    // The first round lets the editor refuse the entry, the second leaves the refusal to the
    // field's commit. The field and its value carry over, so a wrongly taken text in round one
    // would also show in round two.
    for (const bool byEditor : {true, false}) {
        services.alarms = 0;
        KeyEvtC digit(3, '2');
        CommandC* command = nullptr;
        second.handleEvent(&digit, &command);
        delete command;
        ASSERT_NE(second.editor, nullptr);
        // Opening the edit made a new editor, so the flag has to be set in each round, after the
        // opening key and before Enter.
        second.editor->refused = byEditor;
        second.takes = false;
        KeyEvtC enter(15, 0);
        command = nullptr;
        second.handleEvent(&enter, &command);
        // Null and other command types are both accepted; a User command would mean that the
        // field's own command was issued.
        EXPECT_TRUE(command == nullptr || command->getType() != CommandC::User) << byEditor;
        delete command;
        EXPECT_EQ(second.getUIText(), UIStringC("value")) << byEditor;
        EXPECT_EQ(getCurrentEditor(), nullptr);
        EXPECT_EQ(eventMask(), 0xFF);
        // An editor's refusal sounds the alarm once; a refusal by this field's commit adds none.
        EXPECT_EQ(services.alarms, byEditor ? 1 : 0);
    }
}

TEST_F(AdapterBases, KeysThatHaveNoMeaningWhileEditingBeepAndTheOthersGoToTheEditor)
{
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    second.handleEvent(&digit, &command);
    delete command;
    KeyEvtC user(23, 0);
    // The key is swallowed with a no-op command and an alarm, and the editor stays open.
    second.handleEvent(&user, &command);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    EXPECT_EQ(services.alarms, 1);
    delete command;
    KeyEvtC other(4, '3');
    command = nullptr;
    second.handleEvent(&other, &command);
    delete command;
    ASSERT_NE(second.editor, nullptr);
    // Neither the opening key 3 nor the rejected key 23 reached the editor; only key 4 did.
    EXPECT_EQ(second.editor->keys, (std::vector<std::uint32_t>{4}));
}

TEST_F(AdapterBases, ClosingTheDialogWhileEditingClosesTheEditor)
{
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    second.handleEvent(&digit, &command);
    delete command;
    ASSERT_NE(getCurrentEditor(), nullptr);
    // Closing has to end the edit too: otherwise the global editor would remain for a field that
    // is no longer shown, and the event mask would stay reduced.
    dialog.close();
    EXPECT_EQ(getCurrentEditor(), nullptr);
    EXPECT_EQ(eventMask(), 0xFF);
}

TEST_F(AdapterBases, AnEditorCommandGoesToTheEditorWhenExecuted)
{
    ASSERT_EQ(dialog.open(), 1);
    delete press(15);
    KeyEvtC digit(3, '2');
    CommandC* command = nullptr;
    second.handleEvent(&digit, &command);
    delete command;
    // Built by hand to test execution apart from key handling. The field named in the command
    // leads to the edit, and the key event is a local that outlives run(), which executes and
    // deletes the command.
    auto* character = new EdCmdC(0);
    KeyEvtC typed(5, '4');
    character->setOperation(EdCmdC::kCharacter);
    character->setKeyEvent(&typed);
    character->setFieldAdapter(&second);
    run(character);
    // Key 5 arrives once, and the key that opened the editor is not in the list.
    EXPECT_EQ(second.editor->keys, (std::vector<std::uint32_t>{5}));
}
