#pragma once
// The main menu over a host program on the scripted instrument, with helpers
// that press the soft key of a function wherever the bar shows it and draw the
// frame as a picture.
#include <gtest/gtest.h>

#include <map>

#include "appsvc/AppsvcFake.h"
#include "appsvc/RootTestSupport.h"
#include "system/MenuApplC.h"
#include "system/SystemTestSupport.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"

namespace menutest {

using namespace systemtest;

class MenuTest : public SystemTest<appsvctest::AppsvcFake> {
protected:
    void SetUp() override
    {
        SystemTest::SetUp();
        fake.properties = {17};
        for (const auto& [id, value] : std::map<unsigned short, short>{
                 {32, 50}, {33, 40}, {36, 0}, {39, 0}, {40, 0}, {41, 0}, {44, 0}, {76, 0}, {110, 2}, {130, 1},
                 {161, 0}, {167, 0}, {204, 2}, {229, 5}}) {
            fake.statuses[id] = value;
        }
        fake.sysValues[916] = 0.0;
    }

    // The host program with the main menu called over it, as the measuring screen does.
    MenuApplC* openMainMenu(MenuApplC* menu = nullptr)
    {
        callHost();
        if (menu == nullptr) {
            menu = new MenuApplC();
        }
        EXPECT_EQ(root().callApplication(menu), Orv12C::kDone);
        return menu;
    }
    MenuApplC* topMenu() { return dynamic_cast<MenuApplC*>(root().topApplication()); }
};

} // namespace menutest
