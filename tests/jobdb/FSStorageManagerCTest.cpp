/*
 * Tests the storage manager through its calls and looks behind them in two ways: with a separate
 * connection to a job file, and with queries on the catalogue that lists the jobs. A job file
 * holds one job name and one content type, and a key joins the job's id in the catalogue with the
 * record's id in the file. Files are changed from outside while the manager is closed, because
 * open is what reads them in again. Later tests cover transactions, the limit on attached files,
 * and the rows kept in memory for reads by key.
 */
#include "jobdb/FSStorageManagerC.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "JobDbTestSupport.h"
#include "jobdb/FSRecordKeyT.h"

using IndexedStorage::ISSqlParamT;
using jobdbtest::RawDb;
using jobdbtest::StorageFixture;

namespace {

constexpr int kJobRecord = 1;
constexpr int kStation = 2;
constexpr int kFixedPoint = 18;
constexpr int kExtendedFixedPoint = 52;
// The zero in the middle would cut the data short if it were handled as a C string anywhere on the
// way.
const unsigned char kBytes[] = {1, 0, 39, 255};

// Reads the whole file unconverted, so a comparison of before and after shows a change of any
// byte.
std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

class FSStorageManager : public StorageFixture {
protected:
    // Text ids need not be unique, so tests may insert "p1" into one job many times. After a
    // failed insert the helper still returns, with a key that names no record.
    FSRecordKeyT insert(const char* job, int contentType, int itemType, const char* textId = "p1")
    {
        FSRecordKeyT key;
        EXPECT_TRUE(manager_->insertRecord(job, contentType, itemType, textId, kBytes, sizeof kBytes, key))
            << job << " " << itemType;
        return key;
    }

    // Builds the catalogue again from the files on disk, which also gives out the job ids anew.
    void reopen()
    {
        manager_->close();
        ASSERT_TRUE(manager_->open());
    }

