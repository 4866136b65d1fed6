#include "jobdb/ISRecordIteratorC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FSItemCTestSupport.h"

using IndexedStorage::ISRecordIteratorC;
using IndexedStorage::ISSqlParamT;
using jobdbtest::StorageFixture;

namespace {
const unsigned char kObject[] = {10, 0};

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

class ISRecordIterator : public StorageFixture {
protected:
    // Stores count records of the type in one transaction; text ids P<n>.
    std::vector<FSRecordKeyT> fill(const char* job, int count, int itemType = 10, int contentType = 1)
    {
        std::vector<FSRecordKeyT> keys;
        EXPECT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
        for (int i = 0; i < count; ++i) {
            FSRecordKeyT key;
            const std::string textId = "P" + std::to_string(i);
            EXPECT_TRUE(manager_->insertRecord(job, contentType, itemType, textId.c_str(), kObject, sizeof kObject,
                                               key));
            keys.push_back(key);
        }
        EXPECT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
        return keys;
    }
    std::string databaseOf(const char* job, int contentType = 1)
    {
        std::string name;
        EXPECT_TRUE(manager_->findJob(job, contentType, &name));
        return name;
    }
    static ISRecordIteratorC cursorOver(const char* job, int itemType = 10)
    {
        ISRecordIteratorC cursor;
        cursor.setJobName(job);
        cursor.setContentType(1);
        cursor.addItemType(itemType);
        cursor.setSortOrder(0, 0);
        return cursor;
    }
    // Walks forwards from the first key, collecting every key.
    static std::vector<FSRecordKeyT> walk(ISRecordIteratorC& cursor, std::vector<std::string>* queries = nullptr)
    {
        std::vector<FSRecordKeyT> keys;
        FSRecordKeyT key;
        std::string lastQuery = cursor.getStatementText();
        if (queries != nullptr) {
            queries->push_back(lastQuery);
        }
        for (bool more = cursor.first(key); more; more = cursor.next(key)) {
            keys.push_back(key);
            if (queries != nullptr && cursor.getStatementText() != lastQuery) {
                lastQuery = cursor.getStatementText();
                queries->push_back(lastQuery);
            }
        }
        return keys;
    }
};

TEST_F(ISRecordIterator, NoMatchingJobDatabaseGivesNoRows)
{
    fill("JOB1", 3);
    ISRecordIteratorC cursor = cursorOver("OTHER");
    EXPECT_FALSE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 0);
    FSRecordKeyT key;
    EXPECT_FALSE(cursor.first(key));
    EXPECT_TRUE(key.isUnset());
}

TEST_F(ISRecordIterator, SmallFirstDatabaseIsFetchedByOneQuery)
{
    const auto keys = fill("JOB1", 149);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 149);
    EXPECT_FALSE(contains(cursor.getStatementText(), "LIMIT"));
    std::vector<std::string> queries;
    EXPECT_EQ(walk(cursor, &queries), keys);
    EXPECT_EQ(queries.size(), 1u);
}

TEST_F(ISRecordIterator, WalkingForwardsLoadsPagesOfFiftyAfterTheLastKey)
{
    const auto keys = fill("JOB1", 200);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    // A file of the one type is read along its record ids (see below).
    const std::string from = "SELECT fs_recid, fs_itemtype, fs_flag1, fs_object FROM " + databaseOf("JOB1") +
                             ".fs_main WHERE +( fs_itemtype=? ) ";
    EXPECT_EQ(cursor.getStatementText(), from + "ORDER BY fs_recid ASC LIMIT 50;");
    std::vector<std::string> queries;
    EXPECT_EQ(walk(cursor, &queries), keys);
    // The pages after the first start after the key before them: one text, so one prepared statement.
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1], from + "AND fs_recid>? ORDER BY fs_recid ASC LIMIT 50;");
    FSRecordKeyT key;
    EXPECT_FALSE(cursor.next(key)); // at the end
    EXPECT_TRUE(cursor.isAtEnd());
}

// Several item types in record-id order come from an index of the types only
// through a sort of every matching row after the bound, for each page, and one
// type through a seek in the table for each row: where they make up the file,
// the pages walk the record ids instead; a few of them among many other rows
// keep the index.
TEST_F(ISRecordIterator, ItemTypesInRecordIdOrderWalkTheRecordIdsWhereTheyAreMostRows)
{
    std::vector<FSRecordKeyT> keys = fill("JOB1", 120, 10);
    for (const std::vector<FSRecordKeyT>& more : {fill("JOB1", 120, 2), fill("JOB1", 120, 10)}) {
        keys.insert(keys.end(), more.begin(), more.end());
    }
    fill("JOB1", 20, 5);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    cursor.addItemType(2);
    ASSERT_TRUE(cursor.execute());
    std::vector<std::string> queries;
    EXPECT_EQ(walk(cursor, &queries), keys);
    ASSERT_EQ(queries.size(), 2u);
    const std::string from = "SELECT fs_recid, fs_itemtype, fs_flag1, fs_object FROM " + databaseOf("JOB1") +
                             ".fs_main WHERE +fs_itemtype IN ( ?, ? ) ";
    EXPECT_EQ(queries[0], from + "ORDER BY fs_recid ASC LIMIT 50;");
    EXPECT_EQ(queries[1], from + "AND fs_recid>? ORDER BY fs_recid ASC LIMIT 50;");
    IndexedStorage::ISStatementC plan;
    std::string details;
    for (int row = manager_->getSqlHelper().query(
             "EXPLAIN QUERY PLAN " + queries[1],
             {ISSqlParamT::integer(10), ISSqlParamT::integer(2), ISSqlParamT::integer(0)}, plan);
         row == 100; row = plan.step()) {
        details += plan.getText(3);
    }
    EXPECT_FALSE(contains(details, "TEMP B-TREE")) << details;
    EXPECT_FALSE(contains(details, "INDEX")) << details;

    // Type 2 is 120 of the 380 rows, less than two fifths: its own index, without a sort;
    // type 10, 240 of them, walks the record ids.
    ISRecordIteratorC one = cursorOver("JOB1", 2);
    ASSERT_TRUE(one.execute());
    EXPECT_TRUE(contains(one.getStatementText(), "WHERE ( fs_itemtype=? ) ")) << one.getStatementText();
    EXPECT_EQ(walk(one).size(), 120u);
    ISRecordIteratorC most = cursorOver("JOB1", 10);
    ASSERT_TRUE(most.execute());
    EXPECT_TRUE(contains(most.getStatementText(), "WHERE +( fs_itemtype=? ) ")) << most.getStatementText();
    EXPECT_EQ(walk(most).size(), 240u);

    // The 20 of type 5 and 3 of type 7 among 380 others: sorting their few rows costs less than walking past the rest.
    fill("JOB1", 3, 7);
    ISRecordIteratorC rare = cursorOver("JOB1", 5);
    rare.addItemType(7);
    ASSERT_TRUE(rare.execute());
    EXPECT_EQ(rare.getCount(), 23);
    EXPECT_TRUE(contains(rare.getStatementText(), "WHERE fs_itemtype IN ( ?, ? ) ")) << rare.getStatementText();
}

