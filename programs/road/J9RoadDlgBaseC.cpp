/*
 * Gives the road dialogs their common behaviour: pages, softkeys, selectable lines and the step
 * report to the program. Softkeys and confirmed lines are both reduced to a key number for
 * onSoftKey, and ESC becomes a back report, so a derived dialog mainly answers keys and calls
 * report. The angle guard at the end changes the displayed angle decimals for as long as it lives.
 */
#include "programs/road/J9RoadDlgBaseC.h"

#include "appsvc/RememberedValues.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadDialogSupport.h"
#include "shell/EventC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

J9RoadDlgBaseC::J9RoadDlgBaseC(std::int16_t dialogId, std::int16_t barId, J9RoadApplC& program) :
    UserDialogAdgC(dialogId, 0), program_(program), data_(program.getData()), softkeys_(barId)
{
}

int J9RoadDlgBaseC::open()
{
    const int built = UserDialogAdgC::open();
    // A page can be shown only after the controls are built. page_ keeps the last page turned to,
    // so opening the same object again returns to it.
    if (built == 1) {
        showPage(page_);
    }
    return built;
}

void J9RoadDlgBaseC::turnTo(std::int16_t page)
{
    page_ = page;
    showPage(page);
}

void J9RoadDlgBaseC::addKeys(std::initializer_list<std::int16_t> keys)
{
    for (const std::int16_t key : keys) {
        softkeys_.addKey(key, &confirm_);
    }
}

void J9RoadDlgBaseC::addLines(std::int16_t firstLine, std::int16_t firstKey, int count)
{
    for (int i = 0; i < count; ++i) {
        lines_.push_back(LineT{std::make_unique<AutoNumTextAdgC>(static_cast<std::int16_t>(firstLine + i), &confirm_),
                               static_cast<std::int16_t>(firstKey + i)});
    }
}

void J9RoadDlgBaseC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) { onKey(key.getKeyCode(), command); });
}

bool J9RoadDlgBaseC::onKey(std::uint32_t keyCode, CommandC** command)
{
    // ESC means back only when nothing else has produced a command for it. The result tells the
    // caller whether the key was used.
    if (keyCode != ui_keys::kEsc || *command != nullptr) {
        return false;
    }
    report(command, J9RoadApplC::kBack);
    return true;
}

void J9RoadDlgBaseC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    std::int16_t key = 0;
    if ((*command)->getTarget() == &softkeys_) {
        key = softkeys_.getPressedKey();
    }
    // A confirmed line takes on the number of its paired key, so onSoftKey need not know whether a
    // line or a softkey was used. Zero means neither was the source.
    for (const LineT& line : lines_) {
        if ((*command)->getTarget() == line.line.get()) {
            key = line.key;
        }
    }
    if (key != 0) {
        onSoftKey(key, command);
    }
    // A key the dialog left alone, or a confirmed field, goes no further.
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        // A step report made in onSoftKey is no longer a User command, so it escapes this and
        // reaches the program.
        consumeKey(command);
    }
}

void J9RoadDlgBaseC::report(CommandC** command, std::uint32_t code)
{
    auto* step = new UserDlgCmdC(static_cast<std::uint16_t>(getId()), code);
    step->setTarget(this);
    // The old command is deleted here, so pointers to it are invalid after a report. The new one
    // passes to the caller through the same pointer.
    delete *command;
    *command = step;
}

namespace {
constexpr short kMil = 3;
} // namespace

AngleResolutionGuardC::AngleResolutionGuardC()
{
    // A status of 0 means the read succeeded; only then is there a value to remember and later
    // restore.
    read_ = teskGetStatus(status::angleDecimals, saved_) == 0;
    if (read_) {
        rememberStatusValue(status::angleDecimals, saved_);
    }
    short unit = 0;
    teskGetStatus(status::angleUnit, unit);
    // Angles in mil get 4 decimals, those in other units 5.
    teskSetStatus(status::angleDecimals, unit == kMil ? 4 : 5);
}

AngleResolutionGuardC::~AngleResolutionGuardC()
{
    // The old setting comes back when the guard leaves its scope, by whatever path. If it could
    // not be read, nothing is written back.
    if (read_) {
        teskSetStatus(status::angleDecimals, saved_);
        forgetStatusValue(status::angleDecimals);
    }
}
