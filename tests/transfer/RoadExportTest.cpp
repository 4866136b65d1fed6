// The export of road alignments to the stick: a road of the job (its
// horizontal alignment and its vertical profile) written as the exchange lines
// worked out here by hand, the questions of the files already there, and what
// a pulled stick or a missing alignment leaves behind. The export page offers
// the kind and hands it to the file manager in the mode of its scope.
#include <deque>
#include <memory>

#include "ExportStatusTestSupport.h"
#include "RoadExportLines.h"
#include "RoadLinePools.h"
#include "RoadReadBackSupport.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DAMImpRoadStsDlgC.h"
#include "transfer/DamExpRdStatusDlgC.h"
#include "transfer/DamSaveJobDlgC.h"

using namespace transfertest;
using namespace roadexporttest;

namespace {

class RoadExportTest : public ExportStatusTest {
protected:
    void SetUp() override
    {
        ExportStatusTest::SetUp();
        fs::create_directories(hostPath(L"\\Hard Disk"));
        fake.statuses[306] = 3;
        installRoadLinePools();
        fake.realLines = true;
        storeRoad();
    }
    void TearDown() override
    {
        destroyRoadLinePools();
        EXPECT_FALSE(fs::exists(hostPath(L"\\Hard Disk\\data.tmp"))) << "the temporary file is left";
        for (const std::string& name : names(stick())) {
            EXPECT_EQ(name.find(".part"), std::string::npos) << name;
        }
        ExportStatusTest::TearDown();
    }
    static DamExpRdStatusDlgC* everyAlignment() { return new DamExpRdStatusDlgC(true, "VSF", ""); }
};

// Every alignment of the job to the stick: one file each under its own name, the page showing the last one
// written with a full bar, then the done box of the kind and back to the export page.
TEST_F(RoadExportTest, EveryAlignmentGoesToTheStickAsItsExchangeLines)
{
    boxes.answers = {1};
    DamExpRdStatusDlgC* page = everyAlignment();
    ASSERT_TRUE(dataManager->pushDialog(page));
    EXPECT_EQ(page->getResult(), 0);
    EXPECT_TRUE(page->isDone());
    EXPECT_FLOAT_EQ(page->getProgress(), 1.0f);
    expectPicture("road_export_status.txt");
    pass(TimerEvtC(0));
    EXPECT_EQ(read(stick() / "ALN_R1.VSF"), kPlanFile);
    EXPECT_EQ(read(stick() / "PRF_R1.VSF"), kProfileFile);
    EXPECT_EQ(names(stick()), (std::vector<std::string>{"ALN_R1.VSF", "PRF_R1.VSF"}));
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
}

// One alignment goes under the name typed on the save page; a name the job does not hold fails at its header
// line and leaves nothing.
TEST_F(RoadExportTest, OneAlignmentGoesUnderTheTypedName)
{
    const struct {
        const wchar_t* alignment;
        std::int32_t result;
        int box;
    } cases[] = {
        {L"PRF_R1", 0, kDoneBox},
        {L"ALN_NONE", DamExpStsFrameC::kHeaderFailed, kFailBox},
    };
    for (const auto& c : cases) {
        FileLocationC::getInstance(0)->setDataName(c.alignment, 0);
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        boxes.shown.clear();
        boxes.answers = {1};
        run(new DamExpRdStatusDlgC(false, "VSF", "HEIGHTS"));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box});
        if (c.result == 0) {
            EXPECT_EQ(read(stick() / "HEIGHTS.VSF"), kProfileFile);
            fs::remove(stick() / "HEIGHTS.VSF");
        }
        EXPECT_TRUE(names(stick()).empty());
    }
}

// The save page of one alignment: the alignment's name as the file name, VSF that cannot be changed, and
// its key runs the road status page, which writes the alignment's lines under that name.
TEST_F(RoadExportTest, TheSavePageOfOneAlignmentRunsTheRoadStatusPage)
{
    FileLocationC* location = FileLocationC::getInstance(0);
    location->setMode(DAMExportDataDlgC::kRoadMode);
    location->setDataName(L"PRF_R1", 0);
    location->setPath(L"\\USB");
    auto* page = new DamSaveJobDlgC();
    ASSERT_TRUE(dataManager->pushDialog(page));
    char extension[8] = {};
    page->getExtension().toAscii(extension, sizeof extension);
    EXPECT_STREQ(extension, "VSF");
    expectPicture("save_page_road.txt");
    boxes.answers = {1};
    pressSoftKey(DamSaveJobDlgC::kGoOnKey);
    if (auto* status = dynamic_cast<DamExpRdStatusDlgC*>(top())) {
        EXPECT_EQ(status->getResult(), 0);
        pass(TimerEvtC(0));
    }
    EXPECT_EQ(read(stick() / "PRF_R1.VSF"), kProfileFile);
    EXPECT_EQ(boxes.shown, std::vector<int>{kDoneBox});
    EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
}

