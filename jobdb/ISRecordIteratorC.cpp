#include "jobdb/ISRecordIteratorC.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "jobdb/FSStorageManagerC.h"
#include "platform/Check.h"

namespace IndexedStorage {

namespace {
constexpr int kResultRow = 100;
constexpr int kResultOk = 0;

char upperLetter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

FSRecordKeyT placeholderKey(std::int32_t jobId)
{
    FSRecordKeyT key;
    key.word = static_cast<std::int32_t>(static_cast<std::uint32_t>(jobId) << FSRecordKeyT::kJobIdShift);
    key.type = 0;
    return key;
}
} // namespace

ISRecordIteratorC::ISRecordIteratorC() = default;

// --- Conditions ------------------------------------------------------------------

void ISRecordIteratorC::setJobName(const char* name)
{
    if (name == nullptr) {
        clearJobName();
        return;
    }
    std::memset(jobName_, 0, sizeof jobName_);
    const std::size_t length = strnlen(name, kNameLength);
    std::memcpy(jobName_, name, length);
    jobNameLength_ = static_cast<std::int16_t>(length);
    jobNameSet_ = true;
}

void ISRecordIteratorC::clearJobName()
{
    jobNameSet_ = false;
    jobNameLength_ = 0;
    std::memset(jobName_, 0, sizeof jobName_);
}

void ISRecordIteratorC::setContentType(std::int32_t contentType)
{
    contentTypeSet_ = true;
    contentType_ = contentType;
}

void ISRecordIteratorC::clearContentType()
{
    contentTypeSet_ = false;
    contentType_ = 0;
}

void ISRecordIteratorC::setFlag(std::uint16_t value)
{
    flagSet_ = true;
    flagValue_ = value;
}

void ISRecordIteratorC::clearFlag()
{
    flagSet_ = false;
    flagValue_ = 0;
}

void ISRecordIteratorC::addItemType(int itemType)
{
    itemTypesSet_ = true;
    itemTypes_.push_back(static_cast<std::int8_t>(itemType));
}

void ISRecordIteratorC::clearItemTypes()
{
    itemTypes_.clear();
    itemTypesSet_ = false;
}

void ISRecordIteratorC::setTextId(const char* textId)
{
    if (textId == nullptr || std::strcmp(textId, "*") == 0) {
        clearTextId();
        return;
    }
    const std::size_t length = strnlen(textId, kNameLength);
    if (std::memchr(textId, '*', length) != nullptr) {
        setTextIdPattern(textId, false);
        return;
    }
    clearTextId();
    for (std::size_t i = 0; i < length; ++i) {
        textId_[i] = upperLetter(textId[i]);
    }
    textIdLength_ = static_cast<std::int16_t>(length);
    textIdSet_ = true;
    textIdPattern_ = false;
}

void ISRecordIteratorC::setTextIdPattern(const char* pattern, bool singleCharacterWildcards)
{
    if (pattern == nullptr || std::strcmp(pattern, "*") == 0) {
        clearTextId();
        return;
    }
    clearTextId();
    // GLOB knows "*", "?" and "[": a "?" or "[" of a point id is meant literally
    // and goes into brackets; "*" is the user's wildcard.
    const std::size_t length = strnlen(pattern, kNameLength);
    std::size_t out = 0;
    auto append = [&](const char* text) {
        const std::size_t count = std::strlen(text);
        if (out + count < sizeof textId_) {
            std::memcpy(textId_ + out, text, count);
            out += count;
        }
    };
    for (std::size_t i = 0; i < length; ++i) {
        const char c = pattern[i];
        if (c == '?') {
            append("[?]");
        } else if (c == '[') {
            append("[[]");
        } else if (c == '*') {
            append(singleCharacterWildcards ? "?" : "*");
        } else {
            const char one[2] = {upperLetter(c), '\0'};
            append(one);
        }
    }
    textIdLength_ = static_cast<std::int16_t>(out);
    textIdSet_ = true;
    textIdPattern_ = true;
}

void ISRecordIteratorC::clearTextId()
{
    textIdSet_ = false;
    textIdPattern_ = false;
    textIdLength_ = 0;
    std::memset(textId_, 0, sizeof textId_);
}

// --- SQL texts -------------------------------------------------------------------

std::string ISRecordIteratorC::itemTypeCondition(ISSqlParamList& parameters) const
{
    if (!itemTypesSet_ || itemTypes_.empty()) {
        return {};
    }
    for (const std::int8_t type : itemTypes_) {
        parameters.push_back(ISSqlParamT::integer(type));
    }
    if (itemTypes_.size() == 1) {
        return "( fs_itemtype=? ) ";
    }
    // A list of types as IN, not as terms joined by OR: the engine then walks
    // the index once per type in key order, where the OR terms made it
    // collect and sort every matching row for each page.
    std::string condition = "fs_itemtype IN ( ?";
    for (std::size_t i = 1; i < itemTypes_.size(); ++i) {
        condition += ", ?";
    }
    return condition + " ) ";
}

void ISRecordIteratorC::buildFromClause()
{
    buildFromClause(PageBoundT{});
}

std::string ISRecordIteratorC::buildConditions(bool walkRecordIds)
{
    parameters_.clear();
    std::string where;
    bool first = true;
    const std::string types = itemTypeCondition(parameters_);
    FSStorageManagerC::appendCondition(walkRecordIds && !types.empty() ? "+" + types : types, 1, where, first);
    if (textIdSet_) {
        FSStorageManagerC::appendCondition(textIdPattern_ ? "fs_textid GLOB ? " : "fs_textid=? ", 1, where, first);
        parameters_.push_back(ISSqlParamT::text(std::string(textId_, static_cast<std::size_t>(textIdLength_))));
    }
    if (flagSet_) {
        // With an exact text id the flag term is kept off the indexes ("+"): the
        // engine, which has no statistics to tell them apart, otherwise walks the
        // flag index through every unflagged record of the types instead of the
        // text id index to the few of that id.
        const bool exactTextId = textIdSet_ && !textIdPattern_;
        FSStorageManagerC::appendCondition(exactTextId || walkRecordIds ? "+fs_flag1=? " : "fs_flag1=? ", 1, where,
                                           first);
        parameters_.push_back(ISSqlParamT::integer(flagValue_));
    }
    return where;
}

void ISRecordIteratorC::buildFromClause(const PageBoundT& bound, bool walkRecordIds)
{
    const std::string& databaseName = databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName;
    std::string where = buildConditions(walkRecordIds);
    bool first = where.empty();
    std::string orderBy = getOrderBy();
    if (bound.kind != PageBoundT::kNone) {
        // A page next to a loaded key starts from that key's record id, so no
        // page skips rows again and the text, and its prepared statement,
        // stay the same from page to page.
        const bool ascending = sortDirection_ != kDescending;
        const bool above = (bound.kind == PageBoundT::kAfter) == ascending;
        FSStorageManagerC::appendCondition(above ? "fs_recid>? " : "fs_recid<? ", 1, where, first);
        parameters_.push_back(ISSqlParamT::integer(bound.recordId));
    }
    if (bound.reversed) {
        // Rows taken from the far end come in the opposite order and fill the keys backwards.
        orderBy = sortDirection_ == kDescending ? "ORDER BY fs_recid ASC " : "ORDER BY fs_recid DESC ";
    }
    if (!where.empty()) {
        mainFrom_ = "FROM " + databaseName + ".fs_main WHERE " + where + orderBy;
    } else {
        mainFrom_ = "FROM " + databaseName + ".fs_main " + orderBy;
    }
}

void ISRecordIteratorC::buildCountFromClause()
{
    parameters_.clear();
    const std::string& databaseName = databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName;
    if (itemTypesSet_ && !itemTypes_.empty()) {
        std::string types;
        bool firstType = true;
        for (const std::int8_t type : itemTypes_) {
            FSStorageManagerC::appendCondition("fs_itemtype=? ", 2, types, firstType);
            parameters_.push_back(ISSqlParamT::integer(type));
        }
        countFrom_ = "FROM " + databaseName + ".fs_count WHERE " + types;
    } else {
        countFrom_ = "FROM " + databaseName + ".fs_count ";
    }
}

void ISRecordIteratorC::buildSelect(std::int32_t offset)
{
    buildSelect(offset, false);
}

void ISRecordIteratorC::buildSelect(std::int32_t offset, bool withRecords)
{
    statementText_ = (withRecords ? "SELECT fs_recid, fs_itemtype, fs_flag1, fs_object " : "SELECT fs_recid, fs_itemtype ") +
                     mainFrom_;
    if (offset < 0) {
        statementText_ += ";";
    } else if (offset == 0) {
        statementText_ += "LIMIT " + std::to_string(kPageSize) + ";";
    } else {
        statementText_ += "LIMIT " + std::to_string(kPageSize) + " OFFSET " + std::to_string(offset) + ";";
    }
}

void ISRecordIteratorC::buildQuery()
{
    if (databases_.empty()) {
        statementText_.clear();
        return;
    }
    buildFromClause();
    buildSelect(-1);
}

bool ISRecordIteratorC::fetchRows()
{
    return loadPage(-1);
}

void ISRecordIteratorC::clearRows()
{
    rowCount_ = 0;
    keys_.clear();
    position_ = 0;
    keysKnown_ = false;
    seekAnchor_ = kNoAnchor;
}

// --- Counting and pages ----------------------------------------------------------

bool ISRecordIteratorC::loadDatabases()
{
    ISSqlParamList parameters;
    std::string conditions;
    bool first = true;
    if (jobNameSet_) {
        FSStorageManagerC::appendCondition("fs_jobname=? ", 1, conditions, first);
        parameters.push_back(ISSqlParamT::text(std::string(jobName_, static_cast<std::size_t>(jobNameLength_))));
    }
    if (contentTypeSet_) {
        FSStorageManagerC::appendCondition("fs_contenttype=? ", 1, conditions, first);
        parameters.push_back(ISSqlParamT::integer(contentType_));
    }
    const std::string sql = conditions.empty()
                                ? std::string("SELECT fs_jobid, fs_dbname FROM main.fs_jobs;")
                                : "SELECT fs_jobid, fs_dbname FROM main.fs_jobs WHERE " + conditions + ";";
    databases_.clear();
    currentDatabase_ = 0;
    ISStatementC statement;
    for (int result = helper().query(sql, parameters, statement); result == kResultRow; result = statement.step()) {
        ISJobDatabaseT database;
        database.jobId = statement.getInt(0);
        const char* name = statement.getText(1);
        database.databaseName = name != nullptr ? name : "";
        databases_.push_back(database);
    }
    return true;
}

std::int64_t ISRecordIteratorC::checkedStoredCount(std::int64_t storedCount, const ISJobDatabaseT& database)
{
    if (storedCount < 0) {
        storedCount = 0;
    }
    // Row ids are distinct and positive, so no honest count exceeds the
    // highest one; asking for it costs one index step, not a scan.
    ISStatementC statement;
    std::int64_t highest = 0;
    if (helper().query("SELECT MAX(fs_recid) FROM " + database.databaseName + ".fs_main;", {}, statement) ==
        kResultRow) {
        highest = statement.getInt64(0);
    }
    statement.release();
    if (storedCount <= highest && storedCount < FSRecordKeyT::kRecordIdMask + 1) {
        return storedCount;
    }
    // A counter that cannot be right: count the rows themselves.
    buildFromClause();
    std::int64_t counted = 0;
    if (helper().query("SELECT COUNT(fs_recid) AS num " + mainFrom_, parameters_, statement) == kResultRow) {
        counted = statement.getInt64(0);
    }
    return counted;
}

ISRecordIteratorC::DatabaseConditionsT ISRecordIteratorC::databaseConditions() const
{
    return DatabaseConditionsT{jobNameSet_, std::string(jobName_, static_cast<std::size_t>(jobNameLength_)),
                               contentTypeSet_, contentType_};
}

ISRecordIteratorC::KeyConditionsT ISRecordIteratorC::keyConditions() const
{
    return KeyConditionsT{itemTypesSet_ ? itemTypes_ : std::vector<std::int8_t>{},
                          textIdSet_,
                          textIdPattern_,
                          std::string(textId_, static_cast<std::size_t>(textIdLength_)),
                          flagSet_,
                          flagValue_,
                          sortSet_,
                          sortColumn_,
                          sortDirection_};
}

bool ISRecordIteratorC::countStored(std::size_t index, std::int64_t& count)
{
    // The counters change with every record written, so a count read under
    // the same change stamp still stands.
    if (countedItemTypes_ == itemTypes_ && index < storedCounts_.size() && storedCounts_[index] >= 0) {
        count = storedCounts_[index];
        return true;
    }
    ISStatementC statement;
    buildCountFromClause();
    if (helper().query("SELECT SUM(fs_cnt) AS num " + countFrom_, parameters_, statement) != kResultRow) {
        return false;
    }
    count = statement.getInt64(0); // NULL reads as 0
    statement.release();
    count = checkedStoredCount(count, databases_[index]);
    if (countedItemTypes_ != itemTypes_) {
        countedItemTypes_ = itemTypes_;
        storedCounts_.assign(databases_.size(), -1);
    }
    storedCounts_.resize(databases_.size(), -1);
    storedCounts_[index] = count;
    return true;
}

bool ISRecordIteratorC::walksRecordIds(std::size_t index)
{
    if (itemTypes_.empty() || textIdSet_ || !sortSet_ || sortColumn_ != kSortByRecordId ||
        index >= databases_.size()) {
        return false;
    }
    fileRowCounts_.resize(databases_.size(), -1);
    std::int64_t& fileRows = fileRowCounts_[index];
    if (fileRows < 0) {
        ISStatementC statement;
        fileRows = helper().query("SELECT SUM(fs_cnt) AS num FROM " + databases_[index].databaseName + ".fs_count;",
                                  {}, statement) == kResultRow
                       ? std::max<std::int64_t>(0, statement.getInt64(0))
                       : 0;
    }
    // A page sorted from the index costs about the matching rows after the
    // bound; a page walked by record id about a page of rows for each share
    // the matching rows have of the file. The walk wins once the matching
    // rows number more than the root of a page's worth of the file's rows.
    const std::int64_t matching = databases_[index].recordCount;
    if (itemTypes_.size() == 1) {
        // One type comes from its index in order, but each row through the
        // index entry and then a seek in the table, which costs more than
        // reading the rows of other types in between while they are at most a
        // quarter of the file (a fixed-point job is nearly all fixed points).
        return matching * 4 >= fileRows * 3;
    }
    return matching * matching >= static_cast<std::int64_t>(kPageSize) * fileRows;
}

bool ISRecordIteratorC::countByFlag(std::size_t index, std::int64_t& count)
{
    std::int64_t stored = 0;
    if (!countStored(index, stored)) {
        return false;
    }
    // The records of the types whose flag is another value, NULL among them:
    // three short ranges of the flag index instead of every matching row.
    const std::string& databaseName = databases_[index].databaseName;
    ISSqlParamList parameters;
    std::string sql = "SELECT 0";
    const struct {
        const char* text;
        bool bound;
    } flagConditions[] = {{"fs_flag1<? ", true}, {"fs_flag1>? ", true}, {"fs_flag1 IS NULL ", false}};
    for (const auto& flagCondition : flagConditions) {
        sql += " + ( SELECT COUNT(fs_recid) FROM " + databaseName + ".fs_main WHERE " + itemTypeCondition(parameters) +
               "AND " + flagCondition.text + ")";
        if (flagCondition.bound) {
            parameters.push_back(ISSqlParamT::integer(flagValue_));
        }
    }
    ISStatementC statement;
    if (helper().query(sql + ";", parameters, statement) != kResultRow) {
        return false;
    }
    const std::int64_t others = statement.getInt64(0);
    statement.release();
    if (others > stored) {
        // Counters below the rows: count the matching rows themselves.
        buildFromClause();
        if (helper().query("SELECT COUNT(fs_recid) AS num " + mainFrom_, parameters_, statement) != kResultRow) {
            return false;
        }
        count = statement.getInt64(0);
        return true;
    }
    count = stored - others;
    return true;
}

bool ISRecordIteratorC::countDatabase(std::size_t index, std::int64_t& count, std::vector<FSRecordKeyT>& firstKeys)
{
    const ISJobDatabaseT& database = databases_[index];
    ISStatementC statement;
    if (!textIdSet_ && !flagSet_) {
        return countStored(index, count);
    }
    // The matching rows up to the size fetched whole: fewer are the count and
    // every key at once; as many call for the count of them all.
    statementText_ = "SELECT fs_recid, fs_itemtype " + mainFrom_ + "LIMIT " + std::to_string(kWholeDatabaseLimit) + ";";
    const int result = helper().query(statementText_, parameters_, statement);
    if (result != kResultRow && result != kResultOk) {
        return false;
    }
    for (int row = result; row == kResultRow; row = statement.step()) {
        FSRecordKeyT key = placeholderKey(database.jobId);
        const std::int64_t recordId = statement.getInt64(0);
        const std::int32_t itemType = statement.getInt(1);
        if (recordId >= 0 && recordId <= FSRecordKeyT::kRecordIdMask && itemType >= 1 &&
            itemType <= FSStorageManagerC::kMaxItemType) {
            key.word = static_cast<std::int32_t>((static_cast<std::uint32_t>(database.jobId)
                                                  << FSRecordKeyT::kJobIdShift) |
                                                 static_cast<std::uint32_t>(recordId));
            key.type = static_cast<std::int8_t>(itemType);
        }
        firstKeys.push_back(key);
    }
    statement.release();
    if (firstKeys.size() < static_cast<std::size_t>(kWholeDatabaseLimit)) {
        count = static_cast<std::int64_t>(firstKeys.size());
        return true;
    }
    if (!textIdSet_ && itemTypesSet_ && !itemTypes_.empty()) {
        return countByFlag(index, count);
    }
    if (helper().query("SELECT COUNT(fs_recid) AS num " + mainFrom_, parameters_, statement) != kResultRow) {
        return false;
    }
    count = statement.getInt64(0);
    return true;
}

bool ISRecordIteratorC::countRecords()
{
    const ISChangeStampT stamp = helper().changeStamp();
    const DatabaseConditionsT conditions = databaseConditions();
    if (!databasesKnown_ || !(stamp == databasesStamp_) || !(conditions == knownDatabaseConditions_)) {
        loadDatabases();
        databasesKnown_ = true;
        knownDatabaseConditions_ = conditions;
        databasesStamp_ = stamp;
        storedCounts_.assign(databases_.size(), -1);
        fileRowCounts_.assign(databases_.size(), -1);
        keysKnown_ = false;
    }
    // Nothing was written since the keys were counted and loaded under the same
    // conditions: they still stand, and the key list is not made again for every
    // run of a cursor that searches one record after another.
    const KeyConditionsT keyConditions = this->keyConditions();
    if (keysKnown_ && keyConditions == knownKeyConditions_) {
        position_ = 0;
        if (databases_.size() > 1) {
            currentDatabase_ = 0;
        }
        return rowCount_ > 0 && !databases_.empty();
    }
    clearRows();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < databases_.size(); ++i) {
        currentDatabase_ = static_cast<std::int32_t>(i);
        ISJobDatabaseT& database = databases_[i];
        buildFromClause();
        manager().selectJobById(database.jobId);
        std::int64_t count = 0;
        std::vector<FSRecordKeyT> firstKeys;
        if (!countDatabase(i, count, firstKeys)) {
            return false;
        }
        if (count < 0) {
            count = 0;
        }
        // The key list is indexed by 32-bit positions.
        const std::int64_t room = std::numeric_limits<std::int32_t>::max() - total;
        if (count > room) {
            count = room;
        }
        database.firstIndex = static_cast<std::int32_t>(total);
        database.recordCount = static_cast<std::int32_t>(count);
        keys_.resize(static_cast<std::size_t>(total + count), placeholderKey(database.jobId));
        std::copy_n(firstKeys.begin(), std::min<std::int64_t>(count, static_cast<std::int64_t>(firstKeys.size())),
                    keys_.begin() + total);
        total += count;
        rowCount_ = static_cast<std::int32_t>(total);
    }
    if (databases_.size() > 1) {
        currentDatabase_ = 0;
    }
    // Selecting a database may attach it, which moves the stamp: what was
    // learned here is then read again by the next execute.
    if (!(helper().changeStamp() == databasesStamp_)) {
        databasesKnown_ = false;
    }
    keysKnown_ = databasesKnown_;
    knownKeyConditions_ = keyConditions;
    return rowCount_ > 0 && !databases_.empty();
}

