/*
 * Writes the results, targets and entered tasks of the measuring and COGO programs as numbered
 * words. Many of these records offer only numbered values and texts, so the switch in each writer
 * is what ties a value to its word. The same word id can stand in several tables and come from a
 * different value in each, as 1739 and 1740 do. A bearing goes out whole and also as degrees,
 * minutes and seconds, all from one stored value. The hidden point runs its own loop because some
 * of its words go out under two ids, and the entered tasks after the traverse share
 * writeCogoEntryWords.
 */
#include "formats/vsf/VsfProgramWords.h"

#include <cmath>

#include "formats/vsf/VsfWordTable.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"
#include "appsvc/GradeText.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr char kNoDecimals = -1;

// Words 540 and 1969 are products worked out when the record is written, not stored values.
constexpr VsfWordEntryT kAreaResultWords[] = {
    vsfNumber(600, 4, 4),  vsfNumber(601, 4, 4),  vsfNumber(604, 3, 3),  vsfNumber(540, 4, 4),
    vsfNumber(1872, 4, 4), vsfNumber(1969, 4, 4), vsfNumber(1970, 4, 4), vsfDate(),
    vsfEnd(),
};

// Words 2118 to 2120 are the result's coordinates, 2121 to 2123 those of the base measurement. The
// differences in 2124 to 2126 run height, east, north, unlike the coordinates, which run east,
// north, height.
constexpr VsfWordEntryT kRemoteHeightResultWords[] = {
    vsfText(2116),          vsfText(2117),          vsfNumber(2118, 4, 5), vsfNumber(2119, 4, 5),
    vsfNumber(2120, 4, 5), vsfNumber(2121, 4, 5), vsfNumber(2122, 4, 5), vsfNumber(2123, 4, 5),
    vsfNumber(2124, 4, 2), vsfNumber(2125, 4, 2), vsfNumber(2126, 4, 2), vsfDate(),
    vsfEnd(),
};

// Word 539 is worked out from the two distances; the azimuth goes whole as 655 and in parts as 671
// to 673.
constexpr VsfWordEntryT kTieDistanceResultWords[] = {
    vsfText(539), vsfNumber(659, 4, 2), vsfNumber(660, 4, 2), vsfNumber(636, 4, 2), vsfText(637),
    vsfText(638), vsfNumber(655, 4, 1), vsfNumber(671, 3, 3), vsfNumber(672, 3, 3), vsfNumber(673, 4, 4),
    vsfDate(),    vsfEnd(),
};

// This record goes out without a date: the table has no date entry and its writer answers none.
constexpr VsfWordEntryT k3DOffsetWords[] = {
    vsfNumber(570, 4, 5), vsfNumber(571, 4, 5), vsfNumber(572, 4, 5), vsfEnd(),
};

// Each of the first four words also goes under its VSF point word.
constexpr VsfWordEntryT kHiddenPointTargetWords[] = {
    vsfText(666), vsfNumber(667, 4, 5), vsfNumber(668, 4, 5), vsfNumber(669, 4, 5), vsfText(670), vsfDate(), vsfEnd(),
};
// Pairs of a hidden-point word and the point word that takes the same value. The code (670) and
// the date have no pair, so they are stored once. A new pair also needs its second id in valueOf.
constexpr std::int16_t kHiddenPointTwins[][2] = {{666, 11}, {667, 81}, {668, 82}, {669, 83}};

// Words 31, 32 and 33 are also those of a measurement's slope distance, horizontal distance and
// height difference.
constexpr VsfWordEntryT kInverseResultWords[] = {
    vsfText(59),         vsfText(60),         vsfNumber(61, 4, 1), vsfNumber(62, 3, 3), vsfNumber(63, 3, 3),
    vsfNumber(64, 3, 3), vsfNumber(32, 4, 2), vsfNumber(31, 4, 2), vsfNumber(33, 4, 2), vsfText(539),
    vsfDate(),           vsfEnd(),
};

constexpr VsfWordEntryT kPointXYResultWords[] = {
    vsfText(274), vsfText(65), vsfNumber(66, 4, 5), vsfNumber(67, 4, 5), vsfDate(), vsfEnd(),
};

