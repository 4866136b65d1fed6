/*
 * Wraps the SQLite C interface in objects that own its handles and turn failing result codes into
 * CppSQLite3Exception. A connection compiles SQL into a query positioned on its first row, into a
 * reusable statement, or into a table held wholly in memory. Copying one of these result or
 * statement objects moves the handle and leaves the source empty. Queries and statements must be
 * finalized before their connection is closed, and a query made by a statement borrows that
 * statement's handle. At the end stands a codec that turns bytes into text free of NULs and single
 * quotes, and back.
 */
#include "jobdb/CppSQLite3.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// These texts are static, so they go to the exception without freeCause; passing true would hand
// them to sqlite3_free.
const char kDatabaseNotOpen[] = "Database not open";
const char kNullStatement[] = "Null Virtual Machine pointer";
const char kNullResults[] = "Null Results pointer";
const char kInvalidFieldIndex[] = "Invalid field index requested";
const char kInvalidFieldName[] = "Invalid field name requested";

} // namespace

// --- CppSQLite3Exception ---------------------------------------------------

CppSQLite3Exception::CppSQLite3Exception(int errorCode, const char* cause, bool freeCause)
    : errorCode_(errorCode)
{
    // SQLITE_BUSY with the cause "database is locked" becomes "SQLITE_BUSY[5]: database is
    // locked". The cause is formatted into a new string before it may be freed below, so the
    // exception does not depend on it afterwards.
    message_ = sqlite3_mprintf("%s[%d]: %s", errorCodeName(errorCode), errorCode, cause != nullptr ? cause : "");
    // freeCause is for texts that SQLite allocated, such as the error of sqlite3_exec or the
    // result of sqlite3_mprintf; ownership passes to this constructor.
    if (freeCause && cause != nullptr) {
        sqlite3_free(const_cast<char*>(cause));
    }
}

// Copies the text instead of the pointer, because both exceptions free their message. A message
// that could not be allocated stays null in the copy.
CppSQLite3Exception::CppSQLite3Exception(const CppSQLite3Exception& other)
    : errorCode_(other.errorCode_), message_(nullptr)
{
    if (other.message_ != nullptr) {
        message_ = sqlite3_mprintf("%s", other.message_);
    }
}

CppSQLite3Exception::~CppSQLite3Exception()
{
    // The message comes from sqlite3_mprintf and so must go back through sqlite3_free, which
    // accepts null.
    sqlite3_free(message_);
}

// Returns static text that the caller must not free. An extended result code matches no case and
// gives UNKNOWN_ERROR, but its number still appears in the exception message.
const char* CppSQLite3Exception::errorCodeName(int errorCode)
{
    switch (errorCode) {
    case SQLITE_OK: return "SQLITE_OK";
    case SQLITE_ERROR: return "SQLITE_ERROR";
    case SQLITE_INTERNAL: return "SQLITE_INTERNAL";
    case SQLITE_PERM: return "SQLITE_PERM";
    case SQLITE_ABORT: return "SQLITE_ABORT";
    case SQLITE_BUSY: return "SQLITE_BUSY";
    case SQLITE_LOCKED: return "SQLITE_LOCKED";
    case SQLITE_NOMEM: return "SQLITE_NOMEM";
    case SQLITE_READONLY: return "SQLITE_READONLY";
    case SQLITE_INTERRUPT: return "SQLITE_INTERRUPT";
    case SQLITE_IOERR: return "SQLITE_IOERR";
    case SQLITE_CORRUPT: return "SQLITE_CORRUPT";
    case SQLITE_NOTFOUND: return "SQLITE_NOTFOUND";
    case SQLITE_FULL: return "SQLITE_FULL";
    case SQLITE_CANTOPEN: return "SQLITE_CANTOPEN";
    case SQLITE_PROTOCOL: return "SQLITE_PROTOCOL";
    case SQLITE_EMPTY: return "SQLITE_EMPTY";
    case SQLITE_SCHEMA: return "SQLITE_SCHEMA";
    case SQLITE_TOOBIG: return "SQLITE_TOOBIG";
    case SQLITE_CONSTRAINT: return "SQLITE_CONSTRAINT";
    case SQLITE_MISMATCH: return "SQLITE_MISMATCH";
    case SQLITE_MISUSE: return "SQLITE_MISUSE";
    case SQLITE_NOLFS: return "SQLITE_NOLFS";
    case SQLITE_AUTH: return "SQLITE_AUTH";
    case SQLITE_FORMAT: return "SQLITE_FORMAT";
    case SQLITE_RANGE: return "SQLITE_RANGE";
    case SQLITE_ROW: return "SQLITE_ROW";
    case SQLITE_DONE: return "SQLITE_DONE";
    case CPPSQLITE_ERROR: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
    }
}

