// Stand-in for the serial data transfer; see the header.
#include "serialio/TransferProtocol.h"

TransferProtocolStateT& getTransferProtocolState()
{
    static TransferProtocolStateT state;
    return state;
}

void resetTransferProtocol() { getTransferProtocolState() = TransferProtocolStateT{}; }
