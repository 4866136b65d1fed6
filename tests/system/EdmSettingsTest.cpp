// The EDM settings program driven by keys: the first page's mode, reflector
// and constant, leaving with and without saving, the corrections record read
// back, a refused write; the ppm, atmosphere, scale and signal pages; the
// record's load, comparison and reset.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "FncTestSupport.h"
#include "appsvc/Recording.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/EsuBoxes.h"
#include "instrument/EsuPages.h"
#include "instrument/EsuSetDlgC.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSJobC.h"
#include "services/KLVMgr/KLVConvertC.h"
#include "services/KLVMgr/kelvra/Kelvra.h"
#include "shell/EventC.h"
#include "tests/services/WorkedAtmospheres.h"

namespace {

using namespace systemtest;

// The decimal point has a key number of its own, because digitKey is given the distance from '0',
// and '.' would yield 46 - 48 = -2.
constexpr std::uint32_t kPointKey = 12;

// The instrument of the EDM tests: the corrections and the psychrometer of the
// services, stored values written into the fake's pool, writes that a test
// refuses, and the signal level.
class EdmInstrument : public fnctest::FncInstrument {
public:
    // Ids listed here are refused by setSysValue with code 13. The set starts empty, so a test
    // that leaves it alone has nothing refused.
    std::set<unsigned short> refusedValues;
    // Counts the distance measurements started with program 4, so that a test can see the signal
    // page start one before a timer tick arrives.
    int signalMeasurements = 0;

