/*
 * Checks how busy fields share one animation: a field with a widget adds to the start count when
 * it starts, and destroying its adapter takes that start back. An adapter can be found in the
 * registry by its id until it starts. The widget is checked by comparing what it draws for each
 * state with a stored picture. The fixture destroys the shared animation after each test, so no
 * count carries over to the next.
 */
#include "ui/widgets/BusyStateAdgC.h"

#include <gtest/gtest.h>

#include <memory>

#include "WidgetTestSupport.h"
#include "ui/widgets/BusyAnimation.h"
#include "ui/widgets/BusyStateWdgC.h"
#include "ui/widgets/RegistryC.h"

using namespace widgettest;

namespace {

// A busy field with a widget bound as a dialog's page would bind it.
struct BusyField {
    explicit BusyField(std::int16_t id) : adapter(std::make_unique<BusyStateAdgC>(id))
    {
        widget.setAdapter(adapter.get());
        adapter->setWidget(static_cast<EventHandlerC*>(&widget));
    }
    // Declared before the adapter and therefore destroyed after it, so the adapter never points to
    // a widget that is already gone.
    BusyStateWdgC widget;
    std::unique_ptr<BusyStateAdgC> adapter;
};

class BusyStateTest : public ::testing::Test {
protected:
    void SetUp() override { resetScreen(); }
    void TearDown() override
    {
        destroyBusyAnimation();
        resetScreen();
    }
    static std::uint32_t starts() { return getBusyAnimation()->getStartCount(); }
    WidgetServices services_;
};

} // namespace

TEST_F(BusyStateTest, StartShowsTheAnimationAndLeavesTheRegistry)
{
    BusyField field(701);
    ASSERT_EQ(RegistryC::getInstance().find(701), field.adapter.get());
    field.adapter->start();
    EXPECT_EQ(field.adapter->getBusyState(), BusyStateAdgC::kAnimating);
    EXPECT_EQ(starts(), 1u);
    EXPECT_TRUE(getBusyAnimation()->isRunning());
    EXPECT_EQ(RegistryC::getInstance().find(701), nullptr);
    field.adapter.reset();
    EXPECT_EQ(starts(), 0u);
    EXPECT_FALSE(getBusyAnimation()->isRunning());
}

TEST_F(BusyStateTest, OnlyTheLastOfTwoFieldsStopsTheAnimation)
{
    BusyField first(702);
    BusyField second(703);
    first.adapter->start();
    second.adapter->start();
    // The count falls from 2 to 1 here, so the animation runs on for the second field.
    first.adapter.reset();
    EXPECT_TRUE(getBusyAnimation()->isRunning());
    second.adapter.reset();
    EXPECT_FALSE(getBusyAnimation()->isRunning());
}

TEST_F(BusyStateTest, ANewDialogEndsTheAnimationAndTheFieldLaterChangesNothing)
{
    BusyField field(704);
    field.adapter->start();
    forceStop(getBusyAnimation());
    EXPECT_FALSE(getBusyAnimation()->isRunning());
    // The forced stop has already brought the count to 0, and the end of the field must not take
    // it any lower.
    field.adapter.reset();
    EXPECT_EQ(starts(), 0u);
}

TEST_F(BusyStateTest, FieldWithoutAWidgetDoesNotUndoAnotherFieldsStart)
{
    BusyField shown(705);
    shown.adapter->start();
    {
        BusyStateAdgC bare(706); // no layout in this test, so start builds no widget
        bare.start();
        EXPECT_EQ(bare.getBusyState(), BusyStateAdgC::kAnimating);
        EXPECT_EQ(RegistryC::getInstance().find(706), nullptr);
        // This is the start of shown alone. The bare adapter took on the state without adding to
        // the count, so its destructor has nothing to take back.
        EXPECT_EQ(starts(), 1u);
    }
    EXPECT_EQ(starts(), 1u);
    EXPECT_TRUE(getBusyAnimation()->isRunning());
}

TEST_F(BusyStateTest, WidgetDrawsTheIconOfItsStateAndAsksForARedrawWhenGone)
{
    struct Case {
        std::uint32_t state;
        const char* picture;
    };
    const Case cases[] = {
        {BusyStateAdgC::kWaiting, "busy_state_nothing.txt"},
        {BusyStateAdgC::kAnimating, "busy_state_nothing.txt"},
        {BusyStateAdgC::kIdleIcon, "busy_state_small.txt"},
        {7, "busy_state_small.txt"},
        {BusyStateAdgC::kLargeIcon, "busy_state_large.txt"},
    };
    for (const Case& c : cases) {
        // Clears the picture and the redraw request that the previous case left behind.
        resetScreen();
        {
            BusyField field(707);
            field.widget.setPosition(4, 2);
            field.adapter->setBusyState(c.state);
            CommandC* command = nullptr;
            field.widget.draw(Orv12DcC::getInstance(), &command);
            expectPicture(c.picture, pagesToText(Orv12DcC::getInstance()->getFrame(), 160, 0, 0, 40, 52));
            // Drawing must not ask for the redraw itself; the request seen after the scope then
            // comes from the end of the field.
            EXPECT_EQ(Orv12DcC::getInstance()->isRedrawAll(), 0u);
            field.adapter->setWidget(static_cast<EventHandlerC*>(nullptr));
        }
        EXPECT_NE(Orv12DcC::getInstance()->isRedrawAll(), 0u) << c.state;
    }
}
