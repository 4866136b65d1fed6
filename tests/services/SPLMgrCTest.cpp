#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PoolTestRoot.h"
#include "platform/Clock.h"
#include "services/CPLMgr.h"
#include "services/CTeskInterface.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemTextIds.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

namespace {

const wchar_t* const kUser1 = L"\\Internal Memory\\System\\SPLUSER1.conf";
const wchar_t* const kUser2 = L"\\Internal Memory\\System\\SPLUSER2.conf";
constexpr std::size_t kImage = SPLMgrC::kUserImageBytes;

class SystemPoolTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    }

    static SPLMgrC* pool() { return SPLMgrC::getInstance(); }

    static double value(std::uint16_t id, VALUE_RELATION relation = kRelationCurrent)
    {
        double display = 0.0;
        double system = -1.0;
        EXPECT_EQ(pool()->getSysValue(id, relation, display, system, kSplCallInternal), 0) << id;
        return system;
    }

    static std::string text(std::uint16_t id)
    {
        char buffer[SplItemC::kTextBufferBytes];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(pool()->getSysAscii(id, buffer), 0) << id;
        EXPECT_EQ(buffer[SplItemC::kTextChars], '\0');
        return buffer;
    }

    std::uint32_t newestSequence()
    {
        return std::max(u32At(readHostFile(kUser1), kImage - 28), u32At(readHostFile(kUser2), kImage - 28));
    }

    // An image of the bytes, zeros up to its size, with a right checksum.
    static std::string sealedImage(std::string bytes)
    {
        bytes.resize(kImage, '\0');
        std::uint32_t crc = 0;
        SystemUtilityC::crc32(bytes.data(), kImage - SPLMgrC::kTailBytes, crc);
        std::memcpy(bytes.data() + kImage - SPLMgrC::kTailBytes, &crc, 4);
        return bytes;
    }

    // One 32-byte record as the files and the update file hold it.
    static std::string record(std::uint16_t id, std::uint32_t unit, const char* valueText)
    {
        SPLMgrC::PoolRecord r{};
        r.unit = unit;
        r.id = id;
        r.readable = 1;
        r.writable = 1;
        r.persist = 1;
        std::strncpy(r.text, valueText, sizeof r.text);
        return std::string(reinterpret_cast<const char*>(&r), sizeof r);
    }
};

TEST_F(SystemPoolTest, InitBuildsTheItemsFromTheGeneratedDefaults)
{
    ASSERT_TRUE(pool()->init());
    // The instrument's 300 items, the system lock's PIN, the PUK, the default tolerance PIN setting, the
    // service date, the distance meter's scale correction and the eight values of the four pairs that keep
    // overridden values over a power loss.
    EXPECT_EQ(pool()->itemCount(), 313u);
    EXPECT_DOUBLE_EQ(value(530), 0.0);
    EXPECT_DOUBLE_EQ(value(533), 12.0);
    EXPECT_EQ(text(11), "Qz");
    EXPECT_EQ(text(1249), "807295");
    EXPECT_EQ(text(405), "0");
    EXPECT_EQ(text(509), "Dxf_");
    EXPECT_DOUBLE_EQ(value(537), 6378000.0);
    EXPECT_DOUBLE_EQ(value(507), -9999.999);
    EXPECT_DOUBLE_EQ(value(4001), 0.0);
    SPL_UNIT unit = SPL_UNIT_TEXT;
    bool measured = false;
    bool readable = false;
    bool writable = true;
    char format = 0;
    ASSERT_EQ(pool()->getSysInfo(31, unit, measured, readable, writable, format), 0);
    EXPECT_EQ(unit, SPL_UNIT_DISTANCE);
    EXPECT_TRUE(measured);
    EXPECT_FALSE(writable);
    EXPECT_EQ(format, 18);
}

// The instrument's name comes from the information block of the data flash; a flash the factory never
// wrote reads as no name, not as its erased bytes.
TEST_F(SystemPoolTest, TheInstrumentNameIsReadFromTheDataFlash)
{
    ASSERT_TRUE(pool()->init());
    EXPECT_EQ(text(13), "");
    SystemUtilityC::destroyInstance();
    std::string block(512, '\0');
    block.replace(128, 5, "TS\"16");
    writeHostFile(L"\\dataflash.img", std::string(0x82000, '\xFF') + block);
    EXPECT_EQ(text(13), "TS\"16");
}

