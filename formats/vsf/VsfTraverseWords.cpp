#include "formats/vsf/VsfTraverseWords.h"

#include <cstdio>
#include <string>

#include "formats/vsf/VsfWordTable.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSUgtCheckRecords.h"

namespace {
constexpr int kFirstOffsetKindText = 19680;
constexpr int kOffsetKindCount = 4;

constexpr VsfWordEntryT kToleranceSetWords[] = {
    vsfNumber(200, 4, 1), vsfNumber(201, 4, 2), vsfNumber(202, 4, 5), vsfNumber(203, 3, 3), vsfText(204),
    vsfText(205),         vsfNumber(208, 3, 3), vsfNumber(209, 3, 3), vsfNumber(210, 4, 4), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kUgtTargetPointWords[] = {
    vsfText(666),         vsfNumber(667, 4, 5), vsfNumber(668, 4, 5), vsfNumber(669, 4, 5), vsfText(670),
    vsfNumber(245, 4, 5), vsfText(246),         vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kUgtResidualWords[] = {
    vsfText(215),         vsfText(216),         vsfNumber(217, 4, 1), vsfNumber(218, 3, 3), vsfNumber(219, 3, 3),
    vsfNumber(220, 4, 4), vsfNumber(221, 4, 1), vsfNumber(222, 3, 3), vsfNumber(223, 3, 3), vsfNumber(224, 4, 4),
    vsfNumber(225, 4, 1), vsfNumber(226, 3, 3), vsfNumber(227, 3, 3), vsfNumber(228, 4, 4), vsfNumber(229, 4, 2),
    vsfNumber(230, 4, 2), vsfNumber(231, 4, 5), vsfNumber(232, 4, 5), vsfNumber(247, 3, 3), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kUgtResultWords[] = {
    vsfText(215),         vsfText(216),         vsfNumber(235, 4, 1), vsfNumber(236, 3, 3), vsfNumber(237, 3, 3),
    vsfNumber(238, 4, 4), vsfNumber(239, 4, 2), vsfNumber(240, 4, 2), vsfNumber(241, 4, 5), vsfNumber(242, 4, 5),
    vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kGradeResultWords[] = {
    vsfText(637), vsfNumber(636, 4, 2), vsfNumber(660, 4, 2), vsfNumber(248, 3, 3), vsfNumber(245, 4, 2), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kUgtOffsetWords[] = {
    vsfText(11),          vsfNumber(21, 4, 1),  vsfNumber(22, 4, 1),  vsfNumber(31, 4, 2),  vsfNumber(32, 4, 2),
    vsfText(72),          vsfNumber(81, 4, 5),  vsfNumber(82, 4, 5),  vsfNumber(83, 4, 5),  vsfNumber(249, 4, 2),
    vsfNumber(911, 3, 3), vsfNumber(912, 3, 3), vsfNumber(913, 4, 4), vsfNumber(914, 3, 3), vsfNumber(915, 3, 3),
    vsfNumber(916, 4, 4), vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kTraverseConfigWords[] = {
    vsfText(211),          vsfText(79),           vsfText(80),           vsfText(772),          vsfText(204),
    vsfNumber(922, 3, 3),  vsfText(2083),         vsfNumber(205, 4, 1),  vsfNumber(243, 3, 3),  vsfNumber(244, 3, 3),
    vsfNumber(245, 4, 4),  vsfNumber(631, 4, 1),  vsfNumber(2085, 3, 3), vsfNumber(2086, 3, 3), vsfNumber(2087, 4, 4),
    vsfNumber(773, 4, 2),  vsfNumber(774, 4, 5),  vsfNumber(775, 4, 5),  vsfNumber(776, 4, 5),  vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kTraverseCalcResultWords[] = {
    vsfText(79),           vsfNumber(1502, 4, 2), vsfNumber(20, 3, 3),   vsfText(1504),        vsfText(1503),
    vsfNumber(778, 4, 2),  vsfNumber(1505, 4, 1), vsfNumber(2088, 3, 3), vsfNumber(2089, 3, 3), vsfNumber(2090, 4, 4),
    vsfNumber(27, 4, 2),   vsfNumber(28, 4, 2),   vsfNumber(26, 4, 2),   vsfNumber(1349, 4, 4), vsfText(779),
    vsfText(780),          vsfText(2084),         vsfDate(),             vsfEnd(),
};

// A user format finds the target under its own words, a VSF line under the point words.
constexpr VsfWordEntryT kTraverseTargetPointWords[] = {
    vsfText(666), vsfNumber(667, 4, 5), vsfNumber(668, 4, 5), vsfNumber(669, 4, 5), vsfText(331), vsfDate(), vsfEnd(),
};

// The two records number their measuring sequences differently.
const char* toleranceSequenceText(int sequence)
{
    switch (sequence) {
    case 1: return "BFFB";
    case 2: return "BFBF";
    case 3: return "BBFF";
    default: return "";
    }
}

const char* configSequenceText(int sequence)
{
    switch (sequence) {
    case 0: return "BFFB";
    case 1: return "BBFF";
    case 2: return "BF";
    default: return "---";
    }
}

const char* methodText(int method)
{
    switch (method) {
    case 0: return "COMPASS";
    case 1: return "TRANSIT";
    default: return "---";
    }
}

const char* heightDistributionText(int distribution)
{
    switch (distribution) {
    case 0: return "NO DISTRIBUTION";
    case 1: return "EQUAL";
    case 2: return "BY DISTANCE";
    default: return "---";
    }
}

std::string precisionRatioText(double ratio)
{
    char text[400] = {};
    std::snprintf(text, sizeof text, "1/%.4f", ratio);
    return text;
}

std::string offsetKindText(int kind)
{
    if (kind < 1 || kind > kOffsetKindCount) {
        return std::string();
    }
    return toVsfText(UIStringC(kFirstOffsetKindText + kind - 1));
}
} // namespace

short writeToleranceSetWords(const FSTolTraverseC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kToleranceSetWords, mode, [record](int wordId) {
        switch (wordId) {
        case 200: return VsfWordValueT::number(record->getAngleTolerance());
        case 201: return VsfWordValueT::number(record->getDistanceTolerance());
        case 202: return VsfWordValueT::number(record->getHeightTolerance());
        case 203: return VsfWordValueT::number(record->getFirstCount());
        case 204: return VsfWordValueT::text(toleranceSequenceText(record->getSecondCount()));
        case 205: return VsfWordValueT::storedText(record->getName());
        case 208: return VsfWordValueT::degreesOf(record->getAngleTolerance());
        case 209: return VsfWordValueT::minutesOf(record->getAngleTolerance());
        case 210: return VsfWordValueT::secondsOf(record->getAngleTolerance());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeUgtTargetPointWords(FSUgtTargetPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kUgtTargetPointWords, mode, [record](int wordId) {
        switch (wordId) {
        case 666: return VsfWordValueT::storedText(record->getPointId());
        case 667: return VsfWordValueT::number(record->getEast());
        case 668: return VsfWordValueT::number(record->getNorth());
        case 669: return VsfWordValueT::number(record->getHeight());
        case 670: return VsfWordValueT::storedText(record->getCode());
        case 245: return VsfWordValueT::number(record->getValue4());
        case 246: {
            std::string stationNr;
            return findPreviousStationNumber(*record, stationNr) ? VsfWordValueT::storedText(stationNr.c_str())
                                                                 : VsfWordValueT::failure(kVsfMissing);
        }
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeUgtResidualWords(const FSUgtResidualC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kUgtResidualWords, mode, [record](int wordId) {
        switch (wordId) {
        case 215: return VsfWordValueT::storedText(record->getPointId());
        case 216: return VsfWordValueT::storedText(record->getText2());
        case 217: return VsfWordValueT::number(record->getValue1());
        case 218: return VsfWordValueT::degreesOf(record->getValue1());
        case 219: return VsfWordValueT::minutesOf(record->getValue1());
        case 220: return VsfWordValueT::secondsOf(record->getValue1());
        case 221: return VsfWordValueT::number(record->getValue2());
        case 222: return VsfWordValueT::degreesOf(record->getValue2());
        case 223: return VsfWordValueT::minutesOf(record->getValue2());
        case 224: return VsfWordValueT::secondsOf(record->getValue2());
        case 225: return VsfWordValueT::number(record->getValue3());
        case 226: return VsfWordValueT::degreesOf(record->getValue3());
        case 227: return VsfWordValueT::minutesOf(record->getValue3());
        case 228: return VsfWordValueT::secondsOf(record->getValue3());
        case 229: return VsfWordValueT::number(record->getValue4());
        case 230: return VsfWordValueT::number(record->getValue5());
        case 231: return VsfWordValueT::number(record->getValue6());
        case 232: return VsfWordValueT::number(record->getValue7());
        case 247: return VsfWordValueT::number(record->getNumber());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeUgtResultWords(const FSUgtResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kUgtResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 215: return VsfWordValueT::storedText(record->getPointId());
        case 216: return VsfWordValueT::storedText(record->getText2());
        case 235: return VsfWordValueT::number(record->getValue1());
        case 236: return VsfWordValueT::degreesOf(record->getValue1());
        case 237: return VsfWordValueT::minutesOf(record->getValue1());
        case 238: return VsfWordValueT::secondsOf(record->getValue1());
        case 239: return VsfWordValueT::number(record->getValue2());
        case 240: return VsfWordValueT::number(record->getValue3());
        case 241: return VsfWordValueT::number(record->getValue4());
        case 242: return VsfWordValueT::number(record->getValue5());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeGradeResultWords(const FSGradeResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kGradeResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 637: return VsfWordValueT::storedText(record->getPointId());
        case 636: return VsfWordValueT::number(record->getValue1());
        case 660: return VsfWordValueT::number(record->getValue2());
        case 248: return VsfWordValueT::number(record->getNumber());
        case 245: return VsfWordValueT::number(record->getValue3());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeUgtOffsetWords(const FSUgtOffsetC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kUgtOffsetWords, mode, [record](int wordId) {
        switch (wordId) {
        case 11: return VsfWordValueT::text(record->getPointId());
        case 21: return VsfWordValueT::number(record->getValue1());
        case 22: return VsfWordValueT::number(record->getValue2());
        case 31: return VsfWordValueT::number(record->getValue3());
        case 32: return VsfWordValueT::number(record->getValue4());
        case 72: return VsfWordValueT::text(offsetKindText(record->getFlag()).c_str());
        case 81: return VsfWordValueT::number(record->getValue6());
        case 82: return VsfWordValueT::number(record->getValue7());
        case 83: return VsfWordValueT::number(record->getValue8());
        case 249: return VsfWordValueT::number(record->getValue5());
        case 911: return VsfWordValueT::degreesOf(record->getValue1());
        case 912: return VsfWordValueT::minutesOf(record->getValue1());
        case 913: return VsfWordValueT::secondsOf(record->getValue1());
        case 914: return VsfWordValueT::degreesOf(record->getValue2());
        case 915: return VsfWordValueT::minutesOf(record->getValue2());
        case 916: return VsfWordValueT::secondsOf(record->getValue2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeTraverseConfigWords(FSTraConfigC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    const FSTraToleranceC tolerance = record->loadTraverseTolerance();
    return writeVsfWordTable(kTraverseConfigWords, mode, [record, &tolerance](int wordId) {
        switch (wordId) {
        case 211: return VsfWordValueT::storedText(record->getJobName());
        case 79: return VsfWordValueT::storedText(record->getTraverseId());
        case 80: return VsfWordValueT::storedText(record->getDescription());
        case 772: return VsfWordValueT::storedText(record->getObserver());
        case 204: return VsfWordValueT::storedText(configSequenceText(record->getSecondNumber()));
        case 922: return VsfWordValueT::number(record->getNumOfSets());
        case 2083: return VsfWordValueT::storedText(tolerance.getActive() ? "YES" : "NO");
        case 205: return VsfWordValueT::number(record->getValue());
        case 243: return VsfWordValueT::degreesOf(record->getValue());
        case 244: return VsfWordValueT::minutesOf(record->getValue());
        case 245: return VsfWordValueT::secondsOf(record->getValue());
        case 631: return VsfWordValueT::number(tolerance.getValue1());
        case 2085: return VsfWordValueT::degreesOf(tolerance.getValue1());
        case 2086: return VsfWordValueT::minutesOf(tolerance.getValue1());
        case 2087: return VsfWordValueT::secondsOf(tolerance.getValue1());
        case 773: return VsfWordValueT::number(tolerance.getValue2());
        case 774: return VsfWordValueT::number(tolerance.getValue3());
        case 775: return VsfWordValueT::number(tolerance.getValue4());
        case 776: return VsfWordValueT::number(tolerance.getValue5());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeTraverseCalcResultWords(FSTraCalcResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    const FSTraAdjParametersC adjustment = record->loadTraverseAdjParameters();
    return writeVsfWordTable(kTraverseCalcResultWords, mode, [record, &adjustment](int wordId) {
        switch (wordId) {
        case 79: return VsfWordValueT::storedText(record->getPointId3());
        case 1502: return VsfWordValueT::number(record->getValue1());
        case 20: return VsfWordValueT::number(record->getNumber());
        case 1504: return VsfWordValueT::storedText(precisionRatioText(record->getPrecisionRatio()).c_str());
        case 1503: return VsfWordValueT::storedText(precisionRatioText(record->getPrecisionRatio2()).c_str());
        case 778: return VsfWordValueT::number(record->getValue4());
        case 1505: return VsfWordValueT::number(record->getValue5());
        case 2088: return VsfWordValueT::degreesOf(record->getValue5());
        case 2089: return VsfWordValueT::minutesOf(record->getValue5());
        case 2090: return VsfWordValueT::secondsOf(record->getValue5());
        case 27: return VsfWordValueT::number(record->getValue6());
        case 28: return VsfWordValueT::number(record->getValue7());
        case 26: return VsfWordValueT::number(record->getValue8());
        case 1349: return VsfWordValueT::number(record->getValue9());
        case 779: return VsfWordValueT::storedText(methodText(adjustment.getMethod()));
        case 780: return VsfWordValueT::storedText(heightDistributionText(adjustment.getHeightDistribution()));
        case 2084: return VsfWordValueT::storedText(adjustment.getApplyScale() ? "YES" : "NO");
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeTraverseTargetPointWords(const FSTraTargetPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    const FSTraPointC& point = *record;
    const bool line = mode == kVsfLineMode;
    return writeVsfWordTable(kTraverseTargetPointWords, mode, [record, &point, line](int wordId) {
        switch (wordId) {
        case 666: return line ? VsfWordValueT::normalisedText(point.getPointId()).under(11)
                              : VsfWordValueT::storedText(point.getPointId());
        case 667: return line ? VsfWordValueT::number(point.getEast()).under(81) : VsfWordValueT::number(point.getEast());
        case 668: return line ? VsfWordValueT::number(point.getNorth()).under(82)
                              : VsfWordValueT::number(point.getNorth());
        case 669: return line ? VsfWordValueT::number(point.getHeight()).under(83)
                              : VsfWordValueT::number(point.getHeight());
        case 331: return VsfWordValueT::text("2");
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}
