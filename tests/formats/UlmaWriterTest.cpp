// The Ulma writer: byte-exact files of hand-made jobs under each distance
// unit, of fixed points and of a code list; exports read back by the import;
// a failed output and no output at all.
#include "UlmaTestSupport.h"
#include "formats/LineSink.h"
#include "formats/ulma/UlmaImport.h"
#include "formats/ulma/UlmaWriter.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"

namespace {

using ulmatest::fixedPointsOf;

// Radians per gon: 200 gon are half a circle, so 100 gon become pi / 2.
constexpr double kGon = 3.14159265358979323846 / 200.0;

// Date and time are fixed except for the minute, which sets the order of the survey's records. The
// exported files are compared byte for byte, so the clock must not enter them.
DateTimeC stamp(int minute)
{
    DateTimeC date;
    date.set(2009, 3, 5, 14, minute, 9);
    return date;
}

// The record is taken by value, so the stamp and ids set here do not reach the caller's object. A
// failed assertion leaves this function only; the calling test goes on.
template <class RecordT>
void store(RecordT record, const char* job, int minute = 7)
{
    record.setDateTime(stamp(minute));
    // An id set by the caller stays. That is how P2 keeps its 105, while records that set none
    // count as made by 100.
    if (record.getApplicationId() == 0) {
        record.setApplicationId(100);
    }
    ASSERT_TRUE(record.setJobName(job));
    ASSERT_TRUE(record.store());
}

// Takes the angles in gon and stores them in radians. All other values are constants that appear
// in the expected files, so changing one changes those files.
FSMeasurementC measurement(const char* pointId, double hz, double v, double distance)
{
    FSMeasurementC record;
    record.setPointId(pointId);
    record.setHz(hz * kGon);
    record.setV(v * kGon);
    record.setSlopeDistance(distance);
    record.setDistanceFlag(true);
    record.setTargetHeight(1.3);
    record.setPrismConstant(-0.0344);
    record.setCompensatorFlag(true);
    return record;
}

// The stations differ in number, description and east alone, which makes them easy to tell apart
// in the output.
FSStationC station(const char* number, const char* description, double east)
{
    FSStationC record;
    record.setStationNr(number);
    record.setDescription(description);
    record.setEast(east);
    record.setNorth(200000.0);
    record.setHeight(100.0);
    record.setInstrumentHeight(1.55);
    return record;
}

class UlmaWriterTest : public ulmatest::UlmaTest {
protected:
    void SetUp() override
    {
        UlmaTest::SetUp();
        FSJobC job;
        job.setName("JOB1");
        job.setOperator("ann");
        job.setCreationDate(stamp(1));
        ASSERT_TRUE(job.setContentType(FSStorageManagerC::kMeasurementData));
        ASSERT_TRUE(job.store());
        ASSERT_EQ(teskSetSysAscii(systemText::currentJob, "JOB1"), 0);
        // Opens the output for the first export of a test. A second export needs its own
        // exportToFile call, or its bytes would follow those of the first.
        exportToFile();
    }

    // The exported text read by the import into the job, which it makes as the current job; the last
    // step's result.
    int importInto(const std::string& bytes, const char* job)
    {
        // The import writes to the current job, and this setting stays after the return. A caller
        // that goes on with JOB1 has to set it back.
        EXPECT_EQ(teskSetSysAscii(systemText::currentJob, job), 0);
        std::FILE* file = openText(bytes);
        UlmaTransferBaseC transfer(file, true);
        // The state must live outside the loop, since each step takes up where the one before
        // stopped.
        int state = 0;
        int result = 0;
        // Any result other than 0 ends the loop, so the caller has to check for kUlmaInputEnded to
        // know that the text was read to its end.
        while (result == 0) {
            result = importUlmaFromFile(transfer, state, ulma_import::kMakeJob | ulma_import::kFixedPoints);
        }
        return result;
    }