TEST_F(SystemPoolTest, EveryItemHasOneDefaultRecord)
{
    ASSERT_TRUE(pool()->init());
    const std::string image = readHostFile(L"\\Windows\\SPLDEFAULT.conf");
    ASSERT_EQ(image.size(), kImage);
    std::set<std::uint16_t> ids;
    for (std::size_t index = 0; index < SPLMgrC::kUserItemRecords; ++index) {
        SPLMgrC::PoolRecord r;
        std::memcpy(&r, image.data() + index * 32, 32);
        if (r.id == 0) {
            continue;
        }
        EXPECT_TRUE(pool()->hasItem(r.id)) << r.id;
        EXPECT_TRUE(ids.insert(r.id).second) << r.id;
    }
    // Every item but the seven factory values is saved through a record.
    EXPECT_EQ(ids.size(), pool()->itemCount() - 7);
}

TEST_F(SystemPoolTest, FacadeCallsKeepToTheItemFlags)
{
    ASSERT_TRUE(pool()->init());
    EXPECT_EQ(pool()->setSysValue(31, 5.0, false, kRelationCurrent), 5);
    EXPECT_EQ(pool()->setSysValue(31, 5.0, false, kRelationCurrent, kSplCallInternal), 0);
    EXPECT_DOUBLE_EQ(value(31), 5.0);
    EXPECT_EQ(pool()->setSysValue(31, 7.0, false, kRelationLastDistance, kSplCallInternal), 0);
    EXPECT_DOUBLE_EQ(value(31, kRelationLastDistance), 7.0);
    EXPECT_DOUBLE_EQ(value(31), 5.0);
    double display = 0.0;
    double system = 0.0;
    EXPECT_EQ(pool()->getSysValue(3000, kRelationCurrent, display, system), 5);
    EXPECT_EQ(pool()->setSysAscii(3000, "x"), 5);
    EXPECT_EQ(pool()->setSysAscii(14, "x"), 5); // not writable
    EXPECT_EQ(pool()->setSysAscii(41, "123456789012345678"), 2);
    EXPECT_EQ(pool()->setSysAscii(41, nullptr), 2);
    EXPECT_EQ(pool()->setSysAscii(41, "12345678901234567"), 0);
    EXPECT_EQ(text(41), "12345678901234567");
}

TEST_F(SystemPoolTest, DisplayValuesFollowTheUnitSettings)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(40, 1), 0); // degrees
    ASSERT_EQ(pool()->setSysValue(20, 90.0, true, kRelationCurrent, kSplCallInternal), 0);
    double display = 0.0;
    double system = 0.0;
    ASSERT_EQ(pool()->getSysValue(20, kRelationCurrent, display, system), 0);
    EXPECT_NEAR(system, M_PI / 2.0, 1e-12);
    EXPECT_NEAR(display, 90.0, 1e-9);
    // A display value that cannot be converted is refused and changes nothing.
    EXPECT_EQ(pool()->setSysValue(20, 360.0, true, kRelationCurrent, kSplCallInternal), 1);
    EXPECT_NEAR(value(20), M_PI / 2.0, 1e-12);
}

TEST_F(SystemPoolTest, PrismConstantFollowsTheReflectorType)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(pool()->setSysValue(58, 0.0123, false, kRelationCurrent, kSplCallInternal), 0);
    struct Case {
        std::int16_t reflector;
        double constant;
    };
    const Case cases[] = {{0, 0.0123}, {8, 0.0123}, {1, -0.0344}, {2, -0.0169}, {3, -0.0113}, {7, -0.0044}, {5, 0.0}};
    for (const Case& c : cases) {
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(130, c.reflector), 0);
        EXPECT_DOUBLE_EQ(value(58), c.constant) << c.reflector;
        double offset = 0.0;
        EXPECT_EQ(pool()->getPrismConstantOffset(offset), 0);
        EXPECT_DOUBLE_EQ(offset, c.constant - 0.0344) << c.reflector;
    }
}

TEST_F(SystemPoolTest, SavesChangedValuesAndTextsAndLoadsThemBack)
{
    ASSERT_TRUE(pool()->init());
    const std::uint32_t start = newestSequence();
    ASSERT_EQ(pool()->setSysValue(59, 0.0, false, kRelationCurrent), 0); // unchanged: not dirty
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), start);
    ASSERT_EQ(pool()->setSysAscii(11, "Qz"), 0); // the same text is saved anyway
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), start + 1);

    ASSERT_EQ(pool()->setSysValue(59, 0.25, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->setSysValue(21, 1.5, false, kRelationCurrent), 0);    // never saved here
    ASSERT_EQ(pool()->setSysAscii(913, "JOB_2026"), 0);
    ASSERT_EQ(pool()->setSysValue(4002, 0.5, false, kRelationCurrent, kSplCallInternal), 0);
    EXPECT_EQ(pool()->save(), 0);
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(59), 0.25);
    EXPECT_DOUBLE_EQ(value(21), 0.0);
    EXPECT_EQ(text(913), "JOB_2026");
    EXPECT_DOUBLE_EQ(value(4002), 0.5);
}

