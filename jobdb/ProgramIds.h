#pragma once
// The program numbers that the programs hand to the shared services (measuring, recording, the FNC
// functions, the point search) and that stored records keep as their application id. The numbers are
// what stored jobs hold, so they never change.
#include <cstddef>
#include <cstdint>

namespace program_id {
// The offset measurement program; its angle, single-distance and cylinder methods record as kOffsetMethods.
inline constexpr std::uint8_t kOffsetMeasurement = 11;
// The sets-of-angles program, recording under its number in the program list.
inline constexpr std::uint8_t kSetsOfAngles = 12;
// The survey programs of the tolerance family: they work with a tolerance set and store extended records.
inline constexpr std::uint8_t kToleranceSurvey = 87;
inline constexpr std::uint8_t kToleranceSurveyFirstVariant = 116;
inline constexpr std::uint8_t kToleranceSurveySecondVariant = 117;
inline constexpr std::uint8_t kToleranceSurveyThirdVariant = 118;
inline constexpr std::uint8_t kToleranceSurveyFourthVariant = 119;
// A point measured through the FNC menu from the traverse's measuring dialog.
inline constexpr std::uint8_t kTraverseFncPoint = 88;
inline constexpr std::uint8_t kTraverse = 89;
// The records of the offset program's methods and of the cylinder offset.
inline constexpr std::uint8_t kOffsetMethods = 90;
// A caller of the 3D offset that no program of this system passes any more.
inline constexpr std::uint8_t kFormerProgram = 91;
inline constexpr std::uint8_t kConstruction = 92;
inline constexpr std::uint8_t kRoad = 96;
inline constexpr std::uint8_t kHiddenPoint = 98;
// No program: a measurement or record made outside any program.
inline constexpr std::uint8_t kNone = 100;
inline constexpr std::uint8_t kCoding = 101;
inline constexpr std::uint8_t kSetOrientation = 103;
// The area program, and the program number of the message boxes.
inline constexpr std::uint8_t kArea = 104;
inline constexpr std::uint8_t kFreeStation = 105;
inline constexpr std::uint8_t kStakeOut = 106;
inline constexpr std::uint8_t kBasicSurvey = 107;
inline constexpr std::uint8_t kMissingLine = 108;
inline constexpr std::uint8_t kRemoteHeight = 109;
inline constexpr std::uint8_t kRemoteStakeOut = 110;
inline constexpr std::uint8_t kOffset3D = 113;
inline constexpr std::uint8_t kReferenceLine = 115;
inline constexpr std::uint8_t kHeightTransfer = 123;
inline constexpr std::uint8_t kCogo = 125;
} // namespace program_id

namespace program_id {
// True when the program number is one of the list's.
template <std::size_t N>
constexpr bool isAmong(int programNumber, const std::uint8_t (&programs)[N])
{
    for (const std::uint8_t program : programs) {
        if (program == programNumber) {
            return true;
        }
    }
    return false;
}
} // namespace program_id
