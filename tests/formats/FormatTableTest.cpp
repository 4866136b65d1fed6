// The format table with the authored samples ("Apa CAD points.frt", dialect 1,
// and DXF.FRT, dialect 2): listed, loaded, selected, printed through, scanned
// back, deleted and received; the compiler's refusals line by line.
#include "formats/frt/FormatTable.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <regex>

#include "../serialio/SerialioTestSupport.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/vsf/VsfPointWords.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FSFixedPointC.h"
#include "services/StatusIds.h"

namespace serialiotest {
namespace {

// One gon in radians, so 100 * kGon is a zenith angle of 90 degrees.
constexpr double kGon = 3.14159265358979323846 / 200.0;
// User formats are listed from this folder. DXF.FRT is read from the application data folder
// instead, and has its own slot ahead of the user files.
constexpr wchar_t kFormats[] = L"\\Internal Memory\\Formats\\";
constexpr wchar_t kApplicationData[] = L"\\Application Data\\";

std::string sample(const char* name)
{
    // Binary mode keeps the sample's line ends as they are. A file that cannot be opened gives an
    // empty text, and the test then fails at its first load.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/frt/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sample with its unit directives replaced.
std::string apaCadWithUnits(const char* angle, const char* length)
{
    std::string text = sample("Apa CAD points.frt");
    // Each occurrence is replaced. A sample without the directive would come back unchanged, so
    // the samples must keep "#W G" and "#L M".
    text = std::regex_replace(text, std::regex("#W G"), std::string("#W ") + angle);
    return std::regex_replace(text, std::regex("#L M"), std::string("#L ") + length);
}

// Owns the format table state that the free functions of the table work on. A test writes its
// files first and then calls freshState(), because the folder is read when the state is built.
class FormatTableTest : public SerialioTest {
protected:
    void TearDown() override
    {
        // The table functions reach the state through a global pointer, which must be cleared
        // before state_ is destroyed with the fixture.
        setCurrentFormatState(nullptr);
        SerialioTest::TearDown();
    }

    void writeFormat(const std::wstring& name, const std::string& text, const wchar_t* folder = kFormats)
    {
        writeHostFile(std::wstring(folder) + name, text);
    }

    // Each call destroys the state of the call before, so a reference kept from an earlier call
    // must not be used afterwards. Because the functions without a state parameter work after
    // this, initFormatState also makes the state the current one.
    FormatStateC& freshState(bool reload = false)
    {
        state_ = std::make_unique<FormatStateC>();
        initFormatState(*state_, reload);
        return *state_;
    }

    // An index without a name gives an empty string, as the buffer starts zeroed.
    static std::string nameAt(int index)
    {
        char name[FormatInfoT::kNameBytes] = {};
        getFormatName(index, name, sizeof name);
        return name;
    }

    // The entry's line for what the pool holds now.
    static std::string printed(FormatKeyT key)
    {
        FormatEntryT* entry = nullptr;
        if (CFormat::getInstance().findEntry(entry, key, -1) != CFormat::kFound) {
            return "(no entry)";
        }
        char line[2048] = {};
        CPSEngineOrv12::getInstance().printEntry(entry, line, sizeof line);
        return line;
    }

    static void setNumber(unsigned short id, double value)
    {
        ASSERT_EQ(setVsfWordValue(static_cast<std::int16_t>(id), value, kVsfSystemNumber, SPL_UNIT_ANGLE,
                                  kVsfUserFormatMode),
                  0);
    }

    // A fixed point's words through its word writer.
    static void fillPoolWithFixedPoint()
    {
        FSFixedPointC point;
        point.setPointId("P1");
        point.setEast(1000.0);
        point.setNorth(2000.0);
        point.setHeight(100.0);
        ASSERT_EQ(writeFixedPointWords(&point, kVsfUserFormatMode), 0);
    }
    // A measurement's words: point id, Hz, V and slope distance.
    static void fillPoolWithMeasurement()
    {
        ASSERT_EQ(storeTempPoolValue(11, "P7", kVsfUserFormatMode), 0);
        setNumber(21, 1.0);
        setNumber(22, 100 * kGon);
        setNumber(31, 12.3456);
    }

    std::unique_ptr<FormatStateC> state_;
};

TEST_F(FormatTableTest, WithoutFilesTheTableHoldsTheBuiltInsAndItsClosingPlaceholder)
{
    freshState();
    // Four built-in formats and one closing placeholder. Index 5 is past the end and stands for a
    // format loaded or received but not listed.
    EXPECT_EQ(getNumOfFormats(), 5);
    EXPECT_TRUE(isFormatIndexPastEnd(5));
    EXPECT_FALSE(isFormatAvailable(5)); // nothing received yet
    EXPECT_FALSE(isFormatAvailable(4)); // the closing placeholder
    const char* names[] = {"VSF", "ULMA", "XML", "ASCII"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(nameAt(i), names[i]);
        EXPECT_EQ(getFormatKind(i), 1);
        EXPECT_EQ(getFormatDirection(i), 3);
        // ASCII, in slot 3, is the only built-in that counts as a user format slot.
        EXPECT_EQ(isUserFormatSlot(i), i == 3);
    }
    EXPECT_EQ(getFormatKind(4), 0);
    // The buffer starts with "x", so the empty string below shows that a failed call clears it.
    char name[8] = "x";
    EXPECT_FALSE(getFormatName(6, name, sizeof name));
    EXPECT_STREQ(name, "");
}

TEST_F(FormatTableTest, FilesTakeTheirNumberedSlotsAndPlaceholdersFillTheGaps)
{
    // The resulting slots are 0 to 3 built-in, 4 DXF, 5 from the files numbered 05, 6 a gap, 7
    // from 07, 8 the file without a number and 9 the closing placeholder.
    writeFormat(L"DXF.FRT", sample("DXF.FRT"), kApplicationData);
    writeFormat(L"05-A.frt", "%N A\n");
    writeFormat(L"05-B.frt", "%N B\n");
    writeFormat(L"07-X.frt", "%N X\n");
    writeFormat(L"Apa CAD points.frt", sample("Apa CAD points.frt"));
    writeFormat(L"notes.txt", "not a format");
    FormatStateC& state = freshState();
    // Both files numbered 05 are counted although they share one slot; DXF.FRT and notes.txt are
    // not.
    EXPECT_EQ(state.fileCount, 4);
    ASSERT_EQ(getNumOfFormats(), 10);
    EXPECT_EQ(nameAt(4), "DXF");
    EXPECT_EQ(getFormatKind(4), 1);
    EXPECT_EQ(nameAt(5), "B"); // the second file numbered 05 took the place of the first
    EXPECT_FALSE(isFormatAvailable(6));
    EXPECT_EQ(nameAt(7), "X");
    EXPECT_EQ(nameAt(8), "Apa CAD points");
    EXPECT_EQ(getFormatKind(8), 2);
    EXPECT_EQ(getFormatDirection(8), 1);
    EXPECT_FALSE(isFormatAvailable(9));
    wchar_t fileName[64] = {};
    ASSERT_TRUE(getFormatFileName(8, fileName, 64));
    EXPECT_STREQ(fileName, L"Apa CAD points.frt");
    char date[FormatInfoT::kDateBytes] = {};
    ASSERT_TRUE(getFormatDate(7, date, sizeof date));
    // The file gets its time when the test writes it, so only the shape day.month.year can be
    // compared.
    EXPECT_TRUE(std::regex_match(date, std::regex("[0-3][0-9]\\.[01][0-9]\\.[0-9][0-9]"))) << date;
    EXPECT_TRUE(getFormatDate(4, date, sizeof date)); // no date for the DXF file
    EXPECT_STREQ(date, "");

    EXPECT_TRUE(isApaCadFormat(8));
    EXPECT_FALSE(isApaCadFormat(7));
    // The answer is not the selected slot: it equals the number of slots here, while the current
    // index becomes 8.
    EXPECT_EQ(selectApaCadFormat(), 10);
    EXPECT_EQ(getCurrentFormatIndex(), 8);
    EXPECT_EQ(statusOf(status::outputFormatIndex), 8);
    // A placeholder cannot be made current. Resetting goes back to slot 0, the VSF format.
    EXPECT_FALSE(setCurrentFormatIndex(6));
    EXPECT_TRUE(setCurrentFormatIndex(1));
    resetCurrentFormatIndex();
    EXPECT_EQ(statusOf(status::outputFormatIndex), 0);

    int index = -1;
    // The name is compared without regard to upper and lower case.
    EXPECT_TRUE(findFormatByName(state, index, "apa cad POINTS"));
    EXPECT_EQ(index, 8);
    EXPECT_FALSE(findFormatByName(state, index, "Nothing"));
}

TEST_F(FormatTableTest, WithoutNumberFiveOrSixTheSlotsBeforeSevenArePlaceholders)
{
    writeFormat(L"DXF.FRT", sample("DXF.FRT"), kApplicationData);
    writeFormat(L"07-X.frt", "%N X\n");
    freshState();
    // Four built-ins, DXF, placeholders for 5 and 6, the file numbered 07 and the closing
    // placeholder make nine.
    ASSERT_EQ(getNumOfFormats(), 9);
    EXPECT_FALSE(isFormatAvailable(5));
    EXPECT_FALSE(isFormatAvailable(6));
    EXPECT_EQ(nameAt(7), "X");
    EXPECT_FALSE(isFormatAvailable(8));
}

TEST_F(FormatTableTest, MoreThanThirtyTwoFilesListTheFirstAndNameTheOthers)
{
    for (int i = 0; i < 34; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "user%02d.frt", i);
        std::wstring wide(name, name + std::strlen(name));
        writeFormat(wide, "%N u\n");
    }
    // Capturing must start before the table is built, since the files beyond the limit are logged
    // while the folder is read.
    captureCategory("FORMATS");
    FormatStateC& state = freshState();
    EXPECT_EQ(state.fileCount, 32);
    EXPECT_EQ(getNumOfFormats(), 4 + 32 + 1);
    // Without DXF.FRT the user files begin at slot 4, so the last one listed, user31, is at 4 + 31
    // = 35. The name comes from the file and not from its %N line, which says "u" in all of them.
    EXPECT_EQ(nameAt(35), "user31");
    const std::vector<std::string> lines = capturedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("user32.frt"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("user33.frt"), std::string::npos) << lines[1];
}

TEST_F(FormatTableTest, RecordsPrintThroughTheSamplesInEachUnitAndScanBack)
{
    // One radian is 63.6620 gon or 57.2958 degrees. Under S the same angle is written as degrees,
    // minutes and seconds run together: 57 degrees 17 minutes 45 seconds gives 57.1745. The
    // distance 12.3456 m rounds to 12.346, or becomes 40.504 ft.
    const struct {
        const char* angle;
        const char* length;
        const char* measurement;
        const char* point;
    } units[] = {
        {"G", "M", "M P7 63.6620 100.0000 12.346", "F 1000.000 2000.000 100.000 P1"},
        {"D", "F", "M P7 57.2958 90.0000 40.504", "F 3280.840 6561.680 328.084 P1"},
        {"S", "M", "M P7 57.1745 90.0000 12.346", "F 1000.000 2000.000 100.000 P1"},
    };
    for (const auto& unit : units) {
        SCOPED_TRACE(std::string(unit.angle) + unit.length);
        writeFormat(L"Apa CAD points.frt", apaCadWithUnits(unit.angle, unit.length));
        FormatStateC& state = freshState();
        // Slot 4 is the sample, as no DXF.FRT was written in this test.
        ASSERT_TRUE(selectAndLoadFormat(state, 4));
        EXPECT_EQ(getCurrentFormatIndex(), 4);
        char loaded[FormatInfoT::kNameBytes] = {};
        ASSERT_TRUE(getLoadedFormatName(loaded, sizeof loaded));
        EXPECT_STREQ(loaded, "Apa CAD points");
        EXPECT_STREQ(CFormat::getInstance().getName(), "Apa CAD points");
        EXPECT_EQ(CFormat::getInstance().getDirectionMode(), CFormat::kBothDirections);

        // Puts the loaded format into the engine for output; the printed lines below depend on it.
        ASSERT_TRUE(prepareFormatOutput());
        EXPECT_EQ(printed({1, 4, 0, 0}), "BEGIN");
        fillPoolWithMeasurement();
        EXPECT_EQ(printed({1, 1, 10, 0}), unit.measurement);
        fillPoolWithFixedPoint();
        const std::string point = printed({1, 1, 14, 0});
        EXPECT_EQ(point, unit.point);
        EXPECT_EQ(printed({1, 5, 0, 0}), "END");

        // The coordinate line read back by the input entry.
        ASSERT_TRUE(prepareFormatInput());
        EXPECT_EQ(CPSEngineOrv12::getInstance().scan(point.c_str()), engine_result::kDone);
        double east = 0.0;
        double north = 0.0;
        double height = 0.0;
        ASSERT_EQ(std::sscanf(point.c_str(), "F %lf %lf %lf", &east, &north, &height), 3);
        // The expected numbers are read from the printed line, so in the feet pass the pool must
        // hold 3280.84 and not 1000: scanning stores the number as written and does not convert it
        // back to metres.
        EXPECT_EQ(poolValue(81), east);
        EXPECT_EQ(poolValue(82), north);
        EXPECT_EQ(poolValue(83), height);
        // The next pass writes the same file name with other units, so the compiled format of this
        // pass is dropped first.
        dropLoadedFormat();
    }
}

TEST_F(FormatTableTest, TheDxfSampleWritesItsOwnSectionsInSystemUnits)
{
    writeFormat(L"DXF.FRT", sample("DXF.FRT"), kApplicationData);
    FormatStateC& state = freshState();
    ASSERT_TRUE(selectAndLoadFormat(state, 4));
    // The dialect is known only after loading, as it follows from the file's header.
    EXPECT_EQ(state.dialect, 2);
    ASSERT_TRUE(prepareFormatOutput());
    fillPoolWithFixedPoint();
    // Header and closing entries are printed with record kind 0, here as well as in the other
    // sample.
    EXPECT_EQ(printed({1, 4, 0, 0}), "0\nSECTION\n2\nENTITIES");
    // No point line of its own: the default line of the record kind stands in.
    EXPECT_EQ(printed({1, 1, 14, 0}), "0\nPOINT\n8\nP1\n10\n1000.000\n20\n2000.000\n30\n100.000");
    EXPECT_EQ(printed({1, 5, 0, 0}), "0\nENDSEC\n0\nEOF"); // the last line had no line feed
    // The default line exists for points only. A measurement finds neither an entry of its own nor
    // a default.
    EXPECT_EQ(printed({1, 1, 10, 0}), "(no entry)");
}

TEST_F(FormatTableTest, TheCurrentFormatIsLoadedAgainWhenTheTableIsBuiltWithReload)
{
    writeFormat(L"Apa CAD points.frt", sample("Apa CAD points.frt"));
    freshState();
    // Selecting a slot stores only the index; compiling the file is a separate step, so output
    // cannot be prepared yet.
    ASSERT_TRUE(setCurrentFormatIndex(4));
    EXPECT_FALSE(prepareFormatOutput()); // nothing loaded yet
    freshState(true);
    // A null buffer with size 0 asks only whether a format is loaded.
    EXPECT_TRUE(getLoadedFormatName(nullptr, 0));
    // The index one past the end becomes available as soon as a compiled format is held.
    EXPECT_TRUE(isFormatAvailable(getNumOfFormats()));
    EXPECT_TRUE(prepareFormatOutput());
    resetCurrentFormatIndex();
    EXPECT_TRUE(prepareFormatOutput()); // the built-in formats need no compiled format
}

TEST_F(FormatTableTest, DeletesUserFilesOnly)
{
    writeFormat(L"DXF.FRT", sample("DXF.FRT"), kApplicationData);
    writeFormat(L"05-A.frt", "%N A\n");
    FormatStateC& state = freshState();
    // Slots here: 4 DXF, 5 the user file, 6 the closing placeholder, 7 past the end. The user file
    // is made current to show what its deletion does to the selection.
    ASSERT_TRUE(selectAndLoadFormat(state, 5));
    EXPECT_FALSE(deleteFormatFile(state, 3)); // ASCII
    EXPECT_FALSE(deleteFormatFile(state, 4)); // DXF
    EXPECT_FALSE(deleteFormatFile(state, 7));
    EXPECT_TRUE(deleteFormatFile(state, 6));  // the closing placeholder: nothing to delete
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\05-A.frt"));
    EXPECT_TRUE(deleteFormatFile(state, 5));
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\05-A.frt"));
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Application Data\\DXF.FRT"));
    // It was the current format: VSF is again, and nothing is loaded.
    EXPECT_EQ(statusOf(status::outputFormatIndex), 0);
    EXPECT_FALSE(getLoadedFormatName(nullptr, 0));
}

TEST_F(FormatTableTest, AReceivedFormatReplacesTheFileOfItsSlotOnlyOnceItIsWritten)
{
    writeFormat(L"06-Old.frt", "%N Old\n");
    writeFormat(L"06-Other.frt", "%N Other\n");
    writeFormat(L"07-Keep.frt", "%N Keep\n");
    FormatStateC& state = freshState();
    // The first line is no header, so the text is taken as dialect 2 and a header line is put in
    // front of it.
    const char* lines[] = {"%N ..\\Site:1", "#W G", "$ M \"%s %.4f\"011021", "@BE\"EOF\""};
    int number = 0;
    for (const char* line : lines) {
        // The compiler is told the position of each line, counted from 0, because its rules depend
        // on it.
        ASSERT_EQ(processFormatLine(state, line, number++), format_line::kAccepted) << line;
    }
    endFormatText(state);
    // The text as stored: the implied header first, each line followed by two zero bytes.
    const char* text = getFormatText();
    EXPECT_EQ(std::string(text), "@frt_orig");
    // "@frt_orig" has nine characters and two zero bytes behind it, so the next line starts at
    // byte 11.
    EXPECT_EQ(std::string(text + 11), "%N ..\\Site:1");
    char loaded[FormatInfoT::kNameBytes] = {};
    getLoadedFormatName(loaded, sizeof loaded);
    EXPECT_STREQ(loaded, "..\\Site:1");

    // The new file cannot be put in its place (a folder holds the name): the old files of the slot stay.
    const std::wstring stored = L"\\Internal Memory\\Formats\\06-___Site_1.frt";
    ASSERT_TRUE(platform::FileSystem::createDirectory(stored));
    // The file inside keeps the folder from being empty, so it cannot simply be removed to make
    // room for the new file.
    writeHostFile(stored + L"\\in the way", "x");
    int slot = 6;
    EXPECT_FALSE(storeReceivedFormat(state, slot));
    EXPECT_EQ(readHostFile(L"\\Internal Memory\\Formats\\06-Old.frt"), "%N Old\n");
    EXPECT_EQ(readHostFile(L"\\Internal Memory\\Formats\\06-Other.frt"), "%N Other\n");
    // A failed store must not leave its temporary file behind either.
    EXPECT_EQ(platform::FileSystem::find(L"\\Internal Memory\\Formats\\*.tmp").size(), 0u);
    ASSERT_TRUE(platform::FileSystem::deleteFile(stored + L"\\in the way"));
    ASSERT_TRUE(platform::FileSystem::removeDirectory(stored));

    ASSERT_TRUE(storeReceivedFormat(state, slot));
    // The name became a safe file name; the old files of the slot are gone.
    EXPECT_EQ(readHostFile(stored), "@frt_orig\r\n%N ..\\Site:1\r\n#W G\r\n$ M \"%s %.4f\"011021\r\n@BE\"EOF\"\r\n");
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\06-Old.frt"));
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\06-Other.frt"));
    EXPECT_TRUE(platform::FileSystem::exists(L"\\Internal Memory\\Formats\\07-Keep.frt"));
    EXPECT_EQ(slot, 6);
    EXPECT_EQ(nameAt(6), "___Site_1");
    EXPECT_TRUE(getLoadedFormatName(nullptr, 0));
    EXPECT_EQ(platform::FileSystem::find(L"\\Internal Memory\\Formats\\*.tmp").size(), 0u);

    // Protected and low slots are refused.
    writeFormat(L"DXF.FRT", sample("DXF.FRT"), kApplicationData);
    // This destroys the state that the reference above refers to, which is why the calls below go
    // through *state_.
    freshState();
    // Slot 2 is a built-in format, 4 the DXF file, and 100 lies outside the table. The slot is
    // passed by reference, so each call gets a variable of its own.
    for (int refused : {2, 4, 100}) {
        int at = refused;
        EXPECT_FALSE(storeReceivedFormat(*state_, at)) << refused;
    }
}

// One text compiled line by line: the result of each line.
struct CompileCaseT {
    const char* what;
    std::vector<std::string> lines;
    // The result of the first line that is not accepted, or of the last line when all are.
    int lastResult;
};

TEST_F(FormatTableTest, TheCompilerRefusesWhatTheFormatsDoNotAllow)
{
    // This text and the next two are each one character over their limit: 2047 for a line, 199 for
    // a default text and 1555 for a template.
    const std::string longLine(2048, 'x');
    const std::string wideDefault = "@Ds" + std::string(200, 'd');
    const std::string wideTemplate = "$1110000 \"" + std::string(1556, 't') + "\"";
    std::string fiftyFields = "$1110000 \"%f\"";
    // Each field is nine digits, so the line stays far below 2047 characters, and the refusal can
    // come only from the number of fields. An entry holds 49 of them.
    for (int i = 0; i < 50; ++i) {
        fiftyFields += "208001031";
    }
    // Dialect 1 gives meaning to line positions: the header fills positions 0 to 7, so the first
    // line passed to dialect1() is the one that must hold the name, and the second is free text.
    const std::vector<std::string> dialect1Head = {"@t:FRT", "@i:Orv12", "2", "3", "4", "5", "6", "7"};
    const auto dialect1 = [&](std::vector<std::string> rest) {
        std::vector<std::string> lines = dialect1Head;
        lines.insert(lines.end(), rest.begin(), rest.end());
        return lines;
    };
    // The two dialects differ in strictness. Behind a scale factor, dialect 1 accepts further text
    // while dialect 2 refuses even a blank. In "208111031" the leading 2 is a length, but unit
    // code 11 is an angle in gon, so the field is refused.
    const CompileCaseT cases[] = {
        {"bad header", {"@x:FRT"}, format_line::kBadHeader},
        {"free text on lines 2 to 7 and 9", dialect1({"%N Fine", "anything at all", "#W G"}), format_line::kAccepted},
        {"a syntax error on line 8", dialect1({"nonsense"}), format_line::kSyntaxError},
        {"a second #W", dialect1({"%N F", "-", "#W G", "#W D"}), format_line::kSyntaxError},
        {"a fiftieth field", dialect1({"%N F", "-", fiftyFields}), format_line::kNoRoom},
        {"a line longer than 2047 characters", {"@frt_orig", longLine}, format_line::kSyntaxError},
        {"a default wider than its 199 characters", dialect1({"%N F", "-", wideDefault}), format_line::kSyntaxError},
        {"a template wider than 1555 characters", dialect1({"%N F", "-", wideTemplate}), format_line::kSyntaxError},
        {"an unclosed quote in dialect 2", {"@frt_orig", "@BA\"BEGIN"}, format_line::kSyntaxError},
        {"an unclosed quote in dialect 1", dialect1({"%N F", "-", "$1400000 \"BEGIN"}), format_line::kSyntaxError},
        {"something after a header entry", dialect1({"%N F", "-", "$1400000 \"B\"x"}), format_line::kSyntaxError},
        {"a code entry without its condition list", dialect1({"%N F", "-", "$13A1000 \"x\""}),
         format_line::kSyntaxError},
        {"a digit followed by a letter as record code", dialect1({"%N F", "-", "$111A000 \"x\""}),
         format_line::kSyntaxError},
        {"a unit code of another kind", dialect1({"%N F", "-", "$1110000 \"%f\"208111031"}), format_line::kSyntaxError},
        {"a record-kind entry with codes", dialect1({"%N F", "-", "$1210000 \"x\";101"}), format_line::kSyntaxError},
        {"dialect 2 scale with a blank behind", {"@frt_orig", "&W 2.0 "}, format_line::kSyntaxError},
        {"dialect 1 scale with text behind", dialect1({"%N F", "-", "&W 2.0 gon"}), format_line::kAccepted},
        {"dialect 2 unit letter not offered", {"@frt_orig", "#L G"}, format_line::kSyntaxError},
        {"dialect 2 unknown record kind", {"@frt_orig", "@_Z\"x\""}, format_line::kSyntaxError},
        {"dialect 2 quote not directly behind", {"@frt_orig", "@AS \"x\""}, format_line::kSyntaxError},
        {"dialect 2 value ids not in threes", {"@frt_orig", "$ F \"%f\"0810"}, format_line::kSyntaxError},
        {"dialect 2 pressure and constant lines", {"@frt_orig", "&P whatever", "&C 12"}, format_line::kAccepted},
    };
    for (const CompileCaseT& c : cases) {
        // Each case gets a new state, so an earlier "#W" or header cannot affect the next text.
        FormatStateC state;
        initFormatState(state, false);
        int result = format_line::kAccepted;
        // Stops at the first refusal, as lines after it would be compiled into a text that has
        // already failed.
        for (std::size_t i = 0; i < c.lines.size() && result == format_line::kAccepted; ++i) {
            result = processFormatLine(state, c.lines[i].c_str(), static_cast<int>(i));
        }
        EXPECT_EQ(result, c.lastResult) << c.what;
    }
}

TEST_F(FormatTableTest, CompiledEntriesCarryTheirKeysFieldsAndCodes)
{
    FormatStateC& state = freshState();
    // Inside a template the byte 0x13 stands for a quote, 0x14 for a carriage return and 0x12 for
    // a line feed, since a real quote would end the template. The letter S counts as 18, so the
    // record code S1 is 749.
    const std::vector<std::string> lines = {
        "@t:FRT",
        "@i:Orv12",
        "2", "3", "4", "5", "6", "7",
        "%N Codes",
        "9",
        "$13S1000 \"coded\";101101102",          // letter and digit: 100 + 36 * 18 + 1
        "$1130000 \"\x13quoted\x13\x14\x12\";000", // a first code 0 is passed over
        "$330042000 \"by id\"108001021;101",
        "@Dd none",
        "&L 0.5",
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(processFormatLine(state, lines[i].c_str(), static_cast<int>(i)), format_line::kAccepted) << lines[i];
    }
    CFormat& format = CFormat::getInstance();
    EXPECT_STREQ(format.getName(), "Codes");
    // "&L" sets the factor of kind 2, the lengths.
    EXPECT_EQ(format.getScaleFactor(2), 0.5);
    // The default text starts directly behind the letter, so the blank belongs to it.
    EXPECT_STREQ(format.getDefaultText(4), " none");
    ASSERT_EQ(format.getEntryCount(), 3);
    const FormatEntryT* coded = format.entryAt(0);
    EXPECT_EQ(coded->key, (FormatKeyT{1, 3, 100 + 36 * 18 + 1, 0}));
    EXPECT_EQ(coded->codeCount, 2); // 101 once, and 102
    const FormatEntryT* quoted = format.entryAt(1);
    EXPECT_STREQ(quoted->text, "\"quoted\"\r\n");
    EXPECT_EQ(quoted->codeCount, 0);
    const FormatEntryT* byId = format.entryAt(2);
    EXPECT_EQ(byId->key, (FormatKeyT{3, 3, 42, 0}));
    // "108001021" is read from the left as kind 1, value type 08, unit code 00, flags 1 and value
    // id 021.
    ASSERT_EQ(byId->fieldCount, 1);
    EXPECT_EQ(byId->fields[0].kind, 1);
    EXPECT_EQ(byId->fields[0].valueType, 8);
    EXPECT_EQ(byId->fields[0].flags, 1u);
    EXPECT_EQ(byId->fields[0].valueId, 21);
    EXPECT_EQ(byId->codeCount, 1);
    EXPECT_EQ(format.getDirectionMode(), CFormat::kBothDirections); // direction 3 counts as both
}

TEST_F(FormatTableTest, AFileThatDoesNotCompileIsNotLoadedAndTheLogNamesItsLine)
{
    writeFormat(L"05-Long.frt", "%N Long\n" + std::string(2048, 'x') + "\n");
    writeFormat(L"06-Bad.frt", "%N Bad\n#W G\n#W D\n");
    // One byte more than the largest file that is read.
    writeFormat(L"07-Big.frt", std::string(kFormatFileMaxBytes + 1, '\n'));
    captureCategory("FORMATS");
    FormatStateC& state = freshState();
    for (int index : {5, 6, 7}) {
        EXPECT_TRUE(selectAndLoadFormat(state, index)) << index; // answered, but nothing loaded
        EXPECT_FALSE(getLoadedFormatName(nullptr, 0)) << index;
    }
    const std::vector<std::string> lines = capturedLines();
    // Three files fail but only two lines are logged: the file over the size limit gets no entry
    // in this category.
    ASSERT_EQ(lines.size(), 2u);
    // The log counts lines from 1, unlike the positions given to the compiler.
    EXPECT_NE(lines[0].find("05-Long.frt line 2"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("06-Bad.frt line 3"), std::string::npos) << lines[1];
}

// A file is checked apart from the current format: each answer, and after it
// the current format prints as before, described, listed and chosen as before.
TEST_F(FormatTableTest, AFileIsCheckedWithoutDisturbingTheCurrentFormat)
{
    // The dialect 1 sample cut after the second of the four fields of its "F" entry.
    const std::string whole = sample("Apa CAD points.frt");
    const std::string fields = "208001081208001082";
    // The quoted template is 21 characters long, quotes included, so the cut falls exactly behind
    // the second nine-digit field.
    const std::string cutSample = whole.substr(0, whole.find("\"F %.3f %.3f %.3f %s\"" + fields) + 21 + fields.size());
    std::string tooManyEntries = "@frt_orig\n";
    // The loop runs once more than kMaxEntries, so the last entry has no place.
    for (int i = 0; i <= CFormat::kMaxEntries; ++i) {
        tooManyEntries += "@BA\"x\"\n";
    }
    using namespace format_check;
    // kIncomplete is for a text without an error that lacks a name, an entry or a certain end, as
    // a broken transfer would leave it. kRefused is for a text that breaks a rule or a limit
    // however it might go on.
    const struct {
        const char* what;
        std::string text;
        int verdict;
    } cases[] = {
        {"the dialect 1 sample", sample("Apa CAD points.frt"), kWhole},
        {"the dialect 2 sample", sample("DXF.FRT"), kWhole},
        {"no header, LF only", "%N Other\n@BA\"OTHER\"\n", kWhole},
        {"a whole last entry without its line end", "%N Other\n$ F \"%.3f %s\"081011", kWhole},
        {"a last entry whose line end was cut off", "%N Other\n$ F \"%.3f %s\"081011\r", kWhole},
        {"cut in the fields of its last entry, dialect 2", "%N Other\n$ F \"%.3f %s\"081", kIncomplete},
        {"cut in the fields of its last entry, dialect 1", cutSample, kIncomplete},
        {"cut in the template of its last entry", "%N Other\n$ F \"%.3f", kIncomplete},
        // Fewer fields than conversions is a format of its own when the line is whole.
        {"an entry with fewer fields, line ended", "%N Other\n$ F \"%.3f %s\"081\n", kWhole},
        {"ended by the end byte", "%N Other\n@BA\"OTHER\"\n\x1A" "nonsense\n", kWhole},
        {"a directive after the entries without its line end", "%N Other\n@BA\"OTHER\"\n&L 1.5", kIncomplete},
        {"named but without an entry", "@frt_orig\r\n%N Other\r\n#W G\r\n", kIncomplete},
        {"an entry but no name", "@frt_orig\r\n@BA\"OTHER\"\r\n", kIncomplete},
        {"an empty name", "%N \n@BA\"OTHER\"\n", kIncomplete},
        {"a syntax error", "%N Bad\n#W G\n#W D\n", kRefused},
        {"a bad header", "@x:FRT\n%N Bad\n", kRefused},
        {"too many entries", tooManyEntries, kRefused},
        {"a line longer than 2047 characters", "%N Long\n" + std::string(2048, 'x') + "\n", kRefused},
        {"no line", "", kIncomplete},
        {"larger than 98304 bytes", std::string(kFormatFileMaxBytes + 1, '\n'), kRefused},
    };
    // One user file gives six slots: four built-ins, this format at 4 and the closing placeholder.
    writeFormat(L"Apa CAD points.frt", sample("Apa CAD points.frt"));
    ASSERT_TRUE(selectAndLoadFormat(freshState(), 4));
    ASSERT_TRUE(prepareFormatOutput());
    fillPoolWithFixedPoint();
    const std::string line = printed({1, 1, 14, 0});
    ASSERT_EQ(line, "F 1000.000 2000.000 100.000 P1");
    // The whole buffer is copied by length, since the stored text contains zero bytes and a plain
    // string copy would stop at the first line.
    const std::string text(getFormatText(), kFormatTextBytes);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeHostFile(L"\\USB\\Check.frt", c.text);
        EXPECT_EQ(checkFormatFile(L"\\USB\\Check.frt"), c.verdict);
        // The short form of the check says yes to kWhole alone; an incomplete file counts as not
        // compiling.
        EXPECT_EQ(formatFileCompiles(L"\\USB\\Check.frt"), c.verdict == kWhole);
        EXPECT_EQ(printed({1, 1, 14, 0}), line);
        char loaded[FormatInfoT::kNameBytes] = {};
        EXPECT_TRUE(getLoadedFormatName(loaded, sizeof loaded));
        EXPECT_STREQ(loaded, "Apa CAD points");
        EXPECT_EQ(getNumOfFormats(), 6);
        EXPECT_EQ(statusOf(status::outputFormatIndex), 4);
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole buffers.
        EXPECT_TRUE(std::string(getFormatText(), kFormatTextBytes) == text);
    }
    // A missing file, a folder and a null path are all answered with false.
    EXPECT_FALSE(formatFileCompiles(L"\\USB\\Missing.frt"));
    EXPECT_FALSE(formatFileCompiles(L"\\USB"));
    EXPECT_FALSE(formatFileCompiles(nullptr));
}

// A good format file cut at every byte is let in only where what is left is itself a whole format: it has
// named itself, holds an entry, and its last line is whole. A line is whole when its line end came (its CR
// will do), or when it is an entry whose end shows without one: at the closing quote that nothing may
// follow, or with a field for each conversion of its template. A condition list has no such end: a list
// cut after a code reads as a shorter list.
TEST_F(FormatTableTest, AFileCutAtAnyByteIsLetInOnlyWhereWhatIsLeftIsAWholeFormat)
{
    // One line of a sample file together with what the test needs to predict the verdict of a cut
    // inside or right behind it.
    struct LineT {
        const char* text;
        bool entry;
        bool endShows; // whole without its line end
    };
    // Both files name themselves before their first entry, so the prediction below need not follow
    // the name. The code list entry has endShows false, because "101" alone would be a valid list
    // too. The split literal before EOF keeps the E out of the hexadecimal escape.
    const struct {
        const char* what;
        std::vector<LineT> lines;
        bool lastLineEnded;
    } files[] = {
        {"dialect 1, named on line 8",
         {{"@t:FRT", false, false},
          {"@i:Orv12", false, false},
          {"Site: points and codes", false, false},
          {"-", false, false},
          {"-", false, false},
          {"-", false, false},
          {"-", false, false},
          {"-", false, false},
          {"%N Site", false, false},
          {"-", false, false},
          {"#W G", false, false},
          {"@Df ---", false, false},
          {"$1400000 \"BEGIN\"", true, true},
          {"$1310000 \"C %s\";101102", true, false},
          {"$1110000 \"M %s %.4f\"011000011108001021", true, true},
          {"$1500000 \"END\"", true, true}},
         true},
        {"dialect 2, its last line without a line end",
         {{"@frt_orig", false, false},
          {"%N DXF", false, false},
          {"&L 1.0", false, false},
          {"#W D", false, false},
          {"@BA\"0\x12SECTION\"", true, true},
          {"$ F \"%s\x12%.3f\x12%.3f\"011081082", true, true},
          {"@AS\"S %s\"", true, true},
          {"@BE\"0\x12" "EOF\"", true, true}},
         false},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        std::string text;
        // whole[n] tells whether the first n bytes form a whole format. It has one element more
        // than the text has bytes, as the cuts run from 0 to the full length.
        std::vector<bool> whole;
        bool entrySeen = false;
        for (std::size_t i = 0; i < file.lines.size(); ++i) {
            const LineT& line = file.lines[i];
            text += line.text;
            // Growing with false marks every cut inside the line as incomplete; flags set for
            // earlier lines stay.
            whole.resize(text.size() + 1, false);
            entrySeen = entrySeen || line.entry;
            // Right behind the line's last character, before any line end, only an entry whose end
            // shows can count as whole.
            whole[text.size()] = entrySeen && line.entry && line.endShows;
            if (file.lastLineEnded || i + 1 < file.lines.size()) {
                text += "\r\n";
                whole.resize(text.size() + 1, false);
                // The cut behind the CR and the one behind the LF get the same flag: the line is
                // finished either way, and an entry seen so far is enough, even if this line is a
                // directive.
                whole[text.size() - 1] = entrySeen;
                whole[text.size()] = entrySeen;
            }
        }
        // Guards the prediction itself: the uncut file has to come out as whole, otherwise the
        // loop below would compare against a wrong table.
        ASSERT_TRUE(whole.back()) << "the file itself";
        // Runs up to and including the full length, so the empty file and the uncut file are
        // checked too.
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            writeHostFile(L"\\USB\\Cut.frt", text.substr(0, cut));
            EXPECT_EQ(checkFormatFile(L"\\USB\\Cut.frt"),
                      whole[cut] ? format_check::kWhole : format_check::kIncomplete)
                << "cut at " << cut << " after \"" << text.substr(cut >= 12 ? cut - 12 : 0, cut >= 12 ? 12 : cut)
                << "\"";
        }
    }
}

} // namespace
} // namespace serialiotest
