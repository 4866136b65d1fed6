// The remote-setting commands on lines and pool messages from a remote
// partner: "PUT/" lines, the single letters, other lines for the services'
// parser and pool changes, over in-memory pools, and the transfer command
// lines that open the remote data mode ("SETOUT"). The words are read by the
// services library's own serial-format word parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "serialio/TransferCommands.h"
#include "shell/RemoteSettings.h"
#include "shell/TeskServicesC.h"

namespace {

// The transfer command that opens the remote data mode.
constexpr int kSetoutAction = 257;

class ScriptedServices : public TeskServicesC {
public:
    struct TempEntry {
        char text[18] = {};
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
    };
    std::map<unsigned short, TempEntry> temp;
    std::map<unsigned short, std::string> texts;
    std::map<unsigned short, double> values;
    std::deque<std::pair<SPL_POOL_SELECT, unsigned short>> poolMessages;
    short remoteMode = 1;
    short units = 0;

    short getStatus(unsigned short id, short& value) override
    {
        value = id == 250 ? remoteMode : units;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short getSysAscii(unsigned short id, char* text) override
    {
        // System texts hold at most 17 characters.
        std::snprintf(text, 18, "%s", texts[id].c_str());
        return 0;
    }
    short setSysAscii(unsigned short id, const char* text) override
    {
        texts[id] = std::string(text).substr(0, 17);
        return 0;
    }
    short getSysValue(unsigned short id, VALUE_RELATION, double& display, double& system) override
    {
        display = system = values[id];
        return 0;
    }
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        if (id >= 2200) {
            return 5;
        }
        TempEntry& entry = temp[id];
        text = entry.text;
        display = system = entry.value;
        unit = entry.unit;
        flag = entry.flag;
        return 0;
    }
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag, bool) override
    {
        if (id >= 2200) {
            return 5;
        }
        if (unit == SPL_UNIT_TEXT && text != nullptr && std::strlen(text) >= 18) {
            return 2;
        }
        TempEntry& entry = temp[id];
        std::snprintf(entry.text, sizeof entry.text, "%s", text != nullptr ? text : "");
        entry.value = value;
        entry.unit = unit;
        entry.flag = flag;
        return 0;
    }
    short cleanTempPool() override
    {
        temp.clear();
        return 0;
    }
    short getPoolMessage(SPL_POOL_SELECT& pool, unsigned short& entry) override
    {
        if (poolMessages.empty()) {
            return 20;
        }
        pool = poolMessages.front().first;
        entry = poolMessages.front().second;
        poolMessages.pop_front();
        return 0;
    }
    short convertUnitToSystem(double value, SPL_UNIT, short source, double& out) override
    {
        out = value * (source + 1);
        return source < 4 ? 0 : 1;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    ScriptedServices services;
    TeskServicesC::install(&services);
    resetRemoteSettings();
    services.units = data[0] & 7;
    // Records: a tag byte, then up to the next newline. Tags: 0 a line in mode
    // 0, 1 a line in mode 1, 2 a temporary value written by the partner, 3 a
    // pool message, 4 remote mode switched, 5 a transfer command line.
    std::size_t at = 1;
    while (at < size) {
        const std::uint8_t tag = data[at++];
        const std::size_t start = at;
        while (at < size && data[at] != '\n') {
            ++at;
        }
        // Lines reach the handler as the event source receives them: at most 1023 characters.
        std::string bytes(reinterpret_cast<const char*>(data + start), at - start);
        bytes = bytes.substr(0, 1023);
        ++at;
        bool noReply = false;
        switch (tag % 6) {
        case 0:
        case 1:
            handleSerialCommandLine(bytes.data(), noReply, tag % 6);
            break;
        case 2:
            if (bytes.size() >= 3) {
                const auto id = static_cast<unsigned short>(static_cast<std::uint8_t>(bytes[0]) * 4);
                services.setTempPoolData(id, nullptr, static_cast<std::int8_t>(bytes[1]),
                                         static_cast<SPL_UNIT>(bytes[2] & 7), 0, false);
            }
            break;
        case 3:
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                services.poolMessages.push_back({static_cast<SPL_POOL_SELECT>(bytes[i] & 3),
                                                 static_cast<unsigned short>(static_cast<std::uint8_t>(bytes[i + 1]) * 3)});
            }
            if (!services.poolMessages.empty()) {
                const auto [pool, entry] = services.poolMessages.front();
                services.poolMessages.pop_front();
                handleRemotePoolMessage(pool, entry, !(pool == SPL_STATUS_POOL && entry == 250));
            }
            break;
        case 4:
            services.remoteMode = bytes.empty() ? 0 : 1;
            handleRemotePoolMessage(SPL_STATUS_POOL, 250, false);
            break;
        default:
            // Only the command that opens the remote data mode: the others reach the job database.
            if (parseTransferCommand(bytes.c_str()) == kSetoutAction) {
                executeTransferCommand(bytes.c_str(), nullptr);
            }
            break;
        }
    }
    resetRemoteSettings();
    TeskServicesC::install(nullptr);
    return 0;
}
