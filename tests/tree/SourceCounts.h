#pragma once
// Numbers that two places must agree on, counted in the product's sources: pi and the angle
// factors belong to platform/Angles.h, the UI key codes to shell/UiKeys.h. The scan reads code
// only: comments and the contents of string and character literals are blanked first.
#include <filesystem>
#include <string>
#include <vector>

struct SourceHitT {
    std::string file; // relative to the source root, with '/'
    int line = 0;
    std::string what; // the literal or the constant as written
};

// The text with every comment and every string or character literal's contents turned into
// blanks; line breaks stay, so line numbers still hold.
std::string codeOnly(const std::string& text);

// Pi, a multiple or fraction of it, or a factor of the angle units written as a number, and pi
// taken from elsewhere than the angles header (std::numbers::pi, M_PI, 4 * atan(1)).
std::vector<SourceHitT> piSpellings(const std::string& file, const std::string& text);

// A constant of a key code given as a number: "constexpr ... kKey... = N", or a
// "constexpr std::uint32_t k...Key = N" (also ...KeyCode, ...Key1).
std::vector<SourceHitT> keyCodeConstants(const std::string& file, const std::string& text);

// The key header's names by number, for the numbers that have more than one.
std::vector<std::string> numbersWithTwoNames(const std::string& keyHeaderText);

// The hits of a scan over the C and C++ sources below the given top folders of the root.
std::vector<SourceHitT> scanSources(const std::filesystem::path& root, const std::vector<std::string>& tops,
                                    std::vector<SourceHitT> (*scan)(const std::string&, const std::string&));
