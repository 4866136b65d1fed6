// The code-list transfer state: received VSF lines into code entries, and the
// send walk as VSF lines and through a user format.
#include "serialio/CodeListTransferC.h"

#include <memory>

#include "SerialioTestSupport.h"
#include "formats/CodelistTable.h"
#include "formats/frt/FormatTable.h"
#include "jobdb/FSCodelistRecords.h"
#include "services/StatusIds.h"
#include "shell/resources/UIStringC.h"

namespace serialiotest {
namespace {

class CodeListTransferTest : public SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        clearCodelistTable();
    }
    void TearDown() override
    {
        clearCodelistTable();
        setCurrentFormatState(nullptr);
        SerialioTest::TearDown();
    }
    static void storeCode(const char* code, const char* value0)
    {
        FSCodelistC entry;
        entry.setCode(code);
        entry.setAttributeValue(0, value0);
        ASSERT_TRUE(entry.store());
    }
    // The lines of the whole send walk.
    static std::vector<std::string> sendWalk(CodeListTransferC& transfer)
    {
        std::vector<std::string> lines;
        EXPECT_TRUE(transfer.prepareCodeSend());
        for (int guard = 0; guard < 20; ++guard) {
            EXPECT_TRUE(transfer.nextCodeRecord());
            char line[2048] = {};
            bool produced = false;
            bool headerOrKind = false;
            bool raw = false;
            transfer.formatNextCodeLine(line, sizeof line, produced, headerOrKind, raw);
            if (produced) {
                lines.emplace_back(line);
            }
            if (!headerOrKind && !transfer.isCodeSendDone()) {
                break;
            }
        }
        char end[2048] = {};
        bool ok = false;
        transfer.formatCodeListEnd(end, sizeof end, ok);
        if (ok) {
            lines.emplace_back(end);
        }
        return lines;
    }
};

TEST_F(CodeListTransferTest, ReceivedVsfLinesBecomeCodeEntries)
{
    CodeListTransferC transfer;
    EXPECT_TRUE(transfer.isVsfMode());
    ASSERT_TRUE(transfer.setCodeListName("SITE", 1));
    // Long words: two digits of word index, four of information, the signed data and a blank.
    ASSERT_TRUE(transfer.receiveCodeLine("*41....+00000000000000A1 42....+000000000000000? 43....+000000000000BOX! "));
    ASSERT_TRUE(transfer.storeReceivedCode());
    ASSERT_TRUE(transfer.receiveCodeLine("41....+00000000000000A2 ")); // the star is optional
    ASSERT_TRUE(transfer.storeReceivedCode());
    ASSERT_EQ(getCodelistTableCount(), 2);
    const FSCodelistC* first = getCodelistTableEntry(0);
    EXPECT_STREQ(first->getCode(), "A1");
    EXPECT_EQ(first->getCodeId(), 1);
    EXPECT_STREQ(first->getAttributeValue(0), "?");
    EXPECT_EQ(first->getAttributeMode(0), 2); // an attribute asking for a value is mandatory
    EXPECT_EQ(first->getAttributeType(0), 3);
    EXPECT_STREQ(first->getAttributeValue(1), "BOX!");
    EXPECT_EQ(first->getAttributeMode(1), 2);
    EXPECT_STREQ(first->getAttributeValue(2), "");
    char defaultName[UIStringC::kCapacity + 1] = {};
    UIStringC(52).toAscii(defaultName, sizeof defaultName);
    EXPECT_STREQ(first->getAttributeName(0), defaultName);
    EXPECT_EQ(getCodelistTableEntry(1)->getCodeId(), 2);

    // Lines that carry no code, or whose words do not decode.
    EXPECT_FALSE(transfer.receiveCodeLine("42....+000000000000000X "));
    EXPECT_FALSE(transfer.receiveCodeLine("*41....+000000000000000A1 ")); // a first word of 17 data characters
    EXPECT_FALSE(transfer.receiveCodeLine("*00....+00000000000000A1 "));
    EXPECT_TRUE(transfer.storeReceivedCode()); // nothing to store: no entry, no failure
    EXPECT_EQ(getCodelistTableCount(), 2);
}

TEST_F(CodeListTransferTest, WithoutANameRecordNoCodeIsTaken)
{
    CodeListTransferC transfer;
    ASSERT_TRUE(transfer.receiveCodeLine("41....+00000000000000A1 "));
    EXPECT_FALSE(transfer.storeReceivedCode());
    EXPECT_EQ(getCodelistTableCount(), 0);
}

TEST_F(CodeListTransferTest, TheSendWalkGivesAVsfLineForEachCode)
{
    platform::FileSystem::createDirectory(L"\\Hard Disk");
    storeCode("TREE", "OAK");
    storeCode("WALL", "");
    CodeListTransferC transfer;
    EXPECT_EQ(transfer.countCodes(1), 2);
    EXPECT_EQ(transfer.countCodes(2), 0);
    const std::vector<std::string> lines = sendWalk(transfer);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("*41", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("TREE"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("OAK"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("WALL"), std::string::npos) << lines[1];
}

TEST_F(CodeListTransferTest, TheSendWalkThroughAUserFormatPrintsItsHeaderKindLineCodesAndEnd)
{
    writeHostFile(L"\\Internal Memory\\Formats\\05-Codes.frt",
                  "%N Codes\n@BA\"CODES\"\n@_C\"-- kind 12 --\"\n$ C \"%s=%s\"041042\n@BE\"END\"\n");
    FormatStateC state;
    initFormatState(state, false);
    ASSERT_TRUE(selectAndLoadFormat(state, 5));
    storeCode("TREE", "OAK");
    storeCode("WALL", "");
    CodeListTransferC transfer;
    EXPECT_FALSE(transfer.isVsfMode());
    EXPECT_EQ(sendWalk(transfer), (std::vector<std::string>{"CODES", "-- kind 12 --", "TREE=OAK", "WALL=", "END"}));
    // A user format does not receive code lists.
    EXPECT_FALSE(transfer.receiveCodeLine("41....+00000000000000A1 "));
}

} // namespace
} // namespace serialiotest
