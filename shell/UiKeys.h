#pragma once
// The UI key codes: what mapRawKey makes of the keypad's raw codes and what key events carry. Every
// folder names a key by these; a dialog that gives a key a meaning of its own (the laser on FNC, the
// stake-out on the down key) names that meaning locally after the key.
#include <cstdint>

namespace ui_keys {
// 1 to 10 are the digits 0 to 9 (the key code is the digit plus one).
constexpr std::uint32_t kDigit0 = 1;
constexpr std::uint32_t kDigit9 = 10;
constexpr std::uint32_t kMinus = 11;
constexpr std::uint32_t kPoint = 12;
// The key event of a character chosen on the soft-key bar; no key of the keypad sends it.
constexpr std::uint32_t kCharacter = 13;
constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kEnter = 15;
// The list keys: a page on, and a line up or down.
constexpr std::uint32_t kPageDown = 18;
constexpr std::uint32_t kUp = 19;
constexpr std::uint32_t kDown = 20;
// The arrows left and right: lists step back and on with them, the quick screen starts its two
// shortcuts.
constexpr std::uint32_t kLeft = 21;
constexpr std::uint32_t kRight = 22;
// The keys of the measuring screens: the two user keys, DIST, ALL, FNC and REC.
constexpr std::uint32_t kUser1 = 23;
constexpr std::uint32_t kUser2 = 24;
constexpr std::uint32_t kDistance = 25;
constexpr std::uint32_t kAll = 26;
constexpr std::uint32_t kFnc = 27;
constexpr std::uint32_t kRecord = 29;
// No key of this keypad sends 30; the PIN dialogs refuse it with the measuring keys all the same.
constexpr std::uint32_t kUnsent30 = 30;
// The four function keys under the soft-key bar, 31 to 34.
constexpr std::uint32_t kSoftKey1 = 31;
constexpr std::uint32_t kSoftKey4 = 34;
constexpr std::uint32_t kNoKey = 35;
constexpr std::uint32_t kEndOfDefinition = 36;
// The dedicated keys of the measuring screens: the target switch and two page keys.
constexpr std::uint32_t kEdmTarget = 46;
constexpr std::uint32_t kPageToggle = 47;
constexpr std::uint32_t kHome = 48;
constexpr std::uint32_t kMenu = 49;
constexpr std::uint32_t kShift = 50;
constexpr std::uint16_t kNoCharacter = 0xFFFF;
} // namespace ui_keys
