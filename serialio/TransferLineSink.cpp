#include "serialio/TransferLineSink.h"

#include <cstring>

#include "formats/LineSink.h"
#include "serialio/TransferJobs.h"
#include "serialio/TransferProtocol.h"

namespace {

void keepFixedPointCount(const char* job, std::int32_t count)
{
    TransferJobEntryT current;
    if (getTransferJob(getCurrentTransferJobNumber(), current) && std::strcmp(current.name, job) == 0) {
        setCurrentJobFixedCount(count);
    }
}

constexpr LineSinkT kSink{
    &getTransferLine,
    &sendTransferLine,
    &writeTransferLineUpTo,
    &sendTransferReply,
    &waitForSerialLine,
    &getTransferError,
    &setTransferError,
    &setLineHandshakeFlag,
    &resetTransferProtocol,
    &selectCommaChecksumProtocol,
    &getCurrentTransferJob,
    &keepFixedPointCount,
};

} // namespace

void installTransferLineSink() { setLineSink(&kSink); }
