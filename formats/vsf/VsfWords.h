#pragma once
// The VSF data words. A record writer puts a stored record's values into the
// services' temporary pool, one entry per word id (the entry number is the
// word id); from there the services build one VSF line from a word template,
// or a user-defined output format reads the words by id. Values are stored in
// system units with the unit code that tells the reader how to convert them.
//
// Every routine answers 0 when the value was stored, else the pool's code
// (2 a text of 18 characters or more, 5 a word id of 2200 or more) or 10 (a
// missing argument, or a word the writer does not handle).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/SPLMgr/SPLTypes.h"
#include "shell/display/DateTimeC.h"

// Who reads a writer's words.
constexpr int kVsfUserFormatMode = 0; // the user-format engine, in system units
constexpr int kVsfLineMode = 1;       // the VSF line encoder, in display units

// The unit codes of the word tables that SPL_UNIT does not name: counts,
// codes, date fields and angle parts pass as plain numbers (3); ppm values,
// scale factors and the like, and every value for a user format, are numbers
// in system units (4). Neither is converted on reading.
constexpr SPL_UNIT kVsfPlainNumber = static_cast<SPL_UNIT>(3);
constexpr SPL_UNIT kVsfSystemNumber = static_cast<SPL_UNIT>(4);

constexpr short kVsfMissing = 10;
// In a word table, the seven date and time words of the record's stamp.
constexpr std::int16_t kVsfDateTimeWords = 2069;
// Language texts go through buffers of this size: 56 characters and the terminator.
constexpr std::size_t kVsfLanguageTextSize = 57;

// One entry of a writer's word table; a table ends with word id 0.
struct VsfWordEntryT {
    std::int16_t wordId;
    SPL_UNIT userFormatUnit;
    SPL_UNIT vsfLineUnit;
};

// One number under the word id. In VSF mode an angle takes its decimals from
// entry 1004, and the no-value double goes in as 0 with the word marked as
// missing, so that the stored record's line leaves the word out (a 0 would
// read back as a value); for a user format the value goes in unchanged, the
// no-value double included.
short setVsfWordValue(std::int16_t wordId, double value, SPL_UNIT userFormatUnit, SPL_UNIT vsfLineUnit, int mode);
// One text under the word id. In VSF mode a leading sign and the blanks and
// zeros after it are dropped, keeping at least one character ("0012" gives
// "12", "000" gives "0"). An empty text is stored empty in either mode: a
// record's empty word never shows what an earlier record held there.
short storeTempPoolValue(std::int16_t wordId, const char* text, int mode);
// Whether the word was last stored for a VSF line without a value.
bool isVsfWordMissing(std::int16_t wordId);
// Whether any of the words is.
bool anyVsfWordMissing(const std::vector<std::int16_t>& wordIds);
// The point id last stored for a VSF line (word 11), as the record holds it
// and as the line writes it; both empty after the pool was cleared.
struct VsfPointIdT {
    std::string stored;
    std::string written;
};
const VsfPointIdT& lastVsfPointId();
// Clears the temporary pool for an export and forgets the missing words.
short clearVsfWords();
// The seven date and time words 111, 112, 114, 121, 122, 123 and 124; an
// unset stamp gives the date getters' invalid markers as numbers.
short setVsfDateTimeWords(const DateTimeC* dateTime, int mode);
// The angle (radians) as degrees, minutes and seconds; nonzero, and the three
// parts the no-value double, for the no-value double.
short splitAngleToDms(double angleRad, double& degrees, double& minutes, double& seconds);
// The export's two running numbers under words 311 and 312.
short setVsfWordByIndex(double first, double second, int mode);
// The language text of the Hz direction (1823 counted to the right, 1822 to
// the left) into a buffer of kVsfLanguageTextSize bytes; empty when it does not fit.
void getHzDirectionText(char* buffer, bool hzRight);
