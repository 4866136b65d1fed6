/*
 * Turns exchange lines into the records of one alignment in two steps per line. parseLine cuts the
 * line into words and puts them into the temporary pool. storeLine then picks its work by the line
 * count and reads the words back through the Orv12 adaptor, so it has to follow parseLine for the
 * same line. An element is stored one line late, because its type and values come with its start
 * point and its end point comes with the next line. The members for the previous point, chainage,
 * type and values bridge that gap.
 */
#include "serialio/AlignmentReceiverC.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "serialio/AlignmentSenderC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::size_t kMaxWordChars = 25;
// Both word ends count the closing blank, so a short word has 15 characters and a long one 23.
constexpr std::size_t kShortWordEnd = 16;
constexpr std::size_t kLongWordEnd = 24;
constexpr std::size_t kNameChars = FSR3dAlignmentIteratorC::kNameLength;
// Characters of the received name the stored name keeps after the four of the kind's prefix.
constexpr std::size_t kReceivedNameChars = kNameChars - 4;
// The two unit characters stand at indexes 4 and 5, the sign at 6 and the data from 7 on.
constexpr std::size_t kUnitAt = 4;
constexpr std::size_t kSignAt = 6;

// HUGE_VAL marks a missing value throughout the receiver.
bool isSet(double value) { return value != HUGE_VAL; }

bool isDigitField(const char* field)
{
    if (*field == '\0') {
        return false;
    }
    for (; *field != '\0'; ++field) {
        if (*field < '0' || *field > '9') {
            return false;
        }
    }
    return true;
}

// Both characters must have been checked as digits before; "81" gives 8 * 10 + 1 = 81.
int indexOf(const char* word) { return (word[0] - '0') * 10 + (word[1] - '0'); }

// Calls take(word) for every word of the line closed by its blank; false when
// a word runs past its limit or take refuses one.
template <class Take>
bool forEachWord(const char* line, Take take)
{
    // A leading '*' announces long words and is not part of the first word.
    const bool longWords = line[0] == '*';
    const char* at = longWords ? line + 1 : line;
    const std::size_t closingBlank = longWords ? kLongWordEnd : kShortWordEnd;
    char word[kMaxWordChars + 1] = {};
    std::size_t length = 0;
    for (; *at != '\0'; ++at) {
        // A blank closes a word only at its exact position. Without one there the word keeps
        // growing, and the line is refused when a 26th character would follow.
        if (length >= kMaxWordChars) {
            return false;
        }
        word[length++] = *at;
        if (*at != ' ' || length != closingBlank) {
            continue;
        }
        word[length - 1] = '\0';
        length = 0;
        if (!take(word, closingBlank - 1)) {
            return false;
        }
    }
    // Characters left after the last closing blank, such as a line end, are not passed to take and
    // do not fail the line.
    return true;
}

bool readNumber(int word, double& value)
{
    return CAdaptorOrv12::getInstance().getValue(word, &value, CAdaptorOrv12::kNumber) == CAdaptorOrv12::kDelivered;
}

// A text word; an empty one counts as missing.
const char* readText(int word)
{
    const char* text = nullptr;
    if (CAdaptorOrv12::getInstance().getValue(word, &text, CAdaptorOrv12::kText) != CAdaptorOrv12::kDelivered ||
        text == nullptr || text[0] == '\0') {
        return nullptr;
    }
    return text;
}
} // namespace

AlignmentReceiverC::AlignmentReceiverC()
    : previousFirst_(HUGE_VAL), previousSecond_(HUGE_VAL), firstValue_(HUGE_VAL), secondValue_(HUGE_VAL),
      previousChainage_(HUGE_VAL)
{
}

AlignmentReceiverC::~AlignmentReceiverC()
{
    // The transfer protocol is shared state outside this object, so it is reset when the receiver
    // goes.
    resetTransferProtocol();
}

