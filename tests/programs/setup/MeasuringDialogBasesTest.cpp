// The measuring dialog bases, each shown by a small dialog derived from it
// with a layout compiled here (the set-up programs' own measuring dialogs
// bring theirs): the model's subscription while the dialog is on top, the
// distance and ALL keys, measurement events with and without a distance, the
// target height confirmed or left, and for the base with its own readings
// the Hz and target-height fields, the records it fills and its distance;
// the measurement control against the simulated instrument.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SetupDialogSupport.h"
#include "jobdb/FSMeasurementC.h"
#include "programs/setup/MeasCtrlC.h"
#include "programs/setup/MeasDlgC.h"
#include "programs/setup/MeasMdlC.h"
#include "programs/setup/MeasureDlgC.h"
#include "services/KLVMgrCTestFixture.h"
#include "ui/widgets/FrameworkTestSupport.h"

namespace {

using namespace setuptest;
using field_units::kNoValue;

constexpr std::int16_t kModelDialogId = 3790;
constexpr std::int16_t kReadingsDialogId = 3795;

const char* const kLayouts = R"(
dialog 3790
page
  field StringWdgC adapter=3716 at=0,0 width=8
  field TextWdgC at=0,9 text=3701 colon
  field 14 adapter=3701 at=48,9 enter=1 arrow=1
  field TextWdgC at=0,18 text=3702 colon
  field 12 adapter=3702 at=48,18
  field TextWdgC at=0,27 text=3705 colon
  field 12 adapter=3705 at=48,27
  field TextWdgC at=0,36 text=3709 colon
  field 14 adapter=3709 at=48,36
  field TextWdgC at=0,45 text=3711 colon
  field 14 adapter=3711 at=48,45
  field SoftkeysWdgC adapter=51 at=0,78
    level 41:41
dialog 3795
page
  field TextWdgC at=0,0 text=3801 colon
  field 14 adapter=80 at=48,0 enter=1 arrow=1
  field TextWdgC at=0,9 text=3802 colon
  field 12 adapter=81 at=48,9 enter=2 arrow=2
  field TextWdgC at=0,18 text=3803 colon
  field 12 adapter=82 at=48,18
  field TextWdgC at=0,27 text=3804 colon
  field 14 adapter=84 at=48,27
  field SoftkeysWdgC adapter=3806 at=0,78
    level 3796:3796
dialog 2990
page
  field TextWdgC at=0,30 text=3701
)";

// Over the measurement model: counts the model's updates and claims the dialog's user command.
class ModelDialog : public MeasDlgC {
public:
    ModelDialog() : MeasDlgC(kModelDialogId, &MeasCtrlC::getInstance()) {}
    void update(std::uint32_t) override { ++updates; }
    void handleCommand(CommandC** command) override
    {
        if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getId() == kUserCommandId) {
            ++userCommands;
            delete *command;
            *command = new NopCmdC(0);
            return;
        }
        MeasDlgC::handleCommand(command);
    }
    int updates = 0;
    int userCommands = 0;
};

class ReadingsDialog : public MeasureDlgC {
public:
    ReadingsDialog() : MeasureDlgC(kReadingsDialogId) {}
};

// A plain page that covers the measuring dialog.
class CoverDialog : public UserDialogAdgC {
public:
    CoverDialog() : UserDialogAdgC(2990, 0) {}
};

