// The settings in the running instrument, reached by keys: every page of the
// settings menu, the settings dialog from the FNC menu, a changed unit,
// resolution, level and start-up page read back after a restart, the level
// put back by ESC; the language choice at start-up with a second, right-to-left
// language package; a key sequence recorded and played back after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "HostTestSupport.h"

namespace {

using namespace hosttest;

using Bytes = std::vector<std::uint8_t>;

std::uint32_t readBe(const Bytes& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

void putBe(Bytes& bytes, std::size_t at, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

// A package as the language files hold it: a 40-byte header, entries of a
// 16-bit key, a 32-bit offset and a 16-bit length, then the data.
struct PackageT {
    Bytes header;
    std::vector<std::pair<std::uint16_t, Bytes>> items;

    static PackageT read(const Bytes& bytes)
    {
        PackageT package;
        const std::size_t headerSize = readBe(bytes, 20, 2);
        const std::size_t indexSize = readBe(bytes, 22, 4);
        const std::size_t count = readBe(bytes, 30, 2);
        const std::size_t entry = bytes.at(32);
        package.header.assign(bytes.begin(), bytes.begin() + static_cast<long>(headerSize));
        const std::size_t data = headerSize + indexSize;
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t at = headerSize + n * entry;
            const std::size_t offset = readBe(bytes, at + 2, 4);
            const std::size_t length = readBe(bytes, at + 6, 2);
            package.items.emplace_back(static_cast<std::uint16_t>(readBe(bytes, at, 2)),
                                       Bytes(bytes.begin() + static_cast<long>(data + offset),
                                             bytes.begin() + static_cast<long>(data + offset + length)));
        }
        return package;
    }
    Bytes write() const
    {
        Bytes index(items.size() * 8, 0);
        Bytes data;
        for (std::size_t n = 0; n < items.size(); ++n) {
            putBe(index, n * 8, items[n].first, 2);
            putBe(index, n * 8 + 2, static_cast<std::uint32_t>(data.size()), 4);
            putBe(index, n * 8 + 6, static_cast<std::uint32_t>(items[n].second.size()), 2);
            data.insert(data.end(), items[n].second.begin(), items[n].second.end());
        }
        Bytes bytes = header;
        putBe(bytes, 22, static_cast<std::uint32_t>(index.size()), 4);
        putBe(bytes, 26, static_cast<std::uint32_t>(data.size()), 4);
        putBe(bytes, 30, static_cast<std::uint32_t>(items.size()), 2);
        bytes[32] = 8;
        bytes.insert(bytes.end(), index.begin(), index.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    }
    Bytes* find(std::uint16_t key)
    {
        for (auto& item : items) {
            if (item.first == key) {
                return &item.second;
            }
        }
        return nullptr;
    }
};

// The test language: the English package under the name "Arabic" (a language
// the system writes right to left), every program text written backwards.
Bytes backwardsLanguage(const std::string& english)
{
    PackageT file = PackageT::read(Bytes(english.begin(), english.end()));
    PackageT texts = PackageT::read(*file.find(2));
    for (auto& [id, text] : texts.items) {
        // The shell's own texts (the input methods' key labels among them) stay.
        if (id < 100 || text.size() < 4) {
            continue;
        }
        const std::size_t units = text.size() / 2 - 1;
        for (std::size_t n = 0; n < units / 2; ++n) {
            std::swap(text[2 * n], text[2 * (units - 1 - n)]);
            std::swap(text[2 * n + 1], text[2 * (units - 1 - n) + 1]);
        }
    }
    *file.find(2) = texts.write();
    PackageT information = PackageT::read(*file.find(4));
    *information.find(1) = Bytes{'A', 'r', 'a', 'b', 'i', 'c'};
    *file.find(4) = information.write();
    const Bytes bytes = file.write();
    return bytes;
}

// The keys from the quick screen to the settings dialog: the FNC menu's line 13 (0 and 4 pick lines 10 to 18).
const std::string kSettingsDialogKeys = "key fnc\nwait-dialog 4000 5000\nkey 0\nkey 4\nwait-dialog 1250 5000\n";


TEST(SettingsSession, EveryPageOfTheSettingsMenuAndTheSettingsDialogKeepTheirChanges)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("settings_") + name); };
    // Settings menu (line 3 of the main menu): units (angle unit and
    // resolution changed, saved), survey, start-up (page 2, saved), keys and
    // other settings (contrast up, saved).
    RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n"
                                         "key menu\n"
                                         "wait-dialog 800 5000\n"
                                         "key 3\n"
                                         "wait-dialog 22006 5000\n"
                                         "key f1\n"
                                         "wait-dialog 22420 5000\n"
                                         "key right\n"
                                         "key down\n"
                                         "key right\n" +
                                             screen("units_page") +
                                             "key f2\n"
                                             "wait-dialog 22006 5000\n"
                                             "key f2\n"
                                             "wait-dialog 22030 5000\n" +
                                             screen("survey_page") +
                                             "key esc\n"
                                             "wait-dialog 22006 5000\n"
                                             "key f4\n"
                                             "key f1\n"
                                             "wait-dialog 22070 5000\n"
                                             "key right\n" +
                                             screen("startup_page") +
                                             "key f1\n"
                                             "wait-dialog 22006 5000\n"
                                             "key f4\n"
                                             "key f3\n"
                                             "wait-dialog 22050 5000\n"
                                             "key down\n"
                                             "key right\n" +
                                             screen("other_page") +
                                             "key f2\n"
                                             "wait-dialog 22006 5000\n"
                                             "key f4\n"
                                             "key f2\n"
                                             "wait-dialog 25100 5000\n" +
                                             screen("shortcut_page") +
                                             "key esc\n"
                                             "wait-dialog 800 5000\n"
                                             // The settings dialog saved once: a fresh
                                             // instrument's user keys (none) become
                                             // functions the dialog offers.
                                             "key esc\n"
                                             "wait-dialog 2700 5000\n" +
                                             kSettingsDialogKeys +
                                             "key f3\n"
                                             "wait-dialog 2700 5000\n"
                                             "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_units_page", "settings_survey_page", "settings_startup_page",
                            "settings_other_page", "settings_shortcut_page"});

    // After a restart the settings dialog (FNC menu, line 13) shows what was
    // saved; the contrast changed once more is put back by ESC and YES, and
    // with nothing changed ESC leaves without asking.
    result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + kSettingsDialogKeys +
                                   screen("dialog_first") +
                                   "key f2\n" + screen("dialog_units") +
                                   "key f2\n"
                                   "key f2\n" +
                                   screen("dialog_keys") +
                                   "key f1\n"
                                   "key f1\n"
                                   "key f1\n"
                                   "key right\n"
                                   "key esc\n"
                                   "wait-dialog 1520 5000\n" +
                                   screen("dialog_question") +
                                   "key f1\n"
                                   "wait-dialog 2700 5000\n" +
                                   // ESC put the contrast back: the dialog as it first showed.
                                   kSettingsDialogKeys + screen("dialog_first") +
                                   "key esc\n"
                                   "wait-dialog 2700 5000\n"
                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_dialog_first", "settings_dialog_units", "settings_dialog_keys",
                            "settings_dialog_question"});
}

