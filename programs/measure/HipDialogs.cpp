/*
 * Implements the four dialogs of the hidden-point sequence: measuring a prism, the tolerance
 * warning, the result and the rod settings. Each reports to the application through a numbered
 * step command and does not open the next dialog itself. The measuring dialog puts the prism
 * coordinates into the application's HipDataC, from which the warning takes its deviation and the
 * result its coordinates. While it exists, the measuring dialog also replaces instrument settings
 * such as EDM mode, target height and offset, so its constructor and destructor, and its
 * onOpened() and onClosing(), must stay exact counterparts.
 */
#include "programs/measure/HipDialogs.h"

#include <initializer_list>
#include <iterator>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/RememberedValues.h"
#include "instrument/EsuBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/FSProgramResultRecords.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint32_t kCentred = 2;
// The held-distance checks test for exactly this value; another non-zero status still lets
// readMeasuredValues() show the last distance, but not as held.
constexpr std::uint32_t kDistanceHeld = 1;

bool allValid(std::initializer_list<LeafAdgC*> fields, bool valid)
{
    for (LeafAdgC* field : fields) {
        // isValid() stands left of && so that each field is asked even after an earlier one has
        // failed.
        valid = field->isValid() && valid;
    }
    return valid;
}

UIStringC textOf(std::int16_t id)
{
    UIStringC text;
    text.loadText(id);
    return text;
}

// The user keys' functions the measuring of a prism refuses: the EDM target
// switch would change the prism, and neither hidden point may start here.
bool refusedUserFunction(int function) { return function == kFncEdmTarget || function == kFncHiddenPoint || function == 11; }
} // namespace

HipMeasDlgC::HipMeasDlgC(std::int16_t dialogId, HiddenPointApplC* application)
    : UserDialogAdgC(dialogId, 0), application_(application)
{
    // HUGE_VAL marks a value as absent throughout these dialogs.
    for (double& v : values_) {
        v = HUGE_VAL;
    }
    fields_.push_back(std::make_unique<StringAdgC>(kLabel, &label_, nullptr));
    auto id = std::make_unique<PointNoAdgC>(kPointId, &pointId_, nullptr);
    pointIdField_ = id.get();
    pointIdField_->addOptions(1);
    fields_.push_back(std::move(id));
    fields_.push_back(std::make_unique<AngleAdgC>(kHz, &value(kHz), nullptr, systemValue::horizontalAngle));
    fields_.push_back(std::make_unique<AngleAdgC>(kV, &value(kV), nullptr, systemValue::verticalAngle));
    // This loop and the next run over field ids, so the ids from kSlope to kHeightDiffShown and
    // from kEast to kHeightHeld must stay consecutive and in this order.
    for (std::int16_t field = kSlope; field <= kHeightDiffShown; ++field) {
        fields_.push_back(std::make_unique<DistanceAdgC>(field, &value(field), nullptr, HUGE_VAL));
    }
    for (std::int16_t field = kEast; field <= kHeightHeld; ++field) {
        fields_.push_back(std::make_unique<CoordinateAdgC>(field, &value(field), nullptr, HUGE_VAL));
    }
    // The point id is the one field left open for entry. The bottom line is added after this loop
    // and therefore sets its own read-only flag.
    for (const std::unique_ptr<LeafAdgC>& field : fields_) {
        if (field.get() != pointIdField_) {
            field->setReadOnly(true);
        }
    }
    bottomLine_ = textOf(HiddenPointApplC::calledFromOffset() ? kBottomTextFromOffset : kBottomText);
    auto bottom = std::make_unique<StringAdgC>(kBottomLine, &bottomLine_, nullptr);
    bottom->setAlignment(kCentred);
    bottom->setReadOnly(true);
    fields_.push_back(std::move(bottom));
    auto keys = std::make_unique<SoftkeysAdgC>(kSoftkeys);
    // fields_ owns the softkeys; this plain pointer is kept so that handleCommand() can recognise
    // their commands by target.
    softkeys_ = keys.get();
    for (std::int16_t key = kSettingsKey; key <= kExitKey; ++key) {
        softkeys_->addKey(key, &prototype_);
    }
    fields_.push_back(std::move(keys));
    // The rod's EDM settings hold while the dialog exists; the instrument's come back with its end.
    getEdmSettings(instrumentEdm_);
    rememberStatusValue(status::edmMode, instrumentEdm_.edmMode);
    rememberStatusValue(status::reflectorType, instrumentEdm_.reflectorType);
    // The destructor asks the same question of the same copy, so the constant is forgotten exactly
    // when it was remembered here.
    if (hasUserConstant(instrumentEdm_)) {
        rememberSysValue(systemValue::prismConstant, instrumentEdm_.prismConstant, false);
    }
    resetDistance();
}

