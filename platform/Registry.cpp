/*
 * Keeps registry keys and values in one in-memory map and mirrors them to a text file below the
 * root. Registry's calls lock the shared Store, get the map through keysLocked, which loads the
 * file on first use or after a root change, and look entries up by normalised, upper-case path. A
 * change copies the whole map, edits it in place and writes the file through saveLocked; if that
 * fails the copy is put back, so memory does not run ahead of the disk. parseRegistryText and
 * formatRegistryText are the two directions of the file format.
 */
#include "platform/Registry.h"

#include <cstdio>
#include <fstream>
#include <mutex>

#include "platform/FileSystem.h"
#include "platform/Profiler.h"
#include "platform/RegistryFile.h"
#include "platform/Strings.h"

namespace platform {
namespace {

constexpr const char* kFileName = "registry.txt";

// Puts text in quotes so that readQuoted can restore it from a single line: a raw line break would
// end the line, a raw quote the text. Control characters without a short form become a two-digit
// hex escape, so code 1 is written as \x01.
void appendEscaped(std::string& out, const std::wstring& text) {
    out += '"';
    for (wchar_t c : text) {
        switch (c) {
        case L'\\': out += "\\\\"; break;
        case L'"': out += "\\\""; break;
        case L'\r': out += "\\r"; break;
        case L'\n': out += "\\n"; break;
        case L'\t': out += "\\t"; break;
        default:
            if (static_cast<std::uint32_t>(c) < 0x20) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
                out += hex;
            } else {
                out += wideToUtf8(std::wstring_view(&c, 1));
            }
        }
    }
    out += '"';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads a quoted, escaped text starting at text[pos] == '"'; pos ends after the closing quote.
bool readQuoted(std::string_view text, std::size_t& pos, std::wstring& out) {
    if (pos >= text.size() || text[pos] != '"') return false;
    std::string bytes;
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            // Converted in one go because a character outside ASCII spans several bytes, which the
            // loop collects one at a time.
            out = utf8ToWide(bytes);
            return true;
        }
        if (c != '\\') {
            bytes += c;
            continue;
        }
        if (++pos >= text.size()) return false;
        switch (text[pos]) {
        case '\\': bytes += '\\'; break;
        case '"': bytes += '"'; break;
        case 'r': bytes += '\r'; break;
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'x': {
            // pos stands on the x, so both digits after it must lie within the text. \x1F gives 1
            // * 16 + 15 = 31, added as a byte of the UTF-8 text, not as a character code.
            if (pos + 2 >= text.size()) return false;
            int high = hexDigit(text[pos + 1]), low = hexDigit(text[pos + 2]);
            if (high < 0 || low < 0) return false;
            bytes += static_cast<char>(high * 16 + low);
            pos += 2;
            break;
        }
        default: return false;
        }
    }
    return false;
}

// Builds the value in a local and stores it only at the end, so a line that breaks off or has an
// unknown type leaves the key as it was.
void parseValueLine(std::string_view line, RegistryKey& key) {
    std::size_t pos = 0;
    RegistryValue value;
    // An empty name is the key's default value.
    if (!readQuoted(line, pos, value.name)) return;
    if (pos >= line.size() || line[pos] != '=') return;
    std::string_view rest = line.substr(pos + 1);
    if (rest.rfind("string:", 0) == 0) {
        std::size_t textPos = 7;
        if (!readQuoted(rest, textPos, value.text) || textPos != rest.size()) return;
    } else if (rest.rfind("dword:", 0) == 0) {
        std::string_view digits = rest.substr(6);
        // Eight hex digits fill 32 bits exactly, so the sum below cannot overflow. "1a" gives 1 *
        // 16 + 10 = 26.
        if (digits.empty() || digits.size() > 8) return;
        std::uint32_t number = 0;
        for (char c : digits) {
            int d = hexDigit(c);
            if (d < 0) return;
            number = number * 16 + static_cast<std::uint32_t>(d);
        }
        value.isDword = true;
        value.dword = number;
    } else {
        return;
    }
    std::wstring upper = toUpper(value.name);
    // A repeated name replaces the earlier value, spelling included, so the last line in the file
    // wins.
    key.values[upper] = std::move(value);
}

