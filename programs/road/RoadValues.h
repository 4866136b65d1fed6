#pragma once
// The numbers of the road stake-out geometry: the no-value double that marks
// an unset value, the test that a value may enter arithmetic, and the length
// of the lead lines that open and close an alignment.
#include <cmath>
#include <initializer_list>

namespace road {

inline constexpr double kNoValue = HUGE_VAL;
// Lead lines reach far beyond any site, so that every point lies beside one of them.
inline constexpr double kLeadLineLength = 99999999.999;

// A value that computations may use: the no-value double, the other infinity and NaN are not.
inline bool isValue(double value) { return std::isfinite(value); }

inline bool areValues(std::initializer_list<double> values)
{
    for (const double value : values) {
        if (!isValue(value)) {
            return false;
        }
    }
    return true;
}

// A result that overflowed or lost its meaning becomes the no-value double.
inline double valueOrNone(double value) { return isValue(value) ? value : kNoValue; }

} // namespace road
