#pragma once
// The serial transfer on the real services: a fresh instrument root with the
// default pools, a job database, the built English package, and the remote
// channel played by the test: every line the instrument sends is kept, and
// the lines the peer answers with are queued for the instrument's reads.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "formats/frt/CFormat.h"
#include "formats/frt/FormatTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "serialio/TransferProtocol.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/PoolTestRoot.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/LanguageResourcesC.h"

namespace serialiotest {

// The remote channel of a PC program: the lines the instrument sent, and the
// answers it gets when it reads or waits for a line (none: the wait times out).
class PeerServicesC : public TeskServicesC {
public:
    std::vector<std::string> sent;
    std::deque<std::string> answers;
    int waits = 0;
    short sendResult = 0;
    // Instruments with this feature take uploaded tolerance sets.
    bool takesTolerances = false;

    bool HasProperty(CSV::SensorTypePropertyT property) override
    {
        return static_cast<int>(property) == 312 ? takesTolerances : TeskServicesC::HasProperty(property);
    }

    short sendRS232Message(const char* text) override { return keep(text); }
    short sendMessage(const char* text) override { return keep(text); }
    short receiveRS232Message(char* buffer, unsigned short size) override
    {
        if (answers.empty()) {
            return 20;
        }
        const std::string line = answers.front();
        answers.pop_front();
        if (line.size() + 1 > size) {
            return 2;
        }
        std::copy(line.begin(), line.end(), buffer);
        buffer[line.size()] = '\0';
        return 0;
    }
    short WaitOnEvent(long, bool, short& keys, short& serialStrings, short& queue2, short& poolChanges,
                      short& systemMessages, short& angleFlag, short& timers) override
    {
        ++waits;
        keys = queue2 = poolChanges = systemMessages = angleFlag = timers = 20;
        serialStrings = answers.empty() ? 20 : 0;
        return answers.empty() ? 20 : 0;
    }

    // The lines sent since the last call.
    std::vector<std::string> take()
    {
        std::vector<std::string> lines;
        lines.swap(sent);
        return lines;
    }

private:
    short keep(const char* text)
    {
        sent.emplace_back(text != nullptr ? text : "");
        return sendResult;
    }
};

class SerialioTest : public PoolRootTest {
protected:
    void SetUp() override
    {
        PoolRootTest::SetUp();
        restartPools(true);
        for (const wchar_t* folder : {L"\\Internal Memory\\DB", L"\\Internal Memory\\Temp", L"\\Internal Memory\\Formats",
                                      L"\\Application Data"}) {
            platform::FileSystem::createDirectory(folder);
        }
        FSStorageManagerC::getInstance();
        FSFieldbookItemC::resetPreviousSearch();
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        package_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(package_.empty()) << "english.lay is not built";
        loadLanguageResources(package_.data(), static_cast<unsigned long>(package_.size()));
        TeskServicesC::install(&peer);
        ASSERT_EQ(teskCleanTempPool(), 0);
        resetTransferProtocol();
        setTransferError(0);
        setLineHandshakeFlag(false);
        dropLoadedFormat();
        CFormat::getInstance().reset();
    }
    void TearDown() override
    {
        TeskServicesC::install(nullptr);
        loadLanguageResources(nullptr, 0);
        FSFieldbookItemC::resetPreviousSearch();
        FSStorageManagerC::destroy();
        KLVMgrC::destroyInstance();
        PoolRootTest::TearDown();
    }

    static void storeJob(const char* name, int contentType = FSStorageManagerC::kMeasurementData)
    {
        FSJobC job;
        job.setName(name);
        ASSERT_TRUE(job.setContentType(contentType));
        ASSERT_TRUE(job.store());
    }

    static short statusOf(unsigned short id) { return readStatus(id, -999); }

    // A temporary-pool entry: its stored number, or its text ("" for a number).
    static double poolValue(unsigned short id)
    {
        char* text = nullptr;
        double display = 0.0;
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        teskGetTempPoolData(id, text, display, value, unit, flag);
        return value;
    }
    static std::string poolText(unsigned short id)
    {
        char* text = nullptr;
        double display = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        char flag = 0;
        teskGetTempPoolData(id, text, display, display, unit, flag);
        return unit == SPL_UNIT_TEXT && text != nullptr ? text : "";
    }

    PeerServicesC peer;

private:
    std::vector<char> package_;
};

} // namespace serialiotest
