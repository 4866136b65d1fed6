// The words of measurements, codings, code-list entries and fixed points, and
// the VSF lines the services build from them.
#include "formats/vsf/VsfPointWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

namespace vsftest {
namespace {

// Fills job records, passes them to the word writers and compares the numbered words that come out
// with expected lists. Most checks are tables of cases: a lambda takes the mode, builds or copies
// its record and calls one writer, and expectCases runs the table. Measurement words also depend
// on what was stored before the measurement (corrections, station, orientation, coding) and on the
// status settings 138 and 171, so the order of storing and setting is part of each test. The last
// test goes one step further and builds whole VSF lines from the words.
constexpr double kHz = 0.5;
constexpr double kV = 1.5;

class VsfPointWordsTest : public VsfPoolTest {
protected:
    // The job's set-up before its measurements: corrections, station, orientation.
    void setUpJob(double individualPpm, double atmosphericPpm)
    {
        // This order matters: a measurement stored afterwards takes its ppm from the corrections
        // and its coordinates from the station and the orientation. Stored after the measurement,
        // these records would not be the ones before it.
        FSCorrectionsC corrections;
        corrections.setIndividualPpm(individualPpm);
        corrections.setAtmosphericPpm(atmosphericPpm);
        storedRecord(corrections);
        FSStationC station;
        station.setStationNr("S1");
        station.setEast(1000.0);
        station.setNorth(2000.0);
        station.setHeight(100.0);
        station.setInstrumentHeight(1.5);
        storedRecord(station);
        FSOrientationResultC orientation;
        orientation.setOrientation(0.0);
        storedRecord(orientation);
    }

