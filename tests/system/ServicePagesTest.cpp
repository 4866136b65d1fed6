// The service pages over a program on the scripted instrument: the
// information page's fields, timer and keys with the reset of all settings,
// the version pages and their paging, the clock and date pages with their
// undo, and the service-date page's store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceTestSupport.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "instrument/SystemMessageBoxes.h"
#include "system/MnuClockPages.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuInfoDlgC.h"
#include "system/MnuServDateDlgC.h"
#include "system/MnuToolsDlgC.h"
#include "system/MnuVersionPages.h"

namespace {

using namespace servicetest;

// Converts through a zero-filled buffer of 64 bytes, so a text to be compared has to fit in it
// together with its terminator.
std::string ascii(const UIStringC& text)
{
    char buffer[64] = {};
    text.toAscii(buffer, sizeof buffer);
    return buffer;
}

// The time is midnight and has no meaning here; pair it with sameDay(), which ignores the time.
DateTimeC day(int year, int month, int dayOfMonth) { return DateTimeC(year, month, dayOfMonth, 0, 0, 0); }

// Only the calendar day counts, so a running clock can be compared with a date made by day().
bool sameDay(const DateTimeC& a, const DateTimeC& b)
{
    return a.getYear() == b.getYear() && a.getMonth() == b.getMonth() && a.getDay() == b.getDay();
}

using ServicePages = ServiceTest;

// Runs the confirm command of the field through the page, as the field issues it.
template <class Page>
void confirmField(Page& page, AdgetC& field)
{
    // The command goes in by address and the page may exchange or clear it. Deleting the pointer
    // afterwards covers each outcome, as deleting null does nothing.
    CommandC* command = new UserCmdC(CommandC::User, 0);
    command->setTarget(&field);
    page.handleCommand(&command);
    delete command;
}

TEST_F(ServicePages, InformationPageShowsTheInstrumentAndRefreshesBatteryAndTemperature)
{
    // Status 90 is shown in tens of percent, so 7 gives 70%. Status 42 selects the temperature
    // unit: with 1, the 20 degrees of status 91 become 20 * 9 / 5 + 32 = 68 Fahrenheit.
    fake.statuses[90] = 7;
    fake.statuses[91] = 20;
    fake.statuses[42] = 1;
    auto* page = new MnuInfoDlgC();
    push(page);
    EXPECT_EQ(ascii(page->fieldText(951)), "TS-05");
    EXPECT_EQ(ascii(page->fieldText(952)), "1234567");
    EXPECT_EQ(ascii(page->fieldText(953)), "R500");
    EXPECT_EQ(ascii(page->fieldText(959)), "70%");
    // The literal is split because a hex escape takes every hex digit that follows. F is one, so
    // "\xB0F" would be read as a single, too large character; C has the same problem.
    EXPECT_EQ(ascii(page->fieldText(961)), "68 \xB0" "F");
    EXPECT_TRUE(sameDay(page->getServiceDate(), day(2027, 3, 14))) << "no stored date: one year from today";
    EXPECT_TRUE(page->getTimer().isRunning());
    expectPicture("info_page.txt");

    // New values alone do not change the page; they appear with the tick of its timer below.
    fake.statuses[90] = 3;
    fake.statuses[42] = 0;
    fake.setClock(2026, 3, 15, 0, 0, 1);
    tick(page->getTimer());
    EXPECT_EQ(ascii(page->fieldText(959)), "30%");
    EXPECT_EQ(ascii(page->fieldText(961)), "20 \xB0" "C");
    EXPECT_EQ(page->getNow().getDay(), 15);
    press(kDown);
    EXPECT_EQ(page->getDialogWidget()->getPageIndex(), 1) << "the arrows turn to date, time, battery and temperature";
    expectPicture("info_page_two.txt");

    // Status 322 takes precedence: when it is 1 no date is given at all. When it is 0 the stored
    // text is used.
    fake.statuses[322] = 1;
    EXPECT_FALSE(MnuInfoDlgC::nextServiceDate(page->getNow()).isValid()) << "reminder off: no date";
    fake.statuses[322] = 0;
    // The text is day, month and year without separators, so 01092028 is 1 September 2028 and not
    // 9 January.
    fake.sysTexts[950] = "01092028";
    EXPECT_TRUE(sameDay(MnuInfoDlgC::nextServiceDate(page->getNow()), day(2028, 9, 1)));
}

TEST(InformationPage, EdmTypeTextFollowsTheEdmAndItsType)
{
    struct CaseT {
        bool reflectorless;
        short type;
        bool property11;
        std::int16_t text;
    };
    // Without a reflectorless EDM the type does not matter and 1011 is returned. The third value
    // decides only for type 11, which gives 81 or 1015. Types outside the known ones, such as 12
    // and -1, fall back to 1017.
    for (const CaseT& c : {CaseT{false, 5, true, 1011}, CaseT{true, 0, false, 1011}, CaseT{true, 3, false, 1011},
                           CaseT{true, 4, false, 1012}, CaseT{true, 6, false, 1013}, CaseT{true, 7, false, 1014},
                           CaseT{true, 9, false, 1015}, CaseT{true, 10, false, 1016}, CaseT{true, 11, true, 81},
                           CaseT{true, 11, false, 1015}, CaseT{true, 12, true, 1017}, CaseT{true, -1, true, 1017}}) {
        EXPECT_EQ(MnuInfoDlgC::edmTypeTextId(c.reflectorless, c.type, c.property11), c.text) << c.type;
    }
}

TEST_F(ServicePages, InformationPageKeysReachTheServicePagesAndEscapeTheSettingsMenu)
{
    struct CaseT {
        std::int16_t key;
        std::int16_t dialog;
    };
    // Each round starts from a new information page, so one key's result does not depend on the
    // key before it.
    for (const CaseT& c : {CaseT{964, 1000}, CaseT{965, 22006}, CaseT{966, 850}, CaseT{967, 870}, CaseT{968, 1075}}) {
        push(new MnuInfoDlgC());
        pressSoftKey(c.key);
        EXPECT_EQ(topId(), c.dialog) << c.key;
        // popDialog() hands the dialog to the caller, who has to delete it.
        delete host->popDialog();
    }
    push(new MnuInfoDlgC());
    press(kEsc);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
}

TEST_F(ServicePages, ResetAllResetsTheUserAndEdmSettingsOnlyWhenConfirmed)
{
    // Both start at values other than those the reset writes, 2 and 1, so a reset that did nothing
    // would be noticed.
    fake.statuses[40] = 0;
    fake.statuses[161] = 0;
    auto* page = new MnuInfoDlgC();
    push(page);
    // The scripted box answers 0 for NO and 1 for YES. The refusal comes first, while the statuses
    // still have their starting values.
    boxes.answers = {0};
    pressSoftKey(969);
    EXPECT_EQ(boxes.shown, std::vector<int>{MnuResetAllDlgC::kDialogId});
    EXPECT_EQ(fake.statuses[40], 0);
    EXPECT_EQ(fake.statuses[161], 0);
    boxes.answers = {1};
    pressSoftKey(969);
    EXPECT_EQ(fake.statuses[40], 2) << "the user settings' angle unit";
    EXPECT_EQ(fake.statuses[161], 1) << "the EDM settings' mode";
    EXPECT_EQ(topId(), MnuInfoDlgC::kDialogId);
}

TEST_F(ServicePages, ProgramsFifteenToEighteenShareOneLineAndOnlyTwentyAreListed)
{
    auto* page = new MnuQa2DlgC();
    push(page);
    page->fillProgramLines({6, 15, 3, 17, 2});
    EXPECT_EQ(page->getLineCount(), 4);
    EXPECT_NE(ascii(page->lineText(1010)).find(ascii(UIStringC(2520))), std::string::npos);
    EXPECT_EQ(ascii(page->lineText(1012)).find(ascii(UIStringC(2520))), std::string::npos);
    // The same number 23 times still fills all 20 lines, so equal numbers are not merged; only the
    // range 15 to 18 is.
    std::vector<std::int32_t> many(23, 6);
    page->fillProgramLines(many);
    EXPECT_EQ(page->getLineCount(), 20);
    // One page comes before the program pages, which hold four lines each and number at least one.
    // So 0 and 4 lines give 1 + 1 = 2 pages, 5 lines give 1 + 2 = 3 and 20 lines give 1 + 5 = 6.
    EXPECT_EQ(MnuQa2DlgC::pageCount(0), 2);
    EXPECT_EQ(MnuQa2DlgC::pageCount(4), 2);
    EXPECT_EQ(MnuQa2DlgC::pageCount(5), 3);
    EXPECT_EQ(MnuQa2DlgC::pageCount(20), 6);
}

TEST_F(ServicePages, VersionPageShowsTheVersionsAndPagesThroughTheProgramLines)
{
    fake.sysValues[595] = 2.5;
    auto* page = new MnuQa2DlgC();
    push(page);
    EXPECT_EQ(ascii(page->lineText(1001)), "V 3.07");
    EXPECT_EQ(ascii(page->lineText(1002)), " 412");
    EXPECT_EQ(ascii(page->lineText(1008)), "V 2.50");
    EXPECT_EQ(ascii(page->lineText(1029)), ascii(UIStringC(1018))) << "no page mark before the first page key";

    // Five lines need two program pages, so the marks below count to 3.
    page->fillProgramLines({6, 3, 2, 7, 8});
    std::vector<std::string> marks;
    for (int i = 0; i < 4; ++i) {
        press(18);
        const std::string line = ascii(page->lineText(1029));
        // Keeps what follows the first blank. If there is none, npos + 1 wraps to 0 and the whole
        // line is kept, which makes the comparison below fail with readable text.
        marks.push_back(line.substr(line.find(' ') + 1));
        // The program lines: the first page's language lines follow the language installed.
        if (i == 0) {
            expectPicture("version_page.txt");
        }
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"2/3", "3/3", "1/3", "2/3"}));
    // The fourth press has passed the first page again, so mark 2/3 corresponds to index 1.
    EXPECT_EQ(page->getPageIndex(), 1);

    pressSoftKey(1034);
    ASSERT_EQ(topId(), MnuSWInfoDlgC::kDialogId);
    auto* software = dynamic_cast<MnuSWInfoDlgC*>(top());
    EXPECT_EQ(ascii(software->lineText(0)), "V 1.02");
    EXPECT_EQ(ascii(software->lineText(1)), "V 0.00") << "the components report nothing";
    expectPicture("software_page.txt");
    pressSoftKey(1055);
    EXPECT_EQ(topId(), MnuQa2DlgC::kDialogId);
    pressSoftKey(1031);
    EXPECT_EQ(topId(), MnuInfoDlgC::kDialogId);
}

