/*
 * Holds a text in a fixed array with its length beside it and converts it to and from 8-bit text,
 * wide text, numbers and language resource items. Replacing the text goes through clear(), which
 * zeroes the array, so the units behind the length are zero and the append operators need not
 * write a terminator. The assign() functions and loadText() refuse a text that is too long, while
 * the append operators cut it. The number conversions first narrow the text into a local buffer,
 * and the formatters build their result in the scratch buffers before storing it. The free
 * functions at the end work on plain arrays and do not touch the class.
 */
#include "shell/resources/UIStringC.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "shell/resources/LanguageResourcesC.h"

namespace {
// The formatter's scratch buffers, shared by all strings (UI thread only).
constexpr std::size_t kScratchCharacters = 113;
// Room for 113 characters is about twice what a string holds. A result of 57 to 113 characters
// fits here whole, and a longer one is cut to 113, so either way assign() sees more than 56 and
// leaves the string empty instead of storing a cut text.
char narrowScratch[kScratchCharacters + 1];
wchar_t wideScratch[kScratchCharacters + 1];
} // namespace

UIStringC::UIStringC()
{
    clear();
}

UIStringC::UIStringC(char c)
{
    clear();
    // A zero character gives the empty string; counting it would put a zero inside the text, which
    // isConsistent() rejects.
    if (c != 0) {
        // The cast keeps codes 128 to 255 in one byte. Where char is signed, 0xE9 would otherwise
        // widen to 0xFFE9 instead of 0x00E9.
        characters_[0] = static_cast<unsigned char>(c);
        length_ = 1;
    }
}

UIStringC::UIStringC(char16_t c)
{
    clear();
    if (c != 0) {
        characters_[0] = c;
        length_ = 1;
    }
}

UIStringC::UIStringC(const char* text)
{
    assign(text);
}

UIStringC::UIStringC(const char16_t* text)
{
    assign(text);
}

UIStringC::UIStringC(int textId)
{
    clear();
    loadText(textId);
}

UIStringC::UIStringC(const UIStringC& other)
{
    if (!other.isConsistent()) {
        clear();
        return;
    }
    std::memcpy(characters_, other.characters_, sizeof characters_);
    length_ = other.length_;
}

UIStringC& UIStringC::operator=(const UIStringC& other)
{
    if (this != &other) {
        std::memcpy(characters_, other.characters_, sizeof characters_);
        length_ = other.length_;
    }
    return *this;
}

void UIStringC::clear()
{
    // The whole array is zeroed and not just its first unit, because the appends rely on finding a
    // zero behind whatever they write.
    std::memset(characters_, 0, sizeof characters_);
    length_ = 0;
}

void UIStringC::assign(const char* text)
{
    clear();
    if (text == nullptr) {
        return;
    }
    const std::size_t length = std::strlen(text);
    // A text of exactly 56 characters is taken; one of 57 leaves the string empty, not cut.
    if (length > kCapacity) {
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        characters_[i] = static_cast<unsigned char>(text[i]);
    }
    length_ = static_cast<std::uint32_t>(length);
}

void UIStringC::assign(const char16_t* text)
{
    clear();
    if (text == nullptr) {
        return;
    }
    std::size_t length = 0;
    while (text[length] != 0) {
        // The limit is tested while counting, so the scan reads at most 57 units of a text that is
        // too long or has no terminator.
        if (++length > kCapacity) {
            return;
        }
    }
    std::memcpy(characters_, text, length * sizeof(char16_t));
    length_ = static_cast<std::uint32_t>(length);
}

bool UIStringC::operator==(const UIStringC& other) const
{
    // The lengths are compared first, so the unit count passed to memcmp fits both strings; the
    // one extra unit is the terminator.
    return length_ == other.length_ &&
           std::memcmp(characters_, other.characters_, (length_ + 1) * sizeof(char16_t)) == 0;
}

UIStringC& UIStringC::operator+=(const UIStringC& other)
{
    // Index 56 is the terminator slot and never written.
    std::uint32_t at = length_;
    // With 50 characters held and 10 to append, the first 6 are taken. The length is stored only
    // after the loop, so a string appended to itself reads just its old characters: "abc" becomes
    // "abcabc".
    for (std::uint32_t i = 0; i < other.length_ && at < kCapacity; ++i) {
        characters_[at++] = other.characters_[i];
    }
    length_ = at;
    return *this;
}

UIStringC& UIStringC::operator+=(const char* text)
{
    if (text == nullptr) {
        return *this;
    }
    std::uint32_t at = length_;
    for (; *text != 0 && at < kCapacity; ++text) {
        characters_[at++] = static_cast<unsigned char>(*text);
    }
    length_ = at;
    return *this;
}

