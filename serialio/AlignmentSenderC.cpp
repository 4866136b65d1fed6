/*
 * Reads one alignment from the database and builds its exchange lines one call at a time. Each
 * step stores its words in the temporary pool, and the line builder then fills a template with
 * them into the shared transfer line. sendHzAlignment has to come before sendNextSegment, because
 * it sets the kind and the start chainage the element lines depend on. The caller must take each
 * line from the shared buffer before asking for the next one, which overwrites it.
 */
#include "serialio/AlignmentSenderC.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "formats/vsf/VsfWords.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "serialio/TransferProtocol.h"
#include "shell/TeskWrappers.h"

namespace {
// Length of the "ALN_" or "PRF_" prefix, which AlignmentReceiverC puts back on its side.
constexpr std::size_t kPrefixChars = 4;
// Two radii closer than this make no transition curve.
constexpr double kSameRadius = 0.0001;
constexpr std::size_t kTemplateBytes = 96;

bool isSet(double value) { return value != HUGE_VAL; }

// Lengths go in as distances for the line builder; texts as they stand.
bool storeLength(std::int16_t word, double value)
{
    return setVsfWordValue(word, value, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfLineMode) == 0;
}

bool storeText(std::int16_t word, const char* text)
{
    return storeTempPoolValue(word, text, kVsfUserFormatMode) == 0;
}

// The line from the template into the shared line, then onto the print file.
bool buildLine(const char* wordTemplate, bool needsPrintFile)
{
    // The builder works on a copy of the constant template. The array starts zeroed and its last
    // byte is left alone, so the copy stays terminated.
    char templateCopy[kTemplateBytes] = {};
    std::strncpy(templateCopy, wordTemplate, sizeof templateCopy - 1);
    char* line = getTransferLine();
    line[0] = '\0';
    const short built = teskScanPrintFormat(templateCopy, static_cast<unsigned short>(kTransferLineBytes), line);
    // Guarantees an end within the buffer, whatever the builder wrote.
    line[kTransferLineBytes - 1] = '\0';
    // The print file is tried only with a line that was built, and its failure counts only if the
    // caller needs the file.
    const bool printed = built == 0 && teskPrintFormat(line) == 0;
    return built == 0 && (printed || !needsPrintFile);
}
} // namespace

// The caller owns the element. It has to be of its concrete class because prepareElementLine tells
// the types apart by dynamic_cast. A record that fails to load also gives null.
std::unique_ptr<FSR3dSegmentC> loadAlignmentElement(const FSRecordKeyT& key)
{
    std::unique_ptr<FSR3dSegmentC> element;
    switch (FSItemC::getItemTypeOfKey(key)) {
    case FSR3dEndC::kItemType: element = std::make_unique<FSR3dEndC>(); break;
    case FSR3dLineC::kItemType: element = std::make_unique<FSR3dLineC>(); break;
    case FSR3dCurveC::kItemType: element = std::make_unique<FSR3dCurveC>(); break;
    case FSR3dSpiralC::kItemType: element = std::make_unique<FSR3dSpiralC>(); break;
    case FSParabolaC::kItemType: element = std::make_unique<FSParabolaC>(); break;
    default: return nullptr;
    }
    if (!element->load(key)) {
        return nullptr;
    }
    return element;
}

// The root is taken of the absolute values and the sign is put back afterwards: length 50 and
// radius -200 give -100.
double spiralParameterFromRadius(double length, double radius)
{
    if (!isSet(length) || !isSet(radius)) {
        return HUGE_VAL;
    }
    const double parameter = std::sqrt(std::fabs(length) * std::fabs(radius));
    return radius < 0.0 ? -parameter : parameter;
}

// Squaring loses the sign, so it is taken from the parameter: length 50 and parameter -100 give
// 10000 / 50 = 200, returned as -200. A zero length gives no value instead of a division by zero.
double spiralRadiusFromParameter(double length, double parameter)
{
    if (!isSet(length) || !isSet(parameter) || length == 0.0) {
        return HUGE_VAL;
    }
    const double radius = parameter * parameter / length;
    return parameter < 0.0 ? -radius : radius;
}

