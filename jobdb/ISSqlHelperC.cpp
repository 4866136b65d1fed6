/*
 * Runs SQL on one SQLite connection along two paths. The executor (execute, query) prepares, binds
 * and steps each statement of a text through the engine's C interface and reports result codes.
 * The table, record-set and field-list operations go through the CppSQLite3 layer on the same
 * handle and turn its exceptions into a trace line and a plain result. Executor statements may
 * come from a cache that the helper shares with the holders, so a holder can outlive close. Both
 * paths move the change stamp, which tells readers when what they learned may be out of date. An
 * open must succeed before any SQL can run.
 */
#include "jobdb/ISSqlHelperC.h"

#include <atomic>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "jobdb/CppSQLite3.h"
#include "platform/Debug.h"

namespace IndexedStorage {

namespace {

const char kTraceCategory[] = "SQL";

// A busy database is retried this often, this long apart, within one run.
constexpr int kBusyRetries = 100;
// One run sleeps at most 100 times 200 ms, so a caller may be blocked for about 20 seconds before
// it gets the busy code.
constexpr int kBusyWaitMs = 200;
// A changed schema is prepared again until the third time in one run.
constexpr int kSchemaRetries = 3;

// The format must take the error code as %d first and the message as %s second, as the callers'
// texts do.
void trace(const char* format, const CppSQLite3Exception& error)
{
    platform::Debug::print(kTraceCategory, format, error.getErrorCode(), error.getErrorMessage());
}

void setError(std::string* errorText, const char* text)
{
    if (errorText != nullptr) {
        *errorText = text != nullptr ? text : "";
    }
}

// An empty descriptor yields '\0', which no switch on the type lists, so it falls into the default
// branch like an unknown letter.
char typeOf(const std::string& descriptor)
{
    return descriptor.empty() ? '\0' : descriptor.back();
}

// "name%c" without its last two characters.
std::string nameOf(const std::string& descriptor)
{
    // "id%d" has four characters and gives "id". A text shorter than two characters cannot hold
    // the suffix and gives an empty name.
    return descriptor.size() >= 2 ? descriptor.substr(0, descriptor.size() - 2) : std::string();
}

// Gives the declared type for CREATE TABLE. An unknown letter gives an empty text, which SQLite
// accepts as a column without a type. The length in char(24) is not enforced by SQLite, so 's' and
// 't' differ only in the declaration.
const char* columnTypeOf(char type)
{
    switch (type) {
    case 'd':
    case 'u': return "integer";
    case 'f':
    case 'g': return "double";
    case 's': return "TEXT";
    case 't': return "char(24)";
    case 'b': return "BLOB";
    default: return "";
    }
}

// Binds by name, so the SQL must contain ":" plus the field's name. A value whose variant
// alternative does not fit the type letter leaves the switch and reaches the throw: "id%d" holding
// a double fails, and so does a field whose value was never set.
void bindField(CppSQLite3Statement& statement, const ISFieldT& field)
{
    const std::string parameter = ":" + nameOf(field.descriptor);
    switch (typeOf(field.descriptor)) {
    case 'd':
    case 'u':
        if (const auto* value = std::get_if<std::int32_t>(&field.value)) {
            statement.bind(parameter.c_str(), static_cast<int>(*value));
            return;
        }
        break;
    case 'f':
    case 'g':
        if (const auto* value = std::get_if<double>(&field.value)) {
            statement.bind(parameter.c_str(), *value);
            return;
        }
        break;
    case 's':
    case 't':
        if (const auto* value = std::get_if<std::string>(&field.value)) {
            statement.bind(parameter.c_str(), value->c_str());
            return;
        }
        break;
    case 'b':
        if (const auto* value = std::get_if<std::vector<std::uint8_t>>(&field.value)) {
            // The length is passed on as an int, so a larger blob is refused here instead of being
            // cut by the cast.
            if (value->size() > static_cast<std::size_t>(INT32_MAX)) {
                break;
            }
            statement.bind(parameter.c_str(), value->data(), static_cast<int>(value->size()));
            return;
        }
        break;
    default:
        // A type the list does not know carries no value.
        return;
    }
    throw CppSQLite3Exception(CPPSQLITE_ERROR, "Field value does not match its type");
}

} // namespace

// --- ISStatementCache ----------------------------------------------------------

// Prepared statements of single-statement texts, kept for the next call with
// the same text: the storage manager runs a few texts over and over, and
// preparing them anew each time costs more than running them. A statement is
// either free (reset, without bindings) or lent to one run or one holder.
class ISStatementCache {
public:
    static constexpr std::size_t kCapacity = 64;

