/*
 * Gives the offset program's dialogs their common run. A derived dialog builds its leaves over
 * numbers kept in values_, and its handlers write new readings there. Opening sets instrument
 * state aside, settles the point id and calls the first-opening hook; closing puts the state back.
 * Keys and angle updates arrive through handleEvent and end in onKey or onAngles, while softkey
 * presses come back as commands through handleCommand. Result points leave through
 * recordResultPoint, which moves both the id and its setting on after a successful store.
 */
#include "programs/measure/OffsetDialogC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/RememberedValues.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

namespace {
constexpr std::int16_t kHzRightText = 279;
constexpr std::int16_t kHzLeftText = 280;

void copyAscii(const UIStringC& text, char (&buffer)[kPointIdBufferSize])
{
    // A text that cannot be converted becomes an empty string, so the record setters still get a
    // terminated buffer.
    if (!text.toAscii(buffer, sizeof buffer)) {
        buffer[0] = '\0';
    }
}
} // namespace

OffsetDialogC::OffsetDialogC(std::int16_t dialogId, ChineseOffsetMeasureApplC* application, const TraitsT& traits)
    : UserDialogAdgC(dialogId, 0), application_(application), traits_(traits)
{
}

OffsetDialogC::~OffsetDialogC()
{
    close();
    // The derived part is already gone here, so virtual calls made by close() end in this class or
    // its bases. kept_ is true if the last opening read a real height, and that height is written
    // back at this point as well.
    if (kept_) {
        teskSetSysValue(systemValue::targetHeight, savedTargetHeight_, false);
    }
}

LeafAdgC* OffsetDialogC::field(std::int16_t id) const
{
    for (const std::unique_ptr<LeafAdgC>& leaf : fields_) {
        if (leaf->getId() == id) {
            return leaf.get();
        }
    }
    return nullptr;
}

double OffsetDialogC::shown(std::int16_t field) const
{
    // Uses find because operator[] would add a zero for an unknown id, and that zero would pass
    // for a reading.
    const auto found = values_.find(field);
    return found != values_.end() ? found->second : HUGE_VAL;
}

PointNoAdgC& OffsetDialogC::addPointId(std::int16_t id, CommandC* confirm)
{
    auto point = std::make_unique<PointNoAdgC>(id, &pointId_, confirm);
    point->addOptions(1);
    // Taken before the move empties point. The reference survives growth of fields_, since the
    // vector moves the owning pointers and not the leaves.
    PointNoAdgC& added = *point;
    fields_.push_back(std::move(point));
    return added;
}

void OffsetDialogC::addAngle(std::int16_t id, std::uint16_t valueId, CommandC* confirm)
{
    // Creates the map entry whose address the leaf receives next. std::map keeps element addresses
    // when more fields are added; a container that relocates its elements would leave the leaves
    // with dangling pointers.
    value(id) = HUGE_VAL;
    fields_.push_back(std::make_unique<AngleAdgC>(id, &value(id), confirm, valueId));
    fields_.back()->setReadOnly(true);
}

void OffsetDialogC::addAngleDifference(std::int16_t id)
{
    value(id) = HUGE_VAL;
    fields_.push_back(std::make_unique<AngleDifferenceAdgC>(id, &value(id), nullptr, 0));
    fields_.back()->setReadOnly(true);
}

void OffsetDialogC::addDistance(std::int16_t id, CommandC* confirm)
{
    value(id) = HUGE_VAL;
    fields_.push_back(std::make_unique<DistanceAdgC>(id, &value(id), confirm, HUGE_VAL));
    fields_.back()->setReadOnly(true);
}

void OffsetDialogC::addCoordinate(std::int16_t id)
{
    value(id) = HUGE_VAL;
    fields_.push_back(std::make_unique<CoordinateAdgC>(id, &value(id), nullptr, HUGE_VAL));
    fields_.back()->setReadOnly(true);
}

StringAdgC& OffsetDialogC::addString(std::int16_t id, UIStringC* text)
{
    auto string = std::make_unique<StringAdgC>(id, text, nullptr);
    StringAdgC& added = *string;
    fields_.push_back(std::move(string));
    return added;
}

