#include "services/DataLineC.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/Angles.h"
#include "platform/Debug.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/FSMgr/FSMgrC.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SPLMgr/SplItemC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "services/TempEntryIds.h"

namespace {
const char* const kCategory = "DataLine";
// An angle converted under this id takes none of the display rules of the horizontal and vertical angle.
constexpr std::uint16_t kPlainAngleId = 0;
constexpr std::size_t kWordChars = 16;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::int16_t statusOf(std::uint16_t id)
{
    std::int16_t value = 0;
    CPLMgr::getInstance()->getStatus(id, value);
    return value;
}

// A pool entry as the line reads it; its text is a copy.
struct Entry {
    char text[SplItemC::kTextBufferBytes + 1] = {};
    std::size_t length = 0;
    double display = 0.0;
    double system = 0.0;
    SPL_UNIT kind = SPL_UNIT_TEXT;
    // A temporary entry's display value is converted from its system value
    // where the line uses it: most words write their text or their metres.
    bool displayPending = false;
    std::uint16_t id = 0;
};

void takeEntry(Entry& entry, const TPLMgrC::Copy& copy, std::uint16_t id)
{
    static_assert(TPLMgrC::kTextChars + 1 <= sizeof Entry::text, "a temporary text fits the copy");
    std::memcpy(entry.text, copy.text, sizeof copy.text);
    entry.length = strnlen(entry.text, TPLMgrC::kTextChars);
    entry.system = copy.systemValue;
    entry.kind = copy.kind;
    entry.displayPending = true;
    entry.id = id;
}

double displayOf(Entry& entry)
{
    if (entry.displayPending) {
        entry.display = 0.0;
        KLVConvertC::convertSystemToMmi(entry.id, entry.system, entry.kind, entry.display);
        entry.displayPending = false;
    }
    return entry.display;
}

// The current value of the system pool entry that has the word's number (the
// point id, the angles, distances and coordinates of the measurement just
// taken share their numbers with their data words); empty when there is none.
Entry readSystemEntry(int word)
{
    Entry entry;
    SPLMgrC* pool = SPLMgrC::getInstance();
    if (word < 0 || word > UINT16_MAX || !pool->hasItem(static_cast<std::uint16_t>(word))) {
        return entry;
    }
    const auto id = static_cast<std::uint16_t>(word);
    SPL_UNIT unit = SPL_UNIT_TEXT;
    bool measured = false, readable = false, writable = false;
    char format = 0;
    if (pool->getSysInfo(id, unit, measured, readable, writable, format, kSplCallInternal) != 0) {
        return entry;
    }
    if (unit == SPL_UNIT_TEXT) {
        char text[SplItemC::kTextBufferBytes] = {};
        if (pool->getSysAscii(id, text, kSplCallInternal) == 0) {
            entry.length = strnlen(text, sizeof text);
            std::memcpy(entry.text, text, entry.length);
        }
        return entry;
    }
    // A measured value answers with the sensor state, and still gives its value.
    pool->getSysValue(id, kRelationCurrent, entry.display, entry.system, kSplCallInternal);
    entry.kind = unit;
    return entry;
}

int firstDigit(const TPLMgrC::Copy& copy) { return isDigit(copy.text[0]) ? copy.text[0] - '0' : 0; }

int angleUnitCode(int digitB)
{
    switch (statusOf(status::angleUnit)) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    default: return digitB;
    }
}

int distanceUnitCode(int digitB)
{
    const std::int16_t unit = statusOf(status::distanceUnit);
    const std::int16_t decimals = statusOf(status::distanceDecimals);
    if (unit == 0) {
        return decimals == 3 ? 0 : decimals == 4 ? 6 : digitB;
    }
    if (unit == 1 || unit == 2 || unit == 3 || unit == 4 || unit == 7) {
        return decimals == 3 ? 1 : decimals == 4 ? 7 : digitB;
    }
    return digitB;
}

// The angle word's field: the display value in millionths, cut to five decimals.
long long angleField(double display)
{
    const double scaled = display * 1000000.0;
    // A value without an integer form (the "no value" double among them) is written as 0.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e17) {
        return 0;
    }
    return static_cast<long long>(scaled) / 10;
}

// The callers hand over line buffers of this size; a line is cut to fit.
constexpr std::size_t kLineBytes = 2048;

// Appends to the caller's line buffer, never past its end.
class LineWriter {
public:
    explicit LineWriter(char* output) : output_(output) {}

