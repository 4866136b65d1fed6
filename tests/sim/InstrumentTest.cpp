/*
 * Drives a simulated instrument from both its sides: commands and answers over two serial ports,
 * and direct calls on the object itself. Both sides work on one pointing, so the tests call
 * pointAt before they ask the meter for a distance. The ports are used between start and stop,
 * while pointing, angles and sightings work without either.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "SerialLine.h"
#include "sim/Instrument.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The prism lies 10 m due north of the default station (coordinates run east, north, height),
// which gives the direction 0 and the distance 10 m expected below.
sim::Scene onePrism()
{
    sim::Scene scene;
    scene.targets.push_back({"P1", sim::TargetKind::Prism, {0.0, 10.0, 0.0}, 0.05, 0.8, {}});
    return scene;
}

TEST(Instrument, StartsAndStopsTwice)
{
    sim::Instrument instrument(onePrism());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(instrument.start());
        EXPECT_TRUE(instrument.running());
        EXPECT_FALSE(instrument.start());
        {
            // The inner braces close both ports before stop(), since SerialLine closes its device
            // when destroyed.
            SerialLine board(L"COM2:");
            SerialLine meter(L"COM3:");
            ASSERT_TRUE(board.isOpen());
            ASSERT_TRUE(meter.isOpen());
            EXPECT_EQ(board.ask("PM:2\r\n"), "@OK\r\n");
            ASSERT_TRUE(instrument.pointAt("P1"));
            // Ten metres in steps of 0.1 mm make 100000; the tracking answer T000010000 in the
            // next test counts whole millimetres.
            EXPECT_EQ(meter.ask("P\r\n"), "D000100000\r\n");
        }
        instrument.stop();
        EXPECT_FALSE(instrument.running());
        instrument.stop();
    }
    platform::SerialPorts::unbindAll();
}

TEST(Instrument, StopsWhileMeasuringAndTracking)
{
    auto instrument = std::make_unique<sim::Instrument>(onePrism());
    ASSERT_TRUE(instrument->start(L"COM5:", L"COM6:"));
    SerialLine meter(L"COM6:");
    ASSERT_TRUE(meter.isOpen());
    instrument->setTrackingIntervalMs(1);
    ASSERT_TRUE(instrument->pointAt("P1"));
    EXPECT_EQ(meter.ask("TP\r\n").substr(0, 10), "T000010000");
    // A second line without a second command shows that tracking goes on by itself.
    EXPECT_TRUE(meter.readLine());
    // With a minute's delay the P is still unanswered when reset() destroys the instrument.
    instrument->setAnswerDelayMs(60000);
    meter.send("P\r\n");
    // The device still holds the port; the destructor ends the threads anyway.
    instrument.reset();
    platform::SerialPorts::unbindAll();
}

TEST(Instrument, OperationsWorkWithoutRunning)
{
    sim::Instrument instrument(onePrism());
    EXPECT_FALSE(instrument.pointAt("NONE"));
    ASSERT_TRUE(instrument.pointAt("P1"));
    sim::TelescopeAngles angles = instrument.angles();
    EXPECT_NEAR(angles.hzRad, 0.0, 1e-12);
    // Level with the telescope 10 m away: seen (1 - 0.142) 10^2 / 2R below the horizon.
    EXPECT_NEAR(angles.vRad, kPi / 2 + 0.858 * 100.0 / 12756000.0 / 10.0, 1e-12);
    EXPECT_EQ(angles.face, 1);
    sim::Sighting sighting = instrument.currentSighting(false);
    EXPECT_TRUE(sighting.found);
    EXPECT_EQ(sighting.targetName, "P1");
    EXPECT_NEAR(sighting.distanceM, 10.0, 1e-9);
    instrument.changeFace();
    EXPECT_EQ(instrument.angles().face, 2);
    EXPECT_NEAR(instrument.currentSighting(false).distanceM, 10.0, 1e-9);
    instrument.setBatteryPercent(150);
    EXPECT_EQ(instrument.scene().batteryPercent, 100);
}

} // namespace