bool ISRecordIteratorC::execute()
{
    if (manager().isClosed()) {
        return false;
    }
    parameters_.clear();
    if (!countRecords()) {
        return false;
    }
    // A cursor restricted by a text id or a flag has its first keys from the count.
    return isLoadedKey(keys_.front()) || loadPage(0);
}

ISRecordIteratorC::PageBoundT ISRecordIteratorC::pageBound(std::int64_t position, bool backwards,
                                                          const ISJobDatabaseT& database) const
{
    PageBoundT bound;
    if (!sortSet_ || sortColumn_ != kSortByRecordId) {
        return bound;
    }
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(database.firstIndex) +
                                                        database.recordCount,
                                                    static_cast<std::int64_t>(keys_.size()));
    if (!backwards) {
        if (position > database.firstIndex && isLoadedKey(keys_[static_cast<std::size_t>(position - 1)])) {
            bound.kind = PageBoundT::kAfter;
            bound.recordId = keys_[static_cast<std::size_t>(position - 1)].recordId();
        }
        return bound;
    }
    if (position + 1 == end) {
        bound.reversed = true;
    } else if (position + 1 < end && isLoadedKey(keys_[static_cast<std::size_t>(position + 1)])) {
        bound.kind = PageBoundT::kBefore;
        bound.recordId = keys_[static_cast<std::size_t>(position + 1)].recordId();
        bound.reversed = true;
    }
    return bound;
}

