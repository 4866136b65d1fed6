// The firmware loader on generated upload files and the flash images of the
// platform: what a good file writes where, and that every broken file is
// refused with its code before a single byte of either flash changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FSMgrCTestRoot.h"
#include "UploadFiles.h"
#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FlashRecords.h"
#include "services/LDR/BaseLoaderC.h"
#include "services/LDR/FileLoadC.h"
#include "services/LDR/LoaderManagerC.h"
#include "services/LDR/ObjectHeaders.h"
#include "services/LDR/UploadManagerC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

using uploadfile::Object;

// The narrow and the wide constant spell one path: upload() writes the file through the wide one
// and hands the narrow one to the loader, so they must change together.
constexpr const char* kUploadPath = "\\Internal Memory\\firmware.upl";
constexpr const wchar_t* kUploadWidePath = L"\\Internal Memory\\firmware.upl";
// 131072 bytes. Tests add 1 to it to get an image that just spills into a second block, and divide
// an offset by it to get a block number.
constexpr std::uint32_t kDiskBlock = 0x20000;

// A flash device that refuses chosen writes and passes everything else on.
class FailingDisk : public platform::Device {
public:
    // writeCode picks the operation that can be refused. The default suits DSK1:, while a wrapper
    // around DFP1: needs kDataFlashWriteCode, or its writes would pass uncounted.
    explicit FailingDisk(std::shared_ptr<platform::Device> real, std::uint32_t writeCode = platform::kDiskWriteCode)
        : m_real(std::move(real)), m_writeCode(writeCode)
    {
    }
    bool ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out, std::size_t outLength,
                   std::size_t* returned) override
    {
        // The order of the conditions matters: a write is counted only while failWrite is set, so
        // number 1 is the first write after the predicate is put in place. Reads and other codes
        // do not move the count.
        if (code == m_writeCode && failWrite && failWrite(++m_writes)) {
            return false;
        }
        return m_real->ioControl(code, in, inLength, out, outLength, returned);
    }
    // Returns true for the numbers of the writes to refuse; while empty, everything is passed on.
    std::function<bool(int writeNumber)> failWrite;

private:
    std::shared_ptr<platform::Device> m_real;
    std::uint32_t m_writeCode;
    int m_writes = 0;
};

// Both flash devices behind one power supply: from the operation numbered cutAt
// on, every operation of either fails, as when the instrument died there; an
// action may run before a chosen operation.
class PowerCut {
public:
    // Stands in for one device. Both parts count in the same PowerCut, which they hold by
    // reference, so that object must outlive their time in the device table; restore() ends it.
    class Part : public platform::Device {
    public:
        Part(PowerCut& supply, std::shared_ptr<platform::Device> real) : m_supply(supply), m_real(std::move(real)) {}
        bool ioControl(std::uint32_t code, const void* in, std::size_t inLength, void* out, std::size_t outLength,
                       std::size_t* returned) override
        {
            // Reads and writes alike are counted, from 1, across both devices, and refused
            // operations count too.
            const int number = ++m_supply.operations;
            if (m_supply.before && number == m_supply.beforeAt) {
                m_supply.before();
            }
            // The comparison is >= and not ==, so nothing gets through after the cut, not even an
            // attempt by the loader to repair or roll back. A cutAt of 0 means the supply never
            // fails.
            if (m_supply.cutAt != 0 && number >= m_supply.cutAt) {
                return false;
            }
            return m_real->ioControl(code, in, inLength, out, outLength, returned);
        }

    private:
        PowerCut& m_supply;
        std::shared_ptr<platform::Device> m_real;
    };

    // Keeps the real devices for restore() and puts counting parts in their place. Pair each call
    // with restore(): a second install() in a row would save the parts as if they were the
    // devices. The counters are left alone, so the caller zeroes them.
    void install()
    {
        m_disk = platform::Devices::open(L"DSK1:");
        m_dataFlash = platform::Devices::open(L"DFP1:");
        platform::Devices::install(L"DSK1:", std::make_shared<Part>(*this, m_disk));
        platform::Devices::install(L"DFP1:", std::make_shared<Part>(*this, m_dataFlash));
    }
    // The instrument starts again on the same flash.
    void restore()
    {
        platform::Devices::install(L"DSK1:", m_disk);
        platform::Devices::install(L"DFP1:", m_dataFlash);
    }

    // Operations seen since a test last set this to 0; read after an uncut upload, it gives the
    // range of cut points to try.
    int operations = 0;
    // Number of the first operation to fail, or 0 for none.
    int cutAt = 0;
    int beforeAt = 0;
    std::function<void()> before;

private:
    std::shared_ptr<platform::Device> m_disk;
    std::shared_ptr<platform::Device> m_dataFlash;
};

