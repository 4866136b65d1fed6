#pragma once
// The check that keeps a file with a misleading extension out of an import:
// the first bytes of the file must show the type its extension claims.
#include <cstddef>

namespace filecheck {

// How many bytes of a file are looked at.
constexpr std::size_t kCheckedBytes = 256;

// True when the bytes fit the extension of the name (a name without a known
// extension always fits). typeName gets the type shown to the surveyor, or
// null for an unknown extension. Never reads past length.
bool contentMatches(const wchar_t* fileName, const unsigned char* bytes, std::size_t length, const char** typeName);

} // namespace filecheck
