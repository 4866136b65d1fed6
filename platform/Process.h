#pragma once
// Processes of the instrument's programs. A program is named by its instrument
// path ("\Windows\celogflush.exe"); here it is the program of that name
// without ".exe" in the folder of the running program, and it inherits the
// root. Creation flag 16 (a console of its own) gives it a session of its own,
// so that an interrupt of the caller's terminal does not reach it.
#include <cstdint>
#include <string>

namespace platform {

class Process {
public:
    static constexpr std::uint32_t kNewConsole = 16;

    // Starts the program with the command line (cut at blanks); false when it
    // does not exist or cannot be started.
    static bool create(const std::wstring& imagePath, const std::wstring& commandLine, std::uint32_t creationFlags,
                       std::uint32_t& processId);
    // Whether a process of the id runs and may be ended by this one.
    static bool open(std::uint32_t processId);
    // Asks the process to end (it may finish what it writes) and waits up to
    // five seconds for it, then kills it. The exit code is the process's own.
    static bool terminate(std::uint32_t processId);
};

} // namespace platform
