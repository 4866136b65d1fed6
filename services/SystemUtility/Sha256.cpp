#include "services/SystemUtility/Sha256.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sha256 {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes (FIPS 180-4, 4.2.2).
constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes (5.3.3).
constexpr std::array<std::uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr std::uint32_t rotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

std::uint32_t readBigEndian(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

void writeBigEndian(std::uint8_t* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value >> 24);
    bytes[1] = static_cast<std::uint8_t>(value >> 16);
    bytes[2] = static_cast<std::uint8_t>(value >> 8);
    bytes[3] = static_cast<std::uint8_t>(value);
}

// The two states of HMAC after the key's inner and outer pad blocks, so that a
// message costs only its own blocks: PBKDF2 takes two compressions an iteration.
struct KeyedT {
    HashC inner;
    HashC outer;
};

KeyedT keyed(const void* key, std::size_t keySize)
{
    std::array<std::uint8_t, kBlockBytes> block{};
    if (keySize > kBlockBytes) {
        const DigestT shortened = digest(key, keySize);
        std::copy(shortened.begin(), shortened.end(), block.begin());
    } else if (keySize > 0) {
        std::memcpy(block.data(), key, keySize);
    }
    KeyedT states;
    std::array<std::uint8_t, kBlockBytes> pad{};
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        pad[i] = static_cast<std::uint8_t>(block[i] ^ 0x36);
    }
    states.inner.update(pad.data(), pad.size());
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        pad[i] = static_cast<std::uint8_t>(block[i] ^ 0x5c);
    }
    states.outer.update(pad.data(), pad.size());
    return states;
}

DigestT keyedHash(const KeyedT& states, const void* message, std::size_t size)
{
    HashC inner = states.inner;
    inner.update(message, size);
    const DigestT innerDigest = inner.finish();
    HashC outer = states.outer;
    outer.update(innerDigest.data(), innerDigest.size());
    return outer.finish();
}

} // namespace

HashC::HashC() : state_(kInitialState) {}

void HashC::compress(const std::uint8_t* block)
{
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) {
        w[t] = readBigEndian(block + 4 * t);
    }
    for (int t = 16; t < 64; ++t) {
        const std::uint32_t s0 = rotateRight(w[t - 15], 7) ^ rotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 = rotateRight(w[t - 2], 17) ^ rotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (int t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choice + kRoundConstants[t] + w[t];
        const std::uint32_t sum0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void HashC::update(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    messageBytes_ += size;
    if (pendingBytes_ > 0) {
        const std::size_t taken = std::min(size, kBlockBytes - pendingBytes_);
        std::memcpy(pending_.data() + pendingBytes_, bytes, taken);
        pendingBytes_ += taken;
        bytes += taken;
        size -= taken;
        if (pendingBytes_ < kBlockBytes) {
            return;
        }
        compress(pending_.data());
        pendingBytes_ = 0;
    }
    while (size >= kBlockBytes) {
        compress(bytes);
        bytes += kBlockBytes;
        size -= kBlockBytes;
    }
    if (size > 0) {
        std::memcpy(pending_.data(), bytes, size);
        pendingBytes_ = size;
    }
}

DigestT HashC::finish()
{
    // The padding of 5.1.1: a one bit, zeros, and the message length in bits in the last 64 bits of a block.
    const std::uint64_t messageBits = messageBytes_ * 8;
    pending_[pendingBytes_++] = 0x80;
    if (pendingBytes_ > kBlockBytes - 8) {
        std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(pendingBytes_), pending_.end(), 0);
        compress(pending_.data());
        pendingBytes_ = 0;
    }
    std::fill(pending_.begin() + static_cast<std::ptrdiff_t>(pendingBytes_), pending_.end() - 8, 0);
    writeBigEndian(pending_.data() + kBlockBytes - 8, static_cast<std::uint32_t>(messageBits >> 32));
    writeBigEndian(pending_.data() + kBlockBytes - 4, static_cast<std::uint32_t>(messageBits));
    compress(pending_.data());
    pendingBytes_ = 0;
    DigestT out{};
    for (std::size_t i = 0; i < state_.size(); ++i) {
        writeBigEndian(out.data() + 4 * i, state_[i]);
    }
    return out;
}

DigestT digest(const void* data, std::size_t size)
{
    HashC hash;
    hash.update(data, size);
    return hash.finish();
}

DigestT hmac(const void* key, std::size_t keySize, const void* message, std::size_t messageSize)
{
    return keyedHash(keyed(key, keySize), message, messageSize);
}

void pbkdf2(const void* password, std::size_t passwordSize, const void* salt, std::size_t saltSize,
            std::uint32_t iterations, std::uint8_t* output, std::size_t outputSize)
{
    const KeyedT states = keyed(password, passwordSize);
    std::uint32_t blockIndex = 1;
    while (outputSize > 0) {
        // U1 = PRF(P, S || INT(i)); Uj = PRF(P, Uj-1); T = U1 ^ ... ^ Uc (RFC 8018, 5.2).
        std::vector<std::uint8_t> saltAndIndex(saltSize + 4);
        if (saltSize > 0) {
            std::memcpy(saltAndIndex.data(), salt, saltSize);
        }
        writeBigEndian(saltAndIndex.data() + saltSize, blockIndex);
        DigestT u = keyedHash(states, saltAndIndex.data(), saltAndIndex.size());
        DigestT t = u;
        for (std::uint32_t j = 1; j < iterations; ++j) {
            u = keyedHash(states, u.data(), u.size());
            for (std::size_t k = 0; k < kDigestBytes; ++k) {
                t[k] ^= u[k];
            }
        }
        const std::size_t taken = std::min(outputSize, kDigestBytes);
        std::memcpy(output, t.data(), taken);
        output += taken;
        outputSize -= taken;
        ++blockIndex;
    }
}

} // namespace sha256
