// A deletion of jobs killed at every point where it changes a file, as a power
// loss would cut it: a child process runs the deletion under the test's trace
// and is killed just before its n-th call that writes, creates, renames or
// removes a file, for n = 1, 2, ... until the deletion ends untouched. Then the
// storage is opened again on the same folder, as the next start opens it, and
// the job files are compared with those before: each job is there byte for
// byte or not at all, the catalogue says the same, and no job is half gone.
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "JobDbTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

std::string readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, by its path relative to it, with its bytes.
Files filesBelow(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
        }
    }
    return files;
}

void putBack(const fs::path& folder, const Files& files)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
}

// Whether the call at its entry changes the file system.
bool changesFiles(const __ptrace_syscall_info& call)
{
    const auto number = static_cast<long>(call.entry.nr);
    const auto writes = [](std::uint64_t flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; };
    switch (number) {
#ifdef SYS_open
    case SYS_open: return writes(call.entry.args[1]);
#endif
    case SYS_openat: return writes(call.entry.args[2]);
#ifdef SYS_creat
    case SYS_creat:
#endif
#ifdef SYS_unlink
    case SYS_unlink:
#endif
#ifdef SYS_rename
    case SYS_rename:
#endif
#ifdef SYS_rmdir
    case SYS_rmdir:
#endif
#ifdef SYS_mkdir
    case SYS_mkdir:
#endif
    case SYS_unlinkat:
    case SYS_renameat:
    case SYS_renameat2:
    case SYS_mkdirat:
    case SYS_write:
    case SYS_writev:
    case SYS_pwrite64:
    case SYS_ftruncate:
    case SYS_truncate: return true;
    default: return false;
    }
}

enum class KillT { kKilled, kFinished, kNoTrace };

// Opens the storage in a child, then runs the deletion there under the trace and kills the child just before
// its n-th call that changes a file (n from 1); kFinished when the deletion ended before that call.
KillT killBeforeChange(int n, const std::function<void()>& deletion)
{
    const pid_t child = fork();
    if (child == 0) {
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        FSStorageManagerC::getInstance();
        raise(SIGSTOP); // the trace starts counting here
        deletion();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSTOPPED(status) ||
        ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return KillT::kNoTrace;
    }
    int changes = 0;
    int passOn = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, child, nullptr, passOn) != 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return KillT::kNoTrace;
        }
        passOn = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KillT::kFinished : KillT::kNoTrace;
        }
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            passOn = WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info call{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return KillT::kNoTrace;
        }
        if (call.op == PTRACE_SYSCALL_INFO_ENTRY && changesFiles(call) && ++changes == n) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            return KillT::kKilled;
        }
    }
}

// The job files of the job (its name as the file names spell it) among the files.
Files filesOfJob(const Files& files, const std::string& spelled)
{
    Files found;
    for (const auto& [name, bytes] : files) {
        if (name.rfind("job-" + spelled + "-", 0) == 0) {
            found.emplace(name, bytes);
        }
    }
    return found;
}

bool listed(const char* job)
{
    FSRecordKeyT key;
    return FSJobC::findKeyByName(job, key);
}

class JobDeletionPowerLoss : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Two jobs, each with its measurements and its fixed points in a file of their own.
        for (const char* job : {"SITE", "ROAD"}) {
            jobdbtest::storeMeasurement(job, "M1");
            jobdbtest::storeFixedPoint(job, "F1", 100.0);
            jobdbtest::storeFixedPoint(job, "F2", 110.0);
        }
        FSStorageManagerC::destroy();
        before_ = filesBelow(root_.dbFolder());
        ASSERT_EQ(filesOfJob(before_, "site").size(), 2u);
        ASSERT_EQ(filesOfJob(before_, "road").size(), 2u);
    }
    void TearDown() override { FSStorageManagerC::destroy(); }

    // Kills the deletion at each of its points in turn, starts again on what it left and hands the files
    // found then to the check; the number of points the deletion passed.
    int killAtEveryPoint(const std::function<void()>& deletion, const std::function<void(const Files&)>& check)
    {
        for (int n = 1;; ++n) {
            putBack(root_.dbFolder(), before_);
            const KillT outcome = killBeforeChange(n, deletion);
            if (outcome == KillT::kNoTrace) {
                ADD_FAILURE() << "the child could not be traced or failed at point " << n;
                return n;
            }
            SCOPED_TRACE(outcome == KillT::kKilled ? "killed before change " + std::to_string(n) : "not killed");
            // The next start.
            FSStorageManagerC::getInstance();
            const Files after = filesBelow(root_.dbFolder());
            EXPECT_FALSE(fs::exists(root_.dbFolder() / "Deleting")) << "the start finishes what was cut off";
            check(after);
            FSStorageManagerC::destroy();
            if (outcome == KillT::kFinished) {
                return n;
            }
        }
    }

    jobdbtest::StorageRoot root_;
    Files before_;
};

TEST_F(JobDeletionPowerLoss, AJobIsWholeOrGoneAfterAKillAtAnyPointOfItsDeletion)
{
    std::set<bool> outcomes;
    const int points = killAtEveryPoint([] { FSJobC::deleteJobByName("SITE"); }, [&](const Files& after) {
        const Files site = filesOfJob(after, "site");
        const bool whole = site == filesOfJob(before_, "site");
        EXPECT_TRUE(whole || site.empty()) << site.size() << " of the job's 2 files are left";
        outcomes.insert(whole);
        EXPECT_EQ(listed("SITE"), whole);
        EXPECT_EQ(jobdbtest::fixedPointIds("SITE").size(), whole ? 2u : 0u);
        EXPECT_EQ(filesOfJob(after, "road"), filesOfJob(before_, "road")) << "the other job is untouched";
        EXPECT_TRUE(listed("ROAD"));
    });
    EXPECT_GT(points, 3);
    EXPECT_EQ(outcomes, (std::set<bool>{false, true})) << "a kill at the first point keeps it, none deletes it";
}

TEST_F(JobDeletionPowerLoss, EveryJobIsWholeOrNoneIsLeftAfterAKillWhileAllJobsAreDeleted)
{
    std::set<bool> outcomes;
    killAtEveryPoint([] { FSJobC::deleteAllJobs(); }, [&](const Files& after) {
        const bool whole = after == before_;
        EXPECT_TRUE(whole || (filesOfJob(after, "site").empty() && filesOfJob(after, "road").empty()))
            << after.size() << " of the " << before_.size() << " job files are left";
        outcomes.insert(whole);
        EXPECT_EQ(listed("SITE"), whole);
        EXPECT_EQ(listed("ROAD"), whole);
    });
    EXPECT_EQ(outcomes, (std::set<bool>{false, true}));
}

} // namespace