    // Two stations sharing one corrections record, a coded measurement, a
    // measurement of another program and a measurement before any corrections.
    static void storeSurvey()
    {
        // S0 and Q1 have minutes 2 and 3, the corrections minute 4. This makes Q1 the measurement
        // that has no corrections before it.
        store(station("S0", "", 599990.0), "JOB1", 2);
        store(measurement("Q1", 10.0, 95.0, 20.0), "JOB1", 3);
        FSCorrectionsC corrections;
        corrections.setAtmosphericPpm(12.5);
        corrections.setDryTemperature(20.0);
        corrections.setAirPressure(1013.25);
        corrections.setRefractionCoefficient(0.13);
        store(corrections, "JOB1", 4);
        // The description holds quotes, so the expected file also covers their escaping.
        store(station("S1", "first \"corner\"", 600000.0), "JOB1", 5);
        FSOrientationResultC orientation;
        orientation.setPointId("BS1");
        orientation.setOrientation(0.0);
        store(orientation, "JOB1", 6);
        // The scheme gives the attribute names and the coding below the values at the same index:
        // "Width" belongs to "2.5", "Kind" to "oak" and "Note" to "x". Both have minute 7, just
        // before the measurement P1 at minute 8.
        FSCodingSchemeC scheme;
        scheme.setText(0, "Width");
        scheme.setText(1, "Kind");
        scheme.setText(2, "Note");
        store(scheme, "JOB1");
        FSThematicCodingValueC coding;
        coding.setCode("TREE");
        coding.setAttributeValue(0, "2.5");
        coding.setAttributeType(0, 2);
        coding.setAttributeValue(1, "oak");
        coding.setAttributeType(1, 3);
        coding.setAttributeValue(2, "x");
        coding.setAttributeType(2, 0);
        store(coding, "JOB1");
        store(measurement("P1", 50.0, 100.0, 10.0), "JOB1", 8);
        FSMeasurementC other = measurement("P2", 60.0, 300.0, 11.0);
        // Set before store(), which fills in an application id only where there is none.
        other.setApplicationId(105);
        other.setApplicationSubId(103);
        store(other, "JOB1", 9);
        store(station("S2", "", 600010.0), "JOB1", 10);
        FSMeasurementC noDistance = measurement("P3", 70.0, 250.0, 12.0);
        // The distance 12.0 stays in the record while its flag says there is none, so the flag and
        // not the value has to decide.
        noDistance.setDistanceFlag(false);
        noDistance.setHzRightFlag(true);
        store(noDistance, "JOB1", 11);
    }
    static void storeFixedPoints(const char* job, int count)
    {
        // The gaps follow a pattern: no height at i = 2, 5, 8 and 11, no position at i = 3, 7 and
        // 11. The first point with neither is F11, so a count below 12 does not produce one. The
        // steps of 1.234567 in east use all six decimals.
        for (int i = 0; i < count; ++i) {
            FSFixedPointC point;
            ASSERT_TRUE(point.setJobName(job));
            point.setPointId(("F" + std::to_string(i)).c_str());
            point.setEast(600000.0 + i * 1.234567);
            point.setNorth(5200000.0 - i * 0.5);
            point.setHeight(i % 3 == 2 ? HUGE_VAL : 400.0 + i * 0.001);
            if (i % 4 == 3) {
                point.setEast(HUGE_VAL);
                point.setNorth(HUGE_VAL);
            }
            ASSERT_TRUE(point.store());
        }
    }
    static std::vector<std::int32_t> runExport(const char* job, std::int32_t mode)
    {
        UlmaExportC writer(job, mode);
        std::vector<std::int32_t> results;
        // The limit ends an export that would go on for ever. The last result is then still
        // kUlmaStepDone, and the callers' checks on back() fail.
        for (int step = 0; step < 1000; ++step) {
            results.push_back(writer.exportNextStep());
            if (results.back() != kUlmaStepDone) {
                break;
            }
        }
        return results;
    }
};

TEST_F(UlmaWriterTest, AJobUnderEachDistanceUnit)
{
    storeSurvey();
    // The unit numbers are those of the distance unit setting: 0 metre, 1 US feet, 2 international
    // feet. The job is stored once and stays in metres; what changes is the output.
    const struct {
        short unit;
        const char* golden;
    } cases[] = {{0, "job-metre.txt"}, {1, "job-us-feet.txt"}, {2, "job-int-feet.txt"}};
    for (const auto& c : cases) {
        ASSERT_EQ(teskSetStatus(status::distanceUnit, c.unit), 0);
        // Starts the output anew, so each comparison sees the bytes of one export.
        exportToFile();
        const std::vector<std::int32_t> results = runExport("JOB1", ulma_mode::kJob);
        EXPECT_EQ(results.back(), kUlmaExportFinished);
        expectGolden(exportedBytes(), c.golden);
    }
    // The export named its job and left the current job alone.
    char current[32] = {};
    teskGetSysAscii(systemText::currentJob, current);
    EXPECT_STREQ(current, "JOB1");
}

TEST_F(UlmaWriterTest, AJobWithoutRecordsAndOneThatCannotBeReadStillHaveEveryBlock)
{
    EXPECT_EQ(runExport("JOB1", ulma_mode::kJob).back(), kUlmaExportFinished);
    expectGolden(exportedBytes(), "job-empty.txt");
    exportToFile();
    // An unknown job is no failure to the writer: it finishes normally and delivers the blocks
    // without the job's data.
    EXPECT_EQ(runExport("NOSUCHJOB", ulma_mode::kJob).back(), kUlmaExportFinished);
    expectGolden(exportedBytes(), "job-unreadable.txt");
}

TEST_F(UlmaWriterTest, FixedPointsAndCodeList)
{
    storeFixedPoints("JOB1", 5);
    EXPECT_EQ(runExport("JOB1", ulma_mode::kFixedPoints).back(), kUlmaExportFinished);
    expectGolden(exportedBytes(), "fixed-points.txt");

    FSCodelistNameC name;
    name.setName("Roads \"A\"");
    ASSERT_TRUE(name.store());
    // The number is set before the codes are stored. The golden file covers it together with the
    // name, whose quotes need escaping.
    setCurrentCodelistNumber(7);
    FSCodelistC kerb;
    kerb.setCode("K\"1");
    kerb.setDescription("kerb");
    kerb.setCodeType(2);
    kerb.setCodeId(3);
    kerb.setAttributeName(0, "Width");
    kerb.setAttributeType(0, 2);
    kerb.setAttributeValue(0, "1.5000");
    kerb.setAttributeMode(0, 2);
    kerb.setAttributeName(1, "Kind");
    kerb.setAttributeType(1, 3);
    kerb.setAttributeValue(1, "granite");
    kerb.setAttributeMode(1, 1);
    kerb.setAttributeType(2, 1); // no name: no line
    kerb.setAttributeValue(2, "4");
    ASSERT_TRUE(kerb.store());
    // A code without description, id or attributes, the opposite of the full one above.
    FSCodelistC tree;
    tree.setCode("TREE");
    tree.setCodeType(7);
    ASSERT_TRUE(tree.store());
    exportToFile();
    // The code list does not belong to a job, so no job name is given.
    UlmaExportC writer(nullptr, ulma_mode::kCodelist);
    // Asked before the first step, so the total is known in advance. It counts the two codes and
    // not the record with the list's name.
    EXPECT_EQ(writer.getNumOfRecords(), 2);
    std::int32_t result = kUlmaStepDone;
    while (result == kUlmaStepDone) {
        result = writer.exportNextStep();
    }
    EXPECT_EQ(result, kUlmaExportFinished);
    // Equal to the announced total, so a display of progress built on the two numbers ends at its
    // full value.
    EXPECT_EQ(writer.getNumOfWrittenRecords(), 2);
    expectGolden(exportedBytes(), "codelist.txt");
}

TEST_F(UlmaWriterTest, ExportedFixedPointsReadBackAsTheStoredMetres)
{
    // Twelve is the smallest count that includes a point with no coordinate at all, F11.
    storeFixedPoints("JOB1", 12);
    // A point without any coordinate is not written.
    std::vector<std::string> stored = fixedPointsOf("JOB1");
    ASSERT_EQ(stored.back(), "F11 - - -");
    // Points that lack only the height or only the position stay in the list, so their gaps have
    // to come back as gaps and not as zeros.
    stored.pop_back();
    for (short unit : {0, 1, 2}) {
        ASSERT_EQ(teskSetStatus(status::distanceUnit, unit), 0);
        exportToFile();
        ASSERT_EQ(runExport("JOB1", ulma_mode::kFixedPoints).back(), kUlmaExportFinished);
        const std::string bytes = exportedBytes();
        const std::string job = "BACK" + std::to_string(unit);
        EXPECT_EQ(importInto(bytes, job.c_str()), kUlmaInputEnded);
        // The stored list is in metres and serves for all three units. The texts have six
        // decimals, so the way through feet and back may not shift a coordinate by as much as that
        // shows.
        EXPECT_EQ(fixedPointsOf(job.c_str()), stored) << "unit " << unit;
        // importInto has made the BACK job current; the next round exports from JOB1 again.
        ASSERT_EQ(teskSetSysAscii(systemText::currentJob, "JOB1"), 0);
    }
}

// Fixed points whose ids and codes hold what a quoted field must escape (a
// double quote, a backslash), the field separator and terminator and a Latin-1
// letter: no line is refused by the reader, and every id and code comes back,
// codes of 16 characters included.
TEST_F(UlmaWriterTest, EveryIdAndCodeOfTheFixedPointsReadsBackAsStored)
{
    // The third code is exactly 16 characters long and ends in two letters above 0x7F. The last
    // point has an empty code, which must come back empty.
    const struct {
        const char* id;
        const char* code;
    } points[] = {{"Q\"1\"", "K\"1"}, {"B\\S", "C\\"}, {"A,B;C 'D' @7", "ABCDEFGHIJ,;@ \xE9\xFF"}, {"\xC9t\xE9", ""}};
    for (const auto& p : points) {
        FSFixedPointC point;
        point.setJobName("JOB1");
        point.setPointId(p.id);
        point.setCode(p.code);
        // Large coordinates of both signs make the lines long, on top of the characters that
        // escaping adds.
        point.setEast(-9999999.999);
        point.setNorth(9999999.999);
        point.setHeight(0.5);
        ASSERT_TRUE(point.store()) << p.id;
    }
    ASSERT_EQ(runExport("JOB1", ulma_mode::kFixedPoints).back(), kUlmaExportFinished);
    const std::string bytes = exportedBytes();
    EXPECT_EQ(importInto(bytes, "BACK"), kUlmaInputEnded);
    std::vector<std::string> back;
    FSFixedPointIteratorC iterator;
    iterator.setWrapAround(false);
    // Walks the job here because fixedPointsOf leaves out the code.
    for (bool on = iterator.firstOfJob("BACK"); on && iterator.getKey().isValid(); iterator.next()) {
        FSFixedPointC point;
        if (point.load(iterator.getKey())) {
            back.push_back(std::string(point.getPointId()) + "|" + point.getCode() + "|" +
                           std::to_string(point.getEast()) + " " + std::to_string(point.getNorth()));
        }
        if (iterator.isLast()) {
            break;
        }
    }
    std::vector<std::string> expected;
    for (const auto& p : points) {
        expected.push_back(std::string(p.id) + "|" + p.code + "|-9999999.999000 9999999.999000");
    }
    // The points are expected in the order they were stored. On a mismatch the exported text is
    // printed, which shows whether the writer or the reader changed a field.
    EXPECT_EQ(back, expected) << bytes;
}

TEST_F(UlmaWriterTest, AFailedOutputEndsTheExport)
{
    storeFixedPoints("JOB1", 3);
    // The folder does not exist, so no line can be written and the first step already returns the
    // failure.
    exportToFile(L"\\Internal Memory\\no such folder\\export.txt");
    EXPECT_EQ(runExport("JOB1", ulma_mode::kFixedPoints), (std::vector<std::int32_t>{kUlmaWriteFailed}));
    // Takes back the error of the export above, so the next failure comes from writeSection's own
    // attempt to write.
    setTransferError(0);
    EXPECT_EQ(writeSection(ulma::section::kInstruments, 0, true, true), kUlmaWriteFailed);
}

// Without the transfer's line sink (the formats linked alone) every line fails
// as having no output, so the export ends at its first line instead of
// reporting a job it never wrote.
TEST_F(UlmaWriterTest, WithoutALineSinkTheExportEndsAtItsFirstLine)
{
    storeFixedPoints("JOB1", 3);
    // Held by reference so that the same sink can be put back. It has to be fetched before the
    // sink is set to null.
    const LineSinkT& transfer = lineSink();
    setLineSink(nullptr);
    const std::vector<std::int32_t> results = runExport("JOB1", ulma_mode::kFixedPoints);
    // Read while no sink is set; after the next line the question would go to the transfer's sink.
    const short error = lineSink().error();
    // Put back before the checks, so that a failing one cannot leave later tests without output.
    setLineSink(&transfer);
    EXPECT_EQ(results, (std::vector<std::int32_t>{kUlmaWriteFailed}));
    EXPECT_EQ(error, kLineNoOutput);
    // SetUp has opened the output file, so an empty text shows that nothing went round the missing
    // sink.
    EXPECT_EQ(exportedBytes(), "");
}

// A point line is never cut: one beyond the line limit ends the export, and
// neither it nor a piece of it reaches the file.
TEST_F(UlmaWriterTest, APointLineBeyondTheLimitEndsTheExport)
{
    // F0 is stored first, so a good line goes out before the one that is too long.
    storeFixedPoints("JOB1", 1);
    FSFixedPointC wide;
    ASSERT_TRUE(wide.setJobName("JOB1"));
    wide.setPointId("WIDE");
    // Written with plain decimals this number alone has 251 digits before the point, which with
    // the other fields exceeds the limit. It is finite, so it is not taken for a missing value.
    wide.setEast(1.0e250);
    wide.setNorth(5200000.0);
    ASSERT_TRUE(wide.store());
    EXPECT_EQ(runExport("JOB1", ulma_mode::kFixedPoints).back(), kUlmaWriteFailed);
    const std::string bytes = exportedBytes();
    EXPECT_NE(bytes.find("\"F0\""), std::string::npos);
    EXPECT_EQ(bytes.find("WIDE"), std::string::npos);
}

TEST_F(UlmaWriterTest, SectionsForTheSerialSenders)
{
    storeSurvey();
    // Sends the output to the serial line, where the peer keeps every line in sent. TearDown's
    // CleanUp discards this setting with the helper.
    VsfPrintfOutputHelperC::Instance()->SetOutputDevice(1);
    ulmaPeer.sent.clear();
    EXPECT_EQ(writeSection(ulma::section::kHeader, 5, false, false), 0);
    // The quotes in the instrument name go out as \" and each line arrives as an entry of its own,
    // without its line end.
    EXPECT_EQ(ulmaPeer.sent, (std::vector<std::string>{"HEADER", "\tVERSION 1.20", "\tSYSTEM\t\"Q1 \\\"T\\\"\"", "END HEADER"}));
    ulmaPeer.sent.clear();
    EXPECT_EQ(writeSection(ulma::section::kPoints, 2, true, true), 0);
    // Checked as an assertion because the next line reads index 3.
    ASSERT_EQ(ulmaPeer.sent.size(), 7u);
    EXPECT_NE(ulmaPeer.sent[3].find("\"S1\",\t600000.000000,\t200000.000000,\t100.000000"), std::string::npos);
}

} // namespace
