#include "formats/vsf/VsfStakeoutWords.h"

#include "formats/vsf/VsfWordTable.h"
#include "jobdb/FSProgramResultRecords.h"

namespace {
// The given points of stake-out and reference line; the records have no code for word 670.
constexpr VsfWordEntryT kGivenPointWords[] = {
    vsfText(666), vsfNumber(667, 4, 5), vsfNumber(668, 4, 5), vsfNumber(669, 4, 5), vsfText(670), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kStakeoutResultWords[] = {
    vsfNumber(639, 4, 2), vsfNumber(640, 4, 2), vsfNumber(641, 4, 2), vsfEnd(),
};

constexpr VsfWordEntryT kRefLineShiftWords[] = {
    vsfNumber(674, 4, 2), vsfNumber(675, 4, 2), vsfNumber(676, 4, 2), vsfNumber(683, 4, 1),
    vsfNumber(684, 3, 3), vsfNumber(685, 3, 3), vsfNumber(686, 4, 4), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kRefLineOffsetWords[] = {
    vsfText(11), vsfNumber(687, 4, 2), vsfNumber(688, 4, 2), vsfNumber(689, 4, 2), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kRefArcRadiusWords[] = {vsfNumber(1726, 4, 2), vsfDate(), vsfEnd()};

constexpr VsfWordEntryT kRefArcResultWords[] = {
    vsfText(104), vsfText(3), vsfText(4), vsfNumber(1726, 4, 2), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kRefArcStakePointWords[] = {
    vsfText(277), vsfNumber(1727, 4, 2), vsfNumber(1728, 4, 2), vsfNumber(75, 4, 2), vsfDate(), vsfEnd(),
};

constexpr VsfWordEntryT kRefArcStakeArcWords[] = {
    vsfText(277),         vsfText(1729), vsfNumber(1629, 4, 2), vsfNumber(1728, 4, 2),
    vsfNumber(75, 4, 2), vsfDate(),     vsfEnd(),
};

constexpr VsfWordEntryT kRefArcStakeChordWords[] = {
    vsfText(277),         vsfText(1729), vsfNumber(1730, 4, 2), vsfNumber(1728, 4, 2),
    vsfNumber(75, 4, 2), vsfDate(),     vsfEnd(),
};

constexpr VsfWordEntryT kRefArcStakeAngleWords[] = {
    vsfText(277),          vsfText(1729),         vsfNumber(489, 4, 1), vsfNumber(1757, 3, 3),
    vsfNumber(1758, 3, 3), vsfNumber(1759, 4, 4), vsfNumber(1728, 4, 2), vsfNumber(75, 4, 2),
    vsfDate(),             vsfEnd(),
};

constexpr VsfWordEntryT kRefLineResultWords[] = {
    vsfText(691),         vsfNumber(692, 4, 2), vsfNumber(677, 4, 5), vsfNumber(678, 4, 5),
    vsfNumber(679, 4, 5), vsfNumber(90, 4, 5),  vsfNumber(911, 3, 3), vsfNumber(912, 3, 3),
    vsfNumber(913, 4, 4), vsfNumber(579, 4, 5), vsfDate(),            vsfEnd(),
};

constexpr VsfWordEntryT kRefLineTargetPointWords[] = {
    vsfText(277),         vsfNumber(785, 4, 5), vsfNumber(786, 4, 5), vsfNumber(787, 4, 5),
    vsfNumber(578, 4, 5), vsfNumber(788, 4, 2), vsfText(790),         vsfNumber(791, 4, 2),
    vsfNumber(789, 4, 2), vsfText(1729),        vsfNumber(1768, 4, 2), vsfDate(),
    vsfEnd(),
};

constexpr VsfWordEntryT kRefPlaneResultWords[] = {
    vsfText(693),         vsfNumber(694, 4, 2), vsfNumber(698, 4, 2), vsfNumber(679, 4, 2),
    vsfNumber(695, 4, 5), vsfNumber(696, 4, 5), vsfNumber(697, 4, 5), vsfDate(),
    vsfEnd(),
};

template <class GivenPointT>
short writeGivenPointWords(const GivenPointT* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kGivenPointWords, mode, [record](int wordId) {
        switch (wordId) {
        case 666: return VsfWordValueT::storedText(record->getPointId());
        case 667: return VsfWordValueT::number(record->getEast());
        case 668: return VsfWordValueT::number(record->getNorth());
        case 669: return VsfWordValueT::number(record->getHeight());
        case 670: return VsfWordValueT::nothing();
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

// The arc stake-outs along the arc, by chord and by angle: the two point ids
// and values 1 and 2 share their words; value 3 is the method's own.
template <class StakeoutT, class MethodValue>
short writeArcStakeoutWords(const VsfWordEntryT* table, const StakeoutT* record, int mode, MethodValue methodValue)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(table, mode, [record, &methodValue](int wordId) {
        switch (wordId) {
        case 277: return VsfWordValueT::text(record->getPointId());
        case 1729: return VsfWordValueT::text(record->getReferenceText());
        case 1728: return VsfWordValueT::number(record->getMethodValue());
        case 75: return VsfWordValueT::number(record->getCommonValue1());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return methodValue(wordId, record->getCommonValue2());
        }
    });
}
} // namespace

short writeStakeoutGivenPointWords(const FSStakeoutGivenPointC* record, int mode)
{
    return writeGivenPointWords(record, mode);
}

short writeRefLineGivenPointWords(const FSRefLineGivenPointC* record, int mode)
{
    return writeGivenPointWords(record, mode);
}

short writeStakeoutResultWords(const FSStakeoutResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kStakeoutResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 639: return VsfWordValueT::number(record->getValue1());
        case 640: return VsfWordValueT::number(record->getValue2());
        case 641: return VsfWordValueT::number(record->getValue3());
        default: return unknownVsfWord();
        }
    });
}

short writeRefLineShiftWords(const FSRefLineShiftC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kRefLineShiftWords, mode, [record](int wordId) {
        switch (wordId) {
        case 674: return VsfWordValueT::number(record->getValue2());
        case 675: return VsfWordValueT::number(record->getValue3());
        case 676: return VsfWordValueT::number(record->getValue4());
        case 683: return VsfWordValueT::number(record->getValue1());
        case 684: return VsfWordValueT::degreesOf(record->getValue1());
        case 685: return VsfWordValueT::minutesOf(record->getValue1());
        case 686: return VsfWordValueT::secondsOf(record->getValue1());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefLineOffsetWords(const FSRefLineOffsetC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kRefLineOffsetWords, mode, [record](int wordId) {
        switch (wordId) {
        case 11: return VsfWordValueT::storedText(record->getPointId());
        case 687: return VsfWordValueT::number(record->getValue1());
        case 688: return VsfWordValueT::number(record->getValue2());
        case 689: return VsfWordValueT::number(record->getValue3());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefArcRadiusWords(const FSRefArcRadius* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kRefArcRadiusWords, mode, [record](int wordId) {
        switch (wordId) {
        case 1726: return VsfWordValueT::number(record->getRadius());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefArcResultWords(const FSRefArcResult* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // The third point id does not go out.
    return writeVsfWordTable(kRefArcResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 104: return VsfWordValueT::text(record->getText1());
        case 3: return VsfWordValueT::text(record->getText2());
        case 4: return VsfWordValueT::text(record->getText4());
        case 1726: return VsfWordValueT::number(record->getValue());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefArcStakePointWords(const FSRefArcStkPT* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Unlike the other arc stake-outs, word 75 takes value 3 here.
    return writeVsfWordTable(kRefArcStakePointWords, mode, [record](int wordId) {
        switch (wordId) {
        case 277: return VsfWordValueT::text(record->getPointId());
        case 1727: return VsfWordValueT::number(record->getCommonValue1());
        case 1728: return VsfWordValueT::number(record->getMethodValue());
        case 75: return VsfWordValueT::number(record->getCommonValue2());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefArcStakeArcWords(const FSRefArcStkARC* record, int mode)
{
    return writeArcStakeoutWords(kRefArcStakeArcWords, record, mode, [](int wordId, double value) {
        return wordId == 1629 ? VsfWordValueT::number(value) : unknownVsfWord();
    });
}

short writeRefArcStakeChordWords(const FSRefArcStkCHORD* record, int mode)
{
    return writeArcStakeoutWords(kRefArcStakeChordWords, record, mode, [](int wordId, double value) {
        return wordId == 1730 ? VsfWordValueT::number(value) : unknownVsfWord();
    });
}

short writeRefArcStakeAngleWords(const FSRefArcStkANGLE* record, int mode)
{
    return writeArcStakeoutWords(kRefArcStakeAngleWords, record, mode, [](int wordId, double angle) {
        switch (wordId) {
        case 489: return VsfWordValueT::number(angle);
        case 1757: return VsfWordValueT::degreesOf(angle);
        case 1758: return VsfWordValueT::minutesOf(angle);
        case 1759: return VsfWordValueT::secondsOf(angle);
        default: return unknownVsfWord();
        }
    });
}

short writeRefLineResultWords(const FSRefLineResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    // Value 5 goes out as a length and also in its angle parts.
    return writeVsfWordTable(kRefLineResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 691: return VsfWordValueT::text(record->getPointId());
        case 692: return VsfWordValueT::number(record->getValue1());
        case 677: return VsfWordValueT::number(record->getValue2());
        case 678: return VsfWordValueT::number(record->getValue3());
        case 679: return VsfWordValueT::number(record->getValue4());
        case 90: return VsfWordValueT::number(record->getValue5());
        case 911: return VsfWordValueT::degreesOf(record->getValue5());
        case 912: return VsfWordValueT::minutesOf(record->getValue5());
        case 913: return VsfWordValueT::secondsOf(record->getValue5());
        case 579: return VsfWordValueT::number(record->getValue6());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefLineTargetPointWords(const FSRefLineTargetPointC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kRefLineTargetPointWords, mode, [record](int wordId) {
        switch (wordId) {
        case 277: return VsfWordValueT::storedText(record->getPointId());
        case 785: return VsfWordValueT::number(record->getValue1());
        case 786: return VsfWordValueT::number(record->getValue2());
        case 787: return VsfWordValueT::number(record->getValue3());
        case 578: return VsfWordValueT::number(record->getValue4());
        case 788: return VsfWordValueT::number(record->getValue5());
        case 790: return VsfWordValueT::storedText(record->getText2());
        case 791: return VsfWordValueT::number(record->getValue6());
        case 789: return VsfWordValueT::number(record->getValue7());
        case 1729: return VsfWordValueT::storedText(record->getText3());
        case 1768: return VsfWordValueT::number(record->getValue8());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}

short writeRefPlaneResultWords(const FSRefPlaneResultC* record, int mode)
{
    if (record == nullptr) {
        return kVsfMissing;
    }
    return writeVsfWordTable(kRefPlaneResultWords, mode, [record](int wordId) {
        switch (wordId) {
        case 693: return VsfWordValueT::text(record->getPointId());
        case 694: return VsfWordValueT::number(record->getValue2());
        case 698: return VsfWordValueT::number(record->getValue1());
        case 679: return VsfWordValueT::number(record->getValue3());
        case 695: return VsfWordValueT::number(record->getValue4());
        case 696: return VsfWordValueT::number(record->getValue5());
        case 697: return VsfWordValueT::number(record->getValue6());
        case kVsfDateTimeWords: return VsfWordValueT::dateTime(record->getDateTime());
        default: return unknownVsfWord();
        }
    });
}
