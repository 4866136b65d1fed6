/*
 * Implements the measuring screen shared by the quick and the full dialog: it shows angles,
 * distances and coordinates and turns keys and softkeys into measurements, recordings, pages and
 * program calls. Events pass through the fields first; what they leave goes to handleKeys, the
 * shortcut timer or the pool handling, while User commands from softkeys and fields end in
 * dispatchFunction. The displayed numbers live in values_, to which the fields hold pointers.
 * Latched values belong to the last distance, current ones follow the telescope, and kept ones can
 * outlast an invalid distance. The validity flag lives in the application, so it has to be set
 * before the values are refreshed.
 */
#include "system/TacBaseDlgC.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "appsvc/CodingStateC.h"
#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/MeasureService.h"
#include "appsvc/PointIds.h"
#include "appsvc/Recording.h"
#include "appsvc/ValueFormatting.h"
#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "datamgr/DamApplC.h"
#include "instrument/EdmSetupApplC.h"
#include "instrument/FncDlgC.h"
#include "instrument/IsdCompensatorC.h"
#include "instrument/SystemMessageBoxes.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/setup/ShortcutDlgC.h"
#include "programs/setup/StationInputDlgC.h"
#include "programs/setup/TacHzTimesMeasDlgC.h"
#include "programs/setup/TacSetHzDlgC.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/Orv12C.h"
#include "shell/TeskStatusWrappers.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/display/Orv12DcC.h"
#include "system/MenuApplC.h"
#include "system/ProgramLauncher.h"
#include "system/TacApplC.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/widgets/BusyStateAdgC.h"

using field_units::kNoValue;

namespace {

constexpr std::uint32_t kLevelKey = ui_keys::kMinus;
constexpr std::uint32_t kLaserKey = ui_keys::kPoint;
constexpr std::uint32_t kPageKey = ui_keys::kUp;
constexpr std::uint32_t kStakeOutKey = ui_keys::kDown;
constexpr std::uint32_t kShortcut1Key = ui_keys::kLeft;
constexpr std::uint32_t kShortcut2Key = ui_keys::kRight;

constexpr int kBusyIndicatorId = 21;

constexpr int kTextHzRight = 279;
constexpr int kTextHzLeft = 280;
constexpr int kTextPointId = 154;
constexpr int kTextSecondPointId = 155;
constexpr int kTextHzRightKey = 205;
constexpr int kTextHzLeftKey = 206;
constexpr int kTextZenith = 285;
constexpr int kTextVertical = 286;

constexpr std::uint32_t kMaxRecordedIdLength = 13;

// readMeasurementValue reports success with 1, whereas teskGetSysValue below reports it with 0.
// Both helpers turn a failure into kNoValue, so callers need no error path.
double readValue(std::uint16_t id, VALUE_RELATION relation)
{
    double display = kNoValue;
    double value = kNoValue;
    if (readMeasurementValue(id, relation, display, value) != 1) {
        return kNoValue;
    }
    return value;
}

double readSystemValue(std::uint16_t id)
{
    double display = kNoValue;
    double value = kNoValue;
    return teskGetSysValue(id, kRelationCurrent, display, value) == 0 ? value : kNoValue;
}

// Marks an event as used up. A null command would let the event go on to the next handler, such as
// the program keys of the application.
void setNop(CommandC** command) { replaceCommand(command, new NopCmdC(0)); }

// The keys of this dialog build their programs themselves: the stake-out starts in its
// bearing-and-distance entry here, which the program list does not offer.
void callApplication(CommandC** command, ApplicationC* application)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(application, ApplCmdC::Call);
    replaceCommand(command, call);
}

void pushDialog(CommandC** command, DialogAdgC* dialog)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(dialog, DlgCmdC::Push);
    replaceCommand(command, push);
}

} // namespace

