#pragma once
// Where the Ulma reader takes its lines from: a pushed-back first line, the
// serial line (asking the peer for each next line) or a file. One source for
// the whole process; an import resets it before it reads.
#include <cstddef>
#include <cstdio>

constexpr std::size_t kUlmaReadWindowBytes = 2048;
constexpr std::size_t kUlmaPushBackChars = 16;

// Position 0, nothing read, no push-back line, the first-line flag set.
void resetUlmaLineSource(std::FILE* file, bool fromFile);
void setUlmaLineSourceFile(std::FILE* file, bool fromFile);
std::FILE* getUlmaLineSourceFile();
// At most the first 16 characters of the line are handed out first.
void setUlmaPushBackLine(const char* line);
// No reply is sent before the next serial line.
void setUlmaFirstLine();

// The next line in the buffer, null at the end of the input. A line that does
// not fit the buffer (or a file line beyond the read window) is passed over
// whole: the buffer is then empty and ulmaLineWasTooLong() tells so.
char* readUlmaLine(char* buffer, std::size_t capacity);
bool ulmaLineWasTooLong();
