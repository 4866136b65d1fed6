// The boxes of the reference line and arc, with the two they share with the
// area and COGO programs: ids, key, alarm beep and auto-close period against
// the table, a layout and texts in the English package, and the answers of a
// modal run (the key 1, ESC 0).
#include "programs/stakeout/RLiMessageBoxes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/AreaMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"

namespace {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kFirstSoftKey = 31;
// The marker is unsigned 16 bit like the key results, while bar ids are signed; the table
// therefore casts it for the bar column.
constexpr std::uint16_t kNo = SurveyMsgBoxC::kNoKey;

// The table holds a maker instead of a finished box because the alarm sounds during construction,
// and the test has to count that beep. The key number serves twice: as the expected
// getKeyResult1() and as the id of the key's text.
struct BoxCase {
    const char* name;
    std::function<std::unique_ptr<SurveyMsgBoxC>()> make;
    std::int16_t id;
    std::int16_t bar;
    std::uint16_t key;
    bool alarm;
    std::uint32_t autoCloseMs;
};

// The lambda returns the base pointer, so makers for different box classes fit the same field. Box
// needs a default constructor.
template <class Box>
std::function<std::unique_ptr<SurveyMsgBoxC>()> maker()
{
    return [] { return std::unique_ptr<SurveyMsgBoxC>(new Box()); };
}

const std::vector<BoxCase>& boxCases()
{
    // In these rows a box with a key has its bar and key ids directly after its own, as in 5790,
    // 5791, 5792, and no auto-close period. A box without a key closes by itself, after 1600 ms
    // with the alarm or 800 ms without.
    static const std::vector<BoxCase> cases = {
        {"RLiErrBaseLineDlgC", maker<RLiErrBaseLineDlgC>(), 5790, 5791, 5792, true, 0},
        {"RLiErrCoordInpDlgC", maker<RLiErrCoordInpDlgC>(), 5795, static_cast<std::int16_t>(kNo), kNo, true, 1600},
        {"RLiMsgStoreResDlgC", maker<RLiMsgStoreResDlgC>(), 5800, static_cast<std::int16_t>(kNo), kNo, false, 800},
        {"Err2REFARCDlgC", maker<Err2REFARCDlgC>(), 12820, 12821, 12822, true, 0},
        {"RLiArcDefinErrDlg", maker<RLiArcDefinErrDlg>(), 12830, 12831, 12832, true, 0},
        {"RliMsgLongEntryDlgC", maker<RliMsgLongEntryDlgC>(), 12920, 12921, 12922, true, 0},
        {"RliMsgInvalidDataDlgC", maker<RliMsgInvalidDataDlgC>(), 12930, 12931, 12932, true, 0},
        {"RLiMsgNoEntryDlgC", maker<RLiMsgNoEntryDlgC>(), 12763, static_cast<std::int16_t>(kNo), kNo, true, 1600},
        {"RLiBaseFsReadErrDlg", maker<RLiBaseFsReadErrDlg>(), 11520, 11521, 11522, true, 0},
        {"ArePointSelectedDlgC", maker<ArePointSelectedDlgC>(), 4995, static_cast<std::int16_t>(kNo), kNo, false, 800},
        {"CheckInputDlgC", maker<CheckInputDlgC>(), 11375, 11376, 11377, true, 0},
    };
    return cases;
}

class RLiBoxes : public ::testing::Test {
protected:
    RLiBoxes()
    {
        // A file that cannot be opened leaves bytes_ empty and does not fail here; each test
        // asserts on that first. Binary mode keeps the package bytes unchanged.
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        Orv12DcC::getInstance()->clear();
        // The queue is a singleton shared by all tests, so a key left by an earlier one could
        // answer the first box here.
        EventQueueC::getInstance().clear();
    }
    ~RLiBoxes() override
    {
        EventQueueC::getInstance().clear();
        // The resources are detached while bytes_ still exists, since members are destroyed only
        // after this body.
        loadLanguageResources(nullptr, 0);
    }

    // Only the return value 1 counts as found; the data and length are required by the call but
    // not used.
    static bool hasLayout(std::int16_t id)
    {
        void* data = nullptr;
        unsigned long length = 0;
        return LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length) ==
               1;
    }
    // ASSERT_TRUE needs a function returning void, and its failure leaves only press(), not the
    // calling test.
    static void press(std::uint32_t key) { ASSERT_TRUE(EventQueueC::getInstance().post(new KeyEvtC(key, 0))); }

    appsvctest::AppsvcFake fake;
    std::vector<char> bytes_;
};

TEST_F(RLiBoxes, EveryBoxHasItsIdsBeepTimerLayoutAndTexts)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    for (const BoxCase& c : boxCases()) {
        // The reset must come before make(), because the constructor beeps. Later, the count would
        // carry over from the previous box.
        fake.alarmBeeps = 0;
        auto box = c.make();
        EXPECT_EQ(box->getDialogId(), c.id) << c.name;
        EXPECT_EQ(box->getBarId(), c.bar) << c.name;
        EXPECT_EQ(box->getKeyResult1(), c.key) << c.name;
        EXPECT_EQ(box->getKeyResult0(), kNo) << c.name;
        EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs) << c.name;
        EXPECT_EQ(fake.alarmBeeps, c.alarm ? 1 : 0) << c.name << ": the beep sounds once, when the box is built";
        EXPECT_TRUE(hasLayout(c.id)) << "no layout for " << c.name;
        EXPECT_FALSE(UIStringC(c.id).isEmpty()) << "no text for " << c.name;
        if (c.key != kNo) {
            EXPECT_FALSE(UIStringC(static_cast<int>(c.key)).isEmpty()) << "no key text for " << c.name;
        }
    }
}

TEST_F(RLiBoxes, TheKeyAnswersOneAndEscZero)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    for (const BoxCase& c : boxCases()) {
        // Boxes without a key get the ESC run only.
        if (c.key != kNo) {
            auto box = c.make();
            // The key is posted before doModal() so that the modal loop finds it waiting; nothing
            // else in the test could supply one while the loop runs.
            press(kFirstSoftKey);
            EXPECT_EQ(box->doModal(), 1) << c.name << " key";
        }
        // A fresh box is built for the second run, so the first answer cannot influence it.
        auto box = c.make();
        press(kEsc);
        EXPECT_EQ(box->doModal(), 0) << c.name << " ESC";
    }
    // Each run has to consume exactly its own key. One left over would answer the next box in
    // place of the key meant for it.
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

} // namespace
