/*
 * Starts, probes and ends other programs through fork, execv and kill. The create function maps
 * the instrument path to a file beside the running executable, prepares the arguments before it
 * forks, and learns through a pipe whether the exec worked. The id it hands out is a plain pid,
 * which open and terminate take back. No table of children is kept, so terminate finds out from
 * waitpid whether the process is a child.
 */
#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Strings.h"

namespace platform {

namespace {

constexpr int kEndWaitMs = 5000;

std::filesystem::path programFolder()
{
    std::error_code failure;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::filesystem::path() : self.parent_path();
}

// "\Windows\celogflush.exe" -> "<folder of this program>/celogflush".
std::filesystem::path hostProgram(const std::wstring& imagePath)
{
    const std::size_t separator = imagePath.find_last_of(L"\\/");
    std::wstring name = separator == std::wstring::npos ? imagePath : imagePath.substr(separator + 1);
    // "a.exe" becomes "a", while a bare ".exe" has only four characters and stays as it is.
    if (name.size() > 4 && equalsNoCase(name.substr(name.size() - 4), L".exe")) {
        name.resize(name.size() - 4);
    }
    const std::filesystem::path folder = programFolder();
    if (name.empty() || folder.empty()) {
        return {};
    }
    return folder / wideToUtf8(name);
}

} // namespace

bool Process::create(const std::wstring& imagePath, const std::wstring& commandLine, std::uint32_t creationFlags,
                     std::uint32_t& processId)
{
    // Cleared first, so that a false return leaves 0, an id that open rejects.
    processId = 0;
    const std::filesystem::path program = hostProgram(imagePath);
    if (program.empty() || ::access(program.c_str(), X_OK) != 0) {
        return false;
    }
    std::vector<std::string> arguments{program.string()};
    std::string word;
    // The added blank flushes the last word. Runs of blanks give no empty arguments, and quotes do
    // not hold words together.
    for (const char c : wideToUtf8(commandLine) + " ") {
        if (c == ' ') {
            if (!word.empty()) {
                arguments.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    // These pointers lead into the strings of arguments, which must not change from here on. Built
    // before the fork, because the child of a threaded process should not allocate.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // A pipe closed on exec tells a failed exec apart from a started program.
    int started[2];
    if (::pipe2(started, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(started[0]);
        ::close(started[1]);
        return false;
    }
    if (child == 0) {
        ::close(started[0]);
        if ((creationFlags & kNewConsole) != 0) {
            ::setsid();
        }
        // The signal mask survives an exec; a blocked SIGTERM would otherwise stay blocked in the
        // new program.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execv(argv[0], argv.data());
        const char failed = 1;
        (void)::write(started[1], &failed, 1);
        ::_exit(127);
    }
    ::close(started[1]);
    char failed = 0;
    ssize_t count;
    // Reads 0 bytes once the exec has closed the child's end, or 1 byte if execv returned.
    while ((count = ::read(started[0], &failed, 1)) < 0 && errno == EINTR) {
    }
    ::close(started[0]);
    if (count > 0) {
        ::waitpid(child, nullptr, 0);
        return false;
    }
    processId = static_cast<std::uint32_t>(child);
    return true;
}

bool Process::open(std::uint32_t processId)
{
    // Signal 0 only checks that the process exists and may be signalled. Id 0 would address the
    // caller's own process group.
    return processId != 0 && ::kill(static_cast<pid_t>(processId), 0) == 0;
}

bool Process::terminate(std::uint32_t processId)
{
    if (!open(processId)) {
        return false;
    }
    const auto pid = static_cast<pid_t>(processId);
    if (::kill(pid, SIGTERM) != 0) {
        return false;
    }
    // A child of ours is reaped; another process is watched until it is gone.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
    for (;;) {
        const pid_t done = ::waitpid(pid, nullptr, WNOHANG);
        // ECHILD means that it is not our child, so the probe with signal 0 decides.
        if (done == pid || (done < 0 && errno == ECHILD && ::kill(pid, 0) != 0)) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace platform
