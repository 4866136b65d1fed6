/*
 * Follows a TimerC through start, restart and destruction by means of the timers that the fake
 * services record, then checks the small event and command classes. A timer object holds an id
 * only while the service runs a timer for it. Events and commands are passed by base pointer, so
 * the tests pin how they are recognised, copied and cloned.
 */
#include "shell/TimerC.h"

#include <gtest/gtest.h>

#include "FakeTeskServices.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"

using namespace shelltest;

TEST(FrameworkTimer, SetPeriodRestartsOnlyARunningTimer)
{
    FakeTeskServices services;
    TimerC timer;
    timer.setPeriod(500);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getId(), TimerC::kNotRunning);

    timer.restart(500);
    ASSERT_TRUE(timer.isRunning());
    const std::uint16_t first = timer.getId();
    timer.setPeriod(700);
    EXPECT_TRUE(timer.isRunning());
    // A running timer is reset under the id it already has, so an id kept by other code stays good
    // over a change of period.
    EXPECT_EQ(services.resetTimers, std::vector<char>{static_cast<char>(first)});

    // A period of zero stops the timer and gives its id back.
    timer.restart(0);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getId(), TimerC::kNotRunning);
    EXPECT_TRUE(services.runningTimers.empty());
}

TEST(FrameworkTimer, RefusedStartStaysStoppedUntilTheNextRestart)
{
    FakeTeskServices services;
    services.refuseTimers = true;
    TimerC timer(1000);
    timer.start();
    // The refusal shows only in isRunning here, so code that depends on the timer has to ask after
    // start.
    EXPECT_FALSE(timer.isRunning());
    services.refuseTimers = false;
    timer.restart(1000);
    EXPECT_TRUE(timer.isRunning());
}

TEST(FrameworkTimer, DestructionGivesTheEventTimerBack)
{
    FakeTeskServices services;
    {
        // The inner scope ends before the fake does, so the destructor still finds the service to
        // which it returns the timer.
        TimerC timer(10000);
        timer.start();
        EXPECT_EQ(services.runningTimers.size(), 1u);
    }
    EXPECT_TRUE(services.runningTimers.empty());
}

TEST(Events, ValidityFollowsTypeAndPayload)
{
    EXPECT_FALSE(KeyEvtC(0, 0).isValid());
    EXPECT_TRUE(KeyEvtC(14, 0xFFFF).isValid());
    EXPECT_FALSE(HarlEvtC(0, 0).isValid());
    EXPECT_TRUE(HarlEvtC(6, 0).isValid());
    EXPECT_TRUE(ErrorEvtC(0).isValid());

    TimerEvtC timer(3);
    KeyEvtC key(5, u'4');
    // fromEvent compares the event's type and answers null for another type or a null pointer,
    // which makes it usable as a checked cast.
    EXPECT_EQ(KeyEvtC::fromEvent(&timer), nullptr);
    EXPECT_EQ(KeyEvtC::fromEvent(nullptr), nullptr);
    EXPECT_EQ(KeyEvtC::fromEvent(&key), &key);
    EXPECT_EQ(TimerEvtC::fromEvent(&timer), &timer);

    KeyEvtC copy(1, 0);
    copy = key;
    EXPECT_EQ(copy.getKeyCode(), 5u);
    EXPECT_EQ(copy.getChar(), u'4');
}

TEST(Events, SerialLineKeepsAtMost1023Characters)
{
    const std::string longLine(1500, 'x');
    SerialIOEvtC line(longLine.c_str());
    EXPECT_EQ(std::string(line.getLine()), std::string(1023, 'x'));
    SerialIOEvtC copy(line);
    EXPECT_EQ(std::string(copy.getLine()).size(), 1023u);
    EXPECT_STREQ(SerialIOEvtC(nullptr).getLine(), "");
}

TEST(Commands, ClonesAndValidity)
{
    UserCmdC prototype(CommandC::User, 0);
    std::unique_ptr<CommandC> clone(prototype.clone());
    EXPECT_EQ(clone->getType(), CommandC::User);
    EXPECT_TRUE(clone->execute());

    UserDlgCmdC step(4, 2);
    std::unique_ptr<CommandC> stepClone(step.clone());
    // The static cast holds because the clone keeps the dynamic type of its source; the value is
    // the second constructor argument.
    EXPECT_EQ(static_cast<UserDlgCmdC*>(stepClone.get())->getValue(), 2u);
    EXPECT_EQ(stepClone->getType(), CommandC::UserDlg);

    EXPECT_FALSE(SKLevelCmdC(0u).isValid());
    EXPECT_TRUE(SKLevelCmdC(2u).isValid());
    // Being valid does not promise success: this command passes isValid and still fails to
    // execute.
    EXPECT_FALSE(SKLevelCmdC(2u).execute());
    EXPECT_TRUE(NopCmdC(1).isValid());
}