TEST_F(ServicePages, DatePageAsksBeforeEscapeLosesAChangedDate)
{
    auto* page = new MnuCl2DlgC();
    push(page);
    expectPicture("date_page.txt");
    // getWorking() gives access to the page's own value, so assigning to it stands in for typing.
    // Nothing reaches the clock until the field is confirmed.
    page->getWorking() = DateTimeC(2026, 4, 2, 9, 26, 53);
    confirmField(*page, page->getDateField());
    EXPECT_TRUE(sameDay(fake.clock(), day(2026, 4, 2))) << "written at once";
    // The date is already in the clock at this point, so the question is whether to take it back:
    // NO stays with the new date, YES restores the old one and leaves.
    boxes.answers = {0};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{SureToTermDataLostDlgC::kDialogId});
    EXPECT_EQ(topId(), MnuCl2DlgC::kDialogId) << "NO keeps the page and the new date";
    EXPECT_TRUE(sameDay(fake.clock(), day(2026, 4, 2)));
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(topId(), MnuConfg1DlgC::kDialogId);
    EXPECT_TRUE(sameDay(fake.clock(), day(2026, 3, 14))) << "the date at which the page was built";
}

TEST_F(ServicePages, DatePageLeftOpenAcrossMidnightUndoesToItsStart)
{
    // The page is built two seconds before midnight, and this moment is what the undo must return
    // to.
    fake.setClock(2026, 3, 14, 23, 59, 58);
    auto* page = new MnuCl2DlgC();
    push(page);
    fake.setClock(2026, 3, 15, 0, 0, 3);
    // The tick lets the page see 15 March. An undo built on the refreshed date would restore the
    // wrong day.
    tick(page->getTimer());
    pressSoftKey(MnuCl2DlgC::kUndoKey);
    EXPECT_EQ(topId(), MnuInfoDlgC::kDialogId);
    const DateTimeC clock = fake.clock();
    EXPECT_TRUE(sameDay(clock, day(2026, 3, 14)));
    EXPECT_EQ(clock.getHour(), 23);
    EXPECT_EQ(clock.getMinute(), 59);
}

