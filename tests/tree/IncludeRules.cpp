// The include scan, the allowed pairs and the layer order; see the header.
#include "IncludeRules.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <map>
#include <sstream>

namespace {

// Counting '\r' as a blank makes lists with CRLF line ends parse like those with LF.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Whether the path is the folder or file named, or lies below it.
bool holds(const std::string& outer, const std::string& path)
{
    // The character behind the prefix must be a '/': "a/b" holds "a/b/c.h" but not "a/bc.h". The
    // size test comes first and keeps that index in range.
    return path.size() >= outer.size() && path.compare(0, outer.size(), outer) == 0 &&
           (path.size() == outer.size() || path[outer.size()] == '/');
}

// A path below the root as the list writes it: names joined by '/', none of
// them empty, "." or "..".
bool isTreePath(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::istringstream names(path);
    std::string name;
    std::size_t length = 0;
    while (std::getline(names, name, '/')) {
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.+-") !=
                std::string::npos) {
            return false;
        }
        // Each name counts one more for a separator. "a/b" sums to 4, its size plus one; "a/b/"
        // also sums to 4 but would need 5, since getline yields no empty name after a final '/'.
        length += name.size() + 1;
    }
    return length == path.size() + 1;  // no '/' at the end
}

// Only the last extension counts, so "x.h.in" is taken for its ".in". The comparison is
// case-sensitive.
bool isSourceFile(const std::filesystem::path& path)
{
    const auto extension = path.extension();
    return extension == ".cpp" || extension == ".cc" || extension == ".c" || extension == ".h" ||
           extension == ".in";
}

// A file that cannot be opened reads as empty and so contributes no includes.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string pairText(const std::string& from, const std::string& to)
{
    return from + " -> " + to;
}

// The rule that allows the include; otherwise, in decidingFrom, the "from" of
// the rules that refused it (empty where no rule names the pair of folders).
const AllowedPairT* decide(const FolderMapT& map, const IncludeLineT& include,
                           const std::vector<AllowedPairT>& allowed, std::string& decidingFrom)
{
    decidingFrom.clear();
    // A rule applies when its "from" holds the including file and both its ends map to the folders
    // of the include. Its exact "to" is left to the second pass.
    const auto applies = [&](const AllowedPairT& rule) {
        return holds(rule.from, include.file) && map.folderOf(rule.from) == include.fromFolder &&
               map.folderOf(rule.to) == include.toFolder;
    };
    // The longest "from" decides before any target is looked at, so a narrow rule shuts out the
    // broader ones. With folders a and b and the rules "a -> b" and "a/x -> b/y", a file a/x/f.cpp
    // may not include b/z.h, though the first rule alone would allow it.
    bool found = false;
    for (const auto& rule : allowed) {
        if (applies(rule) && (!found || rule.from.size() > decidingFrom.size())) {
            decidingFrom = rule.from;
            found = true;
        }
    }
    // Among the rules of the deciding "from", the longest "to" that holds the target wins, so the
    // include is credited to the most exact rule. The result points into allowed and is valid only
    // while that vector is unchanged.
    const AllowedPairT* best = nullptr;
    for (const auto& rule : allowed) {
        if (found && rule.from == decidingFrom && applies(rule) && holds(rule.to, include.target) &&
            (best == nullptr || rule.to.size() > best->to.size())) {
            best = &rule;
        }
    }
    return best;
}

}  // namespace

// The longest folder that holds the path wins, whichever list it is in: with "a" and "a/b" in the
// map, "a/b/c.h" belongs to "a/b". A path outside the map gives an empty string, which the callers
// test for.
std::string FolderMapT::folderOf(const std::string& path) const
{
    std::string found;
    for (const auto* folders : {&layers, &others}) {
        for (const auto& folder : *folders) {
            if (folder.size() > found.size() && holds(folder, path)) {
                found = folder;
            }
        }
    }
    return found;
}

// The layers "a/b" and "a/c" give "a" once, so scanTree does not walk the same folder twice.
std::vector<std::string> FolderMapT::topFolders() const
{
    std::vector<std::string> tops;
    for (const auto* folders : {&layers, &others}) {
        for (const auto& folder : *folders) {
            const std::string top = folder.substr(0, folder.find('/'));
            if (std::find(tops.begin(), tops.end(), top) == tops.end()) {
                tops.push_back(top);
            }
        }
    }
    return tops;
}

