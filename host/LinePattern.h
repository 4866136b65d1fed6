#pragma once
// The patterns of a script's expect command: the part of ECMAScript's regular
// expressions that a line of a serial protocol needs, matched without
// backtracking so that no pattern can hold a script up.
//   literal bytes, '.' (any byte but CR and LF), '^' and '$' (the line's ends)
//   [abc] [^a-z] classes; \d \D \w \W \s \S, inside classes too
//   \t \n \r \f \v \0 \xHH, and '\' before any other punctuation for itself
//   ( ) and (?: ) groups, '|' alternatives
//   * + ? {n} {n,} {n,m}, each optionally followed by '?' (which cannot change
//   whether a line matches)
// Anything else (back-references, look-arounds, \b, a quantifier on a
// quantifier) is refused with the reason. The pattern is compiled into a
// program of at most kMaxPatternProgram steps, run as a set of states over the
// line (Thompson's construction), so that a search takes at most
// kMaxPatternProgram steps for every byte of the line.
#include <bitset>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

constexpr std::size_t kMaxPatternProgram = 4096;
constexpr int kMaxPatternRepeat = 1000;

class LinePattern {
public:
    // Null with the reason in error when the pattern is malformed, outside the
    // set above or repeats too much.
    static std::shared_ptr<const LinePattern> compile(std::string_view pattern, std::string& error);

    // True when a part of the line matches, as std::regex_search answers.
    bool search(std::string_view line) const;

private:
    enum class Op { Bytes, Split, Jump, LineStart, LineEnd, Match };
    struct Step {
        Op op = Op::Match;
        int next = 0;  // Split: the second way on (the first is the next step); Jump: where it goes
        int bytes = 0; // Bytes: the index of the set of bytes it takes
    };
    friend class PatternCompiler;

    LinePattern() = default;

    std::vector<Step> program_;
    std::vector<std::bitset<256>> byteSets_;
};

} // namespace host
