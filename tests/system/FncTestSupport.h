#pragma once
// The FNC menu over a program on the scripted instrument, whose statuses a
// test may mark fixed or refuse to write.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RootTestSupport.h"
#include "instrument/FncDlgC.h"
#include "root/Lumo8C.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "system/SystemTestSupport.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace fnctest {

using namespace systemtest;

class FncInstrument : public appsvctest::AppsvcFake {
public:
    std::set<unsigned short> fixed;
    std::set<unsigned short> refusedWrites;

    short getStatusInfo(unsigned short id, unsigned short& limit, bool& defined, bool& writable,
                        bool& locked) override
    {
        limit = 0;
        defined = statuses.count(id) != 0;
        writable = fixed.count(id) == 0;
        locked = fixed.count(id) != 0;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        if (refusedWrites.count(id) != 0) {
            return 13;
        }
        return AppsvcFake::setStatus(id, value);
    }
};

class FncTest : public SystemTest<FncInstrument> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.properties = {0, 17};
        for (const auto& [id, value] : std::map<unsigned short, short>{{32, 50},  {33, 40}, {36, 0},  {39, 0},
                                                                       {40, 0},   {41, 0},  {44, 0},  {50, 4},
                                                                       {55, 1},   {76, 0},  {110, 2}, {130, 1},
                                                                       {161, 0},  {167, 0}, {201, 7}, {207, 5},
                                                                       {209, 60}, {211, 0}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[87] = 1.6;
        fake.sysValues[420] = 0.0;
        fake.sysValues[916] = 0.0;
        fake.sysValues[58] = 0.0;
        fake.sysValues[422] = 0.0;
        fake.sysValues[428] = 0.0;
    }

    // The host program with the menu pushed over its page as the FNC key does.
    FncDlgC* openMenu(int program = 107, int caller = 107)
    {
        callHost();
        auto* menu = new FncDlgC(program, caller);
        EXPECT_TRUE(host->pushDialog(menu));
        return menu;
    }

    // Chooses the entry of the soft key: the key itself when the bar has it (at
    // its level), else the entry's numbered line by its digits.
    int pressFunction(std::int16_t functionId)
    {
        SoftkeysWdgC* bar = pageBar();
        if (bar == nullptr) {
            ADD_FAILURE() << "no soft-key bar";
            return -1;
        }
        const int key = appsvctest::softKeyOf(*bar, functionId);
        if (key >= 0) {
            return press(kFirstSoftKey + static_cast<std::uint32_t>(key));
        }
        const int number = lineNumberOfKey(functionId);
        if (number == 0) {
            ADD_FAILURE() << "function " << functionId << " has neither a key on the bar nor a line";
            return -1;
        }
        return pressLine(number);
    }
    // Digit keys are UI keys 1 (0) to 10 (9); lines 10 and above are "0" and the digit of number - 9.
    int pressLine(int number)
    {
        if (number < 10) {
            return press(digitKey(number));
        }
        press(digitKey(0));
        return press(digitKey(number - 9));
    }
    // Lines 4020 to 4036 are numbers 1 to 17 and 4038 is 18; their keys as the menu maps them.
    static int lineNumberOfKey(std::int16_t key)
    {
        if (key >= 4002 && key <= 4009) {
            return key - 4001;
        }
        if (key >= 4012 && key <= 4019) {
            return key - 4003;
        }
        if (key == 4037) {
            return 17;
        }
        return key == 4039 ? 18 : 0;
    }

    // The soft-key bar of the page shown.
    SoftkeysWdgC* pageBar()
    {
        DialogWdgC* widget = menu() != nullptr ? menu()->getDialogWidget() : nullptr;
        PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
        return page != nullptr ? dynamic_cast<SoftkeysWdgC*>(page->findFieldByAdapterId(FncDlgC::kBarId, nullptr))
                               : nullptr;
    }

    // The command that the key leaves, not executed; the caller deletes it.
    static CommandC* commandOf(std::uint32_t key) { return appsvctest::commandOfKey(key).release(); }

    FncDlgC* menu() { return dynamic_cast<FncDlgC*>(top()); }
    void showPage(int page) { menu()->showPage(static_cast<std::int16_t>(page)); }
};

} // namespace fnctest
