// The host's parts that touch the platform: the root it prepares, the stick
// and the serial far ends that a script plays.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/InstrumentRoot.h"
#include "host/SerialChannels.h"
#include "host/UsbStick.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Serial.h"

namespace {

namespace fs = std::filesystem;

// An existing file is truncated and written in place, so it keeps its inode, which the tests of
// replaced files rely on. The stream is a temporary that closes at the end of the statement, so
// the text is in the file before the caller goes on.
void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that can't be opened reads as an empty string, so comparing it with the expected text
// fails without a separate check for existence.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The callers dereference the result at once, so the text must be a valid pattern; the compile
// error is dropped. The temporary pointer lives until the call it is passed to has returned.
std::shared_ptr<const host::LinePattern> pattern(const char* text)
{
    std::string error;
    return host::LinePattern::compile(text, error);
}

// Gives each test a fresh folder with the file system's root inside it. The root, the registry and
// the port bindings are reached through static calls and outlive a test object, so they are set
// anew before a test or released after it.
class HostParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the unique name over the six X's in place, so it needs a mutable string,
        // and folder_ can be taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "station-hostparts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        platform::FileSystem::setRoot(folder_ / "root");
        platform::Registry::reload();
    }
    void TearDown() override
    {
        // Without this a port bound by one test would still be bound when the next one starts.
        platform::SerialPorts::unbindAll();
        // With an error code the removal reports a failure instead of throwing out of the
        // teardown.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    fs::path folder_;
};

// The files a build leaves in its folder, each holding the given text.
fs::path writeBuild(const fs::path& build, const std::string& language, const std::string& animation)
{
    // The four settings files have fixed texts; just the language package and the animation vary,
    // as these are the two that a prepared root takes over from a newer build.
    writeFile(build / "defaults" / "CPLDEFAULT.conf", "status defaults");
    writeFile(build / "defaults" / "SPLDEFAULT.conf", "system defaults");
    writeFile(build / "defaults" / "FACTORYDEF.conf", "factory defaults");
    writeFile(build / "defaults" / "SENSORPROPERTY.conf", "sensor defaults");
    writeFile(build / "english.lay", language);
    writeFile(build / "Quillaron_BusyAnim.bmp", animation);
    return build;
}

