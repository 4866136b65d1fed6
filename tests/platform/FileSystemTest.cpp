/*
 * Exercises the backslash path layer against a real folder on the host: each test builds a tree,
 * partly through the host calls and partly through FileSystem, then checks the answers and what
 * the host really holds. The root and the last error are state shared by the static calls, so a
 * test that moves the root ends by setting it back to root_, and lastError() is read right after
 * the failing call. Folders made beside root_ are removed by the test that made them.
 */
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "TestRoot.h"
#include "platform/Strings.h"

using namespace platform;
namespace fs = std::filesystem;

class FileSystemTest : public TestRoot {
protected:
    // Writes through the host and not through FileSystem, so a test can place names and files that
    // the layer under test would treat specially. The parent folders come first because an
    // ofstream does not create them. The stream is a temporary, closed at the end of the
    // statement, so the text is in the file on return.
    void touch(const fs::path& path, const std::string& text = "x") {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(FileSystemTest, MapsBelowTheRootTakingTheStoredSpellingOfExistingComponents) {
    fs::create_directories(root_ / "Internal Memory" / "DB");
    // The two folders exist and take their stored spelling; New.db does not exist yet and keeps
    // the spelling of the caller.
    auto host = FileSystem::toHostPath(L"\\internal MEMORY\\db\\New.db");
    ASSERT_TRUE(host);
    EXPECT_EQ(*host, root_ / "Internal Memory" / "DB" / "New.db");
    EXPECT_EQ(*FileSystem::toHostPath(L"\\"), root_);
    // A "." component and a trailing backslash drop out, so the result compares equal to the plain
    // folder path.
    EXPECT_EQ(*FileSystem::toHostPath(L"\\Internal Memory\\.\\DB\\"), root_ / "Internal Memory" / "DB");
}

TEST_F(FileSystemTest, RefusesPathsThatCouldLeaveTheRoot) {
    // Parent steps are refused by their form, not by where they end: "\Internal Memory\.." would
    // only lead back to the root and is refused all the same. A forward slash is refused inside a
    // name too, as the host would take "a/b" for two components.
    const wchar_t* refused[] = {
        L"", L"relative\\file", L"C:\\Windows", L"\\..", L"\\a\\..\\..\\etc",
        L"\\Internal Memory\\..", L"/etc/passwd", L"\\a/b", L"\\\\server\\share",
    };
    for (const wchar_t* path : refused) EXPECT_FALSE(FileSystem::toHostPath(path)) << wideToUtf8(path);
    // The NUL is appended by itself because a wstring built from a literal ends at the first NUL.
    // A host call that takes a C string would see only "\a" of this path.
    std::wstring withNul(L"\\a");
    withNul += L'\0';
    withNul += L"b";
    EXPECT_FALSE(FileSystem::toHostPath(withNul));
    EXPECT_FALSE(FileSystem::writeFile(L"\\..\\escaped.txt", "no"));
    // Looks on the host itself, since a false return alone would not prove that nothing was
    // written beside the root.
    EXPECT_FALSE(fs::exists(root_.parent_path() / "escaped.txt"));
}

TEST_F(FileSystemTest, FollowsLinksOnlyWhileTheyStayBelowTheRoot) {
    // Appending to the string gives a sibling whose name starts with the whole root path. For a
    // root /tmp/r this is /tmp/r-outside, which a bare comparison of string prefixes would wrongly
    // take as lying below the root.
    fs::path outside = root_.string() + "-outside";
    fs::create_directories(outside);
    touch(outside / "secret.txt");
    fs::create_directories(root_ / "Inside");
    fs::create_directory_symlink(outside, root_ / "Out");
    // The target does not exist, so there is nothing to read; but opening this link for writing
    // would create the file outside.
    fs::create_symlink(outside / "missing.txt", root_ / "Dangling");
    fs::create_directory_symlink(root_ / "Inside", root_ / "Alias");

    EXPECT_FALSE(FileSystem::toHostPath(L"\\Out\\secret.txt"));
    // The other spelling must not get round the link check: "out" first finds the stored name
    // "Out" and is then refused like it.
    EXPECT_FALSE(FileSystem::readFile(L"\\out\\secret.txt"));
    EXPECT_FALSE(FileSystem::writeFile(L"\\Dangling", "escape"));
    EXPECT_FALSE(fs::exists(outside / "missing.txt"));
    // A link as such is no reason to refuse: Alias ends at Inside, below the root, so the new file
    // appears there.
    EXPECT_TRUE(FileSystem::writeFile(L"\\Alias\\ok.txt", "fine"));
    EXPECT_TRUE(fs::exists(root_ / "Inside" / "ok.txt"));
    for (const FindEntry& entry : FileSystem::find(L"\\*")) EXPECT_NE(entry.name, L"Out");
    fs::remove_all(outside);
}

TEST_F(FileSystemTest, LinksAnywhereOnThePathAreCheckedAgainstTheRootItWasMappedUnder) {
    fs::path outside = root_.string() + "-outside";
    fs::path second = root_.string() + "-second";
    fs::path rootLink = root_.string() + "-link";
    fs::create_directories(outside);
    fs::create_directories(second);
    touch(outside / "secret.txt");
    touch(root_ / "Inside" / "ok.txt");
    fs::create_directory_symlink(outside, root_ / "Out");
    // A relative target counts from the folder that holds the link. Chain therefore leads to Out,
    // and only that second step leaves the root.
    fs::create_directory_symlink("Out", root_ / "Chain");
    fs::create_directory_symlink("Inside", root_ / "Rel");
    fs::create_directory_symlink(outside, root_ / "Inside" / "Up");
    // Back points to rootLink, which is made on the next line; a link may be created before its
    // target exists. Followed to the end, it leaves the root by name and comes back to it, which
    // has to be allowed.
    fs::create_directory_symlink(rootLink, root_ / "Back");
    fs::create_directory_symlink(root_, rootLink);
    fs::create_directory_symlink(root_ / "Inside", second / "ToFirst");
    // The root as given reaches its folder through a link of its own.
    FileSystem::setRoot(rootLink);

    // The mapped flag tells whether the path must give a host path. "\Inside\New\deeper.txt" maps
    // although New does not exist, so mapping does not ask for existence. "\Back\Out" is refused
    // although the escaping link is the last component and nothing is read through it.
    const struct {
        const wchar_t* path;
        bool mapped;
    } cases[] = {
        {L"\\Rel\\ok.txt", true},          {L"\\rel\\OK.TXT", true},
        {L"\\Back\\Inside\\ok.txt", true}, {L"\\Inside\\New\\deeper.txt", true},
        {L"\\Chain\\secret.txt", false},   {L"\\Inside\\Up\\secret.txt", false},
        {L"\\rel\\up\\secret.txt", false}, {L"\\Back\\Out", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileSystem::toHostPath(c.path).has_value(), c.mapped) << wideToUtf8(c.path);
        if (!c.mapped) {
            EXPECT_EQ(FileSystem::lastError(), 5u) << wideToUtf8(c.path);
        }
    }
    EXPECT_EQ(*FileSystem::readFile(L"\\rel\\ok.txt"), "x");

    // A root set anew is the bound of every later path, links to the old one included.
    FileSystem::setRoot(second);
    // ToFirst ends in root_/Inside, which was within bounds a moment ago and is outside now that
    // second is the root.
    EXPECT_FALSE(FileSystem::toHostPath(L"\\ToFirst\\ok.txt"));
    // There is no Rel below second, so no link is followed and the name stays as given. An answer
    // remembered from the first root would show here as a path below Inside.
    EXPECT_EQ(*FileSystem::toHostPath(L"\\Rel\\ok.txt"), second / "Rel" / "ok.txt");
    FileSystem::setRoot(root_);
    EXPECT_TRUE(FileSystem::toHostPath(L"\\Rel\\ok.txt"));
    fs::remove_all(outside);
    fs::remove_all(second);
    // This removes the link alone; the folder it points to is root_, which the fixture still
    // needs.
    fs::remove(rootLink);
}

TEST_F(FileSystemTest, FindsWildcardsInTheLastComponentSortedWithoutCase) {
    for (const char* name : {"b.LAY", "A.lay", "c.txt", "Noext", "ab.lay.bak"}) touch(root_ / "Sys" / name);
    fs::create_directories(root_ / "Sys" / "Sub");

    // Reduces the entries to their names in the order found, so that one comparison checks both
    // the selection and the sorting.
    auto names = [](const std::vector<FindEntry>& entries) {
        std::vector<std::wstring> out;
        for (const FindEntry& entry : entries) out.push_back(entry.name);
        return out;
    };
    // The pattern has to match up to the end of the name: b.LAY fits without regard to case, while
    // ab.lay.bak is left out.
    EXPECT_EQ(names(FileSystem::find(L"\\sys\\*.lay")), (std::vector<std::wstring>{L"A.lay", L"b.LAY"}));
    EXPECT_EQ(names(FileSystem::find(L"\\Sys\\?.TXT")), (std::vector<std::wstring>{L"c.txt"}));
    // "*.*" also takes names without a dot: the five files, Noext among them, and the folder Sub
    // make 6.
    EXPECT_EQ(FileSystem::find(L"\\Sys\\*.*").size(), 6u);
    // Without a wildcard the search is a lookup of one name, and it gives the stored spelling.
    EXPECT_EQ(names(FileSystem::find(L"\\Sys\\noext")), (std::vector<std::wstring>{L"Noext"}));

    auto sub = FileSystem::find(L"\\Sys\\S*");
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_TRUE(sub[0].attributes & kAttributeDirectory);
    auto file = FileSystem::find(L"\\Sys\\A.lay");
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0].sizeBytes, 1u);
    EXPECT_GT(file[0].modifiedUnixSeconds, 0);

