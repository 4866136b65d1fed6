// The configuration file written from the real status pool, read back line by
// line, and the reader's refusals.
#include "formats/config/ConfigFile.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "VsfTestSupport.h"
#include "appsvc/InstrumentSettings.h"

namespace vsftest {
namespace {

// Exports the status pool to a settings file, resets the pool to its defaults and reads the file
// back to see the same values return. An export opens the file, writes the header and then the
// settings, with one state object passed through the three steps; reading takes the header text
// first and then each setting line by itself. Further tests feed damaged or unusual text to both
// parsers.
const wchar_t* const kFile = L"\\Internal Memory\\settings.cfg";

class ConfigFileTest : public VsfPoolTest {
protected:
    // The instrument name as the data flash's information block holds it.
    void setInstrumentName(const std::string& name)
    {
        // The block is filled with zeros, so a short name ends at a zero byte and an empty one
        // leaves only zeros.
        std::string block(512, '\0');
        block.replace(128, name.size(), name);
        std::ofstream image(root / "dataflash.img", std::ios::binary);
        image << std::string(0x82000, '\xFF') << block;
    }

    // Writes the file as the configuration export does; the results of its steps.
    std::vector<int> exportFile(const wchar_t* path = kFile)
    {
        ConfigExportStateT state;
        std::vector<int> results;
        // The later steps run even when the file did not open, which shows that each of them fails
        // on its own: a missing folder gives 1, 1, 1.
        results.push_back(openConfigExportFile(state, path) ? 0 : 1);
        results.push_back(writeConfigHeader(state));
        results.push_back(writeConfigStatusLines(state));
        releaseConfigExportHelper();
        return results;
    }

    std::string fileText() { return readHostFile(kFile); }

    static std::string todayLine()
    {
        const DateTimeC today = getInstrumentDateTime();
        char line[32] = {};
        std::snprintf(line, sizeof line, "@d:%02d.%02d.%04d", today.getDay(), today.getMonth(), today.getYear());
        return line;
    }

