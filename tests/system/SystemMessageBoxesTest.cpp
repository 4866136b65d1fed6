// The system and menu message boxes as the surveyor meets them: built from the
// English package, run modally until their soft key, ESC, their timer or their
// own handling ends them.
#include "instrument/SystemMessageBoxes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "appsvc/RootTestSupport.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/FakeTeskServices.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "system/PinDlgC.h"

namespace {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kKeyA = 31;
constexpr std::uint32_t kKeyB = 32;
// The first timer the scripted services hand out.
constexpr char kFirstTimer = 1;
// Counts waits in a row with nothing pending and no step left; an event that arrives starts the
// count again.
constexpr int kIdleWaitsBeforeGivingUp = 50;

// The scripted services hand out one step each time nothing else is pending;
// with the script used up they end a box that is still open by a serial line
// (which ends every box, whereas a shutdown only opens its notice over a box),
// so that a box that does not close fails its test instead of hanging it.
class BoxInstrument : public shelltest::FakeTeskServices {
public:
    // Each step runs once, in order, and only when nothing is pending. A later step can therefore
    // rely on the events of the earlier ones having been taken up.
    std::deque<std::function<void()>> steps;
    // Lets run() tell a box that was ended by force from one that closed by itself.
    bool gaveUp = false;

    short WaitOnEvent(long timeoutMs, bool wait, short& keysWord, short& serialWord, short& commandWord,
                      short& poolWord, short& messageWord, short& angleWord, short& timerWord) override
    {
        // Real events go first. The script is consulted only when this first wait finds nothing,
        // which keeps a step from overtaking what the step before it caused.
        short result = FakeTeskServices::WaitOnEvent(timeoutMs, wait, keysWord, serialWord, commandWord, poolWord,
                                                     messageWord, angleWord, timerWord);
        if (result == 0) {
            idleWaits_ = 0;
            return result;
        }
        if (!steps.empty()) {
            // Moved out of the queue before it is called, so the function stays alive while it
            // runs and the queue is already in its next state.
            auto step = std::move(steps.front());
            steps.pop_front();
            step();
        } else if (++idleWaits_ == kIdleWaitsBeforeGivingUp) {
            // The equality posts the line once when the count reaches 50, not again on each later
            // idle wait.
            gaveUp = true;
            EventQueueC::getInstance().post(new SerialIOEvtC(""));
        }
        // Waits a second time so that whatever the step has just scripted, such as an expired
        // timer, is delivered by this same call.
        return FakeTeskServices::WaitOnEvent(timeoutMs, wait, keysWord, serialWord, commandWord, poolWord,
                                             messageWord, angleWord, timerWord);
    }

private:
    int idleWaits_ = 0;
};

// Goes straight into the event queue, whereas serial lines, system messages and timer expiries are
// scripted through the fields of the fake services.
void press(std::uint32_t key) { EventQueueC::getInstance().post(new KeyEvtC(key, KeyEvtC::kNoCharacter)); }

// The frame as drawn, one character per pixel, '#' dark.
using appsvctest::framePicture;

// Compares the frame with the picture beside this file; with STATION_UPDATE_PICTURES=1 writes it instead.
void expectPicture(const std::string& picture, const char* name)
{
    const std::filesystem::path path = std::filesystem::path(TEST_DATA_DIR) / name;
    // Only the presence of the variable counts, so any value switches to writing. In that mode
    // nothing is compared.
    if (std::getenv("STATION_UPDATE_PICTURES") != nullptr) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << picture;
        return;
    }
    std::ifstream in(path);
    // A missing picture ends the helper here, before an empty text could be compared with the
    // frame.
    ASSERT_TRUE(in) << path << " is missing";
    std::stringstream expected;
    expected << in.rdbuf();
    // The whole text is compared, line ends included.
    EXPECT_EQ(picture, expected.str()) << "the frame drawn:\n" << picture;
}