    ~ISStatementCache() { clear(); }

    // A free statement for the text, now lent; null when there is none.
    sqlite3_stmt* lend(const std::string& sql)
    {
        const auto found = entries_.find(sql);
        // A text whose statement is already lent counts as a miss. Two holders can therefore run
        // the same text at once, the second on a statement of its own, because sharing one would
        // mix their positions and bindings.
        if (found == entries_.end() || found->second.inUse) {
            return nullptr;
        }
        found->second.inUse = true;
        found->second.lastUse = ++clock_;
        return found->second.statement;
    }

    // Keeps a statement just prepared for the text, lent to the caller; false
    // when it is not kept (the caller finalizes it as usual).
    bool keep(const std::string& sql, sqlite3_stmt* statement)
    {
        // The text is already present when its cached statement was lent out and the caller
        // prepared a second one. That second statement stays outside the cache and is finalized
        // after use.
        if (entries_.count(sql) != 0) {
            return false;
        }
        // Room is made only from free statements. With 64 entries all lent, nothing can go and the
        // new statement is not kept.
        if (entries_.size() >= kCapacity && !evictOne()) {
            return false;
        }
        entries_.emplace(sql, Entry{statement, true, ++clock_});
        // Both maps must describe the same statements: giveBack goes from the handle to the text
        // and on to the entry, and its entries_[...] would create an empty entry if the text were
        // missing there.
        texts_.emplace(statement, sql);
        return true;
    }

    // Takes a lent statement back; false when the cache does not know it
    // (any more), so that the holder finalizes it.
    bool giveBack(sqlite3_stmt* statement)
    {
        // The handle is not found if it was never kept, or if clear ran while it was lent. In both
        // cases the caller is left as its only owner.
        const auto text = texts_.find(statement);
        if (text == texts_.end()) {
            return false;
        }
        // The reset ends the run and its hold on the database, and the cleared bindings keep old
        // values from reaching the next borrower, whose shorter parameter list would otherwise
        // leave them in place.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        entries_[text->second].inUse = false;
        return true;
    }

    // Finalizes the free statements and forgets the lent ones, whose holders
    // finalize them when they let go.
    void clear()
    {
        for (auto& [sql, entry] : entries_) {
            if (!entry.inUse) {
                sqlite3_finalize(entry.statement);
            }
        }
        entries_.clear();
        texts_.clear();
    }

private:
    // While inUse is set the borrower controls the statement, and the cache must neither finalize
    // it nor lend it again. lastUse is the clock_ value at the latest lending, not at the return.
    struct Entry {
        sqlite3_stmt* statement;
        bool inUse;
        std::uint64_t lastUse;
    };

    // Drops the free statement lent longest ago. With free entries at 7 and 12 and a lent one at
    // 3, the one at 7 goes. The scan is linear, but over no more than 64 entries.
    bool evictOne()
    {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (!it->second.inUse && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse)) {
                oldest = it;
            }
        }
        if (oldest == entries_.end()) {
            return false;
        }
        // The handle is still read from the entry here, so the entry itself has to be erased last.
        texts_.erase(oldest->second.statement);
        sqlite3_finalize(oldest->second.statement);
        entries_.erase(oldest);
        return true;
    }

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<sqlite3_stmt*, std::string> texts_;
    std::uint64_t clock_ = 0;
};

// --- ISSqlParamT -------------------------------------------------------------

ISSqlParamT ISSqlParamT::integer(std::int32_t value)
{
    ISSqlParamT parameter;
    parameter.type = kInteger;
    parameter.intValue = value;
    return parameter;
}

