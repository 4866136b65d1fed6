/*
 * Exercises the C++ wrapper over the SQLite engine: exceptions, connection, queries, prepared
 * statements, result tables, the format buffer and the codec that turns bytes into text. Tests
 * that need data use a fixture which opens the engine handle itself and hands it to the wrapper,
 * so they can ask SQLite directly how many statements are still unfinalized. That count backs the
 * ownership rules: copying or assigning a query or statement takes the engine statement away from
 * the source. Errors come in two kinds, the wrapper's own under code 1000 and the engine's under
 * SQLite's codes.
 */
#include "jobdb/CppSQLite3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// An in-memory connection opened by the engine, wrapped as the SQL helper does.
class CppSQLite3Fixture : public ::testing::Test {
protected:
    // The tests below count on these two rows: row 1 has a name and a value but no blob, row 2 has
    // a blob but NULL for name and value, so real values and defaults can both be read. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &handle_), SQLITE_OK);
        db_ = std::make_unique<CppSQLite3DB>(handle_);
        db_->execDML("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, value REAL, data BLOB)");
        db_->execDML("INSERT INTO t VALUES (1, 'one', 1.5, NULL), (2, NULL, NULL, x'00ff27')");
    }

    // Walks SQLite's own list of statements prepared on this connection and not yet finalized;
    // passing null asks for the first. It needs an open connection, so it must not be called after
    // a successful close.
    int openStatements() const
    {
        int count = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle_, nullptr); s != nullptr; s = sqlite3_next_stmt(handle_, s)) {
            ++count;
        }
        return count;
    }

    sqlite3* handle_ = nullptr;
    std::unique_ptr<CppSQLite3DB> db_;
};

// The text is copied into the returned string before the temporary exception goes away, so no
// pointer into its message outlives it.
std::string messageOf(int code, const char* cause)
{
    return CppSQLite3Exception(code, cause).getErrorMessage();
}

} // namespace

TEST(CppSQLite3Exception, FormatsNameCodeAndCause)
{
    EXPECT_EQ(messageOf(1000, "Database not open"), "CPPSQLITE_ERROR[1000]: Database not open");
    // A null cause is accepted and leaves nothing after the colon and space.
    EXPECT_EQ(messageOf(1, nullptr), "SQLITE_ERROR[1]: ");
    EXPECT_EQ(messageOf(19, "x"), "SQLITE_CONSTRAINT[19]: x");
    EXPECT_STREQ(CppSQLite3Exception::errorCodeName(101), "SQLITE_DONE");
    // SQLite defines code 26 too, but the wrapper has no name for it and falls back to this text.
    EXPECT_STREQ(CppSQLite3Exception::errorCodeName(26), "UNKNOWN_ERROR");

    const CppSQLite3Exception original(5, "busy");
    const CppSQLite3Exception copy(original); // NOLINT: the copy formats its own message
    EXPECT_STREQ(copy.getErrorMessage(), original.getErrorMessage());
    // On two char pointers EXPECT_NE compares addresses, so this proves separate buffers, while
    // the EXPECT_STREQ above compares the characters.
    EXPECT_NE(copy.getErrorMessage(), original.getErrorMessage());
    EXPECT_EQ(copy.getErrorCode(), 5);
}

// Without a handle, calls that need the engine end in the wrapper's own error 1000; close() is the
// exception and simply does nothing harmful, so it may be called on a connection that was never
// opened.
TEST(CppSQLite3DB, ReportsDatabaseNotOpenWithoutHandle)
{
    CppSQLite3DB db;
    try {
        db.execDML("SELECT 1");
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_EQ(error.getErrorCode(), CPPSQLITE_ERROR);
        EXPECT_STREQ(error.getErrorMessage(), "CPPSQLITE_ERROR[1000]: Database not open");
    }
    EXPECT_THROW(db.execQuery("SELECT 1"), CppSQLite3Exception);
    EXPECT_THROW(db.prepareStatement("SELECT 1"), CppSQLite3Exception);
    EXPECT_NO_THROW(db.close());
}