HipMeasDlgC::~HipMeasDlgC()
{
    // Closing comes first, while the object is still a HipMeasDlgC, so that a call of onClosing()
    // made from there reaches this class and not the base.
    close();
    // A dialog never opened has no target height of its own to give back.
    if (savedTargetHeight_ != HUGE_VAL) {
        teskSetSysValue(systemValue::targetHeight, savedTargetHeight_, false);
    }
    setEdmSettings(instrumentEdm_);
    forgetStatusValue(status::edmMode);
    forgetStatusValue(status::reflectorType);
    if (hasUserConstant(instrumentEdm_)) {
        forgetSysValue(systemValue::prismConstant);
    }
}

bool HipMeasDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid();
    for (const std::unique_ptr<LeafAdgC>& field : fields_) {
        valid = field->isValid() && valid;
    }
    return valid;
}

// Sets target height and offset aside while the dialog is open, because the coordinates must be
// those of the prism itself. A target height of 1.500 m left in force would put the prism 1.500 m
// too low and shift the extended line with it.
void HipMeasDlgC::onOpened()
{
    savedTargetHeight_ = readMeasured(systemValue::targetHeight);
    if (savedTargetHeight_ != HUGE_VAL) {
        rememberSysValue(systemValue::targetHeight, savedTargetHeight_, false);
    }
    teskSetSysValue(systemValue::targetHeight, 0.0, false);
    savedOffsetActive_ = readStatus(status::offsetActive, 0);
    rememberStatusValue(status::offsetActive, savedOffsetActive_);
    teskSetStatus(status::offsetActive, 0);
    application_->getData().compute();
    // The id is proposed once per dialog. When the kept first dialog comes back from the rod
    // settings, an id the user typed is still there.
    if (firstOpening_) {
        firstOpening_ = false;
        getNextFreePointId(pointId_, 0, false);
        reloadSettings_ = true;
    }
    if (reloadSettings_) {
        reloadSettings_ = false;
        // The settings start as a copy of those in force. If the stored text cannot be read they
        // stay unchanged, and writing them back alters nothing.
        HipEdmSettingsC settings;
        getEdmSettings(settings);
        loadHipRodSettings(settings);
        setEdmSettings(settings);
    }
    teskMeasAngle();
    readAngles();
    readHeldValues();
    readMeasuredValues();
    UserDialogAdgC::onOpened();
}

void HipMeasDlgC::onClosing()
{
    if (savedTargetHeight_ != HUGE_VAL) {
        teskSetSysValue(systemValue::targetHeight, savedTargetHeight_, false);
        forgetSysValue(systemValue::targetHeight);
    }
    teskSetStatus(status::offsetActive, savedOffsetActive_);
    forgetStatusValue(status::offsetActive);
    UserDialogAdgC::onClosing();
}

void HipMeasDlgC::readAngles()
{
    value(kHz) = readMeasured(systemValue::horizontalAngle);
    value(kV) = readMeasured(systemValue::verticalAngle);
}

void HipMeasDlgC::readHeldValues()
{
    const bool held = readStatus(status::distanceValid, 0) == kDistanceHeld;
    const std::pair<std::int16_t, unsigned short> fields[] = {
        {kSlopeHeld, systemValue::slopeDistance},   {kHorizontalHeld, systemValue::horizontalDistance},
        {kHeightDiffHeld, systemValue::heightDifference}, {kEastHeld, systemValue::pointEast},
        {kNorthHeld, systemValue::pointNorth},     {kHeightHeld, systemValue::pointHeight}};
    for (const auto& [field, id] : fields) {
        // Without a held distance the fields are emptied, so that no value of an earlier
        // measurement stays on show.
        value(field) = held ? readMeasured(id) : HUGE_VAL;
    }
}

