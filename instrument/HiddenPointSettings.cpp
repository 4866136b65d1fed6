/*
 * Packs the rod lengths and EDM settings into fixed-width digit texts and back, exchanges the EDM
 * settings with the instrument, and extends the line through two measured prisms to the hidden
 * point. The load functions read a system text and hand it to a parser, which replaces the whole
 * record by defaults if a field is malformed. HipRodModelC holds the first prism, the second
 * prism, the hidden point and the offset at indexes 0 to 3. The first prism must be set before the
 * second, because setting the second triggers the computation with the stored rod lengths.
 */
#include "instrument/HiddenPointSettings.h"

#include <cstdio>
#include <cstring>

#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr std::size_t kRodFieldDigits = 5;
// The largest value that five digits hold, 99.999 m; a longer number would shift the fields after
// it.
constexpr long kLargestRodMm = 99999;
constexpr long kLargestConstant = 999999;
// The minus sign takes one of the six characters, which leaves five digits for a negative
// constant.
constexpr long kSmallestConstant = -99999;
constexpr std::size_t kTextBytes = 64;

// The number of one field of a packed text: digits only, a leading minus where
// allowed; false for an empty or malformed field.
bool readField(const char* text, std::size_t length, std::size_t first, std::size_t count, bool signAllowed,
               long& value)
{
    // Also catches a null text, which the parsers pass with length 0, before text is read.
    if (first >= length) {
        return false;
    }
    // The last field may be short: in a text of 12 characters the field starting at 10 ends at 12,
    // and "10" reads as 10.
    const std::size_t end = first + count < length ? first + count : length;
    bool negative = false;
    std::size_t at = first;
    if (signAllowed && text[at] == '-') {
        negative = true;
        ++at;
    }
    // Rejects a field that holds nothing but a minus sign.
    if (at == end) {
        return false;
    }
    long number = 0;
    for (; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return false;
        }
        number = number * 10 + (text[at] - '0');
    }
    value = negative ? -number : number;
    return true;
}

long clampLong(long value, long low, long high) { return value < low ? low : value > high ? high : value; }

// Whole millimetres of a length that is set, truncated; the default's text for one that is not.
long rodMillimetres(double metres, long fallback)
{
    // An unset length is stored as the fallback, which is given in millimetres.
    if (metres == HUGE_VAL || !std::isfinite(metres)) {
        return fallback;
    }
    const double millimetres = std::trunc(metres * 1000.0);
    // Limits the result to 0 to 99999 so that it fits its five digits; 1.2345 m gives 1234.
    return millimetres < 0.0 ? 0 : millimetres > kLargestRodMm ? kLargestRodMm : static_cast<long>(millimetres);
}

} // namespace

void HipCoordPointC::clear()
{
    std::memset(pointId, 0, sizeof pointId);
    east = north = height = HUGE_VAL;
}

void parseHipRodLengths(const char* text, HipRodLengthsC& lengths)
{
    const HipRodLengthsC defaults;
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    long tip = 0;
    long spacing = 0;
    long tolerance = 0;
    if (!readField(text, length, 0, kRodFieldDigits, false, tip) ||
        !readField(text, length, kRodFieldDigits, kRodFieldDigits, false, spacing) ||
        !readField(text, length, 2 * kRodFieldDigits, kRodFieldDigits, false, tolerance)) {
        lengths = defaults;
        return;
    }
    // "030000100000010" reads as a tip distance of 3.000 m, a spacing of 1.000 m and a tolerance
    // of 0.010 m.
    HipRodLengthsC read;
    read.tipDistance = static_cast<double>(tip) * 0.001;
    read.prismSpacing = static_cast<double>(spacing) * 0.001;
    read.spacingTolerance = static_cast<double>(tolerance) * 0.001;
    // The tip may not lie nearer to the first prism than the second prism does. The tolerance
    // limit lets 1 mm pass and rejects 0.
    const bool valid =
        read.prismSpacing <= read.tipDistance && read.prismSpacing >= 0.01 && read.spacingTolerance >= 0.00089;
    lengths = valid ? read : defaults;
}