// --- CppSQLite3Query -------------------------------------------------------

CppSQLite3Query::CppSQLite3Query()
    : db_(nullptr), statement_(nullptr), eof_(true), columnCount_(0), ownStatement_(false)
{
}

// Takes the statement over from the source, whose handle is mutable for this reason. With two
// holders of an owned handle, both destructors would finalize it. The source fails checkStatement
// from then on.
CppSQLite3Query::CppSQLite3Query(const CppSQLite3Query& other)
    : db_(other.db_), statement_(other.statement_), eof_(other.eof_), columnCount_(other.columnCount_),
      ownStatement_(other.ownStatement_)
{
    other.statement_ = nullptr;
}

// The statement has already been stepped once by the caller; eof tells whether that step found a
// row. With ownStatement false the handle belongs to a CppSQLite3Statement, which must outlive the
// use of this query.
CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool ownStatement)
    : db_(db), statement_(statement), eof_(eof), columnCount_(sqlite3_column_count(statement)),
      ownStatement_(ownStatement)
{
}

// Moves the handle like the copy constructor, after releasing the one held here. The
// self-assignment test keeps the query from finalizing the very statement it is about to take.
CppSQLite3Query& CppSQLite3Query::operator=(const CppSQLite3Query& other)
{
    if (this == &other) {
        return *this;
    }
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
        // The old statement is gone either way; its error does not concern the new one.
    }
    statement_ = nullptr;
    db_ = other.db_;
    statement_ = other.statement_;
    eof_ = other.eof_;
    columnCount_ = other.columnCount_;
    ownStatement_ = other.ownStatement_;
    other.statement_ = nullptr;
    return *this;
}

// Errors are swallowed because an exception leaving a destructor would end the program. Call
// finalize() first where the error matters.
CppSQLite3Query::~CppSQLite3Query()
{
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Query::checkStatement() const
{
    if (statement_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kNullStatement);
    }
}

// Checks the handle and the index, with 0 to columnCount_ - 1 allowed, but not whether a row is
// current. SQLite defines column values only while the statement stands on a row, so callers test
// eof() before reading.
void CppSQLite3Query::checkColumn(int column) const
{
    checkStatement();
    if (column < 0 || column > columnCount_ - 1) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kInvalidFieldIndex);
    }
}

int CppSQLite3Query::getColumnCount()
{
    checkStatement();
    return columnCount_;
}

// Compares names exactly, case included, and returns the first match when two columns share a
// name. A null or unknown name throws, so the by-name getters do not fall back to their null value
// for a misspelt column.
int CppSQLite3Query::getColumnIndex(const char* name)
{
    checkStatement();
    if (name != nullptr) {
        for (int column = 0; column < columnCount_; ++column) {
            const char* columnName = sqlite3_column_name(statement_, column);
            if (columnName != nullptr && std::strcmp(name, columnName) == 0) {
                return column;
            }
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, kInvalidFieldName);
}

const char* CppSQLite3Query::getColumnName(int column)
{
    checkColumn(column);
    return sqlite3_column_name(statement_, column);
}

// The declared type comes from the table definition and is null for an expression such as
// count(*); getColumnType gives the type of the value in the current row instead.
const char* CppSQLite3Query::getColumnDeclType(int column)
{
    checkColumn(column);
    return sqlite3_column_decltype(statement_, column);
}

int CppSQLite3Query::getColumnType(int column)
{
    checkColumn(column);
    return sqlite3_column_type(statement_, column);
}

// Returns null for an SQL NULL. The text belongs to SQLite and lasts until the next step, reset or
// finalize, or until the column is converted to another form, so copy it to keep it.
const char* CppSQLite3Query::getText(int column)
{
    checkColumn(column);
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}

int CppSQLite3Query::getInt(int column, int nullValue)
{
    // The type is asked before the value is read, since SQLite leaves the type undefined after a
    // conversion. The test is needed because sqlite3_column_int gives 0 for NULL, which would look
    // like a stored 0.
    if (getColumnType(column) == SQLITE_NULL) {
        return nullValue;
    }
    return sqlite3_column_int(statement_, column);
}

int CppSQLite3Query::getInt(const char* name, int nullValue)
{
    return getInt(getColumnIndex(name), nullValue);
}

std::int64_t CppSQLite3Query::getInt64(int column, std::int64_t nullValue)
{
    if (getColumnType(column) == SQLITE_NULL) {
        return nullValue;
    }
    // Row ids and other values beyond 32 bits need this getter; sqlite3_column_int would keep just
    // the lower 32 bits.
    return sqlite3_column_int64(statement_, column);
}

std::int64_t CppSQLite3Query::getInt64(const char* name, std::int64_t nullValue)
{
    return getInt64(getColumnIndex(name), nullValue);
}

double CppSQLite3Query::getDouble(int column, double nullValue)
{
    if (getColumnType(column) == SQLITE_NULL) {
        return nullValue;
    }
    return sqlite3_column_double(statement_, column);
}

double CppSQLite3Query::getDouble(const char* name, double nullValue)
{
    return getDouble(getColumnIndex(name), nullValue);
}

// Hands back the caller's own nullValue pointer for an SQL NULL; otherwise the text has the same
// short life as that of getText.
const char* CppSQLite3Query::getString(int column, const char* nullValue)
{
    if (getColumnType(column) == SQLITE_NULL) {
        return nullValue;
    }
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}

const char* CppSQLite3Query::getString(const char* name, const char* nullValue)
{
    return getString(getColumnIndex(name), nullValue);
}

// A blob of length zero and an SQL NULL both give a null pointer and a count of 0; isNull tells
// them apart. The pointer is valid until the statement moves on or the column is converted.
const unsigned char* CppSQLite3Query::getBlob(int column, int& byteCount)
{
    checkColumn(column);
    // The blob pointer first: asking for the bytes afterwards keeps the count
    // in step with the pointer's form.
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement_, column));
    byteCount = sqlite3_column_bytes(statement_, column);
    return bytes;
}

