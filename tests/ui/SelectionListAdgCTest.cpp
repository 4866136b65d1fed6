/*
 * Feeds keys and direct calls to a selection list and checks the selected item, the initial item
 * and the command that comes out. The list tracks two indices: the selected one, which moves, and
 * the initial one, which Escape returns to and Enter compares against. Arrow keys move both at
 * once and issue the item's command immediately, while a selection made by select() waits for a
 * confirming key. A last test covers a text line that keeps a text and a command.
 */
#include "ui/adapters/SelectionListAdgC.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/FakeTeskServices.h"

namespace {

class ChoiceCmdC : public CommandC {
public:
    explicit ChoiceCmdC(std::uint16_t id) : CommandC(CommandC::User, id) {}
    // press() takes ownership of the command it gets, so the list has to hand out a heap copy; the
    // originals are elements of the fixture's array.
    CommandC* clone() const override { return new ChoiceCmdC(*this); }
    bool execute() override { return true; }
};

struct SelectionListTest : ::testing::Test {
    shelltest::FakeTeskServices services;
    SelectionListAdgC list{501};
    // One text more than the list's 20 places, so that a test can offer an item too many.
    UIStringC texts[21];
    ChoiceCmdC commands[3] = {ChoiceCmdC(1100), ChoiceCmdC(1101), ChoiceCmdC(1102)};

    void addThree()
    {
        texts[0] = "Off";
        texts[1] = "On";
        texts[2] = "Auto";
        for (int i = 0; i < 3; ++i) {
            // Command ids run parallel to the places: place 0 has 1100, place 2 has 1102.
            list.addItem(&texts[i], &commands[i]);
        }
    }

    // The command the list produces for a key, with no handler below it.
    std::unique_ptr<CommandC> press(std::uint32_t key)
    {
        KeyEvtC event(key, KeyEvtC::kNoCharacter);
        // Stays null when the key produces no command, which the tests read as "nothing issued".
        CommandC* command = nullptr;
        list.handleEvent(&event, &command);
        return std::unique_ptr<CommandC>(command);
    }
};

} // namespace

TEST_F(SelectionListTest, FirstTextSelectsAndMarksTheInitialItem)
{
    EXPECT_EQ(list.getSelectedIndex(), SelectionListAdgC::kNone);
    EXPECT_FALSE(list.isValid());
    addThree();
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(list.getInitialIndex(), 0);
    EXPECT_EQ(*list.getSelectedText(), UIStringC("Off"));
    EXPECT_EQ(list.getItemCount(), 3);
    EXPECT_TRUE(list.isValid());
    // Indices outside 0 to 19 are answered with null or kNoTextId, on the negative side as well.
    EXPECT_EQ(list.getItemText(25), nullptr);
    EXPECT_EQ(list.getItemTextId(-1), SelectionListAdgC::kNoTextId);
    EXPECT_EQ(list.getItemCommand(20), nullptr);
}

TEST_F(SelectionListTest, TheTwentyFirstItemIsIgnored)
{
    for (int i = 0; i < 21; ++i) {
        texts[i] = "x";
        list.addItem(&texts[i], nullptr);
    }
    EXPECT_EQ(list.getItemCount(), SelectionListAdgC::kCapacity);
    // Compares addresses: the list refers to the caller's string and does not hold a copy, so the
    // string must outlive its use in the list.
    EXPECT_EQ(list.getItemText(19), &texts[19]);
    // A set outside the places is ignored as well.
    list.setItem(20, &texts[20], nullptr);
    list.setItemText(-1, &texts[20]);
    EXPECT_EQ(list.getItemCount(), SelectionListAdgC::kCapacity);
}

TEST_F(SelectionListTest, RemovingMovesTheSelectionToANeighbour)
{
    addThree();
    list.selectInitial(2);
    // Removing the last item moves both indices down to 1. Removing place 0 further on has no
    // lower neighbour, so the selection goes up to 1. The other items keep their places; nothing
    // shifts.
    list.removeItem(2);
    EXPECT_EQ(list.getSelectedIndex(), 1);
    EXPECT_EQ(list.getInitialIndex(), 1);
    list.select(0);
    list.removeItem(0);
    EXPECT_EQ(list.getSelectedIndex(), 1);
    // The only item: the index stays on the now empty place.
    list.setItemText(1, nullptr);
    EXPECT_EQ(list.getSelectedIndex(), 1);
    EXPECT_EQ(list.getItemCount(), 0);
    EXPECT_FALSE(list.isValid());
    // With no item left the selected text is an empty string, not null.
    EXPECT_TRUE(list.getSelectedText()->isEmpty());
    // Selecting an empty place is ignored.
    list.select(0);
    EXPECT_EQ(list.getSelectedIndex(), 1);
}

