// Builds a language file from the readable sources under lang/:
//   langbuild --texts <texts.txt> [--texts <more.txt>]... --info <info.txt> [--font <key>,<name>,<width>,<height>,<font.bdf>]...
//             [--layouts <folder>] --root <folder> --output <file.lay>
// The layouts are checked by building their dialogs, whose widgets look for the
// installed language packages: --root names the instrument root they look in, a
// folder of the build, so that the build never reads or creates the user's root.
// The build fails on a text that does not fit the field that shows it (TextFit.h).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "lang/builder/BdfFont.h"
#include "lang/builder/LayoutSource.h"
#include "lang/builder/PackageWriter.h"
#include "lang/builder/TextFit.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "shell/display/LoadableFontC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"
#include "shell/resources/UIStringC.h"

namespace {

// The package type words are not read by the system; they name the contents.
constexpr std::uint32_t kTypeLanguage = 0x4C414E47; // "LANG"
constexpr std::uint32_t kTypeItems = 0x4954454D;    // "ITEM"

struct FontSource {
    std::uint16_t key;
    std::string name;
    int width;
    int height;
    std::string path;
};

[[noreturn]] void fail(const std::string& message)
{
    std::cerr << "langbuild: " << message << "\n";
    std::exit(1);
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "\n", "\t" and "\\" in a text stand for a line break, a tab and a backslash.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Text table: one "<id><tab><UTF-8 text>" per line; '#' starts a comment line.
// Reads one texts file into items; seen maps each id already read to where it was.
void readTexts(const std::string& path, std::vector<PackageItem>& items, std::map<long, std::string>& seen)
{
    std::ifstream in(path);
    if (!in) {
        fail("cannot open " + path);
    }
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (trim(line).empty() || trim(line)[0] == '#') {
            continue;
        }
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            fail(path + ":" + std::to_string(lineNumber) + ": expected <id><tab><text>");
        }
        char* end = nullptr;
        const std::string idText = trim(line.substr(0, tab));
        const long id = std::strtol(idText.c_str(), &end, 10);
        if (idText.empty() || *end != 0 || id < 0 || id > 32767) {
            fail(path + ":" + std::to_string(lineNumber) + ": text id must be 0 to 32767");
        }
        if (seen.count(id)) {
            fail(path + ":" + std::to_string(lineNumber) + ": text id " + std::to_string(id) +
                 " already at " + seen[id]);
        }
        seen[id] = path + ":" + std::to_string(lineNumber);
        const std::string text = unescape(line.substr(tab + 1));
        const std::wstring wide = platform::utf8ToWide(text);
        std::string bytes = platform::wideToUtf16BeBytes(wide);
        if (bytes.size() / 2 > UIStringC::kCapacity) {
            fail(path + ":" + std::to_string(lineNumber) + ": text longer than 56 characters");
        }
        bytes.push_back(0);
        bytes.push_back(0);
        items.push_back({static_cast<std::uint16_t>(id), std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
}

// The texts of all files, by id; one id may be given once only.
std::vector<PackageItem> readTexts(const std::vector<std::string>& paths)
{
    std::vector<PackageItem> items;
    std::map<long, std::string> seen;
    for (const auto& path : paths) {
        readTexts(path, items, seen);
    }
    std::sort(items.begin(), items.end(),
              [](const PackageItem& a, const PackageItem& b) { return a.key < b.key; });
    return items;
}

// Information: "name=", "firmware=" (a.b.c.d) and "version=" (a.b) lines.
std::vector<PackageItem> readInformation(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        fail("cannot open " + path);
    }
    std::map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos) {
            fail(path + ": expected key=value, got " + line);
        }
        values[trim(line.substr(0, equals))] = trim(line.substr(equals + 1));
    }
    const std::pair<const char*, std::pair<LanguageResourcesC::InformationKey, std::size_t>> fields[] = {
        {"name", {LanguageResourcesC::kLanguageName, 32}},
        {"firmware", {LanguageResourcesC::kFirmwareVersion, 12}},
        {"version", {LanguageResourcesC::kFileVersion, 12}},
    };
    std::vector<PackageItem> items;
    for (const auto& [name, keyAndLimit] : fields) {
        const auto found = values.find(name);
        if (found == values.end() || found->second.empty()) {
            fail(path + ": missing " + name);
        }
        if (found->second.size() > keyAndLimit.second) {
            fail(path + ": " + name + " longer than " + std::to_string(keyAndLimit.second) + " characters");
        }
        items.push_back({keyAndLimit.first, std::vector<std::uint8_t>(found->second.begin(), found->second.end())});
    }
    return items;
}

