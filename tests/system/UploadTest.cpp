// The upload program over a program on the scripted instrument, with upload
// files on the stick whose headers the loader double answers: the menu's
// boxes, the language list with its marks, pages and sort, the choice of the
// language to make current, and the writing order, failures and restart of
// the upload dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "datamgr/FileLocationC.h"
#include "instrument/SystemMessageBoxes.h"
#include "platform/FileSystem.h"
#include "system/FWULangDlgC.h"
#include "system/FWUUploadDlgC.h"
#include "system/FWUploadApplC.h"

namespace {

using namespace servicetest;

// The loader behind the facade: headers by path, the results of the writes, the paths written.
class UploadInstrument : public ServiceInstrument {
public:
    // Keyed by the full path with backslashes, exactly as the program passes it to the loader.
    std::map<std::string, upload_files::HeaderT> headers;
    std::map<std::string, short> uploadResults;
    std::vector<std::string> uploaded;
    int restarts = 0;
    std::vector<short> uploadIdleWrites;

    short getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical) override
    {
        const auto found = headers.find(path);
        if (found == headers.end()) {
            // A path without a header is answered with error 26, as for a file that cannot be
            // read. The caller's header is left untouched.
            return 26;
        }
        header = found->second.logical;
        if (physical != nullptr) {
            *physical = found->second.physical;
        }
        return 0;
    }
    short uploadFromFile(const char* path, CMN::DeviceType, bool) override
    {
        // The path is recorded before the result is looked up, so a failed write is listed too and
        // the vector shows the order of all attempts. Paths without a scripted result succeed with
        // 0.
        uploaded.emplace_back(path);
        const auto found = uploadResults.find(path);
        return found != uploadResults.end() ? found->second : 0;
    }
    short SignalRestart() override
    {
        ++restarts;
        return 0;
    }
    wchar_t* getRemovableMemoryPath() override
    {
        // Static because the caller gets a bare pointer that must stay valid after the return. The
        // name matches the folder created in the fixture's SetUp().
        static wchar_t path[] = L"\\Hard Disk";
        return path;
    }
    short setStatus(unsigned short id, short value) override
    {
        if (id == 108) {
            uploadIdleWrites.push_back(value);
        }
        return ServiceInstrument::setStatus(id, value);
    }
};

// Builds a header as the loader would return it. physicalCount follows the number of objects; a
// test that needs a contradiction changes it afterwards.
upload_files::HeaderT header(std::uint16_t type, std::uint16_t major, std::uint16_t minor, std::uint16_t third,
                             std::uint16_t fourth, const std::vector<std::pair<std::uint16_t, std::string>>& objects)
{
    upload_files::HeaderT made;
    made.logical.header.objectType = type;
    made.logical.header.majorVersion = major;
    made.logical.header.minorVersion = minor;
    // The third and fourth version numbers share one 32-bit word, the third in the upper half: 1
    // and 412 give 65536 + 412 = 65948. The cast comes first so that the shift is done unsigned.
    made.logical.header.buildWord = (static_cast<std::uint32_t>(third) << 16) | fourth;
    made.logical.physicalCount = static_cast<std::uint16_t>(objects.size());
    for (const auto& [objectType, name] : objects) {
        LDR::CommonPhyHdrT object{};
        object.objectType = objectType;
        std::snprintf(object.name, sizeof object.name, "%s", name.c_str());
        made.physical.push_back(object);
    }
    return made;
}

upload_files::HeaderT language(const std::string& name, std::uint16_t minor = 7)
{
    return header(375, 3, minor, 1, 412, {{618, name}});
}

