/*
 * Checks byte streams that work on memory: an input stream over a buffer, the buffer itself with
 * its one-byte put-back, and an output stream that collects a string in a chosen byte order. The
 * input cases ask for the state between reads, because reads change it and a byte of 0xFF looks
 * like the end.
 */
#include <gtest/gtest.h>

#include "shell/resources/UIStreams.h"

TEST(UIiStreamC, ReadsSignedBytesAndTreats0xFFAsTheEnd)
{
    const std::uint8_t bytes[] = {0x80, 0xFF, 0x01};
    UIiStreamC stream(bytes, sizeof bytes);
    EXPECT_EQ(stream.getState(), -1);
    EXPECT_EQ(stream.getByte(), -128);
    // With 0xFF next the state is 1, the same value as after the last byte is consumed in the
    // short read below.
    EXPECT_EQ(stream.getState(), 1);
    EXPECT_EQ(stream.getByte(), -1);
    EXPECT_EQ(stream.getState(), 0);
    EXPECT_EQ(stream.getByte(), 1);
    // The data is exhausted here, yet the -1 equals the one read from 0xFF above.
    EXPECT_EQ(stream.getByte(), -1);
    EXPECT_EQ(stream.peekByte(), -1);
}

TEST(UIiStreamC, ShortReadConsumesWhatIsLeft)
{
    const std::uint8_t bytes[] = {0x12, 0x34, 0x56};
    UIiStreamC stream(bytes, sizeof bytes);
    std::uint16_t value = 0;
    EXPECT_EQ(stream.peekUInt16(), 0x1234);
    ASSERT_TRUE(stream.readUInt16(value));
    EXPECT_EQ(value, 0x1234);
    EXPECT_EQ(stream.getState(), 2);
    // Two bytes are needed and one is left: the read fails but still moves the position from 2 to
    // 3.
    EXPECT_FALSE(stream.readUInt16(value));
    EXPECT_EQ(stream.getState(), 1);
    EXPECT_EQ(stream.buffer().getPosition(), 3u);
    std::uint32_t word = 0;
    EXPECT_FALSE(stream.readUInt32(word));
    EXPECT_EQ(stream.getState(), 0);
}

TEST(UIStreamBufC, PutBackOnlyTheByteJustRead)
{
    const std::uint8_t bytes[] = {'a', 'b'};
    UIStreamBufC buffer(bytes, sizeof bytes);
    EXPECT_EQ(buffer.putBack('a'), -1);
    EXPECT_EQ(buffer.getByte(), 'a');
    // 'a' was read last, so 'b' is refused and the position stays at 1.
    EXPECT_EQ(buffer.putBack('b'), -1);
    EXPECT_EQ(buffer.putBack('a'), 'a');
    EXPECT_EQ(buffer.getPosition(), 0u);
    char out[4] = {};
    EXPECT_EQ(buffer.read(out, 4), 2u);
    EXPECT_FALSE(UIStreamBufC(nullptr, 3).isValid());
}

TEST(UIoStreamC, WritesInTheChosenByteOrder)
{
    UIoStreamC big;
    big.setByteOrder(UIoStreamC::kMostSignificantFirst);
    big.writeUInt16(0x0102);
    big.writeUInt32(0x03040506);
    EXPECT_EQ(big.str(), std::string("\x01\x02\x03\x04\x05\x06", 6));
    UIoStreamC little;
    little.setByteOrder(UIoStreamC::kLeastSignificantFirst);
    little.writeUInt16(0x0102);
    little.writeUInt32(0x03040506);
    EXPECT_EQ(little.str(), std::string("\x02\x01\x06\x05\x04\x03", 6));
}
