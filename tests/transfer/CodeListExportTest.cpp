// The code-list export page on the real services: the file it leaves on the
// stick read back by the instrument's own code-list import, every code with
// its description, kind, shortcut and attributes compared with what was
// stored before.
#include <string>
#include <vector>

#include "datamgr/FileLocationC.h"
#include "formats/CodelistTable.h"
#include "formats/ulma/UlmaFormat.h"
#include "jobdb/FSCodelistRecords.h"
#include "serialio/SerialioTestSupport.h"
#include "transfer/DAMImpCListStsDlgC.h"
#include "transfer/DamExpCodelStsDlgC.h"

namespace serialiotest {
namespace {

struct AttributeT {
    std::string name, value;
    int type, mode;
    bool operator==(const AttributeT&) const = default;
};

struct CodeT {
    std::string code, description;
    int type, id;
    std::vector<AttributeT> attributes;
    bool operator==(const CodeT&) const = default;
};

std::ostream& operator<<(std::ostream& out, const CodeT& c)
{
    out << c.code << "|" << c.description << "|" << c.type << "|" << c.id;
    for (const AttributeT& a : c.attributes) {
        out << "|" << a.name << "=" << a.value << "/" << a.type << "/" << a.mode;
    }
    return out;
}

// The stored codes in record order, each with its named attributes.
std::vector<CodeT> storedCodes()
{
    std::vector<CodeT> found;
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistC::kItemType, false)) {
        FSCodelistC code;
        if (!code.load(key)) {
            continue;
        }
        CodeT c{code.getCode(), code.getDescription(), code.getCodeType(), code.getCodeId(), {}};
        for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
            if (code.getAttributeName(i)[0] != '\0') {
                c.attributes.push_back(
                    {code.getAttributeName(i), code.getAttributeValue(i), code.getAttributeType(i), code.getAttributeMode(i)});
            }
        }
        found.push_back(c);
    }
    return found;
}

std::vector<std::string> storedNames()
{
    std::vector<std::string> names;
    for (const FSRecordKeyT& key : storedCodelistKeys(FSCodelistNameC::kItemType, false)) {
        FSCodelistNameC name;
        if (name.load(key)) {
            names.emplace_back(name.getName());
        }
    }
    return names;
}

class CodeListExportTest : public SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        platform::FileSystem::createDirectory(L"\\Hard Disk");
        FileLocationC::getInstance(0)->setPath(L"\\Hard Disk");
    }
    void TearDown() override
    {
        FileLocationC::destroyInstance(0);
        SerialioTest::TearDown();
    }

    static void store(const char* listName, const std::vector<CodeT>& codes)
    {
        FSCodelistNameC name;
        name.setName(listName);
        ASSERT_TRUE(name.store());
        for (const CodeT& c : codes) {
            FSCodelistC entry;
            entry.setCode(c.code.c_str());
            entry.setDescription(c.description.c_str());
            entry.setCodeType(c.type);
            entry.setCodeId(static_cast<std::int16_t>(c.id));
            for (std::size_t i = 0; i < c.attributes.size(); ++i) {
                const int at = static_cast<int>(i);
                entry.setAttributeName(at, c.attributes[i].name.c_str());
                entry.setAttributeValue(at, c.attributes[i].value.c_str());
                entry.setAttributeType(at, c.attributes[i].type);
                entry.setAttributeMode(at, c.attributes[i].mode);
            }
            ASSERT_TRUE(entry.store()) << c.code;
        }
    }

    static void exportAs(const char* name)
    {
        DamExpCodelStsDlgC page("CLS", name);
        page.onOpened();
        EXPECT_EQ(page.getResult(), 0);
        EXPECT_TRUE(page.isDone());
        page.onClosing();
    }

    // The code-list import page over the picked file, in its first opening: it reads and stores the file.
    static void importFile(const wchar_t* name)
    {
        FileLocationC::getInstance(0)->setChosenName(name);
        DAMImpCListStsDlgC page("SITE");
        page.onOpened();
        EXPECT_EQ(page.getState(), 0);
        EXPECT_TRUE(page.isAtEnd());
        page.onClosing();
    }
};

// Codes of every kind, with and without a shortcut, attributes of the three types in the three modes, and
// texts holding a double quote: exported, the stored list removed, and the file imported again.
TEST_F(CodeListExportTest, TheExportedCodeListComesBackThroughTheImportAsItWentOut)
{
    const std::vector<CodeT> codes = {
        {"KERB", "kerb stone", 2, 3,
         {{"Width", "1.5000", 2, 2}, {"Count", "4", 1, 1}, {"Note", "a \"low\" one", 3, 0}}},
        {"TREE", "oak or beech", 1, -1, {{"Kind", "OAK", 3, 2}}},
        {"T\"1", "quoted \"code\"", 0, 99, {}},
        {"AREA", "", 3, 0, {{"Use", "", 3, 0}}},
    };
    store("SITE LIST", codes);
    setCurrentCodelistNumber(7);
    exportAs("SITE");
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Hard Disk\\data.tmp"));
    const std::string file = readHostFile(L"\\Hard Disk\\SITE.CLS");
    EXPECT_EQ(file.rfind("HEADER\r\n", 0), 0u) << file;
    EXPECT_NE(file.find("\tCODELIST\r\n\t\tNAME\t\t\"SITE LIST\"\r\n\t\tTEMPLATE_ID\t7\r\n"), std::string::npos) << file;

    FSCodelistC::deleteAllCodeLists();
    setCurrentCodelistNumber(0);
    ASSERT_TRUE(storedCodes().empty());
    importFile(L"SITE.CLS");
    EXPECT_EQ(storedCodes(), codes);
    EXPECT_EQ(storedNames(), std::vector<std::string>{"SITE LIST"});
    EXPECT_EQ(getCurrentCodelistNumber(), 7);
}

// An empty code list still gives a file that the import takes, with its name and no code.
TEST_F(CodeListExportTest, AnEmptyCodeListGivesAFileTheImportTakes)
{
    store("EMPTY", {});
    exportAs("NONE");
    FSCodelistC::deleteAllCodeLists();
    importFile(L"NONE.CLS");
    EXPECT_TRUE(storedCodes().empty());
    EXPECT_EQ(storedNames(), std::vector<std::string>{"EMPTY"});
}

} // namespace
} // namespace serialiotest
