/*
 * Turns the content-type filter into a query over the job catalogue, copies the resulting names
 * into memory and walks that list without going back to the statement. buildQuery has to come
 * before the statement is run, and fetchRows after it. The walking methods share one place, which
 * may stand one past the last name.
 */
#include "jobdb/ISJobIteratorC.h"

#include <cstring>

#include "jobdb/FSStorageManagerC.h"

namespace IndexedStorage {

namespace {
constexpr int kResultRow = 100;
}

ISJobIteratorC::ISJobIteratorC() = default;

ISJobIteratorC::~ISJobIteratorC() = default;

void ISJobIteratorC::addContentType(std::int32_t contentType)
{
    contentTypeFilter_ = true;
    contentTypes_.push_back(contentType);
}

void ISJobIteratorC::clearContentTypes()
{
    contentTypeFilter_ = false;
    contentTypes_.clear();
}

void ISJobIteratorC::buildQuery()
{
    std::string where;
    if (contentTypeFilter_ && !contentTypes_.empty()) {
        std::string types;
        bool first = true;
        for (const std::int32_t type : contentTypes_) {
            // Each added type gives one placeholder and one parameter, in the same order, so the
            // two must be appended together.
            FSStorageManagerC::appendCondition("fs_contenttype=? ", 2, types, first);
            parameters_.push_back(ISSqlParamT::integer(type));
        }
        where = "( " + types + ") ";
    }
    // Sorted, so that the list does not depend on how the engine delivers groups.
    statementText_ = where.empty() ? std::string("SELECT fs_jobname FROM main.fs_jobs GROUP BY fs_jobname")
                                   : "SELECT fs_jobname FROM main.fs_jobs WHERE " + where + "GROUP BY fs_jobname";
    statementText_ += " ORDER BY fs_jobname";
}

bool ISJobIteratorC::fetchRows()
{
    clearRows();
    int result = kResultRow;
    while (result == kResultRow && names_.size() < static_cast<std::size_t>(kMaxNames)) {
        // The name is read before the step because the statement already stands on its first row;
        // stepping first would lose that name. Call this only when the run gave a row.
        const char* name = statement_.getText(0);
        names_.emplace_back(name != nullptr ? name : "");
        ++rowCount_;
        result = statement_.step();
    }
    place_ = 0;
    return true;
}

void ISJobIteratorC::clearRows()
{
    rowCount_ = 0;
    names_.clear();
    place_ = 0;
}

bool ISJobIteratorC::copyCurrent(char* name) const
{
    if (name == nullptr) {
        return false;
    }
    // Cleared before the checks, so a place past the end also leaves an empty name, and a
    // 16-character name finds its terminator already in the last byte.
    std::memset(name, 0, kNameSize);
    if (place_ >= names_.size()) {
        return false;
    }
    const std::string& current = names_[place_];
    if (current.size() > static_cast<std::size_t>(kNameSize - 1)) {
        return false;
    }
    std::memcpy(name, current.data(), current.size());
    return true;
}

bool ISJobIteratorC::first(char* name)
{
    if (rowCount_ < 1) {
        return false;
    }
    place_ = 0;
    return copyCurrent(name);
}

bool ISJobIteratorC::last(char* name)
{
    if (rowCount_ < 1) {
        return false;
    }
    place_ = names_.size() - 1;
    return copyCurrent(name);
}

bool ISJobIteratorC::next(char* name)
{
    if (rowCount_ < 1 || place_ >= names_.size()) {
        return false;
    }
    // With three names, a step from place 2 goes to 3 and gives false, leaving the caller's buffer
    // untouched; prev then returns to the last name.
    ++place_;
    if (place_ >= names_.size()) {
        return false;
    }
    return copyCurrent(name);
}

bool ISJobIteratorC::prev(char* name)
{
    if (rowCount_ < 1 || place_ == 0) {
        return false;
    }
    --place_;
    return copyCurrent(name);
}

bool ISJobIteratorC::current(char* name)
{
    return copyCurrent(name);
}

} // namespace IndexedStorage
