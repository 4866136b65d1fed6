#include "datamgr/DamResultViewers.h"

#include <cmath>
#include <cstring>

#include "appsvc/ValueFormatting.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSOrientationRecords.h"
#include "jobdb/FSStationRecords.h"

namespace {

using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;
constexpr const char* kNoGrade = "--.-%";
// Steeper lines show no grade.
constexpr double kGradeLimitPercent = 307.0;

// The measurement's station and orientation: the stored links, else the nearest records before it.
void completeLinks(FSMeasurementC& measurement)
{
    FSRecordKeyT cached;
    if (!measurement.getStationKey().isValid()) {
        measurement.setStationKey(measurement.getPreviousKeyOfType(FSStationC::kItemType, cached));
    }
    cached = FSRecordKeyT();
    if (!measurement.getOrientationKey().isValid()) {
        measurement.setOrientationKey(measurement.getPreviousKeyOfType(FSOrientationResultC::kItemType, cached));
    }
}

} // namespace

namespace dam {

UIStringC gradeText(double horizontalDistance, double heightDifference)
{
    const double grade = horizontalDistance == 0.0 || horizontalDistance == HUGE_VAL || heightDifference == HUGE_VAL
                             ? HUGE_VAL
                             : heightDifference / horizontalDistance * 100.0;
    UIStringC text;
    if (grade == HUGE_VAL || std::fabs(grade) > kGradeLimitPercent) {
        text = UIStringC(kNoGrade);
    } else if (grade > -1e-9) {
        text.format("%+03.1f%%", grade);
    } else {
        text.format("%03.1f%%", grade);
    }
    return text;
}

} // namespace dam

DamEvd363DlgC::DamEvd363DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7805,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kCoordinate}, {12, kCoordinate}, {13, kCoordinate}}),
                       [](FSStakeoutResultC& record, ValueT* values) {
                           values[1].number = record.getValue1();
                           values[2].number = record.getValue2();
                           values[3].number = record.getValue3();
                           // The point staked: the given point in force before the result.
                           FSRecordKeyT cached;
                           const FSRecordKeyT key = record.getPreviousKeyOfType(FSStakeoutGivenPointC::kItemType, cached);
                           FSStakeoutGivenPointC given;
                           if (key.isValid() && given.load(key)) {
                               values[0].text = dam::recordText(given.getPointId());
                           }
                       })
{
}

DamEvd364DlgC::DamEvd364DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7812,
                       dam::fieldsFrom(kDialogId, {{10, kText},
                                                   {11, kText},
                                                   {12, kText},
                                                   {13, kText},
                                                   {14, kDistance},
                                                   {15, kText},
                                                   {16, kText},
                                                   {17, kDistance},
                                                   {18, kText}}),
                       [](FSAreaResultC& record, ValueT* values) {
                           values[0].text.format("%d", static_cast<int>(static_cast<std::uint16_t>(record.getNumOfPoints())));
                           UIStringC unused1;
                           UIStringC unused2;
                           formatAreaValues(record.getValue4(), values[6].text, unused1, unused2);
                           formatAreaValues(record.getArea(), values[1].text, values[2].text, values[3].text);
                           values[4].number = record.getValue2();
                           // The volumes are the areas times the stored height.
                           const double height = record.getValue3();
                           const auto volume = [height](double area) {
                               return area == HUGE_VAL || height == HUGE_VAL ? HUGE_VAL : height * area;
                           };
                           formatVolumeValue(volume(record.getArea()), values[5].text);
                           values[7].number = record.getPerimeter();
                           formatVolumeValue(volume(record.getValue4()), values[8].text);
                       })
{
}

DamEvd365DlgC::DamEvd365DlgC(DamApplC* application)
    : DamTableViewerC(kDialogId, application, 7813,
                      // The base point and the differences stay out of the refresh.
                      dam::fieldsFrom(kDialogId, {{10, kPointId},
                                                  {11, kPointId},
                                                  {12, kDistance},
                                                  {15, kCoordinate, 0, false},
                                                  {16, kCoordinate, 0, false},
                                                  {17, kDistance, 0, false},
                                                  {14, kDistance, 0, false},
                                                  {13, kDistance, 0, false}}))
{
}

int DamEvd365DlgC::fill(const FSRecordKeyT& key, ValueT* values)
{
    FSRemoteHeightResultC result;
    if (!result.load(key)) {
        return 0;
    }
    values[0].text = dam::recordText(result.getPointId1());
    values[1].text = dam::recordText(result.getPointId2());
    values[2].number = result.getDeltaHeight();
    // The base point is the measurement just before the result, when it is of the result's second point.
    FSRecordKeyT cached;
    const FSRecordKeyT measured = result.getPreviousKeyOfType(FSMeasurementC::kItemType, cached);
    FSMeasurementC measurement;
    if (!measured.isValid() || FSItemC::getItemTypeOfKey(measured) != FSMeasurementC::kItemType ||
        !measurement.load(measured) || std::strncmp(measurement.getPointId(), result.getPointId2(), FSItemC::kTextSize) != 0) {
        return getTitleTextId();
    }
    completeLinks(measurement);
    values[3].number = measurement.getEast();
    values[4].number = measurement.getNorth();
    values[5].number = measurement.getHeight();
    values[6].number = result.getDeltaNorth();
    values[7].number = result.getDeltaEast();
    return getTitleTextId();
}

DamEvd366DlgC::DamEvd366DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7814,
                       dam::fieldsFrom(kDialogId, {{10, kText},
                                                   {11, kText},
                                                   {12, kDistance},
                                                   {13, kDistance},
                                                   {14, kDistance},
                                                   {15, kAngle},
                                                   {16, kText, 0, false}}),
                       [](FSTieDistanceResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId1());
                           values[1].text = dam::recordText(record.getPointId2());
                           values[2].number = record.getSlopeDistance();
                           values[3].number = record.getHorizontalDistance();
                           values[4].number = record.getHeightDifference();
                           values[5].number = record.getAzimuth();
                           values[6].text = dam::gradeText(record.getHorizontalDistance(), record.getHeightDifference());
                       },
                       [](ValueT* values) { values[6].text = UIStringC(kNoGrade); })
{
}

DamEvd39DlgC::DamEvd39DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7821,
                       // The point id is a plain text here; the offsets in their stored order.
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kDistance}, {12, kDistance}, {13, kDistance}}),
                       [](FS3DOffsetC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           values[1].number = record.getAlongOffset();
                           values[2].number = record.getAcrossOffset();
                           values[3].number = record.getHeightOffset();
                       })
{
}
