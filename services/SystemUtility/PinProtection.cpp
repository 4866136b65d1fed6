#include "services/SystemUtility/PinProtection.h"

#include <nettle/pbkdf2.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "services/CTeskInterface.h"

namespace pin_protection {

namespace {

// 2^52: every protected form lies at or above it, far from any plain PIN.
constexpr double kFormBase = 4503599627370496.0;
constexpr double kFormEnd = 2.0 * kFormBase;
constexpr int kFormBits = 52;

} // namespace

double protect(unsigned long pin, double serialNumber)
{
    char password[16] = {};
    std::snprintf(password, sizeof password, "%lu", pin);
    // The serial number as the instrument shows it; the label keeps the key apart from any other use of the hash.
    char salt[48] = {};
    std::snprintf(salt, sizeof salt, "PIN lock/%.0f", serialNumber);
    std::uint8_t key[8] = {};
    pbkdf2_hmac_sha256(std::strlen(password), reinterpret_cast<const std::uint8_t*>(password), kIterations,
                       std::strlen(salt), reinterpret_cast<const std::uint8_t*>(salt), sizeof key, key);
    std::uint64_t bits = 0;
    for (const std::uint8_t byte : key) {
        bits = bits << 8 | byte;
    }
    bits >>= 64 - kFormBits;
    return kFormBase + static_cast<double>(bits);
}

bool isProtected(double stored) { return stored >= kFormBase && stored < kFormEnd; }

short match(double stored, unsigned long pin, double serialNumber)
{
    if (pin > kLargestPin) {
        return pin_code::kWrong;
    }
    if (isProtected(stored)) {
        return protect(pin, serialNumber) == stored ? pin_code::kRight : pin_code::kWrong;
    }
    // The older form: the PIN's own number.
    if (stored >= 0.0 && stored <= static_cast<double>(kLargestPin) && std::floor(stored) == stored) {
        return stored == static_cast<double>(pin) ? pin_code::kRightInPlainForm : pin_code::kWrong;
    }
    return pin_code::kWrong;
}

} // namespace pin_protection
