#include "formats/frt/CPSEngineOrv12.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/FormatFloatText.h"

namespace {

// States of the template reader.
enum ReaderStateT : int { kText = 0, kPercent, kFlags, kWidth, kPrecision, kLength, kConversion, kPoint };

// One conversion as the template gave it.
struct DirectiveT {
    bool leftJustify = false;
    bool forceSign = false;
    bool signSpace = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    int precision = -1;
    char length = 0; // 'h', 'l', 'L' or 0
    char conversion = 0;
};

bool isConversionLetter(char c) { return std::strchr("eEfgxdicso", c) != nullptr && c != '\0'; }
bool isFlag(char c) { return c == '#' || c == '-' || c == '+' || c == ' '; }
bool isLengthLetter(char c) { return c == 'l' || c == 'h' || c == 'L'; }

int nextState(int state, char c)
{
    if (c == '%') {
        return state == kPercent ? kText : kPercent;
    }
    if (isFlag(c)) {
        return state == kPercent || state == kFlags ? kFlags : kText;
    }
    if (c == '0') {
        if (state == kPercent || state == kFlags) {
            return kFlags;
        }
        if (state == kWidth) {
            return kWidth;
        }
        return state == kPrecision || state == kPoint ? kPrecision : kText;
    }
    if (c >= '1' && c <= '9') {
        if (state == kPercent || state == kFlags || state == kWidth) {
            return kWidth;
        }
        return state == kPrecision || state == kPoint ? kPrecision : kText;
    }
    if (c == '.') {
        return state == kPercent || state == kFlags || state == kWidth ? kPoint : kText;
    }
    if (isLengthLetter(c)) {
        return state >= kPercent && state <= kPrecision ? kLength : kText;
    }
    if (isConversionLetter(c)) {
        return state >= kPercent && state <= kLength ? kConversion : kText;
    }
    return kText;
}

// Walks the template: text(c) for each character printed as text, convert(directive)
// for each conversion; either may end the walk by returning false.
template <class Text, class Convert>
void walkTemplate(const char* templateText, Text text, Convert convert)
{
    int state = kText;
    DirectiveT directive;
    for (const char* at = templateText; *at != '\0'; ++at) {
        const char c = *at;
        const int next = nextState(state, c);
        switch (next) {
        case kText:
            if (c == '\\' && at[1] == '\\') {
                ++at;
            }
            if (!text(c)) {
                return;
            }
            break;
        case kPercent: directive = DirectiveT{}; break;
        case kFlags:
            switch (c) {
            case '-': directive.leftJustify = true; break;
            case '+': directive.forceSign = true; break;
            case ' ': directive.signSpace = true; break;
            case '#': directive.alternate = true; break;
            default: directive.zeroPad = true; break;
            }
            break;
        case kWidth:
            if (directive.width < 10000) {
                directive.width = directive.width * 10 + (c - '0');
            }
            break;
        case kPrecision:
            if (directive.precision < 10000) {
                directive.precision = (directive.precision < 0 ? 0 : directive.precision) * 10 + (c - '0');
            }
            break;
        case kPoint: directive.precision = 0; break;
        case kLength: directive.length = c; break;
        default:
            directive.conversion = c;
            if (!convert(directive)) {
                return;
            }
            break;
        }
        state = next;
    }
}

int conversionType(const DirectiveT& directive)
{
    switch (directive.conversion) {
    case 'c': return conversion_type::kCharacter;
    case 's': return conversion_type::kText;
    case 'e':
    case 'E':
    case 'f':
    case 'g': return directive.length != 0 ? conversion_type::kLongDouble : conversion_type::kDouble;
    case 'd':
    case 'i':
        if (directive.length == 'h') {
            return conversion_type::kSigned16;
        }
        return directive.length != 0 ? conversion_type::kSignedLong : conversion_type::kSigned32;
    default:
        if (directive.length == 'h') {
            return conversion_type::kUnsigned16;
        }
        return directive.length != 0 ? conversion_type::kSignedLong : conversion_type::kUnsigned32;
    }
}

bool isSigned(char conversion) { return std::strchr("dieEfg", conversion) != nullptr; }

// The unit code of a format unit letter for a kind; an unknown letter gives
// the first code of the kind, a field of no kind 0.
std::uint8_t unitCodeOfLetter(int kind, char letter)
{
    static const char* const kLetters[] = {"RGSDM", "MFS", "CLF", "BTHI"};
    if (kind < 1 || kind > 4) {
        return 0;
    }
    const char* found = std::strchr(kLetters[kind - 1], letter);
    const int offset = found != nullptr && letter != '\0' ? static_cast<int>(found - kLetters[kind - 1]) : 0;
    return static_cast<std::uint8_t>(kind * 10 + offset);
}

// A bounded line being assembled.
struct LineT {
    char* out;
    std::size_t limit; // characters, without the terminator
    std::size_t length = 0;