class SystemBoxes : public ::testing::Test {
protected:
    SystemBoxes()
    {
        // If the package is missing, the stream yields nothing and bytes_ stays empty. Tests that
        // need texts or layouts therefore begin by asserting that it is not.
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        // The display and the event queue are shared by all tests in the process, so each test
        // starts by emptying both.
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
    }
    ~SystemBoxes() override
    {
        EventQueueC::getInstance().clear();
        // Withdraws the package while bytes_ still exists: members are destroyed only after this
        // body has run.
        loadLanguageResources(nullptr, 0);
    }

    // Runs the box until the script has closed it; the result.
    std::int32_t run(SystemMsgBoxC& box, std::vector<std::function<void()>> script)
    {
        // Both the flag and the script are replaced for each run, so steps left over from a box
        // that closed early do not reach the next one.
        fake.gaveUp = false;
        fake.steps.assign(script.begin(), script.end());
        // Blocks until the box ends; the steps run from inside this call, through WaitOnEvent.
        const std::int32_t result = box.doModal();
        // Drops events the box did not take, which would otherwise be read by the next box.
        EventQueueC::getInstance().clear();
        // -99 takes the place of the result when the box was ended by force, so a box that hangs
        // cannot pass as one that answered 0 or 1.
        return fake.gaveUp ? -99 : result;
    }

    static bool hasLayout(std::int16_t id)
    {
        void* data = nullptr;
        unsigned long length = 0;
        return LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(id), data, length) ==
               1;
    }

    BoxInstrument fake;
    // A member rather than a local, so that the bytes last as long as the package is in use.
    std::vector<char> bytes_;
};

using Beep = SystemMsgBoxC::BeepT;
// Marks a key or bar that a box does not have.
constexpr std::uint16_t kNo = MsgBoxAdgC::kNoKey;

// What one box should look like from outside. The id is also checked as the number of its layout
// and its text, and each key id as the number of that key's text. A period of 0 means that the box
// has no timer.
struct BoxCase {
    const char* name;
    // A factory instead of a finished box, because building a box already sounds its beep and each
    // run needs a new one.
    std::function<std::unique_ptr<SystemMsgBoxC>()> make;
    std::int16_t id;
    std::int16_t bar;
    std::uint16_t keyA;
    std::uint16_t keyB;
    Beep beep;
    std::uint32_t autoCloseMs;
    // What key A answers: 1, except for the box that closes with 0 at any key.
    std::int32_t keyAResult = 1;
};

// Keeps the arguments by value and builds a new box from them on each call, so the static table
// holds no reference to a temporary.
template <class Box, class... Args>
std::function<std::unique_ptr<SystemMsgBoxC>()> maker(Args... args)
{
    return [args...] { return std::unique_ptr<SystemMsgBoxC>(new Box(args...)); };
}

