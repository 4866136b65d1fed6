/*
 * Turns job, station, orientation, height transfer and correction records into VSF words. After a
 * check for a null record, a constant table, the mode and a lambda go to writeVsfWordTable, and
 * the lambda maps a word id to its value. The instrument number, the station number, the
 * orientation targets and one orientation angle depend on kVsfLineMode, and some of these move to
 * another word id through under(). Job words also draw on system values, and orientation results
 * on a search for an earlier station. No state is kept here between calls.
 */
#include "formats/vsf/VsfSetupWords.h"

#include <cstdio>
#include <string>

#include "formats/vsf/VsfWordTable.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
// The instrument number is read with this relation.
constexpr VALUE_RELATION kInstrumentNumberRelation = 1;

// These words hold more than the job record: 311 and 312 come from the caller, 213 and 214 from
// the system, and 341 and the nine words from 10 to 460 are fixed texts. An id listed here needs a
// case in writeJobWords, and vsfEnd() has to stay last.
constexpr VsfWordEntryT kJobWords[] = {
    vsfText(211), vsfText(212), vsfText(213), vsfText(214), vsfNumber(311, 3, 3), vsfNumber(312, 3, 3),
    vsfText(76),  vsfText(77),  vsfText(341), vsfText(10),  vsfText(15),          vsfText(17),
    vsfText(410), vsfText(420), vsfText(430), vsfText(440), vsfText(450),         vsfText(460),
    vsfDate(),    vsfEnd(),
};

constexpr VsfWordEntryT kStationWords[] = {
    vsfText(16), vsfNumber(84, 4, 5),  vsfNumber(85, 4, 5), vsfNumber(86, 4, 5), vsfNumber(88, 4, 2),
    vsfText(620), vsfNumber(245, 4, 5), vsfText(246),        vsfDate(),           vsfEnd(),
};

