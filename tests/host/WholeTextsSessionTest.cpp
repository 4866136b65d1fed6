// Screens whose texts once ran past the display's edge or out of their fields,
// opened by keys in the running station: the tools menu with its captions, the
// upload box of a stick without firmware, the programs menu with the short
// names on its keys, the orientation methods and the backup question, each
// text broken into lines where it is too long for one, each screen as a picture.
#include <string>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

TEST(WholeTextsSession, FormerlyCutScreensShowEveryTextWhole)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("whole_") + name); };
    const std::string script =
        "usb plug " + stick.string() + "\n" + kBootToQuickScreen + kToolsMenuKeys + screen("tools_menu") +
        // The firmware button below the key sequence; the stick holds no firmware.
        "key down\nkey enter\nwait-dialog 18500 5000\n"
        "key f1\nwait-dialog 18855 5000\n" + screen("no_firmware") +
        "key f1\nwait-dialog 18500 5000\nkey esc\nwait-dialog 1170 5000\nkey esc\nwait-dialog 800 5000\n"
        // The programs menu: a key names the program of its line.
        "key 1\nwait-dialog 2500 5000\n" + screen("programs_menu") + "key esc\nwait-dialog 800 5000\n"
        // The survey program's begin panel: the methods of the orientation.
        "key 5\nwait-dialog 2400 5000\nkey f3\nwait-dialog 2205 5000\n" + screen("orientation_methods") +
        "key esc\nwait-dialog 2400 5000\nkey esc\nwait-dialog 800 5000\n"
        // The data transfer's export page set to the backup, and its question.
        "key 2\nwait-dialog 7880 5000\nkey 9\nwait-dialog 14500 5000\nkey 1\nwait-dialog 14530 5000\n"
        "key down\nkey right\nkey right\nkey right\nkey right\nkey right\nkey right\n"
        "key f3\nwait-dialog 14910 5000\n" + screen("backup_question") +
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"whole_tools_menu", "whole_no_firmware", "whole_programs_menu",
                            "whole_orientation_methods", "whole_backup_question"});
}

} // namespace
