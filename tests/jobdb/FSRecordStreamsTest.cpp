/*
 * Writes values to a fixed buffer with the output stream and reads them back with the input
 * stream, checking both the bytes and the counts. The data carries no type marks, so reads have to
 * follow the order and the types of the writes. Both streams keep a failed state: after the first
 * access that does not fit, later writes store nothing and later reads give zero or empty values.
 * Texts have a fixed width of 16 characters and a closing byte, and several tests look at what
 * happens at that edge.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"
#include "shell/display/DateTimeC.h"

namespace {
// Plain char may be signed, so the bytes are converted to unsigned before they are compared with
// values such as 0xFE.
std::vector<unsigned char> bytesOf(const char* buffer, std::size_t count)
{
    return std::vector<unsigned char>(buffer, buffer + count);
}
} // namespace

TEST(FSRecordStreams, EncodingsAreLittleEndianWithoutPadding)
{
    char buffer[64] = {};
    FSOStrStreamC out(buffer, sizeof buffer);
    out.putU8(0xFE);
    out.putI8(-2);
    out.putBool(true);
    out.putInt16(-2);
    out.putUint16(0x1234);
    out.putInt32(-3);
    out.putUint32(0xA1B2C3D4);
    out.putDouble(1.0);
    // A default date is the invalid one and is written as four 0xFF bytes.
    out.putDateTime(DateTimeC());
    out.putText("AB");
    ASSERT_FALSE(out.isFailed());
    // The sizes are 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 3 = 30 bytes. The double starts at offset
    // 15, which any alignment padding would shift.
    const std::vector<unsigned char> expected = {
        0xFE, 0xFE, 0x01, 0xFE, 0xFF, 0x34, 0x12, 0xFD, 0xFF, 0xFF, 0xFF, 0xD4, 0xC3, 0xB2, 0xA1,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 'A',  'B',  0x00};
    ASSERT_EQ(out.getWrittenCount(), expected.size());
    EXPECT_EQ(bytesOf(buffer, expected.size()), expected);

    FSIStrStreamC in(buffer, expected.size());
    EXPECT_EQ(in.getU8(), 0xFE);
    EXPECT_EQ(in.getI8(), -2);
    EXPECT_TRUE(in.getBool());
    EXPECT_EQ(in.getInt16(), -2);
    EXPECT_EQ(in.getUint16(), 0x1234);
    EXPECT_EQ(in.getInt32(), -3);
    EXPECT_EQ(in.getUint32(), 0xA1B2C3D4u);
    EXPECT_EQ(in.getDouble(), 1.0);
    // Starts with a valid value, so that kInvalid below must come from the stream.
    DateTimeC stamp(1000u);
    in.getDateTime(stamp);
    EXPECT_EQ(stamp.getValue(), DateTimeC::kInvalid);
    char text[17];
    in.getText(text, sizeof text);
    EXPECT_STREQ(text, "AB");
    EXPECT_FALSE(in.isFailed());
    EXPECT_EQ(in.getReadCount(), expected.size());
}

TEST(FSRecordStreams, NoValueDoubleAndAnyBoolByteRoundTrip)
{
    char buffer[16] = {};
    FSOStrStreamC out(buffer, sizeof buffer);
    out.putDouble(HUGE_VAL);
    // A bool is written as 1, but any byte other than zero reads as true, here 7.
    out.putU8(7);
    FSIStrStreamC in(buffer, out.getWrittenCount());
    EXPECT_EQ(in.getDouble(), HUGE_VAL);
    EXPECT_TRUE(in.getBool());
}

TEST(FSRecordStreams, WriteThatDoesNotFitFailsAndWritesNothingMore)
{
    char buffer[8];
    std::memset(buffer, 0x55, sizeof buffer);
    // The stream is told of 5 of the 8 bytes. The 0x55 pattern behind them shows any byte written
    // too far.
    FSOStrStreamC out(buffer, 5);
    out.putInt32(1);
    EXPECT_FALSE(out.isFailed());
    out.putInt16(2); // needs 6 bytes in all
    EXPECT_TRUE(out.isFailed());
    // One of the two bytes would still have fitted; a value is written whole or not at all.
    EXPECT_EQ(out.getWrittenCount(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(buffer[4]), 0x55);
    out.putU8(3); // would fit, but the stream has failed
    EXPECT_EQ(out.getWrittenCount(), 4u);
    EXPECT_EQ(static_cast<unsigned char>(buffer[4]), 0x55);
}

TEST(FSRecordStreams, TextFieldsReadAsTheirWidthAllows)
{
    struct Case {
        const char* stored; // written with its zero byte
        std::size_t fieldSize;
        const char* expected;
        std::size_t consumed;
    };
    // With a field of 5, "ABCDEFG" gives ABCD, E is dropped, and the next read would start at F.
    const Case cases[] = {
        {"16CHARACTERSLONG", 17, "16CHARACTERSLONG", 17}, // 16 characters come back whole
        {"FIVE5", 17, "FIVE5", 6},                       // stops right after the zero byte
        {"", 17, "", 1},
        {"ABCDEFG", 5, "ABCD", 5}, // N - 1 characters, then one byte dropped
    };
    for (const Case& c : cases) {
        std::vector<char> bytes(c.stored, c.stored + std::strlen(c.stored) + 1);
        // One more byte after the text, so that the read count shows where reading stopped rather
        // than where the data ended.
        bytes.push_back('Z');
        FSIStrStreamC in(bytes.data(), bytes.size());
        char field[17];
        // With no zero byte in the field beforehand, the end of the string must come from getText.
        std::memset(field, 'x', sizeof field);
        in.getText(field, c.fieldSize);
        EXPECT_STREQ(field, c.expected) << c.stored;
        EXPECT_EQ(in.getReadCount(), c.consumed) << c.stored;
        EXPECT_FALSE(in.isFailed()) << c.stored;
    }
}

// Every length from empty to full, with bytes above 0x7F among the characters, read from a record
// that goes on for longer than a field after the text and from one that ends right after it.
TEST(FSRecordStreams, TextsOfEveryLengthReadTheSameWhateverFollowsThem)
{
    for (std::size_t length = 0; length <= 16; ++length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            // Indexes 1, 4, 7, 10 and 13 give bytes from 0x81 to 0x8D, the others plain letters.
            // None is zero, so the text keeps its length.
            text.push_back(static_cast<char>(i % 3 == 1 ? 0x80 + i : 'A' + i));
        }
        for (const bool goesOn : {true, false}) {
            std::vector<char> bytes(text.begin(), text.end());
            bytes.push_back(length == 16 ? '#' : '\0'); // a full text's next byte is dropped whatever it is
            if (goesOn) {
                // The loop also takes the literal's own closing zero, so 18 bytes follow, one more
                // than a field holds.
                for (const char c : "NEXT\0\1\2\3\4\5\6\7\10\11\12\13\14") {
                    bytes.push_back(c);
                }
            }
            FSIStrStreamC in(bytes.data(), bytes.size());
            char field[17];
            std::memset(field, 'x', sizeof field);
            in.getText(field, sizeof field);
            EXPECT_EQ(std::string(field), text) << length << " " << goesOn;
            // The rest of the field is cleared, not just closed with one zero: for a text of 4
            // characters, bytes 4 to 16 must be zero.
            EXPECT_EQ(std::memcmp(field + length, std::string(17 - length, '\0').data(), 17 - length), 0) << length;
            EXPECT_EQ(in.getReadCount(), length + 1) << length << " " << goesOn;
            EXPECT_FALSE(in.isFailed()) << length;
            if (goesOn) {
                // The next text must start right behind the closing byte, also after a full text
                // whose closing byte was '#'.
                in.getText(field, sizeof field);
                EXPECT_STREQ(field, "NEXT") << length;
            }
        }
    }
}

TEST(FSRecordStreams, WrittenTextIsCutToSixteenCharacters)
{
    char buffer[32] = {};
    FSOStrStreamC out(buffer, sizeof buffer);
    out.putText("ABCDEFGHIJKLMNOPQRSTU");
    out.putText(nullptr);
    // 16 characters and a zero make 17 bytes, and the null text adds a single zero.
    EXPECT_EQ(out.getWrittenCount(), 18u);
    EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOP");
}

TEST(FSRecordStreams, ReadingPastTheEndFailsWithZeroValues)
{
    const unsigned char bytes[] = {1, 2, 3};
    FSIStrStreamC in(bytes, sizeof bytes);
    // Four bytes are needed and three are there. The read gives 0, not a value made of the bytes
    // present, and getU8 below gives 0 although bytes were left.
    EXPECT_EQ(in.getInt32(), 0);
    EXPECT_TRUE(in.isFailed());
    EXPECT_EQ(in.getU8(), 0);

    const char unterminated[] = {'A', 'B'};
    FSIStrStreamC textIn(unterminated, sizeof unterminated);
    char field[17];
    // The zero byte is missing: the read fails, but the field still holds the characters found,
    // properly closed.
    textIn.getText(field, sizeof field);
    EXPECT_TRUE(textIn.isFailed());
    EXPECT_STREQ(field, "AB");

    // A full-width text with its dropped byte missing fails too, its characters kept.
    const char fullWidth[] = "ABCDEFGHIJKLMNOP";
    // The size of 16 leaves out the literal's closing zero.
    FSIStrStreamC fullIn(fullWidth, 16);
    fullIn.getText(field, sizeof field);
    EXPECT_TRUE(fullIn.isFailed());
    EXPECT_STREQ(field, "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(fullIn.getReadCount(), 16u);
    // A read from a failed stream must empty the field, which still holds the text before it.
    fullIn.getText(field, sizeof field);
    EXPECT_STREQ(field, "");
}
