// The format-file manager in the running station, reached from the main menu
// by keys through the data manager's format line: the surveyor's three format
// files listed and stepped through, one deleted after its question, then all
// the others after the question for all of them, which brings the main dialog
// back; each screen as a picture, and the formats folder read back.
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

// The keys from the quick screen to the format-file manager: MENU, the data
// manager (line 2), its format line (5).
const std::string kToFormatFiles = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                   "key menu\n"
                                   "wait-dialog 800 5000\n"
                                   "key 2\n"
                                   "wait-dialog 7880 5000\n"
                                   "key 5\n"
                                   "wait-dialog 14770 5000\n";

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(FormatFilesSession, TheFormatLineListsTheUserFormatsAndDeletesOneThenAll)
{
    TempFolder folder;
    const fs::path formats = folder.path() / "root" / "Internal Memory" / "Formats";
    fs::create_directories(formats);
    for (const auto& [file, name] : {std::pair{"05-Alpha.frt", "Alpha"}, {"06-Bravo.frt", "Bravo"},
                                     {"07-Charlie.frt", "Charlie"}}) {
        std::ofstream(formats / file, std::ios::binary)
            << "@t:FRT\n@i:Orv12\n-\n-\n-\n-\n-\n-\n%N " << name << "\n$ M \"%s\"011\n";
    }
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("formats_") + name); };
    // Bravo, the second, deleted after its question (DEL, YES).
    RunResult result = runScript(folder, kToFormatFiles + screen("list") + "key right\n" + screen("list_second") +
                                             "key f3\n"
                                             "wait-dialog 7760 5000\n" +
                                             screen("delete_question") +
                                             "key f1\n"
                                             "wait-dialog 14770 5000\n" +
                                             screen("after_delete") + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(filesIn(formats), (std::set<std::string>{"05-Alpha.frt", "07-Charlie.frt"}));

    // All the others after the question for all of them (DEL ALL, YES): the
    // main dialog comes back, and the format line then has none to list.
    result = runScript(folder, kToFormatFiles +
                                   "key f2\n"
                                   "wait-dialog 7760 5000\n" +
                                   screen("delete_all_question") +
                                   "key f1\n"
                                   "wait-dialog 7880 5000\n"
                                   "key 5\n"
                                   "wait-dialog 14770 5000\n" +
                                   screen("empty") + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_TRUE(filesIn(formats).empty());
    updatePictures(folder, {"formats_list", "formats_list_second", "formats_delete_question", "formats_after_delete",
                            "formats_delete_all_question", "formats_empty"});
}

} // namespace