// Built on first use and then shared. It holds the boxes that follow the common rules for keys,
// ESC and timers; UploadBusyDlgC, which ignores keys, is left to a test of its own.
const std::vector<BoxCase>& boxCases()
{
    static const std::vector<BoxCase> cases = {
        {"ComVerConflictDlgC", maker<ComVerConflictDlgC>(), 6260, 6261, 6262, kNo, Beep::Alarm, 0},
        {"ComBatteryDlgC", maker<ComBatteryDlgC>(), 6210, 6211, 6212, kNo, Beep::Alarm, 0},
        {"ComTemperatureDlgC", maker<ComTemperatureDlgC>(), 6220, 6221, 6222, kNo, Beep::Alarm, 0},
        {"ComShutDownDlgC", maker<ComShutDownDlgC>(), 6250, 6251, 6252, kNo, Beep::Normal, 0},
        {"ComSleepDlgC", maker<ComSleepDlgC>(), 6240, 6241, 6242, kNo, Beep::Alarm, 0, 0},
        {"ComServiceDlgC", maker<ComServiceDlgC>(8u), 6200, 6201, 6202, kNo, Beep::Alarm, 0},
        {"MnuBTGetDlgC", maker<MnuBTGetDlgC>(), 1550, 1551, 1552, 1553, Beep::Normal, 0},
        {"MnuUSBGetDlgC", maker<MnuUSBGetDlgC>(), 1540, 1541, 1542, 1543, Beep::Normal, 0},
        {"MnuBTLostDlgC", maker<MnuBTLostDlgC>(), 1570, 1571, 1572, kNo, Beep::Alarm, 0},
        {"MnuUSBLostDlgC", maker<MnuUSBLostDlgC>(), 1560, 1561, 1562, kNo, Beep::Alarm, 0},
        {"USBNonVeskoDlgC", maker<USBNonVeskoDlgC>(), 6690, 6691, 6692, kNo, Beep::Alarm, 0},
        {"USBXFormattedDlgC", maker<USBXFormattedDlgC>(), 6700, 6701, 6702, 6703, Beep::Alarm, 0},
        {"USBXFrmtXVeskoDlgC", maker<USBXFrmtXVeskoDlgC>(), 6705, 6706, 6707, kNo, Beep::None, 0},
        {"USBSpaceLeftDlgC", maker<USBSpaceLeftDlgC>(1000ul), 6640, 6642, 6643, kNo, Beep::None, 0},
        {"USBSpaceFullDlgC", maker<USBSpaceFullDlgC>(), 6650, 6651, 6652, kNo, Beep::Alarm, 0},
        {"USBNoSpaceDlgC", maker<USBNoSpaceDlgC>(), 6660, 6661, 6662, kNo, Beep::Alarm, 0},
        {"USBFaultRemoveDlgC", maker<USBFaultRemoveDlgC>(), 6710, 6711, 6712, kNo, Beep::Alarm, 0},
        {"USBRemovedDlgC", maker<USBRemovedDlgC>(), 6630, 6631, 6632, kNo, Beep::Alarm, 0},
        {"USBRemovedFrtDlgC", maker<USBRemovedFrtDlgC>(), 6635, 6636, 6637, kNo, Beep::Alarm, 0},
        {"USBXFoundDlgC", maker<USBXFoundDlgC>(), 6620, 6621, 6622, 6623, Beep::Alarm, 0},
        {"USBXAccessDlgC", maker<USBXAccessDlgC>(), 6610, 6611, 6612, kNo, Beep::Alarm, 0},
        {"InstMemFullDlgC", maker<InstMemFullDlgC>(), 6670, 6671, 6672, 6673, Beep::Alarm, 0},
        {"FieldstoOpenErrorDlgC", maker<FieldstoOpenErrorDlgC>(), 6800, 6801, 6802, kNo, Beep::Alarm, 0},
        {"FieldstoDeleteDBDlgC", maker<FieldstoDeleteDBDlgC>(), 6805, 6806, 6807, kNo, Beep::Alarm, 0},
        {"FaultShutDownDlgC", maker<FaultShutDownDlgC>(), 6720, 6721, 6722, kNo, Beep::Alarm, 0},
        {"RTCWrongDlgC", maker<RTCWrongDlgC>(), 6725, 6726, 6727, kNo, Beep::Alarm, 0},
        {"ServiceReqDlgC", maker<ServiceReqDlgC>(), 6735, 6736, 6737, kNo, Beep::Alarm, 0},
        {"ComDspMsgDlgC", maker<ComDspMsgDlgC>(200), 6530, 6532, 6533, kNo, Beep::Alarm, 0},
        {"FWWrongDlgC", maker<FWWrongDlgC>(false, true, true, true, true, true, true, true, true), 6140, 6146, 6147,
         kNo, Beep::Alarm, 0},
        {"AutoActiveDlgC", maker<AutoActiveDlgC>(), 6550, kNo, kNo, kNo, Beep::None, 800},
        {"InfoRs232DlgC", maker<InfoRs232DlgC>(), 6410, 6411, 6412, kNo, Beep::Alarm, 0},
        {"ConfirmRecRs232DlgC", maker<ConfirmRecRs232DlgC>(), 6440, 6441, 6442, 6443, Beep::Alarm, 0},
        {"InfoRS232ComErrDlgC", maker<InfoRS232ComErrDlgC>(), 6430, 6431, 6432, kNo, Beep::None, 0},
        {"InfoFixDlgC", maker<InfoFixDlgC>(), 6420, kNo, kNo, kNo, Beep::Alarm, 800},
        {"ConfirmHz0DlgC", maker<ConfirmHz0DlgC>(), 6500, 6501, 6502, 6503, Beep::None, 0},
        {"SureToTerminateDlgC", maker<SureToTerminateDlgC>(), 6520, 6521, 6522, 6523, Beep::None, 0},
        {"SureToTermDataLostDlgC", maker<SureToTermDataLostDlgC>(), 6580, 6581, 6582, 6583, Beep::None, 0},
        {"NoRLInstalledDlgC", maker<NoRLInstalledDlgC>(), 6090, kNo, kNo, kNo, Beep::Alarm, 1600},
        {"InfoDefStatDlgC", maker<InfoDefStatDlgC>(), 6450, kNo, kNo, kNo, Beep::None, 800},
        {"EndOfDefAutoDlgC", maker<EndOfDefAutoDlgC>(), 6555, kNo, kNo, kNo, Beep::Alarm, 800},
        {"NoComputationPossibleDlgC", maker<NoComputationPossibleDlgC>(), 6730, 6731, 6732, kNo, Beep::Alarm, 0},
        {"HzIncrementLeftDlgC", maker<HzIncrementLeftDlgC>(), 6905, kNo, kNo, kNo, Beep::None, 800},
        {"HzIncrementRightDlgC", maker<HzIncrementRightDlgC>(), 6910, kNo, kNo, kNo, Beep::None, 800},
        {"InvalidDataDlgC", maker<InvalidDataDlgC>(), 6940, 6941, 6942, 6943, Beep::Alarm, 0},
        {"DTXDiscDlgC", maker<DTXDiscDlgC>(), 6680, 6681, 6682, 6683, Beep::None, 0},
        {"MnuT2DlgC", maker<MnuT2DlgC>(), 1520, 1521, 1522, 1523, Beep::None, 0},
        {"MnuCf1DlgC", maker<MnuCf1DlgC>(), 1500, kNo, kNo, kNo, Beep::None, 1600},
        {"MnuResetValueDlgC", maker<MnuResetValueDlgC>(), 1590, 1591, 1592, 1593, Beep::None, 0},
        {"MnuResetAllDlgC", maker<MnuResetAllDlgC>(), 1595, 1596, 1597, 1598, Beep::None, 0},
        {"InvServiceDateDlgC", maker<InvServiceDateDlgC>(), 1660, 1661, 1662, kNo, Beep::Alarm, 0},
        {"MnuSeqStartRecordMsgBoxC", maker<MnuSeqStartRecordMsgBoxC>(), 1670, 1671, 1672, kNo, Beep::None, 0},
        {"MnuSeqStartPlaybackMsgBoxC", maker<MnuSeqStartPlaybackMsgBoxC>(), 1680, 1681, 1682, kNo, Beep::None, 0},
    };
    return cases;
}

} // namespace

