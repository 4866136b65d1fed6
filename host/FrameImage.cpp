/*
 * Converts the packed one-bit frame into PBM and PNG bytes, a character picture and braille rows,
 * and checks a frame against a character picture. The text forms and the comparison read single
 * pixels through isDark, while the two file formats copy whole bytes. writeScreenshot builds the
 * complete file in memory before it touches the disk. A picture to compare with goes through
 * parseFramePicture first, and frameMatchesPicture then indexes the resulting cells by row and
 * column.
 */
#include "host/FrameImage.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace host {

namespace {

constexpr std::size_t kRowBytes = kFrameWidth / 8;

// PNG stores integers highest byte first, whatever the order of the machine: 160 becomes 00 00 00
// A0.
void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// The length field counts the data alone, while the CRC covers type and data but not the length.
// Joining both in body lets one crc32 call cover them.
void appendChunk(std::string& png, const char* type, const std::string& data)
{
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    png += body;
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    appendBigEndian(png, static_cast<std::uint32_t>(crc));
}

// Right only for code points that take three bytes in UTF-8: U+28FF gives E2 A3 BF.
void appendUtf8(std::string& out, char32_t code)
{
    // Braille cells lie in U+2800..U+28FF: three bytes each.
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

// The suffix must be given in lower case, because only the letters of the text are folded before
// the comparison.
bool endsWithNoCase(const std::string& text, const char* suffix)
{
    const std::size_t length = std::strlen(suffix);
    if (text.size() < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        char c = text[text.size() - length + i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != suffix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

bool isDark(const std::vector<std::uint8_t>& frame, int x, int y)
{
    if (frame.size() != kFrameBytes || x < 0 || y < 0 || x >= kFrameWidth || y >= kFrameHeight) {
        return false;
    }
    // Pixel (10, 2) lies in byte 2 * 20 + 1 = 41, under the mask 0x80 >> 2 = 0x20.
    return (frame[static_cast<std::size_t>(y) * kRowBytes + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
}

// A frame of the wrong size gives an all-white picture of full size, not an error; framePng does
// the same.
std::string framePbm(const std::vector<std::uint8_t>& frame)
{
    std::string pbm = "P4\n160 96\n";
    for (int y = 0; y < kFrameHeight; ++y) {
        for (std::size_t column = 0; column < kRowBytes; ++column) {
            // PBM's set bit is black, as the frame's.
            pbm.push_back(frame.size() == kFrameBytes ? static_cast<char>(frame[y * kRowBytes + column]) : 0);
        }
    }
    return pbm;
}

std::string framePng(const std::vector<std::uint8_t>& frame)
{
    std::string rows;
    // Each PNG row is preceded by its filter byte, so the raw data takes 96 * 21 = 2016 bytes.
    rows.reserve(kFrameHeight * (kRowBytes + 1));
    for (int y = 0; y < kFrameHeight; ++y) {
        rows.push_back(0); // filter: none
        for (std::size_t column = 0; column < kRowBytes; ++column) {
            const std::uint8_t bits = frame.size() == kFrameBytes ? frame[y * kRowBytes + column] : 0;
            // In 1-bit greyscale 0 is black: a dark pixel is a cleared bit.
            rows.push_back(static_cast<char>(static_cast<std::uint8_t>(~bits)));
        }
    }
    // compress2 reads packedLength as the room available and overwrites it with the bytes used,
    // hence the resize afterwards.
    uLongf packedLength = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(packedLength, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    packed.resize(packedLength);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, kFrameWidth);
    appendBigEndian(header, kFrameHeight);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x01\x00\x00\x00\x00", 5); // depth 1, greyscale, deflate, no filter set, no interlace
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

bool writeScreenshot(const std::string& path, const std::vector<std::uint8_t>& frame, std::string& error)
{
    // Checked here because the converters would turn a missing frame into a blank picture.
    if (frame.size() != kFrameBytes) {
        error = "no frame has been drawn yet";
        return false;
    }
    std::string bytes;
    if (endsWithNoCase(path, ".png")) {
        bytes = framePng(frame);
    } else if (endsWithNoCase(path, ".pbm")) {
        bytes = framePbm(frame);
    } else {
        error = "the file must end in .png or .pbm";
        return false;
    }
    // Only framePng can return nothing; a PBM has at least its header.
    if (bytes.empty()) {
        error = "the picture could not be compressed";
        return false;
    }
    // The temporary file lies beside the target, so the rename stays within one directory and
    // replaces an older picture in one step.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing before the test flushes the buffer, so that a write failing only then, as on a
        // full disk, is still noticed.
        out.close();
        if (!out) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code failure;
    std::filesystem::rename(temporary, path, failure);
    if (failure) {
        // The message must be taken before the removal, which reuses failure for its own result.
        error = "cannot write " + path + ": " + failure.message();
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

std::string frameText(const std::vector<std::uint8_t>& frame)
{
    std::string text;
    text.reserve(kFrameHeight * (kFrameWidth + 1));
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            text.push_back(isDark(frame, x, y) ? '#' : '.');
        }
        text.push_back('\n');
    }
    return text;
}

// Accepts LF and CR LF line ends, and a last line without one. After a failure cells may hold the
// lines read so far.
bool parseFramePicture(std::string_view text, std::string& cells, std::string& error)
{
    cells.clear();
    int lines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        ++lines;
        if (lines > kFrameHeight) {
            if (line.empty() && text.empty()) {
                break;
            }
            error = "more than 96 lines";
            return false;
        }
        if (line.size() != static_cast<std::size_t>(kFrameWidth) ||
            line.find_first_not_of("#.?") != std::string_view::npos) {
            error = "line " + std::to_string(lines) + " is not 160 of '#', '.' and '?'";
            return false;
        }
        cells.append(line);
    }
    // Every accepted line added exactly 160 cells, so the total falls short only when lines are
    // missing.
    if (cells.size() != static_cast<std::size_t>(kFrameWidth * kFrameHeight)) {
        error = "fewer than 96 lines";
        return false;
    }
    return true;
}

bool frameMatchesPicture(const std::vector<std::uint8_t>& frame, const std::string& cells)
{
    if (frame.size() != kFrameBytes || cells.size() != static_cast<std::size_t>(kFrameWidth * kFrameHeight)) {
        return false;
    }
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const char cell = cells[static_cast<std::size_t>(y * kFrameWidth + x)];
            // A '#' must be dark, and every other character except '?' must be light.
            if (cell != '?' && (cell == '#') != isDark(frame, x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Each cell gathers eight pixels into the low byte of its code point. With only the top left and
// bottom right pixels dark, the bits are 0x01 | 0x80 = 0x81, giving U+2881. A frame of the wrong
// size gives blank cells, U+2800.
std::vector<std::string> brailleRows(const std::vector<std::uint8_t>& frame)
{
    // Dot bits of a braille cell by pixel (column, row) within the cell.
    static constexpr std::uint8_t kDots[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    std::vector<std::string> rows;
    rows.reserve(kFrameHeight / 4);
    for (int cellY = 0; cellY < kFrameHeight / 4; ++cellY) {
        std::string row;
        row.reserve(3 * kFrameWidth / 2);
        for (int cellX = 0; cellX < kFrameWidth / 2; ++cellX) {
            std::uint8_t bits = 0;
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    if (isDark(frame, cellX * 2 + dx, cellY * 4 + dy)) {
                        bits |= kDots[dy][dx];
                    }
                }
            }
            appendUtf8(row, 0x2800 + bits);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace host
