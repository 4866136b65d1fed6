// LandXML points read back into fixed points: documents written by the
// export, hand-made documents and serial lines as a peer sends them.
#include "formats/landxml/XMLImportC.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "ExportTestSupport.h"
#include "formats/landxml/XMLExportC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "platform/FileSystem.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "services/StatusIds.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;
using vsftest::kJob;

constexpr wchar_t kXmlFile[] = L"\\Internal Memory\\points.xml";

struct PointT {
    std::string id, code;
    double north, east, height;
};

bool same(double a, double b, double tolerance) { return a == b || std::fabs(a - b) < tolerance; }

std::vector<PointT> storedPoints(const char* job)
{
    std::vector<PointT> points;
    forEachFixedPoint(job, [&points](const FSFixedPointC& point) {
        points.push_back({point.getPointId(), point.getCode(), point.getNorth(), point.getEast(), point.getHeight()});
    });
    return points;
}

void expectPoints(const std::vector<PointT>& got, const std::vector<PointT>& expected, double tolerance = 1e-9)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, expected[i].id) << i;
        EXPECT_EQ(got[i].code, expected[i].code) << i;
        EXPECT_TRUE(same(got[i].north, expected[i].north, tolerance)) << i << " " << got[i].north;
        EXPECT_TRUE(same(got[i].east, expected[i].east, tolerance)) << i << " " << got[i].east;
        EXPECT_TRUE(same(got[i].height, expected[i].height, tolerance)) << i << " " << got[i].height;
    }
}

std::vector<PointT> readPoints(XMLImportC& import)
{
    std::vector<PointT> points;
    for (std::uint32_t i = 0; i < import.getNumOfPoints(); ++i) {
        XMLImportC::PointT point;
        EXPECT_EQ(import.readPoint(i, point), XMLImportC::kStored) << i;
        points.push_back({point.id, point.code, point.north, point.east, point.height});
    }
    return points;
}

std::string document(const std::string& units, const std::string& points)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.1\">"
           "<Units>" + units + "</Units><CgPoints>" + points + "</CgPoints></LandXML>";
}

using LandXmlImportTest = ExportTest;

TEST_F(LandXmlImportTest, ExportedPointsComeBackUnderEveryLengthUnit)
{
    // Two points of one id, an id holding "@" and the id before it, a tab, the bytes of the code page that
    // stand for no character, a height alone and no height.
    const std::vector<PointT> points = {
        {"P1", "K&1", 2000.25, 1000.5, 300.125}, {"P1", "", 2001.0, 1001.0, HUGE_VAL},
        {"H1", "", HUGE_VAL, HUGE_VAL, 12.5},     {"Caf\xE9", "\x80", 6.0, 5.0, 7.0},
        {"A@7", "", 1.0, 2.0, 3.0},              {"A", "", 4.0, 5.0, 6.0},
        {"T\tB \x81\x8D", "C\t\x9D", -9999999.999, 9999999.999, -0.5}};
    for (const PointT& p : points) {
        FSFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(p.id.c_str());
        point.setCode(p.code.c_str());
        point.setNorth(p.north);
        point.setEast(p.east);
        point.setHeight(p.height);
        ASSERT_TRUE(point.store());
    }
    for (const short unit : {0, 1, 2}) {
        ASSERT_EQ(teskSetStatus(status::distanceUnit, unit), 0);
        {
            XMLExportUSBC exporter(kXmlFile, L"JOB1", true);
            int result = 0;
            for (int i = 0; i < 100 && result == 0; ++i) {
                result = exporter.writeNextChunk();
            }
            ASSERT_EQ(result, xml_export_result::kDocumentDone);
        }
        XMLImportUSBDev import;
        ASSERT_EQ(import.parseFile(kXmlFile), 0);
        ASSERT_EQ(import.getNumOfPoints(), points.size());
        // Written with six decimals in the declared unit; what a point lacks stays missing.
        expectPoints(readPoints(import), points, unit == 0 ? 1e-9 : 1e-6);
    }
    XMLImportUSBDev import;
    ASSERT_EQ(import.parseFile(kXmlFile), 0);
    for (std::uint32_t i = 0; i < import.getNumOfPoints(); ++i) {
        EXPECT_EQ(import.storePoint(kEmptyJob, i), 0);
    }
    EXPECT_EQ(import.storePoint(kEmptyJob, import.getNumOfPoints()), 2);
    expectPoints(storedPoints(kEmptyJob), points, 1e-6);
}

