// The angle encoders as the quick screen shows them, and the simulated
// instrument's report of where it looks, as a script prints it.
#include <optional>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

// The display cuts an angle to its last digit. Whole gon, however the
// telescope was turned to them, show as such, not one unit low; a value
// between shows cut, not rounded: 123.45678 as 123.4567, 87.65432 as
// 87.6543, 250.55555 as 250.5555.
TEST(EncoderSession, WholeGonShowAsSuchAndOtherAnglesCutToTheLastDigit)
{
    TempFolder folder;
    const struct {
        const char* turn; // Hz and V in gon
        const char* picture;
    } directions[] = {
        {"1 100", "encoder_hz1_v100"},
        {"50 150", "encoder_hz50_v150"},
        {"300 300", "encoder_hz300_v300"},
        {"150 87.65432", "encoder_hz150_v87"},
        {"123.45678 250.55555", "encoder_hz123_v250"},
    };
    std::string script = kBootToQuickScreen;
    std::vector<std::string> pictures;
    for (const auto& direction : directions) {
        script += std::string("turn ") + direction.turn + "\n" + awaitScreen(folder, direction.picture);
        pictures.push_back(direction.picture);
    }
    const RunResult result = runScript(folder, script + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, pictures);
}

// Aimed at P3 of the default scene (50 m east, 1.95 m below the telescope):
// Hz 90 degrees; V 90 + atan(1.950168 / 50) = 92.23360 degrees, the point seen
// (1 - 0.142) 50^2 / 2R = 0.17 mm lower for the earth and the air; the chord
// 50.0380 m to the prism. Without a prism the beam ends on the wall W1 (12 m
// east and 0.05 m below, facing the telescope, 2 m in radius), which it meets
// 0.42 m below its centre: the wall stands 12.0001 m off along its normal, the
// beam 1.99 degrees off that normal, 12.0001 / cos 1.99 degrees = 12.0074 m.
TEST(EncoderSession, SimWhereReportsTheAnglesAndWhatTheBeamMeetsOnTheScriptsOutput)
{
    TempFolder folder;
    writeFile(folder.path() / "run.script", std::string(kBootToQuickScreen) + "aim P3\nsim where\nquit\n");
    StationProcess station(headlessArguments(folder, folder.path() / "run.script"));
    std::optional<std::string> line;
    while ((line = station.readOutputLine(30000)) && line->rfind("sim where: ", 0) != 0) {
    }
    ASSERT_TRUE(line) << station.errors();
    EXPECT_EQ(*line,
              "sim where: hz 90.00000 v 92.23360 face 1; reflector P3 at 50.0380 m; reflectorless W1 at 12.0074 m");
    EXPECT_EQ(station.wait(30000), 0) << station.errors();
}

} // namespace
