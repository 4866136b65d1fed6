/*
 * Shows one stored measurement by copying it into members whose addresses the read-only fields are
 * given, and acts on the viewer's own delete and edit keys. showRecord either fills the whole set
 * of members or, when the load fails, has showNoRecord clear it, so values of two records do not
 * mix. HUGE_VAL marks a number that is absent. Deleting reads the record again through the key of
 * the application's record cursor, asks the user, and leaves the rest to deleteRecordAndMoveOn.
 */
#include "datamgr/DamEvd34DlgC.h"

#include <cmath>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditMeasDlgC.h"
#include "datamgr/DamEvd31DlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSMeasurementC.h"
#include "jobdb/FSStorageManagerC.h"
#include "jobdb/ProgramIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kId = DamEvd34DlgC::kDialogId;
// The instrument whose height-transfer programs record the target height with the other sign.
constexpr int kReversedTargetHeightProperty = 312;
// The sub-byte of a measurement taken as a set of angles; the programs that give it no coordinates.
constexpr std::uint8_t kSetOfAnglesSubId = 103;
constexpr std::uint8_t kNoCoordinatePrograms[] = {program_id::kFreeStation, program_id::kHeightTransfer};
constexpr std::uint8_t kReversedHeightPrograms[] = {program_id::kToleranceSurveyFirstVariant,
                                                    program_id::kToleranceSurveySecondVariant,
                                                    program_id::kToleranceSurvey};

template <std::size_t N>
bool isOneOf(std::uint8_t value, const std::uint8_t (&list)[N])
{
    for (std::uint8_t entry : list) {
        if (entry == value) {
            return true;
        }
    }
    return false;
}
} // namespace

// The field numbers run from kId + 9 to kId + 24 but leave out kId + 20, because 7280 + 20 = 7300
// is the delete key; the number after the last field, 7305, is the edit key. The numbers start at
// HUGE_VAL so that they count as absent until the first record is shown.
DamEvd34DlgC::DamEvd34DlgC(DamApplC* application)
    : DamEvd3XDlgC(kId, application, kDeleteKey, kEditKey), hz_(HUGE_VAL), v_(HUGE_VAL), targetHeight_(HUGE_VAL),
      slopeDistance_(HUGE_VAL), horizontalDistance_(HUGE_VAL), heightDifference_(HUGE_VAL), east_(HUGE_VAL),
      north_(HUGE_VAL), height_(HUGE_VAL), titleField_(kId + 9, &title_, nullptr),
      pointIdField_(kId + 10, &pointId_, nullptr), hzField_(kId + 11, &hz_, nullptr, 21),
      vField_(kId + 12, &v_, nullptr, 22), targetHeightField_(kId + 13, &targetHeight_, nullptr, HUGE_VAL),
      slopeDistanceField_(kId + 14, &slopeDistance_, nullptr, HUGE_VAL),
      horizontalDistanceField_(kId + 15, &horizontalDistance_, nullptr, HUGE_VAL),
      heightDifferenceField_(kId + 16, &heightDifference_, nullptr, HUGE_VAL),
      eastField_(kId + 17, &east_, nullptr, HUGE_VAL), northField_(kId + 18, &north_, nullptr, HUGE_VAL),
      heightField_(kId + 19, &height_, nullptr, HUGE_VAL), edmTargetField_(kId + 21, &edmTarget_, nullptr),
      edmModeField_(kId + 22, &edmMode_, nullptr), reflectorField_(kId + 23, &reflector_, nullptr),
      prismConstantField_(kId + 24, &prismConstant_, nullptr)
{
    for (AdgetC* field : std::initializer_list<AdgetC*>{
             &titleField_, &pointIdField_, &hzField_, &vField_, &targetHeightField_, &slopeDistanceField_,
             &horizontalDistanceField_, &heightDifferenceField_, &eastField_, &northField_, &heightField_,
             &edmTargetField_, &edmModeField_, &reflectorField_, &prismConstantField_}) {
        field->setReadOnly(true);
    }
}

bool DamEvd34DlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && pointIdField_.isValid() && hzField_.isValid() &&
           vField_.isValid() && targetHeightField_.isValid() && slopeDistanceField_.isValid() &&
           horizontalDistanceField_.isValid() && heightDifferenceField_.isValid() && eastField_.isValid() &&
           northField_.isValid() && heightField_.isValid() && edmTargetField_.isValid() && edmModeField_.isValid() &&
           reflectorField_.isValid() && prismConstantField_.isValid() && getKind() == 3;
}