TEST_F(ISRecordIterator, LastAndPrevLoadThePageEndingAtThePosition)
{
    const auto keys = fill("JOB1", 300);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    FSRecordKeyT key;
    ASSERT_TRUE(cursor.last(key));
    EXPECT_EQ(key, keys[299]);
    // The last page is read from the end backwards, never past the rows before it.
    EXPECT_TRUE(contains(cursor.getStatementText(), "( fs_itemtype=? ) ORDER BY fs_recid DESC LIMIT 50;"));
    for (int i = 298; i >= 250; --i) {
        ASSERT_TRUE(cursor.prev(key));
        EXPECT_EQ(key, keys[i]);
    }
    ASSERT_TRUE(cursor.prev(key)); // position 249: the page 200 to 249, before the key at 250
    EXPECT_EQ(key, keys[249]);
    EXPECT_TRUE(contains(cursor.getStatementText(), "AND fs_recid<? ORDER BY fs_recid DESC LIMIT 50;"));
    for (int i = 248; i >= 200; --i) {
        ASSERT_TRUE(cursor.prev(key));
        EXPECT_EQ(key, keys[i]);
    }

    ASSERT_TRUE(cursor.loadPage(-30)); // near the start: from the database's first record
    EXPECT_TRUE(contains(cursor.getStatementText(), "ORDER BY fs_recid ASC LIMIT 50;"));
    ASSERT_TRUE(cursor.first(key));
    EXPECT_FALSE(cursor.prev(key));
}

// Pages after and before loaded keys, both sort directions, over two job
// databases whose matching records have gaps between their record ids.
TEST_F(ISRecordIterator, PagesFromLoadedKeysWalkEveryKeyBothWays)
{
    std::vector<FSRecordKeyT> matching[2];
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (int job = 0; job < 2; ++job) {
        for (int i = 0; i < (job == 0 ? 230 : 170); ++i) {
            FSRecordKeyT key;
            const int itemType = i % 3 == 0 ? 2 : 10;
            ASSERT_TRUE(manager_->insertRecord(job == 0 ? "JOB1" : "JOB2", 1, itemType, "P", kObject,
                                               sizeof kObject, key));
            if (itemType == 10) {
                matching[job].push_back(key);
            }
        }
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    for (const int direction : {0, 1}) {
        std::vector<FSRecordKeyT> expected;
        for (auto job : matching) {
            if (direction == 1) {
                std::reverse(job.begin(), job.end());
            }
            expected.insert(expected.end(), job.begin(), job.end());
        }
        ISRecordIteratorC cursor;
        cursor.setContentType(1);
        cursor.addItemType(10);
        cursor.setSortOrder(0, direction);
        ASSERT_TRUE(cursor.execute());
        ASSERT_EQ(cursor.getCount(), static_cast<std::int32_t>(expected.size()));
        EXPECT_EQ(walk(cursor), expected) << "forwards, direction " << direction;

        ASSERT_TRUE(cursor.execute()); // placeholders again
        std::vector<FSRecordKeyT> backwards;
        FSRecordKeyT key;
        for (bool more = cursor.last(key); more; more = cursor.prev(key)) {
            backwards.push_back(key);
        }
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(backwards, expected) << "backwards, direction " << direction;
    }
}

// The records read along with a page are handed out only while nothing was written since.
TEST_F(ISRecordIterator, RecordsReadWithAPageGiveWayToWrites)
{
    const auto keys = fill("JOB1", 60);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    int itemType = 0;
    int flag = 0;
    std::vector<std::uint8_t> object;
    const auto read = [&](const FSRecordKeyT& key) {
        EXPECT_TRUE(manager_->readRecord(key, itemType, flag, object));
        return object;
    };
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(read(keys[5]), std::vector<std::uint8_t>(std::begin(kObject), std::end(kObject)));
    EXPECT_EQ(itemType, 10);

    const unsigned char changed[] = {10, 7, 7};
    ASSERT_TRUE(manager_->updateRecord("JOB1", 1, 10, "P5", changed, sizeof changed, keys[5]));
    EXPECT_EQ(read(keys[5]), (std::vector<std::uint8_t>{10, 7, 7})) << "after an update";

    ASSERT_TRUE(cursor.execute());
    ASSERT_TRUE(manager_->writeFlag(keys[6], 1));
    read(keys[6]);
    EXPECT_EQ(flag, 1) << "after a flag was written";

    ASSERT_TRUE(cursor.execute());
    ASSERT_EQ(manager_->getSqlHelper().execute("UPDATE " + databaseOf("JOB1") + ".fs_main SET fs_object=x'0a0909' "
                                               "WHERE fs_recid=?",
                                               {ISSqlParamT::integer(keys[7].recordId())}),
              0);
    EXPECT_EQ(read(keys[7]), (std::vector<std::uint8_t>{10, 9, 9})) << "after a statement of the helper";
}

TEST_F(ISRecordIterator, KeysOfTwoDatabasesComeInDatabaseOrder)
{
    const auto first = fill("JOB1", 160);
    const auto second = fill("JOB2", 60);
    ISRecordIteratorC cursor;
    cursor.setContentType(1);
    cursor.addItemType(10);
    cursor.setSortOrder(0, 1); // descending within each database
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 220);
    const auto keys = walk(cursor);
    ASSERT_EQ(keys.size(), 220u);
    EXPECT_EQ(keys.front(), first.back());
    EXPECT_EQ(keys[159], first.front());
    EXPECT_EQ(keys[160], second.back());
    EXPECT_EQ(keys.back(), second.front());
    EXPECT_EQ(keys[10].jobId(), first[0].jobId());
    EXPECT_EQ(keys[200].jobId(), second[0].jobId());
}

