#pragma once
// The export pages over the data manager on the scripted instrument, with a
// stick folder of their own ("\\USB"), the pool texts, values and settings the
// pages read, and the files read back from the host.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "datamgr/DataManagerTestSupport.h"
#include "datamgr/FileLocationC.h"
#include "formats/config/ConfigFile.h"
#include "services/DataLineC.h"
#include "transfer/DamExpStsFrameC.h"

namespace transfertest {

using namespace datamgrtest;
namespace fs = std::filesystem;

constexpr int kFileInFolderBox = 14920;
constexpr int kDoneBox = 14935;
constexpr int kFailBox = 14930;
constexpr int kRemovedBox = 6630;

// The scripted instrument whose parameter exports write a line naming them, whose stick can be pulled or
// fill up after a number of copies, and which gives angles in gon.
class ExportInstrument : public DataManagerInstrument {
public:
    int copiesBeforePull = -1;
    // The copy that fills the stick stops half-way: half of the file is left where it went, the copy fails
    // and no byte is free from then on.
    int copiesBeforeFull = -1;
    // The targets of the copies, in their order.
    std::vector<std::wstring> copies;
    short exportParametersResult = 0;
    // Called at every check for the stick, which the runs make between their passes.
    std::function<void()> atStickCheck;

    short hasExtMemFolder() override
    {
        if (atStickCheck) {
            atStickCheck();
        }
        return DataManagerInstrument::hasExtMemFolder();
    }

    short copyFile(const wchar_t* from, const wchar_t* to, bool failIfExists, bool flag) override
    {
        if (copiesBeforePull == 0) {
            extMemFolderResult = 1;
            return 26;
        }
        if (copiesBeforePull > 0) {
            --copiesBeforePull;
        }
        if (copiesBeforeFull == 0) {
            usbFreeBytes = 0;
            const std::optional<std::string> bytes = platform::FileSystem::readFile(from != nullptr ? from : L"");
            if (bytes && to != nullptr) {
                platform::FileSystem::writeFile(to, bytes->substr(0, bytes->size() / 2));
            }
            return 26;
        }
        if (copiesBeforeFull > 0) {
            --copiesBeforeFull;
        }
        copies.emplace_back(to != nullptr ? to : L"");
        return DataManagerInstrument::copyFile(from, to, failIfExists, flag);
    }
    // Angles leave in gon, as the services convert them for the grad unit (code 0).
    short convertSystemToUnit(unsigned short id, double value, SPL_UNIT unit, short target, double& out) override
    {
        if (unit == SPL_UNIT_ANGLE && target == 0) {
            out = value * 200.0 / 3.14159265358979323846;
            return 0;
        }
        return DataManagerInstrument::convertSystemToUnit(id, value, unit, target, out);
    }
    // With realLines the words of a line go into the services' own temporary pool, from which their line
    // builder makes the line, as on the instrument.
    bool realLines = false;
    short getTempPoolData(unsigned short id, char*& text, double& display, double& system, SPL_UNIT& unit,
                          char& flag) override
    {
        return realLines ? TeskServicesC::getTempPoolData(id, text, display, system, unit, flag)
                         : DataManagerInstrument::getTempPoolData(id, text, display, system, unit, flag);
    }
    short setTempPoolData(unsigned short id, const char* text, double value, SPL_UNIT unit, char flag,
                          bool convert) override
    {
        return realLines ? TeskServicesC::setTempPoolData(id, text, value, unit, flag, convert)
                         : DataManagerInstrument::setTempPoolData(id, text, value, unit, flag, convert);
    }
    short cleanTempPool() override
    {
        return realLines ? TeskServicesC::cleanTempPool() : DataManagerInstrument::cleanTempPool();
    }
    // The lines of the road export go onto the services' print file, as on the instrument.
    short printFormat(char* text) override
    {
        DataManagerInstrument::printFormat(text);
        const auto path = platform::FileSystem::toHostPath(DataLineC::kPrintFile);
        std::ofstream file(*path, std::ios::binary | std::ios::app);
        return file && (file << text) && file.flush() ? 0 : 26;
    }
    short exportConfig(char* path) override { return writeMarker(path, "parameters"); }
    short exportCaldata(char* path) override { return writeMarker(path, "calibration"); }
    // The services take back what they wrote, and nothing else; what they took is listed.
    short checkConfig(const char* path) override { return readMarker(path, "parameters", false); }
    short importConfig(const char* path) override { return readMarker(path, "parameters", true); }
    short checkCaldata(const char* path) override { return readMarker(path, "calibration", false); }
    short importCaldata(const char* path) override { return readMarker(path, "calibration", true); }
    std::vector<std::string> parametersTaken;

private:
    static std::wstring widePath(const char* path)
    {
        std::wstring wide;
        for (std::size_t i = 0; path != nullptr && path[i] != '\0'; ++i) {
            wide += static_cast<wchar_t>(static_cast<unsigned char>(path[i]));
        }
        return wide;
    }
    short readMarker(const char* path, const char* text, bool take)
    {
        const auto bytes = platform::FileSystem::readFile(widePath(path));
        if (!bytes || *bytes != text) {
            return 26;
        }
        if (take) {
            parametersTaken.push_back(text);
        }
        return 0;
    }
    short writeMarker(const char* path, const char* text)
    {
        if (exportParametersResult != 0) {
            return exportParametersResult;
        }
        wchar_t wide[256] = {};
        for (std::size_t i = 0; path[i] != '\0' && i + 1 < 256; ++i) {
            wide[i] = static_cast<wchar_t>(path[i]);
        }
        return platform::FileSystem::writeFile(wide, text) ? 0 : 1;
    }
};

inline fs::path hostPath(const wchar_t* path) { return *platform::FileSystem::toHostPath(path); }
inline void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
inline std::string read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
// The names in the folder, sorted.
inline std::vector<std::string> names(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class ExportStatusTest : public systemtest::SystemTest<ExportInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.extMemFolderResult = 0;
        fake.sysTexts = {{913, ""}, {13, "TS\"16"}};
        fake.sysValues = {{12, 1234.0}};
        for (std::uint16_t id : kConfigSettingIds) {
            fake.statuses[id] = 0;
        }
        fake.statuses[173] = 1;
        fake.statuses[178] = 1;
        fs::create_directories(stick());
        fs::create_directories(formats());
        callHost();
        dataManager = new DamApplC(DamApplC::kMainMode);
        ASSERT_EQ(root().callApplication(dataManager), Orv12C::kDone);
        FileLocationC::getInstance(0)->setPath(L"\\USB");
    }

    static fs::path stick() { return hostPath(L"\\USB"); }
    static fs::path formats() { return hostPath(L"\\Internal Memory\\Formats"); }

    // Pushes the page onto the data manager, which runs it in its first opening, and lets the first
    // tick of its timer report and leave.
    void run(DamExpStsFrameC* page)
    {
        ASSERT_TRUE(dataManager->pushDialog(page));
        ASSERT_EQ(top(), page);
        result = page->getResult();
        done = page->isDone();
        progress = page->getProgress();
        pass(TimerEvtC(0));
    }

    DamApplC* dataManager = nullptr;
    std::int32_t result = -1;
    bool done = false;
    float progress = 0.0f;
};

} // namespace transfertest
