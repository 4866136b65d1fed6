/*
 * Supplies text lines one at a time from a pushed-back line, a serial peer or a file, all behind
 * readUlmaLine and driven by the one static source record. A read first clears the too-long mark,
 * then asks a serial peer for more unless this is the first line, and then takes the pushed-back
 * line or goes to the file or serial reader. The record has no lock, so calls have to come from
 * one thread at a time.
 */
#include "formats/ulma/UlmaLineSource.h"

#include <cstdint>
#include <cstring>

#include "formats/LineSink.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr long kSerialWaitMs = 10000;
constexpr char kEndOfInput = 26;

struct LineSourceT {
    std::FILE* file = nullptr;
    bool fromFile = false;
    char window[kUlmaReadWindowBytes + 1] = {};
    // Offset of the next unread line, not of the FILE pointer, which runs ahead by up to a whole
    // window.
    std::int64_t position = 0;
    std::size_t lastRead = 0;
    char pushBack[kUlmaPushBackChars + 1] = {};
    bool pushBackSet = false;
    bool firstLine = true;
    bool tooLong = false;
};

LineSourceT source;

// Copies the line, or marks it too long and leaves the buffer empty.
char* handOut(const char* line, std::size_t length, char* buffer, std::size_t capacity)
{
    // The terminator needs a place too: a line of 10 characters fits a capacity of 11 but not one
    // of 10.
    if (length + 1 > capacity) {
        source.tooLong = true;
        buffer[0] = '\0';
        return buffer;
    }
    std::memcpy(buffer, line, length);
    buffer[length] = '\0';
    return buffer;
}

char* readSerialLine(char* buffer, std::size_t capacity)
{
    bool serialLine = false;
    const short waited = lineSink().waitForLine(kSerialWaitMs, serialLine);
    char line[kUlmaReadWindowBytes + 1] = {};
    if (waited != 0 || !serialLine || teskReceiveRS232Message(line, sizeof line) != 0) {
        lineSink().sendReply(transfer_reply::kRefused);
        return nullptr;
    }
    // Either character ends the input without a reply; an empty line does not and is handed out as
    // such.
    if (line[0] == 'c' || line[0] == kEndOfInput) {
        return nullptr;
    }
    return handOut(line, std::strlen(line), buffer, capacity);
}

char* readFileLine(char* buffer, std::size_t capacity)
{
    if (source.file == nullptr) {
        return nullptr;
    }
    bool cut = false;
    for (;;) {
        // Each pass seeks anew, since the last read usually went past the line it returned.
        if (std::fseek(source.file, static_cast<long>(source.position), SEEK_SET) != 0) {
            return nullptr;
        }
        source.lastRead = std::fread(source.window, 1, kUlmaReadWindowBytes, source.file);
        if (source.lastRead == 0) {
            // A line cut at the window that the file ends in is still passed over whole.
            if (cut) {
                source.tooLong = true;
                buffer[0] = '\0';
                return buffer;
            }
            return nullptr;
        }
        const void* found = std::memchr(source.window, '\n', source.lastRead);
        if (found == nullptr && source.lastRead == kUlmaReadWindowBytes) {
            // Longer than the window: passed over up to its line feed.
            source.position += static_cast<std::int64_t>(source.lastRead);
            cut = true;
            continue;
        }
        // The last line of a file may end without a line feed.
        const std::size_t length =
            found != nullptr ? static_cast<std::size_t>(static_cast<const char*>(found) - source.window) : source.lastRead;
        // For "AB\r\nCD" at offset 0 the line feed is at index 3, so the next line starts at
        // offset 4, and without the carriage return 2 characters are handed out.
        source.position += static_cast<std::int64_t>(length) + (found != nullptr ? 1 : 0);
        if (cut) {
            source.tooLong = true;
            buffer[0] = '\0';
            return buffer;
        }
        std::size_t kept = length;
        if (kept > 0 && source.window[kept - 1] == '\r') {
            --kept;
        }
        return handOut(source.window, kept, buffer, capacity);
    }
}

} // namespace

void resetUlmaLineSource(std::FILE* file, bool fromFile)
{
    source = LineSourceT{};
    source.file = file;
    source.fromFile = fromFile;
}

void setUlmaLineSourceFile(std::FILE* file, bool fromFile)
{
    // The offset, the pushed-back line and the other flags stay as they are; going back to offset
    // 0 takes resetUlmaLineSource.
    source.file = file;
    source.fromFile = fromFile;
}

std::FILE* getUlmaLineSourceFile() { return source.file; }

void setUlmaPushBackLine(const char* line)
{
    // strncpy adds no terminator to a line of 16 characters or more, so the cleared last byte has
    // to end it. A null line is pushed back as an empty one.
    std::memset(source.pushBack, 0, sizeof source.pushBack);
    if (line != nullptr) {
        std::strncpy(source.pushBack, line, kUlmaPushBackChars);
    }
    source.pushBackSet = true;
}

void setUlmaFirstLine() { source.firstLine = true; }

bool ulmaLineWasTooLong() { return source.tooLong; }

char* readUlmaLine(char* buffer, std::size_t capacity)
{
    source.tooLong = false;
    if (buffer == nullptr || capacity == 0) {
        return nullptr;
    }
    if (!source.fromFile && !source.firstLine) {
        lineSink().sendReply(transfer_reply::kReady);
    }
    source.firstLine = false;
    if (source.pushBackSet) {
        source.pushBackSet = false;
        return handOut(source.pushBack, std::strlen(source.pushBack), buffer, capacity);
    }
    return source.fromFile ? readFileLine(buffer, capacity) : readSerialLine(buffer, capacity);
}
