// The road files a surveyor brings on a stick: arbitrary bytes through the
// element-form and intersection-point readers of "Road.HLN", the reader of
// "Road.FPT" and the number test of their fields. The first byte chooses the
// reader; the rest is the file. Whatever a reader accepts must be fit to be
// stored: texts that the records hold, finite values where a number is
// required, elements and intersection points that pass the checks of their
// dialogs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "programs/road/RoadDesignTypes.h"
#include "programs/road/RoadFileFormat.h"

namespace {

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool fitsRecord(const std::string& text) { return text.size() <= roadfile::kMaxRecordText; }

void elements(std::string_view text)
{
    // Decimal degrees stand in for the instrument's conversion of the display form.
    const roadfile::DirectionReaderT readDirection = [](double display, double& radians) {
        radians = display * 3.14159265358979 / 180.0;
        return true;
    };
    roadfile::ElementReaderStartT start;
    std::vector<roadfile::ElementLineT> lines;
    roadfile::ParseErrorT error;
    if (!roadfile::parseElementFile(text, readDirection, start, lines, error)) {
        check(error.line >= 1 && !error.reason.empty());
        return;
    }
    check(lines.size() <= roadfile::kMaxElementLines);
    for (const roadfile::ElementLineT& line : lines) {
        check(fitsRecord(line.startChainageText) && fitsRecord(line.endChainageText));
        check(std::isfinite(line.north) && std::isfinite(line.east) && std::isfinite(line.direction));
        check(line.kind >= 0 && line.kind <= 3);
        if (line.kind != 0) {
            check(line.length > 0.0 && std::isfinite(line.length));
        }
        if (line.kind >= 2) {
            check(line.radius1 > 0.0);
        }
    }
    check(std::isfinite(start.chainage) && std::isfinite(start.north) && std::isfinite(start.direction));
}

void intersections(std::string_view text)
{
    std::vector<roadfile::IntersectionLineT> points;
    roadfile::ParseErrorT error;
    if (!roadfile::parseIntersectionFile(text, points, error)) {
        check(error.line >= 1);
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const roadfile::IntersectionLineT& point = points[i];
        check(fitsRecord(point.chainageText));
        check(i == 0 ? point.radius == 0.0 : point.radius != 0.0 && point.entryParameter >= 0.0);
        check(std::isfinite(point.entryLength) && std::isfinite(point.exitLength));
    }
}

void roadPoints(std::string_view text)
{
    std::vector<roadfile::RoadPointLineT> points;
    roadfile::ParseErrorT error;
    if (!roadfile::parseRoadPointFile(text, points, error)) {
        check(error.line >= 1);
        return;
    }
    for (const roadfile::RoadPointLineT& point : points) {
        check(fitsRecord(point.chainageText));
        for (const double value : {point.x, point.y, point.height}) {
            check(std::isfinite(value) || value == roaddesign::kNoValue);
        }
    }
}

void numberText(std::string_view text)
{
    const std::string copy(text.substr(0, text.find('\0')));
    if (roadfile::isNumberText(copy.c_str())) {
        check(copy.find_first_not_of("+-0123456789.") == std::string::npos);
        check(copy.find_first_of("+-", 1) == std::string::npos);
    }
    roadfile::leadingNumber(copy.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: elements(text); break;
    case 1: intersections(text); break;
    case 2: roadPoints(text); break;
    default: numberText(text); break;
    }
    return 0;
}
