// The Ulma import: jobs and fixed points from files and serial lines, code
// lists through the code-list table, and the paths that replace stored data,
// which keep the old data whenever the new cannot be read or stored whole.
#include <algorithm>

#include "../jobdb/JobDbTestSupport.h"
#include "UlmaTestSupport.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaImport.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"

namespace {

using ulmatest::fixedPointsOf;
using ulmatest::storedCodes;

// The project name and operator differ from what the tests expect in the job: it is made under the
// current job name, IMP, and its operator stays empty.
const std::string kHeader = "HEADER\n\tVERSION 1.20\t\n\tSYSTEM\t\"Q1\"\n\tPROJECT\n\t\tNAME\t\"FROMFILE\"\n"
                            "\t\tOPERATOR\t\"ann\"\n\tEND PROJECT\nEND HEADER\n";
// One row for each mix of coordinates: N1 complete, N2 without a height, N3 with a height alone.
// The fourth has no coordinate and another class, and is not among the stored points.
const std::string kPoints = "DATABASE\n\tPOINTS (PointNo, PointID, East, North, Elevation, Code, Date, CLASS)\n"
                            "\t\t1,\t\"N1\",\t600100.125,\t200200.5,\t12.25,\t\"\",\t\t,\tFIX;\n"
                            "\t\t2,\t\"N2\",\t600101.0,\t200201.0,\t,\t\"\",\t\t,\tFIX;\n"
                            "\t\t3,\t\"N3\",\t,\t,\t13.0,\t\"\",\t\t,\tFIX;\n"
                            "\t\t4,\t\"none\", , , ,\"\",\t\t,\tMEAS;\n"
                            "\tEND POINTS\nEND DATABASE\n";
// The values are chosen for their conversions: shortcut 3 is kept as the id while 150 becomes -1,
// the blanks before oak are dropped, and 3.7 for an INT attribute is cut to 3. MANDATORY gives
// mode 2, HIDDEN mode 1 and neither gives 0.
const std::string kCodelist = "HEADER\n\tVERSION 1.20\n\tSYSTEM\t\"Q1\"\nEND HEADER\nDEFINITIONS\n"
                              "\tCODELIST\n\t\tNAME\t\t\"Roads\"\n\t\tTEMPLATE_ID\t7\n"
                              "\t\tCODES (Code, Name, OBJTYPE, LayerNo, Shortcut)\n"
                              "\t\t  \"KERB\",\t\"kerb stone\",\tLINE,\t1,\t3;\n"
                              "\t\t  \"TREE\",\t\"tree\",\tPOINT,\t1,\t150;\n"
                              "\t\tEND CODES\n"
                              "\t\tATTRIBUTES (Attribute, Code, Default, DATATYPE, MANDATORY, HIDDEN)\n"
                              "\t\t  \"Width\",\t\"KERB\",\t1.5,\tREAL,\tYES,\tNO;\n"
                              "\t\t  \"Kind\",\t\"TREE\",\t\"  oak\",\tTEXT,\tNO,\tYES;\n"
                              "\t\t  \"Count\",\t\"TREE\",\t3.7,\tINT,\tNO,\tNO;\n"
                              "\t\tEND ATTRIBUTES\n\tEND CODELIST\nEND DEFINITIONS\n";

constexpr std::uint16_t kJobSwitches = ulma_import::kMakeJob | ulma_import::kFixedPoints;
constexpr std::uint16_t kCodelistSwitches =
    ulma_import::kCodelistName | ulma_import::kCodes | ulma_import::kAttributes;

// Takes text that is not empty and whose last line ends with a line feed, as the texts passed here
// do. The line feeds are left out, as the peer's answers carry none.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Runs the same texts through both ways in: importFile() steps through a file, importSerial() lets
// the scripted peer answer line by line. Job and point tests read the results back from the
// database.
class UlmaImportTest : public ulmatest::UlmaTest {
protected:
    void SetUp() override
    {
        UlmaTest::SetUp();
        // The code-list table is reached through free functions and outlives a test, so it is
        // emptied before each one.
        clearCodelistTable();
        ASSERT_EQ(teskSetSysAscii(systemText::currentJob, "IMP"), 0);
    }

