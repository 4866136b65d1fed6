// Delimited point files: the export's lines for each column set and
// delimiter, and one table of import lines through the duplicate choices.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "ExportTestSupport.h"
#include "formats/ascii/AsciiExportC.h"
#include "formats/ascii/AsciiImportC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "services/StatusIds.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;
using vsftest::kJob;

// Carries points from a job through the delimited exporter into a file and compares its bytes,
// then reads lines through the importer into a second job and compares the points found there. The
// exporter's columns, delimiter and header come from status values, set before it is created; the
// importer takes its own from a definition. An export goes on step by step while its result is 0.
// The fixture stores points, runs a whole export and prints a job as one string.
constexpr wchar_t kAsciiFile[] = L"\\Internal Memory\\points.txt";

class AsciiPointFileTest : public ExportTest {
protected:
    // A failed store ends only this helper: the test is marked as failed, but the caller goes on.
    // HUGE_VAL as height stands for a point without one.
    static void storePoint(const char* job, const char* id, double east, double north, double height)
    {
        FSFixedPointC point;
        point.setJobName(job);
        point.setPointId(id);
        point.setEast(east);
        point.setNorth(north);
        point.setHeight(height);
        ASSERT_TRUE(point.store());
    }
    // The inner scope ends the exporter before the file is read, so whatever its destructor does
    // to the file is done by then. The limit of 100 steps keeps an export that never finishes from
    // hanging the test.
    static std::string exportPoints()
    {
        {
            ACI::AsciiExportC exporter(kAsciiFile, L"JOB1", 1);
            int result = 0;
            for (int i = 0; i < 100 && result == 0; ++i) {
                result = exporter.exportStep();
            }
            EXPECT_EQ(result, ACI::AsciiExportC::kFinished);
        }
        const auto bytes = platform::FileSystem::readFile(kAsciiFile);
        return bytes ? *bytes : "(no file)";
    }
    // Gives "id east north height;" for each point in the order of the iteration. %g drops
    // trailing zeros, so 100.0 prints as 100, and a height of HUGE_VAL prints as -1.
    static std::string pointsOf(const char* job)
    {
        std::string text;
        forEachFixedPoint(job, [&text](const FSFixedPointC& point) {
            char line[128];
            std::snprintf(line, sizeof line, "%s %g %g %g;", point.getPointId(), point.getEast(), point.getNorth(),
                          point.getHeight() == HUGE_VAL ? -1.0 : point.getHeight());
            text += line;
        });
        return text;
    }
};

TEST_F(AsciiPointFileTest, ExportWritesTheChosenColumns)
{
    storePoint(kJob, "P1", 100.0, 200.0, 10.0);
    storePoint(kJob, "P2", 1.5, 2.25, HUGE_VAL);
    struct CaseT {
        const char* file;
        short header, delimiter, user;
        std::vector<short> columns;
    };
    // Column codes 1 to 4 are the point id, east, north and height, and 0 leaves a column unused:
    // {0, 1, 3, 2, 0, 0} starts with an unused column and puts north before east.
    const CaseT cases[] = {
        {"ascii/comma_header.txt", 1, 0, 0, {1, 2, 3, 4, 0, 0}},
        {"ascii/comma_first_unused.txt", 0, 0, 0, {0, 1, 3, 2, 0, 0}},
        {"ascii/tab_code_info.txt", 1, 2, 0, {1, 5, 6, 0, 0, 0}},
        {"ascii/semicolon.txt", 0, 3, 0, {4, 1, 0, 0, 0, 0}},
        {"ascii/user_bar.txt", 1, 4, '|', {1, 2, 3, 4, 0, 0}},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(teskSetStatus(status::asciiExportHeader, c.header), 0);
        // The codes are 0 for comma, 1 for blank, 2 for tab, 3 for semicolon and 4 for the
        // character held in the user delimiter.
        ASSERT_EQ(teskSetStatus(status::asciiDelimiter, c.delimiter), 0);
        ASSERT_EQ(teskSetStatus(status::asciiExportUserDelimiter, c.user), 0);
        for (std::size_t i = 0; i < 6; ++i) {
            ASSERT_EQ(teskSetStatus(static_cast<unsigned short>(status::asciiColumn1 + i), c.columns[i]), 0);
        }
        expectGolden(exportPoints(), c.file);
    }
}

