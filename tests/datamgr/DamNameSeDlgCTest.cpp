// The name selection opened from the name list: its title by the list's kind,
// the pattern "*" at every opening, continue building the list anew with the
// typed pattern, and back or ESC returning to the dialog below the list.
#include "DataManagerTestSupport.h"
#include "datamgr/DamDMDlgC.h"
#include "datamgr/DamJobSelDlgC.h"
#include "datamgr/DamNameSeDlgC.h"

using namespace datamgrtest;

namespace {

class NameSelection : public DataManagerTest {
protected:
    // The name list pushed over the main dialog, then its find key.
    DamNameSeDlgC* openFromNameList()
    {
        application = callDataManager();
        auto* push = new DlgCmdC(0);
        push->setRequest(new DamJobSelDlgC(nullptr), DlgCmdC::Push);
        push->setApplication(application);
        push->execute();
        delete push;
        pressSoftKey(DamJobSelDlgC::kNameSearchKey);
        EXPECT_EQ(topId(), DamNameSeDlgC::kDialogId);
        return dialogAs<DamNameSeDlgC>();
    }

    DamApplC* application = nullptr;
};

TEST_F(NameSelection, TitleFollowsTheListKindAndThePatternStartsAsEverything)
{
    addJob("J1");
    struct Case {
        short kind;
        UIStringC title;
    };
    const Case cases[] = {{0, UIStringC(DamNameSeDlgC::kJobsTitleTextId)},
                          {3, UIStringC(DamNameSeDlgC::kJobsTitleTextId)},
                          {4, UIStringC()},
                          {5, UIStringC(DamNameSeDlgC::kFormatsTitleTextId)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        fake.statuses[306] = c.kind;
        DamNameSeDlgC* dialog = openFromNameList();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getTitle(), c.title);
        EXPECT_EQ(dialog->getPattern(), UIStringC("*"));
        if (c.kind == 0) {
            expectPicture("NameSelection.frame.txt");
        }
        press(kEsc);
        EXPECT_EQ(topId(), DamDMDlgC::kDialogId) << "back below the list";
        appsvctest::shutDownRoot();
        callHost();
    }
}

TEST_F(NameSelection, ContinueListsByTheTypedPatternAndTheNextOpeningStartsAgain)
{
    addJob("A1");
    addJob("B2");
    DamNameSeDlgC* dialog = openFromNameList();
    ASSERT_TRUE(top()->focusFieldById(DamNameSeDlgC::kPatternFieldId));
    pass(KeyEvtC(digitKey(2), static_cast<std::uint16_t>('2')));
    press(kEnter);
    EXPECT_EQ(dialog->getPattern(), UIStringC("2"));
    dialog->onOpened();
    EXPECT_EQ(dialog->getPattern(), UIStringC("*")) << "every opening";
    pass(KeyEvtC(digitKey(2), static_cast<std::uint16_t>('2')));
    press(kEnter);
    pressSoftKey(DamNameSeDlgC::kContinueKey);
    ASSERT_EQ(topId(), DamJobSelDlgC::kDialogId);
    pressSoftKey(DamJobSelDlgC::kNameSearchKey);
    pressSoftKey(DamNameSeDlgC::kBackKey);
    EXPECT_EQ(topId(), DamDMDlgC::kDialogId);
}

} // namespace