TEST_F(SelectionListTest, ArrowsCycleWithWrapAndIssueTheItemsCommandAtOnce)
{
    addThree();
    list.setItemCommand(1, nullptr);
    struct StepT {
        std::uint32_t key;
        std::uint16_t selected;
        std::uint16_t commandId; // 0 for the no-op command
    };
    // Key 21 steps back and 22 forward. From 0, the first step back wraps to 2 and the next step
    // forward wraps to 0; place 1 has lost its command, so a no-op command comes out there.
    const StepT steps[] = {{21, 2, 1102}, {22, 0, 1100}, {22, 1, 0}, {22, 2, 1102}, {22, 0, 1100}, {21, 2, 1102}};
    for (const auto& step : steps) {
        auto command = press(step.key);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(list.getSelectedIndex(), step.selected);
        // The initial index follows at once, so a later Escape would not undo an arrow step.
        EXPECT_EQ(list.getInitialIndex(), step.selected);
        EXPECT_EQ(command->getTarget(), &list);
        if (step.commandId == 0) {
            EXPECT_EQ(command->getType(), CommandC::Nop);
        } else {
            EXPECT_EQ(command->getId(), step.commandId);
        }
    }
    // One service call per arrow step, six in all; the assertion also protects the access to
    // element 0 below.
    ASSERT_EQ(services.measDistCalls.size(), std::size(steps));
    EXPECT_EQ(services.measDistCalls[0].first, 7U);
    EXPECT_FALSE(services.measDistCalls[0].second);
}

TEST_F(SelectionListTest, EnterConfirmsOnlyAChangedSelection)
{
    addThree();
    EXPECT_EQ(press(15), nullptr);
    for (std::uint32_t key : {15U, 19U, 20U}) {
        // The round before left the initial index at 2. Without this reset, select(2) would be no
        // change and the key would issue nothing.
        list.selectInitial(0);
        list.select(2);
        auto command = press(key);
        ASSERT_NE(command, nullptr) << key;
        EXPECT_EQ(command->getId(), 1102);
        EXPECT_EQ(list.getInitialIndex(), 2);
        // The first press made 2 the initial item, so the same key now finds nothing to confirm.
        EXPECT_EQ(press(key), nullptr) << key;
    }
    EXPECT_TRUE(services.measDistCalls.empty());
}

TEST_F(SelectionListTest, EscapeRestoresTheInitialItemAndPassesTheKeyOn)
{
    addThree();
    list.select(2);
    // The null result means the selection is restored without a command of the list.
    EXPECT_EQ(press(14), nullptr);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(press(5), nullptr);
}

TEST_F(SelectionListTest, KeysOnAnEmptyListDoNothing)
{
    // There is no item to step to, so neither a command nor the service call of an arrow step may
    // follow.
    EXPECT_EQ(press(21), nullptr);
    EXPECT_EQ(press(22), nullptr);
    EXPECT_TRUE(services.measDistCalls.empty());
}

TEST_F(SelectionListTest, ItemsByTextIdCarryTheirId)
{
    // Without a language the copied text is empty, but the item is defined.
    list.addItemById(4242, &commands[0]);
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(list.getSelectedTextId(), 4242);
    EXPECT_NE(list.getSelectedText(), nullptr);
    // Taking away the text id removes the item even though it was added with a command: the text,
    // not the command, makes a place count as used.
    list.setItemTextId(0, SelectionListAdgC::kNoTextId);
    EXPECT_EQ(list.getItemCount(), 0);
}

TEST(AutoNumText, KeepsItsTextAndCommand)
{
    ChoiceCmdC command(7);
    AutoNumTextAdgC line(502, &command);
    EXPECT_EQ(line.getKind(), AutoNumTextAdgC::kKind);
    EXPECT_EQ(line.getCommand(), &command);
    UIStringC text("Measure");
    line.setText(&text);
    // A null text is ignored and "Measure" stays. The cast selects the overload that takes a
    // string.
    line.setText(static_cast<const UIStringC*>(nullptr));
    EXPECT_EQ(line.getText(), text);
    // A set by text id that fails returns false and also leaves the earlier text in place.
    EXPECT_FALSE(line.setText(static_cast<std::int16_t>(31999)));
    EXPECT_EQ(line.getText(), text);
    EXPECT_TRUE(line.refresh());
}