// The status decides how much is shown. With status 0 everything is empty; with status 1 the
// distances, their copies and the coordinates are filled; with another status only the copies are.
// For a slope distance of 12.345 and status 2, kSlope is empty and the field two ids on shows
// 12.345.
void HipMeasDlgC::readMeasuredValues()
{
    const short state = readStatus(status::distanceValid, 0);
    const std::pair<std::int16_t, unsigned short> distances[] = {{kSlope, systemValue::slopeDistance},
                                                                 {kHorizontal, systemValue::horizontalDistance},
                                                                 {kHeightDiff, systemValue::heightDifference}};
    for (const auto& [field, id] : distances) {
        // Each distance, its copy shown two fields on.
        const double measured = state == 0 ? HUGE_VAL : readMeasured(id, kRelationLastDistance);
        value(field) = state == kDistanceHeld ? measured : HUGE_VAL;
        value(static_cast<std::int16_t>(field + 2)) = measured;
    }
    if (state == kDistanceHeld) {
        value(kEast) = readMeasured(systemValue::pointEast, kRelationLastDistance);
        value(kNorth) = readMeasured(systemValue::pointNorth, kRelationLastDistance);
        const double height = readMeasured(systemValue::pointHeight, kRelationLastDistance);
        // Without a point height the height difference to the instrument stands in, so the
        // coordinates handed to takeReflector() still have a height.
        value(kHeight) = hasValue(height) ? height : readMeasured(systemValue::heightDifference, kRelationLastDistance);
    } else {
        value(kEast) = value(kNorth) = value(kHeight) = HUGE_VAL;
    }
}

// Stores a prism in the shared data and tells whether the sequence may go on. The first prism has
// nothing to be compared with and is accepted as it is. The second is stored before the spacing
// test, so a refused one stays in the data until a later measurement replaces it.
bool HipMeasDlgC::takeReflector(double east, double north, double height)
{
    HipCoordPointC point;
    point.east = east;
    point.north = north;
    point.height = height;
    HipDataC& data = application_->getData();
    if (isFirstReflector()) {
        data.setPoint(0, point);
        return true;
    }
    data.setPoint(1, point);
    if (!data.isSpacingMeasurable()) {
        HipSamePointDlgC box;
        box.doModal();
        return false;
    }
    return true;
}

void HipMeasDlgC::recordReflector()
{
    recordMeasurement(HiddenPointApplC::measurementProgram(), 0, false, pointId_, nullptr, true, true);
    checkDoublePointId(pointId_, 0, true, false);
    // After the first prism the distance is dropped, so that it cannot be taken for the second
    // prism's. With a non-zero measurement state it is left alone here.
    if (isFirstReflector() && readStatus(status::measurementState, 0) == 0) {
        resetDistance();
    }
}

void HipMeasDlgC::measureAndRecord(CommandC** command)
{
    // The order saves a useless measurement: a point id that is not accepted stops the sequence
    // before the distance is measured.
    if (checkPointId(pointId_, true) == 1 && measureDistance(0) == 1) {
        readMeasuredValues();
        if (takeReflector(value(kEast), value(kNorth), value(kHeight))) {
            recordReflector();
            // Returning here keeps the step command; the lines below are for failure, where the
            // fields are refreshed and the dialog stays.
            replaceCommand(command, newStepCommand(this, 3));
            return;
        }
    }
    readHeldValues();
    readMeasuredValues();
    consumeCommand(command);
}

// Measures and stores the prism in the shared data but records nothing and gives no step command.
// The result of takeReflector() is not needed, since it has already shown its box when the spacing
// is too small.
void HipMeasDlgC::measureOnly(CommandC** command)
{
    if (measureDistance(0) == 1) {
        readMeasuredValues();
        takeReflector(value(kEast), value(kNorth), value(kHeight));
    }
    readHeldValues();
    readMeasuredValues();
    consumeCommand(command);
}

