// The measurement editor from the measurement viewer: the point id and target
// height rewritten in place and shown by the viewer, nothing stored when
// nothing changed, the question when another measurement of the search has
// the point id, a point id too long to store refused, a failed rewrite that
// shows the stored record again, and ESC; with its picture.
#include "DataManagerTestSupport.h"
#include "datamgr/DamEditMeasDlgC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "jobdb/FSStorageManagerC.h"

using namespace datamgrtest;

namespace {

constexpr int kPointUsedQuestion = 15200;
constexpr int kNotChangedBox = 15210;
constexpr int kInvalidDataBox = 6110;
// A fixed time lets a test prove that a rewrite keeps the original date and time.
const DateTimeC kRecorded(2024, 5, 2, 9, 15, 0);

// Three measurements lie in SITE and one in OTHER. The keys of the SITE records are kept, so a
// test can read a record straight from storage whatever the dialogs show; keys[0] is A1, the one
// the editor opens on.
class EditMeasurement : public DataManagerTest {
protected:
    void SetUp() override
    {
        DataManagerTest::SetUp();
        addJob("SITE");
        addJob("OTHER");
        fake.sysTexts[913] = "SITE";
        // Distances in metres.
        fake.statuses[41] = 0;
        for (const char* id : {"A1", "A2", "A3"}) {
            keys.push_back(addMeasurement("SITE", id));
        }
        // X9 lies in the other job and its key is not kept. It serves to show that a point id used
        // in another job raises no question.
        addMeasurement("OTHER", "X9");
    }
    static FSRecordKeyT addMeasurement(const char* job, const char* id)
    {
        FSMeasurementC measurement;
        measurement.setJobName(job);
        measurement.setPointId(id);
        measurement.setHz(0.5);
        measurement.setSlopeDistance(10.0);
        measurement.setTargetHeight(1.5);
        measurement.setDateTime(kRecorded);
        // EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value.
        // The key is read after the record has been stored.
        EXPECT_TRUE(measurement.store());
        return measurement.getKey();
    }
    // The editor over the first measurement of the job.
    DamEditMeasDlgC* openEditor()
    {
        if (callDataManager() == nullptr) {
            return nullptr;
        }
        press(digitKey(3));
        pressSoftKey(DamEvd31DlgC::kShowKey);
        pressSoftKey(DamEvd34DlgC::kEditKey);
        return dialogAs<DamEditMeasDlgC>();
    }
    // Loads a new object by key at each call, so the checks see what storage holds and not a copy
    // kept by a dialog.
    static FSMeasurementC stored(const FSRecordKeyT& key)
    {
        FSMeasurementC measurement;
        EXPECT_TRUE(measurement.load(key));
        return measurement;
    }
    void expectUnchanged(const char* what)
    {
        EXPECT_STREQ(stored(keys[0]).getPointId(), "A1") << what;
        EXPECT_EQ(stored(keys[0]).getTargetHeight(), 1.5) << what;
    }

    std::vector<FSRecordKeyT> keys;
};

TEST_F(EditMeasurement, RewritesThePointIdAndTargetHeightInPlaceAndShowsThemInTheViewer)
{
    const int records = measurementCount("SITE");
    DamEditMeasDlgC* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getPointIdText(), UIStringC("A1"));
    EXPECT_EQ(editor->getTargetHeight(), 1.5);
    expectPicture("EditMeasurement.frame.txt");
    editor->getPointIdText() = UIStringC("B7");
    editor->getTargetHeight() = 2.25;
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_TRUE(boxes.shown.empty());
    DamEvd34DlgC* viewer = dialogAs<DamEvd34DlgC>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->getPointId(), UIStringC("B7"));
    EXPECT_EQ(viewer->getTargetHeight(), 2.25);
    // Besides the two edited values, the time, distance and job must come back as they were
    // stored: the rewrite has to keep the fields the test did not touch.
    const FSMeasurementC record = stored(keys[0]);
    EXPECT_STREQ(record.getPointId(), "B7");
    EXPECT_EQ(record.getTargetHeight(), 2.25);
    EXPECT_EQ(record.getDateTime().getValue(), kRecorded.getValue());
    EXPECT_EQ(record.getSlopeDistance(), 10.0);
    EXPECT_STREQ(record.getJobName(), "SITE");
    EXPECT_EQ(measurementCount("SITE"), records) << "rewritten, not added";

    // A change of letter case alone is a change.
    pressSoftKey(DamEvd34DlgC::kEditKey);
    dialogAs<DamEditMeasDlgC>()->getPointIdText() = UIStringC("b7");
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_STREQ(stored(keys[0]).getPointId(), "b7");
}