AlignmentSenderC::AlignmentSenderC(const char* name, bool needsPrintFile)
    : name_(name), chainage_(HUGE_VAL), needsPrintFile_(needsPrintFile)
{
    // The filters are set before the cursors are placed, so that the first positions already
    // respect them.
    alignments_.setFlagFilter(1);
    alignments_.firstOfAlignment(name_);
    segments_.setFlagFilter(1);
    // A closed alignment ends on its end record; the cursor must not wrap past it.
    segments_.setWrapAround(false);
    segments_.firstOfJob(name_);
}

AlignmentSenderC::~AlignmentSenderC() = default;

// Tells whether the alignment's header record can be loaded; it builds no line.
bool AlignmentSenderC::checkAlignment()
{
    FSR3dAlignmentC header;
    return header.load(alignments_.getKey());
}

bool AlignmentSenderC::sendHzAlignment()
{
    FSR3dAlignmentC header;
    if (!header.load(alignments_.getKey())) {
        return false;
    }
    // Start of the running chainage that prepareElementLine carries from line to line.
    chainage_ = header.getStartChainage();
    kind_ = header.getAttribute();
    const char* kindText = kind_ == FSR3dAlignmentC::kHorizontal ? "HZALIGNM"
                           : kind_ == FSR3dAlignmentC::kVertical ? "VALIGNM"
                                                                 : nullptr;
    const char* name = header.getJobName();
    // The peer gets the name without its prefix: "ALN_ROAD1" goes out as "ROAD1".
    const char* unprefixed = std::strlen(name) > kPrefixChars ? name + kPrefixChars : "";
    // The null test stands before the kind is stored, so an alignment of neither kind fails here
    // without a null text being passed on.
    const bool stored = storeText(alignment_word::kName, unprefixed) && kindText != nullptr &&
                        storeText(alignment_word::kKind, kindText) &&
                        storeText(alignment_word::kCoordinateSystem, "STACOORD");
    if (!stored) {
        return false;
    }
    // The header counts as prepared whether or not the print file took it.
    buildLine(alignment_template::kHeader, needsPrintFile_);
    // The header words stay in the pool until the first sendNextSegment empties it; the element
    // templates do not name them.
    return true;
}

