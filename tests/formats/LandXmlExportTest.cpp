// A job written as a LandXML document through the file and the serial
// channel: the bytes against expected documents, and each document against
// the published schema when the shared folder holds it.
#include "formats/landxml/XMLExportC.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "ExportTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSStationRecords.h"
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

    // The whole document of the job through the file channel.
    static std::string exportFile(const char* job, bool pointsOnly)
    {
        const std::wstring name(job, job + std::strlen(job));
        {
            XMLExportUSBC exporter(kXmlFile, name.c_str(), pointsOnly);
            for (int i = 0; i < 1000; ++i) {
                const int result = exporter.writeNextChunk();
                if (result != 0) {
                    EXPECT_EQ(result, XMLExportC::kDocumentDone);
                    break;
                }
            }
        }
        return *platform::FileSystem::readFile(kXmlFile);
    }

    // Checks the document against the schema, when the shared folder holds it.
    static void expectSchemaValid(const std::string& document)
    {
        if (!std::filesystem::exists(kSchema)) {
            GTEST_SKIP() << kSchema << " is missing";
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

// Ids twice, a point with only a height, one with North alone, one with
// nothing, a code that needs escaping and a Latin-1 letter.
TEST_F(LandXmlExportTest, FixedPointsMakeTheExpectedValidDocument)
{
    storePoint("P1", 1000.5, 2000.25, 300.125, "K1");
    storePoint("P1", 1001.0, 2001.0, HUGE_VAL, "A&\"B");
    storePoint("H1", HUGE_VAL, HUGE_VAL, 12.5);
    storePoint("N1", HUGE_VAL, 2002.0, 13.0);
    storePoint("N2", HUGE_VAL, 2003.0, HUGE_VAL);
    storePoint("E", HUGE_VAL, HUGE_VAL, HUGE_VAL);
    storePoint("Caf\xE9", 5.0, 6.0, 7.0);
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
        EXPECT_EQ(result, XMLExportC::kDocumentDone);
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

} // namespace
} // namespace exporttest