void HipMeasDlgC::recordHeld(CommandC** command)
{
    // The command is consumed up front, so the early returns need no handling of their own;
    // success replaces it with the step command.
    consumeCommand(command);
    if (checkPointId(pointId_, true) != 1 || checkCompensatorInRange(1) != 1) {
        return;
    }
    autoSwitchToPrismMode(HiddenPointApplC::kProgramId, false);
    if (readStatus(status::distanceValid, 0) == kDistanceHeld) {
        readHeldValues();
        // Takes the held values just read, whereas the two measuring methods pass the fields that
        // readMeasuredValues() fills.
        if (takeReflector(value(kEastHeld), value(kNorthHeld), value(kHeightHeld))) {
            recordReflector();
            replaceCommand(command, newStepCommand(this, 3));
        }
    } else {
        ErrNoDistanceDlgC box;
        box.doModal();
    }
    readHeldValues();
    readMeasuredValues();
}

void HipMeasDlgC::handleEvent(EventC* event, CommandC** command)
{
    const bool handled = routeMeasuringEvent(
        *this, event, command, [this, command](const KeyEvtC& key) { onKey(key.getKeyCode(), command); },
        [this] {
            readAngles();
            readHeldValues();
            readMeasuredValues();
        });
    if (!handled) {
        UserDialogAdgC::handleEvent(event, command);
    }
}

void HipMeasDlgC::onKey(std::uint32_t key, CommandC** command)
{
    switch (key) {
    case measure_keys::kUser1:
    case measure_keys::kUser2: {
        const int function = getUserKeyFunction(key);
        // A refused function must still consume the command, and the alarm tells the user that the
        // key was understood but is not available here.
        if (refusedUserFunction(function)) {
            teskBeepAlarm();
            consumeCommand(command);
            return;
        }
        runFncFunction(function, HiddenPointApplC::kProgramId, command);
        return;
    }
    case measure_keys::kDistance: measureOnly(command); return;
    case measure_keys::kAll: measureAndRecord(command); return;
    case measure_keys::kFnc: replaceCommand(command, newFncMenuCommand(HiddenPointApplC::kProgramId)); return;
    default: return;
    }
}

void HipMeasDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == softkeys_) {
        onSoftkey(softkeys_->getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void HipMeasDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kSettingsKey:
        // Marks the rod's EDM settings for reloading before the dialog is left; onOpened() acts on
        // it when this same dialog is shown again, and by then the settings may have been edited.
        reloadSettings_ = true;
        replaceCommand(command, newStepCommand(this, 1));
        return;
    case kAllKey: measureAndRecord(command); return;
    case kDistKey: measureOnly(command); return;
    case kRecKey: recordHeld(command); return;
    case kExitKey: replaceCommand(command, newStepCommand(this, 2)); return;
    default: consumeCommand(command); return;
    }
}

HipOutOfToleranceDlgC::HipOutOfToleranceDlgC(HiddenPointApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      application_(application),
      toleranceField_(kTolerance, &tolerance_, nullptr, HUGE_VAL),
      deviationField_(kDeviation, &deviation_, nullptr, HUGE_VAL),
      softkeys_(kSoftkeys)
{
    toleranceField_.setReadOnly(true);
    deviationField_.setReadOnly(true);
    softkeys_.addKey(kAcceptKey, &prototype_);
    softkeys_.addKey(kAgainKey, &prototype_);
}

bool HipOutOfToleranceDlgC::isValid()
{
    return allValid({&toleranceField_, &deviationField_, &softkeys_}, UserDialogAdgC::isValid());
}

void HipOutOfToleranceDlgC::onOpened()
{
    HipRodSettingsT rod;
    // The result is not tested: if the text cannot be read, rod keeps the values it was
    // constructed with, and those are shown.
    checkHipRodTolerance(rod);
    tolerance_ = rod.spacingTolerance;
    deviation_ = application_->getData().getDeviation();
    UserDialogAdgC::onOpened();
}

void HipOutOfToleranceDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [command](const KeyEvtC& key) {
        // FNC is swallowed with a command that does nothing, so no menu opens over this dialog. A
        // command already in the slot is left alone.
        if (*command == nullptr && key.getKeyCode() == measure_keys::kFnc) {
            *command = new NopCmdC(0);
        }
    });
}

void HipOutOfToleranceDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        const std::int16_t key = softkeys_.getPressedKey();
        if (key == kAcceptKey || key == kAgainKey) {
            // The numbers are those onDialogCommand() expects from this dialog: 3 goes on to the
            // result, 2 clears both prisms and starts again.
            replaceCommand(command, newStepCommand(this, key == kAcceptKey ? 3 : 2));
        } else {
            consumeCommand(command);
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

// The coordinates are copied when the dialog is built, so what is shown and later recorded does
// not change if the application's data is cleared.
HipResultDlgC::HipResultDlgC(HiddenPointApplC* application)
    : UserDialogAdgC(kDialogId, 0),
      east_(application->getData().getHiddenPoint().east),
      north_(application->getData().getHiddenPoint().north),
      height_(application->getData().getHiddenPoint().height),
      pointIdField_(kPointId, &pointId_, nullptr),
      textField_(kText, &text_, nullptr),
      eastField_(kEast, &east_, nullptr, HUGE_VAL),
      northField_(kNorth, &north_, nullptr, HUGE_VAL),
      heightField_(kHeight, &height_, nullptr, HUGE_VAL),
      bottomField_(kBottomLine, &bottomLine_, nullptr),
      softkeys_(kSoftkeys)
{
    pointIdField_.addOptions(1);
    for (LeafAdgC* shown : std::initializer_list<LeafAdgC*>{&eastField_, &northField_, &heightField_, &bottomField_}) {
        shown->setReadOnly(true);
    }
    bottomLine_ = textOf(HiddenPointApplC::calledFromOffset() ? kBottomTextFromOffset : kBottomText);
    bottomField_.setAlignment(kCentred);
    // The third key is added like the others, but handleCommand() just consumes its command, so
    // pressing it has no effect.
    for (const std::int16_t key : {kRecordAndEndKey, kRecordAndNextKey, kSpareKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

HipResultDlgC::~HipResultDlgC()
{
    close();
    // Drops the distance as the result goes away, so that the next hidden point does not begin
    // with the last prism's distance.
    resetDistance();
}

bool HipResultDlgC::isValid()
{
    return allValid({&pointIdField_, &textField_, &eastField_, &northField_, &heightField_, &bottomField_, &softkeys_},
                    UserDialogAdgC::isValid());
}

void HipResultDlgC::onOpened()
{
    // Unlike the measuring dialog, this one proposes a new free id each time it is opened.
    getNextFreePointId(pointId_, 0, false);
    UserDialogAdgC::onOpened();
}

// True means that the sequence may go on, not that something was stored: when results do not go to
// the job, a notice is shown and the id stays as it is. False is returned when storing fails, and
// the dialog then remains open with the same id and text for another attempt.
bool HipResultDlgC::recordResult()
{
    if (!resultGoesToJob()) {
        showResultNotStoredNotice();
        return true;
    }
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
    record.setEast(east_);
    record.setNorth(north_);
    record.setHeight(height_);
    stampResultRecord(record, HiddenPointApplC::targetApplicationId());
    if (!record.store()) {
        ErrNoInsertInFldDlgC box;
        box.doModal();
        return false;
    }
    // The id moves on only once the point is in the job.
    incrementPointId(pointId_, true);
    checkDoublePointId(pointId_, 0, true, false);
    HipRecResultC box;
    box.doModal();
    return true;
}

void HipResultDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [command](const KeyEvtC& key) {
        if (*command == nullptr && key.getKeyCode() == measure_keys::kFnc) {
            *command = new NopCmdC(0);
        }
    });
}

void HipResultDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::UserDlg || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    // The conditions run from left to right, so nothing is recorded for another key or for a point
    // id that was not accepted.
    if ((key != kRecordAndEndKey && key != kRecordAndNextKey) || checkPointId(pointId_, true) != 1 ||
        !recordResult()) {
        consumeCommand(command);
        return;
    }
    // The application ends the program on 5 without asking, as the point has been dealt with, and
    // on 3 clears the data for the next one.
    replaceCommand(command, newStepCommand(this, key == kRecordAndEndKey ? 5 : 3));
}

namespace {
// The EDM modes of the list by position, with their texts; a position without a text stays empty.
struct ModeItemT {
    std::int16_t text;
    std::int16_t mode;
    bool reflectorless;
};
// The index in this table is the list position and must agree with positionOfMode(). The entry
// with text -1 is not put into the list, so a stored mode 6 has a position but no item there.
constexpr ModeItemT kModeItems[] = {{75, 1, false}, {76, 5, false}, {77, 10, false}, {78, 7, true},
                                    {79, 9, true},  {-1, 6, false}, {74, 0, false}};

// The reflectors offered in a mode (text and reflector type) and the type that one not offered becomes.
struct ReflectorItemsT {
    // Each pair is text id, then reflector type. Unused places are zero and 0 is also a real type,
    // so loops must stop at count and not at the array's end.
    std::pair<std::int16_t, std::int16_t> items[7];
    int count;
    // Must be the type of the first pair, because refreshLists() selects position 0 after falling
    // back to it.
    std::int16_t replacement;
};

// The tables are static, so the returned reference stays valid after the call. Modes 7, 8 and 9
// share one list, and a mode without a case gets the prism list.
const ReflectorItemsT& reflectorsOf(int mode)
{
    static const ReflectorItemsT kPrism{{{4, 1}, {5, 2}, {6, 6}, {7, 3}, {12, 7}, {10, 0}, {11, 8}}, 7, 1};
    static const ReflectorItemsT kShortReflectorless{{{4, 1}, {10, 0}, {11, 8}}, 3, 1};
    static const ReflectorItemsT kReflectorless{{{9, 5}, {10, 0}, {11, 8}}, 3, 5};
    static const ReflectorItemsT kLongRange{{{8, 4}, {10, 0}, {11, 8}}, 3, 4};
    switch (mode) {
    case 6: return kShortReflectorless;
    case 7:
    case 8:
    case 9: return kReflectorless;
    case 10: return kLongRange;
    default: return kPrism;
    }
}

constexpr double kConstantLimitMm = 999.9;
} // namespace

// Several stored modes can share a position: mode 8 is shown at position 4 like mode 9. It turns
// into 9 only if the user chooses that item, since modeOfText() gives 9 for text 79.
int HipSetRodDlgC::positionOfMode(int mode)
{
    switch (mode) {
    case 1: return 0;
    case 4:
    case 5: return 1;
    case 10: return 2;
    case 7: return 3;
    case 8:
    case 9: return 4;
    case 6: return 5;
    case 0:
    case 2:
    case 3: return 6;
    default: return -1;
    }
}

std::int16_t HipSetRodDlgC::modeOfText(std::int16_t text)
{
    switch (text) {
    case 75: return 1;
    case 76: return 5;
    case 77: return 10;
    case 78: return 7;
    case 79: return 9;
    case 80: return 6;
    default: return 0;
    }
}

HipSetRodDlgC::HipSetRodDlgC()
    : UserDialogAdgC(kDialogId, 0),
      prismConstantField_(kPrismConstant, &prismConstantMm_, &confirm_),
      rodLengthField_(kRodLength, &rodLength_, &confirm_, HUGE_VAL),
      spacingField_(kSpacing, &spacing_, &confirm_, HUGE_VAL),
      toleranceField_(kTolerance, &tolerance_, &confirm_, HUGE_VAL),
      softkeys_(kSoftkeys)
{
    getEdmSettings(edm_);
    // The second copy is not edited. refreshLists() needs it to put the instrument's own reflector
    // type back.
    getEdmSettings(instrumentEdm_);
    teskMeasDist(0, true);
    reflectorlessAvailable_ = isReflectorlessEdmAvailable();
    modeFixed_ = isStatusFixed(status::edmMode);
    prismConstantField_.setDecimals(1);
    prismConstantField_.setNegativeAllowed(true);
    prismConstantField_.setRange(-kConstantLimitMm, kConstantLimitMm);
    for (int position = 0; position < static_cast<int>(std::size(kModeItems)); ++position) {
        const ModeItemT& item = kModeItems[position];
        if (item.text >= 0 && (!item.reflectorless || reflectorlessAvailable_)) {
            modeList_.setItemById(position, item.text, &confirm_);
        }
    }
    checkHipRodTolerance(rod_);
    loadHipRodSettings(edm_);
    // The constant is kept in metres and edited in millimetres: 0.0344 becomes 34.4.
    prismConstantMm_ = edm_.prismConstant * 1000.0;
    if (!reflectorlessAvailable_ && (edm_.edmMode == 6 || edm_.edmMode == 7 || edm_.edmMode == 9)) {
        edm_.edmMode = 0;
    }
    // These are the copies the fields edit; rod_ holds the last accepted values, and
    // acceptLength() moves values between the two.
    rodLength_ = rod_.tipDistance;
    spacing_ = rod_.prismSpacing;
    tolerance_ = rod_.spacingTolerance;
    softkeys_.addKey(kOkKey, &prototype_);
}

void HipSetRodDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The lists must be filled first, because onReflectorChosen() looks up the selected reflector
    // text. It then sets the focus of the constant's field and refreshes once more.
    refreshLists();
    onReflectorChosen();
}

