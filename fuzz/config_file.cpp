// The configuration file as the import reads it: the header text before the
// "//" separator, then the setting lines, over an in-memory status pool that
// refuses what the real one refuses (an undefined id, a value above its limit).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "formats/config/ConfigFile.h"
#include "shell/TeskServicesC.h"

namespace {

class ScriptedServices : public TeskServicesC {
public:
    std::map<unsigned short, short> statuses;

    short getStatus(unsigned short id, short& value) override
    {
        const auto found = statuses.find(id);
        if (found == statuses.end()) {
            return 3;
        }
        value = found->second;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        if (id == 135) {
            return 0;
        }
        if (id > 400 || value > 100) {
            return 3;
        }
        statuses[id] = value;
        return 0;
    }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedServices services;
    TeskServicesC::install(&services);
    const std::string file(reinterpret_cast<const char*>(data), size);
    const std::size_t separator = file.find("//");
    const std::string header = file.substr(0, separator);
    std::uint16_t lineCount = 0;
    parseConfigHeaderLine(header.c_str(), lineCount);
    if (separator != std::string::npos) {
        std::size_t at = file.find('\n', separator);
        while (at != std::string::npos && at + 1 < file.size()) {
            const std::size_t next = file.find('\n', at + 1);
            const std::string line = file.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
            parseConfigFields(line.c_str());
            at = next;
        }
    }
    for (const auto& [id, value] : services.statuses) {
        // Only the file's own settings may change.
        bool saved = false;
        for (std::uint16_t setting : kConfigSettingIds) {
            saved = saved || setting == id;
        }
        if (!saved) {
            std::abort();
        }
        (void)value;
    }
    TeskServicesC::install(nullptr);
    return 0;
}
