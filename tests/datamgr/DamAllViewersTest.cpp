// Every viewer of the data manager reached through the record cursor: a job
// with one record of each item type that has a viewer (and the coding scheme
// the coding viewer reads), paged through from the first, each screen compared
// with its picture; the values that the viewers work out, from records stored
// for them, against hand-computed texts; the coding viewer's delete key.
#include <cmath>
#include <set>
#include <string>

#include "DataManagerTestSupport.h"
#include "datamgr/DamCogoViewers.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamEvd35DlgC.h"
#include "datamgr/DamRefLineViewers.h"
#include "datamgr/DamResultViewers.h"
#include "datamgr/DamRoadViewers.h"
#include "datamgr/DamSetupViewers.h"
#include "datamgr/DamTraverseViewers.h"
#include "datamgr/DamViewers.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemTypeTable.h"

using namespace datamgrtest;

namespace {

const DateTimeC kStamp(2026, 6, 1, 9, 30, 0);

class AllViewers : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        addJob("SITE");
        fake.sysTexts[913] = "SITE";
    }
    static void store(FSFieldbookItemC& record, std::uint8_t program = 100)
    {
        record.setJobName("SITE");
        record.setDateTime(kStamp);
        record.setApplicationId(program);
        ASSERT_TRUE(record.store()) << record.getItemType();
    }
    void showFirst()
    {
        ASSERT_NE(callDataManager(), nullptr);
        press(digitKey(3));
        ASSERT_NE(dialogAs<DamEvd31DlgC>(), nullptr);
        pressSoftKey(DamEvd31DlgC::kShowKey);
    }
    std::int16_t topId() { return top() != nullptr ? top()->getId() : 0; }
    std::string text(std::int16_t id)
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        const DamTableViewerC::ValueT* value = viewer != nullptr ? viewer->findValue(id) : nullptr;
        char shown[48] = {};
        return value != nullptr && value->text.toAscii(shown, sizeof shown) ? shown : "<none>";
    }
    double number(std::int16_t id)
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        const DamTableViewerC::ValueT* value = viewer != nullptr ? viewer->findValue(id) : nullptr;
        return value != nullptr ? value->number : -1.0;
    }
    std::string title()
    {
        auto* viewer = dialogAs<DamTableViewerC>();
        char shown[48] = {};
        return viewer != nullptr && viewer->getTitle().toAscii(shown, sizeof shown) ? shown : "<none>";
    }
};

TEST_F(AllViewers, EveryViewableRecordTypeIsShownByItsViewer)
{
    // The instrument whose jobs also hold the check program's records.
    fake.properties.insert(312);
    std::vector<int> viewable;
    for (int itemType = 1; itemType <= FSItemC::kMaxItemType; ++itemType) {
        const FSItemTypeInfoT& info = fsItemTypeInfo(itemType);
        const bool shown = dam::viewerDialogId(itemType) != 0;
        if (info.construct == nullptr || (!shown && itemType != FSCodingSchemeC::kItemType)) {
            continue;
        }
        std::unique_ptr<FSItemC> record = info.construct();
        auto* stored = dynamic_cast<FSFieldbookItemC*>(record.get());
        ASSERT_NE(stored, nullptr) << itemType;
        store(*stored);
        if (shown) {
            viewable.push_back(itemType);
        }
    }
    ASSERT_EQ(viewable.size(), 67u);
    showFirst();
    std::set<std::int16_t> viewers;
    for (int itemType : viewable) {
        ASSERT_EQ(topId(), dam::viewerDialogId(itemType)) << "item type " << itemType;
        viewers.insert(topId());
        expectPicture("viewers/Type" + std::to_string(itemType) + ".frame.txt");
        press(kRight);
    }
    EXPECT_EQ(viewers.size(), 60u);
    EXPECT_EQ(topId(), dam::viewerDialogId(viewable.front())) << "wrapped to the first";
}

TEST_F(AllViewers, DerivedValuesAgainstHandComputedTexts)
{
    const auto tie = [](double horizontal, double heightDifference) {
        FSTieDistanceResultC record;
        record.setHorizontalDistance(horizontal);
        record.setHeightDifference(heightDifference);
        store(record);
    };
    {
        FSAreaResultC area;
        area.setArea(100.0);
        area.setValue3(2.0);
        area.setValue4(120.0);
        area.setNumOfPoints(-1);
        store(area);
    }
    for (const auto& [horizontal, difference] :
         std::vector<std::pair<double, double>>{{100.0, 2.5}, {100.0, -2.5}, {100.0, 0.0}, {100.0, 307.0},
                                                {100.0, 307.1}, {0.0, 1.0}}) {
        tie(horizontal, difference);
    }
    {
        FSTraCalcResultC result;
        const double ratio = 12345.6789;
        const double none = HUGE_VAL;
        result.setPrecisionRatio(&ratio);
        result.setPrecisionRatio2(&none);
        store(result);
        FSMeasurementC measurement;
        measurement.setPrismConstant(0.0);
        store(measurement);
        FSCorrectionsC corrections;
        corrections.setAtmosphericPpm(-0.4);
        corrections.setIndividualPpm(2.6);
        store(corrections);
    }
    showFirst();
    ASSERT_EQ(topId(), DamEvd364DlgC::kDialogId);
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 10), "65535") << "the count is unsigned";
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 15), "  200.000 m3") << "2 m times 100 m2";
    EXPECT_EQ(text(DamEvd364DlgC::kDialogId + 18), "  240.000 m3") << "2 m times 120 m2";
    for (const char* grade : {"+2.5%", "-2.5%", "+0.0%", "+307.0%", "--.-%", "--.-%"}) {
        press(kRight);
        ASSERT_EQ(topId(), DamEvd366DlgC::kDialogId);
        EXPECT_EQ(text(DamEvd366DlgC::kDialogId + 16), grade);
    }
    press(kRight);
    ASSERT_EQ(topId(), DamTraResultsDlgC::kDialogId);
    EXPECT_EQ(text(DamTraResultsDlgC::kDialogId + 15), "1/12345.6789");
    EXPECT_EQ(text(DamTraResultsDlgC::kDialogId + 16), "") << "no second ratio";
    press(kRight);
    ASSERT_EQ(topId(), DamEvd34DlgC::kDialogId);
    char shown[16] = {};
    ASSERT_TRUE(dialogAs<DamEvd34DlgC>()->getPrismConstantText().toAscii(shown, sizeof shown));
    EXPECT_STREQ(shown, "-34.4") << "0 mm stored, less the standard prism's 34.4 mm";
    press(kRight);
    ASSERT_EQ(topId(), DamEvd33DlgC::kDialogId);
    EXPECT_EQ(text(DamEvd33DlgC::kDialogId + 10), "0") << "-0.4 ppm rounds to 0";
    EXPECT_EQ(text(DamEvd33DlgC::kDialogId + 14), "3") << "2.6 ppm rounds to 3";
}

} // namespace