// Gives paths relative to the folder, sorted because a directory is walked in no particular order.
// Empty directories don't show in the result, and a folder that doesn't exist throws.
std::vector<std::string> namesBelow(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            names.push_back(fs::relative(entry.path(), folder).string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A surveyor's root that an older build prepared: the settings stay, the
// language package and the animation become the running build's.
TEST_F(HostParts, PrepareRootKeepsTheSettingsAndBringsTheBuildsPackage)
{
    const fs::path build = writeBuild(folder_ / "build", "new language", "new animation");
    const fs::path root = folder_ / "chosen root";
    // One of the four settings files is there beforehand and three are missing, so the test sees
    // both the kept one and the ones filled in from the build.
    writeFile(root / "Windows" / "SPLDEFAULT.conf", "the surveyor's settings");
    writeFile(root / "Internal Memory" / "System" / "english.lay", "old language");
    writeFile(root / "Internal Memory" / "System" / "german.lay", "another language");
    writeFile(root / "Application Data" / "Quillaron_BusyAnim.bmp", "old animation");

    std::string error;
    ASSERT_TRUE(host::prepareRoot(&root, host::builtDefaultFiles(build), error)) << error;
    // Preparing also makes the chosen folder the file system's root, in place of the one set by
    // the fixture.
    EXPECT_EQ(platform::FileSystem::root(), root);
    EXPECT_EQ(readFile(root / "Windows" / "CPLDEFAULT.conf"), "status defaults");
    EXPECT_EQ(readFile(root / "Windows" / "SPLDEFAULT.conf"), "the surveyor's settings");
    EXPECT_EQ(readFile(root / "Internal Memory" / "System" / "english.lay"), "new language");
    EXPECT_EQ(readFile(root / "Internal Memory" / "System" / "german.lay"), "another language");
    EXPECT_EQ(readFile(root / "Application Data" / "Quillaron_BusyAnim.bmp"), "new animation");
    // No temporary file is left beside the ones placed.
    const std::vector<std::string> placed = {"Application Data/Quillaron_BusyAnim.bmp",
                                             "Internal Memory/System/english.lay",
                                             "Internal Memory/System/german.lay",
                                             "Windows/CPLDEFAULT.conf",
                                             "Windows/FACTORYDEF.conf",
                                             "Windows/SENSORPROPERTY.conf",
                                             "Windows/SPLDEFAULT.conf"};
    std::vector<std::string> files = namesBelow(root);
    // The registry's file doesn't come from the build, so it is left out of the comparison whether
    // it is there or not. Removing it keeps the others in sorted order.
    files.erase(std::remove(files.begin(), files.end(), "registry.txt"), files.end());
    EXPECT_EQ(files, placed);

    // The same build again rewrites nothing: a running instrument keeps reading the file it opened.
    const fs::path package = root / "Internal Memory" / "System" / "english.lay";
    struct stat before {};
    ASSERT_EQ(::stat(package.c_str(), &before), 0);
    ASSERT_TRUE(host::prepareRoot(&root, host::builtDefaultFiles(build), error)) << error;
    struct stat after {};
    ASSERT_EQ(::stat(package.c_str(), &after), 0);
    // A replaced file is a new one under the old name and has another inode, so an equal number
    // shows that the package was left in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// Files compared by their sizes and then block by block: a package of the
// same size that differs in one byte beyond the first blocks is replaced, one
// that differs in size is replaced, and an equal one is left as it is.
TEST_F(HostParts, PrepareRootComparesThePackageToItsLastByte)
{
    const std::string language(200000, 'L');
    const fs::path build = writeBuild(folder_ / "build", language, "animation");
    const fs::path root = folder_ / "root";
    const fs::path package = root / "Internal Memory" / "System" / "english.lay";
    std::string lateByte = language;
    // The last of the 200000 bytes, at index 199999, is the one that differs; a comparison that
    // stops early would take the two files as equal.
    lateByte[199999] = 'X';
    const struct {
        std::string placed;
        bool replaced;
    } cases[] = {{lateByte, true}, {language + "L", true}, {language.substr(1), true}, {language, false}};
    // The placed sizes are 200000, 200001, 199999 and 200000 bytes. Each round overwrites the
    // package that the round before left.
    for (const auto& [placed, replaced] : cases) {
        writeFile(package, placed);
        // The inode is read after the test's own write and before the root is prepared, so a
        // change can come only from prepareRoot.
        struct stat before {};
        ASSERT_EQ(::stat(package.c_str(), &before), 0);
        std::string error;
        ASSERT_TRUE(host::prepareRoot(&root, host::builtDefaultFiles(build), error)) << error;
        EXPECT_EQ(readFile(package), language) << placed.size();
        struct stat after {};
        ASSERT_EQ(::stat(package.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino != before.st_ino, replaced) << placed.size();
    }
}

TEST_F(HostParts, PrepareRootFromAnIncompleteBuildChangesNothing)
{
    const fs::path build = writeBuild(folder_ / "build", "new language", "new animation");
    // One missing source has to stop the whole preparation before the first file is placed: the
    // old package keeps its text and no settings file appears, although their sources are all
    // there.
    fs::remove(build / "Quillaron_BusyAnim.bmp");
    const fs::path root = folder_ / "root";
    writeFile(root / "Internal Memory" / "System" / "english.lay", "old language");
    std::string error;
    EXPECT_FALSE(host::prepareRoot(&root, host::builtDefaultFiles(build), error));
    EXPECT_NE(error.find("Quillaron_BusyAnim.bmp"), std::string::npos) << error;
    EXPECT_EQ(namesBelow(root), std::vector<std::string>{"Internal Memory/System/english.lay"});
    EXPECT_EQ(readFile(root / "Internal Memory" / "System" / "english.lay"), "old language");
}

TEST_F(HostParts, AStickIsPluggedOnceAndUnpluggedOnceAndEachIsAnnounced)
{
    const std::shared_ptr<platform::MessageQueue> mounts = platform::MessageQueue::open(L"", 292);
    ASSERT_TRUE(mounts);
    // Asked for before the first plug, so that the queue receives the announcements from the
    // start.
    mounts->requestMountNotifications();
    // The next announcement of the stick; other volumes' are passed over.
    const auto announced = [&]() -> std::optional<bool> {
        std::uint8_t record[292];
        std::size_t count = 0;
        // A read that fails ends the search with no value. Each announcement therefore has to be
        // in the queue by the time the plug or unplug call returns.
        while (mounts->read(record, sizeof record, count, 0)) {
            std::wstring name;
            bool attached = false;
            if (platform::MessageQueue::decodeDeviceDetail(record, count, name, attached) && name == L"Hard Disk") {
                return attached;
            }
        }
        return std::nullopt;
    };
    writeFile(folder_ / "content" / "Formats" / "a.fmt", "format");
    std::string error;
    // Neither refused call may announce anything, or the rounds below would read that record in
    // place of their own.
    EXPECT_FALSE(host::unplugUsbStick(error));
    EXPECT_FALSE(host::plugUsbStick(folder_ / "missing", error));
    // The second round shows that unplugging leaves a state from which the stick can be plugged
    // again.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host::plugUsbStick(folder_ / "content", error)) << error;
        EXPECT_TRUE(platform::FileSystem::isRemovablePresent());
        EXPECT_TRUE(platform::FileSystem::exists(L"\\Hard Disk\\Formats\\a.fmt"));
        EXPECT_EQ(announced(), std::optional<bool>(true)) << "round " << round;
        // A second plug is refused without an announcement: the next one read in this round must
        // be that of the unplugging.
        EXPECT_FALSE(host::plugUsbStick(folder_ / "content", error));
        EXPECT_NE(error.find("plugged already"), std::string::npos);
        ASSERT_TRUE(host::unplugUsbStick(error)) << error;
        EXPECT_FALSE(platform::FileSystem::isRemovablePresent());
        EXPECT_EQ(announced(), std::optional<bool>(false)) << "round " << round;
    }
    // Two rounds give four announcements, all read above, so one sent twice would turn up here.
    EXPECT_EQ(announced(), std::nullopt);
}

TEST_F(HostParts, ScriptChannelsSendLinesAndMatchTheReplies)
{
    host::SerialChannels channels;
    // COM4: gets a pipe, whose far end the channels play while the test opens the near end as the
    // program's device. COM3: is only noted as simulated and has no far end for a script to use.
    channels.addPipe(L"COM4:", platform::SerialPorts::bindPipe(L"COM4:"));
    channels.addSimulated(L"COM3:");
    std::unique_ptr<platform::SerialDevice> device = platform::SerialPorts::open(L"COM4:");
    ASSERT_TRUE(device);
    platform::SerialTimeouts timeouts;
    // The reply is shorter than the buffer, so the read ends on the 20 ms gap after the last byte
    // instead of waiting to fill all 64.
    timeouts.readIntervalMs = 20;
    timeouts.readTotalConstantMs = 500;
    device->setTimeouts(timeouts);

    std::string error;
    ASSERT_TRUE(channels.send(L"COM4:", "GET/M/WI11", error)) << error;
    char buffer[64] = {};
    std::size_t count = 0;
    ASSERT_TRUE(device->read(buffer, sizeof buffer, count));
    // The channel adds the carriage return and line feed itself: ten characters sent arrive as
    // twelve.
    EXPECT_EQ(std::string(buffer, count), "GET/M/WI11\r\n");

    const std::string replies = "noise\r\n%R1P,0,0:0,12\r\nlater\r\n";
    ASSERT_TRUE(device->write(replies.data(), replies.size(), count));
    std::vector<std::string> seen;
    EXPECT_TRUE(channels.expect(L"COM4:", *pattern("^%R1P,0,0:0"), 1000, seen, error)) << error;
    // What followed the match stays for the next expect; what came before it is gone.
    EXPECT_TRUE(channels.expect(L"COM4:", *pattern("later"), 100, seen, error));
    EXPECT_FALSE(channels.expect(L"COM4:", *pattern("noise"), 50, seen, error));

    const std::string unmatched = "first\nsecond\r\n";
    ASSERT_TRUE(device->write(unmatched.data(), unmatched.size(), count));
    EXPECT_FALSE(channels.expect(L"COM4:", *pattern("third"), 100, seen, error));
    // Both a bare line feed and a carriage return with line feed end a line, and neither is kept
    // in the text. The list holds the lines of this call alone, though the same vector went
    // through the three calls before.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));

    EXPECT_FALSE(channels.send(L"COM3:", "GE", error));
    EXPECT_NE(error.find("simulated"), std::string::npos);
    // STM1: was never added, which is reported differently from a port that is simulated.
    EXPECT_FALSE(channels.send(L"STM1:", "x", error));
    EXPECT_NE(error.find("not bound"), std::string::npos);
}

TEST_F(HostParts, ALineWithoutEndIsTakenInPieces)
{
    host::SerialChannels channels;
    channels.addPipe(L"STM1:", platform::SerialPorts::bindPipe(L"STM1:"));
    std::unique_ptr<platform::SerialDevice> device = platform::SerialPorts::open(L"STM1:");
    ASSERT_TRUE(device);
    const std::string flood(5000, 'a');
    std::size_t count = 0;
    ASSERT_TRUE(device->write(flood.data(), flood.size(), count));
    std::vector<std::string> seen;
    std::string error;
    EXPECT_FALSE(channels.expect(L"STM1:", *pattern("b"), 200, seen, error));
    // 5000 bytes without a line end make four pieces of 1024, which is 4096; the remaining 904 are
    // not yet a piece and don't appear among the lines seen.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].size(), 1024u);
}

} // namespace
