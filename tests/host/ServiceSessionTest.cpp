// The service pages and the calibration in the running station, reached by
// keys: the information page from the tools menu and from the settings menu,
// the version and software pages, the date page whose changed date is undone
// and then kept, the clock page of the calibration that sets the time, both
// read back after the station is started again in the same root, the service
// date stored; a collimation measured on the far prism in both faces after an
// aim the window refuses, stored with today's date and read back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <ctime>
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "services/UploadFiles.h"

namespace {

using namespace hosttest;

// A system value or text as the shutdown saved it: 32-byte records, the id at
// the fifth byte, the printed value or the text at the thirteenth.
std::string savedSystemEntry(const TempFolder& folder, int id)
{
    const std::string image =
        newerCopy(systemFolder(folder), "SPLUSER", SPLMgrC::kUserImageBytes, SPLMgrC::kTailBytes);
    for (std::size_t at = 0; at + 32 <= image.size(); at += 32) {
        const int recordId = static_cast<std::uint8_t>(image[at + 4]) | (static_cast<std::uint8_t>(image[at + 5]) << 8);
        if (recordId == id) {
            return std::string(image.data() + at + 12, strnlen(image.data() + at + 12, 20));
        }
    }
    return "(none)";
}

// Leaves the pixels of a part of a picture out ('?'): the EDM's version comes
// when the meter has answered, a moment after the page may be drawn.
void leaveOut(const std::string& name, int firstRow, int lastRow, int firstColumn)
{
    if (!updatingPictures()) {
        return;
    }
    std::string picture = readFile(picturePath(name));
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column < 160; ++column) {
            picture[static_cast<std::size_t>(row * 161 + column)] = '?';
        }
    }
    writeFile(picturePath(name), picture);
}

std::string digits(const std::string& text)
{
    std::string keys;
    for (const char c : text) {
        keys += std::string("key ") + c + "\n";
    }
    return keys;
}

// From the quick screen to the information page through the tools menu.
const std::string kToInformation = kToolsMenuKeys + "key right 2\nkey enter\nwait-dialog 950 5000\n";

TEST(ServiceSession, InformationVersionsDateAndServiceDateReachedByKeys)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("service_") + name); };
    // The date changed on the date page and undone.
    const RunResult undone = runScript(folder, std::string(kBootToQuickScreen) + kToInformation +
                                                   "key f3\nwait-dialog 870 5000\n"
                                                   "key enter\n" + digits("15042030") + "key enter\n"
                                                   "key f2\nwait-dialog 950 5000\nquit\n");
    ASSERT_EQ(undone.status, 0) << undone.errors;
    EXPECT_LT(std::llabs(clockOffset(folder)), 5) << "undo put the date back";

    const std::string script =
        std::string(kBootToQuickScreen) + kToInformation + screen("info") +
        // The version page, the software page and back.
        "key f1\nwait-dialog 1000 5000\n" + screen("versions") + "key f3\nwait-dialog 1050 5000\n" +
        screen("software") + "key f1\nwait-dialog 1000 5000\nkey f1\nwait-dialog 950 5000\n"
        // The date, kept with OK.
        "key f3\nwait-dialog 870 5000\nkey enter\n" + digits("15042030") + "key enter\n"
        "key f1\nwait-dialog 950 5000\n"
        // The service date: the reminder on proposes a year from the new today; stored.
        "key f4\nkey f1\nwait-dialog 1075 5000\nkey right\n" + screen("date") +
        "key f1\nwait-dialog 1170 5000\n"
        // The time on the clock page of the calibration, kept with OK.
        "key left 2\nkey enter\nwait-dialog 8000 5000\nkey f3\nwait-dialog 850 5000\n"
        "key enter\n" + digits("100000") + "key enter\nkey f1\nwait-dialog 8000 5000\nkey esc\n"
        "wait-dialog 1170 5000\n"
        // The settings menu's way in.
        "key esc\nwait-dialog 800 5000\nkey 3\nwait-dialog 22006 5000\nkey f4 2\nkey f1\nwait-dialog 950 5000\n"
        "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"service_info", "service_versions", "service_software", "service_date"});
    leaveOut("service_versions", 55, 62, 60);
    EXPECT_EQ(savedSystemEntry(folder, 950), "15042031");
    EXPECT_LT(std::llabs(clockOffset(folder) - offsetTo(2030, 4, 15, 10, 0, 0)), 120) << "10:00 on the day set";

    // Started again in the same root, the instrument keeps the date and time.
    const RunResult again = runScript(folder, std::string(kBootToQuickScreen) + kToInformation +
                                                  "key f3\nwait-dialog 870 5000\n" + screen("date_after_restart") +
                                                  "key f1\nwait-dialog 950 5000\nquit\n");
    ASSERT_EQ(again.status, 0) << again.errors;
    updatePictures(folder, {"service_date_after_restart"});
    EXPECT_LT(std::llabs(clockOffset(folder) - offsetTo(2030, 4, 15, 10, 0, 0)), 120);
}