class FirmwareLoader : public FreshRootTest {
protected:
    void SetUp() override
    {
        // The base must run first: it sets the root and removes all devices, so defaults installed
        // earlier would be gone again.
        FreshRootTest::SetUp();
        platform::Devices::installDefaults();
        platform::FlashImages::clearBadBlocks();
    }
    void TearDown() override
    {
        // The upload manager and the system utility outlive a test body, so they are destroyed
        // here while the devices and the root still exist; otherwise the next test would start
        // with their state.
        LDR::destroyUploadManager();
        SystemUtilityC::destroyInstance();
        platform::FlashImages::clearBadBlocks();
        // Captures set by the tests refer to locals of the test body and must not stay on for the
        // next test.
        platform::Debug::setCapture(nullptr);
        FreshRootTest::TearDown();
    }

    short upload(const uploadfile::File& file) { return upload(file.bytes); }
    // Replaces the upload file and loads it through the shared manager. The result is 0 on
    // success, otherwise the loader's code, which the tests compare exactly.
    short upload(const std::string& bytes)
    {
        writeHostFile(kUploadWidePath, bytes);
        return LDR::getUploadManager(true)->uploadFromFile(kUploadPath);
    }

    // Both flash images as the driver sees them: bytes past the end of a file read erased.
    std::string image(const char* name)
    {
        // Opened at the end so that tellg gives the size. An image file that does not exist yet
        // yields an empty string.
        std::ifstream in(root / name, std::ios::binary | std::ios::ate);
        std::string bytes(in ? static_cast<std::size_t>(in.tellg()) : 0, '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Trailing 0xFF bytes are cut off, so an image file that only grew by erased bytes
        // compares equal to the shorter one: 41 42 FF FF becomes 41 42. An image with nothing but
        // 0xFF becomes empty.
        const std::size_t used = bytes.find_last_not_of('\xFF');
        bytes.resize(used == std::string::npos ? 0 : used + 1);
        return bytes;
    }
    // A bare "|" therefore means that neither flash holds anything but erased bytes.
    std::string images() { return image("flashdisk.img") + "|" + image("dataflash.img"); }

    // Reads through the installed device and not from the image file, so it sees what the loader
    // would see. The two drivers take different records: the one for the disk has an extra leading
    // field, set to 0 here. A failed read is reported, but the buffer is still returned.
    std::vector<std::uint8_t> readDevice(const wchar_t* name, std::uint32_t offset, std::uint32_t length)
    {
        std::vector<std::uint8_t> data(length);
        std::size_t returned = 0;
        const bool disk = std::wstring(name) == L"DSK1:";
        bool ok = false;
        if (disk) {
            platform::DiskBlock record{0, offset, length, data.data()};
            ok = platform::Devices::open(name)->ioControl(platform::kDiskReadCode, &record, sizeof record, &record,
                                                          sizeof record, &returned);
        } else {
            platform::DataFlashBlock record{offset, length, data.data()};
            ok = platform::Devices::open(name)->ioControl(platform::kDataFlashReadCode, &record, sizeof record,
                                                          &record, sizeof record, &returned);
        }
        EXPECT_TRUE(ok);
        return data;
    }

    // As the tests show, record 0 belongs to object type 710, record 1 to 718, record 2 to 719 and
    // record 3 to 715. The read must answer 0, so a test that expects an incomplete image calls
    // readFwVersion itself.
    FwVersionT version(int record)
    {
        FwVersionT installed{};
        EXPECT_EQ(SystemUtilityC::getInstance()->readFwVersion(record, installed), 0);
        return installed;
    }

    // Turns the seven words into a vector, so that a whole version can be compared in one
    // expectation and is printed when it differs.
    static std::vector<std::uint16_t> words(const FwVersionT& version)
    {
        return std::vector<std::uint16_t>(version.words, version.words + 7);
    }
};

// Copies the bytes in the order of the host, which gives the little-endian value on a
// little-endian machine. memcpy allows any alignment; at + 4 must not exceed the size.
std::uint32_t le32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// The checksum starts from 0 and is handed back through the reference. length may be less than the
// vector's size, which lets a caller leave out a checksum stored at the end.
std::uint32_t zlibCrc32(const std::vector<std::uint8_t>& bytes, std::size_t length)
{
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(bytes.data(), length, crc);
    return crc;
}

// The four images of one firmware release; version major.minor on each.
std::vector<Object> release(std::uint16_t major, std::uint16_t minor, std::uint32_t seed)
{
    // Tests index this list, so its order counts: 0 is 719, 1 is 718, 2 is 710 and 3 is 715. The
    // fourth value carries the special number in its upper half and the build number in its lower:
    // 0x00010005 is read back as special 1, build 5. Each image has its own seed, so one written
    // to the wrong region does not match.
    return {
        {719, major, minor, 0x00010005, "boot1", uploadfile::pattern(4100, seed + 1)},
        {718, major, minor, 0x00020006, "boot2", uploadfile::pattern(5000, seed + 2)},
        {710, major, minor, 0x00000007, "wince", uploadfile::pattern(kDiskBlock + 1, seed + 3)},
        {715, major, minor, 0x00000008, "image", uploadfile::pattern(6000, seed + 4)},
    };
}

} // namespace

