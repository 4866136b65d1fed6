/*
 * Runs the SQL helper against in-memory SQLite databases and pins down its contract: result codes,
 * error texts, trace lines and the lifetime of statements. Each test gets its own open connection
 * holding an empty table t, and debug lines are gathered in a list the tests can inspect. A query
 * hands its statement to a holder already standing on the first row, reported as 100, while 0
 * stands for a run that ended without an error. Later steps go through the holder, and field-list
 * reads go through numbered recordsets on the helper.
 */
#include "jobdb/ISSqlHelperC.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Debug.h"

using IndexedStorage::ISFieldT;
using IndexedStorage::ISFieldTargetT;
using IndexedStorage::ISSqlHelperC;
using IndexedStorage::ISSqlParamList;
using IndexedStorage::ISSqlParamT;
using IndexedStorage::ISStatementC;

namespace {

class SqlHelper : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(helper_.open(":memory:"));
        ASSERT_EQ(helper_.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"), 0);
        // Set after the table is made, so traces_ holds just what the test body causes.
        platform::Debug::setCapture([this](const std::string&, const std::string& text) { traces_.push_back(text); });
    }
    // The capture points into this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { platform::Debug::setCapture(nullptr); }

    // First column of the first row. A failed query or one without a row gives -1, so neither can
    // pass for a count of 0.
    std::int64_t count(const std::string& sql)
    {
        ISStatementC statement;
        return helper_.query(sql, {}, statement) == 100 ? statement.getInt64(0) : -1;
    }

    ISSqlHelperC helper_;
    std::vector<std::string> traces_;
};

} // namespace

TEST_F(SqlHelper, RunsEveryStatementAndSkipsTrailingComment)
{
    // After the second semicolon only blanks and a comment remain. That rest must count as nothing
    // to run, not as an empty statement with its error.
    EXPECT_EQ(helper_.execute("INSERT INTO t VALUES (1, 'a'); INSERT INTO t VALUES (2, 'b'); -- done \n  "), 0);
    EXPECT_EQ(count("SELECT count(*) FROM t"), 2);
}