bool HipSetRodDlgC::userReflectorChosen() const
{
    const std::int16_t text = reflectorList_.getSelectedTextId();
    return text == kFirstUserReflectorText || text == kSecondUserReflectorText;
}

// Rebuilds both lists and the shown constant from edm_. The handlers call it after each choice,
// accepted or not, so a refused choice or constant goes back to the value in force.
void HipSetRodDlgC::refreshLists()
{
    // A stored mode the list has no place for shows the first item and stays as it is unless chosen.
    const int position = positionOfMode(edm_.edmMode);
    modeList_.selectInitial(position >= 0 && modeList_.isItemDefined(position) ? position
                                                                                 : modeList_.findFirstItem());
    // All places are cleared because the reflector lists differ in length: going from the prism
    // list with 7 items to one with 3 would otherwise leave 4 old items behind.
    for (int n = 0; n < SelectionListAdgC::kCapacity; ++n) {
        reflectorList_.removeItem(n);
    }
    const ReflectorItemsT& reflectors = reflectorsOf(edm_.edmMode);
    int selected = -1;
    for (int n = 0; n < reflectors.count; ++n) {
        reflectorList_.setItemById(n, reflectors.items[n].first, &confirm_);
        if (reflectors.items[n].second == edm_.reflectorType) {
            selected = n;
        }
    }
    // The current type may not be offered in the new mode. Going from mode 0 with type 1 to mode
    // 7, the list holds types 5, 0 and 8, so the type becomes 5 at position 0.
    if (selected < 0) {
        edm_.reflectorType = reflectors.replacement;
        selected = 0;
    }
    reflectorList_.selectInitial(selected);
    // The instrument's constant of that reflector, read with the reflector set for a moment.
    teskSetStatus(status::reflectorType, edm_.reflectorType);
    const double constant = readMeasured(systemValue::prismConstant);
    // A user reflector shows the constant being edited, another one the instrument's, or 0.0 if
    // there is none. Only the display changes; edm_.prismConstant keeps the user's value.
    prismConstantMm_ = userReflectorChosen() ? edm_.prismConstant * 1000.0
                                             : (hasValue(constant) ? constant * 1000.0 : 0.0);
    // The instrument must not be left with a reflector that has merely been looked at, so its own
    // type is set again.
    teskSetStatus(status::reflectorType, instrumentEdm_.reflectorType);
}

