/*
 * Root folder, registry, clock, serial bindings and devices are process-wide, so one test could
 * disturb the next. The fixture sets the first two up on a new folder before a test, and
 * afterwards restores the clock, drops bindings and devices and deletes the folder.
 */
#pragma once
// Every platform test runs against a fresh, empty root folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Clock.h"
#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "platform/Serial.h"

class TestRoot : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/station-platform-XXXXXX";
        // mkdtemp writes the final name into the pattern, which is a usable path only after this
        // call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        platform::FileSystem::setRoot(root_);
        // Must follow setRoot, so that the registry is read from the new root.
        platform::Registry::reload();
    }

    void TearDown() override {
        platform::Clock::useRealClock();
        platform::SerialPorts::unbindAll();
        platform::Devices::removeAll();
        std::error_code error;
        // Read-only files and folders must not keep the tree from going.
        for (auto it = std::filesystem::recursive_directory_iterator(root_, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(root_, error);
    }

    std::filesystem::path root_;
};
