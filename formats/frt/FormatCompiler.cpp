// The compiler of format texts: one line at a time into the compiled format.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatSelection.h"
#include "formats/frt/FormatTable.h"

namespace {

using namespace format_line;

// The directives that may stand once in a file.
enum DirectiveBitT : std::uint16_t {
    kName = 1u << 0,
    kIntegerDefault = 1u << 1,
    kFloatDefault = 1u << 2,
    kTextDefault = 1u << 3,
    kAngleScale = 1u << 4,
    kLengthScale = 1u << 5,
    kTemperatureScale = 1u << 6,
    kPressureScale = 1u << 7,
    kAngleLetter = 1u << 8,
    kLengthLetter = 1u << 9,
    kTemperatureLetter = 1u << 10,
    kPressureLetter = 1u << 11,
};

constexpr char kDialect1Header[] = "@t:FRT";
constexpr char kDialect2Header[] = "@frt_orig";
constexpr const char* kFamily3Instruments[] = {"@i:Lvx",  "@i:Rimo5", "@i:Orv34", "@i:Orv78", "@i:Orv91",
                                               "@i:Orv12", "@i:Orv45", "Lvx",      "Rimo5",    "Orv34",
                                               "Orv78",    "Orv91",    "Orv12",    "Orv45"};
constexpr std::size_t kMaxNameChars = CFormat::kNameBytes - 1;
constexpr std::size_t kMaxDefaultChars = CFormat::kDefaultTextBytes - 1;
constexpr std::size_t kMaxTemplateChars = FormatEntryT::kTextBytes - 1;

bool startsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipBlanks(const char* text)
{
    while (isBlank(*text)) {
        ++text;
    }
    return text;
}

// Reads count digits; false when one of them is not a digit.
bool readDigits(const char*& at, int count, int& value)
{
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (!isDigit(at[i])) {
            return false;
        }
        value = value * 10 + (at[i] - '0');
    }
    at += count;
    return true;
}

// A directive allowed once: false when it was seen before.
bool takeOnce(FormatStateC& state, std::uint16_t bit)
{
    if ((state.directivesSeen & bit) != 0) {
        return false;
    }
    state.directivesSeen |= bit;
    return true;
}

// The quoted template from the opening quote at "at" to the closing one on
// the line; 0x12, 0x13 and 0x14 stand for line feed, double quote and
// carriage return. at moves behind the closing quote.
bool readQuotedText(const char*& at, char* text)
{
    if (*at != '"') {
        return false;
    }
    std::size_t length = 0;
    for (const char* c = at + 1; *c != '\0'; ++c) {
        if (*c == '"') {
            text[length] = '\0';
            at = c + 1;
            return true;
        }
        if (length >= kMaxTemplateChars) {
            return false;
        }
        switch (*c) {
        case 0x12: text[length++] = '\n'; break;
        case 0x13: text[length++] = '"'; break;
        case 0x14: text[length++] = '\r'; break;
        default: text[length++] = *c; break;
        }
    }
    return false;
}

// An entry that takes fields, on a last line without a line end, with fewer
// fields than its template has conversions: the file was cut inside it.
bool isCutInItsFields(const FormatStateC& state, const FormatEntryT& entry)
{
    return state.lastLineUnended && entry.fieldCount < countTemplateConversions(entry.text);
}

// On a last line without a line end only an entry shows where it ends; a
// directive, a comment or free text read up to the cut still reads.
bool isCutOutsideAnEntry(const FormatStateC& state, const char* at)
{
    // "@" opens an entry in dialect 2 only; in dialect 1 it opens a default text.
    const bool entry = *at == '$' || (state.dialect == 2 && *at == '@');
    return state.lastLineUnended && !entry;
}