    // Gives a filled record that is not stored yet, so it has neither coordinates nor corrections
    // until it goes through storedRecord. The leading zero of the default id makes its two written
    // forms differ, "0P7" and "P7"; an id such as "A1" would not show which form a writer used.
    static FSMeasurementC measurement(const char* pointId = "0P7")
    {
        FSMeasurementC record;
        record.setDateTime(stamp());
        record.setPointId(pointId);
        record.setHz(kHz);
        record.setV(kV);
        record.setSlopeDistance(10.0);
        record.setTargetHeight(1.5);
        record.setMode(1);
        record.setSecondCorrectionFlag(true); // collimation
        record.setHzRightFlag(true);
        record.setPrismConstant(-0.03);
        record.setEdmMode(0);
        record.setPrismType(1);
        record.setMeasureCode(2);
        record.setMeasureCount(3);
        record.setFace(1);
        return record;
    }
};

TEST_F(VsfPointWordsTest, MeasurementGivesItsWordsWithTheDecimalsItStoresFirst)
{
    setUpJob(12.0, 0.0);
    const FSMeasurementC saved = storedRecord(measurement());
    // The expected coordinates and distances are read from the stored record itself, so the test
    // compares the writer with the record and not with figures worked out by hand. The check for
    // HUGE_VAL below is needed because a missing coordinate on both sides would otherwise match.
    FSMeasurementC computed = saved;
    const double east = computed.getEast(), north = computed.getNorth(), height = computed.getHeight();
    const double horizontal = computed.getHorizontalDistance(), difference = computed.getHeightDifference();
    ASSERT_NE(east, HUGE_VAL);

    // Collimation on: 48, Hz correction not both off: 2.
    constexpr int kDecimals = 50;
    // The third argument of num follows the kind of value: 1 for the angles in 21 and 22, 2 for
    // lengths and 5 for coordinates. The prism constant appears twice, in metres in word 58
    // (-0.03) and in millimetres as the second half of word 51 (-030). Words 321 and 322 agree
    // with word 1004: 3 * 16 + 2 = 50.
    const WordsT measurementWords = WordsT{sys(1004, 50), modeText(11, "0P7", "P7"), num(21, kHz, 1, kDecimals),
                                           num(22, kV, 1, kDecimals), num(31, 10.0, 2), num(32, horizontal, 2),
                                           num(33, difference, 2), stored(51, "+0012-030"), sys(58, -0.03),
                                           num(87, 1.5, 2), stored(321, "3"), stored(322, "2"), stored(331, "1"),
                                           stored(341, "."), stored(635, "Hz right"), stored(652, "Prism"),
                                           stored(653, "Prism round"), stored(656, "Fine"), plain(911, 28),
                                           plain(912, 38), plain(914, 85), plain(915, 56), plain(247, 3),
                                           stored(777, "FORESIGHT"), plain(36, 1), sys(1365, 12.0)} +
                                    dateWords();
    // Each lambda works on its own copy of the record, so a writer that changes the record it is
    // given cannot influence the next mode or the next case. The first two cases differ in the
    // last argument alone: 1 writes the coordinates, 0 gives them as HUGE_VAL although the record
    // has them.
    const std::vector<WriterCaseT> cases = {
        {"with coordinates",
         [saved](int mode) {
             FSMeasurementC record = saved;
             return writeMeasurementWords(&record, mode, 1);
         },
         measurementWords + WordsT{num(81, east, 5), num(82, north, 5), num(83, height, 5)}},
        {"without coordinates",
         [saved](int mode) {
             FSMeasurementC record = saved;
             return writeMeasurementWords(&record, mode, 0);
         },
         WordsT{num(81, HUGE_VAL, 5), num(82, HUGE_VAL, 5), num(83, HUGE_VAL, 5)}},
        // The mode's text is longer than a word holds: it is cut, and the record still goes out.
        {"without corrections, flags clear, Hz left, code 3",
         [](int mode) {
             // This record is not stored, so no corrections apply and word 1365 is 0.0, while the
             // prism constant still shows in word 51 as "+0000-030". For the same reason the
             // coordinates are missing although the last argument asks for them. With the flags
             // clear, word 1004 is 0 * 16 + 3 = 3, which matches "0" in 321 and "3" in 322.
             FSMeasurementC record = measurement("A1");
             record.setSecondCorrectionFlag(false);
             record.setHzRightFlag(false);
             record.setMode(2);
             record.setMeasureCode(3);
             record.setEdmMode(6);
             return writeMeasurementWords(&record, mode, 1);
         },
         WordsT{sys(1004, 3), num(21, kHz, 1, 3), stored(51, "+0000-030"), num(81, HUGE_VAL, 5),
                stored(321, "0"), stored(322, "3"), stored(331, "0"), stored(635, "Hz left"),
                stored(652, "Reflectorless"), stored(656, "Reflectorless fas"), stored(777, "----"),
                sys(1365, 0.0)}},
        {"compensator and Hz correction on",
         [](int mode) {
             // Collimation is off here, yet the expected values equal those of the first case: 50
             // in word 1004, "3" in 321 and "2" in 322. The compensator and the Hz correction
             // together therefore count as much as collimation does alone.
             FSMeasurementC record = measurement();
             record.setSecondCorrectionFlag(false);
             record.setCompensatorFlag(true);
             record.setHzCorrectionFlag(true);
             return writeMeasurementWords(&record, mode, 1);
         },
         WordsT{sys(1004, 50), stored(321, "3"), stored(322, "2")}},
        {"remote-height program keeps its target height negated",
         [](int mode) {
             FSMeasurementC record = measurement();
             record.setApplicationId(116);
             return writeMeasurementWords(&record, mode, 1);
         },
         WordsT{num(87, -1.5, 2)}},
        {"a missing target height stays missing",
         [](int mode) {
             FSMeasurementC record = measurement();
             record.setApplicationId(117);
             // HUGE_VAL marks a missing value. Negating it would give -HUGE_VAL, which no longer
             // equals the marker and would pass for a real height, so the writer has to look for
             // the marker before it changes the sign.
             record.setTargetHeight(HUGE_VAL);
             return writeMeasurementWords(&record, mode, 1);
         },
         WordsT{num(87, HUGE_VAL, 2)}},
        {"other sub id keeps the height",
         [](int mode) {
             FSMeasurementC record = measurement();
             record.setApplicationId(116);
             // The application id alone does not decide the sign: 116 with sub id 103 gives +1.5,
             // while 116 without a sub id set gives -1.5 in the case above.
             record.setApplicationSubId(103);
             return writeMeasurementWords(&record, mode, 1);
         },
         WordsT{num(87, 1.5, 2)}},
    };
    expectCases(cases);
    // The null record is checked by hand here because this writer takes a third argument, unlike
    // the writers handed to expectMissingRecordsRefused.
    EXPECT_EQ(writeMeasurementWords(nullptr, kVsfLineMode, 1), kVsfMissing);
}

TEST_F(VsfPointWordsTest, PpmAndPrismTextKeepsItsSignAtTheEdges)
{
    struct Case {
        double individual, atmospheric, prismM;
        const char* text;
    };
    // The number before the second sign is the sum of both ppm values, rounded to a whole number;
    // the one after it is the prism constant in whole millimetres. For example 0.3 + -0.6 = -0.3
    // gives +0000, and 0.0344 m is 34.4 mm and gives +034. The sign has to be taken after
    // rounding, or -0.3 would print as -0000.
    const Case cases[] = {
        {0.3, -0.6, 0.0, "+0000+000"},    // -0.3 rounds to a zero that is not shown negative
        {12.0, 0.0, -0.03, "+0012-030"},  {-0.6, 0.0, 0.0, "-0001+000"}, // rounds to -1: the sign stays
        {0.6, 0.0, 0.0, "+0001+000"},     {-1.0, 0.0, 0.0344, "-0001+034"}, {0.0, 0.0, 0.0, "+0000+000"},
        {-0.4, -0.0, 0.0, "+0000+000"},   {-1234.4, 0.0, -0.0344, "-1234-034"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FSCorrectionsC corrections;
        corrections.setIndividualPpm(c.individual);
        corrections.setAtmosphericPpm(c.atmospheric);
        // New corrections are stored on each pass before the measurement, so the measurement read
        // back belongs to this pass's ppm values. Writing the unstored record instead would lose
        // them.
        storedRecord(corrections);
        FSMeasurementC record = measurement();
        record.setPrismConstant(c.prismM);
        FSMeasurementC loaded = storedRecord(record);
        ASSERT_EQ(writeMeasurementWords(&loaded, kVsfLineMode, 0), 0);
        expectWord(51, textIs(c.text));
    }
}

TEST_F(VsfPointWordsTest, CodingGoesFirstWhenTheSettingAsksForIt)
{
    // The coding is stored directly before the measurement and carries the same point id, and both
    // are needed for it to count as that measurement's coding. Code "007" comes out as "7" and
    // attribute "+12" as "12".
    FSThematicCodingValueC coding;
    coding.setPointId("0P7");
    coding.setCode("007");
    coding.setDescription("WALL");
    coding.setAttributeValue(0, "+12");
    storedRecord(coding);
    const FSMeasurementC saved = storedRecord(measurement());
    // A measurement of another point after it: the coding is not of its point.
    FSMeasurementC other = measurement();
    other.setPointId("Q8");
    const FSMeasurementC uncoded = storedRecord(other);
    // Makes a case function for a given measurement. The record is captured by value, so the
    // function stays valid after this call returns, and it is copied again inside because the
    // writer takes a pointer to a record it may change.
    const auto write = [](const FSMeasurementC& saved) {
        return [saved](int mode) {
            FSMeasurementC record = saved;
            return writeMeasurementWords(&record, mode, 0);
        };
    };
    for (int order : {0, 1}) {
        // The writer reads this setting while it runs, so it has to be set before expectCases and
        // not while the table is built.
        setStatus(138, static_cast<std::int16_t>(order));
        const std::vector<WriterCaseT> cases = {
            {order == 1 ? "coding first" : "coding not asked for", write(saved),
             // Not asked for, a user format still takes the coding of the measurement's point.
             order == 1 ? WordsT{normalised(41, "7"), normalised(661, "WALL"), normalised(42, "12"),
                                 modeText(11, "0P7", "P7")}
                        : WordsT{userOnly(normalised(41, "7")), userOnly(normalised(661, "WALL")),
                                 userOnly(normalised(42, "12")), modeText(11, "0P7", "P7")}},
        };
        expectCases(cases);
    }
    // The next measurement is not coded: for a user format its coding words are empty, not the last code's.
    setStatus(138, 0);
    expectCases({{"not coded", write(uncoded),
                  WordsT{userOnly(stored(41, "")), userOnly(stored(661, "")), userOnly(stored(42, "")),
                         userOnly(stored(49, ""))}}});
}

TEST_F(VsfPointWordsTest, CodingsCodeListEntriesAndFixedPoints)
{
    // The name of point class 1 is fetched from the program's own texts, so the expected value
    // follows the text table and is not spelled out here. It is the same in both modes.
    const std::string pointClassText = asciiText(820);
    const std::vector<WriterCaseT> cases = {
        {"coding scheme",
         [](int mode) {
             FSCodingSchemeC record;
             record.setDateTime(stamp());
             // Text index 0 belongs to word 642 and index 7 to word 649, so the two ends of the
             // range are covered. Index 1 is left unset and must give an empty word 643.
             record.setText(0, "0A");
             record.setText(7, "H");
             return writeCodingSchemeWords(&record, mode);
         },
         WordsT{stored(642, "0A"), stored(643, ""), stored(649, "H")} + dateWords()},
        {"free coding",
         [](int mode) {
             FSFreeCodingValueC record;
             record.setDateTime(stamp());
             // Shows what normalising does to each kind of text: "-007" loses sign and zeros and
             // becomes "7", leading blanks go, "0.5" becomes ".5", but a lone "0" stays "0" and
             // does not become empty. Attributes 0 to 7 map to words 42 to 49.
             record.setCode("-007");
             record.setDescription("  TREE");
             record.setAttributeValue(0, "0");
             record.setAttributeValue(7, "0.5");
             return writeFreeCodingWords(&record, mode);
         },
         WordsT{normalised(661, "TREE"), normalised(41, "7"), normalised(42, "0"), normalised(43, ""),
                normalised(49, ".5")} +
             dateWords()},
        {"thematic coding",
         [](int mode) {
             FSThematicCodingValueC record;
             record.setDateTime(stamp());
             record.setPointId("00P1");
             record.setCode("007");
             return writeThematicCodingWords(&record, mode);
         },
         WordsT{normalised(11, "P1"), normalised(41, "7"), normalised(661, "")} + dateWords()},
        {"code-list entry",
         [](int mode) {
             FSCodelistC record;
             record.setCode("0042");
             // Unlike the description of a coding, this one keeps its leading zero, while code and
             // attribute value are normalised. The attribute name reaches word 642 for a user
             // format alone, and no date is written, so word 111 stays as it was.
             record.setDescription("0DESC");
             record.setAttributeName(0, "0NAME");
             record.setAttributeValue(0, "007");
             return writeCodelistWords(&record, mode);
         },
         WordsT{stored(661, "0DESC"), normalised(41, "42"), normalised(42, "7"), normalised(49, ""),
                userOnly(stored(642, "0NAME")), untouched(111)}},
        {"fixed point",
         [](int mode) {
             FSFixedPointC record;
             record.setPointId("0010");
             record.setEast(1.25);
             record.setNorth(HUGE_VAL);
             record.setHeight(3.5);
             record.setCode("0C");
             record.setPointClass(1);
             return writeFixedPointWords(&record, mode);
         },
         WordsT{modeText(11, "0010", "10"), num(81, 1.25, 5), num(82, HUGE_VAL, 5), num(83, 3.5, 5),
                modeText(620, "0C", "C"), modeText(665, pointClassText, pointClassText), untouched(111)}},
        {"Ugt fixed point",
         [](int mode) {
             FSUgtFixedPointC record;
             record.setPointId("U1");
             record.setDescription("0D");
             record.setEast(1.0);
             // The height set here goes to word 831 and not to word 83, which holds the height of
             // the ordinary fixed point above.
             record.setUgtHeight(99.5);
             record.setPointClass(1);
             return writeUgtFixedPointWords(&record, mode);
         },
         WordsT{modeText(11, "U1", "U1"), modeText(71, "0D", "D"), num(81, 1.0, 5),
                modeText(665, pointClassText, pointClassText), num(831, 99.5, 5)}},
    };
    expectCases(cases);
    expectMissingRecordsRefused(writeCodingSchemeWords, writeFreeCodingWords, writeThematicCodingWords,
                                writeCodelistWords, writeFixedPointWords, writeUgtFixedPointWords);
}

TEST_F(VsfPointWordsTest, LinesFromTheWordsAndTheHzDirectionPutBack)
{
    setUpJob(12.0, 0.0);
    FSMeasurementC record = storedRecord(measurement());
    // The instrument counts Hz the other way round; the record was measured to the right.
    setStatus(171, 1);
    const char* const measurementLine = "(\"\",\"VSF\"),ST196^1,ST139^1,ID11,ID21,ID22,ID31,ID51,ID87,ID88";
    {
        // Remembers the setting, 1 at this point. Writing a measurement taken to the right in line
        // mode then turns it to 0, so the value must be saved before the first measurement is
        // written.
        SavedHzDirectionC savedHzDirection;
        ASSERT_EQ(writeMeasurementWords(&record, kVsfLineMode, 1), 0);
        EXPECT_EQ(status(171), 0);
        // The angles are in gon with five decimals, cut and not rounded: 0.5 rad is 31.830988 gon
        // and gives 3183098. Lengths are in millimetres, so 10.0 m gives 10000. The digits 3 and 2
        // after the dot in "21.322" are words 321 and 322. Zeros fill the id to 16 places, which
        // hides the leading zero of "0P7".
        EXPECT_EQ(vsfLine(measurementLine),
                  "*110000+00000000000000P7 21.322+0000000003183098 22.322+0000000009549296 "
                  "31...0+0000000000010000 51....+000000000012-030 87...0+0000000000001500 "
                  "88...0+0000000000000000 \r\n");
        savedHzDirection.restore();
        EXPECT_EQ(status(171), 1);
        // Set to a value other than the saved 1, so that a second restore at the end of the block
        // would show.
        setStatus(171, 0);
    }
    EXPECT_EQ(status(171), 0) << "restored once only";
    {
        SavedHzDirectionC savedHzDirection;
        // The reverse case without a call to restore: the saved value is 0, a measurement to the
        // left turns it to 1, and the destructor has to bring back 0. The flag stays clear for the
        // user-format call below, which would leave 1 behind if it touched the setting.
        record.setHzRightFlag(false);
        ASSERT_EQ(writeMeasurementWords(&record, kVsfLineMode, 1), 0);
        EXPECT_EQ(status(171), 1);
    }
    EXPECT_EQ(status(171), 0) << "restored when the export ends";
    // A user format leaves the setting alone.
    ASSERT_EQ(writeMeasurementWords(&record, kVsfUserFormatMode, 1), 0);
    EXPECT_EQ(status(171), 0);

    FSFreeCodingValueC coding;
    coding.setCode("0012");
    // In the line the sign is lost: "-5" comes out as +5, filled with zeros to 16 places. The next
    // attribute is exactly 16 characters long and fills its field without padding, and the unset
    // one after it gives 16 zeros.
    coding.setAttributeValue(0, "-5");
    coding.setAttributeValue(1, "ABCDEFGHIJKLMNOP");
    ASSERT_EQ(writeFreeCodingWords(&coding, kVsfLineMode), 0);
    EXPECT_EQ(vsfLine("(\"\",\"VSF\"),ST196^1,ST139^1,ID41,ID42,ID43,ID44"),
              "*410001+0000000000000012 42....+0000000000000005 43....+ABCDEFGHIJKLMNOP 44....+0000000000000000 \r\n");
}

} // namespace
} // namespace vsftest