TEST_F(AsciiPointFileTest, ExportOfAnEmptyJobWritesOnlyTheHeader)
{
    ASSERT_EQ(teskSetStatus(status::asciiExportHeader, 1), 0);
    ACI::AsciiExportC exporter(kAsciiFile, L"EMPTY", 1);
    // An empty job still takes one step with the result 0 before the next one reports the end.
    EXPECT_EQ(exporter.exportStep(), 0);
    EXPECT_EQ(exporter.exportStep(), ACI::AsciiExportC::kFinished);
}

// The additional height and the description come from extended points
// only: a plain point between two extended ones leaves both fields empty.
TEST_F(AsciiPointFileTest, ExtendedColumnsStayEmptyForAPlainPointBetweenExtendedOnes)
{
    services.extendedPoints = true;
    const auto storeExtended = [](const char* id, double additionalHeight, const char* description) {
        FSUgtFixedPointC point;
        point.setJobName(kJob);
        point.setPointId(id);
        point.setEast(1.0);
        point.setNorth(2.0);
        point.setHeight(3.0);
        point.setUgtHeight(additionalHeight);
        point.setDescription(description);
        ASSERT_TRUE(point.store());
    };
    storeExtended("U1", 1.5, "PILLAR");
    storePoint(kJob, "P2", 1.0, 2.0, 3.0);
    storeExtended("U3", 0.25, "NAIL");
    ASSERT_EQ(teskSetStatus(status::asciiExportHeader, 0), 0);
    ASSERT_EQ(teskSetStatus(status::asciiDelimiter, 0), 0);
    // Codes 7 and 8 are the additional height and the description.
    const short columns[8] = {1, 7, 8, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(teskSetStatus(static_cast<unsigned short>(status::asciiColumn1 + i), columns[i]), 0);
    }
    // P2 keeps both its commas, so each line has three fields; if the values of U1 were carried
    // over, it would read "P2,1.5000,PILLAR".
    EXPECT_EQ(exportPoints(), "U1,1.5000,PILLAR\r\nP2,,\r\nU3,0.2500,NAIL\r\n");
}

