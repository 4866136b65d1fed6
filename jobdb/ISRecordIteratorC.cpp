#include "jobdb/ISRecordIteratorC.h"

#include <algorithm>
#include <charconv>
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

// The key of the statement's row, fs_recid and fs_itemtype in its first two columns, in the job.
inline FSRecordKeyT keyOfRow(const ISStatementC& statement, std::int32_t jobId)
{
    FSRecordKeyT key = placeholderKey(jobId);
    const std::int64_t recordId = statement.getInt64(0);
    const std::int32_t itemType = statement.getInt(1);
    // A row id or type that does not fit a key stays a placeholder; it is never aliased.
    if (recordId >= 0 && recordId <= FSRecordKeyT::kRecordIdMask && itemType >= 1 &&
        itemType <= FSStorageManagerC::kMaxItemType) {
        key.word = static_cast<std::int32_t>((static_cast<std::uint32_t>(jobId) << FSRecordKeyT::kJobIdShift) |
                                             static_cast<std::uint32_t>(recordId));
        key.type = static_cast<std::int8_t>(itemType);
    }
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
    return typeListCondition(itemTypes_, parameters);
}

std::string ISRecordIteratorC::typeListCondition(const std::vector<std::int8_t>& types, ISSqlParamList& parameters)
{
    for (const std::int8_t type : types) {
        parameters.push_back(ISSqlParamT::integer(type));
    }
    if (types.size() == 1) {
        return "( fs_itemtype=? ) ";
    }
    // A list of types as IN, not as terms joined by OR: the engine then walks
    // the index once per type in key order, where the OR terms made it
    // collect and sort every matching row for each page.
    std::string condition = "fs_itemtype IN ( ?";
    for (std::size_t i = 1; i < types.size(); ++i) {
        condition += ", ?";
    }
    return condition + " ) ";
}

void ISRecordIteratorC::buildFromClause()
{
    buildFromClause(PageBoundT{}, QueryShapeT{});
}

std::string ISRecordIteratorC::buildConditions(const QueryShapeT& shape, const PageBoundT& bound, int oneItemType)
{
    parameters_.clear();
    std::string where;
    // Room for the usual terms at once, not grown term by term.
    where.reserve(96);
    bool first = true;
    std::string types;
    if (oneItemType >= 0) {
        types = "( fs_itemtype=? ) ";
        parameters_.push_back(ISSqlParamT::integer(oneItemType));
    } else {
        types = itemTypeCondition(parameters_);
    }
    if (shape.walkRecordIds && !types.empty()) {
        types.insert(types.begin(), '+');
    }
    FSStorageManagerC::appendCondition(types, 1, where, first);
    if (textIdSet_) {
        const bool filterOnly = textIdPattern_ && shape.patternFiltersOnly;
        FSStorageManagerC::appendCondition(!textIdPattern_ ? "fs_textid=? "
                                           : filterOnly    ? "+fs_textid GLOB ? "
                                                           : "fs_textid GLOB ? ",
                                           1, where, first);
        parameters_.push_back(ISSqlParamT::text(std::string(textId_, static_cast<std::size_t>(textIdLength_))));
        if (filterOnly && shape.prefixRange) {
            // The pattern's fixed start as a range, on the side that the page's bound leaves open.
            std::string prefix;
            std::string above;
            patternRange(prefix, above);
            const bool ascending = sortDirection_ != kDescending;
            const bool boundBelow = bound.kind != PageBoundT::kNone && (bound.kind == PageBoundT::kAfter) == ascending;
            const bool boundAbove = bound.kind != PageBoundT::kNone && !boundBelow;
            if (!prefix.empty() && !boundBelow) {
                FSStorageManagerC::appendCondition("fs_textid>=? ", 1, where, first);
                parameters_.push_back(ISSqlParamT::text(prefix));
            }
            if (!above.empty() && !boundAbove) {
                FSStorageManagerC::appendCondition("fs_textid<? ", 1, where, first);
                parameters_.push_back(ISSqlParamT::text(above));
            }
        }
    }
    if (flagSet_) {
        // With a text id condition the flag term is kept off the indexes ("+"):
        // the engine, which has no statistics to tell them apart, otherwise walks
        // the flag index through every unflagged record of the types instead of
        // the text id index to the few of that id. Pages in text-id order come
        // from that index too.
        FSStorageManagerC::appendCondition(textIdSet_ || shape.walkRecordIds || sortsByTextId() ? "+fs_flag1=? "
                                                                                               : "fs_flag1=? ",
                                           1, where, first);
        parameters_.push_back(ISSqlParamT::integer(flagValue_));
    }
    if (bound.kind != PageBoundT::kNone) {
        if (sortsByTextId()) {
            appendTextIdBound(bound, where, first);
        } else {
            // A page next to a loaded key starts from that key's record id, so no
            // page skips rows again and the text, and its prepared statement,
            // stay the same from page to page.
            const bool ascending = sortDirection_ != kDescending;
            const bool above = (bound.kind == PageBoundT::kAfter) == ascending;
            const char* condition = above ? (shape.sortedFromTextIds ? "+fs_recid>? " : "fs_recid>? ")
                                          : (shape.sortedFromTextIds ? "+fs_recid<? " : "fs_recid<? ");
            FSStorageManagerC::appendCondition(condition, 1, where, first);
            parameters_.push_back(ISSqlParamT::integer(bound.recordId));
        }
    }
    return where;
}