TEST_F(ServicePages, ClockPageUndoRestoresTheTimeFormatAndLeavesTheClockAlone)
{
    auto* page = new MnuCl1DlgC();
    push(page);
    expectPicture("clock_page.txt");
    // Key 22 acts on the focused field, so without the focus the time format would not change.
    ASSERT_TRUE(page->focusField(&page->getTimeFormatField()));
    press(22);
    EXPECT_EQ(fake.statuses[223], 1);
    // Writes made so far are dropped, so the empty list below proves that the undo itself does not
    // set the clock when only the format was changed.
    fake.clockWrites.clear();
    pressSoftKey(MnuCl1DlgC::kUndoKey);
    EXPECT_EQ(fake.statuses[223], 0);
    EXPECT_TRUE(fake.clockWrites.empty());
    EXPECT_EQ(topId(), MnuInfoDlgC::kDialogId) << "without the calibration the page leaves to the information page";
}

TEST_F(ServicePages, ClockPageWritesAConfirmedTimeAndUndoesIt)
{
    auto* page = new MnuCl1DlgC();
    push(page);
    page->getWorking() = DateTimeC(2026, 3, 14, 17, 5, 0);
    confirmField(*page, page->getTimeField());
    EXPECT_TRUE(page->isTimeChanged());
    EXPECT_EQ(fake.clock().getHour(), 17);
    EXPECT_EQ(fake.clock().getMinute(), 5);
    // The undo goes back to 9:26, the clock's time when the page was built.
    press(kEsc);
    EXPECT_EQ(fake.clock().getHour(), 9) << "ESC undoes as the undo key does";
    EXPECT_EQ(fake.clock().getMinute(), 26);
}

