// The data manager's family of boxes for itself, job entry and the transfer
// dialogs, one row each: ids, soft keys and what each answers, the text its
// field shows for the opener's value, the beep, the auto-close period on the
// manual clock, and its layout and texts in the English package.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "DataManagerTestSupport.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamTransferBoxes.h"
#include "datamgr/JseBoxes.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace datamgrtest;

namespace {

using BoxMakerT = std::function<std::unique_ptr<SurveyMsgBoxC>()>;

// One row describes one box completely, and the test below runs through the rows, so a new box
// needs a row and no code.
struct FamilyCase {
    const char* name;
    // Builds a new box on every call. A box sounds its alarm while it is built and is run to its
    // end once, so the tests make one for each key they try.
    BoxMakerT make;
    std::int16_t box;
    std::int16_t bar;
    // The keys in their order on the bar, each with the result it answers.
    std::vector<std::pair<std::uint16_t, std::int32_t>> keys;
    // The box's (first) text field for the opener's value; empty where it has none.
    UIStringC field;
    bool alarm;
    // In milliseconds; 0 means that the box does not close by itself, and the timer part of the
    // test is skipped.
    std::uint32_t autoCloseMs;
};

// For boxes whose constructor needs no arguments. The others have a lambda in their row that
// passes the opener's values.
template <class Box>
BoxMakerT maker()
{
    return [] { return std::make_unique<Box>(); };
}

const std::vector<FamilyCase>& familyCases()
{
    // Built at the first call, inside a test, and not at program start, because some rows make
    // their text from a text id. The keys are listed as they stand on the bar, which need not be
    // in order of id: the save-backup box has 14913 first. Where a row has a key answering 0, that
    // is the same answer ESC gives.
    static const std::vector<FamilyCase> cases = {
        {"DamXExtensionDlgC", [] { return std::make_unique<DamXExtensionDlgC>("CFG"); }, 14850, 14852,
         {{14853, 1}}, "CFG", true, 0},
        {"DamXConsistDlgC", [] { return std::make_unique<DamXConsistDlgC>("A.GSI", "GSI"); }, 14860, 14863,
         {{14864, 1}}, "A.GSI", true, 0},
        {"DamFixJobExistDlgC", maker<DamFixJobExistDlgC>(), 14870, 14871, {{14872, 1}, {14873, 0}}, "", true, 0},
        {"DamRoadJobInvalidDlgC", maker<DamRoadJobInvalidDlgC>(), 14875, 14876, {{14877, 1}}, "", true, 0},
        {"DamRoadJobExistDlgC", maker<DamRoadJobExistDlgC>(), 14880, 14881, {{14882, 1}, {14883, 0}}, "", true, 0},
        {"DamFormatExistDlgC", maker<DamFormatExistDlgC>(), 14885, 14886, {{14887, 1}, {14888, 0}}, "", true, 0},
        {"DamUploadCRFDlgC", maker<DamUploadCRFDlgC>(), 14890, 14891, {{14892, 1}, {14893, 0}}, "", false, 0},
        {"DamUploadCFGDlgC", maker<DamUploadCFGDlgC>(), 14895, 14896, {{14897, 1}, {14898, 0}}, "", false, 0},
        {"DamFileExistDlgC", maker<DamFileExistDlgC>(), 14905, 14906, {{14907, 1}, {14908, 0}}, "", true, 0},
        {"DamSaveBackupDlgC", maker<DamSaveBackupDlgC>(), 14910, 14911, {{14913, 1}, {14912, 0}}, "", false, 0},
        {"DamBackupExistDlgC", maker<DamBackupExistDlgC>(), 14915, 14916, {{14917, 1}, {14918, 0}}, "", true, 0},
        {"DamFileInFolderDlgC", [] { return std::make_unique<DamFileInFolderDlgC>("J1.GSI"); }, 14920, 14922,
         {{14923, 1}, {14924, 2}, {14925, 3}, {14926, 0}}, "J1.GSI", true, 0},
        {"DamTransferFailDlgC", [] { return std::make_unique<DamTransferFailDlgC>(2); }, 14930, 14932,
         {{14933, 1}}, UIStringC(14932), true, 0},
        {"DamTransferDoneDlgC", [] { return std::make_unique<DamTransferDoneDlgC>("J1.GSI", 12); }, 14935, 14938,
         {{14939, 1}, {14940, 0}}, "J1.GSI", false, 0},
        {"DamItemXExistDlgC", [] { return std::make_unique<DamItemXExistDlgC>(15051); }, 15050, 15052,
         {{15053, 1}}, UIStringC(15051), true, 0},
        {"DamASIWrongDataDlgC", maker<DamASIWrongDataDlgC>(), 15390, 15391, {{15392, 1}}, "", true, 0},
        {"DamPointIdExistDlgC", [] { return std::make_unique<DamPointIdExistDlgC>("P100"); }, 15250, 15251,
         {{15252, 2}, {15253, 3}, {15254, 4}, {15255, 5}, {15256, 6}, {15257, 7}}, "P100", true, 0},
        {"DamDelMoreDataDlg", maker<DamDelMoreDataDlg>(), 7040, 7041, {{7042, 1}, {7043, 0}}, "", false, 0},
        {"DamDataNotChangedDlgC", maker<DamDataNotChangedDlgC>(), 7045, kNone, {}, "", false, 800},
        {"DamDataSavedDlgC", maker<DamDataSavedDlgC>(), 7050, kNone, {}, "", false, 1600},
        {"DamNoDataFoundDlgC", maker<DamNoDataFoundDlgC>(), 7070, 7071, {{7072, 1}}, "", false, 800},
        {"JseMemFullDlgC", maker<JseMemFullDlgC>(), 2960, 2961, {{2962, 1}}, "", true, 0},
        {"JseJobExistDlgC", maker<JseJobExistDlgC>(), 2950, 2951, {{2952, 1}}, "", true, 0},
        {"JseInvJobNameDlgC", maker<JseInvJobNameDlgC>(), 2970, 2971, {{2972, 1}}, "", true, 0},
    };
    return cases;
}

class DataManagerBoxFamily : public DataManagerTest {
protected:
    static bool hasLayout(std::int16_t id)
    {
        void* data = nullptr;
        unsigned long length = 0;
        return LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length) == 1;
    }