    void put(char c)
    {
        if (length < limit) {
            out[length++] = c;
        }
    }
    void put(const char* text, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            put(text[i]);
        }
    }
    void repeat(char c, int count)
    {
        for (int i = 0; i < count; ++i) {
            put(c);
        }
    }
};

} // namespace

int countTemplateConversions(const char* templateText)
{
    int count = 0;
    if (templateText != nullptr) {
        walkTemplate(templateText, [](char) { return true; }, [&count](const DirectiveT&) {
            ++count;
            return true;
        });
    }
    return count;
}

int CPrintfImpl::setFormat(CFormat* format)
{
    if (format == nullptr) {
        return engine_result::kBadArgument;
    }
    format_ = format;
    flags_ = kReady;
    return engine_result::kDone;
}

int CPrintfImpl::print(FormatEntryT* entry, char* buffer, std::size_t size, bool optionalFields)
{
    if (buffer == nullptr || size == 0 || entry == nullptr) {
        return engine_result::kBadArgument;
    }
    buffer[0] = '\0';
    if ((flags_ & kNotReady) != 0 || format_ == nullptr) {
        return engine_result::kDone;
    }
    LineT line{buffer, size - 1 < kFormatOutputChars ? size - 1 : kFormatOutputChars};
    int result = engine_result::kDone;
    int fieldIndex = 0;
    CAdaptorOrv12& source = CAdaptorOrv12::getInstance();
    walkTemplate(
        entry->getText(),
        [&](char c) {
            line.put(c);
            return true;
        },
        [&](const DirectiveT& directive) {
            FormatFieldT* field = entry->getField(fieldIndex++);
            if (field == nullptr) {
                result = engine_result::kMissing;
                return false;
            }
            if (field->unitCode == 0) {
                field->unitCode = unitCodeOfLetter(field->kind, format_->getUnitLetter(field->kind));
            }
            const int type = conversionType(directive);
            field->valueType = static_cast<std::uint8_t>(type);

            char number[512];
            const char* text = nullptr;
            bool negative = false;
            int got = engine_result::kMissing;
            if (type == conversion_type::kText) {
                const char* value = nullptr;
                got = source.getFieldValue(*field, &value, type);
                if (got == CAdaptorOrv12::kDelivered) {
                    text = value != nullptr ? value : "(null)";
                }
            } else if (type == conversion_type::kDouble || type == conversion_type::kLongDouble) {
                double value = 0.0;
                got = source.getFieldValue(*field, &value, type);
                if (got == CAdaptorOrv12::kDelivered) {
                    FloatTextOptionsT options;
                    options.conversion = directive.conversion == 'E' ? 'e' : directive.conversion;
                    options.precision = directive.precision < 0 ? 6 : directive.precision;
                    if (directive.conversion == 'g' && options.precision == 0) {
                        options.precision = 1;
                    }
                    options.upperCase = directive.conversion == 'E';
                    options.stripZeros = directive.conversion == 'g' && !directive.alternate;
                    options.keepPoint = directive.alternate;
                    options.truncate = (field->flags & (FormatFieldT::kTruncate | FormatFieldT::kCutToWidth)) != 0;
                    formatFloatText(value, number, sizeof number, options);
                    text = number;
                    negative = (field->flags & FormatFieldT::kNegative) != 0 ||
                               (value < 0.0 && std::strcmp(number, "0") != 0);
                }
            } else {
                // The value source delivers only doubles and texts: the other
                // conversions always print the default text.
                got = source.getFieldValue(*field, number, type);
            }
            result = got == CAdaptorOrv12::kDelivered ? engine_result::kDone : engine_result::kMissing;
            if (text == nullptr) {
                if ((field->flags & FormatFieldT::kQuietMissing) != 0) {
                    return true;
                }
                text = format_->getDefaultText(type);
            }

            std::size_t textLength = std::strlen(text);
            if (type == conversion_type::kText && directive.precision > 0 && textLength > std::size_t(directive.precision)) {
                textLength = static_cast<std::size_t>(directive.precision);
            }
            if ((field->flags & FormatFieldT::kCutToWidth) != 0 && directive.width > 0 &&
                textLength >= std::size_t(directive.width)) {
                std::size_t keep = static_cast<std::size_t>(directive.width);
                if ((negative || directive.forceSign) && keep > 0) {
                    --keep;
                }
                text += textLength - keep;
                textLength = keep;
            }
            if ((field->flags & FormatFieldT::kOptional) != 0 && !optionalFields) {
                return true;
            }
            if ((field->flags & FormatFieldT::kQuietMissing) != 0 && textLength == 0) {
                return true;
            }

            char prefix = 0;
            if (isSigned(directive.conversion)) {
                prefix = negative ? '-' : directive.forceSign ? '+' : directive.signSpace ? ' ' : 0;
            }
            const int padding = directive.width - (prefix != 0 ? 1 : 0) - static_cast<int>(textLength);
            if (!directive.leftJustify && !directive.zeroPad && textLength > 0) {
                line.repeat(' ', padding);
            }
            if (prefix != 0) {
                line.put(prefix);
            }
            if (directive.zeroPad && !directive.leftJustify) {
                line.repeat('0', padding);
                if (textLength == 0) {
                    return true;
                }
            }
            line.put(text, textLength);
            if (directive.leftJustify) {
                line.repeat(' ', padding);
            }
            return true;
        });
    buffer[line.length] = '\0';
    return result;
}