class Upload : public SystemTest<UploadInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.properties = {0, 2};
        for (const auto& [id, value] : std::map<unsigned short, short>{{40, 0}, {41, 0}, {90, 10}, {108, 1}}) {
            fake.statuses[id] = value;
        }
        // An ofstream creates no folders, so put() would write nothing without this one.
        std::filesystem::create_directories(platform::FileSystem::root() / "Hard Disk" / "System");
        callHost();
    }
    void TearDown() override
    {
        SystemTest::TearDown();
        // The location is shared static state holding the path and chosen name. It is dropped
        // after the root has shut down, so the next test does not start with a firmware already
        // chosen.
        FileLocationC::destroyInstance(FWUploadApplC::kOwner);
    }
    // A file of the stick's System folder with the header the loader answers for it.
    void put(const std::string& name, const upload_files::HeaderT& made)
    {
        // Both halves are needed: the file so that the folder search finds it, the header so that
        // the loader accepts it. The temporary stream closes at the end of the statement, so the
        // file is complete at once.
        std::ofstream(platform::FileSystem::root() / "Hard Disk" / "System" / name) << "upload";
        fake.headers["\\Hard Disk\\System\\" + name] = made;
    }
    std::string path(const std::string& name) { return "\\Hard Disk\\System\\" + name; }
    // The kind is static and is set before the program is built. Tests that push a dialog
    // themselves start at the menu and change the kind afterwards.
    FWUploadApplC* startProgram(std::uint32_t kind = 0)
    {
        FWUploadApplC::setKind(kind);
        auto* program = new FWUploadApplC();
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }
    // A list entry without any file on the stick, for dialogs pushed directly. The upload double
    // answers by path alone, so the file need not exist.
    FWUFileEntryT entry(const std::string& name, bool marked)
    {
        FWUFileEntryT made;
        std::swprintf(made.name, FWUFileEntryT::kTextSize, L"%s", name.c_str());
        std::swprintf(made.path, FWUFileEntryT::kTextSize, L"\\Hard Disk\\System\\%s.fw", name.c_str());
        made.marked = marked ? 1 : 0;
        return made;
    }
    // Sends the timer's event through the main loop pass, so the upload advances without real
    // waiting.
    void tick(const TimerC& timer) { pass(TimerEvtC(timer.getId())); }
};

std::string ascii(const UIStringC& text)
{
    char buffer[64] = {};
    text.toAscii(buffer, sizeof buffer);
    return buffer;
}

TEST_F(Upload, MenuShowsTheBoxOfWhatTheStickLacks)
{
    startProgram();
    ASSERT_EQ(topId(), FWUploadMainDlgC::kDialogId);
    expectPicture("upload_menu.txt");
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    pressSoftKey(FWUploadMainDlgC::kFirmwareKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{FWUXLanguageMbxC::kDialogId, FWUXFirmwareMbxC::kDialogId}))
        << "no upload file at all";

    boxes.shown.clear();
    put("de.fw", language("Deutsch", 6));
    // The object has the type of a language but the file does not (370 instead of 375), so it
    // counts neither as a language nor as firmware.
    put("odd.fw", header(370, 3, 7, 1, 412, {{618, "Odd"}}));
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    pressSoftKey(FWUploadMainDlgC::kFirmwareKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{FWUVersionXMbxC::kDialogId, FWUXFirmwareMbxC::kDialogId}))
        << "language files of another version only; a language object under another type never matches";
    EXPECT_EQ(topId(), FWUploadMainDlgC::kDialogId);

    boxes.shown.clear();
    fake.extMemFolderResult = 26;
    // The stick is reported missing. The first answer tries again and the second gives up, hence
    // the same box twice.
    boxes.answers = {1, 0};
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    EXPECT_EQ(boxes.shown, (std::vector<int>{USBXFoundDlgC::kDialogId, USBXFoundDlgC::kDialogId}))
        << "asked again until the user gives up";
}