TEST_F(SqlHelper, NoOtherConnectionShowsTheSameStamp)
{
    // Two connections that ran the same statements, and one closed and opened again.
    ISSqlHelperC other;
    ASSERT_TRUE(other.open(":memory:"));
    ASSERT_EQ(other.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"), 0);
    // Both connections ran the same CREATE TABLE, so a stamp made from the work done alone would
    // be equal here.
    EXPECT_FALSE(other.changeStamp() == helper_.changeStamp());
    const IndexedStorage::ISChangeStampT before = helper_.changeStamp();
    // Same object and same statement after reopening: the stamp has to differ for each opening,
    // not just for each helper.
    helper_.close();
    ASSERT_TRUE(helper_.open(":memory:"));
    ASSERT_EQ(helper_.execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT)"), 0);
    EXPECT_FALSE(helper_.changeStamp() == before);
}

TEST_F(SqlHelper, RefusesEmptyTextAndClosedConnection)
{
    std::string error;
    EXPECT_EQ(helper_.execute("", &error), 1);
    EXPECT_EQ(error, "Empty SQL Statement");
    ISSqlHelperC closed;
    EXPECT_EQ(closed.execute("SELECT 1", &error), 1);
    EXPECT_EQ(error, "Database not open");
    EXPECT_FALSE(helper_.open("", &error));
    EXPECT_TRUE(helper_.isOpen()); // an empty name leaves the open connection alone
}

TEST_F(SqlHelper, QueryHandsOverThePositionedStatement)
{
    helper_.execute("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    ISStatementC holder;
    EXPECT_EQ(helper_.query("SELECT id FROM t WHERE id > ?", {ISSqlParamT::integer(9)}, holder), 0);
    EXPECT_TRUE(holder.isEmpty());

    // Ids 2 and 3 match. The query has already stepped to 2, so it is read before the first
    // step(); that step reaches 3 and the next one reports the end with 101.
    EXPECT_EQ(helper_.query("SELECT id FROM t WHERE id > ? ORDER BY id", {ISSqlParamT::integer(1)}, holder), 100);
    EXPECT_EQ(holder.getInt(0), 2);
    EXPECT_EQ(holder.step(), 100);
    EXPECT_EQ(holder.getInt(0), 3);
    EXPECT_EQ(holder.step(), 101);

    // A blank after the statement: handed over all the same, result 0.
    EXPECT_EQ(helper_.query("SELECT name FROM t WHERE id = 1; ", {}, holder), 0);
    // The result 0 also came back above with an empty holder, so a caller has to ask isEmpty() to
    // tell the two cases apart.
    ASSERT_FALSE(holder.isEmpty());
    EXPECT_STREQ(holder.getText(0), "a");
}

TEST_F(SqlHelper, TextParametersAreCopiedWhenBound)
{
    helper_.execute("INSERT INTO t VALUES (1, 'alpha'), (2, 'alpha')");
    ISStatementC holder;
    {
        ISSqlParamList parameters = {ISSqlParamT::text(std::string("alpha"))};
        ASSERT_EQ(helper_.query("SELECT id FROM t WHERE name = ? ORDER BY id", parameters, holder), 100);
        parameters.clear(); // the caller's texts are gone before the next row
    }
    // Finding row 2 compares its name with the bound text again, after the list was cleared. A
    // binding that merely pointed at the caller's string would read freed memory here.
    EXPECT_EQ(holder.step(), 100);
    EXPECT_EQ(holder.getInt(0), 2);
}

TEST_F(SqlHelper, SurplusParametersAreIgnored)
{
    // One placeholder, three values: 5 is bound and the rest dropped. SQLite itself reports an
    // error for an index past the last placeholder, so the surplus must not reach it.
    EXPECT_EQ(helper_.execute("INSERT INTO t VALUES (?, 'x')",
                              {ISSqlParamT::integer(5), ISSqlParamT::text("extra"), ISSqlParamT::real(1.0)}),
              0);
    EXPECT_EQ(count("SELECT id FROM t"), 5);
}

TEST_F(SqlHelper, FirstFailingStatementEndsTheRunWithCodeAndText)
{
    helper_.execute("INSERT INTO t VALUES (1, 'a')");
    std::string error;
    // Id 1 is taken, so the first insert fails with 19. The count of 1 below shows that row 2 was
    // not inserted.
    EXPECT_EQ(helper_.execute("INSERT INTO t VALUES (1, 'dup'); INSERT INTO t VALUES (2, 'never')", &error), 19);
    EXPECT_NE(error.find("UNIQUE"), std::string::npos) << error;
    EXPECT_EQ(count("SELECT count(*) FROM t"), 1);

    EXPECT_EQ(helper_.execute("SELECT * FROM missing", &error), 1);
    EXPECT_NE(error.find("no such table"), std::string::npos) << error;
}

TEST_F(SqlHelper, BadByteParameterIsRefused)
{
    std::string error;
    EXPECT_NE(helper_.execute("SELECT ?", {ISSqlParamT::blob(nullptr, 4)}, &error), 0);
    EXPECT_NE(helper_.execute("SELECT ?", {ISSqlParamT::blob("ab", -1)}, &error), 0);
    // Null bytes are accepted when the length is 0; the SELECT then yields its row, hence 100.
    EXPECT_EQ(helper_.execute("SELECT ?", {ISSqlParamT::blob(nullptr, 0)}, &error), 100);
}

TEST_F(SqlHelper, TableOperationsAnswerMissingTablesWithoutSql)
{
    EXPECT_TRUE(helper_.isTableExists("t"));
    EXPECT_FALSE(helper_.clearTable("missing"));
    EXPECT_FALSE(helper_.dropTable("missing"));
    // Refusing a missing table leaves no trace line, unlike the failed createTable in the next
    // test.
    EXPECT_TRUE(traces_.empty());
    helper_.execute("INSERT INTO t VALUES (1, 'a')");
    EXPECT_TRUE(helper_.clearTable("t"));
    EXPECT_EQ(count("SELECT count(*) FROM t"), 0);
    EXPECT_TRUE(helper_.dropTable("t"));
    EXPECT_FALSE(helper_.isTableExists("t"));
}

TEST_F(SqlHelper, CreateTableFromSpecifications)
{
    EXPECT_FALSE(helper_.createTable("empty", {}));
    ASSERT_EQ(traces_.size(), 1u);
    // rfind from position 0 tests for a prefix; the text after the dash is left open.
    EXPECT_EQ(traces_[0].rfind("createTable execDML errorCode:1-", 0), 0u) << traces_[0];

    ASSERT_TRUE(helper_.createTable("f", {"n%d", "x%f", "s%s", "c%t", "b%b"}));
    std::vector<std::string> names;
    EXPECT_EQ(helper_.getAllTables(names), 2);
    // Sorted by name: t was made first but comes second.
    EXPECT_EQ(names, (std::vector<std::string>{"f", "t"}));
    ISStatementC statement;
    ASSERT_EQ(helper_.query("SELECT sql FROM sqlite_master WHERE name='f'", {}, statement), 100);
    EXPECT_STREQ(statement.getText(0), "CREATE TABLE f(n integer,x double,s TEXT,c char(24),b BLOB)");
}

TEST_F(SqlHelper, FieldListsInsertUpdateAndRead)
{
    ASSERT_TRUE(helper_.createTable("f", {"n%d", "x%f", "s%s", "b%b"}));
    // The leading zero byte would cut the value to nothing if it were handled as a C string.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(helper_.addFieldsValueToTbl(
        "f", {{"n%d", std::int32_t{7}}, {"x%f", 2.5}, {"s%s", std::string("it's")}, {"b%b", bytes}}));
    // The condition brings its own WHERE, and a double is accepted under %g as well as %f.
    ASSERT_TRUE(helper_.updateTblFieldsValue("f", "WHERE n=7", {{"x%g", 3.5}}));
    ASSERT_TRUE(helper_.openRecordsetBySql("SELECT * FROM f", 4));
    EXPECT_FALSE(helper_.RecEOF(4));
    std::int32_t n = 0;
    double x = 0;
    std::string s;
    // Filled beforehand to show that reading replaces the content instead of appending.
    std::vector<std::uint8_t> b = {9};
    ASSERT_TRUE(helper_.getFieldsValueFromRec(4, {{"n%d", &n}, {"x%f", &x}, {"s%s", &s}, {"b%b", &b}}));
    EXPECT_EQ(n, 7);
    EXPECT_DOUBLE_EQ(x, 3.5);
    EXPECT_EQ(s, "it's");
    EXPECT_EQ(b, bytes);
    // Moving off the only row still returns true, so the end is told by RecEOF, not by this
    // result.
    EXPECT_TRUE(helper_.moveNext(4));
    EXPECT_TRUE(helper_.RecEOF(4));
    helper_.closeRecordset(4);
    EXPECT_TRUE(helper_.RecEOF(4));
    EXPECT_FALSE(helper_.moveNext(4));
    EXPECT_FALSE(helper_.getFieldsValueFromRec(4, {{"n%d", &n}}));
}