UIStringC& UIStringC::operator+=(char c)
{
    if (c != 0 && length_ < kCapacity) {
        characters_[length_++] = static_cast<unsigned char>(c);
    }
    return *this;
}

UIStringC UIStringC::operator+(const UIStringC& other) const
{
    UIStringC result(*this);
    result += other;
    return result;
}

UIStringC UIStringC::operator+(const char* text) const
{
    UIStringC result(*this);
    result += text;
    return result;
}

UIStringC UIStringC::operator+(char c) const
{
    UIStringC result(*this);
    result += c;
    return result;
}

void UIStringC::extract(std::uint32_t start, std::uint32_t count)
{
    // The sum is formed in 64 bits. In 32 bits a start of 0xFFFFFFFF and a count of 2 would wrap
    // to 1 and pass the test.
    if (std::uint64_t(start) + count > length_) {
        return;
    }
    // The two ranges overlap when count is greater than start, which memmove allows and memcpy
    // does not.
    std::memmove(characters_, characters_ + start, count * sizeof(char16_t));
    // Zeroes the old tail up to the terminator slot. Extracting 3 from position 2 of "ABCDEF"
    // gives "CDE", and the units from index 3 on become zero.
    for (std::uint32_t i = count; i <= kCapacity; ++i) {
        characters_[i] = 0;
    }
    length_ = count;
}

bool UIStringC::toAscii(char* buffer, std::size_t bufferSize) const
{
    // The buffer needs length_ + 1 bytes, as the loop below also copies the terminator.
    if (buffer == nullptr || bufferSize <= length_) {
        return false;
    }
    for (std::uint32_t i = 0; i <= length_; ++i) {
        // A code above 255 ends the copy with the earlier characters already written and no
        // terminator, so the buffer is usable only after true.
        if (characters_[i] > 255) {
            return false;
        }
        buffer[i] = static_cast<char>(characters_[i]);
    }
    return true;
}

int UIStringC::format(const char* format, ...)
{
    if (format == nullptr || std::strlen(format) > kCapacity) {
        return -1;
    }
    va_list args;
    va_start(args, format);
    const int count = std::vsnprintf(narrowScratch, sizeof narrowScratch, format, args);
    va_end(args);
    // The returned count is the length the full result would have, not what was stored: a result
    // of 80 characters returns 80 and leaves the string empty. A negative count empties it too.
    assign(count < 0 ? nullptr : narrowScratch);
    return count;
}

int UIStringC::format(const char16_t* format, ...)
{
    if (format == nullptr || getWideLength(format) > kCapacity) {
        return -1;
    }
    wchar_t wideFormat[kCapacity + 1];
    std::uint32_t i = 0;
    for (; format[i] != 0; ++i) {
        wideFormat[i] = static_cast<wchar_t>(format[i]);
    }
    wideFormat[i] = 0;
    va_list args;
    va_start(args, format);
    const int count = std::vswprintf(wideScratch, kScratchCharacters + 1, wideFormat, args);
    va_end(args);
    clear();
    // vswprintf returns a negative value when the result does not fit the scratch buffer, unlike
    // vsnprintf, which returns the full length. The string has been cleared by then, so it stays
    // empty in both cases.
    if (count < 0 || static_cast<std::uint32_t>(count) > kCapacity) {
        return count;
    }
    for (int at = 0; at < count; ++at) {
        // Characters beyond the 16-bit plane cannot be held in one unit.
        characters_[at] = wideScratch[at] > 0xFFFF ? u'?' : static_cast<char16_t>(wideScratch[at]);
    }
    length_ = static_cast<std::uint32_t>(count);
    return count;
}

bool UIStringC::toNarrowForNumber(char* buffer, std::size_t size) const
{
    return toAscii(buffer, size);
}

double UIStringC::toDouble() const
{
    char text[kCapacity + 1];
    // The buffer fits the longest string, so only a character above 255 makes the narrowing fail.
    // That gives 0, as does text that does not begin with a number; callers cannot tell either
    // from a real 0.
    return toNarrowForNumber(text, sizeof text) ? std::strtod(text, nullptr) : 0.0;
}

int UIStringC::toInt() const
{
    char text[kCapacity + 1];
    return toNarrowForNumber(text, sizeof text) ? std::atoi(text) : 0;
}

long UIStringC::toLong() const
{
    char text[kCapacity + 1];
    // Base 10 is fixed, so "010" gives 10 and not an octal 8. Reading stops at the first character
    // that is no digit: "12 m" gives 12.
    return toNarrowForNumber(text, sizeof text) ? std::strtol(text, nullptr, 10) : 0;
}

