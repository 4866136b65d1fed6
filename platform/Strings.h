#pragma once
// Wide strings of the system are std::wstring / wchar_t (UTF-32 on Linux).
// UTF-16 exists only at file-format boundaries (language files, exports) and is
// converted there with these helpers.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);

// UTF-16 code units (host order) to and from wide strings; unpaired surrogates become U+FFFD.
std::wstring utf16ToWide(std::u16string_view text);
std::u16string wideToUtf16(std::wstring_view text);

// Big-endian UTF-16 bytes, as stored in language files; an odd trailing byte is ignored.
std::wstring utf16BeBytesToWide(const std::uint8_t* bytes, std::size_t byteCount);
std::string wideToUtf16BeBytes(std::wstring_view text);

// The instrument's "ANSI" code page is Windows-1252; characters it cannot hold become '?'.
std::string wideToAnsi(std::wstring_view text);
std::wstring ansiToWide(std::string_view text);

// Case-insensitive comparison as the instrument's file system and registry do it.
bool equalsNoCase(std::wstring_view a, std::wstring_view b);
std::wstring toUpper(std::wstring_view text);
// Orders two texts ignoring case (texts that differ only in case are equal); -1, 0 or 1.
int compareNoCase(std::wstring_view a, std::wstring_view b);

} // namespace platform
