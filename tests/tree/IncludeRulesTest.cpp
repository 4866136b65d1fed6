// Every reach of one folder of the tree into another is a written decision:
// the pairs that the #include lines show, in every form, are exactly those of
// docs/include-pairs.txt, each with its reason, the layer order there is the
// best order for the code, and few include lines run against it.
#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string joined(const std::vector<std::string>& messages)
{
    std::string text;
    for (const auto& message : messages) {
        text += "  " + message + "\n";
    }
    return text;
}

// Reads the list as raw bytes. A file that cannot be opened yields an empty string and no error,
// so a caller that needs the file has to check the result, as the first test does.
std::string readList()
{
    std::ifstream in(std::filesystem::path(STATION_SOURCE_DIR) / "docs" / "include-pairs.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A small tree: the framework and its root in one folder, a toolkit, the
// services, and the host and simulated instrument outside the libraries.
const char* const kSmallList =
    "# The folders from the bottom layer up (see the map): platform, services, shell, ui and shell/root.\n"
    "\n"
    "services -> platform: the devices\n"
    "shell -> services: the facade\n"
    "ui -> shell: widgets draw on the display context\n"
    "ui/fields -> shell/display: fields only draw\n"
    "ui/adapters -> shell/root: the message box asks the root for the top application\n"
    "shell/root -> ui: the main loop draws the top dialog\n"
    "host -> platform: the devices it plays the far end of\n"
    "host -> services/StatusIds.h: the status ids it sets up\n"
    "sim -> platform: the serial pipes\n";

// The files that count as present in the small tree; the tests hand over include lines as text and
// read nothing from disk for them. services/PoolIds.h is absent, yet one case below expects an
// include of it to resolve.
const std::set<std::string> kSmallTree{
    "platform/Serial.h",      "services/StatusIds.h",  "services/TSEventC.h",  "services/remote/Rpc.cpp",
    "shell/EventC.h",         "shell/display/DcC.h",   "shell/root/Lumo8C.h",  "shell/root/Lumo8C.cpp",
    "shell/EventC.cpp",       "ui/widgets/LabelWdgC.h", "ui/fields/FieldC.cpp", "ui/adapters/MsgBoxAdgC.cpp",
    "host/ScriptRunner.cpp",  "sim/Board.cpp",
};

// The first line of kSmallList gives the order platform, services, shell, ui, shell/root, so
// shell/root ranks above ui although its path lies below shell. The check is an EXPECT because the
// ASSERT macros cannot stand in a function that returns a value.
FolderMapT smallMap()
{
    std::vector<std::string> errors;
    auto map = folderMap(parseLayerOrder(kSmallList, errors));
    EXPECT_TRUE(errors.empty()) << joined(errors);
    return map;
}

}  // namespace

TEST(IncludeRules, TheTreeReachesOnlyAcrossTheListedPairs)
{
    const std::string list = readList();
    ASSERT_FALSE(list.empty()) << "docs/include-pairs.txt is missing";
    std::vector<std::string> errors;
    const auto map = folderMap(parseLayerOrder(list, errors));
    const auto allowed = parseAllowedPairs(map, list, errors);
    EXPECT_TRUE(errors.empty()) << "docs/include-pairs.txt:\n" << joined(errors);

    const auto includes = scanTree(map, STATION_SOURCE_DIR);
    ASSERT_FALSE(includes.empty());
    // includes holds just the lines that cross folders, so a folder passes if at least one of its
    // files reaches another folder of the map. Without this check, a folder the scan missed would
    // pass the refusal check below unnoticed.
    for (const auto& outside : map.others) {
        EXPECT_TRUE(std::any_of(includes.begin(), includes.end(),
                                [&](const IncludeLineT& include) { return include.fromFolder == outside; }))
            << outside << "/ was not scanned";
    }
    EXPECT_TRUE(refusedIncludes(map, includes, allowed).empty())
        << "A new reach between folders: move the file to the folder it belongs to, or add the pair "
           "with its reason to docs/include-pairs.txt.\n"
        << joined(refusedIncludes(map, includes, allowed));
    EXPECT_TRUE(unusedPairs(map, includes, allowed).empty())
        << "Pairs of docs/include-pairs.txt that nothing needs now: remove them.\n"
        << joined(unusedPairs(map, includes, allowed));
}

// The order written in the list is measured against the one that bestOrder finds for the code. A
// pair counts once here, however many include lines use it, because layerPairs returns a set.
TEST(IncludeRules, TheListedLayerOrderHasTheFewestUpwardPairs)
{
    const std::string list = readList();
    std::vector<std::string> errors;
    const auto map = folderMap(parseLayerOrder(list, errors));
    ASSERT_TRUE(errors.empty()) << joined(errors);
    const auto pairs = layerPairs(map, scanTree(map, STATION_SOURCE_DIR));

    const auto best = bestOrder(map.layers, pairs);
    const int listed = upwardPairs(map.layers, pairs);
    std::string upward;
    for (const auto& [from, to] : pairs) {
        if (upwardPairs(map.layers, {{from, to}}) != 0) {
            upward += "  " + from + " -> " + to + "\n";
        }
    }
    std::string bestText;
    for (const auto& layer : best) {
        bestText += " " + layer;
    }
    EXPECT_EQ(listed, upwardPairs(best, pairs))
        << "An order with fewer upward pairs:" << bestText << "\nThe upward pairs of the listed order:\n" << upward;
    // Stricter than the check above, which a cycle of layers could still pass: with a -> b and b
    // -> a the best order has one upward pair, and so may the listed one. Zero means that the
    // layers form no cycle and are listed in a matching order.
    EXPECT_EQ(listed, 0) << "The upward pairs of the listed order:\n" << upward;
}

// Counts include lines where the test above counts pairs, so the message shows how much hangs on a
// pair: three lines from one layer into a higher one make one entry with the number 3.
TEST(IncludeRules, NoIncludeLineRunsUpwards)
{
    const std::string list = readList();
    std::vector<std::string> errors;
    const auto map = folderMap(parseLayerOrder(list, errors));
    ASSERT_TRUE(errors.empty()) << joined(errors);
    const auto upward = upwardIncludes(map.layers, scanTree(map, STATION_SOURCE_DIR));

    std::map<std::pair<std::string, std::string>, int> byPair;
    for (const auto& include : upward) {
        ++byPair[{include.fromFolder, include.toFolder}];
    }
    std::string text;
    for (const auto& [pair, lines] : byPair) {
        text += "  " + pair.first + " -> " + pair.second + ": " + std::to_string(lines) + "\n";
    }
    EXPECT_EQ(upward.size(), 0u) << "A lower layer reaches up with " << upward.size()
                                  << " include lines; hand the lower layer what it needs from the top instead:\n"
                                  << text;
}

TEST(IncludeRules, EveryFormOfIncludeLandsWhereTheCompilerFindsIt)
{
    struct Case {
        const char* file;
        const char* line;
        const char* target;  // empty: the include reaches no other folder
    };
    // From services/remote/Rpc.cpp, "../../shell/EventC.h" climbs two folders to the root and
    // lands in shell/EventC.h. From shell/EventC.cpp, "root/Lumo8C.h" is found beside the file, as
    // shell/root/Lumo8C.h. An empty target is expected for a file in the same folder of the map, a
    // system or library header, a path that climbs above the root, a macro in place of a name, and
    // an including file outside the map.
    const Case cases[] = {
        {"services/remote/Rpc.cpp", "#include \"../../shell/EventC.h\"", "shell/EventC.h"},
        {"services/remote/Rpc.cpp", "#include <shell/EventC.h>", "shell/EventC.h"},
        {"services/remote/Rpc.cpp", "  #  include \"shell/EventC.h\"  // the events", "shell/EventC.h"},
        {"shell/EventC.cpp", "#include \"root/Lumo8C.h\"", "shell/root/Lumo8C.h"},
        {"shell/root/Lumo8C.cpp", "#include \"../EventC.h\"", "shell/EventC.h"},
        {"shell/root/Lumo8C.cpp", "#include \"Lumo8C.h\"", ""},
        {"shell/root/Lumo8C.cpp", "#include \"ui/widgets/LabelWdgC.h\"", "ui/widgets/LabelWdgC.h"},
        // generated into the build folder, found through the root's name
        {"host/ScriptRunner.cpp", "#include \"services/PoolIds.h\"", "services/PoolIds.h"},
        {"services/remote/Rpc.cpp", "#include <vector>", ""},
        {"services/remote/Rpc.cpp", "#include <sys/types.h>", ""},
        {"services/remote/Rpc.cpp", "#include \"sqlite3.h\"", ""},
        {"services/remote/Rpc.cpp", "#include \"../../../outside.h\"", ""},
        {"services/remote/Rpc.cpp", "#include STATION_HEADER", ""},
        {"tests/shell/EventCTest.cpp", "#include \"shell/EventC.h\"", ""},
    };
    const auto map = smallMap();
    for (const auto& c : cases) {
        const auto found = crossFolderIncludes(map, c.file, std::string("// first\n") + c.line + "\n", kSmallTree);
        if (*c.target == '\0') {
            // Reading found[0] in the message is valid because GoogleTest evaluates the streamed
            // part just when the check fails, and then found is not empty.
            EXPECT_TRUE(found.empty()) << c.file << ": " << c.line << " lands in " << found[0].target;
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.file << ": " << c.line;
        EXPECT_EQ(found[0].target, c.target) << c.line;
        EXPECT_EQ(found[0].line, 2);
        EXPECT_EQ(found[0].toFolder, map.folderOf(c.target));
    }
}

TEST(IncludeRules, OnlyIncludesThatARuleAllowsPass)
{
    struct Case {
        const char* file;
        const char* line;
        const char* refusal;  // empty: allowed
    };
    // "is not an allowed pair" is expected where no rule leads from the file towards the target's
    // folder, "do not name" where such rules exist but the deciding ones do not hold the target:
    // host has a rule for services/StatusIds.h, which does not cover services/TSEventC.h. For
    // ui/fields/FieldC.cpp both "ui" and "ui/fields" hold the file and the longer one decides, so
    // shell/EventC.h is refused there but allowed for ui/widgets.
    const Case cases[] = {
        {"services/remote/Rpc.cpp", "#include \"../../shell/EventC.h\"",
         "services/remote/Rpc.cpp:1 includes \"../../shell/EventC.h\": services -> shell is not an allowed pair"},
        {"services/remote/Rpc.cpp", "#include <shell/EventC.h>",
         "services/remote/Rpc.cpp:1 includes <shell/EventC.h>: services -> shell is not an allowed pair"},
        {"host/ScriptRunner.cpp", "#include \"shell/EventC.h\"",
         "host/ScriptRunner.cpp:1 includes \"shell/EventC.h\": host -> shell is not an allowed pair"},
        {"host/ScriptRunner.cpp", "#include \"services/TSEventC.h\"",
         "host/ScriptRunner.cpp:1 includes \"services/TSEventC.h\": the rules of host towards services do not "
         "name services/TSEventC.h"},
        {"host/ScriptRunner.cpp", "#include \"services/StatusIds.h\"", ""},
        {"sim/Board.cpp", "#include \"services/StatusIds.h\"",
         "sim/Board.cpp:1 includes \"services/StatusIds.h\": sim -> services is not an allowed pair"},
        {"sim/Board.cpp", "#include \"platform/Serial.h\"", ""},
        // the root's sub-folder reaches up, the framework beside it does not
        {"shell/root/Lumo8C.cpp", "#include \"ui/widgets/LabelWdgC.h\"", ""},
        {"shell/EventC.cpp", "#include \"ui/widgets/LabelWdgC.h\"",
         "shell/EventC.cpp:1 includes \"ui/widgets/LabelWdgC.h\": shell -> ui is not an allowed pair"},
        {"shell/EventC.cpp", "#include \"root/Lumo8C.h\"",
         "shell/EventC.cpp:1 includes \"root/Lumo8C.h\": shell -> shell/root is not an allowed pair"},
        // a rule of a folder does not reach into its sub-folder layer
        {"ui/widgets/LabelWdgC.h", "#include \"shell/root/Lumo8C.h\"",
         "ui/widgets/LabelWdgC.h:1 includes \"shell/root/Lumo8C.h\": ui -> shell/root is not an allowed pair"},
        {"ui/adapters/MsgBoxAdgC.cpp", "#include \"shell/root/Lumo8C.h\"", ""},
        // the most specific rule wins: ui/fields may only draw
        {"ui/widgets/LabelWdgC.h", "#include \"shell/EventC.h\"", ""},
        {"ui/fields/FieldC.cpp", "#include \"shell/display/DcC.h\"", ""},
        {"ui/fields/FieldC.cpp", "#include \"shell/EventC.h\"",
         "ui/fields/FieldC.cpp:1 includes \"shell/EventC.h\": the rules of ui/fields towards shell do not name "
         "shell/EventC.h"},
    };
    const auto map = smallMap();
    std::vector<std::string> errors;
    const auto allowed = parseAllowedPairs(map, kSmallList, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    for (const auto& c : cases) {
        const auto includes = crossFolderIncludes(map, c.file, std::string(c.line) + "\n", kSmallTree);
        ASSERT_EQ(includes.size(), 1u) << c.line;
        const auto refused = refusedIncludes(map, includes, allowed);
        if (*c.refusal == '\0') {
            EXPECT_TRUE(refused.empty()) << joined(refused);
        } else {
            ASSERT_EQ(refused.size(), 1u) << c.file << ": " << c.line;
            EXPECT_EQ(refused[0], c.refusal);
        }
    }
}

TEST(IncludeRules, APairThatAllowsNoIncludeIsReported)
{
    const auto map = smallMap();
    std::vector<std::string> errors;
    const auto allowed = parseAllowedPairs(map, kSmallList, errors);
    // ui/fields reaches the display only, so "ui -> shell" allows nothing of it,
    // and the host's status ids come from a host file.
    auto includes = crossFolderIncludes(map, "ui/fields/FieldC.cpp", "#include \"shell/display/DcC.h\"\n", kSmallTree);
    const auto more = crossFolderIncludes(map, "host/ScriptRunner.cpp", "#include \"services/StatusIds.h\"\n"
                                          "#include \"platform/Serial.h\"\n", kSmallTree);
    includes.insert(includes.end(), more.begin(), more.end());
    const auto unused = unusedPairs(map, includes, allowed);
    const std::vector<std::string> expected{
        "line 3: services -> platform is used by no include any more",
        "line 4: shell -> services is used by no include any more",
        "line 5: ui -> shell is used by no include any more",
        "line 7: ui/adapters -> shell/root is used by no include any more",
        "line 8: shell/root -> ui is used by no include any more",
        "line 11: sim -> platform is used by no include any more",
    };
    EXPECT_EQ(unused, expected);
}

TEST(IncludeRules, ListEntriesWithoutReasonsOrOutsideTheMapAreErrors)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // The sides are judged by their folder in the map, not by their text: ui/widgets belongs to
    // ui, and shell/root/Lumo8C.cpp to shell/root, so those rows pair a folder with itself. A
    // trailing slash or a ".." is reported as a malformed line, not as an unknown folder.
    const Case cases[] = {
        {"ui -> shell:", "line 2: ui -> shell gives no reason"},
        {"ui -> build: the build", "line 2: ui -> build is not a pair of two folders of the map"},
        {"ui -> ui/widgets: itself", "line 2: ui -> ui/widgets is not a pair of two folders of the map"},
        {"shell/root/Lumo8C.cpp -> shell/root: itself",
         "line 2: shell/root/Lumo8C.cpp -> shell/root is not a pair of two folders of the map"},
        {"ui shell because", "line 2: not of the form \"from -> to: reason\""},
        {"ui/ -> shell: a slash at the end", "line 2: not of the form \"from -> to: reason\""},
        {"ui/../system -> shell: a step back", "line 2: not of the form \"from -> to: reason\""},
    };
    const auto map = smallMap();
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_TRUE(parseAllowedPairs(map, std::string("# a comment\n") + c.line, errors).empty()) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], c.error);
    }
    std::vector<std::string> errors;
    parseAllowedPairs(map, "ui -> shell: one\nui -> shell: two\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 2: ui -> shell is listed twice");
}

