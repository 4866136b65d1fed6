/*
 * Builds six record viewers, five for the traverse program's records and one for the reference
 * plane, out of tables instead of drawing code. Each constructor hands DamRecordViewerT a field
 * table and a lambda that copies one record into an array of values. A slot of that array belongs
 * to the table row at the same position, so table and lambda have to change together. Two of the
 * viewers pass a second lambda, which gets no record and presets values. HUGE_VAL is the mark for
 * a missing number throughout.
 */
#include "datamgr/DamTraverseViewers.h"

#include <cmath>

namespace {

using FieldT = DamTableViewerC::FieldT;
using ValueT = DamTableViewerC::ValueT;
using enum DamTableViewerC::FieldKindT;

constexpr int kYesText = 17001;
constexpr int kNoText = 17002;

// Gives a flag as text, so its field has to be of kind kText and its lambda has to write the
// slot's text, not its number.
UIStringC yesNo(bool flag) { return UIStringC(flag ? kYesText : kNoText); }

// A precision ratio shows as 1/x; no ratio leaves the field empty.
UIStringC precisionRatio(double ratio)
{
    // Starts out empty and is returned that way when the ratio is missing.
    UIStringC text;
    // An exact comparison is enough because HUGE_VAL is set as a mark, not computed. A ratio of
    // 2500 becomes "1/2500.0000".
    if (ratio != HUGE_VAL) {
        text.format("1/%.4f", ratio);
    }
    return text;
}

} // namespace

// The seven rows, fields 10 to 16, fill slots 0 to 6 in that order. The last lambda presets slot
// 4, the number of sets, to 1.
DamTraConfigDlgC::DamTraConfigDlgC(DamApplC* application)
    : DamRecordViewerT(
          kDialogId, application, kTitleTextId,
          dam::fieldsFrom(kDialogId, {{10, kText}, {11, kText}, {12, kText}, {13, kText},
                                      {14, kNumber, 0, true, 0.0, 100.0, 0}, {15, kText}, {16, kAngle}}),
          [](FSTraConfigC& record, ValueT* values) {
              // Slots of kind kText take their value in text and the others in number; writing the
              // wrong member would leave the one that fits the field's kind unset.
              values[0].text = dam::recordText(record.getTraverseId());
              values[1].text = dam::recordText(record.getDescription());
              values[2].text = dam::recordText(record.getObserver());
              // Only the three known orders are named; another value shows dashes.
              values[3].text = dam::textOfCode(record.getSecondNumber(), {17003, 17004, 17005});
              values[4].number = record.getNumOfSets();
              values[5].text = yesNo(record.getTraverseFlag());
              // The flag shown in slot 5 also decides this one: when it is off, the record's value
              // is not read and the angle is marked as missing.
              values[6].number = record.getTraverseFlag() ? record.getValue() : HUGE_VAL;
          },
          [](ValueT* values) { values[4].number = 1.0; })
{
    // Runs in the constructor body, when the base has already been built with the field table. The
    // reference-plane viewer at the end is the one here that does without this call.
    leaveOwnFieldsOutOfRefresh();
}

// Six slots: the state as text, then one angle and four distances that are filled for an active
// record. The preset lambda writes the same text that an inactive record gives.
DamTraToleranceDlgC::DamTraToleranceDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kAngle}, {12, kDistance}, {13, kDistance},
                                                   {14, kDistance}, {15, kDistance}}),
                       [](FSTraToleranceC& record, ValueT* values) {
                           values[0].text = yesNo(record.getActive());
                           // For an inactive record slots 1 to 5 are not written and keep what
                           // they held before the lambda ran, so stored tolerances that are not in
                           // force do not reach the dialog.
                           if (record.getActive()) {
                               values[1].number = record.getValue1();
                               values[2].number = record.getValue2();
                               values[3].number = record.getValue3();
                               values[4].number = record.getValue4();
                               values[5].number = record.getValue5();
                           }
                       },
                       [](ValueT* values) { values[0].text = UIStringC(kNoText); })
{
    leaveOwnFieldsOutOfRefresh();
}