// The free-station and height-transfer targets share their words.
constexpr VsfWordEntryT kSetupTargetWords[] = {
    vsfText(666), vsfNumber(667, 4, 5), vsfNumber(668, 4, 5), vsfNumber(669, 4, 5), vsfText(670), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kStationResultWords[] = {
    vsfNumber(613, 4, 5), vsfNumber(614, 4, 5), vsfNumber(615, 4, 5), vsfNumber(617, 4, 5), vsfDate(), vsfEnd(),
};

// Word 609 is an angle in one piece and 624 to 626 are its degrees, minutes and seconds, so these
// four words must keep drawing on the same value of the record.
constexpr VsfWordEntryT kStationResidualWords[] = {
    vsfText(628),         vsfNumber(607, 4, 2), vsfNumber(608, 4, 5), vsfNumber(609, 4, 1),
    vsfNumber(610, 4, 5), vsfNumber(611, 4, 5), vsfNumber(612, 4, 5), vsfNumber(624, 3, 3),
    vsfNumber(625, 3, 3), vsfNumber(626, 4, 4), vsfDate(),            vsfEnd(),
};

// The setup target words plus 245, yet not interchangeable with them: the writer of this table
// moves or drops words in line mode, while free-station and height-transfer targets keep their
// ids.
constexpr VsfWordEntryT kOrientationTargetWords[] = {
    vsfText(666), vsfNumber(667, 4, 5),  vsfNumber(668, 4, 5), vsfNumber(669, 4, 5),
    vsfText(670), vsfNumber(245, 4, 5), vsfDate(),            vsfEnd(),
};

// Three angles go out both whole and in parts: 616 with 621 to 623, 658 with 662 to 664, and 901
// with 917 to 919.
constexpr VsfWordEntryT kOrientationResultWords[] = {
    vsfNumber(604, 3, 3), vsfNumber(616, 4, 1), vsfText(619),         vsfNumber(621, 3, 3), vsfNumber(622, 3, 3),
    vsfNumber(623, 4, 4), vsfText(630),         vsfNumber(658, 4, 1), vsfNumber(662, 3, 3), vsfNumber(663, 3, 3),
    vsfNumber(664, 4, 4), vsfNumber(901, 4, 1), vsfNumber(917, 3, 3), vsfNumber(918, 3, 3), vsfNumber(919, 4, 4),
    vsfText(11),          vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kOrientationResidualWords[] = {
    vsfText(628),         vsfNumber(607, 4, 2), vsfNumber(608, 4, 5), vsfNumber(609, 4, 1),
    vsfNumber(624, 3, 3), vsfNumber(625, 3, 3), vsfNumber(626, 4, 4), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kCorrectionsWords[] = {
    vsfNumber(59, 4, 4),  vsfNumber(535, 4, 5), vsfNumber(531, 4, 7), vsfNumber(534, 4, 2), vsfNumber(532, 4, 6),
    vsfNumber(627, 4, 5), vsfNumber(629, 4, 4), vsfNumber(524, 4, 4), vsfNumber(523, 4, 4), vsfNumber(536, 4, 4),
    vsfNumber(538, 4, 4), vsfNumber(522, 4, 4), vsfNumber(525, 4, 4), vsfNumber(654, 3, 3), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kHeightTransferResultWords[] = {
    vsfNumber(614, 4, 5), vsfNumber(690, 4, 5), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kHeightTransferResidualWords[] = {
    vsfText(628), vsfNumber(608, 4, 5), vsfNumber(611, 4, 5), vsfDate(), vsfEnd(),
};

// The instrument number for word 214: a number in VSF mode, its digits for a
// user format; nothing when it cannot be read.
VsfWordValueT instrumentNumber(int mode)
{
    double display = 0.0;
    double number = 0.0;
    // A status other than 0 ends here, so that a failed read does not send out the zero the
    // variable starts with as if it were an instrument number.
    if (teskGetSysValue(systemValue::serialNumber, kInstrumentNumberRelation, display, number) != 0) {
        return VsfWordValueT::nothing();
    }
    // The table lists 214 as a text, so the number for a VSF line brings two kVsfSystemNumber
    // arguments of its own, which the other number() calls in this file leave out.
    if (mode == kVsfLineMode) {
        return VsfWordValueT::number(number, kVsfSystemNumber, kVsfSystemNumber);
    }
    char digits[64] = {};
    // The format prints neither a decimal point nor an exponent, so 1234567 becomes the text
    // 1234567.
    std::snprintf(digits, sizeof digits, "%.0f", number);
    return VsfWordValueT::storedText(digits);
}

// Answers an empty string when the name cannot be read, so word 213 is then an empty text, whereas
// word 214 answers nothing when its read fails.
std::string instrumentName()
{
    char name[64] = {};
    if (teskGetSysAscii(systemText::instrumentName, name) != 0) {
        return std::string();
    }
    // Sets a terminator in case the name filled all 64 bytes, because building the string reads up
    // to the first zero. A name can therefore have at most 63 characters.
    name[sizeof name - 1] = '\0';
    return name;
}

// Works for a record type that offers these six getters, which lets the two target writers below
// share one mapping and one null check. The mode is only passed through, so words 666 to 670 keep
// their ids on a VSF line too.
template <class TargetT>
short writeSetupTargetWords(const TargetT* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kSetupTargetWords, mode, [record](int wordId) {
        switch (wordId) {
        case 666: return VsfWordValueT::text(record->getPointId());
        case 667: return VsfWordValueT::number(record->getEast());
        case 668: return VsfWordValueT::number(record->getNorth());
        case 669: return VsfWordValueT::number(record->getHeight());
        case 670: return VsfWordValueT::text(record->getCode());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}
} // namespace

// The numbers first and second are not part of the job record; they go out unchecked and unchanged
// under 311 and 312, so their meaning is up to the caller.
short writeJobWords(const FSJobC* job, double first, double second, int mode)
{
    if (job == nullptr) {
        return kVsfMissing;
    }
    // The lambda refers to the parameters themselves, so it must not be used after this function
    // has returned.
    return writeVsfWordTable(kJobWords, mode, [&](int wordId) {
        switch (wordId) {
        case 211: return VsfWordValueT::text(job->getName());
        case 212: return VsfWordValueT::text(job->getOperator());
        case 213: return VsfWordValueT::storedText(instrumentName().c_str());
        case 214: return instrumentNumber(mode);
        case 311: return VsfWordValueT::number(first);
        case 312: return VsfWordValueT::number(second);
        case 76: return VsfWordValueT::text(job->getNote(0));
        case 77: return VsfWordValueT::text(job->getNote(1));
        // A fixed text, like the plus signs below: these words are the same whatever the job
        // holds.
        case 341: return VsfWordValueT::text(".");
        case 10:
        case 15:
        case 17:
        case 410:
        case 420:
        case 430:
        case 440:
        case 450:
        case 460: return VsfWordValueT::storedText("+");
        // The date words carry the creation date of the job, not the time of the output.
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(job->getCreationDate());
        default: return unknownVsfWord();
        }
    });
}

short writeStationWords(const FSStationC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kStationWords, mode, [record, mode](int wordId) {
        switch (wordId) {
        // The text differs between the modes as well as the id: a VSF line takes the normalised
        // station number, a user format the number as it is stored.
        case 16:
            // A VSF line carries the station number as its point id.
            return mode == kVsfLineMode ? VsfWordValueT::normalisedText(record->getStationNr()).under(11)
                                        : VsfWordValueT::storedText(record->getStationNr());
        case 84: return VsfWordValueT::number(record->getEast());
        case 85: return VsfWordValueT::number(record->getNorth());
        case 86: return VsfWordValueT::number(record->getHeight());
        case 88: return VsfWordValueT::number(record->getInstrumentHeight());
        case 620: return VsfWordValueT::text(record->getDescription());
        case 245: return VsfWordValueT::number(record->getExtensionValue());
        case 246: return VsfWordValueT::storedText(record->getExtensionText());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeFreeStationTargetWords(const FSFreeStationTargetPointC* record, int mode)
{
    return writeSetupTargetWords(record, mode);
}

short writeHeightTransferTargetWords(const FSHeightTransferTargetPointC* record, int mode)
{
    return writeSetupTargetWords(record, mode);
}

short writeStationResultWords(const FSStationResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Values 2 and 3 change places against the word order. If values 1 to 4 are 100, 200, 50 and
    // 3, words 613, 614, 615 and 617 get 100, 50, 200 and 3.
    return writeVsfWordTable(kStationResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 613: return VsfWordValueT::number(record->getValue1());
        case 614: return VsfWordValueT::number(record->getValue3());
        case 615: return VsfWordValueT::number(record->getValue2());
        case 617: return VsfWordValueT::number(record->getValue4());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeStationResidualWords(const FSStationResidualC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Words 607 to 612 take values 2, 3, 1, 4, 6 and 5, so the value numbers cannot be derived
    // from the word ids. The exchange of 5 and 6 at the end is easily lost when the cases are
    // tidied up.
    return writeVsfWordTable(kStationResidualWords, mode, [record](int wordId) {
        switch (wordId) {
        case 628: return VsfWordValueT::text(record->getPointId());
        case 607: return VsfWordValueT::number(record->getValue2());
        case 608: return VsfWordValueT::number(record->getValue3());
        case 609: return VsfWordValueT::number(record->getValue1());
        case 610: return VsfWordValueT::number(record->getValue4());
        case 611: return VsfWordValueT::number(record->getValue6());
        case 612: return VsfWordValueT::number(record->getValue5());
        case 624: return VsfWordValueT::degreesOf(record->getValue1());
        case 625: return VsfWordValueT::minutesOf(record->getValue1());
        case 626: return VsfWordValueT::secondsOf(record->getValue1());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeOrientationTargetWords(const FSOrientationTargetPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // A VSF line carries the target as a point: its id and coordinates under
    // the point words, without code and further value.
    const bool line = mode == kVsfLineMode;
    // A target with East 500, North 800 and Height 20 goes out under 81, 82 and 83 on a VSF line,
    // and under 667, 668 and 669 in a user format. The table is the same for both, so the choice
    // is made here for each word.
    return writeVsfWordTable(kOrientationTargetWords, mode, [record, line](int wordId) {
        switch (wordId) {
        case 666: return line ? VsfWordValueT::text(record->getPointId()).under(11)
                              : VsfWordValueT::text(record->getPointId());
        case 667: return line ? VsfWordValueT::number(record->getEast()).under(81)
                              : VsfWordValueT::number(record->getEast());
        case 668: return line ? VsfWordValueT::number(record->getNorth()).under(82)
                              : VsfWordValueT::number(record->getNorth());
        case 669: return line ? VsfWordValueT::number(record->getHeight()).under(83)
                              : VsfWordValueT::number(record->getHeight());
        // The table asks for 670 and 245 in line mode too, so both need a case that answers
        // nothing; without the cases they would become unknown words.
        case 670: return line ? VsfWordValueT::nothing() : VsfWordValueT::text(record->getCode());
        case 245: return line ? VsfWordValueT::nothing() : VsfWordValueT::number(record->getExtensionValue());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeOrientationResultWords(FSOrientationResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    const bool line = mode == kVsfLineMode;
    return writeVsfWordTable(kOrientationResultWords, mode, [record, line](int wordId) {
        switch (wordId) {
        case 604: return VsfWordValueT::number(record->getNumOfPoints());
        case 616: return VsfWordValueT::number(record->getValue2());
        // The status is read as a flag: 0 gives II and any other value gives I.
        case 619: return VsfWordValueT::storedText(record->getStatus() != 0 ? "I" : "II");
        case 621: return VsfWordValueT::degreesOf(record->getValue2());
        case 622: return VsfWordValueT::minutesOf(record->getValue2());
        case 623: return VsfWordValueT::secondsOf(record->getValue2());
        case 630: return VsfWordValueT::storedText(record->getPointId());
        case 658: return VsfWordValueT::number(record->getOrientation());
        case 662: return VsfWordValueT::degreesOf(record->getOrientation());
        case 663: return VsfWordValueT::minutesOf(record->getOrientation());
        case 664: return VsfWordValueT::secondsOf(record->getOrientation());
        // Only the whole angle moves to another word on a VSF line; its parts under 917 to 919
        // keep their ids in both modes.
        case 901: return line ? VsfWordValueT::number(record->getValue1()).under(25)
                              : VsfWordValueT::number(record->getValue1());
        case 917: return VsfWordValueT::degreesOf(record->getValue1());
        case 918: return VsfWordValueT::minutesOf(record->getValue1());
        case 919: return VsfWordValueT::secondsOf(record->getValue1());
        // The station number is not read from the result but searched for, starting from this
        // record. If the search answers false, the word fails with kVsfMissing, the status that
        // also stands for a null record, so the status alone does not tell the two cases apart.
        // The braces keep stationNr in a scope of its own; without them the jump to the later
        // cases would cross its initialisation and not compile.
        case 11: {
            std::string stationNr;
            return findPreviousStationNumber(*record, stationNr) ? VsfWordValueT::storedText(stationNr.c_str())
                                                                 : VsfWordValueT::failure(kVsfMissing);
        }
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeOrientationResidualWords(const FSOrientationResidualC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The words shared with the station residuals take the same value numbers here: 607 takes
    // value 2, 608 value 3, and 609 with its parts value 1. Words 610 to 612 have no place in this
    // record's table.
    return writeVsfWordTable(kOrientationResidualWords, mode, [record](int wordId) {
        switch (wordId) {
        case 628: return VsfWordValueT::text(record->getPointId());
        case 607: return VsfWordValueT::number(record->getValue2());
        case 608: return VsfWordValueT::number(record->getValue3());
        case 609: return VsfWordValueT::number(record->getValue1());
        case 624: return VsfWordValueT::degreesOf(record->getValue1());
        case 625: return VsfWordValueT::minutesOf(record->getValue1());
        case 626: return VsfWordValueT::secondsOf(record->getValue1());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeCorrectionsWords(const FSCorrectionsC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kCorrectionsWords, mode, [record](int wordId) {
        switch (wordId) {
        // An individual part of 5 and an atmospheric part of 12 give 17 here, while 525 and 522
        // carry the 5 and the 12. An infinite part makes the sum infinite as well.
        case 59: return VsfWordValueT::number(record->getIndividualPpm() + record->getAtmosphericPpm());
        case 535: return VsfWordValueT::number(record->getCentralMeridianOffset());
        case 531: return VsfWordValueT::number(record->getAirPressure());
        case 534: return VsfWordValueT::number(record->getProjectionHeight());
        case 532: return VsfWordValueT::number(record->getDryTemperature());
        case 627: return VsfWordValueT::number(record->getHeightAboveSeaLevel());
        // The second sum: a height reduction of -8 and a projection part of 20 give 12, with the
        // parts under 523 and 524. Both totals are formed at the time of writing, so they agree
        // with the parts written beside them.
        case 629: return VsfWordValueT::number(record->getHeightReductionPpm() + record->getProjectionPpm());
        case 524: return VsfWordValueT::number(record->getProjectionPpm());
        case 523: return VsfWordValueT::number(record->getHeightReductionPpm());
        case 536: return VsfWordValueT::number(record->getCentralMeridianScale());
        case 538: return VsfWordValueT::number(record->getRefractionCoefficient());
        case 522: return VsfWordValueT::number(record->getAtmosphericPpm());
        case 525: return VsfWordValueT::number(record->getIndividualPpm());
        case 654: return VsfWordValueT::number(record->getRelativeHumidity());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeHeightTransferResultWords(const FSHeightTransferResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Word 614 is value 1 of this record but value 3 of the station result, so the two mappings
    // cannot be merged.
    return writeVsfWordTable(kHeightTransferResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 614: return VsfWordValueT::number(record->getValue1());
        case 690: return VsfWordValueT::number(record->getValue2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeHeightTransferResidualWords(const FSHeightTransferResidualC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The station residuals use 608 and 611 for their values 3 and 6; here the same words are
    // values 1 and 2. Cases copied from there would read other fields.
    return writeVsfWordTable(kHeightTransferResidualWords, mode, [record](int wordId) {
        switch (wordId) {
        case 628: return VsfWordValueT::text(record->getPointId());
        case 608: return VsfWordValueT::number(record->getValue1());
        case 611: return VsfWordValueT::number(record->getValue2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}
