// The export of a job's records, step by step, as VSF lines or through a
// user format, to a file and to the serial line; the word templates and tags
// of the record codes; the direct output of a measurement just taken.
#include "formats/vsf/JobMeasC.h"

#include <algorithm>

#include "ExportTestSupport.h"
#include "appsvc/CurrentJob.h"
#include "formats/vsf/VsfLineTemplates.h"
#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemTypeTable.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;
using vsftest::kGon;
using vsftest::kJob;
using vsftest::stamp;

// A small user format: a file header and end, the job's header and line, a
// header per program and per record kind, lines for the measurements (10) and
// backsights (33) of the programs listed, and default lines of stations (11),
// codings (12) and corrections (18), whatever program wrote them.
constexpr const char* kUserFormat = "@t:FRT\n"
                                    "@i:Orv12\n"
                                    "Job export test format.\n"
                                    "-\n-\n-\n-\n-\n"
                                    "%N Export test\n"
                                    "-\n"
                                    "#W G\n"
                                    "#L M\n"
                                    "@Df ---\n"
                                    "@Ds ?\n"
                                    "$1400000 \"BEGIN\"\n"
                                    "$1213000 \"JOB\"\n"
                                    "$1113000 \"J %s\"011000211\n"
                                    "$1300000 \"PROGRAM 100\";100\n"
                                    "$1210000 \"MEASUREMENTS\"\n"
                                    "$1110000 \"M %s %.4f %.4f %.3f\"011000011108001021108001022208001031;100089\n"
                                    "$1133000 \"B %s %.4f\"011000011108001021;100\n"
                                    "$1711000 \"S %s %.3f %.3f %.3f\"011000016208001084208001085208001086\n"
                                    "$1712000 \"C %s %s\"011000041011000042\n"
                                    "$1718000 \"R %s\"011000051\n"
                                    "$1500000 \"END\"\n";

// A measurement of the hand-made job.
FSMeasurementC measurement(const char* pointId, std::uint8_t application, std::uint8_t subApplication,
                           std::uint16_t measureCode)
{
    FSMeasurementC record;
    record.setDateTime(stamp());
    record.setApplicationId(application);
    record.setApplicationSubId(subApplication);
    record.setPointId(pointId);
    record.setHz(50.0 * kGon);
    record.setV(100.0 * kGon);
    record.setSlopeDistance(10.0);
    record.setTargetHeight(1.5);
    record.setHzRightFlag(true);
    record.setMeasureCode(measureCode);
    return record;
}

// Stored in the job, by the basic survey program unless the record names its program.
template <class RecordT>
void store(RecordT record, std::uint8_t application = 100)
{
    record.setDateTime(stamp());
    if (record.getApplicationId() == 0) {
        record.setApplicationId(application);
    }
    record.setJobName(kJob);
    ASSERT_TRUE(record.store());
}

// The job set up on a station, with a measurement of each kind that gives a
// line, a coding, and one record of every other kind that has a word writer.
void storeEveryRecordKind()
{
    FSCorrectionsC corrections;
    corrections.setAtmosphericPpm(12.0);
    store(corrections);
    FSStationC station;
    station.setStationNr("S1");
    station.setEast(1000.0);
    station.setNorth(2000.0);
    station.setHeight(100.0);
    station.setInstrumentHeight(1.5);
    store(station);
    FSOrientationTargetPointC backsight;
    backsight.setPointId("BS1");
    backsight.setEast(1100.0);
    backsight.setNorth(2000.0);
    backsight.setHeight(101.0);
    store(backsight);
    FSOrientationResultC orientation;
    orientation.setPointId("BS1");
    orientation.setOrientation(0.0);
    store(orientation);
    store(measurement("B1", 100, 0, 1)); // backsight outside the traverse
    FSFreeCodingValueC coding;
    coding.setCode("TREE");
    coding.setAttributeValue(0, "OAK");
    store(coding);
    store(measurement("P1", 100, 0, 0));
    store(measurement("P2", 100, 0, 2)); // foresight
    store(measurement("T1", 89, 0, 0));  // the traverse program's measurement
    store(measurement("T2", 89, 103, 0));
    FSTraTargetPointC target("T9", 1200.0, 2100.0, 102.0, FSTraTargetPointC::kClosingPoint);
    store(target, 89);
    const int others[] = {3,  4,  5,  8,  14, 15, 16, 17, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                          35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 64, 65,
                          66, 67, 68, 69, 70, 77, 78, 79, 80, 81, 82, 83, 86, 90};
    for (const int itemType : others) {
        std::unique_ptr<FSItemC> record = fsItemTypeInfo(itemType).construct();
        auto* fieldbook = dynamic_cast<FSFieldbookItemC*>(record.get());
        ASSERT_NE(fieldbook, nullptr) << itemType;
        fieldbook->setDateTime(stamp());
        fieldbook->setApplicationId(100);
        fieldbook->setJobName(kJob);
        ASSERT_TRUE(fieldbook->store()) << itemType;
    }
}

