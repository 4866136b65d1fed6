/*
 * Turns a soft key, a numbered line or a list choice into one menu action and leaves its outcome
 * as a command for the caller. handleEvent() lets moveAlongLines() look at a key first and routes
 * the rest to the fields and handleKey(). User commands end in runEntry(), which reduces line and
 * bar sources to one key id for runAction(). Unit choices wait in pending members beside the
 * values read at construction, and only applyUnitsAndClose() writes them, whereas changeLevel()
 * writes the level at once. The availability flags are read once in the constructor and serve both
 * onOpened() and runAction().
 */
#include "instrument/FncDlgC.h"

#include "appsvc/EdmTargetSwitch.h"
#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/UserSettings.h"
#include "instrument/EdmSettingsC.h"
#include "instrument/FncMessageBoxes.h"
#include "instrument/SystemMessageBoxes.h"
#include "instrument/UserKeyFunctions.h"
#include "jobdb/ProgramIds.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "ui/adapters/FieldUnits.h"
#include "ui/editors/EditorIC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace {

// Percentage points added or taken by one press of the right or left arrow.
constexpr int kLevelStep = 10;

// The soft keys and the numbered lines; a line's action is that of its key.
enum EntryT : std::int16_t {
    kKeyEdmTarget = 4002,
    kKeyIllumination = 4003,
    kKeyLevelPlummet = 4004,
    kKeyLaserPointer = 4005,
    kKeyHeightTransfer = 4006,
    kKeyOffset3D = 4007,
    kKeyCoding = 4008,
    kKeyStoreUnits = 4009,
    kKeyHiddenPoint = 4012,
    kKeyDeleteLast = 4013,
    kKeyTracking = 4014,
    kKeyCheckTie = 4015,
    kKeyMainMenuProgram = 4016,
    kKeyExitToMainMenu = 4017,
    kKeyPinLock = 4018,
    kKeyOffsetMeasure = 4019,
    kKeyDataConfirm = 4037,
    kKeyCompensator = 4039,
    kKeyEdmSettings = 4040,
    kLineEdmTarget = 4020,
    kLineLaserPointer = 4023,
    kLineStoreUnits = 4027,
    kLineHiddenPoint = 4028,
    kLineTracking = 4030,
    kLineMainMenuProgram = 4032,
    kLinePinLock = 4034,
    kLineDataConfirm = 4036,
    kLineCompensator = 4038,
};

// The position here is also the index into lines_, so findLine() depends on both keeping the same
// order. 4037 is missing because it is a soft key, not a line.
constexpr std::int16_t kLineIds[FncDlgC::kEntryCount] = {4020, 4021, 4022, 4023, 4024, 4025, 4026, 4027, 4028,
                                                        4029, 4030, 4031, 4032, 4033, 4034, 4035, 4036, 4038};
// 4010 and 4011 are left out because they are the ids of the two unit lists.
constexpr std::int16_t kKeyOrder[] = {4002, 4003, 4004, 4005, 4006, 4007, 4008, 4009, 4012, 4013,
                                      4014, 4015, 4016, 4017, 4018, 4019, 4037, 4039, 4040};

// Items of the unit lists: text ids and the status codes they stand for.
constexpr std::int16_t kAngleTexts[] = {156, 157, 158, 159};
// The position of a text is the item index that refreshFields() selects; takeDistanceUnit() maps
// the text id back to a code.
constexpr std::int16_t kDistanceTexts[] = {160, 161, 162, 163};

constexpr std::uint32_t kStateNormal = 0;
constexpr std::uint32_t kStateInactive = 1;
constexpr std::uint32_t kStateHidden = 2;

// The soft key with the same effect as a numbered line; 0 for another id.
std::int16_t keyOfLine(std::int16_t line)
{
    if (line >= 4020 && line <= 4027) {
        return static_cast<std::int16_t>(line - 18);
    }
    if (line >= 4028 && line <= 4035) {
        return static_cast<std::int16_t>(line - 16);
    }
    if (line == kLineDataConfirm) {
        return kKeyDataConfirm;
    }
    if (line == kLineCompensator) {
        return kKeyCompensator;
    }
    return 0;
}

// Gives 0 when there is no command or its target has no adapter; runAction() has no case for 0 and
// so does nothing.
std::int16_t sourceId(const CommandC* command)
{
    const AdgetC* adapter = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    return adapter != nullptr ? adapter->getId() : 0;
}

} // namespace