class MeasuringDialogBases : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        language_ = std::make_unique<uitest::TestLanguage>(
            kLayouts, std::map<std::uint16_t, std::u16string>{
                          {279, u"Hz right"}, {280, u"Hz left"}, {3701, u"R.ht"}, {3702, u"Hz"}, {3705, u"V"},
                          {3709, u"SD"}, {3711, u"HD"}, {41, u"CODE"}, {3801, u"R.ht"}, {3802, u"Hz"},
                          {3803, u"V"}, {3804, u"SD"}, {3796, u"DIST"}});
        MeasMdlC::getInstance().reset();
    }
    void TearDown() override
    {
        SetupDialogTest::TearDown();
        language_.reset();
        MeasMdlC::getInstance().reset();
    }

    template <class Dialog>
    Dialog* open()
    {
        auto* dialog = new Dialog();
        start(new HostApplC(dialog));
        EXPECT_EQ(top(), dialog);
        return dialog;
    }
    MeasMdlC& model() { return MeasMdlC::getInstance(); }
    int distanceMeasurements()
    {
        int count = 0;
        for (const auto& call : fake.measDistCalls) {
            count += call.first == 14 ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<uitest::TestLanguage> language_;
};

TEST_F(MeasuringDialogBases, TheModelDialogIsSubscribedWhileItIsOnTop)
{
    ModelDialog* dialog = open<ModelDialog>();
    EXPECT_EQ(model().getSubscriberCount(), 1u);
    EXPECT_TRUE(dialog->refresh());
    EXPECT_EQ(fake.angleStarts, 1) << "opening starts an angle measurement";
    EXPECT_GE(dialog->updates, 1);
    expectPicture("MeasuringModelDialog.frame.txt");

    // Covered and shown again: one subscription, none while covered.
    auto* push = new DlgCmdC(0);
    push->setRequest(new CoverDialog(), DlgCmdC::Push);
    push->setApplication(topApplication());
    push->execute();
    delete push;
    EXPECT_EQ(model().getSubscriberCount(), 0u);
    DialogAdgC* cover = topApplication()->popDialog();
    delete cover;
    EXPECT_EQ(top(), dialog);
    EXPECT_EQ(model().getSubscriberCount(), 1u);
    dialog->onOpened();
    EXPECT_EQ(model().getSubscriberCount(), 1u) << "a second opening attaches nothing more";
    delete topApplication()->popDialog();
    EXPECT_EQ(model().getSubscriberCount(), 0u);
}

TEST_F(MeasuringDialogBases, DistanceAndAllKeysMeasureUnlessAFieldTookTheKey)
{
    ModelDialog* dialog = open<ModelDialog>();
    const int updates = dialog->updates;
    press(kDistanceKey);
    EXPECT_EQ(distanceMeasurements(), 1);
    EXPECT_EQ(model().slopeDistLatched, 25.125);
    EXPECT_EQ(model().slopeDistHeld, 25.125);
    EXPECT_EQ(model().distanceValid, 1);
    EXPECT_EQ(dialog->userCommands, 1);
    press(kAllKey);
    EXPECT_EQ(distanceMeasurements(), 2);
    EXPECT_EQ(model().anglesValid, 1);
    EXPECT_EQ(dialog->userCommands, 2);

    // While the target height is edited the field refuses the key: no measurement.
    press(kEnter);
    press(kDistanceKey);
    EXPECT_EQ(distanceMeasurements(), 2);
    press(kEsc);
    EXPECT_EQ(dialog->updates, updates) << "the keys themselves notify nothing";
}

TEST_F(MeasuringDialogBases, MeasurementEventsReadTheDistancesOnlyWhileOneIsValid)
{
    open<ModelDialog>();
    fake.latched = {{21, 0.4}, {22, 1.45}, {31, 12.0}, {32, 11.9}, {33, 0.5}};
    fake.statuses[160] = 0;
    measurementEvent();
    EXPECT_EQ(model().hzCurrent, 1.0);
    EXPECT_EQ(model().hzHeld, 0.4) << "angles are read keeping copies";
    EXPECT_EQ(model().slopeDistLatched, kNoValue) << "no distance read without a valid one";
    fake.statuses[160] = 1;
    fake.sysValues[31] = 12.0;
    fake.sysValues[33] = 0.5;
    measurementEvent();
    EXPECT_EQ(model().slopeDistLatched, 12.0);
    EXPECT_EQ(model().horizDistHeld, 11.9);
    fake.statuses[160] = 0;
    fake.latched[31] = 99.0;
    measurementEvent();
    EXPECT_EQ(model().slopeDistLatched, 12.0) << "the distance fields keep their last values";
}

TEST_F(MeasuringDialogBases, TheTargetHeightIsWrittenWhenItsEditIsConfirmed)
{
    ModelDialog* dialog = open<ModelDialog>();
    fake.latched[87] = 1.6;
    model().targetHeight = 1.6;
    // Left with ESC: nothing written.
    type("1.9");
    press(kEsc);
    EXPECT_EQ(fake.sysValues[87], 1.6);
    // Confirmed with ENTER: written at once.
    type("1.85");
    EXPECT_EQ(fake.sysValues[87], 1.6) << "typing writes nothing";
    press(kEnter);
    EXPECT_NEAR(fake.sysValues[87], 1.85, 1e-9);
    EXPECT_NEAR(model().targetHeight, 1.85, 1e-9);
    // A refused write leaves the model without a target height, and the dialog is told.
    fake.refusedWrites.insert(87);
    const int updates = dialog->updates;
    type("2");
    press(kEnter);
    EXPECT_EQ(model().targetHeight, kNoValue);
    EXPECT_GT(dialog->updates, updates);
}

TEST_F(MeasuringDialogBases, TheHzDirectionLabelFollowsTheStatus)
{
    ModelDialog* dialog = open<ModelDialog>();
    EXPECT_EQ(dialog->getHzDirectionLabel(), UIStringC("Hz right"));
    fake.statuses[171] = 1;
    dialog->updateHzDirectionLabel();
    EXPECT_EQ(dialog->getHzDirectionLabel(), UIStringC("Hz left"));
    fake.statuses[171] = 7;
    dialog->updateHzDirectionLabel();
    EXPECT_EQ(dialog->getHzDirectionLabel(), UIStringC("Hz left")) << "another value leaves the label";
}

TEST_F(MeasuringDialogBases, ConfirmingHzSetsTheOrientationAndEndsTheDistance)
{
    ReadingsDialog* dialog = open<ReadingsDialog>();
    expectPicture("MeasuringReadingsDialog.frame.txt");

    // A refused Hz: the alarm, neither orientation nor face, and the distance is gone all the same.
    ASSERT_TRUE(dialog->measureDistance(nullptr));
    fake.refusedWrites.insert(21);
    fake.sysValues[426] = 0.25;
    const int alarms = fake.alarmBeeps;
    press(kDown);
    type("1");
    press(kEnter);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_EQ(fake.sysValues[426], 0.25);
    EXPECT_EQ(fake.statuses[121], 0);
    EXPECT_FALSE(dialog->isDistanceValid());

    // The target height field (focused after the confirmed entry) writes its value.
    type("1.75");
    press(kEnter);
    EXPECT_NEAR(fake.sysValues[87], 1.75, 1e-9);

    // Hz 0 confirmed in face II.
    fake.refusedWrites.clear();
    ASSERT_TRUE(dialog->measureDistance(nullptr));
    ASSERT_TRUE(dialog->isDistanceValid());
    fake.statuses[122] = 1;
    fake.measDistCalls.clear();
    type("0");
    press(kEnter);
    EXPECT_EQ(fake.sysValues[21], 0.0);
    EXPECT_EQ(fake.sysValues[426], 0.0);
    EXPECT_EQ(fake.statuses[121], 1) << "the face of the orientation";
    ASSERT_FALSE(fake.measDistCalls.empty());
    EXPECT_EQ(fake.measDistCalls.front().first, 3) << "the instrument's distance is reset first";
    EXPECT_FALSE(dialog->isDistanceValid());
    EXPECT_EQ(dialog->getSlopeDistance(), kNoValue) << "no distance is kept that the instrument lost";

    // A command of the derived dialog passes untouched.
    CommandC* own = new UserCmdC(CommandC::User, 4711);
    own->setTarget(dialog);
    dialog->handleFieldCommand(&own);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getId(), 4711);
    delete own;
}