    // Gives the attached mark of one job as the catalogue holds it, as text: "1" or "0".
    std::string attachedOf(const char* job, int contentType)
    {
        return catalogueText("SELECT fs_attached FROM main.fs_jobs WHERE fs_jobname=? AND fs_contenttype=?",
                             {ISSqlParamT::text(job), ISSqlParamT::integer(contentType)});
    }
};

TEST_F(FSStorageManager, InsertIntoNewJobCreatesFileWithSchemaAndIdentity)
{
    EXPECT_FALSE(manager_->isClosed());
    const FSRecordKeyT key = insert("Site/4", FSStorageManagerC::kFixedPoints, kFixedPoint, "p17a");
    // The job id sits above bit 23 and the record id in the 23 bits below. Job 1, record 1 gives
    // the word 8388609.
    EXPECT_EQ(key.word >> 23, 1);
    EXPECT_EQ(key.word & 0x7FFFFF, 1);
    EXPECT_EQ(key.type, kFixedPoint);

    const auto path = root_.dbFile("job-site_4-02.db");
    ASSERT_TRUE(std::filesystem::exists(path));
    RawDb raw(path);
    // One row for each item type from 0 to 116 exists from the start, so storing a record just has
    // to raise a number.
    EXPECT_EQ(raw.number("SELECT count(*) FROM fs_count"), 117);
    EXPECT_EQ(raw.number("SELECT min(fs_itemtype) FROM fs_count"), 0);
    EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=18"), 1);
    EXPECT_EQ(raw.text("SELECT fs_value FROM fs_info WHERE fs_key='fsversion'"), "6");
    EXPECT_EQ(raw.text("SELECT fs_value FROM fs_info WHERE fs_key='fslastanalyze'"), "0");
    EXPECT_EQ(raw.text("SELECT fs_value FROM fs_info WHERE fs_key='fsjobname'"), "Site/4");
    EXPECT_EQ(raw.text("SELECT fs_value FROM fs_info WHERE fs_key='fscontenttype'"), "2");
    // Text ids are kept in upper case, whatever case the caller used.
    EXPECT_EQ(raw.text("SELECT fs_textid FROM fs_main"), "P17A");
    EXPECT_EQ(raw.number("SELECT fs_flag1 FROM fs_main"), 0);
    EXPECT_EQ(raw.number("SELECT count(*) FROM sqlite_master WHERE type='trigger'"), 2);
    EXPECT_EQ(raw.number("SELECT count(*) FROM sqlite_master WHERE type='index' AND name LIKE 'index_fs_%'"), 3);
    // SQLite takes this setting without a rebuild only before the first table exists, so it has to
    // come first when a file is created.
    EXPECT_EQ(raw.number("PRAGMA auto_vacuum"), 1);
}

TEST(FSStorageManagerNames, JobFileNamesFilterTheName)
{
    const struct {
        const char* job;
        int contentType;
        const char* file;
    } cases[] = {
        {"Site/4", 1, "job-site_4-01.db"},
        {"Site 4", 2, "job-site 4-02.db"},
        {"A:b*c?\\", 6, "job-a_b_c__-06.db"},
        {"x$%_@&.!+-Z", 3, "job-x$%_@&.!+-z-03.db"},
        {"\xC4rger", 1, "job-_rger-01.db"},
    };
    // Letters become lower case, and characters not allowed in the name become one underscore
    // each, as does the byte 0xC4. Spaces and signs such as $ and % stay.
    for (const auto& c : cases) {
        EXPECT_EQ(FSStorageManagerC::jobFileName(c.job, c.contentType), c.file) << c.job;
    }
}

TEST_F(FSStorageManager, NamesMappingToOneFileCannotBothBeCreated)
{
    EXPECT_TRUE(manager_->createJobDatabase("Site", 1));
    // Both names lead to job-site-01.db. The second is refused instead of sharing the file, and
    // lookups still tell the two names apart by case.
    EXPECT_FALSE(manager_->createJobDatabase("SITE", 1));
    EXPECT_FALSE(manager_->findJob("SITE", 1, nullptr));
    FSRecordKeyT key;
    EXPECT_FALSE(manager_->insertRecord("SITE", 1, kStation, "s", kBytes, 4, key));
    EXPECT_TRUE(manager_->findJob("Site", 1, nullptr));
}

TEST_F(FSStorageManager, RecordsRoundTripThroughTheirKeys)
{
    const FSRecordKeyT key = insert("Job", 1, kStation, "st1");
    int itemType = 0;
    // Starts at -1, so that the 0 below must have been written by the read.
    int flag = -1;
    std::vector<std::uint8_t> object;
    ASSERT_TRUE(manager_->readRecord(key, itemType, flag, object));
    EXPECT_EQ(itemType, kStation);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(object, std::vector<std::uint8_t>(std::begin(kBytes), std::end(kBytes)));

    EXPECT_TRUE(manager_->writeFlag(key, 1));
    EXPECT_FALSE(manager_->writeFlag(key, 1)); // already stored
    ASSERT_TRUE(manager_->readFlag(key, flag));
    EXPECT_EQ(flag, 1);

    const unsigned char replaced[] = {9, 8};
    // A rewrite keeps the key while text id and bytes change, so links to the record stay good.
    EXPECT_TRUE(manager_->updateRecord("Job", 1, kStation, "st2", replaced, 2, key));
    ASSERT_TRUE(manager_->readRecord(key, itemType, flag, object));
    EXPECT_EQ(flag, 0); // every rewrite clears the flag
    EXPECT_EQ(object, (std::vector<std::uint8_t>{9, 8}));
    EXPECT_STREQ(manager_->getTextIdOfKey(key).get(), "ST2");
    EXPECT_STREQ(manager_->getJobNameOfKey(key).get(), "Job");
    EXPECT_EQ(manager_->getContentTypeOfKey(key), 1);
    ASSERT_TRUE(manager_->getItemType(key, itemType));
    EXPECT_EQ(itemType, kStation);

    EXPECT_TRUE(manager_->deleteRecord(key, kStation));
    EXPECT_FALSE(manager_->readRecord(key, itemType, flag, object));
    EXPECT_FALSE(manager_->getItemType(key, itemType)); // not answered from the cache
    EXPECT_EQ(manager_->getNumOfRecords("Job", 1, 0), 0);
}

TEST_F(FSStorageManager, RefusesBadInputToInsert)
{
    FSRecordKeyT key;
    // Item types run from 1 to 116. Job names need 1 to 16 characters, text ids may have at most
    // 16, and a byte count above zero needs bytes.
    EXPECT_FALSE(manager_->insertRecord("Job", 1, 0, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->insertRecord("Job", 1, 117, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->insertRecord("", 1, 2, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->insertRecord("seventeen chars!!", 1, 2, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->insertRecord("Job", 1, 2, "seventeen chars!!", kBytes, 4, key));
    EXPECT_FALSE(manager_->insertRecord("Job", 1, 2, "a", nullptr, 4, key));
    // None of the refused calls may leave a key behind.
    EXPECT_EQ(key.word, -1);
    // A record without text id and without bytes is allowed.
    EXPECT_TRUE(manager_->insertRecord("Job", 1, 2, nullptr, nullptr, 0, key));
}

TEST_F(FSStorageManager, RewriteWithOtherItemTypeKeepsCountsRight)
{
    const FSRecordKeyT key = insert("Pts", 2, kFixedPoint);
    insert("Pts", 2, kFixedPoint, "p2");
    // The count has to move with the type: type 18 falls from 2 to 1 and type 52 rises from 0 to
    // 1.
    EXPECT_TRUE(manager_->updateRecord("Pts", 2, kExtendedFixedPoint, "p1", kBytes, 4, key));
    RawDb raw(root_.dbFile("job-pts-02.db"));
    EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=18"), 1);
    EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=52"), 1);
    EXPECT_TRUE(manager_->deleteRecord(key, kExtendedFixedPoint));
    EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=52"), 0);
    // Whatever was inserted, rewritten or deleted, the counts must add up to the rows, here 1.
    EXPECT_EQ(raw.number("SELECT SUM(fs_cnt) FROM fs_count"), raw.number("SELECT count(*) FROM fs_main"));
}

TEST_F(FSStorageManager, UpdateRefusesMissingRowAndKeyOfAnotherJob)
{
    const FSRecordKeyT key = insert("A", 1, kStation);
    insert("B", 1, kStation);
    // Same record id, other job: the row of B must not be overwritten.
    EXPECT_FALSE(manager_->updateRecord("B", 1, kStation, "x", kBytes, 4, key));
    EXPECT_TRUE(manager_->deleteRecord(key, kStation));
    // With the row gone, the update must fail and not bring the record back under its old id.
    EXPECT_FALSE(manager_->updateRecord("A", 1, kStation, "x", kBytes, 4, key));
    EXPECT_EQ(manager_->getNumOfRecords("A", 1, 0), 0);
}

TEST_F(FSStorageManager, EleventhJobDetachesLeastRecentlyUsedAndReattachesOnRead)
{
    std::vector<FSRecordKeyT> keys;
    for (int i = 0; i < 11; ++i) {
        const std::string job = "J" + std::to_string(i);
        keys.push_back(insert(job.c_str(), 1, kStation));
        // The limit holds after every single insert, so room is made before the next file is
        // attached.
        EXPECT_LE(manager_->getAttachedCount(), 10);
    }
    EXPECT_EQ(manager_->getAttachedCount(), 10);
    EXPECT_EQ(attachedOf("J0", 1), "0");
    EXPECT_EQ(attachedOf("J10", 1), "1");

    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> object;
    // The key leads to J0, which is attached again without the caller asking. J1 is now the one
    // unused for longest and has to go.
    EXPECT_TRUE(manager_->readRecord(keys[0], itemType, flag, object));
    EXPECT_EQ(attachedOf("J0", 1), "1");
    EXPECT_EQ(attachedOf("J1", 1), "0");
    EXPECT_EQ(manager_->getAttachedCount(), 10);
    // A detached current job is looked up anew, not used as if attached.
    EXPECT_TRUE(manager_->readRecord(keys[1], itemType, flag, object));
    // Reading J1 pushed out J2, so this insert also has to attach its job again first.
    insert("J2", 1, kStation, "again");
}

TEST_F(FSStorageManager, AttachLimitIsBoundedAndLoweringDetaches)
{
    for (int i = 0; i < 5; ++i) {
        insert(("L" + std::to_string(i)).c_str(), 1, kStation);
    }
    EXPECT_FALSE(manager_->setMaxAttached(11));
    EXPECT_FALSE(manager_->setMaxAttached(-1));
    // Two of the five files must go at once, those unused for longest: L0 and L1.
    EXPECT_TRUE(manager_->setMaxAttached(3));
    EXPECT_EQ(manager_->getAttachedCount(), 3);
    EXPECT_EQ(manager_->getMaxAttached(), 3);
    EXPECT_EQ(attachedOf("L0", 1), "0");
    EXPECT_EQ(attachedOf("L4", 1), "1");
    // Zero does not mean no files at all; it restores the limit of 10.
    EXPECT_TRUE(manager_->setMaxAttached(0));
    EXPECT_EQ(manager_->getMaxAttached(), 10);
}

TEST_F(FSStorageManager, FilesFailingTheCheckAreSkippedFlaggedAndUnchanged)
{
    const char* const spoilers[] = {
        "UPDATE fs_info SET fs_value='5' WHERE fs_key='fsversion'",
        "DELETE FROM fs_info WHERE fs_key='fsversion'",
        "UPDATE fs_info SET fs_value='' WHERE fs_key='fsjobname'",
        "UPDATE fs_info SET fs_value='seventeen chars!!' WHERE fs_key='fsjobname'",
        "UPDATE fs_info SET fs_value='0' WHERE fs_key='fscontenttype'",
        "DROP TABLE fs_count",
        "DROP TABLE fs_main",
    };
    insert("Old", 1, kStation);
    manager_->close();
    const auto path = root_.dbFile("job-old-01.db");
    const auto good = root_.dbFile("good.copy");
    // The good copy lies in the same folder, but under a name that is not taken for a job file.
    std::filesystem::copy_file(path, good);
    for (const char* spoiler : spoilers) {
        // Each fault starts from the good file, so that the faults do not add up.
        std::filesystem::copy_file(good, path, std::filesystem::copy_options::overwrite_existing);
        {
            RawDb raw(path);
            raw.exec(spoiler);
        }
        // Taken after the raw connection has closed, so the change is already part of the bytes.
        const std::string before = fileBytes(path);
        // A bad file does not make open fail. The file is left out and the error flag reports it.
        ASSERT_TRUE(manager_->open());
        EXPECT_TRUE(manager_->getErrorFlag()) << spoiler;
        EXPECT_FALSE(manager_->findJob("Old", 1, nullptr)) << spoiler;
        EXPECT_FALSE(manager_->hasJobs(true)) << spoiler;
        EXPECT_EQ(manager_->getAttachedCount(), 0) << spoiler;
        manager_->close();
        // Compared after close, so that a late write by the manager would show as well.
        EXPECT_EQ(fileBytes(path), before) << spoiler;
    }
}

TEST_F(FSStorageManager, FileWithoutIndexesIsUsedAsItIs)
{
    insert("Bare", 1, kStation);
    manager_->close();
    const auto path = root_.dbFile("job-bare-01.db");
    {
        RawDb raw(path);
        // Missing indexes cost speed but no data, so the file passes, and the manager does not
        // create them again.
        raw.exec("DROP INDEX index_fs_textid; DROP INDEX index_fs_item;");
    }
    const std::string before = fileBytes(path);
    ASSERT_TRUE(manager_->open());
    EXPECT_FALSE(manager_->getErrorFlag());
    EXPECT_EQ(manager_->getNumOfRecords("Bare", 1, 0), 1);
    manager_->close();
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(FSStorageManager, FileWithoutInfoIsLeftUntouched)
{
    manager_->close();
    const auto path = root_.dbFile("job-foreign-01.db");
    {
        RawDb raw(path);
        // The file has both record tables but no fs_info, so neither its job name nor its content
        // type can be known.
        raw.exec("CREATE TABLE fs_main ( 'fs_recid' INTEGER PRIMARY KEY NOT NULL, 'fs_itemtype' INTEGER, "
                 "'fs_textid' TEXT, 'fs_flag1' INTEGER, 'fs_object' BLOB );"
                 "CREATE TABLE fs_count ( 'fs_itemtype' INTEGER PRIMARY KEY NOT NULL, 'fs_cnt' INTEGER );"
                 "INSERT INTO fs_main VALUES (1, 2, 'KEEP', 0, x'01');");
    }
    const std::string before = fileBytes(path);
    ASSERT_TRUE(manager_->open());
    EXPECT_TRUE(manager_->getErrorFlag());
    EXPECT_EQ(catalogueText("SELECT count(*) FROM main.fs_jobs"), "0");
    manager_->close();
    EXPECT_EQ(fileBytes(path), before);
    RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT fs_textid FROM fs_main"), "KEEP");
}

TEST_F(FSStorageManager, JobIdsFollowSortedFileNames)
{
    // Created in the order b, c, a, so ids by creation would give b the 1. After the reopen the
    // sorted file names decide, and a key held across it may name another job.
    for (const char* job : {"b", "c", "a"}) {
        insert(job, 1, kStation);
    }
    reopen();
    int id = 0;
    for (const auto& [job, expected] : {std::pair{"a", 1}, std::pair{"b", 2}, std::pair{"c", 3}}) {
        ASSERT_TRUE(manager_->findJob(job, 1, nullptr, &id));
        EXPECT_EQ(id, expected) << job;
    }
}

TEST_F(FSStorageManager, JobIdsAbove255AreRefused)
{
    insert("T", 1, kStation);
    manager_->close();
    const auto tmpl = root_.dbFile("job-t-01.db");
    // With the template these are 257 files, two more than there are ids.
    for (int i = 0; i < 256; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "job-u%03d-01.db", i);
        std::filesystem::copy_file(tmpl, root_.dbFile(name));
    }
    ASSERT_TRUE(manager_->open());
    EXPECT_TRUE(manager_->getErrorFlag());
    // Ids stop at 255 because of the key: 255 shifted left by 23 still fits a positive 32-bit
    // number, 256 does not.
    EXPECT_EQ(catalogueText("SELECT count(*) FROM main.fs_jobs"), "255");
    EXPECT_EQ(catalogueText("SELECT max(fs_jobid) FROM main.fs_jobs"), "255");
    EXPECT_FALSE(manager_->createJobDatabase("New", 1));
    // The refusal must come before the file is made, or leave none behind.
    EXPECT_FALSE(std::filesystem::exists(root_.dbFile("job-new-01.db")));
}

TEST_F(FSStorageManager, RecordIdsAtTheKeyLimitAreRefused)
{
    insert("Full", 1, kStation);
    manager_->close();
    {
        RawDb raw(root_.dbFile("job-full-01.db"));
        // Puts the highest record id one below the limit, as SQLite gives the next row the highest
        // id plus one. The insert below gets 8388607, which fills all 23 bits; the one after it
        // would need a 24th.
        raw.exec("INSERT INTO fs_main VALUES (8388606, 2, 'X', 0, x'00')");
    }
    ASSERT_TRUE(manager_->open());
    const FSRecordKeyT last = insert("Full", 1, kStation, "last");
    EXPECT_EQ(last.word & 0x7FFFFF, 8388607);
    EXPECT_EQ(last.word >> 23, 1);
    FSRecordKeyT key;
    EXPECT_FALSE(manager_->insertRecord("Full", 1, kStation, "over", kBytes, 4, key));
    EXPECT_EQ(key.word, -1);
    RawDb raw(root_.dbFile("job-full-01.db"));
    // The refused record must leave neither a row nor a raised count: the first record, the one
    // added by hand and "last" make 3.
    EXPECT_EQ(raw.number("SELECT count(*) FROM fs_main"), 3);
    EXPECT_EQ(raw.number("SELECT fs_cnt FROM fs_count WHERE fs_itemtype=2"), 3);
}

TEST_F(FSStorageManager, OpenAndCloseClearTheCaches)
{
    const FSRecordKeyT a = insert("A", 1, kStation);
    insert("B", 1, kFixedPoint);
    // This call and the two below ask for name, item type and jobs once, so that their answers
    // would come back later if a cache outlived close and open.
    ASSERT_STREQ(manager_->getJobNameOfKey(a).get(), "A");
    int itemType = 0;
    ASSERT_TRUE(manager_->getItemType(a, itemType));
    ASSERT_TRUE(manager_->hasJobs(false));
    manager_->close();
    // Without its file A is no longer listed, and B moves from job id 2 to 1. The old key then
    // names record 1 of B.
    std::filesystem::remove(root_.dbFile("job-a-01.db"));
    ASSERT_TRUE(manager_->open());
    // Job id 1 now names B, whose first record has another type.
    EXPECT_STREQ(manager_->getJobNameOfKey(a).get(), "B");
    ASSERT_TRUE(manager_->getItemType(a, itemType));
    EXPECT_EQ(itemType, kFixedPoint);
    manager_->close();
    std::filesystem::remove(root_.dbFile("job-b-01.db"));
    ASSERT_TRUE(manager_->open());
    EXPECT_FALSE(manager_->hasJobs(false));
}

TEST_F(FSStorageManager, CreationInsideTransactionKeepsItAndRollbackLeavesNothing)
{
    insert("Existing", 1, kStation);
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    insert("Existing", 1, kStation, "t1");
    // A new file is created and attached while the transaction on Existing is open. This must not
    // commit "t1" on the way, as the count after the rollback shows.
    insert("Fresh", 1, kStation, "t2");
    EXPECT_TRUE(manager_->getSqlHelper().isInTransaction());
    EXPECT_FALSE(manager_->transaction(StorageTransactionT::kBegin)); // already open
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kRollback));
    EXPECT_EQ(manager_->getNumOfRecords("Existing", 1, 0), 1);
    EXPECT_FALSE(manager_->findJob("Fresh", 1, nullptr));
    // The rollback also has to remove the file itself, which SQLite does not do on its own.
    EXPECT_FALSE(std::filesystem::exists(root_.dbFile("job-fresh-01.db")));
    EXPECT_EQ(manager_->getAttachedCount(), 1);
    EXPECT_EQ(attachedOf("Existing", 1), "1");
    // The storage goes on working after the rollback.
    insert("Fresh", 1, kStation);
    EXPECT_EQ(manager_->getNumOfRecords("Fresh", 1, 0), 1);
}

TEST_F(FSStorageManager, CreationInsideTransactionCommitsAsOne)
{
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    insert("One", 1, kStation);
    insert("Two", 6, 100);
    EXPECT_TRUE(manager_->getSqlHelper().isInTransaction());
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    // Reads both files in again, so the counts come from what was committed to disk.
    reopen();
    EXPECT_EQ(manager_->getNumOfRecords("One", 1, 0), 1);
    EXPECT_EQ(manager_->getNumOfRecords("Two", 6, 0), 1);
}

TEST_F(FSStorageManager, AttachAtLimitInsideTransactionDetachesAnUntouchedDatabase)
{
    for (int i = 0; i < 10; ++i) {
        insert(("K" + std::to_string(i)).c_str(), 1, kStation);
    }
    reopen();
    ASSERT_EQ(manager_->getAttachedCount(), 10);
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    insert("K0", 1, kStation, "in"); // K0 is in use by the transaction now
    // This needs an eleventh place. K0 has uncommitted work and cannot be detached, so K1 is given
    // up and the transaction stays open.
    insert("K10", 1, kStation, "in");
    EXPECT_TRUE(manager_->getSqlHelper().isInTransaction());
    EXPECT_EQ(attachedOf("K0", 1), "1");
    EXPECT_EQ(attachedOf("K1", 1), "0");
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    EXPECT_EQ(manager_->getNumOfRecords("K0", 1, 0), 2);
    EXPECT_EQ(manager_->getNumOfRecords("K10", 1, 0), 1);

    // A rollback after a detach and a creation: the catalogue says what the
    // engine really has attached.
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    insert("K11", 1, kStation);
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kRollback));
    EXPECT_FALSE(manager_->findJob("K11", 1, nullptr));
    // Counts the jobs whose attached mark disagrees with SQLite's own list of databases; there
    // must be none.
    EXPECT_EQ(catalogueText("SELECT count(*) FROM main.fs_jobs WHERE fs_attached <> "
                            "(fs_dbname IN (SELECT name FROM pragma_database_list))"),
              "0");
    EXPECT_EQ(catalogueText("SELECT count(*) FROM main.fs_jobs WHERE fs_attached=1"),
              std::to_string(manager_->getAttachedCount()));
    // Eleven jobs on ten places, so this loop also makes the manager attach files again. K0 has
    // its first record and "in", the others one record each.
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(manager_->getNumOfRecords(("K" + std::to_string(i)).c_str(), 1, 0), i == 0 ? 2 : 1) << i;
    }
}

