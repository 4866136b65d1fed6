/*
 * Reads one stretch factor from the environment and applies it to time-outs in milliseconds,
 * refusing text outside the range and capping the product at the largest 32-bit value.
 */
#include "host/TimeoutScale.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace host {

bool parseTimeoutScale(const std::string& text, double& scale)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The negated range test also refuses "nan", which from_chars accepts but which fails both
    // comparisons; "2s" is refused because ptr stops before end.
    if (text.empty() || ec != std::errc() || ptr != end || !(value >= kMinTimeoutScale && value <= kMaxTimeoutScale)) {
        return false;
    }
    scale = value;
    return true;
}

bool readTimeoutScale(double& scale, std::string& error)
{
    scale = 1.0;
    const char* text = std::getenv(kTimeoutScaleVariable);
    if (text == nullptr) {
        return true;
    }
    if (!parseTimeoutScale(text, scale)) {
        error = std::string(kTimeoutScaleVariable) + " must be a number from 0.1 to 100, not \"" + text + "\"";
        return false;
    }
    return true;
}

std::uint32_t scaledMs(std::uint32_t ms, double scale)
{
    const double stretched = std::round(static_cast<double>(ms) * scale);
    constexpr double longest = static_cast<double>(UINT32_MAX);
    // Compared before the cast, since converting a double beyond the integer's range is undefined.
    return stretched >= longest ? UINT32_MAX : static_cast<std::uint32_t>(stretched);
}

} // namespace host