TEST_F(MeasuringDialogBases, RecordsTakeTheReadingsAndTheConditions)
{
    ReadingsDialog* dialog = open<ReadingsDialog>();
    constexpr short kUnreadable = -1;
    struct CaseT {
        const char* name;
        bool measure;
        short status324;
        double hz;
        double v;
    };
    // The distance is measured at Hz 1.25 and V 1.5; the telescope then turns to Hz 2.0 and V 1.4 before
    // the record. Latched, the record holds the angles of the distance; current, those of now.
    const CaseT cases[] = {
        {"latched", true, 0, 1.25, 1.5},
        {"current", true, 1, 2.0, 1.4},
        {"status unreadable", true, kUnreadable, 2.0, 1.4},
        {"no distance", false, 0, 2.0, 1.4},
    };
    for (const CaseT& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->clearDistance();
        if (c.measure) {
            FSMeasurementC distance;
            ASSERT_TRUE(dialog->measureDistance(&distance));
            EXPECT_EQ(distance.getSlopeDistance(), 25.125);
        }
        fake.sysValues[21] = 2.0;
        fake.sysValues[22] = 1.4;
        if (c.status324 != kUnreadable) {
            fake.statuses[324] = c.status324;
        } else {
            fake.statuses.erase(324);
        }
        FSMeasurementC record;
        EXPECT_TRUE(dialog->writeAngles(&record));
        dialog->writeSettings(&record);
        EXPECT_EQ(record.getHz(), c.hz);
        EXPECT_EQ(record.getV(), c.v);
        EXPECT_EQ(record.getSlopeDistance(), c.measure ? 25.125 : kNoValue);
        EXPECT_EQ(record.getTargetHeight(), 1.6);
        EXPECT_EQ(record.getDistanceFlag(), c.measure);
        EXPECT_TRUE(record.getCompensatorFlag());
        EXPECT_TRUE(record.getHzCorrectionFlag());
        EXPECT_TRUE(record.getHzRightFlag());
        EXPECT_EQ(record.getPrismConstant(), -0.03);
    }
    // A failed measurement leaves no distance.
    fake.waitResult = 2;
    FSMeasurementC failed;
    EXPECT_FALSE(dialog->measureDistance(&failed));
    EXPECT_FALSE(failed.getDistanceFlag());
}

