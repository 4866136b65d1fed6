#pragma once
// The check of a job database file that is not attached, before it takes the
// place of one of the storage's own (a restored backup, say): read only, it
// never changes the file.
#include <string>

// True when the file at the instrument path opens read-only as a database
// whose fs_info, fs_main and fs_count tables are there, whose information
// names this storage's schema version, a job name of at most 16 characters
// and a content type of 1 to 99, and whose pages pass the engine's quick check.
bool isSoundJobFile(const std::wstring& path);
