// The file manager in the running station with a stick plugged in, reached
// from the main menu through the data manager: the stick's top folder paged
// and its details switched, a folder entered and left, a new folder made and
// refused, a file renamed and deleted after its question, each screen as a
// picture and the stick read back.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"

namespace {

using namespace hosttest;

// 5 March 2024, 14:30:15 UTC.
constexpr std::time_t kMarchFifth = 1709649015;

void stamped(const fs::path& path)
{
    fs::last_write_time(path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(kMarchFifth)));
}

// A stick with a survey folder and three files, every entry written on 5 March 2024.
fs::path buildStick(const TempFolder& folder)
{
    const fs::path stick = folder.path() / "stick";
    for (const char* name : {"Jobs", "System", "Survey"}) {
        fs::create_directories(stick / name);
    }
    writeFile(stick / "Survey" / "p1.txt", "1");
    writeFile(stick / "notes.txt", std::string(2048, 'n'));
    writeFile(stick / "old.csv", "1,2\r\n");
    writeFile(stick / "readme.txt", "r");
    for (const char* name : {"Survey/p1.txt", "Survey", "Jobs", "System", "notes.txt", "old.csv", "readme.txt"}) {
        stamped(stick / name);
    }
    return stick;
}

// From the start through the main menu and the data manager to the file manager.
const char* kToFileManager = "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                             "key menu\n"
                             "wait-dialog 800 5000\n"
                             "key 2\n"
                             "wait-dialog 7880 5000\n"
                             "key 8\n"
                             "wait-dialog 14000 5000\n";

class FileManagerSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dates of the pictures are those of the files in UTC.
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

TEST_F(FileManagerSession, BrowsePagesMakesRenamesAndDeletesOnTheStick)
{
    TempFolder folder;
    const fs::path stick = buildStick(folder);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("filemanager_") + name); };
    const std::string script =
        "usb plug " + stick.string() + "\n" + kToFileManager +
        // The size column first: the host's stick is a copy whose folders bear the time of the copy.
        "key f3\nkey f3\n" + screen("root") +
        // Down to the files' page; their sizes, dates and times.
        "key down\nkey down\nkey down\nkey down\n" + screen("sizes") + "key f3\n" + screen("dates") + "key f3\n" +
        screen("times") +
        "key f3\n"
        // Into the survey folder and back.
        "key up\nkey up\nkey up\nkey enter\n" +
        screen("survey") + "key esc\n" + screen("root_again") +
        // A new folder 2024, highlighted when made; a second one of that name is refused.
        "key f1\nwait-dialog 14100 5000\n" + enteredValue("2024") + screen("new_folder") +
        "key f2\nwait-dialog 14000 5000\n" + screen("after_new_folder") +
        "key f1\nwait-dialog 14100 5000\n" + enteredValue("2024") +
        "key f2\nwait-dialog 14120 5000\n" + screen("folder_exists") +
        "key f1\nwait-dialog 14100 5000\n"
        "key esc\nwait-dialog 14000 5000\n"
        // A name that begins with a point is refused.
        "key f1\nwait-dialog 14100 5000\n" +
        enteredValue(".1") + "key f2\nwait-dialog 14165 5000\n" + screen("invalid_name") +
        "key f1\nwait-dialog 14100 5000\n"
        "key esc\nwait-dialog 14000 5000\n" +
        // notes.txt renamed 7.txt, then deleted after its question.
        "key down\nkey down\nkey down\nkey down\n" + screen("notes") +
        "key f4\nkey f1\nwait-dialog 14220 5000\n" + screen("rename") + enteredValue("7") +
        "key f2\nwait-dialog 14000 5000\n" + screen("after_rename") +
        "key f2\nwait-dialog 14140 5000\n" + screen("delete_question") +
        "key f1\nwait-dialog 14000 5000\n" + screen("after_delete") +
        // ESC at the top folder goes back to the data manager.
        "key esc\nwait-dialog 7880 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"filemanager_root", "filemanager_sizes", "filemanager_dates", "filemanager_times",
                            "filemanager_survey", "filemanager_root_again", "filemanager_new_folder",
                            "filemanager_after_new_folder", "filemanager_folder_exists", "filemanager_invalid_name",
                            "filemanager_notes", "filemanager_rename", "filemanager_after_rename",
                            "filemanager_delete_question", "filemanager_after_delete"});
    const fs::path shown = folder.path() / "root" / "Hard Disk";
    EXPECT_TRUE(fs::is_directory(shown / "2024"));
    EXPECT_FALSE(fs::exists(shown / "notes.txt"));
    EXPECT_FALSE(fs::exists(shown / "7.txt"));
    EXPECT_TRUE(fs::exists(shown / "old.csv"));
    EXPECT_TRUE(fs::exists(shown / "Survey" / "p1.txt"));
}

} // namespace