// A point whose line the import of the same definition would read otherwise
// is left out and counted; every line written comes back as the point it was.
TEST_F(AsciiPointFileTest, APointWhoseLineWouldReadBackOtherwiseIsLeftOut)
{
    struct CaseT {
        const char* what;
        short delimiter;
        const char* id;
        double height;
        bool written;
    };
    // With blanks as delimiter the id "A B" would give "A B 4.0000 5.0000 1.0000", five fields of
    // which the import would take "A" as id and "B" as east. A missing height leaves an empty
    // fourth field after the last comma, but between blanks nothing is left there to count as a
    // field.
    const CaseT cases[] = {
        {"an id with the comma", 0, "A,B", 1.0, false},
        {"the same id between semicolons", 3, "A,B", 1.0, true},
        {"an id with the semicolon", 3, "A;B", 1.0, false},
        {"an id with a blank between commas", 0, "A B", 1.0, true},
        {"an id with a blank between blanks", 1, "A B", 1.0, false},
        {"a leading blank, which the import drops", 0, " A", 1.0, false},
        {"a leading tab", 0, "\tA", 1.0, false},
        {"a lone minus, which the import refuses", 0, "-", 1.0, false},
        {"a minus within", 0, "A-1", 1.0, true},
        {"no height between commas", 0, "N1", HUGE_VAL, true},
        {"no height between blanks, a field the import would miss", 1, "N1", HUGE_VAL, false},
        {"a line end", 0, "A\nB", 1.0, false},
        // A double quote anywhere: the import reads no quoting, and an RFC 4180 reader does.
        {"a quote first", 0, "\"X", 1.0, false},
        {"a quote last", 0, "Z\"", 1.0, false},
        {"an id in quotes", 0, "\"Q\"", 1.0, false},
        {"a quote between blanks", 1, "A\"B", 1.0, false},
    };
    ASSERT_EQ(teskSetStatus(status::asciiExportHeader, 0), 0);
    for (std::size_t i = 0; i < 8; ++i) {
        const short columns[8] = {1, 2, 3, 4, 0, 0, 0, 0};
        ASSERT_EQ(teskSetStatus(static_cast<unsigned short>(status::asciiColumn1 + i), columns[i]), 0);
    }
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.what);
        // Both jobs and the file start empty in each case; a P1 left from the case before would be
        // a duplicate for the import.
        FSJobC::deleteFixedPointsByName(kJob);
        FSJobC::deleteFixedPointsByName(kEmptyJob);
        platform::FileSystem::deleteFile(kAsciiFile);
        ASSERT_EQ(teskSetStatus(status::asciiDelimiter, c.delimiter), 0);
        storePoint(kJob, "P1", 1.0, 2.0, 3.0);
        storePoint(kJob, c.id, 4.0, 5.0, c.height);
        std::uint32_t leftOut = 0;
        {
            ACI::AsciiExportC exporter(kAsciiFile, L"JOB1", 1);
            int result = 0;
            for (int n = 0; n < 10 && result == 0; ++n) {
                result = exporter.exportStep();
            }
            // The count belongs to the exporter and has to be fetched before the scope ends it.
            leftOut = exporter.getNumOfLeftOut();
        }
        EXPECT_EQ(leftOut, c.written ? 0u : 1u);
        // Read back through the import of the same delimiter and columns.
        ACI::AsciiImportDefC definition;
        definition.jobName = kEmptyJob;
        // The export works from the status code and the import from a character, so the code is
        // translated to keep both on the same delimiter.
        definition.delimiter = ACI::delimiterOfCode(c.delimiter, ',', ',');
        definition.columns = {1, 2, 3, 4};
        std::unique_ptr<ACI::AsciiImportC> import(ACI::AsciiImportC::create(definition));
        const auto bytes = platform::FileSystem::readFile(kAsciiFile);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(import->importText(std::wstring(bytes->begin(), bytes->end())), 0) << *bytes;
        char line[64];
        std::snprintf(line, sizeof line, "%s 4 5 %g;", c.id, c.height == HUGE_VAL ? -1.0 : c.height);
        EXPECT_EQ(pointsOf(kEmptyJob), std::string("P1 1 2 3;") + (c.written ? line : "")) << *bytes;
    }
}

// A delimiter of the surveyor's own that a number can hold splits that number
// on reading: its point is left out and counted, whatever the point's texts.
TEST_F(AsciiPointFileTest, APointWhoseNumberHoldsTheUserDelimiterIsLeftOut)
{
    storePoint(kJob, "A", 1.0, 2.0, 3.0);
    storePoint(kJob, "B", 7.0, 2.0, 3.0);
    struct CaseT {
        char user;
        std::uint32_t leftOut;
        const char* file;
    };
    // With '7' the line of A is its id and three numbers with a 7 between them, while B has 7.0000
    // as its east and is left out. The decimal point stands in every number, so '.' leaves out
    // both points and the file has no bytes; 'x' occurs in neither.
    const CaseT cases[] = {
        {'7', 1, "A71.000072.000073.0000\r\n"},
        {'.', 2, ""},
        {'x', 0, "Ax1.0000x2.0000x3.0000\r\nBx7.0000x2.0000x3.0000\r\n"},
    };
    ASSERT_EQ(teskSetStatus(status::asciiExportHeader, 0), 0);
    ASSERT_EQ(teskSetStatus(status::asciiDelimiter, 4), 0);
    for (std::size_t i = 0; i < 8; ++i) {
        const short columns[8] = {1, 2, 3, 4, 0, 0, 0, 0};
        ASSERT_EQ(teskSetStatus(static_cast<unsigned short>(status::asciiColumn1 + i), columns[i]), 0);
    }
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.user);
        platform::FileSystem::deleteFile(kAsciiFile);
        ASSERT_EQ(teskSetStatus(status::asciiExportUserDelimiter, c.user), 0);
        std::uint32_t leftOut = 0;
        {
            ACI::AsciiExportC exporter(kAsciiFile, L"JOB1", 1);
            for (int n = 0; n < 10 && exporter.exportStep() == 0; ++n) {
            }
            leftOut = exporter.getNumOfLeftOut();
        }
        EXPECT_EQ(leftOut, c.leftOut);
        const auto bytes = platform::FileSystem::readFile(kAsciiFile);
        // Here a missing file and an empty one count as the same, unlike in exportPoints.
        EXPECT_EQ(bytes.value_or(""), c.file);
    }
}