// Both program numbers are kept in eight bits, so they must lie in 0 to 255 to compare equal to
// the program ids later.
FncDlgC::FncDlgC(int programNumber, int callingProgramNumber)
    : UserDialogAdgC(kDialogId, 0), programNumber_(static_cast<std::uint8_t>(programNumber)),
      callingProgramNumber_(static_cast<std::uint8_t>(callingProgramNumber))
{
    // The lines must exist before the first setEntryState() call below: findLine() would return
    // null and only the soft key would take the state.
    for (int i = 0; i < kEntryCount; ++i) {
        lines_[i] = std::make_unique<AutoNumTextAdgC>(kLineIds[i], &prototype_);
    }
    teskMeasDist(0, true);

    short unit = 0;
    field_units::getAngleUnitSetting(unit);
    // Pending and opening values start out equal, so unitsChanged() measures against the units in
    // force when the menu was built.
    pendingAngleUnit_ = openingAngleUnit_ = unit;
    field_units::getDistanceUnitSetting(unit);
    pendingDistanceUnit_ = openingDistanceUnit_ = unit;

    const bool hasProperty200 = teskHasProperty(200);
    lacksProperty200_[0] = lacksProperty200_[1] = hasProperty200 ? 0 : 1;

    for (std::int16_t key : kKeyOrder) {
        softkeys_.addKey(key, &prototype_);
    }
    if (hasProperty200) {
        setEntryState(kKeyMainMenuProgram, kLineMainMenuProgram, kStateHidden);
        setEntryState(kKeyTracking, kLineTracking, kStateHidden);
    }

    // The level line has this single item, whose text showLevel() replaces by index 0.
    levelLine_.addItem(&levelText_, &prototype_);
    for (std::int16_t text : kAngleTexts) {
        angleUnits_.addItemById(text, &prototype_);
    }
    for (std::int16_t text : kDistanceTexts) {
        distanceUnits_.addItemById(text, &prototype_);
    }

    // These flags are not read again while the menu lives, so the greyed entries and the refusals
    // in runAction() rest on the same answers.
    reflectorlessAvailable_ = isReflectorlessEdmAvailable() ? 1 : 0;
    laserPointerAvailable_ = isLaserPointerAvailable() ? 1 : 0;
    restricted_ = readStatus(status::restrictedFunctions, 0) == 1 ? 1 : 0;
    settings_ = UserSettingsC::getInstance();
}

// The widgets go before the fields they are bound to.
FncDlgC::~FncDlgC() { close(); }

// Returns null for an id outside kLineIds, so callers test the result. The line stays owned by
// lines_.
AutoNumTextAdgC* FncDlgC::findLine(std::int16_t id)
{
    for (int i = 0; i < kEntryCount; ++i) {
        if (kLineIds[i] == id) {
            return lines_[i].get();
        }
    }
    return nullptr;
}

// Changes the soft key and its line together, so that one action does not look available in one
// place and blocked in the other.
void FncDlgC::setEntryState(std::int16_t keyId, std::int16_t lineId, std::uint32_t state)
{
    softkeys_.setKeyState(keyId, state);
    if (AutoNumTextAdgC* line = findLine(lineId)) {
        line->setDisplayState(this, state);
    }
}

void FncDlgC::handleEvent(EventC* event, CommandC** command)
{
    // A true result means the key is used up. routeKey() is then skipped, so a command made for
    // the line has to be handled right here.
    if (const KeyEvtC* key = KeyEvtC::fromEvent(event); key != nullptr && moveAlongLines(key->getKeyCode(), command)) {
        if (*command != nullptr) {
            handleCommand(command);
        }
        return;
    }
    routeKey(event, command, [&](KeyEvtC& key) { handleKey(key.getKeyCode(), command); });
}

void FncDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        // A command that the action leaves behind, such as the Pop from closeMenu(), is not passed
        // to the base here; it stays in *command for the caller.
        runEntry(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

bool FncDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void FncDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    refreshFields();
    if (AutoNumTextAdgC* pin = findLine(kLinePinLock)) {
        pin->setDisplayState(this, isPinLockArmed() ? kStateNormal : kStateInactive);
    }
    // Greying alone is not relied on: runAction() tests the same two flags again and refuses the
    // action.
    if (laserPointerAvailable_ == 0 || restricted_ != 0) {
        setEntryState(kKeyLaserPointer, kLineLaserPointer, kStateInactive);
    }
    if (reflectorlessAvailable_ == 0 || restricted_ != 0) {
        setEntryState(kKeyEdmTarget, kLineEdmTarget, kStateInactive);
    }
    // With property 200 the constructor has already hidden this entry, and setting it inactive
    // here would replace the hidden state.
    if (lacksProperty200_[1] != 0 && callingProgramNumber_ == program_id::kHiddenPoint) {
        setEntryState(kKeyTracking, kLineTracking, kStateInactive);
    }
    if (callingProgramNumber_ == program_id::kHiddenPoint) {
        setEntryState(kKeyHiddenPoint, kLineHiddenPoint, kStateInactive);
    }
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void FncDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    // The level step comes before the command check, so the arrows change the level even if a
    // field has already answered the key with a command.
    if (key == ui_keys::kLeft) {
        changeLevel(status::displayContrast, -kLevelStep);
    } else if (key == ui_keys::kRight) {
        changeLevel(status::displayContrast, kLevelStep);
    }
    // A command already made for this key wins; without this return ESC would replace it with one
    // of its own.
    if (*command != nullptr) {
        return;
    }
    switch (key) {
    case ui_keys::kEsc: leaveOnEscape(command); break;
    case 23:
    case 24:
    case 27: refuse(command); break;
    default: break;
    }
}

bool FncDlgC::moveAlongLines(std::uint32_t key, CommandC** command)
{
    DialogWdgC* widget = getDialogWidget();
    PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    LeafWdgC* focused = page != nullptr ? page->getFocusedField() : nullptr;
    // While an editor is open, or when nothing has the focus, ENTER and the arrows belong to the
    // normal key route.
    if (focused == nullptr || getCurrentEditor() != nullptr) {
        return false;
    }
    if (key == ui_keys::kEnter) {
        AdgetC* line = focused->getAdapter();
        // Comparing the pointer found by id with the focused adapter lets only the numbered lines
        // through; on a unit list ENTER goes down the field chain.
        if (line == nullptr || findLine(line->getId()) != line) {
            return false;
        }
        // The target is set on a clone, so the prototype shared by all entries keeps its own.
        // sourceId() later reads the line's id from this target.
        replaceCommand(command, prototype_.clone());
        (*command)->setTarget(line);
        return true;
    }
    if (key != ui_keys::kUp && key != ui_keys::kDown) {
        return false;
    }
    // Within the page the page moves the focus; from its last line down (or its first up) the next
    // (or the previous) page shows with its first (or last) line focused.
    const int direction = key == ui_keys::kDown ? PageWdgC::kForward : PageWdgC::kBackward;
    auto order = static_cast<std::int8_t>(focused->getOrder(LeafWdgC::kArrowOrder));
    // A result of 0 or more means that the page still has a field in this direction, so the key is
    // left to the page.
    if (page->findNextInOrder(direction, LeafWdgC::kArrowOrder, order) >= 0) {
        return false;
    }
    PageWdgC* next = key == ui_keys::kDown ? widget->nextPage() : widget->previousPage();
    // Without a neighbouring page the focus stays where it is, but the key still counts as used
    // because of the no-op command below.
    if (next != nullptr) {
        std::int8_t end = key == ui_keys::kDown ? PageWdgC::kSearchFirst : PageWdgC::kSearchLast;
        if (const int index = next->findNextInOrder(direction, LeafWdgC::kArrowOrder, end); index >= 0) {
            next->setFocus(index);
        }
    }
    replaceCommand(command, new NopCmdC(0));
    return true;
}

// Both callers pass the display contrast status, which is also the one showLevel() reads back;
// another status would be written without being shown.
void FncDlgC::changeLevel(unsigned short statusId, int step)
{
    if (isStatusFixed(statusId)) {
        InfoFixDlgC box;
        box.doModal();
        refreshFields();
        return;
    }
    // The level wraps at both ends instead of stopping: 95 + 10 = 105 becomes 0, and 0 - 10 = -10
    // becomes 100.
    int level = static_cast<std::int16_t>(readStatus(statusId, 0) + step);
    if (level > 100) {
        level = 0;
    } else if (level < 0) {
        level = 100;
    }
    teskSetStatus(statusId, static_cast<short>(level));
    // The level line may have issued no command (it has one item): its text follows at once.
    showLevel();
}

