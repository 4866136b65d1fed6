// What is typed is what is stored, in the running station by keys: values
// typed past a field's last place, past its largest value or past its cells,
// into fixed points in metres, US feet and feet-inch, the set Hz in gon,
// degrees, mil and degrees-minutes-seconds, a stake-out's bearing and
// distance, the clock and the date, the atmosphere and ppm pages, a
// measurement's id in its editor, a job's name and the find of a fixed point;
// each refused entry keeps the value it would have replaced. The records, the
// pool and the clock are read back and set against values worked by hand.
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "tests/jobdb/JobDbTestSupport.h"

namespace {

using namespace hosttest;
using jobdbtest::fixedPointsOf;
using jobdbtest::recordsOf;
using jobdbtest::storeFixedPoint;
using jobdbtest::storeMeasurement;

constexpr double kFoot = 0.3048;
constexpr double kSixteenth = 0.0015875;
constexpr double kUsFoot = 1200.0 / 3937.0;

// The job SITE with a fixed point whose id is as long as a record holds, and a
// measurement under the 13 characters of the default job's name.
void buildSite(const fs::path& root)
{
    fs::create_directories(root / "Internal Memory" / "DB");
    fs::create_directories(root / "Internal Memory" / "Temp");
    platform::FileSystem::setRoot(root);
    storeFixedPoint("SITE", "1234567890123456", 10.0, 20.0, 30.0);
    storeMeasurement("SITE", "Total Station");
    FSStorageManagerC::destroy();
}

// The fixed point of the id among the job's, as the station left them.
std::optional<FSFixedPointC> fixedPoint(const fs::path& root, const std::string& id)
{
    platform::FileSystem::setRoot(root);
    std::optional<FSFixedPointC> found;
    for (const FSFixedPointC& point : fixedPointsOf("SITE")) {
        if (id == point.getPointId()) {
            found = point;
        }
    }
    FSStorageManagerC::destroy();
    return found;
}

// From the main menu: the settings menu's units page, the angle unit and the distance unit stepped right
// (the angle units stand in the order D-M-S, gon, degrees, mil; the distance units m, US ft, ft, ft-in),
// saved; back at the main menu.
std::string unitsKeys(int angleSteps, int distanceSteps)
{
    std::string keys = "key 3\nwait-dialog 22006 5000\nkey f1\nwait-dialog 22420 5000\n";
    for (int i = 0; i < angleSteps; ++i) {
        keys += "key right\n";
    }
    keys += "key down 2\n";
    for (int i = 0; i < distanceSteps; ++i) {
        keys += "key right\n";
    }
    return keys + "key f2\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\n";
}

// From the main menu: the data manager's fixed points of SITE and a new point.
const std::string kNewFixedPoint = "key 2\nwait-dialog 7880 5000\nkey 2\nwait-dialog 7135 5000\n"
                                   "key f4\nkey f1\nwait-dialog 7160 5000\n";
// Saved, and back at the main menu.
const std::string kSaveFixedPoint = "key f2\nwait-dialog 7050 5000\nwait-dialog 7135 5000\n"
                                    "key esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\n";

// In metres: digits past the last decimal are not taken (what is stored is what was typed up to the
// field's millimetre); an id, a height or a code the field cannot hold, and a sign alone, are refused and
// the field keeps what it had, so the value typed after them is the one stored. A fixed point with an id
// of 16 characters is found by its whole id, and a stored id longer than the field shows whole.
TEST(TypedEntriesSession, FixedPointsInMetresStoreWhatWasTyped)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildSite(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("typed_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "key menu\nwait-dialog 800 5000\n" + kNewFixedPoint +
        enteredValue("7") + enteredValue("1.2349") + enteredValue("5.0001") + enteredValue("12.3456") +
        screen("metres_typed") + kSaveFixedPoint + kNewFixedPoint +
        // Fourteen digits in the id's twelve cells: the field stays empty (ENTER still moves on), and 8 is
        // typed into it.
        enteredValue("12345678901234") + screen("id_refused") + "key up\n" + enteredValue("8") +
        enteredValue("-12.5") +
        // A sign alone is no value; a height of five integer digits has no place.
        enteredValue("-") + "key up\n" + enteredValue("6") + enteredValue("12345.6") + screen("height_refused") +
        "key up\n" + enteredValue("7.5") +
        // Seventeen digits in the code's sixteen cells.
        enteredValue("12345678901234567") + "key up\n" + enteredValue("55") + screen("refusals_corrected") +
        kSaveFixedPoint +
        // The find of a fixed point takes the sixteen characters of the stored id.
        "key 2\nwait-dialog 7880 5000\nkey 2\nwait-dialog 7135 5000\nkey f2\nwait-dialog 7180 5000\n" +
        enteredValue("1234567890123456") + "wait-dialog 7135 5000\n" + screen("found_by_whole_id") +
        "key esc\nwait-dialog 7880 5000\n"
        // The measurement under the 13 characters of "Total Station" in its viewer.
        "key 3\nwait-dialog 7200 5000\nkey right\nkey f1\nwait-dialog 7280 5000\n" + screen("long_id_viewer") +
        // Its editor: an id of seventeen digits keeps the one it had, the target height is taken.
        "key f4\nkey f1\nwait-dialog 15140 5000\n" + enteredValue("12345678901234567") + enteredValue("2.25") +
        "key f2\nwait-dialog 7280 5000\nkey esc\nwait-dialog 7880 5000\nkey esc\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"typed_metres_typed", "typed_id_refused", "typed_height_refused",
                            "typed_refusals_corrected", "typed_found_by_whole_id", "typed_long_id_viewer"});