// The export read by Python's csv module, strict about its quoting: one row for each point written, with
// its fields as the job holds them; the points whose ids hold a double quote are left out and counted.
TEST_F(AsciiPointFileTest, AnRfc4180ReaderReadsEveryLineAsItWasWritten)
{
    const char* python = "/usr/bin/python3";
    if (!std::filesystem::exists(python)) {
        GTEST_SKIP() << python << " is missing: the file cannot be read by an outside reader";
    }
    ASSERT_EQ(teskSetStatus(status::asciiExportHeader, 1), 0);
    ASSERT_EQ(teskSetStatus(status::asciiDelimiter, 0), 0);
    for (std::size_t i = 0; i < 8; ++i) {
        const short columns[8] = {1, 2, 3, 4, 0, 0, 0, 0};
        ASSERT_EQ(teskSetStatus(static_cast<unsigned short>(status::asciiColumn1 + i), columns[i]), 0);
    }
    // Three of the six ids hold a double quote, at the start, at the end or at both, which gives
    // the count of 3 below. The single quote in K'1 is plain text to the csv reader, and "A B" has
    // no height, so its row ends in an empty field.
    const struct {
        const char* id;
        double east, north, height;
    } points[] = {{"\"X", 1.0, 2.0, 3.0}, {"P1", 100.0, 200.5, 10.25}, {"Z\"", 4.0, 5.0, 6.0},
                  {"\"Q\"", 7.0, 8.0, 9.0}, {"A B", -1.5, 2.0, HUGE_VAL}, {"K'1", 0.0, 0.125, -0.5}};
    for (const auto& p : points) {
        storePoint(kJob, p.id, p.east, p.north, p.height);
    }
    std::uint32_t leftOut = 0;
    {
        ACI::AsciiExportC exporter(kAsciiFile, L"JOB1", 1);
        for (int n = 0; n < 20 && exporter.exportStep() == ACI::AsciiExportC::kStepDone; ++n) {
        }
        leftOut = exporter.getNumOfLeftOut();
    }
    EXPECT_EQ(leftOut, 3u);
    const auto host = platform::FileSystem::toHostPath(kAsciiFile);
    ASSERT_TRUE(host);
    // Each row as its fields joined by "|", a row to a line.
    const std::string command = std::string(python) +
                                " -c 'import csv,sys\nfor row in csv.reader(open(sys.argv[1], newline=\"\"), "
                                "strict=True): print(\"|\".join(row))' \"" +
                                host->string() + "\"";
    // The command goes through the shell: single quotes hold the script together and double quotes
    // the path, which may contain blanks.
    std::FILE* reader = ::popen(command.c_str(), "r");
    ASSERT_NE(reader, nullptr);
    std::string rows;
    char piece[256];
    while (std::fgets(piece, sizeof piece, reader) != nullptr) {
        rows += piece;
    }
    // The exit status is known only after pclose; an exception in the script, such as a quoting
    // error under strict, makes it nonzero.
    EXPECT_EQ(::pclose(reader), 0) << rows;
    EXPECT_EQ(rows, "PtID|East|North|Height\n"
                    "P1|100.0000|200.5000|10.2500\n"
                    "A B|-1.5000|2.0000|\n"
                    "K'1|0.0000|0.1250|-0.5000\n");
}

