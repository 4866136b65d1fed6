// Stored record bytes come from job files: every record class of the survey
// data must read arbitrary bytes without leaving its fields, and whatever it
// read must write back within the record buffer and read again to the same
// bytes. The first input byte chooses the class; the rest follows its item type.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSRefLineRecords.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "jobdb/FSUgtCheckRecords.h"
#include "platform/FileSystem.h"

namespace {

using Factory = std::function<std::unique_ptr<FSItemC>()>;

// The pack expansion makes one captureless lambda for each class, in the order of the template
// arguments, so a class's place in the list is its index in the returned vector.
template <class... Records>
std::vector<Factory> factories()
{
    return {[] { return std::unique_ptr<FSItemC>(std::make_unique<Records>()); }...};
}

// The first input byte is taken modulo the size of this list. With 74 classes, byte 3 gives
// FSStationC, and so does byte 77. Adding, removing or moving a class changes which class a saved
// input reaches.
const std::vector<Factory>& records()
{
    static const std::vector<Factory> all = factories<
        FSMeasurementC, FSCorrectionsC, FS3DOffsetC, FSStationC, FSFreeStationTargetPointC,
        FSHeightTransferTargetPointC, FSStationResultC, FSStationResidualC, FSHeightTransferResultC,
        FSHeightTransferResidualC, FSOrientationTargetPointC, FSOrientationResultC, FSOrientationResidualC,
        FSFixedPointC, FSUgtFixedPointC, FSCodelistNameC, FSCodelistC, FSCodingSchemeC, FSFreeCodingValueC,
        FSThematicCodingValueC, FSStakeoutGivenPointC, FSStakeoutResultC, FSAreaResultC, FSRemoteHeightResultC,
        FSTieDistanceResultC, FSHipTarget, FSRefPlaneResultC, FSDistanceOffsetPointC, FSRefLineGivenPointC,
        FSRefLineShiftC, FSRefLineOffsetC, FSRefArcRadius, FSRefArcResult, FSRefArcStkPT, FSRefArcStkARC,
        FSRefArcStkCHORD, FSRefArcStkANGLE, FSRefLineResultC, FSRefLineTargetPointC, FSInvResultC, FSXYResultC,
        FSXXYYResultC, FSDOResultC, FSCOGOStoResultC, FSCOGOPlaneOffsetResC, FSTraEntC, FSBBEntC, FSBDEntC,
        FSDDEntC, FSFPEntC, FSDOEntC, FSSPDOEntC, FSExtenEntC, FSTolTraverseC, FSUgtTargetPointC, FSUgtResidualC,
        FSUgtResultC, FSGradeResultC, FSUgtOffsetC, FSTraConfigC, FSTraStationInfoC, FSTraToleranceC,
        FSTraCalcResultC, FSTraAdjParametersC, FSTraCheckPointResultC, FSTraTargetPointC, FSTrvInfoC,
        FSTrvAdjustmentC, FSTrvResultC, FSSoaStnInfoC, FSSoaTgInfoC, FSSoaMeasC, FSSoaResultC,
        FSSoaResultForCycleC>();
    return all;
}

// Reading a survey record asks the storage for its job: give it an empty root.
void prepareRoot()
{
    // The process id in the folder name keeps fuzzers running side by side out of each other's
    // storage.
    static const bool done = [] {
        const auto path = std::filesystem::temp_directory_path() / ("fuzz-records-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "Internal Memory" / "DB");
        std::filesystem::create_directories(path / "Internal Memory" / "Temp");
        platform::FileSystem::setRoot(path);
        return true;
    }();
    (void)done;
}

// Returns false when the record refuses the bytes, which is an ordinary outcome here. Reading past
// the end traps even then, because the count is checked before the result is returned.
bool readInto(FSItemC& record, const std::vector<std::uint8_t>& bytes)
{
    FSIStrStreamC stream(bytes.data(), bytes.size());
    const bool ok = record.read(stream) && !stream.isFailed();
    if (stream.getReadCount() > bytes.size()) {
        __builtin_trap();
    }
    return ok;
}

// Only the bytes the stream counted are copied out, so the uninitialised rest of the buffer never
// enters a comparison.
std::vector<std::uint8_t> writeOf(const FSItemC& record)
{
    char buffer[FSItemC::kObjectBufferSize];
    FSOStrStreamC stream(buffer, sizeof buffer);
    if (!record.write(stream) || stream.isFailed()) {
        __builtin_trap(); // every record read back must fit its buffer again
    }
    return std::vector<std::uint8_t>(buffer, buffer + stream.getWrittenCount());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    prepareRoot();
    const Factory& make = records()[data[0] % records().size()];
    auto record = make();
    std::vector<std::uint8_t> bytes;
    // The type byte comes from the record itself, so no input is wasted on a wrong one. Input 03
    // 10 20 becomes the item type of FSStationC followed by 10 20; an input of one byte leaves the
    // type alone.
    bytes.push_back(static_cast<std::uint8_t>(record->getItemType()));
    bytes.insert(bytes.end(), data + 1, data + size);
    if (!readInto(*record, bytes)) {
        return 0;
    }
    // The first write is the reference, not the input: the input may hold trailing bytes or values
    // that the record does not write back in the same form.
    const std::vector<std::uint8_t> written = writeOf(*record);
    // A fresh object is read, so a field that is missing from the written bytes cannot be hidden
    // by a value left over from the first read.
    auto again = make();
    if (!readInto(*again, written) || writeOf(*again) != written) {
        __builtin_trap();
    }
    return 0;
}
