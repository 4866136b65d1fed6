#pragma once
// The SQL helper: owns one SQLite connection and offers a statement executor
// that never throws (used by the storage manager and the cursors) and table,
// record-set and field-list operations over the SQL access layer. A helper
// serves one thread: its connection is opened without the engine's own lock.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <sqlite3.h>

class CppSQLite3DB;
class CppSQLite3Query;

namespace IndexedStorage {

// One bound parameter of the executor; a list binds in order (position + 1).
// Texts and bytes are copied by the engine when bound, so the list need not
// outlive the statement.
struct ISSqlParamT {
    enum : std::int32_t { kInteger = 1, kDouble = 2, kText = 3, kBytes = 4 };

    std::int32_t type = 0; // any other value is skipped when binding
    double doubleValue = 0.0;
    std::int32_t intValue = 0;
    std::string textValue;
    const void* bytes = nullptr; // not owned
    std::int32_t byteCount = 0;

    static ISSqlParamT integer(std::int32_t value);
    static ISSqlParamT real(double value);
    static ISSqlParamT text(std::string value);
    static ISSqlParamT blob(const void* bytes, std::int32_t byteCount);
};

using ISSqlParamList = std::vector<ISSqlParamT>;

// Where the connection's data stands: it moves with every row written (by any
// path of the connection), every statement run through execute (attachments,
// schema changes and transactions among them) and every open and close. What a
// reader learned under one stamp still holds while the stamp is the same; no
// other connection of the process ever shows that stamp.
struct ISChangeStampT {
    std::uint64_t generation = 0;
    std::int64_t changes = 0;
    bool operator==(const ISChangeStampT&) const = default;
};

class ISStatementCache;

// Holder of one prepared engine statement; finalizes what it holds when it
// takes another, when released and when destroyed. A statement lent from the
// helper's cache goes back there instead.
class ISStatementC {
public:
    ISStatementC() = default;
    ISStatementC(const ISStatementC&) = delete;
    ISStatementC& operator=(const ISStatementC&) = delete;
    ~ISStatementC();

    void take(sqlite3_stmt* statement);
    void take(sqlite3_stmt* statement, std::shared_ptr<ISStatementCache> cache);
    void release();
    bool isEmpty() const { return statement_ == nullptr; }
    sqlite3_stmt* handle() const { return statement_; }

    // The engine's step result: 100 while rows come, 101 at the end; 21
    // (misuse) when the holder is empty.
    int step();
    int resetAndStep();

    // Column readers by 0-based index; texts and blobs are valid until the next step.
    std::int32_t getInt(int column) const;
    std::int64_t getInt64(int column) const;
    double getDouble(int column) const;
    const char* getText(int column) const;
    int getByteCount(int column) const;
    const void* getBlob(int column) const;
    sqlite3_value* getValue(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
    std::shared_ptr<ISStatementCache> cache_;
};

// A column of the field-list operations. The descriptor is "name%c": the
// last character gives the type (d, u integer; f, g double; s text; t char(24);
// b blob), the name is the text before the percent sign.
struct ISFieldT {
    using Value = std::variant<std::monostate, std::int32_t, double, std::string, std::vector<std::uint8_t>>;
    std::string descriptor;
    Value value; // for insert and update; must match the type character
};

// A variable filled from a record set's current row, chosen by its descriptor.
struct ISFieldTargetT {
    using Target = std::variant<std::int32_t*, double*, std::string*, std::vector<std::uint8_t>*>;
    std::string descriptor;
    Target target;
};

class ISSqlHelperC {
public:
    ISSqlHelperC();
    ISSqlHelperC(const ISSqlHelperC&) = delete;
    ISSqlHelperC& operator=(const ISSqlHelperC&) = delete;
    ~ISSqlHelperC();

    // Connection. The error text is optional everywhere (null: none written).
    bool open(const std::string& fileName, std::string* errorText = nullptr);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    sqlite3* getHandle() const { return db_; }
    std::int64_t lastInsertRowId() const;
    bool isInTransaction() const;
    ISChangeStampT changeStamp() const;

    // Statement executor: 0 when every statement ran to its end, 100 when the
    // last produced a row, otherwise the engine's code. The first failing
    // statement ends the run.
    int execute(const std::string& sql, std::string* errorText = nullptr);
    int execute(const std::string& sql, const ISSqlParamList& parameters, std::string* errorText = nullptr);
    // As execute; a statement that produced a row is handed to the holder,
    // positioned on that row.
    int query(const std::string& sql, const ISSqlParamList& parameters, ISStatementC& holder,
              std::string* errorText = nullptr);

    // Operations over the access layer; table names, field names and the
    // condition are the program's own texts, values travel as parameters.
    bool executeDML(const std::string& sql);
    bool isTableExists(const std::string& name);
    bool clearTable(const std::string& name);
    bool dropTable(const std::string& name);
    bool createTable(const std::string& name, const std::vector<std::string>& descriptors);
    bool openRecordsetBySql(const std::string& sql, std::int32_t number);
    void closeRecordset(std::int32_t number);
    bool RecEOF(std::int32_t number);
    bool moveNext(std::int32_t number);
    bool getFieldsValueFromRec(std::int32_t number, const std::vector<ISFieldTargetT>& fields);
    bool addFieldsValueToTbl(const std::string& table, const std::vector<ISFieldT>& fields);
    bool updateTblFieldsValue(const std::string& table, const std::string& condition,
                              const std::vector<ISFieldT>& fields);
    std::int32_t getAllTables(std::vector<std::string>& names);

private:
    int executeStatements(const std::string& sql, const ISSqlParamList* parameters, ISStatementC* holder,
                          std::string* errorText);

    // Counts the runs that may have changed more than rows (see ISChangeStampT).
    // The generations come from one count for the whole process, so that no
    // two connections ever show the same stamp.
    void noteChange();

    sqlite3* db_ = nullptr;
    std::uint64_t generation_ = 0;
    // Prepared single-statement texts, reused across calls of the executor.
    std::shared_ptr<ISStatementCache> cache_;
    std::unique_ptr<CppSQLite3DB> layer_;
    std::map<std::int32_t, std::unique_ptr<CppSQLite3Query>> recordsets_;
};

} // namespace IndexedStorage
