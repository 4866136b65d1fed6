/*
 * Searches C and C++ sources for pi written as a number or taken from known spellings, and for
 * constexpr numbers named like key codes. scanSources lists and reads the files and hands each
 * text to a scan function; piSpellings and keyCodeConstants have the matching signature. Both work
 * on the lines of codeOnly, which blanks comments and the content of literals but keeps the line
 * breaks, so that the index of a line plus one is its number in the file. numbersWithTwoNames
 * works on the same kind of lines from one header. No state is kept between calls.
 */
#include "SourceCounts.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// The leading digits of pi's multiples and fractions (pi/4 to 5 pi, 2/pi) and of the factors
// between radians and gon, degrees, mil, arc minutes and arc seconds. A literal that starts with
// one of them, at any precision from these digits on, is pi written as a number.
const char* const kPiDigits[] = {
    "3.14159", "6.28318", "1.57079", "0.78539", "4.71238", "9.42477", "12.56637", "15.70796", "0.63661",
    "63.6619", "57.2957", "0.015707", "0.0174532", "206264.8", "3437.74", "1018.59", "0.00098174",
    "0.0000048481", "4.8481368",
};

// Pi taken from elsewhere than the angles header.
const char* const kPiSources[] = {"numbers::pi", "M_PI", "atan(1"};

// The cast matters: isalnum is undefined for a negative char, such as a byte of a UTF-8 letter
// where char is signed.
bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSourceFile(const std::string& path)
{
    for (const char* extension : {".cpp", ".cc", ".c", ".h", ".in"}) {
        const std::string suffix(extension);
        if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool isNumber(const std::string& text)
{
    if (text.empty()) {
        return false;
    }
    // The size test sends a bare "0x" to the decimal check, where the x fails. A suffix fails as
    // well, so 0x1Bu is no number here.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    return std::all_of(text.begin() + (hex ? 2 : 0), text.end(), [hex](char c) {
        const auto digit = static_cast<unsigned char>(c);
        return (hex ? std::isxdigit(digit) : std::isdigit(digit)) != 0;
    });
}

// "constexpr TYPE... NAME = VALUE;" on one line: the type words, the name and the value.
struct ConstantT {
    std::string type;
    std::string name;
    std::string value;
};

std::vector<ConstantT> constantsOf(const std::string& line)
{
    std::vector<ConstantT> found;
    std::size_t at = 0;
    while ((at = line.find("constexpr", at)) != std::string::npos) {
        const std::size_t start = at + 9;
        if ((at > 0 && isWordChar(line[at - 1])) || (start < line.size() && isWordChar(line[start]))) {
            at = start;
            continue;
        }
        const std::size_t equals = line.find('=', start);
        const std::size_t end = line.find(';', start);
        at = start;
        // Without a '=' and a ';' after the word, or with the ';' first, there is no constant with
        // a value on this line: "constexpr int f();" is passed over.
        if (equals == std::string::npos || end == std::string::npos || end < equals) {
            continue;
        }
        const std::string declaration = trimmed(line.substr(start, equals - start));
        // The name is what follows the last blank, '*' or '&': "std::uint32_t kKeyLeft" splits
        // into the type "std::uint32_t" and the name "kKeyLeft". With no such character there is
        // no type, and the declaration is dropped.
        const std::size_t space = declaration.find_last_of(" \t*&");
        if (space == std::string::npos) {
            continue;
        }
        found.push_back({declaration.substr(0, space), declaration.substr(space + 1),
                         trimmed(line.substr(equals + 1, end - equals - 1))});
    }
    return found;
}

bool isKeyCodeName(const ConstantT& constant)
{
    const std::string& name = constant.name;
    // kKeyLeft, kKey30; not kKeys or a lone kKey, which name no key code.
    const auto fifth = static_cast<unsigned char>(name.size() > 4 ? name[4] : 'x');
    if (name.compare(0, 4, "kKey") == 0 && (std::isupper(fifth) != 0 || std::isdigit(fifth) != 0)) {
        return true;
    }
    // Key codes are 32-bit unsigned, as key events carry them.
    return constant.type.find("uint32_t") != std::string::npos && name.size() > 1 && name[0] == 'k' &&
           (endsWith(name, "Key") || endsWith(name, "KeyCode") || endsWith(name, "Key1") || endsWith(name, "Key2"));
}

} // namespace

// Walks the text character by character with a state for code, comment or literal, and puts blanks
// where there is no code. The text keeps its length and its newlines, so positions and line
// numbers still match the source. The quotes of a literal stay and its content goes: in x =
// "3.14159"; the digits become seven blanks, and piSpellings finds no number there.
std::string codeOnly(const std::string& text)
{
    std::string code = text;
    enum { Code, LineComment, BlockComment, String, Character } state = Code;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        const char next = i + 1 < code.size() ? code[i + 1] : '\0';
        switch (state) {
        case Code:
            if (c == '/' && next == '/') {
                state = LineComment;
                code[i] = ' ';
            } else if (c == '/' && next == '*') {
                state = BlockComment;
                code[i] = ' ';
            } else if (c == '"') {
                state = String;
            } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1])) != 0)) {
                // A quote after a digit separates digits (1'000), it opens no literal.
                state = Character;
            }
            break;
        case LineComment:
            if (c == '\n') {
                state = Code;
            } else {
                code[i] = ' ';
            }
            break;
        case BlockComment:
            if (c == '*' && next == '/') {
                code[i] = ' ';
                code[i + 1] = ' ';
                // Skips the '/' just blanked, so that it cannot open a new comment with the
                // character after it.
                ++i;
                state = Code;
            } else if (c != '\n') {
                code[i] = ' ';
            }
            break;
        case String:
        case Character:
            // An escaped character is blanked together with its backslash, so \" does not end the
            // string. A newline after a backslash is left alone, which keeps the line count.
            if (c == '\\' && next != '\n') {
                code[i] = ' ';
                code[i + 1] = ' ';
                ++i;
            } else if ((state == String && c == '"') || (state == Character && c == '\'') || c == '\n') {
                state = Code;
            } else {
                code[i] = ' ';
            }
            break;
        }
    }
    return code;
}

