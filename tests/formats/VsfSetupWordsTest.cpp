// The words of the job header and of the set-up records, from hand-made records.
#include "formats/vsf/VsfSetupWords.h"

#include "VsfTestSupport.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace vsftest {
namespace {

// Checks the words that the job header, station, orientation, height-transfer and corrections
// writers fill, in user format and line mode. The first test prepares a data flash image and
// stored records, then runs a table that pairs writer calls with expected words. The second hands
// the writers a null record. The third follows a station through to the finished output line, to
// show how the words look once formatted.
class VsfSetupWordsTest : public VsfPoolTest {};

// Angle parts of whole degrees: no minutes, no seconds.
WordsT parts(std::int16_t first, double degrees, double minutes)
{
    // The casts return the int sums to the 16-bit word number; parts(662, 180, 0), for instance,
    // covers words 662 to 664.
    return {plain(first, degrees), plain(static_cast<std::int16_t>(first + 1), minutes),
            sys(static_cast<std::int16_t>(first + 2), 0.0)};
}

FSOrientationResultC orientationResult()
{
    FSOrientationResultC record;
    record.setDateTime(stamp());
    record.setPointId("0BS");
    // Two angles are set so their words can be told apart: 200 gon gives 180 degrees from word 662
    // on, and 50 gon in value 1 gives 45 degrees from 917 on.
    record.setOrientation(200 * kGon);
    record.setStatus(0);
    record.setNumOfPoints(2);
    record.setValue1(50 * kGon);
    // A missing angle must stay missing in its parts too: word 616 and words 621 to 623 all expect
    // HUGE_VAL, not zero.
    record.setValue2(HUGE_VAL);
    return record;
}

TEST_F(VsfSetupWordsTest, JobAndSetupRecordsGiveTheirWordsInBothModes)
{
    // Instrument number and name come from the data flash's information block.
    {
        // The replaced ranges are exactly as long as the new texts, so the block keeps its 512
        // bytes and the name stays at offset 128. The remaining zero bytes end both texts.
        std::string block(512, '\0');
        block.replace(0, 4, "4711");
        block.replace(128, 5, "TS-07");
        // The inner scope closes the stream at its brace, which flushes the image to disk before
        // the number is read from it below.
        std::ofstream image(root / "dataflash.img", std::ios::binary);
        // The 0xFF filler puts the block at offset 0x82000. Streaming a std::string writes its
        // full length, including the zero bytes.
        image << std::string(0x82000, '\xFF') << block;
    }
    double display = 0, value = 0;
    // Makes sure the image can be read and holds 4711 before the job header case relies on it; a
    // failure here ends the test at once.
    ASSERT_EQ(SPLMgrC::getInstance()->getSysValue(12, 1, display, value, kSplCallInternal), 0);
    ASSERT_EQ(value, 4711.0);
    FSStationC station;
    station.setStationNr("ST1");
    storedRecord(station);
    // Stored after the station, so that the result finds "ST1" before it and can fill word 11. The
    // copy in the empty job has no station to find.
    const FSOrientationResultC result = storedRecord(orientationResult());
    const FSOrientationResultC orphan = storedRecord(orientationResult(), kEmptyJob);

    const std::vector<WriterCaseT> cases = {
        {"job header",
         [](int mode) {
             FSJobC job;
             // The texts show what line mode strips from the front: "007" becomes "7", "  ANN"
             // becomes "ANN" and "0N1" becomes "N1". The user format keeps them unchanged.
             job.setName("007");
             job.setOperator("  ANN");
             job.setNote(0, "0N1");
             job.setCreationDate(stamp());
             // The two numbers come from the caller and not from the job record: 3.0 goes to word
             // 311 and 5.0 to word 312.
             return writeJobWords(&job, 3.0, 5.0, mode);
         },
         WordsT{modeText(211, "007", "7"), modeText(212, "  ANN", "ANN"), stored(213, "TS-07"),
                {214, textIs("4711"), numberIs(4711, 4)}, plain(311, 3), plain(312, 5), modeText(76, "0N1", "N1"),
                modeText(77, "", ""), modeText(341, ".", "."), stored(10, "+"), stored(15, "+"), stored(17, "+"),
                stored(410, "+"), stored(420, "+"), stored(430, "+"), stored(440, "+"), stored(450, "+"),
                stored(460, "+")} +
             dateWords()},
        {"station",
         [](int mode) {
             FSStationC record;
             record.setDateTime(stamp());
             // The number goes to word 16 unchanged in the user format, but to word 11 as "12" in
             // line mode.
             record.setStationNr("0012");
             // Line mode also drops a leading sign, so word 620 expects "A" there.
             record.setDescription("-A");
             record.setEast(100.5);
             record.setNorth(HUGE_VAL);
             record.setHeight(12.0);
             record.setInstrumentHeight(1.6);
             record.setExtensionValue(7.0);
             return writeStationWords(&record, mode);
         },
         WordsT{userOnly(stored(16, "0012")), lineOnly(normalised(11, "12")), num(84, 100.5, 5), num(85, HUGE_VAL, 5),
                num(86, 12.0, 5), num(88, 1.6, 2), modeText(620, "-A", "A"), num(245, 7.0, 5), stored(246, "")} +
             dateWords()},
        {"free-station target",
         [](int mode) {
             FSFreeStationTargetPointC record;
             record.setDateTime(stamp());
             record.setPointId("T1");
             // Stripping zeros must leave the last one: "00" becomes "0" and not an empty text.
             record.setCode("00");
             // No expected word carries this text; it is set although the record's other fields
             // are the ones that reach the words.
             record.setSetupText("not written");
             record.setEast(1.0);
             record.setNorth(2.0);
             record.setHeight(3.0);
             return writeFreeStationTargetWords(&record, mode);
         },
         WordsT{modeText(666, "T1", "T1"), num(667, 1.0, 5), num(668, 2.0, 5), num(669, 3.0, 5),
                modeText(670, "00", "0")} +
             dateWords()},
        {"height-transfer target",
         [](int mode) {
             FSHeightTransferTargetPointC record;
             record.setDateTime(stamp());
             // Only an id and a missing height are set. Word 667 still expects 0.0, while 669
             // keeps the HUGE_VAL mark.
             record.setPointId("+H");
             record.setHeight(HUGE_VAL);
             return writeHeightTransferTargetWords(&record, mode);
         },
         WordsT{modeText(666, "+H", "H"), num(667, 0.0, 5), num(669, HUGE_VAL, 5), modeText(670, "", "")} +
             dateWords()},
        {"station result",
         [](int mode) {
             FSStationResultC record;
             record.setDateTime(stamp());
             record.setValue1(1.0);
             // Values 2 and 3 cross over: value 2 goes to word 615 and value 3 to word 614.
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             return writeStationResultWords(&record, mode);
         },
         WordsT{num(613, 1.0, 5), num(614, 3.0, 5), num(615, 2.0, 5), num(617, 4.0, 5)} + dateWords()},
        {"station residual",
         [](int mode) {
             FSStationResidualC record;
             record.setDateTime(stamp());
             record.setPointId("R1");
             // The angle comes first in the record but lands in word 609, with its parts, 90
             // degrees for 100 gon, from 624 on. Values 5 and 6 also cross over, into 612 and 611.
             record.setValue1(100 * kGon);
             record.setValue2(2.0);
             record.setValue3(3.0);
             record.setValue4(4.0);
             record.setValue5(5.0);
             record.setValue6(6.0);
             return writeStationResidualWords(&record, mode);
         },
         WordsT{modeText(628, "R1", "R1"), num(607, 2.0, 2), num(608, 3.0, 5), num(609, 100 * kGon, 1),
                num(610, 4.0, 5), num(611, 6.0, 5), num(612, 5.0, 5)} +
             parts(624, 90, 0) + dateWords()},
        {"orientation target",
         [](int mode) {
             FSOrientationTargetPointC record;
             record.setDateTime(stamp());
             // The modes use separate words: 666 to 670 and 245 in the user format, 11 and 81 to
             // 83 in line mode, where the id loses its zero.
             record.setPointId("0P");
             record.setCode("C");
             record.setEast(10.0);
             record.setNorth(20.0);
             record.setHeight(30.0);
             record.setExtensionValue(9.0);
             return writeOrientationTargetWords(&record, mode);
         },
         WordsT{userOnly(modeText(666, "0P", "")), userOnly(num(667, 10.0, 5)), userOnly(num(668, 20.0, 5)),
                userOnly(num(669, 30.0, 5)), userOnly(modeText(670, "C", "")), userOnly(num(245, 9.0, 5)),
                lineOnly(normalised(11, "P")), lineOnly(num(81, 10.0, 5)), lineOnly(num(82, 20.0, 5)),
                lineOnly(num(83, 30.0, 5))} +
             dateWords()},
        {"orientation result",
         [result](int mode) {
             // Value 1 goes to word 901 in the user format and to word 25 in line mode, while its
             // parts from 917 on are the same in both.
             FSOrientationResultC record = result;
             return writeOrientationResultWords(&record, mode);
         },
         WordsT{plain(604, 2), num(616, HUGE_VAL, 1), stored(619, "II"), plain(621, HUGE_VAL), plain(622, HUGE_VAL),
                sys(623, HUGE_VAL), stored(630, "0BS"), num(658, 200 * kGon, 1)} +
             parts(662, 180, 0) + WordsT{userOnly(num(901, 50 * kGon, 1)), lineOnly(num(25, 50 * kGon, 1))} +
             parts(917, 45, 0) + WordsT{stored(11, "ST1")} + dateWords()},
        {"orientation result without a station before it",
         [orphan](int mode) {
             // Words 604 and 630 are filled before the missing station stops the writer, so
             // kVsfMissing does not mean that nothing was written.
             FSOrientationResultC record = orphan;
             return writeOrientationResultWords(&record, mode);
         },
         WordsT{plain(604, 2), stored(630, "0BS"), untouched(11), untouched(111), untouched(124)}, kVsfMissing},
        {"orientation residual",
         [](int mode) {
             FSOrientationResidualC record;
             record.setDateTime(stamp());
             record.setPointId("0");
             // A negative angle carries its sign in the degrees: -50 gon gives -45, 0 and 0.0 in
             // words 624 to 626.
             record.setValue1(-50 * kGon);
             record.setValue2(0.25);
             record.setValue3(0.5);
             return writeOrientationResidualWords(&record, mode);
         },
         WordsT{modeText(628, "0", "0"), num(607, 0.25, 2), num(608, 0.5, 5), num(609, -50 * kGon, 1),
                plain(624, -45), plain(625, 0), sys(626, 0.0)} +
             dateWords()},
        {"corrections",
         [](int mode) {
             FSCorrectionsC record;
             record.setDateTime(stamp());
             // Word 59 is a sum of this value and the atmospheric one, 3.0 + -5.0 = -2.0; both
             // also appear singly, in words 525 and 522.
             record.setIndividualPpm(3.0);
             record.setAtmosphericPpm(-5.0);
             record.setCentralMeridianOffset(500000.0);
             record.setAirPressure(1013.25);
             record.setProjectionHeight(250.0);
             record.setDryTemperature(12.5);
             record.setHeightAboveSeaLevel(300.0);
             // Word 629 is the second sum, height reduction plus projection: -4.0 + 1.5 = -2.5,
             // with the single values in words 523 and 524.
             record.setHeightReductionPpm(-4.0);
             record.setProjectionPpm(1.5);
             record.setCentralMeridianScale(0.9996);
             record.setRefractionCoefficient(0.13);
             record.setRelativeHumidity(60.0);
             return writeCorrectionsWords(&record, mode);
         },
         WordsT{sys(59, -2.0),  num(535, 500000.0, 5), num(531, 1013.25, 7), num(534, 250.0, 2), num(532, 12.5, 6),
                num(627, 300.0, 5), sys(629, -2.5), sys(524, 1.5), sys(523, -4.0), sys(536, 0.9996), sys(538, 0.13),
                sys(522, -5.0), sys(525, 3.0), plain(654, 60.0)} +
             dateWords()},
        {"height-transfer result",
         [](int mode) {
             FSHeightTransferResultC record;
             record.setDateTime(stamp());
             record.setValue1(101.5);
             record.setValue2(0.004);
             return writeHeightTransferResultWords(&record, mode);
         },
         WordsT{num(614, 101.5, 5), num(690, 0.004, 5)} + dateWords()},
        {"height-transfer residual",
         [](int mode) {
             FSHeightTransferResidualC record;
             record.setDateTime(stamp());
             // Sign and zero are stripped together in line mode, which turns "-07" into "7".
             record.setPointId("-07");
             record.setValue1(0.01);
             record.setValue2(-0.02);
             return writeHeightTransferResidualWords(&record, mode);
         },
         WordsT{modeText(628, "-07", "7"), num(608, 0.01, 5), num(611, -0.02, 5)} + dateWords()},
    };
    expectCases(cases);
}

TEST_F(VsfSetupWordsTest, MissingRecordStopsEveryWriterBeforeItsFirstWord)
{
    // The job writer takes two extra numbers and so does not fit the shared helper below; both
    // modes are tried by hand.
    for (int mode : {kVsfUserFormatMode, kVsfLineMode}) {
        EXPECT_EQ(writeJobWords(nullptr, 0, 0, mode), kVsfMissing);
    }
    expectMissingRecordsRefused(writeStationWords, writeFreeStationTargetWords, writeStationResultWords,
                                writeStationResidualWords, writeOrientationTargetWords, writeOrientationResultWords,
                                writeOrientationResidualWords, writeCorrectionsWords, writeHeightTransferTargetWords,
                                writeHeightTransferResultWords, writeHeightTransferResidualWords);
}

TEST_F(VsfSetupWordsTest, StationLineCarriesTheStrippedNumberAsItsPointId)
{
    FSStationC record;
    record.setStationNr("0012");
    record.setEast(1234.5678);
    record.setNorth(-987.654);
    record.setHeight(HUGE_VAL);
    record.setInstrumentHeight(1.55);
    // The words must be written before the line is formatted, since the line is built from them
    // and not from the record.
    ASSERT_EQ(writeStationWords(&record, kVsfLineMode), 0);
    // Numbers appear in thousandths, rounded and padded to 16 digits: 1234.5678 becomes 1234568
    // and -987.654 becomes 987654 with a minus sign. The missing height is printed as zero with a
    // plus sign, so the line no longer tells it from a real height of zero.
    EXPECT_EQ(vsfLine("(\"\",\"VSF\"),ST196^1,ID11,ID84,ID85,ID86,ID88"),
              "*11....+0000000000000012 84...0+0000000001234568 85...0-0000000000987654 86...0+0000000000000000 "
              "88...0+0000000000001550 \r\n");
}

} // namespace
} // namespace vsftest
