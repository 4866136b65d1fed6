/*
 * Tests the flash disk class against simulated devices: the erase records it sends, its skipping
 * of bad blocks, data flash writes with their read back, and the programming and checking of a
 * firmware image. Each test starts from a fresh root with the default devices, and some then
 * install a recording device to see the calls or to force a failure. What reached the disk is read
 * through the driver, not through the class under test. Result 29959 stands for a wrong size or a
 * differing read back, 29955 for a checksum that does not match.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FSMgrCTestRoot.h"
#include "platform/Devices.h"
#include "platform/FlashRecords.h"
#include "services/FSMgr/FlashDiskC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

constexpr std::uint32_t kBlock = 0x20000;

class FlashDiskTest : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        // Tests here replace or remove DSK1: and DFP1:, so the default devices are put in place
        // before each one.
        platform::Devices::installDefaults();
        // The bad block marks belong to no test object, so they are cleared before and after each
        // test to keep one test's marks from shifting another's writes.
        platform::FlashImages::clearBadBlocks();
    }
    void TearDown() override
    {
        platform::FlashImages::clearBadBlocks();
        FreshRootTest::TearDown();
    }

    // Reads the flash disk through its driver, as a check from outside.
    std::vector<std::uint8_t> readDisk(std::uint32_t offset, std::uint32_t length)
    {
        std::vector<std::uint8_t> data(length);
        platform::DiskBlock record{0, offset, length, data.data()};
        std::size_t returned = 0;
        // An EXPECT is used because ASSERT cannot leave a function that returns a value. If the
        // read fails, the vector goes back with whatever it holds, at first zeros.
        EXPECT_TRUE(platform::Devices::open(L"DSK1:")->ioControl(platform::kDiskReadCode, &record, sizeof record,
                                                                  &record, sizeof record, &returned));
        return data;
    }

    // An image whose first word is the checksum that both the XOR fold and the
    // CRC of the rest agree on: the rest folds to zero.
    std::string validImage(std::uint32_t blocks)
    {
        std::string image(blocks * kBlock, '\0');
        // Offsets 100 and 104 are both multiples of 4, so each 'A' is the same byte of its word
        // and the fold gives 0x41 ^ 0x41 = 0. The CRC still depends on them.
        image[100] = 'A';
        image[104] = 'A'; // the two words cancel in the XOR fold
        std::uint32_t crc = 0;
        // The CRC leaves out the first four bytes, because its own value is stored there
        // afterwards.
        SystemUtilityC::crc32(image.data() + 4, image.size() - 4, crc);
        std::memcpy(image.data(), &crc, 4);
        return image;
    }
};

} // namespace

TEST_F(FlashDiskTest, EraseRangeRoundsUpToWholeBlocks)
{
    auto disk = std::make_shared<platform::RecordingDevice>();
    platform::Devices::install(L"DSK1:", disk);
    FlashDiskC flash;
    // 0x20001 bytes are one block and one byte, so two blocks are erased: 0x40000.
    EXPECT_EQ(flash.eraseRange(0x40000, 0x20001), 0);
    EXPECT_EQ(flash.eraseAll(), 0);
    const auto calls = disk->calls();
    ASSERT_EQ(calls.size(), 2u);
    platform::DiskEraseRange range{};
    // The size is checked first, so that the copy below cannot read past a shorter record.
    ASSERT_EQ(calls[0].input.size(), sizeof range);
    std::memcpy(&range, calls[0].input.data(), sizeof range);
    EXPECT_EQ(range.start, 0x40000u);
    EXPECT_EQ(range.length, 0x40000u);
    // Erasing everything is told apart from a range by sending no input record.
    EXPECT_TRUE(calls[1].input.empty());
}

TEST_F(FlashDiskTest, FirmwareBlocksSkipBadBlocksForTheWholeImage)
{
    // 0x80000 / 0x20000 marks block 4, the very block the first write asks for.
    platform::FlashImages::setBadBlock(0x80000 / kBlock, true);
    FlashDiskC flash;
    std::vector<std::uint8_t> first(kBlock, 0x11);
    std::vector<std::uint8_t> second(kBlock, 0x22);
    EXPECT_EQ(flash.writeFirmwareBlock(first.data(), kBlock, 0x80000), 0);
    // The shift found by the first write must last: 0x80000 went to 0xA0000, so 0xA0000 has to go
    // to 0xC0000 or it would overwrite the first block.
    EXPECT_EQ(flash.writeFirmwareBlock(second.data(), kBlock, 0xA0000), 0);
    EXPECT_EQ(readDisk(0xA0000, 16), std::vector<std::uint8_t>(16, 0x11));
    EXPECT_EQ(readDisk(0xC0000, 16), std::vector<std::uint8_t>(16, 0x22));
    // The block handed in holds what was read back.
    EXPECT_EQ(first[0], 0x11);

    // A new image starts without the skip.
    platform::FlashImages::clearBadBlocks();
    std::vector<std::uint8_t> third(kBlock, 0x33);
    // The same object writes again, so the shift must be dropped by the call itself and not by a
    // new object.
    EXPECT_EQ(flash.writeFirmwareBlock(third.data(), kBlock, 0x80000), 0);
    EXPECT_EQ(readDisk(0x80000, 16), std::vector<std::uint8_t>(16, 0x33));
}

TEST_F(FlashDiskTest, FirmwareBlockMustBeWholeWords)
{
    FlashDiskC flash;
    std::vector<std::uint8_t> data(8, 1);
    // Six bytes are a word and a half. The other two calls fail on a zero length and on a null
    // buffer of valid length.
    EXPECT_EQ(flash.writeFirmwareBlock(data.data(), 6, 0x80000), 29959);
    EXPECT_EQ(flash.writeFirmwareBlock(data.data(), 0, 0x80000), 29959);
    EXPECT_EQ(flash.writeFirmwareBlock(nullptr, 8, 0x80000), 29959);
}

TEST_F(FlashDiskTest, DataFlashWriteIsReadBack)
{
    FlashDiskC flash;
    char data[32] = "calibration record";
    // The address lies 0x800 bytes into a 4096-byte unit, so a write need not begin on such a
    // boundary.
    EXPECT_EQ(flash.dataAccess(true, 0x100800, sizeof data, data), 0);
    char back[32] = {};
    EXPECT_EQ(flash.dataAccess(false, 0x100800, sizeof back, back), 0);
    EXPECT_STREQ(back, "calibration record");
}

TEST_F(FlashDiskTest, DataFlashReadBackMismatchAndDeviceFailure)
{
    // A flash that loses the last byte of every write.
    auto dataFlash = std::make_shared<platform::RecordingDevice>(
        [](std::uint32_t code, const std::uint8_t* in, std::size_t, std::uint8_t*, std::size_t, std::size_t*) {
            // Each read is answered with 'z' in every byte, whatever was written, so the read back
            // cannot equal "abcdefg". The record carries a pointer to the caller's buffer, which
            // is filled directly.
            if (code == platform::kDataFlashReadCode) {
                platform::DataFlashBlock record{};
                std::memcpy(&record, in, sizeof record);
                std::memset(record.buffer, 'z', record.length);
            }
            return true;
        });
    platform::Devices::install(L"DFP1:", dataFlash);
    FlashDiskC flash;
    char data[8] = "abcdefg";
    EXPECT_EQ(flash.dataAccess(true, 0x100000, sizeof data, data), 29959);
    const auto calls = dataFlash->calls();
    ASSERT_GE(calls.size(), 1u);
    platform::DataFlashBlock erase{};
    std::memcpy(&erase, calls[0].input.data(), sizeof erase);
    // The erase must come before the write, and it covers 4096 bytes although only eight are
    // written.
    EXPECT_EQ(calls[0].code, platform::kDataFlashEraseCode);
    EXPECT_EQ(erase.length, 4096u);

    platform::Devices::remove(L"DFP1:");
    FlashDiskC without;
    // A missing device gives 3, apart from the 29959 of a failed comparison.
    EXPECT_EQ(without.dataAccess(false, 0x100000, sizeof data, data), 3);
}

TEST_F(FlashDiskTest, ProgramFileWritesVerifiesAndFlagsTheImage)
{
    const std::string image = validImage(2);
    writeHostFile(L"\\Internal Memory\\image.bin", image);
    FlashDiskC flash;
    flash.setWorkFile(L"\\Internal Memory\\image.bin");
    EXPECT_EQ(flash.programFile(), 0);
    std::uint32_t stored = 0;
    std::memcpy(&stored, image.data(), 4);
    EXPECT_EQ(platform::FlashImages::validChecksum(), std::optional<std::uint32_t>(stored));
    // The work file is removed once the image has been programmed.
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\image.bin"));
    EXPECT_EQ(readDisk(kBlock, 4), std::vector<std::uint8_t>(4, 0));
}

TEST_F(FlashDiskTest, ProgramFileRefusesBadImages)
{
    struct Case { const char* what; std::string image; short result; };
    std::string corrupt = validImage(1);
    // Both bytes are the first of their word, so they cancel in the fold just as the two 'A' do.
    corrupt[8] = 'B';
    corrupt[12] = 'B'; // still folds to the stored word, but the CRC differs
    const Case cases[] = {
        {"checksum", corrupt, 29955},
        {"short last block", std::string(kBlock + 10, '\0'), 29959},
        {"empty", std::string(), 29959},
    };
    for (const Case& c : cases) {
        writeHostFile(L"\\Internal Memory\\image.bin", c.image);
        // A new object for each case keeps state of a refused image out of the next.
        FlashDiskC flash;
        flash.setWorkFile(L"\\Internal Memory\\image.bin");
        EXPECT_EQ(flash.programFile(), c.result) << c.what;
        // No refused image may leave a valid checksum behind.
        EXPECT_FALSE(platform::FlashImages::validChecksum().has_value()) << c.what;
    }
}

TEST_F(FlashDiskTest, VerifyFirmwareNeedsWholeBlocks)
{
    FlashDiskC flash;
    EXPECT_EQ(flash.verifyFirmware(0, 0), 29959);
    EXPECT_EQ(flash.verifyFirmware(0, kBlock + 4), 29959);

    std::string image = validImage(1);
    // The write puts what it read back into the buffer it is given, so it gets a copy and the
    // image stays as built.
    std::vector<std::uint8_t> block(image.begin(), image.end());
    ASSERT_EQ(flash.writeFirmwareBlock(block.data(), kBlock, 0x200000), 0);
    std::uint32_t stored = 0;
    std::memcpy(&stored, image.data(), 4);
    // Flipping one bit of the stored word keeps the length valid, so the checksum comparison is
    // what refuses.
    EXPECT_EQ(flash.verifyFirmware(stored ^ 1u, kBlock), 29955);
}

TEST_F(FlashDiskTest, BadBlockQuery)
{
    platform::FlashImages::setBadBlock(7, true);
    FlashDiskC flash;
    EXPECT_EQ(flash.isBadBlock(7), 1);
    EXPECT_EQ(flash.isBadBlock(8), 0);
}