TEST_F(EditMeasurement, NothingChangedBeepsAndEscGoesBackWithoutStoring)
{
    DamEditMeasDlgC* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    const int beeps = fake.alarmBeeps;
    // Writing the same height again is not a change, since the values are compared and not whether
    // the field was written to. The save then only beeps, with no box, and the editor stays open.
    editor->getTargetHeight() = 1.5;
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_EQ(fake.alarmBeeps, beeps + 1);
    EXPECT_EQ(topId(), DamEditMeasDlgC::kDialogId);
    EXPECT_TRUE(boxes.shown.empty());

    // ESC and the back key must both drop a typed point id without a question, so the same edit is
    // tried with each.
    editor->getPointIdText() = UIStringC("Z1");
    press(kEsc);
    EXPECT_EQ(topId(), DamEvd34DlgC::kDialogId);
    expectUnchanged("ESC");
    pressSoftKey(DamEvd34DlgC::kEditKey);
    dialogAs<DamEditMeasDlgC>()->getPointIdText() = UIStringC("Z1");
    pressSoftKey(DamEditMeasDlgC::kBackKey);
    EXPECT_EQ(topId(), DamEvd34DlgC::kDialogId);
    expectUnchanged("the back key");
}

TEST_F(EditMeasurement, APointIdOfAnotherMeasurementOfTheSearchAsksFirst)
{
    DamEditMeasDlgC* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->getPointIdText() = UIStringC("X9");
    editor->getTargetHeight() = 1.7;
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_TRUE(boxes.shown.empty()) << "a measurement of another job is not asked about";
    ASSERT_STREQ(stored(keys[0]).getPointId(), "X9");

    pressSoftKey(DamEvd34DlgC::kEditKey);
    // The save closed the first editor, so the pointer is fetched again from the one just opened.
    editor = dialogAs<DamEditMeasDlgC>();
    ASSERT_NE(editor, nullptr);
    // A2 is the id of the second SITE measurement, so it lies within the search. Declining must
    // leave X9 in storage and the typed values in the editor.
    editor->getPointIdText() = UIStringC("A2");
    editor->getTargetHeight() = 1.8;
    boxes.answers = {0};
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kPointUsedQuestion});
    EXPECT_EQ(topId(), DamEditMeasDlgC::kDialogId);
    EXPECT_STREQ(stored(keys[0]).getPointId(), "X9");
    EXPECT_EQ(editor->getTargetHeight(), 1.8) << "the typed height is kept";

    // The typed values are still in the editor, so saving again is enough. Agreeing lets two
    // measurements of the job share the id A2.
    boxes.answers = {1};
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_STREQ(stored(keys[0]).getPointId(), "A2");
    // 1.8 has no exact binary form, so this equality holds only if the editor and storage bring
    // back the very same double.
    EXPECT_EQ(stored(keys[0]).getTargetHeight(), 1.8);

    // Only the height changed on a point id that another measurement has: asked again.
    boxes.shown.clear();
    pressSoftKey(DamEvd34DlgC::kEditKey);
    dialogAs<DamEditMeasDlgC>()->getTargetHeight() = 1.9;
    boxes.answers = {0};
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kPointUsedQuestion});
    EXPECT_EQ(stored(keys[0]).getTargetHeight(), 1.8);
}

TEST_F(EditMeasurement, APointIdTooLongOrARewriteThatFailsStoresNothing)
{
    DamEditMeasDlgC* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // This id has 17 characters. It is refused as invalid data, the editor stays open and the
    // stored record is untouched.
    editor->getPointIdText() = UIStringC("ABCDEFGHIJKLMNOPQ");
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{kInvalidDataBox});
    EXPECT_EQ(topId(), DamEditMeasDlgC::kDialogId);
    expectUnchanged("17 characters");

    boxes.shown.clear();
    // No measurement has the id C3, so no question comes first and the save goes on to the
    // rewrite.
    editor->getPointIdText() = UIStringC("C3");
    // The storage manager is a shared instance, so the full state is set around this one save only
    // and taken back before the checks that follow.
    FSStorageManagerC::getInstance()->setMemoryFull(true);
    pressSoftKey(DamEditMeasDlgC::kSaveKey);
    FSStorageManagerC::getInstance()->setMemoryFull(false);
    EXPECT_EQ(boxes.shown, std::vector<int>{kNotChangedBox});
    EXPECT_EQ(topId(), DamEditMeasDlgC::kDialogId);
    expectUnchanged("a failed rewrite");
    // After the failed rewrite the editor's record holds A1 again and not the typed C3, so it
    // agrees with what is stored.
    EXPECT_STREQ(editor->getRecord().getPointId(), "A1") << "the record is read again from storage";
}

} // namespace
