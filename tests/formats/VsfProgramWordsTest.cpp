// The words of the measurement programs' results and of the COGO results and entered tasks.
#include "formats/vsf/VsfProgramWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSStationRecords.h"

namespace vsftest {
namespace {

// Runs each writer of program results, COGO results and entered COGO tasks on a small record and
// compares the words it leaves in the pool with an expected list. Most cases build an unstored
// record inside a lambda, so they need no job set-up and do not depend on each other. The remote
// height is the exception: part of its words comes from the measurement stored before it, so it
// has one case without a measurement and a test of its own with a stored job. The last test hands
// the writers a missing record.
class VsfProgramWordsTest : public VsfPoolTest {};

// Gives a record whose grade is easy to check: a height difference of 0.2 over a horizontal
// distance of 8.0 is 2.5 %. The distance is a parameter so that a case can pass 0.0, where no
// grade exists. The azimuth of 100 gon is 90 degrees, which leaves no minutes or seconds.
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
    // The values within a record differ from each other wherever a mix-up of fields should show,
    // since two equal values in swapped words would still pass.
    const std::vector<WriterCaseT> cases = {
        {"area",
         [](int mode) {
             FSAreaResultC record;
             record.setDateTime(stamp());
             record.setNumOfPoints(4);
             record.setArea(5.0);
             record.setValue2(6.0);
             // This is a factor of two products, and its sign must not reach them: 5.0 * -2.0
             // gives 10.0 in word 540, and -2.0 * 7.0 gives 14.0 in word 1969.
             record.setValue3(-2.0);
             record.setValue4(7.0);
             record.setPerimeter(8.0);
             return writeAreaResultWords(&record, mode);
         },
         WordsT{sys(600, 5.0), sys(601, 6.0), plain(604, 4), sys(540, 10.0), sys(1872, 7.0), sys(1969, 14.0),
                sys(1970, 8.0)} +
             dateWords()},
        {"area with a missing factor of the volume",
         [](int mode) {
             FSAreaResultC record;
             // An area of zero is the hard case for a missing factor: 0.0 * HUGE_VAL is not a
             // number under the usual floating-point rules, so the writer has to test for the
             // missing value before it multiplies. Value 4 is present and still gives its word
             // 1872, as 7.0 without the sign.
             record.setArea(0.0);
             record.setValue3(HUGE_VAL);
             record.setValue4(-7.0);
             return writeAreaResultWords(&record, mode);
         },
         WordsT{sys(540, HUGE_VAL), sys(1872, 7.0), sys(1969, HUGE_VAL)}},
        {"remote height without a measurement before it",
         [](int mode) {
             // The record is not stored, so there is no measurement it could follow. Words 2121 to
             // 2123 must then be left alone, not set to zero or to a missing value; the test
             // further down covers the case where they are filled.
             FSRemoteHeightResultC record;
             record.setDateTime(stamp());
             record.setPointId1("0R1");
             record.setPointId2("B");
             record.setEast(1.0);
             record.setNorth(2.0);
             record.setHeight(3.0);
             record.setDeltaHeight(4.0);
             record.setDeltaEast(5.0);
             record.setDeltaNorth(-6.0);
             return writeRemoteHeightResultWords(&record, mode);
         },
         WordsT{stored(2116, "0R1"), stored(2117, "B"), num(2118, 1.0, 5), num(2119, 2.0, 5), num(2120, 3.0, 5),
                untouched(2121), untouched(2122), untouched(2123), num(2124, 4.0, 2), num(2125, 5.0, 2),
                num(2126, -6.0, 2)} +
             dateWords()},
        {"tie distance",
         [](int mode) {
             const FSTieDistanceResultC record = tieDistance(8.0);
             return writeTieDistanceResultWords(&record, mode);
         },
         WordsT{stored(539, "+2.5%"), num(659, 10.0, 2), num(660, 8.0, 2), num(636, 0.2, 2), stored(637, "0A"),
                stored(638, "B"), num(655, 100 * kGon, 1), plain(671, 90), plain(672, 0), sys(673, 0.0)} +
             dateWords()},
        {"tie distance without a horizontal distance",
         [](int mode) {
             // With a horizontal distance of zero the grade would be a division by zero, so the
             // writer gives the text "--.-%" in its place.
             const FSTieDistanceResultC record = tieDistance(0.0);
             return writeTieDistanceResultWords(&record, mode);
         },
         WordsT{stored(539, "--.-%")}},
        {"3D offset, no date",
         [](int mode) {
             FS3DOffsetC record;
             // The date is set on purpose of the check: word 111 has to stay untouched even though
             // the record could supply one.
             record.setDateTime(stamp());
             record.setAlongOffset(0.1);
             record.setAcrossOffset(HUGE_VAL);
             record.setHeightOffset(-0.3);
             return write3DOffsetWords(&record, mode);
         },
         WordsT{num(570, 0.1, 5), num(571, HUGE_VAL, 5), num(572, -0.3, 5), untouched(111)}},
        {"hidden point: zero observation and its point under both words",
         [](int mode) {
             // The point goes out twice, under 666 to 669 and under the ordinary point words 11
             // and 81 to 83, and the observation words 21, 22, 31, 51, 87 and 88 are set to zero.
             // Without those zeros a line could pick up values left from an earlier measurement.
             // Word 666 keeps "0H" as stored, while word 11 differs between the modes. The missing
             // height stays missing in both places.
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

TEST_F(VsfProgramWordsTest, CogoResultsGiveTheirWordsInBothModes)
{
    const std::vector<WriterCaseT> cases = {
        {"inverse, seconds as a plain number",
         [](int mode) {
             FSInvResultC record;
             record.setDateTime(stamp());
             record.setText1("0F");
             record.setText2("T");
             record.setText3("+2.5%");
             // The order of the values is not the order of the words: value 1 goes to word 32,
             // value 2 to word 31 and value 3 to word 33. Value 4 is an angle and appears whole in
             // word 61 and again as degrees, minutes and seconds in 62 to 64. The grade is taken
             // as the text it already is, not computed as for the tie distance.
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(100 * kGon);
             return writeInverseResultWords(&record, mode);
         },
         WordsT{stored(59, "0F"), stored(60, "T"), num(61, 100 * kGon, 1), plain(62, 90), plain(63, 0),
                plain(64, 0.0), num(32, 1.0, 2), num(31, 2.0, 2), num(33, 3.0, 2), stored(539, "+2.5%")} +
             dateWords()},
        {"point from coordinates",
         [](int mode) {
             FSXYResultC record;
             record.setDateTime(stamp());
             // Text 1 goes to word 274 and text 2, the id of the point, to word 65. The distance
             // offset below has no such first text and puts its text 1 straight into word 65.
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
             // Each of the two points has an id followed by its own pair of coordinates: "B" in 68
             // with 69 and 70, "C" in 71 with 72 and 73.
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
             // Word 11 is expected as "0S" in both modes here, unlike the point id of the hidden
             // point, which loses its leading zero in one of them.
             record.setText1("0S");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             // Value 4 is 200 gon, that is 180 degrees. Word 90 takes the same number as a length,
             // and words 91 to 93 take it as an angle in degrees, minutes and seconds, so a change
             // to one reading must not alter the other.
             record.setValue4(200 * kGon);
             record.setValue5(5.0);
             return writeCogoStakeoutResultWords(&record, mode);
         },
         WordsT{stored(11, "0S"), num(89, 2.0, 2), num(39, 1.0, 5), num(90, 200 * kGon, 2), plain(91, 180),
                plain(92, 0), sys(93, 0.0), num(94, 3.0, 2), num(95, 5.0, 2)} +
             dateWords()},
        {"COGO plane offset",
         [](int mode) {
             FSCOGOPlaneOffsetResC record;
             record.setDateTime(stamp());
             record.setText1("PL");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             // The fourth value goes to word 75, which the distance offset also uses for its
             // fourth value, while the three coordinates have words of their own, 695 to 697.
             record.setValue4(4.0);
             return writeCogoPlaneOffsetResultWords(&record, mode);
         },
         WordsT{stored(693, "PL"), num(695, 1.0, 5), num(696, 2.0, 5), num(697, 3.0, 5), num(75, 4.0, 2)} +
             dateWords()},
    };
    expectCases(cases);

}

// Angle parts of whole degrees: no minutes, no seconds.
WordsT parts(std::int16_t first, double degrees)
{
    // The three parts take consecutive ids: parts(1736, 45) expects 45 in 1736, 0 in 1737 and 0.0
    // in 1738. The casts are needed because first + 1 is computed as int and has to go back to the
    // 16-bit id. The function holds for whole degrees alone; an angle with minutes would need its
    // own expectations.
    return {plain(first, degrees), plain(static_cast<std::int16_t>(first + 1), 0),
            sys(static_cast<std::int16_t>(first + 2), 0.0)};
}

TEST_F(VsfProgramWordsTest, RemoteHeightGivesTheMeasurementItWasMeasuredFrom)
{
    // Corrections, station and orientation have to be stored before the measurement, or it would
    // have no coordinates to hand on to the remote height.
    storedRecord(FSCorrectionsC());
    FSStationC station;
    station.setStationNr("S1");
    station.setInstrumentHeight(1.5);
    station.setEast(1000.0);
    station.setNorth(2000.0);
    station.setHeight(100.0);
    storedRecord(station);
    FSOrientationResultC orientation;
    orientation.setOrientation(0.0);
    storedRecord(orientation);
    FSMeasurementC measurement;
    measurement.setPointId("M1");
    measurement.setHz(0.5);
    measurement.setV(1.5);
    measurement.setSlopeDistance(10.0);
    measurement.setTargetHeight(1.2);
    FSMeasurementC base = storedRecord(measurement);
    // The expected position is read from the stored measurement. The check for HUGE_VAL keeps the
    // test from passing with a missing position on both sides.
    const double east = base.getEast(), north = base.getNorth(), height = base.getHeight();
    ASSERT_NE(east, HUGE_VAL);
    FSRemoteHeightResultC result;
    result.setDateTime(stamp());
    result.setPointId1("R1");
    // The result is stored after the measurement and the record that comes back is the one used,
    // because the writer has to find the measurement that precedes it in the job. A record built
    // in the lambda, as in the other cases, would have no place in the job and would leave 2121 to
    // 2123 untouched.
    const FSRemoteHeightResultC saved = storedRecord(result);

    expectCases({{"remote height after a measurement",
                  [saved](int mode) {
                      FSRemoteHeightResultC record = saved;
                      return writeRemoteHeightResultWords(&record, mode);
                  },
                  WordsT{stored(2116, "R1"), num(2121, east, 5), num(2122, north, 5), num(2123, height, 5)} +
                      dateWords()}});
}

TEST_F(VsfProgramWordsTest, EnteredCogoTasksGiveTheirWordsInBothModes)
{
    const std::vector<WriterCaseT> cases = {
        {"traverse task",
         [](int mode) {
             FSTraEntC record;
             record.setDateTime(stamp());
             record.setText1("0T");
             // 50 gon is 45 degrees. The angle is expected whole in word 1735 and in parts in 1736
             // to 1738, so the two lengths follow in 1739 and 1740.
             record.setValue1(50 * kGon);
             record.setValue2(2.0);
             record.setValue3(3.0);
             return writeTraverseEntryWords(&record, mode);
         },
         WordsT{stored(1734, "0T"), num(1735, 50 * kGon, 1), num(1739, 2.0, 2), num(1740, 3.0, 2)} +
             parts(1736, 45) + dateWords()},
        {"bearing-bearing task",
         [](int mode) {
             FSBBEntC record;
             record.setDateTime(stamp());
             record.setText1("0A");
             record.setText2("B");
             // The two bearings use parallel blocks: 1743 with its parts from 1744, and 1747 with
             // its parts from 1748. The angles differ, 45 and 90 degrees, so swapped blocks would
             // be noticed.
             record.setValue1(50 * kGon);
             record.setValue2(100 * kGon);
             return writeBearingBearingEntryWords(&record, mode);
         },
         WordsT{stored(1741, "0A"), stored(1742, "B"), num(1743, 50 * kGon, 1), num(1747, 100 * kGon, 1)} +
             parts(1744, 45) + parts(1748, 90) + dateWords()},
        {"bearing-distance task",
         [](int mode) {
             FSBDEntC record;
             record.setDateTime(stamp());
             record.setText1("A");
             record.setText2("B");
             record.setValue1(200 * kGon);
             // The distance is the second value and goes to word 1752, the same word as the second
             // distance of the distance-distance task. Word 1751 belongs to a first distance,
             // which this task does not have.
             record.setValue2(12.5);
             return writeBearingDistanceEntryWords(&record, mode);
         },
         WordsT{stored(1741, "A"), stored(1742, "B"), num(1743, 200 * kGon, 1), num(1752, 12.5, 2)} +
             parts(1744, 180) + dateWords()},
        {"distance-distance task",
         [](int mode) {
             FSDDEntC record;
             record.setDateTime(stamp());
             record.setText1("A");
             record.setText2("B");
             record.setValue1(1.0);
             record.setValue2(2.0);
             return writeDistanceDistanceEntryWords(&record, mode);
         },
         WordsT{stored(1741, "A"), stored(1742, "B"), num(1751, 1.0, 2), num(1752, 2.0, 2)} + dateWords()},
        {"line-line task: the fifth point id is not written",
         [](int mode) {
             FSFPEntC record;
             record.setDateTime(stamp());
             record.setText1("P1");
             record.setText2("P2");
             record.setText3("P3");
             record.setText4("P4");
             // Word 1755 must stay untouched: the set-point task writes a number there, so a fifth
             // point id would put text into a word that is used for a length.
             record.setText5("P5");
             return writeLineLineEntryWords(&record, mode);
         },
         WordsT{stored(1741, "P1"), stored(1742, "P2"), stored(1753, "P3"), stored(1754, "P4"), untouched(1755)} +
             dateWords()},
        {"distance-offset task",
         [](int mode) {
             FSDOEntC record;
             record.setDateTime(stamp());
             record.setText1("P1");
             record.setText2("P2");
             record.setText3("P3");
             return writeDistanceOffsetEntryWords(&record, mode);
         },
         WordsT{stored(1741, "P1"), stored(1742, "P2"), stored(1753, "P3")} + dateWords()},
        {"set-point task",
         [](int mode) {
             FSSPDOEntC record;
             record.setDateTime(stamp());
             record.setText1("P1");
             record.setText2("P2");
             // Value 1 goes to word 1755 and value 2 to word 1740, which the traverse task also
             // uses for its last value.
             record.setValue1(1.0);
             record.setValue2(2.0);
             return writeSetPointEntryWords(&record, mode);
         },
         WordsT{stored(1741, "P1"), stored(1742, "P2"), num(1755, 1.0, 2), num(1740, 2.0, 2)} + dateWords()},
        {"extension task",
         [](int mode) {
             FSExtenEntC record;
             record.setDateTime(stamp());
             record.setText1("P1");
             record.setText2("P2");
             // The third id goes to word 1756 here, not to 1753 as in the line-line and
             // distance-offset tasks. The value shares word 1739 with the traverse task.
             record.setText3("P3");
             record.setValue1(4.0);
             return writeExtensionEntryWords(&record, mode);
         },
         WordsT{stored(1741, "P1"), stored(1742, "P2"), stored(1756, "P3"), num(1739, 4.0, 2)} + dateWords()},
    };
    expectCases(cases);
}

TEST_F(VsfProgramWordsTest, MissingRecordStopsEveryWriter)
{
    // The writers are listed by hand, so a new one is checked for a missing record once it is
    // added here. The helper can take them together because they all have the same form of call, a
    // record and a mode.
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