    void put(char c)
    {
        if (length_ < kLineBytes - 1) {
            output_[length_++] = c;
        }
    }
    void put(const char* text, std::size_t count)
    {
        count = std::min(count, kLineBytes - 1 - length_);
        std::memcpy(output_ + length_, text, count);
        length_ += count;
    }
    void put(const std::string& text) { put(text.data(), text.size()); }
    void fill(char c, std::size_t count)
    {
        count = std::min(count, kLineBytes - 1 - length_);
        std::memset(output_ + length_, c, count);
        length_ += count;
    }
    // The decimal digits of the value after zeros up to the width, as "%0<width>llu" writes them.
    void putDigits(unsigned long long value, std::size_t width)
    {
        static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                         "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                         "8081828384858687888990919293949596979899";
        char digits[24];
        char* const end = digits + sizeof digits;
        char* first = end;
        while (value >= 100) {
            first -= 2;
            std::memcpy(first, kPairs + 2 * (value % 100), 2);
            value /= 100;
        }
        if (value >= 10) {
            first -= 2;
            std::memcpy(first, kPairs + 2 * value, 2);
        } else {
            *--first = static_cast<char>('0' + value);
        }
        const auto length = static_cast<std::size_t>(end - first);
        if (length < width) {
            fill('0', width - length);
        }
        put(first, length);
    }
    void finish() { output_[length_] = '\0'; }

private:
    char* output_;
    std::size_t length_ = 0;
};

// The receivers read the words as printf's "%0Nlld" writes them: a minus sign
// first, then zeros up to the width, sign included.
void appendZeroPadded(LineWriter& line, long long value, int width)
{
    const bool negative = value < 0;
    // The magnitude in unsigned arithmetic, which holds that of the lowest value too.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    if (negative) {
        line.put('-');
    }
    const auto digitsWidth = static_cast<std::size_t>(std::max(width - (negative ? 1 : 0), 0));
    line.putDigits(magnitude, digitsWidth);
}

// The instrument's runtime fills "%016s" with zeros, and the receivers of the
// data words rely on it; the host's does not, so the field is built here.
void appendZeroField(LineWriter& line, const char* text, std::size_t length)
{
    if (length < kWordChars) {
        line.fill('0', kWordChars - length);
    }
    line.put(text, length);
}

// The longest number text the word formatting ever kept: its printf buffer held 127 characters.
constexpr std::size_t kNumberTextChars = 127;

// What one count of a length word's digits is, by its unit digit: a thousandth, ten-thousandth or
// hundred-thousandth of the metre, or a thousandth or ten-thousandth of the international foot.
// The receivers, and VSFWordToSystem, read the digits so.
struct LengthUnitT {
    char digit;
    int decimals;
    bool feet;
};
constexpr LengthUnitT kLengthUnits[] = {{'0', 3, false}, {'1', 3, true}, {'6', 4, false}, {'7', 4, true}, {'8', 5, false}};
constexpr double kFootMetres = 0.3048;
constexpr double kPowersOfTen[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

const LengthUnitT* lengthUnitOf(char digit)
{
    for (const LengthUnitT& unit : kLengthUnits) {
        if (unit.digit == digit) {
            return &unit;
        }
    }
    return nullptr;
}

// A length word's field: the magnitude in counts of the given decimals, the
// digits of "%.<decimals>f" without the decimal point.
void appendLengthField(LineWriter& line, double value, int decimals)
{
    const double magnitude = std::fabs(value);
    // A double's 53 bits times 10000 fit the 64 bits of an extended long double
    // exactly, so rounding that product to a whole number (to even, as printf
    // does) gives the digits of "%.4f" without writing the decimal text.
    if constexpr (std::numeric_limits<long double>::digits >= 64) {
        if (decimals <= 4 && magnitude * kPowersOfTen[decimals] < 9.0e18) {
            const long double counts =
                std::nearbyintl(static_cast<long double>(magnitude) * static_cast<long double>(kPowersOfTen[decimals]));
            // The zeros of the field stand in for those "%.3f" writes before a small value.
            line.putDigits(static_cast<unsigned long long>(counts), kWordChars);
            return;
        }
    }
    char digits[400];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, magnitude, std::chars_format::fixed, decimals);
    std::size_t length = error == std::errc() ? static_cast<std::size_t>(end - digits) : 0;
    length = std::min(length, kNumberTextChars);
    char* point = static_cast<char*>(std::memchr(digits, '.', length));
    if (point != nullptr) {
        std::memmove(point, point + 1, static_cast<std::size_t>(digits + length - point - 1));
        --length;
    }
    appendZeroField(line, digits, length);
}