void FncDlgC::showLevel()
{
    // The value is read back from the status, so the text and percentLevel follow what the
    // instrument holds, not what was asked for.
    const short level = readStatus(status::displayContrast, 0);
    levelText_.format("%d%%", level);
    levelLine_.setItemText(0, &levelText_);
    if (settings_ != nullptr) {
        settings_->percentLevel = level;
    }
}

void FncDlgC::refreshFields()
{
    showLevel();
    levelLine_.selectInitial(0);
    // Indexed by unit code, giving the position in kAngleTexts: code 2 selects item 0 (text 156)
    // and code 0 selects item 1 (text 157). It must stay the inverse of the switch in
    // takeAngleUnit().
    static constexpr int kAngleItemOfCode[] = {1, 2, 0, 3};
    // A code outside 0 to 3 would index past the table, so the list then keeps its selection.
    if (pendingAngleUnit_ >= 0 && pendingAngleUnit_ <= 3) {
        angleUnits_.selectInitial(kAngleItemOfCode[pendingAngleUnit_]);
    }
    int distanceItem = 0;
    // Codes and positions differ only for code 7, which is item 3. A code without an item is set
    // to 0, so that the pending value matches the first item shown.
    switch (pendingDistanceUnit_) {
    case 1: distanceItem = 1; break;
    case 2: distanceItem = 2; break;
    case 7: distanceItem = 3; break;
    default: pendingDistanceUnit_ = 0; break;
    }
    distanceUnits_.selectInitial(distanceItem);
}

void FncDlgC::takeAngleUnit()
{
    // A fixed status refuses the choice; refreshFields() then puts the list back on the pending
    // unit, which has not changed.
    if (isStatusFixed(status::angleUnit)) {
        InfoFixDlgC box;
        box.doModal();
        refreshFields();
        return;
    }
    // Only the pending code changes here. Text 157 has no case of its own and takes the default,
    // code 0.
    switch (angleUnits_.getSelectedTextId()) {
    case 156: pendingAngleUnit_ = 2; break;
    case 158: pendingAngleUnit_ = 1; break;
    case 159: pendingAngleUnit_ = 3; break;
    default: pendingAngleUnit_ = 0; break;
    }
    refreshFields();
}

void FncDlgC::takeDistanceUnit()
{
    if (isStatusFixed(status::distanceUnit)) {
        InfoFixDlgC box;
        box.doModal();
        refreshFields();
        return;
    }
    // Unlike the angle switch, an unknown text id leaves the pending unit as it was.
    switch (distanceUnits_.getSelectedTextId()) {
    case 160: pendingDistanceUnit_ = 0; break;
    case 161: pendingDistanceUnit_ = 1; break;
    case 162: pendingDistanceUnit_ = 2; break;
    case 163: pendingDistanceUnit_ = 7; break;
    default: break;
    }
    refreshFields();
}

bool FncDlgC::unitsChanged() const
{
    // Compares values, not actions: choosing another unit and then the opening one again counts as
    // no change.
    return pendingAngleUnit_ != openingAngleUnit_ || pendingDistanceUnit_ != openingDistanceUnit_;
}

void FncDlgC::applyUnitsAndClose(CommandC** command)
{
    // Once ESC has set leaving_, the units are no longer written. If either unit differs, both are
    // written; if neither does, the menu closes without the notice.
    if (leaving_ == 0 && unitsChanged()) {
        field_units::setAngleUnitSetting(static_cast<short>(pendingAngleUnit_));
        field_units::setDistanceUnitSetting(static_cast<short>(pendingDistanceUnit_));
        SaveDataDlgC box;
        showOnceSaved(box);
    }
    closeMenu(command);
}

void FncDlgC::leaveOnEscape(CommandC** command)
{
    if (leaving_ == 0 && unitsChanged()) {
        SureToTermIgnoreChangesDlgC box;
        // Answer 0 keeps the menu open with the pending units intact; the no-op command takes the
        // place of the pop.
        if (box.doModal() == 0) {
            auto* stay = new NopCmdC(0);
            stay->setTarget(this);
            replaceCommand(command, stay);
            return;
        }
    }
    // Set before closing, so that another ESC does not ask again and a late store entry writes
    // nothing.
    leaving_ = 1;
    closeMenu(command);
}