void OffsetDialogC::addSoftkeys(std::int16_t id, std::initializer_list<std::int16_t> keys)
{
    auto bar = std::make_unique<SoftkeysAdgC>(id);
    // A borrowed pointer: fields_ owns the bar. handleCommand compares against this one pointer,
    // so a second bar would take over from the first.
    softkeys_ = bar.get();
    for (const std::int16_t key : keys) {
        softkeys_->addKey(key, &prototype_);
    }
    fields_.push_back(std::move(bar));
}

void OffsetDialogC::makeEditable(std::initializer_list<std::int16_t> ids)
{
    for (const std::int16_t id : ids) {
        if (LeafAdgC* leaf = field(id)) {
            leaf->setReadOnly(false);
        }
    }
}

bool OffsetDialogC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (const std::unique_ptr<LeafAdgC>& leaf : fields_) {
        // The call stands left of && so that isValid still runs on the remaining leaves after one
        // has failed.
        valid = leaf->isValid() && valid;
    }
    return valid;
}

void OffsetDialogC::onOpened()
{
    if (traits_.keepsTargetHeight) {
        // Height and offset status must be read before they are set to 0 below. Without a readable
        // height kept_ stays false, and neither onClosing nor the destructor writes one back.
        savedTargetHeight_ = readMeasured(systemValue::targetHeight);
        kept_ = hasValue(savedTargetHeight_);
        if (kept_) {
            rememberSysValue(systemValue::targetHeight, savedTargetHeight_, false);
        }
        teskSetSysValue(systemValue::targetHeight, 0.0, false);
        savedOffsetActive_ = readStatus(status::offsetActive, 0);
        rememberStatusValue(status::offsetActive, savedOffsetActive_);
        teskSetStatus(status::offsetActive, 0);
    }
    if (traits_.pointIdFromSetting) {
        // An id typed and not yet used stays over a box or a called program, unless the setting moved on.
        UIStringC setting;
        getCurrentPointIdText(setting);
        // Example: the setting seen was 12 and the user typed 15. On reopening with the setting
        // still 12, 15 stays; if a called program moved the setting to 13, the id becomes 13.
        if (firstOpening_ || !(setting == settingSeen_)) {
            pointId_ = setting;
            settingSeen_ = setting;
        }
    }
    if (firstOpening_) {
        firstOpening_ = false;
        onFirstOpening();
    }
    teskMeasAngle();
    UserDialogAdgC::onOpened();
}

void OffsetDialogC::onClosing()
{
    if (traits_.keepsTargetHeight) {
        if (kept_) {
            teskSetSysValue(systemValue::targetHeight, savedTargetHeight_, false);
            // Forgotten after the height is back in place, so there is no moment when it is zeroed
            // and no longer remembered.
            forgetSysValue(systemValue::targetHeight);
        }
        teskSetStatus(status::offsetActive, savedOffsetActive_);
        forgetStatusValue(status::offsetActive);
    }
    UserDialogAdgC::onClosing();
}

void OffsetDialogC::readAngles(std::int16_t hzField, std::int16_t vField)
{
    value(hzField) = readMeasured(systemValue::horizontalAngle);
    value(vField) = readMeasured(systemValue::verticalAngle);
}

UIStringC OffsetDialogC::hzCaption()
{
    UIStringC caption;
    switch (readStatus(status::hzCounterClockwise, -1)) {
    case 0: caption.loadText(kHzRightText); break;
    case 1: caption.loadText(kHzLeftText); break;
    default: break;
    }
    return caption;
}

ChineseOSTCoordPointC OffsetDialogC::readStation()
{
    // Without a station height the results have none; the pool keeps its own.
    return readInstrumentStation();
}