void formatHipRodLengths(const HipRodLengthsC& lengths, char* text, std::size_t size)
{
    // The fallbacks 3000, 1000 and 10 are the defaults of HipRodLengthsC in millimetres and must
    // change with them. The text needs 16 bytes with its terminator.
    std::snprintf(text, size, "%05ld%05ld%05ld", rodMillimetres(lengths.tipDistance, 3000),
                  rodMillimetres(lengths.prismSpacing, 1000), rodMillimetres(lengths.spacingTolerance, 10));
}

void parseHipEdmSettings(const char* text, HipEdmSettingsC& settings)
{
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    long mode = 0;
    long type = 0;
    long constant = 0;
    if (!readField(text, length, 0, 2, false, mode) || !readField(text, length, 2, 2, false, type) ||
        !readField(text, length, 4, 6, true, constant)) {
        settings = HipEdmSettingsC();
        return;
    }
    // Assigned only after all three fields have been read, so no mixture of old and new values
    // arises. "0201-00125" gives mode 2, reflector 1 and -0.0125 m.
    settings.edmMode = static_cast<std::int16_t>(mode);
    settings.reflectorType = static_cast<std::int16_t>(type);
    settings.prismConstant = static_cast<double>(constant) * 0.0001;
}

void formatHipEdmSettings(const HipEdmSettingsC& settings, char* text, std::size_t size)
{
    // Tenths of a millimetre, a tenth of a unit away from zero before truncating.
    const double units = settings.prismConstant * 10000.0 + (settings.prismConstant > 0.0 ? 0.1 : -0.1);
    // The nudge keeps a product just below a whole number from losing a unit: -0.0125 m gives
    // -125.1 and is cut to -125. Values that are not finite or are too large become 0 before the
    // cast, which could not represent them all.
    const long constant = std::isfinite(units) && std::fabs(units) < 1e9 ? static_cast<long>(units) : 0;
    std::snprintf(text, size, "%02ld%02ld%06ld", clampLong(settings.edmMode, 0, 99),
                  clampLong(settings.reflectorType, 0, 99), clampLong(constant, kSmallestConstant, kLargestConstant));
}

bool loadHipRodLengths(HipRodLengthsC& lengths)
{
    char text[kTextBytes] = {};
    if (teskGetSysAscii(systemText::hiddenPointRodLengths, text) != 0) {
        return false;
    }
    // Ends the text inside the buffer, because the parser measures it with strlen().
    text[kTextBytes - 1] = '\0';
    parseHipRodLengths(text, lengths);
    return true;
}

bool saveHipRodLengths(const HipRodLengthsC& lengths)
{
    char text[kTextBytes] = {};
    formatHipRodLengths(lengths, text, sizeof text);
    return teskSetSysAscii(systemText::hiddenPointRodLengths, text) == 0;
}

bool loadHipEdmSettings(HipEdmSettingsC& settings)
{
    char text[kTextBytes] = {};
    if (teskGetSysAscii(systemText::edmSettings, text) != 0) {
        return false;
    }
    text[kTextBytes - 1] = '\0';
    parseHipEdmSettings(text, settings);
    return true;
}

bool saveHipEdmSettings(const HipEdmSettingsC& settings)
{
    char text[kTextBytes] = {};
    formatHipEdmSettings(settings, text, sizeof text);
    return teskSetSysAscii(systemText::edmSettings, text) == 0;
}

void getEdmSettings(HipEdmSettingsC& settings)
{
    settings.edmMode = readStatus(status::edmMode, settings.edmMode);
    settings.reflectorType = readStatus(status::reflectorType, settings.reflectorType);
    double display = 0.0;
    double constant = 0.0;
    // The constant is taken over only if the call returns 0; otherwise the record keeps the one it
    // had.
    if (teskGetSysValue(systemValue::prismConstant, kRelationCurrent, display, constant) == 0) {
        settings.prismConstant = constant;
    }
}

bool hasUserConstant(const HipEdmSettingsC& settings) { return settings.reflectorType == 0 || settings.reflectorType == 8; }

