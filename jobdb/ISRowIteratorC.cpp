/*
 * Runs one query per execute: old parameters and rows are cleared, the virtual buildQuery prepares
 * statementText_ and parameters_, and the virtual fetchRows reads the result from statement_. The
 * base fetchRows yields no rows, so a derived class must override it to return any. Sort settings
 * only become text when getOrderBy is called.
 */
#include "jobdb/ISRowIteratorC.h"

#include "jobdb/FSStorageManagerC.h"

namespace IndexedStorage {

namespace {
constexpr int kResultRow = 100;
}

// The statement is not copied, so a copy must execute before it has a result of its own.
ISRowIteratorC::ISRowIteratorC(const ISRowIteratorC& other)
    : parameters_(other.parameters_),
      statementText_(other.statementText_),
      rowCount_(other.rowCount_),
      sortSet_(other.sortSet_),
      sortColumn_(other.sortColumn_),
      sortDirection_(other.sortDirection_)
{
}

ISRowIteratorC& ISRowIteratorC::operator=(const ISRowIteratorC& other)
{
    if (this != &other) {
        statement_.release();
        parameters_ = other.parameters_;
        statementText_ = other.statementText_;
        rowCount_ = other.rowCount_;
        sortSet_ = other.sortSet_;
        sortColumn_ = other.sortColumn_;
        sortDirection_ = other.sortDirection_;
    }
    return *this;
}

ISRowIteratorC::~ISRowIteratorC() = default;

FSStorageManagerC& ISRowIteratorC::manager()
{
    return *FSStorageManagerC::getInstance();
}

ISSqlHelperC& ISRowIteratorC::helper()
{
    return manager().getSqlHelper();
}

std::string ISRowIteratorC::getOrderBy() const
{
    if (!sortSet_) {
        return {};
    }
    std::string text = "ORDER BY ";
    // Any column but kSortByTextId sorts by record id; the trailing spaces let more SQL follow
    // directly.
    text += sortColumn_ == kSortByTextId ? "fs_textid " : "fs_recid ";
    text += sortDirection_ == kDescending ? "DESC " : "ASC ";
    return text;
}

bool ISRowIteratorC::fetchRows()
{
    clearRows();
    return false;
}

void ISRowIteratorC::clearRows()
{
    rowCount_ = 0;
}

void ISRowIteratorC::setSortOrder(int column, int direction)
{
    sortSet_ = true;
    sortColumn_ = column;
    sortDirection_ = direction;
}

void ISRowIteratorC::clearSortOrder()
{
    // Column and direction keep their old values, which getOrderBy ignores while sortSet_ is
    // false.
    sortSet_ = false;
}

bool ISRowIteratorC::execute()
{
    if (manager().isClosed()) {
        return false;
    }
    parameters_.clear();
    clearRows();
    buildQuery();
    bool result = false;
    // An empty result and a failed query both skip fetchRows and return false.
    if (helper().query(statementText_, parameters_, statement_) == kResultRow) {
        result = fetchRows();
    }
    // Released only after fetchRows, which still reads from it.
    statement_.release();
    return result;
}

std::int32_t ISRowIteratorC::getCount() const
{
    return rowCount_;
}

} // namespace IndexedStorage