// Only leaves a Pop request in *command; the dialog still exists when this returns, so callers may
// finish their work.
void FncDlgC::closeMenu(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void FncDlgC::refuse(CommandC** command)
{
    teskBeepAlarm();
    // The no-op command leaves the menu open after the beep.
    replaceCommand(command, new NopCmdC(0));
}

void FncDlgC::runEntry(CommandC** command)
{
    std::int16_t id = sourceId(*command);
    if (id == kBarId) {
        id = softkeys_.getPressedKey();
    } else if (const std::int16_t key = keyOfLine(id); key != 0) {
        id = key;
    }
    runAction(id, command);
}

void FncDlgC::runAction(std::int16_t id, CommandC** command)
{
    // program is handed on to most started functions, while caller decides the refusals; mixing
    // them up would block the wrong entries.
    const int program = programNumber_;
    const int caller = callingProgramNumber_;
    switch (id) {
    case kKeyEdmTarget:
        if (reflectorlessAvailable_ == 0 || caller == program_id::kHiddenPoint || restricted_ != 0) {
            refuse(command);
            return;
        }
        switchEdmTarget(program, true, false);
        closeMenu(command);
        return;
    case kKeyIllumination:
        toggleIllumination();
        closeMenu(command);
        return;
    case kKeyLevelPlummet:
        // Result 0 keeps the menu open, 1 closes it, and any other result leaves no command at
        // all.
        switch (runLevelPlummetDialog()) {
        case 0: replaceCommand(command, new NopCmdC(0)); return;
        case 1: closeMenu(command); return;
        default: replaceCommand(command, nullptr); return;
        }
    case kKeyLaserPointer:
        if (laserPointerAvailable_ == 0 || restricted_ != 0) {
            refuse(command);
            return;
        }
        toggleLaserPointer();
        closeMenu(command);
        return;
    case kKeyHeightTransfer:
        if (caller == program_id::kHeightTransfer || caller == program_id::kFreeStation ||
            caller == program_id::kRemoteHeight || caller == program_id::kHiddenPoint) {
            HgtNotActiveDlgC box;
            box.doModal();
            closeMenu(command);
            return;
        }
        fncHeightTransfer(command, program == program_id::kRemoteHeight ? 1 : 0);
        return;
    case kKeyOffset3D:
        if (caller == program_id::kTraverse) {
            O3dNotActiveDlgC box;
            box.doModal();
            closeMenu(command);
            return;
        }
        fncOffset3D(command, program);
        return;
    case kKeyCoding: fncCoding(command, program); return;
    case kKeyStoreUnits: applyUnitsAndClose(command); return;
    case kDistanceUnitListId: takeDistanceUnit(); return;
    case kAngleUnitListId: takeAngleUnit(); return;
    case kKeyHiddenPoint:
        if (caller == program_id::kHiddenPoint) {
            refuse(command);
            return;
        }
        fncHiddenPoint(command, caller);
        // The menu closes only if the function left no command; one that it did leave must not be
        // overwritten by the pop.
        if (*command == nullptr) {
            closeMenu(command);
        }
        return;
    case kKeyDeleteLast:
        fncDeleteLastRecord(caller);
        closeMenu(command);
        return;
    case kKeyTracking:
        if (caller == program_id::kHiddenPoint) {
            refuse(command);
            return;
        }
        toggleTracking(program);
        closeMenu(command);
        return;
    case kKeyCheckTie: fncCheckTie(command, caller); return;
    case kKeyMainMenuProgram: fncMainMenuProgram(command); return;
    case kKeyExitToMainMenu: fncExitToMainMenu(command); return;
    case kKeyPinLock: fncPinLock(command, DlgCmdC::Replace); return;
    case kKeyOffsetMeasure: fncOffsetMeasure(command, program); return;
    case kKeyDataConfirm:
        toggleDataConfirm();
        closeMenu(command);
        return;
    case kKeyCompensator: pushCompensatorDialogCmd(command); return;
    case kKeyEdmSettings: fncEdmSettings(command); return;
    // The arrows change the level, so a command from this line only redraws the fields.
    case kLevelLineId: refreshFields(); return;
    default: return;
    }
}
