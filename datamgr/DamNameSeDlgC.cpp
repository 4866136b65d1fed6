/*
 * Asks for a name pattern and replaces itself with the name list built from it, or pops back to
 * the dialog below. Opening chooses the title from the list kind and resets the pattern. Both ways
 * out work by putting a new command into the caller's command pointer.
 */
#include "datamgr/DamNameSeDlgC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamJobSelDlgC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr short kLastJobKind = 3;
constexpr short kFormatKind = 5;
} // namespace

DamNameSeDlgC::DamNameSeDlgC()
    : UserDialogAdgC(kDialogId, 0), titleField_(kTitleFieldId, &title_, nullptr),
      patternField_(kPatternFieldId, &pattern_, nullptr)
{
    for (std::int16_t key : {kBackKey, kContinueKey}) {
        softkeys_.addKey(key, &prototype_);
    }
    titleField_.setReadOnly(true);
    titleField_.setAlignment(StringAdgC::kPadRight);
}

bool DamNameSeDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && patternField_.isValid() && softkeys_.isValid() &&
           getKind() == kDialogKind;
}

void DamNameSeDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // When the status cannot be read, or holds a kind without a title here such as 4, title_ keeps
    // what it had.
    short kind = -1;
    if (teskGetStatus(status::exportKind, kind) == 0) {
        if (kind >= 0 && kind <= kLastJobKind) {
            title_ = UIStringC(kJobsTitleTextId);
        } else if (kind == kFormatKind) {
            title_ = UIStringC(kFormatsTitleTextId);
        }
    }
    pattern_ = UIStringC("*");
}

void DamNameSeDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        // Also when the pattern's editor has used the key to end an edit.
        if (key.getKeyCode() == ui_keys::kEsc) {
            goBack(command);
        }
    });
}

void DamNameSeDlgC::handleCommand(CommandC** command)
{
    // Null is tested first because the other tests dereference the command; whatever does not come
    // from this softkey bar goes to the base class.
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: goBack(command); break;
    case kContinueKey: {
        // One element more than the text's capacity and zeroed, so the copy ends in a terminator
        // even at full length.
        wchar_t pattern[UIStringC::kCapacity + 1] = {};
        for (std::uint32_t i = 0; i < pattern_.getLength(); ++i) {
            pattern[i] = static_cast<wchar_t>(pattern_.getText()[i]);
        }
        dam::replaceTopDialog(command, new DamJobSelDlgC(pattern));
        break;
    }
    default: break;
    }
}

void DamNameSeDlgC::goBack(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    // The old command is deleted before its pointer is overwritten, so callers must not use it
    // afterwards. Deleting null is harmless.
    delete *command;
    *command = pop;
}
