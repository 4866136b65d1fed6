/*
 * Keeps one borrowed table pointer, which setSurveyHandIns replaces and callCodingProgram checks
 * on each call before using it.
 */
#include "appsvc/SurveyHandIns.h"

#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"

namespace {

const SurveyHandInsT* installed = nullptr;

} // namespace

void setSurveyHandIns(const SurveyHandInsT* handIns) { installed = handIns; }

const SurveyHandInsT* surveyHandIns() { return installed; }

bool callCodingProgram(CommandC** command, int mode)
{
    if (installed == nullptr) {
        teskBeepAlarm();
        // Both paths replace the command, so the result tells which one the caller got.
        replaceCommand(command, new NopCmdC());
        return false;
    }
    auto* call = new ApplCmdC();
    call->setRequest(installed->codingProgram(mode), ApplCmdC::Call);
    replaceCommand(command, call);
    return true;
}