// Word 71 is a text of this record here, while an extended fixed point uses the same id for its
// description.
constexpr VsfWordEntryT kTwoPointXYResultWords[] = {
    vsfText(274),        vsfText(68),         vsfText(71), vsfNumber(69, 4, 5), vsfNumber(70, 4, 5),
    vsfNumber(72, 4, 5), vsfNumber(73, 4, 5), vsfDate(),   vsfEnd(),
};

constexpr VsfWordEntryT kDistanceOffsetResultWords[] = {
    vsfText(65), vsfNumber(66, 4, 5), vsfNumber(67, 4, 5), vsfNumber(74, 4, 2), vsfNumber(75, 4, 2), vsfDate(),
    vsfEnd(),
};

// The word order does not follow the record's value order: 89 is value 2, 39 is value 1, 90 to 93
// are value 4, 94 is value 3 and 95 is value 5.
constexpr VsfWordEntryT kCogoStakeoutResultWords[] = {
    vsfText(11),         vsfNumber(89, 4, 2), vsfNumber(39, 4, 5), vsfNumber(90, 4, 2), vsfNumber(91, 3, 3),
    vsfNumber(92, 3, 3), vsfNumber(93, 4, 4), vsfNumber(94, 4, 2), vsfNumber(95, 4, 2), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kCogoPlaneOffsetResultWords[] = {
    vsfText(693), vsfNumber(695, 4, 5), vsfNumber(696, 4, 5), vsfNumber(697, 4, 5), vsfNumber(75, 4, 2), vsfDate(),
    vsfEnd(),
};

// The traverse has a single point id with a word of its own, 1734, which is why its writer does
// not go through writeCogoEntryWords.
constexpr VsfWordEntryT kTraverseEntryWords[] = {
    vsfText(1734),         vsfNumber(1735, 4, 1), vsfNumber(1736, 3, 3), vsfNumber(1737, 3, 3),
    vsfNumber(1738, 4, 4), vsfNumber(1739, 4, 2), vsfNumber(1740, 4, 2), vsfDate(),
    vsfEnd(),
};

// Two bearings, each whole and in parts: 1743 to 1746 from value 1 and 1747 to 1750 from value 2.
constexpr VsfWordEntryT kBearingBearingEntryWords[] = {
    vsfText(1741),         vsfText(1742),         vsfNumber(1743, 4, 1), vsfNumber(1744, 3, 3),
    vsfNumber(1745, 3, 3), vsfNumber(1746, 4, 4), vsfNumber(1747, 4, 1), vsfNumber(1748, 3, 3),
    vsfNumber(1749, 3, 3), vsfNumber(1750, 4, 4), vsfDate(),             vsfEnd(),
};

// The first bearing keeps the ids of the table above; the distance is word 1752, which is value 2
// here and also in the distance-distance task.
constexpr VsfWordEntryT kBearingDistanceEntryWords[] = {
    vsfText(1741),         vsfText(1742),         vsfNumber(1743, 4, 1), vsfNumber(1744, 3, 3),
    vsfNumber(1745, 3, 3), vsfNumber(1746, 4, 4), vsfNumber(1752, 4, 2), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kDistanceDistanceEntryWords[] = {
    vsfText(1741), vsfText(1742), vsfNumber(1751, 4, 2), vsfNumber(1752, 4, 2), vsfDate(), vsfEnd(),
};

// The fifth point id does not go out.
constexpr VsfWordEntryT kLineLineEntryWords[] = {
    vsfText(1741), vsfText(1742), vsfText(1753), vsfText(1754), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kDistanceOffsetEntryWords[] = {
    vsfText(1741), vsfText(1742), vsfText(1753), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kSetPointEntryWords[] = {
    vsfText(1741), vsfText(1742), vsfNumber(1755, 4, 2), vsfNumber(1740, 4, 2), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kExtensionEntryWords[] = {
    vsfText(1741), vsfText(1742), vsfText(1756), vsfNumber(1739, 4, 2), vsfDate(), vsfEnd(),
};

// The magnitude of a product of two stored values; the no-value double when
// either is missing (its product with 0 would not be a number).
double absoluteProduct(double a, double b)
{
    // Values of -2.5 and 100 give 250. The test comes before the product, so 0 times a missing
    // value answers HUGE_VAL rather than a value that is not a number.
    return a == HUGE_VAL || b == HUGE_VAL ? HUGE_VAL : std::fabs(a * b);
}

// The measurement the remote height was measured from, with its station and
// orientation looked up so that its coordinates can be computed; false when
// the job holds none before the result.
bool loadBaseMeasurement(FSRemoteHeightResultC& record, FSMeasurementC& base)
{
    // The search starts from the result with a fresh key. What it answers is checked for its type
    // before it is loaded, because the key may not be that of a measurement.
    FSRecordKeyT cached;
    const FSRecordKeyT key = record.getPreviousKeyOfType(FSMeasurementC::kItemType, cached);
    if (FSItemC::getItemTypeOfKey(key) != FSMeasurementC::kItemType || !base.load(key)) {
        return false;
    }
    FSRecordKeyT orientation = base.getOrientationKey();
    // The measurement has to be loaded by now, since this search and the next start from it and
    // pass in the key it already holds. The keys found are set in the base object only; nothing
    // here writes the measurement back to the job.
    base.setOrientationKey(base.getPreviousKeyOfType(FSOrientationResultC::kItemType, orientation));
    FSRecordKeyT station = base.getStationKey();
    base.setStationKey(base.getPreviousKeyOfType(FSStationC::kItemType, station));
    return true;
}

// The entered COGO tasks after the traverse share their first two point ids
// (words 1741 and 1742) and their date; ownValue answers the task's other words.
template <class EntryT, class OwnValue>
short writeCogoEntryWords(const VsfWordEntryT* table, const EntryT* record, int mode, OwnValue ownValue)
{
    // The callers build their functions around the record pointer without testing it. This check
    // makes that work, as those functions are not called for a null record.
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(table, mode, [record, &ownValue](int wordId) {
        switch (wordId) {
        case 1741: return VsfWordValueT::storedText(record->getText1());
        case 1742: return VsfWordValueT::storedText(record->getText2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        // The shared ids and the date are answered above, so a case for them in a caller's
        // function would never be reached.
        default: return ownValue(wordId);
        }
    });
}

// The bearing of the bearing tasks: value 1 and its parts.
template <class EntryT>
VsfWordValueT firstBearingValue(const EntryT& record, int wordId)
{
    switch (wordId) {
    case 1743: return VsfWordValueT::number(record.getValue1());
    case 1744: return VsfWordValueT::degreesOf(record.getValue1());
    case 1745: return VsfWordValueT::minutesOf(record.getValue1());
    case 1746: return VsfWordValueT::secondsOf(record.getValue1());
    default: return unknownVsfWord();
    }
}
} // namespace

// Value 3 is the factor of both products. With value 3 at 2, an area of 150 and value 4 at -40,
// word 540 is 300, word 1872 is 40 and word 1969 is 80.
short writeAreaResultWords(const FSAreaResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kAreaResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 600: return VsfWordValueT::number(record->getArea());
        case 601: return VsfWordValueT::number(record->getValue2());
        case 604: return VsfWordValueT::number(record->getNumOfPoints());
        case 540: return VsfWordValueT::number(absoluteProduct(record->getValue3(), record->getArea()));
        // The sign is dropped here as in the products. A missing value stays missing, since the
        // magnitude of HUGE_VAL is HUGE_VAL.
        case 1872: return VsfWordValueT::number(std::fabs(record->getValue4()));
        case 1969: return VsfWordValueT::number(absoluteProduct(record->getValue4(), record->getValue3()));
        case 1970: return VsfWordValueT::number(std::fabs(record->getPerimeter()));
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// The base measurement is looked up once, before the table runs, and shared by its three
// coordinate words. A result without one is no failure: its own words still go out.
short writeRemoteHeightResultWords(FSRemoteHeightResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    FSMeasurementC base;
    const bool withBase = loadBaseMeasurement(*record, base);
    return writeVsfWordTable(kRemoteHeightResultWords, mode, [record, &base, withBase](int wordId) {
        switch (wordId) {
        case 2116: return VsfWordValueT::storedText(record->getPointId1());
        case 2117: return VsfWordValueT::storedText(record->getPointId2());
        case 2118: return VsfWordValueT::number(record->getEast());
        case 2119: return VsfWordValueT::number(record->getNorth());
        case 2120: return VsfWordValueT::number(record->getHeight());
        // Without a base the object was never filled from the job, so its coordinates must not be
        // asked for.
        case 2121: return withBase ? VsfWordValueT::number(base.getEast()) : VsfWordValueT::nothing();
        case 2122: return withBase ? VsfWordValueT::number(base.getNorth()) : VsfWordValueT::nothing();
        case 2123: return withBase ? VsfWordValueT::number(base.getHeight()) : VsfWordValueT::nothing();
        case 2124: return VsfWordValueT::number(record->getDeltaHeight());
        case 2125: return VsfWordValueT::number(record->getDeltaEast());
        case 2126: return VsfWordValueT::number(record->getDeltaNorth());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeTieDistanceResultWords(const FSTieDistanceResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kTieDistanceResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 539: {
            UIStringC grade;
            // The grade is made from the horizontal distance and the height difference, in that
            // order, each time the record is written. The inverse result instead carries its word
            // 539 as a stored text.
            formatGradePercent(record->getHorizontalDistance(), record->getHeightDifference(), grade);
            return VsfWordValueT::storedText(toVsfText(grade).c_str());
        }
        case 659: return VsfWordValueT::number(record->getSlopeDistance());
        case 660: return VsfWordValueT::number(record->getHorizontalDistance());
        case 636: return VsfWordValueT::number(record->getHeightDifference());
        case 637: return VsfWordValueT::storedText(record->getPointId1());
        case 638: return VsfWordValueT::storedText(record->getPointId2());
        case 655: return VsfWordValueT::number(record->getAzimuth());
        case 671: return VsfWordValueT::degreesOf(record->getAzimuth());
        case 672: return VsfWordValueT::minutesOf(record->getAzimuth());
        case 673: return VsfWordValueT::secondsOf(record->getAzimuth());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// The three offsets run along, across, height, and their words follow that order.
short write3DOffsetWords(const FS3DOffsetC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(k3DOffsetWords, mode, [record](int wordId) {
        switch (wordId) {
        case 570: return VsfWordValueT::number(record->getAlongOffset());
        case 571: return VsfWordValueT::number(record->getAcrossOffset());
        case 572: return VsfWordValueT::number(record->getHeightOffset());
        default: return unknownVsfWord();
        }
    });
}

// First stores the observation words of a point line, for which a hidden point has no values of
// its own, then the record's words one by one, with some of them under a second id as well.
short writeHiddenPointTargetWords(const FSHipTarget* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The VSF point line of a hidden point carries no observation.
    setVsfWordValue(21, 0.0, kVsfSystemNumber, SPL_UNIT_ANGLE, kVsfLineMode);
    // Both angles are stored as 0 for the VSF line whatever mode the caller passed.
    setVsfWordValue(22, 0.0, kVsfSystemNumber, SPL_UNIT_ANGLE, kVsfLineMode);
    short result = 0;
    // A measurement written earlier stores words 31, 51 and 87 too, so they are stored again here
    // rather than left as that record set them.
    for (unsigned short wordId : {31, 51, 87, 88}) {
        result = teskSetTempPoolData(wordId, "", 0.0, SPL_UNIT_DISTANCE, kNoDecimals, false);
    }
    if (result != 0) {
        return result;
    }
    // Answers a hidden-point word and its pair alike, so the loop below can ask for either. The
    // coordinates are the same under both ids; the point id goes as stored text under 666 but
    // through text() under 11, as in a measurement.
    auto valueOf = [record](int wordId) {
        switch (wordId) {
        case 666: return VsfWordValueT::storedText(record->getPointId());
        case 11: return VsfWordValueT::text(record->getPointId());
        case 667:
        case 81: return VsfWordValueT::number(record->getEast());
        case 668:
        case 82: return VsfWordValueT::number(record->getNorth());
        case 669:
        case 83: return VsfWordValueT::number(record->getHeight());
        case 670: return VsfWordValueT::storedText(record->getCode());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    };
    // The table ends at the entry with word id 0, so it must keep its vsfEnd(). For word 667 the
    // east is stored as 667 and then again as 81.
    for (const VsfWordEntryT* entry = kHiddenPointTargetWords; entry->wordId != 0; ++entry) {
        result = valueOf(entry->wordId).store(*entry, mode);
        // Of a word that also goes under its twin, the twin's store counts.
        for (const auto& twin : kHiddenPointTwins) {
            if (twin[0] == entry->wordId) {
                // The entry still names the first id, so under() puts the value in the second word
                // while the entry's other settings serve for both.
                result = valueOf(twin[1]).under(twin[1]).store(*entry, mode);
            }
        }
        // The first word that fails ends the loop; the words stored before it stay in the pool.
        if (result != 0) {
            return result;
        }
    }
    return 0;
}

// The values are not in word order: the bearing is value 4, while 32, 31 and 33 are values 1, 2
// and 3. Swapping 31 and 32 to look sorted would exchange the two distances.
short writeInverseResultWords(const FSInvResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The seconds of this record's bearing are a plain number.
    return writeVsfWordTable(kInverseResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 59: return VsfWordValueT::storedText(record->getText1());
        case 60: return VsfWordValueT::storedText(record->getText2());
        case 61: return VsfWordValueT::number(record->getValue4());
        case 62: return VsfWordValueT::degreesOf(record->getValue4());
        case 63: return VsfWordValueT::minutesOf(record->getValue4());
        case 64: return VsfWordValueT::secondsOf(record->getValue4());
        case 32: return VsfWordValueT::number(record->getValue1());
        case 31: return VsfWordValueT::number(record->getValue2());
        case 33: return VsfWordValueT::number(record->getValue3());
        case 539: return VsfWordValueT::storedText(record->getText3());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writePointXYResultWords(const FSXYResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kPointXYResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 274: return VsfWordValueT::storedText(record->getText1());
        case 65: return VsfWordValueT::storedText(record->getText2());
        case 66: return VsfWordValueT::number(record->getValue1());
        case 67: return VsfWordValueT::number(record->getValue2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// The third text (71) lies between two pairs of numbers: 69 and 70 are values 1 and 2, 72 and 73
// are values 3 and 4.
short writeTwoPointXYResultWords(const FSXXYYResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kTwoPointXYResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 274: return VsfWordValueT::storedText(record->getText1());
        case 68: return VsfWordValueT::storedText(record->getText2());
        case 71: return VsfWordValueT::storedText(record->getText3());
        case 69: return VsfWordValueT::number(record->getValue1());
        case 70: return VsfWordValueT::number(record->getValue2());
        case 72: return VsfWordValueT::number(record->getValue3());
        case 73: return VsfWordValueT::number(record->getValue4());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// Words 65 to 67 are used as in the point result above, but the text comes from text 1 here and
// from text 2 there.
short writeDistanceOffsetResultWords(const FSDOResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kDistanceOffsetResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 65: return VsfWordValueT::storedText(record->getText1());
        case 66: return VsfWordValueT::number(record->getValue1());
        case 67: return VsfWordValueT::number(record->getValue2());
        case 74: return VsfWordValueT::number(record->getValue3());
        case 75: return VsfWordValueT::number(record->getValue4());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeCogoStakeoutResultWords(const FSCOGOStoResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Value 4 goes out as a length and also in its angle parts.
    return writeVsfWordTable(kCogoStakeoutResultWords, mode, [record](int wordId) {
        switch (wordId) {
        // The point id goes out as stored text here, whereas a measurement passes its word 11
        // through text().
        case 11: return VsfWordValueT::storedText(record->getText1());
        case 89: return VsfWordValueT::number(record->getValue2());
        case 39: return VsfWordValueT::number(record->getValue1());
        case 90: return VsfWordValueT::number(record->getValue4());
        case 91: return VsfWordValueT::degreesOf(record->getValue4());
        case 92: return VsfWordValueT::minutesOf(record->getValue4());
        case 93: return VsfWordValueT::secondsOf(record->getValue4());
        case 94: return VsfWordValueT::number(record->getValue3());
        case 95: return VsfWordValueT::number(record->getValue5());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// Words 695 to 697 are values 1 to 3. Word 75 is value 4, as in the distance-offset result.
short writeCogoPlaneOffsetResultWords(const FSCOGOPlaneOffsetResC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kCogoPlaneOffsetResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 693: return VsfWordValueT::storedText(record->getText1());
        case 695: return VsfWordValueT::number(record->getValue1());
        case 696: return VsfWordValueT::number(record->getValue2());
        case 697: return VsfWordValueT::number(record->getValue3());
        case 75: return VsfWordValueT::number(record->getValue4());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// The single bearing is value 1, sent whole as 1735 and in parts as 1736 to 1738. Words 1739 and
// 1740 are values 2 and 3 here, but come from other values in the extension and set-point tasks.
short writeTraverseEntryWords(const FSTraEntC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kTraverseEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 1734: return VsfWordValueT::storedText(record->getText1());
        case 1735: return VsfWordValueT::number(record->getValue1());
        case 1736: return VsfWordValueT::degreesOf(record->getValue1());
        case 1737: return VsfWordValueT::minutesOf(record->getValue1());
        case 1738: return VsfWordValueT::secondsOf(record->getValue1());
        case 1739: return VsfWordValueT::number(record->getValue2());
        case 1740: return VsfWordValueT::number(record->getValue3());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// Answers the second bearing itself; the first falls through to firstBearingValue(), and the ids
// and date never reach this function.
short writeBearingBearingEntryWords(const FSBBEntC* record, int mode)
{
    return writeCogoEntryWords(kBearingBearingEntryWords, record, mode, [record](int wordId) {
        switch (wordId) {
        case 1747: return VsfWordValueT::number(record->getValue2());
        case 1748: return VsfWordValueT::degreesOf(record->getValue2());
        case 1749: return VsfWordValueT::minutesOf(record->getValue2());
        case 1750: return VsfWordValueT::secondsOf(record->getValue2());
        default: return firstBearingValue(*record, wordId);
        }
    });
}

short writeBearingDistanceEntryWords(const FSBDEntC* record, int mode)
{
    return writeCogoEntryWords(kBearingDistanceEntryWords, record, mode, [record](int wordId) {
        // Word 1752 is tested first because firstBearingValue() does not know it.
        return wordId == 1752 ? VsfWordValueT::number(record->getValue2()) : firstBearingValue(*record, wordId);
    });
}

// Both distances are plain lengths, so there is no bearing to split and no call of
// firstBearingValue().
short writeDistanceDistanceEntryWords(const FSDDEntC* record, int mode)
{
    return writeCogoEntryWords(kDistanceDistanceEntryWords, record, mode, [record](int wordId) {
        switch (wordId) {
        case 1751: return VsfWordValueT::number(record->getValue1());
        case 1752: return VsfWordValueT::number(record->getValue2());
        default: return unknownVsfWord();
        }
    });
}

// Adds point ids three and four to the two shared ones, so a line-line task goes out with four
// ids, a date and no numbers.
short writeLineLineEntryWords(const FSFPEntC* record, int mode)
{
    return writeCogoEntryWords(kLineLineEntryWords, record, mode, [record](int wordId) {
        switch (wordId) {
        case 1753: return VsfWordValueT::storedText(record->getText3());
        case 1754: return VsfWordValueT::storedText(record->getText4());
        default: return unknownVsfWord();
        }
    });
}

// A third point id is all this task adds; word 1753 is text 3, as in the line-line task.
short writeDistanceOffsetEntryWords(const FSDOEntC* record, int mode)
{
    return writeCogoEntryWords(kDistanceOffsetEntryWords, record, mode, [record](int wordId) {
        return wordId == 1753 ? VsfWordValueT::storedText(record->getText3()) : unknownVsfWord();
    });
}

short writeSetPointEntryWords(const FSSPDOEntC* record, int mode)
{
    return writeCogoEntryWords(kSetPointEntryWords, record, mode, [record](int wordId) {
        switch (wordId) {
        case 1755: return VsfWordValueT::number(record->getValue1());
        // Word 1740 is value 2 here but value 3 in the traverse entry, so the cases of the two
        // writers cannot be exchanged.
        case 1740: return VsfWordValueT::number(record->getValue2());
        default: return unknownVsfWord();
        }
    });
}

// The third id has its own word, 1756, not the 1753 of the line-line task. Word 1739 is value 1
// here and value 2 in the traverse entry.
short writeExtensionEntryWords(const FSExtenEntC* record, int mode)
{
    return writeCogoEntryWords(kExtensionEntryWords, record, mode, [record](int wordId) {
        switch (wordId) {
        case 1756: return VsfWordValueT::storedText(record->getText3());
        case 1739: return VsfWordValueT::number(record->getValue1());
        default: return unknownVsfWord();
        }
    });
}
