/*
 * Turns road stake-out and 3D road records into VSF words. A constant table lists the word ids for
 * one kind of record with their format arguments. The writer hands this table, the mode and a
 * lambda to writeVsfWordTable, and the lambda maps a word id to the record field that fills it.
 * The mode is only passed through; no case here depends on it. The two 3D result writers share one
 * mapping, resultValue, for the words they have in common. No state is kept here between calls.
 */
#include "formats/vsf/VsfRoadWords.h"

#include "formats/vsf/VsfWordTable.h"

namespace {
// Grades and the slope ratio go out in per cent.
constexpr double kPercent = 100.0;

// A table and the lambda of its writer must change together: an id added here without a case there
// ends in default as unknownVsfWord(). The list closes with vsfEnd(), so new words go before it.
constexpr VsfWordEntryT kChainageEntryWords[] = {
    vsfText(3), vsfText(4), vsfNumber(1518, 4, 2), vsfDate(), vsfEnd(),
};

// Word 1519 stands before 1518 although it takes the later value. The lambda pairs words and
// values by id, not by position, so reordering this list does not change which value a word gets.
constexpr VsfWordEntryT kMeasuredChainageWords[] = {
    vsfText(277),          vsfNumber(1519, 4, 2), vsfNumber(1518, 4, 2), vsfNumber(1520, 4, 2),
    vsfNumber(1521, 4, 2), vsfNumber(1522, 4, 2), vsfDate(),             vsfEnd(),
};

constexpr VsfWordEntryT kStakeEntryWords[] = {
    vsfNumber(1518, 4, 2), vsfNumber(100, 4, 2), vsfNumber(101, 4, 2), vsfNumber(1524, 4, 2), vsfNumber(1522, 4, 2),
    vsfDate(),             vsfEnd(),
};

// Word 90 holds an angle in one piece and 911 to 913 hold its degrees, minutes and seconds, so the
// four have to draw on the same value. Word 89 is the other angle and has no words for its parts.
constexpr VsfWordEntryT kStakeResultWords[] = {
    vsfText(11),          vsfNumber(89, 4, 1), vsfNumber(90, 4, 1), vsfNumber(911, 3, 3), vsfNumber(912, 3, 3),
    vsfNumber(913, 4, 4), vsfNumber(94, 4, 2), vsfNumber(33, 4, 2), vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kCurveEntryWords[] = {vsfText(1523), vsfNumber(1276, 4, 1), vsfDate(), vsfEnd()};

constexpr VsfWordEntryT kSpiralEntryWords[] = {
    vsfNumber(1276, 4, 2), vsfNumber(1731, 4, 2), vsfNumber(1732, 4, 2), vsfText(1733), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT k3dEntryWords[] = {
    vsfText(573),         vsfText(574), vsfNumber(100, 4, 2), vsfNumber(101, 4, 2), vsfNumber(575, 4, 2),
    vsfNumber(577, 4, 2), vsfText(584), vsfNumber(585, 4, 2), vsfDate(),            vsfEnd(),
};

// These ids are answered in two places: the writer's lambda takes 678, 75, 579, 90, 911 to 913 and
// 581 to 583, and resultValue takes the rest. A new id belongs in resultValue only if the slope
// results are to answer it in the same way.
constexpr VsfWordEntryT k3dStakeCheckResultWords[] = {
    vsfText(11),          vsfNumber(89, 4, 1),  vsfNumber(1518, 4, 2), vsfNumber(580, 4, 2), vsfNumber(678, 4, 2),
    vsfNumber(75, 4, 2),  vsfNumber(578, 4, 2), vsfNumber(579, 4, 2),  vsfNumber(90, 4, 1),  vsfNumber(911, 3, 3),
    vsfNumber(912, 3, 3), vsfNumber(913, 4, 4), vsfNumber(581, 4, 2),  vsfNumber(582, 4, 2), vsfNumber(583, 4, 2),
    vsfText(592),         vsfText(593),         vsfNumber(576, 4, 2),  vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT k3dSlopeResultWords[] = {
    vsfText(11),          vsfNumber(89, 4, 1),  vsfNumber(1518, 4, 2), vsfNumber(580, 4, 2), vsfNumber(594, 4, 2),
    vsfNumber(578, 4, 2), vsfNumber(590, 4, 2), vsfNumber(595, 4, 2),  vsfNumber(591, 4, 2), vsfNumber(589, 4, 2),
    vsfNumber(1445, 4, 2), vsfNumber(587, 4, 2), vsfNumber(588, 4, 2), vsfNumber(586, 4, 2), vsfNumber(83, 4, 5),
    vsfText(592),         vsfText(593),         vsfNumber(576, 4, 2),  vsfDate(),            vsfEnd(),
};

// The no-value double stays itself: infinity times 100.
double inPercent(double ratio) { return ratio * kPercent; }

// A side outside 0 to 4 gives an empty text, while 4 has a text of its own, the dashes. The
// numbering is not that of resultSideText: 3 is RIGHT DOWN here and dashes there, so the two
// functions cannot stand in for each other.
const char* slopeSideText(int side)
{
    switch (side) {
    case 0: return "LEFT UP";
    case 1: return "LEFT DOWN";
    case 2: return "RIGHT UP";
    case 3: return "RIGHT DOWN";
    case 4: return "---";
    default: return "";
    }
}

const char* resultSideText(int side)
{
    switch (side) {
    case 0: return "LEFT";
    case 1: return "CENTER";
    case 2: return "RIGHT";
    case 3: return "---";
    default: return "";
    }
}

// The result kind is the record's second application id.
const char* resultKindText(int kind)
{
    // Kinds 3 and 4 get the same text, so a reader of the output cannot tell them apart. A kind
    // outside 0 to 4 gives an empty text.
    switch (kind) {
    case 0: return "STAKE";
    case 1: return "STAKE SLOPE";
    case 2: return "CHECK";
    case 3:
    case 4: return "CHECK SLOPE";
    default: return "";
    }
}

// The words that stake and check results and slope results share.
VsfWordValueT resultValue(const FSR3dStakeCheckResultC& record, int wordId)
{
    // Reached from the default branch of both 3D result lambdas, so an id that a lambda answers
    // itself does not get here, and the default below is the last stop for an unknown id. Values 2
    // and 8 have no case because the two records write them under different words: value 2 under
    // 75 or 589, value 8 under 583 or 590.
    switch (wordId) {
    case 11: return VsfWordValueT::storedText(record.getPointId());
    case 89: return VsfWordValueT::number(record.getValue(1));
    case 1518: return VsfWordValueT::number(record.getValue(4));
    case 580: return VsfWordValueT::number(record.getValue(6));
    case 578: return VsfWordValueT::number(record.getValue(5));
    case 592: return VsfWordValueT::storedText(resultSideText(record.getSide()));
    case 593: return VsfWordValueT::storedText(resultKindText(record.getApplicationSubId()));
    case 576: return VsfWordValueT::number(record.getValue(7));
    case kVsfDateTimeWords: return VsfWordValueT::dateTime(record.getDateTime());
    default: return unknownVsfWord();
    }
}
} // namespace

short writeRoadChainageEntryWords(const FSR2dChainEnterC* record, int mode)
{
    // This check has to come first, because the lambda below dereferences the record without a
    // check of its own. The same guard opens the other writers in this file.
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The lambda captures only the pointer, so the record must stay alive until writeVsfWordTable
    // returns. The status of that call is handed on unchanged.
    return writeVsfWordTable(kChainageEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 3: return VsfWordValueT::storedText(record->getPointId1());
        case 4: return VsfWordValueT::storedText(record->getPointId2());
        case 1518: return VsfWordValueT::number(record->getStartChainage());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoadMeasuredChainageWords(const FSR2dMerEnterC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // If values 1 to 5 are 10, 20, 30, 40 and 50, word 1519 gets 20, word 1518 gets 10, and words
    // 1520 to 1522 get 30, 40 and 50.
    return writeVsfWordTable(kMeasuredChainageWords, mode, [record](int wordId) {
        switch (wordId) {
        case 277: return VsfWordValueT::storedText(record->getPointId());
        case 1519: return VsfWordValueT::number(record->getValue(2));
        case 1518: return VsfWordValueT::number(record->getValue(1));
        case 1520: return VsfWordValueT::number(record->getValue(3));
        case 1521: return VsfWordValueT::number(record->getValue(4));
        case 1522: return VsfWordValueT::number(record->getValue(5));
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoadStakeEntryWords(const FSR2dStakeEnterC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Here values 1 to 5 follow the table from left to right, unlike the measured chainage record,
    // where the first two change places.
    return writeVsfWordTable(kStakeEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 1518: return VsfWordValueT::number(record->getValue(1));
        case 100: return VsfWordValueT::number(record->getValue(2));
        case 101: return VsfWordValueT::number(record->getValue(3));
        case 1524: return VsfWordValueT::number(record->getValue(4));
        case 1522: return VsfWordValueT::number(record->getValue(5));
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoadStakeResultWords(const FSR2dStakeResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Of the two angles only value 5 goes out in its parts as well.
    return writeVsfWordTable(kStakeResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 11: return VsfWordValueT::storedText(record->getPointId());
        case 89: return VsfWordValueT::number(record->getValue(1));
        case 90: return VsfWordValueT::number(record->getValue(5));
        // An angle of 12 degrees 30 minutes 36 seconds goes out whole under 90 and as 12, 30 and
        // 36 under 911 to 913. Changing the value number in only one of these cases would make the
        // whole and its parts disagree.
        case 911: return VsfWordValueT::degreesOf(record->getValue(5));
        case 912: return VsfWordValueT::minutesOf(record->getValue(5));
        case 913: return VsfWordValueT::secondsOf(record->getValue(5));
        case 94: return VsfWordValueT::number(record->getValue(6));
        case 33: return VsfWordValueT::number(record->getValue(4));
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoadCurveEntryWords(const FSR2dCurveEnterC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kCurveEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 1523: return VsfWordValueT::storedText(record->getDirectionText());
        case 1276: return VsfWordValueT::number(record->getRadius());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoadSpiralEntryWords(const FSR2dSpiralEnterC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kSpiralEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 1276: return VsfWordValueT::number(record->getValue(1));
        case 1731: return VsfWordValueT::number(record->getValue(2));
        case 1732: return VsfWordValueT::number(record->getValue(3));
        case 1733: return VsfWordValueT::storedText(record->getDirectionText());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoad3dEntryWords(const FSR3dEnterC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(k3dEntryWords, mode, [record](int wordId) {
        switch (wordId) {
        case 573: return VsfWordValueT::storedText(record->getText1());
        case 574: return VsfWordValueT::storedText(record->getText2());
        case 100: return VsfWordValueT::number(record->getValue1());
        case 101: return VsfWordValueT::number(record->getValue2());
        case 575: return VsfWordValueT::number(record->getValue3());
        case 577: return VsfWordValueT::number(record->getValue4());
        case 584: return VsfWordValueT::storedText(slopeSideText(record->getSide()));
        // A slope ratio of 0.025 goes out as 2.5.
        case 585: return VsfWordValueT::number(inPercent(record->getSlope()));
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRoad3dStakeCheckResultWords(const FSR3dStakeCheckResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(k3dStakeCheckResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 678: return VsfWordValueT::number(record->getValue(3));
        case 75: return VsfWordValueT::number(record->getValue(2));
        case 579: return VsfWordValueT::number(record->getValue(12));
        case 90: return VsfWordValueT::number(record->getValue(11));
        case 911: return VsfWordValueT::degreesOf(record->getValue(11));
        case 912: return VsfWordValueT::minutesOf(record->getValue(11));
        case 913: return VsfWordValueT::secondsOf(record->getValue(11));
        case 581: return VsfWordValueT::number(record->getValue(9));
        case 582: return VsfWordValueT::number(record->getValue(10));
        case 583: return VsfWordValueT::number(record->getValue(8));
        // This is not only an error path: the point id, side, kind, date and the other common
        // words are answered by the shared function, and only ids it lacks as well end as unknown.
        default: return resultValue(*record, wordId);
        }
    });
}

short writeRoad3dSlopeResultWords(const FSR3dSlopeResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Values 13 to 20 are the slope result's own eight values.
    return writeVsfWordTable(k3dSlopeResultWords, mode, [record](int wordId) {
        // getValue and getSlopeValue count separately, both from 1: getSlopeValue(1) is value 13
        // of the record and getSlopeValue(8) is value 20. So getValue(8) for word 590 and
        // getSlopeValue(8) for word 83 read different values.
        switch (wordId) {
        case 594: return VsfWordValueT::number(record->getSlopeValue(1));
        case 590: return VsfWordValueT::number(record->getValue(8));
        case 595: return VsfWordValueT::number(record->getSlopeValue(2));
        case 591: return VsfWordValueT::number(record->getSlopeValue(3));
        case 589: return VsfWordValueT::number(record->getValue(2));
        case 1445: return VsfWordValueT::number(record->getSlopeValue(4));
        case 587: return VsfWordValueT::number(record->getSlopeValue(5));
        // The only value in this writer that is turned into per cent: -0.02 goes out as -2.
        case 588: return VsfWordValueT::number(inPercent(record->getSlopeValue(6)));
        case 586: return VsfWordValueT::number(record->getSlopeValue(7));
        case 83: return VsfWordValueT::number(record->getSlopeValue(8));
        default: return resultValue(*record, wordId);
        }
    });
}