// The four added folders take part in the pair rules but have no place in the layer order;
// layerPairs leaves them out.
FolderMapT folderMap(const std::vector<std::string>& layers)
{
    return FolderMapT{layers, {"host", "sim", "tools", "lang"}};
}

// Problems are appended to errors and the names that passed are still returned, so a caller has to
// look at errors before relying on the order.
std::vector<std::string> parseLayerOrder(const std::string& text, std::vector<std::string>& errors)
{
    // The sentence may run over several comment lines.
    std::string prose;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string content = trim(line);
        if (!content.empty() && content[0] == '#') {
            // The joining blank keeps words apart where the sentence breaks between two comment
            // lines.
            prose += " " + trim(content.substr(1));
        }
    }
    const std::string opening = "from the bottom layer up";
    const auto at = prose.find(opening);
    const auto colon = at == std::string::npos ? std::string::npos : prose.find(':', at);
    if (colon == std::string::npos) {
        errors.push_back("the header names no layer order (\"" + opening + " ...: a, b, c.\")");
        return {};
    }
    // The sentence ends at a '.' followed by a blank or the end of the text, so a dot inside a
    // name such as "a.b" does not cut the list short.
    auto end = colon;
    while (end < prose.size() && !(prose[end] == '.' && (end + 1 == prose.size() || prose[end + 1] == ' '))) {
        ++end;
    }
    std::string names = prose.substr(colon + 1, end - colon - 1);
    // "a, b and c" becomes "a, b,c". A comma before the "and" would leave an empty item, which is
    // reported below as no folder.
    for (auto pos = names.find(" and "); pos != std::string::npos; pos = names.find(" and ")) {
        names.replace(pos, 5, ",");
    }
    std::vector<std::string> layers;
    std::istringstream items(names);
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::string layer = trim(item);
        if (!isTreePath(layer)) {
            errors.push_back("the layer order names \"" + layer + "\", which is no folder");
        } else if (std::find(layers.begin(), layers.end(), layer) != layers.end()) {
            errors.push_back("the layer order names " + layer + " twice");
        } else {
            layers.push_back(layer);
        }
    }
    return layers;
}

// Gives the included path relative to the root, or an empty string when it is empty, absolute or
// leads out of the tree. The work is on path text and treeFiles alone, so the disk is not touched.
std::string resolveInclude(const std::string& file, const std::string& spelling, bool angled,
                           const std::set<std::string>& treeFiles)
{
    const auto belowRoot = [](const std::filesystem::path& path) -> std::string {
        // Normalising comes before the check, so "a/../b/x.h" counts as "b/x.h", while a path that
        // still starts with ".." has left the root.
        const std::string normal = path.lexically_normal().generic_string();
        if (normal.empty() || normal == "." || normal[0] == '/' || holds("..", normal)) {
            return {};
        }
        return normal;
    };
    if (spelling.empty() || spelling[0] == '/') {
        return {};
    }
    if (!angled) {
        const std::string beside = belowRoot(std::filesystem::path(file).parent_path() / spelling);
        // A quoted name belongs beside the including file if such a file exists or if it starts
        // with "./" or "../". From a/x/f.cpp, "../k.h" gives "a/k.h" even when no such file is in
        // the tree; "b/k.h" falls back to the root unless a/x/b/k.h exists.
        if (treeFiles.count(beside) != 0 || holds(".", spelling) || holds("..", spelling)) {
            return beside;
        }
    }
    return belowRoot(spelling);
}

std::vector<IncludeLineT> crossFolderIncludes(const FolderMapT& map, const std::string& file, const std::string& text,
                                              const std::set<std::string>& treeFiles)
{
    std::vector<IncludeLineT> found;
    // A file outside the map has no folder to cross from, so its text is not scanned.
    const std::string fromFolder = map.folderOf(file);
    if (fromFolder.empty()) {
        return found;
    }
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // #include "..." or <...> with any blanks around the '#'; a plain scan,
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
        // An include through a macro and #include_next both stop here, as neither has a quote or
        // '<' next.
        if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) {
            continue;
        }
        const bool angled = line[at] == '<';
        const std::size_t close = line.find(angled ? '>' : '"', at + 1);
        if (close == std::string::npos) {
            continue;
        }
        const std::string target = resolveInclude(file, line.substr(at + 1, close - at - 1), angled, treeFiles);
        // A header such as <vector> resolves to a path that no folder of the map holds, and an
        // unresolved one is empty; both give an empty folder and are dropped.
        const std::string toFolder = map.folderOf(target);
        if (!toFolder.empty() && toFolder != fromFolder) {
            found.push_back({file, number, fromFolder, toFolder, line.substr(at, close - at + 1), target});
        }
    }
    return found;
}

