// The data manager's message boxes as the surveyor meets them: each with its
// ids, keys, beep and auto-close period, its layout and texts in the English
// package, run modally until its key, ESC or its timer ends it; the storage
// status and the format question with what they show.
#include <functional>
#include <memory>

#include "DataManagerTestSupport.h"
#include "datamgr/DamMessageBoxes.h"
#include "shell/resources/LanguageResourcesC.h"

using namespace datamgrtest;

namespace {

// One row of expectations for a box. make builds a new box at each call, because a box is run once
// per way of ending it and the alarm sounds during construction.
struct BoxCase {
    const char* name;
    std::function<std::unique_ptr<SurveyMsgBoxC>()> make;
    std::int16_t box;
    std::int16_t bar;
    // Text id of the key that ends the box with result 1; the next field is the key for result 0.
    // kNo stands for a key the box does not have.
    std::uint16_t keyResult1;
    std::uint16_t keyResult0;
    bool alarm;
    // Time after which the box closes by itself; 0 means it waits for a key.
    std::uint32_t autoCloseMs;
};

// Makes a factory for boxes built without arguments. Those that need arguments, such as
// DamFSStsDlgC, have their own lambda in the table.
template <class Box>
std::function<std::unique_ptr<SurveyMsgBoxC>()> maker()
{
    return [] { return std::make_unique<Box>(); };
}

constexpr std::uint16_t kNo = MsgBoxAdgC::kNoKey;

// The rows without a key bar have no keys either and carry a closing period, so they can end
// without the surveyor.
const BoxCase kBoxes[] = {
    {"DamMemoryFullDlgC", maker<DamMemoryFullDlgC>(), 7000, 7001, 7002, kNo, true, 0},
    {"DamJobExistsDlgC", maker<DamJobExistsDlgC>(), 7005, 7006, 7007, kNo, true, 0},
    {"DamInvalidJobNameDlgC", maker<DamInvalidJobNameDlgC>(), 7010, 7011, 7012, kNo, true, 0},
    {"DamCodeListExistsDlgC", maker<DamCodeListExistsDlgC>(), 7015, 7016, 7017, kNo, true, 0},
    {"DamNoDataMatchDlgC", maker<DamNoDataMatchDlgC>(), 7020, kNo, kNo, kNo, true, 1600},
    {"DamDataNotDeletedDlgC", maker<DamDataNotDeletedDlgC>(), 7025, 7026, 7027, kNo, true, 0},
    {"DamInvalidCodeNameDlgC", maker<DamInvalidCodeNameDlgC>(), 7030, 7031, 7032, kNo, true, 0},
    {"DamNoJobFoundDlgC", maker<DamNoJobFoundDlgC>(), 7035, 7036, 7037, kNo, true, 0},
    {"DamDelMoreDataDlg", maker<DamDelMoreDataDlg>(), 7040, 7041, 7042, 7043, false, 0},
    {"DamDataDeletedDlgC", maker<DamDataDeletedDlgC>(), 7055, kNo, kNo, kNo, false, 800},
    {"DamDelJobDlgC", maker<DamDelJobDlgC>(), 7065, 7066, 7067, 7068, false, 0},
    {"DamDelDataDlgC", maker<DamDelDataDlgC>(), 7075, 7076, 7077, 7078, false, 0},
    {"DamOverwriteDataDlgC", maker<DamOverwriteDataDlgC>(), 7080, 7081, 7082, 7083, false, 0},
    {"DamPointIDExistDlgC", maker<DamPointIDExistDlgC>(), 7085, 7086, 7087, kNo, true, 0},
    {"DamFSStsDlgC", [] { return std::make_unique<DamFSStsDlgC>(0.5f, 100); }, 7090, 7093, 7094, kNo, false, 0},
    {"DamDelFormatDlgC", [] { return std::make_unique<DamDelFormatDlgC>("F1", false); }, 7760, 7762, 7763, 7764,
     false, 0},
    {"DamEditMeasExistsDlgC", maker<DamEditMeasExistsDlgC>(), 15200, 15201, 15202, 15203, true, 0},
    {"DamEditMeasFailedDlgC", maker<DamEditMeasFailedDlgC>(), 15210, 15211, 15212, kNo, true, 0},
    {"DamMsgFixedPtExistDlgC", maker<DamMsgFixedPtExistDlgC>(), 15220, 15221, 15222, 15223, true, 0},
    {"JseMemFullDlgC", maker<JseMemFullDlgC>(), 2960, 2961, 2962, kNo, true, 0},
    {"JseSetMesDlgC", maker<JseSetMesDlgC>(), 2980, kNo, kNo, kNo, false, 800},
};

class DataManagerBoxes : public DataManagerTest {
protected:
    static bool hasLayout(std::int16_t id)
    {
        void* data = nullptr;
        unsigned long length = 0;
        // A return value of 1 means the package has an entry under this id; its data and length
        // are not looked at.
        return LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length) == 1;
    }
    static bool hasText(int id) { return !UIStringC(id).isEmpty(); }

