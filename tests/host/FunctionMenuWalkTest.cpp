// The function menu from the measuring screen of every program of the programs
// menu, of the quick screen and of the main menu's survey: each page the menu
// offers is opened and left by ESC and, where it has one, by its OK; the program
// measures once more and is left by its own keys; started again, it is left by
// the menu's exit. A dialog used after its deletion ends the session (the
// sanitizer build runs the walk too), and no program may ask for a dialog to go
// on the stack a second time. The two programs without a function menu get the
// key and are left.
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

std::string waitFor(int dialog) { return "wait-dialog " + std::to_string(dialog) + " 5000\n"; }

// Digits and the point typed into the focused field, then ENTER.
std::string typed(const std::string& text)
{
    std::string keys;
    for (const char c : text) {
        keys += c == '.' ? std::string("key point\n") : std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// Two prisms measured and recorded on the quick screen: the check tie of the basic survey needs two points.
const std::string kStart = std::string(kBootToQuickScreen) +
                           "aim P1\nkey f2\nwait-distance\nkey f3\nwait-idle\n"
                           "aim P2\nkey f2\nwait-distance\nkey f3\nwait-idle\n";
const std::string kProgramsMenu = "key menu\n" + waitFor(800) + "key 1\n" + waitFor(2500);
const std::string kMainMenuToQuickScreen = "key esc\n" + waitFor(2700);
constexpr int kMenu = 4000;
constexpr int kQuickScreen = 2700;

// Where leaving a page leads: back to the function menu, or to the program's screen.
enum class BackTo { Menu, Screen };

struct Leaving {
    std::string keys;
    BackTo back;
};

// A page of the function menu: the keys that open it from the menu, the dialog it shows first, the ways
// out. Pushed pages lie over the menu; the others are boxes of the menu or programs of their own.
struct Page {
    const char* name;
    std::string keys;
    int dialog;
    std::vector<Leaving> ways;
    bool pushed = false;
};

const std::vector<Page>& pages()
{
    static const std::vector<Page> all = {
        {"level", "key 3\n", 2300, {{"key esc\n", BackTo::Menu}, {"key f2\n", BackTo::Screen}}},
        // The compensator on the fourth level of the keys, as the construction's crash was met; 2-AX as its OK.
        {"compensator",
         "key f4 3\nkey f1\n",
         2000,
         {{"key esc\n", BackTo::Menu}, {"key f2\nwait-closed 2010\n", BackTo::Menu}},
         true},
        {"edm", "key f4 3\nkey f2\n", 1800, {{"key esc\n", BackTo::Screen}, {"key f3\n", BackTo::Screen}}},
        {"height", "key 5\n", 5020, {{"key esc\n", BackTo::Screen}}},
        {"offset3d", "key 6\n", 5400, {{"key esc\n", BackTo::Screen}, {"key f3\n", BackTo::Screen}}},
        {"coding", "key 7\n", 9000, {{"key esc\n", BackTo::Screen}}},
        {"hidden", "key 9\n", 3200, {{"key esc\n", BackTo::Screen}}},
        {"checktie", "key 0\nkey 3\n", 8200, {{"key esc\n", BackTo::Screen}, {"key f1\n", BackTo::Screen}}},
        {"settings", "key 0\nkey 4\n", 1250, {{"key esc\n" + waitFor(1520) + "key f1\n", BackTo::Screen}}},
        {"offset", "key 0\nkey 7\n", 31490, {{"key esc\n" + waitFor(31596) + "key f1\n", BackTo::Screen}}},
        // The exit's OK leaves the program: it comes last, from the program started again.
        {"exit", "key 0\nkey 5\n", 5980, {{"key esc\n", BackTo::Menu}, {"key f2\n", BackTo::Menu}}},
    };
    return all;
}

constexpr int kNo3dOffsetHere = 5430;
constexpr int kNoHeightTransferHere = 5170;
constexpr int kNoHiddenPointHere = 3260;
constexpr int kCheckTieOnlyInSurvey = 8220;

struct Program {
    const char* name;
    // From the quick screen to the measuring screen, the first time and when started again.
    std::string reach;
    std::string reachAgain;
    // The measuring screen; 0 for a program without a function menu.
    int screen;
    // The key that measures a distance there; null where the screen has none.
    const char* distanceKey;
    // From the measuring screen back to the programs menu.
    std::string leave;
    // The pages the program answers with a notice that closes by itself.
    std::map<std::string, int> refused;
    // Pages pushed over the menu take its place, so that they close onto the program's own dialog.
    bool pagesReplaceTheMenu = false;
    // Started from the main menu rather than the programs menu, and left back to the main menu.
    bool fromMainMenu = false;
};

std::string fromPanel(const char* programKey, const std::string& rest)
{
    return kProgramsMenu + programKey + waitFor(2400) + "key f4\n" + rest;
}

// A point id not in the job and its coordinates taken by the point search; back in the point dialog.
std::string keyedInPoint(const char* id, const char* east, const char* north, const char* height)
{
    return typed(id) + "wait-dialog 8391 10000\nkey 3\n" + waitFor(8290) + "key f2\nwait-dialog 8315 10000\nkey down\n" +
           typed(east) + typed(north) + typed(height) + "key f1\nwait-dialog 17050 10000\n";
}

// The traverse's configuration, station and backsight to its backsight measuring; each start keys in new points.
std::string traverseToBacksight(const char* station, const char* backsight)
{
    return kProgramsMenu + "key up\nkey up\nkey f2\n" + waitFor(17000) + "key 5\n" + waitFor(17030) + "key f1\n" +
           waitFor(17050) + keyedInPoint(station, "1000", "2000", "100") + typed("1.55") + "key f1\n" + waitFor(17070) +
           "key f2\n" + waitFor(17050) + keyedInPoint(backsight, "1000", "2050", "100.8") + typed("0") + "key f1\n" +
           waitFor(17380);
}

// Sets of angles: the limits, the station and its two targets, then the measuring; each start takes new points.
std::string setsOfAngles(const char* station, const char* firstTarget, const char* secondTarget)
{
    return kProgramsMenu + "key down\nkey down\nkey f3\n" + waitFor(31600) + "key f4\n" + waitFor(31679) + "key 1\n" +
           waitFor(31601) + "key f2\n" + waitFor(31679) + "key 2\n" + waitFor(31614) + "key enter\n" + typed(station) +
           typed("1.55") + typed("2") + "key down\n" + typed("2") + "key f3\n" + waitFor(31642) + "key down\nkey enter\n" +
           typed(firstTarget) + typed("0") + "key f2\nkey enter\n" + typed(secondTarget) + typed("0") + "key f1\n" +
           waitFor(31679) + "key 3\n" + waitFor(31624);
}

const std::string kBeginPanelToMenu = "key esc\n" + waitFor(2400) + "key esc\n" + waitFor(2500);
const std::string kLoseDataToMenu = "key esc\n" + waitFor(6580) + "key f1\n" + waitFor(2400) + "key esc\n" + waitFor(2500);

const std::vector<Program>& programs()
{
    static const std::vector<Program> all = {
        {"Survey", "", "", kQuickScreen, "f2", "", {}},
        {"SurveyOfTheMainMenu", "key menu\n" + waitFor(800) + "key 5\n" + waitFor(2400) + "key f4\n" + waitFor(2600), "",
         2600, "f2", "key esc\n" + waitFor(2400) + "key esc\n" + waitFor(800), {}, false, true},
        {"MissingLine", fromPanel("key 1\n", waitFor(4600) + "key f1\n" + waitFor(4610)), "", 4610, "f1",
         kLoseDataToMenu, {{"offset3d", kNo3dOffsetHere}, {"checktie", kCheckTieOnlyInSurvey}}},
        {"FreeStation",
         kProgramsMenu + "key 2\n" + waitFor(3720) + "key f4\n" + waitFor(3730) + typed("500") + typed("1.55") +
             "key f3\n" + waitFor(3600),
         "", 3600, nullptr,
         // Leaving asks on the measuring page and again on the panel while the set-up holds changes.
         "key esc\n" + waitFor(3890) + "key f1\n" + waitFor(3720) + "key esc\n" + waitFor(3890) + "key f1\n" +
             waitFor(2500),
         {{"height", kNoHeightTransferHere},
          {"offset3d", kNo3dOffsetHere},
          {"hidden", kNoHiddenPointHere},
          {"checktie", kCheckTieOnlyInSurvey}}},
        {"Stakeout", fromPanel("key 3\n", waitFor(4100)), "", 4100, "f1", kBeginPanelToMenu,
         {{"checktie", kCheckTieOnlyInSurvey}}},
        {"Area", fromPanel("key 4\n", waitFor(4800)), "", 4800, "f2", kLoseDataToMenu,
         {{"checktie", kCheckTieOnlyInSurvey}}},
        {"RemoteHeight", fromPanel("key 5\n", waitFor(5200)), "", 5200, "f2", kLoseDataToMenu,
         {{"height", kNoHeightTransferHere},
          {"hidden", kNoHiddenPointHere},
          {"checktie", kCheckTieOnlyInSurvey}}},
        {"Construction",
         kProgramsMenu + "key 6\n" + waitFor(9500) + "key f3\n" + waitFor(9520) +
             "aim P1\nkey f1\nwait-dialog 9540 20000\nwait-idle\n",
         "", 9540, "f2",
         // ENH and back, then the question to leave.
         "key f4\nkey f1\n" + waitFor(9580) + "key esc\n" + waitFor(9540) + "key esc\n" + waitFor(9700) + "key f1\n" +
             waitFor(2500),
         {{"checktie", kCheckTieOnlyInSurvey}},
         true},
        {"ReferenceLine", fromPanel("key 7\n", waitFor(5500)), "", 5500, "f2", kBeginPanelToMenu,
         {{"checktie", kCheckTieOnlyInSurvey}}},
        {"ReferenceArc", fromPanel("key 8\n", waitFor(11710) + "key f1\n" + waitFor(11720)), "", 11720, "f2",
         "key esc\n" + waitFor(11710) + kBeginPanelToMenu, {{"checktie", kCheckTieOnlyInSurvey}}},
        {"RoadDesign", fromPanel("key 9\n", waitFor(22090)), "", 0, nullptr, kBeginPanelToMenu, {}},
        {"Traverse", traverseToBacksight("101", "102"), traverseToBacksight("103", "104"), 17380, "f2",
         "key esc\n" + waitFor(17050) + "key esc\n" + waitFor(17070) + "key esc\n" + waitFor(17050) + "key esc\n" +
             waitFor(17030) + "key esc\n" + waitFor(17000) + "key esc\n" + waitFor(2500),
         {{"offset3d", kNo3dOffsetHere}, {"checktie", kCheckTieOnlyInSurvey}}},
        {"SetsOfAngles", setsOfAngles("1", "2", "3"), setsOfAngles("4", "5", "6"), 31624, "f2",
         "key esc\n" + waitFor(31699) + "key f1\n" + waitFor(31679) + "key esc\n" + waitFor(31600) + "key esc\n" +
             waitFor(2500),
         {{"offset3d", kNo3dOffsetHere}, {"checktie", kCheckTieOnlyInSurvey}}},
        {"TraverseAdjustment", kProgramsMenu + "key down\nkey down\nkey f4\n" + waitFor(31000), "", 0, nullptr,
         "key esc\n" + waitFor(6520) + "key f1\n" + waitFor(2500), {}},
        {"RoadStakeout",
         kProgramsMenu + "key down\nkey down\nkey down\nkey f1\n" + waitFor(2400) + "key f4\n" + waitFor(16000) +
             "key f1\n" + waitFor(16020),
         "", 16020, "f2", "key esc\n" + waitFor(16000) + kBeginPanelToMenu, {{"checktie", kCheckTieOnlyInSurvey}}},
        {"COGO",
         kProgramsMenu + "key down\nkey down\nkey down\nkey f2\n" + waitFor(2400) + "key f4\n" + waitFor(11000) +
             "key f1\n" + waitFor(11010) + "key f2\n" + waitFor(11115) + "key f1\n" + waitFor(11048),
         "", 11048, "f2",
         "key esc\n" + waitFor(11115) + "key esc\n" + waitFor(11010) + "key esc\n" + waitFor(11000) + kBeginPanelToMenu,
         {{"offset3d", kNo3dOffsetHere}, {"checktie", kCheckTieOnlyInSurvey}}},
    };
    return all;
}

std::string walkedPages(const Program& program)
{
    const std::string openMenu = "key fnc\n" + waitFor(kMenu);
    const std::string backToScreen = waitFor(program.screen);
    std::string script;
    for (const Page& page : pages()) {
        script += std::string("# ") + page.name + "\n";
        const auto refusal = program.refused.find(page.name);
        if (refusal != program.refused.end()) {
            script += openMenu + page.keys + "wait-closed " + std::to_string(refusal->second) + "\n" + backToScreen;
            continue;
        }
        for (const Leaving& way : page.ways) {
            script += openMenu + page.keys + waitFor(page.dialog) + way.keys;
            const bool toMenu = way.back == BackTo::Menu && !(page.pushed && program.pagesReplaceTheMenu);
            script += toMenu ? waitFor(kMenu) + "key esc\n" + backToScreen : backToScreen;
        }
    }
    return script;
}

std::string walkScript(const Program& program)
{
    std::string script = kStart + program.reach;
    if (program.screen == 0) {
        // The key leaves the screen as it is.
        return script + "key fnc\n" + program.leave + "quit\n";
    }
    script += walkedPages(program);
    if (program.distanceKey != nullptr) {
        script += std::string("aim P3\nkey ") + program.distanceKey + "\nwait-distance\n";
    }
    script += program.leave;
    if (program.screen != kQuickScreen) {
        script += (program.fromMainMenu ? "" : "key esc\n" + waitFor(800)) + kMainMenuToQuickScreen +
                  (program.reachAgain.empty() ? program.reach : program.reachAgain) +
                  "key fnc\n" + waitFor(kMenu) + "key 0\nkey 5\n" + waitFor(5980) + "key f1\n" + waitFor(kQuickScreen);
    }
    return script + "quit\n";
}

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

class FunctionMenuWalk : public ::testing::TestWithParam<Program> {};

TEST_P(FunctionMenuWalk, EveryPageIsLeftAndTheProgramToo)
{
    TempFolder folder;
    const RunResult result = runScript(folder, walkScript(GetParam()));
    ASSERT_EQ(result.status, 0) << result.errors;
    const std::string log = readFile(folder.path() / "root" / "debug.log");
    const std::size_t refusal = log.find("on the stack already");
    EXPECT_EQ(refusal, std::string::npos) << log.substr(refusal < 80 ? 0 : refusal - 80, 160);
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FunctionMenuWalk, ::testing::ValuesIn(programs()),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

} // namespace
