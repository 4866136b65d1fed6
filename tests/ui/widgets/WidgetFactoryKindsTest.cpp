/*
 * Runs a table of field kinds through the widget factory in both directions: a widget is built
 * from its kind number, writes its layout record, and the factory builds a second widget from
 * those bytes. The class is checked at both ends, and the kind in the record's first two bytes as
 * well. A second test asks for numbers that have no widget and expects null. A kind that is added,
 * dropped or moved to another class therefore needs its row or number changed here as well.
 */
#include "ui/widgets/WidgetFactoryC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "WidgetTestSupport.h"
#include "shell/resources/UIStreams.h"
#include "ui/widgets/BusyStateWdgC.h"
#include "ui/widgets/FieldValueWidgets.h"
#include "ui/widgets/LabelWidgets.h"
#include "ui/widgets/LevelWdgC.h"
#include "ui/widgets/PolygonalWdgC.h"
#include "ui/widgets/ProgressBarWdgC.h"
#include "ui/widgets/ReflectorPositionWdgC.h"
#include "ui/widgets/SelectionListWdgC.h"
#include "ui/widgets/SetOutPositionWdgC.h"
#include "ui/widgets/SoftkeysWdgC.h"
#include "ui/widgets/StatusIconWidgets.h"

namespace {

// One row of the table. The kind is both what the factory is asked for and what the written record
// must carry, while widgetKind is what the widget read back answers; they differ for 43 and 44,
// which both come back as 42.
struct KindCase {
    int kind;
    // A type_index can be stored and compared by value, which a type_info cannot, as it is not
    // copyable.
    std::type_index type;
    int widgetKind;
};

const KindCase kKinds[] = {
    {6, typeid(StringWdgC), 6},
    {7, typeid(TimeWdgC), 7},
    {8, typeid(DateWdgC), 8},
    {9, typeid(TextWdgC), 9},
    {10, typeid(ButtonWdgC), 10},
    {11, typeid(SelectionListWdgC), 11},
    {12, typeid(AngleWdgC), 12},
    {13, typeid(AngleDifferenceWdgC), 13},
    {14, typeid(DistanceWdgC), 14},
    {15, typeid(CoordinateWdgC), 15},
    {16, typeid(PointNoWdgC), 16},
    {17, typeid(LevelWdgC), 17},
    {25, typeid(EdmStateWdgC), 25},
    {26, typeid(CharInputStateWdgC), 26},
    {27, typeid(TelescopeFaceStateWdgC), 27},
    {28, typeid(BatteryStateWdgC), 28},
    {29, typeid(MorePgStateWdgC), 29},
    {30, typeid(ProgressBarWdgC), 30},
    {31, typeid(AngleCountStateWdgC), 31},
    {32, typeid(NumericWdgC), 32},
    {33, typeid(BusyStateWdgC), 33},
    {34, typeid(TitleWdgC), 34},
    {35, typeid(LengthDifferenceWdgC), 35},
    {36, typeid(HeightParameterWdgC), 36},
    {37, typeid(AutoNumButtonWdgC), 37},
    {38, typeid(CompensatorStateWdgC), 38},
    {39, typeid(VAngleStateWdgC), 39},
    {41, typeid(LaserPointerWdgC), 41},
    {42, typeid(SoftkeysWdgC), 42},
    {43, typeid(SoftkeysWdgC), 42},
    {44, typeid(SoftkeysWdgC), 42},
    {45, typeid(SlopeDistSymbWdgC), 45},
    {46, typeid(HorDistSymbWdgC), 46},
    {47, typeid(HgtDiffSymbWdgC), 47},
    {48, typeid(SetOutPositionWdgC), 48},
    {49, typeid(ReflectorPositionWdgC), 49},
    {50, typeid(OffsetStateWdgC), 50},
    {51, typeid(AutoNumTextWdgC), 51},
    {52, typeid(PolygonalWdgC), 52},
    {53, typeid(PercentWdgC), 53},
    {54, typeid(DeviceStateWdgC), 54},
    {55, typeid(PrismTypeStateWdgC), 55},
    {56, typeid(PPMStateWdgC), 56},
    {57, typeid(AngleSumWdgC), 57},
    {58, typeid(PlumWdgC), 58},
};

} // namespace

// Each kind's record, as its widget writes it, is read back by the factory
// into a widget of that class; the three soft-key kinds share one widget kind.
TEST(WidgetFactoryKinds, EveryKindOfTheLayoutBuildsItsWidget)
{
    widgettest::WidgetServices services;
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        std::unique_ptr<LeafWdgC> original(WidgetFactoryC::newFieldOfKind(c.kind));
        ASSERT_NE(original, nullptr);
        // typeid on a reference to a polymorphic class gives the class of the object itself, here
        // for example StringWdgC and not LeafWdgC.
        const LeafWdgC& made = *original;
        EXPECT_EQ(std::type_index(typeid(made)), c.type);
        UIoStreamC out;
        ASSERT_TRUE(original->writeLayout(out));
        const std::string bytes = out.str();
        ASSERT_GE(bytes.size(), 2u);
        // The kind stands first in the record, high byte before low byte: kind 43 is 0 and 43. The
        // casts keep a byte from 0x80 up from turning negative where char is signed, and the size
        // check above keeps both indexes in range.
        EXPECT_EQ((static_cast<unsigned char>(bytes[0]) << 8) | static_cast<unsigned char>(bytes[1]), c.kind);
        UIiStreamC in(bytes.data(), bytes.size());
        std::unique_ptr<LeafWdgC> read(WidgetFactoryC::getInstance().createField(nullptr, in));
        ASSERT_NE(read, nullptr);
        const LeafWdgC& built = *read;
        EXPECT_EQ(std::type_index(typeid(built)), c.type);
        EXPECT_EQ(read->getKind(), c.widgetKind);
    }
}

TEST(WidgetFactoryKinds, KindsWithoutWidgetBuildNothing)
{
    // The numbers lie around the table's rows: 0 to 5 before its first kind 6, 18 and 24 at the
    // two ends of the gap between 17 and 25, 40 in the gap of one, 59 just past the last kind 58,
    // and 1000 far outside.
    for (int kind : {0, 1, 2, 3, 4, 5, 18, 24, 40, 59, 1000}) {
        EXPECT_EQ(WidgetFactoryC::newFieldOfKind(kind), nullptr) << "kind " << kind;
    }
}