TEST_F(ISRecordIterator, TextIdConditionsAreExactOrEscapedPatterns)
{
    struct Case {
        const char* given;
        bool single;
        bool viaPattern;
        bool set;
        bool pattern;
        const char* condition;
    };
    const Case cases[] = {
        {"*", false, false, false, false, ""},
        {nullptr, false, false, false, false, ""},
        {"ab1", false, false, true, false, "AB1"},
        {"a*1", false, false, true, true, "A*1"},
        {"a*b*", true, true, true, true, "A?B?"},
        {"a?1*", false, false, true, true, "A[?]1*"}, // a "?" of a point id is literal
        {"[x*", false, false, true, true, "[[]X*"},
        {"abcdefghijklmnopq", false, false, true, false, "ABCDEFGHIJKLMNOP"},
        {"????????????????", false, true, true, true, "[?][?][?][?][?][?][?][?][?][?][?][?][?][?][?][?]"},
    };
    for (const Case& c : cases) {
        ISRecordIteratorC cursor;
        cursor.setTextIdPattern("LONGPATTERN*****", false); // nothing of it may remain
        if (c.viaPattern) {
            cursor.setTextIdPattern(c.given, c.single);
        } else {
            cursor.setTextId(c.given);
        }
        const std::string label = c.given != nullptr ? c.given : "null";
        EXPECT_EQ(cursor.hasTextIdCondition(), c.set) << label;
        EXPECT_EQ(cursor.isTextIdPattern(), c.pattern) << label;
        EXPECT_STREQ(cursor.getTextIdCondition(), c.condition) << label;
    }
}

TEST_F(ISRecordIterator, PatternMatchesLiteralQuestionMarksOnly)
{
    FSRecordKeyT key;
    ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 10, "A?1X", kObject, sizeof kObject, key));
    const FSRecordKeyT literal = key;
    ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 10, "AB1X", kObject, sizeof kObject, key));
    ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 10, "[1", kObject, sizeof kObject, key));
    const FSRecordKeyT bracket = key;

    ISRecordIteratorC cursor = cursorOver("JOB1");
    cursor.setTextId("a?1*");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 1);
    EXPECT_EQ(walk(cursor), std::vector<FSRecordKeyT>{literal});

    cursor.setTextId("[*");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(walk(cursor), std::vector<FSRecordKeyT>{bracket});
}

TEST_F(ISRecordIterator, SeekFindsExactOrNearestEarlierKey)
{
    const auto keys = fill("JOB1", 160);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    FSRecordKeyT key;

    EXPECT_TRUE(cursor.seek(keys[120], false));
    ASSERT_TRUE(cursor.current(key));
    EXPECT_EQ(key, keys[120]);

    FSRecordKeyT missing = keys.back();
    missing.word += 5;
    EXPECT_FALSE(cursor.seek(missing, false));
    EXPECT_TRUE(cursor.isAtEnd());

    FSRecordKeyT below = keys.front();
    below.word -= 1;
    EXPECT_TRUE(cursor.seek(below, true)); // nothing lies before: the first key
    ASSERT_TRUE(cursor.current(key));
    EXPECT_EQ(key, keys.front());

    EXPECT_TRUE(cursor.seek(missing, true)); // every key lies before: the last key
    ASSERT_TRUE(cursor.current(key));
    EXPECT_EQ(key, keys.back());

    EXPECT_TRUE(cursor.seek(keys[100], true)); // an equal key: the one before it
    ASSERT_TRUE(cursor.current(key));
    EXPECT_EQ(key, keys[99]);
}

