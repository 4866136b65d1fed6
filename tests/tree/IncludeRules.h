#pragma once
// The reach of one folder of the tree into another, as its #include lines show
// it, checked against the written list of allowed pairs (docs/include-pairs.txt).
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The folders the check knows: the layers of the two libraries from the bottom
// up, a sub-folder layer named by its path (shell/root), and the folders outside
// the libraries (host, sim, tools, lang).
struct FolderMapT {
    std::vector<std::string> layers;
    std::vector<std::string> others;

    // The most specific folder of the map that holds the path; empty outside them.
    std::string folderOf(const std::string& path) const;
    // The top folders below the root that hold the map's folders.
    std::vector<std::string> topFolders() const;
};

// The map of the given layers and the folders outside the libraries.
FolderMapT folderMap(const std::vector<std::string>& layers);

// The layers that the list's header names after "from the bottom layer up ...:",
// up to the sentence's full stop. A missing sentence, a name that is no path or
// a name given twice goes to errors.
std::vector<std::string> parseLayerOrder(const std::string& text, std::vector<std::string>& errors);

// Where an include lands, as the compiler finds it with the root as the
// include folder: a quoted name beside the including file first, else a
// relative name against the including file's folder, else against the root.
// Returns the path below the root, or empty for a header outside the tree.
std::string resolveInclude(const std::string& file, const std::string& spelling, bool angled,
                           const std::set<std::string>& treeFiles);

struct IncludeLineT {
    std::string file;  // relative to the source root, with '/'
    int line = 0;
    std::string fromFolder;  // the map's folder of the file
    std::string toFolder;    // the map's folder of the included file
    std::string header;      // as written, with its quotes or brackets
    std::string target;      // the included file below the root
};

// The includes of one file's text that reach another folder of the map.
std::vector<IncludeLineT> crossFolderIncludes(const FolderMapT& map, const std::string& file, const std::string& text,
                                              const std::set<std::string>& treeFiles);

// Every such include of the source files below the map's top folders.
std::vector<IncludeLineT> scanTree(const FolderMapT& map, const std::filesystem::path& root);

struct AllowedPairT {
    std::string from;  // a folder, sub-folder or file
    std::string to;
    std::string reason;
    int line = 0;  // in the list
};

// Reads "from -> to: reason" lines; '#' starts a comment line. A line that is
// not of that form, a side outside the map's folders, two sides in one folder
// of the map, a missing reason or a repeated pair goes to errors.
std::vector<AllowedPairT> parseAllowedPairs(const FolderMapT& map, const std::string& text,
                                            std::vector<std::string>& errors);

// The rule that allows an include, or none: of the rules from a path holding
// the file towards the included file's folder, those of the most specific
// "from" decide; one of them must hold the included file.
const AllowedPairT* allowingRule(const FolderMapT& map, const IncludeLineT& include,
                                 const std::vector<AllowedPairT>& allowed);

// One message per include that the list does not allow, naming the file and the line.
std::vector<std::string> refusedIncludes(const FolderMapT& map, const std::vector<IncludeLineT>& includes,
                                         const std::vector<AllowedPairT>& allowed);

// One message per listed pair that allows no include any more.
std::vector<std::string> unusedPairs(const FolderMapT& map, const std::vector<IncludeLineT>& includes,
                                     const std::vector<AllowedPairT>& allowed);

using LayerPairsT = std::set<std::pair<std::string, std::string>>;

// The pairs of layers that the includes use, the folders outside the libraries left out.
LayerPairsT layerPairs(const FolderMapT& map, const std::vector<IncludeLineT>& includes);

// How many pairs run upwards in an order from the bottom up: the included layer
// above the including one.
int upwardPairs(const std::vector<std::string>& order, const LayerPairsT& pairs);

// The includes whose layer stands above the including file's layer in an order
// from the bottom up; the folders outside the order left out.
std::vector<IncludeLineT> upwardIncludes(const std::vector<std::string>& order,
                                         const std::vector<IncludeLineT>& includes);

// An order of the layers with the fewest upward pairs of any order.
std::vector<std::string> bestOrder(const std::vector<std::string>& layers, const LayerPairsT& pairs);
