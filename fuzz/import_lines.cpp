// The ASCII point import as the import page runs it: the surveyor's definition
// (lines to skip, delimiter, the own delimiter character, four columns) read
// from the status words, and the file read line by line (a line too long for
// the reader passed over whole) into a scratch job. The first six input bytes
// are the definition's status values; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "ScratchStorage.h"
#include "formats/ascii/AsciiImportC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "shell/TeskServicesC.h"
#include "transfer/DAMImpAsciStsDlgC.h"

namespace {

constexpr char kJob[] = "FUZZ";

class DefinitionServices : public TeskServicesC {
public:
    std::map<unsigned short, short> statuses;
    short getStatus(unsigned short id, short& value) override
    {
        const auto found = statuses.find(id);
        value = found != statuses.end() ? found->second : 0;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        statuses[id] = value;
        return 0;
    }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

void prepareJob() { prepareScratchJob("fuzz-import-lines", kJob); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kDefinitionBytes = 6;
    if (size < kDefinitionBytes) {
        return 0;
    }
    static DefinitionServices services;
    TeskServicesC::install(&services);
    prepareJob();
    services.statuses = {{326, static_cast<short>(data[0] % 8)}, {327, static_cast<short>(data[1] % 6)},
                         {338, data[2]},
                         {328, static_cast<short>(data[3] % 6)}, {329, static_cast<short>(data[4] % 6)},
                         {330, static_cast<short>(data[5] % 6)}, {331, static_cast<short>((data[5] >> 4) % 6)}};
    const ACI::AsciiImportDefC definition = DAMImpAsciStsDlgC::readDefinition(kJob);
    std::unique_ptr<ACI::AsciiImportC> importer(ACI::AsciiImportC::create(definition));
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data + kDefinitionBytes, 1, size - kDefinitionBytes, file);
    std::rewind(file);
    wchar_t line[DAMImpBaseStsDlgC::kLineSize + 1] = {};
    std::int32_t mode = ACI::kSkipAll;
    bool tooLong = false;
    for (int lines = 0; lines < 200 && DAMImpAsciStsDlgC::readDataLine(line, file, tooLong) == DAMImpBaseStsDlgC::kLineRead;
         ++lines) {
        char pointId[17] = {};
        if (!tooLong) {
            importer->importLine(line, mode, pointId);
        }
    }
    std::fclose(file);
    FSJobC::deleteFixedPointsByName(kJob);
    return 0;
}