// The application may be null; then there is no point search and no valid distance. The fields
// take addresses of members, so these must stay in place for the dialog's whole life. Ids are
// offsets from the dialog id, which lets the quick and the full dialog share one set of functions.
TacBaseDlgC::TacBaseDlgC(std::int16_t dialogId, TacApplC* application)
    : CodingDlgC(dialogId, TacApplC::kProgramId, dialogId),
      application_(application),
      pointSearch_(application != nullptr ? &application->getPointSearchRequest() : nullptr),
      dialogId_(dialogId),
      shortcutsActive_(dialogId == kQuickDialogId),
      prototype_(CommandC::User, static_cast<std::uint16_t>(dialogId)),
      pointIdField_(id(kPointId), &pointId_, &prototype_),
      pointIdLabelField_(id(kPointIdLabel), &pointIdLabel_, nullptr),
      hzField_(id(kHz), &value(kHz), nullptr, systemValue::horizontalAngle),
      vField_(id(kV), &value(kV), nullptr, systemValue::verticalAngle),
      slopeLatched_(id(kSlopeLatched), &value(kSlopeLatched), nullptr, kNoValue),
      slopeCurrent_(id(kSlopeCurrent), &value(kSlopeCurrent), nullptr, kNoValue),
      slopeKept_(id(kSlopeKept), &value(kSlopeKept), nullptr, kNoValue),
      horizontalLatched_(id(kHorizontalLatched), &value(kHorizontalLatched), nullptr, kNoValue),
      horizontalKept_(id(kHorizontalKept), &value(kHorizontalKept), nullptr, kNoValue),
      heightLatched_(id(kHeightLatched), &value(kHeightLatched), nullptr, kNoValue),
      heightCurrent_(id(kHeightCurrent), &value(kHeightCurrent), nullptr, kNoValue),
      heightKept_(id(kHeightKept), &value(kHeightKept), nullptr, kNoValue),
      eastCurrent_(id(kEastCurrent), &value(kEastCurrent), nullptr, kNoValue),
      northCurrent_(id(kNorthCurrent), &value(kNorthCurrent), nullptr, kNoValue),
      elevationCurrent_(id(kElevationCurrent), &value(kElevationCurrent), nullptr, kNoValue),
      eastLatched_(id(kEastLatched), &value(kEastLatched), nullptr, kNoValue),
      northLatched_(id(kNorthLatched), &value(kNorthLatched), nullptr, kNoValue),
      elevationLatched_(id(kElevationLatched), &value(kElevationLatched), nullptr, kNoValue),
      eastKept_(id(kEastKept), &value(kEastKept), nullptr, kNoValue),
      northKept_(id(kNorthKept), &value(kNorthKept), nullptr, kNoValue),
      elevationKept_(id(kElevationKept), &value(kElevationKept), nullptr, kNoValue),
      targetHeightField_(id(kTargetHeight), &value(kTargetHeight), &prototype_, kNoValue),
      reflectorField_(id(kReflector), &reflectorText_, nullptr),
      prismField_(id(kPrismConstant), &prismText_, nullptr),
      ppmField_(id(kPpm), &ppmText_, nullptr),
      hzDirectionField_(id(kHzDirection), &hzDirectionText_, nullptr)
{
    // The fields already point into this array, so it must hold kNoValue before anything is drawn.
    for (double& entry : values_) {
        entry = kNoValue;
    }
    pointIdField_.addOptions(1);
    pointIdLabelField_.setAlignment(StringAdgC::kPadRight);
    // Offsets, not full ids; id() turns them into keys and dispatchFunction subtracts the dialog
    // id again. The text number of a key equals its id, so a new key also needs a text under that
    // number.
    static constexpr std::int16_t kKeys[kSoftkeyCount] = {
        kAll, kRec, kRecThousand, kDist, 1, kEdmTarget, kCompensator, kEdmSettings, kHzZero, kOffsetProgram,
        kPointSeries, kQuickCode, kDataManager, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80,
        81, 82, 83, 84, 85};
    SoftkeysAdgC& bar = getSoftkeys();
    for (const std::int16_t offset : kKeys) {
        const std::int16_t key = id(offset);
        if (offset == 1) {
            // The coding key of the base stays bound to its own command.
            if (!bar.hasKey(key)) {
                // Bound to the base class's command instead of prototype_, so that the base
                // recognises it.
                bar.addKey(key, &getSoftkeyCommand());
            }
            continue;
        }
        bar.addKey(key, &prototype_);
        bar.setKeyText(key, static_cast<std::uint16_t>(key));
    }
    // The key is added first and then hidden, so the set of keys is the same on every instrument.
    if (!teskHasProperty(100)) {
        bar.setKeyState(id(kQuickCode), LeafAdgC::kHidden);
    }
    hzDirectionText_ = UIStringC(kTextHzRight);
    if (application_ != nullptr) {
        // Until it is opened, the dialog belongs to the application. Whoever pushes it has to call
        // forgetDialog, and a different dialog kept there is deleted by this call.
        application_->setSavedDialog(this);
    }
    teskSetStatus(status::angleDecimals, 4);
}

TacBaseDlgC::~TacBaseDlgC()
{
    // The timer stops first, so that no tick arrives for a dialog that is being taken apart.
    shortcutTimer_.stop();
    // The widgets go before the fields they show.
    close();
    if (application_ != nullptr) {
        // Without this the application would keep a pointer to a deleted dialog and delete it a
        // second time.
        application_->forgetDialog(this);
    }
}

// An application of another type gives null here, and the dialog then works without shared state.
TacQuickDlgC::TacQuickDlgC(ApplicationC* application)
    : TacBaseDlgC(kQuickDialogId, dynamic_cast<TacApplC*>(application))
{
}

double& TacBaseDlgC::value(FieldT field) { return values_[field]; }

double TacBaseDlgC::getValue(FieldT field) const { return values_[field]; }

// The flag is stored in the application, so it survives a change of dialog. Without an application
// it is false, and distance values stay empty.
bool TacBaseDlgC::isDistanceValid() const { return application_ != nullptr && application_->isDistanceValid(); }

void TacBaseDlgC::setDistanceValid(bool valid)
{
    if (application_ != nullptr) {
        application_->setDistanceValid(valid);
    }
}

bool TacBaseDlgC::refresh()
{
    // The base refresh runs first, and the chain ends at the first widget that is not valid.
    return CodingDlgC::refresh() && pointIdField_.isValid() && hzField_.isValid() && vField_.isValid() &&
           slopeLatched_.isValid() && horizontalLatched_.isValid() && heightLatched_.isValid() &&
           eastLatched_.isValid() && northLatched_.isValid() && targetHeightField_.isValid() &&
           reflectorField_.isValid() && prismField_.isValid() && ppmField_.isValid() &&
           hzDirectionField_.isValid() && getSoftkeys().isValid() && getKind() == kDialogKind;
}

