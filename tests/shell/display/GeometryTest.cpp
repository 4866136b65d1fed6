/*
 * Covers the integer geometry of points and rectangles and the rule by which the single input
 * focus changes hands. Rectangles store their corners, and the corner pixels belong to them. The
 * focus is global, so its test has to start and end without a holder.
 */
#include <gtest/gtest.h>

#include "shell/display/InputFocus.h"
#include "shell/display/RectC.h"

TEST(RectC, PositionAndSizeGiveInclusiveCornersButExclusiveWidth)
{
    const RectC rect = RectC::fromPositionAndSize(PointC(10, 20), PointC(5, 3));
    // 10 + 5 - 1 = 14 is the last column inside, while getWidth is 14 - 10 = 4, one less than the
    // size passed in.
    EXPECT_EQ(rect.getRight(), 14);
    EXPECT_EQ(rect.getBottom(), 22);
    EXPECT_EQ(rect.getWidth(), 4);
    EXPECT_EQ(rect.getHeight(), 2);
    EXPECT_TRUE(rect.contains(PointC(14, 22)));
    EXPECT_FALSE(rect.contains(PointC(15, 22)));
    EXPECT_TRUE(rect.contains(RectC(10, 20, 14, 22)));
    EXPECT_FALSE(rect.contains(RectC(9, 20, 14, 22)));
    EXPECT_TRUE(RectC(3, 1, 3, 9).isEmpty());
}

TEST(RectC, UndefinedRectanglesIntersectAndUniteAsTheyShould)
{
    RectC undefined;
    // An undefined rectangle adds nothing to a union but makes any intersection undefined, so a
    // union can be gathered starting from it.
    undefined.setUndefined();
    RectC united = undefined;
    united.unite(RectC(1, 1, 5, 5));
    EXPECT_EQ(united, RectC(1, 1, 5, 5));
    RectC kept = undefined;
    kept.intersect(RectC(1, 1, 5, 5));
    EXPECT_TRUE(kept.isUndefined());
    RectC cleared(1, 1, 5, 5);
    cleared.intersect(undefined);
    EXPECT_TRUE(cleared.isUndefined());
    RectC same(1, 1, 5, 5);
    same.unite(undefined);
    EXPECT_EQ(same, RectC(1, 1, 5, 5));
}

TEST(RectC, DerivedRectangles)
{
    const RectC rect(2, 3, 8, 9);
    // The larger left and top and the smaller right and bottom win: 5, 3, 8 and 4.
    EXPECT_EQ(rect.intersection(RectC(5, 0, 20, 4)), RectC(5, 3, 8, 4));
    EXPECT_EQ(rect.united(RectC(0, 5, 4, 12)), RectC(0, 3, 8, 12));
    EXPECT_EQ(RectC(8, 9, 2, 3).normalized(), rect);
    EXPECT_EQ(rect.inflated(1, 2), RectC(1, 1, 9, 11));
    EXPECT_EQ(rect.translated(PointC(-2, 1)), RectC(0, 4, 6, 10));
    // The area uses the exclusive measures: (8 - 2) * (9 - 3).
    EXPECT_EQ(rect.getArea(), 36);
}

TEST(PointC, Arithmetic)
{
    PointC point(3, 4);
    point += PointC(1, 1);
    EXPECT_EQ(point, PointC(4, 5));
    EXPECT_EQ(point - PointC(4, 4), PointC(0, 1));
    EXPECT_EQ(-point, PointC(-4, -5));
    EXPECT_EQ(point.translated(-4, 0), PointC(0, 5));
}

namespace {
class Holder : public InputFocusHolderI {
public:
    explicit Holder(bool yields) : yields(yields) {}
    InputFocusHolderI* yieldFocus(void* argument) override
    {
        lastArgument = argument;
        // A non-null answer agrees to give the focus up; null keeps it.
        return yields ? this : nullptr;
    }
    bool yields;
    void* lastArgument = nullptr;
};
} // namespace

TEST(InputFocus, CurrentHolderMayRefuseToYield)
{
    Holder first(true);
    Holder second(false);
    Holder third(true);
    int argument = 0;
    ASSERT_EQ(getInputFocus(), nullptr);
    ASSERT_EQ(setInputFocus(&first, nullptr), &first);
    EXPECT_EQ(setInputFocus(&first, nullptr), &first);
    EXPECT_EQ(setInputFocus(&second, nullptr), &second);
    // The second holder refuses, so null comes back and it stays in place; the caller's argument
    // reached it all the same.
    EXPECT_EQ(setInputFocus(&third, &argument), nullptr);
    EXPECT_EQ(second.lastArgument, &argument);
    EXPECT_EQ(getInputFocus(), &second);
    second.yields = true;
    // Clearing the focus also returns null, so only getInputFocus tells this success from a
    // refusal. The holders are locals, and the focus must let go of them before they are
    // destroyed.
    EXPECT_EQ(setInputFocus(nullptr, nullptr), nullptr);
    EXPECT_EQ(getInputFocus(), nullptr);
}