    // The refusal comes before the base class is reached, so a refused value keeps its old entry
    // in the pool and the caller learns of it through the non-zero result.
    short setSysValue(unsigned short id, double value, bool fromDisplay) override
    {
        if (refusedValues.count(id) != 0) {
            return 13;
        }
        return FncInstrument::setSysValue(id, value, fromDisplay);
    }
    // The converter is called with false whatever the caller asks; storing is done here, in the
    // fake's pool. The four values are written together and only after a result of 0, so a failed
    // computation leaves the previous set whole. They go straight into sysValues, so refusedValues
    // does not hold them back.
    short atmCorr(bool store, double pressure, double temperature, double wetTemperature, double& ppm) override
    {
        const short result = KLVConvertC::atmCorr(false, pressure, temperature, wetTemperature, ppm);
        if (result == 0 && store) {
            sysValues[522] = ppm;
            sysValues[531] = pressure;
            sysValues[532] = temperature;
            sysValues[533] = wetTemperature;
        }
        return result;
    }
    // The store flag is ignored: the ppm goes back through the reference and the pool stays
    // untouched, whatever the caller passes.
    short geomReduction(bool, double height, double radius, double& ppm) override
    {
        return static_cast<short>(kelvra::geometricReduction(height, radius, ppm));
    }
    // Offset and scale change places on the way to projectionCorrection. Both are doubles, so the
    // compiler would not notice a mix-up.
    short geomProjection(bool, double offset, double scale, double radius, double& ppm) override
    {
        return static_cast<short>(kelvra::projectionCorrection(scale, offset, radius, ppm));
    }
    short convertPress2Hgt(double pressure, double& height) override
    {
        return static_cast<short>(kelvra::pressureToHeight(pressure, height));
    }
    short convertHgt2Press(double height, double& pressure) override
    {
        return static_cast<short>(kelvra::heightToPressure(height, pressure));
    }
    short convertWetDry2Rel(double pressure, double wet, double dry, double& humidity) override
    {
        return KLVConvertC::convertWetDry2Rel(pressure, wet, dry, humidity);
    }
    short convertDryRel2Wet(double pressure, double dry, double humidity, double& wet) override
    {
        return KLVConvertC::convertDryRel2Wet(pressure, dry, humidity, wet);
    }
    // Program 4 is counted before the base class runs, so the count rises even when the
    // measurement returns an error.
    short measDist(KLV_MEASURE_PRG program, bool wait) override
    {
        signalMeasurements += program == 4 ? 1 : 0;
        return AppsvcFake::measDist(program, wait);
    }
};

// A test starts with mode 0 and reflector 1 in force, 7 and 5 in statuses 201 and 207 for the
// other target kind, and a job JOB1 without corrections. Entries of the fake that the program has
// to load must be changed before openProgram.
class EdmSettingsTest : public SystemTest<EdmInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        // This replaces the whole property set, while the loops below set single entries and leave
        // the fake's other statuses and values alone.
        fake.properties = {0, 10, 17};
        for (const auto& [id, value] : std::map<unsigned short, short>{{30, 1},   {35, 0},  {36, 0},   {40, 0},
                                                                       {41, 0},   {42, 0},  {43, 0},   {76, 0},
                                                                       {110, 0},  {130, 1}, {161, 0},  {167, 0},
                                                                       {201, 7},  {207, 5}}) {
            fake.statuses[id] = value;
        }
        // Dry and wet temperature, 532 and 533, are both 12 degrees, so the atmosphere page opens
        // with 100 % humidity unless a test changes one of them. Values 87 and 420 are the target
        // heights of the current and the other target kind.
        for (const auto& [id, value] : std::map<unsigned short, double>{
                 {58, -0.0344}, {87, 1.6},   {420, 0.0},     {422, 0.0}, {428, 0.0},    {522, 0.0},
                 {523, 0.0},    {524, 0.0},  {525, 0.0},     {528, 0.0}, {531, 1013.25}, {532, 12.0},
                 {533, 12.0},   {534, 0.0},  {535, 0.0},     {536, 1.0}, {537, 6378000.0}, {538, 0.13},
                 {539, 0.0},    {561, 12.21}, {562, 2026.0}}) {
            fake.sysValues[id] = value;
        }
        // corrections() and latestKeyOfType look for records under JOB1, so the stored job and
        // text 913 have to carry that same name.
        FSJobC job;
        job.setName("JOB1");
        ASSERT_TRUE(job.store());
        fake.sysTexts[913] = "JOB1";
    }

    EdmSetupApplC* openProgram()
    {
        // The host goes in first, so the program runs over a calling application and programRuns()
        // can tell from the top of the stack whether it has left.
        callHost();
        program = new EdmSetupApplC();
        EXPECT_EQ(root().callApplication(program), Orv12C::kDone);
        return program;
    }
    // Gives null when another page is on top, so a test that uses the result without a check
    // relies on the first page being shown.
    EsuSetDlgC* firstPage() { return dynamic_cast<EsuSetDlgC*>(top()); }
    // Compares addresses without touching the object, so it can be asked after the program has
    // left the stack.
    bool programRuns() { return root().topApplication() == program; }
    // Presses the soft key of a function of the top dialog's bar (levels are turned with MORE).
    void pressSoftKey(std::int16_t barId, std::int16_t function)
    {
        // Page and bar are fetched anew on each turn, because a key press may change what is
        // shown. Four turns are the limit, so a function missing from the bar ends in a failure
        // and not in an endless loop.
        for (int level = 0; level < 4; ++level) {
            DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
            PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
            auto* bar = page != nullptr ? dynamic_cast<SoftkeysWdgC*>(page->findFieldByAdapterId(barId, nullptr))
                                        : nullptr;
            // A failed ASSERT leaves this helper but not the calling test, which goes on with the
            // key unpressed.
            ASSERT_NE(bar, nullptr);
            const int key = appsvctest::softKeyOf(*bar, function);
            // A negative result means that the function is not on the level now shown.
            if (key >= 0) {
                press(kFirstSoftKey + static_cast<std::uint32_t>(key));
                return;
            }
            press(kF4);
        }
        ADD_FAILURE() << "no key for " << function;
    }
    int corrections()
    {
        FSFieldbookItemIteratorC cursor;
        cursor.addItemType(FSCorrectionsC::kItemType);
        // When the job has no such record the cursor finds no first entry, and 0 is returned
        // without asking for a count.
        return cursor.firstInJob("JOB1", false) ? cursor.getNumOfEntries() : 0;
    }

    EdmSetupApplC* program = nullptr;
};

using EdmSettings = EdmSettingsTest;