TEST(CppSQLite3DB, FailedOpenLeavesNoHandle)
{
    // The parent folders do not exist and SQLite creates only the file, never folders, so the open
    // must fail.
    const auto missing = std::filesystem::temp_directory_path() / "no-such-folder-for-jobdb" / "x" / "y.db";
    CppSQLite3DB db;
    EXPECT_THROW(db.open(missing.c_str()), CppSQLite3Exception);
    // The handle the engine gave out was closed: the object holds none.
    EXPECT_THROW(db.isAutoCommit(), CppSQLite3Exception);
}

TEST_F(CppSQLite3Fixture, ExecDMLCountsChangedRowsAndThrowsEngineText)
{
    // Without a WHERE clause both rows count as changed, including the one whose value was NULL.
    EXPECT_EQ(db_->execDML("UPDATE t SET value=2"), 2);
    try {
        db_->execDML("INSERT INTO t VALUES (1, 'dup', 0, NULL)");
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_EQ(error.getErrorCode(), SQLITE_CONSTRAINT);
        EXPECT_NE(std::strstr(error.getErrorMessage(), "UNIQUE"), nullptr) << error.getErrorMessage();
    }
}

TEST_F(CppSQLite3Fixture, QueryReadsColumnsAndNulls)
{
    // execQuery already stands on the first row, so reading starts without a nextRow; ORDER BY
    // makes the row order certain.
    CppSQLite3Query query = db_->execQuery("SELECT id, name, value, data FROM t ORDER BY id");
    ASSERT_FALSE(query.eof());
    EXPECT_EQ(query.getColumnCount(), 4);
    EXPECT_EQ(query.getColumnIndex("value"), 2);
    EXPECT_STREQ(query.getColumnName(1), "name");
    EXPECT_STREQ(query.getColumnDeclType(1), "TEXT");
    EXPECT_EQ(query.getInt("id"), 1);
    EXPECT_STREQ(query.getString(1, "none"), "one");
    EXPECT_DOUBLE_EQ(query.getDouble("value", -1.0), 1.5);

    query.nextRow();
    ASSERT_FALSE(query.eof());
    // For a NULL column getText gives a null pointer, while the getters with a default return that
    // default: 77 and -5 below.
    EXPECT_EQ(query.getText(1), nullptr);
    EXPECT_STREQ(query.getString(1, "none"), "none");
    EXPECT_TRUE(query.isNull(1));
    EXPECT_EQ(query.getInt(2, 77), 77);
    EXPECT_EQ(query.getInt64(2, -5), -5);
    int byteCount = 0;
    // The blob begins with a zero byte, so its length can only come from byteCount, not from a
    // string function.
    const unsigned char* bytes = query.getBlob("data", byteCount);
    ASSERT_EQ(byteCount, 3);
    EXPECT_EQ(bytes[0], 0x00);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[2], 0x27);

    query.nextRow();
    EXPECT_TRUE(query.eof());
}

TEST_F(CppSQLite3Fixture, QueryRefusesBadColumnsAndMissingStatement)
{
    CppSQLite3Query query = db_->execQuery("SELECT id FROM t");
    // Runs a call that must throw and looks for the cause inside the message, which also carries
    // the code name. ADD_FAILURE reports a missing exception and lets the remaining calls run.
    const auto expectCause = [&](auto&& call, const char* cause) {
        try {
            call();
            ADD_FAILURE() << "no exception for " << cause;
        } catch (const CppSQLite3Exception& error) {
            EXPECT_EQ(error.getErrorCode(), CPPSQLITE_ERROR);
            EXPECT_NE(std::strstr(error.getErrorMessage(), cause), nullptr) << error.getErrorMessage();
        }
    };
    // With one column only index 0 is valid, so 1 and -1 test both sides of the range.
    expectCause([&] { query.getInt(1); }, "Invalid field index requested");
    expectCause([&] { query.getInt(-1); }, "Invalid field index requested");
    // Names are matched with their case, unlike in SQL itself, where ID and id are the same
    // column.
    expectCause([&] { query.getColumnIndex("ID"); }, "Invalid field name requested");
    expectCause([&] { query.getColumnIndex(nullptr); }, "Invalid field name requested");

    CppSQLite3Query empty;
    expectCause([&] { empty.eof(); }, "Null Virtual Machine pointer");
}

