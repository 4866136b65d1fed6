#include "serialio/UlmaTransferDialogs.h"

#include <cstdio>
#include <iterator>

#include "formats/ulma/UlmaFormat.h"
#include "formats/ulma/UlmaImport.h"
#include "formats/ulma/UlmaWriter.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferJobs.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kSendMeasurementsDialog = 8500;
constexpr std::int16_t kSendFixedPointsDialog = 8480;
constexpr std::int16_t kReceiveFixedPointsDialog = 8460;
constexpr std::int16_t kSendCodesDialog = 8440;
constexpr std::int16_t kReceiveCodesDialog = 8400;
constexpr std::uint16_t kFixedPointReception = 3;
constexpr std::uint16_t kCodeListReception = 28;
constexpr long kPeerEndWaitMs = 10000;
constexpr std::size_t kNameBytes = 17;
constexpr std::uint8_t kSerialLinesOnly = 2;

constexpr UlmaBlockT kMeasurementBlocks[] = {{0, 0, true, true},    {29, 1, true, false}, {29, 6, false, false},
                                             {29, 7, false, false}, {29, 8, false, false}, {29, 9, false, false},
                                             {29, 2, false, false}, {29, 4, false, true},  {37, 0, true, true},
                                             {40, 0, true, false},  {41, 0, false, false}, {43, 0, false, true}};
constexpr UlmaBlockT kFixedPointBlocks[] = {{0, 0, true, true}, {29, 0, true, true}, {40, 0, true, true}};
constexpr UlmaBlockT kCodeBlocks[] = {{0, 5, true, true}, {4, 5, true, true}};

template <std::size_t N>
bool writeBlocks(const UlmaBlockT (&blocks)[N])
{
    for (const UlmaBlockT& block : blocks) {
        if (writeSection(block.section, block.part, block.opens, block.closes) != 0) {
            return false;
        }
    }
    return true;
}

std::int16_t dialogOf(int transfer)
{
    switch (transfer) {
    case ulma_transfer::kSendMeasurements: return kSendMeasurementsDialog;
    case ulma_transfer::kSendFixedPoints: return kSendFixedPointsDialog;
    case ulma_transfer::kReceiveFixedPoints: return kReceiveFixedPointsDialog;
    case ulma_transfer::kSendCodes: return kSendCodesDialog;
    default: return kReceiveCodesDialog;
    }
}
} // namespace

DialogAdgC* createUlmaDialog(int transfer)
{
    if (transfer < ulma_transfer::kSendMeasurements || transfer > ulma_transfer::kReceiveCodes) {
        return nullptr;
    }
    return new UlmaTransferDlgC(dialogOf(transfer), transfer);
}

UlmaTransferDlgC::UlmaTransferDlgC(std::int16_t dialogId, int transfer) : TransferDlgC(dialogId, 3), transfer_(transfer)
{
    if (isCodeList()) {
        CodeListTransferC* codes = getCodeListTransfer();
        char name[kNameBytes] = {};
        if (codes != nullptr) {
            codes->getCodeListName(name, sizeof name);
            setFieldNumber(1, "%05ld", codes->countCodes(CodeListTransferC::kCodeListNumber));
        }
        setFieldNumber(2, "%02ld", CodeListTransferC::kCodeListNumber);
        setFieldText(3, name);
    } else {
        jobNumber_ = getCurrentTransferJobNumber();
        TransferJobEntryT entry;
        getTransferJob(jobNumber_, entry);
        const bool measurements = transfer_ == ulma_transfer::kSendMeasurements;
        setFieldNumber(1, "%05ld",
                       measurements ? getTransferJobMeasCount(jobNumber_, false)
                                    : getTransferJobFixedCount(jobNumber_, false));
        setFieldNumber(2, "%02ld", jobNumber_);
        setFieldText(3, entry.name);
        savedInterfaceOwned_ = readStatus(status::interfaceOwned, 0);
        restoresStatus_ = 1;
        teskSetStatus(status::interfaceOwned, 1);
    }
    sendInfoLine();
    if (sendsData()) {
        setLineHandshakeFlag(true);
    }
}