TEST_F(SystemBoxes, EveryBoxHasItsIdsBeepTimerLayoutAndTexts)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    for (const BoxCase& c : boxCases()) {
        // Reset before the box is made, since the beep under test comes from its construction; the
        // box is never run here.
        fake.alarmBeeps = 0;
        fake.normalBeeps = 0;
        auto box = c.make();
        EXPECT_EQ(box->getDialogId(), c.id) << c.name;
        EXPECT_EQ(box->getBarId(), c.bar) << c.name;
        EXPECT_EQ(box->getKeyResult1(), c.keyA) << c.name;
        EXPECT_EQ(box->getKeyResult0(), c.keyB) << c.name;
        EXPECT_EQ(box->getAutoClosePeriod(), c.autoCloseMs) << c.name;
        EXPECT_EQ(fake.alarmBeeps, c.beep == Beep::Alarm ? 1 : 0) << c.name;
        EXPECT_EQ(fake.normalBeeps, c.beep == Beep::Normal ? 1 : 0) << c.name;
        EXPECT_TRUE(hasLayout(c.id)) << "no layout for " << c.name;
        EXPECT_FALSE(UIStringC(c.id).isEmpty()) << "no text for " << c.name;
        // A key that is absent has no text to check and is skipped.
        for (std::uint16_t key : {c.keyA, c.keyB}) {
            if (key != kNo) {
                EXPECT_FALSE(UIStringC(static_cast<int>(key)).isEmpty()) << "no text for key " << key << " of "
                                                                           << c.name;
            }
        }
    }
}

