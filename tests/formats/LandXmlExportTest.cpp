// A job written as a LandXML document through the file and the serial
// channel: the bytes against expected documents, and each document against
// the published schema of the shared folder.
#include "formats/landxml/XMLExportC.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "../services/WorkedAtmospheres.h"
#include "ExportTestSupport.h"
#include "formats/landxml/Windows1252.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSUserIteratorC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;
using vsftest::kJob;

constexpr wchar_t kXmlFile[] = L"\\Internal Memory\\export.xml";
constexpr char kSchema[] = "/work/shared/schemas/LandXML-1.1.xsd";

// The instrument's clock and firmware, fixed so that documents compare byte for byte.
class XmlServicesC : public ExportServicesC {
public:
    short GetHarlTime(char& hour, char& minute, char& second) override
    {
        hour = 9;
        minute = 5;
        second = 7;
        return 0;
    }
    short getSysValue(unsigned short id, VALUE_RELATION relation, double& display, double& system) override
    {
        if (id == systemValue::clockDate || id == systemValue::clockYear) {
            display = system = id == systemValue::clockDate ? 6.15 : 2026.0;
            return 0;
        }
        return ExportServicesC::getSysValue(id, relation, display, system);
    }
    short getSysAscii(unsigned short id, char* text) override
    {
        if (id == systemText::instrumentName) {
            std::strcpy(text, "QM \"65\"");
            return 0;
        }
        return ExportServicesC::getSysAscii(id, text);
    }
    short GetFwVersion(FwVersionT& version) override
    {
        version = {};
        version.words[0] = 2;
        version.words[1] = 7;
        return 0;
    }
};

class LandXmlExportTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        TeskServicesC::install(&clock);
    }
    static void storePoint(const char* id, double east, double north, double height, const char* code = "")
    {
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(id);
        point.setEast(east);
        point.setNorth(north);
        point.setHeight(height);
        point.setCode(code);
        ASSERT_TRUE(point.store());
    }

    static void storeStation(const char* number, double east, double north, const DateTimeC& stamp = DateTimeC())
    {
        FSStationC station;
        ASSERT_TRUE(station.setJobName(kJob));
        station.setStationNr(number);
        station.setEast(east);
        station.setNorth(north);
        station.setHeight(50.0);
        station.setInstrumentHeight(1.6);
        station.setDateTime(stamp);
        ASSERT_TRUE(station.store());
    }
    // With a target height of 1.5 m.
    static void storeMeasurement(const char* id, int application, int sub, double hz, double v, double distance,
                                 const DateTimeC& stamp = DateTimeC())
    {
        FSMeasurementC measurement;
        ASSERT_TRUE(measurement.setJobName(kJob));
        measurement.setApplicationId(static_cast<std::uint8_t>(application));
        measurement.setApplicationSubId(static_cast<std::uint8_t>(sub));
        measurement.setPointId(id);
        measurement.setHz(hz);
        measurement.setV(v);
        measurement.setSlopeDistance(distance);
        measurement.setTargetHeight(1.5);
        measurement.setDateTime(stamp);
        ASSERT_TRUE(measurement.store());
    }
    // value1 is the orientation of a resection; left as the record has it when not given.
    static void storeOrientation(const char* backsight, int method, double orientation, double value1 = HUGE_VAL)
    {
        FSOrientationResultC result;
        ASSERT_TRUE(result.setJobName(kJob));
        result.setPointId(backsight);
        result.setMethod(method);
        result.setOrientation(orientation);
        if (value1 != HUGE_VAL) {
            result.setValue1(value1);
        }
        ASSERT_TRUE(result.store());
    }

    // BS1 at 150 / 250 / 51, with the target height when one is given.
    static void storeBacksightTarget(double targetHeight)
    {
        FSOrientationTargetPointC target;
        ASSERT_TRUE(target.setJobName(kJob));
        target.setPointId("BS1");
        target.setEast(150.0);
        target.setNorth(250.0);
        target.setHeight(51.0);
        if (targetHeight != HUGE_VAL) {
            target.setExtensionValue(targetHeight);
        }
        ASSERT_TRUE(target.store());
    }

    // The whole document of the job through the file channel.
    static std::string exportFile(const char* job, bool pointsOnly)
    {
        const std::wstring name(job, job + std::strlen(job));
        {
            XMLExportUSBC exporter(kXmlFile, name.c_str(), pointsOnly);
            for (int i = 0; i < 1000; ++i) {
                const int result = exporter.writeNextChunk();
                if (result != 0) {
                    EXPECT_EQ(result, xml_export_result::kDocumentDone);
                    break;
                }
            }
        }
        return *platform::FileSystem::readFile(kXmlFile);
    }

    // Checks the document against the schema of the shared folder; without the schema the test fails.
    static void expectSchemaValid(const std::string& document)
    {
        if (!std::filesystem::exists(kSchema)) {
            FAIL() << kSchema << " is missing";
        }
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("landxml-" + std::to_string(::getpid()) + ".xml");
        std::ofstream(path, std::ios::binary) << document;
        const std::string command = "xmllint --noout --schema " + std::string(kSchema) + " " + path.string() +
                                    " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << document;
        std::filesystem::remove(path);
    }

    static short status(unsigned short id)
    {
        short value = -1;
        teskGetStatus(id, value);
        return value;
    }

    XmlServicesC clock;
};

