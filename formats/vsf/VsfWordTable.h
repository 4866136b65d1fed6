#pragma once
// How a record writer walks its word table: for each entry the writer says
// what goes under that word (a number, a text with its normalisation, the
// date words, nothing, or a failure), and the walk stores it with the entry's
// units and the caller's mode, stopping at the first nonzero status.
#include <cstdint>
#include <string>

#include "formats/vsf/VsfWords.h"
#include "shell/display/DateTimeC.h"
#include "shell/resources/UIStringC.h"

class FSFieldbookItemC;

// Table entries in the notation of the word lists: a text word, a number
// word "id (a/b)" with its unit codes for a user format and for a VSF line,
// the date words, and the end of a table.
constexpr VsfWordEntryT vsfText(std::int16_t wordId) { return {wordId, SPL_UNIT_TEXT, SPL_UNIT_TEXT}; }
constexpr VsfWordEntryT vsfNumber(std::int16_t wordId, int userFormatUnit, int vsfLineUnit)
{
    return {wordId, static_cast<SPL_UNIT>(userFormatUnit), static_cast<SPL_UNIT>(vsfLineUnit)};
}
constexpr VsfWordEntryT vsfDate() { return vsfNumber(kVsfDateTimeWords, 3, 3); }
constexpr VsfWordEntryT vsfEnd() { return {0, SPL_UNIT_TEXT, SPL_UNIT_TEXT}; }

class VsfWordValueT {
public:
    enum class KindT { kNumber, kText, kDateTime, kNothing, kFailure };
    // How a text passes through storeTempPoolValue.
    enum class TextModeT { kCallersMode, kAsStored, kNormalised };

    static VsfWordValueT number(double value);
    // A number with units of its own instead of the entry's.
    static VsfWordValueT number(double value, SPL_UNIT userFormatUnit, SPL_UNIT vsfLineUnit);
    // Normalised in VSF mode, as it is for a user format.
    static VsfWordValueT text(const char* text);
    // Never normalised.
    static VsfWordValueT storedText(const char* text);
    // Normalised in either mode.
    static VsfWordValueT normalisedText(const char* text);
    static VsfWordValueT dateTime(const DateTimeC& dateTime);
    static VsfWordValueT nothing();
    static VsfWordValueT failure(short status);
    // The parts of an angle (radians), as splitAngleToDms gives them.
    static VsfWordValueT degreesOf(double angleRad);
    static VsfWordValueT minutesOf(double angleRad);
    static VsfWordValueT secondsOf(double angleRad);

    // The value goes under this word instead of the table's.
    VsfWordValueT under(std::int16_t wordId) const
    {
        VsfWordValueT moved = *this;
        moved.wordId_ = wordId;
        return moved;
    }

    // Stores the value for the entry; the pool's status, or the failure's.
    short store(const VsfWordEntryT& entry, int mode) const;

private:
    explicit VsfWordValueT(KindT kind) : kind_(kind) {}

    KindT kind_;
    TextModeT textMode_ = TextModeT::kCallersMode;
    double number_ = 0.0;
    bool ownUnits_ = false;
    SPL_UNIT userFormatUnit_ = SPL_UNIT_TEXT;
    SPL_UNIT vsfLineUnit_ = SPL_UNIT_TEXT;
    std::string text_;
    // The stamp alone: a table entry is made for every word of a record, and a date for few of them.
    std::uint32_t dateTimeStamp_ = DateTimeC::kInvalid;
    short status_ = 0;
    std::int16_t wordId_ = 0;
};

// Walks the table up to its terminating entry; valueOf(wordId) answers what
// goes under each word. The last status: 0 when every word was stored.
template <class ValueOf>
short writeVsfWordTable(const VsfWordEntryT* table, int mode, ValueOf valueOf)
{
    for (const VsfWordEntryT* entry = table; entry->wordId != 0; ++entry) {
        const short result = valueOf(entry->wordId).store(*entry, mode);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

// A word the writer does not know stops it.
inline VsfWordValueT unknownVsfWord() { return VsfWordValueT::failure(kVsfMissing); }

// The station number of the job's nearest station record before the record;
// false when there is none or it does not load.
bool findPreviousStationNumber(FSFieldbookItemC& record, std::string& stationNr);

// A language text for a text word: in 8 bits (empty when it has characters
// beyond 8 bits) and cut to the 17 characters a pool entry holds. The package's
// own texts can be longer ("Reflectorless tracking"); a whole text would be
// refused and stop the record.
std::string toVsfText(const UIStringC& text);
std::string toVsfText(const char* text);