TEST_F(ServicePages, ATimeTypedIntoTheClockPageIsWritten)
{
    auto* page = new MnuCl1DlgC();
    push(page);
    ASSERT_TRUE(page->focusField(&page->getTimeField()));
    // The first Enter opens the field for typing and the last one confirms it. The six digits fill
    // hours, minutes and seconds in turn, 10:05:30, while the date stays as it was.
    press(kEnter);
    for (int digit : {1, 0, 0, 5, 3, 0}) {
        press(appsvctest::keys::digitKey(digit));
    }
    press(kEnter);
    const DateTimeC clock = fake.clock();
    EXPECT_EQ(clock.getHour(), 10);
    EXPECT_EQ(clock.getMinute(), 5);
    EXPECT_EQ(clock.getSecond(), 30);
    EXPECT_TRUE(sameDay(clock, day(2026, 3, 14)));
}

TEST_F(ServicePages, ARefusedClockWriteBeepsAndIsNotUndone)
{
    // Refusing value 560 makes the clock write fail, so the page has to give up the typed 17:05
    // and read the clock again.
    fake.refusedValues = {560};
    auto* page = new MnuCl1DlgC();
    push(page);
    page->getWorking() = DateTimeC(2026, 3, 14, 17, 5, 0);
    // The count is taken just before the confirmation, so beeps from opening the page do not
    // matter.
    const int alarms = fake.alarmBeeps;
    confirmField(*page, page->getTimeField());
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_FALSE(page->isTimeChanged());
    EXPECT_EQ(page->getWorking().getHour(), 9) << "the page shows the clock as it is";
}

TEST(InstrumentClock, ADateIsWrittenAroundTheTwentyNinthOfFebruary)
{
    ServiceInstrument fake;
    // If the parts are set one after another, their order matters here: changing the year first
    // would pass through 29 February 2027, a day that does not exist.
    fake.setClock(2028, 2, 29, 8, 0, 0);
    EXPECT_TRUE(writeInstrumentClock(DateTimeC(2027, 3, 1, 8, 0, 0)));
    EXPECT_TRUE(sameDay(fake.clock(), day(2027, 3, 1)));
}

TEST_F(ServicePages, ServiceDateIsProposedStoredAndRefusedBeforeToday)
{
    // A counter other than 0, so that its reset by a successful store can be seen.
    fake.sysValues[1237] = 3;
    auto* page = new MnuServDateDlgC();
    push(page);
    EXPECT_TRUE(sameDay(page->getServiceDate(), day(2027, 3, 14)));
    expectPicture("service_date_page.txt");

    // Yesterday is refused with a box; the page stays open and nothing is written to text 950.
    page->getServiceDate() = DateTimeC(2026, 3, 13, 0, 0, 0);
    pressSoftKey(MnuServDateDlgC::kStoreKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{InvServiceDateDlgC::kDialogId});
    EXPECT_EQ(topId(), MnuServDateDlgC::kDialogId);
    EXPECT_EQ(fake.sysTextWrites.count(950), 0u);

    // Midnight today is earlier than the clock's present time, so the check must compare days and
    // not moments.
    page->getServiceDate() = DateTimeC(2026, 3, 14, 0, 0, 0);
    pressSoftKey(MnuServDateDlgC::kStoreKey);
    EXPECT_EQ(fake.sysTexts[950], "14032026") << "today is accepted";
    EXPECT_EQ(fake.sysValues[1237], 0.0);
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId);
}

TEST_F(ServicePages, ServiceReminderSwitchedOffKeepsTheDateAndCounter)
{
    // With a date already stored, the page proposes that one instead of a year from today.
    fake.sysTexts[950] = "01092028";
    fake.sysValues[1237] = 3;
    auto* page = new MnuServDateDlgC();
    push(page);
    EXPECT_TRUE(sameDay(page->getServiceDate(), day(2028, 9, 1)));
    ASSERT_TRUE(page->focusFieldById(MnuServDateDlgC::kReminderField));
    // Switching the reminder off makes the page's date invalid. Storing then writes only status
    // 322: an invalid date must not overwrite the text, and the counter is not reset as it is when
    // a date is stored.
    press(22);
    EXPECT_EQ(page->getReminderState(), 1);
    EXPECT_FALSE(page->getServiceDate().isValid());
    pressSoftKey(MnuServDateDlgC::kStoreKey);
    EXPECT_EQ(fake.statuses[322], 1);
    EXPECT_EQ(fake.sysTexts[950], "01092028");
    EXPECT_EQ(fake.sysValues[1237], 3.0);
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId);
}

} // namespace
