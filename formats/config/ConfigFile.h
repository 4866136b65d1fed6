#pragma once
// The configuration file: a fixed set of the instrument's settings (status
// words) saved as text, to be loaded again on this instrument or another.
//
//   @t:CONFIG
//   @i:<instrument name>
//   @d:<dd.mm.yyyy>
//   //---------------------------------------------
//   0:SET/<status id>/<value>        25 lines, one per setting
//
// Lines end with CR LF; the reader takes CR LF and LF. A reader line may hold
// several settings separated by ";".
#include <cstddef>
#include <cstdint>

class VsfPrintfOutputHelperC;

// The writer's state: the services' file output helper, kept by the caller between the steps.
struct ConfigExportStateT {
    VsfPrintfOutputHelperC* helper = nullptr;
};

// The settings in the order written; only these are read back.
constexpr std::size_t kConfigSettingCount = 25;
extern const std::uint16_t kConfigSettingIds[kConfigSettingCount];

// Opens the file unless one is open already; true when a file is open for writing.
bool openConfigExportFile(ConfigExportStateT& state, const wchar_t* fileName);
// 0 when the four header lines were written, 1 when a write failed.
int writeConfigHeader(ConfigExportStateT& state);
// 0 when the 25 setting lines were written and the file closed; 1 when a
// setting could not be read or a write failed (the file stays open).
int writeConfigStatusLines(ConfigExportStateT& state);
// Closes an open file and frees the helper.
void releaseConfigExportHelper();

// The header text is what the file holds before its "//" separator: 0 when
// its type tag is CONFIG (in any case), 1 otherwise; the count is its line feeds.
int parseConfigHeaderLine(const char* text, std::uint16_t& lineCount);
// 0 when every setting of the line was applied, 1 otherwise. Settings are
// applied from the last on the line to the first, and the first refused one
// stops the line. A setting of another id than the file's 25 is passed over.
// An id or value field of more than 7 characters, or outside 16 bits, is refused.
int parseConfigFields(const char* line);
// 1 when the services took the value, 0 when they refused it or the id is none of the 25.
int applyConfigValue(std::int16_t id, std::int16_t value);