TEST_F(FSStorageManager, HasJobsCachesTrueUntilRefreshed)
{
    EXPECT_FALSE(manager_->hasJobs(false));
    const FSRecordKeyT job = insert("J", 1, kJobRecord);
    // Code lists do not count as jobs: once J is deleted, hasJobs turns false although this
    // database is still there.
    insert("Codes", 3, 40);
    EXPECT_TRUE(manager_->hasJobs(false));
    EXPECT_FALSE(manager_->deleteJobs("J", 2)); // no fixed-point file
    EXPECT_TRUE(manager_->deleteJobs("J", 1));
    EXPECT_FALSE(std::filesystem::exists(root_.dbFile("job-j-01.db")));
    EXPECT_FALSE(manager_->hasJobs(false));
    int itemType = 0;
    // The key must not be answered from a cache after its job has gone.
    EXPECT_FALSE(manager_->getItemType(job, itemType));
    EXPECT_TRUE(manager_->findJob("Codes", 3, nullptr));
    // A null name stands for every job of the content type.
    EXPECT_TRUE(manager_->deleteJobs(nullptr, 3));
    EXPECT_FALSE(manager_->findJob("Codes", 3, nullptr));
}

TEST_F(FSStorageManager, RecordCountsByContentTypeAndMode)
{
    insert("P", 2, kFixedPoint);
    insert("P", 2, kExtendedFixedPoint);
    insert("P", 2, 60);
    insert("M", 1, kStation);
    insert("M", 1, kStation);
    insert("M", 1, 5);
    // With content type 2, item types 18 and 52 are counted and type 60 is not.
    EXPECT_EQ(manager_->getNumOfRecords("P", 2, 0), 2);
    // The last argument selects what is counted: 2 gives the two stations, 0 gives all three
    // records.
    EXPECT_EQ(manager_->getNumOfRecords("M", 1, 2), 2);
    EXPECT_EQ(manager_->getNumOfRecords("M", 1, 0), 3);
    EXPECT_EQ(manager_->getNumOfRecords("Nobody", 1, 0), 0);
    manager_->setClosed(true);
    // A closed storage answers -1, so callers can tell it from a job without records, which gives
    // 0.
    EXPECT_EQ(manager_->getNumOfRecords("M", 1, 0), -1);
}