// Seeking on a large cursor of two types with rows of a third between them,
// each time on a cursor fresh from execute: every position agrees with the
// nearest earlier key, or the key itself, found in the whole walked list.
TEST_F(ISRecordIterator, SeekOnALargeCursorFindsThePositionOfTheWalk)
{
    std::vector<FSRecordKeyT> all;
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (int i = 0; i < 420; ++i) {
        FSRecordKeyT key;
        ASSERT_TRUE(manager_->insertRecord("JOB1", 1, i % 3 == 0 ? 7 : (i % 3 == 1 ? 10 : 2), "P", kObject,
                                           sizeof kObject, key));
        all.push_back(key);
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    ISRecordIteratorC walked = cursorOver("JOB1");
    walked.addItemType(2);
    ASSERT_TRUE(walked.execute());
    const std::vector<FSRecordKeyT> keys = walk(walked);
    ASSERT_EQ(keys.size(), 280u);
    for (std::size_t probe = 0; probe < all.size(); probe += 7) {
        for (const bool ordered : {false, true}) {
            ISRecordIteratorC cursor = cursorOver("JOB1");
            cursor.addItemType(2);
            ASSERT_TRUE(cursor.execute());
            const FSRecordKeyT wanted = all[probe];
            const auto at = std::lower_bound(keys.begin(), keys.end(), wanted,
                                             [](const FSRecordKeyT& a, const FSRecordKeyT& b) { return a.word < b.word; });
            const bool matches = at != keys.end() && *at == wanted;
            const std::size_t index = static_cast<std::size_t>(at - keys.begin());
            const std::size_t expected = !ordered ? index : index == 0 ? 0 : index - 1;
            ASSERT_EQ(cursor.seek(wanted, ordered), ordered || matches) << probe;
            if (!ordered && !matches) {
                EXPECT_TRUE(cursor.isAtEnd()) << probe;
                continue;
            }
            FSRecordKeyT key;
            ASSERT_TRUE(cursor.current(key)) << probe;
            EXPECT_EQ(cursor.getPositionIndex(), expected) << probe << " ordered " << ordered;
            EXPECT_EQ(key, keys[expected]) << probe << " ordered " << ordered;
            if (expected > 0) {
                ASSERT_TRUE(cursor.prev(key)) << probe; // the keys around it are loaded or load
                EXPECT_EQ(key, keys[expected - 1]) << probe;
            }
        }
    }
    FSRecordKeyT beyond = all.back();
    beyond.word += 3;
    ISRecordIteratorC cursor = cursorOver("JOB1");
    cursor.addItemType(2);
    ASSERT_TRUE(cursor.execute());
    ASSERT_TRUE(cursor.seek(beyond, true));
    EXPECT_EQ(cursor.getPositionIndex(), keys.size() - 1);
}

// A search of one record after another, as the nearest earlier station is
// sought for each record a viewer shows: one cursor, run again before every
// seek, forwards through the job, backwards from its end, and in jumps to its
// middle and to both ends. Every position agrees with the walked list.
TEST_F(ISRecordIterator, SeeksOfASearchRunAgainEachTimeFindThePositionOfTheWalk)
{
    std::vector<FSRecordKeyT> all;
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (int i = 0; i < 600; ++i) {
        FSRecordKeyT key;
        ASSERT_TRUE(manager_->insertRecord("JOB1", 1, i % 2 == 0 ? 2 : 10, "P", kObject, sizeof kObject, key));
        all.push_back(key);
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    ISRecordIteratorC walked = cursorOver("JOB1", 2);
    ASSERT_TRUE(walked.execute());
    const std::vector<FSRecordKeyT> stations = walk(walked);
    ASSERT_EQ(stations.size(), 300u);

    std::vector<std::size_t> probes;
    for (std::size_t i = 0; i < all.size(); ++i) {
        probes.push_back(i);
    }
    for (std::size_t i = all.size(); i-- > 0;) {
        probes.push_back(i);
    }
    for (const std::size_t jump : {301, 599, 1, 300, 302, 0, 450, 150, 598}) {
        probes.push_back(jump);
    }
    ISRecordIteratorC cursor = cursorOver("JOB1", 2);
    for (std::size_t step = 0; step < probes.size(); ++step) {
        const FSRecordKeyT wanted = all[probes[step]];
        // Records of the other type are sought in their order, stations both ways.
        const bool ordered = wanted.type != 2 || step % 3 != 0;
        ASSERT_TRUE(cursor.execute());
        const auto at = std::lower_bound(stations.begin(), stations.end(), wanted,
                                         [](const FSRecordKeyT& a, const FSRecordKeyT& b) { return a.word < b.word; });
        const std::size_t index = static_cast<std::size_t>(at - stations.begin());
        const std::size_t expected = !ordered ? index : index == 0 ? 0 : index - 1;
        ASSERT_TRUE(cursor.seek(wanted, ordered)) << "record " << probes[step] << " step " << step;
        FSRecordKeyT key;
        ASSERT_TRUE(cursor.current(key)) << step;
        ASSERT_EQ(cursor.getPositionIndex(), expected) << "record " << probes[step] << " step " << step;
        ASSERT_EQ(key, stations[expected]) << step;
        if (expected > 0) {
            ASSERT_TRUE(cursor.prev(key)) << step;
            ASSERT_EQ(key, stations[expected - 1]) << step;
        }
    }
    FSRecordKeyT missing = all[301];
    missing.type = 2; // a station of that id is not stored
    ASSERT_TRUE(cursor.execute());
    EXPECT_FALSE(cursor.seek(missing, false));
    EXPECT_TRUE(cursor.isAtEnd());
}

// An execute keeps the keys loaded so far only while nothing was written and
// the conditions stand: a record replaced by another (the same count), a text
// id, a flag and a sort order each give the keys they select.
TEST_F(ISRecordIterator, AnExecuteKeepsTheKeysOnlyWhileNothingChanged)
{
    std::vector<FSRecordKeyT> keys = fill("JOB1", 200);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(walk(cursor), keys);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(walk(cursor), keys) << "run again";

    ASSERT_TRUE(manager_->deleteRecord(keys[10], 10));
    keys.erase(keys.begin() + 10);
    keys.push_back(fill("JOB1", 1).front());
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 200);
    EXPECT_EQ(walk(cursor), keys) << "after a record was replaced by another";

    cursor.setTextId("P1*");
    ASSERT_TRUE(cursor.execute());
    std::vector<FSRecordKeyT> ones;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // P0 came again last; P10 was deleted.
        const int number = i + 1 == keys.size() ? 0 : static_cast<int>(i < 10 ? i : i + 1);
        if (std::to_string(number)[0] == '1') {
            ones.push_back(keys[i]);
        }
    }
    EXPECT_EQ(walk(cursor), ones) << "with a text id";

    cursor.clearTextId();
    ASSERT_TRUE(manager_->writeFlag(keys[3], 1));
    cursor.setFlag(0);
    ASSERT_TRUE(cursor.execute());
    std::vector<FSRecordKeyT> unflagged = keys;
    unflagged.erase(unflagged.begin() + 3);
    EXPECT_EQ(walk(cursor), unflagged) << "with the flag";

    cursor.setSortOrder(0, 1);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(walk(cursor), std::vector<FSRecordKeyT>(unflagged.rbegin(), unflagged.rend())) << "descending";
}

