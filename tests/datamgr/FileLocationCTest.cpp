// The storage location: its owner rule, the folder list's order, renaming in
// the list and opening the highlighted entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datamgr/FileLocationC.h"
#include "jobdb/JobDbTestSupport.h"

namespace {

struct EntryT {
    std::uint32_t kind;
    const wchar_t* name;
};

EntryT entry(std::uint32_t kind, const wchar_t* name) { return {kind, name}; }

std::vector<std::wstring> names(const FileLocationC& location)
{
    std::vector<std::wstring> result;
    for (std::uint16_t at = 0; at < location.getEntryCount(); ++at) {
        result.emplace_back(location.entryName(at));
    }
    return result;
}

class StorageLocation : public ::testing::Test {
protected:
    void TearDown() override
    {
        FileLocationC::destroyInstance(0);
        FileLocationC::destroyInstance(1);
    }
    FileLocationC& fill(const std::vector<EntryT>& entries)
    {
        FileLocationC* location = FileLocationC::getInstance(0);
        location->clearEntries();
        for (const EntryT& made : entries) {
            location->addEntry(made.kind, made.name);
        }
        return *location;
    }
    jobdbtest::StorageRoot storage;
};

constexpr std::uint32_t kFolder = FolderEntryT::kFolder;
constexpr std::uint32_t kFile = FolderEntryT::kFile;

TEST_F(StorageLocation, OnlyItsCreatorReleasesIt)
{
    FileLocationC* location = FileLocationC::getInstance(0);
    EXPECT_EQ(FileLocationC::getInstance(1), location) << "a later tag gets the same object";
    FileLocationC::destroyInstance(1);
    EXPECT_EQ(FileLocationC::findInstance(), location) << "the file manager's release is ignored";
    FileLocationC::destroyInstance(0);
    EXPECT_EQ(FileLocationC::findInstance(), nullptr);
}

TEST_F(StorageLocation, SortPutsFoldersFirstByNameAndKeepsTheParentEntryAndEqualNamesInPlace)
{
    const struct {
        const char* label;
        std::vector<EntryT> entries;
        std::vector<std::wstring> sorted;
    } cases[] = {
        {"top folder: sorted from the first entry",
         {entry(kFile, L"b.txt"), entry(kFolder, L"Zeta"), entry(kFile, L"A.vsf"), entry(kFolder, L"alpha")},
         {L"alpha", L"Zeta", L"A.vsf", L"b.txt"}},
        {"the parent entry stays first",
         {entry(kFolder, L"..."), entry(kFile, L"a"), entry(kFolder, L"b")},
         {L"...", L"b", L"a"}},
        {"names equal but for case keep their order",
         {entry(kFile, L"job.VSF"), entry(kFile, L"JOB.vsf"), entry(kFile, L"Job.vsf"), entry(kFile, L"a")},
         {L"a", L"job.VSF", L"JOB.vsf", L"Job.vsf"}},
    };
    for (const auto& c : cases) {
        FileLocationC& location = fill(c.entries);
        location.sortEntries();
        EXPECT_EQ(names(location), c.sorted) << c.label;
    }
}

TEST_F(StorageLocation, PathsGiveTheFolderAndTheChosenFileOnlyWhenOneIsChosen)
{
    FileLocationC& location = fill({});
    location.setPath(L"\\Hard Disk\\Jobs");
    wchar_t folder[FileLocationC::kPathSize] = L"x";
    wchar_t name[FileLocationC::kNameSize] = L"x";
    EXPECT_FALSE(location.getPaths(folder, name));
    EXPECT_EQ(std::wstring(folder), L"\\Hard Disk\\Jobs");
    EXPECT_EQ(std::wstring(name), L"");
    location.setChosenName(L"SITE.VSF");
    EXPECT_TRUE(location.getPaths(folder, name));
    EXPECT_EQ(std::wstring(name), L"SITE.VSF");
    // A text longer than its buffer is cut, never written past it.
    location.setPath(std::wstring(400, L'a').c_str());
    EXPECT_EQ(std::wcslen(location.getPath()), FileLocationC::kPathSize - 1);
}

TEST_F(StorageLocation, RenameSortsAndHighlightsTheNewNameButNeverTouchesTheFirstEntry)
{
    FileLocationC& location = fill({entry(kFolder, L"..."), entry(kFile, L"a.txt"), entry(kFile, L"m.txt")});
    location.setCurrentIndex(1);
    EXPECT_EQ(location.renameEntry(L"a.txt", L"z.txt"), 3);
    EXPECT_EQ(names(location), (std::vector<std::wstring>{L"...", L"m.txt", L"z.txt"}));
    EXPECT_EQ(location.getCurrentIndex(), 2);

    location.setCurrentIndex(1);
    EXPECT_EQ(location.renameEntry(L"...", L"b.txt"), 3);
    EXPECT_EQ(names(location), (std::vector<std::wstring>{L"...", L"m.txt", L"z.txt"}));
    EXPECT_EQ(location.getCurrentIndex(), 1) << "no entry bears the new name: the highlight stays";
}

TEST_F(StorageLocation, OpeningChoosesAFileEntersAFolderAndLeavesTheParentEntryAlone)
{
    const std::filesystem::path root = storage.dbFolder().parent_path().parent_path();
    std::filesystem::create_directories(root / "Hard Disk" / "Jobs" / "Site");
    std::ofstream(root / "Hard Disk" / "Jobs" / "P.vsf") << "*11";
    FileLocationC& location =
        fill({entry(kFolder, L"..."), entry(kFolder, L"Site"), entry(kFile, L"P.vsf"), entry(kFile, L"gone.vsf")});
    location.setPath(L"\\Hard Disk\\Jobs");
    location.setChosenName(L"earlier");

    location.setCurrentIndex(0);
    location.openCurrentEntry();
    EXPECT_EQ(std::wstring(location.getChosenName()), L"");
    EXPECT_EQ(std::wstring(location.getPath()), L"\\Hard Disk\\Jobs");

    location.setCurrentIndex(2);
    location.openCurrentEntry();
    EXPECT_EQ(std::wstring(location.getChosenName()), L"P.vsf");
    EXPECT_EQ(std::wstring(location.getPath()), L"\\Hard Disk\\Jobs");

    // The services find folders too: a folder is still entered, not chosen.
    location.setCurrentIndex(1);
    location.openCurrentEntry();
    EXPECT_EQ(std::wstring(location.getChosenName()), L"");
    EXPECT_EQ(std::wstring(location.getPath()), L"\\Hard Disk\\Jobs\\Site");
}

} // namespace