    // Every step of the file until its end; the results.
    std::vector<int> importFile(const std::string& text, std::uint16_t switches)
    {
        std::FILE* file = openText(text);
        UlmaTransferBaseC transfer(file, true);
        // The transfer object claims the interface while it lives; a test can check after this
        // function returns that the claim is gone.
        EXPECT_EQ(statusOf(status::interfaceOwned), 1);
        std::vector<int> results;
        int state = 0;
        // A result of 0 means there is more to read, and state carries the position from one step
        // to the next. The bound of 100 ends the test if an import never reports an end.
        for (int step = 0; step < 100; ++step) {
            results.push_back(importUlmaFromFile(transfer, state, switches));
            if (results.back() != 0) {
                break;
            }
        }
        return results;
    }
    // The text played by the peer after the first line, which the caller has read.
    int importSerial(const std::string& text, std::uint16_t switches, const std::string& end = "c")
    {
        std::vector<std::string> lines = linesOf(text);
        const std::string first = lines.front();
        // The first line goes in as an argument, so only the lines after it are queued as answers.
        ulmaPeer.answers.assign(lines.begin() + 1, lines.end());
        // An empty end queues nothing more, which plays a peer that falls silent after its last
        // line.
        if (!end.empty()) {
            ulmaPeer.answers.push_back(end);
        }
        // Cleared so that the requests a test counts belong to this import alone.
        ulmaPeer.sent.clear();
        return importUlmaFromSerial(first.c_str(), switches);
    }
    static void storeFixedPoint(const char* job, const char* id)
    {
        FSFixedPointC point;
        ASSERT_TRUE(point.setJobName(job));
        point.setPointId(id);
        point.setEast(1.0);
        point.setNorth(2.0);
        point.setHeight(3.0);
        ASSERT_TRUE(point.store());
    }
    static void storeCode(const char* code)
    {
        FSCodelistC entry;
        entry.setCode(code);
        ASSERT_TRUE(entry.store());
    }
    // Makes the database itself refuse rows that meet the condition, to reach failures in the
    // middle of a store. The file must already hold its fs_main table, so the callers store
    // something first. The trigger stays in the file and its name is fixed, so one call per file
    // is the limit.
    static void refuseInserts(const std::string& file, const std::string& condition)
    {
        const auto host = platform::FileSystem::toHostPath((L"\\Internal Memory\\DB\\" +
                                                            std::wstring(file.begin(), file.end())).c_str());
        ASSERT_TRUE(host);
        jobdbtest::RawDb raw(*host);
        // ABORT undoes only the failing INSERT. Rows written before it in the same transaction
        // remain until the import rolls back, and that rollback is what the tests look at.
        raw.exec("CREATE TRIGGER refuse BEFORE INSERT ON fs_main WHEN " + condition +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    }
};

TEST_F(UlmaImportTest, AFileMakesTheJobAndStoresItsPointsStepByStep)
{
    // Set to 0 first, so that the 0 read after the import shows the earlier value was put back.
    ASSERT_EQ(teskSetStatus(status::interfaceOwned, 0), 0);
    // One step for the header, one for the whole DATABASE block, and a last one that finds the end
    // of the file.
    EXPECT_EQ(importFile(kHeader + kPoints, kJobSwitches), (std::vector<int>{0, 0, kUlmaInputEnded}));
    EXPECT_EQ(statusOf(status::interfaceOwned), 0);
    auto job = FSJobC::loadByName("IMP");
    ASSERT_TRUE(job);
    EXPECT_STREQ(job->getOperator(), "");
    EXPECT_EQ(fixedPointsOf("IMP"), (std::vector<std::string>{"N1 600100.125000 200200.500000 12.250000",
                                                              "N2 600101.000000 200201.000000 -",
                                                              "N3 - - 13.000000"}));
    EXPECT_EQ(getFirstImportError(), 0);
}

TEST_F(UlmaImportTest, PointsReplaceTheJobsOldPointsOnlyOnceTheirBlockIsReadWhole)
{
    storeJob("IMP", FSStorageManagerC::kFixedPoints);
    storeFixedPoint("IMP", "OLD1");
    storeFixedPoint("IMP", "OLD2");
    const std::vector<std::string> old = fixedPointsOf("IMP");
    // Cut inside DATABASE: from a file, and from the serial line (the peer stops answering).
    const std::string cut = kHeader + kPoints.substr(0, kPoints.find("\t\t3,"));
    // The header step succeeds and the block step is refused. N1 and N2 had been read by then, yet
    // neither may appear.
    EXPECT_EQ(importFile(cut, kJobSwitches), (std::vector<int>{0, kUlmaRefused}));
    EXPECT_EQ(fixedPointsOf("IMP"), old);
    // Over the serial line the same cut ends in a different result, because the peer stops
    // answering and the import counts errors until it gives up.
    EXPECT_EQ(importSerial(cut, kJobSwitches, ""), kUlmaErrorsCounted);
    EXPECT_EQ(ulmaPeer.sent.back(), "@W127");
    EXPECT_EQ(fixedPointsOf("IMP"), old);
    // A point the database refuses undoes the block too, and so does a line that does not read.
    refuseInserts(FSStorageManagerC::jobFileName("IMP", FSStorageManagerC::kFixedPoints), "NEW.fs_textid = 'N2'");
    EXPECT_EQ(importFile(kHeader + kPoints, kJobSwitches), (std::vector<int>{0, kUlmaRefused}));
    EXPECT_EQ(getFirstImportError(), ulma_import_error::kFixedPointNotStored);
    EXPECT_EQ(fixedPointsOf("IMP"), old);
    std::string bad = kHeader + kPoints;
    // Only the east value of N2 becomes unreadable; the replacement has the same eight characters,
    // so the rest of the line is unchanged.
    bad.replace(bad.find("600101.0"), 8, "600101.x");
    EXPECT_EQ(importSerial(bad, kJobSwitches), kUlmaRefused);
    EXPECT_EQ(fixedPointsOf("IMP"), old);
}

TEST_F(UlmaImportTest, AWholeBlockReplacesTheOldPoints)
{
    storeJob("IMP", FSStorageManagerC::kFixedPoints);
    storeFixedPoint("IMP", "OLD1");
    EXPECT_EQ(importSerial(kHeader + kPoints, kJobSwitches, "\x1a"), kUlmaOk);
    // Three, not four: OLD1 has gone and the row without coordinates adds nothing.
    EXPECT_EQ(fixedPointsOf("IMP").size(), 3u);
    EXPECT_EQ(fixedPointsOf("IMP").front(), "N1 600100.125000 200200.500000 12.250000");
    // The peer is asked for every line after the first; the end mark is asked for too.
    EXPECT_EQ(ulmaPeer.sent.size(), linesOf(kHeader + kPoints).size());
    EXPECT_TRUE(std::all_of(ulmaPeer.sent.begin(), ulmaPeer.sent.end(), [](const std::string& s) { return s == "?"; }));
}

TEST_F(UlmaImportTest, ACodeListFromTheSerialLineReplacesTheStoredOne)
{
    storeCode("OLD");
    FSCodelistNameC name;
    name.setName("Old list");
    ASSERT_TRUE(name.store());
    // The serial import also stores the list, with no further call by the test. The file import
    // below only fills the table.
    EXPECT_EQ(importSerial(kCodelist, kCodelistSwitches), kUlmaOk);
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{
                                 "KERB 'kerb stone' id 3 type 2 | Width 2 1.5000 mode 2",
                                 "TREE 'tree' id -1 type 1 | Kind 3 oak mode 1 | Count 1 3 mode 0",
                             }));
    EXPECT_EQ(getCurrentCodelistNumber(), 7);
    const auto names = storedCodelistKeys(FSCodelistNameC::kItemType, false);
    // A single name shows that the old one was replaced and not joined by a second.
    ASSERT_EQ(names.size(), 1u);
    ASSERT_TRUE(name.load(names.front()));
    EXPECT_STREQ(name.getName(), "Roads");
}

