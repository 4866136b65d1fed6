// The text-safe byte codec on arbitrary texts: decoding must stay inside its
// buffers, and whatever decodes must encode back to a text that decodes to
// the same bytes, holding no NUL and no single quote.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jobdb/CppSQLite3.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> text(data, data + size);
    text.push_back(0);
    std::vector<unsigned char> bytes(text.size());
    const int count = decodeBinary(text.data(), bytes.data());
    if (count < 0) {
        return 0;
    }
    std::vector<unsigned char> encoded(3 + (257 * static_cast<std::size_t>(count)) / 254);
    const int length = encodeBinary(bytes.data(), count, encoded.data());
    if (static_cast<std::size_t>(length) >= encoded.size() || encoded[static_cast<std::size_t>(length)] != 0 ||
        std::memchr(encoded.data(), '\'', static_cast<std::size_t>(length)) != nullptr ||
        std::memchr(encoded.data(), 0, static_cast<std::size_t>(length)) != nullptr) {
        __builtin_trap();
    }
    std::vector<unsigned char> again(encoded.size());
    if (decodeBinary(encoded.data(), again.data()) != count ||
        std::memcmp(again.data(), bytes.data(), static_cast<std::size_t>(count)) != 0) {
        __builtin_trap();
    }
    return 0;
}
