// The ASCII file viewer's lines from a file's first bytes: the first byte
// picks the line width, the rest is the file as read (at most 1024 bytes).
#include <cstddef>
#include <cstdint>

#include "datamgr/Dam_AsciViewDlgC.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::size_t width = data[0] % 64;
    std::size_t length = size - 1;
    if (length > Dam_AsciViewDlgC::kReadBytes) {
        length = Dam_AsciViewDlgC::kReadBytes;
    }
    // A copy of exactly the bytes read, so that a read past them is caught.
    auto* bytes = new char[length == 0 ? 1 : length];
    for (std::size_t at = 0; at < length; ++at) {
        bytes[at] = static_cast<char>(data[1 + at]);
    }
    Dam_AsciViewDlgC::LinesT lines;
    Dam_AsciViewDlgC::viewLines(bytes, length, width, lines);
    delete[] bytes;
    return 0;
}
