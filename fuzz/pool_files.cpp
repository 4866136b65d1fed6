// Pool files and the pool update file as they come from internal memory, and
// a backup's parameter and calibration files as they come from a stick: the
// first byte chooses what the rest becomes (0 status-pool copy, 1 system-pool
// copy, 2 update file, 3 parameter file, 4 calibration file, 5 either of those
// two as it stands); the copies get a valid checksum so that their content is
// parsed, not just refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"

namespace {

// Resizing comes first, so a short image is padded with zeros and a long one is cut. The checksum
// covers everything before the tail and goes into the tail's first four bytes in host byte order;
// the remaining tail bytes stay as the image had them. With size 100 and tail 8, bytes 0 to 91 are
// summed, 92 to 95 take the checksum and 96 to 99 are left alone. The tail must be at least 4 and
// no larger than size, or the copy leaves the buffer.
std::string sealed(std::string image, std::size_t size, std::size_t tail)
{
    image.resize(size, '\0');
    std::uint32_t crc = 0;
    SystemUtilityC::crc32(image.data(), size - tail, crc);
    std::memcpy(image.data() + size - tail, &crc, 4);
    return image;
}

std::string& rootFolder()
{
    static std::string folder;
    return folder;
}

// Runs as an exit handler, where an exception would end the process, hence the overload that
// reports through an error code.
void removeRoot()
{
    std::error_code ignored;
    std::filesystem::remove_all(rootFolder(), ignored);
}

void setUp()
{
    static bool done = false;
    if (done) {
        return;
    }
    // The folder and the default files are made once per process and shared by all inputs.
    done = true;
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/fuzz-pool-files-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::abort();
    }
    // This first call constructs the static string before the handler is registered. Exit work
    // runs in reverse order, so removeRoot still finds the string alive.
    rootFolder() = pattern;
    std::atexit(removeRoot);
    platform::FileSystem::setRoot(pattern);
    platform::Devices::installDefaults();
    platform::FileSystem::createDirectory(L"\\Windows");
    platform::FileSystem::createDirectory(L"\\Internal Memory");
    platform::FileSystem::createDirectory(L"\\Internal Memory\\System");
    // An empty image becomes all zeros with a matching checksum.
    platform::FileSystem::writeFile(L"\\Windows\\CPLDEFAULT.conf", sealed("", CPLMgr::kImageBytes, CPLMgr::kTailBytes));
    platform::FileSystem::writeFile(L"\\Windows\\SPLDEFAULT.conf",
                                    sealed("", SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes));
    platform::FileSystem::writeFile(L"\\Windows\\FACTORYDEF.conf",
                                    sealed("", SPLMgrC::kFactoryImageBytes, SPLMgrC::kTailBytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    setUp();
    if (size == 0) {
        return 0;
    }
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    // One process runs many inputs, so files left by the previous one go first.
    platform::FileSystem::deleteFile(L"\\Internal Memory\\System\\CPLUSER1.conf");
    platform::FileSystem::deleteFile(L"\\Internal Memory\\System\\CPLUSER2.conf");
    platform::FileSystem::deleteFile(L"\\Internal Memory\\System\\SPLUSER2.conf");
    platform::FileSystem::deleteFile(L"\\Windows\\POOLUPDATE.upd");
    platform::FileSystem::writeFile(L"\\Internal Memory\\System\\SPLUSER1.conf",
                                    sealed("", SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes));
    // Only cases 3 to 5 write this file and only they import it below, so an older copy is not
    // picked up by the other cases.
    const wchar_t* backupFile = L"\\Internal Memory\\C_000000.conf";
    switch (data[0] % 6) {
    case 3:
        platform::FileSystem::writeFile(backupFile, sealed(body, SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes));
        break;
    case 4:
        platform::FileSystem::writeFile(
            backupFile, sealed(body, CalibrationMgrC::kExportBytes, CalibrationMgrC::kExportTailBytes));
        break;
    case 5: platform::FileSystem::writeFile(backupFile, body); break;
    case 0:
        platform::FileSystem::writeFile(L"\\Internal Memory\\System\\CPLUSER1.conf",
                                        sealed(body, CPLMgr::kImageBytes, CPLMgr::kTailBytes));
        break;
    case 1:
        platform::FileSystem::writeFile(L"\\Internal Memory\\System\\SPLUSER1.conf",
                                        sealed(body, SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes));
        break;
    // Only remainder 2 gets here, for example a first byte of 8. The pending mark and the update
    // file must both be in place before init() below.
    default: {
        std::uint8_t block[2048] = {};
        const std::uint32_t pending = SPLMgrC::kUpdatePending;
        std::memcpy(block, &pending, 4);
        SystemUtilityC::getInstance()->writeDataFlash(block, sizeof block, 0);
        platform::FileSystem::writeFile(L"\\Windows\\POOLUPDATE.upd", body);
        break;
    }
    }
    CPLMgr::getInstance()->load();
    SPLMgrC* pool = SPLMgrC::getInstance();
    pool->init();
    char text[SplItemC::kTextBufferBytes];
    double display = 0.0;
    double system = 0.0;
    for (std::uint16_t id : {11, 41, 59, 405, 913, 4001}) {
        pool->getSysAscii(id, text, kSplCallInternal);
        pool->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal);
    }
    std::int16_t value = 0;
    CPLMgr::getInstance()->getStatus(40, value);
    pool->setSysValue(59, 1.0, false, kRelationCurrent, kSplCallInternal);
    // Both importers get the same file, so each also meets the other's format.
    if (data[0] % 6 >= 3) {
        pool->importUserImage(backupFile, true);
        CalibrationMgrC::getInstance()->importSets(backupFile, true);
        CalibrationMgrC::destroyInstance();
    }
    pool->save();
    // The next input must load its own files into new instances; pool dangles from here on.
    SPLMgrC::destroyInstance();
    CPLMgr::destroyInstance();
    return 0;
}