TEST_F(LandXmlImportTest, FileDocumentsGiveTheirPoints)
{
    const double usFoot = 1200.0 / 3937.0;
    struct CaseT {
        const char* what;
        std::string text;
        std::vector<PointT> points;
    };
    const CaseT cases[] = {
        {"no unit: metres, the name's suffix dropped", document("", "<CgPoint name=\"P1@3\" desc=\"K\">1000.5 2000.25 100</CgPoint>"),
         {{"P1", "K", 1000.5, 2000.25, 100.0}}},
        // The id is the object id where the name is it or it decorated, else the name before its "@".
        {"the object id of a decorated name", document("", "<CgPoint name=\"A@12\" oID=\"A\">1 2</CgPoint>"),
         {{"A", "", 1.0, 2.0, HUGE_VAL}}},
        {"an object id that holds the @", document("", "<CgPoint name=\"A@7\" oID=\"A@7\">1 2</CgPoint>"),
         {{"A@7", "", 1.0, 2.0, HUGE_VAL}}},
        {"an object id that is no part of the name", document("", "<CgPoint name=\"P9@x\" oID=\"G-17\">1 2</CgPoint>"),
         {{"P9", "", 1.0, 2.0, HUGE_VAL}}},
        {"a name with more after the id", document("", "<CgPoint name=\"A@12b\" oID=\"A\">1 2</CgPoint>"),
         {{"A", "", 1.0, 2.0, HUGE_VAL}}},
        {"a tab written as a reference, and one as it is", document("", "<CgPoint name=\"A&#9;B\tC\">1 2</CgPoint>"),
         {{"A\tB C", "", 1.0, 2.0, HUGE_VAL}}},
        {"no number keeps its place", document("", "<CgPoint name=\"H\">NaN NaN 7</CgPoint>"),
         {{"H", "", HUGE_VAL, HUGE_VAL, 7.0}}},
        {"US survey feet", document("<Imperial linearUnit=\"USSurveyFoot\"/>", "<CgPoint name=\"A\">3937 7874</CgPoint>"),
         {{"A", "", 3937 * usFoot, 7874 * usFoot, HUGE_VAL}}},
        {"foot", document("<Imperial linearUnit=\"foot\"/>", "<CgPoint name=\"A\">10 -20 1</CgPoint>"),
         {{"A", "", 3.048, -6.096, 0.3048}}},
        {"an empty or unknown unit is passed over", document("<Metric linearUnit=\"foot\"/><Metric linearUnit=\"\"/><Metric linearUnit=\"meters\"/>",
                                                             "<CgPoint name=\"A\">1 2 3</CgPoint>"),
         {{"A", "", 0.3048, 0.6096, 0.9144}}},
        // XML doubles: a sign, digits with or without a point, an exponent; only the whole piece is a number.
        {"a leading plus or point is a number", document("", "<CgPoint name=\"A\">+1 .5 -.25E1</CgPoint>"),
         {{"A", "", 1.0, 0.5, -2.5}}},
        {"pieces that are no whole number keep their places", document("", "<CgPoint name=\"A\">1,5 12a 0x10 4</CgPoint>"),
         {{"A", "", HUGE_VAL, HUGE_VAL, HUGE_VAL}}},
        {"an infinity or an exponent alone is no number", document("", "<CgPoint name=\"A\">INF 1e 1E999 7</CgPoint>"),
         {{"A", "", HUGE_VAL, HUGE_VAL, HUGE_VAL}}},
        // The items of an XML list are separated by any white space.
        {"line feeds, tabs and returns separate the values", document("", "<CgPoint name=\"A\">\n\t1\t2\r\n 3\n</CgPoint>"),
         {{"A", "", 1.0, 2.0, 3.0}}},
        {"names are compared whole", document("", "<Cg name=\"X\">1 2</Cg><CgPointX name=\"Y\">1 2</CgPointX>"), {}},
        {"text split by a comment is gathered", document("", "<CgPoint name=\"A\">1 <!-- c -->2 3</CgPoint>"),
         {{"A", "", 1.0, 2.0, 3.0}}},
        {"UTF-8 outside the code page", document("", "<CgPoint name=\"\xE2\x82\xAC\xE4\xB8\x80\">1 2</CgPoint>"),
         {{"\x80?", "", 1.0, 2.0, HUGE_VAL}}},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.what);
        XMLImportUSBDev import;
        ASSERT_EQ(import.parseText(c.text), 0);
        expectPoints(readPoints(import), c.points);
    }
}

