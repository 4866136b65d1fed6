#pragma once
// Stand-in for the interface data format's record builder until the import and export formats are built.
#include <cstddef>

// Builds output record 10 (measurement) or 18 (corrections) from the current
// values into the buffer (always terminated); 0 on success, 10 for other record numbers.
int buildInterfaceOutputRecord(char* buffer, std::size_t size, int recordNumber, int mode);
