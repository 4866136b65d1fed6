#pragma once
// The Ulma transfers: the transfer base every Ulma export and import runs in
// (status 188 set for its life), and the import of jobs, fixed points and
// code lists from the serial line or a file, whose record handler stores what
// the reader hands over.
#include <cstdint>
#include <cstdio>

// Import switches.
namespace ulma_import {
constexpr std::uint16_t kMakeJob = 1;
constexpr std::uint16_t kFixedPoints = 2;
constexpr std::uint16_t kCodelistName = 4;
constexpr std::uint16_t kCodes = 8;
constexpr std::uint16_t kAttributes = 16;
} // namespace ulma_import

// First import errors.
namespace ulma_import_error {
constexpr int kNone = 0;
constexpr int kJobNotStored = 1;
constexpr int kTableFull = 2;
constexpr int kCodelistNotStored = 3;
constexpr int kAttributeWithoutCode = 5;
constexpr int kFixedPointNotStored = 6;
} // namespace ulma_import_error

class UlmaTransferBaseC {
public:
    // Resets the line source and the reader and keeps the file (may be null).
    UlmaTransferBaseC(std::FILE* file, bool fromFile);
    ~UlmaTransferBaseC();
    UlmaTransferBaseC(const UlmaTransferBaseC&) = delete;
    UlmaTransferBaseC& operator=(const UlmaTransferBaseC&) = delete;

    std::FILE* getFile() const { return file_; }

private:
    std::FILE* file_;
    std::int16_t savedInterfaceOwned_ = 0;
};

// The whole transfer whose first line the caller has read; 0, 2566 or 2574.
int importUlmaFromSerial(const char* firstLine, std::uint16_t switches);
// One step of the file of the transfer base; 0, 2574 or 2575 at the end.
int importUlmaFromFile(UlmaTransferBaseC& transfer, int& state, std::uint16_t switches);
int getFirstImportError();
// The record handler of the imports: 0, or 2574 when the record is refused.
int storeUlmaRecord(int kind, const void* record);