ISSqlParamT ISSqlParamT::real(double value)
{
    ISSqlParamT parameter;
    parameter.type = kDouble;
    parameter.doubleValue = value;
    return parameter;
}

ISSqlParamT ISSqlParamT::text(std::string value)
{
    ISSqlParamT parameter;
    parameter.type = kText;
    parameter.textValue = std::move(value);
    return parameter;
}

// Only the pointer is stored. The bytes must stay valid until the execute or query call that uses
// the parameter has returned; binding copies them.
ISSqlParamT ISSqlParamT::blob(const void* bytes, std::int32_t byteCount)
{
    ISSqlParamT parameter;
    parameter.type = kBytes;
    parameter.bytes = bytes;
    parameter.byteCount = byteCount;
    return parameter;
}

// --- ISStatementC ------------------------------------------------------------

ISStatementC::~ISStatementC() { release(); }

void ISStatementC::take(sqlite3_stmt* statement)
{
    // Without a cache the holder is the owner and finalizes the statement on release.
    take(statement, nullptr);
}

// The old statement is released while cache_ still names the cache it came from; replacing cache_
// first would offer it to the wrong one. Taking the handle already held keeps it alive and only
// changes where it will go back to.
void ISStatementC::take(sqlite3_stmt* statement, std::shared_ptr<ISStatementCache> cache)
{
    if (statement_ != statement) {
        release();
    }
    statement_ = statement;
    cache_ = std::move(cache);
}

// Can be called repeatedly, since an empty holder only drops its cache pointer. If the cache no
// longer knows the statement, as after the helper was closed, the statement is finalized here.
void ISStatementC::release()
{
    if (statement_ != nullptr) {
        if (!cache_ || !cache_->giveBack(statement_)) {
            sqlite3_finalize(statement_);
        }
        statement_ = nullptr;
    }
    cache_.reset();
}

int ISStatementC::step()
{
    return statement_ != nullptr ? sqlite3_step(statement_) : SQLITE_MISUSE;
}

// Starts the same query again from its first row. A reset keeps the bound parameters, so they need
// not be bound anew. Its return value only repeats the error of the previous step and is therefore
// ignored.
int ISStatementC::resetAndStep()
{
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    sqlite3_reset(statement_);
    return sqlite3_step(statement_);
}

std::int32_t ISStatementC::getInt(int column) const { return sqlite3_column_int(statement_, column); }
std::int64_t ISStatementC::getInt64(int column) const { return sqlite3_column_int64(statement_, column); }
double ISStatementC::getDouble(int column) const { return sqlite3_column_double(statement_, column); }
// An SQL NULL comes back as a null pointer, not as an empty text.
const char* ISStatementC::getText(int column) const
{
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}
int ISStatementC::getByteCount(int column) const { return sqlite3_column_bytes(statement_, column); }
// Null for an SQL NULL and also for a blob of length zero, so a null pointer alone does not tell
// the two apart.
const void* ISStatementC::getBlob(int column) const { return sqlite3_column_blob(statement_, column); }
sqlite3_value* ISStatementC::getValue(int column) const { return sqlite3_column_value(statement_, column); }

// --- ISSqlHelperC: connection ------------------------------------------------

ISSqlHelperC::ISSqlHelperC() = default;

ISSqlHelperC::~ISSqlHelperC()
{
    recordsets_.clear();
    close();
}

