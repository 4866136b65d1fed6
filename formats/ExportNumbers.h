#pragma once
// The numbers of the export writers: fixed-decimal texts written without a
// format text read for every value, and distances in the unit shown, with
// the unit read once per export rather than through the facade per value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "services/StatusIds.h"
#include "shell/FixedDecimals.h"
#include "shell/TeskWrappers.h"

namespace exportnumbers {

// The value with the decimals appended as "%.<decimals>f" writes it: the
// exact binary value times ten to the decimals, rounded half to even. Values
// below 1e9 with at most nine decimals (every coordinate) are worked out in
// integers; the rest, and infinities, go through the library's formatter.
inline void appendFixed(std::string& out, double value, int decimals)
{
    if (!fixed_decimals::isExact(value, decimals)) {
        char text[320]; // room for the longest: a sign, 309 digits, the point and the decimals
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
        out.append(text, written.ptr);
        return;
    }
    char text[fixed_decimals::kTextRoom];
    char* const end = text + sizeof text;
    out.append(fixed_decimals::writeBackwards(end, value, decimals), end);
}

inline std::string fixedText(double value, int decimals)
{
    std::string text;
    appendFixed(text, value, decimals);
    return text;
}

// Metres in the distance unit of the settings, as the facade's conversion to
// the display gives them. In metres, the usual setting, a value is its own
// conversion; any other unit still goes through the facade.
class ShownDistanceC {
public:
    ShownDistanceC()
    {
        short unit = 0;
        metres_ = teskGetStatus(status::distanceUnit, unit) == 0 && unit == 0;
    }

    // The value unchanged when the facade cannot convert it.
    double operator()(double metres) const
    {
        double shown = metres;
        if (!metres_ && teskConvertSystemToMmi(0, metres, SPL_UNIT_DISTANCE, shown) != 0) {
            shown = metres;
        }
        return shown;
    }

private:
    bool metres_ = false;
};

} // namespace exportnumbers