    const std::optional<FSFixedPointC> seven = fixedPoint(root, "7");
    ASSERT_TRUE(seven.has_value());
    EXPECT_DOUBLE_EQ(seven->getEast(), 1.234);
    EXPECT_DOUBLE_EQ(seven->getNorth(), 5.0);
    EXPECT_DOUBLE_EQ(seven->getHeight(), 12.345);
    const std::optional<FSFixedPointC> eight = fixedPoint(root, "8");
    ASSERT_TRUE(eight.has_value());
    EXPECT_DOUBLE_EQ(eight->getEast(), -12.5);
    EXPECT_DOUBLE_EQ(eight->getNorth(), 6.0);
    EXPECT_DOUBLE_EQ(eight->getHeight(), 7.5);
    EXPECT_STREQ(eight->getCode(), "55");
    EXPECT_FALSE(fixedPoint(root, "123456789012").has_value());

    platform::FileSystem::setRoot(root);
    {
        const auto measurements = recordsOf<FSMeasurementC>("SITE");
        ASSERT_EQ(measurements.size(), 1u);
        EXPECT_STREQ(measurements[0].getPointId(), "Total Station");
        EXPECT_EQ(measurements[0].getTargetHeight(), 2.25);
    }
    FSStorageManagerC::destroy();
}

// In feet, inches and sixteenths: the sign first, a part of one digit, twelve inches refused; then in US
// survey feet a digit past the fourth decimal is not taken. Each value against the hand conversion.
TEST(TypedEntriesSession, FixedPointsInFeetStoreWhatWasTyped)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildSite(root);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("typed_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "key menu\nwait-dialog 800 5000\n" + unitsKeys(0, 3) + kNewFixedPoint +
        enteredValue("3") + enteredValue("-12.6.8") + enteredValue("1.12") + "key up\n" + enteredValue("1.11.15") +
        enteredValue("5") + screen("feet_inches_typed") + kSaveFixedPoint +
        // US feet (one step right of metres) with four decimals.
        "key 3\nwait-dialog 22006 5000\nkey f1\nwait-dialog 22420 5000\nkey down 2\nkey left 2\nkey down\n"
        "key right\nkey f2\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\n" + kNewFixedPoint +
        // With four decimals a coordinate's sixteen cells hold eight integer digits of feet and the sign.
        enteredValue("4") + enteredValue("1.23456") + enteredValue("-123456789.5") + "key up\n" +
        enteredValue("-12345678.5") +
        enteredValue("-0.5") + screen("us_feet_typed") + kSaveFixedPoint + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"typed_feet_inches_typed", "typed_us_feet_typed"});

    const std::optional<FSFixedPointC> three = fixedPoint(root, "3");
    ASSERT_TRUE(three.has_value());
    EXPECT_NEAR(three->getEast(), -(12 * kFoot + (6 * 16 + 8) * kSixteenth), 1e-12);
    EXPECT_NEAR(three->getNorth(), 1 * kFoot + (11 * 16 + 15) * kSixteenth, 1e-12);
    EXPECT_NEAR(three->getHeight(), 5 * kFoot, 1e-12);
    const std::optional<FSFixedPointC> four = fixedPoint(root, "4");
    ASSERT_TRUE(four.has_value());
    EXPECT_NEAR(four->getEast(), 1.2345 * kUsFoot, 1e-9);
    EXPECT_NEAR(four->getNorth(), -12345678.5 * kUsFoot, 1e-6);
    EXPECT_NEAR(four->getHeight(), -0.5 * kUsFoot, 1e-9);
}