TEST(UploadFiles, LanguageFilesAreListedOnlyWhenTheirHeaderFitsWhole)
{
    UploadInstrument fake;
    fake.headers["\\S\\de.fw"] = language("Deutsch");
    fake.headers["\\S\\en.fw"] = language("english");
    fake.headers["\\S\\old.fw"] = language("Francais", 6);
    // Each of the next files breaks one condition: two objects instead of one, a count of 2 with
    // only one object present, and a name that fills its field without a terminator. missing.fw
    // below has no header at all.
    fake.headers["\\S\\two.fw"] = header(375, 3, 7, 1, 412, {{618, "A"}, {618, "B"}});
    fake.headers["\\S\\count.fw"] = language("Dansk");
    fake.headers["\\S\\count.fw"].logical.physicalCount = 2;
    upload_files::HeaderT unended = language("Norsk");
    std::memset(unended.physical[0].name, 'x', sizeof unended.physical[0].name);
    fake.headers["\\S\\unended.fw"] = unended;
    // The path comes to 3 + 250 + 3 = 256 characters. The file must be left out, not listed with a
    // shortened path that would name another file.
    fake.headers["\\S\\" + std::string(250, 'l') + ".fw"] = language("Long");
    const std::vector<std::wstring> names = {L"de.fw",    L"en.fw",      L"old.fw",    L"two.fw",
                                             L"count.fw", L"unended.fw", L"missing.fw", std::wstring(250, L'l') + L".fw"};
    FWUFileListT list = upload_files::buildLanguageList({3, 7, 1, 412}, L"\\S", names);
    ASSERT_EQ(list.size(), 2u);
    upload_files::sortLanguageList(list);
    EXPECT_EQ(std::wstring(list[0].name), L"Deutsch");
    EXPECT_EQ(std::wstring(list[1].name), L"english");
    EXPECT_EQ(std::wstring(list[1].path), L"\\S\\en.fw");
    EXPECT_EQ(list[0].marked, 0);
}

TEST_F(Upload, TheFileManagerAsksForLanguagesOfTheChosenFirmwaresVersion)
{
    put("fw.fw", header(383, 3, 8, 0, 20, {{710, "wince"}}));
    put("de.fw", language("Deutsch", 8));
    // -1 says there is nothing to compare with, unlike 0, which says that no language fits. The
    // path and chosen name set next are what the search reads the firmware's header from.
    EXPECT_EQ(findLanguageFiles(false), -1) << "no firmware chosen";
    FWUploadApplC::location().setPath(L"\\Hard Disk\\System");
    FWUploadApplC::location().setChosenName(L"fw.fw");
    EXPECT_EQ(findLanguageFiles(false), 0) << "a language of another third and fourth number";
    put("de2.fw", header(375, 3, 8, 0, 20, {{618, "Deutsch"}}));
    EXPECT_EQ(findLanguageFiles(false), 1);
    EXPECT_EQ(findLanguageFiles(true), 0) << "none of the installed firmware's version";
}

// The two spellings of Alpha compare as equal, so they must stay in the order given. A comparison
// that respects case would put ALPHA first, since 'L' sorts before 'l'.
TEST(UploadFiles, NamesDifferingOnlyInCaseKeepTheirOrder)
{
    FWUFileListT list(3);
    std::swprintf(list[0].name, 8, L"beta");
    std::swprintf(list[1].name, 8, L"Alpha");
    std::swprintf(list[2].name, 8, L"ALPHA");
    upload_files::sortLanguageList(list);
    EXPECT_EQ(std::wstring(list[0].name), L"Alpha");
    EXPECT_EQ(std::wstring(list[1].name), L"ALPHA");
    EXPECT_EQ(std::wstring(list[2].name), L"beta");
}

TEST_F(Upload, LanguageListMarksPagesAndHidesTheContinueKey)
{
    const std::vector<std::string> names = {"Cesky", "Dansk", "Deutsch", "English", "Espanol",
                                            "Francais", "Italiano", "Nederlands"};
    for (const std::string& name : names) {
        put(name + ".fw", language(name));
    }
    // With this one there are nine entries, three more than a screen of six holds. Sorted by
    // language name it comes last, at index 8, whatever its file is called.
    put("long.fw", language("Portugues do Brasil e Portugal"));
    startProgram();
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    auto* list = dynamic_cast<FWULangDlgC*>(top());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getList().size(), 9u);
    EXPECT_FALSE(list->isContinueShown());
    expectPicture("upload_languages.txt");

    press(kRight);
    EXPECT_EQ(list->getList()[0].marked, 1);
    EXPECT_TRUE(list->isContinueShown());
    press(kLeft);
    EXPECT_FALSE(list->isContinueShown()) << "unmarking the last one hides it again";

    EXPECT_EQ(ascii(list->positionText()), "1/2");
    press(kPageDown);
    // The last screen starts at 9 - 6 = 3, so that it is full. The cursor keeps row 0 and lands on
    // index 3, not 6.
    EXPECT_EQ(list->getCursorIndex(), 3) << "the last screen of six, same row";
    EXPECT_EQ(ascii(list->positionText()), "2/2");
    EXPECT_EQ(ascii(list->nameText(5)).substr(0, 20), "do Brasil e Portugal") << "the last 20 characters of a long name";
    press(kPageDown);
    EXPECT_EQ(list->getCursorIndex(), 0) << "back to the first screen";
    EXPECT_EQ(ascii(list->positionText()), "1/2");

    // Seven steps down from index 0 reach index 7. The cursor stops at the bottom row 5 and the
    // list scrolls instead, so the top row shows index 7 - 5 = 2, Deutsch.
    for (int i = 0; i < 7; ++i) {
        press(kDown);
    }
    EXPECT_EQ(list->getCursorIndex(), 7);
    EXPECT_EQ(list->getCursorRow(), 5);
    EXPECT_EQ(ascii(list->nameText(0)), "Deutsch") << "scrolled by two";
    press(kEsc);
    EXPECT_EQ(topId(), FWUploadMainDlgC::kDialogId) << "a language upload pops back to the menu";
}