int addCompiledEntry(FormatStateC& state, const FormatEntryT& compiled)
{
    FormatEntryT* entry = nullptr;
    if (state.format->addEntry(entry, compiled.key) != CFormat::kFound) {
        return kNoRoom;
    }
    const FormatKeyT key = entry->key;
    *entry = compiled;
    entry->key = key;
    return kAccepted;
}

int setName(FormatStateC& state, const char* at)
{
    const char* name = skipBlanks(at);
    if (!takeOnce(state, kName) || std::strlen(name) > kMaxNameChars) {
        return kSyntaxError;
    }
    state.format->setName(name);
    return kAccepted;
}

// "&W 1.5": the scale factor of a kind; strict allows nothing after the number.
int setScale(FormatStateC& state, const char* at, int kind, std::uint16_t bit, bool strict)
{
    double value = 0.0;
    char after = 0;
    const int read = std::sscanf(skipBlanks(at), "%lf%c", &value, &after);
    if (!takeOnce(state, bit) || read < 1 || (strict && read != 1)) {
        return kSyntaxError;
    }
    state.format->setScaleFactor(kind, value);
    return kAccepted;
}

// "#W G": the unit letter of a kind, one of the letters given (any letter when null).
int setLetter(FormatStateC& state, const char* at, int kind, std::uint16_t bit, const char* allowed)
{
    const char letter = *skipBlanks(at);
    const bool valid = allowed != nullptr ? letter != '\0' && std::strchr(allowed, letter) != nullptr
                                          : std::isalpha(static_cast<unsigned char>(letter)) != 0;
    if (!takeOnce(state, bit) || !valid) {
        return kSyntaxError;
    }
    state.format->setUnitLetter(kind, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))));
    return kAccepted;
}

int setDefault(FormatStateC& state, const char* text, int type, std::uint16_t bit)
{
    if (!takeOnce(state, bit) || std::strlen(text) > kMaxDefaultChars) {
        return kSyntaxError;
    }
    state.format->setDefaultText(type, text);
    return kAccepted;
}

// The record code of a dialect-1 entry: two digits 0 to 99, or a letter and a
// digit or letter from 100 on.
bool readRecordCode(const char*& at, std::int32_t& code)
{
    const char first = at[0];
    const char second = at[1];
    if (isDigit(first)) {
        if (!isDigit(second)) {
            return false;
        }
        code = (first - '0') * 10 + (second - '0');
    } else if (std::isalpha(static_cast<unsigned char>(first)) != 0) {
        int value = 0;
        if (isDigit(second)) {
            value = second - '0';
        } else if (std::isalpha(static_cast<unsigned char>(second)) != 0) {
            value = 10 + std::toupper(static_cast<unsigned char>(second)) - 'A';
        } else {
            return false;
        }
        code = 100 + 36 * (std::toupper(static_cast<unsigned char>(first)) - 'A') + value;
    } else {
        return false;
    }
    at += 2;
    return true;
}

// ";" and condition codes of 3 (family 3) or 5 (family 4) digits.
int readConditionList(FormatStateC& state, const char* at, FormatEntryT& entry)
{
    const int width = state.family == 3 ? 3 : 5;
    for (++at; *at != '\0';) {
        int code = 0;
        if (!readDigits(at, width, code)) {
            return kSyntaxError;
        }
        // A repeated or a leading zero code is passed over; the line stands.
        if (entry.addCode(code) == FormatEntryT::kNoRoom) {
            return kNoRoom;
        }
    }
    return kAccepted;
}

