/*
 * Decides whether a detached database file could serve as a job database, going from cheap tests
 * to costly ones: path, read-only opening, required tables, information values and last the page
 * check. The first failed test ends the run with false. Connection and statements are held by
 * owning pointers, so every early return releases them.
 */
#include "jobdb/FSJobFileCheck.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

struct ConnectionCloser {
    void operator()(sqlite3* connection) const { sqlite3_close(connection); }
};
// Statements have to be finalized before their connection closes, as sqlite3_close refuses while
// one is open. The helpers below keep theirs local, so they are gone by the time the connection
// is.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using ConnectionT = std::unique_ptr<sqlite3, ConnectionCloser>;
using StatementT = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

StatementT prepare(sqlite3* connection, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return StatementT(statement);
}

bool hasTable(sqlite3* connection, const char* table)
{
    StatementT statement = prepare(connection, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?;");
    // SQLITE_STATIC makes the engine use the text without copying it, so it must outlive the
    // statement; the callers pass literals.
    return statement != nullptr && sqlite3_bind_text(statement.get(), 1, table, -1, SQLITE_STATIC) == SQLITE_OK &&
           sqlite3_step(statement.get()) == SQLITE_ROW;
}

// The information value of the key; false when there is none or it is longer than the storage's texts.
bool readInfo(sqlite3* connection, const char* key, std::string& value)
{
    StatementT statement = prepare(connection, "SELECT fs_value FROM fs_info WHERE fs_key=?;");
    if (statement == nullptr || sqlite3_bind_text(statement.get(), 1, key, -1, SQLITE_STATIC) != SQLITE_OK ||
        sqlite3_step(statement.get()) != SQLITE_ROW) {
        return false;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The engine's text is valid only until the statement steps again or is finalized, hence the
    // copy. A NULL column becomes an empty text.
    value = text != nullptr ? text : "";
    return value.size() <= static_cast<std::size_t>(FSStorageManagerC::kTextLength);
}

bool passesQuickCheck(sqlite3* connection)
{
    StatementT statement = prepare(connection, "PRAGMA quick_check;");
    if (statement == nullptr || sqlite3_step(statement.get()) != SQLITE_ROW) {
        return false;
    }
    // A sound file answers one row "ok"; a damaged one lists its faults instead.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The text is compared before the second step, which would invalidate it. That step must
    // report the end, so an "ok" followed by further rows does not pass.
    return text != nullptr && std::strcmp(text, "ok") == 0 && sqlite3_step(statement.get()) == SQLITE_DONE;
}

} // namespace

bool isSoundJobFile(const std::wstring& path)
{
    const auto host = platform::FileSystem::toHostPath(path);
    if (!host || platform::FileSystem::isDirectory(path) || !platform::FileSystem::exists(path)) {
        return false;
    }
    sqlite3* handle = nullptr;
    // Without the create flag a missing file is an error and no empty database is left behind.
    const int opened = sqlite3_open_v2(host->string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr);
    // The engine hands out a handle even when opening fails.
    ConnectionT connection(handle);
    if (opened != SQLITE_OK) {
        return false;
    }
    // The engine reads the file's content only when first queried, so a file that is no database
    // can open without error and is turned away here, when the statement fails to prepare.
    if (!hasTable(handle, "fs_info") || !hasTable(handle, "fs_main") || !hasTable(handle, "fs_count")) {
        return false;
    }
    std::string version;
    std::string jobName;
    std::string contentType;
    if (!readInfo(handle, "fsversion", version) || std::atoi(version.c_str()) != FSStorageManagerC::kSchemaVersion ||
        !readInfo(handle, "fsjobname", jobName) || jobName.empty() ||
        !readInfo(handle, "fscontenttype", contentType)) {
        return false;
    }
    // A text that does not start with a number gives 0, which the range below rejects.
    const int type = std::atoi(contentType.c_str());
    // The page check comes last because it reads through the whole file; a type such as 0 or 100
    // ends the test before it.
    return type >= 1 && type <= 99 && passesQuickCheck(handle);
}
