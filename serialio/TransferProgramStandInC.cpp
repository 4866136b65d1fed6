// Stand-in for the serial transfer programs; see the header.
#include "serialio/TransferProgramStandInC.h"

#include "serialio/TransferProtocol.h"

bool TransferProgramStandInC::start()
{
    sendTransferReply(transfer_reply::kRefused);
    return false;
}