TEST_F(ISRecordIterator, CountComesFromCountersOrFromMatchingRows)
{
    fill("JOB1", 5, 10);
    fill("JOB1", 3, 2);
    ISRecordIteratorC cursor;
    cursor.setJobName("JOB1");
    cursor.addItemType(10);
    cursor.addItemType(2);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 8);

    cursor.setTextId("P1");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 2); // P1 of each type

    cursor.clearTextId();
    FSRecordKeyT flagged;
    ISRecordIteratorC all;
    all.setJobName("JOB1");
    ASSERT_TRUE(all.execute());
    ASSERT_TRUE(all.first(flagged));
    ASSERT_TRUE(manager_->writeFlag(flagged, 1));
    cursor.setFlag(1);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 1);
}

// A point id looked up among the unflagged records (the double point check)
// goes through the text id index, not through every unflagged record of the
// types on the flag index.
TEST_F(ISRecordIterator, ExactTextIdWithTheFlagSearchesTheTextIdIndex)
{
    fill("JOB1", 300);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    cursor.setTextId("P250");
    cursor.setFlag(0);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 1);
    IndexedStorage::ISStatementC plan;
    std::string details;
    for (int row = manager_->getSqlHelper().query(
             "EXPLAIN QUERY PLAN " + cursor.getStatementText(),
             {ISSqlParamT::integer(10), ISSqlParamT::text("P250"), ISSqlParamT::integer(0)}, plan);
         row == 100; row = plan.step()) {
        details += plan.getText(3);
    }
    EXPECT_TRUE(contains(details, "index_fs_textid")) << details;
}

// More records of the flag than the first query fetches whole: counted from
// the counters less the other flags (another value or none), or from the rows
// when the counters cannot be right.
TEST_F(ISRecordIterator, FlagCountOfManyRecordsLeavesOutEveryOtherFlag)
{
    const auto measurements = fill("JOB1", 200, 10);
    const auto stations = fill("JOB1", 40, 2);
    fill("JOB1", 30, 7); // a type outside the cursor
    auto& sql = manager_->getSqlHelper();
    const std::string table = databaseOf("JOB1") + ".fs_main";
    const struct {
        FSRecordKeyT key;
        const char* flag;
    } flagged[] = {{measurements[3], "1"}, {measurements[150], "NULL"}, {stations[5], "7"}, {stations[6], "-2"}};
    for (const auto& one : flagged) {
        ASSERT_EQ(sql.execute("UPDATE " + table + " SET fs_flag1=" + one.flag + " WHERE fs_recid=?",
                              {ISSqlParamT::integer(one.key.recordId())}),
                  0);
    }
    ISRecordIteratorC cursor = cursorOver("JOB1");
    cursor.addItemType(2);
    cursor.setFlag(0);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 236);
    const auto keys = walk(cursor);
    ASSERT_EQ(keys.size(), 236u);
    for (const auto& one : flagged) {
        EXPECT_EQ(std::count(keys.begin(), keys.end(), one.key), 0) << one.flag;
    }

    // Counters below what the other flags take away.
    ASSERT_EQ(sql.execute("UPDATE " + databaseOf("JOB1") + ".fs_count SET fs_cnt=1 WHERE fs_itemtype IN (2, 10)"), 0);
    ISRecordIteratorC again = cursorOver("JOB1");
    again.addItemType(2);
    again.setFlag(0);
    ASSERT_TRUE(again.execute());
    EXPECT_EQ(again.getCount(), 236);
}

// The counters are read from a file: a value the rows cannot hold is not
// believed, so no key list is sized from it.
TEST_F(ISRecordIterator, CounterBeyondTheRowsIsCheckedAgainstThem)
{
    const auto keys = fill("JOB1", 4);
    const std::string database = databaseOf("JOB1");
    for (const long long stored : {2000000000LL, 100000000000LL, -5LL}) {
        ASSERT_EQ(manager_->getSqlHelper().execute("UPDATE " + database + ".fs_count SET fs_cnt=? WHERE fs_itemtype=10",
                                                   {ISSqlParamT::real(static_cast<double>(stored))}),
                  0);
        ISRecordIteratorC cursor = cursorOver("JOB1");
        const bool executed = cursor.execute();
        if (stored < 0) {
            EXPECT_FALSE(executed);
            EXPECT_EQ(cursor.getCount(), 0);
        } else {
            ASSERT_TRUE(executed) << stored;
            EXPECT_EQ(cursor.getCount(), 4) << stored;
            EXPECT_EQ(walk(cursor), keys) << stored;
        }
    }
}

