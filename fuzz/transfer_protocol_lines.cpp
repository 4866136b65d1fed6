// Lines a peer sends in the line protocol: acknowledgements and refusals in
// each reply mode, lines whose checksums are verified, and received
// coordinate lines into a scripted temporary pool. The first byte chooses the
// mode; the rest is the line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "ScriptedTempPool.h"
#include "formats/frt/CadCoordinateLine.h"
#include "serialio/TransferProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    ScriptedTempPool services(false);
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
    return 0;
}
