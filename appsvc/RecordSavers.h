/*
 * Offers one free function per record kind, and the calls do not depend on one another. The
 * outcome comes back through the key alone: a caller tests it after the call, because nothing is
 * returned. Parameter order varies between the functions, with the job name first in some and
 * second in others. As neighbouring texts or doubles share one type, the compiler does not notice
 * a swap. Arrays are taken by reference, so their length is checked at compile time.
 */
#pragma once
// Savers of fixed points and of the road programs' records: each builds its
// record from the arguments, stores it and hands back the new key (unset when
// the store failed, which the error box reports). Texts keep at most 16
// characters. The recording target is the caller's to check.
#include <cstdint>

#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

// East comes before north, and the point class is always stored as 0.
void saveFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                    double height, UIStringC code);
// Stores its own record type, so a search for the records of saveFixedPoint is a different one.
void saveUgtFixedPoint(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double east, double north,
                       double height, UIStringC code, UIStringC description, double ugtHeight);
// Pass the values in falling order, 3, 2, 1.
void savePrincipalPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, std::int32_t kind,
                              double value3, double value2, double value1, std::int16_t shortValue);
// Pass the second coordinate before the first; the third follows.
void saveStoResultRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double coordinate2,
                         double coordinate1, double coordinate3, UIStringC secondText);
void saveCssPointRecord(FSRecordKeyT& key, UIStringC pointId, UIStringC jobName, double value, UIStringC secondText);
// startChainageText and startChainage are two forms of one value and must agree. North precedes
// east here, the reverse of the fixed points.
void saveRoadDefRecord(FSRecordKeyT& key, UIStringC startChainageText, UIStringC jobName, std::int32_t elementType,
                       double parameter1, double parameter2, double startNorth, double startEast,
                       double startChainage, double length, std::int16_t shortValue, UIStringC endChainageText,
                       std::int32_t direction);
// The job name precedes both texts, and the values after elementType come as 6, 4, 5, 3.
void saveRoadVDefRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC firstText, double value1,
                        UIStringC secondText, double value2, std::int32_t elementType, double value6, double value4,
                        double value5, double value3, std::int16_t shortValue);
void saveRoadWidthRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double width1, double width2,
                         std::int16_t shortValue);
void saveRoadPileSpacingRecord(FSRecordKeyT& key, UIStringC chainageText, UIStringC jobName, double spacing,
                               std::int16_t shortValue);
// The values are named by their number in the record and come as 4, 2, 1, 3.
void saveRoadResultRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, double value4, double value2,
                          double value1, double value3, std::int16_t shortValue);
// The nine values in the order the road program hands them over: 2, 1, 3, 4, 5, 8, 9, 6, 7.
void saveRoadCrossDefRecord(FSRecordKeyT& key, UIStringC text, UIStringC jobName, const double (&values)[9],
                            std::int16_t shortValue);

// The Tms records; their texts and doubles are numbered as in the record.
void saveTmsVerticalRecord(FSRecordKeyT& key, UIStringC text1, UIStringC jobName, double double1, double double2,
                           double double3);
// The numbering of texts and doubles runs on across the integer: double3 to double6 follow text3.
void saveTmsTransectRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double double1,
                           double double2, std::int32_t integer, UIStringC text3, double double3, double double4,
                           double double5, double double6);
// Expects exactly six doubles, the first being number 1.
void saveTmsCSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[6],
                           UIStringC text2);
void saveTmsVTResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[10],
                           UIStringC text2);
void saveTmsVCResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, const double (&doubles)[7],
                           UIStringC text2);
// Both texts precede the five doubles, other than in the three result savers above.
void saveTmsOSResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2,
                           const double (&doubles)[5]);

// The sets-of-angles records.
void saveSoaStationInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, double double1,
                              std::int32_t integer1, std::int32_t integer2, std::int16_t shortInteger, double double2);
void saveSoaTargetInfoRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, double value,
                             std::int32_t integer);
// Takes no time, because the instrument's time at the moment of saving is stored.
void saveSoaMeasRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text1, UIStringC text2, std::int32_t integer,
                       std::int16_t shortInteger1, std::int16_t shortInteger2, const double (&doubles)[6]);
// Doubles in the order handed over: 3 to 8, then 2, then 1.
void saveSoaResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text2, UIStringC text1,
                         const double (&doubles)[8]);
// The doubles are in plain rising order, value 1 to value 12, and no time is stored with them.
void saveSoaCycleResultRecord(FSRecordKeyT& key, UIStringC jobName, UIStringC text, std::int32_t integer1,
                              std::int32_t integer2, const double (&doubles)[12]);
