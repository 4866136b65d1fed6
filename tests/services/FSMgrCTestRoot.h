/*
 * Points the platform's file system at a newly made temporary directory for each test, then
 * reloads the registry and empties the device table. Teardown drops the devices before it deletes
 * the directory, so a derived fixture must call both methods when it overrides them.
 */
#pragma once
// A fresh instrument root per test: its own folder, registry and devices.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Devices.h"
#include "platform/FileSystem.h"
#include "platform/Registry.h"

class FreshRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "services-root-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so pattern names the directory only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        platform::FileSystem::setRoot(root);
        platform::Registry::reload();
        platform::Devices::removeAll();
    }
    void TearDown() override
    {
        platform::Devices::removeAll();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes a file below the root, creating its folders.
    void writeHostFile(const std::wstring& path, const std::string& bytes)
    {
        const auto host = platform::FileSystem::toHostPath(path);
        ASSERT_TRUE(host.has_value());
        std::filesystem::create_directories(host->parent_path());
        ASSERT_TRUE(platform::FileSystem::writeFile(path, bytes));
    }

    std::filesystem::path root;
};
