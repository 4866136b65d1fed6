/*
 * Lets the user type a point-id pattern, stores it in the application object and swaps this dialog
 * for a newly built viewer. The typed text stays in pattern_ until the pattern field's own command
 * or the find key hands it to the application. The all key stores "*" whatever the field holds,
 * and Esc goes back with the stored pattern unchanged.
 */
#include "datamgr/DamFindFixPtIDDlgC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamEvd21DlgC.h"
#include "datamgr/DamFixedPointFields.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
using namespace damfixed;
} // namespace

DamFindFixPtIDDlgC::DamFindFixPtIDDlgC(DamApplC* application, std::int16_t page)
    : UserDialogAdgC(kDialogId, page), jobField_(7181, &jobText_, nullptr),
      patternField_(kPatternFieldId, &pattern_, &prototype_, PointNoAdgC::kLongestId), application_(application)
{
    jobField_.setReadOnly(true);
    for (std::int16_t key : {kAllKey, kFindKey, kLeaveKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

bool DamFindFixPtIDDlgC::isValid()
{
    return UserDialogAdgC::isValid() && jobField_.isValid() && patternField_.isValid() && softkeys_.isValid() &&
           getKind() == kDialogKind;
}

void DamFindFixPtIDDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The texts are fetched once per dialog object, so a later call of onOpened() keeps what the
    // user has typed so far.
    if (opened_ == 0) {
        opened_ = 1;
        pattern_ = UIStringC(application_->getFixedPointPattern());
        jobText_ = application_->getFixedPointDisplayText();
    }
    focusField(&patternField_);
}

void DamFindFixPtIDDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            returnToViewer(command);
        }
    });
}

void DamFindFixPtIDDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // A command from the field itself does the same as the find key: the pattern is stored first,
    // since the viewer is built right after it.
    if ((*command)->getTarget() == &patternField_) {
        takeTypedPattern();
        returnToViewer(command);
        return;
    }
    if ((*command)->getTarget() != &softkeys_) {
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kAllKey:
        application_->setFixedPointPattern("*");
        returnToViewer(command);
        break;
    case kFindKey:
        takeTypedPattern();
        returnToViewer(command);
        break;
    case kLeaveKey: dam::replaceByApplicationRequest(command, kToBottomApplication); break;
    default: break;
    }
}

void DamFindFixPtIDDlgC::takeTypedPattern()
{
    // Zero-filled, so the text is terminated even when the field is empty.
    char pattern[DamApplC::kTextSize] = {};
    pattern_.toAscii(pattern, sizeof pattern);
    application_->setFixedPointPattern(pattern);
}

void DamFindFixPtIDDlgC::returnToViewer(CommandC** command)
{
    dam::replaceTopDialog(command, new DamEvd21DlgC(application_, UIStringC(), kViewerPointPage));
}