// Ids twice, a point with only a height (its plan coordinates "NaN", which
// the schema's doubles hold), one with North alone, one with nothing, a code
// that needs escaping, a Latin-1 letter, an id holding "@" and a tab (a
// character reference, which a reader does not turn into a blank).
TEST_F(LandXmlExportTest, FixedPointsMakeTheExpectedValidDocument)
{
    storePoint("P1", 1000.5, 2000.25, 300.125, "K1");
    storePoint("P1", 1001.0, 2001.0, HUGE_VAL, "A&\"B");
    storePoint("H1", HUGE_VAL, HUGE_VAL, 12.5);
    storePoint("N1", HUGE_VAL, 2002.0, 13.0);
    storePoint("N2", HUGE_VAL, 2003.0, HUGE_VAL);
    storePoint("E", HUGE_VAL, HUGE_VAL, HUGE_VAL);
    storePoint("Caf\xE9", 5.0, 6.0, 7.0);
    storePoint("A@7", 1.0, 2.0, 3.0);
    storePoint("T\tB\r", 1.0, 2.0, 3.0, "\n");
    const std::string document = exportFile(kJob, true);
    ASSERT_EQ(document.compare(0, 3, "\xEF\xBB\xBF"), 0);
    EXPECT_NE(document.find("Caf\xC3\xA9"), std::string::npos);
    expectGolden(document, "landxml/fixed_points.xml");
    expectSchemaValid(document.substr(3));
}

TEST_F(LandXmlExportTest, EmptyJobsMakeValidFrames)
{
    for (const bool pointsOnly : {true, false}) {
        const std::string document = exportFile(kEmptyJob, pointsOnly);
        expectGolden(document, pointsOnly ? "landxml/empty_points.xml" : "landxml/empty_job.xml");
        expectSchemaValid(document.substr(3));
    }
}

// Whole job: the stations as points, named uniquely, with their time stamps.
TEST_F(LandXmlExportTest, StationsOfAJobMakeTheExpectedValidDocument)
{
    const struct {
        const char* number;
        double east, north, height;
    } stations[] = {{"S1", 10.0, 20.0, 5.0}, {"S1", 11.0, 21.0, HUGE_VAL}, {"S2", HUGE_VAL, 22.0, 6.0},
                    {"S3", HUGE_VAL, 23.0, HUGE_VAL}};
    for (const auto& s : stations) {
        FSStationC station;
        ASSERT_TRUE(station.setJobName(kJob));
        station.setStationNr(s.number);
        station.setEast(s.east);
        station.setNorth(s.north);
        station.setHeight(s.height);
        station.setDateTime(DateTimeC(2026, 6, 14, 8, 30, 0));
        ASSERT_TRUE(station.store());
    }
    const std::string document = exportFile(kJob, false);
    expectGolden(document, "landxml/stations.xml");
    expectSchemaValid(document.substr(3));
}