const unsigned char* CppSQLite3Query::getBlob(const char* name, int& byteCount)
{
    return getBlob(getColumnIndex(name), byteCount);
}

bool CppSQLite3Query::isNull(int column)
{
    return getColumnType(column) == SQLITE_NULL;
}

bool CppSQLite3Query::eof()
{
    checkStatement();
    return eof_;
}

// Advances by one row. The statement was already stepped when the query was made, so a loop reads
// the row first, calls this last and tests eof() at its top.
void CppSQLite3Query::nextRow()
{
    checkStatement();
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_DONE) {
        eof_ = true;
    } else if (result != SQLITE_ROW) {
        // A statement lent by a CppSQLite3Statement is only reset: its owner
        // finalizes it.
        const int code = ownStatement_ ? sqlite3_finalize(statement_) : sqlite3_reset(statement_);
        // Dropping the handle keeps finalize() and the destructor from touching it a second time;
        // later calls on this query throw the null-statement error.
        statement_ = nullptr;
        // With statements from sqlite3_prepare a failing step may report just SQLITE_ERROR, while
        // finalize or reset returns the specific code. A step result of 1 followed by 19 is
        // therefore thrown as SQLITE_CONSTRAINT.
        throw CppSQLite3Exception(code != SQLITE_OK ? code : result, sqlite3_errmsg(db_));
    }
}

// Destroys an owned statement and merely lets go of a lent one, which its CppSQLite3Statement must
// still reset or finalize. Calling it again does nothing.
void CppSQLite3Query::finalize()
{
    if (statement_ != nullptr && ownStatement_) {
        const int code = sqlite3_finalize(statement_);
        statement_ = nullptr;
        // sqlite3_finalize repeats the error of the last failed step, but the statement is
        // destroyed all the same, which is why the pointer is cleared before the throw.
        if (code != SQLITE_OK) {
            throw CppSQLite3Exception(code, sqlite3_errmsg(db_));
        }
    }
    statement_ = nullptr;
}

// --- CppSQLite3Table -------------------------------------------------------

CppSQLite3Table::CppSQLite3Table() : columnCount_(0), rowCount_(0), currentRow_(0), results_(nullptr) {}

// Moves the result array, so that one table frees it; the source keeps its counts but fails
// checkResults.
CppSQLite3Table::CppSQLite3Table(const CppSQLite3Table& other)
    : columnCount_(other.columnCount_), rowCount_(other.rowCount_), currentRow_(other.currentRow_),
      results_(other.results_)
{
    other.results_ = nullptr;
}

// Takes ownership of an array from sqlite3_get_table. rowCount leaves out the heading row that the
// array starts with, and reading begins at data row 0.
CppSQLite3Table::CppSQLite3Table(char** results, int rowCount, int columnCount)
    : columnCount_(columnCount), rowCount_(rowCount), currentRow_(0), results_(results)
{
}

CppSQLite3Table& CppSQLite3Table::operator=(const CppSQLite3Table& other)
{
    if (this == &other) {
        return *this;
    }
    finalize();
    results_ = other.results_;
    other.results_ = nullptr;
    columnCount_ = other.columnCount_;
    rowCount_ = other.rowCount_;
    currentRow_ = other.currentRow_;
    return *this;
}

