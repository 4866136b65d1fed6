/*
 * Runs text commands against a simulated instrument and checks the answer, "ok", a report or a
 * line starting with "error: ", as well as the effect. Most tests look at the instrument's state
 * directly and never start it. The fault test starts it, because injected faults show up only in
 * what the board on COM2 and the meter on COM3 answer. Commands take degrees, arc seconds and
 * metres, while the instrument keeps its angles in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "SerialLine.h"
#include "sim/CommandInterpreter.h"
#include "sim/Instrument.h"

namespace {

constexpr double kPi = std::numbers::pi;

class CommandInterpreterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::optional<sim::Scene> scene = sim::loadSceneFile(TEST_DATA_DIR "/basic.scene");
        ASSERT_TRUE(scene);
        // Not started here: the commands work on the instrument object without its serial ports.
        instrument = std::make_unique<sim::Instrument>(*scene);
    }
    std::string run(const char* line) { return sim::runCommand(*instrument, line); }

    std::unique_ptr<sim::Instrument> instrument;
};

TEST_F(CommandInterpreterTest, TurnsAndPointsTheTelescope)
{
    EXPECT_EQ(run("turn 90 45\n"), "ok");
    EXPECT_NEAR(instrument->angles().hzRad, kPi / 2, 1e-12);
    EXPECT_NEAR(instrument->angles().vRad, kPi / 4, 1e-12);
    // Relative to the direction just set: 90 - 90 = 0 and 45 + 45 = 90 degrees. That leaves the
    // telescope level and facing north, where P1 stands.
    EXPECT_EQ(run("turn-by -90 45"), "ok");
    EXPECT_NEAR(instrument->angles().hzRad, 0.0, 1e-12);
    EXPECT_NEAR(instrument->angles().vRad, kPi / 2, 1e-12);
    EXPECT_EQ(run("where"), "hz 0.00000 v 90.00000 face 1; reflector P1 at 100.0000 m; reflectorless P1 at 100.0000 m");
    EXPECT_EQ(run("face"), "ok");
    EXPECT_EQ(instrument->angles().face, 2);
    EXPECT_EQ(run("  point   WALL  "), "ok");
    // The wall level with the telescope 50 m away is seen (1 - 0.142) 50^2 / 2R = 0.17 mm lower: 0.00019 degrees.
    EXPECT_EQ(run("where"), "hz 90.00000 v 269.99981 face 2; reflector nothing; reflectorless WALL at 50.0000 m");
    EXPECT_EQ(run("tilt 10 -20"), "ok");
    // The second number is the tilt towards east, given in arc seconds.
    EXPECT_NEAR(instrument->scene().tiltEastRad, -20 * 4.848136811095355e-6, 1e-15);
    EXPECT_EQ(run("battery 15"), "ok");
    EXPECT_EQ(instrument->scene().batteryPercent, 15);
}

// The instrument carried 50 m east: the same prism is sighted from there, the circle keeps its orientation.
TEST_F(CommandInterpreterTest, SetsTheInstrumentUpOverAnotherMark)
{
    EXPECT_EQ(run("station 1050 2000 100"), "ok");
    EXPECT_NEAR(instrument->scene().station.east, 1050.0, 1e-12);
    EXPECT_EQ(run("point P1"), "ok");
    // P1 now lies 50 m west and 100 m north. The angle is 360 - 26.56505 = 333.43495 degrees and
    // the distance sqrt(50^2 + 100^2) = 111.8034 m, as the report below shows.
    EXPECT_NEAR(instrument->angles().hzRad, 2 * kPi - std::atan2(50.0, 100.0), 1e-9);
    EXPECT_EQ(run("where"),
              "hz 333.43495 v 90.00043 face 1; reflector P1 at 111.8034 m; reflectorless P1 at 111.8034 m");
}

TEST_F(CommandInterpreterTest, RefusesBadCommands)
{
    // Covers missing, surplus and non-numeric arguments, unknown names, and values just outside a
    // range such as battery 101 and -1 or a fault count of -2.
    for (const char* line : {"", "   ", "jump", "point", "point NOWHERE", "turn 1", "turn 1 x", "turn 1 nan",
                             "turn-by 1 2 3", "face 1", "where now", "tilt 1", "battery 101", "battery -1",
                             "delay -5", "delay", "fault", "fault meter-error", "fault meter-error 1000",
                             "fault meter-error 256 -2", "fault meter-silent", "fault meter-silent x",
                             "fault lightning 1", "fault checksum", "fault checksum wrong-sum",
                             "fault compensator maybe", "clear-faults now", "station", "station 1 2", "station 1 2 x",
                             "station 1 2 3 4"}) {
        std::string answer = run(line);
        EXPECT_EQ(answer.rfind("error: ", 0), 0u) << "'" << line << "' -> " << answer;
    }
    // One character over the limit. The line is blank and would be an error anyway, so the exact
    // message is compared to show that the length was the reason.
    EXPECT_EQ(run(std::string(sim::kMaxCommandLength + 1, ' ').c_str()), "error: command longer than 256 characters");
}

TEST_F(CommandInterpreterTest, InjectsFaultsIntoTheRunningDevices)
{
    ASSERT_TRUE(instrument->start());
    {
        // The inner block closes both lines before the instrument is stopped and the ports are
        // unbound.
        SerialLine board(L"COM2:");
        SerialLine meter(L"COM3:");
        ASSERT_TRUE(instrument->pointAt("P1"));
        // Without a count the error is given once, so the second measurement succeeds. A count of
        // -1 further down repeats it until clear-faults.
        EXPECT_EQ(run("fault meter-error 257"), "ok");
        EXPECT_EQ(meter.ask("P\r\n"), "@E257\r\n");
        EXPECT_EQ(meter.ask("P\r\n"), "D001000000\r\n");
        EXPECT_EQ(run("fault meter-error 255 -1"), "ok");
        EXPECT_EQ(meter.ask("P\r\n"), "@E255\r\n");
        EXPECT_EQ(meter.ask("P\r\n"), "@E255\r\n");
        EXPECT_EQ(run("clear-faults"), "ok");
        EXPECT_EQ(meter.ask("P\r\n"), "D001000000\r\n");

        EXPECT_EQ(run("fault handshake 1"), "ok");
        EXPECT_EQ(board.ask("PM:2\r\n"), "@E102\r\n");
        EXPECT_EQ(run("fault angle-line 1"), "ok");
        EXPECT_EQ(board.ask("AT:0\r\n"), "$AT:\r\n");
        EXPECT_EQ(run("fault checksum wrong-checksum 1"), "ok");
        // The true checksum of this block is 5, the fault adds one, and length and data stay
        // correct.
        EXPECT_EQ(board.ask("RD:0\r\n"), "$RD:12,6,SMM-SIM-0001\r\n");
        EXPECT_EQ(run("fault compensator on"), "ok");
        std::string line = board.ask("AT:0\r\n");
        // The last field of the angle line is the compensator's state, and 2 stands for a failure.
        EXPECT_EQ(line.substr(line.size() - 4), ",2\r\n");
        EXPECT_EQ(run("fault board-silent 1"), "ok");
        EXPECT_EQ(board.ask("AT:0\r\n", 100), "");
        EXPECT_EQ(run("fault meter-silent 1"), "ok");
        EXPECT_EQ(meter.ask("GE\r\n", 100), "");

        // The long delay keeps the measurement pending, so nothing arrives within 50 ms. The C
        // command cancels it and is itself answered without that delay.
        EXPECT_EQ(run("delay 60000"), "ok");
        meter.send("P\r\n");
        EXPECT_FALSE(meter.readLine(50));
        EXPECT_EQ(meter.ask("C\r\n"), "@OK\r\n");
    }
    instrument->stop();
    platform::SerialPorts::unbindAll();
}

} // namespace
