#pragma once
// The numbers of the export writers: fixed-decimal texts written without a
// format text read for every value, and distances in the unit shown, with
// the unit read once per export rather than through the facade per value.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "services/StatusIds.h"
#include "shell/FixedDecimals.h"
#include "shell/TeskWrappers.h"

namespace exportnumbers {

// Room for the text of the value with the decimals: kTextRoom in the range
// worked out in integers, else a sign, 309 whole digits, the point and the decimals.
inline std::size_t fixedRoom(double value, int decimals)
{
    return fixed_decimals::isExact(value, decimals) ? fixed_decimals::kTextRoom
                                                     : 311 + static_cast<std::size_t>(std::max(decimals, 0));
}

// Writes the value from at on as "%.<decimals>f" writes it, into fixedRoom of
// room, and returns the end: the exact binary value times ten to the
// decimals, rounded half to even. Values below 1e9 with at most nine decimals
// (every coordinate) are worked out in integers; the rest, and infinities, go
// through the library's formatter.
inline char* writeFixed(char* at, double value, int decimals)
{
    if (fixed_decimals::isExact(value, decimals)) {
        return fixed_decimals::writeForwards(at, value, decimals);
    }
    return std::to_chars(at, at + fixedRoom(value, decimals), value, std::chars_format::fixed, decimals).ptr;
}

// The value with the decimals appended, as writeFixed writes it.
inline void appendFixed(std::string& out, double value, int decimals)
{
    char text[fixed_decimals::kTextRoom];
    if (fixed_decimals::isExact(value, decimals)) {
        out.append(text, static_cast<std::size_t>(fixed_decimals::writeForwards(text, value, decimals) - text));
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + fixedRoom(value, decimals));
    out.resize(static_cast<std::size_t>(writeFixed(out.data() + start, value, decimals) - out.data()));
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