namespace {

std::vector<std::string> codeLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream code(codeOnly(text));
    std::string line;
    while (std::getline(code, line)) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

std::vector<SourceHitT> piSpellings(const std::string& file, const std::string& text)
{
    std::vector<SourceHitT> hits;
    const auto lines = codeLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int number = static_cast<int>(n) + 1;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // A digit inside a name (x2) or after a point starts no literal. So 13.14159 is read
            // whole from its first digit and does not match "3.14159".
            const bool literalStarts = std::isdigit(static_cast<unsigned char>(line[i])) != 0 &&
                                       (i == 0 || (!isWordChar(line[i - 1]) && line[i - 1] != '.'));
            if (!literalStarts) {
                continue;
            }
            // Digits, the point, a suffix, and the sign of an exponent.
            auto inLiteral = [&](std::size_t at) {
                const char c = line[at];
                const bool exponentSign = (c == '-' || c == '+') && (line[at - 1] == 'e' || line[at - 1] == 'E');
                return isWordChar(c) || c == '.' || exponentSign;
            };
            std::size_t end = i;
            while (end < line.size() && inLiteral(end)) {
                ++end;
            }
            const std::string literal = line.substr(i, end - i);
            for (const char* digits : kPiDigits) {
                // The literal must begin with the digits: 3.14159265f matches "3.14159", while
                // 3.1416 does not. A literal shorter than the digits compares unequal.
                if (literal.compare(0, std::char_traits<char>::length(digits), digits) == 0) {
                    hits.push_back({file, number, literal});
                    break;
                }
            }
            // The loop's own ++i then passes over the character at end, which cannot start a
            // literal, because a digit there would have belonged to this one.
            i = end;
        }
        // At most one hit per spelling and line. The text after the spelling is not looked at, so
        // M_PI_2 and atan(1.0) count too.
        for (const char* source : kPiSources) {
            const std::size_t at = line.find(source);
            if (at != std::string::npos && (at == 0 || !isWordChar(line[at - 1]))) {
                hits.push_back({file, number, source});
            }
        }
    }
    return hits;
}

std::vector<SourceHitT> keyCodeConstants(const std::string& file, const std::string& text)
{
    std::vector<SourceHitT> hits;
    const auto lines = codeLines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        for (const auto& constant : constantsOf(lines[n])) {
            if (isNumber(constant.value) && isKeyCodeName(constant)) {
                hits.push_back({file, static_cast<int>(n) + 1, constant.name + " = " + constant.value});
            }
        }
    }
    return hits;
}

std::vector<std::string> numbersWithTwoNames(const std::string& keyHeaderText)
{
    std::map<unsigned long, std::vector<std::string>> names;
    for (const auto& line : codeLines(keyHeaderText)) {
        for (const auto& constant : constantsOf(line)) {
            if (isNumber(constant.value) && constant.type.find("uint32_t") != std::string::npos) {
                // Base 0 lets stoul read the prefix, so 0x41 and 65 land under the same key: kKeyA
                // = 0x41 and kOther = 65 give "65: kKeyA kOther". Entries come out by rising
                // value, their names in the order of declaration.
                names[std::stoul(constant.value, nullptr, 0)].push_back(constant.name);
            }
        }
    }
    std::vector<std::string> doubled;
    for (const auto& [value, spelled] : names) {
        if (spelled.size() > 1) {
            std::string entry = std::to_string(value) + ":";
            for (const auto& name : spelled) {
                entry += " " + name;
            }
            doubled.push_back(entry);
        }
    }
    return doubled;
}

std::vector<SourceHitT> scanSources(const std::filesystem::path& root, const std::vector<std::string>& tops,
                                    std::vector<SourceHitT> (*scan)(const std::string&, const std::string&))
{
    // The set drops files reached twice through overlapping tops and sorts the rest by path.
    // Directory iteration has no fixed order, so without it the order of the hits could change
    // between runs.
    std::set<std::string> files;
    for (const auto& top : tops) {
        // A missing folder is skipped without an error and adds no hits.
        if (!std::filesystem::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const std::string path = entry.path().lexically_relative(root).generic_string();
            if (entry.is_regular_file() && isSourceFile(path)) {
                files.insert(path);
            }
        }
    }
    std::vector<SourceHitT> hits;
    for (const auto& file : files) {
        const auto found = scan(file, readFile(root / file));
        hits.insert(hits.end(), found.begin(), found.end());
    }
    return hits;
}