// Both files on the stick already: each answer sequence leaves its own files. Answer 2 replaces every
// later file unasked, 3 skips one, 0 stops; nothing written at all reports outcome 1.
TEST_F(RoadExportTest, FilesOnTheStickAreReplacedOnlyAsAnswered)
{
    const struct {
        std::vector<int> answers;
        int questions;
        std::int32_t result;
        bool planNew;
        bool profileNew;
    } cases[] = {
        {{2}, 1, 0, true, true},
        {{3, 1}, 2, 0, false, true},
        {{1, 0}, 2, DamExpStsFrameC::kNothingWritten, true, false},
        {{3, 3}, 2, DamExpStsFrameC::kNothingWritten, false, false},
    };
    for (const auto& c : cases) {
        write(stick() / "ALN_R1.VSF", "old plan");
        write(stick() / "PRF_R1.VSF", "old profile");
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        boxes.shown.clear();
        boxes.answers = c.answers;
        boxes.answers.push_back(1);
        run(everyAlignment());
        EXPECT_EQ(boxes.count(kFileInFolderBox), c.questions) << c.answers.size();
        EXPECT_EQ(result, c.result) << c.answers.size();
        EXPECT_EQ(read(stick() / "ALN_R1.VSF"), c.planNew ? kPlanFile : "old plan");
        EXPECT_EQ(read(stick() / "PRF_R1.VSF"), c.profileNew ? kProfileFile : "old profile");
        EXPECT_EQ(boxes.count(c.result == 0 ? kDoneBox : kFailBox), 1);
    }
}

// The abort key (F1) or the stick's removal message while the lines are written, and a stick pulled while
// the files are copied: what was whole before stays, the file being written is not under its name, and the
// box of the outcome leads back to the export page.
TEST_F(RoadExportTest, AnAbortOrAPulledStickLeavesNoFileUnderItsName)
{
    constexpr EVENT_TYPE kStickRemovedMessage = 18;
    const struct {
        std::deque<unsigned short> keys;
        std::deque<EVENT_TYPE> messages;
        int copiesBeforePull;
        std::vector<std::string> left;
        std::int32_t result;
        int box;
    } cases[] = {
        {{8}, {}, -1, {}, DamExpStsFrameC::kCancelled, kFailBox},
        {{}, {kStickRemovedMessage}, -1, {}, DamExpStsFrameC::kMediumMissing, kRemovedBox},
        {{}, {}, 0, {}, DamExpStsFrameC::kMediumMissing, kRemovedBox},
        {{}, {}, 1, {"ALN_R1.VSF"}, DamExpStsFrameC::kMediumMissing, kRemovedBox},
    };
    for (const auto& c : cases) {
        for (const std::string& name : names(stick())) {
            fs::remove(stick() / name);
        }
        fake.extMemFolderResult = 0;
        fake.keys = c.keys;
        fake.systemMessages = c.messages;
        fake.copiesBeforePull = c.copiesBeforePull;
        FileLocationC::getInstance(0)->setPath(L"\\USB");
        boxes.shown.clear();
        run(everyAlignment());
        EXPECT_EQ(result, c.result) << c.copiesBeforePull;
        EXPECT_EQ(names(stick()), c.left) << c.copiesBeforePull;
        EXPECT_EQ(boxes.shown, std::vector<int>{c.box}) << c.copiesBeforePull;
        EXPECT_EQ(topId(), DAMExportDataDlgC::kDialogId);
    }
}

// The exported plan read in again by the road import under another name: the same elements come back.
TEST_F(RoadExportTest, TheExportedFileImportsAsTheSameRoad)
{
    FileLocationC::getInstance(0)->setDataName(L"ALN_R1", 0);
    boxes.answers = {1};
    run(new DamExpRdStatusDlgC(false, "VSF", "ALN_R1"));
    ASSERT_EQ(result, 0);
    FileLocationC::getInstance(0)->setPath(L"\\USB");
    FileLocationC::getInstance(0)->setChosenName(L"ALN_R1.VSF");
    boxes.shown.clear();
    boxes.answers = {0};
    auto* import = new DAMImpRoadStsDlgC("ALN_COPY");
    ASSERT_TRUE(dataManager->pushDialog(import));
    EXPECT_EQ(import->getState(), 0);
    pass(TimerEvtC(import->getTimerId()));
    const roadtest::StoredRoadT original = roadtest::roadOf("ALN_R1");
    const roadtest::StoredRoadT copy = roadtest::roadOf("ALN_COPY");
    EXPECT_EQ(copy.kind, original.kind);
    EXPECT_DOUBLE_EQ(copy.startChainage, original.startChainage);
    EXPECT_EQ(copy.endRecords, 1);
    roadtest::expectElements(original.elements, copy.elements);
}

} // namespace
