/*
 * Runs two dialogs that give the horizontal circle a new reading. The base class holds the
 * incoming angle twice, as handed in and as shown in the current counting direction, and passes
 * presses on its soft key bar to onSoftkey() of the derived dialog. There the set key calls
 * writeHzReading() and then puts a pop command in the slot, while cancel only pops. One dialog
 * writes what the field shows, the other the angle it was opened with.
 */
#include "programs/setup/TacSetHzDlgC.h"

#include "appsvc/Recording.h"
#include "platform/Angles.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/Orv12DcC.h"

namespace {
constexpr std::int16_t kTextHzRight = 279;
constexpr std::int16_t kTextHzLeft = 280;

} // namespace

void writeHzReading(double h)
{
    resetDistance();
    // A nonzero result ends the function here, so the face status and the orientation angle keep
    // their old values and still match the old circle reading.
    if (teskSetSysValue(systemValue::horizontalAngle, h, false) != 0) {
        return;
    }
    teskSetStatus(status::orientationFace, readStatus(status::lastMeasurementFace, 0));
    teskSetSysValue(systemValue::orientationAngle, h, false);
}

// hz is counted to the right. For a circle counted to the left the field gets the rest of the full
// circle, so 90 degrees shows as 270, while hzToSet_ keeps 90.
TacHzDialogBaseC::TacHzDialogBaseC(std::int16_t dialogId, std::int16_t labelId, std::int16_t angleId,
                                   std::int16_t barId, double hz, bool hzRight)
    : UserDialogAdgC(dialogId, 0),
      hzToSet_(hz),
      hzShown_(hzRight ? hz : angles::kTruncatedTwoPi - hz),
      directionLabel_(hzRight ? kTextHzRight : kTextHzLeft),
      labelField_(labelId, &directionLabel_, nullptr),
      angleField_(angleId, &hzShown_, &prototype_, systemValue::horizontalAngle),
      softkeys_(barId)
{
    labelField_.setReadOnly(true);
}

TacHzDialogBaseC::~TacHzDialogBaseC()
{
    // The widgets go before the fields they show.
    close();
}

bool TacHzDialogBaseC::isValid()
{
    return UserDialogAdgC::isValid() && angleField_.isValid() && softkeys_.isValid() && getKind() == kDialogKind;
}

void TacHzDialogBaseC::replaceByPop(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void TacHzDialogBaseC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        // Esc closes the dialog without writing a reading, and only when no command is waiting in
        // the slot.
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            auto* pop = new DlgCmdC(0);
            pop->setRequest(nullptr, DlgCmdC::Pop);
            *command = pop;
        }
    });
}

void TacHzDialogBaseC::handleCommand(CommandC** command)
{
    // Only user commands aimed at the soft key bar are taken here; the others, including those
    // from the angle field, go to the base dialog.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User &&
        (*command)->getTarget() == &softkeys_) {
        onSoftkey(softkeys_.getPressedKey(), command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

TacSetHzDlgC::TacSetHzDlgC(double hz, bool hzRight)
    : TacHzDialogBaseC(kDialogId, kDirectionLabel, kAngle, kSoftkeys, hz, hzRight)
{
    for (const std::int16_t key : {kZeroKey, kSetKey, kCancelKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

void TacSetHzDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kZeroKey:
        // Changes only the shown value; the instrument gets the zero when the set key is pressed.
        // The redraw is requested because the member is changed behind the field's back.
        hzShown_ = 0.0;
        Orv12DcC::getInstance()->setRedrawAll();
        replaceCommand(command, new NopCmdC(0));
        return;
    case kSetKey: {
        // Turns the shown value back to counting to the right, which writeHzReading() expects: 270
        // degrees shown on a circle counted to the left is written as 90.
        const double h = readStatus(status::hzCounterClockwise, 0) == 0 ? hzShown_ : angles::kTruncatedTwoPi - hzShown_;
        writeHzReading(h);
        // What the notice tells is set is on the flash when it shows.
        TacMsgSetHzDlgC notice;
        showOnceSaved(notice);
        replaceByPop(command);
        return;
    }
    case kCancelKey: replaceByPop(command); return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}

TacLockHzDlgC::TacLockHzDlgC(double hz, bool hzRight)
    : TacHzDialogBaseC(kDialogId, kDirectionLabel, kAngle, kSoftkeys, hz, hzRight)
{
    for (const std::int16_t key : {kSetKey, kCancelKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

void TacLockHzDlgC::onSoftkey(std::int16_t key, CommandC** command)
{
    switch (key) {
    case kSetKey:
        // The reading held when the dialog opened, whatever the field shows now.
        writeHzReading(hzToSet_);
        replaceByPop(command);
        return;
    case kCancelKey: replaceByPop(command); return;
    // Other keys leave the dialog open, and their command becomes a no-op.
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
}
