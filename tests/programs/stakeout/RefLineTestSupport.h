#pragma once
// The reference-line program on the scripted instrument: started from the
// host program, base points measured by placing the reflector, numbers typed.
#include <cmath>
#include <string>

#include "programs/setup/InitDlgC.h"
#include "programs/stakeout/RLiBasPtDlgC.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/RefLineGeometry.h"
#include "programs/stakeout/RefLineModelC.h"
#include "programs/stakeout/StakeoutTestSupport.h"
#include "ui/adapters/LeafEdAdgC.h"

namespace stakeouttest {

class RefLine : public StakeoutTest {
protected:
    void SetUp() override
    {
        StakeoutTest::SetUp();
        resetRefLineGeometry();
    }
    void TearDown() override
    {
        StakeoutTest::TearDown();
        RefLineModelC::releaseInstance();
        resetRefLineGeometry();
    }

    // From the menu: the begin panel, then START into the first definition step.
    void startProgram(int kind)
    {
        program = call(new RefLineApplC(kind));
        ASSERT_EQ(topId(), InitDlgC::kDialogId);
        pressSoftKey(InitDlgC::kStartKeyId);
    }
    RefLineModelC& model() { return RefLineModelC::getInstance(); }

    // The reflector at a position; the instrument measures it from the station (1000, 2000, 100).
    void reflectorAt(double east, double north, double height)
    {
        const double dE = east - 1000.0;
        const double dN = north - 2000.0;
        const double dH = height - 100.0;
        const double horizontal = std::hypot(dE, dN);
        fake.measured = {{31, std::hypot(horizontal, dH)}, {32, horizontal}, {33, dH},
                         {81, east},                       {82, north},      {83, height}};
        fake.sysValues[21] = std::fmod(std::atan2(dE, dN) + 6.283185307179586, 6.283185307179586);
    }
    // Measures and records the point with the defining dialog's ALL key.
    void measureAndRecordPoint(double east, double north, double height)
    {
        auto* dialog = dialogAs<RLiBasPtDlgC>();
        ASSERT_NE(dialog, nullptr) << topId();
        reflectorAt(east, north, height);
        pressSoftKey(static_cast<std::int16_t>(dialog->getDialogId() + RLiBasPtDlgC::kRecordKeyOffset));
    }

    // Types the digits, point and minus of a number into the focused field.
    void type(const std::string& text)
    {
        for (const char c : text) {
            const std::uint32_t key = c == '.' ? 12 : c == '-' ? 11 : digitKey(c - '0');
            pass(KeyEvtC(key, static_cast<std::uint16_t>(c)));
        }
    }

    // Base points 1030 / 2040 / 101 and 1030 / 2090 / 102: a line running North, 50 m long, rising 2 %.
    void defineNorthLine()
    {
        startProgram(0);
        measureAndRecordPoint(1030.0, 2040.0, 101.0);
        measureAndRecordPoint(1030.0, 2090.0, 102.0);
    }
    // Moves the focus to the field of the top dialog with the down key, as the surveyor does.
    // Moves the focus to the field of the top dialog with the down key and types the value; the screen is
    // drawn between the keys, as the main loop does.
    void enter(std::int16_t fieldId, const std::string& text)
    {
        for (int step = 0; step < 12 && focusedFieldId() != fieldId; ++step) {
            root().redrawNow();
            press(kDown);
        }
        ASSERT_EQ(focusedFieldId(), fieldId);
        for (const char c : text) {
            root().redrawNow();
            type(std::string(1, c));
        }
        root().redrawNow();
        press(kEnter);
    }
    bool isFocusedFieldEditing()
    {
        DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        LeafWdgC* focused = page != nullptr ? page->getFocusedField() : nullptr;
        auto* field = focused != nullptr ? dynamic_cast<LeafEdAdgC*>(focused->getAdapter()) : nullptr;
        return field != nullptr && field->isEditing();
    }
    std::int16_t focusedFieldId()
    {
        DialogWdgC* widget = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        LeafWdgC* focused = page != nullptr ? page->getFocusedField() : nullptr;
        return focused != nullptr ? focused->getAdapterId() : -1;
    }

    RefLineApplC* program = nullptr;
};

} // namespace stakeouttest