// Runs at every opening, also when the program comes back or the EDM target was switched, so it
// must bear repeated calls. Work meant for the first opening hangs on the clear-code flag.
void TacBaseDlgC::onOpened()
{
    if (application_ != nullptr) {
        application_->forgetDialog(this);
    }
    if (application_ != nullptr && application_->getClearCodeOnEnter()) {
        getCodingState().setFreeCode("", true);
        // The flag starts as true in the application, so the free code is cleared and the quick
        // dialog's start page chosen at the first opening; later openings keep the page.
        application_->setClearCodeOnEnter(false);
        if (isQuick()) {
            showPage(readStatus(status::startType, 0) == 1 ? 1 : 0);
        }
    }
    SoftkeysAdgC& bar = getSoftkeys();
    bar.setKeyText(id(kHzDirectionBoxes),
                   readStatus(status::hzCounterClockwise, 0) == 1 ? kTextHzLeftKey : kTextHzRightKey);
    setVerticalKeyState();
    refreshAll();
    CodingDlgC::onOpened();
    // A key press from before the dialog was covered must not start a program now. A tick that
    // still arrives finds nothing pending and stops the timer.
    pendingShortcut_ = 0;
    presses_[0] = presses_[1] = 0;
    lastSeen_[0] = lastSeen_[1] = 0;
}

void TacBaseDlgC::onClosing()
{
    shortcutTimer_.stop();
    CodingDlgC::onClosing();
}

// Display mode 2 is set and left with the slope key, so the vertical key is inactive in it. In
// modes 0 and 1 it is active, and its text depends on the mode.
void TacBaseDlgC::setVerticalKeyState()
{
    SoftkeysAdgC& bar = getSoftkeys();
    const short mode = readStatus(status::verticalDisplay, 0);
    if (mode == 2) {
        bar.setKeyState(id(kVerticalMode), LeafAdgC::kInactive);
        return;
    }
    bar.setKeyState(id(kVerticalMode), LeafAdgC::kNormal);
    bar.setKeyText(id(kVerticalMode), mode == 1 ? kTextZenith : kTextVertical);
}

// Resets the command first, so that null afterwards reliably means that no field took the event.
void TacBaseDlgC::passDown(EventC* event, CommandC** command)
{
    *command = nullptr;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
}

void TacBaseDlgC::handleEvent(EventC* event, CommandC** command)
{
    switch (event->getType()) {
    case EventC::Key:
        passDown(event, command);
        // Must come between the fields and handleKeys: it turns the fields' no-op for an arrow key
        // back into null, without which handleKeys would not run.
        takeArrowKeyBack(event, command);
        if (*command == nullptr) {
            handleKeys(event, command);
        }
        break;
    case EventC::Measurement: {
        passDown(event, command);
        // Has to be read before the command is replaced by the no-op below, which would make every
        // event look quiet.
        const bool fieldsQuiet = *command == nullptr || (*command)->getType() == CommandC::Nop;
        // Counted before the values are read, so that a change made meanwhile shows at the next event.
        const std::uint64_t poolChanges = teskGetPoolChangeCount();
        // Angle lines come many times a second; the screen is built anew only
        // when a value moved, else each field redraws only its own change.
        bool moved = readCurrent();
        if (moved) {
            Orv12DcC::getInstance()->setRedrawAll();
        }
        // In modes 5 and 9 each measurement event also brings the latched values up to date, so
        // the frame counts as changed.
        if (const short mode = readStatus(status::edmMode, 0); mode == 5 || mode == 9) {
            refreshLatched(false);
            moved = true;
        }
        // The icons and texts read pool values when drawn: with none changed the frame would be the same.
        if (!moved && fieldsQuiet && poolChanges == poolChangesSeen_) {
            static_cast<MeasurementEvtC*>(event)->markShownUnchanged();
        }
        poolChangesSeen_ = poolChanges;
        // A measurement event ends here: whatever command the fields issued is dropped, and
        // handlers above see a no-op.
        replaceCommand(command, new NopCmdC(0));
        break;
    }
    case EventC::Timer:
        passDown(event, command);
        if (TimerEvtC* timer = TimerEvtC::fromEvent(event);
            timer != nullptr && shortcutTimer_.isRunning() && timer->getTimerId() == shortcutTimer_.getId()) {
            // The tick is this dialog's own; a no-op of the fields does not hide it.
            if (*command != nullptr && (*command)->getType() == CommandC::Nop) {
                delete *command;
                *command = nullptr;
            }
            if (*command == nullptr) {
                onShortcutTimer(command);
            }
        }
        break;
    case EventC::PoolData:
        passDown(event, command);
        onPoolData(event, command);
        break;
    default:
        CodingDlgC::handleEvent(event, command);
        return;
    }
    if (*command != nullptr) {
        // A target set earlier stays, as dispatchFunction tells the sender by it.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

// Softkeys and input fields share one User prototype, so their commands arrive here alike and are
// told apart by target in dispatchFunction.
void TacBaseDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        dispatchFunction(command);
        return;
    }
    CodingDlgC::handleCommand(command);
}

void TacBaseDlgC::showPageOrNop(std::int16_t page, CommandC** command)
{
    showPage(page);
    setNop(command);
}