    // Two empty results are told apart by the error: 2 when the folder is there but nothing
    // matches, 3 when the folder itself is missing.
    EXPECT_TRUE(FileSystem::find(L"\\Sys\\*.xyz").empty());
    EXPECT_EQ(FileSystem::lastError(), 2u);
    EXPECT_TRUE(FileSystem::find(L"\\Missing\\*").empty());
    EXPECT_EQ(FileSystem::lastError(), 3u);
    // Wildcards count only in the last component. "S*" would fit Sys, which does hold A.lay, yet
    // it is not expanded.
    EXPECT_TRUE(FileSystem::find(L"\\S*\\a.lay").empty());
}

TEST_F(FileSystemTest, AHostNameHoldingABackslashIsNotListed) {
    // On the stick "a\\b.xml" is one name; the instrument would read the file b.xml in the folder a.
    touch(root_ / "Jobs" / "a\\b.xml", "one name");
    // Gives the path "\Jobs\a\b.xml" a file of its own, so a listing of the odd name would lead to
    // the wrong file and not just to a missing one.
    touch(root_ / "Jobs" / "a" / "b.xml", "in a folder");
    touch(root_ / "Jobs" / "c.xml", "plain");
    std::vector<std::wstring> listed;
    for (const FindEntry& entry : FileSystem::find(L"\\Jobs\\*")) {
        listed.push_back(entry.name);
        // Every listed name reads the file of that name.
        if ((entry.attributes & kAttributeDirectory) == 0) {
            // The sizes differ on purpose: "one name" has 8 bytes and "in a folder" has 11. Were
            // the name with the backslash listed, its entry would say 8 and the path made from it
            // would give 11.
            EXPECT_EQ(FileSystem::fileSize(joinPath(L"\\Jobs", entry.name)), entry.sizeBytes);
        }
    }
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"a", L"c.xml"}));
    // The question mark could stand for the backslash, so the name must be dropped whatever the
    // pattern.
    EXPECT_TRUE(FileSystem::find(L"\\Jobs\\a?b.xml").empty());
}

