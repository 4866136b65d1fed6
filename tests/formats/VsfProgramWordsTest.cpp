// The words of the measurement programs' results and of the COGO results and entered tasks.
#include "formats/vsf/VsfProgramWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSProgramResultRecords.h"

namespace vsftest {
namespace {

class VsfProgramWordsTest : public VsfPoolTest {};

FSTieDistanceResultC tieDistance(double horizontal)
{
    FSTieDistanceResultC record;
    record.setDateTime(stamp());
    record.setPointId1("0A");
    record.setPointId2("B");
    record.setSlopeDistance(10.0);
    record.setHorizontalDistance(horizontal);
    record.setHeightDifference(0.2);
    record.setAzimuth(100 * kGon);
    return record;
}

TEST_F(VsfProgramWordsTest, ProgramResultsGiveTheirWordsInBothModes)
{
    const std::vector<WriterCaseT> cases = {
        // Word 1872 lies beyond the pool's 1400 entries: the writer stops there.
        {"area",
         [](int mode) {
             FSAreaResultC record;
             record.setDateTime(stamp());
             record.setNumOfPoints(4);
             record.setArea(5.0);
             record.setValue2(6.0);
             record.setValue3(-2.0);
             record.setValue4(7.0);
             record.setPerimeter(8.0);
             return writeAreaResultWords(&record, mode);
         },
         WordsT{sys(600, 5.0), sys(601, 6.0), plain(604, 4), sys(540, 10.0), untouched(111)}, 5},
        {"area with a missing factor of the volume",
         [](int mode) {
             FSAreaResultC record;
             record.setArea(0.0);
             record.setValue3(HUGE_VAL);
             return writeAreaResultWords(&record, mode);
         },
         WordsT{sys(540, HUGE_VAL)}, 5},
        {"remote height: its first word lies beyond the pool",
         [](int mode) {
             FSRemoteHeightResultC record;
             record.setDateTime(stamp());
             record.setPointId1("R1");
             return writeRemoteHeightResultWords(&record, mode);
         },
         WordsT{untouched(111)}, 5},
        {"tie distance",
         [](int mode) {
             const FSTieDistanceResultC record = tieDistance(8.0);
             return writeTieDistanceResultWords(&record, mode);
         },
         WordsT{stored(539, "+2.5%"), num(659, 10.0, 2), num(660, 8.0, 2), num(636, 0.2, 2), stored(637, "0A"),
                stored(638, "B"), num(655, 100 * kGon, 1), plain(671, 90), plain(672, 0), sys(673, 0.01)} +
             dateWords()},
        {"tie distance without a horizontal distance",
         [](int mode) {
             const FSTieDistanceResultC record = tieDistance(0.0);
             return writeTieDistanceResultWords(&record, mode);
         },
         WordsT{stored(539, "--.-%")}},
        {"3D offset, no date",
         [](int mode) {
             FS3DOffsetC record;
             record.setDateTime(stamp());
             record.setCrossOffset(0.1);
             record.setLengthOffset(HUGE_VAL);
             record.setHeightOffset(-0.3);
             return write3DOffsetWords(&record, mode);
         },
         WordsT{num(570, 0.1, 5), num(571, HUGE_VAL, 5), num(572, -0.3, 5), untouched(111)}},
        {"hidden point: zero observation and its point under both words",
         [](int mode) {
             FSHipTarget record;
             record.setDateTime(stamp());
             record.setPointId("0H");
             record.setCode("C1");
             record.setEast(1.0);
             record.setNorth(2.0);
             record.setHeight(HUGE_VAL);
             return writeHiddenPointTargetWords(&record, mode);
         },
         WordsT{{21, numberIs(0, 1), numberIs(0, 1)}, {22, numberIs(0, 1), numberIs(0, 1)},
                {31, numberIs(0, 2), numberIs(0, 2)}, {51, numberIs(0, 2), numberIs(0, 2)},
                {87, numberIs(0, 2), numberIs(0, 2)}, {88, numberIs(0, 2), numberIs(0, 2)},
                stored(666, "0H"), modeText(11, "0H", "H"), num(667, 1.0, 5), num(81, 1.0, 5), num(668, 2.0, 5),
                num(82, 2.0, 5), num(669, HUGE_VAL, 5), num(83, HUGE_VAL, 5), stored(670, "C1")} +
             dateWords()},
    };
    expectCases(cases);
}

TEST_F(VsfProgramWordsTest, CogoResultsAndEntriesGiveTheirWordsInBothModes)
{
    const std::vector<WriterCaseT> cases = {
        {"inverse, seconds as a plain number",
         [](int mode) {
             FSInvResultC record;
             record.setDateTime(stamp());
             record.setText1("0F");
             record.setText2("T");
             record.setText3("+2.5%");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(100 * kGon);
             return writeInverseResultWords(&record, mode);
         },
         WordsT{stored(59, "0F"), stored(60, "T"), num(61, 100 * kGon, 1), plain(62, 90), plain(63, 0),
                plain(64, 0.01), num(32, 1.0, 2), num(31, 2.0, 2), num(33, 3.0, 2), stored(539, "+2.5%")} +
             dateWords()},
        {"point from coordinates",
         [](int mode) {
             FSXYResultC record;
             record.setDateTime(stamp());
             record.setText1("P");
             record.setText2("0Q");
             record.setValue1(1.0);
             record.setValue2(2.0);
             return writePointXYResultWords(&record, mode);
         },
         WordsT{stored(274, "P"), stored(65, "0Q"), num(66, 1.0, 5), num(67, 2.0, 5)} + dateWords()},
        {"two points from coordinates",
         [](int mode) {
             FSXXYYResultC record;
             record.setDateTime(stamp());
             record.setText1("A");
             record.setText2("B");
             record.setText3("C");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             return writeTwoPointXYResultWords(&record, mode);
         },
         WordsT{stored(274, "A"), stored(68, "B"), stored(71, "C"), num(69, 1.0, 5), num(70, 2.0, 5),
                num(72, 3.0, 5), num(73, 4.0, 5)} +
             dateWords()},
        {"distance offset",
         [](int mode) {
             FSDOResultC record;
             record.setDateTime(stamp());
             record.setText1("D");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             return writeDistanceOffsetResultWords(&record, mode);
         },
         WordsT{stored(65, "D"), num(66, 1.0, 5), num(67, 2.0, 5), num(74, 3.0, 2), num(75, 4.0, 2)} + dateWords()},
        {"COGO stake-out, value 4 as a length and in its parts",
         [](int mode) {
             FSCOGOStoResultC record;
             record.setDateTime(stamp());
             record.setText1("0S");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(200 * kGon);
             record.setValue5(5.0);
             return writeCogoStakeoutResultWords(&record, mode);
         },
         WordsT{stored(11, "0S"), num(89, 2.0, 2), num(39, 1.0, 5), num(90, 200 * kGon, 2), plain(91, 180),
                plain(92, 0), sys(93, 0.01), num(94, 3.0, 2), num(95, 5.0, 2)} +
             dateWords()},
        {"COGO plane offset",
         [](int mode) {
             FSCOGOPlaneOffsetResC record;
             record.setDateTime(stamp());
             record.setText1("PL");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             return writeCogoPlaneOffsetResultWords(&record, mode);
         },
         WordsT{stored(693, "PL"), num(695, 1.0, 5), num(696, 2.0, 5), num(697, 3.0, 5), num(75, 4.0, 2)} +
             dateWords()},
    };
    expectCases(cases);

    // The entered tasks' words all lie beyond the pool's 1400 entries; only an
    // empty text, which goes nowhere, passes.
    const FSTraEntC traverse;
    const FSBBEntC bearings;
    const FSBDEntC bearingDistance;
    const FSDDEntC distances;
    FSFPEntC lines;
    FSDOEntC distanceOffset;
    const FSSPDOEntC setPoint;
    const FSExtenEntC extension;
    EXPECT_EQ(writeLineLineEntryWords(&lines, kVsfLineMode), 0);
    lines.setText1("P1");
    distanceOffset.setText1("P1");
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        EXPECT_EQ(writeTraverseEntryWords(&traverse, mode), 5);
        EXPECT_EQ(writeBearingBearingEntryWords(&bearings, mode), 5);
        EXPECT_EQ(writeBearingDistanceEntryWords(&bearingDistance, mode), 5);
        EXPECT_EQ(writeDistanceDistanceEntryWords(&distances, mode), 5);
        EXPECT_EQ(writeLineLineEntryWords(&lines, mode), 5);
        EXPECT_EQ(writeDistanceOffsetEntryWords(&distanceOffset, mode), 5);
        EXPECT_EQ(writeSetPointEntryWords(&setPoint, mode), 5);
        EXPECT_EQ(writeExtensionEntryWords(&extension, mode), 5);
    }
}

TEST_F(VsfProgramWordsTest, MissingRecordStopsEveryWriter)
{
    expectMissingRecordsRefused(writeAreaResultWords, writeRemoteHeightResultWords, writeTieDistanceResultWords,
                                write3DOffsetWords, writeHiddenPointTargetWords, writeInverseResultWords,
                                writePointXYResultWords, writeTwoPointXYResultWords, writeDistanceOffsetResultWords,
                                writeCogoStakeoutResultWords, writeCogoPlaneOffsetResultWords, writeTraverseEntryWords,
                                writeBearingBearingEntryWords, writeBearingDistanceEntryWords,
                                writeDistanceDistanceEntryWords, writeLineLineEntryWords, writeDistanceOffsetEntryWords,
                                writeSetPointEntryWords, writeExtensionEntryWords);
}

} // namespace
} // namespace vsftest
