/*
 * Carries unsigned status words through the signed overloads, bit for bit.
 */
#include "shell/TeskStatusWrappers.h"

#include "shell/TeskWrappers.h"

short teskGetStatus(int statusId, std::uint16_t& value)
{
    short signedValue = 0;
    const short result = teskGetStatus(static_cast<unsigned short>(statusId), signedValue);
    if (result == 0) {
        value = static_cast<std::uint16_t>(signedValue);
    }
    return result;
}

short teskSetStatus(int statusId, std::uint16_t value)
{
    // Without the casts this overload matches best and would call itself.
    return teskSetStatus(static_cast<unsigned short>(statusId), static_cast<short>(value));
}