TEST_F(FileSystemTest, DeleteHonoursTheReadOnlyAttribute) {
    ASSERT_TRUE(FileSystem::writeFile(L"\\Locked.txt", "keep"));
    ASSERT_TRUE(FileSystem::setAttributes(L"\\locked.TXT", kAttributeReadOnly | kAttributeHidden));
    EXPECT_EQ(*FileSystem::attributes(L"\\Locked.txt"), kAttributeReadOnly | kAttributeHidden);
    EXPECT_FALSE(FileSystem::deleteFile(L"\\Locked.txt"));
    EXPECT_EQ(FileSystem::lastError(), 5u);
    EXPECT_FALSE(FileSystem::writeFile(L"\\Locked.txt", "overwrite"));
    ASSERT_TRUE(FileSystem::writeFile(L"\\Other.txt", "other"));
    // The last argument false permits replacing a target, but the read-only attribute of the
    // target still wins.
    EXPECT_FALSE(FileSystem::copyFile(L"\\Other.txt", L"\\Locked.txt", false));
    EXPECT_EQ(*FileSystem::readFile(L"\\Locked.txt"), "keep");

    // Setting the normal attribute clears both flags set before, and only then does the delete go
    // through.
    ASSERT_TRUE(FileSystem::setAttributes(L"\\Locked.txt", kAttributeNormal));
    EXPECT_EQ(*FileSystem::attributes(L"\\Locked.txt"), kAttributeNormal);
    EXPECT_TRUE(FileSystem::deleteFile(L"\\Locked.txt"));
    EXPECT_FALSE(FileSystem::exists(L"\\Locked.txt"));
    EXPECT_FALSE(FileSystem::deleteFile(L"\\Locked.txt"));
    // The file is gone now, so the same call reports 2 where the locked file gave 5.
    EXPECT_EQ(FileSystem::lastError(), 2u);
}