void HipSetRodDlgC::onEdmModeChosen()
{
    if (modeFixed_) {
        InfoFixDlgC box;
        box.doModal();
    } else {
        edm_.edmMode = modeOfText(modeList_.getSelectedTextId());
    }
    // Runs in both cases: with a fixed mode it moves the list back to the mode in force, otherwise
    // it offers the reflectors of the new mode.
    refreshLists();
}

void HipSetRodDlgC::onReflectorChosen()
{
    const std::int16_t text = reflectorList_.getSelectedTextId();
    for (int n = 0; n < reflectorsOf(edm_.edmMode).count; ++n) {
        if (reflectorsOf(edm_.edmMode).items[n].first == text) {
            edm_.reflectorType = reflectorsOf(edm_.edmMode).items[n].second;
        }
    }
    // The constant can be entered only for the two user reflectors, so its field takes the focus
    // only with them.
    if (userReflectorChosen()) {
        includeInFocus(&prismConstantField_);
    } else {
        excludeFromFocus(&prismConstantField_);
    }
    refreshLists();
}

void HipSetRodDlgC::onPrismConstantEntered()
{
    if (userReflectorChosen()) {
        // Back to metres: an entry of -17.5 is kept as -0.0175.
        edm_.prismConstant = prismConstantMm_ * 0.001;
    } else {
        EsuPrsCDlgC box;
        box.doModal();
    }
    refreshLists();
}

