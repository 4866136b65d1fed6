#pragma once
// The step codes that the job and fixed-point writers queue, their results,
// and what both do with the user format: finding its entries and printing one.
#include <cstdint>

class CFormat;
struct FormatEntryT;

namespace export_step {
constexpr std::int32_t kFileHeader = 0;
constexpr std::int32_t kJobHeader = 1;
constexpr std::int32_t kJobLine = 2;
constexpr std::int32_t kProgramHeader = 3;
constexpr std::int32_t kRecordTypeHeader = 4;
constexpr std::int32_t kEnd = 5;
constexpr std::int32_t kUserFormatLoop = 6;
constexpr std::int32_t kRecordLine = 7;
constexpr std::int32_t kVsfLoop = 9;
constexpr std::int32_t kVsfLine = 10;
constexpr std::int32_t kQueueEmpty = 11;
constexpr std::int32_t kPrint = 12;
constexpr std::int32_t kFinished = 13;
constexpr std::int32_t kSkipByte = 14;
constexpr std::int32_t kPrintFailed = 15;
} // namespace export_step

// Results of a step call.
namespace export_result {
constexpr std::int32_t kRecordsExhausted = 5; // once; the next call writes the closing entry, if any
constexpr std::int32_t kLineWritten = 12;
constexpr std::int32_t kFinished = 13;
constexpr std::int32_t kLineFailed = 15; // a line could not be printed or written; call again to go on
} // namespace export_result

// Sections of a user format's entries, as the writers look them up.
namespace format_section {
constexpr std::int8_t kRecordLine = 1;
constexpr std::int8_t kRecordTypeHeader = 2;
constexpr std::int8_t kProgramHeader = 3;
constexpr std::int8_t kFileHeader = 4;
constexpr std::int8_t kEnd = 5;
} // namespace format_section

constexpr std::int32_t kJobRecordCode = 13;
constexpr std::int32_t kFixedPointRecordCode = 14;

// The compiled user format when one is loaded, else null.
CFormat* getLoadedUserFormat();
// The entry of the section and record code for the program (-1 any); null when the format has none.
FormatEntryT* findFormatEntry(CFormat* format, std::int8_t section, std::int32_t recordCode, std::int16_t programId);
// The entry printed into the shared transfer line: true when a line came out
// (every value, or some missing); the engine's result in printResult.
bool printFormatEntry(FormatEntryT* entry, std::int32_t& printResult);
// The line ends with a line feed in the format; the transfer sends it without.
void removeTrailingLineFeed(char* line);
