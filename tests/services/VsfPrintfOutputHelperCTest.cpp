#include <gtest/gtest.h>

#include <string>

#include "FSMgrCTestRoot.h"
#include "platform/FileSystem.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"

namespace {

class VsfOutputTest : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        platform::FileSystem::createDirectory(L"\\Internal Memory");
        helper = VsfPrintfOutputHelperC::Instance();
    }
    void TearDown() override
    {
        VsfPrintfOutputHelperC::CleanUp();
        FreshRootTest::TearDown();
    }
    VsfPrintfOutputHelperC* helper = nullptr;
};

} // namespace

TEST_F(VsfOutputTest, EmptyNameWritesDefaultFileInTextMode)
{
    EXPECT_EQ(helper->GetOutputDevice(), 1u);
    ASSERT_TRUE(helper->OpenFile());
    EXPECT_STREQ(helper->GetFileName(), L"\\Internal Memory\\default.xml");
    EXPECT_TRUE(helper->WriteToFile("<a>", true));
    EXPECT_TRUE(helper->WriteToFile("b\nc", false));
    EXPECT_FALSE(helper->WriteToFile("", true));
    EXPECT_FALSE(helper->WriteToFile(nullptr, true));
    EXPECT_TRUE(helper->CloseFile());
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\default.xml"),
              std::optional<std::string>("<a>\r\nb\r\nc"));
}

// Lines around the room in which a line and its end go out in one write: each keeps every byte and its end.
TEST_F(VsfOutputTest, LinesOfEveryLengthEndWithCrLf)
{
    helper->SetFileName(L"\\Internal Memory\\out.txt");
    ASSERT_TRUE(helper->OpenFile());
    std::string expected;
    for (const std::size_t length : {1U, 509U, 510U, 511U, 600U}) {
        const std::string line(length, static_cast<char>('a' + length % 26));
        EXPECT_TRUE(helper->WriteToFile(line.c_str(), true)) << length;
        expected += line + "\r\n";
    }
    EXPECT_TRUE(helper->CloseFile());
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\out.txt"), std::optional<std::string>(expected));
}

TEST_F(VsfOutputTest, EndOfFileCharacterClosesAndWritesNothing)
{
    helper->SetFileName(L"\\Internal Memory\\out.txt");
    ASSERT_TRUE(helper->OpenFile());
    EXPECT_TRUE(helper->WriteToFile("line", true));
    EXPECT_TRUE(VsfPrintfOutputHelperC::IsFileEnd("\x1A"));
    EXPECT_FALSE(VsfPrintfOutputHelperC::IsFileEnd("\x1A\x1A"));
    EXPECT_TRUE(helper->WriteToFile("\x1A", true));
    EXPECT_FALSE(helper->IsFileOpen());
    EXPECT_FALSE(helper->WriteToFile("more", true));
    EXPECT_FALSE(helper->CloseFile());
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\out.txt"), std::optional<std::string>("line\r\n"));
}

TEST_F(VsfOutputTest, ReopeningTruncatesAndDeleteRemovesTheFile)
{
    helper->SetFileName(L"\\Internal Memory\\out.txt");
    ASSERT_TRUE(helper->OpenFile());
    helper->WriteToFile("first", false);
    ASSERT_TRUE(helper->OpenFile());
    helper->WriteToFile("second", false);
    helper->CloseFile();
    EXPECT_EQ(platform::FileSystem::readFile(L"\\Internal Memory\\out.txt"), std::optional<std::string>("second"));
    ASSERT_TRUE(helper->OpenFile());
    EXPECT_TRUE(helper->DeleteCurrFile());
    EXPECT_FALSE(helper->IsFileOpen());
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\out.txt"));
}

TEST_F(VsfOutputTest, FileNameKeepsAtMost255Characters)
{
    const std::wstring longName = L"\\Internal Memory\\" + std::wstring(300, L'n');
    helper->SetFileName(longName.c_str());
    EXPECT_EQ(std::wstring(helper->GetFileName()), longName.substr(0, 255));
    helper->SetFileName(L"\\Missing Folder\\x.txt");
    EXPECT_FALSE(helper->OpenFile());
    EXPECT_FALSE(helper->IsFileOpen());
}