TEST_F(ISRecordIterator, LowCounterDoesNotSpillKeysIntoTheNextDatabase)
{
    const auto first = fill("JOB1", 5);
    const auto second = fill("JOB2", 3);
    ASSERT_EQ(manager_->getSqlHelper().execute("UPDATE " + databaseOf("JOB1") +
                                               ".fs_count SET fs_cnt=2 WHERE fs_itemtype=10"),
              0);
    ISRecordIteratorC cursor;
    cursor.setContentType(1);
    cursor.addItemType(10);
    cursor.setSortOrder(0, 0);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 5);
    const std::vector<FSRecordKeyT> expected = {first[0], first[1], second[0], second[1], second[2]};
    EXPECT_EQ(walk(cursor), expected);
}

TEST_F(ISRecordIterator, RowIdBeyondTheKeyIsNeverAliased)
{
    fill("JOB1", 2);
    ASSERT_EQ(manager_->getSqlHelper().execute("INSERT INTO " + databaseOf("JOB1") +
                                                   ".fs_main VALUES( ?, 10, 'BIG', 0, x'0a' )",
                                               {ISSqlParamT::integer(FSRecordKeyT::kRecordIdMask + 9)}),
              0);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 3);
    const auto keys = walk(cursor);
    ASSERT_EQ(keys.size(), 2u); // the walk stops at the row that has no key
    for (const FSRecordKeyT& key : keys) {
        EXPECT_LT(key.recordId(), 9);
    }
}

TEST_F(ISRecordIterator, ClosedStorageRunsNoQueryAndKeepsTheKeys)
{
    const auto keys = fill("JOB1", 3);
    ISRecordIteratorC cursor = cursorOver("JOB1");
    ASSERT_TRUE(cursor.execute());
    manager_->setClosed(true);
    EXPECT_FALSE(cursor.execute());
    manager_->setClosed(false);
    EXPECT_EQ(cursor.getCount(), 3);

    ISRecordIteratorC copy = cursor;
    EXPECT_EQ(walk(copy), keys);
}

// A cursor keeps its databases and counts between executes while nothing was
// written: records stored since, a rolled-back store, a job created since and
// a storage opened again are all seen by the next execute.
TEST_F(ISRecordIterator, AnExecuteAgainSeesWhatChangedSince)
{
    fill("JOB1", 3);
    ISRecordIteratorC counted = cursorOver("JOB1");
    ISRecordIteratorC byId = cursorOver("JOB1");
    byId.setTextId("P1");
    ISRecordIteratorC everyJob;
    everyJob.setContentType(1);
    everyJob.addItemType(10);
    const auto expectCounts = [&](int counters, int id, int jobs, const char* when) {
        EXPECT_TRUE(counted.execute()) << when;
        EXPECT_EQ(counted.getCount(), counters) << when;
        EXPECT_TRUE(byId.execute()) << when;
        EXPECT_EQ(byId.getCount(), id) << when;
        EXPECT_TRUE(everyJob.execute()) << when;
        EXPECT_EQ(everyJob.getCount(), jobs) << when;
    };
    expectCounts(3, 1, 3, "at first");
    expectCounts(3, 1, 3, "again");

    fill("JOB1", 2); // P0 and P1 once more
    expectCounts(5, 2, 5, "after a store");

    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    FSRecordKeyT key;
    ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 10, "P1", kObject, sizeof kObject, key));
    expectCounts(6, 3, 6, "within a transaction");
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kRollback));
    expectCounts(5, 2, 5, "after the rollback");

    fill("JOB2", 4);
    expectCounts(5, 2, 9, "after a new job");

    ASSERT_TRUE(manager_->close());
    ASSERT_TRUE(manager_->open());
    fill("JOB2", 1);
    expectCounts(5, 2, 10, "after the storage was opened again");
}

// More records of one text id than the first query fetches whole: the count
// is of them all, and every key of both databases is walked in order.
TEST_F(ISRecordIterator, ATextIdOfManyRecordsCountsAndWalksThemAll)
{
    std::vector<FSRecordKeyT> keys;
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (const char* job : {"JOB1", "JOB2"}) {
        for (int i = 0; i < (job[3] == '1' ? 170 : 3); ++i) {
            FSRecordKeyT key;
            ASSERT_TRUE(manager_->insertRecord(job, 1, 10, "PX", kObject, sizeof kObject, key));
            keys.push_back(key);
            ASSERT_TRUE(manager_->insertRecord(job, 1, 10, "OTHER", kObject, sizeof kObject, key));
        }
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    ISRecordIteratorC cursor;
    cursor.setContentType(1);
    cursor.addItemType(10);
    cursor.setTextId("px");
    cursor.setSortOrder(0, 0);
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 173);
    EXPECT_EQ(walk(cursor), keys);
    FSRecordKeyT last;
    ASSERT_TRUE(cursor.last(last));
    EXPECT_EQ(last, keys.back());
}