CPSEngineOrv12& CPSEngineOrv12::getInstance()
{
    static CPSEngineOrv12 instance;
    return instance;
}

int CPSEngineOrv12::setOutputFormat(CFormat* format)
{
    printedEntry_ = nullptr;
    CAdaptorOrv12::getInstance().setPrintedEntry(nullptr);
    return printer_.setFormat(format);
}

int CPSEngineOrv12::printEntry(FormatEntryT* entry, char* buffer, std::size_t size)
{
    printedEntry_ = entry;
    CAdaptorOrv12& source = CAdaptorOrv12::getInstance();
    source.setPrintedEntry(entry);
    const int result = printer_.print(entry, buffer, size, true);
    source.setPrintedEntry(nullptr);
    printedEntry_ = nullptr;
    return result;
}

int CPSEngineOrv12::setInputFormat(CFormat* format, std::int16_t recordId)
{
    if (format == nullptr) {
        return engine_result::kBadArgument;
    }
    inputFormat_ = format;
    inputRecordId_ = recordId;
    consumedPosition_ = writePosition_ = readPosition_ = 0;
    fieldIndex_ = 0;
    currentEntry_ = nullptr;
    state_ = kHeaderPhase;
    return engine_result::kDone;
}

std::size_t CPSEngineOrv12::available(std::uint16_t from) const
{
    constexpr std::size_t kRing = kRingBytes - 1;
    return (writePosition_ + kRing - from) % kRing;
}

bool CPSEngineOrv12::append(const char* text)
{
    constexpr std::size_t kRing = kRingBytes - 1;
    const std::size_t length = std::strlen(text);
    // One place stays free, so that a full ring is told from an empty one.
    if (available(consumedPosition_) + length >= kRing) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        ring_[writePosition_] = text[i];
        writePosition_ = static_cast<std::uint16_t>((writePosition_ + 1) % kRing);
    }
    return true;
}

// The values of one match, stored only once the whole template matched.
struct CPSEngineOrv12::MatchT {
    struct ValueT {
        FormatFieldT* field;
        int type;
        double number;
        std::int32_t integer;
        char text[18];
    };
    ValueT values[FormatEntryT::kMaxFields];
    int count = 0;
};

