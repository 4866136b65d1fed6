#pragma once
// Creates the sub-loader of a physical object type.
#include <cstdint>

namespace LDR {

class BaseLoaderC;

class LoaderFactory {
public:
    static constexpr short kUnknownType = 10;
    // 0 with a new sub-loader, or 10 for a type without one.
    short createLoader(std::uint16_t objectType, BaseLoaderC*& loader);
    // Deletes the sub-loader and clears the pointer.
    void releaseLoader(BaseLoaderC*& loader);
};

} // namespace LDR
