#pragma once
// The form in which the PIN lock keeps a PIN in the system pool (the system
// lock's and the tolerance lock's PIN values): a value that tells whether an
// entered PIN is the right one but does not give the digits back.
//
// The protected form of a PIN is an integer from 2^52 to 2^53 - 1, which a
// double holds exactly and the pool files' "%.10f" text keeps whole (16 digits
// and the point fill the 17 characters of a record's value). Its low 52 bits
// are the first 52 bits of PBKDF2-HMAC-SHA256 (nettle's) of the PIN's number
// written without leading zeros, salted with this instrument's serial number, so that
// one stored value fits one instrument only, and iterated so that a check
// stays well under the busy indicator's time on the instrument while a search
// through all million PINs takes a great many of them.
//
// Instruments before this form kept the PIN's own number (0 to 999999), and a
// pool file, a backup or a remote write may still bring one. Such a plain value
// is taken as that PIN, so that the surveyor can still open the lock; the lock
// stores it again in the protected form at the first right entry, and every
// new PIN is stored protected. A value of neither form matches no PIN: only
// the PUK opens such a lock.
#include <cstdint>

namespace pin_protection {

inline constexpr unsigned long kLargestPin = 999999;
// Two thousand SHA-256 blocks a check: 0.1 to 0.8 ms on a desktop processor (with
// and without its SHA instructions), some 20 ms on a 400 MHz ARM core, well
// within the busy indicator's time.
inline constexpr std::uint32_t kIterations = 1000;

// The protected form of the PIN (at most kLargestPin) on the instrument with this serial number.
double protect(unsigned long pin, double serialNumber);
bool isProtected(double stored);
// pin_code::kRight, kRightInPlainForm or kWrong (services/CTeskInterface.h) for the stored value.
short match(double stored, unsigned long pin, double serialNumber);

} // namespace pin_protection
