// Point files and lines from office software: LandXML documents and serial
// LandXML text, DXF drawings from a file and as serial lines, and delimited
// ASCII point lines, all stored into a scratch job. The first input byte
// chooses the reader; the rest is the file, lines split at line feeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ScratchStorage.h"
#include "formats/ascii/AsciiImportC.h"
#include "formats/dxf/DxfImportC.h"
#include "formats/landxml/XMLImportC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"

namespace {

constexpr char kJob[] = "FUZZ";
// The most fixed points a run may leave in the job: 200 stay for the next run to meet, 201 are
// deleted at its end.
constexpr int kPointsKept = 200;

// Every status reads as 0 with a success code and writes are dropped, so no setting carries over
// from one input to the next.
class QuietServices : public TeskServicesC {
public:
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

constexpr wchar_t kXmlFile[] = L"\\Internal Memory\\Temp\\fuzz.xml";

void prepareJob() { prepareScratchJob("fuzz-point-files", kJob); }

// Equal, or both not a number.
bool sameValue(double a, double b) { return a == b || (a != a && b != b); }

// Splits at line feeds and drops them, but keeps carriage returns. The loop also runs at the
// position just past the last character, so "a\nb\n" gives "a", "b" and "", and an empty text
// gives one empty line.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// Reads the drawing in two passes over one temporary file: the first collects its layers and tags,
// the second imports with them as options.
void readDxfFile(const std::string& text)
{
    std::FILE* file = std::tmpfile();
    if (file == nullptr) {
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
    // A stream that was just written must be repositioned before it is read.
    std::rewind(file);
    std::vector<DxfImportC::EntryT> layers, tags;
    DxfImportC::scanLayersAndTags(file, layers, tags);
    std::rewind(file);
    DxfImportC options;
    options.jobName = kJob;
    options.importInserts = options.importLines = true;
    options.layers = layers;
    options.tags = tags;
    // Tags are all switched on here, while layers keep the state the scan gave them.
    for (DxfImportC::EntryT& tag : options.tags) {
        tag.selected = true;
    }
    DxfImportC import(options, false);
    // The bound ends the run even if none of the three final results is ever returned.
    for (int i = 0; i < 100000; ++i) {
        const int result = import.readNextGroup(file);
        if (result == DxfImportC::kEndOfFile || result == DxfImportC::kReadError || result == DxfImportC::kStoreFailed) {
            break;
        }
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    static QuietServices services;
    TeskServicesC::install(&services);
    prepareJob();
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
    case 0: {
        // The document held in memory and the same document read from a file, twice: one answer, the same points.
        XMLImportUSBDev text;
        XMLImportUSBDev file;
        const int read = text.parseText(input);
        if (!platform::FileSystem::writeFile(kXmlFile, input)) {
            __builtin_trap();
        }
        const int fromFile = file.parseFile(kXmlFile);
        // Only success or failure has to agree, not the error code. The point counts must match
        // even when both readers fail.
        if ((read == 0) != (fromFile == 0) || text.getNumOfPoints() != file.getNumOfPoints()) {
            __builtin_trap();
        }
        for (std::uint32_t i = 0; read == 0 && i < text.getNumOfPoints() && i < 50; ++i) {
            XMLImportC::PointT kept;
            XMLImportC::PointT again;
            if (text.readPoint(i, kept) != XMLImportC::kStored || file.readPoint(i, again) != XMLImportC::kStored ||
                kept.id != again.id || kept.code != again.code || !sameValue(kept.north, again.north) ||
                !sameValue(kept.east, again.east) || !sameValue(kept.height, again.height)) {
                __builtin_trap();
            }
            file.storePoint(kJob, i);
        }
        break;
    }
    case 1: {
        XMLImportSerial import;
        for (const std::string& line : linesOf(input)) {
            import.addLine(line.c_str());
        }
        // Points are stored only after finish has closed the document with result 0.
        if (import.finish() == 0) {
            for (std::uint32_t i = 0; i < import.getNumOfPoints() && i < 50; ++i) {
                import.storePoint(kJob, i);
            }
        }
        break;
    }
    case 2: readDxfFile(input); break;
    case 3: {
        // Serial lines cannot be rewound for a scan, so layers and tags stay as the options object
        // was constructed.
        DxfImportC options;
        options.jobName = kJob;
        options.importInserts = options.importLines = true;
        DxfImportC import(options, true);
        for (const std::string& line : linesOf(input)) {
            import.addLine(line.c_str());
        }
        break;
    }
    default: {
        ACI::AsciiImportDefC definition;
        definition.jobName = kJob;
        // The first character serves as the delimiter and also stays in the first line: ";1;2" is
        // split at semicolons and begins with one.
        definition.delimiter = input.empty() ? ',' : input[0];
        definition.columns = {1, 2, 3, 4, 0};
        std::unique_ptr<ACI::AsciiImportC> import(ACI::AsciiImportC::create(definition));
        std::int32_t mode = 1;
        for (const std::string& line : linesOf(input)) {
            char id[17] = {};
            // Each byte becomes one wide character without any decoding.
            std::wstring wide(line.begin(), line.end());
            // Result 24 makes the same line go in again with a mode from 2 to 7 taken from its
            // length: 10 characters give 2 + 4 = 6. That mode then holds for the following lines
            // until another 24 changes it.
            if (import->importLine(wide + L"\n", mode, id) == 24) {
                mode = 2 + static_cast<int>(line.size() % 6);
                import->importLine(wide + L"\n", mode, id);
            }
        }
        break;
    }
    }
    // The clean-up comes before the services are uninstalled, so the job code still has them while
    // it deletes.
    if (FSJobC::getNumOfRecordsByName(kJob, FSStorageManagerC::kFixedPoints, 0) > kPointsKept) {
        FSJobC::deleteFixedPointsByName(kJob);
    }
    TeskServicesC::install(nullptr);
    return 0;
}
