// Every reach of one product folder into another is a written decision: the
// pairs of folders that the #include lines show are exactly those of
// docs/include-pairs.txt, each with its reason.
#include "IncludeRules.h"

#include <fstream>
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

const char* const kSmallList =
    "# a comment\n"
    "\n"
    "ui -> shell: widgets draw on the display context\n"
    "shell -> ui: the main loop draws the top dialog\n";

}  // namespace

TEST(IncludeRules, TheTreeReachesOnlyAcrossTheListedPairs)
{
    const std::filesystem::path root = STATION_SOURCE_DIR;
    std::ifstream in(root / "docs" / "include-pairs.txt", std::ios::binary);
    ASSERT_TRUE(in) << "docs/include-pairs.txt is missing";
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const auto allowed = parseAllowedPairs(text.str(), errors);
    EXPECT_TRUE(errors.empty()) << "docs/include-pairs.txt:\n" << joined(errors);

    const auto includes = scanTree(root);
    ASSERT_FALSE(includes.empty());
    EXPECT_TRUE(refusedIncludes(includes, allowed).empty())
        << "A new reach between product folders: move the file to the folder it belongs to, or add the pair "
           "with its reason to docs/include-pairs.txt.\n"
        << joined(refusedIncludes(includes, allowed));
    EXPECT_TRUE(unusedPairs(includes, allowed).empty())
        << "Pairs of docs/include-pairs.txt that nothing needs now: remove them.\n"
        << joined(unusedPairs(includes, allowed));
}

TEST(IncludeRules, ANewPairIsRefusedWithItsFileAndLine)
{
    std::vector<std::string> errors;
    const auto allowed = parseAllowedPairs(kSmallList, errors);
    ASSERT_TRUE(errors.empty()) << joined(errors);
    ASSERT_EQ(allowed.size(), 2u);

    auto includes = crossFolderIncludes("ui/widgets/LabelWdgC.cpp",
                                        "#include \"ui/widgets/LabelWdgC.h\"\n"
                                        "#include \"shell/display/Orv12DcC.h\"\n"
                                        "#include <vector>\n"
                                        "  #  include \"jobdb/FSJobC.h\"\n"
                                        "#include \"tests/Helper.h\"\n");
    ASSERT_EQ(includes.size(), 2u);  // the own folder, system headers and other folders do not count
    EXPECT_EQ(includes[1].line, 4);

    const auto refused = refusedIncludes(includes, allowed);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0], "ui/widgets/LabelWdgC.cpp:4 includes \"jobdb/FSJobC.h\": ui -> jobdb is not an allowed pair");

    const auto unused = unusedPairs(includes, allowed);
    ASSERT_EQ(unused.size(), 1u);
    EXPECT_EQ(unused[0], "line 4: shell -> ui is used by no include any more");
}

TEST(IncludeRules, ListEntriesWithoutReasonsOrOfUnknownFoldersAreErrors)
{
    struct Case {
        const char* line;
        const char* error;
    };
    const Case cases[] = {
        {"ui -> shell:", "line 1: ui -> shell gives no reason"},
        {"ui -> host: the host", "line 1: ui -> host is not a pair of two product folders"},
        {"ui -> ui: itself", "line 1: ui -> ui is not a pair of two product folders"},
        {"ui shell because", "line 1: not of the form \"from -> to: reason\""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        EXPECT_TRUE(parseAllowedPairs(c.line, errors).empty()) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], c.error);
    }
    std::vector<std::string> errors;
    parseAllowedPairs("ui -> shell: one\nui -> shell: two\n", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 2: ui -> shell is listed twice");
}