TEST_F(UlmaImportTest, ACodeListThatCannotBeStoredWholeLeavesTheOldOne)
{
    storeCode("OLD");
    FSCodelistNameC name;
    name.setName("Old list");
    ASSERT_TRUE(name.store());
    const std::vector<std::string> old = storedCodes();
    // 201 codes: the table is full before anything is stored.
    std::string codes;
    for (int i = 0; i <= kCodelistTableEntries; ++i) {
        codes += "\t\t  \"C" + std::to_string(i) + "\",\t\"\",\tPOINT,\t1,\t;\n";
    }
    std::string full = kCodelist;
    // Placed before END CODES, so KERB and TREE come first and the table overflows while the codes
    // are still being read.
    full.insert(full.find("\t\tEND CODES"), codes);
    EXPECT_EQ(importSerial(full, kCodelistSwitches), kUlmaRefused);
    EXPECT_EQ(getFirstImportError(), ulma_import_error::kTableFull);
    EXPECT_EQ(storedCodes(), old);
    // An attribute of a code the list does not hold.
    std::string orphan = kCodelist;
    // The search text includes the 3.7, so it finds the Count attribute and not the TREE code or
    // its Kind attribute. The six characters replaced are the code with its quotes.
    orphan.replace(orphan.find("\"TREE\",\t3.7"), 6, "\"PALM\"");
    EXPECT_EQ(importSerial(orphan, kCodelistSwitches), kUlmaRefused);
    EXPECT_EQ(getFirstImportError(), ulma_import_error::kAttributeWithoutCode);
    EXPECT_EQ(storedCodes(), old);
    // The database refuses the second code in the middle of the store.
    refuseInserts(FSStorageManagerC::jobFileName(kFSCodeListJobName, FSStorageManagerC::kCodeLists),
                  "NEW.fs_textid = 'TREE'");
    EXPECT_EQ(importSerial(kCodelist, kCodelistSwitches), kUlmaRefused);
    EXPECT_EQ(getFirstImportError(), ulma_import_error::kCodelistNotStored);
    EXPECT_EQ(storedCodes(), old);
    // The name belongs to the same replacement, so it must also still be the old one.
    ASSERT_TRUE(name.load(storedCodelistKeys(FSCodelistNameC::kItemType, false).front()));
    EXPECT_STREQ(name.getName(), "Old list");
}