TEST(ServiceSession, CollimationOnTheFarPrismInBothFacesIsStoredWithTodaysDate)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("calibration_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kToolsMenuKeys +
                               "key enter\nwait-dialog 8000 5000\n" + screen("main") +
                               // Collimation; an aim far below the horizon is refused.
                               "key 1\nwait-dialog 8040 5000\nturn 0 150\nkey f1\n"
                               "wait-dialog 8160 5000\nkey f1\nwait-dialog 8040 5000\n"
                               // The far prism in face I, the telescope turned, face II.
                               "aim P9\nkey f1\nwait-dialog 8060 5000\nface\nwait-dialog 8080 5000\n"
                               "key f1\nwait-dialog 8100 5000\nkey f1\nwait-dialog 8000 5000\n"
                               "quit\n";
    const std::time_t before = std::time(nullptr);
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"calibration_main"});
    const std::time_t after = std::time(nullptr);
    std::string dates;
    for (const std::time_t when : {before, after}) {
        std::tm local{};
        localtime_r(&when, &local);
        char text[16] = {};
        std::strftime(text, sizeof text, "%d%m%Y", &local);
        dates += std::string(text) + " ";
    }
    EXPECT_NE(dates.find(savedSystemEntry(folder, 1002)), std::string::npos) << dates;
    const double collimation = std::strtod(savedSystemEntry(folder, 934).c_str(), nullptr);
    EXPECT_TRUE(std::isfinite(collimation));
    EXPECT_LT(std::fabs(collimation), 0.01) << "a collimation error of the simulated telescope";
}

TEST(ServiceSession, UploadMenuShowsTheBoxesOfAStickWithoutUploadFiles)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "System");
    writeFile(stick / "System" / "notes.fw", "not an upload file");
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("upload_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kToolsMenuKeys +
                               // The firmware button below the key sequence.
                               "key down\nkey enter\nwait-dialog 18500 5000\n" + screen("menu") +
                               // Without a stick the question comes; giving up stays on the menu.
                               "key f2\nwait-dialog 6620 5000\nkey f2\nwait-dialog 18500 5000\n"
                               "usb plug " + stick.string() + "\n"
                               "key f2\nwait-dialog 18850 5000\n" + screen("no_language") +
                               "key f1\nwait-dialog 18500 5000\n"
                               "key f1\nwait-dialog 18855 5000\nkey f1\nwait-dialog 18500 5000\n"
                               "key esc\nwait-dialog 1170 5000\nquit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"upload_menu", "upload_no_language"});
}

// Every file of a folder tree with its bytes, to compare a tree before and after.
std::map<std::string, std::string> filesBelow(const fs::path& top)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), top).string()] = readFile(entry.path());
        }
    }
    return files;
}