    // The box run by its own loop over the queued keys.
    std::int32_t runModal(SurveyMsgBoxC& box, const std::vector<std::uint32_t>& keyCodes)
    {
        // The keys are queued before the box opens, because doModal() returns only when the box
        // has closed and nothing could be posted in between.
        for (std::uint32_t code : keyCodes) {
            EXPECT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(code, KeyEvtC::kNoCharacter)));
        }
        // The fixture's presenter records boxes instead of running them. It is taken out for this
        // one call, so that the box reads the queue itself, and put back for what follows.
        const SurveyBoxPresenterT recorder = setSurveyBoxPresenter(nullptr);
        const std::int32_t result = box.doModal();
        setSurveyBoxPresenter(recorder);
        // A key left over means that the box closed too early, and it would also be taken by the
        // next box.
        EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
        return result;
    }

    // The keys that press the key at the place: up to four keys share one
    // level; more take three a level, the fourth turning to the next.
    static std::vector<std::uint32_t> pressAt(std::size_t place, std::size_t keyCount)
    {
        static constexpr std::uint32_t kFunctionKeys[] = {kF1, kF2, kF3, kF4};
        // With up to four keys F4 is an ordinary key, here the one at place 3, and does not turn
        // the level.
        if (keyCount <= 4) {
            return {kFunctionKeys[place]};
        }
        // Place 4 of six keys gives 4 / 3 = 1 turn with F4 and then index 4 % 3 = 1, which is F2.
        // The round brackets matter: they ask for that many copies of F4, where braces would mean
        // a list of two values.
        std::vector<std::uint32_t> codes(place / 3, kF4);
        codes.push_back(kFunctionKeys[place % 3]);
        return codes;
    }
};

TEST_F(DataManagerBoxFamily, EachBoxHasItsIdsKeysResultsFieldBeepTimerAndTexts)
{
    for (const FamilyCase& c : familyCases()) {
        SCOPED_TRACE(c.name);
        {
            // Taken before the box is built, since the alarm belongs to the building and not to
            // the running.
            const int beeps = fake.alarmBeeps;
            auto box = c.make();
            EXPECT_EQ(fake.alarmBeeps - beeps, c.alarm ? 1 : 0) << "the alarm sounds once, when the box is built";
            EXPECT_EQ(box->getDialogId(), c.box);
            EXPECT_EQ(box->getBarId(), c.bar);
            EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs);
            EXPECT_EQ(box->getFieldText(), c.field);
            EXPECT_TRUE(hasLayout(c.box)) << "no layout";
            // A box may have no message under its own id if its field carries the text, but one of
            // the two has to be there.
            EXPECT_TRUE(!UIStringC(c.box).isEmpty() || !c.field.isEmpty()) << "neither message nor field";
            for (std::size_t place = 0; place < c.keys.size(); ++place) {
                EXPECT_TRUE(box->getSoftkeys().hasKey(static_cast<std::int16_t>(c.keys[place].first)));
                EXPECT_FALSE(UIStringC(c.keys[place].first).isEmpty()) << "no label for key " << c.keys[place].first;
            }
            EXPECT_EQ(runModal(*box, {kEsc}), 0) << "ESC";
        }
        for (std::size_t place = 0; place < c.keys.size(); ++place) {
            auto box = c.make();
            EXPECT_EQ(runModal(*box, pressAt(place, c.keys.size())), c.keys[place].second)
                << "key " << c.keys[place].first;
        }
        if (c.autoCloseMs != 0) {
            // Lets the timer run out once. No key is queued, so the timer alone can end the box,
            // and the emptied list afterwards shows that the box really used it. A box closed this
            // way answers 0, as with ESC.
            fake.timerExpiries.push_back(1);
            auto box = c.make();
            EXPECT_EQ(runModal(*box, {}), 0) << "the timer";
            EXPECT_TRUE(fake.timerExpiries.empty());
        }
    }
}

