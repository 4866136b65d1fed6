/*
 * Exercises the package format and its reader: a 40-byte big-endian header, an index of keyed
 * entries and a data area. Most tests build a block with makePackage, attach a PackageC to it and
 * look keys up; some alter single header or index bytes first. The package works on the caller's
 * bytes, so the block has to outlive it. A status bit decides between a search in index order and
 * one that relies on sorted keys.
 */
#include <gtest/gtest.h>

#include "shell/ShellTestSupport.h"
#include "shell/resources/PackageC.h"

using namespace shelltest;

namespace {
// The length found for key, or -1 when lookup fails.
long lengthOf(const PackageC& package, unsigned short key)
{
    void* data = reinterpret_cast<void*>(1);
    unsigned long length = 99;
    if (package.lookup(key, data, length) != 0) {
        EXPECT_EQ(data, nullptr);
        EXPECT_EQ(length, 0u);
        return -1;
    }
    return static_cast<long>(length);
}
} // namespace

TEST(PackageC, RefusesBlockWithoutMagic)
{
    Bytes block = makePackage({{1, text("a")}});
    block[0] = 'X';
    PackageC package;
    EXPECT_EQ(PackageC::isPackage(block.data()), 0);
    EXPECT_EQ(PackageC::isPackage(nullptr), 0);
    EXPECT_EQ(package.attach(block.data()), -1);
    // After a refused attach the object answers like an empty package, with no count and no name.
    EXPECT_EQ(package.getCount(), 0);
    EXPECT_NE(package.isEmpty(), 0);
    EXPECT_EQ(package.getName(), nullptr);
}

TEST(PackageC, EmptyPackageFindsNothingWithEitherSearch)
{
    // With no entries the sorted search has no middle to start from, so it is tried as well as the
    // plain one.
    for (bool sorted : {false, true}) {
        Bytes block = makePackage({}, {.sorted = sorted});
        PackageC package;
        ASSERT_EQ(package.attach(block.data()), 0);
        EXPECT_NE(package.isEmpty(), 0);
        EXPECT_EQ(lengthOf(package, 0), -1);
        EXPECT_EQ(lengthOf(package, 7), -1);
    }
}

TEST(PackageC, UnsortedLookupReturnsTheEarlierOfTwoEqualKeys)
{
    Bytes block = makePackage({{3, text("x")}, {5, text("first")}, {5, text("second!")}});
    PackageC package;
    ASSERT_EQ(package.attach(block.data()), 0);
    void* data = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(package.lookup(5, data, length), 0);
    EXPECT_EQ(std::string(static_cast<char*>(data), length), "first");
}

TEST(PackageC, SortedLookupFindsEveryKeyAndNoOther)
{
    // Counts from 1 to 9 give the halving search odd and even ranges. Item n has n + 1 bytes, so
    // the length tells which entry was hit. For three entries the misses tried are 15, 25 and 35,
    // between and after the keys, and 0 before them.
    for (int count = 1; count <= 9; ++count) {
        std::vector<Item> items;
        for (int n = 0; n < count; ++n) {
            items.push_back({static_cast<std::uint16_t>(10 * (n + 1)), Bytes(n + 1, 0xAA)});
        }
        Bytes block = makePackage(items, {.sorted = true});
        PackageC package;
        ASSERT_EQ(package.attach(block.data()), 0);
        for (int n = 0; n < count; ++n) {
            EXPECT_EQ(lengthOf(package, static_cast<unsigned short>(10 * (n + 1))), n + 1) << count;
            EXPECT_EQ(lengthOf(package, static_cast<unsigned short>(10 * (n + 1) + 5)), -1) << count;
        }
        EXPECT_EQ(lengthOf(package, 0), -1);
    }
}

TEST(PackageC, SortedBitOnAnUnsortedIndexMayMissAKey)
{
    // attach accepts the bit without checking the order. The search starts at 5 and finds it at
    // once; for 9 it turns right, where only 1 stands.
    Bytes block = makePackage({{9, text("a")}, {5, text("b")}, {1, text("c")}}, {.sorted = true});
    PackageC package;
    ASSERT_EQ(package.attach(block.data()), 0);
    EXPECT_EQ(lengthOf(package, 9), -1);
    EXPECT_EQ(lengthOf(package, 5), 1);
}

TEST(PackageC, LongerIndexEntriesAreReadAtTheirStride)
{
    // With 12-byte entries the second starts at 40 + 12 = 52. A fixed step of 8 would read it from
    // inside the first.
    Bytes block = makePackage({{1, text("one")}, {2, text("two!")}}, {.entrySize = 12});
    PackageC package;
    ASSERT_EQ(package.attach(block.data()), 0);
    EXPECT_EQ(lengthOf(package, 2), 4);
    unsigned short key = 0;
    void* data = nullptr;
    unsigned long length = 0;
    package.getPackageItem(1, key, data, length);
    EXPECT_EQ(key, 2);
    EXPECT_EQ(std::string(static_cast<char*>(data), length), "two!");
}

TEST(PackageC, OtherEntryLayoutIsRefusedWithoutAccessor)
{
    Bytes block = makePackage({{1, text("a")}}, {.keySize = 4});
    PackageC package;
    EXPECT_EQ(package.attach(block.data()), -1);
    EXPECT_EQ(package.getCount(), 0);
    EXPECT_EQ(package.getHeaderSize(), 0u);
}