void ISRecordIteratorC::appendTextIdBound(const PageBoundT& bound, std::string& where, bool& first)
{
    // The rows after the key in the order (text id in the sort's direction,
    // then record id ascending), or before it, with the text id first so that
    // the text id index gives the range. A text id that is NULL sorts below
    // every text.
    const bool ascending = sortDirection_ != kDescending;
    const bool textAbove = (bound.kind == PageBoundT::kAfter) == ascending;
    const std::string recordId = bound.kind == PageBoundT::kAfter ? "fs_recid>? " : "fs_recid<? ";
    if (bound.textIdNull) {
        FSStorageManagerC::appendCondition(textAbove ? "( fs_textid IS NOT NULL OR " + recordId + ") "
                                                     : "fs_textid IS NULL AND " + recordId,
                                           1, where, first);
        parameters_.push_back(ISSqlParamT::integer(bound.recordId));
        return;
    }
    if (textAbove) {
        FSStorageManagerC::appendCondition("fs_textid>=? AND ( fs_textid>? OR " + recordId + ") ", 1, where, first);
    } else if (hasNullTextIds(static_cast<std::size_t>(currentDatabase_))) {
        FSStorageManagerC::appendCondition(
            "( fs_textid IS NULL OR ( fs_textid<=? AND ( fs_textid<? OR " + recordId + ") ) ) ", 1, where, first);
    } else {
        FSStorageManagerC::appendCondition("fs_textid<=? AND ( fs_textid<? OR " + recordId + ") ", 1, where, first);
    }
    parameters_.push_back(ISSqlParamT::text(bound.textId));
    parameters_.push_back(ISSqlParamT::text(bound.textId));
    parameters_.push_back(ISSqlParamT::integer(bound.recordId));
}

void ISRecordIteratorC::patternRange(std::string& prefix, std::string& above) const
{
    prefix.clear();
    for (std::int16_t i = 0; i < textIdLength_; ++i) {
        const char c = textId_[i];
        if (c == '*' || c == '?') {
            break;
        }
        if (c == '[') {
            // A bracket holds one literal character: "[?]" or "[[]".
            if (i + 2 >= textIdLength_) {
                break;
            }
            prefix += textId_[i + 1];
            i = static_cast<std::int16_t>(i + 2);
            continue;
        }
        prefix += c;
    }
    above = prefix;
    while (!above.empty()) {
        auto& last = reinterpret_cast<unsigned char&>(above.back());
        if (last < 0xFF) {
            ++last;
            break;
        }
        above.pop_back();
    }
}

std::string ISRecordIteratorC::pageOrderBy(const QueryShapeT& shape, bool reversed) const
{
    if (!sortSet_) {
        return {};
    }
    const bool ascending = (sortDirection_ != kDescending) != reversed;
    const char* direction = ascending ? "ASC " : "DESC ";
    if (sortsByTextId()) {
        // The records of one text id by record id, oldest first, in either direction.
        return std::string("ORDER BY fs_textid ") + (ascending ? "ASC, " : "DESC, ") + "fs_recid " +
               (reversed ? "DESC " : "ASC ");
    }
    if (shape.sortedFromTextIds) {
        // Sorted, not read along the record-id index.
        return std::string("ORDER BY +fs_recid ") + direction;
    }
    return reversed ? std::string("ORDER BY fs_recid ") + direction : getOrderBy();
}

void ISRecordIteratorC::buildFromClause(const PageBoundT& bound, const QueryShapeT& shape)
{
    const std::string& databaseName = databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName;
    const std::string where = buildConditions(shape, bound);
    const std::string orderBy = pageOrderBy(shape, bound.reversed);
    // Into the text's own buffer, which a cursor run again for each id keeps.
    mainFrom_.assign("FROM ");
    mainFrom_ += databaseName;
    mainFrom_ += where.empty() ? ".fs_main " : ".fs_main WHERE ";
    mainFrom_ += where;
    mainFrom_ += orderBy;
}

void ISRecordIteratorC::buildPerItemTypeSelect(const PageBoundT& bound, const QueryShapeT& shape, std::int32_t offset,
                                               std::int32_t rows, bool withRecords)
{
    const std::size_t index = static_cast<std::size_t>(currentDatabase_);
    const std::string& databaseName = databases_.at(index).databaseName;
    std::string columns = withRecords ? "fs_recid, fs_itemtype, fs_flag1, fs_object" : "fs_recid, fs_itemtype";
    columns += sortsByTextId() ? ", fs_textid " : " ";
    const std::string orderBy = pageOrderBy(shape, bound.reversed);
    std::vector<std::int8_t> types = presentItemTypes(index);
    if (types.empty()) {
        types.push_back(itemTypes_.front()); // no rows: any one of them finds none
    }
    // Each type's rows come in order from its range of the text id index; a
    // page of them merged is at most a page of each, never all the rows
    // after the bound sorted again.
    std::string limit;
    std::string innerLimit;
    if (offset == 0) {
        limit = "LIMIT " + std::to_string(rows);
        innerLimit = limit + " ";
    } else if (offset > 0) {
        limit = "LIMIT " + std::to_string(rows) + " OFFSET " + std::to_string(offset);
        innerLimit = "LIMIT " + std::to_string(static_cast<std::int64_t>(offset) + rows) + " ";
    }
    ISSqlParamList parameters;
    std::string sql;
    for (const std::int8_t type : types) {
        const std::string where = buildConditions(shape, bound, type);
        parameters.insert(parameters.end(), parameters_.begin(), parameters_.end());
        const std::string one = "SELECT " + columns + "FROM " + databaseName + ".fs_main WHERE " + where + orderBy;
        if (types.size() == 1) {
            sql = one + limit;
            break;
        }
        sql += (sql.empty() ? "SELECT * FROM ( " : "UNION ALL SELECT * FROM ( ") + one + innerLimit + ") ";
    }
    if (types.size() > 1) {
        sql += orderBy + limit;
    }
    parameters_ = std::move(parameters);
    statementText_ = sql + ";";
}