TEST_F(CppSQLite3Fixture, QueryWithoutRowsIsAtItsEnd)
{
    CppSQLite3Query query = db_->execQuery("SELECT id FROM t WHERE id > 10");
    EXPECT_TRUE(query.eof());
}

TEST_F(CppSQLite3Fixture, ScalarQueryGivesNullValueAndRefusesNoRow)
{
    EXPECT_EQ(db_->execScalarQuery("SELECT count(*) FROM t"), 2);
    // A row with a NULL value yields the default, here -9, whereas no row at all is an error.
    EXPECT_EQ(db_->execScalarQuery("SELECT value FROM t WHERE id=2", -9), -9);
    EXPECT_THROW(db_->execScalarQuery("SELECT id FROM t WHERE id > 10"), CppSQLite3Exception);
    // Zero shows that the statement was finalized even on the path that threw.
    EXPECT_EQ(openStatements(), 0);
}

TEST_F(CppSQLite3Fixture, TableExistsAnswersWithoutThrowing)
{
    EXPECT_TRUE(db_->tableExists("t"));
    EXPECT_FALSE(db_->tableExists("missing"));
    // Pasted unescaped between quotes, this name would turn the condition into one that is true
    // for every row; false shows it is taken as plain text.
    EXPECT_FALSE(db_->tableExists("t' OR '1'='1"));
}

TEST_F(CppSQLite3Fixture, QueryCopyMovesTheStatement)
{
    CppSQLite3Query first = db_->execQuery("SELECT id FROM t");
    CppSQLite3Query second(first);
    EXPECT_THROW(first.eof(), CppSQLite3Exception); // the source holds nothing
    EXPECT_FALSE(second.eof());
    CppSQLite3Query third = db_->execQuery("SELECT name FROM t");
    EXPECT_EQ(openStatements(), 2);
    third = second; // finalizes third's own statement
    EXPECT_EQ(openStatements(), 1);
    // The row position travels with the statement: third can read id 1 without stepping.
    EXPECT_EQ(third.getInt(0), 1);
}

TEST_F(CppSQLite3Fixture, StatementBindsRunsAgainAndRefusesUnknownNames)
{
    CppSQLite3Statement statement = db_->prepareStatement("INSERT INTO t VALUES (:id, :name, :value, :data)");
    const unsigned char bytes[] = {1, 2, 3};
    for (int id = 10; id < 13; ++id) {
        std::string name = "n" + std::to_string(id);
        statement.bind(":id", id);
        statement.bind(":name", name.c_str());
        // An assignment of the same length overwrites the characters in place, so a merely
        // borrowed pointer would insert ### and the LIKE count below would be 0 instead of 3.
        name.assign(name.size(), '#'); // the engine keeps its own copy
        statement.bind(":value", 0.25 * id);
        statement.bind(":data", bytes, 3);
        EXPECT_EQ(statement.execDML(), 1);
    }
    EXPECT_EQ(db_->execScalarQuery("SELECT count(*) FROM t WHERE name LIKE 'n1%'"), 3);
    try {
        statement.bind(":nope", 1);
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_STREQ(error.getErrorMessage(), "CPPSQLITE_ERROR[1000]: Parameter ':nope' is not valid for this statement");
    }
    try {
        // An unknown name is caught by the wrapper under code 1000, but a wrong index reaches the
        // engine, which answers SQLITE_RANGE because the statement has four parameters.
        statement.bind(9, 1);
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_EQ(error.getErrorCode(), SQLITE_RANGE);
        EXPECT_NE(std::strstr(error.getErrorMessage(), "Error binding int param"), nullptr);
    }
    statement.bind(":id", 10);
    EXPECT_THROW(statement.execDML(), CppSQLite3Exception); // duplicate key, reset for reuse
    // Binding works again only because the failed run was reset; SQLite refuses to bind to a
    // statement still in progress.
    statement.bind(":id", 20);
    EXPECT_EQ(statement.execDML(), 1);
}

