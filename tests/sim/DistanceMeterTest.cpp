#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SerialLine.h"
#include "platform/Clock.h"
#include "sim/Instrument.h"

namespace {

constexpr double kPi = std::numbers::pi;

class DistanceMeterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::useManualClock(1000);
        std::optional<sim::Scene> scene = sim::loadSceneFile(TEST_DATA_DIR "/basic.scene");
        ASSERT_TRUE(scene);
        instrument = std::make_unique<sim::Instrument>(*scene);
        ASSERT_TRUE(instrument->start());
        meter = std::make_unique<SerialLine>(L"COM3:");
        ASSERT_TRUE(meter->isOpen());
    }
    void TearDown() override
    {
        meter.reset();
        instrument.reset();
        platform::SerialPorts::unbindAll();
        platform::Clock::useRealClock();
    }
    // Looks west at the wall, where only the reflectorless modes find a target.
    void sightWall() { instrument->turnTo(3 * kPi / 2, kPi / 2); }

    std::unique_ptr<sim::Instrument> instrument;
    std::unique_ptr<SerialLine> meter;
};

TEST_F(DistanceMeterTest, AnswersTheStartUpCommands)
{
    EXPECT_EQ(meter->ask("GE\r\n"), "@OK\r\n");
    EXPECT_FALSE(instrument->meterStatus().powered);
    EXPECT_EQ(meter->ask("ON\r\n"), "@OK\r\n");
    EXPECT_TRUE(instrument->meterStatus().powered);
    EXPECT_EQ(meter->ask("G-ADD\r\n"), "ADD+000000000\r\n");
    instrument->setMeterAddressOffset(-12);
    // The driver reads the ten characters after the last 'D'.
    std::string address = meter->ask("G-ADD\r\n");
    EXPECT_EQ(address, "ADD-000000012\r\n");
    EXPECT_EQ(address.substr(address.rfind('D') + 1, 10), "-000000012");
    EXPECT_EQ(meter->ask("S-ADD:332\r\n"), "@OK\r\n");
    EXPECT_EQ(meter->ask("G-ADD\r\n"), "ADD+000000332\r\n");
    // The version stands four characters after the last 'S'.
    std::string version = meter->ask("GSW\r\n");
    EXPECT_EQ(version, "GSW:V2.15\r\n");
    EXPECT_EQ(version.substr(version.rfind('S') + 4), "2.15\r\n");
    instrument->setMeterVersion("3.02");
    EXPECT_EQ(meter->ask("GSW\r\n"), "GSW:V3.02\r\n");
}

TEST_F(DistanceMeterTest, LogsEachCommandWithItsTick)
{
    meter->ask("GE\r\n");
    platform::Clock::advanceMs(1000);
    meter->ask("ON\r\n");
    std::vector<sim::ReceivedCommand> lines = instrument->meterLog().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].line, "GE\r\n");
    EXPECT_EQ(lines[1].line, "ON\r\n");
    EXPECT_EQ(lines[1].tickMs - lines[0].tickMs, 1000u);
    EXPECT_TRUE(instrument->meterLog().waitFor("ON\r\n", 1, 0));
    instrument->meterLog().clear();
    EXPECT_TRUE(instrument->meterLog().lines().empty());
    EXPECT_EQ(instrument->meterLog().count("GE\r\n"), 0u);
}

TEST_F(DistanceMeterTest, MeasuresInEveryModeWithItsAnswerForm)
{
    struct Case {
        const char* target; // null: the wall
        const char* command;
        const char* answer;
    } cases[] = {
        {"P1", "P\r\n", "D001000000\r\n"},    // 100 m in tenths of a millimetre
        {"P1", "QP\r\n", "D001000000\r\n"},
        {"P1", "NP\r\n", "D001000000\r\n"},   // a prism answers the reflectorless beam too
        {"P2", "P\r\n", "D000509902\r\n"},    // sqrt(2600) m
        // The meter is adjusted to the standard prism's -34.4 mm: the mini prism's -16.9 mm
        // reads 100 + 0.0169 - 0.0344 m, the foil 34.4 mm short, as the 50 m wall does.
        {"P3", "P\r\n", "D000999825\r\n"},
        {"P4", "P\r\n", "D000999656\r\n"},
        {"P1", "SP\r\n", "A4095\r\n"},        // saturated at 100 m
        {nullptr, "P\r\n", "@E255\r\n"},      // the wall sends back nothing to a reflector mode
        {nullptr, "QP\r\n", "@E255\r\n"},
        {nullptr, "NP\r\n", "D000499656\r\n"},
        {nullptr, "SP\r\n", "A0000\r\n"},
        {nullptr, "SNP\r\n", "A2948\r\n"},    // 2000 x 0.9 / 50^2 of full scale
    };
    for (const Case& c : cases) {
        if (c.target) {
            ASSERT_TRUE(instrument->pointAt(c.target));
        } else {
            sightWall();
        }
        EXPECT_EQ(meter->ask(c.command), c.answer) << (c.target ? c.target : "wall") << " " << c.command;
    }
}