bool ISRecordIteratorC::hasNullTextIds(std::size_t index)
{
    nullTextIds_.resize(databases_.size(), -1);
    int& known = nullTextIds_[index];
    if (known < 0) {
        ISSqlParamList parameters;
        const std::string types = itemTypeCondition(parameters);
        const std::string sql = "SELECT 1 FROM " + databases_[index].databaseName + ".fs_main WHERE " +
                                (types.empty() ? "" : types + "AND ") + "fs_textid IS NULL LIMIT 1;";
        ISStatementC statement;
        known = helper().query(sql, parameters, statement) == kResultRow ? 1 : 0;
    }
    return known == 1;
}

const std::vector<std::int8_t>& ISRecordIteratorC::presentItemTypes(std::size_t index)
{
    presentTypes_.resize(databases_.size());
    presentTypesKnown_.resize(databases_.size(), false);
    std::vector<std::int8_t>& present = presentTypes_[index];
    if (!presentTypesKnown_[index]) {
        // One row telling for each type whether the index holds a row of it.
        ISSqlParamList parameters;
        std::string sql = "SELECT ";
        for (std::size_t i = 0; i < itemTypes_.size(); ++i) {
            sql += std::string(i == 0 ? "" : ", ") + "( SELECT 1 FROM " + databases_[index].databaseName +
                   ".fs_main WHERE fs_itemtype=? LIMIT 1 )";
            parameters.push_back(ISSqlParamT::integer(itemTypes_[i]));
        }
        ISStatementC statement;
        present.clear();
        const bool read = helper().query(sql + ";", parameters, statement) == kResultRow;
        for (std::size_t i = 0; i < itemTypes_.size(); ++i) {
            if (!read || statement.getText(static_cast<int>(i)) != nullptr) {
                present.push_back(itemTypes_[i]);
            }
        }
        presentTypesKnown_[index] = true;
    }
    return present;
}

ISRecordIteratorC::QueryShapeT ISRecordIteratorC::pageShape(std::size_t index)
{
    QueryShapeT shape;
    const bool severalTypes = itemTypesSet_ && itemTypes_.size() > 1;
    if (sortsByTextId()) {
        shape.patternFiltersOnly = textIdSet_ && textIdPattern_;
        shape.prefixRange = shape.patternFiltersOnly;
        shape.perItemType = severalTypes;
        return shape;
    }
    if (!textIdSet_) {
        shape.walkRecordIds = walksRecordIds(index);
        return shape;
    }
    if (!sortSet_) {
        return shape;
    }
    if (!textIdPattern_) {
        // The records of one text id come from its index in record-id order, type by type.
        shape.perItemType = severalTypes;
        return shape;
    }
    // A pattern in record-id order: its matches from the text id index, all of
    // them after the bound sorted for each page, cost about the matches; read
    // along the record ids, a page costs about a page of rows for each share
    // the matches have of the file. The sort wins while the matches number
    // less than the root of a page's worth of the file's rows, and only where
    // the pattern has a fixed start to give the range.
    std::string prefix;
    std::string above;
    patternRange(prefix, above);
    const std::int64_t matching = databases_[index].recordCount;
    if (!prefix.empty() && matching * matching < static_cast<std::int64_t>(kPageSize) * fileRows(index)) {
        shape.sortedFromTextIds = true;
        return shape;
    }
    shape.patternFiltersOnly = true;
    // One type walks its own record-id index; several walk the table's record ids.
    shape.walkRecordIds = !itemTypesSet_ || itemTypes_.size() != 1;
    return shape;
}

