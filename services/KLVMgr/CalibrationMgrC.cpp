/*
 * Records a target in both telescope faces and turns the set begun last into new instrument
 * errors. savePointSets fills one face per call, and a first face makes its set the current one.
 * The four error methods copy that set, let the calculation library work on the copy, add the
 * value in force and write the sum to the system pool only when asked and when the library returns
 * 0. Sets, time marks and cached constants share one lock that is not recursive, so a method
 * holding it must not call another that takes it.
 */
#include "services/KLVMgr/CalibrationMgrC.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Angles.h"
#include "platform/Clock.h"
#include "services/CPLMgr.h"
#include "services/FSMgr/PoolFileUtiC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"

CalibrationMgrC* CalibrationMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;

// The pool call takes two doubles to fill: the display one stays in a local and is dropped, the
// other goes to the caller.
short readValue(std::uint16_t id, double& value)
{
    double display = 0.0;
    return SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, value, kSplCallInternal);
}

// An entry that cannot be read counts as 0, so an error method then gives the library's figure
// alone as the new value.
double currentValue(std::uint16_t id)
{
    double value = 0.0;
    return readValue(id, value) == 0 ? value : 0.0;
}

// The pool's result is dropped here, which is why the setters below return 0 whatever the pool
// answers.
void writeValue(std::uint16_t id, double value)
{
    SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal);
}

// The face the telescope was in for the point just taken becomes the face of the last measurement.
void copyFace()
{
    std::int16_t face = 0;
    // When the telescope's face cannot be read, the last measurement's face keeps its earlier
    // value.
    if (CPLMgr::getInstance()->getStatus(status::telescopeFace, face) == 0) {
        CPLMgr::getInstance()->setStatus(status::lastMeasurementFace, face);
    }
}
} // namespace

// The lock spans both the test and the creation, so two threads asking at the same moment get the
// same object.
CalibrationMgrC* CalibrationMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new CalibrationMgrC();
    }
    return s_instance;
}

// Pointers handed out before this call are no longer valid. A later getInstance builds a new
// object, with set 0 current and without the earlier measurements.
void CalibrationMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

// The 0 says nothing about the measurement; savePointSets takes its own result from the angle
// state instead.
short CalibrationMgrC::measurePoint(kelvra::FaceRecordT& face)
{
    KLVMgrC::getInstance()->measurePointSet(face);
    return 0;
}

// The lock is held during the measurement, so readers of the sets wait until the face is complete.
// waitMs is 300000 after a first face and 0 in every other case.
short CalibrationMgrC::savePointSets(bool firstFace, short set, long& waitMs)
{
    waitMs = 0;
    // A negative number would index before the sets.
    if (set < 0 || set >= kSetCount) {
        return kBadSet;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    kelvra::CalibrationSetT& record = m_sets[static_cast<std::size_t>(set)];
    if (firstFace) {
        m_faceOneMs = platform::Clock::tickCountMs();
        measurePoint(record.face1);
        m_currentSet = static_cast<std::uint32_t>(set);
        waitMs = kSecondFaceMs;
    } else {
        m_faceTwoMs = platform::Clock::tickCountMs();
        // Both marks are unsigned 32-bit values, so the difference stays right when the counter
        // wraps between the faces: 4294967000 and then 1000 give 1296 ms. A gap of 299999 ms is
        // accepted, 300000 is not, and a late call leaves the second face and the status as they
        // were.
        if (m_faceTwoMs - m_faceOneMs >= kSecondFaceMs) {
            return kSecondFaceLate;
        }
        measurePoint(record.face2);
    }
    copyFace();
    return KLVMgrC::getInstance()->getAngleState(0);
}

// For a set outside the range hz and v are left untouched, so the result must be checked before
// they are used.
short CalibrationMgrC::getPointSets(bool firstFace, short set, double& hz, double& v)
{
    if (set < 0 || set >= kSetCount) {
        return kBadSet;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    const kelvra::FaceRecordT& face =
        firstFace ? m_sets[static_cast<std::size_t>(set)].face1 : m_sets[static_cast<std::size_t>(set)].face2;
    hz = face.hz;
    v = face.v;
    return 0;
}

// Returns a copy, so the library calculates without the lock while another thread may already
// measure the next face.
kelvra::CalibrationSetT CalibrationMgrC::currentPair()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_sets[m_currentSet];
}

// An index out of range gives an empty set without any error sign.
kelvra::CalibrationSetT CalibrationMgrC::set(short index) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return index >= 0 && index < kSetCount ? m_sets[static_cast<std::size_t>(index)] : kelvra::CalibrationSetT{};
}

