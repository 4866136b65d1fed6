// Numbered menu lines picked by the digit keys on a menu laid out like the FNC menu: the first page
// shows lines 1 to 3 (and line 13), the second lines 10 to 12. The pair 0 + digit must reach the
// two-key line even where the page shows the line of the bare digit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameworkTestSupport.h"
#include "shell/CommandC.h"
#include "shell/EventSource.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"

using namespace uitest;

namespace {

const char* kLayout = R"(
dialog 520
page
  field StringWdgC adapter=521 at=0,0 enter=1 arrow=1
  field AutoNumTextWdgC adapter=531 at=0,11 text=931 number=1 enter=2 arrow=2
  field AutoNumTextWdgC adapter=532 at=0,22 text=932 number=2 enter=3 arrow=3
  field AutoNumTextWdgC adapter=533 at=0,33 text=933 number=3 enter=4 arrow=4
  field AutoNumTextWdgC adapter=543 at=0,44 text=943 number=13 enter=5 arrow=5
page
  field AutoNumTextWdgC adapter=540 at=0,11 text=940 number=10 enter=1 arrow=1
  field AutoNumTextWdgC adapter=541 at=0,22 text=941 number=11 enter=2 arrow=2
  field AutoNumTextWdgC adapter=542 at=0,33 text=942 number=12 enter=3 arrow=3
)";

// The first field of the page; once it takes digits it answers each with a command, as a value field
// does while the surveyor types into it, and keeps the key codes it was given.
class TypingFieldAdg : public TextFieldAdg {
public:
    using TextFieldAdg::TextFieldAdg;
    void handleEvent(EventC* event, CommandC** command) override
    {
        const KeyEvtC* key = KeyEvtC::fromEvent(event);
        if (takesDigits && key != nullptr && key->getKeyCode() >= 1 && key->getKeyCode() <= 10) {
            codes.push_back(key->getKeyCode());
            *command = new NopCmdC(0);
            return;
        }
        TextFieldAdg::handleEvent(event, command);
    }
    bool takesDigits = false;
    std::vector<std::uint32_t> codes;
};

class TwoKeyNumbers : public ::testing::Test {
protected:
    TwoKeyNumbers() { EventQueueC::getInstance().clear(); }
    ~TwoKeyNumbers() override { EventQueueC::getInstance().clear(); }

    // Sends one key into the dialog widget, then the keys it posted, as the main loop would; answers
    // the last command with its target.
    std::unique_ptr<CommandC> press(std::uint32_t code)
    {
        CommandC* command = nullptr;
        KeyEvtC event(code, 0);
        dialog.getDialogWidget()->handleEvent(&event, &command);
        for (int n = 0; n < 4 && !EventQueueC::getInstance().isEmpty(); ++n) {
            std::unique_ptr<EventC> posted(EventQueueC::getInstance().take());
            delete command;
            command = nullptr;
            dialog.getDialogWidget()->handleEvent(posted.get(), &command);
        }
        return std::unique_ptr<CommandC>(command);
    }
    // The adapter id of the line that the command chose, -1 for any other command.
    static std::int16_t chosenLine(const std::unique_ptr<CommandC>& command)
    {
        if (command == nullptr || command->getType() != CommandC::User || command->getTarget() == nullptr) {
            return -1;
        }
        return static_cast<AdgetC*>(command->getTarget())->getId();
    }

    FakeServices services;
    TestLanguage language{kLayout};
    UserCmdC prototype{CommandC::User, 1000};
    UserDialogAdgC dialog{520, 0};
    TypingFieldAdg field{521, "field"};
    AutoNumTextAdgC line1{531, &prototype};
    AutoNumTextAdgC line2{532, &prototype};
    AutoNumTextAdgC line3{533, &prototype};
    AutoNumTextAdgC line10{540, &prototype};
    AutoNumTextAdgC line11{541, &prototype};
    AutoNumTextAdgC line12{542, &prototype};
    AutoNumTextAdgC line13{543, &prototype};
};

} // namespace

TEST_F(TwoKeyNumbers, ZeroThenADigitPicksTheTwoKeyLineNotTheLineOfTheDigit)
{
    ASSERT_EQ(dialog.open(), 1);
    // digit key codes: 0 is 1, 1 is 2 ... 9 is 10.
    const struct {
        std::uint32_t digitKey;
        std::int16_t line;
        int page;
    } cases[] = {{2, 540, 1}, {3, 541, 1}, {4, 542, 1}, {5, 543, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digitKey);
        dialog.getDialogWidget()->showPage(0);
        ASSERT_EQ(press(1), nullptr) << "0 only waits for the second key";
        EXPECT_EQ(chosenLine(press(c.digitKey)), c.line);
        EXPECT_EQ(dialog.getDialogWidget()->getPageIndex(), c.page);
        EXPECT_FALSE(dialog.getDialogWidget()->isDigitPrefixPending());
        EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
    }
}

TEST_F(TwoKeyNumbers, ASingleDigitStillPicksItsLine)
{
    ASSERT_EQ(dialog.open(), 1);
    const struct {
        std::uint32_t digitKey;
        std::int16_t line;
    } cases[] = {{2, 531}, {3, 532}, {4, 533}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digitKey);
        dialog.getDialogWidget()->showPage(1);
        EXPECT_EQ(chosenLine(press(c.digitKey)), c.line) << "found on the first page from the second";
        EXPECT_EQ(dialog.getDialogWidget()->getPageIndex(), 0);
    }
    std::unique_ptr<CommandC> none = press(6);
    EXPECT_EQ(chosenLine(none), -1) << "no line 5";
    EXPECT_EQ(dialog.getDialogWidget()->getPageIndex(), 0);
}

TEST_F(TwoKeyNumbers, ZerosTypedIntoAFieldStartNoTwoKeyNumber)
{
    ASSERT_EQ(dialog.open(), 1);
    field.takesDigits = true;
    // Values ending in one, three, two and no zeros.
    for (const char* value : {"10", "1000", "2050", "100", "12"}) {
        SCOPED_TRACE(value);
        field.codes.clear();
        std::vector<std::uint32_t> typed;
        for (const char* c = value; *c != '\0'; ++c) {
            typed.push_back(static_cast<std::uint32_t>(*c - '0' + 1));
            EXPECT_EQ(chosenLine(press(typed.back())), -1);
            EXPECT_FALSE(dialog.getDialogWidget()->isDigitPrefixPending());
        }
        typed.push_back(3);
        EXPECT_EQ(chosenLine(press(3)), -1) << "the next 2 is typed, it picks no line";
        EXPECT_EQ(field.codes, typed) << "the field got every digit as it was pressed";
        EXPECT_EQ(dialog.getDialogWidget()->getPageIndex(), 0);
    }

    field.takesDigits = false;
    ASSERT_EQ(press(1), nullptr);
    EXPECT_EQ(chosenLine(press(3)), 541) << "a 0 that no field took still starts a two-key number";
}
