// The coding program in the running station, from the FNC menu's coding line:
// a code typed with an attribute value, added to the code list (which the
// first code makes), then recorded as a code record in the current job.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/JobDbTestSupport.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;
using jobdbtest::recordsOf;

constexpr const char* kJob = "Total Station";

// Each digit as its key, then ENTER.
std::string typed(const std::string& digits)
{
    std::string keys;
    for (const char c : digits) {
        keys += std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

TEST(CodingSession, ACodeAddedToTheCodeListAndRecordedFromTheFncMenu)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("coding_") + name); };
    const std::string script =
        std::string(kBootToQuickScreen) + "key fnc\nwait-dialog 4000 5000\nkey 7\nwait-dialog 9000 5000\n" +
        screen("selection") +
        // The code, then the first attribute's value (below the list, the description and the code id).
        typed("500") + "key down\nkey down\nkey down\n" + typed("7") + screen("typed") +
        // ADD makes the code list; REC records the code and ends the program.
        "key f3\nwait-closed 9185\n" + "key f2\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"coding_selection", "coding_typed"});

    platform::FileSystem::setRoot(folder.path() / "root");
    FSCodelistIteratorC cursor;
    ASSERT_TRUE(cursor.firstWithCode("500"));
    FSCodelistC entry;
    ASSERT_TRUE(entry.load(cursor.getKey()));
    EXPECT_STREQ(entry.getAttributeValue(0), "7");
    const std::vector<FSThematicCodingValueC> codes = recordsOf<FSThematicCodingValueC>(kJob);
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_STREQ(codes[0].getCode(), "500");
    EXPECT_STREQ(codes[0].getAttributeValue(0), "7");
    FSStorageManagerC::destroy();
}

} // namespace