TEST_F(CppSQLite3Fixture, StatementAssignedOverAnotherFinalizesIt)
{
    CppSQLite3Statement first = db_->prepareStatement("SELECT 1");
    CppSQLite3Statement second = db_->prepareStatement("SELECT 2");
    EXPECT_EQ(openStatements(), 2);
    first = second;
    EXPECT_EQ(openStatements(), 1);
    CppSQLite3Query query = first.execQuery();
    EXPECT_EQ(query.getInt(0), 2);
    EXPECT_THROW(second.execDML(), CppSQLite3Exception); // moved from
}

// SQLite will not close a connection that has unfinalized statements. The wrapper must then keep
// its handle, so that close can be repeated once they are gone.
TEST_F(CppSQLite3Fixture, CloseRefusedWhileStatementsLive)
{
    CppSQLite3Statement statement = db_->prepareStatement("SELECT 1");
    try {
        db_->close();
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_STREQ(error.getErrorMessage(), "CPPSQLITE_ERROR[1000]: Unable to close database");
    }
    EXPECT_TRUE(db_->isAutoCommit()); // the handle is kept
    statement.finalize();
    EXPECT_NO_THROW(db_->close());
    // The connection is gone, so the fixture's raw pointer to it must not be used again.
    handle_ = nullptr;
}

TEST_F(CppSQLite3Fixture, TableHoldsRowsAndConvertsTexts)
{
    // The value column is REAL, but text that is not wholly a number stays text there, so '2.5e1x'
    // reaches the table unchanged. Conversion skips leading blanks and stops at the first
    // character that does not fit: -42 from the name, 25.0 from the value.
    db_->execDML("INSERT INTO t VALUES (3, '  -42abc', '2.5e1x', NULL)");
    CppSQLite3Table table = db_->execTableQuery("SELECT id, name, value FROM t ORDER BY id");
    EXPECT_EQ(table.getRowCount(), 3);
    EXPECT_EQ(table.getColumnCount(), 3);
    EXPECT_STREQ(table.getColumnName(1), "name");
    table.setRow(1);
    EXPECT_TRUE(table.isNull(1));
    EXPECT_STREQ(table.getString("name", "dflt"), "dflt");
    EXPECT_EQ(table.getInt(2, 8), 8);
    table.setRow(2);
    EXPECT_EQ(table.getInt("name"), -42);
    EXPECT_DOUBLE_EQ(table.getDouble(2), 25.0);
    // Three rows and three columns give indexes 0 to 2, so 3 is refused for either.
    EXPECT_THROW(table.setRow(3), CppSQLite3Exception);
    EXPECT_THROW(table.getText(3), CppSQLite3Exception);
    EXPECT_THROW(table.getText("NAME"), CppSQLite3Exception);

    CppSQLite3Table moved(table);
    EXPECT_THROW(table.getRowCount(), CppSQLite3Exception);
    EXPECT_EQ(moved.getRowCount(), 3);
}

TEST(CppSQLite3FormatBuffer, FormatsWithEngineQuoting)
{
    CppSQLite3FormatBuffer buffer;
    // The engine's %q doubles the quote inside the text but adds none around it; the outer ones
    // stand in the format.
    EXPECT_STREQ(buffer.format("'%q' %d", "it's", 7), "'it''s' 7");
    buffer.clear();
    EXPECT_EQ(static_cast<const char*>(buffer), nullptr);
}

