/*
 * Builds binary test input from the bottom up: big-endian helpers write the fields, makePackage
 * frames keyed items with a header and index, and makeLanguageFile nests such packages inside
 * another one. Font resources and UTF-16 texts are plain byte vectors, so they can serve as items
 * of a package. To put a result where instrument code can open it, a TemporaryRoot must be alive
 * before writeInstrumentFile is called, since it sets the root and creates the directories. The
 * picture helper works in the other direction and turns page-organised pixels into text.
 */
#pragma once
// Builders of packages, language files and font resources byte by byte (not
// through the system's writer, so that the readers are checked against the
// format itself), a temporary development root, and text pictures of frames.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/FileSystem.h"

namespace shelltest {

using Bytes = std::vector<std::uint8_t>;

// Writes the most significant byte first, so 0x1234 with width 2 gives 0x12, 0x34. The vector must
// already cover at + width bytes, and bits above the width are dropped.
inline void putBe(Bytes& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

inline void appendBe(Bytes& bytes, std::uint32_t value, int width)
{
    bytes.resize(bytes.size() + width);
    putBe(bytes, bytes.size() - width, value, width);
}

struct Item {
    std::uint16_t key;
    Bytes bytes;
};

// The key, offset and length sizes go into the header alone; makePackage still writes fields of 2,
// 4 and 2 bytes. Changing them thus describes an index that does not match its entries. An
// entrySize above 8 leaves zero padding after each entry, and a value below 8 has no room for the
// fields.
struct PackageLayout {
    bool sorted = false;       // status bit 0
    int entrySize = 8;         // index stride
    int keySize = 2;
    int offsetSize = 4;
    int lengthSize = 2;
};

// A package whose index lists the items in the given order.
inline Bytes makePackage(const std::vector<Item>& items, const PackageLayout& layout = {})
{
    Bytes package(40, 0);
    std::memcpy(package.data(), "PCKG", 4);
    Bytes index(items.size() * layout.entrySize, 0);
    Bytes data;
    for (std::size_t n = 0; n < items.size(); ++n) {
        putBe(index, n * layout.entrySize, items[n].key, 2);
        // Offsets count from the start of the data block, not of the package. With two items of 3
        // and 5 bytes they are 0 and 3, and the second item lies at byte 40 + 16 + 3 = 59 of the
        // file.
        putBe(index, n * layout.entrySize + 2, static_cast<std::uint32_t>(data.size()), 4);
        // The length field has two bytes, so an item must stay below 65536 bytes.
        putBe(index, n * layout.entrySize + 6, static_cast<std::uint32_t>(items[n].bytes.size()), 2);
        data.insert(data.end(), items[n].bytes.begin(), items[n].bytes.end());
    }
    // Just the flag is written; the items are not sorted here, so a caller that sets it must pass
    // them in key order unless a mismatch is wanted.
    putBe(package, 18, layout.sorted ? 1 : 0, 2);
    putBe(package, 20, 40, 2);
    putBe(package, 22, static_cast<std::uint32_t>(index.size()), 4);
    putBe(package, 26, static_cast<std::uint32_t>(data.size()), 4);
    putBe(package, 30, static_cast<std::uint32_t>(items.size()), 2);
    package[32] = static_cast<std::uint8_t>(layout.entrySize);
    package[33] = static_cast<std::uint8_t>(layout.keySize);
    package[34] = static_cast<std::uint8_t>(layout.offsetSize);
    package[35] = static_cast<std::uint8_t>(layout.lengthSize);
    package.insert(package.end(), index.begin(), index.end());
    package.insert(package.end(), data.begin(), data.end());
    return package;
}

inline Bytes text(const std::string& value)
{
    return Bytes(value.begin(), value.end());
}

// A UTF-16 big-endian text item with its 16-bit terminator.
inline Bytes utf16Item(const std::u16string& value, bool terminated = true)
{
    Bytes bytes;
    // Code units are written as they come, so a surrogate pair takes four bytes and is not
    // combined.
    for (char16_t unit : value) {
        appendBe(bytes, unit, 2);
    }
    if (terminated) {
        appendBe(bytes, 0, 2);
    }
    return bytes;
}

struct Glyph {
    std::uint16_t code;
    Bytes bits;
};

// A font resource; glyph bitmaps are given as their page-organised bytes.
inline Bytes makeFont(std::uint16_t key, int width, int height, const std::vector<Glyph>& glyphs,
                      std::uint16_t flags = 0, const char* name = "Test")
{
    // Eight rows share one byte per column, with the height rounded up to whole pages: 9 by 16
    // takes 2 * 9 = 18 bytes, and 5 by 9 also needs two pages, 10 bytes.
    const int perGlyph = ((height + 7) / 8) * width;
    Bytes font(56, 0);
    std::memcpy(font.data(), "FNT0", 4);
    putBe(font, 4, 56, 4);
    putBe(font, 8, static_cast<std::uint32_t>(glyphs.size() * (perGlyph + 2)), 4);
    putBe(font, 12, key, 2);
    // At most 19 characters are copied, to bytes 14 to 32. Byte 33 stays zero from the initial
    // fill, so a longer name is cut but still terminated.
    std::strncpy(reinterpret_cast<char*>(font.data()) + 14, name, 19);
    font[44] = static_cast<std::uint8_t>(width);
    font[45] = static_cast<std::uint8_t>(height);
    putBe(font, 46, perGlyph, 2);
    putBe(font, 48, static_cast<std::uint32_t>(glyphs.size()), 2);
    putBe(font, 50, flags, 2);
    for (const auto& glyph : glyphs) {
        appendBe(font, glyph.code, 2);
        Bytes bits = glyph.bits;
        // Short bitmaps are padded with light pixels and long ones cut, which keeps every glyph
        // record at perGlyph + 2 bytes, as the size in the header assumes.
        bits.resize(perGlyph, 0);
        font.insert(font.end(), bits.begin(), bits.end());
    }
    return font;
}

struct LanguageParts {
    std::string name = "English";
    std::string firmware = "1.0.0.0";
    std::string version = "1.0";
    std::vector<Item> texts = {};
    std::vector<Item> fonts = {};
    bool withInformation = true;
    bool withFonts = true;
};

inline Bytes makeLanguageFile(const LanguageParts& parts)
{
    // Keys 1 and 2 are present in any case, with 1 an empty package; fonts under 3 and information
    // under 4 can be left out to produce an incomplete file.
    std::vector<Item> items = {
        {1, makePackage({})},
        {2, makePackage(parts.texts)},
    };
    if (parts.withFonts) {
        items.push_back({3, makePackage(parts.fonts)});
    }
    if (parts.withInformation) {
        items.push_back({4, makePackage({{1, text(parts.name)}, {2, text(parts.firmware)}, {3, text(parts.version)}})});
    }
    return makePackage(items);
}

// A fresh development root for one test, removed afterwards.
class TemporaryRoot {
public:
    TemporaryRoot()
    {
        // A writable array is required because mkdtemp replaces the X characters in place with the
        // name it chose.
        char pattern[] = "/tmp/shelltest-XXXXXX";
        path_ = mkdtemp(pattern);
        // The root is set before the directories are made, so that the instrument paths resolve
        // inside the temporary directory; a parent is created before its child.
        platform::FileSystem::setRoot(path_);
        platform::FileSystem::createDirectory(L"\\Internal Memory");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\System");
        platform::FileSystem::createDirectory(L"\\Application Data");
    }
    ~TemporaryRoot()
    {
        std::error_code ignored;
        // The overload with an error code is used so that a failed removal does not throw out of
        // the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline bool writeInstrumentFile(const std::wstring& path, const Bytes& bytes)
{
    return platform::FileSystem::writeFile(path, std::string(bytes.begin(), bytes.end()));
}

// One character per pixel of a page-organised image, '#' dark, '.' light.
inline std::string pagePicture(const std::uint8_t* bits, int width, int height)
{
    std::string picture;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lowest bit of a byte is the top row of its page. With width 9, pixel x = 3, y =
            // 10 is bit 2 of byte 1 * 9 + 3 = 12.
            picture += ((bits[(y / 8) * width + x] >> (y % 8)) & 1) ? '#' : '.';
        }
        picture += '\n';
    }
    return picture;
}

} // namespace shelltest
