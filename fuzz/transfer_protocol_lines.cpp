// Lines a peer sends in the line protocol: acknowledgements and refusals in
// each reply mode, lines whose checksums are verified, and received
// coordinate lines into a scripted temporary pool. The first byte chooses the
// mode; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "serialio/TransferProtocol.h"
#include "shell/TeskServicesC.h"

namespace {

class ScriptedServices : public TeskServicesC {
public:
    struct EntryT {
        std::string text;
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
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
        const EntryT& entry = pool[id];
        std::snprintf(textOut, sizeof textOut, "%s", entry.text.c_str());
        text = textOut;
        display = system = entry.value;
        unit = entry.unit;
        flag = 0;
        return 0;
    }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short sendRS232Message(const char*) override { return 0; }
    short sendMessage(const char*) override { return 0; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ScriptedServices services;
    TeskServicesC::install(&services);
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1 < 1024 ? size - 1 : 1024);
    switch (data[0] % 3) {
    case 0: resetTransferProtocol(); break;
    case 1: selectCommaChecksumProtocol(); break;
    default: selectEtxChecksumProtocol(); break;
    }
    checkReplyLine(line.c_str());
    verifyLineChecksum(line.c_str());
    std::strncpy(getTransferLine(), line.c_str(), kTransferLineBytes - 1);
    getTransferLine()[kTransferLineBytes - 1] = '\0';
    applyLineChecksum(getTransferLine());
    sendTransferLine();
    parseCoordinateLine(line.c_str());
    TeskServicesC::install(nullptr);
    return 0;
}