    // Cuts the text at each line end and leaves the end off: "a\nb\n" gives "a" and "b". Text
    // after the last end would be missing from the result, hence the check on the position.
    static std::vector<std::string> splitLines(const std::string& text, const std::string& end)
    {
        std::vector<std::string> lines;
        std::size_t at = 0;
        for (std::size_t next = text.find(end); next != std::string::npos; next = text.find(end, at)) {
            lines.push_back(text.substr(at, next - at));
            at = next + end.size();
        }
        EXPECT_EQ(at, text.size()) << "the last line has its line end";
        return lines;
    }
};

// Every saved setting with a value of its own, negatives included.
const std::map<std::uint16_t, std::int16_t> kSettings = {
    {161, 3},  {204, -1}, {229, 7}, {205, 2}, {308, 1}, {120, 1},  {30, 0},  {34, 1},  {32, -5},
    {95, 0},   {76, 1},   {138, 1}, {137, 0}, {75, 1},  {208, -32768}, {40, 2}, {41, 1}, {42, 1},
    {43, 4},   {179, 0},  {171, 1}, {206, 2}, {178, 0}, {173, 0},
};

TEST_F(ConfigFileTest, WrittenSettingsComeBackLineByLine)
{
    setInstrumentName("TS-07");
    for (const auto& [id, value] : kSettings) {
        setStatus(id, value);
    }
    EXPECT_EQ(exportFile(), (std::vector<int>{0, 0, 0}));

    const std::string text = fileText();
    std::vector<std::string> expected = {"@t:CONFIG", "@i:TS-07", todayLine(),
                                         "//---------------------------------------------"};
    // The lines follow the order of kConfigSettingIds. Id 135 is not in kSettings and is expected
    // with 2; another id without an entry there makes at() throw, so the two lists must be
    // extended together.
    for (std::uint16_t id : kConfigSettingIds) {
        expected.push_back("0:SET/" + std::to_string(id) + "/" + std::to_string(id == 135 ? 2 : kSettings.at(id)));
    }
    EXPECT_EQ(splitLines(text, "\r\n"), expected);

    // Read back on an instrument with its defaults, once as written and once with LF line ends.
    for (const std::string end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        // Without the restart the values set above would still be in the pool and reading them
        // back would prove nothing.
        restartPools(true);
        std::string file = text;
        // Erasing the carriage return leaves the line feed in its place. For CR LF the condition
        // on end is false at once and the text stays as written.
        for (std::size_t at = file.find("\r\n"); end == "\n" && at != std::string::npos; at = file.find("\r\n", at)) {
            file.erase(at, 1);
        }
        // The header parser gets the text before the first "//": the tag, name and date lines,
        // hence the count of 3. The settings start at index 4, after the separator line.
        const std::size_t separator = file.find("//");
        ASSERT_NE(separator, std::string::npos);
        std::uint16_t lineCount = 99;
        EXPECT_EQ(parseConfigHeaderLine(file.substr(0, separator).c_str(), lineCount), 0);
        EXPECT_EQ(lineCount, 3);
        const std::vector<std::string> lines = splitLines(file, end);
        for (std::size_t i = 4; i < lines.size(); ++i) {
            EXPECT_EQ(parseConfigFields(lines[i].c_str()), 0) << lines[i];
        }
        for (const auto& [id, value] : kSettings) {
            EXPECT_EQ(status(id), value) << id;
        }
        EXPECT_EQ(status(135), 2);
    }
}

TEST_F(ConfigFileTest, InstrumentWithoutANameWritesTheModelList)
{
    setInstrumentName("");
    EXPECT_EQ(exportFile(), (std::vector<int>{0, 0, 0}));
    const std::vector<std::string> lines = splitLines(fileText(), "\r\n");
    // Three header lines, the separator and 25 settings.
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[1], "@i:QM21/43/65");
}

TEST_F(ConfigFileTest, ExportToAFolderThatIsNotThereFails)
{
    EXPECT_EQ(exportFile(L"\\No Such Folder\\settings.cfg"), (std::vector<int>{1, 1, 1}));
    ConfigExportStateT unopened;
    EXPECT_EQ(writeConfigHeader(unopened), 1);
    EXPECT_EQ(writeConfigStatusLines(unopened), 1);
}

TEST_F(ConfigFileTest, HeaderNeedsTheConfigTag)
{
    struct Case {
        const char* text;
        int result;
        std::uint16_t lines;
    };
    // The tag is found anywhere and in either case, and letters after CONFIG do not matter. The
    // count is that of the line ends, so "junk @t:Config" gives 0; a refused text gives 0 too,
    // although "@t:CONFIX\n" has one line end.
    const Case cases[] = {
        {"@t:CONFIG\r\n@i:TS-07\r\n@d:05.03.2009\r\n", 0, 3},
        {"@t:config\n", 0, 1},
        {"junk @t:Config", 0, 0},
        {"@t:CONFIGURATION\n\n", 0, 2},
        {"@t:CONF", 1, 0},
        {"@t:CONFIX\n", 1, 0},
        {"@i:TS-07\n", 1, 0},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        std::uint16_t lines = 99;
        EXPECT_EQ(parseConfigHeaderLine(c.text, lines), c.result) << c.text;
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    std::uint16_t lines = 99;
    EXPECT_EQ(parseConfigHeaderLine(nullptr, lines), 1);
    EXPECT_EQ(lines, 0);
}

TEST_F(ConfigFileTest, SettingLinesApplyFromTheLastAndStopAtARefusal)
{
    // The entries of a line are applied from the last one back, and a refusal stops there without
    // undoing anything: "0:SET/41/9;0:SET/40/2" sets 40 to 2 and then fails at 41, while
    // "0:SET/41/1;0:SET/40/9" fails first and leaves 41 at 0.
    struct Case {
        const char* name;
        // A field of eight characters is refused even if its number would fit. The text before the
        // first slash may differ: 1:XYZ passes as well as 0:SET.
        const char* line;
        int result;
        std::map<std::uint16_t, std::int16_t> after;
    };
    // Defaults: 40 = 0, 41 = 0, 36 = 0, 161 = 0, 204 = 18, 135 = 2.
    const Case cases[] = {
        {"both applied", "0:SET/41/1;0:SET/40/2", 0, {{40, 2}, {41, 1}}},
        {"the last is refused: the first is not applied", "0:SET/41/1;0:SET/40/9", 1, {{40, 0}, {41, 0}}},
        {"the first is refused after the last was applied", "0:SET/41/9;0:SET/40/2", 1, {{40, 2}, {41, 0}}},
        {"one slash", "0:SET/40", 1, {{40, 0}}},
        {"no slash", "0:SET", 1, {}},
        {"empty after the separator", "0:SET/40/1;", 1, {{40, 0}}},
        {"another id is passed over", "0:SET/36/1", 0, {{36, 0}}},
        {"another id does not stop the line", "0:SET/36/1;0:SET/40/1", 0, {{36, 0}, {40, 1}}},
        {"id field of 8 characters", "0:SET/00000040/1", 1, {{40, 0}}},
        {"value field of 8 characters", "0:SET/40/00000001", 1, {{40, 0}}},
        {"value field of 7 characters", "0:SET/40/0000001", 0, {{40, 1}}},
        {"value beyond 16 bits", "0:SET/208/70000", 1, {{208, 0}}},
        {"a negative value stays negative", "0:SET/204/-1", 0, {{204, -1}}},
        {"refused by the services", "0:SET/161/99", 1, {{161, 0}}},
        {"accepted without effect", "0:SET/135/0", 0, {{135, 2}}},
        {"a value without digits is 0", "1:XYZ/41/x", 0, {{41, 0}}},
        {"line end left on the line", "0:SET/40/3\r\n", 0, {{40, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restartPools(true);
        EXPECT_EQ(parseConfigFields(c.line), c.result);
        for (const auto& [id, value] : c.after) {
            EXPECT_EQ(status(id), value) << id;
        }
    }
    EXPECT_EQ(parseConfigFields(nullptr), 1);
    // The result is the other way round from parseConfigFields: 1 means the value was applied. 36
    // is not among the saved settings and 4 is refused for 40, and both give 0.
    EXPECT_EQ(applyConfigValue(36, 1), 0);
    EXPECT_EQ(applyConfigValue(40, 1), 1);
    EXPECT_EQ(applyConfigValue(40, 4), 0);
}

} // namespace
} // namespace vsftest
