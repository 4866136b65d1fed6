// The include scan and the allowed pairs; see the header.
#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

const std::vector<std::string>& productFolders()
{
    static const std::vector<std::string> folders{"platform", "services", "shell",     "ui",
                                                  "jobdb",    "appsvc",   "system",    "programs",
                                                  "datamgr",  "formats",  "transfer",  "serialio"};
    return folders;
}

namespace {

bool isProductFolder(const std::string& name)
{
    const auto& folders = productFolders();
    return std::find(folders.begin(), folders.end(), name) != folders.end();
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<IncludeLineT> crossFolderIncludes(const std::string& file, const std::string& text)
{
    std::vector<IncludeLineT> found;
    const std::string fromFolder = file.substr(0, file.find('/'));
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // #include "folder/..." with any blanks around the '#'; a plain scan,
        // since a regular expression over every line of the tree is slow in
        // the sanitizer build.
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos || line[at] != '#') {
            continue;
        }
        at = line.find_first_not_of(" \t", at + 1);
        if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
            continue;
        }
        at = line.find_first_not_of(" \t", at + 7);
        if (at == std::string::npos || line[at] != '"') {
            continue;
        }
        const std::size_t close = line.find('"', at + 1);
        const std::size_t slash = line.find('/', at + 1);
        if (close == std::string::npos || slash == std::string::npos || slash > close) {
            continue;
        }
        const std::string toFolder = line.substr(at + 1, slash - at - 1);
        if (toFolder != fromFolder && isProductFolder(toFolder)) {
            found.push_back({file, number, fromFolder, toFolder, line.substr(at + 1, close - at - 1)});
        }
    }
    return found;
}

std::vector<IncludeLineT> scanTree(const std::filesystem::path& root)
{
    std::vector<std::string> files;
    for (const auto& folder : productFolders()) {
        const auto top = root / folder;
        if (!std::filesystem::is_directory(top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) {
                files.push_back(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<IncludeLineT> includes;
    for (const auto& file : files) {
        std::ifstream in(root / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const auto found = crossFolderIncludes(file, text.str());
        includes.insert(includes.end(), found.begin(), found.end());
    }
    return includes;
}

std::vector<AllowedPairT> parseAllowedPairs(const std::string& text, std::vector<std::string>& errors)
{
    std::vector<AllowedPairT> pairs;
    std::set<std::pair<std::string, std::string>> seen;
    static const std::regex entry(R"(^([a-z]+)\s*->\s*([a-z]+)\s*:(.*)$)");
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#') {
            continue;
        }
        const std::string where = "line " + std::to_string(number) + ": ";
        std::smatch match;
        if (!std::regex_match(content, match, entry)) {
            errors.push_back(where + "not of the form \"from -> to: reason\"");
            continue;
        }
        AllowedPairT pair{match[1], match[2], trim(match[3]), number};
        if (!isProductFolder(pair.fromFolder) || !isProductFolder(pair.toFolder) ||
            pair.fromFolder == pair.toFolder) {
            errors.push_back(where + pair.fromFolder + " -> " + pair.toFolder + " is not a pair of two product folders");
        } else if (pair.reason.empty()) {
            errors.push_back(where + pair.fromFolder + " -> " + pair.toFolder + " gives no reason");
        } else if (!seen.insert({pair.fromFolder, pair.toFolder}).second) {
            errors.push_back(where + pair.fromFolder + " -> " + pair.toFolder + " is listed twice");
        } else {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

std::vector<std::string> refusedIncludes(const std::vector<IncludeLineT>& includes,
                                         const std::vector<AllowedPairT>& allowed)
{
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& pair : allowed) {
        pairs.insert({pair.fromFolder, pair.toFolder});
    }
    std::vector<std::string> refused;
    for (const auto& include : includes) {
        if (pairs.count({include.fromFolder, include.toFolder}) == 0) {
            refused.push_back(include.file + ":" + std::to_string(include.line) + " includes \"" + include.header +
                              "\": " + include.fromFolder + " -> " + include.toFolder + " is not an allowed pair");
        }
    }
    return refused;
}

std::vector<std::string> unusedPairs(const std::vector<IncludeLineT>& includes,
                                     const std::vector<AllowedPairT>& allowed)
{
    std::set<std::pair<std::string, std::string>> used;
    for (const auto& include : includes) {
        used.insert({include.fromFolder, include.toFolder});
    }
    std::vector<std::string> unused;
    for (const auto& pair : allowed) {
        if (used.count({pair.fromFolder, pair.toFolder}) == 0) {
            unused.push_back("line " + std::to_string(pair.line) + ": " + pair.fromFolder + " -> " + pair.toFolder +
                             " is used by no include any more");
        }
    }
    return unused;
}