bool ISSqlHelperC::open(const std::string& fileName, std::string* errorText)
{
    // An empty name is turned down before close, so a connection that is already open stays as it
    // is, and no error text is written.
    if (fileName.empty()) {
        return false;
    }
    // A helper has one connection at a time: opening another file, or the same one again, first
    // ends the present one.
    close();
    noteChange();
    try {
        sqlite3* handle = nullptr;
        // A helper and its statements are used by one thread only (the
        // storage manager's by the user-interface thread), so the engine's
        // lock around every step and every column read only costs time.
        const int result = sqlite3_open_v2(fileName.c_str(), &handle,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (result != SQLITE_OK) {
            setError(errorText, sqlite3_errmsg(handle));
            // The engine hands out a handle even when opening fails.
            sqlite3_close(handle);
            return false;
        }
        db_ = handle;
        cache_ = std::make_shared<ISStatementCache>();
        layer_ = std::make_unique<CppSQLite3DB>(db_);
    } catch (...) {
        setError(errorText, "Unexpected error opening database");
    }
    return db_ != nullptr;
}

void ISSqlHelperC::close()
{
    noteChange();
    // Record sets hold statements of this connection; the engine refuses to
    // close while they live.
    recordsets_.clear();
    // The layer works on the same handle but the helper closes it, so the layer has to let go of
    // it first.
    if (layer_) {
        layer_->detachHandle();
    }
    if (cache_) {
        // Free statements are finalized now. Lent ones are only forgotten, and their holders keep
        // the cache object itself alive through their shared pointer until they release.
        cache_->clear();
        cache_.reset();
    }
    if (db_ != nullptr) {
        // A statement still held by a holder keeps the engine's connection
        // alive until the holder lets it go.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::int64_t ISSqlHelperC::lastInsertRowId() const
{
    // The engine also answers 0 when this connection has not inserted a row yet, so 0 does not by
    // itself mean closed.
    return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0;
}

bool ISSqlHelperC::isInTransaction() const
{
    // The engine switches autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so zero
    // means that a transaction is open.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

namespace {
std::atomic<std::uint64_t> g_generations{0};
} // namespace

void ISSqlHelperC::noteChange()
{
    // fetch_add returns the old count, so the first generation is 1 and 0 remains for a helper
    // that has noted nothing yet. Relaxed order is enough, because the number only has to be
    // unique and orders no other data.
    generation_ = g_generations.fetch_add(1, std::memory_order_relaxed) + 1;
}

ISChangeStampT ISSqlHelperC::changeStamp() const
{
    // The row count starts again at 0 with each connection, so it cannot stand alone: 5 changes
    // before a reopen and 5 after it would look equal, but the generation differs.
    return ISChangeStampT{generation_, db_ != nullptr ? static_cast<std::int64_t>(sqlite3_total_changes(db_)) : 0};
}

// --- ISSqlHelperC: statement executor -----------------------------------------

int ISSqlHelperC::execute(const std::string& sql, std::string* errorText)
{
    return executeStatements(sql, nullptr, nullptr, errorText);
}

int ISSqlHelperC::execute(const std::string& sql, const ISSqlParamList& parameters, std::string* errorText)
{
    return executeStatements(sql, &parameters, nullptr, errorText);
}

int ISSqlHelperC::query(const std::string& sql, const ISSqlParamList& parameters, ISStatementC& holder,
                        std::string* errorText)
{
    return executeStatements(sql, &parameters, &holder, errorText);
}

// Walks through the text one statement at a time. position moves on only when a statement is
// finished or only blanks were left, so a continue after a busy or schema result runs the same
// statement again. Statements that finished earlier in the text are not repeated or undone when a
// later one fails.
int ISSqlHelperC::executeStatements(const std::string& sql, const ISSqlParamList* parameters,
                                    ISStatementC* holder, std::string* errorText)
{
    if (sql.empty()) {
        setError(errorText, "Empty SQL Statement");
        return SQLITE_ERROR;
    }
    if (db_ == nullptr) {
        setError(errorText, "Database not open");
        return SQLITE_ERROR;
    }
    // A query only reads, unless one of its statements writes (checked below).
    if (holder == nullptr) {
        // Noted before anything runs and whatever the statement is, so even a plain SELECT through
        // execute moves the stamp. That costs readers a needless refresh at worst.
        noteChange();
    }

    sqlite3_stmt* statement = nullptr;
    try {
        const char* position = sql.c_str();
        int result = SQLITE_OK;
        // Both counters cover the whole run and are not set back between the statements of a text.
        int schemaCount = 0;
        int busyCount = 0;
        const char* const start = sql.c_str();
        const char* const end = start + sql.size();
        bool cached = false;
        // Gives a statement of this run back: to the cache it came from, or
        // finalized.
        const auto discard = [&] {
            if (statement != nullptr && !(cached && cache_ && cache_->giveBack(statement))) {
                sqlite3_finalize(statement);
            }
            statement = nullptr;
            cached = false;
        };
        while (*position != '\0') {
            const char* rest = nullptr;
            // Only the start of the text can hit, because the cache is keyed by the whole text.
            statement = position == start && cache_ ? cache_->lend(sql) : nullptr;
            if (statement != nullptr) {
                cached = true;
                // A cached text is a single statement, so its rest is the end of the text and the
                // loop stops after this pass.
                rest = end;
                result = SQLITE_OK;
            } else {
                result = sqlite3_prepare_v2(db_, position, -1, &statement, &rest);
                // Kept only if the statement began at the start and nothing follows it. "SELECT
                // 1;" qualifies; "SELECT 1; SELECT 2" does not, as finding its first statement
                // under the full text would skip the second.
                if (result == SQLITE_OK && statement != nullptr && position == start && *rest == '\0' && cache_) {
                    cached = cache_->keep(sql, statement);
                }
            }
            if (result == SQLITE_SCHEMA) {
                // Two schema results are answered by preparing again, and the third ends the run.
                if (++schemaCount >= kSchemaRetries) {
                    setError(errorText, sqlite3_errmsg(db_));
                    return result;
                }
                continue;
            }
            // A failed prepare leaves no statement behind, so there is nothing to give back. A
            // busy result at this point also ends the run; only a busy step is retried.
            if (result != SQLITE_OK) {
                setError(errorText, sqlite3_errmsg(db_));
                return result;
            }
            if (statement == nullptr) {
                // Only blanks or a comment were left.
                position = rest;
                continue;
            }
            // Checked before the step, so the stamp has moved by the time a writing statement
            // starts to change data.
            if (holder != nullptr && sqlite3_stmt_readonly(statement) == 0) {
                noteChange();
            }

            if (parameters != nullptr) {
                // Surplus parameters have no placeholder and are left out.
                const int placeholders = sqlite3_bind_parameter_count(statement);
                // Every statement of the text binds from the front of the list: in a text of two
                // statements with one "?" each, both receive the first parameter. Placeholders
                // beyond the list stay unbound, which the engine reads as NULL.
                const int count = std::min(placeholders, static_cast<int>(parameters->size()));
                for (int i = 0; i < count; ++i) {
                    const ISSqlParamT& parameter = (*parameters)[static_cast<std::size_t>(i)];
                    int bound = SQLITE_OK;
                    switch (parameter.type) {
                    case ISSqlParamT::kInteger:
                        // The engine counts placeholders from 1, the list from 0.
                        bound = sqlite3_bind_int(statement, i + 1, parameter.intValue);
                        break;
                    case ISSqlParamT::kDouble:
                        bound = sqlite3_bind_double(statement, i + 1, parameter.doubleValue);
                        break;
                    case ISSqlParamT::kText:
                        bound = sqlite3_bind_text(statement, i + 1, parameter.textValue.data(),
                                                  static_cast<int>(parameter.textValue.size()), SQLITE_TRANSIENT);
                        break;
                    case ISSqlParamT::kBytes:
                        // A negative length, or a length without bytes, is refused before it
                        // reaches the engine. A null pointer with length 0 is allowed and binds
                        // NULL.
                        if (parameter.byteCount < 0 || (parameter.bytes == nullptr && parameter.byteCount > 0)) {
                            bound = SQLITE_RANGE;
                        } else {
                            bound = sqlite3_bind_blob(statement, i + 1, parameter.bytes, parameter.byteCount,
                                                      SQLITE_TRANSIENT);
                        }
                        break;
                    // bound is still SQLITE_OK here, so a parameter of another type passes without
                    // an error and its placeholder stays NULL.
                    default:
                        break;
                    }
                    if (bound != SQLITE_OK) {
                        setError(errorText, sqlite3_errmsg(db_));
                        discard();
                        return bound;
                    }
                }
            }

            result = sqlite3_step(statement);
            if (result == SQLITE_BUSY) {
                // Given back before the wait, so that no statement is held while sleeping and the
                // next pass can borrow the same one again. Its bindings are gone by then, which is
                // why each pass binds from scratch.
                discard();
                if (++busyCount > kBusyRetries) {
                    setError(errorText, sqlite3_errmsg(db_));
                    return result;
                }
                sqlite3_sleep(kBusyWaitMs);
                continue;
            }
            if (result == SQLITE_ROW) {
                if (holder != nullptr) {
                    // The holder gets the statement on its first row, so the caller must read that
                    // row before it calls step. If a later statement of the text also gives a row,
                    // it replaces this one in the holder.
                    holder->take(statement, cached ? cache_ : nullptr);
                    // Ownership has passed to the holder. Without this the catch block below could
                    // release the statement a second time.
                    statement = nullptr;
                    cached = false;
                } else {
                    // Without a holder a statement is stepped once, and any further rows are not
                    // fetched.
                    discard();
                }
            } else if (result == SQLITE_DONE) {
                discard();
            } else {
                // The first failing statement ends the run; the text goes
                // with the code before finalizing could replace it.
                setError(errorText, sqlite3_errmsg(db_));
                discard();
                return result;
            }
            position = rest;
        }
        // The engine's 101 for a finished statement becomes 0, while 100 for a waiting row passes
        // through.
        return result == SQLITE_DONE ? SQLITE_OK : result;
    } catch (...) {
        if (statement != nullptr) {
            // A cached statement stays registered as lent; finalizing it here
            // would leave the cache a dangling entry, so it is given back.
            if (!(cache_ && cache_->giveBack(statement))) {
                sqlite3_finalize(statement);
            }
        }
        setError(errorText, "Unexpected exception");
        return SQLITE_ERROR;
    }
}

// --- ISSqlHelperC: operations over the access layer ----------------------------

bool ISSqlHelperC::executeDML(const std::string& sql)
{
    noteChange();
    if (!layer_) {
        return false;
    }
    try {
        layer_->execDML(sql.c_str());
        return true;
    } catch (const CppSQLite3Exception&) {
        return false;
    }
}

// False means either that the table is absent or that the question failed; only the trace tells
// them apart. The closed case throws so that it takes the same traced way out.
bool ISSqlHelperC::isTableExists(const std::string& name)
{
    try {
        if (!layer_) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        return layer_->tableExists(name.c_str());
    } catch (const CppSQLite3Exception& error) {
        trace("isTableExists tableExists errorCode:%d-%s\n", error);
        return false;
    }
}

bool ISSqlHelperC::clearTable(const std::string& name)
{
    // Noted before the check, so the stamp also moves when the table turns out to be missing.
    noteChange();
    if (!isTableExists(name)) {
        return false;
    }
    try {
        // The name becomes part of the SQL text, since a placeholder cannot stand for a table
        // name. The rows go and the table stays.
        layer_->execDML(("DELETE FROM " + name).c_str());
    } catch (const CppSQLite3Exception& error) {
        trace("clearTable execDML errorCode:%d-%s\n", error);
        return false;
    }
    return true;
}

bool ISSqlHelperC::dropTable(const std::string& name)
{
    noteChange();
    if (!isTableExists(name)) {
        return false;
    }
    try {
        layer_->execDML(("DROP TABLE " + name).c_str());
    } catch (const CppSQLite3Exception& error) {
        trace("dropTable execDML errorCode:%d-%s\n", error);
        return false;
    }
    return true;
}

// Builds one column per descriptor: table T with "id%d" and "name%s" gives CREATE TABLE T(id
// integer,name TEXT). An existing table of that name is an error and returns false.
bool ISSqlHelperC::createTable(const std::string& name, const std::vector<std::string>& descriptors)
{
    noteChange();
    std::string sql = "CREATE TABLE " + name + "(";
    bool first = true;
    for (const std::string& descriptor : descriptors) {
        if (!first) {
            sql += ",";
        }
        first = false;
        sql += descriptor.substr(0, descriptor.find('%'));
        sql += " ";
        sql += columnTypeOf(typeOf(descriptor));
    }
    sql += ")";
    try {
        if (!layer_) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        layer_->execDML(sql.c_str());
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("createTable execDML errorCode:%d-%s\n", error);
        return false;
    }
}

// Runs the query and files it under the caller's number, by which the functions below find it. A
// number already in use gets the new query in place of the old one.
bool ISSqlHelperC::openRecordsetBySql(const std::string& sql, std::int32_t number)
{
    try {
        if (!layer_) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        auto& recordset = recordsets_[number];
        if (!recordset) {
            recordset = std::make_unique<CppSQLite3Query>();
        }
        *recordset = layer_->execQuery(sql.c_str());
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("openRecordsetBySql execQuery errorCode:%d-%s\n", error);
        return false;
    }
}

// An unknown number is ignored, so closing twice does no harm. If finalize throws, the record set
// stays registered under its number.
void ISSqlHelperC::closeRecordset(std::int32_t number)
{
    const auto found = recordsets_.find(number);
    if (found == recordsets_.end()) {
        return;
    }
    try {
        found->second->finalize();
    } catch (const CppSQLite3Exception& error) {
        trace("closeRecordset finalize errorCode:%d-%s\n", error);
        return;
    }
    recordsets_.erase(found);
}

// An unknown number and a failed read both count as the end, so that a loop on !RecEOF stops
// instead of running on.
bool ISSqlHelperC::RecEOF(std::int32_t number)
{
    const auto found = recordsets_.find(number);
    if (found == recordsets_.end()) {
        return true;
    }
    try {
        return found->second->eof();
    } catch (const CppSQLite3Exception& error) {
        trace("RecEOF eof errorCode:%d-%s\n", error);
        return true;
    }
}

// True says only that the step did not throw, also when it went past the last row. Ask RecEOF
// before reading fields.
bool ISSqlHelperC::moveNext(std::int32_t number)
{
    const auto found = recordsets_.find(number);
    if (found == recordsets_.end()) {
        return false;
    }
    try {
        found->second->nextRow();
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("moveNext nextRow errorCode:%d-%s\n", error);
        return false;
    }
}

// Fills the variables in list order from the current row. When one fails, those before it have
// already been overwritten, so the values are to be used only if the result is true.
bool ISSqlHelperC::getFieldsValueFromRec(std::int32_t number, const std::vector<ISFieldTargetT>& fields)
{
    const auto found = recordsets_.find(number);
    if (fields.empty() || found == recordsets_.end()) {
        return false;
    }
    CppSQLite3Query& query = *found->second;
    try {
        for (const ISFieldTargetT& field : fields) {
            const std::string name = nameOf(field.descriptor);
            const int column = query.getColumnIndex(name.c_str());
            bool filled = false;
            // The pointer type must fit the letter and must not be null: "id%d" needs an int32
            // pointer, and a string pointer there ends in the throw below. For an SQL NULL the
            // variables receive 0, 0.0 or an empty text.
            switch (typeOf(field.descriptor)) {
            case 'd':
            case 'u':
                if (auto* const* target = std::get_if<std::int32_t*>(&field.target); target && *target) {
                    **target = query.getInt(column, 0);
                    filled = true;
                }
                break;
            case 'f':
            case 'g':
                if (auto* const* target = std::get_if<double*>(&field.target); target && *target) {
                    **target = query.getDouble(column, 0.0);
                    filled = true;
                }
                break;
            case 's':
            case 't':
                if (auto* const* target = std::get_if<std::string*>(&field.target); target && *target) {
                    **target = query.getString(column, "");
                    filled = true;
                }
                break;
            case 'b':
                if (auto* const* target = std::get_if<std::vector<std::uint8_t>*>(&field.target);
                    target && *target) {
                    // The bytes are copied out because they belong to the query. The target is
                    // emptied first, so a NULL or empty blob leaves no old content in it.
                    int byteCount = 0;
                    const unsigned char* bytes = query.getBlob(column, byteCount);
                    (*target)->clear();
                    if (bytes != nullptr && byteCount > 0) {
                        (*target)->assign(bytes, bytes + byteCount);
                    }
                    filled = true;
                }
                break;
            default:
                filled = true; // nothing to fill for a type the list does not know
                break;
            }
            if (!filled) {
                throw CppSQLite3Exception(CPPSQLITE_ERROR, "Field variable does not match its type");
            }
        }
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("getFieldsValueFromRec errorCode:%d-%s\n", error);
        return false;
    }
}

// Inserts one row. For table T, "id%d" and "name%s" give INSERT INTO T(id,name) VALUES
// (:id,:name), and the values are bound by those names. An empty field list makes SQL that the
// engine rejects, so the result is false.
bool ISSqlHelperC::addFieldsValueToTbl(const std::string& table, const std::vector<ISFieldT>& fields)
{
    noteChange();
    std::string names;
    std::string values;
    for (const ISFieldT& field : fields) {
        if (!names.empty()) {
            names += ",";
            values += ",";
        }
        names += nameOf(field.descriptor);
        values += ":" + nameOf(field.descriptor);
    }
    const std::string sql = "INSERT INTO " + table + "(" + names + ") VALUES (" + values + ")";
    try {
        if (!layer_) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        CppSQLite3Statement statement = layer_->prepareStatement(sql.c_str());
        for (const ISFieldT& field : fields) {
            bindField(statement, field);
        }
        statement.execDML();
        statement.finalize();
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("addFieldsValueToTbl execDML errorCode:%d-%s\n", error);
        return false;
    }
}

bool ISSqlHelperC::updateTblFieldsValue(const std::string& table, const std::string& condition,
                                        const std::vector<ISFieldT>& fields)
{
    noteChange();
    std::string assignments;
    for (const ISFieldT& field : fields) {
        if (!assignments.empty()) {
            assignments += ",";
        }
        const std::string name = nameOf(field.descriptor);
        assignments += name + "=:" + name;
    }
    // The condition is appended as it stands and must bring its own WHERE: "name%s" with "WHERE
    // id=5" gives UPDATE T SET name=:name WHERE id=5. An empty condition updates every row.
    const std::string sql = "UPDATE " + table + " SET " + assignments + " " + condition;
    try {
        if (!layer_) {
            throw CppSQLite3Exception(CPPSQLITE_ERROR, "Database not open");
        }
        CppSQLite3Statement statement = layer_->prepareStatement(sql.c_str());
        for (const ISFieldT& field : fields) {
            bindField(statement, field);
        }
        statement.execDML();
        statement.finalize();
        return true;
    } catch (const CppSQLite3Exception& error) {
        trace("updateTblFieldsValue execDML errorCode:%d-%s\n", error);
        return false;
    }
}

std::int32_t ISSqlHelperC::getAllTables(std::vector<std::string>& names)
{
    // Names from an earlier call are dropped even if this one then fails. A result of 0 can mean
    // no tables or a failed query.
    names.clear();
    // Number -1 is used for this listing, so a caller's own record set under -1 would be replaced
    // and then closed.
    constexpr std::int32_t kRecordset = -1;
    if (!openRecordsetBySql("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", kRecordset)) {
        return 0;
    }
    try {
        while (!RecEOF(kRecordset)) {
            std::string name;
            // The descriptor's name must equal the column selected above. A failed read or move
            // ends the loop, and the names gathered so far are still returned.
            if (!getFieldsValueFromRec(kRecordset, {ISFieldTargetT{"name%s", &name}})) {
                break;
            }
            names.push_back(name);
            if (!moveNext(kRecordset)) {
                break;
            }
        }
    } catch (const CppSQLite3Exception& error) {
        trace("getAllTables errorCode:%d-%s\n", error);
        closeRecordset(kRecordset);
        return 0;
    }
    closeRecordset(kRecordset);
    return static_cast<std::int32_t>(names.size());
}

} // namespace IndexedStorage
