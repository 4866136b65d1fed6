// The imports of configuration and code-list files over the data manager: the
// settings applied one line a tick and given back when a line fails, the code
// lists replaced whole or left as they were.
#include "ImportStatusTestSupport.h"
#include "formats/CodelistTable.h"
#include "jobdb/FSCodelistRecords.h"
#include "transfer/DAMImpCListStsDlgC.h"
#include "transfer/DAMImpCfgStsDlgC.h"
#include "transfer/FileManagerApplC.h"

using namespace transfertest;

namespace {

std::string configFile(const std::vector<std::string>& lines)
{
    std::string text = "@t:CONFIG\r\n@i:TS16\r\n@d:01.02.2026\r\n//---------\r\n";
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

class ConfigurationImportTest : public ImportStatusTest {
protected:
    void SetUp() override
    {
        ImportStatusTest::SetUp();
        for (std::uint16_t id : kConfigSettingIds) {
            fake.statuses[id] = 0;
        }
    }
    // The page opened, then its ticks until it leaves; the number of ticks. The data manager deletes the
    // page when the file manager is called over it, and a later dialog may take its address: the page is
    // only touched while the data manager is on top.
    int runTicks(DAMImpCfgStsDlgC* page)
    {
        EXPECT_TRUE(dataManager->pushDialog(page));
        int ticks = 0;
        while (root().topApplication() == dataManager && top() == page && ticks < 100) {
            state = page->getState();
            pass(TimerEvtC(page->getTimerId()));
            ++ticks;
        }
        return ticks;
    }
};

// 40 setting lines take 40 ticks and one more to finish; LF alone reads the same.
TEST_F(ConfigurationImportTest, EachTickAppliesOneSettingLine)
{
    for (const char* lineEnd : {"\r\n", "\n"}) {
        std::vector<std::string> lines;
        for (int n = 0; n < 39; ++n) {
            lines.push_back("0:SET/42/" + std::to_string(n % 2));
        }
        lines.push_back("0:SET/40/1;0:SET/41/2");
        std::string text = configFile(lines);
        if (std::string(lineEnd) == "\n") {
            for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) {
                text.erase(at, 1);
            }
        }
        pick(L"Site.cfg", text);
        boxes.shown.clear();
        boxes.answers = {0};
        const int saves = fake.poolSaves;
        EXPECT_EQ(runTicks(new DAMImpCfgStsDlgC()), 41);
        EXPECT_EQ(state, 0);
        // The settings are on the flash when the box tells the file is in.
        EXPECT_EQ(fake.poolSaves, saves + 1);
        EXPECT_EQ(fake.statuses[40], 1);
        EXPECT_EQ(fake.statuses[41], 2);
        EXPECT_EQ(fake.statuses[42], 0);
        EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
        restart();
        fake.statuses[40] = fake.statuses[41] = 0;
    }
}

// No "//": the header is missing and nothing is applied. A line that cannot be applied gives the settings
// applied before it their old values back.
TEST_F(ConfigurationImportTest, ABrokenFileLeavesTheSettingsAsTheyWere)
{
    pick(L"Site.cfg", "@t:CONFIG\r\n0:SET/41/2\r\n");
    boxes.answers = {1};
    runTicks(new DAMImpCfgStsDlgC());
    EXPECT_EQ(state, DAMImpBaseStsDlgC::kBadPosition);
    EXPECT_EQ(fake.statuses[41], 0);
    EXPECT_NE(dynamic_cast<FileManagerApplC*>(root().topApplication()), nullptr);

    restart();
    pick(L"Site.cfg", configFile({"0:SET/41/2", "0:SET/40/123456789"}));
    boxes.shown.clear();
    EXPECT_EQ(runTicks(new DAMImpCfgStsDlgC()), 2);
    EXPECT_EQ(fake.statuses[41], 0);
    EXPECT_EQ(boxes.shown, std::vector<int>{kFailBox});
}

const std::string kCodelist = "HEADER\n\tVERSION 1.20\n\tSYSTEM\t\"Q1\"\nEND HEADER\nDEFINITIONS\n"
                              "\tCODELIST\n\t\tNAME\t\t\"Roads\"\n\t\tTEMPLATE_ID\t7\n"
                              "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n"
                              "\t\t  \"KERB\",\t\"kerb stone\",\tLINE,\t1,\t3;\n"
                              "\t\t  \"TREE\",\t\"tree\",\tPOINT,\t1,\t150;\n"
                              "\t\tEND CODES\n"
                              "\t\tATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)\n"
                              "\t\t  \"Width\",\t\"KERB\",\t1.5,\tREAL,\tYES,\tNO;\n"
                              "\t\tEND ATTRIBUTES\n\tEND CODELIST\nEND DEFINITIONS\n";

class CodeListImportTest : public ImportStatusTest {
protected:
    void SetUp() override
    {
        ImportStatusTest::SetUp();
        fake.statuses[188] = 0;
        FSCodelistC old;
        old.setCode("OLD");
        ASSERT_TRUE(old.store());
        FSCodelistNameC name;
        name.setName("Old list");
        ASSERT_TRUE(name.store());
    }
    static std::vector<std::string> codes()
    {
        std::vector<std::string> found;
        for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
            FSCodelistC code;
            if (code.load(key)) {
                found.emplace_back(code.getCode());
            }
        }
        return found;
    }
    static std::string listName()
    {
        const auto keys = storedCodelistKeys(FSCodelistNameC::kItemType, false);
        FSCodelistNameC name;
        return !keys.empty() && name.load(keys.front()) ? name.getName() : "";
    }
};

