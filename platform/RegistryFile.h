#pragma once
// The text form of the registry file: key lines "[ControlPanel\Vesko]" followed
// by value lines "\"DEVNAME\"=string:\"TS-1\"" or "\"Count\"=dword:0000001a".
// Lines end in CR LF; readers accept LF. Unreadable lines are skipped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

struct RegistryValue {
    std::wstring name;   // as first written
    bool isDword = false;
    std::wstring text;
    std::uint32_t dword = 0;
};

struct RegistryKey {
    std::wstring name;   // as first written
    std::map<std::wstring, RegistryValue> values; // by upper-case name
};

using RegistryKeys = std::map<std::wstring, RegistryKey>; // by upper-case key path

RegistryKeys parseRegistryText(std::string_view text);
std::string formatRegistryText(const RegistryKeys& keys);
// "\A\\B\" -> "A\B": the form keys are stored under.
std::wstring normaliseRegistryKey(const std::wstring& key);

} // namespace platform
