#include "formats/vsf/ExportSteps.h"

#include <cstring>

#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatSelection.h"
#include "formats/frt/FormatTable.h"
#include "formats/LineSink.h"

CFormat* getLoadedUserFormat()
{
    if (getCurrentFormatIndex() < kFirstUserSlot || formatSelection().loadedValid == 0) {
        return nullptr;
    }
    return &CFormat::getInstance();
}

FormatEntryT* findFormatEntry(CFormat* format, std::int8_t section, std::int32_t recordCode, std::int16_t programId)
{
    if (format == nullptr) {
        return nullptr;
    }
    FormatEntryT* entry = nullptr;
    const FormatKeyT key{1, section, recordCode, 0};
    return format->findEntry(entry, key, programId) == CFormat::kFound ? entry : nullptr;
}

bool printFormatEntry(FormatEntryT* entry, std::int32_t& printResult)
{
    char* line = lineSink().line();
    line[0] = '\0';
    printResult = entry != nullptr
                      ? CPSEngineOrv12::getInstance().printEntry(entry, line, kFormatOutputChars + 1)
                      : engine_result::kBadArgument;
    return printResult == engine_result::kDone || printResult == engine_result::kMissing;
}

void removeTrailingLineFeed(char* line)
{
    const std::size_t length = strnlen(line, kTransferLineBytes);
    if (length > 0 && line[length - 1] == '\n') {
        line[length - 1] = '\0';
    }
}