std::vector<IncludeLineT> scanTree(const FolderMapT& map, const std::filesystem::path& root)
{
    // The whole set of files has to be known before the first include is resolved, because
    // resolveInclude looks there for a file beside the including one. Being sorted, it also makes
    // the result independent of the order in which the directories are read.
    std::set<std::string> treeFiles;
    for (const auto& top : map.topFolders()) {
        if (!std::filesystem::is_directory(root / top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file()) {
                treeFiles.insert(entry.path().lexically_relative(root).generic_string());
            }
        }
    }
    std::vector<IncludeLineT> includes;
    for (const auto& file : treeFiles) {
        if (isSourceFile(file)) {
            const auto found = crossFolderIncludes(map, file, readFile(root / file), treeFiles);
            includes.insert(includes.end(), found.begin(), found.end());
        }
    }
    return includes;
}

std::vector<AllowedPairT> parseAllowedPairs(const FolderMapT& map, const std::string& text,
                                            std::vector<std::string>& errors)
{
    std::vector<AllowedPairT> pairs;
    std::set<std::pair<std::string, std::string>> seen;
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
        const auto arrow = content.find("->");
        // The colon is searched only behind the arrow, and the first one ends the pair, so a
        // reason may hold colons of its own. Without an arrow, colon stays npos and the line is
        // refused below.
        const auto colon = arrow == std::string::npos ? std::string::npos : content.find(':', arrow);
        AllowedPairT pair;
        if (colon != std::string::npos) {
            pair = {trim(content.substr(0, arrow)), trim(content.substr(arrow + 2, colon - arrow - 2)),
                    trim(content.substr(colon + 1)), number};
        }
        if (colon == std::string::npos || !isTreePath(pair.from) || !isTreePath(pair.to)) {
            errors.push_back(where + "not of the form \"from -> to: reason\"");
            continue;
        }
        const std::string fromFolder = map.folderOf(pair.from);
        const std::string toFolder = map.folderOf(pair.to);
        // Both ends must lie in different folders of the map, since only includes that cross
        // folders are ever checked against a rule.
        if (fromFolder.empty() || toFolder.empty() || fromFolder == toFolder) {
            errors.push_back(where + pairText(pair.from, pair.to) + " is not a pair of two folders of the map");
        } else if (pair.reason.empty()) {
            errors.push_back(where + pairText(pair.from, pair.to) + " gives no reason");
        } else if (!seen.insert({pair.from, pair.to}).second) {
            errors.push_back(where + pairText(pair.from, pair.to) + " is listed twice");
        } else {
            pairs.push_back(pair);
        }
    }
    return pairs;
}

const AllowedPairT* allowingRule(const FolderMapT& map, const IncludeLineT& include,
                                 const std::vector<AllowedPairT>& allowed)
{
    std::string decidingFrom;
    return decide(map, include, allowed, decidingFrom);
}

std::vector<std::string> refusedIncludes(const FolderMapT& map, const std::vector<IncludeLineT>& includes,
                                         const std::vector<AllowedPairT>& allowed)
{
    std::vector<std::string> refused;
    for (const auto& include : includes) {
        std::string decidingFrom;
        if (decide(map, include, allowed, decidingFrom) != nullptr) {
            continue;
        }
        const std::string where = include.file + ":" + std::to_string(include.line) + " includes " + include.header;
        // An empty decidingFrom means that no rule covers this file and pair of folders; otherwise
        // the message names the rules that were too narrow.
        if (decidingFrom.empty()) {
            refused.push_back(where + ": " + pairText(include.fromFolder, include.toFolder) +
                              " is not an allowed pair");
        } else {
            refused.push_back(where + ": the rules of " + decidingFrom + " towards " + include.toFolder +
                              " do not name " + include.target);
        }
    }
    return refused;
}

std::vector<std::string> unusedPairs(const FolderMapT& map, const std::vector<IncludeLineT>& includes,
                                     const std::vector<AllowedPairT>& allowed)
{
    // Rules are told apart by address, so the pointers from allowingRule must lead into this same
    // vector. A refused include adds a null pointer, which matches no rule. A rule whose includes
    // are all credited to more exact rules counts as unused.
    std::set<const AllowedPairT*> used;
    for (const auto& include : includes) {
        used.insert(allowingRule(map, include, allowed));
    }
    std::vector<std::string> unused;
    for (const auto& pair : allowed) {
        if (used.count(&pair) == 0) {
            unused.push_back("line " + std::to_string(pair.line) + ": " + pairText(pair.from, pair.to) +
                             " is used by no include any more");
        }
    }
    return unused;
}

