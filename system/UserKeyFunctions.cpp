// Stand-in for the USER and FNC key functions; see the header.
#include "system/UserKeyFunctions.h"

#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kDefaultFunction = 18;
} // namespace

std::int16_t getUserKeyFunction(std::uint32_t uiKey)
{
    const unsigned short status = uiKey == 23 ? 204 : 229;
    short function = kDefaultFunction;
    return teskGetStatus(status, function) == 0 ? function : kDefaultFunction;
}

// Stand-in: the quick functions are built with the FNC menu.
void runFncFunction(int, EventHandlerC*, CommandC**) {}