TEST(UploadFileFormat, CrcIsTheArcFormAndLastBlocksFollowTheWordRule)
{
    const char check[] = "123456789";
    // 0xBB3D is the well-known check value of CRC-16/ARC for these nine digits; the length 9
    // leaves out the terminating zero.
    EXPECT_EQ(LDR::crc16(reinterpret_cast<const std::uint8_t*>(check), 9), 0xBB3D);
    struct Case {
        std::uint32_t length, block, last;
    } cases[] = {{4100, 4096, 8}, {4096, 4096, 4096}, {kDiskBlock + 1, kDiskBlock, 4}, {7, 4096, 8}, {4095, 4096, 4096}};
    // The cases fit one rule: a remainder of 0 gives a full block, any other is raised to the next
    // multiple of four above it, even when it is one already. So 4100 leaves 4 and gives 8,
    // kDiskBlock + 1 leaves 1 and gives 4, and 4095 gives 4096.
    for (const Case& c : cases) {
        EXPECT_EQ(LDR::BaseLoaderC::lastBlockBytes(c.length, c.block), c.last) << c.length;
    }
}

TEST_F(FirmwareLoader, GoodFileWritesEveryImageWhereItBelongsAndRecordsItsVersion)
{
    // The lengths 4100 and kDiskBlock + 1 make the last block a short one, which is where padding
    // shows.
    const std::vector<Object> objects = release(3, 4, 10);
    ASSERT_EQ(upload(uploadfile::build(objects)), 0);

    const auto boot1 = readDevice(L"DFP1:", 0, 8192);
    EXPECT_TRUE(std::equal(objects[0].data.begin(), objects[0].data.end(), boot1.begin()));
    // The last block of 8 bytes comes from a zero-filled buffer; the rest of its sector stays erased.
    EXPECT_EQ(std::vector<std::uint8_t>(boot1.begin() + 4100, boot1.begin() + 4104), std::vector<std::uint8_t>(4, 0));
    // 4096 bytes of the first block plus 8 of the last end at 4104, so this is the first byte the
    // loader must not have written.
    EXPECT_EQ(boot1[4104], 0xFF);

    const auto boot2 = readDevice(L"DSK1:", 0x80000, 5000);
    EXPECT_EQ(boot2, objects[1].data);

    // Reads 8 bytes past the first block: 1 byte of data, 3 of padding and 4 that must still be
    // erased.
    const auto system = readDevice(L"DSK1:", 0x200000, kDiskBlock + 8);
    EXPECT_TRUE(std::equal(objects[2].data.begin(), objects[2].data.end(), system.begin()));
    EXPECT_EQ(std::vector<std::uint8_t>(system.begin() + kDiskBlock + 1, system.begin() + kDiskBlock + 4),
              std::vector<std::uint8_t>(3, 0));
    EXPECT_EQ(system[kDiskBlock + 4], 0xFF);

    EXPECT_EQ(readDevice(L"DFP1:", 0x181000, 6000), objects[3].data);
    // The descriptor fills the 4096 bytes directly below the image, which starts at 0x181000. It
    // holds the image's checksum and length, zeros up to 4092, and a checksum of its own in the
    // last four bytes.
    const auto descriptor = readDevice(L"DFP1:", 0x180000, 4096);
    EXPECT_EQ(le32(descriptor, 0), 0x15263748u);
    // Taken over the 6000 bytes of data alone, without any padding.
    EXPECT_EQ(le32(descriptor, 4), zlibCrc32(objects[3].data, 6000));
    EXPECT_EQ(le32(descriptor, 8), 6000u);
    EXPECT_EQ(le32(descriptor, 12), 0x08000000u);
    EXPECT_EQ(std::vector<std::uint8_t>(descriptor.begin() + 16, descriptor.begin() + 4092),
              std::vector<std::uint8_t>(4076, 0));
    // Covers the 4092 bytes before it; including the field itself could not give a matching value.
    EXPECT_EQ(le32(descriptor, 4092), zlibCrc32(descriptor, 4092));

    // main, sub, special, build number, day, month, year of each header.
    EXPECT_EQ(words(version(0)), (std::vector<std::uint16_t>{3, 4, 0, 7, 17, 3, 2024}));
    // Build 6 and special 2 are the two halves of 0x00020006 from release().
    EXPECT_EQ(words(version(1)), (std::vector<std::uint16_t>{3, 4, 2, 6, 17, 3, 2024}));
    EXPECT_EQ(words(version(2)), (std::vector<std::uint16_t>{3, 4, 1, 5, 17, 3, 2024}));
    EXPECT_EQ(words(version(3)), (std::vector<std::uint16_t>{3, 4, 0, 8, 17, 3, 2024}));
}