    // The box run by its own loop, with the events queued for it.
    std::int32_t runModal(SurveyMsgBoxC& box, const std::vector<EventC*>& events)
    {
        // The events are queued first because doModal() keeps control until something ends the
        // box.
        for (EventC* event : events) {
            EXPECT_TRUE(EventQueueC::getInstance().post(event));
        }
        // Taking the presenter out lets the box run its own loop instead of being answered by the
        // recorder. The recorder is put back afterwards, since other tests rely on it.
        const SurveyBoxPresenterT recorder = setSurveyBoxPresenter(nullptr);
        const std::int32_t result = box.doModal();
        setSurveyBoxPresenter(recorder);
        // Shows that the box consumed its events, so none is left to end the next box by mistake.
        EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
        return result;
    }
    static EventC* key(std::uint32_t code) { return new KeyEvtC(code, KeyEvtC::kNoCharacter); }
};

TEST_F(DataManagerBoxes, EachBoxHasItsIdsKeysBeepTimerLayoutAndResults)
{
    for (const BoxCase& c : kBoxes) {
        SCOPED_TRACE(c.name);
        {
            // The counter runs on across boxes, so its value is taken before the box is built and
            // the difference compared.
            const int beeps = fake.alarmBeeps;
            auto box = c.make();
            EXPECT_EQ(fake.alarmBeeps - beeps, c.alarm ? 1 : 0) << "the alarm sounds when the box is built";
            EXPECT_EQ(box->getDialogId(), c.box);
            EXPECT_EQ(box->getBarId(), c.bar);
            EXPECT_EQ(box->getKeyResult1(), c.keyResult1);
            EXPECT_EQ(box->getKeyResult0(), c.keyResult0);
            EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs);
            EXPECT_TRUE(hasLayout(c.box)) << "no layout";
            EXPECT_TRUE(hasText(c.box)) << "no message";
            for (std::uint16_t keyId : {c.keyResult1, c.keyResult0}) {
                // A missing key passes; a key that exists must have a label text.
                EXPECT_TRUE(keyId == kNo || hasText(keyId)) << "no label for key " << keyId;
            }
            // ESC gives 0 for all boxes, even those without keys, so it never counts as consent.
            EXPECT_EQ(runModal(*box, {key(kEsc)}), 0) << "ESC";
        }
        // One box at a time: a box's fields are found by their ids.
        if (c.keyResult1 != kNo) {
            // The temporary box lives until the end of this statement: long enough for its run,
            // and gone before the next box is built.
            EXPECT_EQ(runModal(*c.make(), {key(kF1)}), 1) << "the first key";
        }
        if (c.keyResult0 != kNo) {
            EXPECT_EQ(runModal(*c.make(), {key(kF2)}), 0) << "the second key";
        }
        if (c.autoCloseMs != 0) {
            // One timer expiry and no events, so nothing but the timer can end the box. The check
            // below shows that the expiry was used up.
            fake.timerExpiries.push_back(1);
            EXPECT_EQ(runModal(*c.make(), {}), 0) << "the timer";
            EXPECT_TRUE(fake.timerExpiries.empty());
        }
    }
}

TEST_F(DataManagerBoxes, StorageStatusShowsTheFillAsABarAndTheLimitAsDigits)
{
    DamFSStsDlgC box(0.5f, 100);
    EXPECT_EQ(box.getFieldText(), UIStringC("100"));
    EXPECT_EQ(box.getProgressBar().getPosition(), DamFSStsDlgC::kBarEnd / 2) << "half the bar";
    // A fill outside 0 to 1 is held at the ends of the bar: 1.7 gives kBarEnd and -0.2 gives 0.
    EXPECT_EQ(DamFSStsDlgC(1.7f, 10).getProgressBar().getPosition(), DamFSStsDlgC::kBarEnd) << "never past the end";
    EXPECT_EQ(DamFSStsDlgC(-0.2f, 10).getProgressBar().getPosition(), 0u);
    // The box is a local object, so it has to be popped again before the test ends, or the host
    // would keep a pointer to a destroyed dialog.
    ASSERT_TRUE(host->pushDialog(&box));
    expectPicture("StorageStatus.frame.txt");
    host->popDialog();
}

TEST_F(DataManagerBoxes, FormatQuestionNamesTheFormatOrAllOfThem)
{
    EXPECT_EQ(DamDelFormatDlgC("ROAD1", false).getFieldText(), UIStringC("ROAD1 ?"));
    // When all formats are meant, the name is ignored and text 7867 takes its place, which is why
    // the next case can pass null.
    EXPECT_EQ(DamDelFormatDlgC("ignored", true).getFieldText(), UIStringC(7867) + " ?");
    EXPECT_EQ(DamDelFormatDlgC(nullptr, true).getFieldText(), UIStringC(7867) + " ?");
}

} // namespace
