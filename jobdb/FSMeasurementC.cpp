#include "jobdb/FSMeasurementC.h"

#include <cmath>

#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSRecordSearch.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Angles.h"
#include "platform/SightReduction.h"

namespace {
constexpr int kMeasurementData = 1;
constexpr int kCorrectionsType = 9;
constexpr int kStationType = 2;
constexpr int kOrientationResultType = 7;
constexpr int kThematicCodingType = 13;

// The measurements of a station link the same corrections, station and
// orientation records: the record of each kind loaded last is kept while the
// storage stays unchanged, so that going through a station's measurements
// reads and decodes it once.
template <class RecordT>
class KeptLinkT {
public:
    // The record under the key; null when it does not load.
    const RecordT* load(const FSRecordKeyT& key)
    {
        const IndexedStorage::ISChangeStampT stamp = storageStamp();
        if (!known_ || key.word != keyWord_ || !(stamp == stamp_)) {
            loaded_ = record_.load(key);
            known_ = true;
            keyWord_ = key.word;
            // Loading may attach the job's file, which moves the stamp.
            stamp_ = storageStamp();
        }
        return loaded_ ? &record_ : nullptr;
    }

private:
    static IndexedStorage::ISChangeStampT storageStamp()
    {
        return FSStorageManagerC::getInstance()->getSqlHelper().changeStamp();
    }

    bool known_ = false;
    bool loaded_ = false;
    std::int32_t keyWord_ = -1;
    IndexedStorage::ISChangeStampT stamp_;
    RecordT record_;
};

// The storage is used from the user-interface thread only, and so are these.
KeptLinkT<FSCorrectionsC>& keptCorrections()
{
    static KeptLinkT<FSCorrectionsC> kept;
    return kept;
}
KeptLinkT<FSStationC>& keptStation()
{
    static KeptLinkT<FSStationC> kept;
    return kept;
}
KeptLinkT<FSOrientationResultC>& keptOrientation()
{
    static KeptLinkT<FSOrientationResultC> kept;
    return kept;
}
} // namespace

FS_DEFINE_RECORD_STREAM(FSMeasurementC, FSFieldbookItemC)

void FSMeasurementC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}

bool FSMeasurementC::store()
{
    // A measurement refers to whatever was written last before it in its job.
    FSRecordKeyT key;
    fsFindNewestOfType(getJobName(), kMeasurementData, kCorrectionsType, key);
    setCorrectionsKey(key);
    fsFindNewestOfType(getJobName(), kMeasurementData, kStationType, key);
    setStationKey(key);
    fsFindNewestOfType(getJobName(), kMeasurementData, kOrientationResultType, key);
    setOrientationKey(key);
    fsFindNewestOfType(getJobName(), kMeasurementData, kThematicCodingType, key);
    setCodingKey(key);
    return insert(getJobName(), kMeasurementData);
}

bool FSMeasurementC::replace()
{
    return FSItemC::replace(getJobName(), kMeasurementData);
}

int FSMeasurementC::computeCoordinates()
{
    east_ = kFSNoValue;
    north_ = kFSNoValue;
    height_ = kFSNoValue;
    horizontalDistance_ = kFSNoValue;
    heightDifference_ = kFSNoValue;
    if (v_ == kFSNoValue || slopeDistance_ == kFSNoValue) {
        return kNothing;
    }
    const FSCorrectionsC* corrections = keptCorrections().load(correctionsKey_);
    if (corrections == nullptr) {
        return kNothing;
    }
    // As the instrument computes them live; only the plan distance of the coordinates takes the grid scale.
    const sight_reduction::ReducedSightT sight =
        sight_reduction::reduceSight(slopeDistance_, v_, corrections->getRefractionCoefficient());
    horizontalDistance_ = sight.horizontalDistanceM;
    const double dz = sight.heightDifferenceM;
    const double planDistance =
        horizontalDistance_ *
        sight_reduction::gridScale(corrections->getHeightReductionPpm(), corrections->getProjectionPpm());

    const FSStationC* station = keptStation().load(stationKey_);
    if (station == nullptr) {
        return kHorizontalDistance;
    }
    if (station->getInstrumentHeight() == kFSNoValue || targetHeight_ == kFSNoValue) {
        return kNothing;
    }
    heightDifference_ = (station->getInstrumentHeight() - targetHeight_) + dz;
    height_ = station->getHeight() + heightDifference_;

    const FSOrientationResultC* orientation = keptOrientation().load(orientationKey_);
    if (orientation == nullptr) {
        return kHeight;
    }
    // Turned by pi when the observation was made in the other face than the orientation.
    const bool otherFace = orientation->getStatus() != 0 ? v_ > angles::kTruncatedPi : v_ <= angles::kTruncatedPi;
    const double direction =
        std::fmod((otherFace ? angles::kTruncatedPi : 0.0) + hz_ + angles::kTruncatedTwoPi, angles::kTruncatedTwoPi);
    east_ = station->getEast() + planDistance * std::sin(direction);
    north_ = station->getNorth() + planDistance * std::cos(direction);
    return kCoordinates;
}

double FSMeasurementC::getEast()
{
    if (computeState_ != kCoordinates) {
        computeState_ = computeCoordinates();
    }
    return east_;
}

double FSMeasurementC::getNorth()
{
    if (computeState_ != kCoordinates) {
        computeState_ = computeCoordinates();
    }
    return north_;
}

double FSMeasurementC::getHeight()
{
    if (computeState_ < kHeight) {
        computeState_ = computeCoordinates();
    }
    return height_;
}

double FSMeasurementC::getHeightDifference()
{
    if (computeState_ < kHeight) {
        computeState_ = computeCoordinates();
    }
    return heightDifference_;
}

double FSMeasurementC::getHorizontalDistance()
{
    if (computeState_ == kNothing) {
        computeState_ = computeCoordinates();
    }
    return horizontalDistance_;
}

bool FSMeasurementC::reduceDistance(double distance, double& reduced)
{
    reduced = distance;
    const FSCorrectionsC* corrections = keptCorrections().load(correctionsKey_);
    if (corrections == nullptr || distance == kFSNoValue) {
        return false;
    }
    reduced = distance / (1.0 + corrections->getIndividualPpm() * 1e-6);
    return true;
}