TEST_F(EdmSettings, LeavingWithoutChangeSavesNothing)
{
    openProgram();
    ASSERT_NE(firstPage(), nullptr);
    expectPicture("edm_first_page.txt");
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);
    EXPECT_FALSE(programRuns());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(corrections(), 0);
}

TEST_F(EdmSettings, ReflectorlessWithAnotherReflectorIsSavedWithTheOtherTargetKind)
{
    openProgram();
    // Mode list: fine, fine x3, tracking, reflectorless fine; the reflectorless mode keeps the prism's height.
    press(kRight);
    press(kRight);
    press(kRight);
    EXPECT_EQ(program->getSettings().edmMode, 7);
    // Changing the target kind exchanges the two heights: the 1.6 of value 87 becomes the other
    // height, and the 0.0 of value 420 comes into force.
    EXPECT_EQ(program->getSettings().targetHeight, 0.0);
    EXPECT_EQ(program->getSettings().otherTargetHeight, 1.6);
    EXPECT_EQ(firstPage()->getReflectorList().getSelectedTextId(), 9);
    // The user reflector in the reflectorless mode, its constant typed.
    press(kDown);
    press(kRight);
    EXPECT_EQ(program->getSettings().reflectorType, 0);
    expectPicture("edm_reflectorless.txt");
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);

    EXPECT_FALSE(programRuns());
    EXPECT_EQ(boxes.shown, std::vector<int>{EsuSaveDlgC::kDialogId});
    EXPECT_EQ(fake.statuses[161], 7);
    EXPECT_EQ(fake.statuses[130], 0);
    EXPECT_EQ(fake.statuses[201], 0) << "the mode at load, for the other target kind";
    // Reflector 1 was in force at load, so status 207 now keeps it in place of the 5 from SetUp,
    // while 130 holds the newly chosen 0.
    EXPECT_EQ(fake.statuses[207], 1);
    EXPECT_EQ(fake.sysValues[87], 0.0);
    EXPECT_EQ(fake.sysValues[420], 1.6);
    ASSERT_EQ(corrections(), 1);
    FSCorrectionsC record;
    ASSERT_TRUE(record.load(latestKeyOfType("JOB1", FSCorrectionsC::kItemType)));
    EXPECT_EQ(record.getAirPressure(), 1013.25);
    EXPECT_EQ(record.getDryTemperature(), 12.0);
    EXPECT_EQ(record.getApplicationId(), 100);
}

TEST_F(EdmSettings, AFixedReflectorChosenInTheListStaysInForceAfterTheSavingNotice)
{
    openProgram();
    // The fine mode's second reflector, the mini prism.
    press(kDown);
    press(kRight);
    EXPECT_EQ(program->getSettings().reflectorType, 2);
    // When the saving notice closes, the page under it opens again, as in the running instrument.
    EsuSetDlgC* page = firstPage();
    ASSERT_NE(page, nullptr);
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([page](const SurveyMsgBoxC&) {
        // Opening the page again in the middle of saving must not bring back reflector 1, which
        // was in force at load.
        page->onOpened();
        return 0;
    });
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);
    // The lambda refers to a page of this test, so it must not stay installed for the tests that
    // follow. Restoring before the expectations keeps that independent of their outcome.
    setSurveyBoxPresenter(previous);
    EXPECT_FALSE(programRuns());
    EXPECT_EQ(fake.statuses[130], 2);
}

TEST_F(EdmSettings, AModeOfFourIsSavedAsTracking)
{
    fake.statuses[161] = 4;
    openProgram();
    EXPECT_EQ(firstPage()->getModeList().getSelectedIndex(), 2);
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);
    EXPECT_EQ(fake.statuses[161], 5);
    // No key has changed a setting. Taking mode 4 as 5 is by itself a difference from the
    // instrument, so leaving saves and shows the notice.
    EXPECT_EQ(boxes.shown, std::vector<int>{EsuSaveDlgC::kDialogId});
}