TEST_F(UlmaImportTest, ACodeListFileIsCollectedForTheCallerToStore)
{
    EXPECT_EQ(importFile(kCodelist, kCodelistSwitches).back(), kUlmaInputEnded);
    EXPECT_EQ(getCodelistTableCount(), 2);
    // Valid entries are 0 and 1. An index equal to the count answers past the end and stores
    // nothing, as the two codes counted at the end confirm.
    EXPECT_EQ(storeCodelistTableEntry(2), kCodelistTablePastEnd);
    EXPECT_EQ(storeCodelistTableEntry(0), kCodelistTableOk);
    EXPECT_EQ(storeCodelistTableEntry(1), kCodelistTableOk);
    EXPECT_EQ(storedCodes().size(), 2u);
    EXPECT_EQ(getCurrentCodelistNumber(), 7);
}

TEST_F(UlmaImportTest, AttributesFillTheFirstFreeOfEightAndDropTheNinth)
{
    FSCodelistC entry;
    entry.setCode("K");
    ASSERT_EQ(addCodelistTableEntry(entry), 0);
    UlmaAttributeT attribute;
    std::snprintf(attribute.code, sizeof attribute.code, "K");
    attribute.dataType = ulma::value::kReal;
    attribute.defaultNumber = 1.5;
    attribute.flags = 1;
    for (int i = 0; i < 9; ++i) {
        std::snprintf(attribute.name, sizeof attribute.name, "A%d", i);
        // The ninth call returns 0 as well: a full entry drops the attribute without reporting an
        // error.
        EXPECT_EQ(addCodelistAttribute(attribute), 0);
    }
    const FSCodelistC* stored = getCodelistTableEntry(0);
    // Index 7 is the eighth and last place, so A8 has not overwritten A7.
    EXPECT_STREQ(stored->getAttributeName(7), "A7");
    EXPECT_STREQ(stored->getAttributeValue(7), "1.5000");
    // Only the entries in use are searched: a cleared table holds no code.
    clearCodelistTable();
    EXPECT_EQ(addCodelistAttribute(attribute), kCodelistTableFailed);
}

TEST_F(UlmaImportTest, CodeRecordsAreDeletedByPositionLeavingFlaggedOnes)
{
    const struct {
        int count;
        bool fromStart;
        std::vector<std::string> left;
    } cases[] = {
        {2, true, {"C", "D"}}, {2, false, {"A", "B"}}, {0, false, {}}, {9, true, {}}, {9, false, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        // Each case starts again from the same four codes, whatever the case before it left.
        FSCodelistC::deleteAllCodeLists();
        for (const char* code : {"A", "B", "C", "D"}) {
            storeCode(code);
        }
        EXPECT_EQ(deleteCodeRecords(c.count, c.fromStart), 0);
        std::vector<std::string> left;
        for (const std::string& line : storedCodes()) {
            // The line from storedCodes() begins with the code and a blank, so the part before the
            // first blank is the code.
            left.push_back(line.substr(0, line.find(' ')));
        }
        EXPECT_EQ(left, c.left) << c.count << " " << c.fromStart;
    }
}

} // namespace
