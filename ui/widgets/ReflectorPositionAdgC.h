#pragma once
// The reflector position field of the calculation programs' result dialogs:
// two live points read through pointers and a program-wide set of plotted
// data (trail, fixed points, single point, labelled points, circle and arc)
// that every new field resets.
#include <cmath>
#include <cstdint>

#include "ui/adapters/LeafAdgC.h"

struct CoordPairT {
    double first = HUGE_VAL;
    double second = HUGE_VAL;
    // Both coordinates below the "no value" double (so NaN is not valid either).
    bool isValid() const { return first < HUGE_VAL && second < HUGE_VAL; }
};

struct LabelledPointT {
    std::uint32_t lineStyle = 0;
    std::uint8_t symbolFlag = 0;
    std::uint32_t symbolKind = 0; // 0 arrowhead, 1 triangle, 2 square
    CoordPairT pair;
};

struct PlotCircleT {
    std::uint32_t lineStyle = 0;
    std::uint8_t symbolKind = 1;
    double radius = 0.0;
    CoordPairT centre;
};

struct PlotArcT {
    std::uint8_t showSymbols = 0;
    std::uint8_t symbolKind = 1;
    std::uint32_t lineStyle = 0;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    CoordPairT start;
    CoordPairT end;
    CoordPairT centre;
};

class ReflectorPositionAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 49;
    static constexpr int kTrailSize = 50;
    static constexpr int kFixedCount = 5;
    static constexpr int kLabelledCount = 10;
    static constexpr std::uint16_t kNoIndex = 0xFFFF;

    // The values stay the dialog's; a null pointer is "not set". Resets the plotted data.
    ReflectorPositionAdgC(std::int16_t id, const double* aFirst, const double* aSecond, const double* bFirst,
                          const double* bSecond);
    // The widget belongs to the dialog's page; it is only told that the adapter is gone.
    ~ReflectorPositionAdgC() override;

    bool isValid() override;
    const UIStringC* getText(LeafWdgC*) override { return nullptr; }
    using LeafAdgC::getText;

    // False, storing nothing, for a pair without both values.
    bool addTrackPoint(const CoordPairT& pair);
    // False for an index outside 0..4.
    bool setFixedPoint(int index, const CoordPairT& pair);
    bool addLabelledPoint(const LabelledPointT& entry);
    // The next labelled point goes to entry 0 again.
    void restartLabelledPoints() { labelledIndex_ = kNoIndex; }
    // Writes the trail entry in place; false, storing nothing, outside 0..49 or for a pair without both values.
    bool setTrackPoint(int index, const CoordPairT& pair);
    void setOption3(bool on) { option3_ = on ? 1 : 0; }
    void setSinglePoint(const CoordPairT& pair);
    CoordPairT getSinglePoint() const;
    void setCircle(const PlotCircleT& circle);
    PlotCircleT getCircle() const;
    PlotArcT getArc() const;

    CoordPairT getPointA() const;
    CoordPairT getPointB() const;
    const CoordPairT* getTrail() const;
    const CoordPairT* getFixedPoints() const;
    const LabelledPointT* getLabelledPoints() const;
    std::uint16_t getLabelledIndex() const { return labelledIndex_; }
    std::uint16_t getTrailIndex() const { return trailIndex_; }
    bool getOption1() const { return option1_ != 0; }
    bool getOption2() const { return option2_ != 0; }
    bool getOption3() const { return option3_ != 0; }
    bool isChanged() const { return changed_ != 0; }
    void clearChanged() { changed_ = 0; }

private:
    const double* aFirst_;
    const double* aSecond_;
    const double* bFirst_;
    const double* bSecond_;
    std::uint16_t trailIndex_ = kNoIndex;
    std::uint16_t labelledIndex_ = kNoIndex;
    std::uint8_t changed_ = 0;
    std::uint8_t option1_ = 1;
    std::uint8_t option2_ = 1;
    std::uint8_t option3_ = 1;
};
