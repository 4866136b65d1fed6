// The patterns of the script's expect command, held to std::regex's answers
// where std::regex answers in time, and to a second where it does not.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>

#include "host/LinePattern.h"

namespace {

// Three table-driven or timed tests hold host::LinePattern to expected answers, expected refusals
// and a time limit. Tests of answers go through searchLine, which compiles the pattern anew for
// each line; tests of refusals call compile directly, since they need its error text. No state
// passes from one test to another.
struct SearchCase {
    const char* pattern;
    std::string line;
    bool found;
};

// A refused pattern records a failure with its reason and then answers false, so a case that
// expects no match cannot pass merely because its pattern did not compile.
bool searchLine(const std::string& pattern, const std::string& line)
{
    std::string error;
    const std::shared_ptr<const host::LinePattern> compiled = host::LinePattern::compile(pattern, error);
    EXPECT_TRUE(compiled) << pattern << ": " << error;
    return compiled && compiled->search(line);
}

// The patterns of the host tests and their kin, on lines of the protocols they read.
TEST(LinePattern, AnswersAsTheStandardLibraryDoes)
{
    // Twenty fields, ",-1.0" to ",-1.19", are just what {20} asks for; the ",1" appended in a
    // later case makes a twenty-first, which the closing $ turns down.
    const std::string twentyFields = [] {
        std::string line = "%R1P,0,0:0";
        for (int i = 0; i < 20; ++i) {
            line += ",-1." + std::to_string(i);
        }
        return line;
    }();
    // The patterns are searched for, not matched whole: "0:0" is found inside a longer line unless
    // ^ and $ pin it. Some rows fix ECMAScript details: an empty class [] matches nothing, a dot
    // does not match a carriage return, and ^ inside a pattern stays an anchor. The last line's
    // literal is split because "\xB05" would be read as one hexadecimal escape.
    const SearchCase cases[] = {
        {"^%R1P,0,0:0$", "%R1P,0,0:0", true},
        {"^%R1P,0,0:0$", "%R1P,0,0:0,1", false},
        {"0:0", "%R1P,0,0:0,1", true},
        {"^\\?$", "?", true},
        {"^\\?$", "??", false},
        {"^%F1P,0,0:0(,-?[0-9]+\\.[0-9]{6}){4},-?[0-9]+,[0-9]{6}$",
         "%F1P,0,0:0,1.000000,-2.500000,3.141593,-0.000001,-12,123456", true},
        {"^%F1P,0,0:0(,-?[0-9]+\\.[0-9]{6}){4},-?[0-9]+,[0-9]{6}$",
         "%F1P,0,0:0,1.000000,-2.500000,3.141593,-12,123456", false},
        {"^%R1P,0,0:0(,[-0-9.]+){20}$", twentyFields, true},
        {"^%R1P,0,0:0(,[-0-9.]+){20}$", twentyFields + ",1", false},
        {"^\\*11\\.{4}\\+0{14}Qz 21\\.\\d{3}\\+\\d{16} 22", "*11....+00000000000000Qz 21.324+0000000000012345 22", true},
        {"^\\*11\\.{4}\\+0{14}Qz", "*11...+00000000000000Qz", false},
        {"S,1\\.550,2,2,1, *\\d+", "S,1.550,2,2,1,   42", true},
        {"S,1\\.550,2,2,1, *\\d+", "S,1.550,2,2,1,   ", false},
        {"^%R1P,0,0:0,\"GSW:V.+\"$", "%R1P,0,0:0,\"GSW:V1.2\"", true},
        {"^%R1P,0,0:0,\"GSW:V.+\"$", "%R1P,0,0:0,\"GSW:V\"", false},
        {"^(OK|ERR|)$", "ERR", true},
        {"^(OK|ERR|)$", "", true},
        {"^(OK|ERR)$", "OKERR", false},
        {"^a{2,3}$", "aaa", true},
        {"^a{2,3}$", "aaaa", false},
        {"^a{2,3}$", "a", false},
        {"^a{2,}$", "aaaaa", true},
        {"^a+?b*?$", "aaa", true},
        {"^[^0-9]+$", "abc", true},
        {"^[^0-9]+$", "ab1", false},
        {"^\\w+\\s\\W\\D\\S$", "ab_1 !x.", true},
        {"^[\\d.-]+$", "1.5-2", true},
        {"^[a\\-z]+$", "a-z", true},
        {"^[a\\-z]+$", "b", false},
        {"^(?:ab)*c$", "ababc", true},
        {"^(?:ab)*c$", "abac", false},
        {"^(a*)*b$", "aaab", true},
        {"^(a*)*b$", "aaa", false},
        {"^a.b$", "a\rb", false},
        {"^a.b$", "a\tb", true},
        {"^\\x41\\t$", "A\t", true},
        {"^a]}$", "a]}", true},
        {"a^b", "a^b", false},
        {"^[]a", "a", false},
        {"^\\.\\*\\+\\(\\)\\[\\]\\{\\}\\|\\/\\\\$", ".*+()[]{}|/\\", true},
        {"\xB0", "12\xB0" "5", true},
    };
    for (const SearchCase& c : cases) {
        // std::regex checks the table's own expectation first, which tells a wrong row from a
        // wrong answer of LinePattern.
        EXPECT_EQ(std::regex_search(c.line, std::regex(c.pattern, std::regex::ECMAScript)), c.found)
            << "the table is wrong: " << c.pattern << " on \"" << c.line << "\"";
        EXPECT_EQ(searchLine(c.pattern, c.line), c.found) << c.pattern << " on \"" << c.line << "\"";
    }
}

// Refusal covers valid ECMAScript too, such as back-references and look-arounds. Repeats count
// together when nested: five levels of {10} ask for 100000 copies and are refused, though each
// count is small.
TEST(LinePattern, RefusesWhatItDoesNotMatchWithTheReason)
{
    const struct {
        const char* pattern;
        const char* reason;
    } cases[] = {
        {"(unclosed", "not closed"},
        {"[abc", "not closed"},
        {"a)", "unmatched ')'"},
        {"*a", "nothing to repeat"},
        {"^*", "nothing to repeat"},
        {"a**", "a quantifier follows a quantifier"},
        {"a+?+", "a quantifier follows a quantifier"},
        {"a{2,1}", "below"},
        {"a{", "'{'"},
        {"[z-a]", "backwards"},
        {"[\\d-z]", "range"},
        {"(a)\\1", "back-references"},
        {"(?=a)", "look-arounds"},
        {"\\bword", "\\b"},
        {"\\q", "unknown escape \\q"},
        {"\\x4", "two hexadecimal"},
        {"\\01", "octal"},
        {"abc\\", "backslash"},
        {"a{1001}", "a count above 1000"},
        {"(a{1000}){5}", "repeats too much"},
        {"((((a{10}){10}){10}){10}){10}", "repeats too much"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host::LinePattern::compile(c.pattern, error)) << c.pattern;
        // Only a fragment of the message is compared, so its wording around the fragment may
        // change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.pattern << ": " << error;
    }
}

// Patterns that take a backtracking matcher exponential time in the line's length.
TEST(LinePattern, ATangledPatternIsAnsweredWithinASecond)
{
    // The clock starts before the first compile, so compiling counts towards the second as well as
    // searching.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    // Found by the fuzzer: std::regex took over 30 s with it.
    EXPECT_FALSE(host::LinePattern::compile("^@**************************M4: ", error));
    // Adjacent quantifiers are refused, so the same ambiguity is rebuilt from nested groups, which
    // compile.
    std::string tangled = "^@";
    for (int i = 0; i < 13; ++i) {
        tangled += "(?:@*)*";
    }
    tangled += "M4: ";
    const std::string at(5000, '@');
    EXPECT_FALSE(searchLine(tangled, at));
    EXPECT_TRUE(searchLine(tangled, at + "M4: 1"));
    const std::string thirty(30, 'a');
    // Matches only if all thirty optional a's give way to the thirty required ones.
    EXPECT_TRUE(searchLine("^(a?){30}a{30}$", thirty));
    // The final b rules out every way of splitting the 3000 a's into ones and twos.
    EXPECT_FALSE(searchLine("^(a|aa)+$", std::string(3000, 'a') + "b"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

} // namespace