int CPSEngineOrv12::matchEntry(FormatEntryT& entry)
{
    constexpr std::size_t kRing = kRingBytes - 1;
    constexpr int kComplete = 1;
    constexpr int kPartialMatch = engine_result::kMoreText;
    constexpr int kFailed = 0;
    constexpr int kHalt = -1;
    currentEntry_ = &entry;
    readPosition_ = consumedPosition_;
    fieldIndex_ = 0;
    MatchT match;
    int outcome = kComplete;
    const auto atEnd = [&] { return readPosition_ == writePosition_; };
    const auto peek = [&] { return ring_[readPosition_]; };
    const auto advance = [&] { readPosition_ = static_cast<std::uint16_t>((readPosition_ + 1) % kRing); };

    walkTemplate(
        entry.getText(),
        [&](char c) {
            if (atEnd()) {
                outcome = kPartialMatch;
                return false;
            }
            if (peek() != c) {
                outcome = kFailed;
                return false;
            }
            advance();
            return true;
        },
        [&](const DirectiveT& directive) {
            if (directive.conversion == 'i') {
                return true;
            }
            FormatFieldT* field = entry.getField(fieldIndex_++);
            if (field == nullptr) {
                outcome = kHalt;
                return false;
            }
            const int type = conversionType(directive);
            const bool integer = type <= conversion_type::kPointer;
            const bool fits = field->valueType == 0 || field->valueType == type ||
                              (integer && field->valueType >= 1 && field->valueType <= conversion_type::kPointer) ||
                              (type == conversion_type::kLongDouble && field->valueType == conversion_type::kDouble);
            if (!fits) {
                state_ |= kTypeMismatch;
                outcome = kFailed;
                return false;
            }
            MatchT::ValueT& value = match.values[match.count];
            value = MatchT::ValueT{field, field->valueType != 0 ? field->valueType : type, 0.0, 0, {}};
            const std::size_t limit = directive.width > 0 ? static_cast<std::size_t>(directive.width) : 1555;
            char digits[1560];
            std::size_t taken = 0;
            const auto take = [&] {
                if (taken < sizeof digits - 1) {
                    digits[taken] = peek();
                }
                ++taken;
                advance();
            };
            if (directive.conversion == 'c' || directive.conversion == 's') {
                std::size_t length = 0;
                while (!atEnd() && peek() != '\t' && peek() != '\r' && peek() != '\n') {
                    if (length < sizeof value.text - 1) {
                        value.text[length] = peek();
                    }
                    ++length;
                    advance();
                }
                if (directive.conversion == 'c') {
                    value.text[1] = '\0';
                    value.type = conversion_type::kCharacter;
                } else {
                    // The pool holds 17 characters; a longer text is refused on storing.
                    value.type = length > 17 ? -1 : conversion_type::kText;
                }
            } else if (integer) {
                const int base = directive.conversion == 'o' ? 8 : directive.conversion == 'x' ? 16 : 10;
                if (!atEnd() && (peek() == '-' || peek() == '+') && taken < limit) {
                    take();
                }
                if (base == 16 && !atEnd() && peek() == '0' && taken + 1 < limit) {
                    const std::uint16_t mark = readPosition_;
                    advance();
                    if (!atEnd() && (peek() == 'x' || peek() == 'X')) {
                        advance();
                    } else {
                        readPosition_ = mark;
                    }
                }
                std::size_t digitCount = 0;
                while (!atEnd() && taken < limit) {
                    const char c = peek();
                    const bool isDigit = base == 16 ? std::strchr("0123456789abcdefABCDEF", c) != nullptr && c != 0
                                                    : c >= '0' && c < '0' + base;
                    if (!isDigit) {
                        break;
                    }
                    take();
                    ++digitCount;
                }
                if (digitCount == 0) {
                    outcome = atEnd() ? kPartialMatch : kFailed;
                    return false;
                }
                digits[taken < sizeof digits ? taken : sizeof digits - 1] = '\0';
                value.integer = static_cast<std::int32_t>(std::strtol(digits, nullptr, base));
            } else {
                if (!atEnd() && (peek() == '-' || peek() == '+') && taken < limit) {
                    take();
                }
                std::size_t digitCount = 0;
                while (!atEnd() && taken < limit && peek() >= '0' && peek() <= '9') {
                    take();
                    ++digitCount;
                }
                if (!atEnd() && taken < limit && peek() == '.') {
                    take();
                    while (!atEnd() && taken < limit && peek() >= '0' && peek() <= '9') {
                        take();
                        ++digitCount;
                    }
                }
                if (digitCount == 0) {
                    outcome = atEnd() ? kPartialMatch : kFailed;
                    return false;
                }
                if (!atEnd() && taken < limit && (peek() == 'e' || peek() == 'E')) {
                    const std::uint16_t mark = readPosition_;
                    const std::size_t takenBefore = taken;
                    take();
                    if (!atEnd() && taken < limit && (peek() == '-' || peek() == '+')) {
                        take();
                    }
                    std::size_t exponentDigits = 0;
                    while (!atEnd() && taken < limit && peek() >= '0' && peek() <= '9') {
                        take();
                        ++exponentDigits;
                    }
                    if (exponentDigits == 0) {
                        readPosition_ = mark;
                        taken = takenBefore;
                    }
                }
                digits[taken < sizeof digits ? taken : sizeof digits - 1] = '\0';
                value.number = std::strtod(digits, nullptr);
            }
            ++match.count;
            return true;
        });
    if (outcome != kComplete) {
        return outcome;
    }
    CAdaptorOrv12& source = CAdaptorOrv12::getInstance();
    for (int i = 0; i < match.count; ++i) {
        MatchT::ValueT& value = match.values[i];
        switch (value.type) {
        case conversion_type::kText:
        case conversion_type::kCharacter: source.setFieldValue(*value.field, value.text, value.type); break;
        case conversion_type::kDouble:
        case conversion_type::kLongDouble:
            source.setFieldValue(*value.field, &value.number, conversion_type::kDouble);
            break;
        case -1: break;
        default: {
            const std::int16_t small = static_cast<std::int16_t>(value.integer);
            const void* in = value.type <= conversion_type::kSigned16 ? static_cast<const void*>(&small)
                                                                       : static_cast<const void*>(&value.integer);
            source.setFieldValue(*value.field, in, value.type);
            break;
        }
        }
    }
    return kComplete;
}

