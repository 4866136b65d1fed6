#include "datamgr/DamSetupViewers.h"

#include <cmath>

#include "appsvc/ValueFormatting.h"

namespace {

using FieldT = DamTableViewerC::FieldT;
using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;
// The value id of an orientation angle.
constexpr std::uint16_t kHzValueId = 21;

std::vector<FieldT> fieldsFrom(std::int16_t dialogId, std::initializer_list<std::pair<int, DamTableViewerC::FieldKindT>> list)
{
    std::vector<FieldT> fields;
    for (const auto& [offset, kind] : list) {
        fields.push_back({static_cast<std::int16_t>(dialogId + offset), kind});
    }
    return fields;
}

// A stored number shows nothing for the no-value double.
bool hasValue(double value) { return value != HUGE_VAL; }

void fillStation(FSStationC& record, ValueT* values)
{
    values[0].text = dam::recordText(record.getStationNr());
    values[1].number = record.getEast();
    values[2].number = record.getNorth();
    values[3].number = record.getHeight();
    values[4].number = record.getInstrumentHeight();
    values[5].text = dam::recordText(record.getDescription());
    values[6].text = dam::recordText(record.getExtensionText());
    values[7].number = record.getExtensionValue();
}

void fillStationResult(FSStationResultC& record, ValueT* values)
{
    values[0].text = dam::stationInForce(record);
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
    values[3].number = record.getValue3();
    values[4].number = record.getValue4();
}

void fillStationResidual(FSStationResidualC& record, ValueT* values)
{
    values[0].text = dam::recordText(record.getPointId());
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
    values[3].number = record.getValue3();
    values[4].number = record.getValue4();
    values[5].number = record.getValue5();
    values[6].number = record.getValue6();
}

void fillOrientationResult(FSOrientationResultC& record, ValueT* values)
{
    values[0].text = dam::stationInForce(record);
    values[1].text = dam::recordText(record.getPointId());
    // A count of 0 shows nothing.
    values[2].text.format("%1.0d", record.getNumOfPoints());
    values[3].number = record.getOrientation();
    values[4].number = record.getValue1();
    values[5].number = record.getValue2();
    values[6].text = UIStringC(record.getStatus() == 1 ? "I" : "II");
}

void fillOrientationResidual(FSOrientationResidualC& record, ValueT* values)
{
    values[0].text = dam::recordText(record.getPointId());
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
    values[3].number = record.getValue3();
}

void fillCorrections(FSCorrectionsC& record, ValueT* values)
{
    formatRoundedValue(record.getAtmosphericPpm(), values[0].text);
    formatRoundedValue(record.getHeightReductionPpm() + record.getProjectionPpm(), values[1].text);
    formatRoundedValue(record.getHeightReductionPpm(), values[2].text);
    formatRoundedValue(record.getProjectionPpm(), values[3].text);
    formatRoundedValue(record.getIndividualPpm(), values[4].text);
    formatPressureValue(record.getAirPressure(), values[5].text);
    formatWholeDistance(record.getHeightAboveSeaLevel(), values[6].text);
    formatTemperatureValue(record.getDryTemperature(), values[7].text, true);
    if (hasValue(record.getRelativeHumidity())) {
        values[8].text.format("%2.0f %%", record.getRelativeHumidity());
    }
    if (hasValue(record.getRefractionCoefficient())) {
        values[9].text.format("%3.2f", record.getRefractionCoefficient());
    }
    formatWholeDistance(record.getProjectionHeight(), values[10].text);
    formatWholeDistance(record.getCentralMeridianOffset(), values[11].text);
    if (hasValue(record.getCentralMeridianScale())) {
        values[12].text.format("%8.4f", record.getCentralMeridianScale());
    }
}

void fillHeightTransferResult(FSHeightTransferResultC& record, ValueT* values)
{
    values[0].text = dam::stationInForce(record);
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
}

void fillHeightTransferResidual(FSHeightTransferResidualC& record, ValueT* values)
{
    values[0].text = dam::recordText(record.getPointId());
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
}

} // namespace

DamEvd38DlgC::DamEvd38DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       fieldsFrom(kDialogId, {{10, kPointId}, {11, kCoordinate}, {12, kCoordinate}, {13, kCoordinate},
                                              {14, kDistance}, {15, kText}, {16, kPointId}, {17, kCoordinate}}),
                       fillStation)
{
}

DamEvd361DlgC::DamEvd361DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7808,
                       fieldsFrom(kDialogId, {{10, kText}, {11, kDistance}, {12, kDistance}, {13, kDistance},
                                              {14, kDistance}}),
                       fillStationResult)
{
}

DamEvd371DlgC::DamEvd371DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7809,
                       fieldsFrom(kDialogId, {{10, kText}, {11, kAngleDifference}, {12, kDistance}, {13, kDistance},
                                              {14, kCoordinate}, {15, kCoordinate}, {16, kCoordinate}}),
                       fillStationResidual)
{
}

DamEvd362DlgC::DamEvd362DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7810,
                       {{kDialogId + 10, kText},
                        {kDialogId + 15, kText},
                        {kDialogId + 11, kText},
                        {kDialogId + 16, kAngle, kHzValueId, false},
                        {kDialogId + 12, kAngle},
                        {kDialogId + 13, kAngle},
                        {kDialogId + 14, kText, 0, false}},
                       fillOrientationResult)
{
}

DamEvd372DlgC::DamEvd372DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7811,
                       fieldsFrom(kDialogId, {{10, kText}, {11, kAngleDifference}, {12, kDistance}, {13, kDistance}}),
                       fillOrientationResidual)
{
}

DamEvd33DlgC::DamEvd33DlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7807,
                       {{kDialogId + 10, kText},
                        {kDialogId + 11, kText},
                        {kDialogId + 12, kText},
                        {kDialogId + 13, kText, 0, false},
                        {kDialogId + 14, kText},
                        {kDialogId + 15, kText},
                        {kDialogId + 16, kText},
                        {kDialogId + 17, kText},
                        {kDialogId + 18, kText},
                        {kDialogId + 19, kText},
                        {kDialogId + 20, kText},
                        {kDialogId + 21, kText},
                        {kDialogId + 22, kText}},
                       fillCorrections)
{
}

DamEvd361HgtDlgC::DamEvd361HgtDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7823,
                       fieldsFrom(kDialogId, {{10, kText}, {11, kDistance}, {12, kDistance}}), fillHeightTransferResult)
{
}

DamEvd371HgtDlgC::DamEvd371HgtDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7824,
                       {{kDialogId + 10, kText}, {kDialogId + 11, kDistance, 0, false}, {kDialogId + 12, kCoordinate}},
                       fillHeightTransferResidual)
{
}