// The set Hz in each angle unit: a value past the unit's largest (360 degrees, 400 gon, 6400 mil, 360
// degrees or 60 minutes in D-M-S) is refused and the field keeps the reading; the D-M-S angle typed last
// is set, and the orientation saved is its 123 45'30" in radians.
TEST(TypedEntriesSession, SetHzRefusesAnglesPastTheUnitsLargest)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("typed_") + name); };
    // SETHZ is on the quick screen's second level, which stays shown once it was stepped to.
    const std::string setHz = "key esc\nwait-dialog 2700 5000\nkey f2\nwait-dialog 2790 5000\n";
    const std::string leave = "key f3\nwait-dialog 2700 5000\nkey menu\nwait-dialog 800 5000\n";
    // P2 reads 50 gon, 45 degrees.
    const std::string script =
        std::string(kBootToQuickScreen) + "aim P2\nkey f4\nkey menu\nwait-dialog 800 5000\n" + unitsKeys(1, 0) +
        setHz +
        enteredValue("360") + screen("hz_degrees_refused") + leave + unitsKeys(3, 0) + setHz + enteredValue("400.0") +
        screen("hz_gon_refused") + leave + unitsKeys(2, 0) + setHz + enteredValue("6400") + screen("hz_mil_refused") +
        leave + unitsKeys(1, 0) + setHz + enteredValue("360.00.00") + enteredValue("12.60.67") + screen("hz_dms_refused") +
        enteredValue("123.45.30") + "key f1\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder,
                   {"typed_hz_degrees_refused", "typed_hz_gon_refused", "typed_hz_mil_refused", "typed_hz_dms_refused"});
    const double dms = (123.0 + 45.0 / 60.0 + 30.0 / 3600.0) * M_PI / 180.0;
    EXPECT_NEAR(savedSystemValue(folder, 426), dms, 1e-6);
}

// The stake-out by bearing and distance: a bearing of 400.0 gon and a distance of 99999.9 m are refused and
// the fields stay empty, so the stake-out that opens steers by the 50 gon and 30 m typed after them.
TEST(TypedEntriesSession, StakeoutByBearingRefusesWhatItCannotHold)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("typed_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "key menu\nwait-dialog 800 5000\nkey 1\nwait-dialog 2500 5000\n"
        "key 3\nwait-dialog 2400 5000\nkey f4\nwait-dialog 4100 5000\n"
        // BRG on the fourth level.
        "key f4 3\nkey f2\nwait-dialog 4200 5000\n" + enteredValue("7") + enteredValue("400.0") + "key up\n" +
        enteredValue("50") + enteredValue("99999.9") + screen("bearing_refused") + "key up\n" + enteredValue("30") +
        "wait-dialog 4220 5000\n" + screen("bearing_steers") + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"typed_bearing_refused", "typed_bearing_steers"});
}