// The measurement control against the simulated instrument through the real services.
class MeasurementControlWithInstrument : public DeviceChainTest {
protected:
    void SetUp() override
    {
        DeviceChainTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        startChain();
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(173, 0), 0);
        ASSERT_EQ(CPLMgr::getInstance()->setStatus(161, 0), 0);
        ASSERT_TRUE(instrument->pointAt("P1"));
    }
    appsvctest::BoxRecorder boxes;
};

TEST_F(MeasurementControlWithInstrument, MeasuresTheTargetIntoTheModel)
{
    MeasMdlC model;
    MeasCtrlC control(&model);
    ASSERT_TRUE(control.measureAll()) << (boxes.shown.empty() ? 0 : boxes.shown[0]);
    EXPECT_NEAR(model.slopeDistLatched, 100.0, 0.01);
    EXPECT_EQ(model.slopeDistHeld, model.slopeDistLatched);
    EXPECT_NEAR(model.horizDistHeld, 100.0, 0.01);
    EXPECT_NEAR(model.vLatched, 1.5707963267948966, 1e-3);
    EXPECT_EQ(model.anglesValid, 1);
    EXPECT_EQ(model.distanceValid, 1);
    EXPECT_EQ(model.compensator, 0);
    FSMeasurementC record;
    control.fillMeasurementRecord(&record);
    EXPECT_EQ(record.getSlopeDistance(), model.slopeDistLatched);
    EXPECT_TRUE(record.getDistanceFlag());
}

} // namespace