CppSQLite3Table::~CppSQLite3Table()
{
    finalize();
}

void CppSQLite3Table::finalize()
{
    if (results_ != nullptr) {
        // The array and its strings were allocated together by sqlite3_get_table, and
        // sqlite3_free_table is the call that releases both.
        sqlite3_free_table(results_);
        results_ = nullptr;
    }
}

void CppSQLite3Table::checkResults() const
{
    if (results_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kNullResults);
    }
}

int CppSQLite3Table::getColumnCount()
{
    checkResults();
    return columnCount_;
}

int CppSQLite3Table::getRowCount()
{
    checkResults();
    return rowCount_;
}

// Rows count from 0 without the headings. In a table with no rows the upper limit is -1, so any
// index is refused.
void CppSQLite3Table::setRow(int row)
{
    checkResults();
    if (row < 0 || row > rowCount_ - 1) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid row index requested");
    }
    currentRow_ = row;
}

const char* CppSQLite3Table::cell(int column) const
{
    checkResults();
    if (column < 0 || column > columnCount_ - 1) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kInvalidFieldIndex);
    }
    // An empty result has no current row to read.
    if (currentRow_ < 0 || currentRow_ >= rowCount_) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid row index requested");
    }
    // The array is flat and row 0 of it holds the column names, hence the + 1. With 3 columns,
    // column 1 of data row 2 is at (2 + 1) * 3 + 1 = 10. An SQL NULL is a null pointer.
    return results_[(currentRow_ + 1) * columnCount_ + column];
}

// Searches the heading row, the first columnCount_ entries of the array. The match is exact, and
// the first of two equal names wins.
int CppSQLite3Table::columnOfName(const char* name) const
{
    checkResults();
    if (name != nullptr) {
        for (int column = 0; column < columnCount_; ++column) {
            if (results_[column] != nullptr && std::strcmp(name, results_[column]) == 0) {
                return column;
            }
        }
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, kInvalidFieldName);
}

const char* CppSQLite3Table::getColumnName(int column)
{
    checkResults();
    if (column < 0 || column > columnCount_ - 1) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kInvalidFieldIndex);
    }
    return results_[column];
}

const char* CppSQLite3Table::getText(int column) { return cell(column); }

const char* CppSQLite3Table::getText(const char* name) { return cell(columnOfName(name)); }

// Values arrive as text here, so they are parsed: "12abc" gives 12, "abc" gives 0, and
// "9999999999" gives INT_MAX. An SQL NULL gives nullValue.
int CppSQLite3Table::getInt(int column, int nullValue)
{
    const char* text = cell(column);
    if (text == nullptr) {
        return nullValue;
    }
    // The leading decimal integer, saturated rather than overflowing.
    errno = 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int CppSQLite3Table::getInt(const char* name, int nullValue) { return getInt(columnOfName(name), nullValue); }

double CppSQLite3Table::getDouble(int column, double nullValue)
{
    const char* text = cell(column);
    if (text == nullptr) {
        return nullValue;
    }
    // Parses the leading number and gives 0 when there is none. strtod follows the C locale's
    // decimal point, which SQLite writes as a dot.
    return std::strtod(text, nullptr);
}

double CppSQLite3Table::getDouble(const char* name, double nullValue)
{
    return getDouble(columnOfName(name), nullValue);
}

const char* CppSQLite3Table::getString(int column, const char* nullValue)
{
    const char* text = cell(column);
    return text != nullptr ? text : nullValue;
}

const char* CppSQLite3Table::getString(const char* name, const char* nullValue)
{
    return getString(columnOfName(name), nullValue);
}

bool CppSQLite3Table::isNull(int column) { return cell(column) == nullptr; }

// --- CppSQLite3Statement ---------------------------------------------------

CppSQLite3Statement::CppSQLite3Statement() : db_(nullptr), statement_(nullptr) {}

// Moves the handle; the source can no longer be executed or bound.
CppSQLite3Statement::CppSQLite3Statement(const CppSQLite3Statement& other)
    : db_(other.db_), statement_(other.statement_)
{
    other.statement_ = nullptr;
}

CppSQLite3Statement::CppSQLite3Statement(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}

CppSQLite3Statement& CppSQLite3Statement::operator=(const CppSQLite3Statement& other)
{
    if (this == &other) {
        return *this;
    }
    if (statement_ != nullptr) {
        // Calls SQLite directly instead of finalize(), so a leftover error of the old statement
        // does not stop the assignment.
        sqlite3_finalize(statement_);
    }
    db_ = other.db_;
    statement_ = other.statement_;
    other.statement_ = nullptr;
    return *this;
}

CppSQLite3Statement::~CppSQLite3Statement()
{
    try {
        finalize();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3Statement::checkDB() const
{
    if (db_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kDatabaseNotOpen);
    }
}

void CppSQLite3Statement::checkStatement() const
{
    if (statement_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kNullStatement);
    }
}

// Runs the statement to completion and resets it, so it can be bound and run again; the bound
// values stay until they are replaced. A statement that yields a row is refused: reset then
// returns SQLITE_OK and the exception carries SQLITE_ROW.
int CppSQLite3Statement::execDML()
{
    checkDB();
    checkStatement();
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_DONE) {
        const int changes = sqlite3_changes(db_);
        const int resetResult = sqlite3_reset(statement_);
        if (resetResult != SQLITE_OK) {
            throw CppSQLite3Exception(resetResult, sqlite3_errmsg(db_));
        }
        return changes;
    }
    const int code = sqlite3_reset(statement_);
    throw CppSQLite3Exception(code != SQLITE_OK ? code : result, sqlite3_errmsg(db_));
}

