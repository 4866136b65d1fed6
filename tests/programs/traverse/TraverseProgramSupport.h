#pragma once
// The traverse program on the scripted instrument of the stake-out tests: the
// job JOB1 with the station ST1 at 1000 / 2000 / 100 (instrument height 1.5),
// the telescope turned and the distance meter answering as a test says, the
// boxes recorded and answered, and the program called over a plain host.
#include <cmath>
#include <optional>
#include <string>

#include "programs/stakeout/StakeoutTestSupport.h"
#include "programs/traverse/CommonBaseMeasDlgC.h"
#include "programs/traverse/TraDefinePointDlgC.h"
#include "programs/traverse/TraverseApplC.h"

namespace traversetest {

using namespace stakeouttest;

inline constexpr double kPi = M_PI;
inline constexpr double kDegree = M_PI / 180.0;

class TraverseProgramTest : public StakeoutTest {
protected:
    void SetUp() override
    {
        StakeoutTest::SetUp();
        // The set tolerance check on, as the pools give it.
        for (const auto& [id, value] : std::map<unsigned short, short>{{318, 1}, {319, 0}, {320, 1}, {321, 1}}) {
            fake.statuses[id] = value;
        }
        fake.sysTexts[1007] = "TRAV_";
    }

    TraverseApplC* start()
    {
        program = call(new TraverseApplC(launchMode));
        return program;
    }
    std::int32_t state() const { return program != nullptr ? program->getState() : -1; }

    // The telescope on a target in face I: Hz and V read so, and a distance measurement answers with
    // the slope distance, its horizontal part and height difference, and the point's coordinates.
    void aim(double hz, double v, double slopeDistance) { aimAt(hz, v, slopeDistance, false); }
    // The same target in face II.
    void aimFaceTwo(double hz, double v, double slopeDistance) { aimAt(hz, v, slopeDistance, true); }

    // The id and height of the point dialog as the surveyor types them (none: as shown), then OK.
    void definePoint(const char* id, std::optional<double> height)
    {
        auto* dialog = dialogAs<TraDefinePointDlgC>();
        ASSERT_NE(dialog, nullptr) << "dialog " << topId();
        if (id != nullptr) {
            dialog->getPointIdText() = UIStringC(id);
            CommandC* slot = nullptr;
            dialog->findPoint(&slot);
            delete slot;
        }
        if (height) {
            dialog->setHeight(*height);
        }
        pressSoftKey(TraDefinePointDlgC::kAcceptKey);
    }

    // ALL on the measuring dialog shown; its target id first when one is given.
    void measureAll(const char* targetId = nullptr)
    {
        auto* dialog = dynamic_cast<CommonBaseMeasDlgC*>(top());
        ASSERT_NE(dialog, nullptr) << "dialog " << topId();
        if (targetId != nullptr) {
            dialog->getPointIdText() = UIStringC(targetId);
        }
        press(kAllKey);
    }

    // Types the digits and the point of a number into the focused field, then ENTER.
    void typeNumber(const std::string& text)
    {
        for (const char c : text) {
            if (c == '.') {
                pass(KeyEvtC(12, static_cast<std::uint16_t>('.')));
            } else {
                pass(KeyEvtC(digitKey(c - '0'), static_cast<std::uint16_t>(c)));
            }
        }
        press(kEnter);
    }

    static constexpr std::uint32_t kAllKey = 26;

private:
    void aimAt(double hz, double v, double slopeDistance, bool faceTwo)
    {
        fake.sysValues[21] = faceTwo ? std::fmod(hz + kPi, 2.0 * kPi) : hz;
        fake.sysValues[22] = faceTwo ? 2.0 * kPi - v : v;
        fake.statuses[122] = faceTwo ? 1 : 0;
        const double horizontal = slopeDistance * std::sin(v);
        const double height = slopeDistance * std::cos(v);
        fake.measured = {{31, slopeDistance},
                         {32, horizontal},
                         {33, height},
                         {81, fake.sysValues[84] + horizontal * std::sin(hz)},
                         {82, fake.sysValues[85] + horizontal * std::cos(hz)},
                         {83, fake.sysValues[86] + height}};
    }

public:
    std::int32_t launchMode = TraverseApplC::kFromBeginPanel;
    TraverseApplC* program = nullptr;
};

} // namespace traversetest