TEST(CppSQLite3BlobCodec, EncodesZeroBytesAsX)
{
    unsigned char text[4] = {};
    // Empty input may come with a null pointer. The result 1 counts the x without its terminator,
    // and decoding gives 0 bytes back.
    EXPECT_EQ(encodeBinary(nullptr, 0, text), 1);
    EXPECT_STREQ(reinterpret_cast<char*>(text), "x");
    unsigned char out[4] = {};
    EXPECT_EQ(decodeBinary(text, out), 0);
}

TEST(CppSQLite3BlobCodec, RoundTripsEveryByteWithoutNulOrQuote)
{
    std::vector<std::vector<unsigned char>> inputs;
    std::vector<unsigned char> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<unsigned char>(i));
    }
    inputs.push_back(all);
    inputs.push_back(std::vector<unsigned char>(1000, 0));
    inputs.push_back(std::vector<unsigned char>(300, '\''));
    inputs.push_back({1, 1, 2, 40, 41});
    for (const auto& input : inputs) {
        CppSQLite3BlobCodec codec;
        codec.setBytes(input.data(), static_cast<int>(input.size()));
        const unsigned char* encoded = codec.getEncoded();
        // Taking the length with strlen relies on the encoding holding no zero byte; one inside
        // would cut the text short and fail the count below. The absence of quotes lets the text
        // stand in a quoted SQL literal.
        const std::size_t length = std::strlen(reinterpret_cast<const char*>(encoded));
        EXPECT_EQ(std::memchr(encoded, '\'', length), nullptr);

        CppSQLite3BlobCodec decoder;
        decoder.setEncoded(encoded);
        ASSERT_EQ(decoder.getByteCount(), static_cast<int>(input.size()));
        EXPECT_EQ(std::memcmp(decoder.getBytes(), input.data(), input.size()), 0);
    }
}

TEST(CppSQLite3BlobCodec, RefusesBadEscape)
{
    // Byte 1 opens an escape: here 4 is no valid follower, and in the second array the text ends
    // right after it.
    const unsigned char bad[] = {5, 'a', 1, 4, 0};
    unsigned char out[8];
    EXPECT_EQ(decodeBinary(bad, out), -1);
    const unsigned char truncated[] = {5, 1, 0};
    EXPECT_EQ(decodeBinary(truncated, out), -1);

    CppSQLite3BlobCodec codec;
    // Setting bad text does not throw; the error appears when the bytes are asked for.
    codec.setEncoded(bad);
    try {
        codec.getBytes();
        FAIL() << "no exception";
    } catch (const CppSQLite3Exception& error) {
        EXPECT_STREQ(error.getErrorMessage(), "CPPSQLITE_ERROR[1000]: Cannot decode binary");
    }
}

TEST_F(CppSQLite3Fixture, FailingRowOfStatementQueryLeavesStatementToItsOwner)
{
    db_->execDML("CREATE TABLE n (v)");
    // The lowest integer is written as a subtraction; its absolute value exceeds the 64-bit range,
    // so abs() raises an error.
    db_->execDML("INSERT INTO n VALUES (1), (-9223372036854775807 - 1)");
    CppSQLite3Statement statement = db_->prepareStatement("SELECT abs(v) FROM n");
    // This query borrows the statement, unlike one from the connection's execQuery, so a failing
    // step must not finalize it.
    CppSQLite3Query query = statement.execQuery();
    ASSERT_FALSE(query.eof());
    // abs() of the lowest integer fails on the second row.
    EXPECT_THROW(query.nextRow(), CppSQLite3Exception);
    EXPECT_THROW(query.eof(), CppSQLite3Exception); // the query lets go of the statement
    EXPECT_EQ(openStatements(), 1);                // but the statement still holds it
    statement.finalize();
    EXPECT_EQ(openStatements(), 0);
}