TEST_F(EdmSettings, ARefusedWriteIsNotReportedAsSavedAndStoresNoCorrections)
{
    // Value 87 is the target height. The reflectorless mode changes it from 1.6 to 0.0, so the
    // three steps to the right are enough to make saving run into the refusal.
    fake.refusedValues = {87};
    openProgram();
    press(kRight);
    press(kRight);
    press(kRight);
    // Read after the mode steps, so that just the beep of the leave key is counted.
    const int alarms = fake.alarmBeeps;
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);
    EXPECT_EQ(fake.alarmBeeps, alarms + 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(corrections(), 0);
}

TEST_F(EdmSettings, EscapeAfterTheLaserPointerAsksAndSwitchesItBack)
{
    openProgram();
    press(kDown);
    press(kDown);
    press(kRight);
    // The pointer is switched on in the instrument at once, without saving. Escape therefore has
    // to undo it there, and dropping the settings would not be enough.
    EXPECT_EQ(fake.statuses[36], 1);
    boxes.answers = {1};
    press(kEsc);
    EXPECT_EQ(boxes.shown, std::vector<int>{EsuTermDlgC::kDialogId});
    EXPECT_FALSE(programRuns());
    EXPECT_EQ(fake.statuses[36], 0);
    EXPECT_EQ(fake.statuses[161], 0);
}

TEST_F(EdmSettings, AFixedReflectorKeepsItsConstantAndATypedOneIsClamped)
{
    openProgram();
    // Prism 360 mini: type 7, the instrument's constant, out of the focus order.
    press(kDown);
    // Four steps lead from reflector 1 to type 7, and the fifth below reaches type 0, so the list
    // order does not follow the type numbers.
    for (int n = 0; n < 4; ++n) {
        press(kRight);
    }
    EXPECT_EQ(program->getSettings().reflectorType, 7);
    EXPECT_TRUE(firstPage()->getConstantField().isExcluded());
    // Prism user: 1000.0 mm beeps and is 999.9 in both views.
    press(kRight);
    EXPECT_EQ(program->getSettings().reflectorType, 0);
    EXPECT_FALSE(firstPage()->getConstantField().isExcluded());
    press(kDown);
    for (const char c : std::string("1000")) {
        pass(KeyEvtC(digitKey(c - '0'), static_cast<std::uint16_t>(c)));
    }
    press(kEnter);
    // The field shows millimetres and the settings hold metres: 1000.0 mm is limited to 999.9 mm,
    // which is 0.9999.
    EXPECT_NEAR(program->getSettings().prismConstant, 0.9999, 1e-9);
    EXPECT_NEAR(program->getSettings().userConstType0Prism, 0.9999, 1e-9);
}

TEST_F(EdmSettings, ResetOnDefaultsStoresNothingButLeaves)
{
    // With these three values the loaded settings already equal what the reset sets. Nothing has
    // changed afterwards, so the question is the one box shown and no record is written.
    fake.statuses[161] = 1;
    fake.sysValues[58] = 0.0;
    fake.sysValues[87] = 0.0;
    openProgram();
    boxes.answers = {1};
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kResetKey);
    EXPECT_EQ(boxes.shown, std::vector<int>{EsuResetDlgC::kDialogId});
    EXPECT_FALSE(programRuns());
    EXPECT_EQ(corrections(), 0);
}

TEST_F(EdmSettings, AtmospherePagePreviewsThePublishedPpmAndCancelRestores)
{
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kAtmosphereKey);
    ASSERT_EQ(topId(), EsuAtmosDlgC::kDialogId);
    // 950 hPa typed at 12 degrees. Wet and dry temperature of 12 degrees are saturated air, and the
    // page holds that humidity; the ppm worked by hand as the examples of WorkedAtmospheres.h.
    auto* page = dynamic_cast<EsuAtmosDlgC*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getHumidity(), 100.0);
    for (const char c : std::string("950")) {
        pass(KeyEvtC(digitKey(c - '0'), static_cast<std::uint16_t>(c)));
    }
    press(kEnter);
    // The typed pressure reaches the settings on Enter, before the page is accepted. This is why
    // the cancel key has to put the old values back.
    EXPECT_EQ(program->getSettings().pressure, 950.0);
    // At 100 % humidity the wet and dry temperatures are equal at any pressure, so the wet one
    // stays at 12 although the pressure fell.
    EXPECT_NEAR(program->getSettings().wetTemperature, 12.0, 1e-9);
    EXPECT_NEAR(page->getPpmPreview(), 18.1165, 0.005);
    expectPicture("edm_atmosphere.txt");

    pressSoftKey(EsuAtmosDlgC::kBarId, EsuAtmosDlgC::kCancelKey);
    EXPECT_EQ(topId(), EsuSetDlgC::kDialogId);
    EXPECT_EQ(program->getSettings().pressure, 1013.25);
    EXPECT_EQ(program->getSettings().dryTemperature, 12.0);
    EXPECT_EQ(program->getSettings().wetTemperature, 12.0);
}

