#pragma once
// The calibration sets: targets measured in both telescope faces, kept in ten
// numbered sets, from which the calculation library derives the collimation,
// tilting-axis, vertical-index and compensator-index errors. Each result is
// added to the value in force and, when asked, stored in the system pool, from
// where the measurement manager feeds it into every computation. A few
// calibration constants are cached for the remote-control handlers.
#include <array>
#include <cstdint>
#include <mutex>

#include "services/KLVMgr/kelvra/Kelvra.h"

class CalibrationMgrC {
public:
    static constexpr short kSetCount = 10;
    // The time the surveyor has for the second face.
    static constexpr std::uint32_t kSecondFaceMs = 300000;
    static constexpr short kBadSet = 8;
    static constexpr short kSecondFaceLate = 6;

    static CalibrationMgrC* getInstance();
    static void destroyInstance();

    // Measures one face of a set; the angle state, 8 for a set outside 0 to 9,
    // 6 when the second face comes 300 s or more after the first.
    short savePointSets(bool firstFace, short set, long& waitMs);
    short getPointSets(bool firstFace, short set, double& hz, double& v);
    // Each returns the calculation library's code; a and b are the new values.
    short hzCollimationSets(bool store, double& a, double& b);
    short tiltAxisSets(bool store, double& a, double& b);
    short verticalIndexSets(bool store, double& a, double& b);
    short inclineIndexSets(bool store, double& a, double& b);

    // The cached constants: each getter reads the system pool into the cache and
    // returns the pool's result; each setter writes and returns 0.
    short getConstant4000(double& value);
    short setConstant4000(double value);
    short getConstants4001(double values[2]);
    short setConstants4001(const double values[2]);
    short getConstants4003(double values[4]);
    short setConstants4003(const double values[4]);
    short getConstant915(double& value);
    short setConstant915(double value);
    // The distance meter's scale correction in ppm, an entry of its own beside the wet temperature.
    short getScaleCorrection(double& value);
    short setScaleCorrection(double value);

    kelvra::CalibrationSetT set(short index) const;
    // The ten sets in a file of the pool files' format (the sets and a trailer of kExportTailBytes with the
    // checksum); 0 on success, 26 when it could not be written.
    static constexpr std::size_t kExportTailBytes = 32;
    static constexpr std::size_t kExportBytes = kSetCount * sizeof(kelvra::CalibrationSetT) + kExportTailBytes;
    short exportSets(const wchar_t* path) const;
    // A file that exportSets wrote, read whole and checked (its size, its
    // checksum, and every reading a finite number) before the ten sets take
    // its sets, with apply set; nothing when a check fails. 0 taken (or,
    // without apply, fit to be), 26 unreadable or damaged, 27 not a file of the sets.
    short importSets(const wchar_t* path, bool apply);
    short currentSet() const;

private:
    CalibrationMgrC() = default;

    kelvra::CalibrationSetT currentPair();
    static short measurePoint(kelvra::FaceRecordT& face);

    static CalibrationMgrC* s_instance;

    // The remote handlers and the calibration program may run in two threads.
    mutable std::mutex m_lock;
    double m_constant4000 = 0.0;
    double m_constant915 = 0.0;
    double m_scaleCorrectionPpm = 0.0;
    double m_constants4001[2] = {};
    double m_constants4003[4] = {};
    std::array<kelvra::CalibrationSetT, kSetCount> m_sets{};
    std::uint32_t m_currentSet = 0;
    std::uint32_t m_faceOneMs = 0;
    std::uint32_t m_faceTwoMs = 0;
};
