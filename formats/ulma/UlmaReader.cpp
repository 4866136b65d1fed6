/*
 * Turns nested text blocks into records and passes them to a handler callback. nextLine delivers
 * trimmed, classified lines; a keyword block gathers its lines into one record handed over at the
 * END line, a table block makes a record of each valid data line, and convert checks the fields of
 * both. parseUlmaStream reads the whole input in one call, parseUlmaFileStep a piece per call.
 * Both work on the static reader record, where units, offsets and delimiters from one block apply
 * to later ones. The line source has to be set up first, and resetUlmaReader has to precede a
 * stepwise read.
 */
#include "formats/ulma/UlmaReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appsvc/StorageTransactionC.h"
#include "formats/ulma/UlmaLineSource.h"
#include "shell/TeskWrappers.h"

namespace {

using namespace ulma;

constexpr char kCommentChar = ';';
constexpr std::size_t kRawTextCapacity = 41;

// Error and warning codes.
constexpr int kTooLong = 2001;
constexpr int kNoParenthesis = 2010;
constexpr int kTooManyColumns = 2011;
constexpr int kInputEndsInBlock = 2012;
constexpr int kValueNotAllowed = 2050;
constexpr int kNoDelimiter = 2051;
constexpr int kMisplacedBlock = 2104;
constexpr int kWrongEnd = 2150;
// Also counted for lines that are too long, quotes left open, column lists without a name and text
// before the first block.
constexpr int kNoConversion = 2500;
constexpr int kLinesIgnored = 7000;
constexpr int kUnknownKeyword = 7010;
constexpr int kUnknownBlock = 7011;
constexpr int kUnknownColumn = 7012;
constexpr int kUnknownValueWord = 7014;

// How a block ended.
enum class BlockEnd { kClosed, kInputEnded, kRefused };

// convert fills the members that suit the column type and leaves the others at their defaults; an
// empty field is just marked missing.
struct FieldT {
    bool missing = true;
    bool quoted = false;
    long long integer = 0;
    double number = 0.0;
    int keyword = 0;
    char character = 0;
    DateT date;
    std::string text;
};

struct ColumnT {
    KeywordT entry;
    FieldT value;
};

struct LineT {
    char text[kUlmaLineChars + 1] = {};
    int section = section::kUnknown; // of the first word
    int endTarget = section::kUnknown; // of an END line
    // An END line with an unknown name is neither isEnd nor isBlock, so inside a block it is
    // handled like an ordinary line.
    bool isEnd() const { return section == section::kEnd && endTarget != section::kUnknown; }
    bool isBlock() const { return section != section::kUnknown && section != section::kEnd; }
};

struct ReaderStateT {
    // The defaults hold until a header block changes them; parseUlmaStream starts from them again,
    // parseUlmaFileStep does not.
    char separator = ',';
    char terminator = ';';
    UlmaUnitsT units;
    double userFactors[3] = {1.0, 1.0, 1.0};
    UlmaOffsetsT offsets;
    int lineNumber = 0;
    int errors = 0;
    int warnings = 0;
    // Set just while readFields fetches a continuation line, so that a line starting with ";" is
    // taken as the end of the record and not dropped as a comment.
    bool continuing = false;
    std::vector<ColumnT> columns;
    UlmaRecordHandlerT handler = nullptr;
    // There is one slot: a line given back has to be read before another one is given back.
    bool pending = false;
    LineT pendingLine;
    // The code list read step by step from a file.
    bool inCodelist = false;
    int codelistKeywords = 0;
    UlmaIdListT codelistIds;
    UlmaCodelistT codelist;
};

ReaderStateT reader;

void countError(int code)
{
    ++reader.errors;
    teskDbgLogPrintf("ulma", "read", "Error in Line: %d,  Error: %d\n", reader.lineNumber, code);
}

void countWarning(int code, const char* text)
{
    ++reader.warnings;
    teskDbgLogPrintf("ulma", "read", "Warning in Line: %d,  Warning: %d   Text: %s\n", reader.lineNumber, code,
                     text != nullptr ? text : "");
}

// Zero is left out so that loops stop at the terminator, and bytes above 127 count as text whether
// char is signed or not.
bool isSkipped(char c) { return c >= 1 && c <= 32; }

const char* skipLeading(const char* text)
{
    while (isSkipped(*text)) {
        ++text;
    }
    return text;
}

// "POINTS (A" and "POINTS(A" both give 6, as a blank, "(" or ";" ends the word.
std::size_t wordLength(const char* text)
{
    std::size_t n = 0;
    while (text[n] != '\0' && !isSkipped(text[n]) && text[n] != '(' && text[n] != kCommentChar) {
        ++n;
    }
    return n;
}

void classify(LineT& line)
{
    const std::size_t length = wordLength(line.text);
    line.section = sectionOf(line.text, length);
    line.endTarget = section::kUnknown;
    if (line.section == section::kEnd) {
        const char* name = skipLeading(line.text + length);
        line.endTarget = sectionOf(name, wordLength(name));
    }
}

// The first character from text on that is one of the stops, outside double
// quotes (with their backslash escapes) and single quotes; the terminator when
// none is. open tells whether a quote was left open.
const char* findOutsideQuotes(const char* text, const char* stops, bool& open)
{
    bool inDouble = false;
    bool inSingle = false;
    const char* c = text;
    for (; *c != '\0'; ++c) {
        if (inDouble) {
            // An escaped quote does not close the text; the test of c[1] keeps a trailing
            // backslash from stepping over the terminator.
            if (*c == '\\' && c[1] != '\0') {
                ++c;
            } else if (*c == '"') {
                inDouble = false;
            }
        } else if (inSingle) {
            // Single quotes know no escapes. A quoted comma passes as one field even when the
            // comma is the separator.
            inSingle = *c != '\'';
        } else if (*c == '"') {
            inDouble = true;
        } else if (*c == '\'') {
            inSingle = true;
        } else if (std::strchr(stops, *c) != nullptr) {
            break;
        }
    }
    open = inDouble || inSingle;
    return c;
}

// Ends the line after the first ";" outside quotes.
void cutComment(char* text)
{
    bool open = false;
    char* end = const_cast<char*>(findOutsideQuotes(text, ";", open));
    if (*end == kCommentChar) {
        // The ";" itself stays, as it is also the default terminator of a data line: "1,2; note"
        // becomes "1,2;".
        end[1] = '\0';
    }
}

// The next line that holds something; false at the end of the input.
bool nextLine(LineT& line)
{
    // A line given back was counted and classified when it was first read, so lineNumber stays.
    if (reader.pending) {
        reader.pending = false;
        line = reader.pendingLine;
        return true;
    }
    char raw[kUlmaLineChars + 1];
    for (;;) {
        if (readUlmaLine(raw, sizeof raw) == nullptr) {
            return false;
        }
        ++reader.lineNumber;
        if (ulmaLineWasTooLong()) {
            countError(kNoConversion);
            continue;
        }
        const char* text = skipLeading(raw);
        if (*text == kCommentChar && !reader.continuing) {
            continue;
        }
        // raw and line.text have the same size, so what is left of raw fits with its terminator.
        std::memmove(line.text, text, std::strlen(text) + 1);
        cutComment(line.text);
        if (line.text[0] == '\0') {
            continue;
        }
        classify(line);
        return true;
    }
}

void pushBack(const LineT& line)
{
    reader.pendingLine = line;
    reader.pending = true;
}

// Skips lines up to the next block line that is not an END line or up to the
// END line of the enclosing block, which are read again. False when the input
// ended while skipping: then nothing is counted.
bool skipLines(int enclosing, int error)
{
    const int first = reader.lineNumber;
    int last = first;
    LineT line;
    for (;;) {
        if (!nextLine(line)) {
            return false;
        }
        if (line.isBlock() || (line.isEnd() && line.endTarget == enclosing)) {
            // The line is given back so that the caller's loop handles it as a block or END line
            // in its own right.
            pushBack(line);
            break;
        }
        last = reader.lineNumber;
    }
    if (error != 0) {
        // Logged with the number of the line that stopped the skip, as lineNumber has moved on;
        // the warning below holds the range.
        countError(error);
    }
    char text[64];
    if (last == first) {
        std::snprintf(text, sizeof text, "line %d will be ignored", first);
    } else {
        std::snprintf(text, sizeof text, "lines %d - %d will be ignored", first, last);
    }
    countWarning(kLinesIgnored, text);
    return true;
}

// Skips every line up to the END line of the block; false at the end of the input.
bool skipToEnd(int block)
{
    LineT line;
    // Other blocks opened on the way are skipped with the rest, and no warning is counted for
    // them.
    while (nextLine(line)) {
        if (line.isEnd() && line.endTarget == block) {
            return true;
        }
    }
    return false;
}

// Called by the block that meets the end; enclosing blocks just pass kInputEnded on, so the error
// is counted once however deep the nesting.
BlockEnd endOfInput(int block)
{
    char text[48];
    std::snprintf(text, sizeof text, "%s", sectionName(block));
    countError(kInputEndsInBlock);
    teskDbgLogPrintf("ulma", "read", "input ends inside %s\n", text);
    return BlockEnd::kInputEnded;
}

// --- Field conversion -------------------------------------------------------------

// A leading "-" set apart from its digits by blanks is joined to them.
std::string joinedSign(const std::string& text)
{
    // "-  5" becomes "-5", since strtoll and strtod take no blanks between the sign and the
    // digits.
    if (text.empty() || text[0] != '-') {
        return text;
    }
    std::size_t digits = 1;
    while (digits < text.size() && isSkipped(text[digits])) {
        ++digits;
    }
    return "-" + text.substr(digits);
}

// Accepts the text only if all of it is a decimal integer from low to high; on failure value keeps
// what it had. A leading "+" passes even without allowSign.
bool wholeInteger(const std::string& text, bool allowSign, long long low, long long high, long long& value)
{
    if (text.empty() || (!allowSign && text[0] == '-')) {
        return false;
    }
    // strtoll sets errno on overflow but does not clear it, so an old value would look like a
    // failure.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    value = parsed;
    return true;
}

bool wholeNumber(const std::string& text, double& value)
{
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // Also rejects "nan", "inf" and numbers too large for a double, which strtod returns as
    // infinity.
    if (end == text.c_str() || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

// A quoted text; false without the closing quote or with text after it.
bool quotedText(const std::string& text, std::string& out)
{
    if (text.empty() || text[0] != '"') {
        return false;
    }
    out.clear();
    std::size_t i = 1;
    for (; i < text.size() && text[i] != '"'; ++i) {
        // The backslash goes and the next character stays, whatever it is, so an escaped quote
        // becomes a plain one.
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
        }
        out += text[i];
    }
    if (i >= text.size()) {
        return false;
    }
    for (++i; i < text.size(); ++i) {
        if (!isSkipped(text[i])) {
            return false;
        }
    }
    return true;
}

// Converts a field; false when the line is to be dropped (counted here).
bool convert(const KeywordT& entry, const std::string& raw, FieldT& field)
{
    field = FieldT{};
    // An empty field is valid for every type and stays marked missing.
    if (raw.empty()) {
        return true;
    }
    field.missing = false;
    long long integer = 0;
    bool ok = true;
    switch (entry.type) {
    case kCharacter:
        ok = raw.size() == 3 && raw[0] == '\'' && raw[2] == '\'';
        field.character = ok ? raw[1] : 0;
        break;
    case kByte:
        // The upper limit is checked in a second step, so that 256 is counted as too long and "x"
        // as no conversion.
        ok = wholeInteger(raw, false, 0, LLONG_MAX, integer);
        if (ok && integer > 255) {
            countError(kTooLong);
            return false;
        }
        field.integer = integer;
        break;
    case kShort:
        ok = wholeInteger(raw, false, 0, INT16_MAX, field.integer);
        break;
    case kLong:
        ok = wholeInteger(joinedSign(raw), true, INT32_MIN, INT32_MAX, field.integer);
        break;
    case kUnsignedLong:
        ok = wholeInteger(raw, false, 0, UINT32_MAX, field.integer);
        break;
    case kFloat:
    case kDouble:
        ok = wholeNumber(joinedSign(raw), field.number);
        break;
    case kBits: {
        std::string digits;
        for (char c : raw) {
            if (c == '0' || c == '1') {
                digits += c;
            } else if (!isSkipped(c)) {
                ok = false;
            }
        }
        // Blanks may group the digits: "0000 0101" has 8 of them and gives 5. A count other than 8
        // or 16 is rejected.
        ok = ok && (digits.size() == 8 || digits.size() == 16);
        for (char c : digits) {
            field.integer = field.integer * 2 + (c - '0');
        }
        break;
    }
    case kDate: ok = parseDate(raw.c_str(), reader.units.date, field.date); break;
    case kQuotedText:
        ok = quotedText(raw, field.text);
        field.quoted = true;
        break;
    case kTextOrNumber:
        if (raw[0] == '"') {
            ok = quotedText(raw, field.text);
            field.quoted = true;
        } else {
            ok = wholeNumber(joinedSign(raw), field.number);
            // The text keeps the number as it was written: "- 5" gives the number -5 and the text
            // "- 5".
            field.text = raw;
        }
        break;
    case kKeyword: {
        field.keyword = valueOf(raw.c_str(), raw.size());
        // UNKNOWN is a valid word in its own right; another word with that result costs a warning
        // only, and the field is kept.
        if (field.keyword == value::kUnknownValue && raw != "UNKNOWN") {
            countWarning(kUnknownValueWord, raw.c_str());
        }
        break;
    }
    case kRawText: field.text = raw.substr(0, kRawTextCapacity - 1); break;
    }
    if (!ok) {
        countError(kNoConversion);
        return false;
    }
    // Quoted text that is too long is counted but kept, cut to fit: a capacity of 17 leaves 16
    // characters. A capacity of 0 sets no limit.
    if ((entry.type == kQuotedText || (entry.type == kTextOrNumber && field.quoted)) && entry.capacity > 0 &&
        field.text.size() > entry.capacity - 1) {
        countError(kTooLong);
        field.text.resize(entry.capacity - 1);
    }
    return true;
}

template <std::size_t N>
void copyText(char (&target)[N], const std::string& text)
{
    std::snprintf(target, N, "%s", text.c_str());
}

bool isOneOf(int value, std::initializer_list<int> allowed)
{
    for (int a : allowed) {
        if (a == value) {
            return true;
        }
    }
    return false;
}

// A present keyword field whose value the column does not allow is error 2050.
int allowedKeyword(const FieldT& field, std::initializer_list<int> allowed)
{
    if (field.missing) {
        return 0;
    }
    if (!isOneOf(field.keyword, allowed)) {
        countError(kValueNotAllowed);
    }
    // The keyword is returned even after the error, so the record is still handed on with it.
    return field.keyword;
}

double metresOf(double value) { return toMetres(value, reader.units.distance, reader.userFactors[0]); }

// Once the list is full, further ids are dropped. The end mark is written each time, so ids needs
// one slot more than kUlmaMaxColumns.
void addId(UlmaIdListT& list, std::int16_t id)
{
    if (list.count < kUlmaMaxColumns) {
        list.ids[list.count++] = id;
    }
    list.ids[list.count] = kIdListEnd;
}

// --- Keyword blocks ---------------------------------------------------------------

struct KeywordRecordsT {
    UlmaHeaderT header;
    UlmaUnitsT units;
    UlmaOffsetsT offsets;
    UlmaProjectT project;
    UlmaCodelistT codelist;
};

BlockEnd readTableBlock(int block, const LineT& opener);

bool isSubBlock(int block, int sub)
{
    switch (block) {
    case section::kHeader: return sub == section::kUnits || sub == section::kOffsets || sub == section::kProject;
    case section::kCodelist: return sub == section::kCodes || sub == section::kAttributes;
    default: return false;
    }
}

// Reads one keyword line of the block into its record.
void readKeywordLine(int block, const char* text, UlmaIdListT& ids, KeywordRecordsT& records)
{
    // Splits the line into keyword and value, converts the value by the keyword's type and stores
    // it in the record and, where later lines depend on it, in the reader as well.
    const std::size_t length = wordLength(text);
    const KeywordTableT table = keywordTable(block);
    const KeywordT* entry = findKeyword(table, text, length);
    if (entry == nullptr) {
        countWarning(kUnknownKeyword, std::string(text, length).c_str());
        return;
    }
    // cutComment leaves the ";" at the end of the line, so it and the blanks before it have to go
    // before the value is converted.
    std::string rest = skipLeading(text + length);
    if (!rest.empty() && rest.back() == kCommentChar) {
        rest.pop_back();
    }
    while (!rest.empty() && static_cast<unsigned char>(rest.back()) <= 32) {
        rest.pop_back();
    }
    // A keyword value is one word, apart from the factor of a USER unit.
    std::string extra;
    // "USER 0.3" is split into the word USER and the extra text 0.3.
    if (entry->type == kKeyword) {
        const std::size_t end = wordLength(rest.c_str());
        extra = skipLeading(rest.c_str() + end);
        rest.resize(end);
    }
    FieldT field;
    if (!convert(*entry, rest, field)) {
        return;
    }
    // The id is listed before the checks below, so a value refused there still leaves its id in
    // the list.
    addId(ids, entry->id);
    if (entry->type == kKeyword && !extra.empty() &&
        !(entry->id == 15 && isOneOf(field.keyword, {value::kUser, value::kUserDistance, value::kUserOther}))) {
        countError(kNoConversion);
        return;
    }
    switch (block) {
    case section::kHeader:
        if (entry->id == 2) {
            copyText(records.header.system, field.text);
        } else if (entry->id == 3 && field.character != 0) {
            // Holds for the column lists and data lines read from here on; an empty value leaves
            // the old character in force.
            reader.separator = field.character;
        } else if (entry->id == 4 && field.character != 0) {
            // This changes how data lines end, not where comments start: cutComment goes on
            // looking for ";".
            reader.terminator = field.character;
        }
        break;
    case section::kUnits:
        if (entry->id == 15) {
            if (!isOneOf(field.keyword, {value::kUnknownValue, value::kMetre, value::kIntFeet, value::kUsSurveyFeet,
                                         value::kLinks, value::kUser, value::kUserDistance, value::kUserOther})) {
                countError(kValueNotAllowed);
                return;
            }
            int unit = field.keyword;
            if (isOneOf(unit, {value::kUser, value::kUserDistance, value::kUserOther})) {
                double factor = 0.0;
                if (!wholeNumber(extra, factor) || factor == 0.0) {
                    return; // without a valid factor the line changes nothing
                }
                reader.userFactors[0] = factor;
                unit = value::kUserDistance;
            }
            // The reader's copy converts later values, the record's copy goes to the handler.
            reader.units.distance = unit;
            records.units.distance = unit;
        } else {
            if (!isOneOf(field.keyword, {value::kUnknownValue, value::kMjd, value::kDmy, value::kMdy, value::kYmd})) {
                countError(kValueNotAllowed);
                return;
            }
            const int form = field.keyword == value::kUnknownValue ? value::kDmy : field.keyword;
            reader.units.date = form;
            records.units.date = form;
        }
        break;
    case section::kOffsets: {
        // Converted with the units in force at this line, so a units block has to come before the
        // offsets it applies to; a later change of units does not rescale them. An empty value is
        // converted as 0.
        const double metres = metresOf(field.number);
        // The ids are those of the coordinate columns in handPoint, which adds these values.
        double& target = entry->id == 45 ? reader.offsets.east
                         : entry->id == 46 ? reader.offsets.north
                                           : reader.offsets.elevation;
        target = metres;
        records.offsets = reader.offsets;
        break;
    }
    case section::kProject:
        if (entry->id == 5) {
            copyText(records.project.name, field.text);
        }
        break;
    case section::kCodelist:
        if (entry->id == 20) {
            copyText(records.codelist.name, field.text);
        } else if (entry->id == 8) {
            copyText(records.codelist.author, field.text);
        } else if (entry->id == 204) {
            records.codelist.templateId = static_cast<std::int16_t>(field.integer);
        }
        break;
    default: break;
    }
}

int idsKindOf(int block)
{
    switch (block) {
    case section::kHeader: return ulma_kind::kHeaderIds;
    case section::kUnits: return ulma_kind::kUnitsIds;
    case section::kOffsets: return ulma_kind::kOffsetsIds;
    case section::kProject: return ulma_kind::kProjectIds;
    default: return ulma_kind::kCodelistIds;
    }
}

bool handOver(int kind, const void* record)
{
    // Without a handler, records are accepted and dropped; with one, a result other than 0 is a
    // refusal.
    return reader.handler == nullptr || reader.handler(kind, record) == 0;
}

// Hands the ids and the record of a closed keyword block to the handler.
bool handKeywordBlock(int block, const UlmaIdListT& ids, const KeywordRecordsT& records)
{
    // The ids go first, and a refusal of them keeps the record from being handed over.
    if (!handOver(idsKindOf(block), &ids)) {
        return false;
    }
    switch (block) {
    case section::kHeader: return handOver(ulma_kind::kHeader, &records.header);
    case section::kUnits: return handOver(ulma_kind::kUnits, &records.units);
    case section::kOffsets: return handOver(ulma_kind::kOffsets, &records.offsets);
    case section::kProject: return handOver(ulma_kind::kProject, &records.project);
    default: return handOver(ulma_kind::kCodelist, &records.codelist);
    }
}

BlockEnd readKeywordBlock(int block)
{
    UlmaIdListT ids;
    ids.ids[0] = kIdListEnd;
    KeywordRecordsT records;
    // A units block that sets just the distance still reports the date form in force, and the
    // other way round.
    records.units = reader.units;
    // Counts the keyword lines tried, valid or not; a block without such a line hands over
    // nothing.
    int met = 0;
    LineT line;
    for (;;) {
        if (!nextLine(line)) {
            return endOfInput(block);
        }
        if (line.isEnd()) {
            if (line.endTarget == block) {
                break;
            }
            countError(kWrongEnd);
            continue;
        }
        if (line.isBlock()) {
            BlockEnd end = BlockEnd::kClosed;
            if (isSubBlock(block, line.section)) {
                end = line.section == section::kCodes || line.section == section::kAttributes
                          ? readTableBlock(line.section, line)
                          : readKeywordBlock(line.section);
            } else if (!skipLines(block, kMisplacedBlock)) {
                return endOfInput(block);
            }
            if (end != BlockEnd::kClosed) {
                return end;
            }
            continue;
        }
        ++met;
        readKeywordLine(block, line.text, ids, records);
    }
    // Inner blocks have been handed over by now, so the handler gets the units before the header
    // that encloses them.
    if (met > 0 && !handKeywordBlock(block, ids, records)) {
        return BlockEnd::kRefused;
    }
    return BlockEnd::kClosed;
}

// --- Table blocks -----------------------------------------------------------------

// Reads the column list of the opening line and the lines it continues on;
// 0 or the error that makes the block be skipped.
int readColumns(int block, const LineT& opener, bool& inputEnded)
{
    inputEnded = false;
    reader.columns.clear();
    // The "(" has to be on the opening line itself; only the names may go on below it.
    const char* open = std::strchr(opener.text, '(');
    if (open == nullptr) {
        return kNoParenthesis;
    }
    std::string names = open + 1;
    while (names.find(')') == std::string::npos) {
        LineT more;
        if (!nextLine(more)) {
            inputEnded = true;
            return kInputEndsInBlock;
        }
        // The end of a line separates names too: with a comma as separator, "(A," and "B)" join to
        // "A,,B)", and the empty name between is passed over.
        names += reader.separator;
        names += more.text;
    }
    names.resize(names.find(')'));
    const KeywordTableT table = keywordTable(block);
    std::size_t start = 0;
    bool any = false;
    for (;;) {
        const std::size_t end = names.find(reader.separator, start);
        std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        name = skipLeading(name.c_str());
        while (!name.empty() && static_cast<unsigned char>(name.back()) <= 32) {
            name.pop_back();
        }
        if (!name.empty()) {
            any = true;
            if (reader.columns.size() >= kUlmaMaxColumns) {
                return kTooManyColumns;
            }
            const KeywordT* entry = findKeyword(table, name.c_str(), name.size());
            ColumnT column;
            if (entry != nullptr) {
                column.entry = *entry;
            } else {
                countWarning(kUnknownColumn, name.c_str());
                // An unknown column keeps its place under id 0, so that the fields after it still
                // go to their own columns.
                column.entry = KeywordT{0, "", kRawText, kRawTextCapacity};
            }
            reader.columns.push_back(column);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return any ? 0 : kNoConversion;
}

// Splits the data line (and the lines it continues on) into the column
// fields; false when the line is dropped or the input ended (inputEnded).
bool readFields(const LineT& first, bool& inputEnded)
{
    inputEnded = false;
    // A copy, because continuation lines are read into it while c points into its text.
    LineT line = first;
    const char* c = line.text;
    for (std::size_t column = 0; column < reader.columns.size(); ++column) {
        c = skipLeading(c);
        // The first column cannot be blank here, as nextLine passes over empty lines. With three
        // columns, "1,2," followed by "3;" makes one record.
        if (*c == '\0' && column > 0) {
            // The line ended right after a separator: the fields go on in the next line.
            reader.continuing = true;
            const bool more = nextLine(line);
            // Cleared at once, at the end of the input too, so that comment lines between records
            // are dropped again.
            reader.continuing = false;
            if (!more) {
                inputEnded = true;
                return false;
            }
            c = skipLeading(line.text);
        }
        const char* start = c;
        const char stops[3] = {reader.separator, reader.terminator, '\0'};
        bool open = false;
        c = findOutsideQuotes(start, stops, open);
        if (open) {
            countError(kNoConversion);
            return false;
        }
        std::string raw(start, static_cast<std::size_t>(c - start));
        while (!raw.empty() && static_cast<unsigned char>(raw.back()) <= 32) {
            raw.pop_back();
        }
        if (!convert(reader.columns[column].entry, raw, reader.columns[column].value)) {
            return false;
        }
        // With two columns "1,2;" is complete, "1,2" lacks its terminator and "1,2,3;" has a field
        // too many; the last two are counted as 2051.
        if (*c == '\0' || (*c == reader.separator && column + 1 == reader.columns.size())) {
            countError(kNoDelimiter);
            return false;
        }
        if (*c == reader.terminator) {
            // A line may end early: with three columns "1;" leaves two of them missing. They are
            // cleared so as not to repeat the values of the previous line.
            for (std::size_t rest = column + 1; rest < reader.columns.size(); ++rest) {
                reader.columns[rest].value = FieldT{};
            }
            return true;
        }
        ++c;
    }
    return true;
}

const FieldT* columnValue(std::int16_t id)
{
    // Of two columns with the same id the first is used; null means that the opening line did not
    // list the id as a known column.
    for (const ColumnT& column : reader.columns) {
        if (column.entry.id == id && column.entry.type != kRawText) {
            return &column.value;
        }
    }
    return nullptr;
}

template <std::size_t N>
void textOf(std::int16_t id, char (&target)[N])
{
    // An absent column and an empty field both leave the target as it was, so the record's own
    // default stands.
    const FieldT* field = columnValue(id);
    if (field != nullptr && !field->missing) {
        copyText(target, field->text);
    }
}

template <class T>
void integerOf(std::int16_t id, T& target)
{
    const FieldT* field = columnValue(id);
    if (field != nullptr && !field->missing) {
        target = static_cast<T>(field->integer);
    }
}

bool isPresent(std::int16_t id)
{
    const FieldT* field = columnValue(id);
    return field != nullptr && !field->missing;
}

int keywordOf(std::int16_t id, std::initializer_list<int> allowed)
{
    const FieldT* field = columnValue(id);
    return field != nullptr ? allowedKeyword(*field, allowed) : 0;
}

// Hands a point line on; a refusal does not end the parse.
void handPoint()
{
    UlmaPointT point;
    integerOf(41, point.pointNo);
    textOf(42, point.pointId);
    integerOf(43, point.sys);
    textOf(28, point.code);
    if (const FieldT* date = columnValue(19); date != nullptr && !date->missing) {
        point.date = date->date;
    }
    point.pointClass = keywordOf(44, {value::kUnknownValue, value::kMeas, value::kAvg, value::kFix});
    const std::int16_t ids[3] = {45, 46, 47};
    double* targets[3] = {&point.east, &point.north, &point.elevation};
    const double offsets[3] = {reader.offsets.east, reader.offsets.north, reader.offsets.elevation};
    // The offsets are in metres already and are added after the conversion: an east of 100 m with
    // an offset of 500000 m gives 500100.
    for (int i = 0; i < 3; ++i) {
        if (isPresent(ids[i])) {
            *targets[i] = metresOf(columnValue(ids[i])->number) + offsets[i];
        }
    }
    // Either coordinate is enough to clear bit 0; bit 1 is cleared by the elevation alone.
    if (isPresent(45) || isPresent(46)) {
        point.flags &= static_cast<std::uint8_t>(~1u);
    }
    if (isPresent(47)) {
        point.flags &= static_cast<std::uint8_t>(~2u);
    }
    handOver(ulma_kind::kPoint, &point);
}

bool handCode()
{
    UlmaCodeT code;
    textOf(28, code.code);
    textOf(29, code.name);
    integerOf(23, code.layerNo);
    integerOf(187, code.shortcut);
    // The other way round from the point flags: here the bit is set when the value is missing.
    if (!isPresent(187)) {
        code.flags |= 1;
    }
    code.objectType = keywordOf(30, {value::kUnknownValue, value::kPoint, value::kPolygon, value::kLine, value::kTime});
    return handOver(ulma_kind::kCode, &code);
}

bool handAttribute()
{
    UlmaAttributeT attribute;
    textOf(31, attribute.name);
    textOf(28, attribute.code);
    integerOf(209, attribute.codeNo);
    integerOf(26, attribute.listNo);
    attribute.dataType = keywordOf(32, {value::kUnknownValue, value::kText, value::kReal, value::kInt});
    const std::initializer_list<int> yesNo = {value::kUnknownValue, value::kYes, value::kNo};
    attribute.mandatory = keywordOf(33, yesNo);
    attribute.hidden = keywordOf(207, yesNo);
    attribute.hideAlways = keywordOf(208, yesNo);
    if (const FieldT* field = columnValue(34); field != nullptr && !field->missing) {
        attribute.defaultNumber = field->number;
        copyText(attribute.defaultText, field->text);
        attribute.flags &= static_cast<std::uint8_t>(~2u);
    }
    // One bound is enough to clear the bit, and the other is then 0: an upper bound of 10 alone
    // gives 0 to 10.
    if (isPresent(35) || isPresent(36)) {
        attribute.flags &= static_cast<std::uint8_t>(~1u);
        attribute.rangeLow = isPresent(35) ? columnValue(35)->number : 0.0;
        attribute.rangeHigh = isPresent(36) ? columnValue(36)->number : 0.0;
    }
    return handOver(ulma_kind::kAttribute, &attribute);
}

int columnsKindOf(int block)
{
    return block == section::kPoints  ? ulma_kind::kPointsColumns
           : block == section::kCodes ? ulma_kind::kCodesColumns
                                      : ulma_kind::kAttributesColumns;
}

BlockEnd readTableBlock(int block, const LineT& opener)
{
    bool inputEnded = false;
    const int error = readColumns(block, opener, inputEnded);
    if (inputEnded) {
        return endOfInput(block);
    }
    if (error != 0) {
        countError(error);
        reader.columns.clear();
        // The block counts as closed after the skip, so a bad column list costs this table but not
        // the rest of the input.
        return skipToEnd(block) ? BlockEnd::kClosed : endOfInput(block);
    }
    UlmaIdListT ids;
    for (const ColumnT& column : reader.columns) {
        addId(ids, column.entry.id);
    }
    ids.ids[ids.count] = kIdListEnd;
    // The handler gets the column ids before the first data line, with 0 for unknown columns.
    if (!handOver(columnsKindOf(block), &ids)) {
        return BlockEnd::kRefused;
    }
    LineT line;
    for (;;) {
        if (!nextLine(line)) {
            return endOfInput(block);
        }
        if (line.isEnd()) {
            if (line.endTarget == block) {
                return BlockEnd::kClosed;
            }
            countError(kWrongEnd);
            continue;
        }
        if (line.isBlock()) {
            // THEMINFO, ANNOTATIONS and the like inside POINTS are passed over up to END POINTS.
            if (block != section::kPoints) {
                countError(kMisplacedBlock);
            }
            // Data lines after the inner block are passed over with it, as the skip runs to the
            // END line of the table.
            return skipToEnd(block) ? BlockEnd::kClosed : endOfInput(block);
        }
        if (!readFields(line, inputEnded)) {
            if (inputEnded) {
                return endOfInput(block);
            }
            continue;
        }
        if (block == section::kPoints) {
            handPoint();
        } else if (!(block == section::kCodes ? handCode() : handAttribute())) {
            return BlockEnd::kRefused;
        }
    }
}

// --- DATABASE and DEFINITIONS -----------------------------------------------------

// Reads the group block in one storage transaction, which only a closed block keeps.
BlockEnd readGroupBlock(int block)
{
    // DATABASE holds POINTS tables and DEFINITIONS holds code lists; other blocks inside them are
    // misplaced.
    const int inner = block == section::kDatabase ? section::kPoints : section::kCodelist;
    StorageTransactionC transaction;
    const int errorsBefore = reader.errors;
    LineT line;
    for (;;) {
        if (!nextLine(line)) {
            transaction.rollback();
            return endOfInput(block);
        }
        if (line.isEnd()) {
            if (line.endTarget == block) {
                break;
            }
            countError(kWrongEnd);
            continue;
        }
        if (line.section == inner) {
            const BlockEnd end = inner == section::kPoints ? readTableBlock(inner, line) : readKeywordBlock(inner);
            if (end != BlockEnd::kClosed) {
                transaction.rollback();
                return end;
            }
            continue;
        }
        if (line.isBlock()) {
            if (!skipLines(block, kMisplacedBlock)) {
                transaction.rollback();
                return endOfInput(block);
            }
            continue;
        }
        // A line that opens no block is a warning, and what follows it is skipped up to the next
        // block or the END line.
        countWarning(kUnknownBlock, line.text);
        if (!skipLines(block, 0)) {
            transaction.rollback();
            return endOfInput(block);
        }
    }
    UlmaBlockEndT end;
    // Only the errors of this block: 3 before and 5 now give 2. They do not undo the block by
    // themselves, but for DATABASE the handler can still refuse it here, before the commit.
    end.errors = reader.errors - errorsBefore;
    if (block == section::kDatabase && !handOver(ulma_kind::kDatabaseEnd, &end)) {
        transaction.rollback();
        return BlockEnd::kRefused;
    }
    // A commit that fails is reported like a refusal by the handler.
    if (transaction.isOpen() && !transaction.commit()) {
        return BlockEnd::kRefused;
    }
    return BlockEnd::kClosed;
}

BlockEnd readOutermostBlock(const LineT& line)
{
    switch (line.section) {
    case section::kHeader: return readKeywordBlock(section::kHeader);
    case section::kDatabase:
    case section::kDefinitions: return readGroupBlock(line.section);
    default: return BlockEnd::kClosed;
    }
}

bool isOutermostBlock(int id)
{
    return id == section::kHeader || id == section::kDatabase || id == section::kDefinitions;
}

// One line of the code list read step by step.
int codelistStep(int& state)
{
    // One call takes one line that holds something, except that a CODES or ATTRIBUTES table or a
    // skipped range is taken whole. What has to outlast the call is kept in the reader.
    LineT line;
    if (!nextLine(line)) {
        return kUlmaInputEnded;
    }
    if (line.isEnd()) {
        if (line.endTarget == section::kDefinitions) {
            state = 0;
            reader.inCodelist = false;
        } else if (line.endTarget == section::kCodelist && reader.inCodelist) {
            reader.inCodelist = false;
            KeywordRecordsT records;
            records.codelist = reader.codelist;
            if (reader.codelistKeywords > 0 &&
                !handKeywordBlock(section::kCodelist, reader.codelistIds, records)) {
                return kUlmaRefused;
            }
        } else {
            countError(kWrongEnd);
        }
        return kUlmaOk;
    }
    if (line.section == section::kCodelist) {
        // A CODELIST line starts a new list even if the last one had no END line; the keywords
        // gathered for that one are dropped.
        reader.inCodelist = true;
        reader.codelistKeywords = 0;
        reader.codelistIds = UlmaIdListT{};
        reader.codelistIds.ids[0] = kIdListEnd;
        reader.codelist = UlmaCodelistT{};
        return kUlmaOk;
    }
    if (reader.inCodelist && (line.section == section::kCodes || line.section == section::kAttributes)) {
        return readTableBlock(line.section, line) == BlockEnd::kClosed ? kUlmaOk : kUlmaRefused;
    }
    if (line.isBlock() || !reader.inCodelist) {
        if (line.isBlock()) {
            return skipLines(section::kDefinitions, kMisplacedBlock) ? kUlmaOk : kUlmaInputEnded;
        }
        countWarning(kUnknownBlock, line.text);
        return skipLines(section::kDefinitions, 0) ? kUlmaOk : kUlmaInputEnded;
    }
    ++reader.codelistKeywords;
    KeywordRecordsT records;
    // Copied in here and out again below, because readKeywordLine works on a KeywordRecordsT that
    // lives for this call only.
    records.codelist = reader.codelist;
    readKeywordLine(section::kCodelist, line.text, reader.codelistIds, records);
    reader.codelist = records.codelist;
    return kUlmaOk;
}

} // namespace

void resetUlmaReader()
{
    reader = ReaderStateT{};
}

int parseUlmaStream(UlmaRecordHandlerT handler, int& warnings, int& errors)
{
    resetUlmaReader();
    reader.handler = handler;
    bool refused = false;
    bool blockRead = false;
    LineT line;
    while (nextLine(line)) {
        if (isOutermostBlock(line.section)) {
            blockRead = true;
            const BlockEnd end = readOutermostBlock(line);
            if (end == BlockEnd::kRefused) {
                refused = true;
                break;
            }
            if (end == BlockEnd::kInputEnded) {
                break;
            }
        } else if (line.section == section::kEnd) {
            countError(kWrongEnd);
        } else if (!blockRead) {
            // Until the first known block each such line is an error by itself; after it, whole
            // ranges are skipped with a warning.
            countError(kNoConversion);
        } else {
            // An unknown block after the first: passed over.
            if (line.isBlock()) {
                if (!skipLines(-1, kMisplacedBlock)) {
                    break;
                }
            } else {
                countWarning(kUnknownBlock, line.text);
                if (!skipLines(-1, 0)) {
                    break;
                }
            }
        }
    }
    reader.columns.clear();
    reader.pending = false;
    warnings = reader.warnings;
    errors = reader.errors;
    // A refusal outranks counted errors, and warnings alone still give kUlmaOk.
    if (refused) {
        return kUlmaRefused;
    }
    return reader.errors != 0 ? kUlmaErrorsCounted : kUlmaOk;
}

int parseUlmaFileStep(std::FILE* file, UlmaRecordHandlerT handler, int& state)
{
    // A null file keeps the current source. Setting another one does not go back to offset 0, so a
    // caller that needs that resets the line source first.
    if (file != nullptr && file != getUlmaLineSourceFile()) {
        setUlmaLineSourceFile(file, true);
    }
    reader.handler = handler;
    // The caller keeps state between calls; it tells whether the next line belongs to DEFINITIONS
    // or to the outermost level.
    if (state == section::kDefinitions) {
        return codelistStep(state);
    }
    LineT line;
    if (!nextLine(line)) {
        return kUlmaInputEnded;
    }
    switch (line.section) {
    case section::kHeader:
    case section::kDatabase:
        // These two blocks are read whole in one call, DATABASE within its own transaction.
        return readOutermostBlock(line) == BlockEnd::kClosed ? kUlmaOk : kUlmaRefused;
    case section::kDefinitions:
        // Only the opening line is taken here; the block follows call by call, and this path opens
        // no transaction around it.
        state = section::kDefinitions;
        reader.inCodelist = false;
        return kUlmaOk;
    // An END line at this level is passed over without an error, unlike in parseUlmaStream.
    case section::kEnd: return kUlmaOk;
    // The error is counted but the result stays kUlmaOk, so the caller can go on with the next
    // line.
    default: countError(kNoConversion); return kUlmaOk;
    }
}