OffsetDialogC::RecordT OffsetDialogC::recordResultPoint(double east, double north, double height, int applicationId,
                                                        const UIStringC* code, bool recordTargetChecked)
{
    // Decided before a record is built, so id and setting stay as they are. The notice has been
    // shown by then, and reportRecord lets kNotStored through as true without another box.
    if (recordTargetChecked && !resultGoesToJob()) {
        showResultNotStoredNotice();
        return kNotStored;
    }
    FSHipTarget record;
    char id[kPointIdBufferSize] = {};
    copyAscii(pointId_, id);
    record.setPointId(id);
    if (code != nullptr) {
        char text[kPointIdBufferSize] = {};
        copyAscii(*code, text);
        record.setCode(text);
    }
    record.setEast(east);
    record.setNorth(north);
    record.setHeight(height);
    stampResultRecord(record, applicationId);
    // Returning here keeps the id unchanged, so a retry uses the same one.
    if (!record.store()) {
        return kRecordFailed;
    }
    // The id moves on once the point is in the job.
    incrementPointId(pointId_, true);
    storeIdSetting(pointId_);
    return kRecorded;
}

bool OffsetDialogC::reportRecord(RecordT recorded)
{
    if (recorded == kRecordFailed) {
        OCNErrInfoC box;
        box.doModal();
        return false;
    }
    if (recorded == kRecorded) {
        OCNRecResultC box;
        box.doModal();
    }
    return true;
}

bool OffsetDialogC::hasHeldResult() const
{
    // In a dialog that leaves northField_ and eastField_ at 0, shown finds no value under that id
    // and the answer is false.
    return readStatus(status::distanceValid, 0) == 1 && hasValue(shown(northField_)) && hasValue(shown(eastField_));
}

bool OffsetDialogC::recordCurrentMeasurement(UIStringC& pointId, bool withDistance)
{
    if (!recordMeasurement(kProgramNumber, 0, false, pointId, nullptr, withDistance, true)) {
        return false;
    }
    storeIdSetting(pointId);
    return true;
}

void OffsetDialogC::storeIdSetting(const UIStringC& pointId)
{
    storePointIdSetting(pointId, 0);
    // Noted together with the write; otherwise the next opening would take the dialog's own change
    // for one from outside and replace a typed id.
    settingSeen_ = pointId;
}

void OffsetDialogC::handleEvent(EventC* event, CommandC** command)
{
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] { onAngles(); });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void OffsetDialogC::onKey(std::uint32_t key, CommandC** command)
{
    onOwnKey(key, command);
    // A command from onOwnKey ends the handling, so a derived dialog can override ESC, the user
    // keys or FNC by setting one.
    if (*command != nullptr) {
        return;
    }
    switch (key) {
    case measure_keys::kEsc:
        if (traits_.escHaltsEdm && readStatus(status::measurementState, 0) == 0) {
            resetDistance();
        }
        // The program asks whether to end.
        return;
    case measure_keys::kUser1:
    case measure_keys::kUser2:
        if (traits_.userKeys == kSharedUserKeys) {
            runUserKey(key, kProgramNumber, command, [] {});
        } else if (traits_.userKeys == kOwnUserKeys) {
            runOwnUserKey(key, command);
        }
        return;
    case measure_keys::kFnc:
        if (traits_.fncProgram != 0) {
            replaceCommand(command, newFncMenuCommand(traits_.fncProgram));
        }
        return;
    default: return;
    }
}

void OffsetDialogC::runOwnUserKey(std::uint32_t key, CommandC** command)
{
    const int function = getUserKeyFunction(key);
    if (function == kFncEdmTarget) {
        teskBeepAlarm();
        switchEdmTarget(kProgramNumber, true, true);
    } else if (function >= kFncIllumination && function <= kFncHiddenPoint) {
        // The range test depends on the order of the function constants. A function outside it,
        // other than kFncEdmTarget, just sounds the alarm.
        runFncFunction(function, kProgramNumber, command);
    } else {
        teskBeepAlarm();
    }
    // Marks the key as used when the function left no command of its own.
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
    afterUserFunction(function);
}

void OffsetDialogC::handleCommand(CommandC** command)
{
    // The keys of the bar share prototype_, so the command tells that the bar was pressed but not
    // which key; getPressedKey supplies that.
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg && softkeys_ != nullptr &&
        (*command)->getTarget() == softkeys_) {
        onSoftkey(softkeys_->getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