int compileDialect1Entry(FormatStateC& state, const char* at)
{
    FormatEntryT entry;
    if (!isDigit(at[1]) || !isDigit(at[2])) {
        return kSyntaxError;
    }
    const int direction = at[1] - '0';
    const int type = at[2] - '0';
    if (direction < 1 || direction > 3 || type < 1 || type > 7) {
        return kSyntaxError;
    }
    at += 3;
    std::int32_t recordId = 0;
    if (direction == 3) {
        int id = 0;
        if (!readDigits(at, 4, id)) {
            return kSyntaxError;
        }
        recordId = id;
    } else if (!readRecordCode(at, recordId)) {
        return kSyntaxError;
    }
    int subNumber = 0;
    if (!readDigits(at, 3, subNumber)) {
        return kSyntaxError;
    }
    at = skipBlanks(at);
    if (!readQuotedText(at, entry.text)) {
        return kSyntaxError;
    }
    entry.key = FormatKeyT{static_cast<std::int8_t>(direction), static_cast<std::int8_t>(type), recordId,
                           static_cast<std::int16_t>(subNumber)};
    if (type == 4 || type == 5) {
        return *at == '\0' ? addCompiledEntry(state, entry) : kSyntaxError;
    }
    if (direction != 3 && type == 3 && *at != ';') {
        return kSyntaxError;
    }
    const int idDigits = state.family == 3 ? 3 : 4;
    const int flagChars = state.family == 3 ? 1 : 2;
    while (*at != '\0' && *at != ';') {
        FormatFieldT field;
        int kind = 0;
        int valueType = 0;
        int unitCode = 0;
        int valueId = 0;
        if (!readDigits(at, 1, kind) || kind > 4 || !readDigits(at, 2, valueType) || !readDigits(at, 2, unitCode)) {
            return kSyntaxError;
        }
        if (unitCode > 1 && (unitCode < 10 * kind || unitCode > 10 * kind + 9)) {
            return kSyntaxError;
        }
        if (!isDigit(at[0]) || (flagChars == 2 && at[1] == '\0')) {
            return kSyntaxError;
        }
        char flagText[3] = {at[0], flagChars == 2 ? at[1] : '\0', '\0'};
        at += flagChars;
        if (!readDigits(at, idDigits, valueId)) {
            return kSyntaxError;
        }
        field.kind = static_cast<std::int8_t>(kind);
        field.valueType = static_cast<std::uint8_t>(valueType);
        field.unitCode = static_cast<std::uint8_t>(unitCode);
        field.flags = static_cast<std::uint32_t>(std::atoi(flagText));
        field.valueId = static_cast<std::uint16_t>(valueId);
        if (entry.addField(field) != FormatEntryT::kAdded) {
            return kNoRoom;
        }
    }
    if (*at == ';') {
        // Codes have no count to tell a cut list from a whole one.
        if (type == 2 || state.lastLineUnended) {
            return kSyntaxError;
        }
        const int listed = readConditionList(state, at, entry);
        if (listed != kAccepted) {
            return listed;
        }
    } else if (isCutInItsFields(state, entry)) {
        return kSyntaxError;
    }
    return addCompiledEntry(state, entry);
}

int compileDialect1Line(FormatStateC& state, const char* line)
{
    const char* at = skipBlanks(line);
    if (*at == '\0') {
        return kAccepted;
    }
    if (isCutOutsideAnEntry(state, at)) {
        return kSyntaxError;
    }
    if (startsWith(at, "//")) {
        return kAccepted;
    }
    if (startsWith(at, "%N")) {
        return setName(state, at + 2);
    }
    if (startsWith(at, "@Dd")) {
        return setDefault(state, at + 3, 1, kIntegerDefault);
    }
    if (startsWith(at, "@Df")) {
        return setDefault(state, at + 3, 8, kFloatDefault);
    }
    if (startsWith(at, "@Ds")) {
        return setDefault(state, at + 3, 11, kTextDefault);
    }
    static const struct {
        const char* prefix;
        int kind;
        std::uint16_t scaleBit;
        std::uint16_t letterBit;
    } kKinds[] = {{"W", 1, kAngleScale, kAngleLetter},
                  {"L", 2, kLengthScale, kLengthLetter},
                  {"T", 3, kTemperatureScale, kTemperatureLetter},
                  {"P", 4, kPressureScale, kPressureLetter}};
    for (const auto& kind : kKinds) {
        if (at[1] == kind.prefix[0] && at[0] == '&') {
            return setScale(state, at + 2, kind.kind, kind.scaleBit, false);
        }
        if (at[1] == kind.prefix[0] && at[0] == '#') {
            return setLetter(state, at + 2, kind.kind, kind.letterBit, nullptr);
        }
    }
    if (*at == '$') {
        return compileDialect1Entry(state, at);
    }
    return kSyntaxError;
}