TEST(IncludeRules, TheLayerOrderIsReadFromTheHeader)
{
    std::vector<std::string> errors;
    // The sentence runs over three comment lines and ends at the full stop after "ui"; the one
    // inside "docs/map.md" stands before the colon and must not end it. "and" separates names just
    // as a comma does. The last line has no '#', so its text must not add a layer.
    const auto layers = parseLayerOrder("# The folders are listed from the bottom layer up (see docs/map.md):\n"
                                        "# platform, services,\n"
                                        "#   shell, shell/root and ui. A pair whose ...\n"
                                        "ui -> shell: not a comment, so not read: jobdb.\n",
                                        errors);
    EXPECT_TRUE(errors.empty()) << joined(errors);
    EXPECT_EQ(layers, (std::vector<std::string>{"platform", "services", "shell", "shell/root", "ui"}));

    const auto map = folderMap(layers);
    EXPECT_EQ(map.folderOf("shell/root/Lumo8C.h"), "shell/root");
    // The path begins with the characters of shell/root, but a folder has to match whole path
    // parts, so shell is the answer.
    EXPECT_EQ(map.folderOf("shell/rootless.h"), "shell");
    EXPECT_EQ(map.folderOf("tools/profiler/main.cpp"), "tools");
    EXPECT_EQ(map.folderOf("tests/shell/EventCTest.cpp"), "");

    struct Case {
        const char* header;
        const char* error;
    };
    const Case cases[] = {
        {"# The folders: platform, services.",
         "the header names no layer order (\"from the bottom layer up ...: a, b, c.\")"},
        {"# from the bottom layer up: platform, ui, platform.", "the layer order names platform twice"},
        {"# from the bottom layer up: platform, the ui.", "the layer order names \"the ui\", which is no folder"},
    };
    for (const auto& c : cases) {
        errors.clear();
        parseLayerOrder(c.header, errors);
        ASSERT_EQ(errors.size(), 1u) << c.header;
        EXPECT_EQ(errors[0], c.error);
    }
}