TEST(PackageC, ThreePartAttachTakesOffsetsFromTheGivenDataArea)
{
    Bytes block = makePackage({{1, text("abc")}, {2, text("de")}});
    Bytes data = {'X', 'Y', 'Z', 'V', 'W'};
    PackageC package;
    // The index is taken from the block, two entries of 8 bytes, but the data from elsewhere. Item
    // 2 has offset 3 and length 2, which in XYZVW is VW instead of the block's own "de".
    ASSERT_EQ(package.attach(block.data(), block.data() + 40, 16, data.data(), data.size()), 0);
    void* found = nullptr;
    unsigned long length = 0;
    ASSERT_EQ(package.lookup(2, found, length), 0);
    EXPECT_EQ(std::string(static_cast<char*>(found), length), "VW");
    EXPECT_EQ(package.attach(block.data(), nullptr, 16, data.data(), data.size()), -1);
}

TEST(PackageC, HeaderFieldsReadAndWriteBigEndian)
{
    Bytes block = makePackage({{1, text("a")}});
    PackageC package;
    ASSERT_EQ(package.attach(block.data()), 0);
    EXPECT_EQ(package.getHeaderSize(), 40u);
    EXPECT_EQ(package.getPackageSize(), block.size());
    package.setHeaderSize(0x12345);
    // The field holds 16 bits, so 0x12345 is stored as 0x2345 and the top digit is lost. The
    // setters write straight into the attached block.
    EXPECT_EQ(block[20], 0x23);
    EXPECT_EQ(block[21], 0x45);
    package.setDataSize(0x01020304);
    EXPECT_EQ(block[26], 0x01);
    EXPECT_EQ(block[29], 0x04);
    package.detach();
    package.setType(7); // detached: nothing happens
    EXPECT_EQ(package.getType(), 0u);
}

TEST(PackageC, SortKeysOrdersTheIndexButNotTheStatus)
{
    Bytes block = makePackage({{30, text("c")}, {10, text("a")}, {20, text("b")}});
    PackageC package;
    ASSERT_EQ(package.attach(block.data()), 0);
    package.sortKeys();
    // The sorted bit stays clear, so sorting the index does not by itself switch lookup to the
    // halving search.
    EXPECT_EQ(package.getStatus(), 0);
    for (unsigned short n = 0; n < 3; ++n) {
        unsigned short key = 0;
        void* data = nullptr;
        unsigned long length = 0;
        package.getPackageItem(n, key, data, length);
        EXPECT_EQ(key, 10 * (n + 1));
        // Whole entries move, not just keys: key 10 still leads to its own item "a", while the
        // data stays in place.
        EXPECT_EQ(*static_cast<char*>(data), 'a' + n);
    }
}

TEST(PackageC, CodecsKeepByteOrder)
{
    std::uint8_t bytes[4] = {};
    // Only the low three bytes are written, highest first: AA is dropped and BB, CC, DD remain.
    putBEn(bytes, 0xAABBCCDD, 3);
    EXPECT_EQ(bytes[0], 0xBB);
    EXPECT_EQ(bytes[2], 0xDD);
    EXPECT_EQ(getBEn(bytes, 3), 0xBBCCDDu);
    EXPECT_EQ(getBEn(bytes, 0), 0u);
    putBE16(bytes, 0x1234);
    EXPECT_EQ(getBE16(bytes), 0x1234);
}

// A language file is outside input: the size-checked attach refuses anything
// that would make a lookup point beyond the block.
TEST(PackageC, SizeCheckedAttachRefusesWhatLiesBeyondTheBlock)
{
    const Bytes good = makePackage({{1, text("abcd")}, {2, text("ef")}});
    // A width of 0 leaves the block unchanged, and a size of 0 stands for its full size.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
        unsigned long size;
    };
    // The block has 16 index bytes and 6 data bytes. Three entries would need 24 index bytes;
    // offset 5 with length 2 ends at 7, as does offset 0 with length 7. The index size 0xFFFFFFFF
    // plus the header of 40 would wrap to 39 in 32 bits and seem to fit.
    const Case cases[] = {
        {"as built", 0, 0, 0, 0},
        {"shorter than the header", 0, 0, 0, 39},
        {"one byte short of the data", 0, 0, 0, static_cast<unsigned long>(good.size() - 1)},
        {"data size beyond the block", 26, 0x7FFFFFFF, 4, 0},
        {"index size beyond the block", 22, 0xFFFFFFFF, 4, 0},
        {"more entries than the index holds", 30, 3, 2, 0},
        {"item offset beyond the data", 40 + 8 + 2, 5, 4, 0},
        {"item length beyond the data", 40 + 6, 7, 2, 0},
    };
    for (const Case& c : cases) {
        Bytes block = good;
        if (c.width > 0) {
            putBe(block, c.at, c.value, c.width);
        }
        PackageC package;
        const unsigned long size = c.size ? c.size : static_cast<unsigned long>(block.size());
        const int expected = std::string(c.what) == "as built" ? 0 : -1;
        EXPECT_EQ(package.attach(static_cast<const void*>(block.data()), size), expected) << c.what;
        if (expected != 0) {
            EXPECT_EQ(package.getCount(), 0) << c.what;
        }
    }
}