// Tests just the four fields whose editing blocks the page key of the full dialog;
// isAnyFieldEditing adds the other coding fields and the attributes.
bool TacBaseDlgC::isAnyEditCursorShown()
{
    return pointIdField_.isEditing() || targetHeightField_.isEditing() || getCodeEntryField().isEditing() ||
           getCodeField().isEditing();
}

bool TacBaseDlgC::isAnyFieldEditing()
{
    if (isAnyEditCursorShown() || getDescriptionField().isEditing() || getCodeIdField().isEditing() ||
        getSearchPatternField().isEditing()) {
        return true;
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        if (getAttributeValueField(i).isEditing()) {
            return true;
        }
    }
    return false;
}

void TacBaseDlgC::takeArrowKeyBack(EventC* event, CommandC** command)
{
    // The page turns the arrow keys into focus moves; on this dialog the arrow
    // keys that it uses itself are its own while no field is being edited.
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    // A command other than a no-op is a real action of a field and stays. While a field is edited,
    // the arrows keep moving inside it.
    if (key == nullptr || *command == nullptr || (*command)->getType() != CommandC::Nop || isAnyFieldEditing()) {
        return;
    }
    const std::uint32_t code = key->getKeyCode();
    // The full dialog claims the up key alone, the quick dialog all four arrows. Left on the quick
    // dialog comes back as a no-op, is set to null here and then counts as a shortcut press.
    const bool own = code == kPageKey || (isQuick() && (code == kStakeOutKey || code == kShortcut1Key ||
                                                         code == kShortcut2Key));
    if (own) {
        delete *command;
        *command = nullptr;
    }
}

// Called with a null command. Cases that return have dealt with the key; those that break go on to
// the coding keys, as the level and laser keys do even after their action.
void TacBaseDlgC::handleKeys(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        return;
    }
    const bool full = !isQuick();
    switch (key->getKeyCode()) {
    case kLevelKey:
        if (!full) {
            LvlLplumDlgC level;
            level.doModal();
        }
        break;
    case kLaserKey:
        if (!full) {
            teskSetStatus(status::laserPointerOn, readStatus(status::laserPointerOn, 0) == 1 ? 0 : 1);
        }
        break;
    case kPageKey:
        if (full) {
            // An open edit cursor would lose its field with a page change, so the full dialog
            // stays on its page, yet the key is still used up.
            if (!isAnyEditCursorShown()) {
                showPage(2);
            }
        } else {
            showPage(3);
        }
        setNop(command);
        return;
    case kStakeOutKey:
        if (!full) {
            callApplication(command, new StakeOutApplC(true));
            return;
        }
        break;
    case kShortcut1Key:
    case kShortcut2Key:
        // Pressing a shortcut key starts nothing yet; the timer decides later whether it was a tap
        // or a hold.
        if (shortcutsActive_) {
            onShortcutKey(static_cast<std::uint16_t>(key->getKeyCode()));
            setNop(command);
            return;
        }
        break;
    case ui_keys::kDistance:
        measure();
        setNop(command);
        return;
    case ui_keys::kAll:
        measureAndRecord();
        setNop(command);
        return;
    case ui_keys::kFnc:
        pushDialog(command, new FncDlgC(TacApplC::kProgramId, TacApplC::kProgramId));
        return;
    case ui_keys::kEdmTarget:
        switchEdmTarget(TacApplC::kProgramId, true, false);
        refreshAll();
        setNop(command);
        return;
    case ui_keys::kPageToggle:
        if (!full) {
            showPage(1);
        } else if (getPageIndex() == 1 || getPageIndex() == 2) {
            pageToggle_ = !pageToggle_;
            showPage(pageToggle_ ? 2 : 1);
        } else {
            showPage(1);
            pageToggle_ = false;
        }
        setNop(command);
        return;
    case ui_keys::kHome:
        showPageOrNop(full ? 0 : 3, command);
        return;
    case ui_keys::kMenu:
        if (full) {
            teskBeepAlarm();
            setNop(command);
        } else {
            callApplication(command, new MenuApplC());
        }
        return;
    case ui_keys::kEsc: {
        // The code texts are cleared whichever page is open, before it is decided where Esc leads.
        teskSetSysAscii(systemText::userTexts, "");
        teskSetSysAscii(systemText::codeDescription, "");
        getCodingState().setFreeCode("", true);
        updateCodingFields();
        const std::int16_t page = getPageIndex();
        if (page == 5) {
            resultPage_ = false;
            showPageOrNop(0, command);
            return;
        }
        // Outside the result mode, Esc on another page of the full dialog leads to page 0. In
        // result mode, pages 1 to 3 lead back to page 5, and Esc on page 5 ends the mode. On page
        // 0 neither test holds and the key goes on to the coding keys.
        if (full && page != 0 && !resultPage_) {
            showPageOrNop(0, command);
            return;
        }
        if (full && resultPage_ && (page == 1 || page == 2 || page == 3)) {
            showPageOrNop(5, command);
            return;
        }
        break;
    }
    default:
        break;
    }
    handleCodingKeys(event, command);
}