FontSource parseFontArgument(const std::string& argument)
{
    std::vector<std::string> parts;
    std::stringstream stream(argument);
    std::string part;
    while (std::getline(stream, part, ',')) {
        parts.push_back(part);
    }
    if (parts.size() != 5) {
        fail("--font wants <key>,<name>,<width>,<height>,<font.bdf>: " + argument);
    }
    FontSource source{static_cast<std::uint16_t>(std::stoul(parts[0])), parts[1], std::stoi(parts[2]),
                      std::stoi(parts[3]), parts[4]};
    if (source.name.size() > 19 || source.width < 1 || source.width > 255 || source.height < 1 ||
        source.height > 255) {
        fail("bad font description " + argument);
    }
    return source;
}

// One font resource ("FNT0"), written by the font class itself.
PackageItem buildFont(const FontSource& source)
{
    BdfFont bdf;
    const std::string error = bdf.read(source.path);
    if (!error.empty()) {
        fail(error);
    }
    const std::uint16_t bytesPerGlyph = static_cast<std::uint16_t>(((source.height + 7) / 8) * source.width);
    // setFromHeader takes the character codes least significant byte first.
    std::vector<std::uint8_t> glyphData;
    std::uint16_t count = 0;
    for (const auto& [code, glyph] : bdf.glyphs()) {
        if (code < 0 || code > 255) {
            continue; // the language's 8-bit repertoire
        }
        const std::vector<std::uint8_t> cell = bdf.renderCell(code, source.width, source.height);
        glyphData.push_back(static_cast<std::uint8_t>(code));
        glyphData.push_back(static_cast<std::uint8_t>(code >> 8));
        glyphData.insert(glyphData.end(), cell.begin(), cell.end());
        ++count;
    }
    FontResourceHeaderT header{};
    std::memcpy(header.magic, "FNT0", 4);
    header.headerSize = LoadableFontC::kHeaderSize;
    header.dataSize = static_cast<std::uint32_t>(glyphData.size());
    header.key = source.key;
    std::strncpy(header.name, source.name.c_str(), sizeof header.name - 1);
    header.cellWidth = static_cast<std::uint8_t>(source.width);
    header.cellHeight = static_cast<std::uint8_t>(source.height);
    header.bytesPerGlyph = bytesPerGlyph;
    header.glyphCount = count;
    header.flags = 0; // sorted by code
    header.attribute = 0;
    header.glyphData = glyphData.data();

    LoadableFontC font;
    font.setFromHeader(header);
    UIoStreamC out;
    out.setByteOrder(UIoStreamC::kMostSignificantFirst);
    if (!font.write(out)) {
        fail("cannot write font " + source.name);
    }
    const std::string bytes = out.str();
    // Read it back as the instrument will.
    UIiStreamC check(bytes.data(), bytes.size());
    LoadableFontC reread;
    if (!reread.read(check) || reread.getCharCount() != count) {
        fail("font " + source.name + " does not read back");
    }
    return {source.key, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// Dialog layouts compiled from the "*.layout" sources of the folder.
std::vector<CompiledLayoutT> readLayouts(const std::string& folder)
{
    std::vector<CompiledLayoutT> layouts;
    if (folder.empty()) {
        return layouts;
    }
    const std::string error = compileLayoutFolder(folder, layouts);
    if (!error.empty()) {
        fail(error);
    }
    return layouts;
}

// The layouts by dialog id.
std::vector<PackageItem> layoutItems(const std::vector<CompiledLayoutT>& layouts)
{
    std::vector<PackageItem> items;
    for (const auto& layout : layouts) {
        items.push_back({layout.dialogId, layout.bytes});
    }
    return items;
}

// The texts as the display gets them, by id, from their big-endian UTF-16 with its terminator.
std::map<int, std::u16string> textsById(const std::vector<PackageItem>& items)
{
    std::map<int, std::u16string> texts;
    for (const auto& item : items) {
        std::u16string text;
        for (std::size_t i = 0; i + 3 < item.bytes.size(); i += 2) {
            text += static_cast<char16_t>((item.bytes[i] << 8) | item.bytes[i + 1]);
        }
        texts[item.key] = text;
    }
    return texts;
}

// Every text that a layout shows must fit its field when drawn with the package's fonts.
void checkTextsFit(const std::vector<PackageItem>& fontItems, const std::vector<PackageItem>& textItems,
                   const std::vector<CompiledLayoutT>& layouts)
{
    TextFit fit;
    for (const auto& font : fontItems) {
        if (!fit.addFont(font.bytes)) {
            fail("font " + std::to_string(font.key) + " cannot measure the texts");
        }
    }
    const std::vector<std::string> problems = fit.check(textsById(textItems), layouts);
    for (const auto& problem : problems) {
        std::cerr << "langbuild: " << problem << "\n";
    }
    if (!problems.empty()) {
        fail(std::to_string(problems.size()) + " texts do not fit the fields that show them");
    }
}

// The items in order, in as many parts as needed for each part's package to
// fit one item of the file (at most 64 KB); always one part, empty or not.
std::vector<std::vector<PackageItem>> splitForItems(const std::vector<PackageItem>& items)
{
    constexpr unsigned long kItemLimit = 0xFFFF;
    constexpr unsigned long kEntrySize = 8;
    const unsigned long headerSize = PackageC::getSizeOfPackageHeader();
    std::vector<std::vector<PackageItem>> parts(1);
    unsigned long size = headerSize;
    for (const auto& item : items) {
        const unsigned long itemSize = kEntrySize + static_cast<unsigned long>(item.bytes.size());
        if (!parts.back().empty() && size + itemSize > kItemLimit) {
            parts.emplace_back();
            size = headerSize;
        }
        parts.back().push_back(item);
        size += itemSize;
    }
    return parts;
}

// The file's key of a kind's part n: the first part has the kind's own key,
// the further parts follow one another from the kind's key for more.
std::uint16_t partKey(LanguageResourcesC::ItemKey first, LanguageResourcesC::ItemKey more, std::size_t n)
{
    if (n == 0) {
        return first;
    }
    return static_cast<std::uint16_t>(more + n - 1);
}

std::vector<std::uint8_t> package(const std::vector<PackageItem>& items, std::uint32_t type, const char* name)
{
    std::vector<std::uint8_t> bytes;
    const std::string error = writePackage(items, type, name, bytes);
    if (!error.empty()) {
        fail(std::string(name) + ": " + error);
    }
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> textsPaths;
    std::string infoPath, layoutsFolder, rootFolder, outputPath;
    std::vector<FontSource> fonts;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) {
            fail("missing value after " + option);
        }
        const std::string value = argv[++i];
        if (option == "--texts") {
            textsPaths.push_back(value);
        } else if (option == "--info") {
            infoPath = value;
        } else if (option == "--font") {
            fonts.push_back(parseFontArgument(value));
        } else if (option == "--layouts") {
            layoutsFolder = value;
        } else if (option == "--root") {
            rootFolder = value;
        } else if (option == "--output") {
            outputPath = value;
        } else {
            fail("unknown option " + option);
        }
    }
    if (textsPaths.empty() || infoPath.empty() || rootFolder.empty() || outputPath.empty()) {
        fail("usage: langbuild --texts <file> --info <file> [--font ...] --root <folder> --output <file.lay>");
    }
    platform::FileSystem::setRoot(std::filesystem::absolute(rootFolder));
    std::vector<PackageItem> fontItems;
    for (const auto& font : fonts) {
        fontItems.push_back(buildFont(font));
    }
    std::vector<PackageItem> file = {
        {LanguageResourcesC::kFonts, package(fontItems, kTypeItems, "FONTS")},
        {LanguageResourcesC::kInformation, package(readInformation(infoPath), kTypeItems, "INFO")},
    };
    const std::vector<PackageItem> textItems = readTexts(textsPaths);
    const std::vector<CompiledLayoutT> layouts = readLayouts(layoutsFolder);
    checkTextsFit(fontItems, textItems, layouts);
    const std::vector<std::vector<PackageItem>> textParts = splitForItems(textItems);
    if (textParts.size() > static_cast<std::size_t>(LanguageResourcesC::kMaxTextPackages)) {
        fail("TEXTS: more than " + std::to_string(LanguageResourcesC::kMaxTextPackages) + " packages of texts");
    }
    for (std::size_t n = 0; n < textParts.size(); ++n) {
        const std::uint16_t key = partKey(LanguageResourcesC::kTexts, LanguageResourcesC::kMoreTexts, n);
        file.push_back({key, package(textParts[n], kTypeItems, "TEXTS")});
    }
    const std::vector<std::vector<PackageItem>> layoutParts = splitForItems(layoutItems(layouts));
    if (layoutParts.size() > static_cast<std::size_t>(LanguageResourcesC::kMaxLayoutPackages)) {
        fail("LAYOUTS: more than " + std::to_string(LanguageResourcesC::kMaxLayoutPackages) + " packages of layouts");
    }
    for (std::size_t n = 0; n < layoutParts.size(); ++n) {
        const std::uint16_t key = partKey(LanguageResourcesC::kLayouts, LanguageResourcesC::kMoreLayouts, n);
        file.push_back({key, package(layoutParts[n], kTypeItems, "LAYOUTS")});
    }
    std::sort(file.begin(), file.end(), [](const PackageItem& a, const PackageItem& b) { return a.key < b.key; });
    const std::vector<std::uint8_t> bytes = package(file, kTypeLanguage, "LANGUAGE");

    // Written beside and renamed, so that a failed build leaves no half file.
    const std::string partial = outputPath + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            fail("cannot write " + partial);
        }
    }
    if (std::rename(partial.c_str(), outputPath.c_str()) != 0) {
        fail("cannot rename " + partial + " to " + outputPath);
    }
    return 0;
}