TEST_F(FSStorageManager, ClosedStorageRefusesEverything)
{
    const FSRecordKeyT key = insert("J", 1, kStation);
    // Marks the storage as closed without closing its files, so the same key works again as soon
    // as the mark is taken back.
    manager_->setClosed(true);
    FSRecordKeyT out;
    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> object;
    EXPECT_FALSE(manager_->insertRecord("J", 1, kStation, "a", kBytes, 4, out));
    EXPECT_FALSE(manager_->updateRecord("J", 1, kStation, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->readRecord(key, itemType, flag, object));
    EXPECT_FALSE(manager_->deleteRecord(key, kStation));
    EXPECT_EQ(manager_->getJobNameOfKey(key), nullptr);
    EXPECT_FALSE(manager_->hasJobs(true));
    EXPECT_FALSE(manager_->transaction(StorageTransactionT::kBegin));
    EXPECT_FALSE(manager_->analyze());
    manager_->setClosed(false);
    EXPECT_TRUE(manager_->readRecord(key, itemType, flag, object));
}

TEST_F(FSStorageManager, FullStorageRefusesWritesButReadsAndDeletes)
{
    const FSRecordKeyT key = insert("J", 1, kStation);
    manager_->setMemoryFull(true);
    FSRecordKeyT out;
    EXPECT_FALSE(manager_->insertRecord("J", 1, kStation, "a", kBytes, 4, out));
    EXPECT_FALSE(manager_->updateRecord("J", 1, kStation, "a", kBytes, 4, key));
    EXPECT_FALSE(manager_->writeFlag(key, 1));
    int flag = 0;
    EXPECT_TRUE(manager_->readFlag(key, flag));
    // Deleting stays possible, as it is the way to get room back.
    EXPECT_TRUE(manager_->deleteRecord(key, kStation));
}

TEST_F(FSStorageManager, DeleteRecordsOfTypeActsOnJobUsedLast)
{
    insert("A", 1, 5);
    insert("A", 1, 5);
    insert("A", 1, kStation);
    // The call names no job; it works on the database used last, here that of A. Both records of
    // type 5 go and the station stays.
    EXPECT_TRUE(manager_->deleteRecordsOfType(5));
    EXPECT_EQ(manager_->getNumOfRecords("A", 1, 0), 1);
}

TEST(FSStorageManagerRules, FillRatioAndFullThresholds)
{
    const struct {
        std::uint64_t limit;
        std::uint64_t used;
        std::optional<std::uint64_t> freeBytes;
        float ratio;
    } cases[] = {
        {1000, 500, std::nullopt, 0.5f},
        {1000, 2000, std::nullopt, 1.0f},
        {0, 0, std::nullopt, 1.0f},
        {2097152, 100000, 412000, 1.0f},            // room exactly 512000: no room at all
        {2097152, 100000, 1012000, 100000 / 600000.0f}, // the disk bounds the limit
        {2097152, 1048576, 100000000, 0.5f},        // the limit bounds
    };
    // From the used and free bytes together 512000 are kept back. 100000 + 1012000 - 512000 leaves
    // room for 600000, which is below the limit and so replaces it. A limit of 0 gives 1 instead
    // of a division by zero, and the ratio never goes above 1.
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(FSStorageManagerC::fillRatioOf(c.limit, c.used, c.freeBytes), c.ratio) << c.limit << " " << c.used;
    }
    // With false the ratio must be above 0.9999, so exactly 0.9999 is not full and the next float
    // is. With true the bound is lower, and 0.9995 is already full.
    EXPECT_FALSE(FSStorageManagerC::isFull(0.9999f, false));
    EXPECT_TRUE(FSStorageManagerC::isFull(std::nextafter(0.9999f, 1.0f), false));
    EXPECT_TRUE(FSStorageManagerC::isFull(0.9995f, true));
    EXPECT_FALSE(FSStorageManagerC::isFull(0.9994f, true));

    EXPECT_EQ(FSStorageManagerC::freeRecordsOf(1000, 2000, std::nullopt), 0);
    // The division drops the remainder and gives 1075. With less room the result falls faster than
    // that: 30000 gives 101, not 322, and 23000 gives none.
    EXPECT_EQ(FSStorageManagerC::freeRecordsOf(100000, 0, std::nullopt), 100000 / 93);
    EXPECT_EQ(FSStorageManagerC::freeRecordsOf(30000, 0, std::nullopt), 101);
    EXPECT_EQ(FSStorageManagerC::freeRecordsOf(23000, 0, std::nullopt), 0);
}