// The target of the command tells the sender: the softkey bar, the point id field or the target
// height field. Anything else, and softkeys without a case here, goes to checkAttributeValue.
// Cases should leave a no-op or a real command, so that the User command is not handled again.
void TacBaseDlgC::dispatchFunction(CommandC** command)
{
    CommandC* issued = *command;
    EventHandlerC* target = issued->getTarget();
    if (target == &getSoftkeys()) {
        // The reverse of id(): key 2710 of a dialog with id 2700 gives function 10.
        const int function = getSoftkeys().getPressedKey() - dialogId_;
        switch (function) {
        case kAll:
            // With this setting the key measures without recording, and page 4 opens just for a
            // valid distance.
            if (readStatus(status::allAsDistance, 0) == 1) {
                measure();
                if (isDistanceValid()) {
                    showPage(4);
                }
            } else {
                measureAndRecord();
            }
            setNop(command);
            return;
        case kRec:
            record(1);
            setNop(command);
            return;
        case kRecThousand:
            // One press records the same point id a thousand times; the id moves on once, after
            // the last recording.
            record(1000);
            setNop(command);
            return;
        case kRecPageZero:
            record(1);
            showPageOrNop(0, command);
            return;
        case kDist:
            measure();
            setNop(command);
            return;
        case kDistResultPage:
            measure();
            // Remembered so that Esc on pages 1 to 3 comes back to the result page instead of page
            // 0.
            resultPage_ = true;
            showPageOrNop(5, command);
            return;
        case kEdmTarget:
            switchEdmTarget(100, true, false);
            refreshAll();
            setNop(command);
            return;
        case kCompensator:
            pushDialog(command, new IsdCompensatorC());
            return;
        case kEdmSettings:
            callApplication(command, new EdmSetupApplC());
            return;
        case kHzZero:
            setHzToZero();
            setNop(command);
            return;
        case kOffsetProgram:
            callApplication(command, new ChineseOffsetMeasureApplC());
            return;
        case kPointSeries: {
            const short series = readStatus(status::pointIdSeries, 0) == 0 ? 1 : 0;
            teskSetStatus(status::pointIdSeries, series);
            // The point id on show changes too: the next free one of the chosen series is fetched.
            updatePointIdLabel(true);
            setNop(command);
            return;
        }
        case kDataManager:
            callApplication(command, new DamApplC(7200));
            return;
        case kStationInput:
            pushDialog(command, new StationInputDlgC());
            return;
        case kHzDirectionBoxes:
            toggleHzDirection(true);
            setNop(command);
            return;
        case kSetHz:
            pushDialog(command, new TacSetHzDlgC(value(kHz), application_ == nullptr || application_->isHzRight()));
            return;
        case kLockHz:
            pushDialog(command, new TacLockHzDlgC(value(kHz), application_ == nullptr || application_->isHzRight()));
            return;
        case kHzRepetition: {
            TACTimesMeasMsgDlgC question;
            if (question.doModal() == 1) {
                pushDialog(command, new TacHzTimesMeasDlgC());
            } else {
                setNop(command);
            }
            return;
        }
        case kSlopeMode:
            // Leaving mode 2 leads to mode 0, even if mode 1 was set before it.
            if (readStatus(status::verticalDisplay, 0) != 2) {
                teskSetStatus(status::verticalDisplay, 2);
            } else {
                teskSetStatus(status::verticalDisplay, 0);
            }
            setVerticalKeyState();
            refreshCurrent();
            setNop(command);
            return;
        case kVerticalMode: {
            const short mode = readStatus(status::verticalDisplay, 0);
            // Mode 2 is left alone here, just as setVerticalKeyState makes the key inactive in it.
            if (mode == 0 || mode == 1) {
                teskSetStatus(status::verticalDisplay, mode == 0 ? 1 : 0);
            }
            setVerticalKeyState();
            refreshCurrent();
            setNop(command);
            return;
        }
        case kDistanceUnit: {
            short unit = 0;
            if (field_units::getDistanceUnitSetting(unit) == 0) {
                // Switches between units 0 and 1; another unit is written back unchanged. If the
                // setting cannot be read, nothing is written.
                field_units::setDistanceUnitSetting(unit == 0 ? 1 : unit == 1 ? 0 : unit);
            }
            refreshAll();
            setNop(command);
            return;
        }
        case kStakeOut:
            callApplication(command, new StakeOutApplC(true));
            return;
        case kTargetHeightInput:
            pushDialog(command, new IsdHrInputDlgC());
            return;
        case kInstrumentHeight:
            pushDialog(command, new IsdHiInputDlgC());
            return;
        case kHzDirectionQuiet:
            toggleHzDirection(false);
            setNop(command);
            return;
        case kPointSearch: {
            if (pointSearch_ == nullptr) {
                setNop(command);
                return;
            }
            // The request gets the address of this pointer and may change it. Null afterwards
            // means that there is no search program to call, so the key ends as a no-op.
            ApplCmdC* search = nullptr;
            auto* call = new ApplCmdC(0);
            search = call;
            pointSearch_->start(&search, pointId_, TacApplC::kProgramId, 1, 2, 0, 0);
            if (search == nullptr) {
                setNop(command);
                return;
            }
            // Set here because handleEvent fills in a target just where none is set.
            search->setTarget(this);
            replaceCommand(command, search);
            return;
        }
        case kDropA:
        case kDropB:
            if (!isQuick()) {
                showPage(0);
            }
            setNop(command);
            return;
        case kPage3:
            showPageOrNop(3, command);
            return;
        case kPage1:
            showPageOrNop(1, command);
            return;
        case kPage2:
            showPageOrNop(2, command);
            return;
        case kQuickCode:
            toggleQuickCoding(command);
            return;
        default:
            break;
        }
        checkAttributeValue(command);
        return;
    }
    if (target == &pointIdField_) {
        // The entered id is checked within the series that is active now, and the call may change
        // pointId_.
        checkDoublePointId(pointId_, readStatus(status::pointIdSeries, 0), true, true);
        setNop(command);
        return;
    }
    if (target == &targetHeightField_) {
        // The height goes to the system pool first, because refreshLatched reads the height values
        // back from the measurement data.
        teskSetSysValue(systemValue::targetHeight, value(kTargetHeight), false);
        refreshLatched(false);
        setNop(command);
        return;
    }
    checkAttributeValue(command);
}