// Records of two item types whose text ids repeat (across the types too),
// stored out of text order, and the order a page walk must give them in: by
// text id in the sort's direction and, within one text id, by record id, oldest first.
class ISRecordIteratorOrder : public ISRecordIterator {
protected:
    struct StoredT {
        FSRecordKeyT key;
        std::string textId;
    };
    std::vector<StoredT> fillWithTies(int count, int distinct)
    {
        std::vector<StoredT> stored;
        EXPECT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
        for (int i = 0; i < count; ++i) {
            char textId[16];
            std::snprintf(textId, sizeof textId, "T%03d", (i * 37) % distinct);
            FSRecordKeyT key;
            EXPECT_TRUE(manager_->insertRecord("JOB1", 1, i % 3 == 0 ? 2 : 10, textId, kObject, sizeof kObject, key));
            stored.push_back({key, textId});
        }
        EXPECT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
        return stored;
    }
    static std::vector<FSRecordKeyT> inTextOrder(std::vector<StoredT> stored, bool descending,
                                                 const std::string& prefix = "")
    {
        std::sort(stored.begin(), stored.end(), [descending](const StoredT& a, const StoredT& b) {
            if (a.textId != b.textId) {
                return descending ? a.textId > b.textId : a.textId < b.textId;
            }
            return a.key.word < b.key.word;
        });
        std::vector<FSRecordKeyT> keys;
        for (const StoredT& one : stored) {
            if (one.textId.rfind(prefix, 0) == 0) {
                keys.push_back(one.key);
            }
        }
        return keys;
    }
    static ISRecordIteratorC textOrderCursor(int direction, const char* pattern = nullptr)
    {
        ISRecordIteratorC cursor;
        cursor.setJobName("JOB1");
        cursor.setContentType(1);
        cursor.addItemType(10);
        cursor.addItemType(2);
        cursor.setTextId(pattern);
        cursor.setSortOrder(2, direction);
        return cursor;
    }
    static std::vector<FSRecordKeyT> walkBackwards(ISRecordIteratorC& cursor)
    {
        std::vector<FSRecordKeyT> keys;
        FSRecordKeyT key;
        for (bool more = cursor.last(key); more; more = cursor.prev(key)) {
            keys.push_back(key);
        }
        std::reverse(keys.begin(), keys.end());
        return keys;
    }
};

// A cursor run again for each id, over two item types in text-id order, keeps what it learned of the
// types the job holds only while nothing is written: each id is counted right, and an id of the type
// that had no records, stored since, is found.
TEST_F(ISRecordIteratorOrder, ACursorRunAgainForEachIdFindsATypeStoredSince)
{
    const std::vector<FSRecordKeyT> stored = fill("JOB1", 5); // type 10, P0 to P4
    ISRecordIteratorC cursor = textOrderCursor(0);
    for (const auto& [id, count] : {std::pair{"P1", 1}, std::pair{"P3", 1}, std::pair{"P9", 0}}) {
        cursor.setTextId(id);
        EXPECT_EQ(cursor.execute(), count > 0) << id;
        EXPECT_EQ(cursor.getCount(), count) << id;
    }
    FSRecordKeyT key;
    cursor.setTextId("P3");
    ASSERT_TRUE(cursor.execute());
    ASSERT_TRUE(cursor.first(key));
    EXPECT_EQ(key.word, stored[3].word);

    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    FSRecordKeyT added;
    ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 2, "P9", kObject, sizeof kObject, added));
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    cursor.setTextId("P9");
    ASSERT_TRUE(cursor.execute());
    EXPECT_EQ(cursor.getCount(), 1);
    ASSERT_TRUE(cursor.first(key));
    EXPECT_EQ(key.word, added.word);
}

// Both directions, with and without a pattern, walked forwards and
// backwards: every record once, in the order of the text ids and, within
// one, of the record ids; no page is read by an offset into the rows.
TEST_F(ISRecordIteratorOrder, TextIdOrderPagesEveryRecordOnceWithTiesByRecordId)
{
    const std::vector<StoredT> stored = fillWithTies(900, 300); // T000 to T299, three times each
    for (const int direction : {0, 1}) {
        for (const char* pattern : {static_cast<const char*>(nullptr), "T1*"}) {
            const std::string label = std::string("direction ") + std::to_string(direction) + ", pattern " +
                                      (pattern != nullptr ? pattern : "none");
            const std::vector<FSRecordKeyT> expected =
                inTextOrder(stored, direction == 1, pattern != nullptr ? "T1" : "");
            ISRecordIteratorC cursor = textOrderCursor(direction, pattern);
            ASSERT_TRUE(cursor.execute()) << label;
            ASSERT_EQ(cursor.getCount(), static_cast<std::int32_t>(expected.size())) << label;
            std::vector<std::string> queries;
            EXPECT_EQ(walk(cursor, &queries), expected) << label;
            for (const std::string& query : queries) {
                EXPECT_FALSE(contains(query, "OFFSET")) << label << ": " << query;
            }
            ASSERT_TRUE(cursor.execute()) << label;
            EXPECT_EQ(walkBackwards(cursor), expected) << label << ", backwards";
        }
    }
}

// The rows are read after the last key held, not by their count: a record
// deleted behind the walk leaves nothing out, one deleted ahead of it is
// simply not met, none comes twice, and a record stored ahead is met in its
// place (the walk ends at the count taken before).
TEST_F(ISRecordIteratorOrder, RowsDeletedOrStoredBetweenPagesLeaveTheWalkWhole)
{
    for (const int column : {0, 2}) {
        const std::vector<StoredT> stored = fillWithTies(300, 300); // T000 to T299, once each
        ISRecordIteratorC cursor = textOrderCursor(0);
        cursor.setSortOrder(column, 0);
        ASSERT_TRUE(cursor.execute());
        std::vector<FSRecordKeyT> expected = inTextOrder(stored, false);
        if (column == 0) {
            expected.clear();
            for (const StoredT& one : stored) {
                expected.push_back(one.key);
            }
        }
        std::vector<FSRecordKeyT> seen;
        FSRecordKeyT key;
        ASSERT_TRUE(cursor.first(key));
        seen.push_back(key);
        while (seen.size() < 70 && cursor.next(key)) {
            seen.push_back(key);
        }
        ASSERT_EQ(seen.size(), 70u);
        ASSERT_TRUE(manager_->deleteRecord(expected[10], expected[10].type));
        ASSERT_TRUE(manager_->deleteRecord(expected[200], expected[200].type));
        FSRecordKeyT added;
        ASSERT_TRUE(manager_->insertRecord("JOB1", 1, 10, "T250", kObject, sizeof kObject, added));
        while (cursor.next(key)) {
            seen.push_back(key);
        }
        expected.erase(expected.begin() + 200);
        // Last by record id; by text id right after the T250 stored before it, now at 249.
        expected.insert(column == 0 ? expected.end() : expected.begin() + 250, added);
        ASSERT_EQ(seen.size(), expected.size()) << "column " << column;
        for (std::size_t i = 0; i < seen.size(); ++i) {
            ASSERT_EQ(seen[i].word, expected[i].word) << "column " << column << " position " << i;
        }
        for (const FSRecordKeyT& one : expected) {
            manager_->deleteRecord(one, one.type);
        }
    }
}