TEST_F(FirmwareLoader, SecondLoadSkipsTheInstalledVersionsButWritesTheFlashImageAgain)
{
    const uploadfile::File file = uploadfile::build(release(1, 1, 20));
    ASSERT_EQ(upload(file), 0);
    // Scribble over what the loader wrote; only the flash image is written again.
    const std::vector<std::uint8_t> junk(64, 0x33);
    // Writes past the loader, straight to the device, so the recorded versions stay as they are.
    // bytes is taken by value because the record needs a pointer it may write through.
    auto write = [](const wchar_t* name, std::uint32_t offset, std::vector<std::uint8_t> bytes) {
        std::size_t returned = 0;
        if (std::wstring(name) == L"DSK1:") {
            platform::DiskBlock record{0, offset, static_cast<std::uint32_t>(bytes.size()), bytes.data()};
            return platform::Devices::open(name)->ioControl(platform::kDiskWriteCode, &record, sizeof record, nullptr,
                                                            0, &returned);
        }
        platform::DataFlashBlock record{offset, static_cast<std::uint32_t>(bytes.size()), bytes.data()};
        return platform::Devices::open(name)->ioControl(platform::kDataFlashWriteCode, &record, sizeof record,
                                                        nullptr, 0, &returned);
    };
    ASSERT_TRUE(write(L"DFP1:", 0, junk));
    ASSERT_TRUE(write(L"DSK1:", 0x80000, junk));
    ASSERT_TRUE(write(L"DSK1:", 0x200000, junk));
    ASSERT_TRUE(write(L"DFP1:", 0x181000, junk));
    std::vector<std::string> debug;
    // Set only after the first upload, so the messages counted below come from the second one
    // alone.
    platform::Debug::setCapture([&](const std::string&, const std::string& text) { debug.push_back(text); });

    ASSERT_EQ(upload(file), 0);
    // The junk still being there proves that the object was skipped; a comparison of versions
    // could not tell, as both uploads carry the same one.
    EXPECT_EQ(readDevice(L"DFP1:", 0, 64), junk);
    EXPECT_EQ(readDevice(L"DSK1:", 0x80000, 64), junk);
    EXPECT_EQ(readDevice(L"DSK1:", 0x200000, 64), junk);
    EXPECT_EQ(readDevice(L"DFP1:", 0x181000, 6000), release(1, 1, 20)[3].data);
    // One message each for 719, 718 and 710. The flash image, 715, does not give it because it is
    // loaded again.
    EXPECT_EQ(std::count(debug.begin(), debug.end(), std::string("Object is already loaded!\n")), 3);
}

TEST_F(FirmwareLoader, ObjectOfAnUnknownTypeIsSkippedAndTheOthersLoad)
{
    // The object that can be loaded stands between the two others, so the test also shows that the
    // loader goes on after a skipped one.
    const std::vector<Object> objects = {{711, 1, 2, 0, "other", uploadfile::pattern(300, 1)},
                                         {719, 1, 2, 0, "boot1", uploadfile::pattern(200, 2)},
                                         {712, 1, 2, 0, "data", uploadfile::pattern(100, 3)}};
    std::vector<std::string> debug;
    platform::Debug::setCapture([&](const std::string&, const std::string& text) { debug.push_back(text); });
    ASSERT_EQ(upload(uploadfile::build(objects)), 0);
    EXPECT_EQ(readDevice(L"DFP1:", 0, 200), objects[1].data);
    // Neither 711 nor 712 is a firmware image loaded here, yet the message is expected once and
    // not twice.
    EXPECT_EQ(std::count(debug.begin(), debug.end(), std::string("Unknown object!\n")), 1);
    EXPECT_EQ(words(version(2))[0], 1);
}

