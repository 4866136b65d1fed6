#pragma once
// The services' pools built from the default parameter files of the build, so
// that the road sender's line builder finds its units as on the instrument.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"

namespace roadexporttest {

inline void destroyRoadLinePools()
{
    SPLMgrC::destroyInstance();
    TPLMgrC::destroyInstance();
    CPLMgr::destroyInstance();
}

inline void installRoadLinePools()
{
    namespace fs = std::filesystem;
    const auto host = [](const wchar_t* path) { return *platform::FileSystem::toHostPath(path); };
    fs::create_directories(host(L"\\Windows"));
    fs::create_directories(host(L"\\Internal Memory\\System"));
    platform::Devices::installDefaults();
    for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
        fs::copy_file(fs::path(TEST_BUILD_DIR) / "defaults" / name, host(L"\\Windows") / name,
                      fs::copy_options::overwrite_existing);
    }
    destroyRoadLinePools();
    ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
    // The pool is built from its defaults whether or not a stored image of it is found.
    SPLMgrC::getInstance()->init();
}

} // namespace roadexporttest
