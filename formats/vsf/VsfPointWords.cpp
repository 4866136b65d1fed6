/*
 * Turns stored measurements, codings, code-list entries and fixed points into numbered words, from
 * which an output line is then built. Each writer refuses a null record, then hands
 * writeVsfWordTable a word table and a function that answers the record's value for a word id, so
 * table and function have to be changed together. A measurement first sends its thematic coding
 * through the thematic writer and then its own words. In VSF line mode it also changes the shared
 * Hz direction setting, so an export makes a SavedHzDirectionC before its first measurement.
 */
#include "formats/vsf/VsfPointWords.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "appsvc/InstrumentSettings.h"
#include "formats/vsf/VsfWordTable.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {
// Target heights of these programs' measurements without a sub id are kept negated.
constexpr int kNegatedHeightPrograms[] = {program_id::kToleranceSurveyFirstVariant,
                                          program_id::kToleranceSurveySecondVariant};

// The words of a measurement in either mode. An id added here also needs a case in
// writeMeasurementWords, or it ends in unknownVsfWord(). Word 635 has a side effect there, so
// taking it out of the table would also stop the Hz direction from being set.
constexpr VsfWordEntryT kMeasurementWords[] = {
    vsfNumber(1004, 4, 4), vsfText(11),           vsfNumber(21, 4, 1),  vsfNumber(22, 4, 1),  vsfNumber(31, 4, 2),
    vsfNumber(32, 4, 2),   vsfNumber(33, 4, 2),   vsfText(51),          vsfNumber(58, 4, 4),  vsfNumber(81, 4, 5),
    vsfNumber(82, 4, 5),   vsfNumber(83, 4, 5),   vsfNumber(87, 4, 2),  vsfText(321),         vsfText(322),
    vsfText(331),          vsfText(341),          vsfText(635),         vsfText(652),         vsfText(653),
    vsfText(656),          vsfNumber(911, 3, 3),  vsfNumber(912, 3, 3), vsfNumber(913, 4, 4), vsfNumber(914, 3, 3),
    vsfNumber(915, 3, 3),  vsfNumber(916, 4, 4),  vsfNumber(247, 3, 3), vsfText(777),         vsfNumber(36, 3, 3),
    vsfNumber(1365, 4, 4), vsfDate(),             vsfEnd(),
};

// Words 642 to 649 are the scheme's texts 0 to 7. The code list uses the same ids for its
// attribute names.
constexpr VsfWordEntryT kCodingSchemeWords[] = {
    vsfText(642), vsfText(643), vsfText(644), vsfText(645), vsfText(646),
    vsfText(647), vsfText(648), vsfText(649), vsfDate(),    vsfEnd(),
};

constexpr VsfWordEntryT kFreeCodingWords[] = {
    vsfText(661), vsfText(41), vsfText(42), vsfText(43), vsfText(44), vsfText(45),
    vsfText(46),  vsfText(47), vsfText(48), vsfText(49), vsfDate(),   vsfEnd(),
};

// The free coding's words with the point id in front; both kinds take the shared words from
// codingValue().
constexpr VsfWordEntryT kThematicCodingWords[] = {
    vsfText(11), vsfText(661), vsfText(41), vsfText(42), vsfText(43), vsfText(44), vsfText(45),
    vsfText(46), vsfText(47),  vsfText(48), vsfText(49), vsfDate(),   vsfEnd(),
};

// A VSF line takes only the entry's code words; a user format also its attribute names.
constexpr VsfWordEntryT kCodelistWords[] = {
    vsfText(661), vsfText(41), vsfText(42), vsfText(43), vsfText(44), vsfText(45),
    vsfText(46),  vsfText(47), vsfText(48), vsfText(49), vsfEnd(),
};
constexpr VsfWordEntryT kCodelistNameWords[] = {
    vsfText(642), vsfText(643), vsfText(644), vsfText(645),
    vsfText(646), vsfText(647), vsfText(648), vsfText(649), vsfEnd(),
};

constexpr VsfWordEntryT kFixedPointWords[] = {
    vsfText(11), vsfNumber(81, 4, 5), vsfNumber(82, 4, 5), vsfNumber(83, 4, 5), vsfText(620), vsfText(665), vsfEnd(),
};

// The fixed point's words plus the description (71) and the second height (831), the two that
// writeUgtFixedPointWords answers itself.
constexpr VsfWordEntryT kUgtFixedPointWords[] = {
    vsfText(11),  vsfText(71),  vsfNumber(81, 4, 5),  vsfNumber(82, 4, 5), vsfNumber(83, 4, 5),
    vsfText(620), vsfText(665), vsfNumber(831, 4, 5), vsfEnd(),
};

// The words of a measurement's coding that a user format prints with it: the description, the code and its
// eight attributes.
constexpr std::int16_t kMeasurementCodingWords[] = {661, 41, 42, 43, 44, 45, 46, 47, 48, 49};

