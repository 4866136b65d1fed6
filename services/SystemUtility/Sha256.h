#pragma once
// SHA-256 as FIPS 180-4 defines it, the keyed hash HMAC-SHA256 of RFC 2104 and
// the key derivation PBKDF2-HMAC-SHA256 of RFC 8018, for the secrets the
// services keep (the PIN lock's stored form). Plain and portable: no table
// beyond the round constants, no dependence on the byte order of the machine.
#include <array>
#include <cstddef>
#include <cstdint>

namespace sha256 {

inline constexpr std::size_t kDigestBytes = 32;
inline constexpr std::size_t kBlockBytes = 64;
using DigestT = std::array<std::uint8_t, kDigestBytes>;

// A hash taken in pieces: update with the message in any slices, then finish once.
class HashC {
public:
    HashC();
    void update(const void* data, std::size_t size);
    DigestT finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, kBlockBytes> pending_{};
    std::size_t pendingBytes_ = 0;
    std::uint64_t messageBytes_ = 0;
};

DigestT digest(const void* data, std::size_t size);
DigestT hmac(const void* key, std::size_t keySize, const void* message, std::size_t messageSize);
// Fills output (any length) with the derived key of the password and the salt
// after the iterations (at least 1).
void pbkdf2(const void* password, std::size_t passwordSize, const void* salt, std::size_t saltSize,
            std::uint32_t iterations, std::uint8_t* output, std::size_t outputSize);

} // namespace sha256
