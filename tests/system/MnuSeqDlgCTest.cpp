// The key-sequence page driven by keys: the choice shown from status 226 and
// applied only by a key, the recording and the playback it starts from the
// basic survey program, and the stored sequence as the key reader takes it back.
#include "system/MnuSeqDlgC.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MenuTestSupport.h"
#include "shell/EventSource.h"
#include "system/MnuToolsDlgC.h"

namespace {

using namespace menutest;

constexpr int kRecordBox = 1670;
constexpr int kPlaybackBox = 1680;

class KeySequencePage : public MenuTest {
protected:
    MnuSeqDlgC* openPage()
    {
        auto* menu = new MenuApplC();
        menu->setToolsMenuOpen(true);
        menu->setToolsIndex(1);
        openMainMenu(menu);
        press(kEnter);
        return dynamic_cast<MnuSeqDlgC*>(top());
    }
};

TEST_F(KeySequencePage, TheChoiceIsAppliedOnlyByAKey)
{
    fake.statuses[226] = 0;
    MnuSeqDlgC* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getChoice().getSelectedTextId(), MnuSeqDlgC::kOffText);
    press(kRight);
    EXPECT_TRUE(page->isOn());
    press(kEsc);
    EXPECT_EQ(fake.statuses[226], 0) << "ESC applies nothing";
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId);

    page = openPage();
    press(kRight);
    pressSoftKey(MnuSeqDlgC::kAcceptKey);
    EXPECT_EQ(fake.statuses[226] & 0x0F, 1);
    EXPECT_EQ(topId(), MnuToolsDlgC::kDialogId);
}

TEST_F(KeySequencePage, RecordingStartsOnlyWhenTheBoxIsConfirmed)
{
    fake.statuses[226] = 0;
    fake.sysTexts[404] = "\x21\x16";
    openPage();
    press(kRight);
    boxes.answers = {0};
    pressSoftKey(MnuSeqDlgC::kRecordKey);
    EXPECT_EQ(boxes.count(kRecordBox), 1);
    EXPECT_EQ(fake.statuses[226] & 0x0F, 1) << "the choice is applied before the box";
    EXPECT_FALSE(isKeySequenceRecording());
    EXPECT_EQ(fake.sysTexts[404], "\x21\x16");
    EXPECT_EQ(topId(), MnuSeqDlgC::kDialogId);

    boxes.answers = {1};
    pressSoftKey(MnuSeqDlgC::kRecordKey);
    EXPECT_TRUE(isKeySequenceRecording());
    EXPECT_EQ(fake.sysTexts[404], "") << "the old sequence is cleared";
    EXPECT_EQ(root().topApplication(), host) << "the recording starts from the bottom program";
    stopKeySequenceRecording();
}

TEST_F(KeySequencePage, PlaybackSwitchesTheFunctionOnAndPlaysTheStoredKeys)
{
    fake.statuses[226] = 0;
    // Raw 18 is the FNC key, 5 the up key; 255 is no key, so the rest is not played.
    fake.sysTexts[404] = "\x12\x05\xff\x09";
    openPage();
    pressSoftKey(MnuSeqDlgC::kPlayKey);
    EXPECT_EQ(boxes.count(kPlaybackBox), 1);
    EXPECT_EQ(fake.statuses[226] & 0x0F, 1);
    EXPECT_TRUE(isKeySequencePlaying());
    EXPECT_EQ(keySequenceCount(), 2) << "the third byte ends the sequence";
    EXPECT_EQ(root().topApplication(), host);
    stopKeySequencePlayback();
}

TEST(KeySequenceText, IsReadUpToTheFirstZeroOrUnknownByteAndAtMostSixteenKeys)
{
    shelltest::FakeTeskServices services;
    struct CaseT {
        std::string text;
        int count;
    };
    const CaseT cases[] = {
        {"", 0},
        {"\x21\x16\x1b", 3},
        {std::string("\x21\x00\x16", 3), 1},
        {"\x21\xff\x16", 1},
        {"\x7f\x21", 0}, // the wide code 259 is no key of the keypad
        {std::string(20, '\x21'), 16},
    };
    for (const CaseT& c : cases) {
        std::uint16_t keys[kMaxSequenceKeys] = {};
        EXPECT_EQ(readKeySequenceText(c.text.data(), c.text.size(), keys), c.count) << c.text.size();
        for (int n = 0; n < c.count; ++n) {
            EXPECT_EQ(keys[n], static_cast<unsigned char>(c.text[static_cast<std::size_t>(n)])) << n;
        }
    }
}

} // namespace
