// A header of the libraries holds code of its own: one that only includes
// another, kept for its old includers, leaves two names for one thing.
#include "IncludeRules.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// Binary mode keeps a '\r' in the text, which onlyForwards treats as a blank. A file that cannot
// be opened gives an empty text, which does not count as forwarding.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True when the text, its comments, blank lines and #pragma once aside, is
// one or more #include lines and nothing else.
bool onlyForwards(const std::string& text)
{
    std::string code;
    // Comments go first, so that the line scan below sees code alone. The '\n' behind a // comment
    // stays, or the next line would be joined to this one.
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            i = i == std::string::npos ? text.size() : i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const auto end = text.find("*/", i + 2);
            i = end == std::string::npos ? text.size() : end + 2;
            code += ' ';
        } else {
            code += text[i++];
        }
    }
    std::istringstream lines(code);
    std::string line;
    int includes = 0;
    while (std::getline(lines, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        std::string directive;
        for (std::size_t i = first; i <= last; ++i) {
            if (line[i] != ' ' && line[i] != '\t') {
                directive += line[i];
            }
        }
        if (directive == "#pragmaonce") {
            continue;
        }
        if (directive.rfind("#include", 0) != 0) {
            return false;
        }
        ++includes;
    }
    // A header of comments alone has no include and so forwards nothing.
    return includes > 0;
}

} // namespace

TEST(ProductHeaders, ForwardingOnlyIsTheIncludeLinesAlone)
{
    // The second case joins blanks around '#', a CRLF line end, a block comment over two lines and
    // a comment behind an include.
    const struct {
        const char* text;
        bool forwards;
    } cases[] = {
        {"#pragma once\n// Kept for the callers' includes.\n#include \"appsvc/InstrumentSettings.h\"\n", true},
        {"  #  pragma   once\r\n/* one\n   and two */\n#include <cmath>\n#include \"a/B.h\" // why\n", true},
        {"#pragma once\n#include \"a/B.h\"\nusing BoxT = B;\n", false},
        {"#pragma once\n#include \"a/B.h\"\n#define OLD_NAME B\n", false},
        {"#pragma once\n// Only a comment.\n", false},
        {"", false},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(onlyForwards(one.text), one.forwards) << one.text;
    }
}

TEST(ProductHeaders, NoHeaderOnlyForwardsAnother)
{
    const std::filesystem::path root(STATION_SOURCE_DIR);
    std::vector<std::string> errors;
    const auto layers = parseLayerOrder(readFile(root / "docs" / "include-pairs.txt"), errors);
    ASSERT_TRUE(errors.empty());
    std::set<std::string> folders;
    for (const auto& layer : layers) {
        // A layer may be a path such as "a/b"; its first name is enough, and the set keeps a
        // folder shared by several layers from being walked twice.
        folders.insert(layer.substr(0, layer.find('/')));
    }
    // This floor and the one on headers below keep the test from passing because it looked at next
    // to nothing.
    ASSERT_GT(folders.size(), 5u);
    std::vector<std::string> forwarding;
    std::size_t headers = 0;
    for (const auto& folder : folders) {
        // The iterator throws on a folder that does not exist, so a layer without a folder fails
        // the test.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.is_regular_file() && entry.path().extension() == ".h") {
                ++headers;
                if (onlyForwards(readFile(entry.path()))) {
                    forwarding.push_back(entry.path().lexically_relative(root).generic_string());
                }
            }
        }
    }
    EXPECT_GT(headers, 100u);
    // The names are gathered first, so one run lists each offending header.
    std::string names;
    for (const auto& name : forwarding) {
        names += "  " + name + "\n";
    }
    EXPECT_TRUE(forwarding.empty()) << "headers that only include others:\n" << names;
}