void DamEvd34DlgC::showRecord(const FSRecordKeyT& key)
{
    FSMeasurementC measurement;
    // A key that does not load clears the display, so the previous measurement does not stay on
    // show.
    if (!measurement.load(key)) {
        showNoRecord();
        return;
    }
    const std::uint8_t program = measurement.getApplicationId();
    const std::uint8_t subId = measurement.getApplicationSubId();
    title_ = UIStringC(subId == kSetOfAnglesSubId ? kSetTitleTextId : kTitleTextId);
    // The set-of-angles mark hides the coordinates whatever the program, and the listed programs
    // hide them whatever the sub-byte; the distances are copied in both cases.
    if (subId == kSetOfAnglesSubId || isOneOf(program, kNoCoordinatePrograms)) {
        east_ = north_ = height_ = HUGE_VAL;
    } else {
        east_ = measurement.getEast();
        north_ = measurement.getNorth();
        height_ = measurement.getHeight();
    }
    // The id is passed as an argument and not as the format, so a percent sign in it stays plain
    // text.
    pointId_.format("%s", measurement.getPointId());
    hz_ = measurement.getHz();
    v_ = measurement.getV();
    slopeDistance_ = measurement.getSlopeDistance();
    targetHeight_ = measurement.getTargetHeight();
    horizontalDistance_ = measurement.getHorizontalDistance();
    heightDifference_ = measurement.getHeightDifference();
    ::getEdmModeText(edmMode_, measurement.getEdmMode());
    getEdmTargetText(edmTarget_, measurement.getEdmMode());
    getReflectorTypeText(reflector_, measurement.getPrismType());
    // The record holds the prism constant in force, in metres, as the EDM settings show it (-34.4 mm for
    // the standard prism), not its difference to the standard prism.
    prismConstant_.format("%+3.1f", measurement.getPrismConstant() * 1000.0);
    // The sign is turned on the shown value, not in the record: a stored 1.5 appears as -1.5. An
    // absent height is left alone, since -HUGE_VAL would no longer equal the mark for no value.
    // The conditions must hold together, so other instruments, programs and sub-bytes keep the
    // stored sign.
    if (teskHasProperty(kReversedTargetHeightProperty) && isOneOf(program, kReversedHeightPrograms) && subId == 0 &&
        targetHeight_ != HUGE_VAL) {
        targetHeight_ = -targetHeight_;
    }
}

void DamEvd34DlgC::showNoRecord()
{
    for (UIStringC* text : {&title_, &pointId_, &edmTarget_, &edmMode_, &reflector_, &prismConstant_}) {
        *text = UIStringC();
    }
    for (double* value : {&hz_, &v_, &targetHeight_, &slopeDistance_, &horizontalDistance_, &heightDifference_,
                          &east_, &north_, &height_}) {
        *value = HUGE_VAL;
    }
}

void DamEvd34DlgC::handleCommand(CommandC** command)
{
    // The null test comes first because the later tests read the command; whatever is not a user
    // command from this dialog's own bar goes to the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User || !isOwnBar(**command)) {
        DamEvd3XDlgC::handleCommand(command);
        return;
    }
    switch (getSoftkeys().getPressedKey()) {
    case kEditKey: dam::replaceTopDialog(command, new DamEditMeasDlgC(application())); break;
    case kDeleteKey: deleteMeasurement(command); break;
    default: handleSoftkey(command); break;
    }
}

void DamEvd34DlgC::deleteMeasurement(CommandC** command)
{
    DamApplC* manager = application();
    // The key is copied before the question and the deletion, so it still names this measurement
    // if the cursor moves.
    const FSRecordKeyT key = manager->getRecordCursor().getKey();
    FSMeasurementC measurement;
    if (!key.isValid() || !measurement.load(key)) {
        return;
    }
    DamDelDataDlgC question;
    // Only the answer 1 deletes; every other result turns the command into a no-operation.
    if (question.doModal() != 1) {
        dam::replaceByNop(command);
        return;
    }
    deleteRecordAndMoveOn(command, measurement, key);
}