struct Store {
    std::mutex mutex;
    bool loaded = false;
    std::filesystem::path loadedFrom;
    RegistryKeys keys;
};

Store& store() {
    static Store instance;
    return instance;
}

// Loads the file of the current root; a root change since the last load reloads.
RegistryKeys& keysLocked(Store& s) {
    // The caller holds s.mutex and keeps it for as long as it uses the returned reference, which
    // points into the store.
    std::filesystem::path file = FileSystem::root() / kFileName;
    if (!s.loaded || s.loadedFrom != file) {
        // Cleared first so that a root without a file starts empty instead of showing the keys of
        // the previous root.
        s.keys.clear();
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            s.keys = parseRegistryText(text);
        }
        // Set even when no file could be opened: the empty map then counts as loaded until reload
        // or a root change.
        s.loaded = true;
        s.loadedFrom = file;
    }
    return s.keys;
}

bool saveLocked(Store& s) {
    // Needs s.mutex and an earlier keysLocked call, which sets loadedFrom. The text goes to a
    // temporary file beside the target and is renamed over it once closed, so a write that fails
    // halfway leaves the old file as it was.
    std::string text = formatRegistryText(s.keys);
    std::filesystem::path temporary = s.loadedFrom;
    temporary += ".tmp~";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, s.loadedFrom, error);
    return !error;
}

// normalised must have no leading, trailing or double backslash, or a parent would get a malformed
// path. For A\B\C the loop adds A and A\B, and the lines after it add A\B\C. The returned
// reference stays valid while other keys are added, because std::map does not move its nodes.
RegistryKey& createLocked(RegistryKeys& keys, const std::wstring& normalised) {
    // Creating a key creates the keys above it, as the registry does.
    for (std::size_t pos = normalised.find(L'\\'); pos != std::wstring::npos; pos = normalised.find(L'\\', pos + 1)) {
        std::wstring parent = normalised.substr(0, pos);
        RegistryKey& key = keys[toUpper(parent)];
        if (key.name.empty()) key.name = parent;
    }
    RegistryKey& key = keys[toUpper(normalised)];
    if (key.name.empty()) key.name = normalised;
    return key;
}

// A key name is written as a line of its own, so it cannot hold line breaks or other controls.
bool isWritableKey(const std::wstring& normalised) {
    if (normalised.empty()) return false;
    for (wchar_t c : normalised)
        if (static_cast<std::uint32_t>(c) < 0x20) return false;
    return true;
}

// The pointer leads into the store's map, so the caller holds the lock until it has copied what it
// needs.
const RegistryValue* findValue(RegistryKeys& keys, const std::wstring& key, const std::wstring& valueName) {
    auto k = keys.find(toUpper(normaliseRegistryKey(key)));
    if (k == keys.end()) return nullptr;
    auto v = k->second.values.find(toUpper(valueName));
    return v == k->second.values.end() ? nullptr : &v->second;
}

bool setValue(const std::wstring& key, const std::wstring& valueName, const RegistryValue& value) {
    std::wstring normalised = normaliseRegistryKey(key);
    if (!isWritableKey(normalised)) return false;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    RegistryKeys& keys = keysLocked(s);
    // Copied before createLocked, which may add parents as well as the key; a failed save has to
    // undo them together.
    RegistryKeys before = keys;
    RegistryKey& k = createLocked(keys, normalised);
    auto it = k.values.find(toUpper(valueName));
    RegistryValue stored = value;
    // The first spelling is kept: after Count, writing COUNT changes the data under the name
    // Count.
    stored.name = it != k.values.end() ? it->second.name : valueName;
    k.values[toUpper(valueName)] = stored;
    if (!saveLocked(s)) {
        keys = std::move(before); // what is not in the file is not in the registry either
        return false;
    }
    return true;
}

} // namespace

std::wstring normaliseRegistryKey(const std::wstring& key) {
    std::wstring out;
    for (wchar_t c : key) {
        if (c == L'\\' && (out.empty() || out.back() == L'\\')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == L'\\') out.pop_back();
    return out;
}

RegistryKeys parseRegistryText(std::string_view text) {
    RegistryKeys keys;
    // The key that value lines belong to. It is null before the first key line and after a
    // malformed one, so values there are skipped rather than added to the wrong key.
    RegistryKey* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            current = nullptr;
            if (line.back() != ']' || line.size() < 3) continue;
            std::wstring name = normaliseRegistryKey(utf8ToWide(line.substr(1, line.size() - 2)));
            if (name.empty()) continue;
            current = &createLocked(keys, name);
            continue;
        }
        if (current != nullptr) parseValueLine(line, *current);
    }
    return keys;
}

