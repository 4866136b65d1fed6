#pragma once
// What the hidden-point program keeps between runs and what it computes: the
// rod lengths (system text 76) and the program's own EDM settings (system text
// 77), each packed as digits, the switch of the instrument to those settings
// and back, and the point under the tip of a rod carrying two prisms.
#include <cmath>
#include <cstddef>
#include <cstdint>

// The rod, in metres.
struct HipRodLengthsC {
    double prismSpacing = 1.0;
    double tipDistance = 3.0;
    double spacingTolerance = 0.01;
};

struct HipEdmSettingsC {
    std::int16_t edmMode = 0;
    std::int16_t reflectorType = 1;
    double prismConstant = 0.0;
};

// A point of the hidden-point program: its id and East, North and Height, each
// the no-value double when unset.
struct HipCoordPointC {
    static constexpr std::size_t kIdBytes = 18;
    char pointId[kIdBytes] = {};
    double east = HUGE_VAL;
    double north = HUGE_VAL;
    double height = HUGE_VAL;

    bool isComplete() const { return east != HUGE_VAL && north != HUGE_VAL && height != HUGE_VAL; }
    void clear();
};

// The texts of system texts 76 and 77. The rod text holds the tip distance,
// the spacing and the tolerance in whole millimetres, five digits each; the
// EDM text the mode and the reflector in two digits each and the prism
// constant in tenths of a millimetre in six characters (a minus sign counts
// as one). A text that does not read field by field gives the defaults
// whole; rod lengths that do not make a rod give them too.
void parseHipRodLengths(const char* text, HipRodLengthsC& lengths);
void formatHipRodLengths(const HipRodLengthsC& lengths, char* text, std::size_t size);
void parseHipEdmSettings(const char* text, HipEdmSettingsC& settings);
void formatHipEdmSettings(const HipEdmSettingsC& settings, char* text, std::size_t size);

// False only when the text cannot be read; the record is then untouched.
bool loadHipRodLengths(HipRodLengthsC& lengths);
bool saveHipRodLengths(const HipRodLengthsC& lengths);
bool loadHipEdmSettings(HipEdmSettingsC& settings);
bool saveHipEdmSettings(const HipEdmSettingsC& settings);
// The instrument's mode, reflector and constant; the constant is written back only for the user reflectors 0 and 8.
void getEdmSettings(HipEdmSettingsC& settings);
// Reflector types 0 and 8 take the user's prism constant, the others one of their own.
bool hasUserConstant(const HipEdmSettingsC& settings);
void setEdmSettings(const HipEdmSettingsC& settings);

// The two prisms, the hidden point, and the offset from the second prism to it.
class HipRodModelC {
public:
    static constexpr double kShortestSpacingM = 0.03;

    // Index 1 (the second prism) computes; any other index clears the result.
    void setPoint(int index, const HipCoordPointC& point);
    // True when the hidden point and the offset are complete afterwards.
    bool compute();
    // The same computation with the rod given rather than read from system text 76.
    bool compute(const HipRodLengthsC& rod);
    bool isWithinTolerance() const;
    double getSpacingDifference() const;
    bool hasValidSpacing() const { return measuredSpacing_ > kShortestSpacingM; }
    double getMeasuredSpacing() const { return measuredSpacing_; }
    const HipCoordPointC& getHiddenPoint() const { return points_[2]; }
    const HipCoordPointC& getPoint(int index) const { return points_[index]; }

private:
    void clearResult();

    HipCoordPointC points_[4];
    double measuredSpacing_ = 0.0;
    double spacingDifference_ = HUGE_VAL;
    std::uint8_t inTolerance_ = 0;
};
