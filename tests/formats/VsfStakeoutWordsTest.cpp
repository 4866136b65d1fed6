// The words of the stake-out, reference-line, reference-arc and reference-plane records.
#include "formats/vsf/VsfStakeoutWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FSProgramResultRecords.h"

namespace vsftest {
namespace {

// Runs the record-to-words writers on hand-filled records and checks what they leave in the
// temporary pool. A case pairs a lambda, which builds its record and calls one writer, with the
// words expected afterwards. expectCases clears the pool, puts a stale text into the listed words,
// calls the lambda and compares the column for the mode. A word outside the list is not looked at,
// so a word that must stay alone has to be listed as untouched. The second test hands the same
// writers no record at all.
class VsfStakeoutWordsTest : public VsfPoolTest {};

// Fills the arc, chord and angle stake-outs alike, which works because the three types take the
// same setters. What differs in the results then comes from the writer and not from the data.
template <class StakeoutT>
StakeoutT arcStakeout()
{
    StakeoutT record;
    record.setDateTime(stamp());
    // The leading zero here and the minus below make the modes differ: a user format shows "0A1"
    // and "-B2", a VSF line "A1" and "B2".
    record.setPointId("0A1");
    record.setReferenceText("-B2");
    record.setMethodValue(1.0);
    record.setCommonValue1(2.0);
    // 100 gon is pi/2. The arc and chord writers pass it on as the plain number 1.5708, while the
    // angle writer also splits it into 90 degrees, 0 minutes and 0 seconds.
    record.setCommonValue2(100 * kGon);
    return record;
}

TEST_F(VsfStakeoutWordsTest, StakeoutAndReferenceRecordsGiveTheirWordsInBothModes)
{
    // The arc stake-outs with two point ids: values 1 and 2 under 1728 and 75.
    const WordsT arcCommon = WordsT{modeText(277, "0A1", "A1"), modeText(1729, "-B2", "B2"), num(1728, 1.0, 2),
                                    num(75, 2.0, 2)} +
                             dateWords();
    const std::vector<WriterCaseT> cases = {
        {"stake-out given point",
         [](int mode) {
             FSStakeoutGivenPointC record;
             record.setDateTime(stamp());
             // The zeros must survive in both modes, because word 666 takes the id as stored and
             // not normalised.
             record.setPointId("007");
             record.setEast(1.0);
             record.setNorth(2.0);
             // HUGE_VAL stands for a missing value: word 669 keeps it for a user format and holds
             // 0 in a VSF line.
             record.setHeight(HUGE_VAL);
             return writeStakeoutGivenPointWords(&record, mode);
         },
         WordsT{stored(666, "007"), num(667, 1.0, 5), num(668, 2.0, 5), num(669, HUGE_VAL, 5), untouched(670)} +
             dateWords()},
        {"reference-line given point",
         [](int mode) {
             // East and north are not set and their words 667 and 668 are not listed, so this case
             // checks the id and the height only.
             FSRefLineGivenPointC record;
             record.setDateTime(stamp());
             record.setPointId("L1");
             record.setHeight(5.0);
             return writeRefLineGivenPointWords(&record, mode);
         },
         WordsT{stored(666, "L1"), num(669, 5.0, 5), untouched(670)} + dateWords()},
        {"stake-out result, no date",
         [](int mode) {
             FSStakeoutResultC record;
             // The stamp is set although no date word is expected: word 111 must keep its stale
             // text, which shows that this writer leaves a valid date out.
             record.setDateTime(stamp());
             record.setValue1(0.1);
             record.setValue2(-0.2);
             record.setValue3(HUGE_VAL);
             return writeStakeoutResultWords(&record, mode);
         },
         WordsT{num(639, 0.1, 2), num(640, -0.2, 2), num(641, HUGE_VAL, 2), untouched(111)}},
        {"reference-line shift",
         [](int mode) {
             FSRefLineShiftC record;
             // 50 gon is 45 degrees, so the angle in word 683 comes with the parts 45, 0 and 0 in
             // words 684 to 686. Values 2 to 4 go to words 674 to 676.
             record.setDateTime(stamp());
             record.setValue1(50 * kGon);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             return writeRefLineShiftWords(&record, mode);
         },
         WordsT{num(674, 2.0, 2), num(675, 3.0, 2), num(676, 4.0, 2), num(683, 50 * kGon, 1), plain(684, 45),
                plain(685, 0), sys(686, 0.0)} +
             dateWords()},
        {"reference-line offset",
         [](int mode) {
             FSRefLineOffsetC record;
             record.setDateTime(stamp());
             record.setPointId("0P");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             return writeRefLineOffsetWords(&record, mode);
         },
         WordsT{stored(11, "0P"), num(687, 1.0, 2), num(688, 2.0, 2), num(689, 3.0, 2)} + dateWords()},
        {"reference-arc radius",
         [](int mode) {
             FSRefArcRadius record;
             record.setDateTime(stamp());
             record.setRadius(25.0);
             return writeRefArcRadiusWords(&record, mode);
         },
         WordsT{num(1726, 25.0, 2)} + dateWords()},
        {"reference-arc result",
         [](int mode) {
             FSRefArcResult record;
             record.setDateTime(stamp());
             // The four texts differ so that a mix-up shows: text 1 goes to word 104, text 2 to
             // word 3 and text 4 to word 4. "P3" is expected in none of the listed words.
             record.setText1("0042");
             record.setText2("P2");
             record.setText3("P3");
             record.setText4("+4");
             record.setValue(12.5);
             return writeRefArcResultWords(&record, mode);
         },
         WordsT{modeText(104, "0042", "42"), modeText(3, "P2", "P2"), modeText(4, "+4", "4"), num(1726, 12.5, 2)} +
             dateWords()},
        {"arc stake-out of a point",
         [](int mode) {
             FSRefArcStkPT record;
             record.setDateTime(stamp());
             record.setPointId("S1");
             // The method value belongs in word 1728, between common value 1 in 1727 and common
             // value 2 in 75. The arc, chord and angle stake-outs expect common value 1 in word 75
             // instead.
             record.setMethodValue(1.0);
             record.setCommonValue1(2.0);
             record.setCommonValue2(3.0);
             return writeRefArcStakePointWords(&record, mode);
         },
         WordsT{modeText(277, "S1", "S1"), num(1727, 2.0, 2), num(1728, 1.0, 2), num(75, 3.0, 2)} + dateWords()},
        {"arc stake-out along the arc",
         [](int mode) {
             // Common value 2 must land in word 1629 alone; 1730 and 489, the words of the chord
             // and the angle, keep the stale text.
             const FSRefArcStkARC record = arcStakeout<FSRefArcStkARC>();
             return writeRefArcStakeArcWords(&record, mode);
         },
         arcCommon + WordsT{num(1629, 100 * kGon, 2), untouched(1730), untouched(489)}},
        {"arc stake-out by chord",
         [](int mode) {
             const FSRefArcStkCHORD record = arcStakeout<FSRefArcStkCHORD>();
             return writeRefArcStakeChordWords(&record, mode);
         },
         arcCommon + WordsT{num(1730, 100 * kGon, 2), untouched(1629), untouched(489)}},
        {"arc stake-out by angle",
         [](int mode) {
             // Only this variant treats common value 2 as an angle: word 489 gets unit 1 in a
             // line, and words 1757 to 1759 get the degrees, minutes and seconds.
             const FSRefArcStkANGLE record = arcStakeout<FSRefArcStkANGLE>();
             return writeRefArcStakeAngleWords(&record, mode);
         },
         arcCommon + WordsT{num(489, 100 * kGon, 1), plain(1757, 90), plain(1758, 0), sys(1759, 0.0),
                            untouched(1629)}},
        {"reference-line result",
         [](int mode) {
             FSRefLineResultC record;
             record.setDateTime(stamp());
             record.setPointId("R");
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             // 200 gon is pi and splits into 180, 0 and 0 in words 911 to 913. Word 90 itself is
             // expected with unit 5 in a line, unlike the angle words 683 and 489, which take unit
             // 1.
             record.setValue5(200 * kGon);
             record.setValue6(6.0);
             return writeRefLineResultWords(&record, mode);
         },
         WordsT{modeText(691, "R", "R"), num(692, 1.0, 2), num(677, 2.0, 5), num(678, 3.0, 5), num(679, 4.0, 5),
                num(90, 200 * kGon, 5), plain(911, 180), plain(912, 0), sys(913, 0.0), num(579, 6.0, 5)} +
             dateWords()},
        {"reference-line target point",
         [](int mode) {
             FSRefLineTargetPointC record;
             record.setDateTime(stamp());
             // Word 277 keeps "0T" in both modes here, whereas the arc stake-outs normalise the
             // text they put in the same word.
             record.setPointId("0T");
             record.setText2("0U");
             record.setText3("V");
             // Eight different numbers expose a swapped pair, since the words do not follow the
             // order of the values: value 4 goes to 578, value 6 to 791 and value 7 to 789.
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             record.setValue6(6.0);
             record.setValue7(7.0);
             record.setValue8(8.0);
             return writeRefLineTargetPointWords(&record, mode);
         },
         WordsT{stored(277, "0T"), num(785, 1.0, 5), num(786, 2.0, 5), num(787, 3.0, 5), num(578, 4.0, 5),
                num(788, 5.0, 2), stored(790, "0U"), num(791, 6.0, 2), num(789, 7.0, 2), stored(1729, "V"),
                num(1768, 8.0, 2)} +
             dateWords()},
        {"reference-plane result",
         [](int mode) {
             FSRefPlaneResultC record;
             record.setDateTime(stamp());
             record.setPointId("-1");
             // Values 1 and 2 cross over: value 1 is expected in word 698 and value 2 in word 694.
             record.setValue1(1.0);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             record.setValue6(6.0);
             return writeRefPlaneResultWords(&record, mode);
         },
         WordsT{modeText(693, "-1", "1"), num(694, 2.0, 2), num(698, 1.0, 2), num(679, 3.0, 2), num(695, 4.0, 5),
                num(696, 5.0, 5), num(697, 6.0, 5)} +
             dateWords()},
    };
    expectCases(cases);
}

TEST_F(VsfStakeoutWordsTest, MissingRecordStopsEveryWriter)
{
    // The writers take different record types, so they are passed as separate arguments and a null
    // pointer converts to the type each one needs. The number in a failure message is the position
    // in this list, counted from 0.
    expectMissingRecordsRefused(writeStakeoutGivenPointWords, writeStakeoutResultWords, writeRefLineGivenPointWords,
                                writeRefLineShiftWords, writeRefLineOffsetWords, writeRefArcRadiusWords,
                                writeRefArcResultWords, writeRefArcStakePointWords, writeRefArcStakeArcWords,
                                writeRefArcStakeChordWords, writeRefArcStakeAngleWords, writeRefLineResultWords,
                                writeRefLineTargetPointWords, writeRefPlaneResultWords);
}

} // namespace
} // namespace vsftest
