/*
 * Exercises how language files on the instrument are listed, chosen, loaded, deleted and asked
 * about. Tests write files built by makeLanguageFile below a temporary root, then work through the
 * LanguageManagerC singleton. The manager takes the remembered file name from CTeskInterface and
 * puts a loaded language into the LanguageResourcesC singleton. Since that state outlives a test,
 * the fixture resets the remembered name before each one, then destroys the manager and empties
 * the resources afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/FakeTeskServices.h"
#include "shell/ShellTestSupport.h"
#include "services/CTeskInterface.h"
#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace shelltest;

namespace {
const std::wstring kFolder = L"\\Internal Memory\\System";

class LanguageManager : public ::testing::Test {
protected:
    void SetUp() override { remember(""); }
    // Runs before root_ is destroyed, so the manager goes while the folder it scanned still
    // exists. Without the reset, the next test would get this test's manager and language list.
    void TearDown() override
    {
        LanguageManagerC::destroyInstance();
        LanguageResourcesC::getInstance().load(nullptr, 0);
        remember("Qz_Lang_ZH.lay");
    }

    // Stores a bare file name, without folder, as the language to take at the next start. The
    // buffer is zero-filled and at most 260 characters are copied, because strncpy adds no
    // terminator when it cuts a longer name.
    static void remember(const char* fileName)
    {
        char name[261] = {};
        std::strncpy(name, fileName, sizeof name - 1);
        CTeskInterface::GetInstance()->SetSystemLanguage(name);
    }
    // A failed ASSERT_TRUE leaves only this helper: the failure is recorded, but the calling test
    // goes on.
    static void install(const std::wstring& name, const LanguageParts& parts, const std::wstring& folder = kFolder)
    {
        ASSERT_TRUE(writeInstrumentFile(platform::joinPath(folder, name), makeLanguageFile(parts)));
    }
    // Passes false, so the result may come from an earlier scan. A test that adds files after the
    // manager has scanned passes true itself or calls scanLanguages first.
    static std::vector<LanguageDescC> list()
    {
        std::vector<LanguageDescC> languages;
        LanguageManagerC::getInstance()->getLanguageList(languages, false);
        return languages;
    }
    // Gives what follows the last backslash: "\Internal Memory\System\b.lay" becomes "b.lay". A
    // name without a backslash comes back whole.
    static std::string fileNameOf(const LanguageDescC& language)
    {
        const char* separator = std::strrchr(language.fileName, '\\');
        return separator ? separator + 1 : language.fileName;
    }

    TemporaryRoot root_;
};
} // namespace

TEST_F(LanguageManager, ListsLanguagesByNameNotByFileName)
{
    // The names sort the opposite way to the file names, so a list ordered by file would fail. The
    // ids follow the sorted position, not the order in which files are found.
    install(L"a.lay", {.name = "English"});
    install(L"b.lay", {.name = "Deutsch"});
    const auto languages = list();
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_STREQ(languages[0].name, "Deutsch");
    EXPECT_EQ(languages[0].id, 0);
    EXPECT_STREQ(languages[0].fileName, "\\Internal Memory\\System\\b.lay");
    EXPECT_STREQ(languages[1].name, "English");
    EXPECT_EQ(languages[1].id, 1);
    EXPECT_TRUE(LanguageManagerC::getInstance()->hasSeveralLanguages());
}

TEST_F(LanguageManager, InsertsANewLanguageBeforeOneOfTheSameName)
{
    install(L"a.lay", {.name = "Same"});
    install(L"b.lay", {.name = "Same"});
    const auto languages = list();
    ASSERT_EQ(languages.size(), 2u);
    // With a.lay met first, b.lay is put in front of its equal, so the later file leads.
    EXPECT_EQ(fileNameOf(languages[0]), "b.lay");
}

TEST_F(LanguageManager, ChoosesRememberedFileElseEnglishElseTheFirst)
{
    // In the first case the remembered c.lay wins although English is present. In the second x.lay
    // is not installed, so English is taken, whatever the case of its letters. The third has no
    // English; sorted by name, Francais comes before Zulu, which makes b.lay the first.
    struct Case {
        const char* remembered;
        std::vector<std::pair<std::wstring, std::string>> files;
        const char* chosen;
    } const cases[] = {
        {"c.lay", {{L"a.lay", "Deutsch"}, {L"b.lay", "ENGLISH"}, {L"c.lay", "Zulu"}}, "c.lay"},
        {"x.lay", {{L"a.lay", "Deutsch"}, {L"b.lay", "ENGLISH"}}, "b.lay"},
        {"", {{L"a.lay", "Zulu"}, {L"b.lay", "Francais"}}, "b.lay"},
    };
    for (const Case& c : cases) {
        // Each case needs its own root and, at the end of the round, a destroyed manager;
        // otherwise files or the list of one case would reach the next.
        TemporaryRoot root;
        remember(c.remembered);
        for (const auto& [file, name] : c.files) {
            install(file, {.name = name});
        }
        LanguageDescC target;
        EXPECT_TRUE(LanguageManagerC::getInstance()->getTargetLanguage(target)) << c.remembered;
        EXPECT_EQ(fileNameOf(target), c.chosen) << c.remembered;
        LanguageManagerC::destroyInstance();
    }
}

TEST_F(LanguageManager, LoadingRemembersTheFileAndAttachesItsResources)
{
    install(L"en.lay", {.name = "English", .texts = {{5, utf16Item(u"Hi")}}});
    ASSERT_TRUE(LanguageManagerC::getInstance()->loadTargetLanguage());
    char remembered[261] = {};
    ASSERT_EQ(CTeskInterface::GetInstance()->GetSystemLanguage(remembered), 0);
    // Only the file name is stored, not the full path that a LanguageDescC carries.
    EXPECT_STREQ(remembered, "en.lay");
    EXPECT_TRUE(LanguageResourcesC::getInstance().isValid());
    EXPECT_NE(LanguageResourcesC::getInstance().getText(5), nullptr);
    EXPECT_TRUE(LanguageManagerC::getInstance()->isProtected(0));
}

TEST_F(LanguageManager, FallbackFolderServesWhenTheLanguageFolderIsEmpty)
{
    install(L"spare.lay", {.name = "Spare"}, L"\\Application Data");
    const auto languages = list();
    ASSERT_EQ(languages.size(), 1u);
    // An entry from the fallback folder carries flag 1. It is also protected, although this test
    // has loaded no language.
    EXPECT_EQ(languages[0].flag, 1);
    EXPECT_EQ(languages[0].id, 0);
    EXPECT_TRUE(LanguageManagerC::getInstance()->isProtected(0));
}

TEST_F(LanguageManager, DeletingBelowTheCurrentLanguageShiftsItsId)
{
    install(L"a.lay", {.name = "A"});
    install(L"b.lay", {.name = "B"});
    install(L"c.lay", {.name = "C"});
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    // C stands at position 2. Once A is deleted, only positions 0 and 1 remain, so the current id
    // must drop to 1 or it would point past the end of the list.
    LanguageDescC third = list()[2];
    manager->setCurrentLanguage(third);
    EXPECT_FALSE(manager->isProtected(0));
    ASSERT_TRUE(manager->deleteLanguage(0, true));
    EXPECT_EQ(manager->getCurrentLanguage().id, 1);
    EXPECT_FALSE(platform::FileSystem::exists(L"\\Internal Memory\\System\\a.lay"));
    EXPECT_EQ(list().size(), 2u);
}

TEST_F(LanguageManager, WithoutAnyLanguageNothingLoads)
{
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    LanguageDescC target;
    EXPECT_FALSE(manager->getTargetLanguage(target));
    EXPECT_EQ(target.id, 0);
    EXPECT_STREQ(target.fileName, "");
    // A repeated call on the same manager answers true with still no file present, so true alone
    // does not prove that a language exists. loadTargetLanguage is the call that reports the
    // failure.
    EXPECT_TRUE(manager->getTargetLanguage(target));
    EXPECT_FALSE(manager->loadTargetLanguage());
    EXPECT_FALSE(LanguageResourcesC::getInstance().isValid());
}

TEST_F(LanguageManager, AFileThatIsNotAWholeLanguageIsListedButNeverTaken)
{
    const Bytes whole = makeLanguageFile({.name = "Deutsch", .texts = {{5, utf16Item(u"Hallo")}}});
    install(L"en.lay", {.name = "English", .texts = {{5, utf16Item(u"Hi")}}});
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    ASSERT_TRUE(manager->loadTargetLanguage());
    // Text 5 of the language loaded, as its big-endian units.
    const auto text5 = [] {
        const auto* units = static_cast<const char*>(LanguageResourcesC::getInstance().getText(5));
        // Reads two UTF-16 units without asking for the length, so text 5 must have at least two
        // characters, as "Hi" and "Hallo" do.
        return units != nullptr ? std::string(units, 4) : std::string();
    };
    // The length 4 has to be given: the literal starts with a null byte and would otherwise make
    // an empty string.
    ASSERT_EQ(text5(), std::string("\0H\0i", 4));
    ASSERT_TRUE(writeInstrumentFile(kFolder + L"\\cut.lay", Bytes(whole.begin(), whole.begin() + 64)));
    ASSERT_TRUE(writeInstrumentFile(kFolder + L"\\half.lay", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2))));
    ASSERT_TRUE(writeInstrumentFile(kFolder + L"\\junk.lay", text("PCKG but nothing else")));
    std::vector<LanguageDescC> languages;
    // The three damaged files were written after the manager had loaded, hence true here. All of
    // them are listed; only the attempt to use them fails.
    manager->getLanguageList(languages, true);
    ASSERT_EQ(languages.size(), 4u);
    for (const LanguageDescC& language : languages) {
        if (fileNameOf(language) == "en.lay") {
            continue;
        }
        // A refused change must leave three things as they were: the current language, the
        // attached resources and the remembered name.
        EXPECT_FALSE(manager->setCurrentLanguage(language)) << fileNameOf(language);
        EXPECT_EQ(fileNameOf(manager->getCurrentLanguage()), "en.lay");
        EXPECT_EQ(text5(), std::string("\0H\0i", 4)) << "the language in use changed";
        char remembered[261] = {};
        ASSERT_EQ(CTeskInterface::GetInstance()->GetSystemLanguage(remembered), 0);
        EXPECT_STREQ(remembered, "en.lay");
    }
    // The next start takes the language in use before.
    LanguageManagerC::destroyInstance();
    LanguageResourcesC::getInstance().load(nullptr, 0);
    ASSERT_TRUE(LanguageManagerC::getInstance()->loadTargetLanguage());
    EXPECT_STREQ(LanguageManagerC::getInstance()->getCurrentLanguage().name, "English");

    // Remembered while whole and cut since: nothing is loaded, nothing else remembered.
    remember("half.lay");
    LanguageManagerC::destroyInstance();
    LanguageResourcesC::getInstance().load(nullptr, 0);
    // en.lay is still there and whole, yet it does not step in. English replaces a remembered file
    // that is absent, not one that is found but cannot be loaded.
    EXPECT_FALSE(LanguageManagerC::getInstance()->loadTargetLanguage());
    EXPECT_FALSE(LanguageResourcesC::getInstance().isValid());
}

TEST_F(LanguageManager, VersionsMustFillTheirItemExactly)
{
    // Four numbers must use up the whole item: three are too few, a trailing x is left over, and a
    // leading dot leaves the first number empty. The value 400 shows that a part may exceed one
    // byte.
    struct Case {
        const char* firmware;
        bool accepted;
        unsigned short numbers[4];
    } const cases[] = {
        {"1.2.3", false, {}},
        {"1.2.3.4", true, {1, 2, 3, 4}},
        {"1.2.3.4x", false, {}},
        {"10.20.30.400", true, {10, 20, 30, 400}},
        {".1.2.3", false, {}},
    };
    for (const Case& c : cases) {
        install(L"v.lay", {.firmware = c.firmware, .version = "2.07"});
        unsigned short a = 9, b = 9, cc = 9, d = 9, x = 0, y = 0;
        EXPECT_EQ(readLanguageFileInfo("\\Internal Memory\\System\\v.lay", nullptr, &a, &b, &cc, &d, nullptr, nullptr),
                  c.accepted)
            << c.firmware;
        if (c.accepted) {
            EXPECT_EQ(a, c.numbers[0]);
            EXPECT_EQ(b, c.numbers[1]);
            EXPECT_EQ(cc, c.numbers[2]);
            EXPECT_EQ(d, c.numbers[3]);
        }
        // Null pointers leave out the firmware numbers, so even a malformed firmware item does not
        // make this call fail. "2.07" is read as 2 and 7.
        EXPECT_TRUE(readLanguageFileInfo("\\Internal Memory\\System\\v.lay", nullptr, nullptr, nullptr, nullptr,
                                         nullptr, &x, &y));
        EXPECT_EQ(x, 2);
        EXPECT_EQ(y, 7);
    }
}

TEST_F(LanguageManager, RightToLeftLanguagesAreArabicAndFarsi)
{
    install(L"fa.lay", {.name = "FARSI"});
    install(L"he.lay", {.name = "Hebrew"});
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    // Sorted by name, FARSI is entry 0 and Hebrew entry 1. The capitals show that letter case does
    // not matter.
    ASSERT_TRUE(manager->setCurrentLanguage(list()[0]));
    EXPECT_TRUE(manager->isRightToLeft());
    ASSERT_TRUE(manager->setCurrentLanguage(list()[1]));
    EXPECT_FALSE(manager->isRightToLeft());
}

TEST_F(LanguageManager, ChoiceIsNeededOnlyWhenSwitchedOnAndThereIsAChoice)
{
    FakeTeskServices services;
    install(L"a.lay", {.name = "English"});
    list();
    // Unreadable setting: off.
    EXPECT_FALSE(LanguageManagerC::getInstance()->isLanguageChoiceNeeded());
    LanguageManagerC::getInstance()->setLanguageChoice(true);
    EXPECT_EQ(services.statuses[302], 1);
    EXPECT_FALSE(LanguageManagerC::getInstance()->isLanguageChoiceNeeded()); // one language only

    install(L"b.lay", {.name = "Deutsch"});
    // b.lay was written after the first scan, so the manager still counts one language until it
    // scans again.
    LanguageManagerC::getInstance()->scanLanguages();
    EXPECT_TRUE(LanguageManagerC::getInstance()->isLanguageChoiceNeeded());
    LanguageManagerC::getInstance()->setLanguageChoice(false);
    EXPECT_EQ(services.statuses[302], 0);
    EXPECT_FALSE(LanguageManagerC::getInstance()->isLanguageChoiceNeeded());
}