TEST_F(FirmwareLoader, BrokenFilesAreRefusedBeforeEitherFlashChanges)
{
    // Version 1.0 is loaded first, so there is real content to lose, and the files of version 2.0
    // cannot pass as already installed.
    ASSERT_EQ(upload(uploadfile::build(release(1, 0, 30))), 0);
    const std::string before = images();
    const uploadfile::File good = uploadfile::build(release(2, 0, 40));
    // Offset of the header of boot1, the object most cases tamper with.
    const std::size_t first = good.headerAt[0];
    // The fields changed below lie behind the name, so their offsets depend on its length.
    const std::size_t nameLength = 5; // "boot1"

    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        short code;
    };
    // Each function works on its own copy of the good file. A flipped bit that is not sealed over
    // gives 3 in a header and 4 in the data; files cut off in the headers or with impossible
    // record sizes give 2.
    const Case cases[] = {
        {"logical header changed", [&] { std::string b = good.bytes; b[10] ^= 1; return b; }, 3},
        {"physical header changed", [&] { std::string b = good.bytes; b[first + 10] ^= 1; return b; }, 3},
        {"data changed", [&] { std::string b = good.bytes; b[good.dataAt[2] + 77] ^= 1; return b; }, 4},
        {"physical data CRC wrong",
         [&] {
             std::string b = good.bytes;
             uploadfile::set16(b, first + uploadfile::dataCrcAt(nameLength), 0x1234);
             // Without a new seal the header itself would be refused with 3, and the check of the
             // data checksum, which gives 4, would not be reached.
             uploadfile::seal(b, first);
             return b;
         },
         4},
        {"physical data outside the file",
         [&] {
             std::string b = good.bytes;
             // boot1 has 4100 bytes but only 100 are left from this offset, so the start lies
             // inside the file and the end does not.
             uploadfile::set32(b, first + uploadfile::dataOffsetAt(nameLength),
                               static_cast<std::uint32_t>(b.size() - 100));
             uploadfile::seal(b, first);
             return b;
         },
         4},
        {"too long for its region",
         [&] {
             std::vector<Object> objects = release(2, 0, 40);
             // build() makes headers and checksums that fit the longer data, so the length is the
             // only thing wrong.
             objects[0].data = uploadfile::pattern(0x82004, 5);
             return uploadfile::build(objects).bytes;
         },
         4},
        {"truncated in the data", [&] { return good.bytes.substr(0, good.bytes.size() - 1); }, 4},
        {"truncated in the headers", [&] { return good.bytes.substr(0, good.headerAt[2] + 10); }, 2},
        {"truncated in the logical header", [&] { return good.bytes.substr(0, 20); }, 2},
        {"logical type not 383", [&] { return uploadfile::build(release(2, 0, 40), 715).bytes; }, 3},
        {"name of 100 characters",
         [&] {
             std::vector<Object> objects = release(2, 0, 40);
             objects[1].name.assign(100, 'n');
             return uploadfile::build(objects).bytes;
         },
         2},
        {"more physical objects than the file holds",
         [&] {
             std::string b = good.bytes;
             // The number of physical objects is the last 16-bit field of the logical header.
             uploadfile::set16(b, good.logicalLength - 2, 5000);
             uploadfile::seal(b, 0);
             return b;
         },
         2},
        {"record length short of its fields",
         [&] {
             std::string b = good.bytes;
             // Not sealed, yet 2 is expected and not 3: the length is judged before a wrong
             // checksum is.
             uploadfile::set16(b, first, 30);
             return b;
         },
         2},
        {"nested logical object of version 1.0",
         [&] {
             std::vector<Object> objects = release(2, 0, 40);
             objects.push_back({383, 1, 0, 0, "nested", {}});
             return uploadfile::build(objects).bytes;
         },
         27},
        {"empty file", [] { return std::string(); }, 2},
        // Two objects for one region: both would be written, the later over the earlier.
        {"two flash images",
         [&] {
             std::vector<Object> objects = release(2, 0, 40);
             // Type 715 occurs twice now; the different version does not make it a different
             // target.
             objects.push_back({715, 2, 1, 9, "image2", uploadfile::pattern(3000, 6)});
             return uploadfile::build(objects).bytes;
         },
         LDR::FileLoadC::kTargetTwice},
        {"two first boot loaders of different versions",
         [&] {
             std::vector<Object> objects = release(2, 0, 40);
             // Placed right behind the first one. Both are for record 2 and the same region, so
             // the versions 2.0 and 2.1 do not matter.
             objects.insert(objects.begin() + 1, {719, 2, 1, 0x00010009, "boot1b", uploadfile::pattern(300, 7)});
             return uploadfile::build(objects).bytes;
         },
         LDR::FileLoadC::kTargetTwice},
    };
    for (const Case& c : cases) {
        // The cases share one flash and one manager, so a case that left either changed would
        // disturb those after it.
        EXPECT_EQ(upload(c.bytes()), c.code) << c.what;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both images, megabytes of
        // binary, on a mismatch.
        EXPECT_TRUE(images() == before) << c.what << ": a flash image changed";
        // A refused file must leave the manager ready, or the next startUpload would count as a
        // call out of place.
        EXPECT_EQ(LDR::getUploadManager(true)->loaderManager().state(), LDR::LoaderManagerC::Idle) << c.what;
    }
    // A file that cannot be opened answers 1, unlike the empty file above, which answers 2.
    EXPECT_EQ(LDR::getUploadManager(true)->uploadFromFile("\\Internal Memory\\missing.upl"), 1);
    EXPECT_EQ(words(version(0))[0], 1);
}

TEST_F(FirmwareLoader, FailedSystemImageWriteRestoresTheOldImage)
{
    // A bad block inside the region: the image is written around it, and so is the old one put back.
    platform::FlashImages::setBadBlock(0x200000 / kDiskBlock + 1, true);
    // The length takes three blocks, the last one 10 bytes short. The region starts at block 16
    // and block 17 is the bad one, so the image has to go around it.
    const std::vector<Object> old = {{710, 1, 0, 0, "wince", uploadfile::pattern(3 * kDiskBlock - 10, 50)}};
    ASSERT_EQ(upload(uploadfile::build(old)), 0);
    const std::string before = images();

    // Wrapped only after the old image is loaded, so the write numbers start with the second
    // upload.
    auto failing = std::make_shared<FailingDisk>(platform::Devices::open(L"DSK1:"));
    platform::Devices::install(L"DSK1:", failing);
    // Only the second write fails. A failure that lasted would also stop the writes that put the
    // old image back.
    failing->failWrite = [](int writeNumber) { return writeNumber == 2; };
    const std::vector<Object> next = {{710, 2, 0, 0, "wince", uploadfile::pattern(3 * kDiskBlock - 10, 60)}};
    EXPECT_EQ(upload(uploadfile::build(next)), 29959);
    failing->failWrite = nullptr;
    // Covers both flashes, so the records have to be as before too, not just the system region.
    EXPECT_TRUE(images() == before) << "the old image is not back";
    EXPECT_EQ(words(version(0))[0], 1);
}