// Keeps label and series together. With nextFreeId the id on show is overwritten, so text typed
// into the field does not survive the call.
void TacBaseDlgC::updatePointIdLabel(bool nextFreeId)
{
    const short series = readStatus(status::pointIdSeries, 0);
    pointIdLabel_ = UIStringC(series == 1 ? kTextSecondPointId : kTextPointId);
    if (nextFreeId) {
        getNextFreePointId(pointId_, series == 1 ? 1 : 0, false);
    }
}

// Changes the counting direction in the pool, the application and the display together. withBoxes
// also updates the key text and shows a box; the quiet way redraws at once instead.
void TacBaseDlgC::toggleHzDirection(bool withBoxes)
{
    if (isStatusFixed(status::hzCounterClockwise)) {
        InfoFixDlgC fixed;
        fixed.doModal();
        return;
    }
    // This is the new direction, not the old one: status 1 means counting to the left now, so
    // right becomes true and status 0 is written.
    const bool right = readStatus(status::hzCounterClockwise, 0) == 1;
    teskSetStatus(status::hzCounterClockwise, right ? 0 : 1);
    if (withBoxes) {
        getSoftkeys().setKeyText(id(kHzDirectionBoxes), right ? kTextHzRightKey : kTextHzLeftKey);
        if (right) {
            HzIncrementRightDlgC box;
            box.doModal();
        } else {
            HzIncrementLeftDlgC box;
            box.doModal();
        }
    }
    if (application_ != nullptr) {
        // The dialogs for setting and locking the angle get their direction from this copy.
        application_->setHzRight(right);
    }
    hzDirectionText_ = UIStringC(right ? kTextHzRight : kTextHzLeft);
    refreshCurrent();
    if (!withBoxes) {
        Orv12C::getRoot()->redrawNow();
    }
}

void TacBaseDlgC::measure()
{
    // The flag must be set before refreshLatched, which empties the distance values when it is
    // false.
    setDistanceValid(measureDistance(TacApplC::kProgramId) == 1);
    refreshLatched(false);
    value(kHz) = readValue(systemValue::horizontalAngle, kRelationCurrent);
    value(kV) = readValue(systemValue::verticalAngle, kRelationCurrent);
    // Both must agree: the pool says that a distance exists, the application's flag that it
    // belongs to this program. Angles need neither.
    const bool valid = readStatus(status::distanceValid, 0) == 1 && isDistanceValid();
    value(kSlopeCurrent) = valid ? readValue(systemValue::slopeDistance, kRelationCurrent) : kNoValue;
    value(kHeightCurrent) = valid ? readValue(systemValue::heightDifference, kRelationCurrent) : kNoValue;
    value(kEastCurrent) = valid ? readValue(systemValue::pointEast, kRelationCurrent) : kNoValue;
    value(kNorthCurrent) = valid ? readValue(systemValue::pointNorth, kRelationCurrent) : kNoValue;
    value(kElevationCurrent) = valid ? readValue(systemValue::pointHeight, kRelationCurrent) : kNoValue;
}

// Series 0 goes on counting, while series 1 serves for one recording and then gives way to series
// 0 with its next free id. keptId is the id from before the recording.
void TacBaseDlgC::stepPointIdAfterRecord(bool checkSeries1, const UIStringC& keptId)
{
    if (readStatus(status::pointIdSeries, 0) == 0) {
        // An id of 12 characters still goes through the check; with 13 the box appears and the id
        // from before the recording comes back.
        if (pointId_.getLength() < kMaxRecordedIdLength) {
            checkDoublePointId(pointId_, 0, true, true);
        } else {
            ErrAddPtFailedDlgC box;
            box.doModal();
            pointId_ = keptId;
        }
        return;
    }
    if (checkSeries1) {
        checkDoublePointId(pointId_, 1, true, true);
    }
    teskSetStatus(status::pointIdSeries, 0);
    updatePointIdLabel(true);
}

void TacBaseDlgC::record(int count)
{
    // Copied before the recording, as the calls that follow work on pointId_ itself and may change
    // it.
    const UIStringC kept = pointId_;
    // Out of range, nothing at all happens: no recording, no new id, and the distance stays as it
    // was.
    if (checkCompensatorInRange(1) != 1) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        recordMeasurement(TacApplC::kProgramId, 0, false, pointId_, &getCodingState(), isDistanceValid(), false);
    }
    autoSwitchToPrismMode(100, false);
    // Recording can use up the distance, so its validity is read anew. It must be set before the
    // refreshes below, which show or empty the values by it.
    setDistanceValid(readStatus(status::distanceValid, 0) == 1 && readStatus(status::measurementState, 0) != 0);
    stepPointIdAfterRecord(true, kept);
    refreshLatched(false);
    refreshCurrent();
}