bool HipSetRodDlgC::isValid()
{
    return allValid({&modeList_, &reflectorList_, &prismConstantField_, &rodLengthField_, &spacingField_,
                     &toleranceField_, &softkeys_},
                    UserDialogAdgC::isValid());
}

// Checks one entered length and moves it in one of two directions: an accepted value goes into
// rod_, a refused one is overwritten by the last accepted value and a warning is shown. HUGE_VAL
// fails the upper bounds and is refused too.
bool HipSetRodDlgC::acceptLength(std::int16_t field)
{
    bool accepted = false;
    if (field == kRodLength) {
        // Each length is tested against the accepted value of the other, so the order of entry
        // matters. From a tip distance of 1.0 and a spacing of 0.5, reaching 2.0 and 1.5 means
        // entering the tip distance first; a spacing of 1.5 is refused while the tip distance is
        // 1.0.
        accepted = rod_.prismSpacing < rodLength_ && rodLength_ > 0.0 && rodLength_ < 100.0;
        (accepted ? rod_.tipDistance : rodLength_) = accepted ? rodLength_ : rod_.tipDistance;
    } else if (field == kSpacing) {
        // The lower bound is exclusive: a spacing of exactly 0.1 is refused.
        accepted = spacing_ < rod_.tipDistance && spacing_ > 0.1 && spacing_ < 100.0;
        (accepted ? rod_.prismSpacing : spacing_) = accepted ? spacing_ : rod_.prismSpacing;
    } else if (field == kTolerance) {
        // The text keeps whole millimetres: a tolerance below one would read back as none.
        accepted = tolerance_ >= 0.001 && tolerance_ < 100.0;
        (accepted ? rod_.spacingTolerance : tolerance_) = accepted ? tolerance_ : rod_.spacingTolerance;
    }
    if (!accepted) {
        HipRodInputWarningDlgC box;
        box.doModal();
    }
    return accepted;
}

// The one place where this dialog writes the stored texts. Until then edits live in rod_ and edm_,
// so leaving with ESC discards them. The step command brings back the first prism's dialog, which
// then loads the EDM text saved here.
void HipSetRodDlgC::save(CommandC** command)
{
    saveHipRodLengths(rod_);
    saveHipEdmSettings(edm_);
    replaceCommand(command, newStepCommand(this, 1));
}

void HipSetRodDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [](const KeyEvtC&) {});
}

void HipSetRodDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr) {
        return;
    }
    if ((*command)->getType() == CommandC::UserDlg && (*command)->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kOkKey) {
            save(command);
        } else {
            consumeCommand(command);
        }
        return;
    }
    if ((*command)->getType() == CommandC::User) {
        // The field is looked up before the command is consumed. It belongs to the dialog, not to
        // the command, and can still be used afterwards.
        const AdgetC* field = AdgetC::castFromHandler((*command)->getTarget());
        consumeCommand(command);
        // A target that is no field gives 0 and is ignored. Ids without a case of their own go to
        // acceptLength(), which tells the three lengths apart.
        switch (field != nullptr ? field->getId() : 0) {
        case kEdmMode: onEdmModeChosen(); return;
        case kReflector: onReflectorChosen(); return;
        case kPrismConstant: onPrismConstantEntered(); return;
        case 0: return;
        default: acceptLength(field->getId()); return;
        }
    }
    UserDialogAdgC::handleCommand(command);
}