// "@BA", "@BE", "@A" letter and "@_" letter: the quote follows directly.
int compileDialect2TaggedEntry(FormatStateC& state, const char* at)
{
    FormatEntryT entry;
    entry.key.direction = 1;
    if (at[1] == 'B') {
        if (at[2] != 'A' && at[2] != 'E') {
            return kSyntaxError;
        }
        entry.key.type = at[2] == 'A' ? 4 : 5;
    } else if (at[1] == 'A') {
        static const char kLetters[] = "SFATR";
        static const std::int32_t kCodes[] = {101, 102, 103, 104, 106};
        const char* found = at[2] != '\0' ? std::strchr(kLetters, at[2]) : nullptr;
        if (found == nullptr) {
            return kSyntaxError;
        }
        entry.key.type = 3;
        entry.addCode(kCodes[found - kLetters]);
    } else if (at[1] == '_') {
        static const char kLetters[] = "MSCJFO";
        static const std::int32_t kKinds[] = {10, 11, 12, 13, 14, 19};
        const char* found = at[2] != '\0' ? std::strchr(kLetters, at[2]) : nullptr;
        if (found == nullptr) {
            return kSyntaxError;
        }
        entry.key.type = 2;
        entry.key.recordId = kKinds[found - kLetters];
    } else {
        return kSyntaxError;
    }
    at += 3;
    // The text ends at the next double quote; nothing after it is read.
    if (!readQuotedText(at, entry.text)) {
        return kSyntaxError;
    }
    return addCompiledEntry(state, entry);
}

// "$ M "template"081082083": the default line of a record kind and its value ids.
int compileDialect2DefaultEntry(FormatStateC& state, const char* at)
{
    static const char kLetters[] = "MSCJFO";
    static const std::int32_t kKinds[] = {10, 11, 12, 13, 14, 19};
    at = skipBlanks(at + 1);
    const char* found = *at != '\0' ? std::strchr(kLetters, *at) : nullptr;
    if (found == nullptr) {
        return kSyntaxError;
    }
    at = skipBlanks(at + 1);
    if (*at != '"') {
        return kSyntaxError;
    }
    const std::size_t rest = std::strlen(at + 1);
    if (rest < 1 || rest > FormatEntryT::kTextBytes) {
        return kSyntaxError;
    }
    FormatEntryT entry;
    entry.key = FormatKeyT{1, 7, kKinds[found - kLetters], 0};
    if (!readQuotedText(at, entry.text)) {
        return kSyntaxError;
    }
    while (*at != '\0') {
        int valueId = 0;
        if (!readDigits(at, 3, valueId)) {
            return kSyntaxError;
        }
        FormatFieldT field;
        field.valueId = static_cast<std::uint16_t>(valueId);
        field.flags = FormatFieldT::kScaled;
        if (entry.addField(field) != FormatEntryT::kAdded) {
            return kNoRoom;
        }
    }
    if (isCutInItsFields(state, entry)) {
        return kSyntaxError;
    }
    return addCompiledEntry(state, entry);
}

