// The words of the road records and of the traverse, tolerance, grade and Ugt records.
#include "formats/vsf/VsfRoadWords.h"
#include "formats/vsf/VsfTraverseWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSUgtCheckRecords.h"

namespace vsftest {
namespace {

// Checks which numbered words the road, tolerance, traverse, grade and Ugt writers fill from a
// record, and with what content. Small builders prepare the records. Each table entry then pairs a
// lambda, which calls one writer in the mode it is given, with the expected words and, for a
// failing case, the return code. The road cases work from their own record alone. Some Ugt and
// traverse cases also depend on records already stored in the job, so the second test fills the
// job before it builds its table.
class VsfRoadAndTraverseWordsTest : public VsfPoolTest {};

// Angle parts of whole degrees: no minutes, no seconds.
WordsT parts(std::int16_t first, double degrees)
{
    // An angle takes three consecutive words, so parts(911, 180) covers 911, 912 and 913. The sums
    // are computed as int, hence the casts back to the 16-bit word number.
    return {plain(first, degrees), plain(static_cast<std::int16_t>(first + 1), 0),
            sys(static_cast<std::int16_t>(first + 2), 0.0)};
}

// Only the side varies between the 3D entry cases. The four values differ from each other, so a
// word filled from the wrong one shows up as a wrong number.
FSR3dEnterC roadEntry(int side)
{
    FSR3dEnterC record;
    record.setDateTime(stamp());
    record.setText1("0A");
    record.setText2("B");
    record.setSide(side);
    record.setValue1(1.0);
    record.setValue2(2.0);
    record.setValue3(3.0);
    record.setValue4(4.0);
    // The slope is held as a ratio and expected in per cent: 0.025 here must come out as 2.5 in
    // word 585.
    record.setSlope(0.025);
    return record;
}

// The sequence argument goes into the second count, from which the text of word 204 is chosen: 3
// gives "BBFF" and 0 gives an empty text.
FSTolTraverseC toleranceSet(int sequence)
{
    FSTolTraverseC record;
    record.setDateTime(stamp());
    // 50 gon is 45 degrees, so the angle is expected twice: whole in word 200 and as degree parts
    // from word 208 on.
    record.setAngleTolerance(50 * kGon);
    record.setDistanceTolerance(0.01);
    record.setHeightTolerance(0.02);
    record.setFirstCount(3);
    record.setSecondCount(sequence);
    record.setName("TOL");
    return record;
}

// The job name decides whether the writer finds tolerances: kJob has a stored tolerance record by
// the time the cases run, while kEmptyJob is used for the case without one.
FSTraConfigC traverseConfig(int sequence, const char* job = kJob)
{
    FSTraConfigC record;
    record.setJobName(job);
    // 100 gon is 90 degrees: word 205 takes the angle itself and words 243 to 245 its parts.
    record.setValue(100 * kGon);
    record.setDateTime(stamp());
    record.setTraverseId("0T");
    record.setDescription("D");
    record.setObserver("O");
    record.setNumOfSets(2);
    // This number selects the text of word 204: 1 gives "BBFF", 2 gives "BF", and the unknown 5
    // gives "---", unlike the tolerance set, where a sequence of 0 leaves the text empty.
    record.setSecondNumber(sequence);
    return record;
}

template <class ResultT>
ResultT roadResult(const char* pointId, int side, int kind)
{
    ResultT record;
    record.setDateTime(stamp());
    record.setPointId(pointId);
    record.setSide(side);
    record.setApplicationSubId(static_cast<std::uint8_t>(kind));
    record.setValue1(1.0);
    record.setValue2(2.0);
    record.setValue3(3.0);
    record.setValue4(4.0);
    record.setValue5(5.0);
    record.setValue6(6.0);
    record.setValue7(7.0);
    record.setValue8(8.0);
    record.setValue9(9.0);
    record.setValue10(10.0);
    // Value 11 breaks the numbering because it is an angle: 200 gon must appear in word 90 and as
    // 180 degrees in the parts from 911 on.
    record.setValue11(200 * kGon);
    record.setValue12(12.0);
    return record;
}

// The job name is the only variable, so the two result cases differ solely in whether adjustment
// parameters can be found for that job.
FSTraCalcResultC traverseResult(const char* job)
{
    FSTraCalcResultC record;
    record.setJobName(job);
    record.setDateTime(stamp());
    record.setPointId3("0P3");
    record.setNumber(7);
    // The setters take addresses, so the numbers are laid out in an array first, in the order of
    // the calls below. The second and third are precision ratios and are expected as texts with
    // four decimals: 12345.6789 becomes "1/12345.6789" in word 1504 and 100.0 becomes "1/100.0000"
    // in word 1503.
    const double values[] = {1.5, 12345.6789, 100.0, 4.0, 50 * kGon, 6.0, 7.0, 8.0, 9.0};
    record.setValue1(&values[0]);
    record.setPrecisionRatio(&values[1]);
    record.setPrecisionRatio2(&values[2]);
    record.setValue4(&values[3]);
    record.setValue5(&values[4]);
    record.setValue6(&values[5]);
    record.setValue7(&values[6]);
    record.setValue8(&values[7]);
    record.setValue9(&values[8]);
    return record;
}

// Used twice, once stored in the job that has a station and once in the empty job, so that the two
// cases differ only in what precedes the target.
FSUgtTargetPointC ugtTarget()
{
    FSUgtTargetPointC record;
    record.setDateTime(stamp());
    record.setPointId("0G");
    record.setCode("C");
    record.setEast(1.0);
    record.setNorth(2.0);
    record.setHeight(3.0);
    record.setValue4(4.0);
    return record;
}

TEST_F(VsfRoadAndTraverseWordsTest, RoadRecordsGiveTheirWordsInBothModes)
{
    // Expected lists need not be complete: the case without a side names word 584 alone, although
    // the same writer fills several others from the same kind of record. Such short lists pin down
    // the one word in which a case differs from the full one before it.
    const std::vector<WriterCaseT> cases = {
        {"chainage entry",
         [](int mode) {
             FSR2dChainEnterC record;
             record.setDateTime(stamp());
             record.setPointId1("0A");
             record.setPointId2("B");
             record.setStartChainage(100.0);
             return writeRoadChainageEntryWords(&record, mode);
         },
         WordsT{stored(3, "0A"), stored(4, "B"), num(1518, 100.0, 2)} + dateWords()},
        {"measured chainage entry",
         [](int mode) {
             FSR2dMerEnterC record;
             record.setDateTime(stamp());
             record.setPointId("0M");
             // Values and word numbers do not run in step: value 1 goes to word 1518 and value 2
             // to 1519, but values 3, 4 and 5 go to 1520, 1521 and 1522.
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             return writeRoadMeasuredChainageWords(&record, mode);
         },
         WordsT{stored(277, "0M"), num(1519, 2.0, 2), num(1518, 1.0, 2), num(1520, 3.0, 2), num(1521, 4.0, 2),
                num(1522, 5.0, 2)} +
             dateWords()},
        {"stake entry",
         [](int mode) {
             FSR2dStakeEnterC record;
             record.setDateTime(stamp());
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             // Value 4 goes to word 1524 and value 5 to 1522, the word that also takes value 5 of
             // the measured chainage entry.
             record.setValue4(4.0);
             record.setValue5(5.0);
             return writeRoadStakeEntryWords(&record, mode);
         },
         WordsT{num(1518, 1.0, 2), num(100, 2.0, 2), num(101, 3.0, 2), num(1524, 4.0, 2), num(1522, 5.0, 2)} +
             dateWords()},
        {"stake result",
         [](int mode) {
             FSR2dStakeResultC record;
             record.setDateTime(stamp());
             record.setPointId("0P");
             // Two different angles are set to tell their words apart. Word 89 takes this one,
             // while the parts from 911 on belong to value 5: they expect 180 degrees, which is
             // 200 gon, and not the 45 degrees that 50 gon would give.
             record.setValue1(50 * kGon);
             record.setValue4(4.0);
             record.setValue5(200 * kGon);
             record.setValue6(6.0);
             return writeRoadStakeResultWords(&record, mode);
         },
         WordsT{stored(11, "0P"), num(89, 50 * kGon, 1), num(90, 200 * kGon, 1), num(94, 6.0, 2), num(33, 4.0, 2)} +
             parts(911, 180) + dateWords()},
        {"curve entry",
         [](int mode) {
             FSR2dCurveEnterC record;
             record.setDateTime(stamp());
             record.setDirectionText("0L");
             // Word 1276 is expected with 1 as its last argument here but with 2 in the spiral
             // entry, so the two writers treat the same word number differently.
             record.setRadius(0.5);
             return writeRoadCurveEntryWords(&record, mode);
         },
         WordsT{stored(1523, "0L"), num(1276, 0.5, 1)} + dateWords()},
        {"curve entry without a direction text",
         [](int mode) {
             FSR2dCurveEnterC record;
             // No direction is set, yet word 1523 is still expected with an empty text. The writer
             // has to fill the word and not skip it, and the radius must follow as usual.
             record.setDateTime(stamp());
             record.setRadius(0.5);
             return writeRoadCurveEntryWords(&record, mode);
         },
         WordsT{stored(1523, ""), num(1276, 0.5, 1)} + dateWords()},
        {"spiral entry",
         [](int mode) {
             FSR2dSpiralEnterC record;
             record.setDateTime(stamp());
             record.setValue1(30.0);
             record.setValue2(40.0);
             record.setValue3(50.0);
             record.setDirectionText("R");
             return writeRoadSpiralEntryWords(&record, mode);
         },
         WordsT{num(1276, 30.0, 2), num(1731, 40.0, 2), num(1732, 50.0, 2), stored(1733, "R")} + dateWords()},
        {"3D entry, slope in per cent",
         [](int mode) {
             // Side 1 reads "LEFT DOWN" in word 584. The text table is not the one of the 3D
             // results, where side 1 reads "CENTER".
             const FSR3dEnterC record = roadEntry(1);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{stored(573, "0A"), stored(574, "B"), num(100, 1.0, 2), num(101, 2.0, 2), num(575, 3.0, 2),
                num(577, 4.0, 2), stored(584, "LEFT DOWN"), num(585, 2.5, 2)} +
             dateWords()},
        {"3D entry without a side",
         [](int mode) {
             // Side 4 is a known value with a text of its own, "---", and must not be confused
             // with an unknown side, which gives an empty text.
             const FSR3dEnterC record = roadEntry(4);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{stored(584, "---")}},
        {"3D entry with an unknown side",
         [](int mode) {
             const FSR3dEnterC record = roadEntry(7);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{stored(584, "")}},
        {"3D stake and check result of kind 4",
         [](int mode) {
             // All twelve values are expected in this case. Side 1 becomes "CENTER" in word 592
             // and kind 4 becomes "CHECK SLOPE" in word 593.
             const FSR3dStakeCheckResultC record = roadResult<FSR3dStakeCheckResultC>("0K", 1, 4);
             return writeRoad3dStakeCheckResultWords(&record, mode);
         },
         WordsT{stored(11, "0K"), num(89, 1.0, 1), num(1518, 4.0, 2), num(580, 6.0, 2), num(678, 3.0, 2),
                num(75, 2.0, 2), num(578, 5.0, 2), num(579, 12.0, 2), num(90, 200 * kGon, 1), num(581, 9.0, 2),
                num(582, 10.0, 2), num(583, 8.0, 2), stored(592, "CENTER"), stored(593, "CHECK SLOPE"),
                num(576, 7.0, 2)} +
             parts(911, 180) + dateWords()},
        {"3D stake and check result of an unknown side and kind",
         [](int mode) {
             // Side 7 and kind 9 have no text. The writer is still expected to succeed and to give
             // empty texts in words 592 and 593.
             const FSR3dStakeCheckResultC record = roadResult<FSR3dStakeCheckResultC>("K", 7, 9);
             return writeRoad3dStakeCheckResultWords(&record, mode);
         },
         WordsT{stored(592, ""), stored(593, "")}},
        {"3D slope result",
         [](int mode) {
             // Side 0 and kind 0 are valid and read "LEFT" and "STAKE". Word 90, which the stake
             // and check result fills from value 11, has to stay untouched, although value 11 is
             // set here too.
             FSR3dSlopeResultC record = roadResult<FSR3dSlopeResultC>("L", 0, 0);
             record.setSlopeValue1(13.0);
             record.setSlopeValue2(14.0);
             record.setSlopeValue3(15.0);
             record.setSlopeValue4(16.0);
             record.setSlopeValue5(17.0);
             // The only one of the eight slope values held as a ratio: 0.18 must be written as
             // 18.0 in word 588, which continues the 13 to 20 numbering of its neighbours.
             record.setSlopeValue6(0.18);
             record.setSlopeValue7(19.0);
             record.setSlopeValue8(20.0);
             return writeRoad3dSlopeResultWords(&record, mode);
         },
         WordsT{stored(11, "L"), num(89, 1.0, 1), num(1518, 4.0, 2), num(580, 6.0, 2), num(594, 13.0, 2),
                num(578, 5.0, 2), num(590, 8.0, 2), num(595, 14.0, 2), num(591, 15.0, 2), num(589, 2.0, 2),
                num(1445, 16.0, 2), num(587, 17.0, 2), num(588, 18.0, 2), num(586, 19.0, 2), num(83, 20.0, 5),
                stored(592, "LEFT"), stored(593, "STAKE"), num(576, 7.0, 2), untouched(90)} +
             dateWords()},
    };
    expectCases(cases);
    // This list is separate from the table above, so a new road writer has to be added in both
    // places to get the null check as well.
    expectMissingRecordsRefused(writeRoadChainageEntryWords, writeRoadMeasuredChainageWords, writeRoadStakeEntryWords,
                                writeRoadStakeResultWords, writeRoadCurveEntryWords, writeRoadSpiralEntryWords,
                                writeRoad3dEntryWords, writeRoad3dStakeCheckResultWords, writeRoad3dSlopeResultWords);
}

TEST_F(VsfRoadAndTraverseWordsTest, TraverseToleranceAndUgtRecordsGiveTheirWordsInBothModes)
{
    // The station has to be stored before the target, because the target writer takes word 246
    // from the station that precedes it, "ST1" here.
    FSStationC station;
    station.setStationNr("ST1");
    storedRecord(station);
    FSTraToleranceC tolerance;
    // An active record turns word 2083 from "NO" to "YES". Value 1 then supplies word 631 and the
    // parts from 2085 on, and values 2 to 5 supply words 773 to 776.
    tolerance.setActive(true);
    tolerance.setValue1(50 * kGon);
    tolerance.setValue2(2.0);
    tolerance.setValue3(3.0);
    tolerance.setValue4(4.0);
    tolerance.setValue5(5.0);
    storedRecord(tolerance);
    FSTraAdjParametersC adjustment;
    // Each setting differs from what the writer gives without a record: "TRANSIT" against "---",
    // "BY DISTANCE" against "NO DISTRIBUTION", and "NO" against "YES" for the scale. A writer that
    // failed to read this record would therefore be noticed.
    adjustment.setMethod(FSTraAdjParametersC::kTransit);
    adjustment.setHeightDistribution(FSTraAdjParametersC::kByDistance);
    adjustment.setApplyScale(false);
    storedRecord(adjustment);
    const FSUgtTargetPointC target = storedRecord(ugtTarget());
    // The same target goes into a job with no station, which leads to the kVsfMissing case below.
    const FSUgtTargetPointC orphan = storedRecord(ugtTarget(), kEmptyJob);
    // The expected text of offset kind 2 is looked up by its number and not spelled out, so the
    // case compares word 72 with that same text resource.
    const std::string kindText = asciiText(19681);

    const std::vector<WriterCaseT> cases = {
        {"tolerance set",
         [](int mode) {
             const FSTolTraverseC record = toleranceSet(3);
             return writeToleranceSetWords(&record, mode);
         },
         WordsT{num(200, 50 * kGon, 1), num(201, 0.01, 2), num(202, 0.02, 5), plain(203, 3),
                modeText(204, "BBFF", "BBFF"), stored(205, "TOL")} +
             parts(208, 45) + dateWords()},
        {"tolerance set without a sequence",
         [](int mode) {
             const FSTolTraverseC record = toleranceSet(0);
             return writeToleranceSetWords(&record, mode);
         },
         WordsT{modeText(204, "", "")}},
        {"Ugt target point",
         [target](int mode) {
             // The captured record is const inside the lambda. Working on a local copy lets both
             // modes start from the record as it was stored.
             FSUgtTargetPointC record = target;
             return writeUgtTargetPointWords(&record, mode);
         },
         WordsT{stored(666, "0G"), num(667, 1.0, 5), num(668, 2.0, 5), num(669, 3.0, 5), stored(670, "C"),
                num(245, 4.0, 5), stored(246, "ST1")} +
             dateWords()},
        {"Ugt target point without a station before it",
         [orphan](int mode) {
             // The failure comes part way: word 245 already holds 4.0 when the station turns out
             // to be missing, and words 246 and 111 stay untouched. A caller that gets kVsfMissing
             // can therefore be left with some words filled.
             FSUgtTargetPointC record = orphan;
             return writeUgtTargetPointWords(&record, mode);
         },
         WordsT{num(245, 4.0, 5), untouched(246), untouched(111)}, kVsfMissing},
        {"Ugt residual",
         [](int mode) {
             FSUgtResidualC record;
             record.setDateTime(stamp());
             record.setPointId("0R");
             record.setText2("S");
             // Three different angles show that each keeps its own block of four words: 217 with
             // parts 218 to 220, 221 with 222 to 224, and 225 with 226 to 228. They expect 45, 90
             // and 180 degrees.
             record.setValue1(50 * kGon);
             record.setValue2(100 * kGon);
             record.setValue3(200 * kGon);
             record.setValue4(4.0);
             record.setValue5(5.0);
             record.setValue6(6.0);
             record.setValue7(7.0);
             record.setNumber(8);
             return writeUgtResidualWords(&record, mode);
         },
         WordsT{stored(215, "0R"), stored(216, "S"), num(217, 50 * kGon, 1), num(221, 100 * kGon, 1),
                num(225, 200 * kGon, 1), num(229, 4.0, 2), num(230, 5.0, 2), num(231, 6.0, 5), num(232, 7.0, 5),
                plain(247, 8)} +
             parts(218, 45) + parts(222, 90) + parts(226, 180) + dateWords()},
        {"Ugt result",
         [](int mode) {
             FSUgtResultC record;
             record.setDateTime(stamp());
             record.setPointId("U");
             // An empty second text must still reach word 216 as an empty text.
             record.setText2("");
             record.setValue1(50 * kGon);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             return writeUgtResultWords(&record, mode);
         },
         WordsT{stored(215, "U"), stored(216, ""), num(235, 50 * kGon, 1), num(239, 2.0, 2), num(240, 3.0, 2),
                num(241, 4.0, 5), num(242, 5.0, 5)} +
             parts(236, 45) + dateWords()},
        {"grade result",
         [](int mode) {
             FSGradeResultC record;
             record.setDateTime(stamp());
             record.setPointId("0G");
             record.setValue1(1.0);
             record.setValue2(2.0);
             // The number goes to word 248 and the third value to word 245, so 3 and 4.0 are set
             // differently to reveal a mix-up.
             record.setNumber(3);
             record.setValue3(4.0);
             return writeGradeResultWords(&record, mode);
         },
         WordsT{stored(637, "0G"), num(636, 1.0, 2), num(660, 2.0, 2), plain(248, 3), num(245, 4.0, 2)} +
             dateWords()},
        {"Ugt offset",
         [](int mode) {
             FSUgtOffsetC record;
             record.setDateTime(stamp());
             // The leading zero shows the difference between the modes: the user format keeps
             // "0O", line mode drops the zero and expects "O".
             record.setPointId("0O");
             record.setValue1(50 * kGon);
             record.setValue2(100 * kGon);
             record.setValue3(3.0);
             record.setValue4(4.0);
             // Value 5 goes to word 249, out of line with values 6, 7 and 8, which fill 81, 82 and
             // 83.
             record.setValue5(5.0);
             record.setValue6(6.0);
             record.setValue7(7.0);
             record.setValue8(8.0);
             record.setFlag(2);
             return writeUgtOffsetWords(&record, mode);
         },
         WordsT{modeText(11, "0O", "O"), num(21, 50 * kGon, 1), num(22, 100 * kGon, 1), num(31, 3.0, 2),
                num(32, 4.0, 2), modeText(72, kindText, kindText), num(81, 6.0, 5), num(82, 7.0, 5),
                num(83, 8.0, 5), num(249, 5.0, 2)} +
             parts(911, 45) + parts(914, 90) + dateWords()},
        {"Ugt offset of an unknown kind",
         [](int mode) {
             FSUgtOffsetC record;
             // With nothing but an unknown flag set, the writer must still succeed and give an
             // empty text in word 72.
             record.setFlag(7);
             return writeUgtOffsetWords(&record, mode);
         },
         WordsT{modeText(72, "", "")}},
        {"traverse configuration in a job without tolerances",
         [](int mode) {
             // Without tolerances the writer does not fail. Word 2083 reads "NO" and the tolerance
             // words, such as 631 and 773, get HUGE_VAL, the mark for a missing number.
             FSTraConfigC record = traverseConfig(1, kEmptyJob);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(211, kEmptyJob), stored(79, "0T"), stored(80, "D"), stored(772, "O"), stored(204, "BBFF"),
                plain(922, 2), stored(2083, "NO"), num(205, 100 * kGon, 1), num(631, HUGE_VAL, 1),
                num(773, HUGE_VAL, 2), num(776, HUGE_VAL, 5)} +
             parts(243, 90) + dateWords()},
        {"traverse configuration with the job's tolerances, sequence 2",
         [](int mode) {
             FSTraConfigC record = traverseConfig(2);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(204, "BF"), stored(2083, "YES"), num(631, 50 * kGon, 1), num(773, 2.0, 2), num(774, 3.0, 5),
                num(775, 4.0, 5), num(776, 5.0, 5)} +
             parts(2085, 45)},
        {"traverse configuration, unknown sequence",
         [](int mode) {
             FSTraConfigC record = traverseConfig(5);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(204, "---")}},
        {"traverse result in a job without adjustment parameters",
         [](int mode) {
             // Missing adjustment parameters are no error either: the writer falls back to "---",
             // "NO DISTRIBUTION" and "YES".
             FSTraCalcResultC record = traverseResult(kEmptyJob);
             return writeTraverseCalcResultWords(&record, mode);
         },
         WordsT{stored(79, "0P3"), num(1502, 1.5, 2), plain(20, 7), stored(1504, "1/12345.6789"),
                stored(1503, "1/100.0000"), num(778, 4.0, 2), num(1505, 50 * kGon, 1), num(27, 6.0, 2),
                num(28, 7.0, 2), num(26, 8.0, 2), sys(1349, 9.0), stored(779, "---"), stored(780, "NO DISTRIBUTION"),
                stored(2084, "YES")} +
             parts(2088, 45) + dateWords()},
        {"traverse result with the job's adjustment parameters",
         [](int mode) {
             FSTraCalcResultC record = traverseResult(kJob);
             return writeTraverseCalcResultWords(&record, mode);
         },
         WordsT{stored(779, "TRANSIT"), stored(780, "BY DISTANCE"), stored(2084, "NO")}},
        {"traverse target point",
         [](int mode) {
             // The two modes use different words for the same point: 666 to 669 in the user
             // format, 11 and 81 to 83 in line mode, where "0042" is also shortened to "42". The
             // missing height stays HUGE_VAL in both, and the closing point kind gives "2" in word
             // 331.
             FSTraTargetPointC record("0042", 1.0, 2.0, HUGE_VAL, FSTraTargetPointC::kClosingPoint);
             record.setDateTime(stamp());
             return writeTraverseTargetPointWords(&record, mode);
         },
         WordsT{userOnly(stored(666, "0042")), userOnly(num(667, 1.0, 5)), userOnly(num(668, 2.0, 5)),
                userOnly(num(669, HUGE_VAL, 5)), lineOnly(normalised(11, "42")), lineOnly(num(81, 1.0, 5)),
                lineOnly(num(82, 2.0, 5)), lineOnly(num(83, HUGE_VAL, 5)), modeText(331, "2", "2")} +
             dateWords()},
    };
    expectCases(cases);
    expectMissingRecordsRefused(writeToleranceSetWords, writeUgtTargetPointWords, writeUgtResidualWords,
                                writeUgtResultWords, writeGradeResultWords, writeUgtOffsetWords,
                                writeTraverseConfigWords, writeTraverseCalcResultWords, writeTraverseTargetPointWords);
}

} // namespace
} // namespace vsftest
