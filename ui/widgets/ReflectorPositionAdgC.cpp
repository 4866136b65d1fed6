/*
 * Holds what the reflector position plot shows: points A and B are read through the dialog's
 * pointers at each call, everything else lives in one static set shared by all instances. The
 * write indices and the changed flag belong to the single adapter. The widget reads the set
 * through the getters, repaints its area when the flag is up and then clears it.
 */
#include "ui/widgets/ReflectorPositionAdgC.h"

#include "ui/widgets/WidgetC.h"

namespace {

// One set of plotted data for every reflector position field, as the dialogs expect.
struct PlotDataT {
    CoordPairT trail[ReflectorPositionAdgC::kTrailSize];
    CoordPairT fixed[ReflectorPositionAdgC::kFixedCount];
    CoordPairT single;
    LabelledPointT labelled[ReflectorPositionAdgC::kLabelledCount];
    PlotCircleT circle;
    PlotArcT arc;
};

PlotDataT& plotData()
{
    static PlotDataT data;
    return data;
}

CoordPairT readPair(const double* first, const double* second)
{
    CoordPairT pair;
    // A null pointer becomes HUGE_VAL, so a pair with a missing coordinate fails isValid() and is
    // left out of the plot.
    pair.first = first != nullptr ? *first : HUGE_VAL;
    pair.second = second != nullptr ? *second : HUGE_VAL;
    return pair;
}

} // namespace

ReflectorPositionAdgC::ReflectorPositionAdgC(std::int16_t id, const double* aFirst, const double* aSecond,
                                             const double* bFirst, const double* bSecond)
    : LeafAdgC(kKind, id, kMaxWidth), aFirst_(aFirst), aSecond_(aSecond), bFirst_(bFirst), bSecond_(bSecond)
{
    plotData() = PlotDataT();
}

ReflectorPositionAdgC::~ReflectorPositionAdgC()
{
    // The widget drops its pointer first, so that it cannot reach the adapter through it once this
    // destructor has run.
    if (auto* widget = dynamic_cast<WidgetC*>(getWidget())) {
        widget->setAdapter(nullptr);
    }
    AdgetC::setWidget(nullptr);
}

bool ReflectorPositionAdgC::isValid() { return LeafAdgC::isValid() && getKind() == kKind; }

bool ReflectorPositionAdgC::addTrackPoint(const CoordPairT& pair)
{
    if (!pair.isValid()) {
        return false;
    }
    // Catches both the start value 0xFFFF and the full table: the first point goes to entry 0, and
    // the 51st overwrites entry 0 again.
    if (trailIndex_ >= kTrailSize) {
        trailIndex_ = 0;
    }
    plotData().trail[trailIndex_] = pair;
    ++trailIndex_;
    changed_ = 1;
    return true;
}

bool ReflectorPositionAdgC::setTrackPoint(int index, const CoordPairT& pair)
{
    if (index < 0 || index >= kTrailSize || !pair.isValid()) {
        return false;
    }
    plotData().trail[index] = pair;
    changed_ = 1;
    return true;
}

bool ReflectorPositionAdgC::setFixedPoint(int index, const CoordPairT& pair)
{
    if (index < 0 || index >= kFixedCount) {
        return false;
    }
    // A pair without values is accepted here. The widget stops at the first such entry, so
    // clearing index 2 also hides 3 and 4.
    plotData().fixed[index] = pair;
    changed_ = 1;
    return true;
}

bool ReflectorPositionAdgC::addLabelledPoint(const LabelledPointT& entry)
{
    if (!entry.pair.isValid()) {
        return false;
    }
    if (labelledIndex_ >= kLabelledCount) {
        labelledIndex_ = 0;
    }
    // The changed flag is left alone; the widget draws the lines between labelled points on each
    // draw, whatever the flag says.
    plotData().labelled[labelledIndex_] = entry;
    ++labelledIndex_;
    return true;
}

void ReflectorPositionAdgC::setSinglePoint(const CoordPairT& pair) { plotData().single = pair; }
CoordPairT ReflectorPositionAdgC::getSinglePoint() const { return plotData().single; }
void ReflectorPositionAdgC::setCircle(const PlotCircleT& circle) { plotData().circle = circle; }
PlotCircleT ReflectorPositionAdgC::getCircle() const { return plotData().circle; }
PlotArcT ReflectorPositionAdgC::getArc() const { return plotData().arc; }
CoordPairT ReflectorPositionAdgC::getPointA() const { return readPair(aFirst_, aSecond_); }
CoordPairT ReflectorPositionAdgC::getPointB() const { return readPair(bFirst_, bSecond_); }
const CoordPairT* ReflectorPositionAdgC::getTrail() const { return plotData().trail; }
const CoordPairT* ReflectorPositionAdgC::getFixedPoints() const { return plotData().fixed; }
const LabelledPointT* ReflectorPositionAdgC::getLabelledPoints() const { return plotData().labelled; }