bool AlignmentReceiverC::parseLine(const char* line)
{
    if (line == nullptr) {
        return false;
    }
    // Until a name word has arrived, each line starts with an empty pool. After that
    // takePointAndValues empties it once a point line has been used.
    if (nameWordSeen_ == 0) {
        teskCleanTempPool();
    }
    // The units need a pass of their own: the chainage word 11 comes before the coordinate words
    // 81 and 83 in the line, yet takes its unit from them. The first line that has such a word
    // sets the units for the rest of the alignment.
    if (unitsKnown_ == 0) {
        const bool walked = forEachWord(line, [this](const char* word, std::size_t length) {
            if (length > kUnitAt + 1 && (std::strncmp(word, "81", 2) == 0 || std::strncmp(word, "83", 2) == 0)) {
                units_[0] = word[kUnitAt];
                units_[1] = word[kUnitAt + 1];
                unitsKnown_ = 1;
            }
            return true;
        });
        if (!walked) {
            return false;
        }
    }
    const bool parsed = forEachWord(line, [this](const char* received, std::size_t length) {
        // Refuses words too short to hold a sign and words without a two-digit index, which
        // indexOf relies on.
        if (length <= kSignAt || received[0] < '0' || received[0] > '9' || received[1] < '0' || received[1] > '9') {
            return false;
        }
        const int index = indexOf(received);
        char word[kMaxWordChars + 1] = {};
        std::memcpy(word, received, length);
        bool negate = false;
        // These words are decoded under index 33 with the units of the coordinates, but stored
        // under their own index. With "10" as the units, "11....+00012500" is decoded as
        // "33..10+00012500" and its value goes to word 11.
        const bool isLength = index == 72 || index == 74 || index == 11;
        if (isLength) {
            // Chainages and element values are lengths in the unit of the coordinates;
            // "NON" (no value) reads as 0.
            word[0] = '3';
            word[1] = '3';
            if (unitsKnown_ != 0) {
                word[kUnitAt] = units_[0];
                word[kUnitAt + 1] = units_[1];
            }
            // The decoder gets a positive field; the minus sign is put back when the value is
            // stored.
            if (word[kSignAt] == '-') {
                word[kSignAt] = '+';
                negate = true;
            }
            for (std::size_t i = 0; i < length; ++i) {
                if (word[i] == 'N' || word[i] == 'O') {
                    word[i] = '0';
                }
            }
        }
        unsigned short decodedIndex = 0;
        char text[32] = {};
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        const short decoded = teskVSFWordToSystem(word, decodedIndex, text, value, unit);
        switch (index) {
        case 11:
        case 72:
        case 74:
        case 81:
        case 82:
        case 83:
            // The decoder takes a number from the front of the field; the rest must be digits too.
            if (decoded != 0 || !isDigitField(word + kSignAt + 1)) {
                return false;
            }
            return setVsfWordValue(static_cast<std::int16_t>(index), negate ? -value : value, kVsfSystemNumber,
                                   SPL_UNIT_DISTANCE_2, valueStoreFlag_) == 0;
        case 41:
        case 42:
        case 71:
            // A text word has no unit, which the decoder answers with 2; its text comes back all the same.
            if (text[0] == '\0' || storeTempPoolValue(static_cast<std::int16_t>(index), text, kVsfLineMode) != 0) {
                return false;
            }
            if (index == 41) {
                nameWordSeen_ = 1;
            }
            return true;
        // Words with other indexes are accepted and dropped, such as 43 and 73, which
        // AlignmentSenderC writes.
        default: return true;
        }
    });
    if (!parsed) {
        return false;
    }
    // A line refused above is not counted, so storeLine's line numbers follow parsed lines only.
    ++lineCount_;
    return true;
}

bool AlignmentReceiverC::readPoint(double& first, double& second) const
{
    // The kind comes from the header line, so storeHeaderName must have set it. A vertical point
    // is chainage and height, a horizontal one its two coordinates.
    if (header_.getAttribute() == FSR3dAlignmentC::kVertical) {
        return readNumber(11, first) && readNumber(83, second);
    }
    return readNumber(81, first) && readNumber(82, second);
}

// Sets kind and name but stores nothing yet, since the start chainage comes with the second line.
// The name is set last, so a refused header leaves it unset. "ROAD1" with "HZALIGNM" becomes
// "ALN_ROAD1".
bool AlignmentReceiverC::storeHeaderName()
{
    const char* received = readText(41);
    const char* kind = readText(42);
    if (received == nullptr || kind == nullptr) {
        return false;
    }
    const char* prefix = nullptr;
    if (std::strcmp(kind, "HZALIGNM") == 0) {
        header_.setAttribute(FSR3dAlignmentC::kHorizontal);
        prefix = "ALN_";
    } else if (std::strcmp(kind, "VALIGNM") == 0) {
        header_.setAttribute(FSR3dAlignmentC::kVertical);
        prefix = "PRF_";
    } else {
        return false;
    }
    char name[kNameChars + 1] = {};
    // The precision cuts a long received name so that prefix and name together fit kNameChars.
    std::snprintf(name, sizeof name, "%s%.*s", prefix, static_cast<int>(kReceivedNameChars), received);
    // The name becomes a database name: what the peer sends must not reach past it.
    if (!isPlainTransferName(name) || alignmentExists(name, header_.getAttribute())) {
        return false;
    }
    header_.setJobName(name);
    return true;
}

