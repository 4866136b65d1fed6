// Every record viewer in the running station: a first session records a
// measurement on the quick screen, which makes its job the current one; the
// job then gets one record of each item type that the survey instrument's data
// manager shows (and the coding scheme the coding viewer reads), all stamped
// alike; a second session opens the data manager's measurement line, starts
// the search backwards from the last record and pages with the previous key
// through every one of them, each viewer's screen as a picture.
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
    // REC records the distance once DIST has measured it.
    const RunResult measured = runScript(folder, std::string(kBootToQuickScreen) +
                                                     "aim P3\nkey f2\nwait-distance\nkey f3\n"
                                                     "wait-dialog 2700 5000\nquit\n");
    ASSERT_EQ(measured.status, 0) << measured.errors;
    const std::vector<int> types = storeOneOfEachType(folder.path() / "root");
    ASSERT_EQ(types.size(), 61u);

    // A session shows a part of the viewers, so that each stays within the run time of a session.
    constexpr std::size_t kViewersPerSession = 16;
    std::vector<std::string> names;
    for (std::size_t first = 0; first < types.size(); first += kViewersPerSession) {
        std::string script = std::string(kBootToQuickScreen) +
                             "key menu\n"
                             "wait-dialog 800 5000\n"
                             "key 2\n"
                             "wait-dialog 7880 5000\n"
                             "key 3\n"
                             "wait-dialog 7200 5000\n"
                             // Backwards from the last record: the order is the search's last field.
                             "key down\nkey down\nkey down\nkey right\n"
                             "key f1\n";
        for (std::size_t index = 0; index < types.size() && index < first + kViewersPerSession; ++index) {
            const int itemType = types[types.size() - 1 - index];
            script += "wait-dialog " + std::to_string(dam::viewerDialogId(itemType)) + " 5000\n";
            if (index >= first) {
                const std::string name = "viewer_type" + std::to_string(itemType);
                script += awaitScreen(folder, name);
                names.push_back(name);
            }
            script += "key left\n";
        }
        if (first + kViewersPerSession >= types.size()) {
            // Before the fixture's station: the measurement of the first session.
            script += "wait-dialog 7280 5000\n";
        }
        const RunResult result = runScript(folder, script + "quit\n");
        ASSERT_EQ(result.status, 0) << "from viewer " << first << ": " << result.errors;
    }
    updatePictures(folder, names);
}

} // namespace
