#pragma once
// Kelvra, the instrument's calculation library. On the instrument it is a
// separate library the services import; this is our own implementation of it,
// keeping its ten operations, their records and codes. Everything is in system
// units: metres, radians, degrees Celsius, hPa; scale corrections in ppm.
#include <cstddef>
#include <cstdint>

namespace kelvra {

constexpr std::int32_t kOk = 0;
constexpr std::int32_t kInvalidInput = 1;           // an input outside the formula's range
constexpr std::int32_t kCompensatorOutOfRange = 1283;
constexpr std::int32_t kCompensatorFailed = 1284;
constexpr std::int32_t kNoSensorData = 1290;

// The sensor input record, byte for byte as the measurement manager fills it.
struct SensorInputT {
    double hz;                    // 0: circle reading after the cyclic correction
    double angleLine[6];          // 8: zenith reading, longitudinal and transversal tilt, compensator range, two unused
    std::uint16_t sensorState;    // 56: compensator state 0 in range, 1 out of range, 2 failed
    std::uint8_t pad58[6];
    double inclineIndex[2];       // 64: system values 963 (transversal) and 964 (longitudinal) index errors
    double calibrationConstants[6]; // 80: system values 4001 to 4006
    std::uint8_t compensatorOn;   // 128: status 173
    std::uint8_t standingAxisCorrection; // 129: status 176
    std::uint8_t secondCorrection; // status 178
    std::uint8_t hzCorrection;    // status 179
    std::uint8_t pad132[4];
    double instrumentConstant;    // 136: system value 4000
    double collimation;           // 144: system value 934
    double tiltingAxis;           // 152: system value 935
    double orientationOffset;     // 160: system value 5000
    double verticalIndex;         // 168: system value 946
    std::uint8_t newDistance;     // 176
    std::uint8_t pad177[7];
    double prismConstantNegated;  // 184: minus system value 58
    double constantEntry;         // 192: system value 59
    double atmosphericPpm;        // 200: system value 522
    double seaLevelPpm;           // 208: system value 523
    double individualPpm;         // 216: system value 525
    double projectionPpm;         // 224: system value 524
    double stationHeightAsl;      // 232: system value 534
    double centralMeridianScale;  // 240: system value 536
    double earthRadius;           // 248: system value 537
    double refractionCoefficient; // 256: system value 538
    std::uint16_t distanceValid;  // 264: status 160
    std::uint16_t orientationFace; // 266: status 121
    std::uint8_t pad268[4];
    double lastHorizontalDistance; // 272
    double station[5];            // 280: system values 84 to 88: East, North, Height, target height, instrument height
    double slopeDistance;         // 320: measured, metres
    std::uint32_t temperatures[3]; // 328
    std::uint8_t pad340[4];
};
static_assert(sizeof(SensorInputT) == 344, "the sensor input record is 344 bytes");
static_assert(offsetof(SensorInputT, sensorState) == 56 && offsetof(SensorInputT, compensatorOn) == 128 &&
                  offsetof(SensorInputT, instrumentConstant) == 136 && offsetof(SensorInputT, newDistance) == 176 &&
                  offsetof(SensorInputT, prismConstantNegated) == 184 && offsetof(SensorInputT, distanceValid) == 264 &&
                  offsetof(SensorInputT, lastHorizontalDistance) == 272 &&
                  offsetof(SensorInputT, slopeDistance) == 320 && offsetof(SensorInputT, temperatures) == 328,
              "the sensor input record keeps its byte layout");

// The output record: ten doubles.
struct OutputT {
    double inclineLongitudinal;   // system value 62
    double inclineTransversal;    // system value 61
    double slopeDistance;         // 31
    double horizontalDistance;    // 32
    double heightDifference;      // 33
    double east;                  // 81
    double north;                 // 82
    double height;                // 83
    double hz;                    // 21
    double v;                     // 22
};
static_assert(sizeof(OutputT) == 80, "the output record is 80 bytes");

// One telescope face of a calibration set, as the measurement computation delivered it.
struct FaceRecordT {
    double hz;
    double v;
    double inclineLongitudinal;   // output for system value 62
    double inclineTransversal;    // output for system value 61
};

struct CalibrationSetT {
    FaceRecordT face1;
    FaceRecordT face2;
};
static_assert(sizeof(CalibrationSetT) == 64, "a calibration set is 64 bytes");

std::int32_t computeMeasurement(const SensorInputT& input, OutputT& output);
std::int32_t heightToPressure(double heightM, double& pressureHpa);
std::int32_t pressureToHeight(double pressureHpa, double& heightM);
// humidity: relative humidity in percent; the "no value" double stands for the reference 60 %.
std::int32_t atmosphericCorrection(double pressureHpa, double temperatureC, double humidityPercent, double& ppm);
// Reduction of a distance to sea level: mean height above sea level and earth radius.
std::int32_t geometricReduction(double heightM, double earthRadiusM, double& ppm);
// Transverse Mercator grid scale: central scale factor, distance from the central meridian, earth radius.
std::int32_t projectionCorrection(double centralScale, double eastOffsetM, double earthRadiusM, double& ppm);
std::int32_t collimation(const CalibrationSetT& set, double& a, double& b);
std::int32_t tiltingAxis(const CalibrationSetT& set, double& a, double& b);
std::int32_t verticalIndex(const CalibrationSetT& set, double& a, double& b);
std::int32_t compensatorIndex(const CalibrationSetT& set, double& a, double& b);

} // namespace kelvra