TEST(SettingsSession, TheLanguageIsChosenAtStartUpAndItsTextsShow)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("settings_") + name); };
    // The first run makes the root; the test language is then installed beside English.
    RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const fs::path system = folder.path() / "root" / "Internal Memory" / "System";
    const Bytes arabic = backwardsLanguage(readFile(system / "english.lay"));
    writeFile(system / "arabic.lay", std::string(arabic.begin(), arabic.end()));

    // The language choice at start-up is switched on in the settings dialog (its last page).
    result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + kSettingsDialogKeys +
                               "key f1\n"
                               "key down 2\n"
                               "key right\n" +
                                   screen("language_fields") +
                                   "key f3\n"
                                   "wait-dialog 2700 10000\n"
                                   "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_language_fields"});

    // The next start asks; the cursor stands on English, up to Arabic, ENT takes it.
    result = runScript(folder, "wait-dialog 680 20000\n" + screen("language_choice") +
                                   "key up\n" + screen("language_up") +
                                   "key enter\n"
                                   "wait-dialog 2300 10000\nkey f2\nwait-dialog 2700 5000\n" +
                                   screen("in_arabic") +
                                   "key menu\n"
                                   "wait-dialog 800 5000\n" +
                                   screen("menu_in_arabic") + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_language_choice", "settings_language_up", "settings_in_arabic",
                            "settings_menu_in_arabic"});

    // ESC keeps the language in force.
    result = runScript(folder, "wait-dialog 680 20000\n"
                               "key down\n"
                               "key esc\n"
                               "wait-dialog 2300 10000\nkey f2\nwait-dialog 2700 5000\n" +
                                   screen("in_arabic") + "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
}

TEST(SettingsSession, AKeySequenceIsRecordedAndPlaysBackAfterARestart)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("settings_") + name); };
    // Tools menu, the key-sequence button (right of the first), on, record:
    // FNC and its laser key, then ESC ends the recording.
    RunResult result = runScript(folder, "wait-dialog 2300 20000\nkey f2\nwait-dialog 2700 5000\n" + kToolsMenuKeys +
                                             "key right\n"
                                         "key enter\n"
                                         "wait-dialog 1600 5000\n"
                                         "key right\n" +
                                             screen("key_sequence") +
                                             "key f1\n"
                                             "wait-dialog 1670 5000\n"
                                             "key f1\n"
                                             "wait-dialog 2700 5000\n"
                                             "key fnc\n"
                                             "wait-dialog 4000 5000\n"
                                             "key f2\n"
                                             "wait-dialog 5940 5000\n"
                                             "wait-dialog 2700 5000\n"
                                             "key esc\n"
                                             "wait-dialog 6555 5000\n"
                                             "wait-dialog 2700 5000\n"
                                             "quit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_key_sequence"});

    // At the next start the sequence plays by itself: FNC, then the laser key's notice.
    result = runScript(folder, "wait-dialog 2300 30000\nkey f2\nwait-dialog 5940 30000\n" + screen("played") + "wait-dialog 2700 5000\nquit\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"settings_played"});
}

} // namespace
