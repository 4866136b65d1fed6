#include "shell/display/LoadableFontC.h"

#include <cstring>

#include "shell/resources/UIStreams.h"

namespace {
const std::uint8_t kFontMagic[4] = {'F', 'N', 'T', '0'};

std::uint32_t bitmapBytes(std::uint8_t width, std::uint8_t height)
{
    return static_cast<std::uint32_t>((height + 7) / 8) * width;
}
} // namespace

LoadableFontC::LoadableFontC() = default;

LoadableFontC::LoadableFontC(UIiStreamC& stream)
{
    read(stream);
}

std::uint16_t LoadableFontC::codeOf(std::size_t entry) const
{
    const std::uint8_t* p = glyphData_ + entry * stride_;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void LoadableFontC::setUp(const std::uint8_t* glyphData, std::size_t glyphBytes)
{
    glyphData_ = glyphData;
    glyphBytes_ = glyphBytes;
    stride_ = header_.bytesPerGlyph + 2u;
    // An entry is usable when the whole cell bitmap that drawing reads lies in
    // the glyph data, whatever the header claims.
    const std::size_t need = 2 + bitmapBytes(header_.cellWidth, header_.cellHeight);
    usableCount_ = 0;
    if (glyphData_ != nullptr && glyphBytes_ >= need) {
        usableCount_ = (glyphBytes_ - need) / stride_ + 1;
        if (usableCount_ > header_.glyphCount) {
            usableCount_ = header_.glyphCount;
        }
    }
    firstChar_ = usableCount_ > 0 ? codeOf(0) : 0;
    lastChar_ = usableCount_ > 0 ? codeOf(usableCount_ - 1) : 0;
    for (std::size_t character = 0; character < kIndexedChars; ++character) {
        indexedEntries_[character] = static_cast<std::uint32_t>(searchEntry(static_cast<char16_t>(character)) + 1);
    }

    setCellSize(PointC(header_.cellWidth, header_.cellHeight));
    char name[sizeof header_.name + 1] = {};
    std::memcpy(name, header_.name, sizeof header_.name);
    setName(UIStringC(name));
    setKey(header_.key);
    setFlags(header_.flags);
    setAttribute(header_.attribute);
    glyph_ = BitmapC(getCellSize(), nullptr, header_.flags);
}

bool LoadableFontC::read(UIiStreamC& stream)
{
    header_ = FontResourceHeaderT{};
    ownedGlyphData_.reset();
    ownsGlyphData_ = 0;
    bool complete = true;
    for (auto& byte : header_.magic) {
        byte = static_cast<std::uint8_t>(stream.getByte());
        complete = complete && stream.getState() == 1;
    }
    complete = stream.readUInt32(header_.headerSize) && complete;
    complete = stream.readUInt32(header_.dataSize) && complete;
    complete = stream.readUInt16(header_.key) && complete;
    for (auto& byte : header_.name) {
        byte = static_cast<char>(stream.getByte());
    }
    complete = stream.readUInt16(header_.reserved34) && complete;
    for (auto& word : header_.reserved36) {
        complete = stream.readUInt16(word) && complete;
    }
    header_.cellWidth = static_cast<std::uint8_t>(stream.getByte());
    header_.cellHeight = static_cast<std::uint8_t>(stream.getByte());
    complete = stream.readUInt16(header_.bytesPerGlyph) && complete;
    complete = stream.readUInt16(header_.glyphCount) && complete;
    complete = stream.readUInt16(header_.flags) && complete;
    complete = stream.readUInt16(header_.attribute) && complete;
    complete = stream.readUInt16(header_.reserved54) && complete;

    const std::uint32_t perGlyph = bitmapBytes(header_.cellWidth, header_.cellHeight);
    const bool valid = complete && std::memcmp(header_.magic, kFontMagic, 4) == 0 &&
                       header_.bytesPerGlyph == perGlyph &&
                       header_.glyphCount == header_.dataSize / (header_.bytesPerGlyph + 2u) &&
                       stream.buffer().getPosition() == header_.headerSize;

    // The glyph data is what follows, as far as it is really there.
    const std::size_t remaining = stream.buffer().remaining();
    const std::size_t glyphBytes = header_.dataSize < remaining ? header_.dataSize : remaining;
    const std::uint8_t* glyphData = glyphBytes > 0 ? stream.buffer().current() : nullptr;
    stream.buffer().skip(glyphBytes);
    setUp(glyphData, glyphBytes);
    return valid && glyphBytes == header_.dataSize;
}

bool LoadableFontC::setFromHeader(const FontResourceHeaderT& header)
{
    header_ = header;
    header_.glyphData = nullptr;
    ownedGlyphData_.reset();
    ownsGlyphData_ = 0;
    if (header.glyphData == nullptr || header.dataSize == 0) {
        setUp(nullptr, 0);
        return false;
    }
    ownedGlyphData_ = std::make_unique<std::uint8_t[]>(header.dataSize);
    std::memcpy(ownedGlyphData_.get(), header.glyphData, header.dataSize);
    ownsGlyphData_ = 1;
    // The resource stores each character code most significant byte first.
    const std::uint32_t stride = header.bytesPerGlyph + 2u;
    for (std::uint32_t at = 0; at + 2 <= header.dataSize && at / stride < header.glyphCount; at += stride) {
        std::swap(ownedGlyphData_[at], ownedGlyphData_[at + 1]);
    }
    setUp(ownedGlyphData_.get(), header.dataSize);
    return true;
}

bool LoadableFontC::write(UIoStreamC& stream) const
{
    for (std::uint8_t byte : header_.magic) {
        stream.writeByte(byte);
    }
    stream.writeUInt32(header_.headerSize);
    stream.writeUInt32(header_.dataSize);
    stream.writeUInt16(header_.key);
    for (char byte : header_.name) {
        stream.writeByte(static_cast<std::uint8_t>(byte));
    }
    stream.writeUInt16(header_.reserved34);
    for (std::uint16_t word : header_.reserved36) {
        stream.writeUInt16(word);
    }
    stream.writeByte(header_.cellWidth);
    stream.writeByte(header_.cellHeight);
    stream.writeUInt16(header_.bytesPerGlyph);
    stream.writeUInt16(header_.glyphCount);
    stream.writeUInt16(header_.flags);
    stream.writeUInt16(header_.attribute);
    stream.writeUInt16(header_.reserved54);
    if (glyphData_ != nullptr) {
        stream.write(reinterpret_cast<const char*>(glyphData_), static_cast<std::streamsize>(glyphBytes_));
    }
    return static_cast<bool>(stream);
}

const std::uint8_t* LoadableFontC::findGlyphBits(char16_t character) const
{
    const long entry =
        character < kIndexedChars ? static_cast<long>(indexedEntries_[character]) - 1 : searchEntry(character);
    return entry < 0 ? nullptr : glyphData_ + static_cast<std::size_t>(entry) * stride_ + 2;
}

long LoadableFontC::searchEntry(char16_t character) const
{
    if (glyphData_ == nullptr || usableCount_ == 0 || character > lastChar_ || character < firstChar_) {
        return -1;
    }
    if (header_.flags & kFlagContiguous) {
        const std::size_t entry = static_cast<std::size_t>(character - firstChar_);
        return entry < usableCount_ ? static_cast<long>(entry) : -1;
    }
    // The halving rule of the package index search.
    long count = static_cast<long>(usableCount_);
    long low = 0;
    long high = count - 1;
    while (low <= high) {
        const long half = count / 2;
        if (half == 0) {
            if (count != 0 && codeOf(static_cast<std::size_t>(low)) == character) {
                return low;
            }
            return -1;
        }
        const long below = (count & 1) ? half : half - 1;
        const long mid = low + below;
        const std::uint16_t code = codeOf(static_cast<std::size_t>(mid));
        if (code == character) {
            return mid;
        }
        if (character < code) {
            high = mid - 1;
            count = below;
        } else {
            low = mid + 1;
            count = half;
        }
    }
    return -1;
}

BitmapC* LoadableFontC::getGlyph(char16_t character)
{
    const std::uint8_t* bits = findGlyphBits(character);
    if (bits == nullptr) {
        return nullptr;
    }
    // Drawing only reads the glyph bits.
    glyph_.setBits(const_cast<std::uint8_t*>(bits));
    return &glyph_;
}
