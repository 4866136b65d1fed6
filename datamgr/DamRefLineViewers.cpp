/*
 * Defines the viewers for stored reference line and reference arc records. Each constructor lists
 * its dialog's fields, as offsets from the dialog id with a kind, and most add a function that
 * copies a loaded record into the values array. Slot n of that array belongs to the nth listed
 * field, so the list and the copying code must change together: a text goes into a kPointId or
 * kText slot, a number into the others. The target point viewer overrides fill instead, because
 * its fields depend on the record.
 */
#include "datamgr/DamRefLineViewers.h"

namespace {

using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;

// The point id, the option text where the record has one, and the three stake-out values.
template <class Record>
void fillArcStakeout(Record& record, ValueT* values)
{
    // A running index, because the optional text moves the numbers along. With it the method value
    // lands in slot 2 and the last value in slot 4; without it they land in slots 1 and 3.
    int next = 0;
    values[next++].text = dam::recordText(record.getPointId());
    // Decided at compile time for each record type, so a record without getReferenceText still
    // compiles. If that method were renamed, this branch would drop out silently and the numbers
    // would move up into the text's slot.
    if constexpr (requires { record.getReferenceText(); }) {
        values[next++].text = dam::recordText(record.getReferenceText());
    }
    // Whether this is an angle or a distance is settled by the field list of the viewer, not here.
    values[next++].number = record.getMethodValue();
    values[next++].number = record.getCommonValue1();
    values[next].number = record.getCommonValue2();
}

} // namespace

// The record's first value is the angle, the other three are distances, in stored order.
DamEvd3RLSDlgC::DamEvd3RLSDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7826,
                       dam::fieldsFrom(kDialogId, {{10, kAngle}, {11, kDistance}, {12, kDistance}, {13, kDistance}}),
                       [](FSRefLineShiftC& record, ValueT* values) {
                           values[0].number = record.getValue1();
                           values[1].number = record.getValue2();
                           values[2].number = record.getValue3();
                           values[3].number = record.getValue4();
                       })
{
}

// The point id takes slot 0, so here each value's number equals its slot.
DamEvd3RLODlgC::DamEvd3RLODlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7827,
                       dam::fieldsFrom(kDialogId, {{10, kPointId}, {11, kDistance}, {12, kDistance}, {13, kDistance}}),
                       [](FSRefLineOffsetC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           values[1].number = record.getValue1();
                           values[2].number = record.getValue2();
                           values[3].number = record.getValue3();
                       })
{
}

DamRarcRadiusDlgC::DamRarcRadiusDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7835, dam::fieldsFrom(kDialogId, {{10, kDistance}}),
                       [](FSRefArcRadius& record, ValueT* values) { values[0].number = record.getRadius(); })
{
}

// The third stored point id is not shown.
DamRArcRSLTDlgC::DamRArcRSLTDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7836,
                       dam::fieldsFrom(kDialogId, {{10, kPointId}, {11, kPointId}, {12, kPointId}, {13, kDistance}}),
                       [](FSRefArcResult& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getText1());
                           values[1].text = dam::recordText(record.getText2());
                           // Text 4 fills the third slot, so from here the record's numbering no
                           // longer matches the slots.
                           values[2].text = dam::recordText(record.getText4());
                           values[3].number = record.getValue();
                       })
{
}

// Four fields, with no kText among them, fit the form of fillArcStakeout that writes no reference
// text.
DamRarSTKPTDlgC::DamRarSTKPTDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7837,
                       dam::fieldsFrom(kDialogId, {{10, kPointId}, {11, kDistance}, {12, kDistance}, {13, kDistance}}),
                       fillArcStakeout<FSRefArcStkPT>)
{
}

// Five fields, the second a kText, fit the form of fillArcStakeout that includes the reference
// text.
DamRarSTKARCDlgC::DamRarSTKARCDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7838,
                       dam::fieldsFrom(kDialogId,
                                       {{10, kPointId}, {11, kText}, {12, kDistance}, {13, kDistance}, {14, kDistance}}),
                       fillArcStakeout<FSRefArcStkARC>)
{
}

