#pragma once
// The job and fixed-point transfers on the real services: the word writers'
// pool and job (VsfTestSupport.h), a peer on the serial line that keeps what
// the instrument sends, the output content setting (status 135, which the
// pool does not let anybody write) and the extended fixed points (sensor
// property 312) played by the test, and an export file read back byte for
// byte. Expected files live in the test data; STATION_UPDATE_PICTURES
// rewrites them from what the test saw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../serialio/SerialioTestSupport.h"
#include "VsfTestSupport.h"
#include "formats/frt/CFormat.h"
#include "formats/frt/FormatTable.h"
#include "formats/frt/XmlTagTracker.h"
#include "formats/vsf/ExportSteps.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "platform/FileSystem.h"
#include "serialio/TransferProtocol.h"
#include "services/FSMgr/VsfPrintfOutputHelperC.h"

namespace exporttest {

constexpr wchar_t kExportFile[] = L"\\Internal Memory\\export.txt";
constexpr wchar_t kFormatsFolder[] = L"\\Internal Memory\\Formats\\";
// The first slot of the surveyor's format files.
constexpr int kUserFormatSlot = 5;

// Lines go to the export file from here on.
inline void exportToFile(const wchar_t* file = kExportFile)
{
    VsfPrintfOutputHelperC* output = VsfPrintfOutputHelperC::Instance();
    output->SetOutputDevice(2);
    output->SetFileName(file);
}

// The export file as written; the helper closes it first.
inline std::string exportedBytes(const wchar_t* file = kExportFile)
{
    VsfPrintfOutputHelperC::Instance()->CloseFile();
    const auto host = platform::FileSystem::toHostPath(file);
    std::ifstream in(*host, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Compares the bytes with the expected file of the test data (a name below it).
inline void expectGolden(const std::string& bytes, const std::string& name)
{
    const std::filesystem::path path = std::filesystem::path(TEST_DATA_DIR) / name;
    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing";
    std::ostringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(bytes, expected.str()) << name;
}

class ExportServicesC : public serialiotest::PeerServicesC {
public:
    short outputContent = 2;
    bool extendedPoints = false;
    std::vector<std::string> definedFormats;

    short getStatus(unsigned short id, short& value) override
    {
        if (id == 135) {
            value = outputContent;
            return 0;
        }
        return PeerServicesC::getStatus(id, value);
    }
    bool HasProperty(CSV::SensorTypePropertyT property) override
    {
        return static_cast<int>(property) == 312 ? extendedPoints : PeerServicesC::HasProperty(property);
    }
    short printDefinedFormat(char* text) override
    {
        definedFormats.emplace_back(text != nullptr ? text : "");
        return PeerServicesC::printDefinedFormat(text);
    }
};

// Calls visit with every fixed point of the job that loads, in stored order.
template <class VisitT>
void forEachFixedPoint(const char* job, VisitT visit)
{
    FSFixedPointIteratorC iterator;
    iterator.setWrapAround(false);
    for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
        FSFixedPointC point;
        if (point.load(iterator.getKey())) {
            visit(point);
        }
        if (iterator.isLast()) {
            break;
        }
    }
}

class ExportTest : public vsftest::VsfPoolTest {
protected:
    void SetUp() override
    {
        VsfPoolTest::SetUp();
        for (const wchar_t* folder : {L"\\Internal Memory\\Formats", L"\\Application Data"}) {
            platform::FileSystem::createDirectory(folder);
        }
        TeskServicesC::install(&services);
        resetTransferProtocol();
        setTransferError(0);
        dropLoadedFormat();
        CFormat::getInstance().reset();
        freeXmlTagTracker();
        setCurrentFormatState(nullptr);
        ASSERT_EQ(teskSetStatus(136, 0), 0);
    }
    void TearDown() override
    {
        VsfPrintfOutputHelperC::CleanUp();
        setCurrentFormatState(nullptr);
        freeXmlTagTracker();
        TeskServicesC::install(nullptr);
        VsfPoolTest::TearDown();
    }

    static void exportToFile(const wchar_t* file = kExportFile) { exporttest::exportToFile(file); }
    static std::string exportedBytes(const wchar_t* file = kExportFile) { return exporttest::exportedBytes(file); }

    // The user format of the text, in the first user slot, loaded and selected.
    static void selectUserFormat(const std::string& name, const std::string& text)
    {
        const std::wstring file = std::wstring(kFormatsFolder) + L"05-" + std::wstring(name.begin(), name.end()) +
                                  L".frt";
        const auto host = platform::FileSystem::toHostPath(file.c_str());
        std::ofstream(*host, std::ios::binary) << text;
        FormatStateC state;
        initFormatState(state, false);
        ASSERT_TRUE(selectAndLoadFormat(state, kUserFormatSlot));
        ASSERT_TRUE(getLoadedFormatName(nullptr, 0)) << "the format did not compile";
        ASSERT_EQ(getCurrentFormatIndex(), kUserFormatSlot);
    }

    // Every step's result until the writer finishes, at most limit steps.
    template <class WriterT, class StepT>
    static std::vector<std::int32_t> runSteps(WriterT& writer, StepT step, int limit = 1000)
    {
        std::vector<std::int32_t> results;
        for (int i = 0; i < limit; ++i) {
            results.push_back((writer.*step)());
            if (results.back() == export_result::kFinished) {
                break;
            }
        }
        return results;
    }

    static void expectGolden(const std::string& bytes, const std::string& name) { exporttest::expectGolden(bytes, name); }

    ExportServicesC services;
};

} // namespace exporttest
