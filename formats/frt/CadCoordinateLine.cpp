#include "formats/frt/CadCoordinateLine.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "formats/vsf/VsfWords.h"
#include "services/TempEntryIds.h"

namespace {

// A number as a coordinate field holds it: optional leading blanks and sign,
// digits, optionally a point and at least one digit, nothing else.
bool isCoordinateNumber(const char* begin, const char* end)
{
    const char* at = begin;
    while (at < end && *at == ' ') {
        ++at;
    }
    if (at < end && (*at == '+' || *at == '-')) {
        ++at;
    }
    while (at < end && *at >= '0' && *at <= '9') {
        ++at;
    }
    if (at < end && *at == '.') {
        const char* fraction = ++at;
        while (at < end && *at >= '0' && *at <= '9') {
            ++at;
        }
        if (at == fraction) {
            return false;
        }
    }
    return at == end;
}

} // namespace

bool parseCoordinateLine(const char* line)
{
    constexpr std::int16_t kEastWord = 81;
    constexpr std::int16_t kNorthWord = 82;
    constexpr std::int16_t kHeightWord = 83;
    constexpr std::size_t kMaxPointId = 18;
    if (line == nullptr || line[0] != 'G' || line[1] != ',') {
        return true;
    }
    const char* idBegin = line + 2;
    const char* idEnd = std::strchr(idBegin, ',');
    if (idEnd == nullptr || static_cast<std::size_t>(idEnd - idBegin) > kMaxPointId) {
        return false;
    }
    char pointId[kMaxPointId + 1] = {};
    std::memcpy(pointId, idBegin, static_cast<std::size_t>(idEnd - idBegin));
    if (storeTempPoolValue(static_cast<std::int16_t>(tempEntry::dataWordPointId), pointId, kVsfUserFormatMode) != 0) {
        return false;
    }
    // a (North) and b (East) must be numbers; each field ends at a comma.
    const char* field = idEnd + 1;
    const std::int16_t words[2] = {kNorthWord, kEastWord};
    for (const std::int16_t word : words) {
        const char* end = std::strchr(field, ',');
        if (end == nullptr || end == field || !isCoordinateNumber(field, end)) {
            return false;
        }
        if (setVsfWordValue(word, std::strtod(field, nullptr), kVsfSystemNumber, SPL_UNIT_DISTANCE_2,
                            kVsfUserFormatMode) != 0) {
            return false;
        }
        field = end + 1;
    }
    const char* end = std::strchr(field, ',');
    if (end == nullptr) {
        return false;
    }
    const double height = end != field && isCoordinateNumber(field, end) ? std::strtod(field, nullptr) : HUGE_VAL;
    setVsfWordValue(kHeightWord, height, kVsfSystemNumber, SPL_UNIT_DISTANCE_2, kVsfUserFormatMode);
    return true;
}
