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

class VsfRoadAndTraverseWordsTest : public VsfPoolTest {};

// Angle parts as the services' packing gives them: whole seconds plus 0.01.
WordsT parts(std::int16_t first, double degrees)
{
    return {plain(first, degrees), plain(static_cast<std::int16_t>(first + 1), 0),
            sys(static_cast<std::int16_t>(first + 2), 0.01)};
}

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
    record.setSlope(0.025);
    return record;
}

FSTolTraverseC toleranceSet(int sequence)
{
    FSTolTraverseC record;
    record.setDateTime(stamp());
    record.setAngleTolerance(50 * kGon);
    record.setDistanceTolerance(0.01);
    record.setHeightTolerance(0.02);
    record.setFirstCount(3);
    record.setSecondCount(sequence);
    record.setName("TOL");
    return record;
}

FSTraConfigC traverseConfig(int sequence)
{
    FSTraConfigC record;
    record.setJobName(kJob);
    record.setDateTime(stamp());
    record.setTraverseId("0T");
    record.setDescription("D");
    record.setObserver("O");
    record.setNumOfSets(2);
    record.setSecondNumber(sequence);
    return record;
}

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
    // Words from 1400 on lie beyond the pool: a writer stops there with 5.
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
         WordsT{stored(3, "0A"), stored(4, "B"), untouched(111)}, 5},
        {"stake result",
         [](int mode) {
             FSR2dStakeResultC record;
             record.setDateTime(stamp());
             record.setPointId("0P");
             record.setValue1(50 * kGon);
             record.setValue4(4.0);
             record.setValue5(200 * kGon);
             record.setValue6(6.0);
             return writeRoadStakeResultWords(&record, mode);
         },
         WordsT{stored(11, "0P"), num(89, 50 * kGon, 1), num(90, 200 * kGon, 1), num(94, 6.0, 2), num(33, 4.0, 2)} +
             parts(911, 180) + dateWords()},
        {"curve entry: its direction goes to word 1523, beyond the pool",
         [](int mode) {
             FSR2dCurveEnterC record;
             record.setDirectionText("0L");
             record.setRadius(0.5);
             return writeRoadCurveEntryWords(&record, mode);
         },
         WordsT{untouched(1276)}, 5},
        {"curve entry without a direction text",
         [](int mode) {
             FSR2dCurveEnterC record;
             record.setDateTime(stamp());
             record.setRadius(0.5);
             return writeRoadCurveEntryWords(&record, mode);
         },
         WordsT{num(1276, 0.5, 1)} + dateWords()},
        {"spiral entry: word 1731 lies beyond the pool",
         [](int mode) {
             FSR2dSpiralEnterC record;
             record.setDateTime(stamp());
             record.setValue1(30.0);
             return writeRoadSpiralEntryWords(&record, mode);
         },
         WordsT{num(1276, 30.0, 2), untouched(111)}, 5},
        {"3D entry, slope in per cent",
         [](int mode) {
             const FSR3dEnterC record = roadEntry(1);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{stored(573, "0A"), stored(574, "B"), num(100, 1.0, 2), num(101, 2.0, 2), num(575, 3.0, 2),
                num(577, 4.0, 2), stored(584, "LEFT DOWN"), num(585, 2.5, 2)} +
             dateWords()},
        {"3D entry without a side",
         [](int mode) {
             const FSR3dEnterC record = roadEntry(4);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{stored(584, "---")}},
        {"3D entry with an unknown side",
         [](int mode) {
             const FSR3dEnterC record = roadEntry(7);
             return writeRoad3dEntryWords(&record, mode);
         },
         WordsT{untouched(584)}},
        {"3D stake and check result",
         [](int mode) {
             FSR3dStakeCheckResultC record;
             record.setPointId("K");
             record.setValue1(1.0);
             record.setApplicationSubId(4);
             return writeRoad3dStakeCheckResultWords(&record, mode);
         },
         WordsT{stored(11, "K"), num(89, 1.0, 1), untouched(580), untouched(593)}, 5},
        {"3D slope result",
         [](int mode) {
             FSR3dSlopeResultC record;
             record.setPointId("L");
             return writeRoad3dSlopeResultWords(&record, mode);
         },
         WordsT{stored(11, "L"), untouched(580)}, 5},
    };
    expectCases(cases);
    const FSR2dMerEnterC measured;
    const FSR2dStakeEnterC stakeEntry;
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        EXPECT_EQ(writeRoadMeasuredChainageWords(&measured, mode), 5);
        EXPECT_EQ(writeRoadStakeEntryWords(&stakeEntry, mode), 5);
    }
    expectMissingRecordsRefused(writeRoadChainageEntryWords, writeRoadMeasuredChainageWords, writeRoadStakeEntryWords,
                                writeRoadStakeResultWords, writeRoadCurveEntryWords, writeRoadSpiralEntryWords,
                                writeRoad3dEntryWords, writeRoad3dStakeCheckResultWords, writeRoad3dSlopeResultWords);
}