UlmaTransferDlgC::~UlmaTransferDlgC()
{
    if (sendsData()) {
        setLineHandshakeFlag(false);
    } else if (started_ != 0) {
        const int error = getFirstImportError();
        const bool failed = isCodeList() ? error >= 2 && error <= 5 : error == 1 || error == 6;
        if (failed) {
            answerFailure();
            restoresStatus_ = transfer_ == ulma_transfer::kReceiveFixedPoints ? 0 : restoresStatus_;
        } else if (getTransferDirectionFlag()) {
            sendInfoLine();
        } else {
            sendTransferReply(transfer_reply::kReady);
        }
    }
    if (restoresStatus_ != 0) {
        teskSetStatus(status::interfaceOwned, savedInterfaceOwned_);
    }
}

bool UlmaTransferDlgC::sendsData() const
{
    return transfer_ == ulma_transfer::kSendMeasurements || transfer_ == ulma_transfer::kSendFixedPoints ||
           transfer_ == ulma_transfer::kSendCodes;
}

bool UlmaTransferDlgC::isCodeList() const
{
    return transfer_ == ulma_transfer::kSendCodes || transfer_ == ulma_transfer::kReceiveCodes;
}

void UlmaTransferDlgC::sendInfoLine()
{
    if (!isCodeList()) {
        sendTransferJobInfo(jobNumber_);
        return;
    }
    CodeListTransferC* codes = getCodeListTransfer();
    char name[kNameBytes] = {};
    int count = 0;
    if (codes != nullptr) {
        codes->getCodeListName(name, sizeof name);
        count = codes->countCodes(CodeListTransferC::kCodeListNumber);
    }
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d", name, CodeListTransferC::kCodeListNumber, count);
    sendTransferLine();
}

void UlmaTransferDlgC::answerFailure()
{
    sendTransferReply(transfer_reply::kFailed);
    for (int answers = 0; answers < 2;) {
        bool keys = false, serialLine = false, serialCommand = false, poolChange = false, message = false,
             measurement = false, timer = false;
        if (teskWaitOnEvent(kPeerEndWaitMs, keys, serialLine, serialCommand, poolChange, message, measurement,
                            timer) != 0 ||
            !serialLine) {
            return;
        }
        char line[SerialIOEvtC::kLineBytes] = {};
        if (teskReceiveRS232Message(line, sizeof line) == 0 && isPeerEndLine(line)) {
            sendTransferReply(transfer_reply::kReady);
            ++answers;
        }
    }
}

void UlmaTransferDlgC::onLine(const char* line, CommandC** command)
{
    if (ended_ != 0) {
        consume(command);
        return;
    }
    if (!sendsData()) {
        // The reader takes the whole transfer from its first line on.
        started_ = 1;
        std::uint8_t savedMask = 0xFF;
        if (isCodeList()) {
            // Only serial lines while the code list comes in.
            getEventSourceMask(savedMask);
            setEventSourceMask(kSerialLinesOnly);
        }
        importUlmaFromSerial(line, isCodeList() ? kCodeListReception : kFixedPointReception);
        if (isCodeList()) {
            setEventSourceMask(savedMask);
        }
        end(command);
        return;
    }
    if (!isRequestLine(line)) {
        consume(command);
        return;
    }
    if (started_ != 0) {
        end(command);
        return;
    }
    started_ = 1;
    bool written = false;
    switch (transfer_) {
    case ulma_transfer::kSendMeasurements: written = writeBlocks(kMeasurementBlocks); break;
    case ulma_transfer::kSendFixedPoints: written = writeBlocks(kFixedPointBlocks); break;
    default: written = writeBlocks(kCodeBlocks); break;
    }
    if (!written) {
        end(command);
        return;
    }
    done_ = 1;
    consume(command);
    char* out = getTransferLine();
    out[0] = kEndOfTransfer;
    out[1] = '\0';
    sendTransferLine();
}
