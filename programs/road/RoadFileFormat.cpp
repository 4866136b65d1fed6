/*
 * Formats road records as text lines and parses received text back into values for such records.
 * The parsers share one path: TokenReaderC cuts off a token, fieldsOf splits it at the commas,
 * numberOf makes numbers of the fields, and fail notes the line and the reason. Each parser clears
 * its output and then fills it line by line, so the output counts only when the parser returned
 * true. The element form also carries a running position, in which the computed end of one element
 * is the start of the next. The element, intersection and road point writers keep the field order
 * that the parsers expect.
 */
#include "programs/road/RoadFileFormat.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "programs/road/RoadDesignDataC.h"
#include "programs/traverse/ProgramAngles.h"

using namespace roaddesign;

namespace roadfile {

namespace {

std::string printed(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats twice: the first pass only measures, the second writes into a string of just that size.
// A negative length, which is a formatting error, gives an empty string.
std::string printed(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it gets a copy and the original stays fresh
    // for the writing pass.
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        // The size is one more than the text because vsnprintf also writes a final null, which
        // lands on the string's own terminator.
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

// Gives at least one field, so callers may read fields[0] unchecked. Empty fields are kept: "5,,7"
// gives three and "5," gives two. The fields are views into the token's text and must not outlive
// it.
std::vector<std::string_view> fieldsOf(std::string_view token)
{
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t comma = token.find(',', from);
        if (comma == std::string_view::npos) {
            fields.push_back(token.substr(from));
            return fields;
        }
        fields.push_back(token.substr(from, comma - from));
        from = comma + 1;
    }
}

// A field as a number; false when it is none.
bool numberOf(std::string_view field, double& value)
{
    const std::string text(field);
    // The text is checked for an embedded null first, since the C string functions would stop
    // there and take "12", a null and "x" for 12.
    if (text.find('\0') != std::string::npos || !isNumberText(text.c_str())) {
        return false;
    }
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);
}

// Only the first two characters count, so a token such as ">>END" is an end mark too.
bool isEndMark(std::string_view token) { return token.size() >= 2 && token[0] == '>' && token[1] == '>'; }

// Returns false in every case, so that a parser can note the error and leave in one statement.
bool fail(ParseErrorT& error, std::size_t line, const char* reason)
{
    error.line = line;
    error.reason = reason;
    return false;
}

// The limit itself is out of range, and a NaN fails both comparisons.
bool isChainageValid(double chainage) { return chainage >= 0.0 && chainage < kChainageLimit; }

// The "%.3lf" text of a chainage, false when the record's text cannot hold it.
bool chainageText(double chainage, std::string& text)
{
    // The length is measured after rounding to three decimals: "123456789012.345" has 16
    // characters and just fits, one more digit does not.
    text = printed("%.3lf", chainage);
    return text.size() <= kMaxRecordText;
}

// The numbers of the fields after the first.
bool numbersAfterFirst(const std::vector<std::string_view>& fields, double (&values)[5])
{
    // Field i goes to values[i - 1]. The bound of 5 keeps a longer line inside the array, and
    // places without a field keep what the caller put there.
    for (std::size_t i = 1; i < fields.size() && i <= 5; ++i) {
        if (!numberOf(fields[i], values[i - 1])) {
            return false;
        }
    }
    return true;
}

// The number of fields of an element line by its kind.
constexpr std::size_t kElementFieldCount[] = {5, 2, 3, 4};

// The element of the line checked as the element dialogs check it; false with the reason.
const char* checkElement(const ElementLineT& line)
{
    // A null pointer means the element is accepted. The radii come in without their signs, so -200
    // and 200 in the file count as equal here. A start point has no length or radius to check and
    // takes the default.
    switch (line.kind) {
    case RoadElementT::kStraight: return line.length > 0.0 ? nullptr : "a length not above 0";
    case RoadElementT::kArc:
        return line.radius1 == 0.0 ? "a radius of 0" : line.length > 0.0 ? nullptr : "a length not above 0";
    case RoadElementT::kSpiral:
        if (line.radius1 == 0.0 || line.radius2 == 0.0) {
            return "a radius of 0";
        }
        // One infinite radius is allowed, as where a spiral joins a straight; only two are
        // refused. The test comes before the one for equal radii so that two infinite ones get
        // their own reason.
        if (line.radius1 >= kInfiniteRadius && line.radius2 >= kInfiniteRadius) {
            return "two infinite radii";
        }
        if (line.radius1 == line.radius2) {
            return "two equal radii";
        }
        return line.length > 0.0 ? nullptr : "a length not above 0";
    default: return nullptr;
    }
}

} // namespace

bool isNumberText(const char* text)
{
    if (text == nullptr || text[0] == '\0') {
        return false;
    }
    const char* at = text;
    if (*at == '+' || *at == '-') {
        ++at;
    }
    for (; *at != '\0'; ++at) {
        // Exponents, blanks and letters fail here, so "-12.5" passes and "1e3" does not. "1.2.3"
        // passes too, and strtod in numberOf then reads it as 1.2.
        if ((*at < '0' || *at > '9') && *at != '.') {
            return false;
        }
    }
    return true;
}

// Unlike numberOf it accepts text after the number: "12.5m" gives 12.5. It also takes what strtod
// takes, exponents and "inf" included, so a caller that needs a finite value must check for it.
double leadingNumber(const char* text)
{
    if (text == nullptr) {
        return 0.0;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return end == text ? 0.0 : value;
}

// The last field is a stored text turned into a number and printed again, so a text that begins
// with no number is sent as 0.000.
std::string stakeResultLine(const FSStoResultC& record)
{
    // Stored by the stake-out dialog: value 1 North, value 2 East, value 3 the measured height.
    return printed("%s,%.3lf,%.3lf,%.3lf,%.3lf", record.getPointId(), record.getValue1(), record.getValue2(),
                   record.getValue3(), leadingNumber(record.getText2()));
}

// Value 2 goes before value 1 so that North comes before East, the order in which
// parseRoadPointFile fills x and y.
std::string roadPointLine(const FSRoadResC& record)
{
    // Value 1 East, value 2 North, value 3 the design height.
    return printed("%s,%.3lf,%.3lf,%.3lf", record.getText(), record.getValue(2), record.getValue(1),
                   record.getValue(3));
}

std::string elementLine(const FSRoadDefC& record, double displayDirection)
{
    const int kind = record.getElementType();
    // The line has no field for the turn. A left turn is sent as a negative radius, and
    // parseElementFile gets it back from the sign.
    const bool left = record.getDirection() == RoadElementT::kLeft;
    switch (kind) {
    case RoadElementT::kStartPoint:
        return printed("%d,%s,%.3lf,%.3lf,%.5lf", kind, record.getStartChainageText(), record.getStartNorth(),
                       record.getStartEast(), displayDirection);
    case RoadElementT::kStraight: return printed("%d,%.3lf", kind, record.getLength());
    case RoadElementT::kArc:
        return printed("%d,%.3lf,%.3lf", kind, left ? -record.getParameter1() : record.getParameter1(),
                       record.getLength());
    case RoadElementT::kSpiral: {
        // Copies, because the sign is for the line only. A left spiral with radii 200 and 500 is
        // sent with -200.000 and 500.000.
        double radius1 = record.getParameter1();
        double radius2 = record.getParameter2();
        // The smaller radius carries the turn; the larger (mostly the infinite one) stays as stored.
        if (left) {
            (radius1 < radius2 ? radius1 : radius2) *= -1.0;
        }
        // The length comes before the radii here, while an arc has its radius first;
        // parseElementFile relies on both orders.
        return printed("%d,%.3lf,%.3lf,%.3lf", kind, record.getLength(), radius1, radius2);
    }
    default: return std::string();
    }
}

// Three fields are what parseIntersectionFile recognises a start line by.
std::string intersectionStartLine(const FSRoadCrossDefC& record)
{
    // Value 1 East, value 2 North.
    return printed("%s,%.3lf,%.3lf", record.getText1(), record.getValue(2), record.getValue(1));
}

// The clothoid lengths are not sent, as the reader works them out again from the parameters and
// the radius.
std::string intersectionLine(const FSRoadCrossDefC& record)
{
    // Value 3 the signed radius, values 8 and 9 the clothoid parameters A1 and A2.
    return printed("%.3lf,%.3lf,%.3lf,%.3lf,%.3lf", record.getValue(2), record.getValue(1), record.getValue(3),
                   record.getValue(8), record.getValue(9));
}

// The token is a view into the reader's text, which must stay alive as long as the token is used.
// At the end of the text the token is left unchanged.
TokenReaderC::ResultT TokenReaderC::next(std::string_view& token)
{
    // Line ends count like blanks: empty lines give no token and are not counted in a parser's
    // line number, and a blank inside a line splits it in two.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (position_ < text_.size() && isSpace(text_[position_])) {
        ++position_;
    }
    if (position_ >= text_.size()) {
        return kEnd;
    }
    const std::size_t from = position_;
    while (position_ < text_.size() && !isSpace(text_[position_])) {
        ++position_;
    }
    token = text_.substr(from, position_ - from);
    // The position is already past the whole token, even one that is too long. 127 characters
    // still pass, 128 do not.
    return token.size() > kMaxTokenChars ? kTooLong : kToken;
}

// One object for all callers, made at the first call. Passing it to parseElementFile is what lets
// one file go on from another.
ElementReaderStartT& ElementReaderStartT::instance()
{
    static ElementReaderStartT start;
    return start;
}

// Each line is split, checked, given the running position as its start and then used to move that
// position on. After a failure the elements before the bad line are still in the vector, but start
// is as it was. An empty text succeeds with no elements.
bool parseElementFile(std::string_view text, const DirectionReaderT& readDirection, ElementReaderStartT& start,
                      std::vector<ElementLineT>& elements, ParseErrorT& error)
{
    elements.clear();
    // The work is done on a copy, so that a file failing halfway does not move the point from
    // which the next one continues.
    ElementReaderStartT running = start;
    std::size_t elementCount = 0;
    TokenReaderC reader(text);
    std::string_view token;
    for (std::size_t line = 1;; ++line) {
        const TokenReaderC::ResultT result = reader.next(token);
        if (result == TokenReaderC::kEnd || (result == TokenReaderC::kToken && isEndMark(token))) {
            break;
        }
        if (result == TokenReaderC::kTooLong) {
            return fail(error, line, "a line too long");
        }
        // This limit counts start points too, which may stand on any line; the count further down
        // takes only the real elements.
        if (elements.size() >= kMaxElementLines) {
            return fail(error, line, "more elements than a road holds");
        }
        const std::vector<std::string_view> fields = fieldsOf(token);
        const std::string kindText(fields[0]);
        const bool integral = !kindText.empty() && kindText.find_first_not_of("0123456789") == std::string::npos;
        // Fewer than three digits keep strtol from overflowing. "01" is kind 1, while "+1", "1.0"
        // and an empty field become -1 and are refused.
        const long kind = integral && kindText.size() < 3 ? std::strtol(kindText.c_str(), nullptr, 10) : -1;
        if (kind < RoadElementT::kStartPoint || kind > RoadElementT::kSpiral) {
            return fail(error, line, "no element kind");
        }
        // The table is indexed by the kind, so the range check has to come first. With the exact
        // count known, the values read below for each kind are really filled.
        if (fields.size() != kElementFieldCount[kind]) {
            return fail(error, line, "not the fields of its kind");
        }
        if (kind != RoadElementT::kStartPoint && ++elementCount > static_cast<std::size_t>(kMaxElements)) {
            return fail(error, line, "more elements than a road holds");
        }
        double values[5] = {};
        if (!numbersAfterFirst(fields, values)) {
            return fail(error, line, "a field that is no number");
        }
        ElementLineT element;
        element.kind = static_cast<int>(kind);
        if (kind == RoadElementT::kStartPoint) {
            double direction = 0.0;
            // An empty reader is tested before the call, since calling an empty std::function
            // throws. Both 0 and a full circle are accepted as directions.
            if (!isChainageValid(values[0]) || !readDirection || !readDirection(values[3], direction) ||
                !std::isfinite(direction) || direction < 0.0 || direction > programAngle::kTwoPi) {
                return fail(error, line, "a start point out of range");
            }
            running.chainage = values[0];
            running.north = values[1];
            running.east = values[2];
            running.direction = direction;
        } else if (kind == RoadElementT::kStraight) {
            element.length = values[0];
        } else if (kind == RoadElementT::kArc) {
            // The sign becomes the turn and the radius is kept without it: -150 gives radius 150
            // and a left turn. A radius of 0 is refused by checkElement below.
            element.radius1 = std::fabs(values[0]);
            element.length = values[1];
            element.turn = values[0] > 0.0 ? RoadElementT::kRight : RoadElementT::kLeft;
        } else {
            element.length = values[0];
            element.radius1 = std::fabs(values[1]);
            element.radius2 = std::fabs(values[2]);
            // One negative radius is enough for a left turn, because elementLine puts the sign on
            // one of the two only: -200 and 500 give 200, 500 and left.
            element.turn = values[1] > 0.0 && values[2] > 0.0 ? RoadElementT::kRight : RoadElementT::kLeft;
        }
        if (const char* reason = checkElement(element)) {
            return fail(error, line, reason);
        }
        // The element stores where it begins, so this must come before the running position is
        // moved on. For a start point these are the values just read from its line.
        element.north = running.north;
        element.east = running.east;
        element.direction = running.direction;
        // A start point has length 0, so its two chainage texts are the same.
        if (!chainageText(running.chainage, element.startChainageText) ||
            !chainageText(running.chainage + element.length, element.endChainageText)) {
            return fail(error, line, "a chainage too long for its record");
        }
        // A start point only sets the position; the others need their end computed. In the
        // geometry x is North and y is East.
        if (kind != RoadElementT::kStartPoint) {
            RoadElementT geometry;
            geometry.kind = element.kind;
            geometry.startChainage = running.chainage;
            geometry.x = running.north;
            geometry.y = running.east;
            geometry.azimuth = running.direction;
            geometry.radius = element.radius1;
            geometry.endRadius = element.radius2;
            geometry.length = element.length;
            geometry.direction = element.turn;
            double x = 0.0;
            double y = 0.0;
            double azimuth = running.direction;
            if (RoadDesignDataC::elementEnd(geometry, x, y, azimuth) != 0 || !std::isfinite(x) ||
                !std::isfinite(y) || !std::isfinite(azimuth)) {
                return fail(error, line, "an element whose end cannot be computed");
            }
            // The sum is kept in full precision rather than taken from the rounded texts, so
            // rounding does not add up along the road. From 100 and a length of 50 the next
            // element starts at 150.
            running.chainage += element.length;
            running.north = x;
            running.east = y;
            running.direction = azimuth;
        }
        elements.push_back(std::move(element));
    }
    // Reached only when every line up to the end was good; this is the one place where the
    // caller's start changes.
    start = running;
    return true;
}

// The first entry of the result is the start line, with chainage and position only; the later ones
// leave the chainage text empty. An empty text, or a start line alone, also succeeds.
bool parseIntersectionFile(std::string_view text, std::vector<IntersectionLineT>& points, ParseErrorT& error)
{
    points.clear();
    TokenReaderC reader(text);
    std::string_view token;
    for (std::size_t line = 1;; ++line) {
        const TokenReaderC::ResultT result = reader.next(token);
        if (result == TokenReaderC::kEnd || (result == TokenReaderC::kToken && isEndMark(token))) {
            return true;
        }
        if (result == TokenReaderC::kTooLong) {
            return fail(error, line, "a line too long");
        }
        const std::vector<std::string_view> fields = fieldsOf(token);
        // Up to two commas make the start line, which only the first line is.
        const bool startLine = fields.size() <= 3;
        // The two must agree: a start line when there are already points is a second one, and a
        // longer line when there are none means that the start is missing.
        if (startLine != points.empty()) {
            return fail(error, line, startLine ? "a second start line" : "no start line");
        }
        // Catches the counts in between: one or two fields were taken for a start line, four or
        // more than five for a point.
        if (fields.size() != (startLine ? 3u : 5u)) {
            return fail(error, line, "not the fields of its kind");
        }
        double values[5] = {};
        double first = 0.0;
        // The first field is read apart from the others, so values[0] belongs to the second field.
        if (!numberOf(fields[0], first) || !numbersAfterFirst(fields, values)) {
            return fail(error, line, "a field that is no number");
        }
        IntersectionLineT point;
        if (startLine) {
            if (!isChainageValid(first) || !chainageText(first, point.chainageText)) {
                return fail(error, line, "a start chainage out of range");
            }
            point.north = values[0];
            point.east = values[1];
        } else {
            point.north = first;
            point.east = values[0];
            point.radius = values[1];
            point.entryParameter = values[2];
            point.exitParameter = values[3];
            // The radius must be known not to be 0 before the divisions below. Its sign is allowed
            // and stays in the record.
            if (point.radius == 0.0 || point.entryParameter < 0.0 || point.exitParameter < 0.0) {
                return fail(error, line, "a radius of 0 or a negative clothoid parameter");
            }
            // The clothoid length is A squared over R, with R taken without its sign: A = 100 and
            // R = -250 give 10000 / 250 = 40. A parameter of 0 gives length 0.
            point.entryLength = point.entryParameter * point.entryParameter / std::fabs(point.radius);
            point.exitLength = point.exitParameter * point.exitParameter / std::fabs(point.radius);
        }
        points.push_back(std::move(point));
    }
}

// Reads to the end of the text and knows no end mark. It is more lenient with numbers than the
// other two parsers, but the number of fields must still be exact.
bool parseRoadPointFile(std::string_view text, std::vector<RoadPointLineT>& points, ParseErrorT& error)
{
    points.clear();
    TokenReaderC reader(text);
    std::string_view token;
    for (std::size_t line = 1;; ++line) {
        const TokenReaderC::ResultT result = reader.next(token);
        if (result == TokenReaderC::kEnd) {
            return true;
        }
        if (result == TokenReaderC::kTooLong) {
            return fail(error, line, "a line too long");
        }
        const std::vector<std::string_view> fields = fieldsOf(token);
        if (fields.size() != 4) {
            return fail(error, line, "not the four fields of a road point");
        }
        RoadPointLineT point;
        // Text after the number is dropped, and a field that begins with no number becomes
        // chainage "0.000". The finite check is needed because leadingNumber lets "inf" through.
        const double chainage = leadingNumber(std::string(fields[0]).c_str());
        if (!std::isfinite(chainage) || !chainageText(chainage, point.chainageText)) {
            return fail(error, line, "a chainage too long for its record");
        }
        // A value that is no plain number is kept as no value.
        double* values[3] = {&point.x, &point.y, &point.height};
        // kNoValue is set after numberOf has failed, as that may already have written to the
        // value. In "10.0,5.0,,7.2" only y gets kNoValue.
        for (std::size_t i = 0; i < 3; ++i) {
            if (!numberOf(fields[i + 1], *values[i])) {
                *values[i] = kNoValue;
            }
        }
        points.push_back(std::move(point));
    }
}

} // namespace roadfile
