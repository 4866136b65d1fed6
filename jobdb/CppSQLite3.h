#pragma once
// Thin exception-based C++ layer over the SQLite engine: one connection, a
// forward-only query, a whole result table, a prepared statement, one error
// type, an engine-formatted text and a text-safe byte codec. Every failure is
// thrown as a CppSQLite3Exception by value; destructors never throw.
#include <cstdint>

#include <sqlite3.h>

// The layer's own error code, next to the engine's result codes.
constexpr int CPPSQLITE_ERROR = 1000;

class CppSQLite3Exception {
public:
    // When freeCause is set the cause is an engine allocation (the error texts
    // of sqlite3_exec and sqlite3_get_table) and is released once formatted.
    CppSQLite3Exception(int errorCode, const char* cause, bool freeCause = false);
    CppSQLite3Exception(const CppSQLite3Exception& other);
    CppSQLite3Exception& operator=(const CppSQLite3Exception&) = delete;
    virtual ~CppSQLite3Exception();

    int getErrorCode() const { return errorCode_; }
    // "%s[%d]: %s" from the code's name, the code and the cause.
    const char* getErrorMessage() const { return message_; }

    static const char* errorCodeName(int errorCode);

private:
    int errorCode_;
    char* message_; // sqlite3_mprintf allocation, may be null
};

class CppSQLite3Query {
public:
    CppSQLite3Query();
    // Copies move: the target takes the statement and the source holds none,
    // so that exactly one object finalizes it.
    CppSQLite3Query(const CppSQLite3Query& other);
    CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool eof, bool ownStatement = true);
    CppSQLite3Query& operator=(const CppSQLite3Query& other);
    virtual ~CppSQLite3Query();

    int getColumnCount();
    int getColumnIndex(const char* name);
    const char* getColumnName(int column);
    const char* getColumnDeclType(int column);
    int getColumnType(int column);

    const char* getText(int column);
    int getInt(int column, int nullValue = 0);
    int getInt(const char* name, int nullValue = 0);
    std::int64_t getInt64(int column, std::int64_t nullValue = 0);
    std::int64_t getInt64(const char* name, std::int64_t nullValue = 0);
    double getDouble(int column, double nullValue = 0.0);
    double getDouble(const char* name, double nullValue = 0.0);
    const char* getString(int column, const char* nullValue = "");
    const char* getString(const char* name, const char* nullValue = "");
    const unsigned char* getBlob(int column, int& byteCount);
    const unsigned char* getBlob(const char* name, int& byteCount);
    bool isNull(int column);

    bool eof();
    void nextRow();
    void finalize();

private:
    void checkStatement() const;
    void checkColumn(int column) const;

    sqlite3* db_;
    mutable sqlite3_stmt* statement_;
    bool eof_;
    int columnCount_;
    bool ownStatement_;
};

class CppSQLite3Table {
public:
    CppSQLite3Table();
    // Copies move the result array.
    CppSQLite3Table(const CppSQLite3Table& other);
    CppSQLite3Table(char** results, int rowCount, int columnCount);
    CppSQLite3Table& operator=(const CppSQLite3Table& other);
    virtual ~CppSQLite3Table();

    int getColumnCount();
    int getRowCount();
    void setRow(int row);

    const char* getColumnName(int column);
    const char* getText(int column);
    const char* getText(const char* name);
    int getInt(int column, int nullValue = 0);
    int getInt(const char* name, int nullValue = 0);
    double getDouble(int column, double nullValue = 0.0);
    double getDouble(const char* name, double nullValue = 0.0);
    const char* getString(int column, const char* nullValue = "");
    const char* getString(const char* name, const char* nullValue = "");
    bool isNull(int column);

    void finalize();

private:
    void checkResults() const;
    int columnOfName(const char* name) const;
    const char* cell(int column) const;

    int columnCount_;
    int rowCount_;
    int currentRow_;
    mutable char** results_;
};

