#include "system/ProgramLauncher.h"

#include "programs/cogo/COGOApplC.h"
#include "programs/cogo/ConstructionApplC.h"
#include "programs/measure/AreaC.h"
#include "programs/measure/MlnApplC.h"
#include "programs/measure/RehApplC.h"
#include "programs/road/J9RoadApplC.h"
#include "programs/road/RoadApplC.h"
#include "programs/setup/FreeStationApplC.h"
#include "programs/stakeout/RefLineApplC.h"
#include "programs/stakeout/StakeOutApplC.h"
#include "programs/traverse/SoaApplC.h"
#include "programs/traverse/TraverseApplC.h"
#include "programs/traverse/TrvApplC.h"
#include "services/StatusIds.h"
#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/TacApplC.h"

namespace {

constexpr int kShortcutKey1 = ui_keys::kLeft;

// The full-screen basic survey program, as the menu and the launcher start it.
constexpr std::int16_t kTacFullDialogId = 2600;

// The traverse program's launch mode: it starts at its begin panel. The word
// outlives every traverse program that refers to it.
std::int32_t traverseLaunchMode = TraverseApplC::kFromBeginPanel;

// The program's new application; null for a number without one.
ApplicationC* buildProgram(std::int32_t programNumber)
{
    switch (programNumber) {
    case 1: return new TacApplC(kTacFullDialogId, true);
    case 2: return new StakeOutApplC(false);
    case 3: return new FreeStationApplC();
    case 4: return new RefLineApplC(0);
    case 5: return new RefLineApplC(1);
    case 6: return new MlnApplC();
    case 7: return new AreaC();
    case 8: return new RehApplC();
    case 9: return new ConstructionApplC();
    case 10: return new COGOApplC();
    case 11: return new RoadApplC();
    case 12: return new TraverseApplC(traverseLaunchMode);
    case 21: return new J9RoadApplC();
    case 22: return new TrvApplC();
    case 23: return new SoaApplC();
    default: return nullptr;
    }
}

} // namespace

bool hasProgramApplication(std::int32_t programNumber)
{
    return (programNumber >= 1 && programNumber <= 12) || (programNumber >= 21 && programNumber <= 23);
}

CommandC* createProgramCommand(std::int32_t programNumber)
{
    ApplicationC* program = buildProgram(programNumber);
    if (program == nullptr) {
        teskBeepAlarm();
        return new NopCmdC(0);
    }
    auto* call = new ApplCmdC(0);
    call->setRequest(program, ApplCmdC::Call);
    return call;
}

void launchShortcutProgram(int shortcutKey, CommandC** command)
{
    short program = 1;
    teskGetStatus(shortcutKey == kShortcutKey1 ? status::userKeyFunction : status::fncKeyFunction, program);
    if (hasProgramApplication(program)) {
        // The slot owns what is in it; replacing it without a delete would leak it.
        delete *command;
        *command = createProgramCommand(program);
        return;
    }
    teskBeepAlarm();
    if (*command == nullptr) {
        *command = new NopCmdC(0);
    }
}
