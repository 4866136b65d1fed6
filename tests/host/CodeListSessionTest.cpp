// The code list in the running station, reached from the main menu by keys
// through the data manager's code-list line: the empty list, the first code
// entered with its description and all eight attribute values over both pages
// (which makes the code list), the next code proposed and saved too, leaving
// with the proposal after the question, the codes stepped through and looked
// up exactly and by a typed wildcard (a code that is not stored shows the
// no-match box and then all codes),
// the shown code edited and written back, then deleted after its question;
// each screen as a picture, and the code-list database read back.
#include <string>
#include <vector>

#include "host/HostTestSupport.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"

namespace {

using namespace hosttest;

const std::string kToCodeList = std::string(kBootToQuickScreen) +
                                "key menu\n"
                                "wait-dialog 800 5000\n"
                                "key 2\n"
                                "wait-dialog 7880 5000\n"
                                "key 4\n"
                                "wait-dialog 7600 5000\n";

// The digits typed into the focused field and confirmed.
std::string typed(const std::string& text)
{
    std::string keys;
    for (const char c : text) {
        keys += std::string("key ") + c + "\n";
    }
    return keys + "key enter\n";
}

// "code description | value ... " of every stored code record, in stored order.
std::vector<std::string> storedCodes()
{
    FSItemIteratorC records;
    records.queryBuilder().setJobName(kFSCodeListJobName);
    records.queryBuilder().setContentType(FSStorageManagerC::kCodeLists);
    records.addItemType(FSCodelistC::kItemType);
    records.setWrapAround(false);
    std::vector<std::string> codes;
    for (bool on = records.first(false); on && records.getKey().isValid(); records.next()) {
        FSCodelistC code;
        if (code.load(records.getKey())) {
            std::string text = std::string(code.getCode()) + " " + code.getDescription() + " |";
            for (int i = 0; i < FSCodelistC::kAttributeCount; ++i) {
                text += std::string(" ") + code.getAttributeValue(i);
            }
            codes.push_back(text);
        }
        if (records.isLast()) {
            break;
        }
    }
    return codes;
}

TEST(CodeListSession, CodesEnteredBrowsedLookedUpEditedAndDeleted)
{
    TempFolder folder;
    const auto screen = [&](const char* name) { return awaitScreen(folder, std::string("codelist_") + name); };
    const std::string script =
        kToCodeList + screen("empty") +
        // NEW: code 10, its description and the eight values; the last three on the second page.
        // ENTER takes each confirmed field to the next.
        "key f1\nwait-dialog 7630 5000\n" + screen("new") + typed("10") + typed("25") + typed("1") + typed("2") +
        typed("3") + typed("4") + typed("5") + screen("new_filled") + "key f3\n" + typed("6") + typed("7") +
        typed("8") + screen("new_second_page") +
        // SAVE: the saved notice, then 11 proposed on the first page; saved as well, 12 proposed.
        "key f1\nwait-dialog 7050 5000\nwait-dialog 7630 5000\n" + screen("proposed") +
        "key f1\nwait-dialog 7050 5000\nwait-dialog 7630 5000\n" +
        // BACK with the proposal asks; YES leaves to the list, which shows the first code.
        "key f2\nwait-dialog 6520 5000\n" + screen("leave_question") + "key f1\nwait-dialog 7600 5000\n" +
        screen("list") +
        // Right on the code shows 11; then its exact search.
        "key down\nkey right\n" + screen("list_second") + "key up\n" + typed("11") + screen("found") +
        // The wildcard 1*, its "*" from the editor's soft keys: both codes, right steps to the second.
        "key up\nkey 1\nkey f1\nkey f1\n" + screen("wildcard_typed") + "key enter\n" + screen("wildcard") +
        "key right\n" + screen("wildcard_second") +
        // 5 is no code: the no-match box, then all codes.
        "key up\n" + typed("5") +
        "wait-dialog 7020 5000\nwait-dialog 7600 5000\n" + screen("all_again") +
        // EDIT the shown code 10: its first value becomes 9, written back in place.
        "key f2\nwait-dialog 7630 5000\n" + screen("edit") + "key down\nkey down\n" + typed("9") +
        "key f1\nwait-dialog 7050 5000\nwait-dialog 7600 5000\n" +
        // DEL after its question: 11 is left.
        "key f3\nwait-dialog 7075 5000\n" + screen("delete_question") +
        "key f1\nwait-dialog 7055 5000\nwait-dialog 7600 5000\n" + screen("after_delete") + "quit\n";
    const RunResult result = runScript(folder, script);
    ASSERT_EQ(result.status, 0) << result.errors;
    updatePictures(folder, {"codelist_empty", "codelist_new", "codelist_new_filled", "codelist_new_second_page",
                            "codelist_proposed", "codelist_leave_question", "codelist_list", "codelist_list_second",
                            "codelist_found", "codelist_wildcard_typed", "codelist_wildcard",
                            "codelist_wildcard_second", "codelist_all_again", "codelist_edit", "codelist_delete_question",
                            "codelist_after_delete"});

    platform::FileSystem::setRoot(folder.path() / "root");
    EXPECT_EQ(storedCodes(), std::vector<std::string>{"11 25 | 1 2 3 4 5 6 7 8"}) << "10 deleted; 11 saved as proposed";
    FSStorageManagerC::destroy();
}

} // namespace
