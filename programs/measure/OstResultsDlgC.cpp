/*
 * Shows the computed centre and radius of the cylinder and stores the centre as a point of the
 * job. On opening, the values are copied out of the application's OstDataC into the members behind
 * the fields, and a free point id is fetched. Either soft key reaches handleCommand as a user
 * command and has to get through recordResult before the dialog is left. The radius is only shown;
 * the record takes the id, the text and the three coordinates.
 */
#include "programs/measure/OstResultsDlgC.h"

#include "appsvc/PointIds.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/OffsetMeasureApplC.h"
#include "programs/measure/OstMessageBoxes.h"

OstResultsDlgC::OstResultsDlgC(OffsetMeasureApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      application_(application),
      pointIdField_(kPointId, &pointId_, nullptr),
      textField_(kText, &text_, nullptr),
      eastField_(kEast, &east_, nullptr, HUGE_VAL),
      northField_(kNorth, &north_, nullptr, HUGE_VAL),
      heightField_(kHeight, &height_, nullptr, HUGE_VAL),
      radiusField_(kRadius, &radius_, nullptr, HUGE_VAL),
      softkeys_(kSoftkeys)
{
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&eastField_, &northField_, &heightField_, &radiusField_}) {
        shown->setReadOnly(true);
    }
    softkeys_.addKey(kRecordAndEndKey, &prototype_);
    softkeys_.addKey(kRecordAndNextKey, &prototype_);
}

bool OstResultsDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    // The field is asked before the running result is looked at, so one invalid field does not
    // keep the later ones from being checked.
    for (LeafAdgC* field : std::initializer_list<LeafAdgC*>{&pointIdField_, &textField_, &eastField_, &northField_,
                                                            &heightField_, &radiusField_, &softkeys_}) {
        valid = field->isValid() && valid;
    }
    return valid;
}

void OstResultsDlgC::onOpened()
{
    getNextFreePointId(pointId_, 0, false);
    const OstDataC& data = application_->getData();
    east_ = data.getCentre().east;
    north_ = data.getCentre().north;
    height_ = data.getCentre().height;
    radius_ = data.getRadius();
    UserDialogAdgC::onOpened();
}

bool OstResultsDlgC::recordResult()
{
    FSHipTarget record;
    char id[kPointIdBufferSize] = {};
    char text[kPointIdBufferSize] = {};
    if (!pointId_.toAscii(id, sizeof id)) {
        id[0] = '\0';
    }
    if (!text_.toAscii(text, sizeof text)) {
        text[0] = '\0';
    }
    record.setPointId(id);
    record.setCode(text);
    // The successor is worked out on a copy. pointId_ takes it only after the record was stored,
    // so a failed store leaves the same id for the next try.
    UIStringC next = pointId_;
    incrementPointId(next, true);
    record.setEast(east_);
    record.setNorth(north_);
    record.setHeight(height_);
    stampResultRecord(record, OffsetMeasureApplC::kProgramId);
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    pointId_ = next;
    storePointIdSetting(pointId_, 0);
    OstRecResultC box;
    box.doModal();
    return true;
}

void OstResultsDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void OstResultsDlgC::handleCommand(CommandC** command)
{
    // Only user commands from the soft key row are handled here; the base class gets all others, a
    // null command included.
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    if (key != kRecordAndEndKey && key != kRecordAndNextKey) {
        consumeCommand(command);
        return;
    }
    if (!recordResult()) {
        // Nothing was stored: the dialog stays.
        consumeCommand(command);
        return;
    }
    replaceCommand(command, key == kRecordAndEndKey ? newReturnCommand() : newStepCommand(this, 0));
}