bool UIStringC::loadText(int textId)
{
    unsigned long itemLength = 0;
    const auto* item = static_cast<const std::uint8_t*>(
        LanguageResourcesC::getInstance().getText(static_cast<short>(textId), itemLength));
    if (item == nullptr) {
        return false;
    }
    // The text ends at its 16-bit zero or at the end of its item, whichever comes first.
    const unsigned long unitsInItem = itemLength / 2;
    unsigned long length = 0;
    // Both bytes of a unit must be zero to end the text, since plain Latin letters have a zero
    // high byte. An odd last byte of the item is ignored by the division above.
    while (length < unitsInItem && (item[2 * length] != 0 || item[2 * length + 1] != 0)) {
        // Returning before clear() keeps the earlier text, as for an item that is not found.
        if (++length > kCapacity) {
            return false;
        }
    }
    clear();
    for (unsigned long i = 0; i < length; ++i) {
        // Units are stored high byte first: the bytes 0x20 0xAC give 0x20AC whatever the byte
        // order of the processor.
        characters_[i] = static_cast<char16_t>((item[2 * i] << 8) | item[2 * i + 1]);
    }
    length_ = static_cast<std::uint32_t>(length);
    return true;
}

// Checks that the length is in range, that no zero lies inside the text and that everything from
// the length to the terminator slot is zero. The range check comes first because the loops index
// by the length.
bool UIStringC::isConsistent() const
{
    if (length_ > kCapacity) {
        return false;
    }
    for (std::uint32_t i = 0; i < length_; ++i) {
        if (characters_[i] == 0) {
            return false;
        }
    }
    for (std::uint32_t i = length_; i <= kCapacity; ++i) {
        if (characters_[i] != 0) {
            return false;
        }
    }
    return true;
}

std::uint16_t UIStringC::getDisplayWidth(const char16_t* text)
{
    std::uint16_t width = 0;
    for (; text != nullptr && *text != 0; ++text) {
        // Units below 127 take one column and the others two, so an "A" followed by U+4E00 gives
        // 3.
        width = static_cast<std::uint16_t>(width + (*text < 127 ? 1 : 2));
    }
    return width;
}

std::uint32_t UIStringC::getWideLength(const char16_t* text)
{
    std::uint32_t length = 0;
    while (text != nullptr && text[length] != 0) {
        ++length;
    }
    return length;
}

// There is no size to check against: the destination must hold the source and its terminator. A
// null source writes the terminator alone.
void asciiToWide(char16_t* destination, const char* source)
{
    if (destination == nullptr) {
        return;
    }
    std::size_t i = 0;
    for (; source != nullptr && source[i] != 0; ++i) {
        destination[i] = static_cast<unsigned char>(source[i]);
    }
    destination[i] = 0;
}

void asciiToWideN(char16_t* destination, const char* source, std::size_t size)
{
    if (destination == nullptr || size == 0) {
        return;
    }
    std::size_t i = 0;
    // The size counts units including the terminator: with a size of 4, "abcdef" becomes "abc".
    for (; source != nullptr && source[i] != 0 && i + 1 < size; ++i) {
        destination[i] = static_cast<unsigned char>(source[i]);
    }
    destination[i] = 0;
}

namespace {
// The common body of the four narrowing functions below. It returns false for a missing
// destination or source, a size of 0, or a character replaced by a space; a text merely cut at
// size - 1 characters still returns true.
template <typename Wide>
bool narrowCopy(char* destination, const Wide* source, std::size_t size)
{
    if (destination == nullptr || size == 0) {
        return false;
    }
    if (source == nullptr) {
        destination[0] = 0;
        return false;
    }
    bool exact = true;
    std::size_t i = 0;
    for (; source[i] != 0 && i + 1 < size; ++i) {
        // Made unsigned before the comparison, so a negative value of a signed wchar_t counts as
        // above 255 and becomes a space.
        const auto code = static_cast<std::uint32_t>(source[i]);
        if (code > 255) {
            destination[i] = ' ';
            exact = false;
        } else {
            destination[i] = static_cast<char>(code);
        }
    }
    destination[i] = 0;
    return exact;
}
} // namespace

bool wideToAscii(char* destination, const char16_t* source)
{
    // SIZE_MAX means no limit, so the destination must have room for the whole source and its
    // terminator.
    return narrowCopy(destination, source, SIZE_MAX);
}

bool wideToAsciiN(char* destination, const char16_t* source, std::size_t size)
{
    return narrowCopy(destination, source, size);
}

bool wideToAscii(char* destination, const wchar_t* source)
{
    return narrowCopy(destination, source, SIZE_MAX);
}

bool wideToAsciiN(char* destination, const wchar_t* source, std::size_t size)
{
    return narrowCopy(destination, source, size);
}