// Stores the element between the previous line's point and the point now in the pool. It has to
// run before takePointAndValues overwrites the previous values.
bool AlignmentReceiverC::storeElement()
{
    double first = HUGE_VAL;
    double second = HUGE_VAL;
    double chainage = HUGE_VAL;
    if (!readPoint(first, second) || !readNumber(11, chainage)) {
        return false;
    }
    // The length is not sent but follows from the chainages: 100 on the previous line and 150 on
    // this one make an element of 50.
    const double length = chainage - previousChainage_;
    const FSR3dPointC start(nullptr, previousFirst_, previousSecond_);
    const FSR3dPointC end(nullptr, first, second);
    // The steps shared by the element classes; the job name ties the element to its alignment.
    auto store = [&](FSR3dSegmentC& element) {
        element.setJobName(header_.getJobName());
        element.setStartPoint(start);
        element.setEndPoint(end);
        element.setLength(length);
        return element.store();
    };
    if (std::strcmp(typeText_, "STRAIGHT") == 0) {
        FSR3dLineC line;
        return store(line);
    }
    if (std::strcmp(typeText_, "CURVE") == 0) {
        FSR3dCurveC curve;
        curve.setRadius(firstValue_);
        return store(curve);
    }
    if (std::strcmp(typeText_, "PARABOLA") == 0) {
        FSParabolaC parabola;
        parabola.setParameter(firstValue_);
        return store(parabola);
    }
    // SPIRIN runs from a straight into a curve, so only its end has a radius; SPIROUT is the
    // reverse. The line has the spiral parameter instead of the radius: parameter 100 and length
    // 50 give radius 100 * 100 / 50 = 200.
    const bool spiralIn = std::strcmp(typeText_, "SPIRIN") == 0;
    if (spiralIn || std::strcmp(typeText_, "SPIROUT") == 0) {
        // A spiral without length has no radius to give.
        const double radius = spiralRadiusFromParameter(length, firstValue_);
        if (!isSet(radius) || !std::isfinite(radius)) {
            return false;
        }
        FSR3dSpiralC spiral(start, end, length, spiralIn ? HUGE_VAL : radius, spiralIn ? radius : HUGE_VAL);
        return store(spiral);
    }
    // Here words 72 and 74 are the start and end radius themselves, so nothing is converted.
    if (std::strcmp(typeText_, "CURVEIN") == 0 || std::strcmp(typeText_, "CURVEOUT") == 0) {
        FSR3dSpiralC spiral(start, end, length, firstValue_, secondValue_);
        return store(spiral);
    }
    // Unknown types fail, and so does a line after "EOP", because typeText_ then still holds
    // "EOP".
    return false;
}

// Makes the current line the start of the next element.
bool AlignmentReceiverC::takePointAndValues()
{
    if (!readPoint(previousFirst_, previousSecond_)) {
        return false;
    }
    const char* type = readText(71);
    if (type == nullptr) {
        return false;
    }
    // Copied because the pool is emptied below, while storeElement needs the type on the next
    // line.
    std::snprintf(typeText_, sizeof typeText_, "%s", type);
    const bool limit = lineCount_ == kLimitLine;
    if (std::strcmp(typeText_, "EOP") == 0 || limit) {
        FSR3dEndC endRecord;
        endRecord.setJobName(header_.getJobName());
        const bool closed = endRecord.store();
        if (limit) {
            segmentLimitReached_ = 1;
            return false;
        }
        if (!closed) {
            return false;
        }
    }
    // Word 72 must be there even on the "EOP" line, where the sender writes "NON" for it.
    if (!readNumber(72, firstValue_)) {
        return false;
    }
    // The result is ignored because only CURVEIN and CURVEOUT use word 74, and the sender leaves
    // it out of other lines.
    readNumber(74, secondValue_);
    if (!readNumber(11, previousChainage_)) {
        return false;
    }
    // Without this, a word missing from the next line could be answered with this line's value.
    teskCleanTempPool();
    return true;
}

bool AlignmentReceiverC::storeLine()
{
    if (lineCount_ == 1) {
        return storeHeaderName();
    }
    if (lineCount_ == 2) {
        double startChainage = HUGE_VAL;
        // An empty name means that the header line was refused, so the alignment must not be
        // started.
        if (header_.getJobName()[0] == '\0' || !readNumber(11, startChainage)) {
            return false;
        }
        header_.setStartChainage(startChainage);
        header_.setDateTime(getInstrumentDateTime());
        if (!header_.store()) {
            return false;
        }
        headerStored_ = 1;
        return takePointAndValues();
    }
    if (lineCount_ < 2 || headerStored_ == 0 || !storeElement()) {
        return false;
    }
    return takePointAndValues();
}

bool AlignmentReceiverC::alignmentExists(const char* name, std::int32_t kind)
{
    if (name == nullptr) {
        return false;
    }
    FSR3dAlignmentIteratorC headers;
    headers.setFlagFilter(1);
    headers.setAttributeFilter(kind);
    if (!headers.first(false)) {
        return false;
    }
    // The entry count bounds the walk, and a record that does not load is passed over.
    const std::int32_t count = headers.getNumOfEntries();
    for (std::int32_t i = 0; i < count; ++i) {
        FSR3dAlignmentC header;
        if (header.load(headers.getKey()) && std::strcmp(header.getJobName(), name) == 0) {
            return true;
        }
        headers.next();
    }
    return false;
}