// Steps to the first row and lends the handle to the query. Finishing the query does not reset the
// statement, so call reset() before binding new values or running it again. No second query should
// be read from it meanwhile, as both would share one position.
CppSQLite3Query CppSQLite3Statement::execQuery()
{
    checkDB();
    checkStatement();
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_DONE) {
        return CppSQLite3Query(db_, statement_, true, false);
    }
    if (result == SQLITE_ROW) {
        return CppSQLite3Query(db_, statement_, false, false);
    }
    const int code = sqlite3_reset(statement_);
    throw CppSQLite3Exception(code != SQLITE_OK ? code : result, sqlite3_errmsg(db_));
}

// Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the caller may free it
// at once; -1 means up to the terminating NUL. A null pointer binds SQL NULL.
void CppSQLite3Statement::bind(int index, const char* value)
{
    checkStatement();
    const int result = sqlite3_bind_text(statement_, index, value, -1, SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, "Error binding string param");
    }
}

void CppSQLite3Statement::bind(int index, int value)
{
    checkStatement();
    const int result = sqlite3_bind_int(statement_, index, value);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, "Error binding int param");
    }
}

void CppSQLite3Statement::bind(int index, double value)
{
    checkStatement();
    const int result = sqlite3_bind_double(statement_, index, value);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, "Error binding double param");
    }
}

// The bytes are copied as well, and zeros among them are kept because the length is explicit. A
// null pointer binds SQL NULL, not an empty blob.
void CppSQLite3Statement::bind(int index, const unsigned char* bytes, int byteCount)
{
    checkStatement();
    const int result = sqlite3_bind_blob(statement_, index, bytes, byteCount, SQLITE_TRANSIENT);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, "Error binding blob param");
    }
}

void CppSQLite3Statement::bindNull(int index)
{
    checkStatement();
    const int result = sqlite3_bind_null(statement_, index);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, "Error binding NULL param");
    }
}

// The name includes its prefix as written in the SQL, such as ":id" or "@id". SQLite answers 0 for
// an unknown name, and this becomes an exception that names the parameter.
int CppSQLite3Statement::getParameterIndex(const char* name)
{
    checkStatement();
    const int index = name != nullptr ? sqlite3_bind_parameter_index(statement_, name) : 0;
    if (index == 0) {
        char* cause = sqlite3_mprintf("Parameter '%s' is not valid for this statement", name != nullptr ? name : "");
        throw CppSQLite3Exception(CPPSQLITE_ERROR, cause, true);
    }
    return index;
}

void CppSQLite3Statement::bind(const char* name, const char* value) { bind(getParameterIndex(name), value); }
void CppSQLite3Statement::bind(const char* name, int value) { bind(getParameterIndex(name), value); }
void CppSQLite3Statement::bind(const char* name, double value) { bind(getParameterIndex(name), value); }
void CppSQLite3Statement::bind(const char* name, const unsigned char* bytes, int byteCount)
{
    bind(getParameterIndex(name), bytes, byteCount);
}
void CppSQLite3Statement::bindNull(const char* name) { bindNull(getParameterIndex(name)); }

void CppSQLite3Statement::reset()
{
    checkStatement();
    // sqlite3_reset returns the error of the last step if that step failed, so an exception here
    // can report an earlier failure. Bound values are kept.
    const int result = sqlite3_reset(statement_);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, sqlite3_errmsg(db_));
    }
}

