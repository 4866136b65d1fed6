/*
 * Handles two dead ends of the point search: an empty database, where the key leaves the search,
 * and a job without points, where it opens the job choice. Both sound the alarm when built, and
 * react only when the shared command comes from their own bar with their own key pressed.
 */
#include "appsvc/pointsearch/PointSearchNotices.h"

#include "appsvc/pointsearch/PtSrchC.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"

PseDataBaseEmtpyDlgC::PseDataBaseEmtpyDlgC(PtSrchC* owner) : PointSearchDlgC(kDialogId, owner)
{
    softkeys_.addKey(kBackKey, sharedCommand());
    teskBeepAlarm();
}

// Closed here because the soft keys are destroyed right after this body.
PseDataBaseEmtpyDlgC::~PseDataBaseEmtpyDlgC() { close(); }

bool PseDataBaseEmtpyDlgC::refreshFields() { return softkeys_.isValid(); }

void PseDataBaseEmtpyDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) == kBarId && softkeys_.getPressedKey() == kBackKey) {
        replaceCommand(command, newReturn());
    }
}

PseNoPntFndDlgC::PseNoPntFndDlgC(PtSrchC* owner) : PointSearchDlgC(kDialogId, owner)
{
    softkeys_.addKey(kJobKey, sharedCommand());
    teskBeepAlarm();
}

PseNoPntFndDlgC::~PseNoPntFndDlgC() { close(); }

bool PseNoPntFndDlgC::refreshFields() { return jobField_.isValid() && softkeys_.isValid(); }

void PseNoPntFndDlgC::onOpened()
{
    // The field was built with the address of this string, so the name is filled in here.
    jobText_ = getOwner()->getJobText();
    jobField_.setAlignment(StringAdgC::kCentred);
}

void PseNoPntFndDlgC::onUserCommand(CommandC** command)
{
    if (targetId(*command) == kBarId && softkeys_.getPressedKey() == kJobKey) {
        replaceCommand(command, newDialogCommand(getOwner()->createDialog(PtSrchC::kJobChoiceDialog), DlgCmdC::Replace));
    }
}
