#include "datamgr/DamRoadViewers.h"

namespace {

using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;
constexpr int kEntryTitle = 7830;
constexpr int kResultTitle = 7831;

// Left, centre and right, as road stake-out offers its side.
UIStringC sideText(int side) { return dam::textOfCode(side, {12800, 12801, 12802}); }

// The slope result keeps six of its base's values and eight of its own, the first of them last; this is the
// value as the record stores it, numbered 1 to 14.
double storedSlopeValue(const FSR3dSlopeResultC& record, int number)
{
    constexpr int kBaseValues[] = {1, 4, 6, 8, 2, 5};
    if (number >= 1 && number <= 6) {
        return record.getValue(kBaseValues[number - 1]);
    }
    return record.getSlopeValue(number <= 13 ? number - 5 : 1);
}

} // namespace

DamR3dEnterDlgC::DamR3dEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kEntryTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText},
                                                   {11, kText},
                                                   {12, kDistance},
                                                   {13, kDistance},
                                                   {14, kDistance},
                                                   {15, kDistance},
                                                   {16, kText},
                                                   {17, kGrade}}),
                       [](FSR3dEnterC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getText1());
                           values[1].text = dam::recordText(record.getText2());
                           values[2].number = record.getValue1();
                           values[3].number = record.getValue2();
                           values[4].number = record.getValue3();
                           values[5].number = record.getValue4();
                           values[6].text = dam::textOfCode(record.getSide(), {12825, 12826, 12827, 12828});
                           values[7].number = record.getSlope();
                       },
                       // An entry that does not load shows zero in its first three distances.
                       [](ValueT* values) {
                           values[2].number = 0.0;
                           values[3].number = 0.0;
                           values[4].number = 0.0;
                       })
{
}

DamR3dStakeResultDlgC::DamR3dStakeResultDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kResultTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText},
                                                   {11, kDistance},
                                                   {12, kCoordinate},
                                                   {13, kDistance},
                                                   {14, kDistance},
                                                   {15, kCoordinate},
                                                   {16, kAngleDifference},
                                                   {17, kDistance},
                                                   {18, kCoordinate},
                                                   {19, kDistance},
                                                   {20, kText}}),
                       [](FSR3dStakeCheckResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           int next = 1;
                           for (int number : {1, 4, 2, 8, 5, 11, 12, 6, 3}) {
                               values[next++].number = record.getValue(number);
                           }
                           values[next].text = sideText(record.getSide());
                       })
{
}

DamR3dSlopeResultDlgC::DamR3dSlopeResultDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kResultTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText},
                                                   {11, kDistance},
                                                   {12, kCoordinate},
                                                   {13, kDistance},
                                                   {14, kDistance},
                                                   {15, kCoordinate},
                                                   {16, kDistance},
                                                   {17, kDistance},
                                                   {18, kDistance},
                                                   {19, kGrade},
                                                   {20, kText}}),
                       [](FSR3dSlopeResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           int next = 1;
                           for (int number : {1, 2, 14, 4, 6, 3, 12, 10, 11}) {
                               values[next++].number = storedSlopeValue(record, number);
                           }
                           values[next].text = sideText(record.getSide());
                       })
{
}

DamR2dChainEnterDlgC::DamR2dChainEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kEntryTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kText}, {12, kDistance}}),
                       [](FSR2dChainEnterC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId1());
                           values[1].text = dam::recordText(record.getPointId2());
                           values[2].number = record.getStartChainage();
                       })
{
}

// The offset is shown as stored, positive to the right of the element.
DamR2dMerEnterDlgC::DamR2dMerEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kResultTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kDistance}, {12, kCoordinate}, {13, kDistance},
                                                   {14, kDistance}, {15, kDistance}}),
                       [](FSR2dMerEnterC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           for (int number = 1; number <= 5; ++number) {
                               values[number].number = record.getValue(number);
                           }
                       })
{
}

DamR2dStakeEnterDlgC::DamR2dStakeEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kEntryTitle,
                       dam::fieldsFrom(kDialogId, {{10, kCoordinate}, {11, kDistance}, {12, kDistance}, {13, kDistance},
                                                   {14, kDistance}}),
                       [](FSR2dStakeEnterC& record, ValueT* values) {
                           for (int number = 1; number <= 5; ++number) {
                               values[number - 1].number = record.getValue(number);
                           }
                       })
{
}

DamR2dStakeResultDlgC::DamR2dStakeResultDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kResultTitle,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kDistance}, {12, kDistance}, {13, kAngleDifference},
                                                   {14, kDistance}, {15, kDistance}, {16, kDistance}}),
                       [](FSR2dStakeResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           for (int number = 1; number <= 6; ++number) {
                               values[number].number = record.getValue(number);
                           }
                       })
{
}

DamR2dCurveEnterDlgC::DamR2dCurveEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kEntryTitle,
                       dam::fieldsFrom(kDialogId, {{10, kCoordinate}, {11, kText}}),
                       [](FSR2dCurveEnterC& record, ValueT* values) {
                           values[0].number = record.getRadius();
                           values[1].text = dam::recordText(record.getDirectionText());
                       })
{
}

DamR2dSpiralEnterDlgC::DamR2dSpiralEnterDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kEntryTitle,
                       dam::fieldsFrom(kDialogId, {{10, kCoordinate}, {11, kCoordinate}, {12, kCoordinate}, {13, kText}}),
                       [](FSR2dSpiralEnterC& record, ValueT* values) {
                           for (int number = 1; number <= 3; ++number) {
                               values[number - 1].number = record.getValue(number);
                           }
                           values[3].text = dam::recordText(record.getDirectionText());
                       })
{
}
