#pragma once
// Pictures of the 160 x 96 display frame as the display driver receives it
// (96 rows of 20 bytes, leftmost pixel in the most significant bit, a set bit dark).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

constexpr int kFrameWidth = 160;
constexpr int kFrameHeight = 96;
constexpr std::size_t kFrameBytes = 1920;

// False for a frame of the wrong size and for pixels outside it.
bool isDark(const std::vector<std::uint8_t>& frame, int x, int y);

// A binary PBM ("P4") and a 1-bit greyscale PNG of the frame.
std::string framePbm(const std::vector<std::uint8_t>& frame);
std::string framePng(const std::vector<std::uint8_t>& frame);

// Writes the PNG or the PBM, chosen by the file's extension, through a
// temporary file, so that a failure leaves no half picture; false with the
// reason in error.
bool writeScreenshot(const std::string& path, const std::vector<std::uint8_t>& frame, std::string& error);

// Text pictures of the frame: 96 lines of 160 characters, '#' a dark pixel,
// '.' a light one and, in a picture to compare with, '?' a pixel left out.
std::string frameText(const std::vector<std::uint8_t>& frame);
// The picture's 96 x 160 characters without line ends; false with the reason.
bool parseFramePicture(std::string_view text, std::string& cells, std::string& error);
bool frameMatchesPicture(const std::vector<std::uint8_t>& frame, const std::string& cells);

// The frame as 24 lines of 80 Unicode braille cells (UTF-8), each cell two
// pixels wide and four high, a raised dot for a dark pixel.
std::vector<std::string> brailleRows(const std::vector<std::uint8_t>& frame);

} // namespace host