TEST_F(SystemPoolTest, AFailedSaveAnswersFailedUntilTheValuesAreWritten)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(pool()->setSysAscii(913, "JOB_A"), 0);
    ASSERT_TRUE(platform::FileSystem::deleteFile(kUser1));
    ASSERT_TRUE(platform::FileSystem::deleteFile(kUser2));
    EXPECT_EQ(pool()->save(), 26);
    EXPECT_EQ(pool()->save(), 26) << "nothing changed since, but the text is still not written";
    // Copies made anew from the image hold the text: nothing is left to write.
    pool()->restartBackup();
    const std::uint32_t recreated = newestSequence();
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), recreated);
    restartPools(true);
    EXPECT_EQ(text(913), "JOB_A");
}

TEST_F(SystemPoolTest, TheLocksArePowerLossProofOtherValuesWaitForTheTimer)
{
    ASSERT_TRUE(pool()->init());
    // A wrong PIN counted, a new tolerance PIN in its protected form, and a target height; then the power
    // goes, no save runs.
    double pin = 0.0;
    ASSERT_EQ(CTeskInterface::GetInstance()->protectPinCode(123456, pin), 0);
    ASSERT_EQ(pool()->setSysValue(916, 2.0, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->setSysValue(1244, pin, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->setSysValue(87, 1.6, false, kRelationCurrent), 0);
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(916), 2.0);
    EXPECT_EQ(CTeskInterface::GetInstance()->matchPinCode(value(1244), 123456), pin_code::kRight);
    EXPECT_DOUBLE_EQ(value(87), 0.0);
}

TEST_F(SystemPoolTest, LoadingNeverSetsTheClock)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(pool()->setSysValue(560, 1.0, false, kRelationCurrent), 0);
    captureCategory("SPLMgr");
    restartPools(true);
    EXPECT_EQ(platform::Clock::localTime().hour, 1) << "the set time is kept; loading writes no clock";
    for (const std::string& line : capturedLines()) {
        EXPECT_EQ(line.find("clock"), std::string::npos) << line;
    }
}

TEST_F(SystemPoolTest, CorruptedCopyOnDiskLosesNothingOfTheOtherCopy)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(130, 3), 0);
    ASSERT_EQ(CPLMgr::getInstance()->save(), 0);     // status copy 2
    ASSERT_EQ(pool()->setSysValue(59, 0.5, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->save(), 0);                     // system copy 2
    ASSERT_EQ(CPLMgr::getInstance()->setStatus(130, 7), 0);
    ASSERT_EQ(CPLMgr::getInstance()->save(), 0);     // status copy 1, the newer
    ASSERT_EQ(pool()->setSysValue(59, 0.75, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->save(), 0);                     // system copy 1, the newer

    for (const wchar_t* copy : {L"\\Internal Memory\\System\\CPLUSER1.conf", kUser1}) {
        std::string bytes = readHostFile(copy);
        bytes[100] ^= 0x01;
        ASSERT_TRUE(platform::FileSystem::writeFile(copy, bytes));
    }
    restartPools(true);
    std::int16_t reflector = 0;
    ASSERT_EQ(CPLMgr::getInstance()->getStatus(130, reflector), 0);
    EXPECT_EQ(reflector, 3);
    EXPECT_DOUBLE_EQ(value(59), 0.5);
    // The next saves go on alternating and overwrite the damaged copy first.
    ASSERT_EQ(pool()->setSysValue(59, 0.125, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->save(), 0);
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(59), 0.125);
}

TEST_F(SystemPoolTest, PoolUpdateAppliesWholeRecordsOnce)
{
    ASSERT_TRUE(pool()->init());
    ASSERT_EQ(pool()->save(), 0);
    std::uint8_t block[2048] = {};
    const std::uint32_t pending = SPLMgrC::kUpdatePending;
    std::memcpy(block, &pending, 4);
    ASSERT_TRUE(SystemUtilityC::getInstance()->writeDataFlash(block, sizeof block, 0));
    // 70 bytes: two records and six stray bytes.
    const std::string update = record(59, 4, "0.375") + record(913, 0, "UPDATED") + std::string(6, 'z');
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Windows\\POOLUPDATE.upd", update));
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(59), 0.375);
    EXPECT_EQ(text(913), "UPDATED");
    ASSERT_TRUE(SystemUtilityC::getInstance()->readDataFlash(block, sizeof block, 0));
    EXPECT_EQ(u32At(std::string(reinterpret_cast<char*>(block), 4), 0), SPLMgrC::kUpdateDone);

    ASSERT_EQ(pool()->setSysValue(59, 0.5, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->save(), 0);
    restartPools(true); // the update is done: it is not applied again
    EXPECT_DOUBLE_EQ(value(59), 0.5);
}

TEST_F(SystemPoolTest, PoolUpdateIgnoresShortFilesAndLeavesUnreadableCopies)
{
    ASSERT_TRUE(pool()->init());
    std::uint8_t block[2048] = {};
    const std::uint32_t pending = SPLMgrC::kUpdatePending;
    std::memcpy(block, &pending, 4);
    ASSERT_TRUE(SystemUtilityC::getInstance()->writeDataFlash(block, sizeof block, 0));
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Windows\\POOLUPDATE.upd", record(59, 4, "0.375").substr(0, 31)));
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(59), 0.0);
    ASSERT_TRUE(SystemUtilityC::getInstance()->readDataFlash(block, sizeof block, 0));
    EXPECT_EQ(u32At(std::string(reinterpret_cast<char*>(block), 4), 0), SPLMgrC::kUpdatePending);

    // A truncated copy is not rewritten; the good one is updated and loaded.
    std::string truncated = readHostFile(kUser2).substr(0, 1000);
    ASSERT_TRUE(platform::FileSystem::writeFile(kUser2, truncated));
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Windows\\POOLUPDATE.upd", record(59, 4, "0.375")));
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(59), 0.375);
    EXPECT_EQ(readHostFile(kUser2).size(), 1000u);
}

