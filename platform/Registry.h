#pragma once
// Registry values ("ControlPanel\Vesko" -> "DEVNAME"), kept in a text file
// below the root so that they survive restarts. Keys and value names are
// case-insensitive; the empty value name is the key's default value. One hive:
// the current user's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Registry {
public:
    static bool keyExists(const std::wstring& key);
    static bool createKey(const std::wstring& key);
    static std::optional<std::wstring> getString(const std::wstring& key, const std::wstring& valueName);
    static std::optional<std::uint32_t> getDword(const std::wstring& key, const std::wstring& valueName);
    // Writing creates the key when needed and saves the file at once.
    static bool setString(const std::wstring& key, const std::wstring& valueName, const std::wstring& value);
    static bool setDword(const std::wstring& key, const std::wstring& valueName, std::uint32_t value);
    static bool deleteValue(const std::wstring& key, const std::wstring& valueName);
    static std::vector<std::wstring> valueNames(const std::wstring& key);
    // Drops the cached copy so that the next access reads the file (after a root change).
    static void reload();
};

} // namespace platform