void CppSQLite3Statement::finalize()
{
    if (statement_ != nullptr) {
        const int result = sqlite3_finalize(statement_);
        statement_ = nullptr;
        if (result != SQLITE_OK) {
            throw CppSQLite3Exception(result, sqlite3_errmsg(db_));
        }
    }
}

// --- CppSQLite3DB ----------------------------------------------------------

CppSQLite3DB::CppSQLite3DB(sqlite3* db) : db_(db), busyTimeoutMs_(60000) {}

CppSQLite3DB::~CppSQLite3DB()
{
    try {
        close();
    } catch (const CppSQLite3Exception&) {
    }
}

void CppSQLite3DB::open(const char* fileName)
{
    const int result = sqlite3_open(fileName, &db_);
    // The message belongs to the handle, so the exception copies it before sqlite3_close frees it.
    if (result != SQLITE_OK) {
        // The engine hands out a handle even when opening fails; it must be closed.
        CppSQLite3Exception error(result, sqlite3_errmsg(db_));
        sqlite3_close(db_);
        db_ = nullptr;
        throw error;
    }
    // The wait is a setting of the connection, so the stored value, 60000 ms unless changed, has
    // to be applied to the new handle.
    setBusyTimeout(busyTimeoutMs_);
}

void CppSQLite3DB::close()
{
    if (db_ != nullptr) {
        // sqlite3_close refuses while statements are still unfinalized. db_ is kept in that case,
        // so the caller can finalize them and close again.
        if (sqlite3_close(db_) != SQLITE_OK) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Unable to close database");
        }
        db_ = nullptr;
    }
}

void CppSQLite3DB::checkDB() const
{
    if (db_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, kDatabaseNotOpen);
    }
}

// Compiles the first statement of the text; anything after it is ignored because no tail pointer
// is asked for. Use execDML(sql) for several statements at once. The result may be null without an
// error when the text holds no statement.
sqlite3_stmt* CppSQLite3DB::compile(const char* sql)
{
    checkDB();
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare(db_, sql, -1, &statement, nullptr);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, sqlite3_errmsg(db_));
    }
    return statement;
}

// %q doubles single quotes, so it's becomes it''s and the name stays inside its literal. The name
// must match in case as stored, and views do not count because of the type test.
bool CppSQLite3DB::tableExists(const char* table)
{
    checkDB();
    char* sql = sqlite3_mprintf("select count(*) from sqlite_master where type='table' and name='%q'", table);
    if (sql == nullptr) {
        throw CppSQLite3Exception(SQLITE_NOMEM, "Cannot allocate memory");
    }
    try {
        const int count = execScalarQuery(sql);
        sqlite3_free(sql);
        return count > 0;
    } catch (...) {
        // The SQL text comes from sqlite3_mprintf and must be freed on this path too, before the
        // exception goes on.
        sqlite3_free(sql);
        throw;
    }
}

// Runs all statements of the text in turn and stops at the first error; earlier ones keep their
// effect unless a transaction is rolled back. The count is that of the latest INSERT, UPDATE or
// DELETE, so after a CREATE TABLE it still shows an older one.
int CppSQLite3DB::execDML(const char* sql)
{
    checkDB();
    char* error = nullptr;
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        throw CppSQLite3Exception(result, error, true);
    }
    return sqlite3_changes(db_);
}

// Takes the first step at once, so execution errors appear here and the query starts on its first
// row. The query owns the statement and finalizes it.
CppSQLite3Query CppSQLite3DB::execQuery(const char* sql)
{
    checkDB();
    sqlite3_stmt* statement = compile(sql);
    if (statement == nullptr) {
        // A text of blanks or comments prepares to no statement: no rows.
        return CppSQLite3Query();
    }
    const int result = sqlite3_step(statement);
    if (result == SQLITE_DONE) {
        return CppSQLite3Query(db_, statement, true);
    }
    if (result == SQLITE_ROW) {
        return CppSQLite3Query(db_, statement, false);
    }
    const int code = sqlite3_finalize(statement);
    throw CppSQLite3Exception(code != SQLITE_OK ? code : result, sqlite3_errmsg(db_));
}

// Reads column 0 of the first row and ignores further rows. A missing row throws, while an SQL
// NULL in the row gives nullValue.
int CppSQLite3DB::execScalarQuery(const char* sql, int nullValue)
{
    CppSQLite3Query query = execQuery(sql);
    if (query.eof() || query.getColumnCount() < 1) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Invalid scalar query");
    }
    const int value = query.getInt(0, nullValue);
    // Finalizing by hand lets an error reach the caller, which the destructor would swallow.
    query.finalize();
    return value;
}