TEST_F(SystemPoolTest, RecordTextsAreReadWithinTheirFields)
{
    // A default whose text field of id 59 is filled to the last byte, no terminator.
    std::string image = readHostFile(L"\\Windows\\SPLDEFAULT.conf");
    ASSERT_EQ(image.size(), kImage);
    for (std::size_t index = 0; index < SPLMgrC::kUserItemRecords; ++index) {
        SPLMgrC::PoolRecord r;
        std::memcpy(&r, image.data() + index * 32, 32);
        if (r.id == 59) {
            std::memcpy(r.text, "12345678901234567890", 20);
            std::memcpy(image.data() + index * 32, &r, 32);
        }
        if (r.id == 41) {
            std::memset(r.text, 'T', 20);
            std::memcpy(image.data() + index * 32, &r, 32);
        }
    }
    sealImage(image, 32);
    ASSERT_TRUE(platform::FileSystem::writeFile(L"\\Windows\\SPLDEFAULT.conf", image));
    ASSERT_TRUE(pool()->init());
    EXPECT_DOUBLE_EQ(value(59), 12345678901234567890.0);
    EXPECT_EQ(text(41), ""); // too long for the item: it keeps its empty text
}

} // namespace

namespace {

TEST_F(SystemPoolTest, ConcurrentSettersAndSavesKeepTheLastValues)
{
    ASSERT_TRUE(pool()->init());
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 3; ++thread) {
        writers.emplace_back([thread] {
            char name[SplItemC::kTextBufferBytes] = {};
            for (int round = 0; round < 200; ++round) {
                SPLMgrC::getInstance()->setSysValue(static_cast<std::uint16_t>(420 + thread), round, false,
                                                    kRelationCurrent);
                std::snprintf(name, sizeof name, "T%d-%d", thread, round);
                SPLMgrC::getInstance()->setSysAscii(static_cast<std::uint16_t>(1100 + thread), name);
                SPLMgrC::getInstance()->getSysAscii(1101, name);
            }
        });
    }
    std::thread saver([] {
        for (int round = 0; round < 30; ++round) {
            SPLMgrC::getInstance()->save();
        }
    });
    for (std::thread& writer : writers) {
        writer.join();
    }
    saver.join();
    EXPECT_EQ(pool()->save(), 0);
    restartPools(true);
    for (int thread = 0; thread < 3; ++thread) {
        EXPECT_DOUBLE_EQ(value(static_cast<std::uint16_t>(420 + thread)), 199.0);
        EXPECT_EQ(text(static_cast<std::uint16_t>(1100 + thread)), "T" + std::to_string(thread) + "-199");
    }
}