void setEdmSettings(const HipEdmSettingsC& settings)
{
    teskSetStatus(status::edmMode, settings.edmMode);
    teskSetStatus(status::reflectorType, settings.reflectorType);
    // getEdmSettings() reads a constant for every reflector, so for types other than 0 and 8
    // restoring a record sets only the mode and the type.
    if (hasUserConstant(settings)) {
        teskSetSysValue(systemValue::prismConstant, settings.prismConstant, false);
    }
}

// spacingDifference_ and inTolerance_ keep their old values; their getters hide them by testing
// first whether points 2 and 3 are complete.
void HipRodModelC::clearResult()
{
    points_[2].clear();
    points_[3].clear();
    measuredSpacing_ = 0.0;
}

void HipRodModelC::setPoint(int index, const HipCoordPointC& point)
{
    if (index < 0 || index > 3) {
        return;
    }
    points_[index] = point;
    points_[index].pointId[HipCoordPointC::kIdBytes - 1] = '\0';
    // Setting the first prism again drops the result until the second is set again or compute() is
    // called. For index 2 or 3 the clearing also wipes the point just stored.
    if (index == 1) {
        compute();
    } else {
        clearResult();
    }
}

bool HipRodModelC::compute()
{
    HipRodLengthsC rod;
    // If the load fails, these no-value lengths remain and compute(rod) gives up, instead of
    // working with the default rod.
    rod.prismSpacing = rod.tipDistance = rod.spacingTolerance = HUGE_VAL;
    loadHipRodLengths(rod);
    return compute(rod);
}

bool HipRodModelC::compute(const HipRodLengthsC& rod)
{
    if (!points_[0].isComplete() || !points_[1].isComplete()) {
        clearResult();
        return false;
    }
    const double dEast = points_[1].east - points_[0].east;
    const double dNorth = points_[1].north - points_[0].north;
    const double dHeight = points_[1].height - points_[0].height;
    const double horizontal = std::sqrt(dEast * dEast + dNorth * dNorth);
    const double spacing = std::sqrt(horizontal * horizontal + dHeight * dHeight);
    // Prisms measured 3 cm apart or less give no usable direction, and a rod spacing of 0 would
    // divide by zero below.
    if (std::fabs(spacing) <= kShortestSpacingM || rod.prismSpacing == HUGE_VAL || rod.prismSpacing == 0.0) {
        clearResult();
        return false;
    }
    measuredSpacing_ = spacing;
    // The hidden point lies on the line through both prisms, the tip distance from the first.
    const double k = (rod.tipDistance - rod.prismSpacing) / rod.prismSpacing;
    // With a tip distance of 3 m and a spacing of 1 m, k is 2, so a height difference of -0.8 m
    // gives an offset of -1.6 m from the second prism. k comes from the rod's stated spacing, so
    // an error in the measured spacing is scaled along with the offset.
    points_[3].east = k * dEast;
    points_[3].north = k * dNorth;
    points_[3].height = k * dHeight;
    points_[2].east = points_[1].east + points_[3].east;
    points_[2].north = points_[1].north + points_[3].north;
    points_[2].height = points_[1].height + points_[3].height;
    // Positive when the prisms were measured closer together than the rod states.
    spacingDifference_ = rod.prismSpacing - spacing;
    // The extra 0.49 mm lets a difference pass that rounds to the tolerance: with 10 mm, 10.4 mm
    // passes and 10.5 mm fails.
    inTolerance_ = std::fabs(spacingDifference_) < rod.spacingTolerance + 0.00049 ? 1 : 0;
    return points_[2].isComplete() && points_[3].isComplete();
}

bool HipRodModelC::isWithinTolerance() const
{
    return points_[2].isComplete() && points_[3].isComplete() && inTolerance_ != 0;
}

double HipRodModelC::getSpacingDifference() const
{
    // Gives the no-value double without a complete result, so a difference from an earlier
    // measurement does not show.
    return points_[2].isComplete() && points_[3].isComplete() ? spacingDifference_ : HUGE_VAL;
}