TEST_F(FileSystemTest, FoldersAreCreatedOneLevelAndRemovedOnlyWhenEmpty) {
    EXPECT_TRUE(FileSystem::createDirectory(L"\\Internal Memory"));
    // Names that differ only in case are one folder, although the host could hold both.
    EXPECT_FALSE(FileSystem::createDirectory(L"\\INTERNAL MEMORY"));
    EXPECT_EQ(FileSystem::lastError(), 183u);
    // Only the last component is created; a missing parent is an error, not something to fill in.
    EXPECT_FALSE(FileSystem::createDirectory(L"\\No\\Such\\Parent"));
    EXPECT_EQ(FileSystem::lastError(), 3u);
    ASSERT_TRUE(FileSystem::writeFile(L"\\Internal Memory\\a.txt", "a"));
    EXPECT_FALSE(FileSystem::removeDirectory(L"\\Internal Memory"));
    // A path to a file is refused even though the file could be deleted, and the root is refused
    // in the line after.
    EXPECT_FALSE(FileSystem::removeDirectory(L"\\Internal Memory\\a.txt"));
    EXPECT_FALSE(FileSystem::removeDirectory(L"\\"));
    EXPECT_TRUE(FileSystem::deleteFile(L"\\Internal Memory\\A.TXT"));
    EXPECT_TRUE(FileSystem::removeDirectory(L"\\internal memory"));
    EXPECT_FALSE(FileSystem::isDirectory(L"\\Internal Memory"));
}

TEST_F(FileSystemTest, CopiesAndMovesWithoutOverwritingUnasked) {
    ASSERT_TRUE(FileSystem::writeFile(L"\\a.txt", "first"));
    ASSERT_TRUE(FileSystem::writeFile(L"\\b.txt", "second"));
    // The last argument true means that an existing target makes the copy fail. The error is then
    // 80, while a move onto an existing file reports 183 below.
    EXPECT_FALSE(FileSystem::copyFile(L"\\a.txt", L"\\b.txt", true));
    EXPECT_EQ(FileSystem::lastError(), 80u);
    EXPECT_EQ(*FileSystem::readFile(L"\\b.txt"), "second");
    EXPECT_TRUE(FileSystem::copyFile(L"\\A.txt", L"\\b.txt", false));
    EXPECT_EQ(*FileSystem::readFile(L"\\b.txt"), "first");
    EXPECT_FALSE(FileSystem::copyFile(L"\\missing.txt", L"\\c.txt", false));
    EXPECT_FALSE(FileSystem::copyFile(L"\\a.txt", L"\\NoFolder\\c.txt", false));

    EXPECT_FALSE(FileSystem::moveFile(L"\\a.txt", L"\\b.txt"));
    EXPECT_EQ(FileSystem::lastError(), 183u);
    EXPECT_TRUE(FileSystem::moveFile(L"\\a.txt", L"\\c.txt"));
    EXPECT_FALSE(FileSystem::exists(L"\\a.txt"));
    EXPECT_EQ(*FileSystem::fileSize(L"\\C.TXT"), 5u);
    // Source and target are the same name when case is ignored. The move must see that the
    // existing target is the source itself, or it would refuse with 183 as above.
    EXPECT_TRUE(FileSystem::moveFile(L"\\c.txt", L"\\C.txt"));
    // Asked of the host, because a lookup that ignores case would also find c.txt and prove
    // nothing about the new spelling.
    EXPECT_TRUE(fs::exists(root_ / "C.txt"));
    EXPECT_GT(FileSystem::freeBytes(L"\\"), 0u);
    // The atomic write leaves no temporary behind, and the platform's own files are not listed.
    Registry::setDword(L"Key", L"Value", 1);
    // What remains is b.txt and C.txt; the registry value set just before must not add a file to
    // the listing.
    EXPECT_EQ(FileSystem::find(L"\\*").size(), 2u);
}