// Loads the complete result into memory, so the table can be read in any row order and holds no
// statement open on the connection.
CppSQLite3Table CppSQLite3DB::execTableQuery(const char* sql)
{
    checkDB();
    char* error = nullptr;
    char** results = nullptr;
    int rows = 0;
    int columns = 0;
    const int result = sqlite3_get_table(db_, sql, &results, &rows, &columns, &error);
    if (result != SQLITE_OK) {
        sqlite3_free_table(results);
        throw CppSQLite3Exception(result, error, true);
    }
    return CppSQLite3Table(results, rows, columns);
}

CppSQLite3Statement CppSQLite3DB::prepareStatement(const char* sql)
{
    checkDB();
    sqlite3_stmt* statement = compile(sql);
    return CppSQLite3Statement(db_, statement);
}

std::int64_t CppSQLite3DB::lastInsertRowId()
{
    return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0;
}

// May be called before open(): the value is remembered and applied there. Zero or less makes
// SQLite report a lock at once instead of waiting.
void CppSQLite3DB::setBusyTimeout(int timeoutMs)
{
    busyTimeoutMs_ = timeoutMs;
    if (db_ != nullptr) {
        sqlite3_busy_timeout(db_, busyTimeoutMs_);
    }
}

// False between a BEGIN and its COMMIT or ROLLBACK. SQLite may roll back by itself after some
// errors, so this tells whether a transaction is still open.
bool CppSQLite3DB::isAutoCommit()
{
    checkDB();
    return sqlite3_get_autocommit(db_) != 0;
}

// --- CppSQLite3FormatBuffer ------------------------------------------------

CppSQLite3FormatBuffer::~CppSQLite3FormatBuffer() { clear(); }

// Formats with SQLite's own rules, including %q and %Q for quoting. The result lasts until the
// next format() or clear(). The old text is freed first, so no argument may point into it. Null
// means out of memory.
const char* CppSQLite3FormatBuffer::format(const char* format, ...)
{
    clear();
    va_list args;
    va_start(args, format);
    buffer_ = sqlite3_vmprintf(format, args);
    va_end(args);
    return buffer_;
}

void CppSQLite3FormatBuffer::clear()
{
    sqlite3_free(buffer_);
    buffer_ = nullptr;
}

// --- Byte codec ------------------------------------------------------------

int encodeBinary(const unsigned char* bytes, int byteCount, unsigned char* out)
{
    // Empty input becomes the text "x": an offset byte with nothing after it, which decodes to
    // zero bytes.
    if (byteCount <= 0) {
        out[0] = 'x';
        out[1] = 0;
        return 1;
    }
    int counts[256] = {};
    for (int i = 0; i < byteCount; ++i) {
        ++counts[bytes[i]];
    }
    // The offset that needs the fewest escapes; the lowest wins a tie.
    int best = byteCount;
    int offset = 1;
    // Subtracting the offset may turn a byte into 0, 1 or a quote, and these need two bytes. The
    // offset itself is written out, so 0 and the quote are skipped. For the bytes 0, 1, 2 the
    // costs of offsets 1, 2, 3 are 2, 1, 0; offset 3 wins and the text is 03 FD FE FF.
    for (int candidate = 1; candidate < 256; ++candidate) {
        if (candidate == '\'') {
            continue;
        }
        const int cost = counts[candidate] + counts[(candidate + 1) & 0xFF] + counts[(candidate + '\'') & 0xFF];
        if (cost < best) {
            best = cost;
            offset = candidate;
            if (best == 0) {
                break;
            }
        }
    }
    int length = 0;
    out[length++] = static_cast<unsigned char>(offset);
    for (int i = 0; i < byteCount; ++i) {
        const int x = (bytes[i] - offset) & 0xFF;
        // 0 would end the text, a quote would end an SQL literal, and 1 is the escape mark itself.
        // They are written as the pairs 1 1, 1 3 and 1 2.
        if (x == 0 || x == 1 || x == '\'') {
            out[length++] = 1;
            out[length++] = static_cast<unsigned char>(x == 0 ? 1 : x == 1 ? 2 : 3);
        } else {
            out[length++] = static_cast<unsigned char>(x);
        }
    }
    out[length] = 0;
    return length;
}

