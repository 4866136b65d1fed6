#pragma once
// The reach of one product folder into another, as its #include lines show it,
// checked against the written list of allowed pairs (docs/include-pairs.txt).
#include <filesystem>
#include <string>
#include <vector>

struct IncludeLineT {
    std::string file;  // relative to the source root, with '/'
    int line = 0;
    std::string fromFolder;
    std::string toFolder;
    std::string header;  // as written between the quotes
};

struct AllowedPairT {
    std::string fromFolder;
    std::string toFolder;
    std::string reason;
    int line = 0;  // in the list
};

// The product folders from the bottom layer up.
const std::vector<std::string>& productFolders();

// The includes of one file's text that reach another product folder.
std::vector<IncludeLineT> crossFolderIncludes(const std::string& file, const std::string& text);

// Every such include of the .cpp and .h files below the product folders of the root.
std::vector<IncludeLineT> scanTree(const std::filesystem::path& root);

// Reads "from -> to: reason" lines; '#' starts a comment line. A line that
// is not of that form, names a folder that is no product folder, lacks its
// reason or repeats a pair goes to errors.
std::vector<AllowedPairT> parseAllowedPairs(const std::string& text, std::vector<std::string>& errors);

// One message per include whose pair the list does not allow, naming the file and the line.
std::vector<std::string> refusedIncludes(const std::vector<IncludeLineT>& includes,
                                         const std::vector<AllowedPairT>& allowed);

// One message per listed pair that no include uses any more.
std::vector<std::string> unusedPairs(const std::vector<IncludeLineT>& includes,
                                     const std::vector<AllowedPairT>& allowed);
