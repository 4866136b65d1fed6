/*
 * Checks the status pool by writing values by id through setStatus and reading them back from
 * memory, from the bytes of the two user copies, or after a pool restart. The pool is one shared
 * instance, so the fixture loads it before a test body runs. A value has to pass through save() to
 * outlive restartPools, which is why the persistence tests save first and read afterwards. Effects
 * beyond the table are checked where they land: the registry, the display and the log of the
 * simulated board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "KLVMgrCTestFixture.h"
#include "PoolTestRoot.h"
#include "platform/Registry.h"
#include "services/CPLMgr.h"

namespace {

// Saves alternate between these two copies. The first save after the fixture's load goes to the
// second copy and the next one to the first, so a test that reads a copy directly must count the
// saves before it.
const wchar_t* const kUser1 = L"\\Internal Memory\\System\\CPLUSER1.conf";
const wchar_t* const kUser2 = L"\\Internal Memory\\System\\CPLUSER2.conf";

class StatusPoolTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because load() works on the files it prepares. The
        // expected answer is 1 here, while save() and setStatus() report success with 0. A failed
        // assertion in SetUp keeps the test body from running.
        PoolRootTest::SetUp();
        ASSERT_EQ(pool()->load(), 1);
    }

    static CPLMgr* pool() { return CPLMgr::getInstance(); }

    static std::int16_t status(std::uint16_t id)
    {
        // The start value differs from the values the tests expect, so a read that leaves it
        // untouched shows up in the caller's comparison too.
        std::int16_t value = -999;
        EXPECT_EQ(pool()->getStatus(id, value), 0) << id;
        return value;
    }

    // The value of an id as the newest user copy holds it.
    std::int16_t storedValue(const wchar_t* copy, std::uint16_t id)
    {
        const std::string bytes = readHostFile(copy);
        std::int16_t value = 0;
        // An entry takes 8 bytes and its value is the 16-bit number at offset 4, so id 130 is read
        // at 130 * 8 + 4 = 1044. The caller names the copy, which must exist and reach past those
        // two bytes.
        std::memcpy(&value, bytes.data() + id * 8 + 4, 2);
        return value;
    }

    // The sequence number lies in the trailer, slot 1000, at the same offset within the slot: 1000
    // * 8 + 4 = 8004.
    std::uint32_t sequenceOf(const wchar_t* copy) { return u32At(readHostFile(copy), 8004); }
    // Taking the higher number spares the caller from knowing which copy the last save went to.
    std::uint32_t newestSequence() { return std::max(sequenceOf(kUser1), sequenceOf(kUser2)); }
};

TEST_F(StatusPoolTest, LoadsDefaultsAndResetsRuntimeValues)
{
    EXPECT_EQ(status(30), 1);
    EXPECT_EQ(status(90), 10);
    EXPECT_EQ(status(812), 8);
    EXPECT_EQ(status(135), 2);
    EXPECT_EQ(status(324), 1);
    // A missing registry entry fails the comparison instead of dereferencing an optional without a
    // value.
    EXPECT_EQ(platform::Registry::getString(L"Time Zones", L"").value_or(L""), L"China Standard Time");
    EXPECT_TRUE(platform::FileSystem::exists(kUser1));
    EXPECT_TRUE(platform::FileSystem::exists(kUser2));
}

TEST_F(StatusPoolTest, DefaultsDefineEveryStatusTheServicesRead)
{
    // The list is kept by hand, so an id that a service starts to read is covered only once it is
    // added here.
    const std::uint16_t ids[] = {30, 32, 33, 34, 36, 37, 40, 41, 42, 43, 50, 51, 55, 70, 72, 80, 81, 82, 83,
                                 90, 91, 95, 102, 105, 121, 122, 130, 135, 160, 161, 167, 168, 170, 171,
                                 173, 174, 176, 178, 179, 188, 204, 206, 207, 208, 209, 215, 216, 217, 220,
                                 223, 224, 226, 227, 229, 250, 300, 302, 307, 324, 810, 811, 812};
    for (std::uint16_t id : ids) {
        std::uint16_t limit = 0;
        bool defined = false;
        bool writable = false;
        bool locked = false;
        EXPECT_EQ(pool()->getStatusInfo(id, limit, defined, writable, locked), 0);
        EXPECT_TRUE(defined) << id;
    }
}

TEST_F(StatusPoolTest, SetStatusKeepsToLimitFlagsAndTable)
{
    struct Case {
        std::uint16_t id;
        std::int16_t value;
        short result;
    };
    // The cases run in order on the same pool and their effects stay. The first leaves 3 in id 40,
    // so the refused 4 after it must still read back as 3.
    const Case cases[] = {
        {40, 3, 0},     // equal to the limit
        {40, 4, 3},     // limit + 1
        {135, 7, 0},    // accepted and ignored
        {999, 1, 3},    // not writable (undefined)
        {1000, 0, 3},   // the trailer slot
        {1001, 0, 3},
        {65535, 0, 3},
        {70, 0, 3},     // refused by its hook
        {102, 2, 2},    // refused by its hook
        {105, 7, 2},
    };
    for (const Case& c : cases) {
        std::int16_t before = 0;
        // The result is ignored on purpose, since ids such as 999 and 1000 cannot be read.
        pool()->getStatus(c.id, before);
        EXPECT_EQ(pool()->setStatus(c.id, c.value), c.result) << c.id << " " << c.value;
        std::int16_t after = 0;
        const short read = pool()->getStatus(c.id, after);
        // Id 135 answers 0 yet keeps its value, so it is compared with the earlier reading like
        // the refused writes. Ids whose read fails are left out of both comparisons.
        if (c.result == 0 && c.id != 135) {
            EXPECT_EQ(after, c.value) << c.id;
        } else if (read == 0) {
            EXPECT_EQ(after, before) << c.id;
        }
    }
    std::int16_t value = 0;
    EXPECT_EQ(pool()->getStatus(1000, value), 3);
    EXPECT_EQ(pool()->getStatus(999, value), 3);
    std::uint16_t limit = 0;
    // The flag starts as true, so reading false proves that the refused call cleared it.
    bool defined = true;
    bool writable = true;
    bool locked = true;
    EXPECT_EQ(pool()->getStatusInfo(4000, limit, defined, writable, locked), 3);
    EXPECT_FALSE(defined);
}

TEST_F(StatusPoolTest, OtherTargetKindKeepsEveryReflectorType)
{
    // The EDM target switch swaps the reflector type with the one remembered for the other kind: a
    // type refused there came back as another prism, with another constant in every distance.
    for (std::int16_t type = 0; type <= 8; ++type) {
        EXPECT_EQ(pool()->setStatus(130, type), 0) << type;
        EXPECT_EQ(pool()->setStatus(207, type), 0) << type;
        EXPECT_EQ(status(207), type);
    }
}

TEST_F(StatusPoolTest, DisplayHooksDriveTheDisplay)
{
    EXPECT_EQ(pool()->setStatus(32, 70), 0);
    // The level is a tenth of the status value: 70 gives 7.
    EXPECT_EQ(platform::DisplaySink::level(), 7);
    EXPECT_EQ(pool()->setStatus(33, 0), 0);
    EXPECT_FALSE(platform::DisplaySink::isOn());
    EXPECT_EQ(pool()->setStatus(33, 100), 0);
    EXPECT_TRUE(platform::DisplaySink::isOn());
}

TEST_F(StatusPoolTest, SavesOnlyChangesAndTheLastOfSeveralWrites)
{
    const std::uint32_t start = newestSequence();
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), start); // nothing changed, nothing written
    EXPECT_EQ(pool()->setStatus(30, 1), 0); // the same value
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), start);
    // The default of id 30 is 1, so the series has to end on 0 to leave a real change. Five writes
    // then cost one save and raise the sequence by one.
    for (std::int16_t value : {0, 1, 0, 1, 0}) {
        EXPECT_EQ(pool()->setStatus(30, value), 0);
    }
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(newestSequence(), start + 1);
    restartPools(false);
    EXPECT_EQ(status(30), 0);
}

TEST_F(StatusPoolTest, BatteryLevelNeverReachesTheFiles)
{
    EXPECT_EQ(pool()->setStatus(90, 3), 0);
    // This second change gives save() something to write, so the 10 found for id 90 comes from a
    // save made while memory held 3.
    EXPECT_EQ(pool()->setStatus(130, 2), 0);
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(storedValue(kUser2, 90), 10);
    restartPools(false);
    EXPECT_EQ(status(90), 10);
    EXPECT_EQ(status(130), 2);
}

TEST_F(StatusPoolTest, UnitOverrideIsNotSavedAndRestoreBringsBackTheUnits)
{
    ASSERT_EQ(pool()->setStatus(40, 1), 0);
    ASSERT_EQ(pool()->setStatus(810, 1), 0);
    ASSERT_EQ(pool()->setStatus(811, 3), 0);
    ASSERT_EQ(pool()->save(), 0);
    // Setting 812 starts the override, so it must follow the save that stores the units to return
    // to.
    ASSERT_EQ(pool()->setStatus(812, 5), 0);
    EXPECT_TRUE(pool()->unitOverrideActive());
    EXPECT_EQ(pool()->setStatus(40, 3), 0);
    EXPECT_EQ(status(40), 3);
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(storedValue(kUser1, 40), 1); // the override value stayed in memory

    pool()->restoreUnits();
    EXPECT_FALSE(pool()->unitOverrideActive());
    EXPECT_EQ(status(812), 8);
    EXPECT_EQ(status(40), 1);
    EXPECT_EQ(status(50), 3);
    EXPECT_EQ(status(55), 5);
}

TEST_F(StatusPoolTest, FailedSaveReportsKeepsTheValueAndTheNextSaveWritesIt)
{
    ASSERT_EQ(pool()->setStatus(130, 3), 0);
    // A save does not recreate a missing copy, so deleting the one whose turn it is makes the save
    // fail with 26.
    ASSERT_TRUE(platform::FileSystem::deleteFile(kUser2));
    EXPECT_EQ(pool()->save(), 26);
    EXPECT_EQ(status(130), 3);
    // Nothing changed since, yet the value is not on the flash: the next save writes it, to the other copy.
    EXPECT_EQ(pool()->save(), 0);
    EXPECT_EQ(storedValue(kUser1, 130), 3);
    // With no copy left to write, every save answers failed, not only the first after the change.
    ASSERT_EQ(pool()->setStatus(130, 4), 0);
    ASSERT_TRUE(platform::FileSystem::deleteFile(kUser1));
    EXPECT_EQ(pool()->save(), 26);
    EXPECT_EQ(pool()->save(), 26);
}

TEST_F(StatusPoolTest, StopAndRestartBackupReplaceTheUserCopies)
{
    pool()->stopBackup();
    EXPECT_FALSE(platform::FileSystem::exists(kUser1));
    ASSERT_EQ(pool()->setStatus(130, 7), 0);
    EXPECT_EQ(pool()->save(), 0); // disabled: nothing written
    EXPECT_FALSE(platform::FileSystem::exists(kUser1));
    // The change to 130 was made while the backup was disabled and is still only in memory. It has
    // to reach the new copies for the restart below to find 7.
    pool()->restartBackup();
    EXPECT_TRUE(platform::FileSystem::exists(kUser1));
    EXPECT_EQ(pool()->save(), 0);
    restartPools(false);
    EXPECT_EQ(status(130), 7);
}

TEST_F(StatusPoolTest, DeviceErrorsByDevice)
{
    // Starting from 1 shows that the call itself writes the 0 of a device without an error.
    std::uint16_t code = 1;
    EXPECT_EQ(pool()->getDeviceError(2, code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pool()->setDeviceError(2, 50), 0);
    EXPECT_EQ(pool()->getDeviceError(2, code), 0);
    EXPECT_EQ(code, 50);
    EXPECT_EQ(pool()->setDeviceError(5, 1), 2);
    EXPECT_EQ(pool()->getDeviceError(5, code), 2);
}

TEST_F(StatusPoolTest, ConcurrentWritesAndSavesLoseNothing)
{
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 4; ++thread) {
        writers.emplace_back([thread] {
            for (int round = 0; round < 200; ++round) {
                // Threads 0 and 2 share id 208, threads 1 and 3 share 209, and all four write 226,
                // so the writers collide with each other as well as with the saver.
                CPLMgr::getInstance()->setStatus(static_cast<std::uint16_t>(208 + thread % 2), static_cast<std::int16_t>(round));
                CPLMgr::getInstance()->setStatus(226, static_cast<std::int16_t>(round % 200));
                std::int16_t value = 0;
                CPLMgr::getInstance()->getStatus(40, value);
            }
        });
    }
    std::thread saver([] {
        for (int round = 0; round < 50; ++round) {
            CPLMgr::getInstance()->save();
        }
    });
    // All threads are joined before the final write, since a late writer could replace the 42. It
    // also comes before the first ASSERT, because returning with a joinable std::thread would end
    // the program.
    for (std::thread& writer : writers) {
        writer.join();
    }
    saver.join();
    ASSERT_EQ(pool()->setStatus(226, 42), 0);
    EXPECT_EQ(pool()->save(), 0);
    restartPools(false);
    EXPECT_EQ(status(226), 42);
}

using StatusPoolHookTest = DeviceChainTest;

TEST_F(StatusPoolHookTest, PlummetHooksSendBoardCommands)
{
    // The pump and the board are started before the first write, as an accepted write to 102 or
    // 105 sends a command to the board.
    startPump();
    startBoard();
    EXPECT_EQ(CPLMgr::getInstance()->setStatus(102, 1), 0);
    EXPECT_EQ(CPLMgr::getInstance()->setStatus(105, 65), 0);
    EXPECT_EQ(CPLMgr::getInstance()->setStatus(105, 15), 0);
    EXPECT_EQ(CPLMgr::getInstance()->setStatus(105, 64), 2);
    // Three accepted writes make three commands, two LP:1 and one LP:3. The refused 64 adds none
    // and leaves the level at 15.
    EXPECT_TRUE(instrument->boardLog().waitFor("LP:1\r\n", 2, 5000));
    EXPECT_EQ(instrument->boardLog().count("LP:3\r\n"), 1u);
    std::int16_t level = 0;
    ASSERT_EQ(CPLMgr::getInstance()->getStatus(105, level), 0);
    EXPECT_EQ(level, 15);
}

} // namespace