class JobExportTest : public ExportTest {
protected:
    // The whole export of the job: the step results and the bytes of the file.
    std::vector<std::int32_t> exportJob(const char* job, std::uint8_t skipByte = 0)
    {
        JobMeasC driver(job, skipByte, 1, 1);
        return runSteps(driver, &JobMeasC::exportNextStep);
    }

    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line;
        }
        return text;
    }
};

TEST_F(JobExportTest, VsfLinesOfEveryRecordKindByOutputContentToAFileAndTheSerialLine)
{
    storeEveryRecordKind();
    for (const short content : {1, 2, 3}) {
        SCOPED_TRACE(content);
        services.outputContent = content;
        exportToFile();
        const std::vector<std::int32_t> results = exportJob(kJob);
        const std::string bytes = exportedBytes();
        expectGolden(bytes, "job_vsf_content" + std::to_string(content) + ".txt");
        // One 12 per line, then 13.
        std::vector<std::int32_t> expected(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')), 12);
        expected.push_back(13);
        EXPECT_EQ(results, expected);
        EXPECT_EQ(bytes.find("\r\r"), std::string::npos);

        // The same lines on the serial line.
        VsfPrintfOutputHelperC::CleanUp();
        exportJob(kJob);
        EXPECT_EQ(joined(services.take()), bytes);
    }
}

TEST_F(JobExportTest, BacksightsAndForesightsGoOutAsMeasurements)
{
    storeEveryRecordKind();
    exportJob(kJob);
    const std::string sent = joined(services.take());
    for (const char* id : {"00000000000000B1 ", "00000000000000P2 "}) {
        EXPECT_NE(sent.find(id), std::string::npos) << id << "\n" << sent;
    }
}

// A measurement whose VSF id would be that of another point measured before it (+5 and 05 as -5) is left
// out, and no other record with it: the coding between them keeps its line, and -5 measured again is the
// same point.
TEST_F(JobExportTest, AMeasurementWhoseVsfIdIsAnotherPointsIsLeftOut)
{
    store(measurement("-5", 100, 0, 0));
    FSFreeCodingValueC coding;
    coding.setCode("TREE");
    store(coding);
    store(measurement("+5", 100, 0, 0));
    store(measurement("05", 100, 0, 0));
    store(measurement("-5", 100, 0, 0));
    JobMeasC driver(kJob, 0, 1, 1);
    runSteps(driver, &JobMeasC::exportNextStep);
    EXPECT_EQ(driver.getPointIds().getChangedCount(), 1u);
    EXPECT_EQ(driver.getPointIds().getLeftOutCount(), 2u);
    const std::string sent = joined(services.take());
    std::size_t measurements = 0;
    // The point id word, numbered, then the horizontal angle.
    for (std::size_t at = sent.find("+0000000000000005 21"); at != std::string::npos;
         at = sent.find("+0000000000000005 21", at + 1)) {
        ++measurements;
    }
    EXPECT_EQ(measurements, 2u) << sent;
    EXPECT_NE(sent.find("+000000000000TREE "), std::string::npos) << sent;
}

TEST_F(JobExportTest, ARecordWithoutALineGivesTheSkipByteWhenAsked)
{
    FSStationC station;
    station.setStationNr("S1");
    store(station);
    services.outputContent = 1; // a station has a line only with content 2
    exportToFile();
    EXPECT_EQ(exportJob(kJob, 0), (std::vector<std::int32_t>{13}));
    EXPECT_EQ(exportedBytes(), "");
    EXPECT_EQ(exportJob(kJob, 1), (std::vector<std::int32_t>{12, 13}));
    EXPECT_EQ(exportedBytes(), "\x16");
    VsfPrintfOutputHelperC::CleanUp();
    exportJob(kJob, 1);
    EXPECT_EQ(services.take(), std::vector<std::string>{"\x16"});
}

TEST_F(JobExportTest, UserFormatExportPrintsHeadersRecordLinesAndTheEnd)
{
    storeEveryRecordKind();
    selectUserFormat("Export", kUserFormat);
    exportToFile();
    const std::vector<std::int32_t> results = exportJob(kJob);
    const std::string bytes = exportedBytes();
    expectGolden(bytes, "job_user_format.txt");
    // The end is reported once before the closing entry.
    ASSERT_GE(results.size(), 3u);
    EXPECT_EQ(std::vector<std::int32_t>(results.end() - 3, results.end()), (std::vector<std::int32_t>{5, 12, 13}));
    // One program header and one header of the measurements, however many measurements follow.
    EXPECT_EQ(bytes.find("PROGRAM 100"), bytes.rfind("PROGRAM 100"));
    EXPECT_NE(bytes.find("MEASUREMENTS\r\nM P1"), std::string::npos) << bytes;
}

TEST_F(JobExportTest, EmptyJobFinishesAtOnceInVsfAndAfterItsFramesInAUserFormat)
{
    EXPECT_EQ(exportJob(kEmptyJob), (std::vector<std::int32_t>{13}));
    selectUserFormat("Export", kUserFormat);
    exportToFile();
    // BEGIN, JOB, J JOB2, the end of the records, END.
    EXPECT_EQ(exportJob(kEmptyJob), (std::vector<std::int32_t>{12, 12, 12, 5, 12, 13}));
    EXPECT_EQ(exportedBytes(), "BEGIN\r\nJOB\r\nJ JOB2\r\nEND\r\n");
    // A job that does not exist gives nothing.
    EXPECT_EQ(exportJob("NONE"), (std::vector<std::int32_t>{5, 13}));
}

TEST_F(JobExportTest, OffsetWordsServeTheNextMeasurementAndAreClearedAfterIt)
{
    FS3DOffsetC offset;
    offset.setAlongOffset(0.25);
    offset.setAcrossOffset(0.5);
    offset.setHeightOffset(-0.125);
    store(offset);
    store(measurement("P1", 100, 0, 0));
    store(measurement("P2", 100, 0, 0));
    selectUserFormat("Offsets", "%N Offsets\n$ M \"%s %.3f %.3f %.3f\"011570571572\n");
    exportToFile();
    exportJob(kJob);
    // Missing values print nothing where the format sets no text for them.
    EXPECT_EQ(exportedBytes(), "P1 0.250 0.500 -0.125\r\nP2   \r\n");
}

// A measurement's line of a user format holds the code of its point's coding
// and no other: the measurement after a coded one goes out uncoded, not with
// the code and attribute of the one before.
TEST_F(JobExportTest, AUserFormatLineOfAMeasurementHoldsOnlyItsOwnCode)
{
    const auto coding = [](const char* pointId, const char* code, const char* attribute) {
        FSThematicCodingValueC record;
        record.setPointId(pointId);
        record.setCode(code);
        record.setAttributeValue(0, attribute);
        store(record);
    };
    coding("P1", "TREE", "OAK");
    store(measurement("P1", 100, 0, 0));
    store(measurement("P2", 100, 0, 0));
    coding("P3", "KERB", "");
    store(measurement("P3", 100, 0, 0));
    store(measurement("P4", 100, 0, 0));
    selectUserFormat("Codes", "%N Codes\n$ M \"%s|%s|%s\"011041042\n");
    exportToFile();
    exportJob(kJob);
    EXPECT_EQ(exportedBytes(), "P1|TREE|OAK\r\nP2||\r\nP3|KERB|\r\nP4||\r\n");
}

TEST_F(JobExportTest, AnHzCountedLeftShowsInItsVsfLine)
{
    // 50.123456 gon counted to the left is 400 - 50.123456 = 349.876544 gon.
    for (const auto& [id, right] : {std::pair{"R1", true}, std::pair{"L1", false}}) {
        FSMeasurementC record = measurement(id, 100, 0, 0);
        record.setHz(50.123456 * kGon);
        record.setHzRightFlag(right);
        store(record);
    }
    exportToFile();
    exportJob(kJob);
    const std::string bytes = exportedBytes();
    const auto hzOf = [&](const char* id) {
        const std::size_t line = bytes.find(std::string("00000000000000") + id + " ");
        const std::size_t word = bytes.find(" 21.", line);
        return line == std::string::npos || word == std::string::npos ? std::string() : bytes.substr(word + 8, 16);
    };
    EXPECT_EQ(hzOf("R1"), "0000000005012345") << bytes;
    EXPECT_EQ(hzOf("L1"), "0000000034987654") << bytes;
}

TEST_F(JobExportTest, TheHzDirectionIsPutBackOnEveryWayOut)
{
    ASSERT_EQ(teskSetStatus(171, 0), 0);
    FSMeasurementC left = measurement("P1", 100, 0, 0);
    left.setHzRightFlag(false);
    store(left);
    store(measurement("P2", 100, 0, 0));
    const auto direction = [] { return readStatus(171, -1); };
    {
        // Deleted halfway.
        JobMeasC driver(kJob, 0, 1, 1);
        EXPECT_EQ(driver.exportNextStep(), 12);
        EXPECT_EQ(direction(), 1);
    }
    EXPECT_EQ(direction(), 0);
    {
        JobMeasC driver(kJob, 0, 1, 1);
        EXPECT_EQ(runSteps(driver, &JobMeasC::exportNextStep).back(), 13);
        EXPECT_EQ(direction(), 0);
    }
    // A line that cannot be written: the file's folder does not exist.
    exportToFile(L"\\Internal Memory\\Missing\\export.txt");
    JobMeasC driver(kJob, 0, 1, 1);
    EXPECT_EQ(driver.exportNextStep(), 15);
    EXPECT_EQ(direction(), 0);
}

TEST_F(JobExportTest, TemplatesFollowTheOutputContentAndTagsTakeItsDigit)
{
    char line[kVsfLineBytes] = {};
    struct Case {
        short content;
        std::int32_t recordCode;
        short result;
    };
    const Case cases[] = {
        {2, 11, 0}, {1, 11, 26}, {3, 11, 26}, {2, 24, 0},  {1, 24, 26},  {2, 35, 0},     {3, 35, 26},
        {2, 2000, 0}, {1, 2000, 26}, {1, 0, 26}, {2, 12, 0}, {3, 153, 0}, {2, 18, 10}, {2, 33, 10},
    };
    for (const Case& c : cases) {
        services.outputContent = c.content;
        EXPECT_EQ(buildDefinedFormatLine(line, c.recordCode, kStoredRecordOutput), c.result)
            << c.content << " " << c.recordCode;
    }
    services.outputContent = 2;
    EXPECT_EQ(writeRecordTypeTag(10), 26);
    EXPECT_EQ(writeRecordTypeTag(101), 26);
    EXPECT_EQ(writeRecordTypeTag(161), 10);
    EXPECT_EQ(services.definedFormats, (std::vector<std::string>{"#Meas2#", "#Measured Chainage 2Offset&#"}));
}

// The direct output of a measurement just taken takes its values from the
// current measurement of the system pool, not from the words of the pool.
TEST_F(JobExportTest, DirectOutputOfAMeasurementTakesTheCurrentValues)
{
    SPLMgrC* pool = SPLMgrC::getInstance();
    ASSERT_EQ(teskSetSysAscii(11, "P7"), 0);
    const struct {
        std::uint16_t id;
        double value;
    } values[] = {{21, 50.0 * kGon}, {22, 100.0 * kGon}, {31, 12.345}, {81, 1001.5}, {82, 2002.25},
                  {83, 100.125}, {87, 1.6}, {88, 1.55}};
    for (const auto& value : values) {
        ASSERT_EQ(pool->setSysValue(value.id, value.value, false, kRelationCurrent, kSplCallInternal), 0) << value.id;
    }
    // A word of the pool must not show up in the line.
    ASSERT_EQ(teskSetTempPoolData(11, "STALE", 0.0, SPL_UNIT_TEXT, 0, false), 0);
    const char* expected[] = {
        "*11....+00000000000000P7 21.002+0000000005000000 22.002+0000000010000000 31...0+0000000000012345 "
        "81...0+0000000001001500 82...0+0000000002002250 83...0+0000000000100125 87...0+0000000000001600 \r\n",
        "*11....+00000000000000P7 21.002+0000000005000000 22.002+0000000010000000 31...0+0000000000012345 "
        "81...0+0000000001001500 82...0+0000000002002250 83...0+0000000000100125 \r\n",
        "*11....+00000000000000P7 21.002+0000000005000000 22.002+0000000010000000 31...0+0000000000012345 "
        "51....+0000000000000000 87...0+0000000000001600 88...0+0000000000001550 \r\n",
    };
    for (const short content : {1, 2, 3}) {
        services.outputContent = content;
        char line[kVsfLineBytes] = {};
        ASSERT_EQ(buildDefinedFormatLine(line, 10, kDirectOutput), 0);
        EXPECT_EQ(std::string(line), expected[content - 1]) << content;
    }
    // Through the survey services' interface output, out on the serial line.
    services.outputContent = 2;
    services.take();
    EXPECT_EQ(sendOutputRecord("#MeasRec#", 10, "w"), 0);
    EXPECT_EQ(services.take(), std::vector<std::string>{expected[1]});
}

} // namespace
} // namespace exporttest
