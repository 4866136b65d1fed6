#pragma once
// The VSF lines of the exports: the word template of each format record code,
// from which the services' line encoder builds one line out of the words the
// record writers put into the temporary pool, and the record-type tags.
//
// Format record codes name a record type for the user formats, the tags and
// the templates: 10 measurement, 11 station, 12 coding, 13 job, 14 fixed point,
// 24 traverse measurement, 33 and 34 backsight and foresight, 35 orientation
// target, 153 traverse-program measurement, 2000 traverse target point, and
// the result and entry records of the programs.
#include <cstddef>
#include <cstdint>

// The buffer a VSF line is built in holds at least this many bytes.
constexpr std::size_t kVsfLineBytes = 2048;

// Output kinds of buildDefinedFormatLine.
constexpr std::int32_t kStoredRecordOutput = 1; // the export of stored records
constexpr std::int32_t kDirectOutput = 0;       // one measurement just taken, straight to the interface

// Results of the line builders.
constexpr short kVsfLineBuilt = 0;
constexpr short kVsfLineRefused = 26; // the encoder refused the template
constexpr short kVsfNoTemplate = 10;

// The tag of a record code ("#Meas&#"), or null when the code has none.
const char* getVsfRecordTag(int recordCode);

// Hands the record code's tag, its first "&" replaced by the digit of the
// output content setting (status 135), to the services' defined-format
// printer and answers its result; 10 when the code has no tag.
short writeRecordTypeTag(std::int32_t recordCode);

// Builds the VSF line of the record code into the line (kVsfLineBytes) from
// the words now in the pool: 0 built, 26 the encoder refused the template,
// 10 no template. The templates of codes 10, 11, 24, 35, 153 and 2000 follow
// the output content setting (status 135).
short buildDefinedFormatLine(char* line, std::int32_t recordCode, std::int32_t outputKind);

// Whether the stored record's line of the record code writes the point id (word 11).
bool vsfLineWritesPointId(std::int32_t recordCode);

// The VSF line of a fixed point (item type 18) or of an extended fixed point
// (item type 52, with its description and second height); 10 for another item type.
short buildFixedPointLine(char* line, int itemType);
