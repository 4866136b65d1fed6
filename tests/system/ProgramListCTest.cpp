// The program list of the programs menu and the launcher: the program set in
// its order, the names by number, what the launcher builds for each number
// and the two shortcut keys of the measuring dialog.
#include "MenuTestSupport.h"
#include "instrument/ProgramListC.h"
#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/ConstructionApplC.h"
#include "programs/measure/AreaC.h"
#include "programs/measure/MlnApplC.h"
#include "programs/measure/RehApplC.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadApplC.h"
#include "programs/setup/FreeStationApplC.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/TraverseApplC.h"
#include "programs/traverse/TrvApplC.h"
#include "system/ProgramLauncher.h"
#include "system/TacApplC.h"

#include <functional>
#include <memory>

using ProgramList = menutest::MenuTest;

namespace {

// Serves as a ready-made check in the launcher table. A null application gives false, and a class
// derived from T passes too.
template <class T>
bool isA(ApplicationC* application)
{
    return dynamic_cast<T*>(application) != nullptr;
}

} // namespace

TEST_F(ProgramList, BuildsTheProgramSetInItsOrder)
{
    ProgramListC list;
    EXPECT_EQ(list.getCount(), 0);
    // 0 is the answer for "no program at this position", so callers can ask without checking the
    // count first.
    EXPECT_EQ(list.getProgramAt(1), 0) << "an empty list";
    list.build();
    // Without clearing first, the second build would append to the first and the count would be
    // 28.
    list.build();
    ASSERT_EQ(list.getCount(), 14) << "building again starts from an empty list";
    // The programs built later come after the nine, which keep their positions.
    const std::int32_t expected[] = {6, 3, 2, 7, 8, 9, 4, 5, 21, 12, 23, 22, 11, 10};
    for (std::uint16_t position = 1; position <= 14; ++position) {
        EXPECT_EQ(list.getProgramAt(position), expected[position - 1]) << position;
    }
    // Positions 0 and 15 lie just outside the valid range 1 to 14 on either side.
    EXPECT_EQ(list.getProgramAt(0), 0);
    EXPECT_EQ(list.getProgramAt(15), 0);
}

TEST_F(ProgramList, NamesComeFromTheTextOfEachNumber)
{
    struct Case {
        std::int32_t program;
        std::int16_t textId;
    };
    // 2510 and 2520 name no program; 21 to 23 do not follow the numbering.
    const Case cases[] = {{1, 2501},  {9, 2509},  {10, 2511}, {11, 2512}, {18, 2519}, {19, 2521}, {20, 2522},
                          {21, 2525}, {22, 2523}, {23, 2524}, {24, 2526}, {0, 0},     {25, 0},    {-3, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramListC::getProgramNameId(c.program), c.textId) << c.program;
        // The string starts with old content so that an unknown number must actively empty it. A
        // function that merely returned early would leave "stale" behind.
        UIStringC name("stale");
        ProgramListC::getProgramName(c.program, name);
        if (c.textId == 0) {
            EXPECT_TRUE(name.isEmpty()) << c.program;
        } else {
            // Checked before the comparison because a missing text could make both sides empty,
            // and two empty strings would compare as equal.
            EXPECT_FALSE(name.isEmpty()) << c.program << " has no English name";
            EXPECT_EQ(name, UIStringC(static_cast<int>(c.textId))) << c.program;
        }
    }
    // Compares with a literal, since the loop above takes both sides from the same text source and
    // would not notice a number tied to the wrong name.
    UIStringC name;
    ProgramListC::getProgramName(21, name);
    EXPECT_EQ(name, UIStringC("Road design"));
}

