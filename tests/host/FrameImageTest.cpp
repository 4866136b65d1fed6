/*
 * Checks the conversions of a packed one-bit 160 by 96 frame into PNG, PBM, braille rows and a
 * text picture, and the reading back of such a picture. frameWith builds the input from a few dark
 * pixels, chosen at corners and inside bytes, so that a wrong bit order or row stride shows up.
 * The PNG is taken apart here with zlib, independently of the encoder, while the other formats are
 * compared with sizes and bytes worked out by hand.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/FrameImage.h"

namespace {

std::vector<std::uint8_t> frameWith(std::initializer_list<std::pair<int, int>> darkPixels)
{
    // A row takes 20 bytes and the leftmost pixel is the high bit: (9, 3) goes to byte 3 * 20 + 1
    // = 61 with mask 0x80 >> 1 = 0x40.
    std::vector<std::uint8_t> frame(host::kFrameBytes, 0);
    for (const auto& [x, y] : darkPixels) {
        frame[static_cast<std::size_t>(y) * 20 + static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return frame;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at)
{
    // Each char passes through uint8_t first; where char is signed, a byte from 0x80 up would
    // otherwise sign-extend and spoil the higher bytes.
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

TEST(FrameImage, PngHoldsTheFrameAsOneBitGreyWithValidChunks)
{
    const std::vector<std::uint8_t> frame = frameWith({{0, 0}, {159, 95}, {9, 3}});
    const std::string png = host::framePng(frame);
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    std::string image;
    std::vector<std::string> types;
    // A chunk has 12 bytes besides its data: length, type and CRC, four each.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = bigEndian(png, at);
        ASSERT_LE(at + 12 + length, png.size());
        // Type and data together, because the CRC covers both but not the length field.
        const std::string body = png.substr(at + 4, 4 + length);
        const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
        EXPECT_EQ(bigEndian(png, at + 8 + length), static_cast<std::uint32_t>(crc));
        types.push_back(body.substr(0, 4));
        if (types.back() == "IHDR") {
            EXPECT_EQ(bigEndian(body, 4), 160u);
            EXPECT_EQ(bigEndian(body, 8), 96u);
            EXPECT_EQ(body[12], 1); // bit depth
            EXPECT_EQ(body[13], 0); // greyscale
        } else if (types.back() == "IDAT") {
            image += body.substr(4);
        }
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // Each row is one filter byte and 20 bytes of pixels, hence 21.
    std::vector<std::uint8_t> rows(96 * 21);
    uLongf rowsLength = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &rowsLength, reinterpret_cast<const Bytef*>(image.data()),
                         static_cast<uLong>(image.size())),
              Z_OK);
    ASSERT_EQ(rowsLength, rows.size());
    // In greyscale 0 is black, so a dark pixel is a cleared bit here, the reverse of the frame.
    auto black = [&](int x, int y) { return (rows[y * 21 + 1 + x / 8] & (0x80 >> (x % 8))) == 0; };
    EXPECT_TRUE(black(0, 0));
    EXPECT_TRUE(black(159, 95));
    EXPECT_TRUE(black(9, 3));
    EXPECT_FALSE(black(1, 0));
    EXPECT_FALSE(black(9, 4));
    EXPECT_EQ(rows[0], 0); // no filter
}

TEST(FrameImage, PbmKeepsTheFrameBytes)
{
    const std::vector<std::uint8_t> frame = frameWith({{3, 1}});
    const std::string pbm = host::framePbm(frame);
    const std::string header = "P4\n160 96\n";
    ASSERT_EQ(pbm.size(), header.size() + host::kFrameBytes);
    EXPECT_EQ(pbm.substr(0, header.size()), header);
    // PBM has 1 for black, so the bits stay as they are: (3, 1) is byte 20, mask 0x80 >> 3 = 0x10.
    EXPECT_EQ(std::uint8_t(pbm[header.size() + 20]), 0x10);
}

TEST(FrameImage, BrailleCellsRaiseTheDotsOfDarkPixels)
{
    // The cell at column 1, row 0 covers pixels x 2..3, y 0..3; the last cell x 158..159, y 92..95.
    const std::vector<std::uint8_t> frame = frameWith({{2, 0}, {3, 3}, {159, 95}});
    const std::vector<std::string> rows = host::brailleRows(frame);
    ASSERT_EQ(rows.size(), 24u);
    for (const std::string& row : rows) {
        // 160 / 2 = 80 cells, each a character of three bytes in UTF-8.
        ASSERT_EQ(row.size(), 80u * 3);
    }
    EXPECT_EQ(rows[0].substr(0, 3), "\u2800");
    // (2, 0) is the cell's top left dot, 0x01, and (3, 3) its bottom right, 0x80; added to U+2800
    // they give U+2881.
    EXPECT_EQ(rows[0].substr(3, 3), "\u2881"); // dots 1 and 8
    EXPECT_EQ(rows[23].substr(79 * 3, 3), "\u2880");
}

TEST(FrameImage, ScreenshotRefusesAMissingFrameAndAnUnknownExtension)
{
    std::string error;
    EXPECT_FALSE(host::writeScreenshot(::testing::TempDir() + "none.png", {}, error));
    EXPECT_NE(error.find("no frame"), std::string::npos);
    EXPECT_FALSE(host::writeScreenshot(::testing::TempDir() + "frame.gif", frameWith({}), error));
    // The extension is a known one here, so the refusal comes from opening the file.
    EXPECT_FALSE(host::writeScreenshot("/nonexistent-folder/frame.pbm", frameWith({}), error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
}

TEST(FrameImage, ATextPictureMatchesTheFrameSaveTheLeftOutPixels)
{
    const std::vector<std::uint8_t> frame = frameWith({{0, 0}, {159, 95}, {9, 3}});
    const std::string text = host::frameText(frame);
    // 160 characters and a newline per line, so pixel (x, y) is at y * 161 + x.
    ASSERT_EQ(text.size(), 96u * 161u);
    EXPECT_EQ(text.substr(3 * 161, 12), ".........#..");
    std::string cells;
    std::string error;
    ASSERT_TRUE(host::parseFramePicture(text, cells, error)) << error;
    EXPECT_TRUE(host::frameMatchesPicture(frame, cells));

    std::string other = text;
    other[3 * 161 + 10] = '#';
    ASSERT_TRUE(host::parseFramePicture(other, cells, error)) << error;
    EXPECT_FALSE(host::frameMatchesPicture(frame, cells));
    // Column 10 is light and column 9 dark in the frame: a '?' must match both.
    other[3 * 161 + 10] = '?';
    other[3 * 161 + 9] = '?';
    ASSERT_TRUE(host::parseFramePicture(other, cells, error)) << error;
    EXPECT_TRUE(host::frameMatchesPicture(frame, cells));
    EXPECT_FALSE(host::frameMatchesPicture({}, cells)) << "no frame yet";
}

TEST(FrameImage, ABadTextPictureIsRefusedWithTheReason)
{
    const std::string line(160, '.');
    std::string picture;
    for (int y = 0; y < 96; ++y) {
        picture += line + "\n";
    }
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {picture.substr(0, 95 * 161), "fewer than 96 lines"},
        {picture + line + "\n", "more than 96 lines"},
        {std::string(picture).replace(5 * 161, 1, "x"), "line 6 is not 160"},
        {std::string(picture).erase(5 * 161, 1), "line 6 is not 160"},
    };
    for (const auto& testCase : cases) {
        std::string cells;
        std::string error;
        EXPECT_FALSE(host::parseFramePicture(testCase.text, cells, error)) << testCase.reason;
        EXPECT_NE(error.find(testCase.reason), std::string::npos) << error;
    }
    std::string cells;
    std::string error;
    EXPECT_TRUE(host::parseFramePicture(picture + "\n", cells, error)) << "an empty last line: " << error;
}

} // namespace