TEST_F(VsfRoadAndTraverseWordsTest, TraverseToleranceAndUgtRecordsGiveTheirWordsInBothModes)
{
    FSStationC station;
    station.setStationNr("ST1");
    storedRecord(station);
    const FSUgtTargetPointC target = storedRecord(ugtTarget());
    const FSUgtTargetPointC orphan = storedRecord(ugtTarget(), kEmptyJob);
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
             FSUgtTargetPointC record = target;
             return writeUgtTargetPointWords(&record, mode);
         },
         WordsT{stored(666, "0G"), num(667, 1.0, 5), num(668, 2.0, 5), num(669, 3.0, 5), stored(670, "C"),
                num(245, 4.0, 5), stored(246, "ST1")} +
             dateWords()},
        {"Ugt target point without a station before it",
         [orphan](int mode) {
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
             record.setText2("");
             record.setValue1(50 * kGon);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             return writeUgtResultWords(&record, mode);
         },
         WordsT{stored(215, "U"), untouched(216), num(235, 50 * kGon, 1), num(239, 2.0, 2), num(240, 3.0, 2),
                num(241, 4.0, 5), num(242, 5.0, 5)} +
             parts(236, 45) + dateWords()},
        {"grade result",
         [](int mode) {
             FSGradeResultC record;
             record.setDateTime(stamp());
             record.setPointId("0G");
             record.setValue1(1.0);
             record.setValue2(2.0);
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
             record.setPointId("0O");
             record.setValue1(50 * kGon);
             record.setValue2(100 * kGon);
             record.setValue3(3.0);
             record.setValue4(4.0);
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
             record.setFlag(7);
             return writeUgtOffsetWords(&record, mode);
         },
         WordsT{modeText(72, "", "")}},
        // Word 2083 lies beyond the pool's 1400 entries: the writer stops there.
        {"traverse configuration",
         [](int mode) {
             FSTraConfigC record = traverseConfig(1);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(211, kJob), stored(79, "0T"), stored(80, "D"), stored(772, "O"), stored(204, "BBFF"),
                plain(922, 2), untouched(205), untouched(111)},
         5},
        {"traverse configuration, sequence 2",
         [](int mode) {
             FSTraConfigC record = traverseConfig(2);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(204, "BF")}, 5},
        {"traverse configuration, unknown sequence",
         [](int mode) {
             FSTraConfigC record = traverseConfig(5);
             return writeTraverseConfigWords(&record, mode);
         },
         WordsT{stored(204, "---")}, 5},
        {"traverse result: word 1502 lies beyond the pool",
         [](int mode) {
             FSTraCalcResultC record;
             record.setJobName(kJob);
             record.setPointId3("0P3");
             return writeTraverseCalcResultWords(&record, mode);
         },
         WordsT{stored(79, "0P3"), untouched(20), untouched(111)}, 5},
        {"traverse target point",
         [](int mode) {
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
