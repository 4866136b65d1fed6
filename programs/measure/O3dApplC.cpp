/*
 * Starts the 3D offset with either the entry dialog or the not-active box, depending on the
 * calling program, and removes the dialog again on stop. While it runs, handleCommand watches the
 * dialog commands: the end of the box becomes a return from the program, and other dialog commands
 * are tied to this application.
 */
#include "programs/measure/O3dApplC.h"

#include "instrument/FncMessageBoxes.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/MeasureDialogSupport.h"
#include "programs/measure/O3dEntryDlgC.h"

namespace {
// The programs whose measurements the 3D offset applies to; every other caller gets the not-active notice.
constexpr std::uint8_t kProgramsOffering3DOffset[] = {
    program_id::kNone,      program_id::kBasicSurvey,  program_id::kStakeOut,     program_id::kReferenceLine,
    program_id::kArea,      program_id::kRemoteHeight, program_id::kConstruction, program_id::kRoad,
    program_id::kTraverse,  program_id::kFormerProgram, program_id::kOffsetMeasurement};
} // namespace

bool O3dApplC::isPermittedCaller(int programNumber)
{
    return program_id::isAmong(programNumber, kProgramsOffering3DOffset);
}

bool O3dApplC::start()
{
    DialogAdgC* first = nullptr;
    if (isPermittedCaller(programNumber_)) {
        first = new O3dEntryDlgC(this);
    } else {
        first = new O3dNotActiveDlgC();
    }
    if (!pushDialog(first)) {
        // A dialog that could not be pushed still belongs to this method and would otherwise leak.
        delete first;
    }
    if (topDialog() == nullptr) {
        return false;
    }
    if (UserApplicationC::start() && topDialog() != nullptr) {
        return true;
    }
    // Reached when the base start fails or leaves no dialog; popping here keeps a failed start
    // from leaving its dialog behind.
    delete popDialog();
    return false;
}

bool O3dApplC::stop()
{
    // The base class stops while the dialog still exists; its result is kept across the deletion.
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

void O3dApplC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::Dlg) {
        UserApplicationC::handleCommand(command);
        return;
    }
    auto* change = static_cast<DlgCmdC*>(*command);
    const AdgetC* target = AdgetC::castFromHandler(change->getTarget());
    // Only the box is matched by id, so a Pop of the entry dialog does not end the program here.
    if (change->getOperation() == DlgCmdC::Pop && target != nullptr && target->getId() == O3dNotActiveDlgC::kDialogId) {
        // The box was the program's only dialog: its end ends the program.
        replaceCommand(command, newReturnCommand());
        return;
    }
    // An application that is already set is respected; only an empty one is filled in.
    if (change->getApplication() == nullptr) {
        change->setApplication(this);
    }
}