TEST_F(EdmSettings, TheDefaultsKeyHoldsSixtyPercentWhileThePressureChanges)
{
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kAtmosphereKey);
    auto* page = dynamic_cast<EsuAtmosDlgC*>(top());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->getHumidity(), 100.0) << "opened with wet and dry temperature of 12 degrees";
    // The reference atmosphere.
    pressSoftKey(EsuAtmosDlgC::kBarId, EsuAtmosDlgC::kDefaultsKey);
    EXPECT_EQ(page->getHumidity(), 60.0);
    EXPECT_NEAR(program->getSettings().wetTemperature, atmospheretest::kReferenceWetC, 0.0001);
    EXPECT_EQ(page->getPpmPreview(), 0.0);
    // 900 hPa at 60 %: 8.0333 degrees and 32.0409 ppm, worked by hand as the examples of WorkedAtmospheres.h.
    for (const char c : std::string("900")) {
        pass(KeyEvtC(digitKey(c - '0'), static_cast<std::uint16_t>(c)));
    }
    press(kEnter);
    EXPECT_EQ(page->getHumidity(), 60.0);
    // The page holds the humidity and derives the wet temperature from it, so the new pressure
    // moves the wet temperature and leaves the 60 % alone.
    EXPECT_NEAR(program->getSettings().wetTemperature, 8.0333, 0.0001);
    EXPECT_NEAR(page->getPpmPreview(), 32.0409, 0.005);

    // Accepting just closes the atmosphere page; the record is written when the first page is
    // left.
    pressSoftKey(EsuAtmosDlgC::kBarId, EsuAtmosDlgC::kAcceptKey);
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kLeaveKey);
    EXPECT_FALSE(programRuns());
    FSCorrectionsC record;
    ASSERT_TRUE(record.load(latestKeyOfType("JOB1", FSCorrectionsC::kItemType)));
    EXPECT_EQ(record.getAirPressure(), 900.0);
    EXPECT_NEAR(record.getAtmosphericPpm(), 32.0409, 0.005);
    EXPECT_NEAR(record.getRelativeHumidity(), 60.0, 1e-6);
}

TEST_F(EdmSettings, TheCorrectionsRecordHoldsTheHumidityAndPpmOfWorkedExamples)
{
    // Pressure, dry and wet temperature as the instrument holds them; humidity and ppm worked by hand.
    for (const atmospheretest::WorkedAtmosphereT& c : atmospheretest::kWorkedAtmospheres) {
        SCOPED_TRACE(c.dryC);
        fake.sysValues[531] = c.pressureHpa;
        fake.sysValues[532] = c.dryC;
        fake.sysValues[533] = c.wetC;
        EdmSettingsC settings;
        settings.load();
        ASSERT_TRUE(settings.store());
        // Value 522 would still hold the 0.0 of SetUp or the ppm of the previous case if store()
        // did not compute it anew.
        EXPECT_NEAR(fake.sysValues[522], c.ppm, 0.005);
        ASSERT_TRUE(settings.storeCorrections());
        FSCorrectionsC record;
        // The job may already hold records of earlier cases, so the latest one is read.
        ASSERT_TRUE(record.load(latestKeyOfType("JOB1", FSCorrectionsC::kItemType)));
        EXPECT_NEAR(record.getAtmosphericPpm(), c.ppm, 0.005);
        EXPECT_NEAR(record.getRelativeHumidity(), c.humidityPercent, 0.001);
        EXPECT_EQ(record.getDryTemperature(), c.dryC);
    }
}