bool isLength(SPL_UNIT kind) { return kind == SPL_UNIT_DISTANCE || kind == SPL_UNIT_DISTANCE_2; }

// What a data word becomes in the line; the template's words are sorted into
// these once, with the fixed text each one starts with.
enum class WordKind {
    kIdentifier, // 11 and 41; word 11 holding a length is a road alignment chainage
    kAlignment,  // 72 to 74: a length or the text "NON"
    kAngle,      // 21 and 22
    kLength,     // 31, 81 to 88 and 831
    kText,       // 42 to 49 and 71
    kSignText,   // 51: a leading "+" becomes "0"
};

struct CompiledWord {
    int word = 0;
    WordKind kind = WordKind::kText;
    // The word number, and for a length the info characters that follow it.
    std::string head;
};

struct CompiledTemplate {
    bool hasSettings = false;
    bool readEachWord = false;
    bool readCurrentValues = false;
    bool numberBlocks = false;
    std::vector<CompiledWord> words;
    // The temporary entries a line reads, in the order they are read: the
    // settings entries, then with read mode 1 the entry of each word.
    std::vector<std::uint16_t> entryIds;
};

// The settings entries every line reads before its words.
constexpr std::uint16_t kSettingsEntries[] = {tempEntry::dataLineEntry, tempEntry::lastPointHeight,
                                              tempEntry::dataWordInfo, tempEntry::dataWordUnitInfo,
                                              tempEntry::dataWordDefault};
constexpr std::size_t kDigitAEntry = 2;
constexpr std::size_t kDigitBEntry = 3;
constexpr std::size_t kDefaultEntry = 4;
constexpr std::size_t kFirstWordEntry = std::size(kSettingsEntries);

bool kindOf(int word, WordKind& kind)
{
    if (word == 11 || word == 41) {
        kind = WordKind::kIdentifier;
    } else if (word >= 72 && word <= 74) {
        kind = WordKind::kAlignment;
    } else if (word == 21 || word == 22) {
        kind = WordKind::kAngle;
    } else if (word == 31 || (word >= 81 && word <= 88) || word == 831) {
        kind = WordKind::kLength;
    } else if ((word >= 42 && word <= 49) || word == 71) {
        kind = WordKind::kText;
    } else if (word == 51) {
        kind = WordKind::kSignText;
    } else {
        return false;
    }
    return true;
}

CompiledTemplate compile(const char* wordTemplate)
{
    const DataLineC::Template parsed = DataLineC::parseTemplate(wordTemplate);
    CompiledTemplate compiled;
    compiled.hasSettings = !parsed.settingDigits.empty();
    if (!compiled.hasSettings) {
        return compiled;
    }
    compiled.readEachWord = parsed.settingDigits[0] == '1';
    compiled.readCurrentValues = parsed.settingDigits[0] == '2';
    compiled.numberBlocks = parsed.settingDigits.size() > 1;
    for (const int word : parsed.words) {
        CompiledWord compiledWord;
        compiledWord.word = word;
        // A word of no group writes nothing, and no later word takes its value.
        if (!kindOf(word, compiledWord.kind)) {
            continue;
        }
        compiledWord.head = std::to_string(word);
        if (compiledWord.kind == WordKind::kLength) {
            // The second height of an extended point (831) has a three-digit id and one info character less.
            compiledWord.head += word == 831 ? ".." : "...";
        }
        compiled.words.push_back(std::move(compiledWord));
    }
    compiled.entryIds.assign(std::begin(kSettingsEntries), std::end(kSettingsEntries));
    if (compiled.readEachWord) {
        for (const CompiledWord& word : compiled.words) {
            compiled.entryIds.push_back(static_cast<std::uint16_t>(word.word));
        }
    }
    return compiled;
}

// The applications hand the same few templates over for every line: each is
// parsed once. A caller with templates of its own cannot make the cache grow
// without bound.
constexpr std::size_t kMostCachedTemplates = 64;
std::mutex templateCacheLock;
std::unordered_map<std::string, std::shared_ptr<const CompiledTemplate>> templateCache;

std::shared_ptr<const CompiledTemplate> lookUpTemplate(std::string key)
{
    std::lock_guard<std::mutex> guard(templateCacheLock);
    const auto found = templateCache.find(key);
    if (found != templateCache.end()) {
        return found->second;
    }
    if (templateCache.size() >= kMostCachedTemplates) {
        templateCache.clear();
    }
    auto compiled = std::make_shared<const CompiledTemplate>(compile(key.c_str()));
    templateCache.emplace(std::move(key), compiled);
    return compiled;
}

