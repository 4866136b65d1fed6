/*
 * Prepares folders, default files and devices for a test and drops the service singletons
 * afterwards. The setup here loads no pool itself: a test calls restartPools for that, and can
 * call it again to see what survives in the files. Debug lines pass from the capture callback into
 * a mutex-guarded list that tests read as a copy. The byte helpers read and reseal raw file
 * images.
 */
#pragma once
// A fresh instrument root with the generated default parameter files in
// "\Windows", the folder of the user copies, and the default devices.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "FSMgrCTestRoot.h"
#include "platform/Debug.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "services/CPLMgr.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"

class PoolRootTest : public FreshRootTest {
protected:
    void SetUp() override
    {
        FreshRootTest::SetUp();
        platform::Devices::installDefaults();
        platform::FileSystem::createDirectory(L"\\Windows");
        platform::FileSystem::createDirectory(L"\\Internal Memory");
        platform::FileSystem::createDirectory(L"\\Internal Memory\\System");
        for (const char* name : {"CPLDEFAULT.conf", "SPLDEFAULT.conf", "FACTORYDEF.conf", "SENSORPROPERTY.conf"}) {
            const std::string from = std::string(TEST_BUILD_DIR) + "/defaults/" + name;
            std::filesystem::copy_file(from, root / "Windows" / name, std::filesystem::copy_options::overwrite_existing);
        }
    }

    void TearDown() override
    {
        // The callback set by captureCategory holds this, so it must be gone before the fixture
        // is.
        platform::Debug::setCapture(nullptr);
        destroyPools();
        SystemUtilityC::destroyInstance();
        FreshRootTest::TearDown();
    }

    static void destroyPools()
    {
        SPLMgrC::destroyInstance();
        TPLMgrC::destroyInstance();
        CPLMgr::destroyInstance();
    }

    // A restart of the services: the pools are built anew from their files.
    static void restartPools(bool withSystemPool)
    {
        destroyPools();
        // A failed ASSERT returns from this helper only; the calling test runs on unless it checks
        // for a fatal failure.
        ASSERT_EQ(CPLMgr::getInstance()->load(), 1);
        if (withSystemPool) {
            ASSERT_TRUE(SPLMgrC::getInstance()->init());
        }
    }

    std::string readHostFile(const std::wstring& path)
    {
        // A failed read and an empty file both give an empty string.
        const auto bytes = platform::FileSystem::readFile(path);
        return bytes ? *bytes : std::string();
    }

    // Collects the debug lines of one category.
    void captureCategory(const std::string& category)
    {
        {
            std::lock_guard<std::mutex> guard(capturedLock);
            captured.clear();
        }
        platform::Debug::setCapture([this, category](const std::string& lineCategory, const std::string& text) {
            if (lineCategory == category) {
                std::lock_guard<std::mutex> guard(capturedLock);
                captured.push_back(text);
            }
        });
    }

    std::vector<std::string> capturedLines()
    {
        std::lock_guard<std::mutex> guard(capturedLock);
        return captured;
    }

    static std::uint32_t u32At(const std::string& bytes, std::size_t at)
    {
        std::uint32_t value = 0;
        // Too short an image yields 0, which looks the same as a stored 0.
        if (bytes.size() >= at + 4) {
            std::memcpy(&value, bytes.data() + at, 4);
        }
        return value;
    }

    // Writes the CRC of all bytes before the tail into the tail's first four bytes. With 100 bytes
    // and a tail of 8, bytes 0 to 91 are summed, 92 to 95 overwritten and 96 to 99 kept. The tail
    // must be at least 4 and at most the image size.
    static void sealImage(std::string& image, std::size_t tail)
    {
        const std::size_t data = image.size() - tail;
        std::uint32_t crc = 0;
        SystemUtilityC::crc32(image.data(), data, crc);
        std::memcpy(image.data() + data, &crc, 4);
    }

    std::mutex capturedLock;
    std::vector<std::string> captured;
};