TEST(IncludeRules, TheBestOrderHasTheFewestUpwardPairs)
{
    // Counted by hand: the cycles need one upward pair each, the chain none.
    struct Case {
        LayerPairsT pairs;
        int fewest;
    };
    // In the third row the order a, c, b from the bottom up leaves a -> b as the one upward pair;
    // b -> a, b -> c and c -> a run down. In the last row, a with b and c with d are separate
    // two-way cycles, so no order gets below two.
    const Case cases[] = {
        {{{"ui", "shell"}, {"shell", "platform"}}, 0},
        {{{"a", "b"}, {"b", "c"}, {"c", "a"}}, 1},
        {{{"a", "b"}, {"b", "a"}, {"b", "c"}, {"c", "a"}}, 1},
        {{{"a", "b"}, {"b", "a"}, {"c", "d"}, {"d", "c"}, {"b", "c"}}, 2},
    };
    for (const auto& c : cases) {
        std::set<std::string> names;
        for (const auto& [from, to] : c.pairs) {
            names.insert(from);
            names.insert(to);
        }
        const std::vector<std::string> layers(names.begin(), names.end());
        const auto best = bestOrder(layers, c.pairs);
        EXPECT_EQ(std::set<std::string>(best.begin(), best.end()), names);
        EXPECT_EQ(upwardPairs(best, c.pairs), c.fewest);
    }
    // Against every order of seven layers with pairs in both directions.
    std::vector<std::string> layers{"a", "b", "c", "d", "e", "f", "g"};
    // These pairs hold four cycles that share no pair: a and c, c and e, a -> g -> f -> a, and b
    // -> e -> d -> b. Each cycle costs at least one upward pair, so the fewest cannot be under
    // four.
    const LayerPairsT pairs{{"a", "c"}, {"c", "a"}, {"b", "a"}, {"d", "b"}, {"b", "e"}, {"e", "d"}, {"f", "a"},
                            {"a", "g"}, {"g", "f"}, {"c", "e"}, {"e", "c"}, {"g", "d"}, {"d", "f"}};
    int fewest = upwardPairs(layers, pairs);
    // next_permutation walks through all 5040 orders because layers starts sorted; the first of
    // them is counted before the loop. When it returns false the vector is sorted again, so
    // bestOrder below gets the layers in their starting order.
    while (std::next_permutation(layers.begin(), layers.end())) {
        fewest = std::min(fewest, upwardPairs(layers, pairs));
    }
    EXPECT_EQ(upwardPairs(bestOrder(layers, pairs), pairs), fewest);
}