// Valid until the thread's next call, which holds it till then.
const CompiledTemplate& compiledTemplateOf(const char* wordTemplate)
{
    const char* text = wordTemplate != nullptr ? wordTemplate : "";
    // An export hands over the same template line after line: the last one
    // of this thread is checked first, without a copy of the text or the lock.
    thread_local std::string lastKey;
    thread_local std::shared_ptr<const CompiledTemplate> lastCompiled;
    if (lastCompiled != nullptr && lastKey == text) {
        return *lastCompiled;
    }
    std::string key = text;
    lastKey = key;
    lastCompiled = lookUpTemplate(std::move(key));
    return *lastCompiled;
}

// The value field of a received word as strtod reads it, for the field every
// sender writes: a sign and up to 15 digits, which a double holds exactly, and
// nothing after them that could continue a number. False for any other field.
bool readWholeField(const char* field, double& value)
{
    const char* at = field;
    const bool negative = *at == '-';
    if (*at == '+' || *at == '-') {
        ++at;
    }
    while (*at == '0') {
        ++at;
    }
    long long whole = 0;
    int digits = 0;
    for (; isDigit(*at); ++at, ++digits) {
        whole = whole * 10 + (*at - '0');
    }
    const bool anyDigit = digits > 0 || (at > field && at[-1] == '0');
    if (!anyDigit || digits > 15 || *at == '.' || *at == 'e' || *at == 'E' || *at == 'x' || *at == 'X') {
        return false;
    }
    const double magnitude = static_cast<double>(whole);
    value = negative ? -magnitude : magnitude;
    return true;
}

std::mutex shortTextLock;
wchar_t shortText[DataLineC::kShortTextChars];
} // namespace

DataLineC::Template DataLineC::parseTemplate(const char* wordTemplate)
{
    Template parsed;
    if (wordTemplate == nullptr) {
        return parsed;
    }
    const std::size_t length = std::strlen(wordTemplate);
    std::size_t dataStart = 0;
    for (std::size_t i = 0; i < length; ++i) {
        if (wordTemplate[i] != 'T' || i + 3 >= length || !isDigit(wordTemplate[i + 1]) ||
            !isDigit(wordTemplate[i + 2]) || !isDigit(wordTemplate[i + 3])) {
            continue;
        }
        const char* caret = std::strchr(wordTemplate + i + 4, '^');
        if (caret == nullptr || !isDigit(caret[1])) {
            continue;
        }
        parsed.settingDigits += caret[1];
        dataStart = static_cast<std::size_t>(caret - wordTemplate) + 2;
        i = dataStart - 1;
    }
    for (std::size_t i = dataStart; i < length; ++i) {
        if (wordTemplate[i] != 'D') {
            continue;
        }
        char number[4] = {};
        std::size_t digits = 0;
        while (digits < 3 && i + 1 + digits < length) {
            number[digits] = wordTemplate[i + 1 + digits];
            ++digits;
        }
        parsed.words.push_back(std::atoi(number));
    }
    return parsed;
}