// A backup's parameter file, as the export writes it, brings back the
// surveyor's values it holds and leaves the instrument's own state; a file
// that fails any check changes nothing.
TEST_F(SystemPoolTest, AnExportedImageBringsBackTheSurveyorsValuesOnlyWhenWhole)
{
    ASSERT_TRUE(pool()->init());
    const wchar_t* backup = L"\\Internal Memory\\C_000000.conf";
    ASSERT_EQ(pool()->setSysValue(systemValue::targetHeight, 1.234, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->setSysAscii(systemText::currentJob, "SITE"), 0);
    ASSERT_EQ(pool()->setSysValue(systemValue::pinFailures, 1.0, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->setSysValue(systemValue::measurementCounter, 10.0, false, kRelationCurrent), 0);
    // A value that holds no value, saved as "inf".
    ASSERT_EQ(pool()->setSysValue(systemValue::stationEast, HUGE_VAL, false, kRelationCurrent), 0);
    ASSERT_EQ(pool()->exportUserImage(backup), 0);
    const std::string exported = readHostFile(backup);
    ASSERT_EQ(exported.size(), kImage);
    // Since the backup: other values, a lock state and a count that go on.
    const auto change = [&] {
        ASSERT_EQ(pool()->setSysValue(systemValue::targetHeight, 2.75, false, kRelationCurrent), 0);
        ASSERT_EQ(pool()->setSysAscii(systemText::currentJob, "OTHER"), 0);
        ASSERT_EQ(pool()->setSysValue(systemValue::pinFailures, 2.0, false, kRelationCurrent), 0);
        ASSERT_EQ(pool()->setSysValue(systemValue::measurementCounter, 12.0, false, kRelationCurrent), 0);
        ASSERT_EQ(pool()->setSysValue(systemValue::stationEast, 5.0, false, kRelationCurrent), 0);
        ASSERT_EQ(pool()->save(), 0);
    };
    change();

    // Damaged or foreign files: nothing taken, not even the records before the fault.
    std::string flipped = exported;
    flipped[40] ^= 1;
    std::string badNumber = exported;
    {
        // The target height's record with a text that is no number, the checksum made right again.
        for (std::size_t at = 0; at + 32 <= kImage - 32; at += 32) {
            SPLMgrC::PoolRecord r;
            std::memcpy(&r, badNumber.data() + at, sizeof r);
            if (r.id == systemValue::targetHeight) {
                std::strcpy(r.text, "1.2x");
                std::memcpy(badNumber.data() + at, &r, sizeof r);
            }
        }
        std::uint32_t crc = 0;
        SystemUtilityC::crc32(badNumber.data(), kImage - 32, crc);
        std::memcpy(badNumber.data() + kImage - 32, &crc, 4);
    }
    const struct {
        const char* what;
        std::string bytes;
        short result;
    } refused[] = {
        {"a byte changed", flipped, SPLMgrC::kImportUnreadable},
        {"one byte short", exported.substr(0, kImage - 1), SPLMgrC::kImportUnreadable},
        {"one byte more", exported + "x", SPLMgrC::kImportUnreadable},
        {"a value that is no number", badNumber, SPLMgrC::kImportForeign},
        {"a sealed image of nothing", sealedImage(""), SPLMgrC::kImportForeign},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::FileSystem::writeFile(backup, c.bytes));
        EXPECT_EQ(pool()->importUserImage(backup, true), c.result);
        EXPECT_DOUBLE_EQ(value(systemValue::targetHeight), 2.75);
        EXPECT_EQ(text(systemText::currentJob), "OTHER");
    }
    EXPECT_EQ(pool()->importUserImage(L"\\Internal Memory\\none.conf", true), SPLMgrC::kImportUnreadable);

    // The whole file: checked alone it changes nothing; taken, the surveyor's values come back and reach the
    // user copies with the next save, while the lock's count and the measurement counter stay.
    ASSERT_TRUE(platform::FileSystem::writeFile(backup, exported));
    EXPECT_EQ(pool()->importUserImage(backup, false), 0);
    EXPECT_DOUBLE_EQ(value(systemValue::targetHeight), 2.75);
    EXPECT_EQ(pool()->importUserImage(backup, true), 0);
    EXPECT_DOUBLE_EQ(value(systemValue::targetHeight), 1.234);
    EXPECT_EQ(text(systemText::currentJob), "SITE");
    EXPECT_DOUBLE_EQ(value(systemValue::pinFailures), 2.0);
    EXPECT_DOUBLE_EQ(value(systemValue::measurementCounter), 12.0);
    EXPECT_EQ(value(systemValue::stationEast), HUGE_VAL);
    EXPECT_EQ(pool()->save(), 0);
    restartPools(true);
    EXPECT_DOUBLE_EQ(value(systemValue::targetHeight), 1.234);
    EXPECT_EQ(text(systemText::currentJob), "SITE");
}

} // namespace