TEST_F(Upload, SixOrFewerEntriesLeaveThePageKeyWithoutEffectAndRowsEmpty)
{
    put("de.fw", language("Deutsch"));
    put("en.fw", language("English"));
    startProgram();
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    auto* list = dynamic_cast<FWULangDlgC*>(top());
    ASSERT_NE(list, nullptr);
    press(kPageDown);
    EXPECT_EQ(list->getCursorIndex(), 0);
    // A row past the end of the list gives a single blank, not an empty text.
    EXPECT_EQ(ascii(list->nameText(2)), " ");
    EXPECT_EQ(ascii(list->positionText()), "1/1");
}

TEST_F(Upload, LanguageUploadWritesTheMarkedFilesLastFirstAndRestarts)
{
    put("de.fw", language("Deutsch"));
    put("en.fw", language("English"));
    put("fr.fw", language("Francais"));
    startProgram();
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    // Marks the first and third of the sorted entries and leaves English out, so the upload must
    // skip an entry lying between two marked ones.
    press(kRight);
    press(kDown);
    press(kDown);
    press(kRight);
    boxes.answers = {1};
    pressSoftKey(FWULangDlgC::kContinueKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{DTXDiscDlgC::kDialogId});
    auto* upload = dynamic_cast<FWUUploadDlgC*>(top());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(fake.statuses[108], 0) << "busy while the dialog is open";
    expectPicture("upload_dialog.txt");
    tick(upload->getTimer());
    // One tick writes all marked files, from the end of the list to its start, so Francais goes
    // before Deutsch.
    EXPECT_EQ(fake.uploaded, (std::vector<std::string>{path("fr.fw"), path("de.fw")}));
    EXPECT_EQ(fake.restarts, 1);
    tick(upload->getTimer());
    EXPECT_EQ(fake.uploaded.size(), 2u) << "nothing is written twice";
    EXPECT_EQ(fake.restarts, 2) << "the restart is signalled again";
}