bool ISRecordIteratorC::loadPage(std::int32_t index)
{
    std::int64_t i = std::llabs(static_cast<long long>(index));
    if (i >= static_cast<std::int64_t>(keys_.size()) || databases_.empty()) {
        return false;
    }
    const std::int32_t jobId = (keys_[static_cast<std::size_t>(i)].word >> FSRecordKeyT::kJobIdShift) & 0xFFFF;
    if (databases_.at(static_cast<std::size_t>(currentDatabase_)).jobId != jobId) {
        bool found = false;
        for (std::size_t d = 0; d < databases_.size(); ++d) {
            if (databases_[d].jobId == jobId) {
                currentDatabase_ = static_cast<std::int32_t>(d);
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    const ISJobDatabaseT database = databases_[static_cast<std::size_t>(currentDatabase_)];
    manager().selectJobById(database.jobId);
    const std::int64_t pageEnd = i;
    if (index < 0) {
        if (i - database.firstIndex < kPageSize) {
            i = database.firstIndex;
        } else {
            i -= kPageSize - 1;
        }
    }
    const bool backwards = index < 0 && i != database.firstIndex;
    return loadRows(database, i, pageEnd, pageBound(backwards ? pageEnd : i, backwards, database));
}

bool ISRecordIteratorC::loadRows(const ISJobDatabaseT& database, std::int64_t i, std::int64_t pageEnd,
                                 const PageBoundT& bound)
{
    // Rows are only stored inside this database's share of the key list, so a
    // counter that is too low cannot spill keys over another database's.
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(database.firstIndex) +
                                                        database.recordCount,
                                                    static_cast<std::int64_t>(keys_.size()));
    buildFromClause(bound, walksRecordIds(static_cast<std::size_t>(currentDatabase_)));
    std::int32_t offset = 0;
    if (bound.kind != PageBoundT::kNone || bound.reversed) {
        offset = 0;
    } else if (i == 0 && database.recordCount < kWholeDatabaseLimit) {
        offset = -1;
    } else {
        offset = static_cast<std::int32_t>(i - database.firstIndex);
    }
    buildSelect(offset, true);
    ISStatementC statement;
    int result = helper().query(statementText_, parameters_, statement);
    if (result != kResultRow) {
        return i != database.firstIndex;
    }
    // The last page's records are filled again, their buffers reused.
    std::vector<FSStorageManagerC::ReadAheadRecordT> records = manager().recycleReadAhead();
    std::size_t used = 0;
    auto store = [&](std::int64_t position) {
        const std::int64_t recordId = statement.getInt64(0);
        const std::int32_t itemType = statement.getInt(1);
        // A row id or type that does not fit a key stays a placeholder; it is never aliased.
        if (recordId >= 0 && recordId <= FSRecordKeyT::kRecordIdMask && itemType >= 1 &&
            itemType <= FSStorageManagerC::kMaxItemType) {
            FSRecordKeyT& key = keys_[static_cast<std::size_t>(position)];
            key.word = static_cast<std::int32_t>(
                (static_cast<std::uint32_t>(database.jobId) << FSRecordKeyT::kJobIdShift) |
                static_cast<std::uint32_t>(recordId));
            key.type = static_cast<std::int8_t>(itemType);
            if (used == records.size()) {
                records.emplace_back();
            }
            FSStorageManagerC::ReadAheadRecordT& record = records[used++];
            record.keyWord = key.word;
            record.itemType = itemType;
            record.takeRow(statement, 2, 3);
        }
        result = statement.step();
    };
    if (bound.reversed) {
        for (std::int64_t position = pageEnd; result == kResultRow && position >= i; --position) {
            store(position);
        }
    } else {
        for (std::int64_t position = i; result == kResultRow && position < end; ++position) {
            store(position);
        }
    }
    records.resize(used);
    if (bound.reversed) {
        // In key order, as the records are then read.
        std::reverse(records.begin(), records.end());
    }
    manager().keepReadAhead(std::move(records));
    return true;
}

// --- Walking ---------------------------------------------------------------------

bool ISRecordIteratorC::loadIfPlaceholder(std::size_t position, bool pageEndsHere)
{
    if (position >= keys_.size()) {
        return false;
    }
    if (!isLoadedKey(keys_[position])) {
        const auto index = static_cast<std::int32_t>(position);
        loadPage(pageEndsHere ? -index : index);
    }
    return isLoadedKey(keys_[position]);
}

bool ISRecordIteratorC::first(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || keys_.empty()) {
        return false;
    }
    position_ = 0;
    if (!loadIfPlaceholder(position_, false)) {
        return false;
    }
    key = keys_[position_];
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::next(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || position_ >= keys_.size()) {
        return false;
    }
    ++position_;
    if (position_ >= keys_.size() || !loadIfPlaceholder(position_, false)) {
        return false;
    }
    key = keys_[position_];
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::prev(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || position_ == 0 || keys_.empty()) {
        return false;
    }
    // The steps keep the position at most one past the last key; the clamp is for the shipped build.
    STATION_CHECK(position_ <= keys_.size());
    if (position_ > keys_.size()) {
        position_ = keys_.size();
    }
    --position_;
    if (!loadIfPlaceholder(position_, true)) {
        return false;
    }
    key = keys_[position_];
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::last(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || keys_.empty()) {
        return false;
    }
    position_ = keys_.size() - 1;
    if (!loadIfPlaceholder(position_, true)) {
        return false;
    }
    key = keys_[position_];
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::current(FSRecordKeyT& key)
{
    if (position_ >= keys_.size() || !isLoadedKey(keys_[position_])) {
        return false;
    }
    key = keys_[position_];
    return true;
}

bool ISRecordIteratorC::countBetween(std::int32_t above, std::int32_t below, std::int64_t limit, std::int64_t& count)
{
    const std::string& databaseName = databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName;
    std::string where = buildConditions(false);
    bool first = where.empty();
    if (above > 0) {
        FSStorageManagerC::appendCondition("fs_recid>? ", 1, where, first);
        parameters_.push_back(ISSqlParamT::integer(above));
    }
    if (below <= FSRecordKeyT::kRecordIdMask) {
        FSStorageManagerC::appendCondition("fs_recid<? ", 1, where, first);
        parameters_.push_back(ISSqlParamT::integer(below));
    }
    const std::string from = "FROM " + databaseName + ".fs_main " + (where.empty() ? "" : "WHERE " + where);
    // A limited count stops at the limit instead of stepping through every row of the range.
    const std::string sql = limit > 0 ? "SELECT COUNT(*) FROM ( SELECT 1 " + from + "LIMIT " + std::to_string(limit) +
                                            " );"
                                      : "SELECT COUNT(fs_recid) AS num " + from + ";";
    ISStatementC statement;
    if (helper().query(sql, parameters_, statement) != kResultRow) {
        return false;
    }
    count = statement.getInt64(0);
    return true;
}

bool ISRecordIteratorC::countBeforeFromAnchor(std::int32_t recordId, std::int64_t& before)
{
    const std::size_t size = keys_.size();
    if (seekAnchor_ >= size || !isLoadedKey(keys_[seekAnchor_])) {
        return false;
    }
    // Loaded keys stand at their places, so the run of them from the anchor
    // towards the wanted record tells how many lie before it; a run that ends
    // in placeholders leaves the rows between its last key and the wanted
    // record to be counted.
    std::size_t at = seekAnchor_;
    std::int64_t gap = 0;
    if (keys_[at].recordId() < recordId) {
        for (int walked = 0; at + 1 < size && isLoadedKey(keys_[at + 1]) && keys_[at + 1].recordId() < recordId;
             ++walked, ++at) {
            if (walked == kNearRows) {
                return false;
            }
        }
        if (at + 1 < size && !isLoadedKey(keys_[at + 1]) &&
            (!countBetween(keys_[at].recordId(), recordId, kNearRows, gap) || gap >= kNearRows)) {
            return false;
        }
        before = static_cast<std::int64_t>(at) + 1 + gap;
        return before <= static_cast<std::int64_t>(size);
    }
    for (int walked = 0; at > 0 && isLoadedKey(keys_[at - 1]) && keys_[at - 1].recordId() >= recordId; ++walked, --at) {
        if (walked == kNearRows) {
            return false;
        }
    }
    if (at > 0 && !isLoadedKey(keys_[at - 1]) &&
        (!countBetween(recordId - 1, keys_[at].recordId(), kNearRows, gap) || gap >= kNearRows)) {
        return false;
    }
    before = static_cast<std::int64_t>(at) - gap;
    return before >= 0;
}

bool ISRecordIteratorC::countBefore(std::int32_t recordId, std::int64_t& before)
{
    if (countBeforeFromAnchor(recordId, before)) {
        return true;
    }
    // Near either end of the list a count of the few rows up to that end tells
    // it; the keys from the end stand where the last page puts them.
    std::int64_t counted = 0;
    if (!countBetween(0, recordId, kNearRows, counted)) {
        return false;
    }
    if (counted < kNearRows) {
        before = counted;
        return true;
    }
    const auto size = static_cast<std::int64_t>(keys_.size());
    if (!countBetween(recordId - 1, FSRecordKeyT::kRecordIdMask + 1, kNearRows, counted)) {
        return false;
    }
    if (counted < kNearRows && counted <= size) {
        before = size - counted;
        return true;
    }
    return countBetween(0, recordId, 0, before);
}

bool ISRecordIteratorC::seekByRecordId(const FSRecordKeyT& key, bool ordered, bool& found)
{
    if (!sortSet_ || sortColumn_ != kSortByRecordId || sortDirection_ != kAscending || databases_.size() != 1 ||
        keys_.empty() || key.word < 0) {
        return false;
    }
    const ISJobDatabaseT database = databases_.front();
    if (key.jobId() != database.jobId || database.recordCount != static_cast<std::int32_t>(keys_.size())) {
        return false;
    }
    // In ascending record-id order the keys before the wanted one are the
    // matching rows of lower record id: counted on the index, not walked.
    currentDatabase_ = 0;
    manager().selectJobById(database.jobId);
    const std::int32_t recordId = key.recordId();
    std::int64_t before = 0;
    if (!countBefore(recordId, before)) {
        return false;
    }
    const std::int64_t size = static_cast<std::int64_t>(keys_.size());
    found = false;
    if (!ordered) {
        // The wanted key, when it matches, comes right after the keys before it.
        if (before < size && !isLoadedKey(keys_[static_cast<std::size_t>(before)])) {
            loadRows(database, before, before, PageBoundT{PageBoundT::kAfter, recordId - 1, false});
        }
        found = before < size && keys_[static_cast<std::size_t>(before)].word == key.word;
        position_ = found ? static_cast<std::size_t>(before) : keys_.size();
    } else if (before == 0) {
        position_ = 0;
        found = loadIfPlaceholder(0, false);
    } else if (before >= size) {
        position_ = keys_.size() - 1;
        found = loadIfPlaceholder(position_, true);
    } else {
        position_ = static_cast<std::size_t>(before - 1);
        if (isLoadedKey(keys_[position_])) {
            found = true;
        } else if (position_ > 0 && isLoadedKey(keys_[position_ - 1])) {
            // Just past the loaded keys, as when the searches go forwards: the page after them.
            loadRows(database, before - 1, before - 1,
                     PageBoundT{PageBoundT::kAfter, keys_[position_ - 1].recordId(), false});
        } else {
            loadRows(database, std::max<std::int64_t>(0, before - kPageSize), before - 1,
                     PageBoundT{PageBoundT::kBefore, recordId, true});
        }
        found = isLoadedKey(keys_[position_]);
    }
    if (!found) {
        position_ = keys_.size();
    }
    seekAnchor_ = found ? position_ : kNoAnchor;
    return true;
}

bool ISRecordIteratorC::seek(const FSRecordKeyT& key, bool ordered)
{
    bool found = false;
    if (seekByRecordId(key, ordered, found)) {
        return found;
    }
    position_ = 0;
    bool examined = false;
    while (position_ < keys_.size() && !found) {
        if (!loadIfPlaceholder(position_, false)) {
            position_ = keys_.size();
            return false;
        }
        examined = true;
        const std::int32_t word = keys_[position_].word;
        if (!ordered) {
            if (word == key.word) {
                found = true;
            } else {
                ++position_;
            }
        } else if (key.word > word) {
            ++position_;
        } else {
            if (position_ > 0) {
                --position_; // the last key below the wanted one
            }
            found = true;
        }
    }
    if (ordered && !found && examined) {
        position_ = keys_.size() - 1; // every key lies below the wanted one
        return true;
    }
    return found;
}

} // namespace IndexedStorage
