/*
 * Runs FSMgrC against a simulated file system, checking the result codes of its file and folder
 * calls together with what they leave on disk. The fixture gives each test a fresh root, an
 * internal memory folder and no removable drive, and the manager is a singleton recreated each
 * time. Code 0 is success; 2 and 26 are the two failures, and which one appears depends on the
 * call. The last test replaces the battery device to observe a reboot request.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "FSMgrCTestRoot.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/FSMgrC.h"

namespace {

// Builds on FreshRootTest, whose SetUp has to run first: the internal memory folder is created
// inside the root it prepares.
class FSMgrTest : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        manager = FSMgrC::getInstance();
        // Both memories are in use at the start; tests that need internal-only mode switch it on
        // themselves.
        manager->setInternalOnly(0);
        platform::FileSystem::createDirectory(L"\\Internal Memory");
    }
    void TearDown() override
    {
        FSMgrC::destroyInstance();
        // The removable drive is global state outside the manager, so it is withdrawn here for the
        // next test.
        platform::FileSystem::setRemovablePresent(false);
        FreshRootTest::TearDown();
    }
    FSMgrC* manager = nullptr;
};

} // namespace

TEST_F(FSMgrTest, FixedPathsAndInternalOnlyMode)
{
    EXPECT_STREQ(manager->getRootPath(), L"\\");
    EXPECT_STREQ(manager->getDatabasePath(), L"\\Internal Memory\\DB");
    EXPECT_STREQ(manager->getLanguagePath(), L"\\Internal Memory\\System");
    EXPECT_STREQ(manager->getRemovableMemoryPath(), L"\\Hard Disk");
    manager->setInternalOnly(1);
    // In internal-only mode the removable path leads to internal memory, so callers can go on
    // using it without a drive.
    EXPECT_STREQ(manager->getRemovableMemoryPath(), L"\\Internal Memory");
    EXPECT_EQ(manager->isInternalOnly(), 1u);
}

// Creating a folder twice succeeds both times, so callers need not check first. A plain file of
// that name or a path without a leading backslash gives 26.
TEST_F(FSMgrTest, MakeDirAcceptsAnExistingFolder)
{
    EXPECT_EQ(manager->makeDir(L"\\Internal Memory\\DB"), 0);
    EXPECT_EQ(manager->makeDir(L"\\Internal Memory\\DB"), 0);
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Internal Memory\\DB"));
    writeHostFile(L"\\Internal Memory\\plain", "x");
    EXPECT_EQ(manager->makeDir(L"\\Internal Memory\\plain"), 26);
    EXPECT_EQ(manager->makeDir(L"relative"), 26);
}

// Names match regardless of case. A name that is not found in an existing folder gives 26, while a
// missing folder or an overlong name or path gives 2.
TEST_F(FSMgrTest, FileExistChecksItsArguments)
{
    writeHostFile(L"\\Internal Memory\\Job1.db", "db");
    EXPECT_EQ(manager->fileExist(L"\\Internal Memory", L"Job1.db"), 0);
    EXPECT_EQ(manager->fileExist(L"\\Internal Memory", L"JOB1.DB"), 0);
    EXPECT_EQ(manager->fileExist(L"\\Internal Memory", L"Job2.db"), 26);
    EXPECT_EQ(manager->fileExist(L"\\Missing", L"Job1.db"), 2);
    EXPECT_EQ(manager->fileExist(L"\\Internal Memory", std::wstring(256, L'n').c_str()), 2);
    // The prefix "\Internal Memory\" has 17 characters, so 242 more bring the folder path to
    // exactly 259, before a separator and file name are added.
    const std::wstring deep = L"\\Internal Memory\\" + std::wstring(259 - 17, L'd');
    ASSERT_EQ(deep.size(), 259u);
    EXPECT_EQ(manager->fileExist(deep.c_str(), L"a"), 2);
}

TEST_F(FSMgrTest, CopyFileReportsAFailedCopy)
{
    writeHostFile(L"\\Internal Memory\\a.txt", "alpha");
    EXPECT_EQ(manager->copyFile(L"\\Internal Memory\\a.txt", L"\\Internal Memory\\b.txt", true), 0);
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\b.txt"), std::optional<std::string>("alpha"));
    // The third argument set to true forbids overwriting, so the second copy onto b.txt fails.
    EXPECT_EQ(manager->copyFile(L"\\Internal Memory\\a.txt", L"\\Internal Memory\\b.txt", true), 26);
    EXPECT_EQ(manager->copyFile(L"\\Internal Memory\\none.txt", L"\\Internal Memory\\c.txt", false), 26);
    // A copy from a missing source must not leave an empty target behind.
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\c.txt"));
}

TEST_F(FSMgrTest, FileSizeAndPathPatterns)
{
    writeHostFile(L"\\Internal Memory\\System\\CPLUSER1.conf", std::string(12800, 'p'));
    std::uint32_t size = 7;
    EXPECT_EQ(manager->fileSize(L"\\Internal Memory\\System\\CPLUSER1.conf", size), 0);
    EXPECT_EQ(size, 12800u);
    EXPECT_EQ(manager->fileSize(L"\\Internal Memory\\System\\none", size), 2);
    // A failed query sets the size to 0 instead of keeping the 12800 from the call before.
    EXPECT_EQ(size, 0u);
    // A folder: the files below it, in its sub-folders too.
    writeHostFile(L"\\Internal Memory\\System\\Sub\\a.lay", std::string(100, 'a'));
    EXPECT_EQ(manager->fileSize(L"\\Internal Memory\\System", size), 0);
    // 12800 for the file at the top plus 100 for the one in Sub.
    EXPECT_EQ(size, 12900u);
    // The last part of the path may hold a wildcard; one matching file is enough.
    EXPECT_EQ(manager->pathExists(L"\\Internal Memory\\System\\CPL*.conf"), 0);
    EXPECT_EQ(manager->pathExists(L"\\Internal Memory\\System\\SPL*.conf"), 26);
}

TEST_F(FSMgrTest, DeleteFileHonoursReadOnlyUnlessForced)
{
    writeHostFile(L"\\Internal Memory\\locked.txt", "x");
    ASSERT_TRUE(platform::FileSystem::setAttributes(L"\\Internal Memory\\locked.txt", platform::kAttributeReadOnly));
    EXPECT_EQ(manager->deleteFile(L"\\Internal Memory\\locked.txt", false), 26);
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Internal Memory\\locked.txt"));
    EXPECT_EQ(manager->deleteFile(L"\\Internal Memory\\locked.txt", true), 0);
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\locked.txt"));
    // For a file that is already gone the two modes differ: forced deletion answers 2, plain
    // deletion 26.
    EXPECT_EQ(manager->deleteFile(L"\\Internal Memory\\locked.txt", true), 2);
    EXPECT_EQ(manager->deleteFile(L"\\Internal Memory\\locked.txt", false), 26);
}

// The read-only file two levels down must not stop the removal. With true the emptied top folder
// stays; with false it goes as well.
TEST_F(FSMgrTest, RemoveDirectoryEmptiesTreeAndKeepsTopWhenAsked)
{
    writeHostFile(L"\\Internal Memory\\Tree\\a.txt", "a");
    writeHostFile(L"\\Internal Memory\\Tree\\Sub\\b.txt", "b");
    writeHostFile(L"\\Internal Memory\\Tree\\Sub\\Deeper\\c.txt", "c");
    ASSERT_TRUE(platform::FileSystem::setAttributes(L"\\Internal Memory\\Tree\\Sub\\b.txt", platform::kAttributeReadOnly));

    EXPECT_EQ(manager->removeDirectory(L"\\Internal Memory\\Tree", true), 0);
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Internal Memory\\Tree"));
    EXPECT_TRUE(platform::FileSystem::find(L"\\Internal Memory\\Tree\\*").empty());

    writeHostFile(L"\\Internal Memory\\Tree\\d.txt", "d");
    EXPECT_EQ(manager->removeDirectory(L"\\Internal Memory\\Tree", false), 0);
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\Tree"));

    EXPECT_EQ(manager->removeDirectory(L"\\Internal Memory\\Tree", false), 2);
    // One backslash and 258 letters make a path of 259 characters, which is refused with 2.
    const std::wstring tooLong = L"\\" + std::wstring(258, L'x');
    EXPECT_EQ(manager->removeDirectory(tooLong.c_str(), false), 2);
}

TEST_F(FSMgrTest, ExternalMemoryFolders)
{
    // Without a drive the check fails, but internal-only mode makes it pass because no drive is
    // needed then. With a drive present, Jobs and System exist on it after the call.
    EXPECT_EQ(manager->hasExtMemFolder(), 26);
    manager->setInternalOnly(1);
    EXPECT_EQ(manager->hasExtMemFolder(), 0);
    manager->setInternalOnly(0);
    platform::FileSystem::setRemovablePresent(true);
    EXPECT_EQ(manager->hasExtMemFolder(), 0);
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Hard Disk\\Jobs"));
    EXPECT_TRUE(platform::FileSystem::isDirectory(L"\\Hard Disk\\System"));
}

// Reboot is a single control call to BAT1:. A device that is absent and one that rejects the call
// give the same 29959, so callers cannot tell the two apart.
TEST_F(FSMgrTest, RebootNeedsTheBatteryDevice)
{
    EXPECT_EQ(manager->reboot(), 29959);
    auto battery = std::make_shared<platform::RecordingDevice>();
    platform::Devices::install(L"BAT1:", battery);
    EXPECT_EQ(manager->reboot(), 0);
    // Asserted, not just expected, because the next line reads the first recorded call.
    ASSERT_EQ(battery->calls().size(), 1u);
    EXPECT_EQ(battery->calls()[0].code, 0x1012010u);
    battery->setHandler([](std::uint32_t, const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t,
                           std::size_t*) { return false; });
    EXPECT_EQ(manager->reboot(), 29959);
}
