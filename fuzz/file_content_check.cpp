// The content check of a chosen import file: the first byte picks the file
// name from a table of the known extensions (and names that begin with a road
// prefix), the rest is the file's first bytes, at most as many as are read.
#include <cstddef>
#include <cstdint>

#include "transfer/FileContentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wchar_t* const kNames[] = {L"POINTS.VSF", L"ALN1.vsf", L"prf.VSF2", L"plan.dxf", L"site.XML",
                                            L"a.cfg",      L"b.FRT",    L"c.cls",    L"d.txt",    L"e.jpg",
                                            L"noextension", L".",       L"x."};
    if (size == 0) {
        return 0;
    }
    const wchar_t* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
    std::size_t length = size - 1;
    if (length > filecheck::kCheckedBytes) {
        length = filecheck::kCheckedBytes;
    }
    // A copy of exactly the bytes read, so that a read past them is caught.
    auto* bytes = new unsigned char[length == 0 ? 1 : length];
    for (std::size_t at = 0; at < length; ++at) {
        bytes[at] = data[1 + at];
    }
    const char* type = nullptr;
    filecheck::contentMatches(name, bytes, length, &type);
    delete[] bytes;
    return 0;
}
