#pragma once
// What the value fields share: the instrument settings that choose units,
// decimals and orders (status words of the status pool), the edit format codes
// derived from them, the packed notations DDD.MMSS and FT.IISS, the unit
// suffixes and the "no value" double. Nothing here keeps state of its own.
#include <cmath>
#include <cstdint>

#include "platform/Angles.h"
#include "shell/resources/UIStringC.h"

namespace field_units {

// A missing value; only ever compared by equality.
inline const double kNoValue = HUGE_VAL;
inline bool isNoValue(double value) { return value == HUGE_VAL; }

// The angle code's pi, kept to the instrument's own digits so that stored and
// shown angles agree with the services library's conversions.
constexpr double kPi = angles::kTruncatedPi;
constexpr double kTwoPi = angles::kTruncatedTwoPi;
constexpr double kSecondsPerRadian = angles::kTruncatedArcSecondsPerRadian;
constexpr double kRadiansPerSecond = angles::kConversionRadiansPerArcSecond;

// Angle units of the angle-unit status and distance units of the distance-unit status.
enum AngleUnitT : short { AngleGon = 0, AngleDegrees = 1, AngleDms = 2, AngleMil = 3 };
enum DistanceUnitT : short { DistanceMetre = 0, DistanceUsFoot = 1, DistanceIntFoot = 2, DistanceFeetInch = 7 };

// Edit format codes of the angle fields and of the distance fields.
enum AngleFormatT : std::uint32_t { FormatDms = 1, FormatDegrees = 2, FormatGon = 3, FormatMil = 4, FormatPercent = 5 };
enum DistanceFormatT : std::uint32_t {
    FormatMetre = 1,
    FormatUsFoot = 2,
    FormatIntFoot = 3,
    FormatFeetInch = 4,
};

// The setting getters give the status call's error code (0 when it succeeded).
short getAngleUnitSetting(short& unit);
short getDistanceUnitSetting(short& unit);
bool setDistanceUnitSetting(short unit);
bool setAngleUnitSetting(short unit);
// 0 when the status cannot be read.
std::uint32_t getAngleEditFormat();
bool setAngleEditFormat(std::uint32_t code);
std::uint32_t getDistanceEditFormat();
bool setDistanceEditFormat(std::uint32_t code);
void coerceAngleResolution(short unit, short& decimals, short& step);
// The dialog on screen, or 1 when none is recorded.
std::int16_t getEventDialogId();

// Packed values: 0 on success; the out value is "no value" on failure.
int packDottedValue(int sign, long whole, long a, long b, double& out);
int packDottedValueFrac(int sign, double whole, double a, double b, double& out);
int unpackDottedValue(double x, int& sign, long& whole, short& a, short& b);
int unpackDottedValueFrac(double x, int& sign, long& whole, short& a, float& bFrac);
int dmsToRadians(double x, double& out);
int radiansToDms(double x, double& out);
int feetInchToMetres(double x, double& out);
int metresToFeetInch(double x, double& out);
// Carries 60 seconds and 60 minutes and wraps exactly 360 degrees to 0; 0 when
// the parts are then in range (degrees unbounded above with unlimited), else 3.
int normalizeDms(int& sign, long& degrees, short& minutes, short& seconds, bool unlimited);
int normalizeDmsFrac(int& sign, long& degrees, short& minutes, float& seconds, bool unlimited);

// The shared unit suffixes.
const UIStringC& suffixNone();
const UIStringC& suffixGon();
const UIStringC& suffixDegrees();
const UIStringC& suffixMil();
const UIStringC& suffixPercent();
const UIStringC& suffixMetre(bool fourDecimals);
const UIStringC& suffixUsFoot(bool fourDecimals);
const UIStringC& suffixIntFoot(bool fourDecimals);
const UIStringC& suffixRatioHv();
const UIStringC& suffixRatioVh();

// The display text right-aligned with blanks to the field width and cut to it.
UIStringC shapeToWidth(const UIStringC& text, std::uint32_t width);
// The text as 8-bit characters (at most 56), cut at the first occurrence of a
// non-empty suffix; the buffer holds at least 57 characters.
void textWithoutSuffix(const UIStringC& text, const UIStringC& suffix, char* out, std::size_t size);

} // namespace field_units
