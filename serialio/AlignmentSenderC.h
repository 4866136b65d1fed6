#pragma once
// Builds the exchange lines of one stored road alignment (a horizontal
// alignment or a vertical profile): a header line, then one line per element
// point, closed by the "EOP" line with the last element's end point. Each line
// is built from its VSF word template into the shared transfer line and
// appended to the print file; the serial road transfer sends it from the
// shared line, the road file export takes the print file.
#include <cstdint>
#include <memory>

#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSR3dAlignmentRecords.h"

// Results of sendNextSegment.
namespace alignment_send {
constexpr int kLinePrepared = 0;
constexpr int kFinished = 29;
constexpr int kFailed = 4;
} // namespace alignment_send

class AlignmentSenderC {
public:
    // The name is the alignment database's, prefix included; it must outlive the sender.
    // The serial transfer sends its lines without the print file, which lies on the stick.
    explicit AlignmentSenderC(const char* name, bool needsPrintFile = true);
    ~AlignmentSenderC();
    AlignmentSenderC(const AlignmentSenderC&) = delete;
    AlignmentSenderC& operator=(const AlignmentSenderC&) = delete;

    bool checkAlignment();
    // The header line, for either kind of alignment.
    bool sendHzAlignment();
    int sendNextSegment();
    bool isAtEnd();
    std::int32_t advanceSegment();

private:
    bool prepareElementLine(bool& endLine);

    const char* name_;
    double chainage_;
    FSR3dAlignmentIteratorC alignments_;
    FSR3dAlignmentSegmentIteratorC segments_;
    std::int32_t kind_ = 0;
    bool needsPrintFile_;
};

// The exchange line templates, as the services' line builder reads them.
namespace alignment_template {
constexpr const char* kHeader = "(\"\",\"VSF\"),ST196^1,ID41,ID42,ID43";
constexpr const char* kHorizontalWithSecondValue = "(\"\",\"VSF\"),ST196^1,ID11,ID71,ID72,ID73,ID74,ID81,ID82";
constexpr const char* kHorizontal = "(\"\",\"VSF\"),ST196^1,ID11,ID71,ID72,ID73,ID81,ID82";
constexpr const char* kVertical = "(\"\",\"VSF\"),ST196^1,ID11,ID71,ID72,ID83";
} // namespace alignment_template

// The words of the exchange lines.
namespace alignment_word {
constexpr std::int16_t kChainage = 11;
constexpr std::int16_t kName = 41;
constexpr std::int16_t kKind = 42;
constexpr std::int16_t kCoordinateSystem = 43;
constexpr std::int16_t kElementType = 71;
constexpr std::int16_t kFirstValue = 72;
constexpr std::int16_t kUnused = 73;
constexpr std::int16_t kSecondValue = 74;
constexpr std::int16_t kFirstCoordinate = 81;
constexpr std::int16_t kSecondCoordinate = 82;
constexpr std::int16_t kHeight = 83;
} // namespace alignment_word

// The element (item types 72 to 76) at the key, loaded as its own class; null for any other record.
std::unique_ptr<FSR3dSegmentC> loadAlignmentElement(const FSRecordKeyT& key);

// The spiral parameter A = sqrt(|L| |R|), signed like R, and back R = A A / L
// (negative for a negative A); the no-value double when L or R is missing.
double spiralParameterFromRadius(double length, double radius);
double spiralRadiusFromParameter(double length, double parameter);