TEST_F(FirmwareLoader, FailedFlashImageWriteLeavesTheOldDescriptorAndMarksTheImage)
{
    ASSERT_EQ(upload(uploadfile::build({{715, 1, 0, 8, "image", uploadfile::pattern(6000, 80)}})), 0);
    const std::vector<std::uint8_t> descriptor = readDevice(L"DFP1:", 0x180000, 4096);

    // The second argument makes the wrapper count data flash writes in place of disk writes.
    auto failing = std::make_shared<FailingDisk>(platform::Devices::open(L"DFP1:"), platform::kDataFlashWriteCode);
    platform::Devices::install(L"DFP1:", failing);
    // 6000 bytes are a block of 4096 and one of 1904, so the first write succeeds and the second
    // is refused.
    failing->failWrite = [](int writeNumber) { return writeNumber == 2; };
    // The second block of the image is refused: the flash answers 3, and the descriptor is never written.
    EXPECT_EQ(upload(uploadfile::build({{715, 2, 0, 8, "image", uploadfile::pattern(6000, 90)}})), 3);
    failing->failWrite = nullptr;
    EXPECT_EQ(readDevice(L"DFP1:", 0x180000, 4096), descriptor);
    // Its first block is new: the old version no longer describes it.
    FwVersionT installed{};
    // Called directly because version() expects 0. The mark must be a code of its own, so that a
    // half-written image is not reported under any version.
    EXPECT_EQ(SystemUtilityC::getInstance()->readFwVersion(3, installed), SystemUtilityC::kImageIncomplete);
    // The same file again, now with a working device: a complete load has to replace the mark with
    // the version.
    ASSERT_EQ(upload(uploadfile::build({{715, 2, 0, 8, "image", uploadfile::pattern(6000, 90)}})), 0);
    EXPECT_EQ(words(version(3))[0], 2);
}

TEST_F(FirmwareLoader, HeaderDataIsReadWithoutLoading)
{
    const std::vector<Object> objects = release(5, 6, 70);
    writeHostFile(kUploadWidePath, uploadfile::build(objects).bytes);
    LDR::UploadManagerC* manager = LDR::getUploadManager(true);
    char path[] = "\\Internal Memory\\firmware.upl";
    LDR::LogObjHdrT logical{};
    std::vector<LDR::CommonPhyHdrT> physical;
    // Fills the logical header and appends one entry per physical object, in file order, so index
    // 2 is "wince" as in release().
    ASSERT_EQ(manager->getHeaderData(path, logical, &physical), 0);
    EXPECT_EQ(logical.header.objectType, 383);
    EXPECT_EQ(logical.attributeWord, 0xCAFE0001u);
    ASSERT_EQ(physical.size(), 4u);
    EXPECT_STREQ(physical[2].name, "wince");
    EXPECT_EQ(physical[2].dataLength, kDiskBlock + 1);
    EXPECT_EQ(std::u16string(physical[2].text), u"test");
    EXPECT_EQ(physical[3].attribute1, 0x5A);
    // Only headers were read: the flashes are still blank.
    EXPECT_EQ(images(), "|");

    writeHostFile(kUploadWidePath, uploadfile::build({}).bytes);
    // Drops the four entries of the call before, so they cannot be mistaken for a result of the
    // next one.
    physical.clear();
    // A file without physical objects is an error only when the list is asked for; with a null
    // pointer, as in the next call, the logical header alone is enough.
    EXPECT_EQ(manager->getHeaderData(path, logical, &physical), 26);
    EXPECT_EQ(manager->getHeaderData(path, logical, nullptr), 0);
    writeHostFile(kUploadWidePath, uploadfile::build(objects, 715).bytes);
    // A logical type that is not accepted fails even without a list. The reader answers 26 for
    // this, for a missing file and for an empty list, where an upload tells 3 and 1 apart.
    EXPECT_EQ(manager->getHeaderData(path, logical, nullptr), 26);
    char missing[] = "\\Internal Memory\\missing.upl";
    EXPECT_EQ(manager->getHeaderData(missing, logical, nullptr), 26);
}

TEST(LoaderManager, CallsOutOfPlaceUseUpTheTries)
{
    LDR::LoaderManagerC manager;
    // The argument is the number of tries. With 2, the first misplaced call gives 7 and leaves
    // one, the second gives 6, uses up the last and sends the manager back to Idle.
    ASSERT_EQ(manager.startUpload(2), 0);
    EXPECT_EQ(manager.startUpload(2), 7);
    EXPECT_EQ(manager.startUpload(2), 6);
    EXPECT_EQ(manager.state(), LDR::LoaderManagerC::Idle);
    // No sub-loader is active: a block is out of place, and finishing the upload is not.
    ASSERT_EQ(manager.startUpload(3), 0);
    const std::uint8_t block[4] = {};
    // One of three tries is used, so the upload is still open and finishUpload can end it
    // properly.
    EXPECT_EQ(manager.loadBlock(block, 4, 1), 7);
    EXPECT_EQ(manager.finishUpload(), 0);
    EXPECT_EQ(manager.state(), LDR::LoaderManagerC::Idle);
}

