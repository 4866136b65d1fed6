#pragma once
// The widgets of fields that show one formatted value of their adapter
// (times, dates, angles, distances, coordinates, point numbers, numbers and
// percentages). They draw as every leaf does; they differ in their kind code,
// an optional width in the layout and their validity rule.
#include <cstdint>

#include "ui/widgets/LeafWdgC.h"

// A value widget that binds itself to its adapter when read from a layout.
class ValueWdgC : public LeafWdgC {
public:
    ValueWdgC(int kind, std::int16_t width) : LeafWdgC(kind, width) {}
    bool readLayout(UIiStreamC& in) override;
};

// A value widget whose width in characters follows the leaf record.
class WidthValueWdgC : public ValueWdgC {
public:
    WidthValueWdgC(int kind, std::int16_t width) : ValueWdgC(kind, width) {}
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
};

class TimeWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 7;
    TimeWdgC() : ValueWdgC(kKind, -1) {}
};

class DateWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 8;
    DateWdgC() : ValueWdgC(kKind, -1) {}
};

// The angle widgets take their kind from the record they read, so that a
// record of another angle kind makes the widget invalid.
class AngleBaseWdgC : public ValueWdgC {
public:
    explicit AngleBaseWdgC(int kind) : ValueWdgC(kind, -1) {}
    bool readLayout(UIiStreamC& in) override;
    bool isValid() const override { return true; }
};

class AngleWdgC : public AngleBaseWdgC {
public:
    static constexpr int kKind = 12;
    AngleWdgC() : AngleBaseWdgC(kKind) {}
    bool isValid() const override { return getKind() == kKind; }
};

class AngleDifferenceWdgC : public AngleBaseWdgC {
public:
    static constexpr int kKind = 13;
    AngleDifferenceWdgC() : AngleBaseWdgC(kKind) {}
    bool isValid() const override { return getKind() == kKind; }
};

class AngleSumWdgC : public AngleBaseWdgC {
public:
    static constexpr int kKind = 57;
    AngleSumWdgC() : AngleBaseWdgC(kKind) {}
    bool isValid() const override { return getKind() == kKind; }
};

class DistanceWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 14;
    DistanceWdgC() : ValueWdgC(kKind, -1) {}
};

class CoordinateWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 15;
    CoordinateWdgC() : ValueWdgC(kKind, -1) {}
};

// Point numbers are always 16 characters wide, whatever the layout says.
class PointNoWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 16;
    static constexpr std::int16_t kWidth = 16;
    PointNoWdgC() : ValueWdgC(kKind, kWidth) {}
    bool readLayout(UIiStreamC& in) override;
};

class NumericWdgC : public WidthValueWdgC {
public:
    static constexpr int kKind = 32;
    explicit NumericWdgC(std::int16_t width = -1) : WidthValueWdgC(kKind, width) {}
};

class PercentWdgC : public ValueWdgC {
public:
    static constexpr int kKind = 53;
    PercentWdgC() : ValueWdgC(kKind, -1) {}
};