short DataLineC::scanPrintFormat(const char* wordTemplate, char* output)
{
    if (output == nullptr) {
        return 2;
    }
    std::strcpy(output, "*");
    const CompiledTemplate& compiled = compiledTemplateOf(wordTemplate);
    if (!compiled.hasSettings) {
        return 26;
    }

    long long block = 0;
    if (compiled.numberBlocks) {
        SPLMgrC* pool = SPLMgrC::getInstance();
        double blockDisplay = 0.0;
        double blockValue = 0.0;
        pool->getSysValue(systemValue::blockNumber, kRelationCurrent, blockDisplay, blockValue, kSplCallInternal);
        block = std::isfinite(blockValue) ? static_cast<long long>(blockValue) : 0;
        pool->setSysValue(systemValue::blockNumber, blockValue + 1.0, false, kRelationCurrent, kSplCallInternal);
    }

    thread_local std::vector<TPLMgrC::Copy> copies;
    copies.resize(compiled.entryIds.size());
    TPLMgrC::getInstance()->copyStoredEntries(compiled.entryIds.data(), copies.size(), copies.data());
    const int digitA = firstDigit(copies[kDigitAEntry]);
    const int digitB = firstDigit(copies[kDigitBEntry]);
    Entry last;
    takeEntry(last, copies[kDefaultEntry], kSettingsEntries[kDefaultEntry]);

    // The unit settings are read for the first word that writes them: a line of texts and metres reads no angle setting.
    int hzReversed = -1;
    const auto isHzReversed = [&] {
        if (hzReversed < 0) {
            hzReversed = statusOf(status::hzCounterClockwise) == 1 ? 1 : 0;
        }
        return hzReversed == 1;
    };
    char angleInfo[] = {'.', static_cast<char>('0' + digitA), static_cast<char>('0' + digitB), '\0', '+'};
    const auto angleInfoText = [&] {
        if (angleInfo[3] == '\0') {
            angleInfo[3] = static_cast<char>('0' + angleUnitCode(digitB));
        }
        return angleInfo;
    };
    char distanceUnit = '\0';
    const LengthUnitT* lengthUnit = nullptr;
    const auto readDistanceUnit = [&] {
        if (distanceUnit == '\0') {
            distanceUnit = static_cast<char>('0' + distanceUnitCode(digitB));
            lengthUnit = lengthUnitOf(distanceUnit);
        }
    };

    LineWriter line(output);
    line.put('*');
    const auto appendLength = [&](const std::string& head, bool withDots) {
        readDistanceUnit();
        line.put(head);
        if (withDots) {
            line.put("...", 3);
        }
        line.put(distanceUnit);
        // A length is written from its metres in the unit its digit names (whatever foot the display
        // shows, and in decimal feet where it shows feet and inches); any other value as it is shown.
        double value = 0.0;
        int decimals = 3;
        if (lengthUnit != nullptr) {
            decimals = lengthUnit->decimals;
        }
        if (lengthUnit != nullptr && isLength(last.kind)) {
            value = lengthUnit->feet ? last.system / kFootMetres : last.system;
        } else {
            value = displayOf(last);
        }
        line.put(value < 0.0 ? '-' : '+');
        appendLengthField(line, value, decimals);
        line.put(' ');
    };
    const auto appendText = [&](const std::string& head, const char* text, std::size_t length) {
        line.put(head);
        line.put("....+", 5);
        appendZeroField(line, text, length);
        line.put(' ');
    };
    std::size_t nextCopy = kFirstWordEntry;
    for (const CompiledWord& word : compiled.words) {
        if (compiled.readEachWord) {
            takeEntry(last, copies[nextCopy], compiled.entryIds[nextCopy]);
            ++nextCopy;
        } else if (compiled.readCurrentValues) {
            last = readSystemEntry(word.word);
        }
        switch (word.kind) {
        case WordKind::kIdentifier:
            // A road alignment line carries its chainage as word 11, a length.
            if (word.word == 11 && last.length == 0 && last.kind != SPL_UNIT_TEXT) {
                appendLength(word.head, true);
            } else if (compiled.numberBlocks) {
                line.put(word.head);
                appendZeroPadded(line, block, 4);
                line.put('+');
                appendZeroField(line, last.text, last.length);
                line.put(' ');
            } else {
                appendText(word.head, last.text, last.length);
            }
            break;
        case WordKind::kAlignment:
            if (last.length > 0) {
                appendText(word.head, last.text, last.length);
            } else {
                appendLength(word.head, true);
            }
            break;
        case WordKind::kAngle: {
            double display = 0.0;
            if (word.word == 21 && isHzReversed()) {
                // Turned here once: under the id of the horizontal angle the conversion would turn it back.
                KLVConvertC::convertSystemToMmi(kPlainAngleId, angles::kTruncatedTwoPi - last.system, SPL_UNIT_ANGLE,
                                                display);
            } else {
                display = displayOf(last);
            }
            line.put(word.head);
            line.put(angleInfoText(), sizeof angleInfo);
            appendZeroPadded(line, angleField(display), static_cast<int>(kWordChars));
            line.put(' ');
            break;
        }
        case WordKind::kLength: appendLength(word.head, false); break;
        case WordKind::kText: appendText(word.head, last.text, last.length); break;
        case WordKind::kSignText: {
            char text[sizeof last.text];
            std::memcpy(text, last.text, last.length);
            if (last.length > 0 && text[0] == '+') {
                text[0] = '0';
            }
            appendText(word.head, text, last.length);
            break;
        }
        }
    }
    line.put("\r\n", 2);
    line.finish();
    return 0;
}

