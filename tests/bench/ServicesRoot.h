#pragma once
// The instrument root of a benchmark that runs the real services: a fresh
// folder with the default pools of the build, the folders of the internal
// memory, and the pools loaded. STATION_BUILD_DIR names the build folder.
#include <filesystem>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "tests/bench/BenchSupport.h"

namespace bench {

inline void prepareServicesRoot(const std::filesystem::path& root)
{
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Windows");
    for (const char* folder : {"System", "DB", "Temp"}) {
        std::filesystem::create_directories(root / "Internal Memory" / folder);
    }
    for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
        std::filesystem::copy_file(std::filesystem::path(STATION_BUILD_DIR) / "defaults" / name,
                                   root / "Windows" / name);
    }
    platform::FileSystem::setRoot(root);
    platform::Devices::installDefaults();
    check(CPLMgr::getInstance()->load() == 1 && SPLMgrC::getInstance()->init(), "pools loaded");
}

} // namespace bench