TEST_F(CodeListImportTest, ACodeListFileReplacesTheStoredCodeList)
{
    pick(L"Roads.cls", kCodelist);
    boxes.answers = {0};
    run(new DAMImpCListStsDlgC("ROADS"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(codes(), (std::vector<std::string>{"KERB", "TREE"}));
    EXPECT_EQ(listName(), "Roads");
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(fake.sysTexts[1010], "");
    // The position of the clean-up leaves the flash before the one commit, and the list's number is on the
    // flash when the box shows.
    EXPECT_EQ(fake.pendingItemAtSaves, (std::vector<std::string>{"", ""}));
}

// A file of two code lists: the instrument keeps one code list, so all six codes land in it, under the
// name of the first list; a code of 16 characters comes in whole, as the code list's own export writes it.
TEST_F(CodeListImportTest, TwoCodeListsOfAFileBecomeOneUnderTheFirstName)
{
    const auto list = [](const char* name, const char* first, const char* second, const char* third) {
        return std::string("\tCODELIST\n\t\tNAME\t\t\"") + name + "\"\n" +
               "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n" + "\t\t  \"" + first + "\",\t\"a\",\tLINE,\t1,\t1;\n" +
               "\t\t  \"" + second + "\",\t\"b\",\tPOINT,\t1,\t2;\n" + "\t\t  \"" + third +
               "\",\t\"c\",\tPOLYGON,\t1,\t;\n" + "\t\tEND CODES\n\tEND CODELIST\n";
    };
    pick(L"Two.cls", "HEADER\n\tVERSION 1.20\nEND HEADER\nDEFINITIONS\n" + list("Roads", "KERB", "LAMP", "ROAD") +
                         list("Walls", "WALL", "GATE", "ABCDEFGHIJKLMNOP") + "END DEFINITIONS\n");
    boxes.answers = {0};
    run(new DAMImpCListStsDlgC("TWO"));
    EXPECT_EQ(state, 0);
    EXPECT_EQ(codes(), (std::vector<std::string>{"KERB", "LAMP", "ROAD", "WALL", "GATE", "ABCDEFGHIJKLMNOP"}));
    EXPECT_EQ(storedCodelistKeys(FSCodelistNameC::kItemType, false).size(), 1u);
    EXPECT_EQ(listName(), "Roads");
}

// A broken file, an abort during the read and a stick pulled while the codes are stored all keep the old
// code list, name and codes.
TEST_F(CodeListImportTest, AFailedImportKeepsTheOldCodeList)
{
    std::string orphan = kCodelist;
    orphan.replace(orphan.find("\"KERB\",\t1.5"), 6, "\"PALM\"");
    const struct {
        std::string text;
        std::deque<unsigned short> keys;
        int stickChecks;
        std::int32_t state;
        int topId;
    } cases[] = {
        {orphan, {}, -1, DAMImpBaseStsDlgC::kUnexpected, -1},
        {kCodelist, {8}, -1, DAMImpBaseStsDlgC::kAborted, -1},
        {kCodelist, {}, 3, DAMImpBaseStsDlgC::kStickMissing, 14510},
    };
    for (const auto& c : cases) {
        pick(L"Roads.cls", c.text);
        fake.keys = c.keys;
        fake.stickChecksBeforePull = c.stickChecks;
        boxes.shown.clear();
        boxes.answers = {1};
        run(new DAMImpCListStsDlgC("ROADS"));
        EXPECT_EQ(state, c.state) << c.state;
        EXPECT_EQ(codes(), std::vector<std::string>{"OLD"}) << c.state;
        EXPECT_EQ(listName(), "Old list") << c.state;
        if (c.topId > 0) {
            EXPECT_EQ(topId(), c.topId);
        }
        fake.stickChecksBeforePull = -1;
        fake.extMemFolderResult = 0;
        restart();
    }
}

} // namespace