// Documents that Python's standard XML writers make: ElementTree indented with tabs and line breaks, and
// minidom's pretty form, with the values of the points split by tabs and line breaks as such writers lay
// out lists, and numbers with a plus or a point first. Each is checked against the LandXML schema.
TEST_F(LandXmlImportTest, DocumentsOfAnOutsideWriterGiveTheirPoints)
{
    const char* python = "/usr/bin/python3";
    if (!std::filesystem::exists(python)) {
        GTEST_SKIP() << python << " is missing: the documents of an outside writer cannot be made";
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("landxml-writers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "write.py";
    std::ofstream(script) << R"(import sys
import xml.etree.ElementTree as ET
from xml.dom import minidom
NS = "http://www.landxml.org/schema/LandXML-1.1"
POINTS = [("P1", "\n\t\t\t1000.5\n\t\t\t2000.25\n\t\t\t30\n\t\t"), ("P2", "+1000\t2000\t+30"),
          ("P3", ".5 -.25 1E2"), ("P4", "\n1000\r\n2000\n")]
UNITS = {"areaUnit": "squareMeter", "linearUnit": "meter", "volumeUnit": "cubicMeter",
         "temperatureUnit": "celsius", "pressureUnit": "HPA"}
FRAME = {"date": "2026-01-02", "time": "10:00:00", "version": "1.1"}
ET.register_namespace("", NS)
root = ET.Element("{%s}LandXML" % NS, FRAME)
ET.SubElement(ET.SubElement(root, "{%s}Units" % NS), "{%s}Metric" % NS, UNITS)
points = ET.SubElement(root, "{%s}CgPoints" % NS)
for name, text in POINTS:
    ET.SubElement(points, "{%s}CgPoint" % NS, {"name": name}).text = text
ET.indent(root, space="\t")
ET.ElementTree(root).write(sys.argv[1] + "/etree.xml", encoding="UTF-8", xml_declaration=True)
document = minidom.getDOMImplementation().createDocument(NS, "LandXML", None)
top = document.documentElement
top.setAttribute("xmlns", NS)
for key, value in FRAME.items():
    top.setAttribute(key, value)
metric = top.appendChild(document.createElement("Units")).appendChild(document.createElement("Metric"))
for key, value in UNITS.items():
    metric.setAttribute(key, value)
group = top.appendChild(document.createElement("CgPoints"))
for name, text in POINTS:
    point = group.appendChild(document.createElement("CgPoint"))
    point.setAttribute("name", name)
    point.appendChild(document.createTextNode(text))
with open(sys.argv[1] + "/minidom.xml", "w", encoding="utf-8") as out:
    out.write(document.toprettyxml(indent="\t", newl="\n"))
)";
    ASSERT_EQ(std::system((std::string(python) + " " + script.string() + " " + folder.string()).c_str()), 0);
    const std::filesystem::path schema = "/work/shared/schemas/LandXML-1.1.xsd";
    for (const char* name : {"etree.xml", "minidom.xml"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path written = folder / name;
        if (std::filesystem::exists(schema)) {
            EXPECT_EQ(std::system(("xmllint --noout --schema " + schema.string() + " " + written.string() +
                                   " >/dev/null 2>&1").c_str()),
                      0);
        } else {
            std::printf("%s is missing: %s is not checked against the schema\n", schema.c_str(), name);
        }
        std::ifstream in(written, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(platform::FileSystem::writeFile(kXmlFile, text));
        XMLImportUSBDev import;
        ASSERT_EQ(import.parseFile(kXmlFile), 0);
        expectPoints(readPoints(import), {{"P1", "", 1000.5, 2000.25, 30.0},
                                          {"P2", "", 1000.0, 2000.0, 30.0},
                                          {"P3", "", 0.5, -0.25, 100.0},
                                          {"P4", "", 1000.0, 2000.0, HUGE_VAL}});
    }
    platform::FileSystem::deleteFile(kXmlFile);
    std::filesystem::remove_all(folder);
}

TEST_F(LandXmlImportTest, UnreadableDocumentsKeepNothing)
{
    const std::string cases[] = {
        document("", "<CgPoint name=\"A\">1 2</CgPoint>") + "<broken",
        "<?xml version=\"1.0\"?><!DOCTYPE LandXML [<!ENTITY a \"aaaa\">]><LandXML><CgPoints><CgPoint "
        "name=\"&a;\">1 2</CgPoint></CgPoints></LandXML>",
        "<?xml version=\"1.0\"?><!DOCTYPE LandXML SYSTEM \"file:///etc/passwd\"><LandXML/>",
    };
    for (const std::string& text : cases) {
        XMLImportUSBDev import;
        EXPECT_EQ(import.parseText(text), XMLImportC::kParseError) << text;
        EXPECT_EQ(import.getNumOfPoints(), 0) << text;
    }
    XMLImportUSBDev missing;
    EXPECT_EQ(missing.parseFile(L"\\Internal Memory\\none.xml"), XMLImportC::kParseError);
    // A point without coordinates is passed over.
    XMLImportUSBDev empty;
    ASSERT_EQ(empty.parseText(document("", "<CgPoint name=\"A\"></CgPoint>")), 0);
    EXPECT_EQ(empty.storePoint(kEmptyJob, 0), 2);
}

// Files beyond the reader's limits, made here, are refused as such after a
// bounded part of them was read; files just within them, and large plain
// files, are read whole.
TEST_F(LandXmlImportTest, FilesBeyondTheReadersLimitsAreRefusedAsSuch)
{
    const std::string head = "<?xml version=\"1.0\"?><LandXML><CgPoints>";
    const std::string tail = "</CgPoints></LandXML>";
    const auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "<a>";
        }
        for (int i = 0; i < depth; ++i) {
            text += "</a>";
        }
        return text;
    };
    // A file written in pieces: the head, count copies of the piece, the tail.
    const auto write = [](const std::string& start, const std::string& piece, std::size_t count,
                          const std::string& end) {
        const auto host = platform::FileSystem::toHostPath(kXmlFile);
        ASSERT_TRUE(host);
        std::FILE* file = std::fopen(host->c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(start.data(), 1, start.size(), file);
        for (std::size_t i = 0; i < count; ++i) {
            std::fwrite(piece.data(), 1, piece.size(), file);
        }
        std::fwrite(end.data(), 1, end.size(), file);
        std::fclose(file);
    };
    const std::string kilobyte(1024, 'x');
    struct CaseT {
        const char* what;
        std::string start, piece;
        std::size_t count;
        std::string end;
        int result;
        std::uint32_t points;
    };
    const CaseT cases[] = {
        {"an attribute of 100 MB", head + "<CgPoint name=\"", kilobyte, 100 * 1024, "\">1 2 3</CgPoint>" + tail,
         XMLImportC::kBeyondLimits, 0},
        {"an attribute one byte too long", head + "<CgPoint name=\"x", kilobyte, SaxReaderC::kMaxAttributeBytes / 1024,
         "\">1 2 3</CgPoint>" + tail, XMLImportC::kBeyondLimits, 0},
        {"an attribute at the limit", head + "<CgPoint name=\"", kilobyte, SaxReaderC::kMaxAttributeBytes / 1024,
         "\">1 2 3</CgPoint>" + tail, 0, 1},
        {"a start tag of many attributes", head + "<CgPoint", " a" + kilobyte + "=\"1\"", 1200, ">1 2</CgPoint>" + tail,
         XMLImportC::kBeyondLimits, 0},
        {"2 000 000 elements never closed", head, "<CgPoint>", 2000000, "", XMLImportC::kBeyondLimits, 0},
        {"elements nested one too deep", head, nested(SaxReaderC::kMaxDepth - 1), 1, tail, XMLImportC::kBeyondLimits, 0},
        {"elements nested to the limit", head, nested(SaxReaderC::kMaxDepth - 2), 1, "<CgPoint name=\"A\">1 2</CgPoint>" + tail,
         0, 1},
        {"a point's text of 5 MB", head + "<CgPoint name=\"A\">1 2 3 ", kilobyte, 5 * 1024, "</CgPoint>" + tail,
         XMLImportC::kBeyondLimits, 0},
        {"a comment of 2 MB", head + "<!--", kilobyte, 2 * 1024, "-->" + tail, XMLImportC::kBeyondLimits, 0},
        {"many short comments", head, "<!-- " + kilobyte + " -->", 4 * 1024, tail, 0, 0},
        {"points over many blocks", head, "<CgPoint name=\"P\">1000.5 2000.25 100</CgPoint>\n", 100000, tail, 0,
         100000},
        {"broken after many blocks", head, "<CgPoint name=\"P\">1 2 3</CgPoint>\n", 100000, "</Cg", XMLImportC::kParseError,
         0},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.start, c.piece, c.count, c.end);
        XMLImportUSBDev import;
        EXPECT_EQ(import.parseFile(kXmlFile), c.result);
        EXPECT_EQ(import.getNumOfPoints(), c.points);
    }
    platform::FileSystem::deleteFile(kXmlFile);
}

// A document of more points than a 16-bit count holds: every one is counted and the last one stored.
TEST_F(LandXmlImportTest, ADocumentOfMoreThan65535PointsKeepsThemAll)
{
    constexpr std::uint32_t kPoints = 70000;
    std::string points;
    points.reserve(kPoints * 40);
    for (std::uint32_t i = 0; i < kPoints; ++i) {
        points += "<CgPoint name=\"P" + std::to_string(i) + "\">1 2 3</CgPoint>";
    }
    XMLImportUSBDev import;
    ASSERT_EQ(import.parseText(document("", points)), 0);
    EXPECT_EQ(import.getNumOfPoints(), kPoints);
    EXPECT_EQ(import.storePoint(kEmptyJob, kPoints - 1), 0);
    EXPECT_EQ(import.storePoint(kEmptyJob, kPoints), 2);
    XMLImportC::PointT last;
    ASSERT_EQ(import.readPoint(kPoints - 1, last), XMLImportC::kStored);
    EXPECT_EQ(last.id, "P69999");
}

// A file's points are read again from the file as they are stored: asked for in any order they are those
// of the file checked, and a file that is no longer the one checked (changed in place, cut, gone) is
// refused at the latest with its last point, so that the caller takes back what it stored.
TEST_F(LandXmlImportTest, AFileIsReadAgainAsItWasChecked)
{
    const std::string text = document("<Imperial linearUnit=\"foot\"/>", "<CgPoint name=\"A\">10 20 30</CgPoint>"
                                      "<CgPoint name=\"B\">1 2</CgPoint><CgPoint name=\"C\">5 6 7</CgPoint>");
    ASSERT_TRUE(platform::FileSystem::writeFile(kXmlFile, text));
    XMLImportUSBDev import;
    ASSERT_EQ(import.parseFile(kXmlFile), 0);
    ASSERT_EQ(import.getNumOfPoints(), 3u);
    // The second reading starts anew for a point before the last one asked for, in the unit of the document.
    const std::vector<std::pair<std::uint32_t, PointT>> asked = {
        {2, {"C", "", 1.524, 1.8288, 2.1336}}, {0, {"A", "", 3.048, 6.096, 9.144}},
        {1, {"B", "", 0.3048, 0.6096, HUGE_VAL}}, {2, {"C", "", 1.524, 1.8288, 2.1336}}};
    for (const auto& [index, expected] : asked) {
        XMLImportC::PointT point;
        ASSERT_EQ(import.readPoint(index, point), XMLImportC::kStored) << index;
        expectPoints({{point.id, point.code, point.north, point.east, point.height}}, {expected}, 1e-9);
    }

    std::string changed = text;
    changed.replace(changed.find("5 6 7"), 5, "5 6 8");
    // The second point, its 31 bytes made a comment of as many.
    std::string commented = text;
    commented.replace(commented.find("<CgPoint name=\"B\">"), 31, "<!--" + std::string(24, ' ') + "-->");
    const struct {
        const char* what;
        std::optional<std::string> file;  // none: the file is gone
        std::size_t storedBeforeRefusal;
    } cases[] = {
        {"the last point changed in place", changed, 2},
        {"a point made a comment", commented, 2},
        {"cut short", text.substr(0, text.size() - 1), 0},
        {"gone", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(platform::FileSystem::writeFile(kXmlFile, text));
        XMLImportUSBDev checked;
        ASSERT_EQ(checked.parseFile(kXmlFile), 0);
        if (c.file) {
            ASSERT_TRUE(platform::FileSystem::writeFile(kXmlFile, *c.file));
        } else {
            ASSERT_TRUE(platform::FileSystem::deleteFile(kXmlFile));
        }
        for (std::uint32_t i = 0; i < checked.getNumOfPoints(); ++i) {
            EXPECT_EQ(checked.storePoint(kEmptyJob, i), i < c.storedBeforeRefusal ? XMLImportC::kStored
                                                                                : XMLImportC::kParseError)
                << i;
        }
        EXPECT_EQ(storedPoints(kEmptyJob).size(), c.storedBeforeRefusal);
        FSJobC::deleteFixedPointsByName(kEmptyJob);
    }
    platform::FileSystem::deleteFile(kXmlFile);
}

// Lines as a peer sends them, without their line ends: the points come only from a document that the
// parser reads as well formed to its end, in the units it gives and with its entities and characters.
TEST_F(LandXmlImportTest, SerialLinesGiveThePointsOfAWellFormedDocumentOnly)
{
    const std::vector<std::string> lines = {
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.1\">",
        "<Units>",
        "<Imperial linearUnit=\"foot\" angularUnit=\"grads\"/>",
        "</Units>",
        "<CgPoints>",
        "  <CgPoint name=\"P1@7\" desc=\"A&amp;B\">10 20 30</CgPoint>",
        // Broken off after the name: the tag goes on in the next line.
        "<CgPoint name=\"Caf\xC3\xA9\"",
        " desc=\"K\">1 2</CgPoint>",
        "</CgPoints>",
        "</LandXML>",
    };
    XMLImportSerial import;
    for (const std::string& line : lines) {
        EXPECT_EQ(import.addLine(line.c_str()), 0) << line;
    }
    EXPECT_EQ(import.getNumOfPoints(), 2u) << "read, not stored yet";
    EXPECT_TRUE(storedPoints(kEmptyJob).empty());
    ASSERT_EQ(import.finish(), 0);
    for (std::uint32_t i = 0; i < import.getNumOfPoints(); ++i) {
        EXPECT_EQ(import.storePoint(kEmptyJob, i), 0);
    }
    expectPoints(storedPoints(kEmptyJob), {{"P1", "A&B", 3.048, 6.096, 9.144},
                                           {"Caf\xE9", "K", 0.3048, 0.6096, HUGE_VAL}});

    // Damage of every kind: the answer at the line that shows it, or at the end; no point is kept.
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::size_t firstRefused; // the line whose answer is 26, or the count: none before the end
    } broken[] = {
        {"a mismatched end tag",
         {"<LandXML>", "<CgPoints>", "<CgPoint name=\"A\">1 2</CgPoint>", "<CgPoint name=\"B\">3 4</CgPoints>",
          "</LandXML>"},
         3},
        {"cut short", {"<LandXML>", "<CgPoints>", "<CgPoint name=\"A\">1 2</CgPoint>"}, 3},
        {"text before the document", {"points:", "<LandXML/>"}, 0},
        {"a second document element", {"<LandXML/>", "<LandXML/>"}, 1},
        {"an entity declaration",
         {"<?xml version=\"1.0\"?>", "<!DOCTYPE LandXML [<!ENTITY a \"aaaa\">]>", "<LandXML/>"}, 1},
    };
    for (const auto& c : broken) {
        SCOPED_TRACE(c.what);
        XMLImportSerial serial;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(serial.addLine(c.lines[i].c_str()), i < c.firstRefused ? 0 : XMLImportC::kParseError) << i;
        }
        EXPECT_EQ(serial.finish(), XMLImportC::kParseError);
        EXPECT_EQ(serial.getNumOfPoints(), 0u);
    }
}

} // namespace
} // namespace exporttest
