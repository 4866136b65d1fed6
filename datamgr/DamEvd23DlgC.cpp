/*
 * Edits one stored fixed point, plain or extended, that is given by its record key. The
 * constructor loads the record into the fields, and each command from a field marks the form as
 * changed. Saving needs such a change, checks that the values are complete and that no other point
 * of the job has the id, then loads the record again and replaces it under the same key. The edits
 * live only in the fields until then, so going back or pressing Esc drops them.
 */
#include "datamgr/DamEvd23DlgC.h"

#include <cmath>

#include "appsvc/SurveyMessageBoxes.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamEditBoxes.h"
#include "datamgr/DamEvd21DlgC.h"
#include "datamgr/DamFixedPointFields.h"
#include "datamgr/DamMessageBoxes.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
using namespace damfixed;
// Only records without the record flag are looked at for a taken id.
constexpr int kUnflaggedOnly = 1;
} // namespace

// Every field gets the command prototype, because handleCommand learns of an edit only through the
// command a field sends.
DamEvd23DlgC::DamEvd23DlgC(DamApplC* application, UIStringC jobText, const FSRecordKeyT& key)
    : UserDialogAdgC(kDialogId, 0), jobText_(jobText), east_(HUGE_VAL), north_(HUGE_VAL), height_(HUGE_VAL),
      ugtHeight_(HUGE_VAL), key_(key), pointIdField_(kPointIdFieldId, &pointId_, &prototype_),
      eastField_(7822, &east_, &prototype_, 0.0), northField_(7823, &north_, &prototype_, 0.0),
      heightField_(7824, &height_, &prototype_, 0.0), codeField_(7825, &code_, &prototype_),
      descriptionField_(7829, &description_, &prototype_), ugtHeightField_(7830, &ugtHeight_, &prototype_, 0.0),
      application_(application)
{
    pointIdField_.addOptions(kNoWildcardOption);
    for (std::int16_t softKey : {kBackKey, kSaveKey}) {
        softkeys_.addKey(softKey, &prototype_);
    }
    loadFixedPointByKey();
    // Must follow the loading; it is the id that is put back when a typed one turns out to be
    // taken.
    loadedPointId_ = pointId_;
}

bool DamEvd23DlgC::isValid()
{
    return UserDialogAdgC::isValid() && pointIdField_.isValid() && eastField_.isValid() && northField_.isValid() &&
           heightField_.isValid() && codeField_.isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

// The item type held in the key decides which class loads the record. The fields are cleared
// first, so a record that does not load leaves a blank form, which validateAndReplace refuses as
// incomplete.
void DamEvd23DlgC::loadFixedPointByKey()
{
    pointJob_ = pointId_ = code_ = description_ = UIStringC();
    east_ = north_ = height_ = ugtHeight_ = HUGE_VAL;
    const int type = FSItemC::getItemTypeOfKey(key_);
    // Both objects are declared out here because point refers to one of them after the branches
    // have ended.
    FSUgtFixedPointC ugtPoint;
    FSFixedPointC plainPoint;
    FSFixedPointC* point = nullptr;
    if (type == FSUgtFixedPointC::kItemType && ugtPoint.load(key_)) {
        description_ = textOf(ugtPoint.getDescription());
        ugtHeight_ = ugtPoint.getUgtHeight();
        point = &ugtPoint;
    } else if (type == FSFixedPointC::kItemType && plainPoint.load(key_)) {
        point = &plainPoint;
    }
    if (point == nullptr) {
        return;
    }
    pointJob_ = textOf(point->getJobName());
    pointId_ = textOf(point->getPointId());
    code_ = textOf(point->getCode());
    east_ = point->getEast();
    north_ = point->getNorth();
    height_ = point->getHeight();
}

void DamEvd23DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            // The empty name lets the viewer start with the application's job, whereas the back
            // key passes on the job text this dialog was given.
            returnToViewer(command, UIStringC());
        }
    });
}

void DamEvd23DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const EventHandlerC* target = (*command)->getTarget();
    if (target == &pointIdField_) {
        changed_ = 1;
        // A taken id is replaced at once by the loaded one, and the focus goes back to the field
        // for another try.
        if (isPointIdTaken()) {
            pointId_ = loadedPointId_;
            focusField(&pointIdField_);
        }
        dam::replaceByNop(command);
        return;
    }
    if (target != &softkeys_) {
        changed_ = 1;
        dam::replaceByNop(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: returnToViewer(command, jobText_); return;
    case kSaveKey:
        // The flag records that a field sent a command, not that a value differs, so typing the
        // same value again also allows saving.
        if (changed_ == 0) {
            DamDataNotChangedDlgC().doModal();
            break;
        }
        // Both Stored and Gone go back to the viewer; only Refused keeps the dialog open for
        // correction.
        if (validateAndReplace() != SaveT::Refused) {
            returnToViewer(command, jobText_);
            // Has to return rather than break, as the code after the switch would replace the
            // command that opens the viewer.
            return;
        }
        break;
    default: break;
    }
    dam::replaceByNop(command);
}