TEST_F(DataManagerBoxFamily, FieldsShowTheOpenersValueOrNothingWhenItDoesNotFit)
{
    // A value that is too long leaves the field empty and is not cut short, as half a name could
    // be taken for another file or point. A point id of 16 characters still fits and one of 17
    // does not.
    const std::string longName(57, 'N');
    const char* const seventeen = "P2345678901234567";
    struct FieldCase {
        const char* what;
        BoxMakerT make;
        UIStringC field;
    };
    // The failure code picks the text 14930 plus the code, so 3 gives 14933, and a code without a
    // text, such as 7, gives an empty field. A missing point id shows a single blank, which
    // differs from the empty text for one that is too long.
    const FieldCase cases[] = {
        {"a file name of 57 characters", [&] { return std::make_unique<DamFileInFolderDlgC>(longName.c_str()); }, ""},
        {"a transferred name of 57", [&] { return std::make_unique<DamTransferDoneDlgC>(longName.c_str(), 3); }, ""},
        {"no extension", [] { return std::make_unique<DamXExtensionDlgC>(nullptr); }, ""},
        {"failure code 0", [] { return std::make_unique<DamTransferFailDlgC>(0); }, UIStringC(14930)},
        {"failure code 3", [] { return std::make_unique<DamTransferFailDlgC>(3); }, UIStringC(14933)},
        {"failure code 7", [] { return std::make_unique<DamTransferFailDlgC>(7); }, ""},
        {"no point id", [] { return std::make_unique<DamPointIdExistDlgC>(nullptr); }, " "},
        {"a point id of 16", [] { return std::make_unique<DamPointIdExistDlgC>("P234567890123456"); },
         "P234567890123456"},
        {"a point id of 17", [&] { return std::make_unique<DamPointIdExistDlgC>(seventeen); }, ""},
    };
    for (const FieldCase& c : cases) {
        EXPECT_EQ(c.make()->getFieldText(), c.field) << c.what;
    }
    EXPECT_EQ(DamTransferDoneDlgC("J1", 0).getCountText(), UIStringC(14942)) << "no count: the transferred text alone";
    // The line is put together from the number, text 14941, a blank and text 14942. With a count
    // of 0 the first three fall away.
    EXPECT_EQ(DamTransferDoneDlgC("J1", 12).getCountText(), UIStringC("12 ") + UIStringC(14941) + " " + UIStringC(14942));
    // What the transfer passed over, on a line of its own that stays blank without it.
    EXPECT_EQ(DamTransferDoneDlgC("J1", 2, 1).getPassedOverText(), UIStringC("1 lines refused"));
    // The word after the number can be chosen by the opener; without a choice it speaks of refused
    // lines, as above. Here the count of transferred items is 0 and the line still appears.
    EXPECT_EQ(DamTransferDoneDlgC("J1", 0, 3, DamTransferDoneDlgC::kPointsLeftOutText).getPassedOverText(),
              UIStringC("3 points left out"));
    EXPECT_EQ(DamTransferDoneDlgC("J1", 2).getPassedOverText(), UIStringC(" "));
    EXPECT_EQ(DamXConsistDlgC("A.GSI", "GSI").getTypeText(), UIStringC("GSI"));
}

TEST_F(DataManagerBoxFamily, PointIdBoxShowsTheIdAndItsKeysOnTwoLevels)
{
    DamPointIdExistDlgC box("P100");
    // The box lives on this function's stack and the host has just its address, so it must be
    // popped before the function ends.
    ASSERT_TRUE(host->pushDialog(&box));
    expectPicture("PointIdExists.frame.txt");
    // Six keys do not fit on one level, so F4 turns to the second one and answers nothing; the box
    // stays open for the second picture.
    press(kF4);
    expectPicture("PointIdExistsMore.frame.txt");
    host->popDialog();
}

} // namespace