bool AlignmentSenderC::prepareElementLine(bool& endLine)
{
    // The cursor can stand on the alignment's own header record, which is no element and is
    // stepped over.
    int type = FSItemC::getItemTypeOfKey(segments_.getKey());
    if (type == FSR3dAlignmentC::kItemType) {
        segments_.next();
        type = FSItemC::getItemTypeOfKey(segments_.getKey());
    }
    double firstValue = HUGE_VAL;
    double secondValue = HUGE_VAL;
    double length = HUGE_VAL;
    FSR3dPointC point;
    const char* typeText = "";

    endLine = segments_.isLast();
    // Stepping back is undone by the next() in sendNextSegment, which returns the cursor to the
    // end record.
    if (endLine) {
        // The end record closes the alignment: the line stands on the last element's end point.
        segments_.prev();
        const std::unique_ptr<FSR3dSegmentC> last = loadAlignmentElement(segments_.getKey());
        if (last == nullptr) {
            return false;
        }
        point = last->getEndPoint();
        typeText = "EOP";
    } else {
        const std::unique_ptr<FSR3dSegmentC> element = loadAlignmentElement(segments_.getKey());
        // The end record is valid only in last place; anywhere before it the line fails.
        if (element == nullptr || element->getItemType() == FSR3dEndC::kItemType) {
            return false;
        }
        // A line gives the start point only. The receiver takes the end point from the line that
        // follows, which is why the "EOP" line is needed.
        point = element->getStartPoint();
        length = element->getLength();
        if (const auto* curve = dynamic_cast<const FSR3dCurveC*>(element.get())) {
            typeText = "CURVE";
            firstValue = curve->getRadius();
        } else if (const auto* parabola = dynamic_cast<const FSParabolaC*>(element.get())) {
            typeText = "PARABOLA";
            firstValue = parabola->getParameter();
        } else if (const auto* spiral = dynamic_cast<const FSR3dSpiralC*>(element.get())) {
            const double start = spiral->getStartRadius();
            const double end = spiral->getEndRadius();
            // A spiral with one radius goes out with its parameter, one with two radii with the
            // radii themselves. A missing radius stands for the straight side.
            if (!isSet(start) && isSet(end)) {
                typeText = "SPIRIN";
                firstValue = spiralParameterFromRadius(length, end);
            } else if (isSet(start) && !isSet(end)) {
                typeText = "SPIROUT";
                firstValue = spiralParameterFromRadius(length, start);
            } else if (isSet(start) && isSet(end)) {
                // The difference is taken with signs, so radii of 300 and -300 are not the same
                // here.
                if (std::fabs(start - end) < kSameRadius) {
                    return false;
                }
                // The bend gets tighter towards the smaller radius: 500 to 200 is CURVEIN, 200 to
                // 500 is CURVEOUT.
                typeText = std::fabs(start) > std::fabs(end) ? "CURVEIN" : "CURVEOUT";
                firstValue = start;
                secondValue = end;
            } else {
                // A spiral without either radius bends nowhere: it goes out as a straight of its length.
                typeText = "STRAIGHT";
            }
        } else if (element->getItemType() == FSR3dLineC::kItemType) {
            typeText = "STRAIGHT";
        }
    }

    bool stored = true;
    // In a profile the chainage is the point's X, so the running chainage is not used.
    if (kind_ == FSR3dAlignmentC::kVertical) {
        chainage_ = 0.0;
        stored = storeLength(alignment_word::kChainage, point.getX()) &&
                 storeLength(alignment_word::kHeight, point.getY());
    } else {
        // The chainage is stored before the length is added, since it belongs to the start point.
        // From 100 with lengths 50 and 30 the lines get 100 and 150, and the "EOP" line, which has
        // no length of its own, gets 180.
        stored = storeLength(alignment_word::kChainage, chainage_);
        if (isSet(length) && isSet(chainage_)) {
            chainage_ += length;
        }
        stored = stored && storeLength(alignment_word::kFirstCoordinate, point.getX()) &&
                 storeLength(alignment_word::kSecondCoordinate, point.getY());
    }
    // Words 72 and 73 get "NON" as a filler because the horizontal templates name them in every
    // line. Word 74 is stored only with a second value.
    stored = stored && storeText(alignment_word::kElementType, typeText) &&
             (isSet(firstValue) ? storeLength(alignment_word::kFirstValue, firstValue)
                                : storeText(alignment_word::kFirstValue, "NON")) &&
             storeText(alignment_word::kUnused, "NON") &&
             (!isSet(secondValue) || storeLength(alignment_word::kSecondValue, secondValue));
    if (!stored) {
        return false;
    }
    // The choice has to match the stored words: only the template for a second value names word
    // 74.
    const char* wordTemplate = kind_ == FSR3dAlignmentC::kVertical ? alignment_template::kVertical
                               : isSet(secondValue)                ? alignment_template::kHorizontalWithSecondValue
                                                                   : alignment_template::kHorizontal;
    return buildLine(wordTemplate, needsPrintFile_);
}

int AlignmentSenderC::sendNextSegment()
{
    if (segments_.getNumOfEntries() == 0) {
        return alignment_send::kFinished;
    }
    bool endLine = false;
    if (!prepareElementLine(endLine)) {
        return alignment_send::kFailed;
    }
    // Moves on only after a prepared line. The pool is emptied so that an optional word such as 74
    // does not carry over into the next line.
    segments_.next();
    teskCleanTempPool();
    return endLine ? alignment_send::kFinished : alignment_send::kLinePrepared;
}

bool AlignmentSenderC::isAtEnd()
{
    // True as soon as the cursor stands on the end record, thus already before the "EOP" line is
    // built.
    return segments_.isLast();
}

// Reports progress and moves nothing: the position, or the full count once the cursor is on the
// last record.
std::int32_t AlignmentSenderC::advanceSegment()
{
    return segments_.isLast() ? segments_.getNumOfEntries() : segments_.getPosition();
}