// However many records match, a walk over all of them holds a few pages of keys.
TEST_F(ISRecordIterator, AWalkHoldsAFewPagesOfKeysNotOneForEachRecord)
{
    fill("JOB1", 1500);
    for (const int column : {0, 2}) {
        ISRecordIteratorC cursor = cursorOver("JOB1");
        cursor.setSortOrder(column, 0);
        ASSERT_TRUE(cursor.execute());
        EXPECT_LE(cursor.getHeldKeyCount(), ISRecordIteratorC::kWindowKeys);
        std::size_t walked = 0;
        std::size_t mostHeld = 0;
        FSRecordKeyT key;
        for (bool more = cursor.first(key); more; more = cursor.next(key)) {
            ++walked;
            mostHeld = std::max(mostHeld, cursor.getHeldKeyCount());
        }
        EXPECT_EQ(walked, 1500u) << column;
        EXPECT_LE(mostHeld, ISRecordIteratorC::kWindowKeys) << column;
        ASSERT_TRUE(cursor.last(key));
        EXPECT_LE(cursor.getHeldKeyCount(), ISRecordIteratorC::kWindowKeys) << column;
    }
}

// A pattern in record-id order, its matches few among many rows (read from
// the text id index and sorted) or many of them (read along the record ids):
// both give every match in record-id order, both ways.
TEST_F(ISRecordIterator, PatternsInRecordIdOrderGiveEveryMatchWhetherFewOrMany)
{
    std::vector<FSRecordKeyT> few;
    std::vector<FSRecordKeyT> many;
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kBegin));
    for (int i = 0; i < 6000; ++i) {
        const std::string textId = i % 30 == 7 ? "Q" + std::to_string(i) : "P" + std::to_string(i);
        FSRecordKeyT key;
        ASSERT_TRUE(manager_->insertRecord("JOB1", 1, i % 4 == 0 ? 2 : 10, textId.c_str(), kObject, sizeof kObject,
                                           key));
        (textId[0] == 'Q' ? few : many).push_back(key);
    }
    ASSERT_TRUE(manager_->transaction(StorageTransactionT::kCommit));
    for (const auto& [pattern, expected] : {std::pair{"Q*", &few}, std::pair{"P*", &many}}) {
        for (const int direction : {0, 1}) {
            ISRecordIteratorC cursor = cursorOver("JOB1");
            cursor.addItemType(2);
            cursor.setTextId(pattern);
            cursor.setSortOrder(0, direction);
            ASSERT_TRUE(cursor.execute());
            std::vector<FSRecordKeyT> keys = walk(cursor);
            if (direction == 1) {
                std::reverse(keys.begin(), keys.end());
            }
            EXPECT_EQ(keys, *expected) << pattern << " direction " << direction;
            ASSERT_TRUE(cursor.execute());
            std::vector<FSRecordKeyT> backwards;
            FSRecordKeyT key;
            for (bool more = cursor.last(key); more; more = cursor.prev(key)) {
                backwards.push_back(key);
            }
            if (direction == 0) {
                std::reverse(backwards.begin(), backwards.end());
            }
            EXPECT_EQ(backwards, *expected) << pattern << " direction " << direction << ", backwards";
        }
    }
}

// Records of a file from elsewhere may have no text id: those sort below
// every text, by record id, and pages cross from them to the texts and back.
TEST_F(ISRecordIteratorOrder, RecordsWithoutATextIdComeFirstInTextIdOrder)
{
    std::vector<StoredT> stored = fillWithTies(150, 40);
    std::vector<FSRecordKeyT> withoutText;
    for (std::size_t i = 0; i < stored.size(); i += 2) {
        ASSERT_EQ(manager_->getSqlHelper().execute("UPDATE " + databaseOf("JOB1") +
                                                       ".fs_main SET fs_textid=NULL WHERE fs_recid=?",
                                                   {ISSqlParamT::integer(stored[i].key.recordId())}),
                  0);
        withoutText.push_back(stored[i].key);
        stored[i].textId.clear();
    }
    for (const int direction : {0, 1}) {
        std::vector<StoredT> withText;
        for (const StoredT& one : stored) {
            if (!one.textId.empty()) {
                withText.push_back(one);
            }
        }
        std::vector<FSRecordKeyT> expected = inTextOrder(withText, direction == 1);
        // Below every text: first when ascending, last when descending, by record id either way.
        expected.insert(direction == 0 ? expected.begin() : expected.end(), withoutText.begin(), withoutText.end());
        ISRecordIteratorC cursor = textOrderCursor(direction);
        ASSERT_TRUE(cursor.execute());
        EXPECT_EQ(walk(cursor), expected) << "direction " << direction;
        ASSERT_TRUE(cursor.execute());
        EXPECT_EQ(walkBackwards(cursor), expected) << "direction " << direction << ", backwards";
    }
}
