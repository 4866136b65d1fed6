// The product code names every pool entry it reads or writes through the pool
// catalogue (status::..., systemValue::..., systemText::..., tempEntry::...):
// a call that reaches a pool with a bare number or with a constant of its own
// file (kName) as the entry id fails here. The catalogue declares only the
// rows of the tables, so a name without a row does not compile.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// TEST_DATA_DIR is tests/services/data below the source root.
const std::filesystem::path kSourceRoot =
    std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();

// The calls that take an entry id as their first argument: the wrappers of
// the application library and its helpers, and the pools' own members and
// helpers inside the services. Outside the services both lists count: a
// helper of the application's own named like a pool member (readValue,
// getSysValue) reads a pool as surely as the wrappers do.
const std::set<std::string> kApplicationCalls = {
    "readStatus",          "teskGetStatus",       "teskSetStatus",       "teskGetStatusInfo",
    "teskGetSysValue",     "teskSetSysValue",     "teskGetSysAscii",     "teskSetSysAscii",
    "teskGetTempPoolData", "teskSetTempPoolData", "getSysValueWithRetry",
};
const std::set<std::string> kServicesCalls = {
    "getStatus",   "setStatus",   "getStatusInfo", "getSysValue", "setSysValue",      "getSysAscii",
    "setSysAscii", "getSysInfo",  "getEntry",      "setEntry",    "statusOf",         "statusOr",
    "sysValue",    "setSys",      "readValue",     "writeValue",  "currentValue",     "writeSystemValue",
    "readEntry",
};

// The folders of the product code, its platform layer and its tools.
const char* const kFolders[] = {"platform", "services", "shell",    "ui",       "jobdb", "appsvc", "system", "programs",
                                "datamgr",  "formats",  "transfer", "serialio", "host",  "sim",    "tools",  "lang"};

// The source with comments, character and string literals blanked, so that
// only code is searched; line breaks are kept for the line numbers.
std::string codeOnly(const std::string& text)
{
    std::string code = text;
    enum { Code, LineComment, BlockComment, String, Character } state = Code;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case Code:
            if (c == '/' && next == '/') {
                state = LineComment;
            } else if (c == '/' && next == '*') {
                state = BlockComment;
            } else if (c == '"') {
                state = String;
                continue;
            } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
                state = Character;
                continue;
            } else {
                continue;
            }
            break;
        case LineComment:
            if (c == '\n') {
                state = Code;
                continue;
            }
            break;
        case BlockComment:
            if (c == '*' && next == '/') {
                code[i] = ' ';
                code[++i] = ' ';
                state = Code;
                continue;
            }
            break;
        case String:
        case Character:
            if (c == '\\') {
                code[i] = ' ';
                if (i + 1 < code.size() && text[i + 1] != '\n') {
                    code[++i] = ' ';
                }
                continue;
            }
            if ((state == String && c == '"') || (state == Character && c == '\'')) {
                state = Code;
                continue;
            }
            break;
        }
        if (code[i] != '\n') {
            code[i] = ' ';
        }
    }
    return code;
}

// A listed call, or a helper of a file whose name says that it reaches a pool
// (statusOrZero, readTempEntry, ...).
bool reachesPool(const std::string& name, const std::set<std::string>& calls)
{
    if (calls.count(name) != 0) {
        return true;
    }
    for (const char* part : {"Status", "SysValue", "SysAscii", "SysText", "TempPool", "TempEntry", "SystemValue",
                             "SystemText"}) {
        std::string lower = part;
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        if (name.find(part) != std::string::npos || name.rfind(lower, 0) == 0) {
            return true;
        }
    }
    return false;
}

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A number or a file's own constant (kName) as the entry id.
bool isBareId(const std::string& argument)
{
    if (argument.empty()) {
        return false;
    }
    if (std::isdigit(static_cast<unsigned char>(argument[0]))) {
        return true;
    }
    return argument.size() > 1 && argument[0] == 'k' && std::isupper(static_cast<unsigned char>(argument[1]));
}

