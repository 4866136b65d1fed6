#include "formats/landxml/Windows1252.h"

#include <cstdint>
#include <cstring>

namespace {

// The code points of the bytes 0x80 to 0x9F; 0 where the code page has none
// (those bytes stand for the control characters of the same number).
constexpr std::uint16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void appendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char toByte(std::uint32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    // A control character of 0x80 to 0x9F where the code page has no character: its own byte, as written.
    if (code < 0xA0 && kHighControls[code - 0x80] == 0) {
        return static_cast<char>(code);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// The position of the first byte from 0x80 at or after the start; the size when there is none.
std::size_t firstHighByte(const std::string& text, std::size_t start)
{
    const char* bytes = text.data();
    std::size_t i = start;
    // 32 and then eight bytes at a time, any of them with its high bit set.
    for (; i + 32 <= text.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) {
            break;
        }
    }
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, sizeof word);
        if ((word & 0x8080808080808080ULL) != 0) {
            break;
        }
    }
    // The last bytes, fewer than eight, as the word that ends the text when the text from the start
    // is that long: its first bytes were found plain already.
    if (i < text.size() && i + 8 > text.size() && text.size() - start >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + text.size() - 8, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
            return text.size();
        }
    }
    while (i < text.size() && static_cast<unsigned char>(bytes[i]) < 0x80) {
        ++i;
    }
    return i;
}

}  // namespace

void windows1252ToUtf8(std::string& text, std::size_t from)
{
    std::size_t i = firstHighByte(text, from);
    // Plain ASCII, nearly every piece of a document, is its own UTF-8.
    if (i == text.size()) {
        return;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    // The plain ASCII runs between the high bytes are copied whole.
    std::size_t copied = 0;
    for (; i < text.size(); i = firstHighByte(text, i + 1)) {
        out.append(text, copied, i - copied);
        copied = i + 1;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0xA0 && kHighControls[byte - 0x80] != 0) {
            appendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            appendUtf8(out, byte);
        }
    }
    out.append(text, copied, std::string::npos);
    text.swap(out);
}

std::string utf8ToWindows1252(const char* text, std::size_t length)
{
    std::string out;
    out.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= length) {
            out += '?';
            ++i;
            continue;
        }
        std::uint32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        bool broken = false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if (broken) {
            out += '?';
            ++i;
            continue;
        }
        out += toByte(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
