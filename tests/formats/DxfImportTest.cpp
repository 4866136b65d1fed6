// DXF points read into fixed points: hand-written drawings in the forms CAD
// tools write (R12 groups, R2000 handles and subclass markers, comments,
// block definitions, inserts with attributes) and drawings written by a CAD
// library in three versions, from a file and as serial lines.
#include "formats/dxf/DxfImportC.h"

#include <cmath>
#include <cstring>

#include "ExportTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"

namespace exporttest {
namespace {

using vsftest::kEmptyJob;

// Group code and value pairs, one per line, joined with the line end.
std::string drawing(const std::vector<std::pair<int, std::string>>& groups, const char* end = "\n")
{
    std::string text;
    for (const auto& [code, value] : groups) {
        // Code and value each take a line, and the last value gets its line end too: {8, "Pegs"}
        // becomes "8\nPegs\n". The test of a last line without its end cuts exactly one such end
        // off.
        text += std::to_string(code) + end + value + end;
    }
    return text;
}

// Several groups here must leave no point: the coordinates of $INSBASE, the POINT at 99/99 inside
// the block definition, and the CIRCLE. The first POINT's height of -999.9999 has to read as no
// height. In each ATTRIB the value (1) comes before its tag (2), so the importer must hold the
// value until it knows the tag. The three LINEs share corners: six ends, four different points.
const std::vector<std::pair<int, std::string>> kR2000 = {
    {999, "made by hand"},
    {0, "SECTION"}, {2, "HEADER"}, {9, "$INSBASE"}, {10, "5.0"}, {20, "5.0"}, {30, "0.0"}, {0, "ENDSEC"},
    {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {5, "2"}, {100, "AcDbSymbolTable"},
    {0, "LAYER"}, {5, "10"}, {100, "AcDbLayerTableRecord"}, {2, "Survey"}, {70, "0"},
    {0, "LAYER"}, {5, "11"}, {2, "Hidden"}, {70, "0"}, {0, "ENDTAB"}, {0, "ENDSEC"},
    {0, "SECTION"}, {2, "BLOCKS"},
    {0, "BLOCK"}, {5, "20"}, {8, "0"}, {2, "MARK"}, {10, "0"}, {20, "0"}, {30, "0"},
    {0, "POINT"}, {8, "0"}, {10, "99"}, {20, "99"}, {0, "ATTDEF"}, {8, "0"}, {1, ""}, {2, "PTNO"}, {3, "No"},
    {0, "ATTDEF"}, {8, "0"}, {1, ""}, {2, "REMARK"}, {0, "ENDBLK"}, {5, "21"}, {8, "0"}, {0, "ENDSEC"},
    {0, "SECTION"}, {2, "ENTITIES"},
    {0, "POINT"}, {5, "30"}, {100, "AcDbEntity"}, {8, "Survey"}, {100, "AcDbPoint"}, {10, "100.5"}, {20, "200.25"},
    {30, "-999.9999"},
    {0, "POINT"}, {5, "31"}, {8, "Hidden"}, {10, "1"}, {20, "2"}, {30, "3"},
    {0, "INSERT"}, {5, "32"}, {8, "Survey"}, {66, "1"}, {2, "MARK"}, {10, "10"}, {20, "20"}, {30, "30"},
    {0, "ATTRIB"}, {8, "Survey"}, {10, "11"}, {20, "21"}, {1, "note"}, {2, "REMARK"},
    {0, "ATTRIB"}, {8, "Survey"}, {10, "11"}, {20, "21"}, {1, "A"}, {2, "PTNO"}, {0, "SEQEND"},
    {0, "INSERT"}, {8, "Other Layer"}, {66, "1"}, {2, "MARK"}, {10, "40"}, {20, "50"},
    {0, "ATTRIB"}, {1, "A"}, {2, "ptno"}, {0, "SEQEND"},
    {0, "LINE"}, {8, "Survey"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"},
    {0, "LINE"}, {8, "Survey"}, {10, "1"}, {20, "0"}, {11, "1"}, {21, "1"},
    {0, "LINE"}, {8, "Survey"}, {10, "1"}, {20, "1"}, {11, "0"}, {21, "1"},
    {0, "CIRCLE"}, {8, "Survey"}, {10, "7"}, {20, "7"}, {40, "1"},
    {0, "ENDSEC"}, {0, "EOF"}};

// Points come in stored order, so comparing this text also checks the order in which the importer
// stored them.
std::string pointsOf(const char* job)
{
    std::string text;
    forEachFixedPoint(job, [&text](const FSFixedPointC& point) {
        char line[128];
        // A height of HUGE_VAL means no height and prints as "-"; others get the six decimals of
        // std::to_string, so 30 becomes "30.000000". The temporary string behind c_str() lives
        // until snprintf has returned.
        std::snprintf(line, sizeof line, "%s %g %g %s;", point.getPointId(), point.getEast(), point.getNorth(),
                      point.getHeight() == HUGE_VAL ? "-" : std::to_string(point.getHeight()).c_str());
        text += line;
    });
    return text;
}

// The fixture owns one open drawing at a time through file_. A test that needs several closes the
// current one and sets file_ to null before it calls open again.
class DxfImportTest : public ExportTest {
protected:
    std::FILE* open(const std::string& text)
    {
        // tmpfile opens in binary update mode, so CR LF stays as written. Writing by data and size
        // also keeps the zero byte in the binary DXF case.
        file_ = std::tmpfile();
        std::fwrite(text.data(), 1, text.size(), file_);
        // Switching from writing to reading on one stream needs a repositioning call, and the
        // importer must begin at the first group.
        std::rewind(file_);
        return file_;
    }
    void TearDown() override
    {
        // Closes what a failed ASSERT left open, or what a test did not close itself. Tests that
        // do close set file_ to null, or the file would be closed twice here.
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        ExportTest::TearDown();
    }
    // Layers, tags and prefix keep their defaults. With these options generated ids start with
    // "Dxf_", and points on any layer are taken, since a layer not in the list counts as chosen.
    static DxfImportC options()
    {
        DxfImportC options;
        options.jobName = kEmptyJob;
        options.importInserts = true;
        options.importLines = true;
        return options;
    }
    // Every result until the end of the file.
    static std::vector<int> readAll(DxfImportC& import, std::FILE* file)
    {
        // Zero results are dropped, so the list shows what became of the entities plus the code
        // that ended the reading. The limit of 10000 calls stops an importer that does not reach
        // an end; the list then lacks its closing code and the comparisons fail.
        std::vector<int> results;
        for (int i = 0; i < 10000; ++i) {
            const int result = import.readNextGroup(file);
            if (result != 0) {
                results.push_back(result);
            }
            if (result == DxfImportC::kEndOfFile || result == DxfImportC::kReadError || result == 1) {
                break;
            }
        }
        return results;
    }

    std::FILE* file_ = nullptr;
};

// The point on Hidden is missing and took no number, so the line ends go on with Dxf_2. The second
// insert has the id A again and becomes A(1). Of the lines, the first gives Dxf_2 and Dxf_3, the
// second adds Dxf_4 and the third Dxf_5, because a corner already stored is not stored again.
constexpr char kExpected[] = "Dxf_1 100.5 200.25 -;A 10 20 30.000000;A(1) 40 50 -;Dxf_2 0 0 -;Dxf_3 1 0 -;"
                             "Dxf_4 1 1 -;Dxf_5 0 1 -;";

TEST_F(DxfImportTest, DrawingsGiveTheirPointsInEveryLineEnd)
{
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        std::vector<DxfImportC::EntryT> layers, tags;
        ASSERT_EQ(DxfImportC::scanLayersAndTags(open(drawing(kR2000, end)), layers, tags), 0);
        std::vector<std::string> layerNames, tagNames;
        for (const auto& layer : layers) {
            layerNames.push_back(layer.name);
        }
        for (const auto& tag : tags) {
            tagNames.push_back(tag.name);
        }
        // The layers of the table come first, then those met only on entities: "0" from the block,
        // and "Other Layer", whose blank is dropped. The tag "ptno" of the second insert adds no
        // entry of its own.
        EXPECT_EQ(layerNames, (std::vector<std::string>{"Survey", "Hidden", "0", "OtherLayer"}));
        EXPECT_EQ(tagNames, (std::vector<std::string>{"PTNO", "REMARK"}));
        DxfImportC chosen = options();
        chosen.layers = layers;
        chosen.layers[1].selected = false;  // Hidden
        chosen.layers.pop_back();           // a layer the list does not hold is taken
        chosen.tags = tags;
        // The first insert carries REMARK before PTNO, so the id A rather than "note" shows that
        // the chosen tag decides and not the order. The second insert writes "ptno" and must still
        // match.
        chosen.tags[0].selected = true;
        // The scan has moved the file position, so the import has to start again from the
        // beginning.
        std::rewind(file_);
        DxfImportC import(chosen, false);
        // One result per entity that matters: 4 for the stored POINT, 5 for the one on the
        // deselected layer, 4 for each of two inserts and three lines, then 3 at the end of the
        // file.
        EXPECT_EQ(readAll(import, file_), (std::vector<int>{4, 5, 4, 4, 4, 4, 4, 3}));
        EXPECT_EQ(pointsOf(kEmptyJob), kExpected);
        std::fclose(file_);
        file_ = nullptr;
        // Without clearing the job the second round would find A and the Dxf_ ids in use and give
        // other ids. The counter starts afresh because each round makes its own importer.
        FSFixedPointC().removeAllOfType();
        ASSERT_EQ(pointsOf(kEmptyJob), "");
    }
}

// Drawings written by a CAD library (data/dxf/make_fixtures.py) as R12, R2000 and R2018 and with CR LF:
// the same layers and points from each, the hidden layer left out and the insert named by its attribute.
TEST_F(DxfImportTest, DrawingsOfACadLibraryGiveTheSamePointsInEveryVersion)
{
    for (const char* name : {"r12.dxf", "r2000.dxf", "r2018.dxf", "r2000_crlf.dxf"}) {
        SCOPED_TRACE(name);
        file_ = std::fopen((std::string(TEST_DATA_DIR) + "/dxf/" + name).c_str(), "rb");
        ASSERT_NE(file_, nullptr);
        DxfImportC chosen = options();
        ASSERT_EQ(DxfImportC::scanLayersAndTags(file_, chosen.layers, chosen.tags), 0);
        for (DxfImportC::EntryT& layer : chosen.layers) {
            // Chosen by name, not by position as in the test above, so the order in which the scan
            // lists layers does not matter here.
            layer.selected = layer.name != "Hidden";
        }
        for (DxfImportC::EntryT& tag : chosen.tags) {
            tag.selected = tag.name == "PTNO";
        }
        std::rewind(file_);
        DxfImportC import(chosen, false);
        EXPECT_EQ(readAll(import, file_).back(), DxfImportC::kEndOfFile);
        EXPECT_EQ(pointsOf(kEmptyJob), "Dxf_1 100.5 200.25 10.000000;A 10 20 30.000000;Dxf_2 0 0 0.000000;"
                                       "Dxf_3 1 0 0.000000;Dxf_4 1 1 0.000000;");
        std::fclose(file_);
        file_ = nullptr;
        FSFixedPointC().removeAllOfType();
    }
}

// The last line of a drawing without its line end is still read: here the "ENDSEC" that ends the point.
TEST_F(DxfImportTest, ALastLineWithoutItsLineEndIsRead)
{
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        std::string text = drawing({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POINT"}, {8, "Pegs"}, {10, "1.5"},
                                    {20, "2.5"}, {30, "3.5"}, {0, "ENDSEC"}},
                                   end);
        // Takes off one character for LF and two for CR LF, leaving "ENDSEC" as the very last
        // bytes.
        text.resize(text.size() - std::strlen(end));
        std::vector<DxfImportC::EntryT> layers, tags;
        ASSERT_EQ(DxfImportC::scanLayersAndTags(open(text), layers, tags), 0);
        ASSERT_EQ(layers.size(), 1u);
        EXPECT_EQ(layers[0].name, "Pegs");
        std::rewind(file_);
        DxfImportC import(options(), true);
        EXPECT_EQ(readAll(import, file_), (std::vector<int>{4, 3}));
        EXPECT_EQ(pointsOf(kEmptyJob), "Dxf_1 1.5 2.5 3.500000;");
        std::fclose(file_);
        file_ = nullptr;
        FSFixedPointC().removeAllOfType();
    }
}

// Seven results of 4: two points, two inserts and three lines. No 3 follows, so the closing EOF
// group is not reported through addLine as it is by readNextGroup.
TEST_F(DxfImportTest, SerialLinesAreHandledAsTheirValuesArrive)
{
    DxfImportC import(options(), true);
    std::vector<int> results;
    const std::string text = drawing(kR2000);
    std::size_t start = 0;
    // Lines are passed on without their line end. The text ends with one, so the last search finds
    // nothing and no line is left over.
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        const int result = import.addLine(text.substr(start, end - start).c_str());
        if (result != 0) {
            results.push_back(result);
        }
        start = end + 1;
    }
    // All layers: the point on the hidden layer too.
    EXPECT_EQ(results, (std::vector<int>{4, 4, 4, 4, 4, 4, 4}));
    EXPECT_EQ(import.addLine(std::string(1100, '1').c_str()), DxfImportC::kReadError);
    EXPECT_EQ(import.addLine(nullptr), DxfImportC::kReadError);
}

TEST_F(DxfImportTest, UnreadableFilesEndWithReadError)
{
    // A binary drawing, an empty line where a group code belongs, and a value line of 1100
    // characters. The first needs its length of 22 given, since its last byte is zero and a plain
    // C string would end before it.
    const std::string cases[] = {
        std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "rest",
        "0\nSECTION\n\nENTITIES\n",
        "0\nSECTION\n8\n" + std::string(1100, 'x') + "\n",
    };
    for (const std::string& text : cases) {
        DxfImportC import(options(), false);
        EXPECT_EQ(readAll(import, open(text)).back(), DxfImportC::kReadError) << text.substr(0, 20);
        std::fclose(file_);
        file_ = nullptr;
    }
}

TEST_F(DxfImportTest, UsedIdsKeepTheirSuffixWithinSixteenCharacters)
{
    DxfImportC chosen = options();
    chosen.prefix = "";
    chosen.tags = {{"PTNO", true}};
    DxfImportC import(chosen, true);
    // The groups begin at an INSERT, without SECTION or layer, and are still imported. The id
    // fills all sixteen characters, so the second use keeps thirteen, A to M, to make room for the
    // three of "(1)".
    const std::string text = drawing({{0, "INSERT"}, {10, "1"}, {20, "1"}, {0, "ATTRIB"}, {1, "ABCDEFGHIJKLMNOP"},
                                      {2, "PTNO"}, {0, "SEQEND"}, {0, "INSERT"}, {10, "2"}, {20, "2"},
                                      {0, "ATTRIB"}, {1, "ABCDEFGHIJKLMNOP"}, {2, "PTNO"}, {0, "SEQEND"},
                                      {0, "EOF"}});
    EXPECT_EQ(readAll(import, open(text)), (std::vector<int>{4, 4, 3}));
    EXPECT_EQ(pointsOf(kEmptyJob), "ABCDEFGHIJKLMNOP 1 1 -;ABCDEFGHIJKLM(1) 2 2 -;");
}

// An id longer than a point holds is cut to its first sixteen characters and counted; two that differ
// only beyond the cut are told apart like equal ones.
TEST_F(DxfImportTest, LongIdsAreCutToSixteenCharactersAndCounted)
{
    DxfImportC chosen = options();
    chosen.prefix = "";
    chosen.tags = {{"PTNO", true}};
    DxfImportC import(chosen, true);
    const auto insert = [](const char* id, const char* at) {
        return std::vector<std::pair<int, std::string>>{{0, "INSERT"}, {10, at},    {20, at},        {0, "ATTRIB"},
                                                        {1, id},       {2, "PTNO"}, {0, "SEQEND"}};
    };
    std::vector<std::pair<int, std::string>> groups;
    // Both LONGPOINTNAME ids have nineteen characters and become LONGPOINTNAME_00. The second then
    // gives up three more for its suffix: LONGPOINTNAME(1). SIXTEENCHARS_ABC just fits and is not
    // counted, hence a cut count of 2.
    for (const auto& [id, at] : {std::pair{"LONGPOINTNAME_0001X", "1"}, {"LONGPOINTNAME_0001Y", "2"},
                                 {"SIXTEENCHARS_ABC", "3"}, {"P1", "4"}}) {
        // Kept in a variable because begin and end must come from the same vector; two calls of
        // insert would give iterators into two different ones.
        const auto entity = insert(id, at);
        groups.insert(groups.end(), entity.begin(), entity.end());
    }
    groups.push_back({0, "EOF"});
    EXPECT_EQ(readAll(import, open(drawing(groups))), (std::vector<int>{4, 4, 4, 4, 3}));
    EXPECT_EQ(pointsOf(kEmptyJob), "LONGPOINTNAME_00 1 1 -;LONGPOINTNAME(1) 2 2 -;SIXTEENCHARS_ABC 3 3 -;P1 4 4 -;");
    EXPECT_EQ(import.getCutIdCount(), 2);
}

// The counter of the ids it makes goes on past 65 535 rather than starting again with ids it gave before.
TEST_F(DxfImportTest, GeneratedIdsGoOnCountingPastSixteenBits)
{
    DxfImportC import(options(), true);
    // Points without coordinates take an id each and are passed over.
    std::string text;
    // These use up the numbers 1 to 65536, so the one real point gets 65537. A counter of sixteen
    // bits would have come round to Dxf_1 there.
    for (int i = 0; i < 65536; ++i) {
        text += "0\nPOINT\n";
    }
    text += drawing({{0, "POINT"}, {10, "1"}, {20, "2"}, {0, "EOF"}});
    std::FILE* file = open(text);
    int stored = 0;
    // readAll would give up after 10000 calls, far fewer than these groups need, so the test reads
    // to the end itself and counts the stored points.
    for (int result = 0; result != DxfImportC::kEndOfFile && result != DxfImportC::kReadError;) {
        result = import.readNextGroup(file);
        stored += result == DxfImportC::kStored ? 1 : 0;
    }
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(pointsOf(kEmptyJob), "Dxf_65537 1 2 -;");
}

} // namespace
} // namespace exporttest
