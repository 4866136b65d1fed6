#pragma once
// One factor stretches every time-out of the host's waits: the waits of a
// script, a key's fetch by the key thread, the first frame and the shutdown's
// grace. A loaded machine (the test suite run in parallel beside a build) is
// given more time by STATION_TIMEOUT_SCALE without a script naming longer
// waits; a wait still ends as soon as its condition holds.
#include <cstdint>
#include <string>

namespace host {

inline constexpr const char* kTimeoutScaleVariable = "STATION_TIMEOUT_SCALE";
inline constexpr double kMinTimeoutScale = 0.1;
inline constexpr double kMaxTimeoutScale = 100.0;

// The factor that the text gives; false when it is no number from 0.1 to 100.
bool parseTimeoutScale(const std::string& text, double& scale);
// The factor of the environment, 1 without the variable; false with the reason
// when the variable holds no valid factor.
bool readTimeoutScale(double& scale, std::string& error);
// The time-out stretched by the factor, at most 2^32 - 1 ms.
std::uint32_t scaledMs(std::uint32_t ms, double scale);

} // namespace host