// Files of many blocks come over byte for byte, whatever their size; a copy
// that cannot be written whole (here the file-size limit of the process) is
// reported and leaves the older target as it was, with no temporary file.
TEST_F(FileSystemTest, CopiesStreamFilesOfAnySizeAndAFailedCopyKeepsTheOlderTarget) {
    // Covers the empty file, a single byte, and two sizes over many blocks; 1000003 is odd, so the
    // last block is a partial one.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{200000}, std::size_t{1000003}}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        std::uint32_t state = 12345;
        for (char& byte : bytes) {
            // A fixed start value gives the same bytes in each run, and unsigned overflow simply
            // wraps. The top byte is used because the low bits of such a generator repeat after a
            // short period.
            state = state * 1103515245u + 12345u;
            byte = static_cast<char>(state >> 24);
        }
        ASSERT_TRUE(FileSystem::writeFile(L"\\big.bin", bytes));
        ASSERT_TRUE(FileSystem::copyFile(L"\\big.bin", L"\\copy.bin", false));
        EXPECT_EQ(FileSystem::readFile(L"\\copy.bin"), std::optional<std::string>(bytes));
    }

    // The loop has left 1000003 bytes in big.bin, far above the limit of 300000 set below, so the
    // copy fails after part of it could be written.
    ASSERT_TRUE(FileSystem::writeFile(L"\\copy.bin", "older"));
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit before = limit;
    limit.rlim_cur = 300000;
    // A write beyond the limit raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the write returns an error that the copy can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    // The result and the error are kept and checked only after limit and handler are back, so the
    // checks and their output run under normal conditions.
    const bool copied = FileSystem::copyFile(L"\\big.bin", L"\\copy.bin", false);
    const std::uint32_t error = FileSystem::lastError();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(copied);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(FileSystem::readFile(L"\\copy.bin"), std::optional<std::string>("older"));
    EXPECT_FALSE(fs::exists(root_ / "copy.bin.tmp~"));
}

// A FIFO without a writer would hold a reader for ever, a socket cannot be read as a file: neither is
// listed, read, copied or opened, and nothing waits on them; a plain file beside them reads as ever.
TEST_F(FileSystemTest, OnlyPlainFilesAreListedReadCopiedOrOpened) {
    fs::create_directories(root_ / "Stick");
    touch(root_ / "Stick" / "plain.txt", "plain");
    ASSERT_EQ(::mkfifo((root_ / "Stick" / "pipe.txt").c_str(), 0644), 0);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (root_ / "Stick" / "sock.txt").string();
    // sun_path is an array of fixed size and strcpy adds a terminator, so the path must be
    // strictly shorter than the array.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    // Binding is what creates the socket's entry in the folder; no connection is needed for the
    // test.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    std::vector<std::wstring> listed;
    for (const FindEntry& entry : FileSystem::find(L"\\Stick\\*")) listed.push_back(entry.name);
    EXPECT_EQ(listed, std::vector<std::wstring>{L"plain.txt"});
    // The folder goes through the same checks as the pipe and the socket: it exists, but it is no
    // file to read.
    for (const wchar_t* path : {L"\\Stick\\pipe.txt", L"\\Stick\\sock.txt", L"\\Stick"}) {
        SCOPED_TRACE(wideToUtf8(path));
        EXPECT_TRUE(FileSystem::exists(path));
        EXPECT_FALSE(FileSystem::readFile(path));
        EXPECT_EQ(FileSystem::lastError(), 5u);
        EXPECT_EQ(FileSystem::openForReading(path), nullptr);
        EXPECT_FALSE(FileSystem::copyFile(path, L"\\copy.txt", false));
        EXPECT_FALSE(fs::exists(root_ / "copy.txt"));
    }
    EXPECT_EQ(FileSystem::readFile(L"\\Stick\\plain.txt"), std::optional<std::string>("plain"));
    std::FILE* file = FileSystem::openForReading(L"\\stick\\PLAIN.txt");
    ASSERT_NE(file, nullptr);
    char text[8] = {};
    // The buffer has 8 zeroed bytes and 5 are read, so a terminator is left for the string
    // comparison.
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 5u);
    EXPECT_STREQ(text, "plain");
    // The caller owns the opened file and has to close it.
    std::fclose(file);
    EXPECT_EQ(FileSystem::openForReading(L"\\Stick\\missing.txt"), nullptr);
    ::close(listening);
}