TEST(FSStorageManagerRules, AnalyzeIsDueOnlyAfterLargeChanges)
{
    // A fall from 1000 to 199 is due, as it goes below a fifth, while 200 is exactly a fifth. From
    // 100 to 10 also goes below a fifth, but a change of 90 records is too small. From 0, it takes
    // more than 100 records.
    const struct {
        std::int64_t last;
        std::int64_t count;
        bool due;
    } cases[] = {{0, 101, true}, {0, 100, false}, {1000, 199, true}, {1000, 200, false}, {100, 10, false},
                 {30, 151, true}};
    for (const auto& c : cases) {
        // The call takes the present count first and the last one second, the other way round from
        // the table.
        EXPECT_EQ(FSStorageManagerC::analyzeDue(c.count, c.last), c.due) << c.last << " " << c.count;
    }
}

TEST_F(FSStorageManager, AnalyzeRecordsTheCountOfTheDatabaseUsedLast)
{
    EXPECT_FALSE(manager_->needsAnalyze()); // the catalogue never needs it
    // One transaction around the loop saves a commit to disk for each of the 101 records.
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (int i = 0; i < 101; ++i) {
        insert("Big", 1, kStation);
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    std::int32_t count = 0;
    // A new file holds 0 as its last count, so 101 records are just enough.
    EXPECT_TRUE(manager_->needsAnalyze(&count));
    EXPECT_EQ(count, 101);
    // The file's change counter (header bytes 24 to 27) moves once per commit.
    const auto changeCounter = [&] {
        unsigned char header[28] = {};
        std::ifstream(root_.dbFile("job-big-01.db"), std::ios::binary).read(reinterpret_cast<char*>(header), 28);
        return (header[24] << 24) | (header[25] << 16) | (header[26] << 8) | header[27];
    };
    const int before = changeCounter();
    EXPECT_TRUE(manager_->analyze());
    EXPECT_EQ(changeCounter(), before + 1); // statistics and count in one commit
    // The stored count is 101 now, the same as the present one, so nothing is due.
    EXPECT_FALSE(manager_->needsAnalyze());
    manager_->close();
    RawDb raw(root_.dbFile("job-big-01.db"));
    EXPECT_EQ(raw.text("SELECT fs_value FROM fs_info WHERE fs_key='fslastanalyze'"), "101");
    EXPECT_EQ(raw.number("SELECT count(*) FROM sqlite_master WHERE name='sqlite_stat1'"), 1);
}

TEST_F(FSStorageManager, FillRatioCountsTheJobFiles)
{
    EXPECT_EQ(manager_->getJobFilesSize(L"\\Internal Memory\\DB"), 0u);
    insert("J", 1, kStation);
    const auto size = std::filesystem::file_size(root_.dbFile("job-j-01.db"));
    EXPECT_EQ(manager_->getJobFilesSize(L"\\Internal Memory\\DB"), size);
    EXPECT_EQ(manager_->getStorageLimit(), 2097152u);
    // Just the range is checked, because the ratio also depends on the free space of the machine
    // that runs the test.
    const float ratio = manager_->getFillRatio();
    EXPECT_GT(ratio, 0.0f);
    EXPECT_LE(ratio, 1.0f);
}

// Records read one by one through their keys, as an export reads the records it listed.
class FSStorageManagerKeyReads : public FSStorageManager {
protected:
    // count records alternating stations and measurements; record i holds {type, i, i >> 8}
    // and every third one carries the record flag.
    void fill(int count)
    {
        ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
        for (int i = 0; i < count; ++i) {
            const int itemType = i % 2 == 0 ? kStation : kMeasurement;
            const unsigned char bytes[] = {static_cast<unsigned char>(itemType), static_cast<unsigned char>(i),
                                           static_cast<unsigned char>(i >> 8)};
            FSRecordKeyT key;
            ASSERT_TRUE(manager_->insertRecord("JOB", 1, itemType, "p", bytes, sizeof bytes, key));
            keys_.push_back(key);
        }
        ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
        // New records are stored with flag 0, so the flags are set afterwards, one call each.
        for (int i = 0; i < count; i += 3) {
            ASSERT_TRUE(manager_->writeFlag(keys_[static_cast<std::size_t>(i)], 1));
        }
    }
    // Counts the statements that the manager's connection runs from now on.
    void countStatements()
    {
        // Set back on every call, so a test can measure several stretches one after the other.
        // SQLite gets the address of this field and adds to it for as long as the tracing is on.
        statements_ = 0;
        sqlite3_trace_v2(
            manager_->getSqlHelper().getHandle(), SQLITE_TRACE_STMT,
            [](unsigned, void* counter, void*, void*) {
                ++*static_cast<int*>(counter);
                return 0;
            },
            &statements_);
    }
    // Checks the item type on every read, so a neighbouring row handed out by mistake shows up
    // even before the bytes are compared. The flag is passed on only if asked for.
    std::vector<std::uint8_t> read(std::size_t i, int* flag = nullptr)
    {
        int itemType = 0;
        int storedFlag = -1;
        std::vector<std::uint8_t> object;
        EXPECT_TRUE(manager_->readRecord(keys_[i], itemType, storedFlag, object)) << i;
        EXPECT_EQ(itemType, i % 2 == 0 ? kStation : kMeasurement) << i;
        if (flag != nullptr) {
            *flag = storedFlag;
        }
        return object;
    }
    // Builds what fill stored for record i, for example {10, 3, 0} for i = 3.
    static std::vector<std::uint8_t> bytesOf(std::size_t i)
    {
        return {static_cast<std::uint8_t>(i % 2 == 0 ? kStation : kMeasurement), static_cast<std::uint8_t>(i),
                static_cast<std::uint8_t>(i >> 8)};
    }

    static constexpr int kMeasurement = 10;
    std::vector<FSRecordKeyT> keys_;
    int statements_ = 0;
};

TEST_F(FSStorageManagerKeyReads, AscendingKeysAreReadWithTheRowsAfterThemAndRepeatedOnesAreKept)
{
    fill(130);
    // An unset link, stored as the highest record id.
    FSRecordKeyT unlinked = keys_.front();
    // Sets all 23 record bits and leaves the job id, giving record 8388607 of the same job, which
    // does not exist.
    unlinked.word |= FSRecordKeyT::kRecordIdMask;
    countStatements();
    // The measurements in order, each with its station: the station before it, read again, and a
    // link to no record.
    for (std::size_t i = 1; i < keys_.size(); i += 2) {
        int flag = -1;
        EXPECT_EQ(read(i, &flag), bytesOf(i));
        EXPECT_EQ(flag, i % 3 == 0 ? 1 : 0) << i;
        EXPECT_EQ(read(0), bytesOf(0)) << "the first station, read again";
        int unlinkedType = 0;
        std::vector<std::uint8_t> none;
        EXPECT_FALSE(manager_->readRecord(unlinked, unlinkedType, flag, none));
        int flagAlone = -1;
        // Flag and item type of a record just read must come from the kept row; a statement for
        // each would break the limit below.
        ASSERT_TRUE(manager_->readFlag(keys_[i], flagAlone));
        EXPECT_EQ(flagAlone, flag) << i;
        int itemType = 0;
        ASSERT_TRUE(manager_->getItemType(keys_[i], itemType));
        EXPECT_EQ(itemType, kMeasurement);
    }
    // The first alone, the missing one once, then a page for every 50 rows.
    EXPECT_LE(statements_, 1 + 1 + 1 + 3);

    // Past the last record: nothing, however near.
    FSRecordKeyT missing = keys_.back();
    // Names record 131, right behind the last one. The end of the kept rows must not be answered
    // with the last row.
    ++missing.word;
    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> object;
    EXPECT_FALSE(manager_->readRecord(missing, itemType, flag, object));
    EXPECT_FALSE(manager_->readFlag(missing, flag));
    // Flags read alone in order take pages as well.
    countStatements();
    for (std::size_t i = 0; i < 120; ++i) {
        ASSERT_TRUE(manager_->readFlag(keys_[i], flag));
        EXPECT_EQ(flag, i % 3 == 0 ? 1 : 0) << i;
    }
    // The first flag is read alone and three pages cover the other 119.
    EXPECT_LE(statements_, 1 + 3);
}

TEST_F(FSStorageManagerKeyReads, KeptRecordsGiveWayToWrites)
{
    fill(80);
    // Reading record 0 and then 1 makes the manager fetch the following rows in advance, so the
    // changes below hit records held in both ways.
    EXPECT_EQ(read(0), bytesOf(0));
    EXPECT_EQ(read(1), bytesOf(1)); // and the rows after it
    const unsigned char changed[] = {kStation, 7, 7};
    ASSERT_TRUE(manager_->updateRecord("JOB", 1, kStation, "p", changed, sizeof changed, keys_[0]));
    EXPECT_EQ(read(0), (std::vector<std::uint8_t>{kStation, 7, 7})) << "a record read alone";
    EXPECT_EQ(read(1), bytesOf(1));
    EXPECT_EQ(read(2), bytesOf(2));
    int flag = -1;
    read(4, &flag);
    EXPECT_EQ(flag, 0);
    // Record 4 is already in memory with flag 0, so the write has to drop or renew the kept row
    // for the next read to show 1.
    ASSERT_TRUE(manager_->writeFlag(keys_[4], 1));
    read(4, &flag);
    EXPECT_EQ(flag, 1) << "a record of the rows read after another";
    // The kept rows still contain record 5; after the delete neither the record nor its flag may
    // be found there, while record 6 must still be.
    ASSERT_TRUE(manager_->deleteRecord(keys_[5], kMeasurement));
    int itemType = 0;
    std::vector<std::uint8_t> object;
    EXPECT_FALSE(manager_->readRecord(keys_[5], itemType, flag, object));
    EXPECT_FALSE(manager_->readFlag(keys_[5], flag));
    EXPECT_EQ(read(6), bytesOf(6));

    // A key that named no record names the next one stored.
    FSRecordKeyT next = keys_.back();
    ++next.word;
    EXPECT_EQ(read(0), (std::vector<std::uint8_t>{kStation, 7, 7}));
    // The manager may remember that this key names nothing. The insert below has to wipe that out.
    EXPECT_FALSE(manager_->readRecord(next, itemType, flag, object));
    FSRecordKeyT stored;
    // The last record was never deleted, so SQLite gives the new one the id right after it, the
    // one just missed.
    ASSERT_TRUE(manager_->insertRecord("JOB", 1, kStation, "p", changed, sizeof changed, stored));
    ASSERT_EQ(stored.word, next.word);
    EXPECT_TRUE(manager_->readRecord(next, itemType, flag, object));
}

TEST_F(FSStorageManagerKeyReads, BytesBeingReadStayWhilePinnedReadsAndWritesGoOn)
{
    fill(130);
    // Prepares the next read, in ascending order, to fetch a page, so that bytes can point into
    // the rows kept.
    read(0);
    int itemType = 0;
    int flag = 0;
    const std::uint8_t* bytes = nullptr;
    std::size_t count = 0;
    // Has to live as long as bytes is used, since the call may place the record here.
    std::vector<std::uint8_t> storage;
    ASSERT_TRUE(manager_->readRecordBytes(keys_[1], itemType, flag, bytes, count, storage));
    // The pin comes before any other read, as the next page could otherwise take the place of the
    // memory that bytes points to.
    manager_->pinReadAhead();
    // Reads that would replace the rows kept with the pinned record, and a write that makes them stale.
    for (std::size_t i = 40; i < 120; ++i) {
        EXPECT_EQ(read(i), bytesOf(i));
    }
    const unsigned char changed[] = {kMeasurement, 9, 9};
    ASSERT_TRUE(manager_->updateRecord("JOB", 1, kMeasurement, "p", changed, sizeof changed, keys_[1]));
    EXPECT_EQ(read(1), (std::vector<std::uint8_t>{kMeasurement, 9, 9}));
    EXPECT_EQ(read(3), bytesOf(3));
    // The pinned bytes still show the record as it was first read, although the read by key above
    // already gave the new content.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + count), bytesOf(1));
    // From here on bytes must no longer be used. The read below has to give the new content and
    // not the old row that was pinned.
    manager_->unpinReadAhead();
    EXPECT_EQ(read(1), (std::vector<std::uint8_t>{kMeasurement, 9, 9}));
}

TEST(FSStorageManagerRules, AppendConditionJoinsWithConnectors)
{
    std::string where;
    bool first = true;
    // An empty condition adds nothing and leaves first true, so the next condition still counts as
    // the first.
    FSStorageManagerC::appendCondition("", 1, where, first);
    EXPECT_TRUE(first);
    // The connector goes in front of its condition and is left out for the first one, so the 1 has
    // no effect here. Then 2 gives OR, 1 gives AND and 0 gives NOT; 7 is none of these and adds
    // just a space, which explains the two spaces before e.
    FSStorageManagerC::appendCondition("a=1 ", 1, where, first);
    FSStorageManagerC::appendCondition("b=2 ", 2, where, first);
    FSStorageManagerC::appendCondition("c=3 ", 1, where, first);
    FSStorageManagerC::appendCondition("d ", 0, where, first);
    FSStorageManagerC::appendCondition("e", 7, where, first);
    EXPECT_FALSE(first);
    EXPECT_EQ(where, "a=1 OR b=2 AND c=3 NOT d  e");
}
