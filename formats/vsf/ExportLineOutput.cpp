#include "formats/vsf/ExportLineOutput.h"

#include <cstring>
#include <string>

#include "serialio/TransferProtocol.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"

namespace {
constexpr VsfPrintfOutputHelperC::OutputDeviceT kFileDevice = 2;
constexpr char kSkipByte = 0x16;

bool writeToFile(VsfPrintfOutputHelperC& output, ExportLineT kind, const char* line)
{
    if (!output.IsFileOpen() && !output.OpenFile()) {
        return false;
    }
    if (kind == ExportLineT::kSkipByte) {
        const char skip[] = {kSkipByte, '\0'};
        return output.WriteToFile(skip, false);
    }
    // The helper writes each line feed as CR LF: the line goes without its own line end.
    std::string text(line, strnlen(line, kTransferLineBytes));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text.empty() ? output.WriteToFile("\n", false) : output.WriteToFile(text.c_str(), true);
}
} // namespace

bool sendExportLine(ExportLineT kind)
{
    char* line = getTransferLine();
    line[kTransferLineBytes - 1] = '\0';
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (output != nullptr && output->GetOutputDevice() == kFileDevice) {
        return writeToFile(*output, kind, line);
    }
    if (kind == ExportLineT::kSkipByte) {
        line[0] = kSkipByte;
        line[1] = '\0';
    }
    return sendTransferLine() == 0;
}