TEST_F(SqlHelper, FieldValueOfWrongTypeIsRefused)
{
    ASSERT_TRUE(helper_.createTable("f", {"n%d"}));
    EXPECT_FALSE(helper_.addFieldsValueToTbl("f", {{"n%d", std::string("seven")}}));
    ASSERT_FALSE(traces_.empty());
    EXPECT_EQ(traces_.back().rfind("addFieldsValueToTbl execDML errorCode:1000-", 0), 0u) << traces_.back();
    ASSERT_TRUE(helper_.addFieldsValueToTbl("f", {{"n%d", std::int32_t{1}}}));
    ASSERT_TRUE(helper_.openRecordsetBySql("SELECT n FROM f", 1));
    double wrong = 0;
    EXPECT_FALSE(helper_.getFieldsValueFromRec(1, {{"n%d", &wrong}}));
    helper_.closeRecordset(1);
}

TEST_F(SqlHelper, GetAllTablesOfEmptyDatabase)
{
    ISSqlHelperC empty;
    ASSERT_TRUE(empty.open(":memory:"));
    std::vector<std::string> names = {"stale"};
    EXPECT_EQ(empty.getAllTables(names), 0);
    EXPECT_TRUE(names.empty());
}

TEST_F(SqlHelper, OpenFailureReportsTheEngineText)
{
    ISSqlHelperC other;
    std::string error;
    // SQLite can create a missing file but not its folders, so this open fails.
    EXPECT_FALSE(other.open("/nonexistent-folder-for-jobdb/x/y.db", &error));
    EXPECT_FALSE(other.isOpen());
    EXPECT_FALSE(error.empty());
}

TEST_F(SqlHelper, ReusedStatementsKeepRunsApart)
{
    helper_.execute("INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c')");
    const std::string sql = "SELECT id FROM t WHERE id >= ? ORDER BY id";
    ISStatementC first;
    ISStatementC second;
    ASSERT_EQ(helper_.query(sql, {ISSqlParamT::integer(1)}, first), 100);
    // Same text while the first run is unfinished: sharing one statement would reset the first
    // holder, which must still go on from 1 to 2.
    ASSERT_EQ(helper_.query(sql, {ISSqlParamT::integer(3)}, second), 100); // the first is still in use
    EXPECT_EQ(first.getInt(0), 1);
    EXPECT_EQ(second.getInt(0), 3);
    EXPECT_EQ(first.step(), 100);
    EXPECT_EQ(first.getInt(0), 2);
    EXPECT_EQ(second.step(), 101);
    first.release();
    second.release();
    ASSERT_EQ(helper_.query(sql, {ISSqlParamT::integer(2)}, first), 100);
    EXPECT_EQ(first.getInt(0), 2);
    first.release();
    // A run that failed leaves the statement fit for the next one.
    const std::string insert = "INSERT INTO t VALUES (?, 'x')";
    EXPECT_EQ(helper_.execute(insert, {ISSqlParamT::integer(1)}), 19);
    // Works only if the failed run was reset and the old id 1 replaced by 4; three rows and this
    // one make 4.
    EXPECT_EQ(helper_.execute(insert, {ISSqlParamT::integer(4)}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM t"), 4);
}

TEST_F(SqlHelper, HolderMayOutliveItsConnection)
{
    helper_.execute("INSERT INTO t VALUES (1, 'a')");
    ISStatementC holder;
    ISStatementC uncached;
    ASSERT_EQ(helper_.query("SELECT name FROM t", {}, holder), 100);
    ASSERT_EQ(helper_.query("SELECT name FROM t; ", {}, uncached), 0);
    // Closing with two holders alive must not take their statements away: the row is still read
    // and both are released afterwards.
    helper_.close();
    EXPECT_STREQ(holder.getText(0), "a");
    holder.release();
    uncached.release();
    EXPECT_FALSE(helper_.isOpen());
}