TEST_F(FileSystemTest, HardDiskIsPresentOnlyWithItsFolderAndAnnouncesChanges) {
    auto queue = MessageQueue::open(L"FS_TEST_QUEUE", 292);
    queue->requestMountNotifications();
    std::vector<std::uint8_t> record(292);
    std::size_t count = 0;
    // Empties the queue until a read fails; otherwise the first read below would return one of
    // these older records and not the announcement under test.
    while (queue->read(record.data(), record.size(), count, 0)) {} // the volumes mounted already

    EXPECT_FALSE(FileSystem::isRemovablePresent());
    FileSystem::setRemovablePresent(true);
    EXPECT_TRUE(FileSystem::isRemovablePresent());
    // Putting the stick in also creates its folder on the host, so the write that follows finds
    // its parent.
    EXPECT_TRUE(fs::is_directory(root_ / "Hard Disk"));
    EXPECT_TRUE(FileSystem::writeFile(L"\\Hard Disk\\Jobs.txt", "j"));

    std::wstring name;
    bool attached = false;
    ASSERT_TRUE(queue->read(record.data(), record.size(), count, 0));
    ASSERT_TRUE(MessageQueue::decodeDeviceDetail(record.data(), count, name, attached));
    EXPECT_EQ(name, L"Hard Disk");
    EXPECT_TRUE(attached);

    FileSystem::setRemovablePresent(false);
    EXPECT_FALSE(FileSystem::isRemovablePresent());
    EXPECT_FALSE(FileSystem::exists(L"\\Hard Disk\\Jobs.txt"));
    EXPECT_FALSE(FileSystem::writeFile(L"\\hard disk\\x.txt", "x"));
    // An absent volume reports 21, unlike an ordinary missing folder, which gives 3.
    EXPECT_EQ(FileSystem::lastError(), 21u);
    for (const FindEntry& entry : FileSystem::find(L"\\*")) EXPECT_NE(entry.name, L"Hard Disk");
    ASSERT_TRUE(queue->read(record.data(), record.size(), count, 0));
    ASSERT_TRUE(MessageQueue::decodeDeviceDetail(record.data(), count, name, attached));
    EXPECT_FALSE(attached);

    // Putting the stick back keeps what was on it.
    FileSystem::setRemovablePresent(true);
    // Removal only hides the volume: the file written before it reads back with the same content.
    EXPECT_EQ(*FileSystem::readFile(L"\\Hard Disk\\jobs.txt"), "j");
}

TEST_F(FileSystemTest, RootComesFromTheEnvironmentWhenNotSet) {
    fs::path chosen = root_ / "FromEnv";
    setenv("STATION_ROOT", chosen.c_str(), 1);
    // An empty path asks for the root to be chosen from the environment. STATION_ROOT is taken as
    // it is, and the folder is created if needed.
    FileSystem::setRoot({});
    EXPECT_EQ(FileSystem::root(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));
    // STATION_ROOT has to go first so that the next choice rests on XDG_DATA_HOME, to which
    // "station" is appended.
    unsetenv("STATION_ROOT");
    setenv("XDG_DATA_HOME", (root_ / "xdg").c_str(), 1);
    FileSystem::setRoot({});
    EXPECT_EQ(FileSystem::root(), root_ / "xdg" / "station");
    unsetenv("XDG_DATA_HOME");
    FileSystem::setRoot(root_);
}

TEST(JoinPath, JoinsWithExactlyOneBackslash) {
    EXPECT_EQ(joinPath(L"\\Internal Memory\\", L"\\DB"), L"\\Internal Memory\\DB");
    EXPECT_EQ(joinPath(L"\\Internal Memory", L"DB"), L"\\Internal Memory\\DB");
    // An empty folder still gives a path that starts with a backslash, the same result as joining
    // to the root.
    EXPECT_EQ(joinPath(L"", L"DB"), L"\\DB");
    EXPECT_EQ(joinPath(L"\\", L"DB"), L"\\DB");
}
