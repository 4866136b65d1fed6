/*
 * Talks to the simulated board over its serial port, COM2, and compares its answers byte for byte
 * with the expected lines. The fixture starts an instrument from a scene file. The tests then
 * change it through its own methods, send commands over the line and check both the answer and the
 * recorded status. Angle lines are split back into numbers, which allows checks down to single
 * encoder steps. One test opens the port without the fixture in order to set its own time-outs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

#include "SerialLine.h"
#include "platform/Devices.h"
#include "sim/Instrument.h"

namespace {

constexpr double kPi = std::numbers::pi;
// One arc second in radians, pi / 648000.
constexpr double kArcSecond = 4.848136811095355e-6;

// The values of an angle line, read back as the measurement manager splits it.
struct AngleLine {
    // The tests rely on these places: 0 horizontal and 1 vertical angle, 2 tilt along and 3 across
    // the telescope, 7 the compensator's state.
    std::vector<double> values;
};

AngleLine parseAngleLine(const std::string& line)
{
    AngleLine parsed;
    EXPECT_EQ(line.substr(0, 4), "$AT:");
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    std::size_t position = 4;
    // The last value ends at the line end instead of a comma. For "$AT:1.5,2\r\n" the commas are
    // sought from 4 and then 8, giving 1.5 and 2, and position 10 ends the loop. For "$AT:\r\n"
    // the loop is not entered and the list stays empty.
    while (position < line.size() - 2) {
        std::size_t comma = line.find(',', position);
        if (comma == std::string::npos) {
            comma = line.size() - 2;
        }
        parsed.values.push_back(std::stod(line.substr(position, comma - position)));
        position = comma + 1;
    }
    return parsed;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::optional<sim::Scene> scene = sim::loadSceneFile(TEST_DATA_DIR "/basic.scene");
        ASSERT_TRUE(scene);
        instrument = std::make_unique<sim::Instrument>(*scene);
        // The instrument has to be running before the line below opens its port.
        ASSERT_TRUE(instrument->start());
        board = std::make_unique<SerialLine>(L"COM2:");
        ASSERT_TRUE(board->isOpen());
    }
    void TearDown() override
    {
        // Taken down in reverse: the client's line closes first, then the instrument goes, and
        // finally the port bindings that would otherwise reach the next test.
        board.reset();
        instrument.reset();
        platform::SerialPorts::unbindAll();
    }

    std::unique_ptr<sim::Instrument> instrument;
    std::unique_ptr<SerialLine> board;
};

TEST_F(BoardTest, AnswersTheStartUpHandshakeAndVersion)
{
    EXPECT_EQ(board->ask("PM:2\r\n"), "@OK\r\n");
    EXPECT_EQ(board->ask("TS:1\r\n"), "@OK\r\n");
    std::string version = board->ask("FV:0\r\n");
    EXPECT_EQ(version, "$FV:SMM,1.2.0.7\r\n");
    // The link reads the version from the ninth character on.
    EXPECT_EQ(version.substr(8), "1.2.0.7\r\n");
    sim::BoardStatus status = instrument->boardStatus();
    EXPECT_EQ(status.pmValue, 2);
    EXPECT_EQ(status.tsValue, 1);
    EXPECT_EQ(instrument->boardLog().count("PM:2\r\n"), 1u);

    instrument->setBoardVersion("1.2");
    EXPECT_EQ(board->ask("FV:0\r\n"), "$FV:SMM,1.2\r\n");
}

TEST_F(BoardTest, FailsTheHandshakeAsOftenAsInjected)
{
    instrument->failHandshake(2);
    EXPECT_EQ(board->ask("PM:2\r\n"), "@E102\r\n");
    EXPECT_EQ(board->ask("PM:2\r\n"), "@E102\r\n");
    EXPECT_EQ(board->ask("PM:2\r\n"), "@OK\r\n");
    EXPECT_EQ(board->ask("TS:1\r\n"), "@OK\r\n");
    // The two refused attempts are logged as well as the accepted one.
    EXPECT_EQ(instrument->boardLog().count("PM:2\r\n"), 3u);
}

TEST_F(BoardTest, AngleLineCarriesTheTelescopeAndTheCompensator)
{
    ASSERT_TRUE(instrument->pointAt("P2"));
    AngleLine one = parseAngleLine(board->ask("AT:0\r\n"));
    ASSERT_EQ(one.values.size(), 8u);
    // East comes first in atan2, so the angle runs clockwise from north: 30 m east and 40 m north
    // give 0.6435 rad.
    EXPECT_NEAR(one.values[0], std::atan2(30.0, 40.0), 1e-9);
    // 10 m below at 50 m, seen (1 - 0.142) 50^2 / 2R = 0.17 mm lower still.
    EXPECT_NEAR(one.values[1], kPi / 2 + std::atan2(10.0 + 0.858 * 2500.0 / 12756000.0, 50.0), 1e-9);
    EXPECT_EQ(one.values[2], 0.0);
    EXPECT_EQ(one.values[3], 0.0);
    EXPECT_NEAR(one.values[4], 180 * kArcSecond, 1e-9);
    EXPECT_EQ(one.values[7], 0.0);

    instrument->changeFace();
    AngleLine two = parseAngleLine(board->ask("AT:0\r\n"));
    // In the second face the horizontal circle reads half a turn more and the vertical one counts
    // from the other side. Two rounded readings can differ by a whole step, about 1.7e-9 rad, so
    // the tolerance is wider than the 1e-9 above.
    EXPECT_NEAR(two.values[0], one.values[0] + kPi, 1e-8);
    EXPECT_NEAR(two.values[1], 2 * kPi - one.values[1], 1e-8);

    // Tilted 100" towards north while sighting north: all of it along the telescope.
    instrument->turnTo(0.0, kPi / 2);
    instrument->setTilt(100 * kArcSecond, 0.0);
    AngleLine tilted = parseAngleLine(board->ask("AT:0\r\n"));
    EXPECT_NEAR(tilted.values[2], 100 * kArcSecond, 1e-9);
    EXPECT_NEAR(tilted.values[3], 0.0, 1e-9);
    EXPECT_EQ(tilted.values[7], 0.0);
    instrument->setTilt(0.0, 200 * kArcSecond);
    // A tilt of 200" is out of range and reports 1, where 100" reported 0. Widening the range to
    // 300" brings the same tilt back to 0.
    EXPECT_EQ(parseAngleLine(board->ask("AT:0\r\n")).values[7], 1.0);
    instrument->setCompensatorRange(300 * kArcSecond);
    EXPECT_EQ(parseAngleLine(board->ask("AT:0\r\n")).values[7], 0.0);
    instrument->setCompensatorFailure(true);
    EXPECT_EQ(parseAngleLine(board->ask("AT:0\r\n")).values[7], 2.0);
    // An absurd tilt keeps the line's shape.
    instrument->setTilt(1e300, 0.0);
    AngleLine absurd = parseAngleLine(board->ask("AT:0\r\n"));
    ASSERT_EQ(absurd.values.size(), 8u);
    // The tilt is limited to 1 rad in the line, as hundreds of digits would break its form.
    EXPECT_EQ(absurd.values[2], 1.0);
    // Seven AT polls were sent in this test, counting those inside the expectations.
    EXPECT_EQ(instrument->boardStatus().anglePolls, 7u);
}

// The encoders read whole steps of 1/3 600 000 000 turn: a whole gon is 9 000 000 of them,
// reached alike by one turn or by a run of 1 gon turns (whose sum drifts by a few units in the
// last place), and the line carries the step's value exactly; just short of a full turn reads 0.
TEST_F(BoardTest, AngleLineReadsWholeEncoderStepsWithEveryDigit)
{
    const double gon = kPi / 200.0;
    const double stepRad = 2.0 * kPi / 3.6e9;
    for (int whole : {1, 50, 100, 150, 300}) {
        instrument->turnTo(0.0, kPi / 2);
        for (int i = 0; i < whole; ++i) {
            // Adding the turns one by one lets rounding errors build up, which the encoder step
            // must absorb.
            instrument->turnBy(gon, 0.0);
        }
        const double stepped = parseAngleLine(board->ask("AT:0\r\n")).values[0];
        instrument->turnTo(whole * gon, kPi / 2);
        const double turned = parseAngleLine(board->ask("AT:0\r\n")).values[0];
        EXPECT_EQ(stepped, turned) << whole << " gon";
        // A turn has 400 gon, so 3.6e9 / 400 = 9 000 000 steps. 50 gon make 450 000 000.
        EXPECT_EQ(sim::encoderSteps(whole * gon), whole * 9000000LL) << whole << " gon";
        EXPECT_EQ(turned, sim::encoderReading(whole * gon)) << whole << " gon";
        EXPECT_NEAR(turned, whole * gon, stepRad / 2) << whole << " gon";
    }
    // A radian is 3.6e9 / 2 pi = 572957795.13 steps: the nearest step is read.
    instrument->turnTo(1.0, kPi / 2);
    const double between = parseAngleLine(board->ask("AT:0\r\n")).values[0];
    EXPECT_EQ(sim::encoderSteps(1.0), 572957795LL);
    EXPECT_DOUBLE_EQ(between, 572957795.0 * stepRad);
    // A quarter step short of a full turn rounds up to step 3 600 000 000, which is step 0 again.
    // In the next line a negative angle wraps the other way, -1 gon to 399 gon.
    EXPECT_EQ(sim::encoderReading(2.0 * kPi - stepRad / 4), 0.0);
    EXPECT_EQ(sim::encoderReading(-gon), sim::encoderReading(399 * gon));
}

// The link purges, writes the poll and gives the answer at most 30 reads of
// its port time-outs (5 ms between characters, 20 ms in all): the board must
// answer within that budget in either rate.
std::string readLine(platform::SerialDevice& port)
{
    std::string line;
    // At 20 ms a read the loop gives up after about 600 ms. A read that times out counts as
    // success with few or no bytes, so a missing answer comes back as an incomplete line and fails
    // the caller's comparison instead of hanging.
    for (int read = 0; read < 30 && line.find("\r\n") == std::string::npos; ++read) {
        char buffer[128];
        std::size_t count = 0;
        EXPECT_TRUE(port.read(buffer, sizeof buffer, count));
        line.append(buffer, count);
    }
    return line;
}

TEST(BoardPoll, AnswersWithinTheLinkReadBudget)
{
    sim::Instrument instrument;
    ASSERT_TRUE(instrument.start());
    std::unique_ptr<platform::SerialDevice> port = platform::SerialPorts::open(L"COM2:");
    ASSERT_TRUE(port);
    platform::SerialTimeouts timeouts;
    timeouts.readIntervalMs = 5;
    timeouts.readTotalConstantMs = 20;
    port->setTimeouts(timeouts);
    for (const char* mode : {"MD:1\r\n", "MD:2\r\n"}) {
        std::size_t written = 0;
        port->write(mode, std::strlen(mode), written);
        EXPECT_EQ(readLine(*port), "@OK\r\n");
        for (int poll = 0; poll < 5; ++poll) {
            // Drops leftover bytes, so that the line read next belongs to this poll.
            port->purge();
            port->write("AT:0\r\n", 6, written);
            EXPECT_EQ(readLine(*port).substr(0, 4), "$AT:") << mode << " poll " << poll;
        }
    }
    port->close();
    instrument.stop();
    platform::SerialPorts::unbindAll();
}

TEST_F(BoardTest, MalformedAngleLinesAsInjected)
{
    instrument->injectMalformedAngleLines(1);
    EXPECT_EQ(board->ask("AT:0\r\n"), "$AT:\r\n");
    EXPECT_EQ(parseAngleLine(board->ask("AT:0\r\n")).values.size(), 8u);
}

TEST_F(BoardTest, SwitchesModesAndThePlummet)
{
    EXPECT_EQ(board->ask("MD:2\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->boardStatus().angleMode, 2);
    EXPECT_EQ(board->ask("MD:1\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->boardStatus().angleMode, 1);
    EXPECT_EQ(board->ask("MD:3\r\n"), "@E101\r\n");
    // A refused mode leaves the previous one in force.
    EXPECT_EQ(instrument->boardStatus().angleMode, 1);

    EXPECT_EQ(board->ask("LP:3\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->boardStatus().plummetLevel, 3);
    EXPECT_EQ(board->ask("LP:0\r\n"), "@OK\r\n");
    EXPECT_EQ(instrument->boardStatus().plummetLevel, 0);
    EXPECT_EQ(board->ask("LP:5\r\n"), "@E101\r\n");
    EXPECT_EQ(board->ask("LP:\r\n"), "@E101\r\n");
}

TEST_F(BoardTest, ReportsBatteryAndTemperature)
{
    // Clears the power status first, so the 42 found below must come from the instrument.
    platform::Power::setStatus({});
    instrument->setBatteryPercent(42);
    EXPECT_EQ(board->ask("BM:0\r\n"), "$BM:042\r\n");
    platform::PowerStatus power;
    ASSERT_TRUE(platform::Power::getStatus(power));
    EXPECT_EQ(power.batteryLifePercent, 42);

    EXPECT_EQ(board->ask("TT:024,251\r\n"), "$T1:0031\r\n");
    sim::BoardStatus status = instrument->boardStatus();
    EXPECT_EQ(status.hostTemperatures[0], 24);
    EXPECT_EQ(status.hostTemperatures[1], 251);
    instrument->setBoardTemperature(-5);
    // The field has four characters including the sign: 31 is sent as 0031 and -5 as -005.
    EXPECT_EQ(board->ask("TT:000,000\r\n"), "$T1:-005\r\n");
    EXPECT_EQ(board->ask("TT:256,000\r\n"), "@E101\r\n");
    EXPECT_EQ(board->ask("TT:024\r\n"), "@E101\r\n");
}

TEST_F(BoardTest, ReadsDataBlocksInTheChecksumForm)
{
    instrument->setBoardData('1', "hello");
    // The answer holds length, checksum and data. 0x68 ^ 0x65 = 0x0D, the two l's cancel out, and
    // 0x0D ^ 0x6F = 0x62, which is 98 in decimal.
    EXPECT_EQ(board->ask("RD:1\r\n"), "$RD:5,98,hello\r\n"); // 98: exclusive-or of "hello"
    struct Case {
        sim::ChecksumFault fault;
        const char* line;
    } cases[] = {
        {sim::ChecksumFault::WrongChecksum, "$RD:5,99,hello\r\n"},
        {sim::ChecksumFault::WrongLength, "$RD:4,98,hello\r\n"},
        {sim::ChecksumFault::WrongFieldCount, "$RD:5,hello\r\n"},
    };
    for (const Case& c : cases) {
        // The fault is set for one answer, so the second request must bring the correct line
        // again.
        instrument->injectChecksumFault(c.fault, 1);
        EXPECT_EQ(board->ask("RD:1\r\n"), c.line);
        EXPECT_EQ(board->ask("RD:1\r\n"), "$RD:5,98,hello\r\n");
    }
    EXPECT_EQ(board->ask("RD:0\r\n"), "$RD:12,5,SMM-SIM-0001\r\n");
    EXPECT_EQ(board->ask("RD:9\r\n"), "@E101\r\n");
    EXPECT_EQ(board->ask("RD:10\r\n"), "@E101\r\n");
}

TEST_F(BoardTest, RefusesUnknownCommandsAndStaysSilentOnDemand)
{
    // E100 answers a line that is no known command, including one without its colon or an empty
    // one. E101 answers a known command with a bad value.
    EXPECT_EQ(board->ask("XX:1\r\n"), "@E100\r\n");
    EXPECT_EQ(board->ask("AT0\r\n"), "@E100\r\n");
    EXPECT_EQ(board->ask("\r\n"), "@E100\r\n");
    EXPECT_EQ(board->ask("PM:x\r\n"), "@E101\r\n");

    instrument->silenceBoard(1);
    EXPECT_EQ(board->ask("AT:0\r\n", 200), "");
    EXPECT_EQ(board->ask("PM:2\r\n"), "@OK\r\n");
}

} // namespace