TEST(IncludeRules, UpwardIncludesAreThoseIntoAHigherLayer)
{
    const auto map = smallMap();
    auto includes = crossFolderIncludes(map, "shell/EventC.cpp", "#include \"ui/widgets/LabelWdgC.h\"\n", kSmallTree);
    for (const auto& [file, line] : {std::pair{"shell/root/Lumo8C.cpp", "#include \"ui/widgets/LabelWdgC.h\""},
                                     std::pair{"ui/fields/FieldC.cpp", "#include \"shell/display/DcC.h\""},
                                     std::pair{"host/ScriptRunner.cpp", "#include \"services/StatusIds.h\""}}) {
        const auto more = crossFolderIncludes(map, file, std::string(line) + "\n", kSmallTree);
        includes.insert(includes.end(), more.begin(), more.end());
    }
    ASSERT_EQ(includes.size(), 4u);
    // Only the framework reaches up into the toolkit; the root above it and the
    // toolkit into the framework reach down, and the host stands outside the order.
    const auto upward = upwardIncludes(map.layers, includes);
    ASSERT_EQ(upward.size(), 1u);
    EXPECT_EQ(upward[0].file, "shell/EventC.cpp");
    EXPECT_EQ(upward[0].target, "ui/widgets/LabelWdgC.h");
}
