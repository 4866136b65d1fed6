#pragma once
// The road files of the transfer dialog, apart from the dialog: the lines of
// the stake-out results (".STR"), the road points (".FPT") and the horizontal
// alignment (".HLN", element form and intersection-point form) as they are
// sent, and the bounded reader that turns a received file into the values of
// the records it stores. A file is read whole and checked before anything is
// stored: one bad line fails all of it.
//
// A line of a received file is one token of text between white space, at most
// kMaxTokenChars long; its fields are separated by "," without blanks. X is
// North and Y East, in metres; directions in radians.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FSStoResultC;
class FSRoadResC;
class FSRoadDefC;
class FSRoadCrossDefC;

namespace roadfile {

inline constexpr std::size_t kMaxTokenChars = 127;
// The texts of the road records hold 16 characters.
inline constexpr std::size_t kMaxRecordText = 16;
// The element table takes a start point and 99 elements.
inline constexpr std::size_t kMaxElementLines = 100;
// A received file is read whole: one larger than this is refused unread.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t{8} << 20;

// True for a plain decimal number: an optional sign, then only digits and
// points (any number of points, as the files of other instruments have them).
bool isNumberText(const char* text);
// The number the text begins with; 0.0 when it begins with none.
double leadingNumber(const char* text);

// ---- Sent lines, without their line end ----
std::string stakeResultLine(const FSStoResultC& record);
std::string roadPointLine(const FSRoadResC& record);
// The element's line, the start direction given in the display form of a
// horizontal direction; empty for a kind that writes no line.
std::string elementLine(const FSRoadDefC& record, double displayDirection);
std::string intersectionStartLine(const FSRoadCrossDefC& record);
std::string intersectionLine(const FSRoadCrossDefC& record);

// ---- Received files ----

// The white-space separated tokens of a text, each at most kMaxTokenChars long.
class TokenReaderC {
public:
    enum ResultT { kToken, kEnd, kTooLong };
    explicit TokenReaderC(std::string_view text) : text_(text) {}
    ResultT next(std::string_view& token);

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// Where the element-form reader goes on: a file whose first line is no start
// point continues from the end of the previous read. Kept for the life of the
// library, zero at its load.
struct ElementReaderStartT {
    double chainage = 0.0;
    double north = 0.0;
    double east = 0.0;
    double direction = 0.0;

    static ElementReaderStartT& instance();
};

// The values of one element record to store.
struct ElementLineT {
    int kind = 0;
    std::string startChainageText;
    std::string endChainageText;
    double north = 0.0;
    double east = 0.0;
    double direction = 0.0;
    double radius1 = 0.0;
    double radius2 = 0.0;
    double length = 0.0;
    int turn = 0;
};

struct IntersectionLineT {
    std::string chainageText;
    double north = 0.0;
    double east = 0.0;
    double radius = 0.0;
    double entryParameter = 0.0;
    double exitParameter = 0.0;
    double entryLength = 0.0;
    double exitLength = 0.0;
};

struct RoadPointLineT {
    std::string chainageText;
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
};

// Display form of a horizontal direction to radians; false when it does not convert.
using DirectionReaderT = std::function<bool(double display, double& radians)>;

// What a parse found wrong, and on which line (from 1).
struct ParseErrorT {
    std::size_t line = 0;
    std::string reason;
};

// The element form from the running start; on success start holds where the
// file ended. A ">>" token ends the reading.
bool parseElementFile(std::string_view text, const DirectionReaderT& readDirection, ElementReaderStartT& start,
                      std::vector<ElementLineT>& elements, ParseErrorT& error);
// The intersection-point form: a start line, then the intersection points. A ">>" token ends the reading.
bool parseIntersectionFile(std::string_view text, std::vector<IntersectionLineT>& points, ParseErrorT& error);
bool parseRoadPointFile(std::string_view text, std::vector<RoadPointLineT>& points, ParseErrorT& error);

} // namespace roadfile
