/*
 * Exercises the key mapping, the tesk wrappers and the angle display against a fake of the
 * services beneath them. A test creates FakeTeskServices, fills its queues and status values, and
 * then calls the free functions, which are never handed the fake. It must therefore exist before
 * the first call and live until the last. Results come back through reference parameters beside a
 * return code, so variables often start with a value that the call has to replace or has to leave
 * alone.
 */
#include "shell/TeskWrappers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "FakeTeskServices.h"

using namespace shelltest;

TEST(KeyMap, RawCodesMapToUiKeysAndCharacters)
{
    FakeTeskServices services;
    struct Case {
        std::uint16_t raw;
        std::uint32_t ui;
        std::uint16_t character;
    };
    // A key without a character reports 0xFFFF. Raw 35 and 49 both give 50, so the mapping cannot
    // be turned round.
    const Case cases[] = {
        {1, 5, u'4'},    {2, 32, 0xFFFF}, {4, 1, u'0'},    {8, 31, 0xFFFF},  {12, 8, u'7'},   {18, 27, 0xFFFF},
        {23, 14, 0xFFFF}, {24, 12, u'.'}, {25, 15, 13},    {26, 11, u'-'},   {29, 10, u'9'},  {33, 2, u'1'},
        {34, 33, 0xFFFF}, {35, 50, 0xFFFF}, {49, 50, 0xFFFF}, {96, 51, 0xFFFF}, {97, 52, 0xFFFF},
    };
    for (const Case& c : cases) {
        std::uint32_t ui = 0;
        std::uint16_t character = 0;
        mapRawKey(c.raw, ui, character);
        EXPECT_EQ(ui, c.ui) << "raw " << c.raw;
        EXPECT_EQ(character, c.character) << "raw " << c.raw;
    }
    for (std::uint16_t unknown : {0, 13, 30, 36, 95, 98, 259}) {
        std::uint32_t ui = 0;
        // Code 35 alone tells that a key is unknown. The old character survives, so a caller that
        // reuses the variable must look at ui first.
        std::uint16_t character = 0x1234;
        mapRawKey(unknown, ui, character);
        EXPECT_EQ(ui, 35u) << "raw " << unknown;
        EXPECT_EQ(character, 0x1234) << "the character is left as it was";
    }
}

TEST(KeyMap, NumberKeysNeedTheNumericKeypadProperty)
{
    FakeTeskServices services;
    // Without the property a digit key counts as unknown: raw 4, otherwise 1 with the character 0,
    // now gives 35.
    services.numericKeypad = false;
    std::uint32_t ui = 0;
    std::uint16_t character = 0;
    mapRawKey(4, ui, character);
    EXPECT_EQ(ui, 35u);
    mapRawKey(25, ui, character);
    EXPECT_EQ(ui, 15u) << "enter carries a character but is no number key";
    mapRawKey(8, ui, character);
    EXPECT_EQ(ui, 31u);
}

TEST(TeskWrappers, SystemMessagesEightAndNineAreSwappedAndUnknownCodesRefused)
{
    FakeTeskServices services;
    services.systemMessages = {8, 9, 28, 29};
    std::uint32_t code = 99;
    EXPECT_EQ(teskGetHarlMsg(code), 0);
    EXPECT_EQ(code, 9u);
    EXPECT_EQ(teskGetHarlMsg(code), 0);
    EXPECT_EQ(code, 8u);
    EXPECT_EQ(teskGetHarlMsg(code), 0);
    EXPECT_EQ(code, 28u);
    // The queued 29 is refused with the same 20 and zeroed code as an empty queue, so the caller
    // cannot tell the two apart.
    EXPECT_EQ(teskGetHarlMsg(code), 20);
    EXPECT_EQ(code, 0u);
    code = 99;
    EXPECT_EQ(teskGetHarlMsg(code), 20) << "the empty queue's result";
    EXPECT_EQ(code, 0u);
}

TEST(TeskWrappers, WaitAsksOnlyForTheMaskedSources)
{
    FakeTeskServices services;
    services.keys = {33};
    services.timerExpiries = {1};
    bool flags[7] = {};
    // 0x40 is 1 << 6 and lets only flags[6] through; flags[0] has to stay false although a key is
    // queued too.
    setEventSourceMask(0x40);
    EXPECT_EQ(teskWaitOnEvent(0, flags[0], flags[1], flags[2], flags[3], flags[4], flags[5], flags[6]), 0);
    EXPECT_FALSE(flags[0]);
    EXPECT_TRUE(flags[6]);
    std::uint8_t mask = 0;
    EXPECT_EQ(getEventSourceMask(mask), 0);
    EXPECT_EQ(mask, 0x40);
}