bool DamEvd23DlgC::findFixedPointKey(const char* jobName, const char* pointId, int itemType, FSRecordKeyT& key)
{
    FSFixedPointIteratorC cursor;
    // The filter must be set before the search starts, since it decides which records the search
    // visits.
    cursor.setFlagFilter(kUnflaggedOnly);
    if (!cursor.firstOfJobByItemType(jobName, pointId, itemType)) {
        return false;
    }
    key = cursor.getKey();
    return key.isValid();
}

// Searches the job the record belongs to, not jobText_, which serves only for the way back to the
// viewer. Extended points are searched only when no plain one is found.
bool DamEvd23DlgC::isPointIdTaken()
{
    char jobName[FSItemC::kTextSize];
    char pointId[FSItemC::kTextSize];
    toNarrow(pointJob_, jobName);
    toNarrow(pointId_, pointId);
    // An empty id would match every point; it is refused as incomplete on saving.
    if (pointId[0] == '\0' || jobName[0] == '\0') {
        return false;
    }
    FSRecordKeyT found;
    if (!findFixedPointKey(jobName, pointId, FSFixedPointC::kItemType, found) &&
        !(hasExtendedPoints() &&
          findFixedPointKey(jobName, pointId, FSUgtFixedPointC::kItemType, found))) {
        return false;
    }
    // Finding the edited record itself is no clash. Saving P1 under its own id finds its own key
    // and passes; renaming it to the id of another point finds a different key and is refused.
    if (found.word == key_.word) {
        return false;
    }
    DamPointIDExistDlgC().doModal();
    return true;
}

DamEvd23DlgC::SaveT DamEvd23DlgC::validateAndReplace()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    const bool plain = !hasExtendedPoints() || (description_.isEmpty() && !hasValue(ugtHeight_));
    bool complete = false;
    if (plain) {
        const bool planPoint = hasValue(east_) && hasValue(north_);
        // Unlike the new-point dialog, a plain point may consist of a height alone. East 100 with
        // north 200 is complete, and so is height 50 by itself, but east 100 with height 50 is
        // not, because one plan coordinate without the other is refused.
        const bool heightPoint = !hasValue(east_) && !hasValue(north_) && hasValue(height_);
        complete = !pointId_.isEmpty() && (planPoint || heightPoint);
    } else {
        complete = hasValue(east_) && hasValue(north_) && hasValue(height_) && !pointId_.isEmpty() &&
                   !description_.isEmpty() && hasValue(ugtHeight_);
    }
    if (!complete) {
        ErrPtDataInvDlgC().doModal();
        return SaveT::Refused;
    }
    // Checked again here, as another point may have got the id since it was typed.
    if (isPointIdTaken()) {
        return SaveT::Refused;
    }
    return replaceFixedPoint();
}

// Sets only what both kinds of point share; the values of an extended point are set by
// replaceFixedPoint beforehand.
void DamEvd23DlgC::copyFieldsToFixedPoint(FSFixedPointC& point) const
{
    char text[FSItemC::kTextSize];
    toNarrow(pointId_, text);
    point.setPointId(text);
    toNarrow(code_, text);
    point.setCode(text);
    point.setEast(east_);
    point.setNorth(north_);
    point.setHeight(height_);
}

// Starts from a freshly loaded record instead of one built from the form, so whatever the form
// does not show keeps its stored value.
DamEvd23DlgC::SaveT DamEvd23DlgC::replaceFixedPoint()
{
    const int type = FSItemC::getItemTypeOfKey(key_);
    FSUgtFixedPointC ugtPoint;
    FSFixedPointC plainPoint;
    FSFixedPointC* point = nullptr;
    if (type == FSUgtFixedPointC::kItemType && ugtPoint.load(key_)) {
        char text[FSItemC::kTextSize];
        toNarrow(description_, text);
        ugtPoint.setDescription(text);
        ugtPoint.setUgtHeight(ugtHeight_);
        point = &ugtPoint;
    } else if (type == FSFixedPointC::kItemType && plainPoint.load(key_)) {
        description_ = UIStringC();
        ugtHeight_ = HUGE_VAL;
        point = &plainPoint;
    }
    if (point == nullptr) {
        // The record went while the dialog was open: the viewer reads the job again.
        ErrNoInsertInFldDlgC().doModal();
        return SaveT::Gone;
    }
    copyFieldsToFixedPoint(*point);
    // On failure the dialog stays open with the typed values, and the key still names the same
    // record for another attempt.
    if (!point->replace()) {
        ErrPtDataInvDlgC().doModal();
        return SaveT::Refused;
    }
    DamDataSavedDlgC().doModal();
    return SaveT::Stored;
}

void DamEvd23DlgC::returnToViewer(CommandC** command, const UIStringC& jobText)
{
    dam::replaceTopDialog(command, new DamEvd21DlgC(application_, jobText, kViewerPointPage));
}
