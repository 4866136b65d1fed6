// The COGO boxes with their ids, keys and periods, each drawn from its layout
// and English texts; the notice that a result is not stored among them.
#include <functional>
#include <memory>
#include <string>

#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/stakeout/StakeoutTestSupport.h"

namespace {

using namespace stakeouttest;

class COGOBoxes : public StakeoutTest {};

TEST_F(COGOBoxes, EachBoxIsDrawnWithItsKeysAndPeriod)
{
    // Each row holds a function that makes its box, so a box exists only while its own row is
    // checked and no two of them are alive together.
    struct Case {
        std::function<std::unique_ptr<SurveyMsgBoxC>()> make;
        std::int16_t dialogId;
        std::uint16_t key1;
        std::uint32_t autoCloseMs;
        const char* picture;
    };
    // The rows follow one rule: a box without a key closes by itself after its period, and a box
    // with a key has the period 0 and waits for the key. A box with neither could not be left.
    const std::uint16_t none = SurveyMsgBoxC::kNoKey;
    const Case cases[] = {
        {[] { return std::make_unique<COGORecordDlgC>(); }, 11095, none, 800, "COGORecordDlgC"},
        {[] { return std::make_unique<COGOBadCrdDlgC>(); }, 11100, 11102, 0, "COGOBadCrdDlgC"},
        {[] { return std::make_unique<COGOCalDlgC>(); }, 11105, 11107, 0, "COGOCalDlgC"},
        {[] { return std::make_unique<CheckPtDlgC>(); }, 11108, 11110, 0, "CheckPtDlgC"},
        {[] { return std::make_unique<CheckDist1DlgC>(); }, 11111, 11113, 0, "CheckDist1DlgC"},
        {[] { return std::make_unique<PosFocusDlgC>(); }, 11369, 11371, 0, "PosFocusDlgC"},
        {[] { return std::make_unique<CheckCal1DlgC>(); }, 11372, 11374, 0, "CheckCal1DlgC"},
        {[] { return std::make_unique<CheckValueDlgC>(); }, 11378, 11380, 0, "CheckValueDlgC"},
        {[] { return std::make_unique<CheckPtNDlgC>(); }, 11385, 11387, 0, "CheckPtNDlgC"},
        {[] { return std::make_unique<RepMsgPointIdenticalDlgC>(); }, 15711, none, 800,
         "RepMsgPointIdenticalDlgC"},
        {[] { return std::make_unique<ResultNotStoredDlgC>(); }, 11470, none, 1600, "ResultNotStoredDlgC"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SurveyMsgBoxC> box = c.make();
        EXPECT_EQ(box->getDialogId(), c.dialogId);
        EXPECT_EQ(box->getKeyResult1(), c.key1) << c.picture;
        EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs) << c.picture;
        // The host gets a plain pointer while the unique_ptr goes on owning the box. The popDialog
        // at the end of the round must therefore come before the box is destroyed, or the host
        // would keep a dangling pointer. The case name is also the name of the picture file.
        ASSERT_TRUE(host->pushDialog(box.get())) << c.picture;
        expectPicture(std::string(c.picture) + ".frame.txt");
        host->popDialog();
    }
}

} // namespace