TEST(TeskWrappers, LongPressFilterAcceptsOnlyEscAndSoftKeys)
{
    for (unsigned short key : {14, 31, 32, 33, 34}) {
        EXPECT_EQ(teskSwitchKeyLongPressed(true, key), 0) << key;
    }
    // These are ui codes, not raw ones: 1 is the digit 0, 15 is enter, and 30 and 35 lie just
    // outside the accepted run from 31 to 34.
    for (unsigned short key : {1, 15, 30, 35}) {
        EXPECT_EQ(teskSwitchKeyLongPressed(true, key), 2) << key;
    }
}

TEST(TeskWrappers, DebugLogPacksTheArguments)
{
    FakeTeskServices services;
    teskDbgLogPrintf("startuptimes", "", "Done: run: %d", 42);
    EXPECT_TRUE(services.logged("startuptimes||Done: run: 42"));
}

TEST(DisplayAngle, RoundsToTheResolutionOfTheAngleUnit)
{
    FakeTeskServices services;
    constexpr double pi = std::numbers::pi;
    struct Case {
        short unit;
        short decimals;
        short step;
        double angle; // in the unit
        double shown;
    };
    // Step 5 takes the last decimal down to a multiple of five, not to the nearer one: 1.23432
    // gives 1.2340 although 1.2345 is closer. Step 1 goes to the nearest: 1.26 gives 1.3. Unit 3
    // with 2 decimals is passed on unrounded.
    const Case cases[] = {
        {0, 4, 5, 1.23456, 1.2345},
        {0, 4, 5, 1.23432, 1.2340},
        {0, 2, 5, 1.267, 1.25},
        {0, 2, 5, 1.237, 1.20},
        {0, 3, 1, 1.23456, 1.235},
        {0, 1, 1, 1.26, 1.3},
        {1, 1, 1, 45.04, 45.0},
        {3, 2, 1, 100.125, 100.125},
    };
    for (const Case& c : cases) {
        services.statuses[40] = c.unit;
        services.statuses[50] = c.decimals;
        services.statuses[55] = c.step;
        // toDisplayAngle takes radians, so the angle is divided by the units in one radian, such
        // as 200 / pi for unit 0.
        const double perUnit = c.unit == 0 ? 200.0 / pi : c.unit == 1 ? 180.0 / pi : 3200.0 / pi;
        double shown = 0.0;
        EXPECT_EQ(toDisplayAngle(c.angle / perUnit, shown), 0);
        EXPECT_NEAR(shown, c.shown, 1e-9) << c.angle << " in unit " << c.unit;
    }

    services.statuses[40] = 0;
    services.statuses[50] = 4;
    services.statuses[55] = 1;
    double shown = 0.0;
    toDisplayAngle(1.23456 * pi / 200.0, shown);
    EXPECT_NEAR(shown, 1.23456, 1e-9) << "step 1 with 4 decimals stays unrounded";
}

TEST(DisplayAngle, SexagesimalPackingAndFailures)
{
    FakeTeskServices services;
    constexpr double pi = std::numbers::pi;
    services.statuses[40] = 2;
    services.statuses[50] = 5;
    services.statuses[55] = 1;
    // Unit 2 packs 12 degrees 34 minutes 56.4 seconds as 12.3456: minutes and whole seconds become
    // decimals, and the sign applies to the packed number.
    const double angle = (12.0 + 34.0 / 60.0 + 56.4 / 3600.0) * pi / 180.0;
    double shown = 0.0;
    EXPECT_EQ(toDisplayAngle(-angle, shown), 0);
    EXPECT_NEAR(shown, -12.3456, 1e-9);

    services.statuses[40] = 4;
    EXPECT_EQ(toDisplayAngle(angle, shown), 3);

    services.statuses[40] = 0;
    services.statuses.erase(55);
    EXPECT_EQ(toDisplayAngle(angle, shown), 1);
    EXPECT_TRUE(services.logged("||Fail! Get STA_50/55 fail.\n"));

    services.statuses[55] = 1;
    // 2e6 * pi radians are 400,000,000 in unit 0; the answer 3 is the one an unknown unit gets.
    EXPECT_EQ(toDisplayAngle(2e6 * pi, shown), 3) << "too large to show";
}