// Thirteen rows, fields 10 to 22, for slots 0 to 12. The numbers in the getters' names do not
// follow the slots, so a new row in the middle means renumbering the slots after it by hand.
DamTraResultsDlgC::DamTraResultsDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       dam::fieldsFrom(kDialogId,
                                       {{10, kText},
                                        {11, kPointId},
                                        {12, kPointId},
                                        {13, kNumber, 0, true, 0.0, 10000.0, 0},
                                        {14, kCoordinate},
                                        {15, kText},
                                        {16, kText},
                                        {17, kDistance},
                                        {18, kAngleDifference},
                                        {19, kNumber, 0, true, 0.0, 100.0, 10},
                                        {20, kDistance},
                                        {21, kDistance},
                                        {22, kDistance}}),
                       [](FSTraCalcResultC& record, ValueT* values) {
                           // The third point id comes first and the first and second follow it;
                           // the position on the dialog decides, not the getter's number.
                           values[0].text = dam::recordText(record.getPointId3());
                           values[1].text = dam::recordText(record.getPointId1());
                           values[2].text = dam::recordText(record.getPointId2());
                           // The count passes through an unsigned 32-bit type before it becomes a
                           // double. A value with the top bit set thus shows as 2147483648 or more
                           // instead of as a negative number.
                           values[3].number = static_cast<double>(static_cast<std::uint32_t>(record.getNumber()));
                           values[4].number = record.getValue1();
                           // Both ratios go in as text because of their "1/" form, which a kNumber
                           // field would not carry; a missing one gives an empty text.
                           values[5].text = precisionRatio(record.getPrecisionRatio());
                           values[6].text = precisionRatio(record.getPrecisionRatio2());
                           values[7].number = record.getValue4();
                           values[8].number = record.getValue5();
                           // The ninth value takes slot 9, and values 6 to 8 move on to slots 10
                           // to 12.
                           values[9].number = record.getValue9();
                           values[10].number = record.getValue6();
                           values[11].number = record.getValue7();
                           values[12].number = record.getValue8();
                       })
{
    leaveOwnFieldsOutOfRefresh();
}

// Three text slots: two codes turned into words and a flag. No preset lambda is passed.
DamTraAdjustmentParametersDlgC::DamTraAdjustmentParametersDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kText}, {12, kText}}),
                       [](FSTraAdjParametersC& record, ValueT* values) {
                           // The order of the ids assigns the texts to the codes, so 17027 has to
                           // stay ahead of 17026; sorting them would swap the two methods' names.
                           values[0].text = dam::textOfCode(record.getMethod(), {17027, 17026});
                           values[1].text = dam::textOfCode(record.getHeightDistribution(), {17028, 17029, 17030});
                           values[2].text = yesNo(record.getApplyScale());
                       })
{
    leaveOwnFieldsOutOfRefresh();
}

// Seven slots for fields 10 to 16: three point ids, an angle difference and three distances.
DamTraCheckPointResultsDlgC::DamTraCheckPointResultsDlgC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       dam::fieldsFrom(kDialogId, {{10, kText}, {11, kPointId}, {12, kPointId}, {13, kAngleDifference},
                                                   {14, kDistance}, {15, kDistance}, {16, kDistance}}),
                       [](FSTraCheckPointResultC& record, ValueT* values) {
                           // The ids go in as second, third, first. Slot 0 is a kText field
                           // although it holds a point id; slots 1 and 2 are kPointId fields.
                           values[0].text = dam::recordText(record.getPointId2());
                           values[1].text = dam::recordText(record.getPointId3());
                           values[2].text = dam::recordText(record.getPointId1());
                           values[3].number = record.getValue1();
                           values[4].number = record.getValue2();
                           values[5].number = record.getValue3();
                           values[6].number = record.getValue4();
                       })
{
    leaveOwnFieldsOutOfRefresh();
}

DamRefPlaneResultC::DamRefPlaneResultC(DamApplC* application)
    : DamRecordViewerT(kDialogId, application, kTitleTextId,
                       // In the order of construction: the second distance before the first, the fifth value
                       // before the fourth.
                       dam::fieldsFrom(kDialogId, {{10, kText}, {12, kDistance}, {11, kDistance}, {13, kDistance},
                                                   {15, kCoordinate}, {14, kCoordinate}, {16, kCoordinate}}),
                       [](FSRefPlaneResultC& record, ValueT* values) {
                           values[0].text = dam::recordText(record.getPointId());
                           // Slot 1 belongs to field 12, the second row of the table, and so takes
                           // the second value; slot 2 belongs to field 11 and takes the first.
                           // Putting the rows into numeric order without swapping these two lines
                           // would exchange the distances on the dialog.
                           values[1].number = record.getValue2();
                           values[2].number = record.getValue1();
                           values[3].number = record.getValue3();
                           values[4].number = record.getValue4();
                           values[5].number = record.getValue5();
                           values[6].number = record.getValue6();
                       })
{
}
