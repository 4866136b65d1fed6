// The dialog stack over dialogs that know nothing of the toolkit: what the
// framework needs of a dialog is its interface alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeTeskServices.h"
#include "shell/ApplicationC.h"
#include "shell/BoundedStackC.h"
#include "shell/DialogIC.h"
#include "shell/EventHandlerC.h"
#include "shell/display/Orv12DcC.h"

namespace {

std::vector<std::string> calls;

class PlainDialog : public DialogIC {
public:
    PlainDialog(std::string name, bool box = false) : name_(std::move(name)), box_(box) {}
    ~PlainDialog() override { calls.push_back(name_ + " deleted"); }

    DialogAdgC* adapter() override { return nullptr; }
    EventHandlerC& handler() override { return self_; }
    std::int16_t dialogId() const override { return 1; }
    EventHandlerC* widgetHandler() const override { return open_ ? const_cast<EventHandlerC*>(&widget_) : nullptr; }
    int open() override
    {
        calls.push_back(name_ + " open");
        open_ = true;
        return 1;
    }
    void close() override
    {
        calls.push_back(name_ + " close");
        open_ = false;
    }
    void onOpened() override { calls.push_back(name_ + " onOpened"); }
    void onClosing() override { calls.push_back(name_ + " onClosing"); }
    bool isValid() override { return true; }
    bool isModalResultPending() override { return box_; }

    EventHandlerC widget_;

private:
    std::string name_;
    bool box_;
    bool open_ = false;
    EventHandlerC self_;
};

} // namespace

TEST(DialogStack, PushesCoversPopsAndDeletesDialogsByTheirInterface)
{
    shelltest::FakeTeskServices services;
    calls.clear();
    Orv12DcC::getInstance()->clearRedrawAll();
    auto* first = new PlainDialog("first");
    auto* second = new PlainDialog("second");
    auto* box = new PlainDialog("box", true);
    {
        ApplicationC application;
        ASSERT_TRUE(application.pushDialog(first));
        ASSERT_TRUE(application.pushDialog(second));
        ASSERT_TRUE(application.pushDialog(box));
        EXPECT_EQ(application.getNextHandler(), &box->widget_);
        EXPECT_EQ(application.popEntry(), box);
        EXPECT_TRUE(Orv12DcC::getInstance()->isRedrawAll()) << "a box leaves the dialog under it open";
        delete box;
        EXPECT_EQ(application.getNextHandler(), &second->widget_);
        EXPECT_EQ(application.topEntry(), second);
        EXPECT_EQ(application.topDialog(), nullptr) << "no toolkit adapter behind a plain dialog";
    }
    const std::vector<std::string> expected = {
        "first open",     "first onOpened",                                    // the first push
        "first onClosing", "first close", "second open", "second onOpened",   // a dialog covers the first
        "second onClosing", "box open", "box onOpened",                       // a box leaves it open
        "box onClosing",  "box close", "second onOpened", "box deleted",     // the pop does not reopen it
        "second deleted", "first deleted",                                    // the application deletes the rest
    };
    EXPECT_EQ(calls, expected);
}

#if defined(STATION_CHECKS)
TEST(BoundedStackDeathTest, PushingNullStops)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BoundedStackC<int, 2> stack;
    EXPECT_DEATH(stack.push(nullptr), "check failed: object != nullptr");
}
#endif