LayerPairsT layerPairs(const FolderMapT& map, const std::vector<IncludeLineT>& includes)
{
    // Folders outside the layers have no height to compare, so a pair with one of them is left
    // out.
    const auto isLayer = [&](const std::string& folder) {
        return std::find(map.layers.begin(), map.layers.end(), folder) != map.layers.end();
    };
    LayerPairsT pairs;
    for (const auto& include : includes) {
        if (isLayer(include.fromFolder) && isLayer(include.toFolder)) {
            pairs.insert({include.fromFolder, include.toFolder});
        }
    }
    return pairs;
}

// The order lists the bottom layer first, so the index is the height. With a, b, c the pair from a
// to c counts as upward and the one from c to a does not.
int upwardPairs(const std::vector<std::string>& order, const LayerPairsT& pairs)
{
    std::map<std::string, std::size_t> height;
    for (std::size_t at = 0; at < order.size(); ++at) {
        height[order[at]] = at;
    }
    int upward = 0;
    for (const auto& [from, to] : pairs) {
        // Both names are looked up with count first, because operator[] would insert an unknown
        // name at height 0.
        if (height.count(from) != 0 && height.count(to) != 0 && height[to] > height[from]) {
            ++upward;
        }
    }
    return upward;
}

std::vector<IncludeLineT> upwardIncludes(const std::vector<std::string>& order,
                                         const std::vector<IncludeLineT>& includes)
{
    std::vector<IncludeLineT> upward;
    for (const auto& include : includes) {
        // Testing a set of one pair keeps the meaning of "upward" in one place. The result has an
        // entry for each include, so it can be longer than the number upwardPairs gives.
        if (upwardPairs(order, {{include.fromFolder, include.toFolder}}) != 0) {
            upward.push_back(include);
        }
    }
    return upward;
}

std::vector<std::string> bestOrder(const std::vector<std::string>& layers, const LayerPairsT& pairs)
{
    // fewest[set] is the fewest upward pairs among the set's layers when they
    // form the bottom of the order; a layer put on top of a set adds the pairs
    // from the set into it.
    const std::size_t count = layers.size();
    // Each set of layers is a bit mask, three layers giving 7 for the full set. The tables below
    // hold two to the power of count entries, so time and memory double with each added layer.
    const std::size_t all = (std::size_t{1} << count) - 1;
    std::vector<std::size_t> reachesInto(count, 0);  // the layers that include each layer
    for (std::size_t from = 0; from < count; ++from) {
        for (std::size_t to = 0; to < count; ++to) {
            if (pairs.count({layers[from], layers[to]}) != 0) {
                reachesInto[to] |= std::size_t{1} << from;
            }
        }
    }
    std::vector<int> fewest(all + 1, INT_MAX);
    std::vector<std::size_t> top(all + 1, 0);
    fewest[0] = 0;
    // Adding a layer always gives a larger number, so in ascending order fewest[set] is final by
    // the time it is read. The full set is left out, as nothing can be added to it.
    for (std::size_t set = 0; set < all; ++set) {
        if (fewest[set] == INT_MAX) {
            continue;
        }
        for (std::size_t layer = 0; layer < count; ++layer) {
            const std::size_t bit = std::size_t{1} << layer;
            if ((set & bit) != 0) {
                continue;
            }
            // The layers in the set lie below the new one, so each of them that includes it is one
            // upward pair. If a includes b, putting b on top of {a} costs 1 and putting a on top
            // of {b} costs 0, which makes the order b, a.
            const int upward = fewest[set] + __builtin_popcountll(reachesInto[layer] & set);
            // The strict comparison keeps the first of several equally good choices, so the same
            // input gives the same order.
            if (upward < fewest[set | bit]) {
                fewest[set | bit] = upward;
                top[set | bit] = layer;
            }
        }
    }
    std::vector<std::string> order;
    // Walks back from the full set, taking off the recorded top layer each time. Inserting at the
    // front turns this into the bottom-first order that upwardPairs expects; without layers the
    // result is empty.
    for (std::size_t set = all; set != 0; set &= ~(std::size_t{1} << top[set])) {
        order.insert(order.begin(), layers[top[set]]);
    }
    return order;
}