// A firmware upload by keys: the firmware file chosen in the firmware list,
// its language marked in the language list, the questions answered, the
// files written; the instrument restarts with the new images, their versions
// and the language file, and the stick is as it was.
TEST(ServiceSession, AFirmwareUploadWithItsLanguageIsWrittenAndTheInstrumentRestarts)
{
    TempFolder folder;
    const fs::path stick = folder.path() / "stick";
    fs::create_directories(stick / "System");
    // The files' logical objects carry version 2.1, special 3, build 7; the language file is the built
    // English package with bytes after its end, which tell it from the one installed.
    const std::vector<std::uint8_t> boot = uploadfile::pattern(5000, 11);
    const std::vector<std::uint8_t> system = uploadfile::pattern(300000, 12);
    writeFile(stick / "System" / "Release.fw",
              uploadfile::build({{719, 2, 1, 0x00030007, "boot1", boot}, {710, 2, 1, 0x00030007, "wince", system}})
                  .bytes);
    std::string english = readFile(fs::path(TEST_BUILD_DIR) / "english.lay");
    ASSERT_GT(english.size(), 1000u);
    english += "uploaded";
    writeFile(stick / "System" / "English.fw",
              uploadfile::build({{618, 2, 1, 0x00030007, "English", std::vector<std::uint8_t>(english.begin(),
                                                                                            english.end())}},
                                375)
                  .bytes);
    const auto stickBefore = filesBelow(stick);
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("upload_") + name); };
    const std::string script = std::string(kBootToQuickScreen) + kToolsMenuKeys +
                               "key down\nkey enter\nwait-dialog 18500 5000\n"
                               "usb plug " + stick.string() + "\n"
                               "key f1\nwait-dialog 14300 5000\n" + screen("firmware_list") +
                               "key enter\nwait-dialog 18530 5000\n" + screen("languages") +
                               "key right\n" + screen("language_marked") +
                               "key f2\nwait-dialog 6940 5000\n" + screen("question") +
                               "key f1\nwait-dialog 6680 5000\n" + screen("battery") +
                               "key f1\nwait-dialog 18590 5000\n" +
                               // The instrument starts again.
                               "wait-dialog 2300 60000\nkey f2\nwait-dialog 2700 5000\nquit\n";
    const RunResult result = runScript(folder, script, 2 * kRunTimeoutMs);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"upload_firmware_list", "upload_languages", "upload_language_marked", "upload_question",
                            "upload_battery"});

    EXPECT_EQ(readFile(systemFolder(folder) / "english.lay"), english);
    // The images where they belong, read from the flash files as the driver keeps them.
    const std::string disk = readFile(folder.path() / "root" / "flashdisk.img");
    const std::string data = readFile(folder.path() / "root" / "dataflash.img");
    ASSERT_GE(disk.size(), 0x200000u + system.size());
    EXPECT_EQ(disk.substr(0x200000, system.size()), std::string(system.begin(), system.end()));
    EXPECT_EQ(data.substr(0, boot.size()), std::string(boot.begin(), boot.end()));
    // Records 0 (system) and 2 (first boot loader): main, sub, special, build, day, month, year, unmarked.
    const std::string records = data.substr(0x105000, 64);
    const auto word = [&](int record, int index) {
        const std::size_t at = static_cast<std::size_t>(record * 14 + index * 2);
        return static_cast<int>(static_cast<std::uint8_t>(records[at]) | (static_cast<std::uint8_t>(records[at + 1]) << 8));
    };
    for (const int record : {0, 2}) {
        EXPECT_EQ(word(record, 0), 2) << record;
        EXPECT_EQ(word(record, 1), 1) << record;
        EXPECT_EQ(word(record, 3), 7) << record;
        EXPECT_NE(word(4, record), 0x4D57) << "still marked: " << record;
    }
    EXPECT_TRUE(filesBelow(stick) == stickBefore) << "the stick changed";
}

} // namespace
