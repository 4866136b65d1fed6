// The check of a job database file before it replaces one of the storage's:
// a file the manager made passes, each kind of fault fails it, and the check
// never changes the file it reads.
#include "jobdb/FSJobFileCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "JobDbTestSupport.h"
#include "jobdb/FSRecordKeyT.h"

using jobdbtest::RawDb;
using jobdbtest::StorageFixture;

namespace {

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class FSJobFileCheck : public StorageFixture {
protected:
    // A job file of the manager with a few hundred records, so that it spans many pages; then the manager
    // closed, as during a restore.
    std::filesystem::path madeJobFile()
    {
        const std::string blob(200, 'r');
        for (int n = 0; n < 300; ++n) {
            FSRecordKeyT key;
            EXPECT_TRUE(manager_->insertRecord("Site", 2, 18, ("P" + std::to_string(n)).c_str(), blob.data(),
                                               static_cast<int>(blob.size()), key));
        }
        manager_->close();
        return root_.dbFile(FSStorageManagerC::jobFileName("Site", 2));
    }
    static bool check(const std::filesystem::path& path)
    {
        return isSoundJobFile(L"\\Internal Memory\\DB\\" + path.filename().wstring());
    }
};

TEST_F(FSJobFileCheck, AFileOfTheManagerPassesAndStaysAsItWas)
{
    const auto path = madeJobFile();
    const std::string before = fileBytes(path);
    EXPECT_TRUE(check(path));
    EXPECT_EQ(fileBytes(path), before);
    EXPECT_FALSE(isSoundJobFile(L"\\Internal Memory\\DB\\job-none-01.db"));
    EXPECT_FALSE(isSoundJobFile(L"\\Internal Memory\\DB"));
}

// Each fault on a copy of a sound file: the bytes of something else, a file cut short, a damaged page in the
// middle, a missing table, and information of another schema, without a job name or without a content type.
TEST_F(FSJobFileCheck, EachFaultFailsTheCheck)
{
    const auto sound = madeJobFile();
    const std::string bytes = fileBytes(sound);
    ASSERT_GT(bytes.size(), 16384u);
    const auto copy = root_.dbFile("job-copy-02.db");
    const auto edit = [&](const std::string& sql) {
        return [&, sql] {
            RawDb(copy).exec(sql);
        };
    };
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"not a database", [&] { writeBytes(copy, std::string(4096, 'x')); }},
        {"cut short", [&] { writeBytes(copy, bytes.substr(0, bytes.size() / 2)); }},
        {"damaged page",
         [&] {
             std::string damaged = bytes;
             for (std::size_t at = damaged.size() / 2; at < damaged.size() / 2 + 4096; ++at) {
                 damaged[at] = static_cast<char>(0xA5);
             }
             writeBytes(copy, damaged);
         }},
        {"no fs_count", edit("DROP TABLE fs_count;")},
        {"other schema", edit("UPDATE fs_info SET fs_value='5' WHERE fs_key='fsversion';")},
        {"no job name", edit("UPDATE fs_info SET fs_value='' WHERE fs_key='fsjobname';")},
        {"long job name", edit("UPDATE fs_info SET fs_value='ABCDEFGHIJKLMNOPQ' WHERE fs_key='fsjobname';")},
        {"no content type", edit("DELETE FROM fs_info WHERE fs_key='fscontenttype';")},
    };
    for (const auto& c : cases) {
        writeBytes(copy, bytes);
        ASSERT_TRUE(check(copy)) << c.name;
        c.damage();
        EXPECT_FALSE(check(copy)) << c.name;
    }
}

} // namespace