int CPSEngineOrv12::scan(const char* text)
{
    if ((state_ & kHaltedState) != 0 || inputFormat_ == nullptr) {
        return engine_result::kHalted;
    }
    if (text == nullptr) {
        if ((state_ & kPartial) == 0) {
            state_ |= kComplete;
        }
        return engine_result::kDone;
    }
    if (!append(text)) {
        return engine_result::kNoRoom;
    }
    const auto halt = [this] {
        state_ |= kHaltedState;
        return engine_result::kHalted;
    };
    while ((state_ & kHeaderPhase) != 0) {
        const bool first = (state_ & kFirstHeaderDone) == 0;
        FormatEntryT* header = nullptr;
        inputFormat_->findEntry(header, FormatKeyT{2, static_cast<std::int8_t>(first ? 4 : 6), inputRecordId_, 0},
                                -1);
        if (header != nullptr) {
            const int matched = matchEntry(*header);
            if (matched == engine_result::kMoreText) {
                state_ |= kPartial;
                return matched;
            }
            if (matched != 1) {
                return halt();
            }
            consumedPosition_ = readPosition_;
        }
        state_ &= ~kPartial;
        state_ |= first ? kFirstHeaderDone : kSecondHeaderDone;
        if (!first) {
            state_ = (state_ & ~kHeaderPhase) | kDataPhase;
        }
        if (available(consumedPosition_) == 0) {
            return engine_result::kMoreText;
        }
    }
    FormatEntryT* entry = nullptr;
    bool partial = false;
    state_ &= ~kTypeMismatch;
    for (int found = inputFormat_->findEntry(entry, FormatKeyT{2, 1, inputRecordId_, 0}, -1);
         found == CFormat::kFound; found = inputFormat_->findNextEntry(entry)) {
        const int matched = matchEntry(*entry);
        if (matched == -1) {
            return halt();
        }
        if (matched == 1) {
            consumedPosition_ = readPosition_;
            state_ = (state_ & ~kPartial) | kMatched;
            return engine_result::kDone;
        }
        partial = partial || matched == engine_result::kMoreText;
    }
    state_ &= ~kMatched;
    if (partial) {
        state_ |= kPartial;
        return engine_result::kMoreText;
    }
    // No entry takes the text: it is dropped, and the next text starts afresh.
    consumedPosition_ = writePosition_;
    state_ &= ~kPartial;
    return engine_result::kNoMatch;
}