void ISRecordIteratorC::buildCountFromClause()
{
    parameters_.clear();
    const std::string& databaseName = databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName;
    if (itemTypesSet_ && !itemTypes_.empty()) {
        countFrom_ = "FROM " + databaseName + ".fs_count WHERE " + typeListCondition(itemTypes_, parameters_);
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
    // In text-id order each key's text id comes too: the next page starts from it. Written into the
    // text's own buffer, which keeps its room from page to page.
    statementText_.assign(withRecords ? "SELECT fs_recid, fs_itemtype, fs_flag1, fs_object"
                                      : "SELECT fs_recid, fs_itemtype");
    statementText_ += sortsByTextId() ? ", fs_textid " : " ";
    statementText_ += mainFrom_;
    if (offset >= 0) {
        char number[16];
        statementText_ += "LIMIT ";
        statementText_.append(number, std::to_chars(number, number + sizeof number, kPageSize).ptr);
        if (offset > 0) {
            statementText_ += " OFFSET ";
            statementText_.append(number, std::to_chars(number, number + sizeof number, offset).ptr);
        }
    }
    statementText_ += ';';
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
    keyCount_ = 0;
    // The slots stay for the next run's keys: a cursor run again for each id would otherwise make them anew each time.
    window_.clear();
    window_.start = 0;
    position_ = 0;
    keysKnown_ = false;
    seekAnchor_ = kNoAnchor;
}

// --- The window of keys ----------------------------------------------------------

void ISRecordIteratorC::putKey(std::size_t position, const FSRecordKeyT& key)
{
    // The slots grow as far as the positions held reach, up to kSlots, so that a cursor of a few keys makes
    // no more; every position held was put, so its slot exists.
    constexpr std::size_t kFirstSlots = 16;
    const std::size_t slot = position & (KeyWindowT::kSlots - 1);
    if (slot >= window_.slots.size()) {
        window_.slots.resize(
            std::min(KeyWindowT::kSlots, std::max({slot + 1, 2 * window_.slots.size(), kFirstSlots})));
    }
    if (position == window_.end() && window_.size != 0) {
        if (window_.size == KeyWindowT::kSlots) {
            ++window_.start;
            --window_.size;
        }
        ++window_.size;
    } else if (position + 1 == window_.start && window_.size != 0) {
        if (window_.size == KeyWindowT::kSlots) {
            --window_.size;
        }
        window_.start = position;
        ++window_.size;
    } else if (!window_.holds(position)) {
        window_.clear();
        window_.start = position;
        window_.size = 1;
    }
    window_.slot(position) = key;
    if (!window_.textIds.empty()) {
        auto& textIds = window_.textIds;
        textIds.erase(std::remove_if(textIds.begin(), textIds.end(),
                                     [&](const KeyWindowT::TextIdT& one) {
                                         return one.position == position || !window_.holds(one.position);
                                     }),
                      textIds.end());
    }
}

void ISRecordIteratorC::putKey(std::size_t position, HeldKeyT held)
{
    putKey(position, held.key);
    if (held.textIdKnown) {
        window_.textIds.push_back(KeyWindowT::TextIdT{position, held.textIdNull, std::move(held.textId)});
    }
}

void ISRecordIteratorC::trimWindow(std::size_t from, std::size_t to)
{
    if (window_.size > kWindowKeys) {
        // One key at a time, the side farther from the keys just loaded goes first (the front at a tie):
        // the larger side down to the other, then both sides in turn, the front first.
        const std::size_t before = from > window_.start ? from - window_.start : 0;
        const std::size_t after = window_.end() - 1 > to ? window_.end() - 1 - to : 0;
        const std::size_t excess = std::min(window_.size - kWindowKeys, before + after);
        std::size_t front = before >= after ? std::min(excess, before - after) : 0;
        std::size_t back = after > before ? std::min(excess, after - before) : 0;
        const std::size_t rest = excess - front - back;
        front += (rest + 1) / 2;
        back += rest / 2;
        window_.start += front;
        window_.size -= front + back;
    }
    auto& textIds = window_.textIds;
    if (!textIds.empty()) {
        textIds.erase(std::remove_if(textIds.begin(), textIds.end(),
                                     [&](const KeyWindowT::TextIdT& one) { return !window_.holds(one.position); }),
                      textIds.end());
    }
}

int ISRecordIteratorC::databaseAt(std::size_t position) const
{
    for (std::size_t d = 0; d < databases_.size(); ++d) {
        const auto first = static_cast<std::size_t>(databases_[d].firstIndex);
        if (position >= first && position - first < static_cast<std::size_t>(databases_[d].recordCount)) {
            return static_cast<int>(d);
        }
    }
    return -1;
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
    std::string sql = "SELECT fs_jobid, fs_dbname FROM main.fs_jobs";
    if (!conditions.empty()) {
        sql += " WHERE ";
        sql += conditions;
    }
    sql += ';';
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

std::int64_t ISRecordIteratorC::checkedStoredCount(std::int64_t storedCount, std::size_t index)
{
    const ISJobDatabaseT& database = databases_[index];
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
    fileRowCounts_.resize(databases_.size(), -1);
    fileRowCounts_[index] = std::max<std::int64_t>(0, highest);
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
    // Each type's counter, so that the types without records are known too.
    std::vector<std::int8_t> counted;
    count = 0;
    int result = helper().query("SELECT fs_itemtype, fs_cnt " + countFrom_, parameters_, statement);
    if (result != kResultRow && result != kResultOk) {
        return false;
    }
    for (; result == kResultRow; result = statement.step()) {
        const std::int64_t typeCount = statement.getInt64(1); // NULL reads as 0
        if (typeCount != 0) {
            count += typeCount;
            counted.push_back(static_cast<std::int8_t>(statement.getInt(0)));
        }
    }
    statement.release();
    count = checkedStoredCount(count, index);
    if (countedItemTypes_ != itemTypes_) {
        countedItemTypes_ = itemTypes_;
        storedCounts_.assign(databases_.size(), -1);
    }
    storedCounts_.resize(databases_.size(), -1);
    storedCounts_[index] = count;
    countedTypes_.resize(databases_.size());
    countedTypes_[index] = std::move(counted);
    return true;
}

std::int64_t ISRecordIteratorC::fileRows(std::size_t index)
{
    fileRowCounts_.resize(databases_.size(), -1);
    std::int64_t& rows = fileRowCounts_[index];
    if (rows < 0) {
        // Row ids are given out in ascending order, so the highest one is the
        // rows the file holds, or more after deletions: one step of the table,
        // where the counters of every type are many rows to add up.
        ISStatementC statement;
        rows = helper().query("SELECT MAX(fs_recid) FROM " + databases_[index].databaseName + ".fs_main;", {},
                              statement) == kResultRow
                   ? std::max<std::int64_t>(0, statement.getInt64(0))
                   : 0;
    }
    return rows;
}

bool ISRecordIteratorC::walksRecordIds(std::size_t index)
{
    if (itemTypes_.empty() || textIdSet_ || !sortSet_ || sortColumn_ != kSortByRecordId ||
        index >= databases_.size()) {
        return false;
    }
    const std::int64_t rows = fileRows(index);
    // A page sorted from the index costs about the matching rows after the
    // bound; a page walked by record id about a page of rows for each share
    // the matching rows have of the file. The walk wins once the matching
    // rows number more than the root of a page's worth of the file's rows.
    const std::int64_t matching = databases_[index].recordCount;
    if (itemTypes_.size() == 1) {
        // One type comes from its index in order, but each row through the
        // index entry and then a seek in the table, which costs more than
        // reading the rows of other types in between while the type is two
        // fifths of the file or more (a fixed-point job is nearly all fixed
        // points, a measurement job about half measurements).
        return matching * 5 >= rows * 2;
    }
    return matching * matching >= static_cast<std::int64_t>(kPageSize) * rows;
}

bool ISRecordIteratorC::countByFlag(std::size_t index, std::int64_t& count)
{
    std::int64_t stored = 0;
    if (!countStored(index, stored)) {
        return false;
    }
    // The records of the types whose flag is another value, NULL among them:
    // three short ranges of the flag index for each type that the counters
    // give records, instead of every matching row.
    const std::string& databaseName = databases_[index].databaseName;
    const std::vector<std::int8_t>& types = countedTypes_.at(index);
    std::int64_t others = 0;
    ISStatementC statement;
    if (!types.empty()) {
        ISSqlParamList parameters;
        std::string sql = "SELECT 0";
        const struct {
            const char* text;
            bool bound;
        } flagConditions[] = {{"fs_flag1<? ", true}, {"fs_flag1>? ", true}, {"fs_flag1 IS NULL ", false}};
        for (const auto& flagCondition : flagConditions) {
            sql += " + ( SELECT COUNT(fs_recid) FROM " + databaseName + ".fs_main WHERE " +
                   typeListCondition(types, parameters) + "AND " + flagCondition.text + ")";
            if (flagCondition.bound) {
                parameters.push_back(ISSqlParamT::integer(flagValue_));
            }
        }
        if (helper().query(sql + ";", parameters, statement) != kResultRow) {
            return false;
        }
        others = statement.getInt64(0);
        statement.release();
    }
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

bool ISRecordIteratorC::countDatabase(std::size_t index, std::int64_t& count, std::vector<HeldKeyT>& firstKeys)
{
    const ISJobDatabaseT& database = databases_[index];
    ISStatementC statement;
    if (!textIdSet_ && !flagSet_) {
        return countStored(index, count);
    }
    // Only the flag restricts types whose counters hold more than the first
    // query fetches: counted from the counters without reading rows.
    std::int64_t stored = 0;
    if (!textIdSet_ && itemTypesSet_ && !itemTypes_.empty()) {
        if (countStored(index, stored) && stored >= kWholeDatabaseLimit && countByFlag(index, count) &&
            count >= kWholeDatabaseLimit) {
            return true;
        }
        buildFromClause(); // the counters' queries took the parameters
    }
    // The matching rows up to the size fetched whole: fewer are the count and
    // every key at once; as many call for the count of them all. In text-id
    // order several types come a query for each, as the pages do: one query
    // over them all would sort every matching row.
    // The query for each type takes the parameters; the count after it needs those of the conditions again.
    const bool perItemType = sortsByTextId() && itemTypesSet_ && itemTypes_.size() > 1;
    ISSqlParamList countParameters;
    if (perItemType) {
        countParameters = parameters_;
        buildPerItemTypeSelect(PageBoundT{}, pageShape(index), 0, kWholeDatabaseLimit, false);
    } else {
        statementText_.assign(sortsByTextId() ? "SELECT fs_recid, fs_itemtype, fs_textid " : "SELECT fs_recid, fs_itemtype ");
        statementText_ += mainFrom_;
        statementText_ += "LIMIT ";
        statementText_ += std::to_string(kWholeDatabaseLimit);
        statementText_ += ';';
    }
    const int result = helper().query(statementText_, parameters_, statement);
    if (perItemType) {
        parameters_ = std::move(countParameters);
    }
    if (result != kResultRow && result != kResultOk) {
        return false;
    }
    for (int row = result; row == kResultRow; row = statement.step()) {
        firstKeys.push_back(heldKeyOfRow(statement, database.jobId, sortsByTextId() ? 2 : -1));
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

ISRecordIteratorC::HeldKeyT ISRecordIteratorC::heldKeyOfRow(const ISStatementC& statement, std::int32_t jobId,
                                                            int textIdColumn)
{
    HeldKeyT held;
    held.key = keyOfRow(statement, jobId);
    if (textIdColumn >= 0) {
        const char* text = statement.getText(textIdColumn);
        held.textIdKnown = true;
        held.textIdNull = text == nullptr;
        if (text != nullptr) {
            held.textId.assign(text, static_cast<std::size_t>(std::max(0, statement.getByteCount(textIdColumn))));
        }
    }
    return held;
}

bool ISRecordIteratorC::countRecords()
{
    const ISChangeStampT stamp = helper().changeStamp();
    const DatabaseConditionsT conditions = databaseConditions();
    const bool databasesLoaded =
        !databasesKnown_ || !(stamp == databasesStamp_) || !(conditions == knownDatabaseConditions_);
    if (databasesLoaded) {
        loadDatabases();
        databasesKnown_ = true;
        knownDatabaseConditions_ = conditions;
        databasesStamp_ = stamp;
        // Each is sized again where it is first asked for, each entry unknown.
        storedCounts_.clear();
        fileRowCounts_.clear();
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
    // What the pages learn of each database depends on its rows and the item types alone: a cursor run
    // again for each id keeps it.
    if (databasesLoaded || !keysKnown_ || keyConditions.itemTypes != knownKeyConditions_.itemTypes) {
        nullTextIds_.clear();
        presentTypes_.clear();
        presentTypesKnown_.clear();
    }
    clearRows();
    std::int64_t total = 0;
    for (std::size_t i = 0; i < databases_.size(); ++i) {
        currentDatabase_ = static_cast<std::int32_t>(i);
        ISJobDatabaseT& database = databases_[i];
        buildFromClause();
        manager().selectJobById(database.jobId);
        std::int64_t count = 0;
        std::vector<HeldKeyT> firstKeys;
        if (!countDatabase(i, count, firstKeys)) {
            return false;
        }
        if (count < 0) {
            count = 0;
        }
        // Positions are 32-bit.
        const std::int64_t room = std::numeric_limits<std::int32_t>::max() - total;
        if (count > room) {
            count = room;
        }
        database.firstIndex = static_cast<std::int32_t>(total);
        database.recordCount = static_cast<std::int32_t>(count);
        // The first keys that came with a count are held when they begin the positions.
        if (window_.size == 0 && total == 0) {
            const auto kept = std::min<std::size_t>(static_cast<std::size_t>(count), firstKeys.size());
            for (std::size_t k = 0; k < kept; ++k) {
                putKey(k, std::move(firstKeys[k]));
            }
        }
        total += count;
        keyCount_ = static_cast<std::size_t>(total);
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
    // A cursor restricted by a text id or a flag has its first keys from the count.
    return count() && (isLoadedAt(0) || loadPage(0));
}

bool ISRecordIteratorC::count()
{
    if (manager().isClosed()) {
        return false;
    }
    parameters_.clear();
    return countRecords();
}

bool ISRecordIteratorC::textIdOf(std::size_t position, bool& textIdNull, std::string& textId)
{
    for (const KeyWindowT::TextIdT& known : window_.textIds) {
        if (known.position == position) {
            textIdNull = known.null;
            textId = known.text;
            return true;
        }
    }
    ISStatementC statement;
    if (helper().query("SELECT fs_textid FROM " + databases_.at(static_cast<std::size_t>(currentDatabase_)).databaseName +
                           ".fs_main WHERE fs_recid=?;",
                       {ISSqlParamT::integer(keyAt(position).recordId())}, statement) != kResultRow) {
        return false;
    }
    const char* text = statement.getText(0);
    textIdNull = text == nullptr;
    textId = text != nullptr ? std::string(text, static_cast<std::size_t>(std::max(0, statement.getByteCount(0)))) : "";
    return true;
}

ISRecordIteratorC::PageBoundT ISRecordIteratorC::pageBound(std::int64_t position, bool backwards,
                                                          const ISJobDatabaseT& database)
{
    PageBoundT bound;
    if (!sortSet_ || (sortColumn_ != kSortByRecordId && sortColumn_ != kSortByTextId)) {
        return bound;
    }
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(database.firstIndex) +
                                                        database.recordCount,
                                                    static_cast<std::int64_t>(keyCount_));
    const auto boundBy = [&](std::int64_t at, PageBoundT::KindT kind) {
        const auto position = static_cast<std::size_t>(at);
        // A key whose row is gone gives no text id to start from: its page comes by its place.
        if (sortColumn_ == kSortByTextId && !textIdOf(position, bound.textIdNull, bound.textId)) {
            return false;
        }
        bound.kind = kind;
        bound.recordId = keyAt(position).recordId();
        return true;
    };
    if (!backwards) {
        if (position > database.firstIndex && isLoadedAt(static_cast<std::size_t>(position - 1))) {
            boundBy(position - 1, PageBoundT::kAfter);
        }
        return bound;
    }
    if (position + 1 == end) {
        bound.reversed = true;
    } else if (position + 1 < end && isLoadedAt(static_cast<std::size_t>(position + 1))) {
        bound.reversed = boundBy(position + 1, PageBoundT::kBefore);
    }
    return bound;
}

bool ISRecordIteratorC::loadPage(std::int32_t index)
{
    std::int64_t i = std::llabs(static_cast<long long>(index));
    if (i >= static_cast<std::int64_t>(keyCount_) || databases_.empty()) {
        return false;
    }
    const int holder = databaseAt(static_cast<std::size_t>(i));
    if (holder < 0) {
        return false;
    }
    currentDatabase_ = holder;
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
    // Rows are only stored inside this database's share of the positions, so a
    // counter that is too low cannot spill keys over another database's.
    const std::int64_t end = std::min<std::int64_t>(static_cast<std::int64_t>(database.firstIndex) +
                                                        database.recordCount,
                                                    static_cast<std::int64_t>(keyCount_));
    std::int32_t offset = 0;
    if (bound.kind != PageBoundT::kNone || bound.reversed) {
        offset = 0;
    } else if (i == 0 && database.recordCount < kWholeDatabaseLimit) {
        offset = -1;
    } else {
        offset = static_cast<std::int32_t>(i - database.firstIndex);
    }
    const QueryShapeT shape = pageShape(static_cast<std::size_t>(currentDatabase_));
    if (shape.perItemType) {
        buildPerItemTypeSelect(bound, shape, offset);
    } else {
        buildFromClause(bound, shape);
        buildSelect(offset, true);
    }
    ISStatementC statement;
    int result = helper().query(statementText_, parameters_, statement);
    if (result != kResultRow) {
        return i != database.firstIndex;
    }
    // The last page's records are filled again, their buffers reused.
    std::vector<FSStorageManagerC::ReadAheadRecordT> records = manager().recycleReadAhead();
    std::size_t used = 0;
    // The text ids of the keys at the ends of the page, where the next pages
    // start (the text id follows the record's columns).
    const std::int64_t limitRows = offset < 0 ? end - i : kPageSize;
    std::int64_t stored = 0;
    const bool textOrder = sortsByTextId();
    auto store = [&](std::int64_t position) {
        const FSRecordKeyT key = keyOfRow(statement, database.jobId);
        if (isLoadedKey(key)) {
            if (used == records.size()) {
                records.emplace_back();
            }
            FSStorageManagerC::ReadAheadRecordT& record = records[used++];
            record.keyWord = key.word;
            record.itemType = key.type;
            record.takeRow(statement, 2, 3);
        }
        if (textOrder && (stored == 0 || stored + 1 >= limitRows || position + 1 >= end || position <= i)) {
            putKey(static_cast<std::size_t>(position), heldKeyOfRow(statement, database.jobId, 4));
        } else if (!window_.extend(static_cast<std::size_t>(position), key)) {
            putKey(static_cast<std::size_t>(position), key);
        }
        ++stored;
        result = statement.step();
    };
    // One loop for both directions, so that the row's work is written in place rather than called for each row.
    const std::int64_t step = bound.reversed ? -1 : 1;
    std::int64_t position = bound.reversed ? pageEnd : i;
    for (; result == kResultRow && (bound.reversed ? position >= i : position < end); position += step) {
        store(position);
    }
    const std::int64_t first = bound.reversed ? position + 1 : i;
    const std::int64_t last = bound.reversed ? pageEnd : position - 1;
    if (last >= first) {
        trimWindow(static_cast<std::size_t>(first), static_cast<std::size_t>(last));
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
    if (position >= keyCount_) {
        return false;
    }
    if (!isLoadedAt(position)) {
        const auto index = static_cast<std::int32_t>(position);
        loadPage(pageEndsHere ? -index : index);
    }
    return isLoadedAt(position);
}

bool ISRecordIteratorC::first(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || keyCount_ == 0) {
        return false;
    }
    position_ = 0;
    if (!loadIfPlaceholder(position_, false)) {
        return false;
    }
    key = keyAt(position_);
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::next(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || position_ >= keyCount_) {
        return false;
    }
    ++position_;
    if (position_ >= keyCount_ || !loadIfPlaceholder(position_, false)) {
        return false;
    }
    key = keyAt(position_);
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::prev(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || position_ == 0 || keyCount_ == 0) {
        return false;
    }
    // The steps keep the position at most one past the last key; the clamp is for the shipped build.
    STATION_CHECK(position_ <= keyCount_);
    if (position_ > keyCount_) {
        position_ = keyCount_;
    }
    --position_;
    if (!loadIfPlaceholder(position_, true)) {
        return false;
    }
    key = keyAt(position_);
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::last(FSRecordKeyT& key)
{
    if (rowCount_ < 1 || keyCount_ == 0) {
        return false;
    }
    position_ = keyCount_ - 1;
    if (!loadIfPlaceholder(position_, true)) {
        return false;
    }
    key = keyAt(position_);
    STATION_CHECK(isLoadedKey(key));
    return true;
}

bool ISRecordIteratorC::current(FSRecordKeyT& key)
{
    if (position_ >= keyCount_ || !isLoadedAt(position_)) {
        return false;
    }
    key = keyAt(position_);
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
    const std::size_t size = keyCount_;
    if (seekAnchor_ >= size || !isLoadedAt(seekAnchor_)) {
        return false;
    }
    // Loaded keys stand at their places, so the run of them from the anchor
    // towards the wanted record tells how many lie before it; a run that ends
    // in placeholders leaves the rows between its last key and the wanted
    // record to be counted.
    std::size_t at = seekAnchor_;
    std::int64_t gap = 0;
    if (keyAt(at).recordId() < recordId) {
        for (int walked = 0; at + 1 < size && isLoadedAt(at + 1) && keyAt(at + 1).recordId() < recordId;
             ++walked, ++at) {
            if (walked == kNearRows) {
                return false;
            }
        }
        if (at + 1 < size && !isLoadedAt(at + 1) &&
            (!countBetween(keyAt(at).recordId(), recordId, kNearRows, gap) || gap >= kNearRows)) {
            return false;
        }
        before = static_cast<std::int64_t>(at) + 1 + gap;
        return before <= static_cast<std::int64_t>(size);
    }
    for (int walked = 0; at > 0 && isLoadedAt(at - 1) && keyAt(at - 1).recordId() >= recordId; ++walked, --at) {
        if (walked == kNearRows) {
            return false;
        }
    }
    if (at > 0 && !isLoadedAt(at - 1) &&
        (!countBetween(recordId - 1, keyAt(at).recordId(), kNearRows, gap) || gap >= kNearRows)) {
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
    // it; the keys from the end stand where the last page puts them. The end
    // whose page is held, where the cursor stands, is asked first.
    const auto size = static_cast<std::int64_t>(keyCount_);
    const auto nearStart = [&](bool& near) {
        std::int64_t counted = 0;
        if (!countBetween(0, recordId, kNearRows, counted)) {
            return false;
        }
        near = counted < kNearRows;
        before = counted;
        return true;
    };
    const auto nearEnd = [&](bool& near) {
        std::int64_t counted = 0;
        if (!countBetween(recordId - 1, FSRecordKeyT::kRecordIdMask + 1, kNearRows, counted)) {
            return false;
        }
        near = counted < kNearRows && counted <= size;
        before = size - counted;
        return true;
    };
    const bool endFirst = window_.size != 0 && window_.end() == keyCount_ && window_.start != 0;
    bool near = false;
    if (!(endFirst ? nearEnd(near) : nearStart(near))) {
        return false;
    }
    if (near) {
        return true;
    }
    if (!(endFirst ? nearStart(near) : nearEnd(near))) {
        return false;
    }
    if (near) {
        return true;
    }
    return countBetween(0, recordId, 0, before);
}

bool ISRecordIteratorC::seekByRecordId(const FSRecordKeyT& key, bool ordered, bool& found)
{
    if (!sortSet_ || sortColumn_ != kSortByRecordId || sortDirection_ != kAscending || databases_.size() != 1 ||
        keyCount_ == 0 || key.word < 0) {
        return false;
    }
    const ISJobDatabaseT database = databases_.front();
    if (key.jobId() != database.jobId || database.recordCount != static_cast<std::int32_t>(keyCount_)) {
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
    const std::int64_t size = static_cast<std::int64_t>(keyCount_);
    found = false;
    if (!ordered) {
        // The wanted key, when it matches, comes right after the keys before it.
        if (before < size && !isLoadedAt(static_cast<std::size_t>(before))) {
            loadRows(database, before, before, recordIdBound(PageBoundT::kAfter, recordId - 1, false));
        }
        found = before < size && isLoadedAt(static_cast<std::size_t>(before)) &&
                keyAt(static_cast<std::size_t>(before)).word == key.word;
        position_ = found ? static_cast<std::size_t>(before) : keyCount_;
    } else if (before == 0) {
        position_ = 0;
        found = loadIfPlaceholder(0, false);
    } else if (before >= size) {
        position_ = keyCount_ - 1;
        found = loadIfPlaceholder(position_, true);
    } else {
        position_ = static_cast<std::size_t>(before - 1);
        if (isLoadedAt(position_)) {
            found = true;
        } else if (position_ > 0 && isLoadedAt(position_ - 1)) {
            // Just past the loaded keys, as when the searches go forwards: the page after them.
            loadRows(database, before - 1, before - 1,
                     recordIdBound(PageBoundT::kAfter, keyAt(position_ - 1).recordId(), false));
        } else {
            loadRows(database, std::max<std::int64_t>(0, before - kPageSize), before - 1,
                     recordIdBound(PageBoundT::kBefore, recordId, true));
        }
        found = isLoadedAt(position_);
    }
    if (!found) {
        position_ = keyCount_;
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
    while (position_ < keyCount_ && !found) {
        if (!loadIfPlaceholder(position_, false)) {
            position_ = keyCount_;
            return false;
        }
        examined = true;
        const std::int32_t word = keyAt(position_).word;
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
        position_ = keyCount_ - 1; // every key lies below the wanted one
        return true;
    }
    return found;
}

} // namespace IndexedStorage
