/*
 * Maps item type numbers to record classes and builds a record object from a key. The list of
 * classes is written once, in kClasses; on first use table spreads it into an array indexed by
 * type, and fsItemTypeInfo is the checked way into that array. createByKey takes the row for the
 * key's type, constructs the class it names and lets the object load itself. Adding a record class
 * means adding a row, and raising kMaxItemType when its number is higher than that.
 */
#include <array>
#include <new>

#include "jobdb/FS3DOffsetC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSCogoRecords.h"
#include "jobdb/FSCorrectionsC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSItemTypeTable.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSProgramResultRecords.h"
#include "jobdb/FSR2dStakeRecords.h"
#include "jobdb/FSR3dAlignmentRecords.h"
#include "jobdb/FSR3dResultRecords.h"
#include "jobdb/FSRefLineRecords.h"
#include "jobdb/FSRoadDefRecords.h"
#include "jobdb/FSRoadPointRecords.h"
#include "jobdb/FSSoaRecords.h"
#include "jobdb/FSStationRecords.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/FSTmsRecords.h"
#include "jobdb/FSTolTraverseC.h"
#include "jobdb/FSTraverseRecords.h"
#include "jobdb/FSTrvAdjustmentRecords.h"
#include "jobdb/FSUgtCheckRecords.h"

