#pragma once
// Where the sets-of-angles result files and the traverse adjustment report
// go: a text file in a folder of the removable memory, or one line at a time
// over the serial remote channel. Every step reports its failure, so that an
// export never claims a success it did not have.
#include <cstddef>
#include <cstdint>
#include <string>

class ExportChannelC {
public:
    static constexpr std::size_t kMaxPathChars = 128;

    explicit ExportChannelC(bool toFile) : toFile_(toFile) {}
    ~ExportChannelC();
    ExportChannelC(const ExportChannelC&) = delete;
    ExportChannelC& operator=(const ExportChannelC&) = delete;

    // A job name fit for a file name: not empty, no path separator, no "..", no ":" and no control character.
    static bool isSafeFileName(const char* name);
    // The folder below the removable memory, made when missing; false, after
    // the box that the memory cannot take it, when the free-space query or
    // the folder fails.
    static bool prepareFolder(const wchar_t* folder, std::wstring& path);

    // Opens folder + "\" + name for writing, replacing a file of that name; false for a path too long or a failed open.
    bool open(const std::wstring& folder, const char* fileName);
    // The line without its end; the file gets CR LF, the serial channel adds it.
    bool writeLine(const char* line);
    // Closes an open file; false when the close failed (nothing was open is no failure).
    bool close();
    bool isOpen() const { return open_; }

private:
    bool toFile_;
    bool open_ = false;
};

// Waits up to the time for a line from the serial peer and drops it.
void consumeSerialReply(int timeoutMs);