TEST_F(SystemBoxes, KeyAAnswersOneKeyBEscAndTheTimerZero)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    for (const BoxCase& c : boxCases()) {
        if (c.keyA != kNo) {
            // Each run gets a box of its own, so no answer can be left over from the run before.
            auto box = c.make();
            EXPECT_EQ(run(*box, {[] { press(kKeyA); }}), c.keyAResult) << c.name << " key A";
        }
        if (c.keyB != kNo) {
            auto box = c.make();
            EXPECT_EQ(run(*box, {[] { press(kKeyB); }}), 0) << c.name << " key B";
        }
        {
            // Runs for all boxes, including those with no keys: ESC closes them with 0 as well.
            auto box = c.make();
            EXPECT_EQ(run(*box, {[] { press(kEsc); }}), 0) << c.name << " ESC";
        }
        if (c.autoCloseMs != 0) {
            auto box = c.make();
            // A key the box does not have only beeps; the timer closes it.
            EXPECT_EQ(run(*box, {[] { press(kKeyA); }, [this] { fake.timerExpiries.push_back(kFirstTimer); }}), 0)
                << c.name << " timer";
            // Checked while the box still exists, so the timer must have been stopped by closing
            // and not merely by destruction.
            EXPECT_TRUE(fake.runningTimers.empty()) << c.name << " left its timer running";
        }
    }
}

TEST_F(SystemBoxes, SleepBoxClosesAtAnyKeyAndAnswersASerialLine)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        ComSleepDlgC box;
        // Construction has already sounded the alarm once. Resetting afterwards leaves only the
        // beeps caused by the key.
        fake.alarmBeeps = 0;
        EXPECT_EQ(run(box, {[] { press(5); }}), 0);
        EXPECT_EQ(fake.alarmBeeps, 0) << "a key it does not use closes it without the alarm";
    }
    {
        ComSleepDlgC box;
        EXPECT_EQ(run(box, {[this] { fake.serialLines.push_back("HELLO"); }}), 0);
        // Asserted before back() is called, which must not be used on an empty list.
        ASSERT_FALSE(fake.sent.empty());
        EXPECT_EQ(fake.sent.back(), "@W127");
        EXPECT_TRUE(EventQueueC::getInstance().isEmpty()) << "the line is not handed on";
    }
}

TEST_F(SystemBoxes, UploadBusyBoxIgnoresTheUserAndClosesAfterTheUploadFinished)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    fake.statuses[108] = 1;
    // Stays -1 if the box closes too early, because the step that sets it would then never run.
    short duringUpload = -1;
    {
        UploadBusyDlgC box;
        // ESC and key A come first and must have no effect. Message 21 reports the end of the
        // upload and starts the timer, and only its expiry closes the box, with 1. The status is
        // read just before that expiry.
        EXPECT_EQ(run(box, {[] { press(kEsc); }, [] { press(kKeyA); },
                            [this] { fake.systemMessages.push_back(21); },
                            [&] {
                                duringUpload = fake.statuses[108];
                                fake.timerExpiries.push_back(kFirstTimer);
                            }}),
                  1);
        // The box has closed but is still in scope. Status 108 returns to 1 only when the box is
        // destroyed at the end of this block.
        EXPECT_EQ(fake.statuses[108], 0) << "still 0 until the box is gone";
    }
    EXPECT_EQ(duringUpload, 0);
    EXPECT_EQ(fake.statuses[108], 1);
    EXPECT_TRUE(fake.runningTimers.empty());

    // Upload busy again stops the timer: the box then waits on.
    UploadBusyDlgC again;
    // Message 21 starts the timer and 20 stops it, so the expiry finds nothing to close. Here -99
    // is the expected result: the box stayed open until the script gave up.
    EXPECT_EQ(run(again, {[this] { fake.systemMessages.push_back(21); }, [this] { fake.systemMessages.push_back(20); },
                          [this] { fake.timerExpiries.push_back(kFirstTimer); }}),
              -99);
}

