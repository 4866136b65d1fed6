/*
 * Runs the compensator page, its confirming notice and the two height pages, which all work by
 * commands passed back through a command pointer. A softkey press reaches handleCommand as a User
 * command whose target is the page's softkey bar; the page then asks the bar which key it was,
 * writes the status word or system value and answers with a command that pops the page. ESC takes
 * the other path, through handleEvent. A height page edits its own copy of the height, so the
 * system value changes only on the store key.
 */
#include "instrument/IsdCompensatorC.h"

#include "appsvc/Recording.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "instrument/SureToTermDataLostDlgC.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

// One softkey of the page with the two status values it writes and the text id of the notice shown
// afterwards.
struct CompensatorChoiceT {
    std::int16_t key;
    short secondAxis;
    short on;
    std::int16_t noticeText;
};

// Off writes 0 to both words, so a second-axis correction left over from an earlier choice is
// cleared with it.
constexpr CompensatorChoiceT kChoices[] = {
    {IsdCompensatorC::kOneAxisKey, 0, 1, 277},
    {IsdCompensatorC::kTwoAxesKey, 1, 1, 276},
    {IsdCompensatorC::kOffKey, 0, 0, 278},
};

// Field, bar, store key and leave key follow the dialog id.
constexpr std::int16_t kFieldOffset = 1;
constexpr std::int16_t kBarOffset = 2;
constexpr std::int16_t kStoreOffset = 3;
constexpr std::int16_t kLeaveOffset = 4;

// Takes the second output of the read and drops the display value, which the call needs an
// argument for. The zero start gives the page a defined height even if the read writes nothing.
double readHeight(unsigned short valueId)
{
    double display = 0.0;
    double height = 0.0;
    readMeasurementValue(valueId, kRelationCurrent, display, height);
    return height;
}

} // namespace

// ---- Compensator ----

std::int16_t IsdCompensatorC::currentLine()
{
    // The compensator word is looked at first: while it is 0 the line is kOffId, even if the
    // second correction still reads 1.
    if (readStatus(status::compensatorOn, 0) == 0) {
        return kOffId;
    }
    return readStatus(status::secondCorrection, 0) == 0 ? kOneAxisId : kTwoAxesId;
}

IsdCompensatorC::IsdCompensatorC() : UserDialogAdgC(kDialogId, 0)
{
    resetDistance();
    const std::int16_t current = currentLine();
    const std::int16_t ids[] = {kOneAxisId, kTwoAxesId, kOffId};
    // The order of ids must match lines_, whose elements 0, 1 and 2 are bound to the one-axis,
    // two-axes and off widgets. The marks are set just once, which is enough because a choice
    // closes the page.
    for (int n = 0; n < 3; ++n) {
        lines_[n] = UIStringC(ids[n] == current ? kChosenText : kNotChosenText);
    }
    for (std::int16_t key : {kOneAxisKey, kTwoAxesKey, kOffKey, kLeaveKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

IsdCompensatorC::~IsdCompensatorC() { close(); }

bool IsdCompensatorC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void IsdCompensatorC::popSelf(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void IsdCompensatorC::handleEvent(EventC* event, CommandC** command)
{
    // ESC pops the page only while no command exists yet, so a command already made for the key is
    // kept.
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            popSelf(command);
        }
    });
}

void IsdCompensatorC::handleCommand(CommandC** command)
{
    // Whatever was not issued by this page's softkey bar belongs to the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User ||
        AdgetC::castFromHandler((*command)->getTarget()) != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    for (const CompensatorChoiceT& choice : kChoices) {
        if (choice.key == key) {
            // For key 2006 this writes 1 and 1, shows text 276 and then pops the page. The axis
            // word goes first, so it is already right when the compensator word is written.
            teskSetStatus(status::secondCorrection, choice.secondAxis);
            teskSetStatus(status::compensatorOn, choice.on);
            IsdCompMsgDlgC notice(choice.noticeText);
            notice.doModal();
            popSelf(command);
            return;
        }
    }
    if (key == kLeaveKey) {
        popSelf(command);
        return;
    }
    // A softkey without a meaning here is consumed: the page stays open and no setting is written.
    replaceCommand(command, new NopCmdC(0));
}

IsdCompMsgDlgC::IsdCompMsgDlgC(std::int16_t textId)
    : SystemMsgBoxC(kDialogId, static_cast<std::int16_t>(kNoKey), kNoKey, kNoKey, BeepT::None, 800)
{
    // field_ was bound to the address of fieldText_, so the text can still be set here in the
    // body.
    fieldText_ = UIStringC(textId);
    field_.setAlignment(StringAdgC::kCentred);
}

// ---- Heights ----

IsdHeightDlgC::IsdHeightDlgC(std::int16_t dialogId, unsigned short valueId)
    : UserDialogAdgC(dialogId, 0), valueId_(valueId), height_(readHeight(valueId)),
      // ENTER without an entry keeps the height read.
      field_(static_cast<std::int16_t>(dialogId + kFieldOffset), &height_, &prototype_, height_),
      softkeys_(static_cast<std::int16_t>(dialogId + kBarOffset))
{
    // Both keys share one prototype command, so handleCommand tells them apart by the id of the
    // pressed key.
    softkeys_.addKey(static_cast<std::int16_t>(dialogId + kStoreOffset), &prototype_);
    softkeys_.addKey(static_cast<std::int16_t>(dialogId + kLeaveOffset), &prototype_);
}

IsdHeightDlgC::~IsdHeightDlgC() { close(); }

bool IsdHeightDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void IsdHeightDlgC::popSelf(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    pop->setTarget(this);
    replaceCommand(command, pop);
}

void IsdHeightDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (key.getKeyCode() != ui_keys::kEsc || *command != nullptr) {
            return;
        }
        // Only answer 1 leaves the page. Any other answer puts a no-op in the command, which marks
        // ESC as dealt with and keeps the typed height on screen.
        SureToTermDataLostDlgC box;
        if (box.doModal() == 1) {
            popSelf(command);
        } else {
            *command = new NopCmdC(0);
            (*command)->setTarget(this);
        }
    });
}

void IsdHeightDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User ||
        AdgetC::castFromHandler((*command)->getTarget()) != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t key = softkeys_.getPressedKey();
    // Key ids are worked out from the page's own id, so one handler serves both pages: 2060 + 3 is
    // 2063, 2070 + 3 is 2073.
    if (key == getId() + kStoreOffset) {
        // A refused write keeps the page open with the typed height.
        if (teskSetSysValue(valueId_, height_, false) != 0) {
            teskBeepAlarm();
            replaceCommand(command, new NopCmdC(0));
            return;
        }
        popSelf(command);
        return;
    }
    // Leaves without the question that ESC asks; the typed height goes with the page and the
    // system value stays as it was.
    if (key == getId() + kLeaveOffset) {
        popSelf(command);
        return;
    }
    replaceCommand(command, new NopCmdC(0));
}

IsdHrInputDlgC::IsdHrInputDlgC() : IsdHeightDlgC(kDialogId, systemValue::targetHeight) {}

IsdHiInputDlgC::IsdHiInputDlgC() : IsdHeightDlgC(kDialogId, systemValue::instrumentHeight) {}
