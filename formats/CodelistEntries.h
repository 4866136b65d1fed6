#pragma once
// Stand-in for the code-list transfer of the import and export formats until they are built.

// Deletes the unflagged code-list entries from that position (1 = first) of the list on.
void deleteCodelistEntriesFrom(int position, const char* jobName);
