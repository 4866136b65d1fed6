#pragma once
// The import status pages over the data manager on the scripted instrument:
// the picked file written into the stick folder ("\\USB"), a stick that can be
// pulled after a number of checks, the page run through its first opening and
// the tick of its timer, and the fixed points read back from the job.
#include <functional>
#include <string>
#include <vector>

#include "ExportStatusTestSupport.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "jobdb/FSJobC.h"
#include "transfer/DAMImpBaseStsDlgC.h"

namespace transfertest {

constexpr int kPointIdExistBox = 15250;

// The stick answers present for this many checks, then missing; -1 keeps it.
// Each check first runs what the test gives it, as a thing done to the stick meanwhile.
class ImportInstrument : public ExportInstrument {
public:
    int stickChecksBeforePull = -1;
    std::function<void()> onStickCheck;
    // The job named for the clean-up (system text 1011) at each save of the pools, in their order, and what
    // the test looks at then.
    std::vector<std::string> pendingAtSaves;
    // The same for the code-list position of the clean-up (system text 1010).
    std::vector<std::string> pendingItemAtSaves;
    std::function<void()> onPoolSave;
    short savePools() override
    {
        pendingAtSaves.push_back(sysTexts[1011]);
        pendingItemAtSaves.push_back(sysTexts[1010]);
        if (onPoolSave) {
            onPoolSave();
        }
        return ExportInstrument::savePools();
    }
    short hasExtMemFolder() override
    {
        if (onStickCheck) {
            onStickCheck();
        }
        if (stickChecksBeforePull == 0) {
            return 1;
        }
        if (stickChecksBeforePull > 0) {
            --stickChecksBeforePull;
        }
        return ExportInstrument::hasExtMemFolder();
    }
};

struct StoredPointT {
    std::string id;
    double east, north, height;
    bool operator==(const StoredPointT& other) const
    {
        return id == other.id && east == other.east && north == other.north && height == other.height;
    }
};

inline std::ostream& operator<<(std::ostream& out, const StoredPointT& point)
{
    return out << point.id << " " << point.east << " " << point.north << " " << point.height;
}

class ImportStatusTest : public systemtest::SystemTest<ImportInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.extMemFolderResult = 0;
        fake.sysTexts = {{913, ""}, {914, ""}, {1011, ""}, {13, "TS\"16"}};
        fake.statuses[76] = 0;
        fake.statuses[108] = 1;
        fake.statuses[173] = 1;
        fake.statuses[178] = 1;
        fs::create_directories(stick());
        callHost();
        restart();
    }

    // Back to the host program, and a new data manager over it.
    void restart()
    {
        root().returnToBottom();
        dataManager = new DamApplC(DamApplC::kMainMode);
        ASSERT_EQ(root().callApplication(dataManager), Orv12C::kDone);
    }

    static fs::path stick() { return *platform::FileSystem::toHostPath(L"\\USB"); }
    // The file written on the stick and picked in the storage location.
    static void pick(const std::wstring& name, const std::string& content)
    {
        std::ofstream(stick() / fs::path(name), std::ios::binary) << content;
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        FileLocationC::getInstance(0)->setChosenName(name.c_str());
    }

    // Pushes the page onto the data manager, which runs it in its first opening; then the tick of its
    // timer reports and leaves. The page's outcome is kept before it goes.
    void run(DAMImpBaseStsDlgC* page)
    {
        ASSERT_TRUE(dataManager->pushDialog(page));
        ASSERT_EQ(top(), page);
        state = page->getState();
        storedCount = page->getStoredCount();
        atEnd = page->isAtEnd();
        progress = page->getProgress();
        pendingDuringRun = fake.sysTexts[1011];
        pass(TimerEvtC(page->getTimerId()));
    }

    static std::vector<StoredPointT> points(const char* job)
    {
        std::vector<StoredPointT> found;
        FSFixedPointIteratorC iterator;
        iterator.setWrapAround(false);
        for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
            FSFixedPointC point;
            if (point.load(iterator.getKey())) {
                found.push_back({point.getPointId(), point.getEast(), point.getNorth(), point.getHeight()});
            }
            if (iterator.isLast()) {
                break;
            }
        }
        return found;
    }
    static bool jobExists(const char* name)
    {
        FSRecordKeyT key;
        return FSJobC::findKeyByName(name, key);
    }

    DamApplC* dataManager = nullptr;
    std::int32_t state = -1;
    std::int32_t storedCount = -1;
    bool atEnd = false;
    float progress = 0.0f;
    std::string pendingDuringRun;
};

} // namespace transfertest
