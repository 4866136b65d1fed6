// A job database file of arbitrary bytes in the database folder: the open
// scan, the file check and the record reads must refuse or read it without
// crashing, and never change it unless it passed the check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

std::filesystem::path folder()
{
    static const std::filesystem::path root = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-jobdb-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return path;
    }();
    return root / "Internal Memory" / "DB";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto file = folder() / "job-fuzz-01.db";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    manager->close();
    if (manager->open() && manager->findJob("fuzz", 1, nullptr) ) {
        manager->getNumOfRecords("fuzz", 1, 0);
        manager->needsAnalyze();
        for (std::int32_t recordId = 1; recordId <= 4; ++recordId) {
            FSRecordKeyT key;
            key.word = (1 << 23) | recordId;
            key.type = 1;
            int itemType = 0;
            int flag = 0;
            std::vector<std::uint8_t> object;
            manager->readRecord(key, itemType, flag, object);
            manager->getTextIdOfKey(key);
            manager->getItemType(key, itemType);
        }
    }
    manager->hasJobs(true);
    manager->close();
    std::filesystem::remove(file);
    return 0;
}