const char* measureCodeText(int code)
{
    // The code is compared as a whole, not bit by bit: 3, for instance, gives "----" and not a mix
    // of the first two names.
    switch (code) {
    case 1: return "BACKSIGHT";
    case 2: return "FORESIGHT";
    case 4: return "SIDESHOT";
    case 8: return "CHECKPOINT";
    default: return "----";
    }
}

// The ppm in force and the prism constant in millimetres, "+0012-030" for
// 12 ppm and -30 mm. A ppm that rounds to 0 is never shown negative.
std::string ppmAndPrismText(double ppm, double prismConstantM)
{
    char text[96] = {};
    // The sign counts in the widths 5 and 4, and zeros fill the rest: 12 gives "+0012", and -0.030
    // m becomes -30 and gives "-030". The widths are minimums, so a ppm of 12345 makes the text
    // one character longer.
    std::snprintf(text, sizeof text, "%+05.0f%+04.0f", ppm, prismConstantM * 1000.0);
    // A ppm of -0.3 is printed as "-0000" and becomes "+0000" here. Only the first five characters
    // are compared, so the prism constant that follows has no part in it.
    if (std::strncmp(text, "-0000", 5) == 0) {
        text[0] = '+';
    }
    return text;
}

// The linked corrections record; false when the measurement has none that loads.
bool loadCorrections(const FSMeasurementC& record, FSCorrectionsC& corrections)
{
    // The key's item type is tested first, so a key that names no corrections record is never
    // loaded.
    const FSRecordKeyT& key = record.getCorrectionsKey();
    return FSItemC::getItemTypeOfKey(key) == FSCorrectionsC::kItemType && corrections.load(key);
}

bool isNegatedHeight(const FSMeasurementC& record)
{
    // Only the main record of these programs, with sub id 0, keeps its height negated; any other
    // sub id means the height is used as stored.
    if (record.getApplicationSubId() != 0) {
        return false;
    }
    for (int program : kNegatedHeightPrograms) {
        if (record.getApplicationId() == program) {
            return true;
        }
    }
    return false;
}

