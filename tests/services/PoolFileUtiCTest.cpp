/*
 * Checks the store that keeps a pool image in two user copies, with a default file behind them.
 * load takes the newer intact copy, or else the default, and save writes the other copy with the
 * next sequence number, so the last good image survives a save. A save needs a successful load or
 * recreate before it. The factory record takes another path: the data flash comes first, and the
 * files serve only when it has no valid record. The test images are filled with one letter, so the
 * first byte loaded tells which file it came from.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "PoolTestRoot.h"
#include "services/FSMgr/PoolFileUtiC.h"

namespace {

// In an image of 64 bytes the data are bytes 0 to 47 and the tail starts at 48, with the sequence
// number at 52 to 55.
constexpr std::size_t kSize = 64;
constexpr std::size_t kTail = 16;
const wchar_t* const kCopy1 = L"\\Internal Memory\\System\\TEST1.conf";
const wchar_t* const kCopy2 = L"\\Internal Memory\\System\\TEST2.conf";
const wchar_t* const kDefault = L"\\Windows\\TESTDEF.conf";

class PoolFileStoreTest : public PoolRootTest {
protected:
    // An image whose data bytes are all fill, with a valid trailer and the given sequence.
    std::string image(char fill, std::uint32_t sequence)
    {
        // Sealing comes last because the trailer must fit the finished bytes: a data byte changed
        // afterwards makes the copy count as damaged.
        std::string bytes(kSize, '\0');
        std::memset(bytes.data(), fill, kSize - kTail);
        std::memcpy(bytes.data() + kSize - kTail + 4, &sequence, 4);
        sealImage(bytes, kTail);
        return bytes;
    }

    void put(const wchar_t* name, const std::string& bytes) { ASSERT_TRUE(platform::FileSystem::writeFile(name, bytes)); }

    // Returns '?' for a failed load; no test image uses it as its fill.
    char loadedFill()
    {
        std::uint8_t buffer[kSize] = {};
        if (store.load(buffer, kSize, kTail) != 1) {
            return '?';
        }
        return static_cast<char>(buffer[0]);
    }

    // currentIndex counts from 0: 0 is kCopy1 and 1 is kCopy2.
    PoolFileUtiC store{kCopy1, kCopy2, kDefault};
};

TEST_F(PoolFileStoreTest, LoadsDefaultAndCopiesItOverBothUserCopies)
{
    // Neither user copy exists yet, so the default is loaded and written to both, byte for byte,
    // with its sequence number 0.
    put(kDefault, image('d', 0));
    EXPECT_EQ(loadedFill(), 'd');
    EXPECT_EQ(store.currentIndex(), 0u);
    EXPECT_EQ(readHostFile(kCopy1), image('d', 0));
    EXPECT_EQ(readHostFile(kCopy2), image('d', 0));
    EXPECT_EQ(platform::FileSystem::attributes(kCopy1).value_or(0) & platform::kAttributeHidden,
              platform::kAttributeHidden);
}

TEST_F(PoolFileStoreTest, FailsWhenNoCopyAndNoDefaultCanBeRead)
{
    // One byte short of kSize is enough to refuse the default. With nothing loaded, the save that
    // follows is refused as well.
    put(kDefault, image('d', 0).substr(0, kSize - 1));
    std::uint8_t buffer[kSize];
    EXPECT_EQ(store.load(buffer, kSize, kTail), 0);
    EXPECT_EQ(store.save(buffer, kSize, kTail), 0);
}

TEST_F(PoolFileStoreTest, SavesAlternateBetweenCopiesWithGrowingSequence)
{
    put(kDefault, image('d', 0));
    // Copy 1 is newer with 7, so the first save replaces copy 2 with sequence 8 and the second
    // replaces copy 1 with 9.
    put(kCopy1, image('a', 7));
    put(kCopy2, image('b', 6));
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(store.load(buffer, kSize, kTail), 1);
    EXPECT_EQ(buffer[0], 'a');
    // Only the data bytes are changed; the comparison with a complete image shows that save itself
    // sets the sequence and the trailer.
    std::memset(buffer, 'x', kSize - kTail);
    ASSERT_EQ(store.save(buffer, kSize, kTail), 1);
    EXPECT_EQ(readHostFile(kCopy2), image('x', 8));
    std::memset(buffer, 'y', kSize - kTail);
    ASSERT_EQ(store.save(buffer, kSize, kTail), 1);
    EXPECT_EQ(readHostFile(kCopy1), image('y', 9));
    EXPECT_EQ(readHostFile(kCopy2), image('x', 8));
}

TEST_F(PoolFileStoreTest, FallsBackFromDamagedCopies)
{
    struct Case {
        const char* what;
        bool damage1, damage2, truncate2;
        char expected;
        std::uint32_t index;
    };
    // Copy 2 is the newer one in every case.
    const Case cases[] = {
        {"both good", false, false, false, 'b', 1},
        {"newer corrupt", false, true, false, 'a', 0}, // the next save replaces the damaged copy
        {"newer truncated", false, false, true, 'a', 0}, // its sequence cannot be read: copy 1 counts as newer
        {"older corrupt", true, false, false, 'b', 1},
        {"both corrupt", true, true, false, 'd', 1},
    };
    for (const Case& c : cases) {
        put(kDefault, image('d', 0));
        std::string copy1 = image('a', 3);
        std::string copy2 = image('b', 4);
        if (c.damage1) {
            // One flipped bit in the data spoils the check but leaves the sequence number
            // readable, unlike the truncation below.
            copy1[5] ^= 0x40;
        }
        if (c.damage2) {
            copy2[5] ^= 0x40;
        }
        if (c.truncate2) {
            copy2.resize(kSize - 1);
        }
        put(kCopy1, copy1);
        put(kCopy2, copy2);
        EXPECT_EQ(loadedFill(), c.expected) << c.what;
        EXPECT_EQ(store.currentIndex(), c.index) << c.what;
        // When neither copy is intact, the default must also have replaced both files, not just
        // filled the buffer.
        if (c.expected == 'd') {
            EXPECT_EQ(readHostFile(kCopy1), image('d', 0)) << c.what;
            EXPECT_EQ(readHostFile(kCopy2), image('d', 0)) << c.what;
        }
    }
}

TEST_F(PoolFileStoreTest, RestoresDeletedCopyFromTheOtherAndKeepsAlternating)
{
    put(kDefault, image('d', 0));
    // Copy 1 is missing, so load recreates it from copy 2 with the same sequence 4. Copy 2 stays
    // current, which sends the next save to copy 1 with sequence 5.
    put(kCopy2, image('b', 4));
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(store.load(buffer, kSize, kTail), 1);
    EXPECT_EQ(buffer[0], 'b');
    EXPECT_EQ(store.currentIndex(), 1u);
    EXPECT_EQ(readHostFile(kCopy1), image('b', 4));
    ASSERT_EQ(store.save(buffer, kSize, kTail), 1);
    EXPECT_EQ(readHostFile(kCopy1), image('b', 5));
    EXPECT_EQ(readHostFile(kCopy2), image('b', 4));
}

TEST_F(PoolFileStoreTest, SequenceAfterTheLargestIsZero)
{
    put(kDefault, image('d', 0));
    // The largest number a sequence can have; one more wraps to 0. Copy 1 is the one loaded, so
    // the 0 goes into copy 2.
    put(kCopy1, image('a', PoolFileUtiC::kSequenceModulus - 1));
    put(kCopy2, image('b', 1));
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(store.load(buffer, kSize, kTail), 1);
    EXPECT_EQ(buffer[0], 'a');
    ASSERT_EQ(store.save(buffer, kSize, kTail), 1);
    EXPECT_EQ(store.sequence(), 0u);
    // Read from the file at byte 52, so the wrap is proved on disk and not only in the store's own
    // counter.
    EXPECT_EQ(u32At(readHostFile(kCopy2), kSize - kTail + 4), 0u);
}

TEST_F(PoolFileStoreTest, SaveAfterDeletingCopiesFailsAndRecreateWritesBoth)
{
    put(kDefault, image('d', 0));
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(store.load(buffer, kSize, kTail), 1);
    EXPECT_EQ(store.closeAndDelete(), 1);
    EXPECT_FALSE(platform::FileSystem::exists(kCopy1));
    // After closeAndDelete a save fails and creates no file; recreate writes both copies and makes
    // saving possible again.
    EXPECT_EQ(store.save(buffer, kSize, kTail), 0);
    EXPECT_FALSE(platform::FileSystem::exists(kCopy2));
    std::memset(buffer, 'r', kSize - kTail);
    EXPECT_EQ(store.recreate(buffer, kSize, kTail), 1);
    EXPECT_EQ(readHostFile(kCopy1).substr(0, 4), "rrrr");
    EXPECT_EQ(readHostFile(kCopy2).substr(0, 4), "rrrr");
    EXPECT_EQ(store.save(buffer, kSize, kTail), 1);
}

TEST_F(PoolFileStoreTest, RefusesATailWithoutRoomForTheTrailer)
{
    // The default is valid, so the refusals below come from the arguments alone. The sequence ends
    // 8 bytes into the tail, so a tail of 7 is too short; a tail of 8 does not fit an image of 4;
    // and a null buffer is refused.
    put(kDefault, image('d', 0));
    std::uint8_t buffer[kSize] = {};
    EXPECT_EQ(store.load(buffer, kSize, 7), 0);
    EXPECT_EQ(store.load(buffer, 4, 8), 0);
    EXPECT_EQ(store.load(nullptr, kSize, kTail), 0);
}

TEST_F(PoolFileStoreTest, FactoryRecordComesFromTheDataFlashElseFromTheFilesWhichRepairTheFlash)
{
    put(kDefault, image('d', 0));
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(store.loadFactory(buffer, kSize, kTail), 1); // blank flash: files, then flash written
    EXPECT_EQ(buffer[0], 'd');
    // The whole block is read because the checksum lies in it apart from the image, at
    // kFactoryCrcAt. It covers all 64 bytes of the image, tail included.
    std::vector<std::uint8_t> block(PoolFileUtiC::kFactoryBlockBytes);
    ASSERT_TRUE(SystemUtilityC::getInstance()->readDataFlash(block.data(), block.size(),
                                                             PoolFileUtiC::kFactoryBlockOffset));
    EXPECT_EQ(block[0], 'd');
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(block.data(), kSize, crc);
    EXPECT_EQ(u32At(std::string(block.begin(), block.end()), PoolFileUtiC::kFactoryCrcAt), crc);

    std::memset(buffer, 'f', kSize);
    ASSERT_EQ(store.saveFactory(buffer, kSize, kTail), 1);
    // The default now holds 'e', so a load that went to it instead of the flash would show that
    // letter.
    put(kDefault, image('e', 0));
    std::uint8_t again[kSize] = {};
    ASSERT_EQ(store.loadFactory(again, kSize, kTail), 1);
    EXPECT_EQ(again[0], 'f'); // the flash wins over the files
}

} // namespace

namespace {

// An exported image is the pool file of one copy: a store on it loads the bytes back, and a damaged
// export is refused.
TEST_F(PoolFileStoreTest, AnExportedImageLoadsBackAsAPoolFile)
{
    const wchar_t* const exported = L"\\Internal Memory\\export.conf";
    std::string bytes = image('e', 0);
    ASSERT_EQ(PoolFileUtiC::exportImage(exported, bytes.data(), kSize, kTail), 1);
    // The comparison stops before the tail, since the export writes its own trailer.
    EXPECT_EQ(readHostFile(exported).substr(0, kSize - kTail), bytes.substr(0, kSize - kTail));
    // Both copies are the exported file and the default does not exist, so a load can succeed only
    // from the export, and once that is damaged nothing is left to fall back on.
    PoolFileUtiC reader{exported, exported, L"\\none"};
    std::uint8_t buffer[kSize] = {};
    ASSERT_EQ(reader.load(buffer, kSize, kTail), 1);
    EXPECT_EQ(buffer[0], 'e');
    std::string damaged = readHostFile(exported);
    damaged[0] = 'x';
    put(exported, damaged);
    EXPECT_EQ(reader.load(buffer, kSize, kTail), 0);
    EXPECT_EQ(PoolFileUtiC::exportImage(exported, bytes.data(), kSize, 4), 0) << "no room for the trailer";
}

} // namespace