int compileDialect2Line(FormatStateC& state, const char* line)
{
    const char* at = skipBlanks(line);
    if (*at == '\0') {
        return kAccepted;
    }
    if (isCutOutsideAnEntry(state, at)) {
        return kSyntaxError;
    }
    if (startsWith(at, "%N")) {
        return setName(state, at + 2);
    }
    if (startsWith(at, "&W")) {
        return setScale(state, at + 2, 1, kAngleScale, true);
    }
    if (startsWith(at, "&L")) {
        return setScale(state, at + 2, 2, kLengthScale, true);
    }
    if (startsWith(at, "&P") || startsWith(at, "&C")) {
        return kAccepted;
    }
    if (startsWith(at, "#W")) {
        return setLetter(state, at + 2, 1, kAngleLetter, "DGRSX");
    }
    if (startsWith(at, "#L")) {
        return setLetter(state, at + 2, 2, kLengthLetter, "FMX");
    }
    if (*at == '@') {
        return compileDialect2TaggedEntry(state, at);
    }
    if (*at == '$') {
        return compileDialect2DefaultEntry(state, at);
    }
    return kSyntaxError;
}

void takeInstrumentLine(FormatStateC& state, const char* line)
{
    // Compared over the line's length: a leading part of a name counts as that name.
    const std::size_t length = std::strlen(line);
    state.family = 4;
    for (const char* name : kFamily3Instruments) {
        if (std::strncmp(name, line, length) == 0) {
            state.family = 3;
            break;
        }
    }
    state.instrumentSeen = 1;
}

// From line 2 (dialect 2) or line 9 (dialect 1) on, the loaded-format record
// describes this text, named by its "%N" directive.
void nameLoadedFormat(FormatStateC& state, int lineNumber)
{
    FormatInfoT& loaded = state.loadedRecord != nullptr ? *state.loadedRecord : formatSelection().loaded;
    if (lineNumber == 2) {
        loaded.flag = 0;
    }
    if ((state.dialect == 2 && lineNumber == 2) || (state.dialect == 1 && lineNumber == 9)) {
        loaded.kind = 2;
        loaded.direction = state.dialect == 2 ? 1 : 0;
        // The format's name, cut to what the table's name holds.
        const char* name = state.format->getName();
        const std::size_t length = strnlen(name, sizeof loaded.name - 1);
        std::memcpy(loaded.name, name, length);
        loaded.name[length] = '\0';
    }
}

} // namespace

int processFormatLine(FormatStateC& state, const char* line, int lineNumber)
{
    if (line == nullptr || state.format == nullptr) {
        return kSyntaxError;
    }
    const std::size_t length = strnlen(line, kFormatLineChars + 1);
    if (length > kFormatLineChars) {
        return kSyntaxError;
    }
    if (lineNumber == 0) {
        state.textWritePosition = 0;
        state.lineCount = 0;
        state.dialect = 0;
        state.headerSeen = 0;
        // Each text has its own single-use directives, also when a record compiles a second one.
        state.directivesSeen = 0;
        state.format->reset();
        state.isOpen = 1;
        if (startsWith(line, kDialect1Header) || startsWith(line, kDialect2Header)) {
            state.dialect = startsWith(line, kDialect1Header) ? 1 : 2;
            state.headerSeen = 1;
            state.lineCount = 1;
            return appendFormatText(state, line, length) ? kAccepted : kNoRoom;
        }
        if (line[0] == '@') {
            return kBadHeader;
        }
        // No header: the text is dialect 2 and this is its line 1.
        state.dialect = 2;
        state.headerSeen = 1;
        state.lineCount = 1;
        if (!appendFormatText(state, kDialect2Header, std::strlen(kDialect2Header))) {
            return kNoRoom;
        }
    }
    if (state.headerSeen == 0 || state.dialect == 0) {
        return kBadHeader;
    }
    if (!appendFormatText(state, line, length)) {
        return kNoRoom;
    }
    const int number = state.lineCount++;
    nameLoadedFormat(state, number);
    if (state.dialect == 1) {
        if (number == 1) {
            takeInstrumentLine(state, line);
            return kAccepted;
        }
        if ((number >= 2 && number <= 7) || number == 9) {
            return kAccepted;
        }
        return compileDialect1Line(state, line);
    }
    return compileDialect2Line(state, line);
}
