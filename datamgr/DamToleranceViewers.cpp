/*
 * Each constructor passes its base class a title text id, a field table and a function that copies
 * a loaded record into the holders. The table's position is what joins the two: values[i] belongs
 * to entry i, whatever that entry's id is. A field that is added, removed or moved therefore needs
 * the same change in the function below it. No function for failed loads is passed, so such a
 * record leaves empty texts and no-value numbers.
 */
#include "datamgr/DamToleranceViewers.h"

namespace {

using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;

} // namespace

DamEvd3UgtTolDlgC::DamEvd3UgtTolDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7842,
                       dam::fieldsFrom(kDialogId, {{10, kAngle}, {11, kDistance}, {12, kDistance}, {13, kText},
                                                   {14, kText}, {15, kText}}),
                       [](FSTolTraverseC& record, ValueT* values) {
                           // Angle and distance entries read the holder's number and text entries
                           // its text, so the member written here has to suit the kind in the
                           // table.
                           values[0].number = record.getAngleTolerance();
                           values[1].number = record.getDistanceTolerance();
                           values[2].number = record.getHeightTolerance();
                           // The count is formatted into a text because its entry is of kind
                           // kText, which does not look at the number.
                           values[3].text.format("%d", record.getFirstCount());
                           // The order of the faces in a set.
                           values[4].text = dam::textOfCode(record.getSecondCount(), {19380, 19381, 19382}, 1);
                           // Codes start at 1: 1 selects 19380, 3 selects 19382, and 0 or 4 leaves
                           // the field empty.
                           values[5].text = dam::recordText(record.getName());
                       })
{
}

// The last entry spells out its optional members in order: value id 0, refreshed, range 1 to 6, no
// decimals. The entries before it rely on the defaults.
DamEvd3UgtResiDlgC::DamEvd3UgtResiDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7844,
                       dam::fieldsFrom(kDialogId, {{10, kPointId},
                                                   {11, kPointId},
                                                   {12, kAngle},
                                                   {13, kAngle},
                                                   {14, kAngle},
                                                   {15, kDistance},
                                                   {16, kDistance},
                                                   {17, kDistance},
                                                   {18, kDistance},
                                                   {19, kNumber, 0, true, 1.0, 6.0, 0}}),
                       [](FSUgtResidualC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           values[1].text = dam::recordText(record.getText2());
                           // The seven values run in table order, three angles and then four
                           // distances, so getter n fills holder n + 1.
                           values[2].number = record.getValue1();
                           values[3].number = record.getValue2();
                           values[4].number = record.getValue3();
                           values[5].number = record.getValue4();
                           values[6].number = record.getValue5();
                           values[7].number = record.getValue6();
                           values[8].number = record.getValue7();
                           // The number sits outside the numbered values and goes to the last
                           // holder, the one with the 1 to 6 range.
                           values[9].number = record.getNumber();
                       })
{
}

// The table has two ids, one angle and four distances, in the same order as the record's getters
// are read.
DamEvd3UgtResultDlgC::DamEvd3UgtResultDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7845,
                       dam::fieldsFrom(kDialogId, {{10, kPointId}, {11, kPointId}, {12, kAngle}, {13, kDistance},
                                                   {14, kDistance}, {15, kDistance}, {16, kDistance}}),
                       [](FSUgtResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           values[1].text = dam::recordText(record.getText2());
                           // Value 1 is the only one shown as an angle; values 2 to 5 go to
                           // distance fields.
                           values[2].number = record.getValue1();
                           values[3].number = record.getValue2();
                           values[4].number = record.getValue3();
                           values[5].number = record.getValue4();
                           values[6].number = record.getValue5();
                       })
{
}

// The number's range starts below 0, which makes its adapter accept negative values; it is shown
// without decimals.
DamEvd3GradeResultDlgC::DamEvd3GradeResultDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7846,
                       dam::fieldsFrom(kDialogId, {{10, kPointId},
                                                   {11, kDistance},
                                                   {12, kDistance},
                                                   {13, kNumber, 0, true, -999.0, 999.0, 0},
                                                   {14, kDistance}}),
                       [](FSGradeResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           values[1].number = record.getValue1();
                           values[2].number = record.getValue2();
                           // The number comes between values 2 and 3 because its entry is fourth
                           // in the table, so value 3 lands in holder 4 and not in holder 3.
                           values[3].number = record.getNumber();
                           values[4].number = record.getValue3();
                       })
{
}

// Holder 0 belongs to offset 19, so from the point id on a holder's index is its offset less 9:
// offset 13 is values[4].
DamEvd3UgtOffsetDlgC::DamEvd3UgtOffsetDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, 7847,
                       // The mode's text is built before the point id although its id is the block's last.
                       dam::fieldsFrom(kDialogId, {{19, kText},
                                                   {10, kPointId},
                                                   {11, kAngle},
                                                   {12, kAngle},
                                                   {13, kDistance},
                                                   {14, kDistance},
                                                   {15, kDistance},
                                                   {16, kCoordinate},
                                                   {17, kCoordinate},
                                                   {18, kDistance}}),
                       [](FSUgtOffsetC& record, ValueT* values) {
                           // Flags 1 to 4 select 19680 to 19683; another flag leaves the mode
                           // empty.
                           values[0].text = dam::textOfCode(record.getFlag(), {19680, 19681, 19682, 19683}, 1);
                           values[1].text = dam::recordText(record.getPointId());
                           values[2].number = record.getValue1();
                           values[3].number = record.getValue2();
                           // Value 5 is shown ahead of values 3 and 4: offset 13 takes value 5,
                           // offset 14 value 3 and offset 15 value 4. Putting the getters in
                           // numerical order would show distances in the wrong fields.
                           values[4].number = record.getValue5();
                           values[5].number = record.getValue3();
                           values[6].number = record.getValue4();
                           // From here the getter numbers and the table agree again: values 6 and
                           // 7 are the two coordinates, value 8 the closing distance.
                           values[7].number = record.getValue6();
                           values[8].number = record.getValue7();
                           values[9].number = record.getValue8();
                       })
{
}
