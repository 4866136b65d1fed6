/*
 * Moves the traverse records to and from streams by handing a field writer or a field reader to
 * the describe template of each class, so both directions follow one field list. Station records
 * and points also trace their values while being written. Configuration and calculation results
 * look up their companion record, tolerances or adjustment parameters, by job and item type and
 * keep a copy as a member.
 */
#include "jobdb/FSTraverseRecords.h"

#include "jobdb/FSRecordSearch.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/Angles.h"
#include "shell/TeskWrappers.h"

namespace {

// Traces of the traverse records go to the debug log: on the serial channel
// they would corrupt a transfer to a PC running at the same time.
template <class... Args>
void trace(const char* format, Args... args)
{
    teskDbgLogPrintf("jobdb", "traverse", format, args...);
}
} // namespace

FSTraPointC::FSTraPointC(const char* pointId, double east, double north, double height, double targetHeight,
                         const char* description)
    : east_(east), north_(north), height_(height), targetHeight_(targetHeight)
{
    fsCopyText(pointId_, pointId);
    fsCopyText(description_, description);
}

// Not virtual, so on a target point it writes the six point fields alone, where write would
// dispatch to the whole record. The label goes to the trace and never into the stream.
void FSTraPointC::writePart(FSOStrStreamC& stream, const char* label) const
{
    if (label != nullptr) {
        trace("%s", label);
    }
    trace("PtId: %s\n TrgtHgt: %.3f\n East: %.3f\n North: %.3f\n Height: %.3f\n ----------- \n", pointId_,
          targetHeight_, east_, north_, height_);
    FSFieldWriterC fields(stream);
    describe(*this, fields);
}

void FSTraPointC::readPart(FSIStrStreamC& stream)
{
    FSFieldReaderC fields(stream);
    describe(*this, fields);
}

bool FSTraPointC::write(FSOStrStreamC& stream) const
{
    writePart(stream);
    return !stream.isFailed();
}

bool FSTraPointC::read(FSIStrStreamC& stream)
{
    readPart(stream);
    return !stream.isFailed();
}

FS_DEFINE_RECORD_STREAM(FSTraToleranceC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTraConfigC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTraAdjParametersC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTraCalcResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTraCheckPointResultC, FSFieldbookItemC)
FS_DEFINE_RECORD_STREAM(FSTraTargetPointC, FSFieldbookItemC)

bool FSTraStationInfoC::write(FSOStrStreamC& stream) const
{
    if (!FSFieldbookItemC::write(stream) || stream.isFailed()) {
        return false;
    }
    trace("%s", "----------- Write Station Result! ----------------\n");
    FSFieldWriterC fields(stream);
    describe(*this, fields);
    // The factor converts the angle for the trace only; the stream has already received the value
    // as held.
    trace("TravAngle: %.4f\n HorDistBS: %.3f\n Height BS: %.3f\n HorDistFS: %.3f\n HeightFS : %.3f\n",
          traverseAngle_ * angles::kTraceGonPerRadian, distanceBacksight_, heightBacksight_, distanceForesight_,
          heightForesight_);
    return true;
}

bool FSTraStationInfoC::read(FSIStrStreamC& stream)
{
    if (!FSFieldbookItemC::read(stream) || stream.isFailed()) {
        return false;
    }
    FSFieldReaderC fields(stream);
    describe(*this, fields);
    return true;
}

// Returns a copy, so a change to it reaches the record only through setPoint.
FSTraPointC FSTraStationInfoC::getPoint(int index) const
{
    return index >= 0 && index < 3 ? points_[index] : FSTraPointC();
}

void FSTraStationInfoC::setPoint(int index, const FSTraPointC& point)
{
    if (index >= 0 && index < 3) {
        points_[index] = point;
    }
}

const FSTraToleranceC& FSTraConfigC::loadTraverseTolerance()
{
    FSRecordKeyT key;
    // The key is used only after the search has filled it. On either failure the member is reset,
    // as it may still hold the tolerances of an earlier call.
    if (!fsFindNewestOfType(getJobName(), FSStorageManagerC::kMeasurementData, FSTraToleranceC::kItemType, key) ||
        !tolerance_.load(key)) {
        tolerance_ = FSTraToleranceC();
    }
    return tolerance_;
}

// The reference is to a member, so the next call changes what an earlier caller still holds. The
// defaults are Helmert 2D, no height distribution, and scale and start azimuth both on.
const FSTraAdjParametersC& FSTraCalcResultC::loadTraverseAdjParameters()
{
    FSRecordKeyT key;
    if (!fsFindNewestOfType(getJobName(), FSStorageManagerC::kMeasurementData, FSTraAdjParametersC::kItemType,
                            key) ||
        !adjParameters_.load(key)) {
        adjParameters_ = FSTraAdjParametersC();
    }
    return adjParameters_;
}

// No target height or description is known here: the height stays at the no-value double and the
// null description becomes empty.
FSTraTargetPointC::FSTraTargetPointC(const char* pointId, double east, double north, double height, int role)
    : FSFieldbookItemC(kItemType), FSTraPointC(pointId, east, north, height, kFSNoValue, nullptr), role_(role)
{
}