TEST_F(ProgramList, LauncherCallsTheProgramOfEachNumberOrBeeps)
{
    using Check = std::function<bool(ApplicationC*)>;
    struct Case {
        std::int32_t program;
        Check check;
    };
    // The type alone does not identify every program: 4 and 5 both give a RefLineApplC and differ
    // only in its kind, 0 or 1. Such entries look at the state as well, after a null check that
    // guards the access.
    const Case cases[] = {
        {1, &isA<TacApplC>},
        {2,
         [](ApplicationC* a) {
             auto* stakeOut = dynamic_cast<StakeOutApplC*>(a);
             return stakeOut != nullptr && !stakeOut->isBearingMode();
         }},
        {3, &isA<FreeStationApplC>},
        {4,
         [](ApplicationC* a) {
             auto* line = dynamic_cast<RefLineApplC*>(a);
             return line != nullptr && line->getKind() == 0;
         }},
        {5,
         [](ApplicationC* a) {
             auto* line = dynamic_cast<RefLineApplC*>(a);
             return line != nullptr && line->getKind() == 1;
         }},
        {6, &isA<MlnApplC>},
        {7, &isA<AreaC>},
        {8, &isA<RehApplC>},
        {9, &isA<ConstructionApplC>},
        {10, &isA<COGOApplC>},
        {11, &isA<RoadApplC>},
        {12,
         [](ApplicationC* a) {
             auto* traverse = dynamic_cast<TraverseApplC*>(a);
             return traverse != nullptr && traverse->getState() == TraverseApplC::kBeginPanel;
         }},
        {21, &isA<J9RoadApplC>},
        {22, &isA<TrvApplC>},
        {23, &isA<SoaApplC>},
    };
    for (const Case& c : cases) {
        fake.alarmBeeps = 0;
        // The smart pointer owns the command for one round; the cast pointer below only borrows it
        // and must not be deleted.
        std::unique_ptr<CommandC> command(createProgramCommand(c.program));
        auto* call = dynamic_cast<ApplCmdC*>(command.get());
        ASSERT_NE(call, nullptr) << c.program;
        EXPECT_EQ(call->getId(), 0) << c.program;
        EXPECT_EQ(call->getOperation(), ApplCmdC::Call) << c.program;
        EXPECT_TRUE(c.check(call->getApplication())) << c.program;
        EXPECT_EQ(fake.alarmBeeps, 0) << c.program;
        // The query must agree with what the launcher really builds, so both are checked for the
        // same numbers here and in the refusal loop below.
        EXPECT_TRUE(hasProgramApplication(c.program)) << c.program;
    }
    // Having a name is not enough to be launched: 18, 19, 20 and 24 have a text but no
    // application, while 0, 25 and -1 have neither. The answer is still a command, a Nop with id
    // 0, so the caller never receives null.
    for (std::int32_t program : {0, 13, 18, 19, 20, 24, 25, -1}) {
        fake.alarmBeeps = 0;
        std::unique_ptr<CommandC> command(createProgramCommand(program));
        ASSERT_NE(command, nullptr) << program;
        EXPECT_EQ(command->getType(), CommandC::Nop) << program;
        EXPECT_EQ(command->getId(), 0) << program;
        EXPECT_EQ(fake.alarmBeeps, 1) << program;
        EXPECT_FALSE(hasProgramApplication(program)) << program;
    }
}

TEST_F(ProgramList, ShortcutKeysLaunchTheProgramOfTheirStatus)
{
    struct Case {
        int key;
        unsigned short status;
        short program;
        bool slotFilled;
        bool launches;
    };
    // The cases cross launch and refusal with an empty and a filled slot, because a refusal treats
    // the two differently.
    const Case cases[] = {
        {22, 229, 7, false, true}, {22, 229, 15, false, false}, {21, 204, 0, false, false},
        {21, 204, 3, true, true},  {22, 229, 24, true, false},
    };
    for (const Case& c : cases) {
        // Both statuses first get the launchable program 1, then the one under test is
        // overwritten. If a key read the other key's status, the refusal cases would launch
        // something and fail.
        fake.statuses[204] = 1;
        fake.statuses[229] = 1;
        fake.statuses[c.status] = c.program;
        fake.alarmBeeps = 0;
        CommandC* slot = c.slotFilled ? new UserCmdC(CommandC::User, 42) : nullptr;
        // Kept only to compare addresses after a refusal. It must not be dereferenced, since a
        // launch puts another command in the slot.
        CommandC* before = slot;
        launchShortcutProgram(c.key, &slot);
        ASSERT_NE(slot, nullptr) << c.program;
        if (c.launches) {
            auto* call = dynamic_cast<ApplCmdC*>(slot);
            ASSERT_NE(call, nullptr) << c.program;
            EXPECT_EQ(call->getOperation(), ApplCmdC::Call);
            EXPECT_EQ(fake.alarmBeeps, 0) << c.program;
        } else {
            EXPECT_EQ(fake.alarmBeeps, 1) << c.program;
            // A refusal beeps either way. An occupied slot keeps its command, while an empty one
            // receives a Nop, so the slot is not null afterwards.
            if (c.slotFilled) {
                EXPECT_EQ(slot, before) << "a filled slot stays as it was";
            } else {
                EXPECT_EQ(slot->getType(), CommandC::Nop) << c.program;
            }
        }
        // The test deletes only what the slot holds at the end; it does not touch a command that a
        // launch has replaced.
        delete slot;
    }
    // The loop proves only that some application is called. This part checks that program 7 really
    // arrives as AreaC.
    std::unique_ptr<CommandC> area;
    fake.statuses[229] = 7;
    {
        // The inner scope lets the name slot be used again below, and ownership passes to area
        // before the scope ends.
        CommandC* slot = nullptr;
        launchShortcutProgram(22, &slot);
        area.reset(slot);
    }
    // The unchecked cast leans on the first case of the table, where the same key and status were
    // shown to give an ApplCmdC.
    EXPECT_NE(dynamic_cast<AreaC*>(static_cast<ApplCmdC*>(area.get())->getApplication()), nullptr);

    // A status that cannot be read is not the same as one that reads 0: the table above shows 0
    // being refused with a beep, whereas a missing status falls back to program 1.
    fake.statuses.erase(204);
    CommandC* slot = nullptr;
    launchShortcutProgram(21, &slot);
    std::unique_ptr<CommandC> owned(slot);
    auto* call = dynamic_cast<ApplCmdC*>(slot);
    ASSERT_NE(call, nullptr) << "an unreadable status launches program 1";
    EXPECT_NE(dynamic_cast<TacApplC*>(call->getApplication()), nullptr);
}