// Reverses encodeBinary and returns the byte count, or -1 for an unknown escape, including a 1 at
// the very end of the text. out may be the same buffer as text: the offset byte is read first and
// each output byte uses up at least one input byte, so writing stays behind reading.
int decodeBinary(const unsigned char* text, unsigned char* out)
{
    const int offset = text[0];
    if (offset == 0) {
        return 0;
    }
    int in = 1;
    int length = 0;
    int c = 0;
    while ((c = text[in++]) != 0) {
        if (c == 1) {
            const int d = text[in++];
            if (d == 1) {
                c = 0;
            } else if (d == 2) {
                c = 1;
            } else if (d == 3) {
                c = '\'';
            } else {
                return -1;
            }
        }
        // The mask undoes the wrap of the encoder: FD with offset 3 gives 100 hex, which becomes
        // 0.
        out[length++] = static_cast<unsigned char>((c + offset) & 0xFF);
    }
    return length;
}

CppSQLite3BlobCodec::~CppSQLite3BlobCodec() { clear(); }

void CppSQLite3BlobCodec::clear()
{
    std::free(buffer_);
    buffer_ = nullptr;
    byteCount_ = 0;
    bufferSize_ = 0;
    encodedLength_ = 0;
    encoded_ = false;
}

// Frees the old content and returns an uninitialized buffer for the caller to fill with byteCount
// bytes. A negative count is taken as 0 and still gives a buffer.
unsigned char* CppSQLite3BlobCodec::allocateRaw(int byteCount)
{
    clear();
    if (byteCount < 0) {
        byteCount = 0;
    }
    // Room for the longest text the encoding can make of byteCount bytes.
    const long long size = 3 + (257LL * byteCount) / 254;
    // The best offset costs at most 3n/254 escapes, the average over the 254 usable offsets. With
    // the offset byte and the NUL, 254 bytes need up to 259 bytes; the formula gives 260. The sum
    // is done in 64 bits so that it cannot overflow before this test.
    if (size > INT_MAX) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    buffer_ = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size)));
    if (buffer_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    bufferSize_ = static_cast<int>(size);
    byteCount_ = byteCount;
    encoded_ = false;
    return buffer_;
}

// Copies the bytes in. They must not lie in this codec's own buffer, which allocateRaw frees
// before the copy.
void CppSQLite3BlobCodec::setBytes(const unsigned char* bytes, int byteCount)
{
    unsigned char* target = allocateRaw(byteCount);
    if (byteCount > 0) {
        std::memcpy(target, bytes, static_cast<std::size_t>(byteCount));
    }
}

// Takes a NUL-terminated encoded text and copies it with its NUL. Decoding waits until getBytes,
// so a malformed text is not noticed here.
void CppSQLite3BlobCodec::setEncoded(const unsigned char* text)
{
    clear();
    const std::size_t length = std::strlen(reinterpret_cast<const char*>(text));
    if (length + 1 > static_cast<std::size_t>(INT_MAX)) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    buffer_ = static_cast<unsigned char*>(std::malloc(length + 1));
    if (buffer_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    std::memcpy(buffer_, text, length + 1);
    bufferSize_ = static_cast<int>(length + 1);
    encodedLength_ = static_cast<int>(length);
    encoded_ = true;
}

// Converts on first use and keeps the text in the buffer, so repeated calls cost nothing. Earlier
// pointers from getBytes become invalid when the conversion happens.
const unsigned char* CppSQLite3BlobCodec::getEncoded()
{
    if (buffer_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    if (!encoded_) {
        const int byteCount = byteCount_;
        // The encoded form can be longer than the input, so it cannot be written over it; the
        // bytes are set aside first. The extra byte avoids malloc(0), which may return null and
        // would look like a failure.
        unsigned char* raw = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(byteCount) + 1));
        if (raw == nullptr) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
        }
        if (byteCount > 0) {
            std::memcpy(raw, buffer_, static_cast<std::size_t>(byteCount));
        }
        try {
            allocateRaw(byteCount);
        } catch (...) {
            std::free(raw);
            throw;
        }
        encodedLength_ = encodeBinary(raw, byteCount, buffer_);
        std::free(raw);
        // Set after the encoding, because allocateRaw has just marked the buffer as raw.
        encoded_ = true;
    }
    return buffer_;
}

const unsigned char* CppSQLite3BlobCodec::getBytes()
{
    if (buffer_ == nullptr) {
        throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot allocate memory");
    }
    if (encoded_) {
        // Decodes within the same buffer, so text obtained from getEncoded is overwritten by this
        // call.
        const int count = decodeBinary(buffer_, buffer_);
        if (count == -1) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Cannot decode binary");
        }
        byteCount_ = count;
        encoded_ = false;
    }
    return buffer_;
}

int CppSQLite3BlobCodec::getByteCount()
{
    // After setEncoded the count is unknown until the text is decoded, hence this call. It also
    // leaves the buffer in raw form, so fetch the encoded text again afterwards.
    getBytes();
    return byteCount_;
}
