// Every record viewer in the running station: a first session boots and
// leaves; the job then gets one record of each item type that the survey
// instrument's data manager shows (and the coding scheme the coding viewer
// reads), all stamped alike; a second session opens the data manager's
// measurement line, starts the search and pages with the next key through
// every record, each viewer's screen as a picture, until it wraps to the first.
#include <memory>
#include <string>
#include <vector>

#include "datamgr/DamViewers.h"
#include "host/HostTestSupport.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSItemTypeTable.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

constexpr const char* kJob = "Total Station";

// The check program's records (item types 48 to 54) are shown only on the instrument that records them.
bool shownOnThisInstrument(int itemType) { return itemType < 48 || itemType > 54; }

// One default record of each shown type after the job's own, in item-type order; their types in that order.
std::vector<int> storeOneOfEachType(const fs::path& root)
{
    std::vector<int> shown;
    platform::FileSystem::setRoot(root);
    for (int itemType = 1; itemType <= FSItemC::kMaxItemType; ++itemType) {
        const FSItemTypeInfoT& info = fsItemTypeInfo(itemType);
        const bool viewable = dam::viewerDialogId(itemType) != 0 && shownOnThisInstrument(itemType);
        if (info.construct == nullptr || (!viewable && itemType != FSCodingSchemeC::kItemType)) {
            continue;
        }
        std::unique_ptr<FSItemC> record = info.construct();
        auto* stored = dynamic_cast<FSFieldbookItemC*>(record.get());
        EXPECT_NE(stored, nullptr) << itemType;
        if (stored == nullptr) {
            continue;
        }
        stored->setJobName(kJob);
        stored->setDateTime(DateTimeC(2026, 6, 1, 9, 30, 0));
        stored->setApplicationId(100);
        EXPECT_TRUE(stored->store()) << itemType;
        if (viewable) {
            shown.push_back(itemType);
        }
    }
    FSStorageManagerC::destroy();
    return shown;
}

TEST(AllViewersSession, EveryViewerIsReachedByPagingThroughTheJob)
{
    TempFolder folder;
    const RunResult booted = runScript(folder, std::string(kBootToQuickScreen) + "quit\n");
    ASSERT_EQ(booted.status, 0) << booted.errors;
    const std::vector<int> types = storeOneOfEachType(folder.path() / "root");
    ASSERT_EQ(types.size(), 61u);

    std::string script = std::string(kBootToQuickScreen) +
                         "key menu\n"
                         "wait-dialog 800 5000\n"
                         "key 2\n"
                         "wait-dialog 7880 5000\n"
                         "key 3\n"
                         "wait-dialog 7200 5000\n"
                         "key f1\n";
    std::vector<std::string> names;
    for (int itemType : types) {
        const std::string name = "viewer_type" + std::to_string(itemType);
        script += "wait-dialog " + std::to_string(dam::viewerDialogId(itemType)) + " 5000\n" +
                  awaitScreen(folder, name) + "key right\n";
        names.push_back(name);
    }
    script += "wait-dialog " + std::to_string(dam::viewerDialogId(types.front())) + " 5000\n" + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, names);
}

} // namespace