// Records just after a measurement that answered 1. The flag is then passed as true, whereas
// record() passes the validity that it finds.
void TacBaseDlgC::measureAndRecord()
{
    const UIStringC kept = pointId_;
    if (measureDistance(TacApplC::kProgramId) == 1) {
        recordMeasurement(TacApplC::kProgramId, 0, false, pointId_, &getCodingState(), true, false);
        setDistanceValid(true);
    }
    stepPointIdAfterRecord(false, kept);
    autoSwitchToPrismMode(100, false);
    setDistanceValid(readStatus(status::distanceValid, 0) == 1 && readStatus(status::measurementState, 0) != 0);
    refreshLatched(false);
    refreshCurrent();
}

void TacBaseDlgC::setHzToZero()
{
    ConfirmHz0DlgC question;
    if (question.doModal() == 1) {
        {
            BusyStateAdgC busy(kBusyIndicatorId);
            busy.start();
            // The distance is dropped before the circle is turned, since its coordinates belong to
            // the old direction.
            resetDistance();
            if (teskSetSysValue(systemValue::horizontalAngle, 0.0, false) == 0) {
                // The orientation follows just after the angle was accepted, so that the two do
                // not contradict each other.
                teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
                teskSetSysValue(systemValue::orientationAngle, 0.0, false);
            } else {
                teskBeepAlarm();
            }
        }
        // What the notice tells is set is on the flash when it shows.
        InfoHz0DlgC notice;
        showOnceSaved(notice);
    }
    // Runs after a refusal as well. With true the kept values are read again too, instead of being
    // left as they were.
    refreshLatched(true);
}

// With a valid distance, latched and kept values become equal. Otherwise latched and current ones
// are emptied, and keep decides about the kept ones: false leaves them untouched, true reads them
// again. After a slope distance of 25.0, an invalid distance with false empties the latched field
// while the kept one still shows 25.0.
void TacBaseDlgC::refreshLatched(bool keep)
{
    // The values of the last distance measurement, the field that shows each and the field that keeps it.
    struct LatchedT {
        FieldT latched;
        FieldT kept;
        std::uint16_t valueId;
    };
    static constexpr LatchedT kLatchedValues[] = {
        {kSlopeLatched, kSlopeKept, systemValue::slopeDistance},
        {kHorizontalLatched, kHorizontalKept, systemValue::horizontalDistance},
        {kHeightLatched, kHeightKept, systemValue::heightDifference},
        {kEastLatched, kEastKept, systemValue::pointEast},
        {kNorthLatched, kNorthKept, systemValue::pointNorth},
        {kElevationLatched, kElevationKept, systemValue::pointHeight},
    };
    const bool measured = readStatus(status::distanceValid, 0) == 1;
    if (measured && isDistanceValid()) {
        for (const LatchedT& entry : kLatchedValues) {
            value(entry.latched) = readValue(entry.valueId, kRelationLastDistance);
            value(entry.kept) = value(entry.latched);
        }
    } else {
        for (const FieldT field : {kSlopeLatched, kSlopeCurrent, kHorizontalLatched, kHeightLatched, kHeightCurrent,
                                   kEastCurrent, kNorthCurrent, kElevationCurrent, kEastLatched, kNorthLatched,
                                   kElevationLatched}) {
            value(field) = kNoValue;
        }
        if (keep) {
            for (const LatchedT& entry : kLatchedValues) {
                // The pool may still hold a distance that the application's flag no longer
                // accepts; the kept fields show that one.
                value(entry.kept) = measured ? readValue(entry.valueId, kRelationLastDistance) : kNoValue;
            }
        }
    }
    Orv12DcC::getInstance()->setRedrawAll();
}

// Reads the values that follow the telescope and tells whether one moved, which handleEvent uses
// to avoid a full redraw. Distance values become kNoValue without a valid distance, so losing it
// counts as a change as well.
bool TacBaseDlgC::readCurrent()
{
    const bool valid = readStatus(status::distanceValid, 0) == 1 && isDistanceValid();
    const std::pair<FieldT, double> fields[] = {
        {kHz, readValue(systemValue::horizontalAngle, kRelationCurrent)},
        {kV, readValue(systemValue::verticalAngle, kRelationCurrent)},
        {kSlopeCurrent, valid ? readValue(systemValue::slopeDistance, kRelationCurrent) : kNoValue},
        {kHeightCurrent, valid ? readValue(systemValue::heightDifference, kRelationCurrent) : kNoValue},
        {kEastCurrent, valid ? readValue(systemValue::pointEast, kRelationCurrent) : kNoValue},
        {kNorthCurrent, valid ? readValue(systemValue::pointNorth, kRelationCurrent) : kNoValue},
        {kElevationCurrent, valid ? readValue(systemValue::pointHeight, kRelationCurrent) : kNoValue},
    };
    // Comparing bits also makes 0.0 and -0.0 differ, which costs a redraw at most. The new value
    // is stored in every round, even after a change was found.
    bool changed = false;
    for (const auto& [field, read] : fields) {
        // Compared by their bits, so that a value that is no number counts as unchanged too.
        changed = changed || std::bit_cast<std::uint64_t>(value(field)) != std::bit_cast<std::uint64_t>(read);
        value(field) = read;
    }
    return changed;
}