TEST_F(FirmwareLoader, ALanguageFileIsWrittenWholeIntoTheLanguageFolder)
{
    const std::vector<std::uint8_t> package = uploadfile::pattern(70000, 5);
    // Logical type 375 stands for a language file, with a package of type 618 inside; firmware
    // files use 383.
    const uploadfile::File file = uploadfile::build({{618, 3, 7, 0x0001019C, "Deutsch", package}}, 375);
    writeHostFile(kUploadWidePath, file.bytes);
    char path[] = "\\Internal Memory\\firmware.upl";
    LDR::LogObjHdrT logical{};
    std::vector<LDR::CommonPhyHdrT> physical;
    ASSERT_EQ(LDR::getUploadManager(true)->getHeaderData(path, logical, &physical), 0);
    EXPECT_EQ(logical.header.objectType, 375);
    ASSERT_EQ(physical.size(), 1u);
    EXPECT_EQ(physical[0].objectType, 618);
    EXPECT_STREQ(physical[0].name, "Deutsch");

    // The file name is the package name in lower case with .lay added.
    const std::wstring written = L"\\Internal Memory\\System\\deutsch.lay";
    // An older and much shorter file is put there first, so the test shows that it is replaced and
    // not kept or added to.
    writeHostFile(written, "the language installed before");
    ASSERT_EQ(upload(file), 0);
    EXPECT_EQ(platform::FileSystem::readFile(written), std::string(package.begin(), package.end()));
    EXPECT_EQ(images(), "|") << "a language goes into no flash image";

    // Refused before anything is written: the old file stays as it is.
    const std::string before = *platform::FileSystem::readFile(written);
    struct Case {
        const char* what;
        std::string bytes;
        short code;
    };
    // A foreign object type gives 3 and a name that cannot be a plain file name gives 30.
    // "Deutsch" and "DEUTSCH" clash because both end up as deutsch.lay.
    const Case cases[] = {
        {"a firmware image in a language file",
         uploadfile::build({{618, 3, 7, 0, "Deutsch", package}, {710, 3, 7, 0, "wince", uploadfile::pattern(64, 1)}}, 375)
             .bytes,
         3},
        {"a name leading out of the folder", uploadfile::build({{618, 3, 7, 0, "..\\x", package}}, 375).bytes, 30},
        {"a name with a slash", uploadfile::build({{618, 3, 7, 0, "a/b", package}}, 375).bytes, 30},
        {"an empty name", uploadfile::build({{618, 3, 7, 0, "", package}}, 375).bytes, 30},
        {"a name of 33 characters", uploadfile::build({{618, 3, 7, 0, std::string(33, 'd'), package}}, 375).bytes, 30},
        {"changed data", [&] { std::string b = file.bytes; b[file.dataAt[0] + 5] ^= 1; return b; }(), 4},
        // Nothing of a file is written that holds one package that cannot be: neither a good one before it nor
        // one of two for the same language file.
        {"a good package before one with a refused name",
         uploadfile::build({{618, 3, 8, 0, "Deutsch", uploadfile::pattern(500, 2)}, {618, 3, 8, 0, "", package}}, 375)
             .bytes,
         30},
        {"two packages for one language file",
         uploadfile::build({{618, 3, 8, 0, "Deutsch", uploadfile::pattern(500, 3)},
                            {618, 3, 9, 0, "DEUTSCH", uploadfile::pattern(600, 4)}},
                           375)
             .bytes,
         LDR::FileLoadC::kTargetTwice},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upload(c.bytes), c.code) << c.what;
        EXPECT_EQ(platform::FileSystem::readFile(written), before) << c.what;
        // The old file must be the only entry, so no partial or temporary file may be left behind,
        // nor one under a refused name.
        EXPECT_EQ(platform::FileSystem::find(L"\\Internal Memory\\System\\*").size(), 1u) << c.what;
    }
}

