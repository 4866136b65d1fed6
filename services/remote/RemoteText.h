#pragma once
// Small text helpers shared by the request handlers: printf into a growable
// string, numbers read as the protocol reads them, the quoted part of a text,
// and the checks that keep a reply readable.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace remote {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Leading blanks, an optional sign and digits, as atol reads them; 0 without
// digits. Values beyond the 64-bit range are held at its ends.
std::int64_t leadingInteger(const std::string& text);
// As atoi, cut to a signed 16-bit value.
std::int16_t leadingShort(const std::string& text);
// As atof: the leading decimal number, 0 without one.
double leadingDouble(const std::string& text);
// The text between the first and the last double quote; false when there are
// not two quotes.
bool quotedPart(const std::string& text, std::string& inside);
// The text before its first CR.
std::string beforeCarriageReturn(const std::string& text);
// Whether every byte is a printable ASCII character (blank to tilde).
bool isPrintable(const std::string& text);
// The text before its first byte that is not a printable ASCII character.
std::string printablePrefix(const std::string& text);
// The zero-terminated text of a fixed field of at most length bytes; false,
// and no text, when a byte of it is not printable (erased flash reads 0xFF).
bool fieldText(const void* field, std::size_t length, std::string& text);
// Whether every value is one a reply can carry: the pools' "no value" is
// infinity, and neither it nor an undefined value is written into a reply.
bool allFinite(std::initializer_list<double> values);
bool isDecimalDigits(const std::string& text, std::size_t count);

} // namespace remote
