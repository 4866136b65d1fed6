// A writer killed at a random moment must leave a sound job database that
// holds every record whose store had returned.
#include "jobdb/FSStorageManagerC.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

#include "JobDbTestSupport.h"
#include "jobdb/FSRecordKeyT.h"

namespace {

// The rounds share one database, so each round also checks the records of the rounds before it.
constexpr int kRounds = 4;
constexpr int kRecordBytes = 96;

// The content follows from the index alone, so the parent can work it out again and the pipe
// carries just key and index. For index 2, byte 10 is 2 * 31 + 10 = 72. The index itself goes into
// the first four bytes, as the pattern alone repeats after 256 records.
std::array<std::uint8_t, kRecordBytes> recordBytes(std::uint32_t index)
{
    std::array<std::uint8_t, kRecordBytes> bytes{};
    for (int i = 0; i < kRecordBytes; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((index * 31u + static_cast<std::uint32_t>(i)) & 0xFF);
    }
    std::memcpy(bytes.data(), &index, sizeof index);
    return bytes;
}

// Sent as raw memory, which works because both ends are the same program after a fork. At 8 bytes
// it is far below the size up to which a pipe write is atomic.
struct Report {
    std::int32_t keyWord;
    std::uint32_t index;
};

// The child: stores records until it is killed; each stored key goes to the
// pipe only after its store returned.
[[noreturn]] void storeForever(int out)
{
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    for (std::uint32_t index = 0;; ++index) {
        const auto bytes = recordBytes(index);
        char textId[17];
        std::snprintf(textId, sizeof textId, "P%u", index);
        FSRecordKeyT key;
        if (!manager->insertRecord("Crash", 1, 2, textId, bytes.data(), kRecordBytes, key)) {
            // _exit skips the exit handlers that the child inherited from the test program. The
            // codes 3 and 4 show up in the status that the parent prints.
            _exit(3);
        }
        const Report report{key.word, index};
        if (write(out, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) {
            _exit(4);
        }
    }
}

// A read may return part of a report, so it goes on until the report is complete. False means that
// the writer is gone or the read failed; an incomplete report is dropped.
bool readReport(int in, Report& report)
{
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&report);
    while (got < sizeof report) {
        const ssize_t n = read(in, bytes + got, sizeof report - got);
        if (n == 0) {
            return false;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

TEST(FSStorageManagerCrash, KilledWriterLosesNoStoredRecord)
{
    jobdbtest::StorageRoot root;
    std::random_device device;
    const unsigned seed = device();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    std::vector<Report> stored;
    for (int round = 0; round < kRounds; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            storeForever(fds[1]);
        }
        // The parent must give up its own write end. Otherwise the pipe would never report its
        // end, and the loop that empties it after the kill would wait forever.
        close(fds[1]);

        // Kill once the child has stored a random number of records this round,
        // so the kill lands somewhere inside a later store.
        const std::size_t target = stored.size() + std::uniform_int_distribution<std::size_t>(1, 300)(random);
        Report report{};
        while (stored.size() < target && readReport(fds[0], report)) {
            stored.push_back(report);
        }
        kill(child, SIGKILL);
        int status = 0;
        // After this the child is gone and its file locks with it, so the database can be opened.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Reports sent between the last one read and the kill are still in the pipe; their stores
        // had returned, so they count as well.
        while (readReport(fds[0], report)) {
            stored.push_back(report);
        }
        close(fds[0]);

        {
            jobdbtest::RawDb raw(root.dbFile("job-crash-01.db"));
            ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok") << "round " << round;
            // The stored record and its count must have been committed together. The number is not
            // compared with the reports, as the child may have been killed after a store but
            // before its report.
            EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=2"),
                      raw.number("SELECT count(*) FROM fs_main"));
        }
        FSStorageManagerC* manager = FSStorageManagerC::getInstance();
        ASSERT_FALSE(manager->isClosed());
        ASSERT_FALSE(manager->getErrorFlag());
        ASSERT_TRUE(manager->findJob("Crash", 1, nullptr));
        // Keys stay valid: the job is the only one, so it keeps job id 1.
        for (const Report& r : stored) {
            FSRecordKeyT key;
            key.word = r.keyWord;
            key.type = 2;
            int itemType = 0;
            int flag = 0;
            std::vector<std::uint8_t> object;
            ASSERT_TRUE(manager->readRecord(key, itemType, flag, object)) << "record " << r.index << " lost";
            const auto expected = recordBytes(r.index);
            ASSERT_EQ(object, std::vector<std::uint8_t>(expected.begin(), expected.end())) << "record " << r.index;
        }
        // Leaves no open database connection for the next fork to copy; the next child makes a
        // manager of its own.
        FSStorageManagerC::destroy();
    }
}