// The instrument dies at every flash operation of an operating system upload
// in turn: until the new version is recorded the image is marked, a marked
// image is never taken for a loaded version, and after the restart uploading
// the old file again writes it back whole.
TEST_F(FirmwareLoader, AnUploadCutAtAnyPointLeavesTheImageMarkedAndCanBeRepeated)
{
    // The two images have the same length but different seeds and versions, so the new one is not
    // skipped and a mixture of both is detected.
    const std::vector<Object> old = {{710, 1, 0, 7, "wince", uploadfile::pattern(3 * kDiskBlock - 10, 50)}};
    const std::vector<Object> next = {{710, 2, 0, 7, "wince", uploadfile::pattern(3 * kDiskBlock - 10, 60)}};
    const uploadfile::File oldFile = uploadfile::build(old);
    const uploadfile::File nextFile = uploadfile::build(next);
    ASSERT_EQ(upload(oldFile), 0);
    const std::vector<std::uint16_t> oldVersion = words(version(0));

    // The operations of an uncut upload.
    PowerCut supply;
    supply.install();
    ASSERT_EQ(upload(nextFile), 0);
    // cutAt is still 0, so this is the full count. It is read before the supply is taken out; the
    // upload of the old file below runs on the real devices and is not counted.
    const int total = supply.operations;
    supply.restore();
    // Puts the old image back, so each round of the loop starts from the state in which the
    // operations were counted.
    ASSERT_EQ(upload(oldFile), 0);
    // Guards against a loop that runs over hardly any cut points and so proves nothing.
    ASSERT_GT(total, 6);

    int marked = 0;
    // Starts at 1, the number of the first operation, and includes total: losing even the last
    // operation must make the upload fail.
    for (int cutAt = 1; cutAt <= total; ++cutAt) {
        SCOPED_TRACE("cut at operation " + std::to_string(cutAt) + " of " + std::to_string(total));
        // The count goes on from the last round unless it is zeroed, and the cut would then come
        // at once.
        supply.operations = 0;
        supply.cutAt = cutAt;
        supply.install();
        EXPECT_NE(upload(nextFile), 0);
        supply.restore();
        supply.cutAt = 0;
        // Dropping the instance stands for the restart: the version below has to come from the
        // flash and not from anything the old instance kept.
        SystemUtilityC::destroyInstance();

        FwVersionT installed{};
        // Not read through version(), since a code other than 0 is a valid outcome here.
        const short read = SystemUtilityC::getInstance()->readFwVersion(0, installed);
        if (read == SystemUtilityC::kImageIncomplete) {
            ++marked;
        } else {
            // Cut before the mark was written: the old version over the old image; or between the erase
            // and the write of the records' sector: no version at all, which matches no upload either.
            ASSERT_EQ(read, 0);
            // Erased flash reads as 0xFF, so a record whose sector was erased and not yet written
            // shows seven words of 0xFFFF.
            const std::vector<std::uint16_t> erased(7, 0xFFFF);
            EXPECT_TRUE(words(installed) == oldVersion || words(installed) == erased);
            // If the old version is still reported, the old image has to be under it. A new first
            // block here would mean that writing began before the mark was set.
            if (words(installed) == oldVersion) {
                EXPECT_EQ(readDevice(L"DSK1:", 0x200000, 64),
                          std::vector<std::uint8_t>(old[0].data.begin(), old[0].data.begin() + 64));
            }
        }
        // The old file is not taken for the one loaded: it is written again.
        ASSERT_EQ(upload(oldFile), 0);
        EXPECT_EQ(words(version(0)), oldVersion);
        // The full length is compared, so blocks of the new image left anywhere in the region are
        // found.
        EXPECT_EQ(readDevice(L"DSK1:", 0x200000, static_cast<std::uint32_t>(old[0].data.size())), old[0].data);
    }
    // Most cut points must fall in the marked stretch; otherwise the loop could pass through the
    // other branch alone and never test the mark.
    EXPECT_GT(marked, total / 2);
}

// The stick goes between two objects: the boot loader written before stands
// with its version, the system stays the old one, and the answer is that of a
// file that cannot be opened, not the one of a nested version.
TEST_F(FirmwareLoader, AStickPulledBetweenTwoObjectsReportsTheFileThatCannotBeOpened)
{
    const std::vector<Object> old = release(1, 0, 10);
    ASSERT_EQ(upload(uploadfile::build(old)), 0);
    // 3000 bytes, the length of the new system image, so the comparison at the end covers
    // everything it would have overwritten.
    const std::vector<std::uint8_t> oldSystem = readDevice(L"DSK1:", 0x200000, 3000);
    const std::vector<Object> next = {{719, 2, 0, 5, "boot1", uploadfile::pattern(200, 3)},
                                      {710, 2, 0, 7, "wince", uploadfile::pattern(3000, 4)}};
    writeHostFile(kUploadWidePath, uploadfile::build(next).bytes);
    bool pulled = false;
    // The debug message serves as a hook: it comes when the loader turns to the second object,
    // after boot1 is written and before the system is touched.
    platform::Debug::setCapture([&](const std::string&, const std::string& text) {
        // The text must match the loader's message exactly; the flag keeps the file from being
        // removed more than once.
        if (!pulled && text == "Loading physical object type: 710\n") {
            pulled = true;
            std::filesystem::remove(root / "Internal Memory" / "firmware.upl");
        }
    });
    // The answer 1 comes from opening the file again for the second object; the checks made
    // beforehand had passed, as the written boot loader shows.
    EXPECT_EQ(LDR::getUploadManager(true)->uploadFromFile(kUploadPath), 1);
    // The lambda refers to pulled, and the upload at the end of the test should run without the
    // hook.
    platform::Debug::setCapture(nullptr);
    // If the message is ever reworded, the file stays in place and this line points to the cause.
    EXPECT_TRUE(pulled);
    EXPECT_EQ(words(version(2))[0], 2) << "the boot loader written stands";
    EXPECT_EQ(words(version(0))[0], 1) << "the system stays the old one";
    EXPECT_EQ(readDevice(L"DSK1:", 0x200000, 3000), oldSystem);
    // A nested logical object of version 1.0 has a code of its own.
    std::vector<Object> nested = release(2, 0, 40);
    // Has no data and is of type 383 inside a file of type 383. It gives 27, the code the pulled
    // stick must not be confused with.
    nested.push_back({383, 1, 0, 0, "nested", {}});
    EXPECT_EQ(upload(uploadfile::build(nested)), 27);
}
