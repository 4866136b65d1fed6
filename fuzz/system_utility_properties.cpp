// The sensor property block of the data flash and the property file behind it,
// and the hexadecimal texts of remote commands.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/FlashRecords.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

// A data flash of 2 MB held in memory.
std::vector<std::uint8_t>& flash()
{
    // Built on the first call and kept for the whole process, so what one input writes is still
    // there for the next. 0xFF is also the value the driver's erase leaves.
    static std::vector<std::uint8_t> bytes(0x200000, 0xFF);
    return bytes;
}

// Serves read, write and erase requests on the memory flash. The request record arrives in the
// input bytes and names the range and the buffer; a code other than these three changes nothing
// and still succeeds.
bool flashDriver(std::uint32_t code, const std::uint8_t* in, std::size_t inLength, std::uint8_t*, std::size_t,
                 std::size_t*)
{
    platform::DataFlashBlock record{};
    if (inLength < sizeof record) {
        return false;
    }
    std::memcpy(&record, in, sizeof record);
    // The range may end exactly at the flash's end: offset 0x1FFFFF with length 1 passes, with
    // length 2 it is refused.
    if (static_cast<std::size_t>(record.offset) + record.length > flash().size()) {
        return false;
    }
    std::uint8_t* at = flash().data() + record.offset;
    if (code == platform::kDataFlashReadCode) {
        std::memcpy(record.buffer, at, record.length);
    } else if (code == platform::kDataFlashWriteCode) {
        std::memcpy(at, record.buffer, record.length);
    } else if (code == platform::kDataFlashEraseCode) {
        std::memset(at, 0xFF, record.length);
    }
    return true;
}

void setUpOnce()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-properties-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so from here on pattern is the name of the
    // directory created.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    platform::FileSystem::setRoot(pattern);
    platform::FileSystem::createDirectory(L"\\Windows");
    platform::Devices::install(L"DFP1:", std::make_shared<platform::RecordingDevice>(flashDriver));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUpOnce();
    // The first 2048 bytes are the block in the flash, the rest the property file.
    const std::size_t blockBytes = size < 2048 ? size : 2048;
    // Resets the whole 2048-byte block first, so a short input leaves no bytes of an earlier one
    // behind it: after 100 input bytes the other 1948 read 0xFF.
    std::fill(flash().begin() + 0x101000, flash().begin() + 0x101800, 0xFF);
    std::memcpy(flash().data() + 0x101000, data, blockBytes);
    platform::FileSystem::writeFile(L"\\Windows\\SENSORPROPERTY.conf",
                                    std::string(reinterpret_cast<const char*>(data) + blockBytes, size - blockBytes));

    SystemUtilityC* utility = SystemUtilityC::getInstance();
    utility->loadSensorProperties();
    for (int id = -1; id <= 21; ++id) {
        utility->hasProperty(id);
        utility->getProperty(id);
    }

    // The whole input serves a second time as hexadecimal text, which as a C string ends at its
    // first zero byte.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::uint8_t bytes[64];
    SystemUtilityC::hexToBytes(text.c_str(), bytes, sizeof bytes);
    return 0;
}
