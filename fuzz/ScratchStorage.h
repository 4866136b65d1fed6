#pragma once
// The services of the fuzz targets that store what they read: the real
// temporary pool and word decoder, statuses that read 0, no debug log, and a
// scratch instrument root of the process with the job database's folders.
#include <unistd.h>

#include <cstdarg>
#include <filesystem>
#include <string>

#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "shell/TeskServicesC.h"

class QuietStorageServices : public TeskServicesC {
public:
    QuietStorageServices() { TeskServicesC::install(this); }
    ~QuietStorageServices() override { TeskServicesC::install(nullptr); }
    short getStatus(unsigned short, short& value) override
    {
        value = 0;
        return 0;
    }
    short setStatus(unsigned short, short) override { return 0; }
    short DbgLogPrintf(const char*, const char*, const char*, va_list) override { return 0; }
};

// Once per process: the root under the temporary folder and the storage opened.
inline void prepareScratchStorage(const char* name)
{
    static const bool done = [name] {
        const auto path = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return FSStorageManagerC::getInstance() != nullptr;
    }();
    if (!done) {
        __builtin_trap();
    }
}

// Once per process: the scratch root and storage, and a job of the name stored in it.
inline void prepareScratchJob(const char* name, const char* job)
{
    prepareScratchStorage(name);
    static const bool done = [job] {
        FSJobC record;
        record.setName(job);
        return record.store();
    }();
    if (!done) {
        __builtin_trap();
    }
}
