// Format texts of both dialects as the format compiler reads them line by
// line, then every compiled entry printed by the output engine, and the lines
// after an end byte (0x1A) scanned by the input engine, over a scripted pool
// whose entries all hold values. The whole input is also checked as a format
// file, which must leave the compiled format as it stands.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "ScriptedTempPool.h"
#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatTable.h"
#include "platform/FileSystem.h"

namespace {

constexpr wchar_t kCheckedFile[] = L"\\Check.frt";

// Once per process: a scratch root for the file to check.
void prepareScratchRoot()
{
    static const bool done = [] {
        const auto path =
            std::filesystem::temp_directory_path() / ("format_files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        platform::FileSystem::setRoot(path);
        return true;
    }();
    (void)done;
}

// The file check beside the compiled format of the run before: the format
// must come out of it as it went in.
void checkAsFile(const std::string& input)
{
    prepareScratchRoot();
    CFormat& format = CFormat::getInstance();
    const int entries = format.getEntryCount();
    const std::string name = format.getName();
    if (!platform::FileSystem::writeFile(kCheckedFile, input)) {
        __builtin_trap();
    }
    formatFileCompiles(kCheckedFile);
    if (format.getEntryCount() != entries || name != format.getName()) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ScriptedTempPool services(true);
    const std::string input(reinterpret_cast<const char*>(data), size);
    checkAsFile(input);
    const std::size_t end = input.find('\x1A');
    const std::string text = input.substr(0, end);

    FormatStateC state;
    state.format = &CFormat::getInstance();
    std::size_t at = 0;
    int lineNumber = 0;
    while (at <= text.size()) {
        std::size_t next = text.find('\n', at);
        if (next == std::string::npos) {
            next = text.size();
        }
        std::string line = text.substr(at, next - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (processFormatLine(state, line.c_str(), lineNumber++) != format_line::kAccepted) {
            break;
        }
        at = next + 1;
    }
    endFormatText(state);

    CFormat& format = CFormat::getInstance();
    CPSEngineOrv12& engine = CPSEngineOrv12::getInstance();
    engine.setOutputFormat(&format);
    static char line[2048];
    for (int i = 0; i < format.getEntryCount(); ++i) {
        engine.printEntry(format.entryAt(i), line, sizeof line);
        if (std::strlen(line) > kFormatOutputChars) {
            __builtin_trap();
        }
    }
    if (end != std::string::npos) {
        engine.setInputFormat(&format, 14);
        std::size_t from = end + 1;
        while (from <= input.size()) {
            std::size_t next = input.find('\n', from);
            if (next == std::string::npos) {
                next = input.size();
            }
            engine.scan(input.substr(from, next - from).c_str());
            from = next + 1;
        }
        engine.scan(nullptr);
    }
    return 0;
}
