#pragma once
// The instrument's 8-bit texts are Windows-1252; documents exchanged with
// office software are UTF-8.
#include <cstddef>
#include <string>

// The 8-bit text from the offset on turned into UTF-8 where it stands.
void windows1252ToUtf8(std::string& text, std::size_t from = 0);
// UTF-8 folded to 8-bit text; a character outside the code page, or a broken
// sequence, becomes "?".
std::string utf8ToWindows1252(const char* text, std::size_t length);