namespace {

// Short names for the content types, so that each class fits on one row of the list.
constexpr int kMeasurement = FSStorageManagerC::kMeasurementData;
constexpr int kFixed = FSStorageManagerC::kFixedPoints;
constexpr int kCodes = FSStorageManagerC::kCodeLists;
constexpr int kRoad = FSStorageManagerC::kRoadAlignments;
constexpr int kTolerance = FSStorageManagerC::kToleranceSets;
constexpr int kProgram = FSStorageManagerC::kProgramData;
// The last column of the list: whether createByKey may build the class. A kNo row still carries
// its constructor function, but createByKey returns null for it.
constexpr bool kYes = true;
constexpr bool kNo = false;

// One plain function per record class, so that a row can hold its address. With nothrow a failed
// allocation of the object gives a null pointer, which createByKey tests for.
template <class Record>
std::unique_ptr<FSItemC> construct()
{
    return std::unique_ptr<FSItemC>(new (std::nothrow) Record());
}

// Names the class once per row and derives both its text and its constructor function from it, so
// the two cannot drift apart. Row 18 thus holds the text "FSFixedPointC" and the address of
// construct<FSFixedPointC>.
#define FS_ITEM_TYPE(type, Class, contentType, factory) FSItemTypeInfoT{type, #Class, contentType, factory, &construct<Class>}

// Job records (type 1) live in the measurement or fixed-point database of
// their job; the table names the first.
const FSItemTypeInfoT kClasses[] = {
    FS_ITEM_TYPE(1, FSJobC, kMeasurement, kYes),
    FS_ITEM_TYPE(2, FSStationC, kMeasurement, kYes),
    FS_ITEM_TYPE(3, FSFreeStationTargetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(4, FSStationResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(5, FSStationResidualC, kMeasurement, kYes),
    FS_ITEM_TYPE(6, FSOrientationTargetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(7, FSOrientationResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(8, FSOrientationResidualC, kMeasurement, kYes),
    FS_ITEM_TYPE(9, FSCorrectionsC, kMeasurement, kYes),
    FS_ITEM_TYPE(10, FSMeasurementC, kMeasurement, kYes),
    FS_ITEM_TYPE(11, FSCodingSchemeC, kMeasurement, kYes),
    FS_ITEM_TYPE(12, FSFreeCodingValueC, kMeasurement, kYes),
    FS_ITEM_TYPE(13, FSThematicCodingValueC, kMeasurement, kYes),
    FS_ITEM_TYPE(14, FSStakeoutGivenPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(15, FSStakeoutResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(16, FSAreaResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(17, FSRemoteHeightResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(18, FSFixedPointC, kFixed, kYes),
    FS_ITEM_TYPE(19, FSCodelistNameC, kCodes, kYes),
    FS_ITEM_TYPE(20, FSCodelistC, kCodes, kYes),
    FS_ITEM_TYPE(21, FSTieDistanceResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(22, FS3DOffsetC, kMeasurement, kYes),
    FS_ITEM_TYPE(23, FSRefLineGivenPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(24, FSRefLineShiftC, kMeasurement, kYes),
    FS_ITEM_TYPE(25, FSRefLineOffsetC, kMeasurement, kYes),
    FS_ITEM_TYPE(26, FSRefArcRadius, kMeasurement, kYes),
    FS_ITEM_TYPE(27, FSRefArcResult, kMeasurement, kYes),
    FS_ITEM_TYPE(28, FSRefArcStkPT, kMeasurement, kYes),
    FS_ITEM_TYPE(29, FSRefArcStkARC, kMeasurement, kYes),
    FS_ITEM_TYPE(30, FSRefArcStkCHORD, kMeasurement, kYes),
    FS_ITEM_TYPE(31, FSRefArcStkANGLE, kMeasurement, kYes),
    FS_ITEM_TYPE(32, FSRefLineResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(33, FSRefLineTargetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(34, FSInvResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(35, FSXYResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(36, FSXXYYResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(37, FSDOResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(38, FSCOGOStoResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(39, FSCOGOPlaneOffsetResC, kMeasurement, kYes),
    FS_ITEM_TYPE(40, FSTraEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(41, FSBBEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(42, FSBDEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(43, FSDDEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(44, FSFPEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(45, FSDOEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(46, FSSPDOEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(47, FSExtenEntC, kMeasurement, kYes),
    FS_ITEM_TYPE(48, FSTolTraverseC, kTolerance, kYes),
    FS_ITEM_TYPE(49, FSUgtTargetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(50, FSUgtResidualC, kMeasurement, kYes),
    FS_ITEM_TYPE(51, FSUgtResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(52, FSUgtFixedPointC, kFixed, kNo),
    FS_ITEM_TYPE(53, FSGradeResultC, kMeasurement, kNo),
    FS_ITEM_TYPE(54, FSUgtOffsetC, kMeasurement, kYes),
    FS_ITEM_TYPE(64, FSHeightTransferTargetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(65, FSHeightTransferResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(66, FSHeightTransferResidualC, kMeasurement, kYes),
    FS_ITEM_TYPE(67, FSHipTarget, kMeasurement, kYes),
    FS_ITEM_TYPE(68, FSR3dEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(69, FSR3dStakeCheckResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(70, FSR3dSlopeResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(71, FSR3dAlignmentC, kRoad, kNo),
    FS_ITEM_TYPE(72, FSR3dEndC, kRoad, kNo),
    FS_ITEM_TYPE(73, FSR3dLineC, kRoad, kNo),
    FS_ITEM_TYPE(74, FSR3dCurveC, kRoad, kNo),
    FS_ITEM_TYPE(75, FSR3dSpiralC, kRoad, kNo),
    FS_ITEM_TYPE(76, FSParabolaC, kRoad, kNo),
    FS_ITEM_TYPE(77, FSR2dChainEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(78, FSR2dMerEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(79, FSR2dStakeEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(80, FSR2dStakeResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(81, FSR2dCurveEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(82, FSR2dSpiralEnterC, kMeasurement, kYes),
    FS_ITEM_TYPE(83, FSTraConfigC, kMeasurement, kNo),
    FS_ITEM_TYPE(84, FSTraStationInfoC, kMeasurement, kNo),
    FS_ITEM_TYPE(85, FSTraToleranceC, kMeasurement, kNo),
    FS_ITEM_TYPE(86, FSTraCalcResultC, kMeasurement, kNo),
    FS_ITEM_TYPE(87, FSTraAdjParametersC, kMeasurement, kNo),
    FS_ITEM_TYPE(88, FSTraCheckPointResultC, kMeasurement, kNo),
    FS_ITEM_TYPE(89, FSTraTargetPointC, kMeasurement, kNo),
    FS_ITEM_TYPE(90, FSRefPlaneResultC, kMeasurement, kYes),
    FS_ITEM_TYPE(91, FSTrvInfoC, kFixed, kYes),
    FS_ITEM_TYPE(92, FSTrvAdjustmentC, kFixed, kYes),
    FS_ITEM_TYPE(93, FSTrvResultC, kFixed, kYes),
    FS_ITEM_TYPE(94, FSPrincipalPTC, kProgram, kNo),
    FS_ITEM_TYPE(95, FSStoResultC, kMeasurement, kNo),
    FS_ITEM_TYPE(96, FSCssPTC, kMeasurement, kNo),
    FS_ITEM_TYPE(97, FSSoaStnInfoC, kProgram, kNo),
    FS_ITEM_TYPE(98, FSSoaTgInfoC, kProgram, kNo),
    FS_ITEM_TYPE(99, FSSoaMeasC, kProgram, kNo),
    FS_ITEM_TYPE(100, FSSoaResultC, kProgram, kNo),
    FS_ITEM_TYPE(101, FSSoaResultForCycleC, kProgram, kNo),
    FS_ITEM_TYPE(102, FSTmsVerticalC, kProgram, kYes),
    FS_ITEM_TYPE(103, FSTmsTransectC, kProgram, kYes),
    FS_ITEM_TYPE(104, FSTmsVCResultC, kProgram, kYes),
    FS_ITEM_TYPE(105, FSTmsOSResultC, kProgram, kYes),
    FS_ITEM_TYPE(106, FSTmsVTResultC, kProgram, kYes),
    FS_ITEM_TYPE(107, FSTmsCSResultC, kProgram, kYes),
    FS_ITEM_TYPE(110, FSDistanceOffsetPointC, kMeasurement, kYes),
    FS_ITEM_TYPE(111, FSRoadDefC, kProgram, kNo),
    FS_ITEM_TYPE(112, FSRoadVDefC, kProgram, kNo),
    FS_ITEM_TYPE(113, FSRoadDefWidthC, kProgram, kNo),
    FS_ITEM_TYPE(114, FSRoadDefPileSpacingC, kProgram, kNo),
    FS_ITEM_TYPE(115, FSRoadResC, kProgram, kNo),
    FS_ITEM_TYPE(116, FSRoadCrossDefC, kProgram, kNo),
};

#undef FS_ITEM_TYPE

// Indexed by item type; the numbers without a class keep an empty row.
using Table = std::array<FSItemTypeInfoT, FSItemC::kMaxItemType + 1>;

// The array is built by the first call and stays unchanged afterwards; the language makes the
// initialisation of a local static run once, even with several threads calling.
const Table& table()
{
    static const Table rows = [] {
        Table all{};
        // Numbers without a class, such as 55 to 63, 108 and 109, still report their own type, but
        // their constructor function stays null. Row 0 exists only so that the type can be the
        // index without an offset.
        for (int type = 0; type <= FSItemC::kMaxItemType; ++type) {
            all[static_cast<std::size_t>(type)].itemType = type;
        }
        for (const FSItemTypeInfoT& row : kClasses) {
            // Rows are placed by their own number, so their order in the list has no effect; if
            // two rows had the same number the later would win. A number above kMaxItemType would
            // write past the array.
            all[static_cast<std::size_t>(row.itemType)] = row;
        }
        return all;
    }();
    return rows;
}

} // namespace

// Never fails: a number outside the table gives a shared empty row. The reference points to static
// storage, so callers may keep it.
const FSItemTypeInfoT& fsItemTypeInfo(int itemType)
{
    static const FSItemTypeInfoT none{};
    // Checked before the cast, as a negative number would turn into a huge index.
    if (itemType < 1 || itemType > FSItemC::kMaxItemType) {
        return none;
    }
    return table()[static_cast<std::size_t>(itemType)];
}

// Builds the object in steps that each may end in null: the key must be usable, its type must have
// a class that may be built, and the row must load. The caller owns the result.
std::unique_ptr<FSItemC> FSItemC::createByKey(const FSRecordKeyT& key)
{
    // Only a key that carries its item type: the type is never looked up in the database here.
    if (key.word < 0 || key.type < 1) {
        return nullptr;
    }
    // The key's type is at least 1 here, so getItemTypeOfKey returns it at once without going to
    // storage. A type of 117 or more passes the test above and ends on the empty row, which has no
    // class.
    const FSItemTypeInfoT& info = fsItemTypeInfo(getItemTypeOfKey(key));
    // The two tests cover different cases: type 52 has a class but is marked kNo, while type 55
    // has no class at all.
    if (!info.inFactory || info.construct == nullptr) {
        return nullptr;
    }
    std::unique_ptr<FSItemC> record = info.construct();
    // load compares the type stored in the row with the object's own, so a key that carries the
    // wrong type gives null. When it fails the object is destroyed here and no half-read record
    // gets out.
    if (record == nullptr || !record->load(key)) {
        return nullptr;
    }
    return record;
}
