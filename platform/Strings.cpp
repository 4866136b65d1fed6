/*
 * Converts wide strings, one code point per wchar_t, to and from UTF-8, UTF-16 and Windows-1252,
 * and compares them without regard to case. The encoders append through appendUtf8 and
 * appendUtf16, while the decoders assemble the code point themselves; broken Unicode input becomes
 * U+FFFD and the conversion goes on. The big-endian functions add only the byte order to the
 * UTF-16 pair. The three case functions share upperOf, so they agree on which letters match.
 */
#include "platform/Strings.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

// The size of the code point picks the length: up to 7 bits take one byte, 11 two, 16 three, more
// four. U+20AC takes three: 0x20AC >> 12 is 2, giving E2, and the two lower groups of six bits
// give 82 and AC.
void appendUtf8(std::string& out, char32_t c) {
    if (!isScalar(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (!isScalar(c)) c = kReplacement;
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left after the subtraction are split into two tens: U+1F600 leaves 0xF600,
        // whose upper part 0x3D gives D83D and lower part 0x200 gives DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

// Windows-1252 0x80..0x9F; 0 marks the five unassigned positions.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Maps one character to one by fixed ranges, without the locale; others come back unchanged.
// equalsNoCase relies on this when it compares lengths first: U+00DF does not match "SS".
wchar_t upperOf(wchar_t w) {
    char32_t c = static_cast<char32_t>(w);
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? static_cast<wchar_t>(c - 0x20) : w;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return static_cast<wchar_t>(c - 0x20);
    if (c == 0xFF) return static_cast<wchar_t>(0x178);
    // Latin Extended-A pairs: upper case at the even position except in two runs.
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // In these two runs the even position is the lower case: U+017A goes to U+0179, while
        // elsewhere U+0101 goes to U+0100.
        bool oddIsLower = !((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E));
        if (oddIsLower ? (c & 1) : !(c & 1)) return static_cast<wchar_t>(c - 1);
        return w;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return static_cast<wchar_t>(c - 0x20);
    if (c >= 0x430 && c <= 0x44F) return static_cast<wchar_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F) return static_cast<wchar_t>(c - 0x50);
    return w;
}

} // namespace

// A malformed sequence gives one U+FFFD and decoding resumes at the first byte not consumed: a
// cut-off E2 82 followed by 'A' becomes U+FFFD and 'A'.
std::wstring utf8ToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t c = 0;
        char32_t minimum = 0;
        // minimum is the smallest code point that needs this length, and rejects overlong forms
        // after the loop: C0 80 decodes to 0, below 0x80, and becomes U+FFFD.
        if ((b & 0xE0) == 0xC0) { extra = 1; c = b & 0x1F; minimum = 0x80; }
        else if ((b & 0xF0) == 0xE0) { extra = 2; c = b & 0x0F; minimum = 0x800; }
        else if ((b & 0xF8) == 0xF0) { extra = 3; c = b & 0x07; minimum = 0x10000; }
        else { out += static_cast<wchar_t>(kReplacement); ++i; continue; }
        std::size_t j = i + 1;
        int taken = 0;
        while (taken < extra && j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) {
            c = (c << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
            ++j;
            ++taken;
        }
        if (taken < extra || c < minimum || !isScalar(c)) {
            out += static_cast<wchar_t>(kReplacement);
            i = j; // the lead byte and the continuation bytes that followed it
            continue;
        }
        out += static_cast<wchar_t>(c);
        i = j;
    }
    return out;
}

std::string wideToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text) appendUtf8(out, static_cast<char32_t>(static_cast<std::uint32_t>(w)));
    return out;
}

std::wstring utf16ToWide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t u = text[i];
        // A high surrogate counts only with a low one right behind it, and both are consumed: D83D
        // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            char32_t c = 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            out += static_cast<wchar_t>(c);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            out += static_cast<wchar_t>(kReplacement);
        } else {
            out += static_cast<wchar_t>(u);
        }
    }
    return out;
}

std::u16string wideToUtf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t w : text) appendUtf16(out, static_cast<char32_t>(static_cast<std::uint32_t>(w)));
    return out;
}

std::wstring utf16BeBytesToWide(const std::uint8_t* bytes, std::size_t byteCount) {
    std::u16string units;
    if (bytes == nullptr) return {};
    units.reserve(byteCount / 2);
    for (std::size_t i = 0; i + 1 < byteCount; i += 2)
        units += static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
    return utf16ToWide(units);
}

std::string wideToUtf16BeBytes(std::wstring_view text) {
    std::u16string units = wideToUtf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out += static_cast<char>(u >> 8);
        out += static_cast<char>(u & 0xFF);
    }
    return out;
}

std::string wideToAnsi(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t w : text) {
        std::uint32_t c = static_cast<std::uint32_t>(w);
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += static_cast<char>(c);
            continue;
        }
        // The five unassigned positions stand for the C1 controls of the same value.
        if (c >= 0x80 && c < 0xA0 && kCp1252High[c - 0x80] == 0) {
            out += static_cast<char>(c);
            continue;
        }
        // U+20AC is found at index 0 and becomes byte 0x80. U+0080 itself is in no entry, because
        // its byte is taken, and stays '?'.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kCp1252High[i] != 0 && kCp1252High[i] == c) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}

// wideToAnsi turns the result back into the same bytes, the unassigned ones included: 0x81 becomes
// U+0081 and then 0x81 again.
std::wstring ansiToWide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned char b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0) {
            char16_t u = kCp1252High[b - 0x80];
            // Unassigned positions map to the C1 control of the same value, as Windows does.
            out += static_cast<wchar_t>(u != 0 ? u : b);
        } else {
            out += static_cast<wchar_t>(b);
        }
    }
    return out;
}

bool equalsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && upperOf(a[i]) != upperOf(b[i])) return false;
    return true;
}

std::wstring toUpper(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& w : out) w = upperOf(w);
    return out;
}

// The order is that of the upper-case code points, not of a language: 'Z' (5A) comes before
// U+00C4. When one text begins the other, the shorter comes first.
int compareNoCase(std::wstring_view a, std::wstring_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const wchar_t x = upperOf(a[i]);
        const wchar_t y = upperOf(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return 0;
}

} // namespace platform