TEST_F(EdmSettings, TheAtmospherePageShowsThePpmOfItsWetTemperature)
{
    // 900 hPa and 15 degrees with the fresh instrument's wet temperature of 12 degrees: 71.8 % and
    // 34.84 ppm, shown as 35 (the humidity of 12 % that the wet temperature once stood for gave 34).
    fake.sysValues[531] = 900.0;
    fake.sysValues[532] = 15.0;
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kAtmosphereKey);
    auto* page = dynamic_cast<EsuAtmosDlgC*>(top());
    ASSERT_NE(page, nullptr);
    // Here the wet temperature is the input and the humidity follows from it, the reverse of what
    // happens after the defaults key.
    EXPECT_NEAR(page->getHumidity(), 71.838, 0.001);
    EXPECT_NEAR(page->getPpmPreview(), 34.8385, 0.005);
    expectPicture("edm_atmosphere_wet.txt");
}

TEST_F(EdmSettings, HalfTheRefractionCoefficientSetsTheWholeOne)
{
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kAtmosphereKey);
    // Four steps down and an Enter lead to the field that takes half the coefficient.
    for (int n = 0; n < 4; ++n) {
        press(kDown);
    }
    press(kEnter);
    for (const char c : std::string("0.07")) {
        pass(KeyEvtC(c == '.' ? kPointKey : digitKey(c - '0'), static_cast<std::uint16_t>(c)));
    }
    press(kEnter);
    // The typed 0.07 is doubled to 0.14, which replaces the 0.13 from SetUp.
    EXPECT_NEAR(program->getSettings().refractionCoefficient, 0.14, 1e-12);
}

TEST_F(EdmSettings, PressureInInchesOfMercuryHasOneDecimal)
{
    // Status 43 selects the pressure unit, and it is set before the program opens so that the
    // field is built with it.
    fake.statuses[43] = 4;
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kAtmosphereKey);
    auto* page = dynamic_cast<EsuAtmosDlgC*>(top());
    ASSERT_NE(page, nullptr);
    double minimum = 0.0;
    double maximum = 0.0;
    page->getPressureField().getRange(minimum, maximum);
    EXPECT_EQ(page->getPressureField().getDecimals(), 1);
    // The limits are compared exactly, so they must be the rounded one-decimal figures. In hPa
    // they are about 298 and 1300.
    EXPECT_EQ(minimum, 8.8);
    EXPECT_EQ(maximum, 38.4);
}

TEST_F(EdmSettings, ScalePageResetsWithoutLeavingAndItsPreviewIsTheProjection)
{
    fake.sysValues[535] = 180000.0;
    fake.sysValues[536] = 0.9996;
    openProgram();
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kScaleKey);
    auto* page = dynamic_cast<EsuScaleDlgC*>(top());
    ASSERT_NE(page, nullptr);
    // k0 (1 + E^2 / 2R^2) - 1 in ppm.
    const double ratio = 180000.0 / 6378000.0;
    // The ratio is about 0.02822 and half its square 0.00039824, so the scale of 0.9996 is almost
    // made up for and about -1.92 ppm remain.
    EXPECT_NEAR(page->getPpmPreview(), (0.9996 * (1.0 + ratio * ratio / 2.0) - 1.0) * 1e6, 1e-6);
    pressSoftKey(EsuScaleDlgC::kBarId, EsuScaleDlgC::kResetKey);
    // The same page object must still be on top, not merely a page of the same kind.
    EXPECT_EQ(top(), page);
    EXPECT_EQ(program->getSettings().scaleFactor, 1.0);
    pressSoftKey(EsuScaleDlgC::kBarId, EsuScaleDlgC::kAcceptKey);
    EXPECT_EQ(topId(), EsuSetDlgC::kDialogId);
}