// The sets are written byte for byte as they lie in memory, so a change to the layout of
// CalibrationSetT also changes the file format. The lock ends before the file is written, so slow
// storage does not hold up a measurement.
short CalibrationMgrC::exportSets(const wchar_t* path) const
{
    std::array<std::uint8_t, kExportBytes> image{};
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::memcpy(image.data(), m_sets.data(), kSetCount * sizeof(kelvra::CalibrationSetT));
    }
    return PoolFileUtiC::exportImage(path != nullptr ? path : L"", image.data(), image.size(), kExportTailBytes) != 0
               ? 0
               : 26;
}

// The file is read and checked in a local array first; the sets in use are replaced in one step
// under the lock, or not at all. The number of the current set stays, so the error methods then
// work on the imported set of that number.
short CalibrationMgrC::importSets(const wchar_t* path, bool apply)
{
    constexpr short kUnreadable = 26;
    constexpr short kForeign = 27;
    const std::optional<std::string> image =
        PoolFileUtiC::readExported(path != nullptr ? path : L"", kExportBytes, kExportTailBytes);
    if (!image) {
        return kUnreadable;
    }
    std::array<kelvra::CalibrationSetT, kSetCount> sets{};
    std::memcpy(sets.data(), image->data(), kSetCount * sizeof(kelvra::CalibrationSetT));
    for (const kelvra::CalibrationSetT& set : sets) {
        for (const kelvra::FaceRecordT& face : {set.face1, set.face2}) {
            for (const double reading : {face.hz, face.v, face.inclineLongitudinal, face.inclineTransversal}) {
                // A reading never taken may hold the "no value" double; anything else that is no number is not.
                if (!std::isfinite(reading) && reading != HUGE_VAL) {
                    return kForeign;
                }
            }
        }
    }
    if (apply) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_sets = sets;
    }
    return 0;
}

short CalibrationMgrC::currentSet() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<short>(m_currentSet);
}

// With 0.00010 rad in force and 0.00002 found, a becomes 0.00012, and that sum is stored. Store
// once per measured pair: a second storing call on the same readings would add the 0.00002 again.
short CalibrationMgrC::hzCollimationSets(bool store, double& a, double& b)
{
    const std::int32_t code = kelvra::collimation(currentPair(), a, b);
    a += currentValue(systemValue::collimationError);
    if (code == 0 && store) {
        writeValue(systemValue::collimationError, a);
    }
    return static_cast<short>(code);
}

short CalibrationMgrC::tiltAxisSets(bool store, double& a, double& b)
{
    // The face readings were corrected with the error in force: what they show is its change.
    const std::int32_t code = kelvra::tiltingAxis(currentPair(), a, b);
    a += currentValue(systemValue::tiltingAxisError);
    if (code == 0 && store) {
        writeValue(systemValue::tiltingAxisError, a);
    }
    return static_cast<short>(code);
}

short CalibrationMgrC::verticalIndexSets(bool store, double& a, double& b)
{
    const std::int32_t code = kelvra::verticalIndex(currentPair(), a, b);
    a += currentValue(systemValue::verticalIndexError);
    if (code == 0 && store) {
        writeValue(systemValue::verticalIndexError, a);
    }
    return static_cast<short>(code);
}

