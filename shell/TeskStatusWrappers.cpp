#include "shell/TeskStatusWrappers.h"

#include <map>

namespace {
constexpr short kOk = 0;
constexpr short kNotFound = 5;

// User-interface thread only, like every caller of the wrappers.
std::map<int, std::uint16_t>& statusTable()
{
    static std::map<int, std::uint16_t> table;
    return table;
}
} // namespace

short teskGetStatus(int statusId, std::uint16_t& value)
{
    const auto found = statusTable().find(statusId);
    if (found == statusTable().end()) {
        return kNotFound;
    }
    value = found->second;
    return kOk;
}

short teskSetStatus(int statusId, std::uint16_t value)
{
    statusTable()[statusId] = value;
    return kOk;
}