TEST_F(DistanceMeterTest, ASaturatedReceiverAnswersTooStrong)
{
    sim::Scene scene = instrument->scene();
    scene.targets.push_back({"CLOSE", sim::TargetKind::Prism, {1000.0, 2000.5, 101.5}, 0.05, 0.8, {}});
    instrument->setScene(scene);
    ASSERT_TRUE(instrument->pointAt("CLOSE"));
    EXPECT_EQ(meter->ask("P\r\n"), "@E257\r\n");
}

TEST_F(DistanceMeterTest, EachFailureOfTheBeamHasItsOwnError)
{
    sim::Scene scene = instrument->scene();
    // Due south two prisms 100 m and 150 m off in one beam; due east a prism 13 km off, beyond the meter's 12 km;
    // to the north-east a wall 1.5 km off, whose 2000 x 0.8 / 1500^2 of full scale lies below the receiver's eight
    // steps, and before it a prism that hides behind the wall.
    const double diagonal = 1500.0 / std::sqrt(2.0);
    scene.targets.push_back({"NEAR", sim::TargetKind::Prism, {1000.0, 1900.0, 101.5}, 0.05, 0.8, {}});
    scene.targets.push_back({"BEHIND", sim::TargetKind::Prism, {1000.0, 1850.0, 101.5}, 0.05, 0.8, {}});
    scene.targets.push_back({"FAR", sim::TargetKind::Prism, {14000.0, 2000.0, 101.5}, 0.5, 0.8, {}});
    scene.targets.push_back({"FACE", sim::TargetKind::Surface, {1000.0 + diagonal, 2000.0 + diagonal, 101.5}, 5.0, 0.8, {}});
    scene.targets.push_back(
        {"HIDDEN", sim::TargetKind::Prism, {1000.0 + 1.1 * diagonal, 2000.0 + 1.1 * diagonal, 101.5}, 2.0, 0.8, {}});
    // To the south-west a prism 500 m off before a wall 600 m off, whose 0.0044 of full scale is far below a tenth
    // of the prism's: the prism is measured.
    scene.targets.push_back({"GLASS", sim::TargetKind::Prism, {1000.0 - 500.0 / std::sqrt(2.0), 2000.0 - 500.0 / std::sqrt(2.0), 101.5}, 0.05, 0.8, {}});
    scene.targets.push_back({"BACK", sim::TargetKind::Surface, {1000.0 - 600.0 / std::sqrt(2.0), 2000.0 - 600.0 / std::sqrt(2.0), 101.5}, 5.0, 0.8, {}});
    instrument->setScene(scene);
    const struct {
        const char* target;
        const char* command;
        const char* answer;
    } cases[] = {
        {"NEAR", "P\r\n", "@E256\r\n"},  {"NEAR", "TP\r\n", "@E256\r\n"}, {"FAR", "P\r\n", "@E250\r\n"},
        {"FACE", "NP\r\n", "@E275\r\n"}, {"GLASS", "NP\r\n", "D005000000\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(instrument->pointAt(c.target)) << c.target;
        EXPECT_EQ(meter->ask(c.command), c.answer) << c.target << " " << c.command;
        meter->ask("C\r\n");
    }
    // In a prism mode the wall is not looked at: the prism behind it is measured (1650 m, the height of its
    // curvature aside).
    ASSERT_TRUE(instrument->pointAt("FACE"));
    EXPECT_EQ(meter->ask("P\r\n").substr(0, 5), "D0165");
}

TEST_F(DistanceMeterTest, AnswersInjectedErrorsToTheNextMeasurements)
{
    ASSERT_TRUE(instrument->pointAt("P1"));
    for (int code : {254, 256, 257, 999, 238, 289, 7}) {
        instrument->injectMeterError(code, 1);
        // Commands other than measurements are not affected.
        EXPECT_EQ(meter->ask("GE\r\n"), "@OK\r\n");
        char expected[16];
        std::snprintf(expected, sizeof expected, "@E%03d\r\n", code);
        EXPECT_EQ(meter->ask("P\r\n"), expected);
        EXPECT_EQ(meter->ask("P\r\n"), "D001000000\r\n");
    }
    instrument->injectMeterError(256, -1);
    EXPECT_EQ(meter->ask("NP\r\n"), "@E256\r\n");
    EXPECT_EQ(meter->ask("SP\r\n"), "@E256\r\n");
    instrument->clearFaults();
    EXPECT_EQ(meter->ask("NP\r\n"), "D001000000\r\n");
}

TEST_F(DistanceMeterTest, AnswersAfterTheDelayUnlessANewCommandCancels)
{
    ASSERT_TRUE(instrument->pointAt("P1"));
    instrument->setAnswerDelayMs(1000);
    meter->send("P\r\n");
    EXPECT_FALSE(meter->readLine(50));
    EXPECT_EQ(instrument->meterStatus().activity, sim::MeterActivity::Measuring);
    platform::Clock::advanceMs(999);
    EXPECT_FALSE(meter->readLine(50));
    // The telescope turned while the meter measured: the answer tells where it points now.
    ASSERT_TRUE(instrument->pointAt("P2"));
    platform::Clock::advanceMs(1);
    EXPECT_EQ(meter->readLine().value_or(""), "D000509902\r\n");
    EXPECT_EQ(instrument->meterStatus().activity, sim::MeterActivity::Idle);

    meter->send("P\r\n");
    EXPECT_FALSE(meter->readLine(50));
    EXPECT_EQ(meter->ask("C\r\n"), "@OK\r\n");
    platform::Clock::advanceMs(2000);
    EXPECT_FALSE(meter->readLine(100));
}

TEST_F(DistanceMeterTest, TracksUntilTheNextCommand)
{
    instrument->setTrackingIntervalMs(100);
    ASSERT_TRUE(instrument->pointAt("P1"));
    EXPECT_EQ(meter->ask("TP\r\n"), "T0001000004095\r\n");
    EXPECT_EQ(instrument->meterStatus().activity, sim::MeterActivity::Tracking);
    EXPECT_FALSE(meter->readLine(50));
    ASSERT_TRUE(instrument->pointAt("P2"));
    platform::Clock::advanceMs(100);
    EXPECT_EQ(meter->readLine().value_or(""), "T0000509904095\r\n");
    // The target lost: the meter reports no signal until it is found again.
    instrument->turnBy(0.1, 0.0);
    platform::Clock::advanceMs(100);
    EXPECT_EQ(meter->readLine().value_or(""), "@E255\r\n");
    EXPECT_EQ(meter->ask("C\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->meterStatus().activity, sim::MeterActivity::Idle);
    platform::Clock::advanceMs(300);
    EXPECT_FALSE(meter->readLine(50));

    // Reflectorless tracking on the wall: 50 m less 34.4 mm in millimetres and the signal.
    sightWall();
    EXPECT_EQ(meter->ask("TNP\r\n"), "T0000499662948\r\n");
}

TEST_F(DistanceMeterTest, ContinuousSignalRunsUntilTheNextCommand)
{
    instrument->setTrackingIntervalMs(100);
    ASSERT_TRUE(instrument->pointAt("P1"));
    EXPECT_EQ(meter->ask("N49N\r\n"), "N49.4095\r\n");
    EXPECT_EQ(instrument->meterStatus().activity, sim::MeterActivity::Continuous);
    sightWall();
    platform::Clock::advanceMs(100);
    EXPECT_EQ(meter->readLine().value_or(""), "N49.0000\r\n");
    EXPECT_EQ(meter->ask("P\r\n"), "@E255\r\n");
    platform::Clock::advanceMs(300);
    EXPECT_FALSE(meter->readLine(50));
}

TEST_F(DistanceMeterTest, KeepsThePointerSettings)
{
    EXPECT_EQ(meter->ask("PL:1\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->meterStatus().laserPointer, 1);
    EXPECT_EQ(meter->ask("M-NP:\r\n"), "@OK\r\n");
    EXPECT_TRUE(instrument->meterStatus().pointerReflectorless);
    EXPECT_EQ(meter->ask("M-P:\r\n"), "@OK\r\n");
    EXPECT_FALSE(instrument->meterStatus().pointerReflectorless);
    EXPECT_EQ(meter->ask("AT-0\r\n"), "@OK\r\n");
    EXPECT_EQ(meter->ask("PL:0\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->meterStatus().laserPointer, 0);
    EXPECT_EQ(meter->ask("CL:1\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->meterStatus().clValue, 1);
    EXPECT_EQ(meter->ask("PL:2\r\n"), "?\r\n");
    EXPECT_EQ(meter->ask("S-ADD:x\r\n"), "?\r\n");
    EXPECT_EQ(meter->ask("HELLO\r\n"), "?\r\n");
}

TEST_F(DistanceMeterTest, StaysSilentAsInjected)
{
    ASSERT_TRUE(instrument->pointAt("P1"));
    instrument->silenceMeter(2);
    meter->send("GE\r\n");
    meter->send("P\r\n");
    EXPECT_FALSE(meter->readLine(100));
    EXPECT_EQ(meter->ask("P\r\n"), "D001000000\r\n");
    EXPECT_EQ(instrument->meterLog().count("P\r\n"), 2u);
}

} // namespace
