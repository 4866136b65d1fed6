#pragma once
// Stand-in for the services wrappers of the application library: only the
// wrappers the job database calls, answered through the facade where it has
// the member and through the platform layer where it does not yet.
#include <cstdint>

// Paths owned by the services library.
wchar_t* teskGetDatabasePath();
wchar_t* teskGetInternalMemoryPath();
wchar_t* teskGetRamDiskPath();

// 0 when the file exists in the folder, 26 when it does not, 2 when the folder
// does not exist or the path is too long.
short teskFileExist(const wchar_t* folder, const wchar_t* fileName);
// 0 when deleted; with force a read-only file is made writable first (2 when it
// does not exist, 4 when its attributes cannot be changed); 26 when it fails.
short teskDeleteFile(const wchar_t* path, bool force);
// 0 with the low 32 bits of the size, 2 (size 0) when the file cannot be read.
short teskFileSize(const wchar_t* path, std::uint32_t& sizeBytes);

// Whether the instrument has a property (4: the large storage limit).
bool teskHasProperty(int property);

// ANSI (Windows-1252) texts to and from wide ones; at most count characters
// including the terminator are written (count 0: nothing).
short teskAsciiToWChar(wchar_t* out, const char* text, int count);
bool teskWCharToAscii(const wchar_t* text, char* out, int count);

// A line of the debug log with category and tag; always 0.
short teskDbgLogPrintf(const char* category, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
