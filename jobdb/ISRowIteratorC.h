#pragma once
// Abstract base of the indexed-storage cursors: keeps the SQL text, its
// parameters, the statement, a row count and a sort order, and runs its query
// through the storage manager's SQL helper.
#include <cstdint>
#include <string>

#include "jobdb/ISSqlHelperC.h"

class FSStorageManagerC;

namespace IndexedStorage {

class ISRowIteratorC {
public:
    enum SortColumn : int { kSortByRecordId = 0, kSortByTextId = 2 };
    enum SortDirection : int { kAscending = 0, kDescending = 1 };

    ISRowIteratorC() = default;
    // A copy takes every setting; its statement starts empty, as it always is between operations.
    ISRowIteratorC(const ISRowIteratorC& other);
    ISRowIteratorC& operator=(const ISRowIteratorC& other);
    virtual ~ISRowIteratorC();

    virtual void buildQuery() = 0;
    virtual std::string getOrderBy() const;
    virtual bool fetchRows();
    virtual void clearRows();
    virtual void setSortOrder(int column, int direction);
    virtual void clearSortOrder();
    virtual bool execute();
    virtual std::int32_t getCount() const;

    const std::string& getStatementText() const { return statementText_; }

protected:
    // The process-wide manager, asked at each use: it may be destroyed and made
    // anew (at shutdown, in tests) while a long-lived cursor keeps existing.
    static FSStorageManagerC& manager();
    static ISSqlHelperC& helper();

    ISStatementC statement_;
    ISSqlParamList parameters_;
    std::string statementText_;
    std::int32_t rowCount_ = 0;
    bool sortSet_ = false;
    std::int32_t sortColumn_ = kSortByRecordId;
    std::int32_t sortDirection_ = kAscending;
};

} // namespace IndexedStorage
