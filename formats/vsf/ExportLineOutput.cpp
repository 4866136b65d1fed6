#include "formats/vsf/ExportLineOutput.h"

#include <cstring>

#include "formats/LineSink.h"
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
    std::size_t length = strnlen(line, kTransferLineBytes);
    while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r')) {
        --length;
    }
    if (length == 0) {
        return output.WriteToFile("\n", false);
    }
    char text[kTransferLineBytes];
    std::memcpy(text, line, length);
    text[length] = '\0';
    return output.WriteToFile(text, true);
}
} // namespace

bool sendExportLine(ExportLineT kind)
{
    char* line = lineSink().line();
    line[kTransferLineBytes - 1] = '\0';
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    if (output != nullptr && output->GetOutputDevice() == kFileDevice) {
        return writeToFile(*output, kind, line);
    }
    if (kind == ExportLineT::kSkipByte) {
        line[0] = kSkipByte;
        line[1] = '\0';
    }
    return lineSink().sendLine() == 0;
}
