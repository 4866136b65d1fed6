// The product code names every pool entry it reads or writes through the pool
// catalogue (status::..., systemValue::..., systemText::..., tempEntry::...):
// a call that reaches a pool with a bare number or with a constant of its own
// file (kName) as the entry id fails here. The catalogue declares only the
// rows of the tables, so a name without a row does not compile.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(TEST_DATA_DIR).parent_path().parent_path().parent_path();

// The calls that take an entry id as their first argument: the wrappers of
// the application library and its helpers, and the pools' own members and
// helpers inside the services.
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

// The folders of the product code.
const char* const kFolders[] = {"services"};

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

// "file:line: call(argument" for every listed call whose first argument is a
// number or a file's own constant.
std::vector<std::string> bareIds(const std::filesystem::path& file, const std::set<std::string>& calls)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = codeOnly(text.str());
    static const std::regex call(R"(([A-Za-z_]\w*)\s*\(\s*([^,()]*))");
    static const std::regex bare(R"(^(\d+|k[A-Z]\w*)\b)");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), call); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        const std::size_t at = static_cast<std::size_t>(match.position(0));
        // A member of another object (record.setStatus(1)) is not a pool.
        if (at > 0 && code[at - 1] == '.') {
            continue;
        }
        std::string argument = match[2].str();
        argument.erase(0, argument.find_first_not_of(" \t\n"));
        if (calls.count(match[1].str()) == 0 || !std::regex_search(argument, bare)) {
            continue;
        }
        const auto line = std::count(code.begin(), code.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
        found.push_back(std::filesystem::relative(file, kSourceRoot).string() + ":" + std::to_string(line) + ": " +
                        match[1].str() + "(" + argument);
    }
    return found;
}

std::vector<std::string> bareIdsBelow(const char* folder)
{
    std::vector<std::string> found;
    const bool services = std::string(folder) == "services";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        for (const std::string& call : bareIds(entry.path(), services ? kServicesCalls : kApplicationCalls)) {
            found.push_back(call);
        }
    }
    return found;
}

TEST(PoolNames, ScanFindsBareNumbersAndLocalConstantsButNotCatalogueNames)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "pool-names-sample.cpp";
    std::ofstream(file) << "// readStatus(76, 0) in a comment\n"
                           "const char* text = \"readStatus(76, 0)\";\n"
                           "short a = readStatus(status::recordTarget, 0);\n"
                           "short b = readStatus( 173, 0);\n"
                           "teskSetSysValue(kStationEast, east, false);\n"
                           "teskSetTempPoolData(tempEntry::lastPointEast + i, nullptr, 0.0, unit, 0, false);\n"
                           "record.teskSetStatus(2);\n"
                           "teskGetSysAscii(id, text);\n";
    const std::vector<std::string> found = bareIds(file, kApplicationCalls);
    std::filesystem::remove(file);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(found[0].find(":4: readStatus(173"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find(":5: teskSetSysValue(kStationEast"), std::string::npos) << found[1];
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