class CppSQLite3Statement {
public:
    CppSQLite3Statement();
    // Copies move the statement.
    CppSQLite3Statement(const CppSQLite3Statement& other);
    CppSQLite3Statement(sqlite3* db, sqlite3_stmt* statement);
    // Assigning over a held statement finalizes it first, so none leaks.
    CppSQLite3Statement& operator=(const CppSQLite3Statement& other);
    virtual ~CppSQLite3Statement();

    int execDML();
    // The query does not own the statement; it stays with this object.
    CppSQLite3Query execQuery();

    // Indexes are 1-based; names carry their prefix character (":name").
    void bind(int index, const char* value);
    void bind(int index, int value);
    void bind(int index, double value);
    void bind(int index, const unsigned char* bytes, int byteCount);
    void bindNull(int index);
    void bind(const char* name, const char* value);
    void bind(const char* name, int value);
    void bind(const char* name, double value);
    void bind(const char* name, const unsigned char* bytes, int byteCount);
    void bindNull(const char* name);
    int getParameterIndex(const char* name);

    void reset();
    void finalize();

private:
    void checkDB() const;
    void checkStatement() const;

    sqlite3* db_;
    mutable sqlite3_stmt* statement_;
};

class CppSQLite3DB {
public:
    // Wraps an existing connection (may be null); nothing is handed to the engine.
    explicit CppSQLite3DB(sqlite3* db = nullptr);
    CppSQLite3DB(const CppSQLite3DB&) = delete; // a copy would close the handle twice
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    virtual ~CppSQLite3DB();

    void open(const char* fileName);
    void close();
    // Forgets the handle without closing it, for an owner that closes it itself.
    void detachHandle() { db_ = nullptr; }

    bool tableExists(const char* table);
    int execDML(const char* sql);
    CppSQLite3Query execQuery(const char* sql);
    int execScalarQuery(const char* sql, int nullValue = 0);
    CppSQLite3Table execTableQuery(const char* sql);
    CppSQLite3Statement prepareStatement(const char* sql);

    std::int64_t lastInsertRowId();
    void setBusyTimeout(int timeoutMs);
    bool isAutoCommit();

private:
    void checkDB() const;
    sqlite3_stmt* compile(const char* sql);

    sqlite3* db_;
    int busyTimeoutMs_;
};

class CppSQLite3FormatBuffer {
public:
    CppSQLite3FormatBuffer() = default;
    CppSQLite3FormatBuffer(const CppSQLite3FormatBuffer&) = delete;
    CppSQLite3FormatBuffer& operator=(const CppSQLite3FormatBuffer&) = delete;
    ~CppSQLite3FormatBuffer();

    // sqlite3_vmprintf conventions (%q, %Q, ...); frees the previous text.
    const char* format(const char* format, ...);
    void clear();
    operator const char*() const { return buffer_; }

private:
    char* buffer_ = nullptr;
};

// Encodes and decodes bytes as a text that holds no NUL and no single quote.
int encodeBinary(const unsigned char* bytes, int byteCount, unsigned char* out);
int decodeBinary(const unsigned char* text, unsigned char* out);

class CppSQLite3BlobCodec {
public:
    CppSQLite3BlobCodec() = default;
    CppSQLite3BlobCodec(const CppSQLite3BlobCodec&) = delete;
    CppSQLite3BlobCodec& operator=(const CppSQLite3BlobCodec&) = delete;
    ~CppSQLite3BlobCodec();

    void setBytes(const unsigned char* bytes, int byteCount);
    void setEncoded(const unsigned char* text);
    const unsigned char* getEncoded();
    const unsigned char* getBytes();
    int getByteCount();
    void clear();

private:
    unsigned char* allocateRaw(int byteCount);

    unsigned char* buffer_ = nullptr;
    int byteCount_ = 0;
    int bufferSize_ = 0;
    int encodedLength_ = 0;
    bool encoded_ = false;
};
