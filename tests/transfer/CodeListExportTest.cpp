// The code-list export page on the real services: the file it leaves on the
// stick, line by line, worked out from the stored codes.
#include "jobdb/FSCodelistRecords.h"
#include "serialio/SerialioTestSupport.h"
#include "transfer/DamExpCodelStsDlgC.h"
#include "transfer/FileLocationC.h"

namespace serialiotest {
namespace {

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
};

TEST_F(CodeListExportTest, EveryCodeIsOneVsfLineOfItsWords)
{
    const struct {
        const char* code;
        const char* value;
    } codes[] = {{"TREE", "OAK"}, {"WALL", ""}};
    FSCodelistNameC name;
    name.setName("SITE");
    ASSERT_TRUE(name.store());
    for (const auto& c : codes) {
        FSCodelistC entry;
        entry.setCode(c.code);
        entry.setAttributeValue(0, c.value);
        ASSERT_TRUE(entry.store());
    }
    {
        DamExpCodelStsDlgC page("CLS", "SITE");
        page.onOpened();
        EXPECT_EQ(page.getResult(), 0);
        EXPECT_TRUE(page.isDone());
        page.onClosing();
    }
    // Word 41 the code, 42 to 49 its attribute values, each right-aligned in 16 characters after "+".
    const std::string empty = "+0000000000000000 ";
    std::string words;
    for (int word = 43; word <= 49; ++word) {
        words += std::to_string(word) + "...." + empty;
    }
    EXPECT_EQ(readHostFile(L"\\Hard Disk\\SITE.CLS"),
              "*41....+000000000000TREE 42....+0000000000000OAK " + words + "\r\n" +
                  "*41....+000000000000WALL 42...." + empty + words + "\r\n");
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Hard Disk\\data.tmp"));
}

} // namespace
} // namespace serialiotest