TEST_F(AsciiPointFileTest, ImportLinesThroughTheDuplicateChoices)
{
    ACI::AsciiImportDefC definition;
    definition.jobName = kEmptyJob;
    definition.headerLines = 1;
    definition.columns = {1, 2, 3, 4};
    std::unique_ptr<ACI::AsciiImportC> import(ACI::AsciiImportC::create(definition));
    struct LineT {
        const wchar_t* line;
        std::int32_t mode;
        int result;
        std::int32_t modeAfter;
        const char* id;
    };
    // Result 0 is a stored point, 20 a line passed over, 2 a refused line and 24 a duplicate left
    // to the caller, with its id handed back. For a duplicate, modes 2 and 3 replace the point, 4
    // and 5 keep the old one, and 6 and 7 store the new one under another id. Modes 2, 4 and 6
    // serve one duplicate and fall back to 1, while 3, 5 and 7 stay.
    const LineT lines[] = {
        {L"PtID,East,North,Height\r\n", 1, 20, 1, ""},
        {L"\r\n", 1, 20, 1, ""},
        {L"P1,100.5,200.25,10\r\n", 1, 0, 1, ""},
        {L"A,1,2,3\n", 1, 0, 1, ""},
        {L"A*,1,2,3\n", 1, 0, 1, ""},  // "*" is no wildcard: a new id
        {L"P1,1,1,1\n", 1, 24, 1, "P1"},
        {L"P1,1,1,1\n", 2, 0, 1, ""},
        {L"A,5,5,5\n", 3, 0, 3, ""},
        {L"P1,9,9,9\n", 4, 20, 1, ""},
        {L"P1,9,9,9\n", 5, 20, 5, ""},
        {L"A,7,7,7\n", 6, 0, 1, ""},
        {L"A,8,8,8\n", 7, 0, 7, ""},
        {L"ABCDEFGHIJKLMNOP,1,1,1\n", 0, 0, 0, ""},
        {L"ABCDEFGHIJKLMNOP,2,2,2\n", 6, 0, 1, ""},
        {L"Q,1,2", 1, 2, 1, ""},           // three fields for four columns
        {L"Q,1,2,-\n", 1, 2, 1, ""},
        {L"Q,1,2,1,5\n", 1, 0, 1, ""},     // the fifth field is beyond the columns
        {L"R,1.5x,2,3\n", 1, 2, 1, ""},
        {L"S,1,2,3", 1, 0, 1, ""},         // the last line without its end
    };
    for (const LineT& line : lines) {
        std::int32_t mode = line.mode;
        char id[17] = {};
        EXPECT_EQ(import->importLine(line.line, mode, id), line.result) << std::wstring(line.line).size();
        EXPECT_EQ(mode, line.modeAfter);
        EXPECT_STREQ(id, line.id);
    }
    // A replaced point moves to the end: A* was stored after P1 and A but leads the list, as both
    // were replaced later. A new id keeps to 16 characters, so ABCDEFGHIJKLMNOP loses its last two
    // letters to "_1".
    EXPECT_EQ(pointsOf(kEmptyJob), "A* 1 2 3;P1 1 1 1;A 5 5 5;A_1 7 7 7;A_2 8 8 8;ABCDEFGHIJKLMNOP 1 1 1;"
                                   "ABCDEFGHIJKLMN_1 2 2 2;Q 1 2 1;S 1 2 3;");
}

TEST_F(AsciiPointFileTest, BlankDelimitedLinesAndLongLines)
{
    ACI::AsciiImportDefC definition;
    definition.jobName = kEmptyJob;
    definition.delimiter = ' ';
    definition.columns = {1, 2, 3, 4};
    std::unique_ptr<ACI::AsciiImportC> import(ACI::AsciiImportC::create(definition));
    std::int32_t mode = 0;
    // Blanks at the start are dropped and a run of them counts as one delimiter, so this line has
    // four fields. The id buffer may be null when the caller does not want it.
    EXPECT_EQ(import->importLine(L"  P1   100 200 10\n", mode, nullptr), 0);
    EXPECT_EQ(import->importLine(std::wstring(1024, L'1'), mode, nullptr), 2);
    // P4 has two fields for four columns and is not stored, yet the text as a whole still gives 0.
    EXPECT_EQ(import->importText(L"P2 1 2 3\nP3 4 5 6\nP4 7"), 0);
    EXPECT_EQ(pointsOf(kEmptyJob), "P1 100 200 10;P2 1 2 3;P3 4 5 6;");
}

} // namespace
} // namespace exporttest