short DataLineC::VSFWordToSystem(const char* word, unsigned short& wordNumber, char* text, double& value,
                                 SPL_UNIT& unit)
{
    unit = SPL_UNIT_TEXT;
    if (text != nullptr) {
        text[0] = '\0';
    }
    if (word == nullptr) {
        wordNumber = 0;
        return 2;
    }
    // Fixed positions are read only as far as the word reaches.
    const std::size_t length = strnlen(word, 64);
    char number[3] = {};
    std::memcpy(number, word, std::min<std::size_t>(length, 2));
    wordNumber = static_cast<unsigned short>(std::atoi(number));
    if (wordNumber == 11) {
        if (text != nullptr && length > 7) {
            const std::size_t count = std::min<std::size_t>(length - 7, 16);
            std::memcpy(text, word + 7, count);
            text[count] = '\0';
        }
        value = 0.0;
        return 0;
    }
    char field[18] = {};
    if (length > 6) {
        std::memcpy(field, word + 6, std::min<std::size_t>(length - 6, 17));
    }
    if (text != nullptr) {
        std::memcpy(text, field, sizeof field);
    }
    const LengthUnitT* lengthUnit = lengthUnitOf(length > 5 ? word[5] : '\0');
    if (lengthUnit == nullptr) {
        return 2; // an unknown unit leaves the value as it was
    }
    double parsed = 0.0;
    if (!readWholeField(field, parsed)) {
        // A value field without a number is refused rather than read as 0.
        char* end = nullptr;
        parsed = std::strtod(field, &end);
        if (end == field) {
            return 2;
        }
    }
    // Feet times the foot first, so that whole metres in thousandths of a foot come back whole.
    value = (lengthUnit->feet ? parsed * kFootMetres : parsed) / kPowersOfTen[lengthUnit->decimals];
    return 0;
}

short DataLineC::printFormat(const char* text)
{
    if (text == nullptr) {
        return 2;
    }
    const auto host = platform::FileSystem::toHostPath(kPrintFile);
    if (!host) {
        return 26;
    }
    std::FILE* file = std::fopen(host->c_str(), "ab");
    if (file == nullptr) {
        return 26;
    }
    const std::size_t length = std::strlen(text);
    const bool written = std::fwrite(text, 1, length, file) == length && std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    return written && closed ? 0 : 26;
}

short DataLineC::printDefinedFormat()
{
    platform::Debug::print(kCategory, "printDefinedFormat\r\n");
    return 26;
}

wchar_t* DataLineC::ModifyStringLen(const wchar_t* text, unsigned short maxLength, bool keepExtension)
{
    std::lock_guard<std::mutex> guard(shortTextLock);
    if (text == nullptr) {
        shortText[0] = L'\0';
        return shortText;
    }
    const std::size_t n = std::min<std::size_t>(maxLength, kShortTextChars - 1);
    const std::size_t length = std::wcslen(text);
    if (length <= n || n < 5) {
        return const_cast<wchar_t*>(text);
    }
    const wchar_t* lastDot = std::wcsrchr(text, L'.');
    if (!keepExtension || lastDot == nullptr) {
        std::wmemcpy(shortText, text, n - 1);
        shortText[n - 1] = L'~';
        shortText[n] = L'\0';
        return shortText;
    }
    const std::size_t d = static_cast<std::size_t>(lastDot - text);
    const std::size_t e = length - d - 1;
    const std::size_t k = std::min<std::size_t>(e, 3);
    const std::size_t c = std::min(d, n - k - 1);
    std::wmemcpy(shortText, text, c);
    if (c < d && c > 0) {
        shortText[c - 1] = L'~';
    }
    shortText[c] = L'.';
    const std::size_t extension = n - c - 1;
    std::wmemcpy(shortText + c + 1, text + d + 1, extension);
    if (k < e && extension > 0) {
        shortText[c + extension] = L'~';
    }
    shortText[n] = L'\0';
    return shortText;
}

short DataLineC::copyFile(const wchar_t* source, const wchar_t* target, bool failIfExists)
{
    if (source == nullptr || target == nullptr) {
        return 2;
    }
    const wchar_t* lastSlash = std::wcsrchr(target, L'\\');
    if (lastSlash == nullptr || lastSlash == target) {
        return 26;
    }
    const std::wstring folder(target, static_cast<std::size_t>(lastSlash - target));
    if (FSMgrC::getInstance()->makeDir(folder.c_str()) != 0) {
        return 2;
    }
    return FSMgrC::getInstance()->copyFile(source, target, failIfExists);
}
