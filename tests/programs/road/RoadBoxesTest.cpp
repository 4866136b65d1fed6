// The road boxes with their ids, keys and periods, and each drawn from its
// layout and English texts.
#include <functional>
#include <memory>
#include <string>

#include "programs/cogo/COGOMessageBoxes.h"
#include "programs/measure/DeleteLastRecord.h"
#include "programs/road/RoadMessageBoxes.h"
#include "RoadTestSupport.h"

namespace {

using namespace roadtest;

// Builds message boxes from one table of expected values, compares the ids, key results and
// closing period of each with its row, then draws it on the test host against a stored picture.
// One loop takes the rows through the same steps, so a new box needs just a row and its picture.
// The boxes share the host, so each is popped again before the next one is pushed.
class RoadBoxes : public RoadTest {};

TEST_F(RoadBoxes, EachBoxIsDrawnWithItsKeysAndPeriod)
{
    // A row holds a factory instead of a finished box, so a box is not built before its turn in
    // the loop.
    struct Case {
        std::function<std::unique_ptr<SurveyMsgBoxC>()> make;
        std::int16_t dialogId, barId;
        // The id order does not tell which key gives which result: RangeMDlgC has 16402 for result
        // 1 and 16403 for result 0, while the SureToDel boxes have the higher id, such as 22303,
        // for result 1.
        std::uint16_t key1, key0;
        // Rows without a bar close by themselves after this many milliseconds;
        // DlrNotPermitted2DlgC has both a key and a period.
        std::uint32_t autoCloseMs;
        const char* picture;
    };
    const std::uint16_t none = SurveyMsgBoxC::kNoKey;
    const Case cases[] = {
        {[] { return std::make_unique<CheckDistDlgC>(); }, 16140, 16141, 16142, none, 0, "CheckDistDlgC"},
        {[] { return std::make_unique<CheckObjectDlgC>(); }, 16150, 16151, 16152, none, 0, "CheckObjectDlgC"},
        {[] { return std::make_unique<ConfirmObjectDlgC>(); }, 16160, none, none, none, 800, "ConfirmObjectDlgC"},
        {[] { return std::make_unique<RangeMDlgC>(); }, 16400, 16401, 16402, 16403, 0, "RangeMDlgC"},
        {[] { return std::make_unique<J9RoadMsgSearchFailedDlgC>(); }, 22290, none, none, none, 3000,
         "J9RoadMsgSearchFailedDlgC"},
        {[] { return std::make_unique<J9RoadMsgNoDataDlgC>(); }, 22291, none, none, none, 1500, "J9RoadMsgNoDataDlgC"},
        {[] { return std::make_unique<J9RoadMsgPileSpacingDlgC>(); }, 22292, none, none, none, 1500,
         "J9RoadMsgPileSpacingDlgC"},
        {[] { return std::make_unique<J9RoadMsgEleDlgC>(); }, 22293, none, none, none, 1500, "J9RoadMsgEleDlgC"},
        {[] { return std::make_unique<J9RoadMsgCrossDlgC>(); }, 22294, none, none, none, 1500, "J9RoadMsgCrossDlgC"},
        {[] { return std::make_unique<J9RoadMsgNMDlgC>(); }, 22295, none, none, none, 1500, "J9RoadMsgNMDlgC"},
        {[] { return std::make_unique<CheckInputDlgC>(); }, 11375, 11376, 11377, none, 0, "CheckInputDlgC"},
        {[] { return std::make_unique<RodInvalidMsgBoxC>(); }, 31276, 31277, 31278, none, 0, "RodInvalidMsgBoxC"},
        {[] { return std::make_unique<J9RoadMsgSaveSuccessfulBoxC>(); }, 31279, none, none, none, 500,
         "J9RoadMsgSaveSuccessfulBoxC"},
        {[] { return std::make_unique<J9RoadMsgOverWriteBoxC>(); }, 31272, 31273, 31274, 31275, 0,
         "J9RoadMsgOverWriteBoxC"},
        {[] { return std::make_unique<SureToDelHLineDataDlgC>(); }, 22300, 22301, 22303, 22302, 0,
         "SureToDelHLineDataDlgC"},
        {[] { return std::make_unique<SureToDelVLineDataDlgC>(); }, 22310, 22311, 22313, 22312, 0,
         "SureToDelVLineDataDlgC"},
        {[] { return std::make_unique<DlrNotPermitted2DlgC>(); }, 3130, 3131, 3132, none, 1600, "DlrNotPermitted2DlgC"},
        {[] { return std::make_unique<RodTsmtFailedMsgBoxC>(); }, 31296, 31297, 31298, none, 0, "RodTsmtFailedMsgBoxC"},
        {[] { return std::make_unique<RodTsmtSuccessMsgBoxC>(); }, 31299, 31300, 31301, none, 0,
         "RodTsmtSuccessMsgBoxC"},
        {[] { return std::make_unique<RodRunMsgBoxC>(); }, 31323, none, none, none, 800, "RodRunMsgBoxC"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SurveyMsgBoxC> box = c.make();
        EXPECT_EQ(box->getDialogId(), c.dialogId);
        EXPECT_EQ(box->getBarId(), c.barId) << c.picture;
        EXPECT_EQ(box->getKeyResult1(), c.key1) << c.picture;
        EXPECT_EQ(box->getKeyResult0(), c.key0) << c.picture;
        EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs) << c.picture;
        // The host gets a plain pointer while the unique_ptr keeps ownership. A refused push ends
        // the whole test, so later rows are not reached.
        ASSERT_TRUE(host->pushDialog(box.get())) << c.picture;
        expectPicture(std::string(c.picture) + ".frame.txt");
        // Must come before the end of the loop body, where the box is destroyed; the host would
        // otherwise keep a pointer to a dead dialog.
        host->popDialog();
    }
}

} // namespace