std::string formatRegistryText(const RegistryKeys& keys) {
    std::string out;
    for (const auto& [upper, key] : keys) {
        // Written even for a key without values, so that empty keys survive a reload. The name is
        // not escaped, which is why isWritableKey keeps control characters out.
        out += "[" + wideToUtf8(key.name) + "]\r\n";
        for (const auto& [valueUpper, value] : key.values) {
            appendEscaped(out, value.name);
            if (value.isDword) {
                // "=dword:" takes 7 characters and the digits 8, which with the final null fills
                // the 16 bytes exactly.
                char hex[16];
                std::snprintf(hex, sizeof hex, "=dword:%08x", value.dword);
                out += hex;
            } else {
                out += "=string:";
                appendEscaped(out, value.text);
            }
            out += "\r\n";
        }
    }
    return out;
}

bool Registry::keyExists(const std::wstring& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return keysLocked(s).count(toUpper(normaliseRegistryKey(key))) != 0;
}

bool Registry::createKey(const std::wstring& key) {
    std::wstring normalised = normaliseRegistryKey(key);
    if (!isWritableKey(normalised)) return false;
    Store& s = store();
    std::lock_guard lock(s.mutex);
    RegistryKeys& keys = keysLocked(s);
    if (keys.count(toUpper(normalised)) != 0) return true;
    RegistryKeys before = keys;
    createLocked(keys, normalised);
    if (!saveLocked(s)) {
        keys = std::move(before);
        return false;
    }
    return true;
}

std::optional<std::wstring> Registry::getString(const std::wstring& key, const std::wstring& valueName) {
    PlatformCall call(CallFamily::Registry);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const RegistryValue* value = findValue(keysLocked(s), key, valueName);
    // Types are not converted: a dword counts as absent here, as a string does in getDword.
    if (value == nullptr || value->isDword) return std::nullopt;
    return value->text;
}

std::optional<std::uint32_t> Registry::getDword(const std::wstring& key, const std::wstring& valueName) {
    PlatformCall call(CallFamily::Registry);
    Store& s = store();
    std::lock_guard lock(s.mutex);
    const RegistryValue* value = findValue(keysLocked(s), key, valueName);
    if (value == nullptr || !value->isDword) return std::nullopt;
    return value->dword;
}

bool Registry::setString(const std::wstring& key, const std::wstring& valueName, const std::wstring& value) {
    PlatformCall call(CallFamily::Registry);
    RegistryValue v;
    v.text = value;
    return setValue(key, valueName, v);
}

bool Registry::setDword(const std::wstring& key, const std::wstring& valueName, std::uint32_t value) {
    PlatformCall call(CallFamily::Registry);
    RegistryValue v;
    v.isDword = true;
    v.dword = value;
    return setValue(key, valueName, v);
}

bool Registry::deleteValue(const std::wstring& key, const std::wstring& valueName) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    RegistryKeys& keys = keysLocked(s);
    auto k = keys.find(toUpper(normaliseRegistryKey(key)));
    if (k == keys.end()) return false;
    RegistryKeys before = keys;
    // False means that there was nothing to delete or that the save below failed. The key itself
    // stays even when its last value goes.
    if (k->second.values.erase(toUpper(valueName)) == 0) return false;
    if (!saveLocked(s)) {
        keys = std::move(before);
        return false;
    }
    return true;
}

std::vector<std::wstring> Registry::valueNames(const std::wstring& key) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    RegistryKeys& keys = keysLocked(s);
    std::vector<std::wstring> names;
    auto k = keys.find(toUpper(normaliseRegistryKey(key)));
    if (k == keys.end()) return names;
    for (const auto& [upper, value] : k->second.values) names.push_back(value.name);
    return names;
}

void Registry::reload() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    // Only drops the mark; keysLocked clears the old keys and reads the file on the next access.
    s.loaded = false;
}

} // namespace platform
