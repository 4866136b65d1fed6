// Stored record bytes come from job files: the class of every item type of the
// register, the road records among them, must read arbitrary bytes within
// them, and whatever it read must write back within the record buffer and read
// again to the same bytes. The first input byte chooses the item type.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSItemTypeTable.h"
#include "jobdb/FSOStrStreamC.h"
#include "platform/FileSystem.h"

namespace {

// Reading some records asks the storage for the job of their key: give it an empty root.
void prepareRoot()
{
    static const bool done = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-item-table-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return true;
    }();
    (void)done;
}

bool readInto(FSItemC& record, const std::vector<std::uint8_t>& bytes)
{
    FSIStrStreamC stream(bytes.data(), bytes.size());
    const bool ok = record.read(stream) && !stream.isFailed();
    if (stream.getReadCount() > bytes.size()) {
        __builtin_trap();
    }
    return ok;
}

std::vector<std::uint8_t> writeOf(const FSItemC& record)
{
    char buffer[FSItemC::kObjectBufferSize];
    FSOStrStreamC stream(buffer, sizeof buffer);
    if (!record.write(stream) || stream.isFailed()) {
        __builtin_trap(); // every record read back must fit its buffer again
    }
    return std::vector<std::uint8_t>(buffer, buffer + stream.getWrittenCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const FSItemTypeInfoT& info = fsItemTypeInfo(1 + data[0] % FSItemC::kMaxItemType);
    if (info.construct == nullptr) {
        return 0;
    }
    prepareRoot();
    auto record = info.construct();
    std::vector<std::uint8_t> bytes;
    bytes.push_back(static_cast<std::uint8_t>(record->getItemType()));
    bytes.insert(bytes.end(), data + 1, data + size);
    if (!readInto(*record, bytes)) {
        return 0;
    }
    const std::vector<std::uint8_t> written = writeOf(*record);
    auto again = info.construct();
    if (!readInto(*again, written) || writeOf(*again) != written) {
        __builtin_trap();
    }
    return 0;
}