TEST_F(EdmSettings, SignalBeepsQuickenWithTheLevelAndTheModeComesBack)
{
    struct CaseT {
        double percent;
        int ticks;
        int beeps;
    };
    // Over ten ticks, 8 % stays silent, 20 % beeps twice and 25 % beeps on every tick.
    for (const CaseT& c : {CaseT{8.0, 10, 0}, CaseT{20.0, 10, 2}, CaseT{25.0, 10, 10}}) {
        SCOPED_TRACE(c.percent);
        // SetUp leaves the beeper status at 1. It is set to 0 here to show that the page sounds
        // its beeps without switching the beeper on.
        fake.statuses[30] = 0;
        fake.statuses[161] = 0;
        fake.sysValues[528] = c.percent;
        EdmSettingsC settings;
        settings.load();
        // Chosen in the settings but not stored, so the instrument is still in mode 0 until the
        // page opens and puts it into mode 5.
        settings.edmMode = 5;
        callHost();
        // The page is given the address of a local object, so it has to be deleted before this
        // pass of the loop ends.
        auto* page = new EsuSignalDlgC(&settings);
        ASSERT_TRUE(host->pushDialog(page));
        EXPECT_EQ(fake.statuses[161], 5);
        const int before = fake.normalBeeps;
        for (int n = 0; n < c.ticks; ++n) {
            // The ticks are handed over directly, so the test does not wait for a real timer.
            pass(TimerEvtC(page->getTimer().getId()));
        }
        EXPECT_EQ(fake.normalBeeps - before, c.beeps);
        EXPECT_EQ(fake.statuses[30], 0) << "the beeper stays off";
        // The popped page is deleted by the test, and after that the instrument must be back in
        // mode 0.
        delete host->popDialog();
        EXPECT_EQ(fake.statuses[161], 0);
        // Ends this pass's root, so that callHost() starts afresh for the next level.
        appsvctest::shutDownRoot();
    }
}

TEST_F(EdmSettings, AnUnreadableSignalGoesBackToTheFirstPage)
{
    openProgram();
    // Erased, not set to zero: a level of 0 would still be a readable value.
    fake.sysValues.erase(528);
    pressSoftKey(EsuSetDlgC::kBarId, EsuSetDlgC::kSignalKey);
    auto* page = dynamic_cast<EsuSignalDlgC*>(top());
    ASSERT_NE(page, nullptr);
    // Opening the page has already started the measurement, before the first tick.
    EXPECT_EQ(fake.signalMeasurements, 1);
    expectPicture("edm_signal.txt");
    // The tick meets the missing value, shows the warning and closes the page, so the page pointer
    // must not be used after this line.
    pass(TimerEvtC(page->getTimer().getId()));
    EXPECT_EQ(boxes.shown, std::vector<int>{EsuSigWarningDlgC::kDialogId});
    EXPECT_EQ(topId(), EsuSetDlgC::kDialogId);
}

TEST(EdmSettingsRecord, ModesAreNormalisedAndChangesCountBeyondTheirTolerance)
{
    for (const auto& [mode, kept] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 1}, {4, 5}, {5, 5}, {6, 6}, {8, 5}, {9, 9}, {10, 10}, {3, 0}, {12, 0}}) {
        EXPECT_EQ(EdmSettingsC::normalisedMode(mode), kept) << mode;
    }
    EdmSettingsC record;
    // The chained assignments give the current and the loaded value the same number, so the record
    // starts out unchanged.
    record.edmMode = record.loaded.edmMode = 1;
    record.pressure = record.loaded.pressure = 1013.25;
    record.scaleFactor = record.loaded.scaleFactor = 1.0;
    EXPECT_FALSE(record.isChanged());
    record.pressure = 1013.26;
    EXPECT_FALSE(record.isChanged()) << "within 0.01";
    record.pressure = 1013.27;
    EXPECT_TRUE(record.isChanged());
    // The pressure goes back to its loaded value, so that the scale factor is the one difference
    // left.
    record.pressure = 1013.25;
    // A difference of 0.0000002, or 0.2 ppm, already counts; the 0.01 allowed for the pressure
    // would swallow it.
    record.scaleFactor = 1.0000002;
    EXPECT_TRUE(record.isChanged());
}

} // namespace