// The file's unit system is declared and used; every changed status comes
// back when the exporter goes.
TEST_F(LandXmlExportTest, UnitsAreDeclaredAndTheSettingsRestored)
{
    struct CaseT {
        short angle, distance, temperature, pressure;
        const char* element;
    };
    const CaseT cases[] = {
        {0, 0, 1, 4, "<Metric linearUnit=\"meter\" areaUnit=\"squareMeter\" volumeUnit=\"cubicMeter\" "
                     "angularUnit=\"grads\" temperatureUnit=\"celsius\" pressureUnit=\"HPA\"/>"},
        {3, 7, 0, 2, "<Imperial linearUnit=\"foot\" areaUnit=\"squareFoot\" volumeUnit=\"cubicFeet\" "
                     "angularUnit=\"decimal degrees\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inchHG\"/>"},
        {2, 1, 0, 1, "<Imperial linearUnit=\"USSurveyFoot\" areaUnit=\"squareFoot\" volumeUnit=\"cubicFeet\" "
                     "angularUnit=\"decimal dd.mm.ss\" temperatureUnit=\"fahrenheit\" pressureUnit=\"inchHG\"/>"},
    };
    storePoint("P1", 2400.0, 1200.0, HUGE_VAL);
    for (const CaseT& c : cases) {
        const short before[] = {c.angle, c.distance, c.temperature, c.pressure, 2, 3, 1};
        const unsigned short ids[] = {status::angleUnit,     status::distanceUnit,     status::temperatureUnit,
                                      status::pressureUnit,  status::angleDecimals,    status::distanceDecimals,
                                      status::verticalDisplay};
        for (int i = 0; i < 7; ++i) {
            ASSERT_EQ(teskSetStatus(ids[i], before[i]), 0) << ids[i];
        }
        const std::string document = exportFile(kJob, true);
        EXPECT_NE(document.find(c.element), std::string::npos) << document;
        if (c.distance == 1) {
            // US survey feet are 3937/1200 to the metre, exactly.
            EXPECT_NE(document.find(">3937.000000 7874.000000</CgPoint>"), std::string::npos) << document;
        }
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(status(ids[i]), before[i]) << ids[i];
        }
        expectSchemaValid(document.substr(3));
    }
}