DamRarSTKCHORDDlgC::DamRarSTKCHORDDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7839,
                       dam::fieldsFrom(kDialogId,
                                       {{10, kPointId}, {11, kText}, {12, kDistance}, {13, kDistance}, {14, kDistance}}),
                       fillArcStakeout<FSRefArcStkCHORD>)
{
}

// The stake-out value of the angle method is an angle.
DamRarSTKANGLEDlgC::DamRarSTKANGLEDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7840,
                       dam::fieldsFrom(kDialogId,
                                       {{10, kPointId}, {11, kText}, {12, kAngle}, {13, kDistance}, {14, kDistance}}),
                       fillArcStakeout<FSRefArcStkANGLE>)
{
}

// Values 5 and 6 are not shown.
DamEvd3RLRDlgC::DamEvd3RLRDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7828,
                       dam::fieldsFrom(kDialogId,
                                       {{10, kDistance}, {11, kDistance}, {12, kDistance}, {13, kPointId}, {14, kDistance}}),
                       [](FSRefLineResultC& record, ValueT* values) {
                           // The dialog's order differs from the record's: values 2 to 4 come
                           // first, then the point id, and value 1 goes last into slot 4.
                           values[0].number = record.getValue2();
                           values[1].number = record.getValue3();
                           values[2].number = record.getValue4();
                           values[3].text = dam::recordText(record.getPointId());
                           values[4].number = record.getValue1();
                       })
{
}

// Eleven fields at offsets 10 to 20, so slot n belongs to the field at offset n + 10.
DamRliTargetPointDlgC::DamRliTargetPointDlgC(DamApplC* application)
    : DamTableViewerC(kDialogId, application, 0,
                      dam::fieldsFrom(kDialogId, {{10, kPointId},
                                                  {11, kCoordinate},
                                                  {12, kCoordinate},
                                                  {13, kCoordinate},
                                                  {14, kCoordinate},
                                                  {15, kDistance},
                                                  {16, kText},
                                                  {17, kDistance},
                                                  {18, kDistance},
                                                  {19, kText},
                                                  {20, kDistance}}))
{
}

// Loads the record, tells from its point id which kind of point it is, sets the fields' states to
// suit and returns the title text for that kind. When the record cannot be loaded it returns 0
// before any value or field state has been touched.
int DamRliTargetPointDlgC::fill(const FSRecordKeyT& key, ValueT* values)
{
    FSRefLineTargetPointC record;
    if (!record.load(key)) {
        return 0;
    }
    // The program labels grid points with their signed grid coordinates, segment points otherwise.
    const char first = record.getPointId()[0];
    // An id such as "+12" or "-3" marks a grid point, while one that starts with a letter or digit
    // marks a segment point.
    const bool grid = first == '+' || first == '-';
    // Fields D+14 to D+20: 0 shown, 1 greyed out.
    constexpr std::uint32_t kGridStates[] = {0, 0, 1, 1, 0, 1, 1};
    // Grid points show offsets 14, 15 and 18, segment points show 16 to 20; offset 18 is shown for
    // both.
    constexpr std::uint32_t kSegmentStates[] = {1, 1, 0, 0, 0, 0, 0};
    // All seven states are set for every record, so nothing stays greyed out from a record of the
    // other kind.
    for (int i = 0; i < 7; ++i) {
        setFieldDisplayState(static_cast<std::int16_t>(kDialogId + 14 + i), grid ? kGridStates[i] : kSegmentStates[i]);
    }
    // Every slot is filled for both kinds, the greyed-out fields included. The texts in slots 6
    // and 9 push the numbers along: value 5 is in slot 5, value 6 in slot 7 and value 8 in slot
    // 10.
    values[0].text = dam::recordText(record.getPointId());
    values[1].number = record.getValue1();
    values[2].number = record.getValue2();
    values[3].number = record.getValue3();
    values[4].number = record.getValue4();
    values[5].number = record.getValue5();
    values[6].text = dam::recordText(record.getText2());
    values[7].number = record.getValue6();
    values[8].number = record.getValue7();
    values[9].text = dam::recordText(record.getText3());
    values[10].number = record.getValue8();
    return grid ? kGridTitleTextId : kSegmentTitleTextId;
}