TEST_F(SystemBoxes, ABoxNeverOpensOverItselfButOtherSystemBoxesOpenOverIt)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        ComBatteryDlgC box;
        fake.alarmBeeps = 0;
        // Message 2 asks for the battery box that is already open. Had a second one been built,
        // its construction would have sounded the alarm, and it would have taken key A.
        EXPECT_EQ(run(box, {[this] { fake.systemMessages.push_back(2); }, [] { press(kKeyA); }}), 1);
        EXPECT_EQ(fake.alarmBeeps, 0) << "no second battery box was built";
    }
    {
        ComBatteryDlgC box;
        fake.alarmBeeps = 0;
        // The temperature box opens over it and takes the first key; the second closes the battery box.
        EXPECT_EQ(run(box, {[this] { fake.systemMessages.push_back(3); }, [] { press(kKeyA); },
                            [] { press(kEsc); }}),
                  0);
        // The single beep is that of the temperature box, since the count was reset after the
        // battery box was built.
        EXPECT_EQ(fake.alarmBeeps, 1);
    }
}

TEST_F(SystemBoxes, ForeignStickBoxClosesWhenTheStickIsPulled)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    USBNonVeskoDlgC box;
    fake.alarmBeeps = 0;
    // Message 18 alone ends the box with 0, without a key. The removal box sounds an alarm when
    // built, so a count of 0 shows that it did not appear.
    EXPECT_EQ(run(box, {[this] { fake.systemMessages.push_back(18); }}), 0);
    EXPECT_EQ(fake.alarmBeeps, 0) << "the removal box does not open over it";
}

TEST_F(SystemBoxes, BluetoothBoxesShowThePeerAndTheLinkedOneFollowsIt)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    // System text 153 holds the peer's name and is not set yet at this point.
    EXPECT_EQ(MnuBTLostDlgC().getFieldText(), UIStringC(" ")) << "an empty name shows one blank";
    fake.sysTexts[153] = "Controller 7";
    EXPECT_EQ(MnuBTLostDlgC().getFieldText(), UIStringC("Controller 7"));

    MnuBTGetDlgC linked;
    EXPECT_EQ(linked.getFieldText(), UIStringC("Controller 7"));
    UIStringC afterTick;
    // The name changes while the box is open, and the timer's expiry makes the box read it again.
    // The second step runs after that expiry has been handled, so it sees the new name; its key
    // then closes the box with 1.
    EXPECT_EQ(run(linked, {[this] {
                               fake.sysTexts[153] = "Rover";
                               fake.timerExpiries.push_back(kFirstTimer);
                           },
                           [&] {
                               afterTick = linked.getFieldText();
                               press(kKeyA);
                           }}),
              1);
    // The field centres the name in place when it draws it.
    char name[64] = {};
    ASSERT_TRUE(afterTick.toAscii(name, sizeof name));
    std::string trimmed(name);
    // Takes off the blanks added by centring. A name of blanks only becomes empty without an
    // exception: npos erases everything, and npos + 1 wraps to 0 in the second call.
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    EXPECT_EQ(trimmed, "Rover");
    EXPECT_TRUE(fake.runningTimers.empty()) << "the refresh stops with the box";
}

TEST_F(SystemBoxes, TextFieldsOfTheBoxes)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    // Bytes are divided by 1024 and the rest is dropped: 1023999 is one byte short of 1000 KB and
    // shows 999, while 1024 shows 1.
    EXPECT_EQ(USBSpaceLeftDlgC(1023999).getFieldText(), UIStringC("999 KB"));
    EXPECT_EQ(USBSpaceLeftDlgC(1024).getFieldText(), UIStringC("1 KB"));
    EXPECT_EQ(ComServiceDlgC(8).getFieldText(), UIStringC("8"));
    // Here the number selects a text of the package, unlike the service box above, which shows the
    // number 8 itself.
    EXPECT_EQ(ComDspMsgDlgC(200).getFieldText(), UIStringC(200));
    // The status counts in tenths, so 5 is shown as 50%.
    fake.statuses[90] = 5;
    EXPECT_EQ(DTXDiscDlgC().getFieldText(), UIStringC(6680) + ": 50%");
    // Must be set before the box is built; the instrument height then comes from this value, while
    // the station height starts at 0.
    fake.sysValues[88] = 1.62;
    InfoDefStatDlgC station;
    EXPECT_EQ(station.getStationHeight(), 0.0);
    EXPECT_EQ(station.getInstrumentHeight(), 1.62);
}

