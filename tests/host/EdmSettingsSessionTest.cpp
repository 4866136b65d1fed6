// The EDM settings and the instrument-setting pages in the running station,
// reached by keys: the EDM settings from the settings menu switched to the
// reflectorless mode with the user reflector, the standard atmosphere and then
// a pressure and a temperature typed on the atmosphere page, the ppm page
// visited, saved, and the corrections record read back from the job with the
// humidity and the atmospheric ppm computed by hand; the level box from the
// quick screen and the compensator page from the FNC menu.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "tests/services/WorkedAtmospheres.h"

namespace {

using namespace hosttest;

std::vector<FSCorrectionsC> correctionsOf(const char* job)
{
    std::vector<FSCorrectionsC> records;
    FSFieldbookItemIteratorC cursor;
    cursor.addItemType(FSCorrectionsC::kItemType);
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    if (!cursor.firstInJob(job, false)) {
        return records;
    }
    const std::int32_t count = cursor.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSCorrectionsC record;
        if (record.load(cursor.getKey())) {
            records.push_back(record);
        }
        cursor.next();
    }
    return records;
}

TEST(EdmSettingsSession, ReflectorlessWithAPressureIsSavedWithItsCorrectionsRecord)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("edm_") + name); };
    const std::string script = std::string(kBootToQuickScreen) +
                               // The settings menu's EDM key.
                               "key menu\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\n"
                               "key f3\nwait-dialog 1800 5000\n" +
                               screen("first_page") +
                               // Reflectorless with the user reflector.
                               "key right 3\nkey down\nkey right\n" + screen("reflectorless") +
                               // The atmosphere: the standard one by its key (60 %), then 900 hPa and
                               // 15 degrees typed; kept with its key.
                               "key f2\nwait-dialog 1860 5000\nkey f3\n"
                               "key 9\nkey 0\nkey 0\nkey enter\nkey down\nkey 1\nkey 5\nkey enter\n" +
                               screen("atmosphere") +
                               "key f2\nwait-dialog 1800 5000\n"
                               // The individual ppm, kept.
                               "key f1\nwait-dialog 1840 5000\n" +
                               screen("ppm") +
                               "key f3\nwait-dialog 1800 5000\n"
                               // Saved on leaving, back to the settings menu.
                               "key f3\nwait-dialog 22006 5000\n"
                               "key f3\nwait-dialog 1800 5000\n" +
                               screen("saved") +
                               // The atmosphere again: the humidity comes back from the wet temperature kept.
                               "key f2\nwait-dialog 1860 5000\n" + screen("atmosphere_saved") +
                               "key f1\nwait-dialog 1800 5000\n"
                               "key esc\nwait-dialog 22006 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"edm_first_page", "edm_reflectorless", "edm_atmosphere", "edm_ppm", "edm_saved",
                            "edm_atmosphere_saved"});

    platform::FileSystem::setRoot(folder.path() / "root");
    {
        const auto records = correctionsOf("Total Station");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].getApplicationId(), 100);
        // The humidity the standard key set, held while pressure and temperature were typed, and its ppm
        // worked by hand (the WMO psychrometer and the IAG refractivity of 1999); the page shows 35.
        const atmospheretest::WorkedAtmosphereT& sixty = atmospheretest::kSixtyPercentAt900Hpa;
        EXPECT_EQ(records[0].getAirPressure(), sixty.pressureHpa);
        EXPECT_EQ(records[0].getDryTemperature(), sixty.dryC);
        EXPECT_NEAR(records[0].getRelativeHumidity(), sixty.humidityPercent, 1e-6);
        EXPECT_NEAR(records[0].getAtmosphericPpm(), sixty.ppm, 0.005);
    }
    FSStorageManagerC::destroy();
}

TEST(EdmSettingsSession, TheLevelFromTheQuickScreenAndTheCompensatorFromTheFncMenu)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, name); };
    const std::string script = std::string(kBootToQuickScreen) +
                               // Key 11 (minus) on the quick screen opens the level; up steps the plummet.
                               "key minus\nwait-dialog 2300 5000\nkey up\n" + screen("level_box") +
                               "key f2\nwait-dialog 2700 5000\n"
                               // The FNC menu's last level holds the compensator page.
                               "key fnc\nwait-dialog 4000 5000\nkey f4 3\nkey f1\nwait-dialog 2000 5000\n" +
                               screen("compensator_page") +
                               // Off: the notice, then the menu again; the page shows it when opened again.
                               "key f3\nwait-dialog 4000 5000\nkey esc\nwait-dialog 2700 5000\n"
                               "key fnc\nwait-dialog 4000 5000\nkey f4 3\nkey f1\nwait-dialog 2000 5000\n" +
                               screen("compensator_off") +
                               "key esc\nwait-dialog 4000 5000\n"
                               "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"level_box", "compensator_page", "compensator_off"});
}

} // namespace
