// The survey boxes as the surveyor meets them: built from the English package,
// run modally until their soft key, ESC, their timer or their own handling
// ends them.
#include "appsvc/SurveyMessageBoxes.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "appsvc/AppsvcFake.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/LanguageResourcesC.h"
#include "ui/widgets/BusyAnimation.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::uint32_t kEsc = 14;
constexpr std::uint32_t kFirstSoftKey = 31;

// Answers the telescope face (status 122) from a script; an empty script cannot be read.
class FaceScript : public appsvctest::AppsvcFake {
public:
    std::deque<short> faces;
    short getStatus(unsigned short id, short& value) override
    {
        if (id != 122) {
            return AppsvcFake::getStatus(id, value);
        }
        if (faces.empty()) {
            return kNotDefined;
        }
        value = faces.front();
        faces.pop_front();
        return 0;
    }
};

class SurveyBoxes : public ::testing::Test {
protected:
    SurveyBoxes()
    {
        std::ifstream in(std::string(TEST_BUILD_DIR) + "/english.lay", std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        loadLanguageResources(bytes_.data(), static_cast<unsigned long>(bytes_.size()));
        Orv12DcC::getInstance()->clear();
        EventQueueC::getInstance().clear();
    }
    ~SurveyBoxes() override
    {
        EventQueueC::getInstance().clear();
        loadLanguageResources(nullptr, 0);
    }

    static void post(EventC* event) { ASSERT_TRUE(EventQueueC::getInstance().post(event)); }
    static void press(std::uint32_t key) { post(new KeyEvtC(key, KeyEvtC::kNoCharacter)); }

    FaceScript fake;
    std::vector<char> bytes_;
};

} // namespace

TEST_F(SurveyBoxes, KeyedBoxesGiveOneForTheirKeyAndZeroForEsc)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        ErrEdmTimeoutDlgC box;
        press(kFirstSoftKey);
        EXPECT_EQ(box.doModal(), 1);
    }
    {
        ErrEdmTimeoutDlgC box;
        press(kEsc);
        EXPECT_EQ(box.doModal(), 0);
    }
    {
        ErrNoDistDlgC box(57);
        press(kFirstSoftKey);
        EXPECT_EQ(box.doModal(), 1);
    }
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

TEST_F(SurveyBoxes, ChangeFaceWaitsForTheOtherFaceAndIgnoresEsc)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    fake.sysValues[22] = 1.0;
    fake.faces = {0, 1};
    // Every wait of the loop then delivers a measurement event.
    fake.measurementPending = true;
    ErrChangeFaceMsgC toFaceTwo(0);
    press(kEsc);
    EXPECT_EQ(toFaceTwo.doModal(), MsgBoxAdgC::kNoResult);
    EXPECT_TRUE(fake.faces.empty()) << "closed before the face changed";
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());

    // A face that cannot be read closes the box as well.
    ErrChangeFaceMsgC toFaceOne(1);
    EXPECT_EQ(toFaceOne.doModal(), MsgBoxAdgC::kNoResult);
}

TEST_F(SurveyBoxes, ToleranceBoxClosesByItsKeyOrWhenTimedByItsTimerOnly)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        ErrToleranceExceededMsgC waiting(false);
        EXPECT_EQ(fake.alarmBeeps, 1);
        press(kEsc);
        press(kFirstSoftKey);
        EXPECT_EQ(waiting.doModal(), 1) << "ESC is swallowed, the key gives 1";
    }
    {
        ErrCheckDataMsgC timed(true);
        EXPECT_EQ(fake.alarmBeeps, 1) << "a timed box does not beep";
        press(kEsc);
        press(kFirstSoftKey);
        fake.timerExpiries.push_back(1);
        EXPECT_EQ(timed.doModal(), 0) << "the withheld key does not end it; the timer does";
        EXPECT_TRUE(fake.timerExpiries.empty());
    }
}

// A notice that closes by itself ends at once by ESC; the key ends only the notice and does not reach
// the screen below.
TEST_F(SurveyBoxes, EscEndsASelfClosingNoticeAtOnceAndGoesNoFurther)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    ErrPtnCrdDlgC notice;
    press(kEsc);
    fake.timerExpiries.push_back(1);
    EXPECT_EQ(notice.doModal(), 0);
    EXPECT_EQ(fake.timerExpiries.size(), 1u) << "ended by ESC before its timer";
    EXPECT_TRUE(EventQueueC::getInstance().isEmpty());
}

TEST_F(SurveyBoxes, CompensatorBoxAsksForTheLevelByItsFirstKey)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        ErrCompensatorOutOfRangeDlgC box;
        EXPECT_EQ(fake.alarmBeeps, 1);
        press(kFirstSoftKey);
        EXPECT_EQ(box.doModal(), 1) << "LEVEL";
    }
    {
        ErrCompensatorOutOfRangeDlgC box;
        press(kFirstSoftKey + 1);
        EXPECT_EQ(box.doModal(), 0) << "its ESC key";
    }
    {
        ErrCompensatorOutOfRangeDlgC box;
        press(kEsc);
        EXPECT_EQ(box.doModal(), 0);
    }
}

TEST_F(SurveyBoxes, BusyIndicatorOfTheServicesBuildsItsFieldFromItsLayout)
{
    ASSERT_FALSE(bytes_.empty()) << "english.lay is not built";
    {
        BusyStateAdgC busy(21);
        busy.start();
        EXPECT_NE(busy.getWidget(), nullptr) << "no layout for the busy indicator";
        EXPECT_TRUE(getBusyAnimation()->isRunning());
    }
    EXPECT_FALSE(getBusyAnimation()->isRunning());
    // Its thread draws through the installed services, which this test's end removes.
    destroyBusyAnimation();
}
