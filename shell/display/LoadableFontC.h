#pragma once
// A font read from a font resource ("FNT0") of the language file. Its glyphs
// are read in place: the font must not outlive the memory it was read from,
// unless it holds its own copy (setFromHeader).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/display/FontC.h"

class UIiStreamC;
class UIoStreamC;

// The 56-byte resource header, field by field.
struct FontResourceHeaderT {
    std::uint8_t magic[4];
    std::uint32_t headerSize;   // 56
    std::uint32_t dataSize;     // glyph data bytes
    std::uint16_t key;
    char name[20];              // zero-terminated within the 20 bytes
    std::uint16_t reserved34;
    std::uint16_t reserved36[4];
    std::uint8_t cellWidth;
    std::uint8_t cellHeight;
    std::uint16_t bytesPerGlyph; // ceil(height / 8) * width
    std::uint16_t glyphCount;    // data size / (bytes per glyph + 2)
    std::uint16_t flags;         // bit 0: contiguous glyphs
    std::uint16_t attribute;
    std::uint16_t reserved54;
    // For setFromHeader only: glyph data whose character codes are least
    // significant byte first.
    const std::uint8_t* glyphData;
};

class LoadableFontC : public FontC {
public:
    static constexpr std::uint32_t kHeaderSize = 56;
    static constexpr std::uint16_t kFlagContiguous = 0x0001;

    LoadableFontC();
    explicit LoadableFontC(UIiStreamC& stream);
    ~LoadableFontC() override = default;

    std::uint16_t getCharCount() const override { return header_.glyphCount; }
    std::uint16_t getFirstChar() const override { return firstChar_; }
    std::uint16_t getLastChar() const override { return lastChar_; }
    bool hasChar(char16_t character) const override { return findGlyphBits(character) != nullptr; }
    BitmapC* getGlyph(char16_t character) override;

    virtual bool setFromHeader(const FontResourceHeaderT& header);
    virtual bool write(UIoStreamC& stream) const;
    // False when the header is not consistent; the font still reads what the
    // header describes within the bytes that are there.
    virtual bool read(UIiStreamC& stream);
    virtual const std::uint8_t* findGlyphBits(char16_t character) const;

    const FontResourceHeaderT& getHeader() const { return header_; }
    bool ownsGlyphData() const { return ownsGlyphData_ != 0; }

private:
    // Every text asks for each of its characters several times (measuring, the
    // font search, drawing): the entries of the first 256 characters are found
    // once when the glyphs are set up.
    static constexpr std::size_t kIndexedChars = 256;

    void setUp(const std::uint8_t* glyphData, std::size_t glyphBytes);
    std::uint16_t codeOf(std::size_t entry) const;
    // The entry of the character in the glyph data, or -1.
    long searchEntry(char16_t character) const;

    FontResourceHeaderT header_{};
    const std::uint8_t* glyphData_ = nullptr;
    std::size_t glyphBytes_ = 0;   // glyph data bytes really there
    std::size_t usableCount_ = 0;  // entries whose whole bitmap lies within them
    std::uint32_t stride_ = 2;
    std::uint16_t firstChar_ = 0;
    std::uint16_t lastChar_ = 0;
    std::array<std::uint32_t, kIndexedChars> indexedEntries_{}; // entry + 1; 0 when there is no glyph
    BitmapC glyph_;
    std::uint8_t ownsGlyphData_ = 0;
    std::unique_ptr<std::uint8_t[]> ownedGlyphData_;
};
