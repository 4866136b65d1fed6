/*
 * Gives two boxes their instrument actions when built and lets the face box end itself on a
 * measurement.
 */
#include "programs/cogo/CnsMessageBoxes.h"

#include "appsvc/Recording.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

CnsBaseLineTooShortDlgC::CnsBaseLineTooShortDlgC() { resetDistance(); }

CnsWrongFaceDlgC::CnsWrongFaceDlgC() { teskMeasAngle(); }

void CnsWrongFaceDlgC::handleEvent(EventC* event, CommandC** command)
{
    if (event != nullptr && event->getType() == EventC::Measurement) {
        *command = nullptr;
        if (readStatus(status::telescopeFace, 0) == 0) {
            setResult(1);
            endModal(command);
        }
        // A measurement stops here even when the face is still wrong and the box stays open.
        return;
    }
    SurveyMsgBoxC::handleEvent(event, command);
}
