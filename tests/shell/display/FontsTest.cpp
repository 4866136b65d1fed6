/*
 * Builds font resources as byte arrays and checks that LoadableFontC validates them, finds their
 * glyphs by code and writes them back unchanged. The built-in font and the factory that hands out
 * both kinds follow. A loaded font reads its glyphs from the resource's bytes, so the helper keeps
 * bytes and font together. The language resources and the factory are shared singletons, and the
 * test that loads a language has to unload it again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "shell/ShellTestSupport.h"
#include "shell/display/Ansi16x9FntC.h"
#include "shell/display/FontFactoryC.h"
#include "shell/display/LoadableFontC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "shell/resources/UIStreams.h"

using namespace shelltest;

namespace {
// A font read in place from bytes that live as long as it does.
struct ReadFont {
    // Members are destroyed in reverse order, so the font goes before the bytes it points into.
    std::unique_ptr<Bytes> bytes;
    std::unique_ptr<LoadableFontC> font;
    LoadableFontC* operator->() const { return font.get(); }
};

ReadFont readFont(const Bytes& bytes, bool* valid = nullptr)
{
    // The bytes sit on the heap so that returning the struct moves only the pointer, and the
    // addresses held by the font stay good.
    ReadFont result{std::make_unique<Bytes>(bytes), std::make_unique<LoadableFontC>()};
    UIiStreamC stream(result.bytes->data(), result.bytes->size());
    const bool ok = result.font->read(stream);
    if (valid) {
        *valid = ok;
    }
    return result;
}
} // namespace

TEST(LoadableFontC, BytesPerGlyphFollowTheCellHeight)
{
    bool valid = false;
    // A glyph takes one byte per column for each page of eight rows: 9 columns at height 12 need
    // two pages, 18 bytes, and at height 8 one page, 9 bytes.
    auto tall = readFont(makeFont(1, 9, 12, {{0x41, Bytes(18, 0x0F)}}), &valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(tall->getCellSize(), PointC(9, 12));
    auto low = readFont(makeFont(1, 9, 8, {{0x41, Bytes(9, 0x0F)}}), &valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(low->getHeader().bytesPerGlyph, 9);

    Bytes wrong = makeFont(1, 9, 8, {{0x41, {}}});
    putBe(wrong, 46, 18, 2); // claims two pages for an 8-pixel cell
    readFont(wrong, &valid);
    EXPECT_FALSE(valid);
}

TEST(LoadableFontC, SortedGlyphsAreFoundByCode)
{
    auto font = readFont(
        makeFont(7, 6, 8, {{0x20, {}}, {0x41, Bytes(6, 0x41)}, {0xE4, {}}, {0x3A9, Bytes(6, 0x39)}}, 0, "Small"));
    EXPECT_EQ(font->getKey(), 7);
    EXPECT_EQ(font->getName(), UIStringC("Small"));
    EXPECT_EQ(font->getFirstChar(), 0x20);
    EXPECT_EQ(font->getLastChar(), 0x3A9);
    // Below 256 the entries are looked up in a table made at set-up, above it by the search.
    const struct {
        char16_t code;
        bool present;
    } cases[] = {{0x41, true}, {0x20, true}, {0xE4, true}, {0x3A9, true}, {0x42, false},
                 {0xE5, false}, {0x10, false}, {0xFF, false}, {0x100, false}, {0x3AA, false}};
    // The misses lie next to existing codes (0x42, 0xE5), before the first and after the last one,
    // and on both sides of the border at 256 where the kind of lookup changes.
    for (const auto& c : cases) {
        EXPECT_EQ(font->hasChar(c.code), c.present) << int(c.code);
    }
    BitmapC* glyph = font->getGlyph(0x41);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->getBits()[0], 0x41);
    EXPECT_EQ(glyph->getSize(), PointC(6, 8));
    ASSERT_NE(font->getGlyph(0x3A9), nullptr);
    EXPECT_EQ(font->getGlyph(0x3A9)->getBits()[0], 0x39);
}

TEST(LoadableFontC, ContiguousGlyphsAreIndexedFromTheFirstCharacter)
{
    std::vector<Glyph> glyphs;
    for (std::uint16_t code = 0x20; code < 0x30; ++code) {
        glyphs.push_back({code, Bytes(6, static_cast<std::uint8_t>(code))});
    }
    // Codes in contiguous fonts are not consulted: entry 5 is character 0x25.
    glyphs[5].code = 0x7777;
    glyphs.back().code = 0x2F;
    // With the flag set the entry is the code minus the first code, 0x25 - 0x20 = 5, so the wrong
    // code stored there does no harm.
    auto font = readFont(makeFont(1, 6, 8, glyphs, LoadableFontC::kFlagContiguous));
    ASSERT_NE(font->getGlyph(0x25), nullptr);
    EXPECT_EQ(font->getGlyph(0x25)->getBits()[0], 0x25);
}

TEST(LoadableFontC, TruncatedGlyphDataIsReadOnlyAsFarAsItGoes)
{
    Bytes bytes = makeFont(1, 6, 8, {{0x41, Bytes(6, 1)}, {0x42, Bytes(6, 2)}, {0x43, Bytes(6, 3)}});
    // An entry is 2 bytes of code and 6 of bitmap. Without the last 3 bytes the third entry is
    // incomplete and dropped; read reports failure, yet the two before it remain usable.
    bytes.resize(bytes.size() - 3);
    bool valid = true;
    auto font = readFont(bytes, &valid);
    EXPECT_FALSE(valid);
    EXPECT_TRUE(font->hasChar(0x42));
    EXPECT_FALSE(font->hasChar(0x43));
    EXPECT_EQ(font->getGlyph(0x43), nullptr);

    Bytes headerOnly = makeFont(1, 6, 8, {{0x41, {}}});
    // 30 bytes end inside the 56-byte header, so no glyph may be found.
    headerOnly.resize(30);
    auto empty = readFont(headerOnly, &valid);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(empty->hasChar(0x41));
}

TEST(LoadableFontC, WritesWhatItWasSetFrom)
{
    // setFromHeader takes codes least significant byte first and stores them the resource's way.
    const Bytes glyphData = {0x41, 0x00, 1, 2, 3, 4, 5, 6, 0xE4, 0x00, 6, 5, 4, 3, 2, 1};
    FontResourceHeaderT header{};
    std::memcpy(header.magic, "FNT0", 4);
    header.headerSize = 56;
    // 16 bytes: two entries of a 2-byte code and a 6-byte bitmap.
    header.dataSize = static_cast<std::uint32_t>(glyphData.size());
    header.key = 3;
    std::strcpy(header.name, "Mine");
    header.cellWidth = 6;
    header.cellHeight = 8;
    header.bytesPerGlyph = 6;
    header.glyphCount = 2;
    header.glyphData = glyphData.data();
    LoadableFontC font;
    ASSERT_TRUE(font.setFromHeader(header));
    // The font now holds glyph data of its own, since the codes had to be reordered and the
    // caller's array is const.
    EXPECT_TRUE(font.ownsGlyphData());
    EXPECT_TRUE(font.hasChar(0xE4));
    UIoStreamC out;
    out.setByteOrder(UIoStreamC::kMostSignificantFirst);
    ASSERT_TRUE(font.write(out));
    const std::string written = out.str();
    const Bytes expected = makeFont(3, 6, 8, {{0x41, {1, 2, 3, 4, 5, 6}}, {0xE4, {6, 5, 4, 3, 2, 1}}}, 0, "Mine");
    // Comparing whole files covers the header fields as well as the glyphs.
    EXPECT_EQ(Bytes(written.begin(), written.end()), expected);
}

TEST(Ansi16x9FntC, CoversTheEightBitCodes)
{
    Ansi16x9FntC font;
    EXPECT_EQ(font.getKey(), 10000);
    EXPECT_EQ(font.getCellSize(), PointC(9, 16));
    EXPECT_EQ(font.getName(), UIStringC("Basic Latin 16x9"));
    EXPECT_NE(font.getGlyph(0xFF), nullptr);
    EXPECT_EQ(font.getGlyph(0x100), nullptr);
    EXPECT_TRUE(font.hasChar(0));
    EXPECT_FALSE(font.hasChar(0x100));
    // The table is real artwork: a letter has dark pixels, the space none.
    const std::uint8_t* a = font.getGlyph('A')->getBits();
    const std::uint8_t* space = font.getGlyph(' ')->getBits();
    int dark = 0, blank = 0;
    // 18 bytes are 9 columns by two pages.
    for (int i = 0; i < 18; ++i) {
        dark += a[i] != 0;
        blank += space[i] != 0;
    }
    EXPECT_GT(dark, 4);
    EXPECT_EQ(blank, 0);
}

TEST(FontFactoryC, GivesLanguageFontsAndTheBuiltInOne)
{
    FontFactoryC& factory = FontFactoryC::getInstance();
    // Emptying the shared resources first makes sure that key 1 cannot come from a language loaded
    // earlier.
    LanguageResourcesC::getInstance().load(nullptr, 0);
    FontC* font = nullptr;
    EXPECT_TRUE(factory.getFont(10000, font));
    EXPECT_EQ(font, factory.getBuiltInFont(10000));
    EXPECT_FALSE(factory.getFont(1, font));
    // A failed request clears the pointer, so the font from the call before cannot be used by
    // mistake.
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(factory.getBuiltInFont(1), nullptr);

    Bytes file = makeLanguageFile({.fonts = {{1, makeFont(1, 6, 8, {{0x41, {}}})}}});
    LanguageResourcesC::getInstance().load(file.data(), static_cast<unsigned long>(file.size()));
    ASSERT_TRUE(factory.getFont(1, font));
    // A font made from the language belongs to the caller, whereas the built-in one is the
    // factory's and must not be deleted.
    std::unique_ptr<FontC> owned(font);
    EXPECT_EQ(font->getCellSize(), PointC(6, 8));
    EXPECT_TRUE(font->hasChar(0x41));
    // The singleton outlives file, so the language is taken out before its bytes go and before
    // other tests look.
    LanguageResourcesC::getInstance().load(nullptr, 0);
}
