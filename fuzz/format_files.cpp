// Format texts of both dialects as the format compiler reads them line by
// line, then every compiled entry printed by the output engine, and the lines
// after an end byte (0x1A) scanned by the input engine, over a scripted pool
// whose entries all hold values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "serialio/CFormat.h"
#include "serialio/CPSEngineOrv12.h"
#include "serialio/FormatTable.h"
#include "shell/TeskServicesC.h"

namespace {

class ScriptedServices : public TeskServicesC {
public:
    struct EntryT {
        std::string text = "P1";
        double value = 12.3456;
        SPL_UNIT unit = static_cast<SPL_UNIT>(4);
    };
    std::map<unsigned short, EntryT> pool;
    char textOut[18] = {};

    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char, bool) override
    {
        if (id >= 2200) {
            return 5;
        }
        if (unit == SPL_UNIT_TEXT && text != nullptr && std::strlen(text) >= 18) {
            return 2;
        }
        pool[id] = EntryT{text != nullptr ? text : "", value, unit};
        return 0;
    }
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        if (id >= 2200) {
            return 5;
        }
        // Even ids hold texts, odd ones numbers, unless something was stored.
        auto found = pool.find(id);
        EntryT entry = found != pool.end() ? found->second : EntryT{};
        if (found == pool.end() && id % 2 == 0) {
            entry.unit = SPL_UNIT_TEXT;
        }
        std::snprintf(textOut, sizeof textOut, "%s", entry.text.c_str());
        text = textOut;
        display = system = entry.value;
        unit = entry.unit;
        flag = 0;
        return 0;
    }
    short cleanTempPool() override
    {
        pool.clear();
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short convertSystemToUnit(unsigned short, double value, SPL_UNIT, short, double& out) override
    {
        out = value * 1.5;
        return 0;
    }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedServices services;
    TeskServicesC::install(&services);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\x1A');
    const std::string text = input.substr(0, end);

    FormatStateC state;
    state.format = &CFormat::getInstance();
    std::size_t at = 0;
    int lineNumber = 0;
    while (at <= text.size()) {
        std::size_t next = text.find('\n', at);
        if (next == std::string::npos) {
            next = text.size();
        }
        std::string line = text.substr(at, next - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (processFormatLine(state, line.c_str(), lineNumber++) != format_line::kAccepted) {
            break;
        }
        at = next + 1;
    }
    endFormatText(state);

    CFormat& format = CFormat::getInstance();
    CPSEngineOrv12& engine = CPSEngineOrv12::getInstance();
    engine.setOutputFormat(&format);
    static char line[2048];
    for (int i = 0; i < format.getEntryCount(); ++i) {
        engine.printEntry(format.entryAt(i), line, sizeof line);
        if (std::strlen(line) > kFormatOutputChars) {
            __builtin_trap();
        }
    }
    if (end != std::string::npos) {
        engine.setInputFormat(&format, 14);
        std::size_t from = end + 1;
        while (from <= input.size()) {
            std::size_t next = input.find('\n', from);
            if (next == std::string::npos) {
                next = input.size();
            }
            engine.scan(input.substr(from, next - from).c_str());
            from = next + 1;
        }
        engine.scan(nullptr);
    }
    TeskServicesC::install(nullptr);
    return 0;
}