// The coding words of the measurement, written before its own words: when
// status 138 asks for it in both modes, and always for a user format, which
// reads the codes with the measurement. The measurement's coding is the
// thematic coding of its point that the recording order puts next to it. A
// user format gets the coding words of an uncoded measurement empty, so that
// no code of an earlier point goes out with it. A coding that is missing or
// does not load is no failure.
short writeCodingOfMeasurement(FSMeasurementC& record, int mode)
{
    const bool asked = readStatus(status::codeAfterMeasurement, 0) == 1;
    if (!asked && mode != kVsfUserFormatMode) {
        return 0;
    }
    FSThematicCodingValueC coding;
    FSRecordKeyT key;
    // The search has to succeed before the load, as it fills in the key that the load uses. When
    // either fails, the measurement counts as uncoded.
    const bool coded = record.findPreviousOfType(FSThematicCodingValueC::kItemType, key) && coding.load(key);
    if (coded) {
        return writeThematicCodingWords(&coding, mode);
    }
    if (mode != kVsfUserFormatMode) {
        return 0;
    }
    // Only a user format gets here. The words cleared are those the thematic coding would have
    // written, except its point id and date, which the measurement writes itself.
    for (const std::int16_t wordId : kMeasurementCodingWords) {
        const short result = storeTempPoolValue(wordId, "", mode);
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

std::string pointClassText(int pointClass)
{
    UIStringC text;
    getPointClassText(text, pointClass);
    return toVsfText(text);
}

// Serves the free and the thematic coding, which offer the same getters. A word it does not know
// is answered with unknownVsfWord().
template <class CodingT>
VsfWordValueT codingValue(const CodingT& record, int wordId)
{
    // Code, description and attributes lose their leading sign and zeros in either mode.
    switch (wordId) {
    case 661: return VsfWordValueT::normalisedText(record.getDescription());
    case 41: return VsfWordValueT::normalisedText(record.getCode());
    case kVsfDateTimeWords: return VsfWordValueT::dateTime(record.getDateTime());
    default: break;
    }
    // Word 42 is attribute 0 and word 49 is attribute 7.
    if (wordId >= 42 && wordId <= 49) {
        return VsfWordValueT::normalisedText(record.getAttributeValue(wordId - 42));
    }
    return unknownVsfWord();
}

// The words that both kinds of fixed point share. The class word 665 is not the stored number but
// the text that pointClassText() makes of it.
template <class PointT>
VsfWordValueT fixedPointValue(const PointT& record, int wordId)
{
    switch (wordId) {
    case 11: return VsfWordValueT::text(record.getPointId());
    case 81: return VsfWordValueT::number(record.getEast());
    case 82: return VsfWordValueT::number(record.getNorth());
    case 83: return VsfWordValueT::number(record.getHeight());
    case 620: return VsfWordValueT::text(record.getCode());
    case 665: return VsfWordValueT::text(pointClassText(record.getPointClass()).c_str());
    default: return unknownVsfWord();
    }
}
} // namespace

// Writes the coding, then loads the linked corrections and works out the angle flags once, and
// last runs the table with them. A failure in the coding ends the call before any word of the
// measurement itself is stored.
short writeMeasurementWords(FSMeasurementC* record, int mode, int withCoordinates)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The date is taken before the search for the coding, which gets the record as one it may
    // change.
    const DateTimeC dateTime = record->getDateTime();
    // The coding has to go first: the thematic writer also stores a point id (word 11) and a date,
    // and the measurement's own id and date must be the ones stored last.
    const short coding = writeCodingOfMeasurement(*record, mode);
    if (coding != 0) {
        return coding;
    }
    FSCorrectionsC corrections;
    const bool withCorrections = loadCorrections(*record, corrections);
    // Without corrections both ppm values are 0, so word 51 begins with "+0000". Word 51 shows the
    // sum of the individual and atmospheric parts, word 1365 the individual part alone.
    const double ppm = withCorrections ? corrections.getIndividualPpm() + corrections.getAtmosphericPpm() : 0.0;
    const double individualPpm = withCorrections ? corrections.getIndividualPpm() : 0.0;
    const bool collimation = record->getSecondCorrectionFlag();
    // These two flags give the decimals word 1004 and the texts of words 321 and 322, which must
    // agree. With neither correction nor compensator, word 1004 is 0 + 3 = 3; with the compensator
    // alone it is 48 + 3 = 51; with the second correction flag it is 48 + 2 = 50, whatever the Hz
    // correction flag says.
    const bool correctedAngles = collimation || record->getCompensatorFlag();
    const bool uncorrectedHz = !collimation && !record->getHzCorrectionFlag();

    return writeVsfWordTable(kMeasurementWords, mode, [&](int wordId) {
        switch (wordId) {
        // The decimals of this record's angle words in a VSF line.
        case 1004: return VsfWordValueT::number((correctedAngles ? 48.0 : 0.0) + (uncorrectedHz ? 3.0 : 2.0));
        case 11: return VsfWordValueT::text(record->getPointId());
        case 21: return VsfWordValueT::number(record->getHz());
        case 22: return VsfWordValueT::number(record->getV());
        case 31: return VsfWordValueT::number(record->getSlopeDistance());
        case 32: return VsfWordValueT::number(record->getHorizontalDistance());
        case 33: return VsfWordValueT::number(record->getHeightDifference());
        case 51: return VsfWordValueT::storedText(ppmAndPrismText(ppm, record->getPrismConstant()).c_str());
        case 58: return VsfWordValueT::number(record->getPrismConstant());
        // Only the value 1 asks for coordinates. With any other value the getters are not called
        // and all three words get the no-value double.
        case 81: return VsfWordValueT::number(withCoordinates == 1 ? record->getEast() : HUGE_VAL);
        case 82: return VsfWordValueT::number(withCoordinates == 1 ? record->getNorth() : HUGE_VAL);
        case 83: return VsfWordValueT::number(withCoordinates == 1 ? record->getHeight() : HUGE_VAL);
        case 87: {
            // A height kept as -1.5 goes out as 1.5. Negating HUGE_VAL would give a value that no
            // longer equals it, and so a missing height would stop being recognised as missing.
            const double targetHeight = record->getTargetHeight();
            // The no-value double stays what it is.
            return VsfWordValueT::number(isNegatedHeight(*record) && targetHeight != HUGE_VAL ? -targetHeight
                                                                                               : targetHeight);
        }
        case 321: return VsfWordValueT::storedText(correctedAngles ? "3" : "0");
        case 322: return VsfWordValueT::storedText(uncorrectedHz ? "3" : "2");
        case 331: return VsfWordValueT::storedText(record->getMode() == 1 ? "1" : "0");
        case 341: return VsfWordValueT::storedText(".");
        case 635: {
            // This changes the setting for everything that reads it, and it stays changed until
            // the next measurement or until SavedHzDirectionC puts it back. The line therefore has
            // to be built before the next measurement's words are written. A user format leaves
            // the setting alone.
            if (mode == kVsfLineMode) {
                // The line encoder turns word 21 by this setting.
                teskSetStatus(status::hzCounterClockwise, record->getHzRightFlag() ? 0 : 1);
            }
            char text[kVsfLanguageTextSize] = {};
            getHzDirectionText(text, record->getHzRightFlag());
            return VsfWordValueT::storedText(toVsfText(text).c_str());
        }
        // Words 652 and 656 both start from the EDM mode: the first names the target that goes
        // with it, the second the mode itself.
        case 652: {
            UIStringC text;
            getEdmTargetText(text, record->getEdmMode());
            return VsfWordValueT::storedText(toVsfText(text).c_str());
        }
        case 653: {
            UIStringC text;
            getReflectorTypeText(text, record->getPrismType());
            return VsfWordValueT::storedText(toVsfText(text).c_str());
        }
        case 656: {
            UIStringC text;
            getEdmModeText(text, record->getEdmMode());
            return VsfWordValueT::storedText(toVsfText(text).c_str());
        }
        // Words 911 to 913 split the same Hz value that word 21 carries whole, and words 914 to
        // 916 do so for V and word 22.
        case 911: return VsfWordValueT::degreesOf(record->getHz());
        case 912: return VsfWordValueT::minutesOf(record->getHz());
        case 913: return VsfWordValueT::secondsOf(record->getHz());
        case 914: return VsfWordValueT::degreesOf(record->getV());
        case 915: return VsfWordValueT::minutesOf(record->getV());
        case 916: return VsfWordValueT::secondsOf(record->getV());
        case 247: return VsfWordValueT::number(record->getMeasureCount());
        case 777: return VsfWordValueT::storedText(measureCodeText(record->getMeasureCode()));
        case 36: return VsfWordValueT::number(record->getFace());
        case 1365: return VsfWordValueT::number(individualPpm);
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(dateTime);
        default: return unknownVsfWord();
        }
    });
}