TEST_F(SystemBoxes, FirmwareBoxListsTheIncompatibleComponents)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    const UIStringC edm(6147);
    const UIStringC edmBoot(6148);
    {
        FWWrongDlgC box(true, false, false, true, true, true, true, true, true);
        EXPECT_EQ(box.getLine(0), edm + ", " + edmBoot);
        EXPECT_EQ(box.getLine(3), UIStringC(6145));
        EXPECT_EQ(box.getLine(4), UIStringC(6146));
        const bool shown[] = {true, false, false, true, true};
        for (int line = 0; line < FWWrongDlgC::kLineCount; ++line) {
            EXPECT_EQ(box.isLineShown(line), shown[line]) << line;
        }
    }
    {
        FWWrongDlgC box(false, true, true, true, true, true, true, true, true);
        EXPECT_EQ(box.getLine(0), UIStringC(6155));
        for (int line = 1; line < FWWrongDlgC::kLineCount; ++line) {
            EXPECT_FALSE(box.isLineShown(line)) << line;
        }
    }
    {
        // Every component wrong: the names wrap onto the three lines, flag 1 last. A name is
        // still added when the line's length, one and the name's length come to 31.
        FWWrongDlgC box(false, false, false, false, false, false, false, false, false);
        // Before "Board boot" the line is 20 long, and 20 + 1 + 10 = 31 still fits, giving 32
        // characters in all. On the second line, 22 + 1 + 10 = 33 is too much, so "Radio boot"
        // starts the third.
        EXPECT_EQ(box.getLine(0), UIStringC("EDM, EDM boot, Board, Board boot"));
        EXPECT_EQ(box.getLine(1), UIStringC("Keys, Keys boot, Radio"));
        EXPECT_EQ(box.getLine(2), UIStringC("Radio boot, Application"));
        EXPECT_TRUE(box.isLineShown(3));
        EXPECT_EQ(run(box, {[] { press(kKeyA); }}), 1);
    }
}

TEST_F(SystemBoxes, TheSurveyPresenterAnswersEverySystemBox)
{
    std::vector<std::int16_t> shown;
    // With a presenter set, doModal returns its answer instead of running the box, so this test
    // needs neither the language package nor a script. The lambda refers to a local vector, so the
    // previous presenter must be put back before the test ends.
    SurveyBoxPresenterT previous = setSurveyBoxPresenter([&shown](const SurveyMsgBoxC& box) {
        shown.push_back(box.getDialogId());
        return 1;
    });
    EXPECT_EQ(ComTemperatureDlgC().doModal(), 1);
    EXPECT_EQ(USBSpaceLeftDlgC(5000).doModal(), 1);
    setSurveyBoxPresenter(previous);
    // Checked after the presenter is restored, so a mismatch cannot leave the lambda installed for
    // later tests.
    EXPECT_EQ(shown, (std::vector<std::int16_t>{6220, 6640}));
}

TEST_F(SystemBoxes, BoxesWithTextFieldsLookAsTheirPictures)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    std::string drawn;
    {
        USBSpaceLeftDlgC box(1023999);
        // The frame has to be copied while the box is open, so the step takes the picture first
        // and only then presses the key that closes the box.
        run(box, {[&drawn] {
                      drawn = framePicture();
                      press(kKeyA);
                  }});
    }
    expectPicture(drawn, "SpaceLeftBox.frame.txt");
    // Wipes the first box from the shared display, so that none of its pixels can show up in the
    // second picture.
    Orv12DcC::getInstance()->clear();
    {
        // EDM and EDM boot wrong: one list line and the two pair lines; the empty list lines are hidden.
        FWWrongDlgC box(true, false, false, true, true, true, true, true, true);
        run(box, {[&drawn] {
                      drawn = framePicture();
                      press(kKeyA);
                  }});
    }
    expectPicture(drawn, "FirmwareBox.frame.txt");
}