// Both outputs are totals here: a is the longitudinal index and b the transversal one, each added
// to its own pool entry.
short CalibrationMgrC::inclineIndexSets(bool store, double& a, double& b)
{
    const std::int32_t code = kelvra::compensatorIndex(currentPair(), a, b);
    a += currentValue(systemValue::compensatorIndexLongitudinal);
    b += currentValue(systemValue::compensatorIndexTransversal);
    if (code == 0 && store) {
        writeValue(systemValue::compensatorIndexTransversal, b);
        writeValue(systemValue::compensatorIndexLongitudinal, a);
    }
    return static_cast<short>(code);
}

short CalibrationMgrC::getConstant4000(double& value)
{
    const short result = readValue(systemValue::instrumentConstant, value);
    std::lock_guard<std::mutex> guard(m_lock);
    m_constant4000 = value;
    return result;
}

short CalibrationMgrC::setConstant4000(double value)
{
    // fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -1 rad is
    // stored as about 5.283, and 7 rad as about 0.717.
    double angle = std::fmod(value, angles::kTruncatedTwoPi);
    if (angle < 0.0) {
        angle += angles::kTruncatedTwoPi;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_constant4000 = angle;
    }
    writeValue(systemValue::instrumentConstant, angle);
    return 0;
}

short CalibrationMgrC::getConstants4001(double values[2])
{
    short result = 0;
    for (int i = 0; i < 2; ++i) {
        const auto id = static_cast<std::uint16_t>(systemValue::firstCalibrationConstants + i);
        const short read = readValue(id, values[i]);
        // Keeps the first failure but still reads the remaining entry: results 5 and 7 return 5,
        // results 0 and 7 return 7.
        result = result != 0 ? result : read;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    std::copy(values, values + 2, m_constants4001);
    return result;
}

// The cache is filled under the lock and the pool is written after its release, so no pool call
// runs with the lock held.
short CalibrationMgrC::setConstants4001(const double values[2])
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::copy(values, values + 2, m_constants4001);
    }
    for (int i = 0; i < 2; ++i) {
        writeValue(static_cast<std::uint16_t>(systemValue::firstCalibrationConstants + i), values[i]);
    }
    return 0;
}

short CalibrationMgrC::getConstants4003(double values[4])
{
    short result = 0;
    for (int i = 0; i < 4; ++i) {
        // The four entries have consecutive ids in the pool, and the order of the array follows
        // them.
        const auto id = static_cast<std::uint16_t>(systemValue::secondCalibrationConstants + i);
        const short read = readValue(id, values[i]);
        result = result != 0 ? result : read;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    std::copy(values, values + 4, m_constants4003);
    return result;
}

short CalibrationMgrC::setConstants4003(const double values[4])
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        std::copy(values, values + 4, m_constants4003);
    }
    for (int i = 0; i < 4; ++i) {
        writeValue(static_cast<std::uint16_t>(systemValue::secondCalibrationConstants + i), values[i]);
    }
    return 0;
}

short CalibrationMgrC::getConstant915(double& value)
{
    const short result = readValue(systemValue::additionConstant, value);
    std::lock_guard<std::mutex> guard(m_lock);
    m_constant915 = value;
    return result;
}

short CalibrationMgrC::setConstant915(double value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_constant915 = value;
    }
    writeValue(systemValue::additionConstant, value);
    return 0;
}

short CalibrationMgrC::getScaleCorrection(double& value)
{
    const short result = readValue(systemValue::edmScaleCorrectionPpm, value);
    std::lock_guard<std::mutex> guard(m_lock);
    m_scaleCorrectionPpm = value;
    return result;
}

short CalibrationMgrC::setScaleCorrection(double value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_scaleCorrectionPpm = value;
    }
    writeValue(systemValue::edmScaleCorrectionPpm, value);
    return 0;
}