TEST_F(Upload, FirmwareWithThreeLanguagesGoesFirmwareFirstAndMakesTheChosenOneCurrent)
{
    FWUFileListT list = {entry("Deutsch", true), entry("English", false), entry("Francais", true),
                         entry("Italiano", true)};
    auto* program = startProgram(upload_kind::kMenu);
    ASSERT_NE(program, nullptr);
    // The program was started at its menu, and the kind is changed only now, so that the dialog
    // for the active language can be pushed without going through the file choice.
    FWUploadApplC::setKind(upload_kind::kFirmwareWithLanguages);
    FWUploadApplC::location().setPath(L"\\Hard Disk\\System");
    FWUploadApplC::location().setChosenName(L"fw.fw");
    auto* active = new FWUActiveLangDlgC(list);
    ASSERT_TRUE(program->pushDialog(active));
    EXPECT_EQ(ascii(active->candidateText()), "Deutsch");
    press(kLeft);
    EXPECT_EQ(ascii(active->candidateText()), "Italiano") << "wraps to the last marked";
    // The first step wraps from Italiano back to Deutsch; the second passes over the unmarked
    // English to Francais.
    press(kRight);
    press(kRight);
    EXPECT_EQ(ascii(active->candidateText()), "Francais") << "the unmarked one is passed over";
    boxes.answers = {1, 1};
    pressSoftKey(FWUActiveLangDlgC::kConfirmKey);
    auto* upload = dynamic_cast<FWUUploadDlgC*>(top());
    ASSERT_NE(upload, nullptr);
    // Writing runs backwards through the list, so the firmware has to be appended at the end to be
    // written first. Of the five entries four are written, since English is not marked.
    ASSERT_EQ(upload->getList().size(), 5u) << "the firmware entry appended";
    EXPECT_EQ(upload->getList()[2].active, 1);
    tick(upload->getTimer());
    ASSERT_EQ(fake.uploaded.size(), 4u);
    EXPECT_EQ(fake.uploaded[0], path("fw.fw"));
    EXPECT_EQ(fake.uploaded[1], path("Italiano.fw"));
    EXPECT_EQ(fake.uploaded[2], path("Francais.fw"));
    EXPECT_EQ(fake.uploaded[3], path("Deutsch.fw"));
    EXPECT_EQ(fake.restarts, 1);
}

TEST_F(Upload, AFailedOrRefusedFileEndsTheWritingWithItsBoxAndTheMenu)
{
    struct CaseT {
        short result;
        short stick;
        int box;
    };
    // A failed write shows the failure box for either result while the stick is present. With the
    // stick gone, result 13 shows the removal box instead.
    for (const CaseT& c : {CaseT{26, 0, FWUFailedMbxC::kDialogId}, CaseT{13, 0, FWUFailedMbxC::kDialogId},
                           CaseT{13, 26, USBRemovedDlgC::kDialogId}}) {
        fake.uploaded.clear();
        boxes.shown.clear();
        fake.uploadResults[path("Francais.fw")] = c.result;
        // The stick has to be present while the program starts and the dialog opens. It is taken
        // away only just before the tick, so the loss is met during the writing.
        fake.extMemFolderResult = 0;
        auto* program = startProgram(upload_kind::kMenu);
        FWUploadApplC::setKind(upload_kind::kLanguages);
        auto* upload = new FWUUploadDlgC({entry("Deutsch", true), entry("Francais", true)},
                                         FWUUploadDlgC::kLanguagesOnly);
        ASSERT_TRUE(program->pushDialog(upload));
        fake.extMemFolderResult = c.stick;
        tick(upload->getTimer());
        // Francais is last in the list and so tried first. Its failure ends the run: Deutsch is
        // never attempted and no restart is signalled.
        EXPECT_EQ(fake.uploaded, std::vector<std::string>{path("Francais.fw")}) << c.result;
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.result;
        EXPECT_EQ(fake.restarts, 0) << c.result;
        // The menu belongs to a newly started program, so the program and upload pointers of this
        // round must not be used from here on.
        EXPECT_EQ(topId(), FWUploadMainDlgC::kDialogId) << "a new program at its menu";
        EXPECT_EQ(fake.statuses[108], 1) << "idle once the dialog closed";
    }
}

TEST_F(Upload, PullingTheStickClosesEveryDialogAndShowsTheMenu)
{
    put("de.fw", language("Deutsch"));
    startProgram();
    pressSoftKey(FWUploadMainDlgC::kLanguageKey);
    ASSERT_EQ(topId(), FWULangDlgC::kDialogId);
    // The removal arrives as a system event, not as a key, and so reaches the program whichever
    // dialog is on top.
    pass(HarlEvtC(FWUploadApplC::kStickRemoved, 0));
    EXPECT_EQ(boxes.count(USBRemovedDlgC::kDialogId), 1);
    EXPECT_EQ(topId(), FWUploadMainDlgC::kDialogId);
    // One dialog left shows that the language list was closed and not merely covered by a second
    // menu. The kind is back at the menu as well, so the next choice starts afresh.
    EXPECT_EQ(root().topApplication()->dialogCount(), 1);
    EXPECT_EQ(FWUploadApplC::location().getFileKind(), upload_kind::kMenu);
}

} // namespace