TEST_F(LandXmlExportTest, SerialChannelSendsThePiecesWithoutTheirLastLineEnd)
{
    storePoint("P1", 1.0, 2.0, 3.0, "K1");
    std::string document;
    {
        XMLExportSerialC exporter(L"JOB1", true);
        EXPECT_EQ(exporter.getNumOfRecords(), 1);
        std::string buffer;
        std::uint16_t lines = 0;
        int result = 0;
        std::vector<std::uint16_t> counts;
        for (int i = 0; i < 20 && result == 0; ++i) {
            result = exporter.writeNextChunk(buffer, lines);
            counts.push_back(lines);
        }
        EXPECT_EQ(result, xml_export_result::kDocumentDone);
        // Declaration and LandXML; Units; Application and CgPoints; the point; the closing tags.
        EXPECT_EQ(counts, (std::vector<std::uint16_t>{2, 3, 4, 1, 2}));
    }
    ASSERT_EQ(clock.sent.size(), 5U);
    EXPECT_EQ(clock.sent[0].compare(0, 3 + 38, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"), 0);
    EXPECT_EQ(clock.sent[3],
              "<CgPoint name=\"P1\" oID=\"P1\" desc=\"K1\" role=\"control point\">2.000000 1.000000 3.000000</CgPoint>");
    EXPECT_EQ(clock.sent[4], "</CgPoints>\n</LandXML>");
}

TEST_F(LandXmlExportTest, AFileThatCannotBeOpenedAnswersWriteError)
{
    XMLExportUSBC exporter(L"\\No Such Folder\\x.xml", L"JOB1", true);
    EXPECT_EQ(exporter.writeNextChunk(), 4);
}

TEST_F(LandXmlExportTest, ElementWriterEscapesAttributesOnly)
{
    XMLExportSerialC exporter(L"JOB1", true);
    std::string buffer;
    const XMLExportC::AttributeListT attributes = {{"label", "a&b\"<c>'"}};
    const XMLExportC::TextListT texts = {"x&y", "z"};
    exporter.writeElement(buffer, "Property", &attributes, &texts, true);
    EXPECT_EQ(buffer, "<Property label=\"a&amp;b&quot;&lt;c&gt;&apos;\">x&y z</Property>\n");
    EXPECT_EQ(exporter.openElementCount(), 0U);
    std::string name;
    EXPECT_EQ(exporter.registerPointName("P", 12, true, name), 0);
    EXPECT_EQ(name, "P");
    EXPECT_EQ(exporter.registerPointName("P", 40, true, name), 1);
    EXPECT_EQ(name, "P@40");
}

// Enough points that the registry's tables are rebuilt several times: every name and key word keeps its
// first entry, later points of a name are decorated with their own key word.
TEST_F(LandXmlExportTest, PointNamesKeepTheirFirstEntriesThroughAJobOfManyPoints)
{
    XMLExportSerialC exporter(L"JOB1", true);
    constexpr int kNames = 100;
    constexpr int kPoints = 300;
    std::string name;
    for (int i = 0; i < kPoints; ++i) {
        const std::string id = "P" + std::to_string(i % kNames);
        const int keyWord = 1000 + i;
        ASSERT_EQ(exporter.registerPointName(id, keyWord, true, name), i < kNames ? 0 : 1) << i;
        EXPECT_EQ(name, i < kNames ? id : id + "@" + std::to_string(keyWord));
    }
    // Written as a station (no decoration) under a key word taken before: that word keeps its first name.
    EXPECT_EQ(exporter.registerPointName("P7", 1003, false, name), 1);
    EXPECT_EQ(name, "P7");
    const struct {
        int keyWord;
        const char* reference;
        int answer;
    } kCases[] = {
        {1000, "P0", 1},        {1099, "P99", 1},      {1003, "P3", 1},
        {1100, "P0@1100", 1},   {1299, "P99@1299", 1}, {-1, "asked", 0},
        {1000 + kPoints, "asked", 0},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(exporter.getPointReference("asked", c.keyWord, name), c.answer) << c.keyWord;
        EXPECT_EQ(name, c.reference) << c.keyWord;
    }
}

// A survey of two setups: the corrections (sea level, 20 degrees and 58.636 %, a wet temperature of 15
// degrees), the first station oriented to a backsight measured in both faces, a coded point, a free code
// and a second station set by a known azimuth with one point.
TEST_F(LandXmlExportTest, ASurveyOfTwoSetupsMakesTheExpectedValidDocument)
{
    const DateTimeC stamp(2026, 6, 14, 8, 30, 0);
    FSCorrectionsC corrections;
    ASSERT_TRUE(corrections.setJobName(kJob));
    corrections.setDryTemperature(20.0);
    corrections.setAirPressure(1013.25);
    corrections.setRelativeHumidity(58.636);
    corrections.setAtmosphericPpm(1.5);
    corrections.setCentralMeridianScale(1.0);
    corrections.setCentralMeridianOffset(0.0);
    corrections.setProjectionPpm(0.0);
    corrections.setIndividualPpm(0.0);
    corrections.setHeightReductionPpm(0.0);
    corrections.setRefractionCoefficient(0.13);
    ASSERT_TRUE(corrections.store());
    storeStation("S 1", 100.0, 200.0, stamp);
    storeBacksightTarget(1.5);
    // The backsight in both faces: 50 gon and its face-II reading, 70.711 m and 70.713 m.
    storeMeasurement("BS1", 100, 103, 0.785398, 1.570796, 70.711, stamp);
    storeMeasurement("BS1", 100, 103, 3.926991, 4.712389, 70.713, stamp);
    storeOrientation("BS1", FSOrientationResultC::kKnownBacksight, 0.0);
    FSThematicCodingValueC coding;
    ASSERT_TRUE(coding.setJobName(kJob));
    coding.setPointId("P10");
    coding.setCode("TREE");
    coding.setDescription("oak");
    coding.setAttributeValue(0, "12");
    coding.setAttributeValue(1, "3");
    ASSERT_TRUE(coding.store());
    storeMeasurement("P10", 100, 0, 1.0, 1.5, 25.0, stamp);
    FSThematicCodingValueC freeCode;
    ASSERT_TRUE(freeCode.setJobName(kJob));
    freeCode.setCode("FENCE");
    freeCode.setDescription("wire");
    freeCode.setDateTime(stamp);
    ASSERT_TRUE(freeCode.store());
    storeStation("S2", 120.0, 210.0, stamp);
    storeOrientation("", FSOrientationResultC::kKnownAzimuth, 0.5);
    storeMeasurement("P11", 100, 0, 2.0, 1.6, HUGE_VAL, stamp);
    const std::string document = exportFile(kJob, false);
    expectGolden(document, "landxml/survey.xml");
    expectSchemaValid(document.substr(3));
}

// Each corrections record carries the wet temperature of its humidity, read back in the temperature unit the
// document declares; a record without a humidity, pressure or dry temperature, or with a humidity the
// psychrometer cannot take, carries none.
TEST_F(LandXmlExportTest, CorrectionsCarryTheWetTemperatureOfTheirHumidity)
{
    using atmospheretest::WorkedAtmosphereT;
    std::vector<WorkedAtmosphereT> records(std::begin(atmospheretest::kWorkedAtmospheres),
                                           std::end(atmospheretest::kWorkedAtmospheres));
    records.push_back(atmospheretest::kSixtyPercentAt900Hpa);
    // Dry air at sea level and 20 degrees: e'w(tw) = 9.3516 hPa = 6.53e-4 (1 + 0.000944 tw) 1013.25 (20 - tw).
    records.push_back({1013.25, 20.0, 5.9452, 0.0, 0.0});
    const std::size_t withWetTemperature = records.size();
    for (const WorkedAtmosphereT& none : {WorkedAtmosphereT{900.0, 15.0, 0.0, HUGE_VAL, 0.0},
                                          WorkedAtmosphereT{HUGE_VAL, 15.0, 0.0, 71.838, 0.0},
                                          WorkedAtmosphereT{900.0, HUGE_VAL, 0.0, 71.838, 0.0},
                                          WorkedAtmosphereT{900.0, 15.0, 0.0, 100.5, 0.0},
                                          WorkedAtmosphereT{900.0, 15.0, 0.0, -1.0, 0.0}}) {
        records.push_back(none);
    }
    for (const WorkedAtmosphereT& record : records) {
        FSCorrectionsC corrections;
        ASSERT_TRUE(corrections.setJobName(kJob));
        corrections.setAirPressure(record.pressureHpa);
        corrections.setDryTemperature(record.dryC);
        corrections.setRelativeHumidity(record.humidityPercent);
        ASSERT_TRUE(corrections.store());
    }
    const struct {
        short distanceUnit, temperatureUnit;
        const char* declared;
        double perDegree, offset;
    } units[] = {{0, 1, "celsius", 1.0, 0.0}, {2, 0, "fahrenheit", 1.8, 32.0}};
    const std::regex feature("<Feature code=\"OrvCorrection\">([\\s\\S]*?)</Feature>");
    const std::regex wet("<Property label=\"wetTemperature\" value=\"([^\"]*)\"/>");
    for (const auto& unit : units) {
        SCOPED_TRACE(unit.declared);
        ASSERT_EQ(teskSetStatus(status::distanceUnit, unit.distanceUnit), 0);
        ASSERT_EQ(teskSetStatus(status::temperatureUnit, unit.temperatureUnit), 0);
        const std::string document = exportFile(kJob, false);
        EXPECT_NE(document.find(std::string("temperatureUnit=\"") + unit.declared + "\""), std::string::npos);
        std::size_t index = 0;
        for (auto it = std::sregex_iterator(document.begin(), document.end(), feature);
             it != std::sregex_iterator(); ++it, ++index) {
            ASSERT_LT(index, records.size()) << document;
            const std::string properties = (*it)[1].str();
            std::smatch value;
            const bool written = std::regex_search(properties, value, wet);
            ASSERT_EQ(written, index < withWetTemperature) << index << properties;
            if (written) {
                const double expected = records[index].wetC * unit.perDegree + unit.offset;
                EXPECT_NEAR(std::stod(value[1].str()), expected, 1e-3 * unit.perDegree) << index;
            }
        }
        EXPECT_EQ(index, records.size());
        expectSchemaValid(document.substr(3));
    }
}

// In feet the corrections go out in inches of mercury and degrees Fahrenheit, by the exact factors:
// 1013.25 hPa are 29.9212556 inHg (33.86388640341 hPa each), 20 C are 68 F; the document stays valid.
TEST_F(LandXmlExportTest, CorrectionsInFeetAreInInchesOfMercuryAndFahrenheit)
{
    FSCorrectionsC corrections;
    ASSERT_TRUE(corrections.setJobName(kJob));
    corrections.setAirPressure(1013.25);
    corrections.setDryTemperature(20.0);
    ASSERT_TRUE(corrections.store());
    ASSERT_EQ(teskSetStatus(status::distanceUnit, 1), 0);
    const std::string document = exportFile(kJob, false);
    EXPECT_NE(document.find("pressureUnit=\"inchHG\""), std::string::npos) << document;
    EXPECT_NE(document.find("<Property label=\"pressure\" value=\"29.921256\"/>"), std::string::npos) << document;
    EXPECT_NE(document.find("<Property label=\"dryTemperature\" value=\"68.000000\"/>"), std::string::npos)
        << document;
    expectSchemaValid(document.substr(3));
}

// A traverse adjusted by the compass rule: its start backsight is made from the first station's
// backsight target and stays in the job; its settings, stations and control points.
TEST_F(LandXmlExportTest, ATraverseMakesTheExpectedValidDocument)
{
    const DateTimeC stamp(2026, 6, 14, 9, 0, 0);
    FSTraConfigC config;
    ASSERT_TRUE(config.setJobName(kJob));
    config.setTraverseId("T1");
    config.setDescription("ring");
    config.setNumOfSets(2);
    config.setDateTime(stamp);
    ASSERT_TRUE(config.store());
    FSStationC station;
    ASSERT_TRUE(station.setJobName(kJob));
    station.setStationNr("A");
    station.setEast(100.0);
    station.setNorth(200.0);
    station.setHeight(10.0);
    ASSERT_TRUE(station.store());
    FSOrientationTargetPointC target;
    ASSERT_TRUE(target.setJobName(kJob));
    target.setPointId("BS");
    target.setEast(100.0);
    target.setNorth(300.0);
    target.setHeight(11.0);
    ASSERT_TRUE(target.store());
    FSOrientationResultC orientation;
    ASSERT_TRUE(orientation.setJobName(kJob));
    orientation.setApplicationId(89);
    orientation.setPointId("BS");
    orientation.setMethod(FSOrientationResultC::kKnownBacksight);
    ASSERT_TRUE(orientation.store());
    FSTraStationInfoC info;
    ASSERT_TRUE(info.setJobName(kJob));
    ASSERT_TRUE(info.store());
    FSTraAdjParametersC adjustment;
    ASSERT_TRUE(adjustment.setJobName(kJob));
    adjustment.setMethod(0);
    adjustment.setHeightDistribution(2);
    adjustment.setApplyScale(true);
    ASSERT_TRUE(adjustment.store());
    FSTraCalcResultC result;
    ASSERT_TRUE(result.setJobName(kJob));
    ASSERT_TRUE(result.store());
    for (const auto& [id, role, east] : {std::tuple{"A", 0, 100.0}, std::tuple{"E", 2, HUGE_VAL}}) {
        FSTraTargetPointC point(id, east, east == HUGE_VAL ? HUGE_VAL : 200.0, HUGE_VAL, role);
        ASSERT_TRUE(point.setJobName(kJob));
        ASSERT_TRUE(point.store());
    }
    const std::string document = exportFile(kJob, false);
    expectGolden(document, "landxml/traverse.xml");
    expectSchemaValid(document.substr(3));
    FSUserIteratorC points;
    points.addItemType(FSTraTargetPointC::kItemType);
    ASSERT_TRUE(points.firstInJob(kJob, false));
    EXPECT_EQ(points.getCount(), 3) << "the start backsight made for the export stays";
}

// Every angle of the document, read back in the unit its header declares, is the stored direction: for
// each angle unit of the instrument (mil is written in decimal degrees), whatever resolution the display
// uses. Degrees-minutes-seconds carry tenths of a second.
TEST_F(LandXmlExportTest, EveryAngleIsWrittenInTheDeclaredUnit)
{
    constexpr double kCollimation = 0.000123;
    constexpr double kVerticalCollimation = -0.000045;
    SPLMgrC* pool = SPLMgrC::getInstance();
    ASSERT_EQ(pool->setSysValue(systemValue::collimationError, kCollimation, false, kRelationCurrent,
                                kSplCallInternal), 0);
    ASSERT_EQ(pool->setSysValue(systemValue::verticalCollimation, kVerticalCollimation, false, kRelationCurrent,
                                kSplCallInternal), 0);
    // A known backsight with its circle turned by 123.4567 gon, then a resection whose orientation
    // 1.2 rad is taken off the Hz reading 0.25 rad (across North: 0.25 + 2 pi - 1.2).
    storeStation("S1", 100.0, 200.0);
    storeBacksightTarget(HUGE_VAL);
    storeMeasurement("BS1", 100, 103, 0.7853982, 1.5707963, 30.0);
    storeOrientation("BS1", FSOrientationResultC::kKnownBacksight, 123.4567 * M_PI / 200.0);
    storeMeasurement("P10", 100, 0, 3.9, 1.62, 30.0);
    storeStation("S2", 120.0, 210.0);
    storeOrientation("", FSOrientationResultC::kResection, 0.0, 1.2);
    storeMeasurement("P11", 100, 0, 0.25, 4.75, 30.0);
    const std::vector<std::pair<std::string, double>> expected = {
        {"horizCollimation", kCollimation},
        {"vertCollimation", kVerticalCollimation},
        {"orientationAzimuth", 0.0},
        {"azimuth", 123.4567 * M_PI / 200.0},
        {"circle", 123.4567 * M_PI / 200.0},
        {"horizAngle", 0.7853982},
        {"zenithAngle", 1.5707963},
        {"horizAngle", 3.9},
        {"zenithAngle", 1.62},
        {"orientationAzimuth", 1.2},
        {"horizAngle", 0.25 + 2.0 * M_PI - 1.2},
        {"zenithAngle", 4.75},
    };
    // Each unit with a coarse display resolution (decimals, step of the last digit), which the file ignores.
    const struct {
        short unit, decimals, step;
        const char* declared;
        double radiansPerUnit; // 0: degrees-minutes-seconds
        double tolerance;      // radians
    } cases[] = {
        {0, 3, 1, "grads", M_PI / 200.0, 1e-8},
        {0, 4, 5, "grads", M_PI / 200.0, 1e-8},
        {1, 4, 5, "decimal degrees", M_PI / 180.0, 1e-8},
        {2, 4, 5, "decimal dd.mm.ss", 0.0, 0.05 * M_PI / 648000.0},
        {3, 1, 1, "decimal degrees", M_PI / 180.0, 1e-8},
    };
    const std::regex angle(
        " (horizCollimation|vertCollimation|orientationAzimuth|azimuth|circle|horizAngle|zenithAngle)=\"([^\"]*)\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declared);
        ASSERT_EQ(teskSetStatus(status::angleUnit, c.unit), 0);
        ASSERT_EQ(teskSetStatus(status::angleDecimals, c.decimals), 0);
        ASSERT_EQ(teskSetStatus(status::angleStep, c.step), 0);
        const std::string document = exportFile(kJob, false);
        EXPECT_NE(document.find(std::string("angularUnit=\"") + c.declared + "\""), std::string::npos);
        std::vector<std::pair<std::string, double>> read;
        for (auto it = std::sregex_iterator(document.begin(), document.end(), angle); it != std::sregex_iterator();
             ++it) {
            const double written = std::stod((*it)[2].str());
            double radians = written * c.radiansPerUnit;
            if (c.radiansPerUnit == 0.0) {
                // ddd.mmss: the degrees, then two digits each of minutes and seconds.
                const double magnitude = std::fabs(written);
                const double degrees = std::floor(magnitude);
                const double minutes = std::floor((magnitude - degrees) * 100.0 + 1e-6);
                const double seconds = ((magnitude - degrees) * 100.0 - minutes) * 100.0;
                radians = std::copysign((degrees + minutes / 60.0 + seconds / 3600.0) * M_PI / 180.0, written);
            }
            read.emplace_back((*it)[1].str(), radians);
        }
        ASSERT_EQ(read.size(), expected.size()) << document;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i].first, expected[i].first) << i;
            EXPECT_NEAR(read[i].second, expected[i].second, c.tolerance) << read[i].first << " " << i;
        }
        expectSchemaValid(document.substr(3));
        EXPECT_EQ(status(status::angleUnit), c.unit);
        EXPECT_EQ(status(status::angleDecimals), c.decimals);
        EXPECT_EQ(status(status::angleStep), c.step);
    }
}


// Plain ASCII is its own UTF-8 and every other byte takes two: one high byte
// at each place of texts of every length up to some words, converted from the
// start or past a first piece.
TEST(Windows1252Texts, EachHighByteIsConvertedWhereverItStands)
{
    for (std::size_t length = 0; length <= 80; ++length) {
        const std::string plain(length, 'a');
        for (const std::size_t from : {std::size_t{0}, std::size_t{3}}) {
            if (from > length) {
                continue;
            }
            std::string text = plain;
            windows1252ToUtf8(text, from);
            EXPECT_EQ(text, plain) << length;
            for (std::size_t at = from; at < length; ++at) {
                text = plain;
                text[at] = '\xE9';
                windows1252ToUtf8(text, from);
                EXPECT_EQ(text, plain.substr(0, at) + "\xC3\xA9" + plain.substr(at + 1)) << length << " at " << at;
            }
        }
    }
    // A byte before the offset is left as it is.
    std::string text = "\xE9\xE9\xE9\xE9";
    windows1252ToUtf8(text, 3);
    EXPECT_EQ(text, "\xE9\xE9\xE9\xC3\xA9");
}

} // namespace
} // namespace exporttest