short writeCodingSchemeWords(const FSCodingSchemeC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kCodingSchemeWords, mode, [record](int wordId) {
        if (wordId >= 642 && wordId <= 649) {
            return VsfWordValueT::storedText(record->getText(wordId - 642));
        }
        return wordId == kVsfDateTimeWords ? VsfWordValueT::dateTime(record->getDateTime()) : unknownVsfWord();
    });
}

short writeFreeCodingWords(const FSFreeCodingValueC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kFreeCodingWords, mode, [record](int wordId) { return codingValue(*record, wordId); });
}

// Also called by writeCodingOfMeasurement, so a word added to this table goes into the
// measurement's words too whenever it has a coding. The point id is normalised here, unlike that
// of a measurement or fixed point.
short writeThematicCodingWords(const FSThematicCodingValueC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kThematicCodingWords, mode, [record](int wordId) {
        return wordId == 11 ? VsfWordValueT::normalisedText(record->getPointId()) : codingValue(*record, wordId);
    });
}

// Runs up to two tables: the entry's codes, then its attribute names. It does not use
// codingValue(), because the description goes out as stored here and the entry has no date word.
short writeCodelistWords(const FSCodelistC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    const short codes = writeVsfWordTable(kCodelistWords, mode, [record](int wordId) {
        if (wordId == 661) {
            return VsfWordValueT::storedText(record->getDescription());
        }
        if (wordId == 41) {
            return VsfWordValueT::normalisedText(record->getCode());
        }
        if (wordId >= 42 && wordId <= 49) {
            return VsfWordValueT::normalisedText(record->getAttributeValue(wordId - 42));
        }
        return unknownVsfWord();
    });
    // The names follow only when the codes were stored without a failure and the mode is not the
    // VSF line.
    if (codes != 0 || mode == kVsfLineMode) {
        return codes;
    }
    return writeVsfWordTable(kCodelistNameWords, mode, [record](int wordId) {
        if (wordId >= 642 && wordId <= 649) {
            return VsfWordValueT::storedText(record->getAttributeName(wordId - 642));
        }
        return unknownVsfWord();
    });
}

short writeFixedPointWords(const FSFixedPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kFixedPointWords, mode,
                             [record](int wordId) { return fixedPointValue(*record, wordId); });
}

short writeUgtFixedPointWords(const FSUgtFixedPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Answers the two extra words and leaves the rest to the shared function, so a change there
    // reaches both kinds of fixed point.
    return writeVsfWordTable(kUgtFixedPointWords, mode, [record](int wordId) {
        switch (wordId) {
        case 71: return VsfWordValueT::text(record->getDescription());
        case 831: return VsfWordValueT::number(record->getUgtHeight());
        default: return fixedPointValue(*record, wordId);
        }
    });
}

// When the setting cannot be read, pending_ stays false and nothing is written back later, as
// value_ would then not be the setting found.
SavedHzDirectionC::SavedHzDirectionC() { pending_ = teskGetStatus(status::hzCounterClockwise, value_) == 0; }

SavedHzDirectionC::~SavedHzDirectionC() { restore(); }

void SavedHzDirectionC::restore()
{
    if (pending_) {
        // Cleared first, so that a second restore(), or the destructor after it, does not
        // overwrite a setting made in the meantime.
        pending_ = false;
        teskSetStatus(status::hzCounterClockwise, value_);
    }
}
