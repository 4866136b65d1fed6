// Set-out records in the other maker's format: each record kind built from
// values, checksum digits included, against records worked out by hand; the
// layouts, EDM modes and offset rule; the output over the serial line with
// failed reads; the units; the set-out dialog's pool requests.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "SerialioTestSupport.h"
#include "serialio/SetoutOutput.h"
#include "serialio/TopconSetoutDlgC.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"

namespace {

using serialiotest::PeerServicesC;
using serialiotest::SerialioTest;

const std::string kEtx(1, '\x03');

// The record as it leaves: checksum digits in place of the placeholders.
std::string finished(const char* record)
{
    selectEtxChecksumProtocol();
    char line[kSetoutRecordChars + 1] = {};
    std::snprintf(line, sizeof line, "%s", record);
    applyLineChecksum(line);
    resetTransferProtocol();
    return line;
}

SetoutValuesT sample()
{
    SetoutValuesT values;
    values.v = 90.0;       // 90 degrees 00 minutes 00 seconds
    values.hz = 45.3015;   // 45 degrees 30 minutes 15 seconds
    values.slopeDistance = 12.3456;
    values.horizontalDistance = 12.0;
    values.heightDifference = -0.5;
    values.east = 100.0;
    values.north = 200.0;
    values.height = -1.234;
    values.constant = 12.0;
    values.prismConstant = -0.03;
    return values;
}

TEST(SetoutRecords, EachKindAsWorkedOutByHand)
{
    SetoutValuesT compensated = sample();
    compensated.compensatorOn = true;
    compensated.constant = 12.0;
    compensated.prismConstant = 0.0;
    SetoutValuesT level = sample();
    level.constant = 0.0;
    SetoutValuesT north = sample();
    north.hz = 359.5959;
    const struct {
        const char* what;
        int kind;
        SetoutValuesT values;
        double offset;
        std::string expected;
    } cases[] = {
        {"angles", setout_record::kAngle, sample(), HUGE_VAL, "<0900000+0453015+****d087" + kEtx},
        // 12.3456 m slope; 12 m less the 2 mm offset; compensator off; ppm 0 and prism -30 mm.
        {"slope distance", setout_record::kSlopeDistance, level, 0.002,
         "?+00012346m0900000+0453015d+00011998***+00-30055" + kEtx},
        {"horizontal", setout_record::kHorizontal, compensated, HUGE_VAL,
         "R+00012000m0900000+0453015d-00000500t**+12+00008" + kEtx},
        {"coordinates, north first", setout_record::kCoordinate, north, 5.0,
         "U+00200000+00100000-00001234m3595959d073" + kEtx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        char record[kSetoutRecordChars + 1] = {};
        ASSERT_TRUE(buildSetoutRecord(c.kind, c.values, c.offset, record, sizeof record));
        EXPECT_EQ(finished(record), c.expected);
    }
}

TEST(SetoutRecords, OffsetBeyondAMillimetreOnlyAndRecordsThatDoNotFit)
{
    EXPECT_FALSE(isSetoutOffsetApplied(0.0005));
    EXPECT_FALSE(isSetoutOffsetApplied(-0.001));
    EXPECT_FALSE(isSetoutOffsetApplied(HUGE_VAL));
    EXPECT_TRUE(isSetoutOffsetApplied(0.002));
    EXPECT_TRUE(isSetoutOffsetApplied(-0.0011));

    char record[kSetoutRecordChars + 1] = {};
    SetoutValuesT values = sample();
    ASSERT_TRUE(buildSetoutRecord(setout_record::kSlopeDistance, values, 0.0005, record, sizeof record));
    EXPECT_NE(std::string(record).find("d+00012000"), std::string::npos) << "0.5 mm is not taken off";

    values.slopeDistance = 1e120;
    EXPECT_FALSE(buildSetoutRecord(setout_record::kSlopeDistance, values, HUGE_VAL, record, sizeof record));
    EXPECT_STREQ(record, "");
    EXPECT_FALSE(buildSetoutRecord(setout_record::kNone, sample(), HUGE_VAL, record, sizeof record));
    char small[20] = {};
    EXPECT_FALSE(buildSetoutRecord(setout_record::kAngle, sample(), HUGE_VAL, small, sizeof small));
}

TEST(SetoutRecords, LayoutsChooseRecordMeasuringAndEdmMode)
{
    const struct {
        int layout;
        int kind;
        bool tracking;
    } layouts[] = {{0, setout_record::kNone, false},        {1, setout_record::kAngle, false},
                   {4, setout_record::kAngle, false},       {5, setout_record::kSlopeDistance, true},
                   {9, setout_record::kSlopeDistance, false}, {10, setout_record::kHorizontal, true},
                   {14, setout_record::kHorizontal, false}, {15, setout_record::kCoordinate, true},
                   {19, setout_record::kCoordinate, false}, {20, setout_record::kCoordinate, true},
                   {25, setout_record::kCoordinate, true},  {29, setout_record::kCoordinate, false},
                   {30, setout_record::kNone, false}};
    for (const auto& l : layouts) {
        EXPECT_EQ(getSetoutRecordKind(l.layout), l.kind) << l.layout;
        EXPECT_EQ(isSetoutTrackingLayout(l.layout), l.tracking) << l.layout;
    }
    // Current mode, then the mode of a tracking and of a single layout.
    const short modes[][3] = {{0, 5, 0}, {1, 5, 1}, {10, 5, 10}, {3, 5, 0}, {5, 5, 0},
                              {6, 9, 6}, {7, 9, 7}, {8, 9, 7},   {9, 9, 7}};
    for (const auto& m : modes) {
        EXPECT_EQ(getSetoutEdmMode(5, m[0]), m[1]) << m[0];
        EXPECT_EQ(getSetoutEdmMode(6, m[0]), m[2]) << m[0];
    }
}

// The instrument's values as the set-out reads them, with measurements that succeed or fail.
class SetoutPeerC : public PeerServicesC {
public:
    std::map<unsigned short, double> values;
    short distanceResult = 0;
    int distanceMeasurements = 0;
    int angleMeasurements = 0;

    short getSysValue(unsigned short id, VALUE_RELATION, double& display, double& system) override
    {
        const auto found = values.find(id);
        if (found == values.end()) {
            return 5;
        }
        display = system = found->second;
        return 0;
    }
    short measDist(KLV_MEASURE_PRG program, bool) override
    {
        distanceMeasurements += program == 14 ? 1 : 0;
        return 0;
    }
    short waitOnDist(long) override { return distanceResult; }
    bool refuseDistanceUnit = false;
    short setStatus(unsigned short id, short value) override
    {
        if (refuseDistanceUnit && id == status::distanceUnit) {
            return 5;
        }
        return PeerServicesC::setStatus(id, value);
    }
    short measAngle() override
    {
        ++angleMeasurements;
        return 0;
    }
};

class SetoutOutput : public SerialioTest {
protected:
    void SetUp() override
    {
        SerialioTest::SetUp();
        TeskServicesC::install(&setout);
        setout.values = {{systemValue::horizontalAngle, 45.3015}, {systemValue::verticalAngle, 90.0},
                         {systemValue::slopeDistance, 12.3456},    {systemValue::horizontalDistance, 12.0},
                         {systemValue::heightDifference, -0.5},    {systemValue::constantEntry, 0.0},
                         {systemValue::prismConstant, -0.03},      {systemValue::pointEast, 100.0},
                         {systemValue::pointNorth, 200.0},         {systemValue::pointHeight, -1.234}};
        teskSetStatus(status::compensatorOn, 0);
        teskSetStatus(status::edmMode, 3);
        teskSetStatus(status::measurementState, 0);
    }
    void TearDown() override
    {
        TeskServicesC::install(&peer);
        SerialioTest::TearDown();
    }

    SetoutPeerC setout;
};

TEST_F(SetoutOutput, SendsTheRecordOfTheLayoutWithItsChecksumAndResetsTheProtocol)
{
    teskSetStatus(status::setOutLayout, 3);
    EXPECT_TRUE(outputSetoutData(true, HUGE_VAL));
    ASSERT_EQ(setout.sent.size(), 1u);
    EXPECT_EQ(setout.sent[0], "<0900000+0453015+****d087" + kEtx);
    EXPECT_EQ(setout.angleMeasurements, 1);
    EXPECT_EQ(setout.distanceMeasurements, 0);
    EXPECT_EQ(getChecksumMode(), kNoChecksum);
    EXPECT_EQ(std::string(getLastSetoutRecord()), setout.sent[0]);

    // A single layout measures once in mode 0 from the prism mode 3.
    setout.sent.clear();
    teskSetStatus(status::setOutLayout, 7);
    EXPECT_TRUE(outputSetoutData(true, 0.002));
    EXPECT_EQ(setout.distanceMeasurements, 1);
    EXPECT_EQ(readStatus(status::edmMode, -1), 0);
    ASSERT_EQ(setout.sent.size(), 1u);
    EXPECT_EQ(setout.sent[0], "?+00012346m0900000+0453015d+00011998***+00-30055" + kEtx);

    // Without the send flag it only measures.
    setout.sent.clear();
    EXPECT_TRUE(outputSetoutData(false, HUGE_VAL));
    EXPECT_EQ(setout.distanceMeasurements, 2);
    EXPECT_TRUE(setout.sent.empty());
}

TEST_F(SetoutOutput, SendsNothingAfterAFailedReadOrMeasurementOrForAnUnknownLayout)
{
    for (int layout : {0, 30}) {
        teskSetStatus(status::setOutLayout, layout);
        EXPECT_FALSE(outputSetoutData(true, HUGE_VAL)) << layout;
    }
    teskSetStatus(status::setOutLayout, 2);
    setout.values.erase(systemValue::verticalAngle);
    EXPECT_TRUE(outputSetoutData(true, HUGE_VAL));

    setout.values[systemValue::verticalAngle] = 90.0;
    teskSetStatus(status::setOutLayout, 16);
    setout.distanceResult = 20;
    EXPECT_TRUE(outputSetoutData(true, HUGE_VAL));

    setout.distanceResult = 0;
    setout.values[systemValue::pointHeight] = HUGE_VAL;
    EXPECT_TRUE(outputSetoutData(true, HUGE_VAL));
    EXPECT_TRUE(setout.sent.empty());
}

TEST_F(SetoutOutput, UnitsAreEnforcedOrTheBoxTellsWhy)
{
    teskSetStatus(status::angleUnit, 0);
    teskSetStatus(status::distanceUnit, 1);
    EXPECT_TRUE(enforceSetoutUnits());
    EXPECT_EQ(readStatus(status::angleUnit, -1), 2);
    EXPECT_EQ(readStatus(status::distanceUnit, -1), 0);

    teskSetStatus(status::distanceUnit, 1);
    setout.refuseDistanceUnit = true;
    int shown = 0;
    const SurveyBoxPresenterT previous = setSurveyBoxPresenter([&shown](const SurveyMsgBoxC& box) {
        shown = box.getDialogId();
        return 1;
    });
    EXPECT_FALSE(enforceSetoutUnits());
    setSurveyBoxPresenter(previous);
    EXPECT_EQ(shown, 8530);
}

// The command the dialog leaves for the event.
std::unique_ptr<CommandC> handled(TopconSetoutDlgC& dialog, EventC&& event)
{
    CommandC* command = nullptr;
    dialog.handleEvent(&event, &command);
    return std::unique_ptr<CommandC>(command);
}

bool isPop(const std::unique_ptr<CommandC>& command)
{
    return command != nullptr && command->getType() == CommandC::Dlg;
}

TEST_F(SetoutOutput, DialogAnswersTheCollectorsPoolRequestsAndClosesOnEscOrANullOffset)
{
    teskSetStatus(status::setOutLayout, 3);
    teskSetStatus(status::setOutRequest, 1);
    TopconSetoutDlgC dialog;
    // Sending a record is the dialog's: the shell must not send it again.
    auto command = handled(dialog, PoolDataEvtC(0, status::setOutRequest));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getType(), CommandC::Nop);
    ASSERT_EQ(setout.sent.size(), 1u);
    EXPECT_EQ(setout.sent[0], "<0900000+0453015+****d087" + kEtx);
    // A new layout measures, and keeps the shell from leaving for the main menu.
    command = handled(dialog, PoolDataEvtC(0, status::setOutLayout));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(setout.sent.size(), 1u);

    teskSetTempPoolData(34, "", 1.5, SPL_UNIT_DISTANCE, 0, false);
    EXPECT_FALSE(isPop(handled(dialog, PoolDataEvtC(2, 34))));
    EXPECT_DOUBLE_EQ(dialog.getOffset(), 1.5);
    teskSetTempPoolData(34, "", 0.00001, SPL_UNIT_DISTANCE, 0, false);
    EXPECT_TRUE(isPop(handled(dialog, PoolDataEvtC(2, 34))));
    EXPECT_TRUE(isPop(handled(dialog, KeyEvtC(14, KeyEvtC::kNoCharacter))));
}

TEST_F(SetoutOutput, DialogClearsTheSetoutRequestsWhenItGoes)
{
    teskSetStatus(status::setOutRequest, 2);
    teskSetStatus(status::setOutDialogRequest, 1);
    { TopconSetoutDlgC dialog; }
    EXPECT_EQ(readStatus(status::setOutRequest, -1), 0);
    EXPECT_EQ(readStatus(status::setOutDialogRequest, -1), 0);
}

TEST(SetoutAngles, ValidReceivedAnglesAreDegreesMinutesSeconds)
{
    for (double good : {0.0, 45.3015, 359.5959, 120.0}) {
        EXPECT_TRUE(isValidSetoutAngle(good)) << good;
    }
    for (double bad : {360.0, 45.6, 45.3060, -1.0, HUGE_VAL}) {
        EXPECT_FALSE(isValidSetoutAngle(bad)) << bad;
    }
}

} // namespace