// "file:line: call(argument" for every pool call whose first argument is a
// number or a file's own constant.
std::vector<std::string> bareIds(const std::filesystem::path& file, const std::set<std::string>& calls)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = codeOnly(text.str());
    std::vector<std::string> found;
    int line = 1;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\n') {
            ++line;
            continue;
        }
        if (!isWordCharacter(code[i]) || (i > 0 && isWordCharacter(code[i - 1]))) {
            continue;
        }
        std::size_t end = i;
        while (end < code.size() && isWordCharacter(code[end])) {
            ++end;
        }
        const std::string name = code.substr(i, end - i);
        // A member of another object (record.setStatus(1)) is not a pool.
        const bool member = i > 0 && code[i - 1] == '.';
        std::size_t open = end;
        while (open < code.size() && (code[open] == ' ' || code[open] == '\t')) {
            ++open;
        }
        i = end - 1;
        if (member || open >= code.size() || code[open] != '(' || !reachesPool(name, calls)) {
            continue;
        }
        std::size_t first = open + 1;
        while (first < code.size() && std::isspace(static_cast<unsigned char>(code[first]))) {
            ++first;
        }
        std::size_t last = first;
        while (last < code.size() && isWordCharacter(code[last])) {
            ++last;
        }
        // A cast of the id (static_cast<unsigned short>(4001 + index)) is looked through.
        if (code.compare(first, last - first, "static_cast") == 0) {
            const std::size_t inner = code.find('(', last);
            if (inner != std::string::npos) {
                first = inner + 1;
                while (first < code.size() && std::isspace(static_cast<unsigned char>(code[first]))) {
                    ++first;
                }
                last = first;
                while (last < code.size() && isWordCharacter(code[last])) {
                    ++last;
                }
            }
        }
        const std::string argument = code.substr(first, last - first);
        if (isBareId(argument)) {
            found.push_back(std::filesystem::relative(file, kSourceRoot).string() + ":" + std::to_string(line) + ": " +
                            name + "(" + argument);
        }
    }
    return found;
}

std::set<std::string> callsOutsideServices()
{
    std::set<std::string> calls = kApplicationCalls;
    calls.insert(kServicesCalls.begin(), kServicesCalls.end());
    return calls;
}

std::vector<std::string> bareIdsBelow(const char* folder)
{
    static const std::set<std::string> kOutsideCalls = callsOutsideServices();
    std::vector<std::string> found;
    const bool services = std::string(folder) == "services";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        for (const std::string& call : bareIds(entry.path(), services ? kServicesCalls : kOutsideCalls)) {
            found.push_back(call);
        }
    }
    return found;
}

// The scan of a sample source written to a file of the given name.
std::vector<std::string> bareIdsOfSample(const char* name, const std::string& source,
                                         const std::set<std::string>& calls)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    std::ofstream(file) << source;
    const std::vector<std::string> found = bareIds(file, calls);
    std::filesystem::remove(file);
    return found;
}

TEST(PoolNames, ScanFindsBareNumbersAndLocalConstantsButNotCatalogueNames)
{
    const std::vector<std::string> found = bareIdsOfSample("pool-names-sample.cpp",
                           "// readStatus(76, 0) in a comment\n"
                           "const char* text = \"readStatus(76, 0)\";\n"
                           "short a = readStatus(status::recordTarget, 0);\n"
                           "short b = readStatus( 173, 0);\n"
                           "teskSetSysValue(kStationEast, east, false);\n"
                           "teskSetTempPoolData(tempEntry::lastPointEast + i, nullptr, 0.0, unit, 0, false);\n"
                           "record.teskSetStatus(2);\n"
                           "teskGetSysAscii(id, text);\n",
                           kApplicationCalls);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find(":4: readStatus(173"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find(":5: teskSetSysValue(kStationEast"), std::string::npos) << found[1];
}

TEST(PoolNames, OutsideTheServicesPoolMembersCountAndCastsAreLookedThrough)
{
    const std::vector<std::string> found = bareIdsOfSample("pool-names-outside-sample.cpp",
                           "double s = readValue(31, kRelationCurrent);\n"
                           "double e = readValue(systemValue::pointEast, kRelationCurrent);\n"
                           "getSysValue(kPointNorth, relation, value);\n"
                           "short on = statusOr(status::recordTarget, 0);\n"
                           "double n = row.readValue(2);\n"
                           "double c = sysValue(static_cast<std::uint16_t>(4001 + index));\n"
                           "double d = sysValue(static_cast<std::uint16_t>(systemValue::pointEast + index));\n",
                           callsOutsideServices());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_NE(found[0].find(":1: readValue(31"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find(":3: getSysValue(kPointNorth"), std::string::npos) << found[1];
    EXPECT_NE(found[2].find(":6: sysValue(4001"), std::string::npos) << found[2];
}

TEST(PoolNames, ProductCodeNamesEveryEntryThroughTheCatalogue)
{
    for (const char* folder : kFolders) {
        SCOPED_TRACE(folder);
        for (const std::string& call : bareIdsBelow(folder)) {
            ADD_FAILURE() << call << ": name the entry through the pool catalogue (docs/pool-catalogue.md)";
        }
    }
}

} // namespace