// The clock page refuses 24:00:00 and the date page a 29 February of a common year and a two-digit year:
// the clock stays where it was. 31.12.2027 typed over today's date is set, with the time of day kept.
TEST(TypedEntriesSession, TheClockTakesOnlyTimesAndDaysThatExist)
{
    TempFolder folder;
    const std::string information = kToolsMenuKeys + "key right 2\nkey enter\nwait-dialog 950 5000\n";
    const RunResult refused =
        runScript(folder, std::string(kBootToQuickScreen) + kToolsMenuKeys +
                              "key enter\nwait-dialog 8000 5000\nkey f3\nwait-dialog 850 5000\n" + enteredValue("240000") +
                              "key f1\nwait-dialog 8000 5000\nkey esc\nwait-dialog 1170 5000\nkey esc\n"
                              "wait-dialog 800 5000\nkey esc\nwait-dialog 2700 5000\n" + information +
                              "key f3\nwait-dialog 870 5000\n" + enteredValue("29022027") + enteredValue("290227") +
                              "key f1\nwait-dialog 950 5000\nquit\n");
    ASSERT_EQ(refused.status, 0) << refused.errors;
    EXPECT_LT(std::llabs(clockOffset(folder)), 5) << "the clock kept its time and date";

    const RunResult set = runScript(folder, std::string(kBootToQuickScreen) + information +
                                                "key f3\nwait-dialog 870 5000\n" + enteredValue("31122027") +
                                                "key f1\nwait-dialog 950 5000\nquit\n");
    ASSERT_EQ(set.status, 0) << set.errors;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_LT(std::llabs(clockOffset(folder) - offsetTo(2027, 12, 31, local.tm_hour, local.tm_min, local.tm_sec)),
              120);
}

// The atmosphere page refuses a pressure of 200 hPa (300 to 1300), a temperature of 80 degrees (-50 to
// 70) and a sign alone, the ppm page 1000 (-999 to 999): the standard atmosphere stays until -12 degrees
// and 35 ppm are typed, and the corrections record saved on leaving holds those.
TEST(TypedEntriesSession, AtmosphereAndPpmRefuseValuesOutOfTheirRanges)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("typed_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n"
        "key f3\nwait-dialog 1800 5000\nkey f2\nwait-dialog 1860 5000\nkey f3\n" + enteredValue("200") +
        // ENTER moves on to the height whatever it took; the temperature is below it.
        "key down\n" + enteredValue("80") + "key up\n" + enteredValue("-") + "key up\n" +
        screen("atmosphere_refused") + enteredValue("-12") + "key f2\nwait-dialog 1800 5000\nkey f1\nwait-dialog 1840 5000\n" + enteredValue("1000") +
        screen("ppm_refused") + enteredValue("35") + "key f3\nwait-dialog 1800 5000\n"
        "key f3\nwait-dialog 22006 5000\nkey esc\nwait-dialog 800 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"typed_atmosphere_refused", "typed_ppm_refused"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto records = recordsOf<FSCorrectionsC>("Total Station");
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().getAirPressure(), 1013.25);
        EXPECT_EQ(records.back().getDryTemperature(), -12.0);
        EXPECT_EQ(records.back().getIndividualPpm(), 35.0);
    }
    FSStorageManagerC::destroy();
}

// A job name of twenty digits has no place in the name's sixteen cells: the new job keeps the name it
// had, and the name typed after it is the one stored.
TEST(TypedEntriesSession, AJobNamePastItsCellsIsRefused)
{
    TempFolder folder;
    const fs::path root = folder.path() / "root";
    buildSite(root);
    const std::string script = std::string(kBootToQuickScreen) +
                               "key menu\nwait-dialog 800 5000\nkey 2\nwait-dialog 7880 5000\n"
                               "key 1\nwait-dialog 7100 5000\nkey f1\nwait-dialog 7120 5000\n" +
                               enteredValue("12345678901234567890") + "key up\n" +
                               enteredValue("2024") + "key f2\nwait-dialog 7100 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    platform::FileSystem::setRoot(root);
    EXPECT_NE(FSJobC::loadByName("2024"), nullptr);
    EXPECT_EQ(FSJobC::loadByName("1234567890123456"), nullptr);
    FSStorageManagerC::destroy();
}

} // namespace