// For callers that changed a unit, mode or direction: the numbers may be the same while their
// display differs, so the redraw does not depend on the result.
void TacBaseDlgC::refreshCurrent()
{
    readCurrent();
    Orv12DcC::getInstance()->setRedrawAll();
}

// Reads everything on show anew. The order matters: the distance flag is corrected first, then the
// angle measured, and then the latched and current values are read.
void TacBaseDlgC::refreshAll()
{
    updatePointIdLabel(true);
    value(kTargetHeight) = readSystemValue(systemValue::targetHeight);
    formatMillimetreValue(readSystemValue(systemValue::prismConstant), prismText_);
    const double atmospheric = readSystemValue(systemValue::atmosphericPpm);
    const double individual = readSystemValue(systemValue::individualPpm);
    // One missing part would make the sum meaningless, so the field is emptied then. With 12.0 and
    // 3.0 the value formatted is 15.0.
    if (atmospheric != kNoValue && individual != kNoValue) {
        formatRoundedValue(atmospheric + individual, ppmText_);
    } else {
        ppmText_ = UIStringC();
    }
    getReflectorTypeText(reflectorText_, -1);
    hzDirectionText_ = UIStringC(readStatus(status::hzCounterClockwise, 0) == 1 ? kTextHzLeft : kTextHzRight);
    // Just clears the flag. A valid distance in the pool does not set it, since it may come from
    // another program.
    if (readStatus(status::distanceValid, 0) == 0) {
        setDistanceValid(false);
    }
    teskMeasAngle();
    refreshLatched(true);
    refreshCurrent();
}

// Follows changes made elsewhere, such as in another dialog. Entries used here end as a no-op,
// except the change of series, which leaves the command null.
void TacBaseDlgC::onPoolData(EventC* event, CommandC** command)
{
    auto* pool = dynamic_cast<PoolDataEvtC*>(event);
    if (pool == nullptr || *command != nullptr) {
        return;
    }
    const std::uint16_t entry = pool->getEntryId();
    if (pool->getPoolId() == SPL_STATUS_POOL) {
        if (entry == status::edmMode) {
            // The mode change is applied first, as the prism constant and reflector text are read
            // right after it.
            applyEdmModeChange(1);
            value(kTargetHeight) = readSystemValue(systemValue::targetHeight);
            formatMillimetreValue(readSystemValue(systemValue::prismConstant), prismText_);
            getReflectorTypeText(reflectorText_, -1);
            setNop(command);
        } else if (entry == status::pointIdSeries) {
            updatePointIdLabel(true);
        }
        return;
    }
    if (pool->getPoolId() != SPL_SYSTEM_POOL) {
        return;
    }
    // Text and value ids of the system pool share this switch, so they must not overlap.
    switch (entry) {
    case systemText::pointId:
        getNextPointIdSetting(pointId_, 0);
        setNop(command);
        break;
    case systemText::secondPointId:
        getNextPointIdSetting(pointId_, 1);
        setNop(command);
        break;
    case systemValue::targetHeight:
        value(kTargetHeight) = readSystemValue(systemValue::targetHeight);
        // The height difference and the point height depend on the target height.
        refreshLatched(false);
        setNop(command);
        break;
    default:
        break;
    }
}

// The first press chooses the key and starts the timer. Until the decision the other key is
// counted in its own slot but does not take over.
void TacBaseDlgC::onShortcutKey(std::uint16_t key)
{
    const int index = key == kShortcut1Key ? 0 : 1;
    if (pendingShortcut_ == 0) {
        pendingShortcut_ = static_cast<std::uint16_t>(index + 1);
        presses_[index] = 0;
        lastSeen_[index] = 0;
        shortcutTimer_.restart(kShortcutPeriodMs);
    }
    ++presses_[index];
}

// Compares the press count with that of the previous tick. A tap gives 1 against 0 at the first
// tick and 1 against 1 at the second, which starts the program. A held key keeps adding presses,
// and once the count exceeds kHeldTicks the assignment dialog opens instead.
void TacBaseDlgC::onShortcutTimer(CommandC** command)
{
    if (pendingShortcut_ == 0) {
        shortcutTimer_.stop();
        return;
    }
    const int index = pendingShortcut_ - 1;
    const int key = index == 0 ? static_cast<int>(kShortcut1Key) : static_cast<int>(kShortcut2Key);
    if (presses_[index] == lastSeen_[index]) {
        // State and timer are reset before the launch, so that a further tick cannot start the
        // program twice.
        pendingShortcut_ = 0;
        presses_[0] = presses_[1] = lastSeen_[0] = lastSeen_[1] = 0;
        shortcutTimer_.stop();
        launchShortcutProgram(key, command);
        return;
    }
    lastSeen_[index] = presses_[index];
    if (lastSeen_[index] > kHeldTicks) {
        pendingShortcut_ = 0;
        presses_[0] = presses_[1] = lastSeen_[0] = lastSeen_[1] = 0;
        shortcutTimer_.stop();
        // A held key assigns the key's program instead of starting it.
        auto* assign = new ShortcutDlgC(index + 1);
        assign->setOpenedByHeldKey(true);
        pushDialog(command, assign);
    }
}

// The leading colons select the free function of the same name; without them the method would call
// itself without end.
void TacBaseDlgC::launchShortcutProgram(int shortcutKey, CommandC** command)
{
    ::launchShortcutProgram(shortcutKey, command);
}
