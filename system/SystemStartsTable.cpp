// The starts that the functions below the system ask it for: the programs of
// the quick functions, the coding program, the deletion of the last record, the
// main menu in its settings mode, the way back to the basic survey screen, the
// PIN dialog and the begin panel's tolerance steps; and what the survey
// services use of the layers above them.
#include "system/SystemStartsTable.h"

#include <cstdint>
#include <string>

#include "appsvc/CodelistIterator.h"
#include "appsvc/CodingStateC.h"
#include "appsvc/SurveyHandIns.h"
#include "formats/CodelistTable.h"
#include "formats/vsf/VsfLineTemplates.h"
#include "instrument/FncMessageBoxes.h"
#include "instrument/LvlLplumDlgC.h"
#include "instrument/SystemStarts.h"
#include "jobdb/FSCodelistIteratorC.h"
#include "jobdb/ProgramIds.h"
#include "programs/measure/CheckTieApplC.h"
#include "programs/measure/ChineseOffsetMeasureApplC.h"
#include "programs/measure/DeleteLastRecord.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/measure/O3dApplC.h"
#include "programs/setup/FreeStationApplC.h"
#include "programs/setup/HgtApplC.h"
#include "shell/CommandC.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"
#include "system/FstSetToleranceDlgC.h"
#include "system/MenuApplC.h"
#include "system/MnuM1DlgC.h"
#include "system/PinDlgC.h"
#include "system/TolUGApplC.h"
#include "transfer/CodingApplC.h"

namespace {

// The main-menu page of this instrument itself, recognised by its type: the
// variant with the firmware entry only on an instrument with property 5.
bool isMainMenuPage(const DialogAdgC* dialog)
{
    if (teskHasProperty(5)) {
        return dynamic_cast<const MnuM1DlgC*>(dialog) != nullptr && dynamic_cast<const MnuM1ProDlgC*>(dialog) == nullptr;
    }
    return dynamic_cast<const MnuM1ProDlgC*>(dialog) != nullptr;
}

void mainMenuProgram(CommandC** command)
{
    auto* call = new ApplCmdC(0);
    call->setRequest(new MenuApplC(1), ApplCmdC::Call);
    replaceCommand(command, call);
}

void exitToMainMenu(CommandC** command)
{
    Orv12C* root = Orv12C::getRoot();
    ApplicationC* top = root != nullptr ? root->topApplication() : nullptr;
    if (dynamic_cast<MenuApplC*>(top) != nullptr && isMainMenuPage(top->topDialog())) {
        teskBeepAlarm();
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    FncExitToMainMenuConfirmationDlgC box;
    if (box.doModal() != 1) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    auto* back = new ApplCmdC(0);
    back->setRequest(nullptr, ApplCmdC::ReturnToBottom);
    replaceCommand(command, back);
}

ApplicationC* coding(int programNumber)
{
    CodingStateC* coding = CodingStateC::getInstance();
    FSCodelistIteratorC* codelist = getCodelistIterator();
    const FSRecordKeyT remembered = codelist != nullptr ? codelist->getKey() : FSRecordKeyT{};
    if (coding != nullptr) {
        coding->searchCodelist("");
        if (remembered.word >= 0 && remembered.type > 0) {
            coding->gotoCodelistKey(remembered);
        }
        coding->setProgramId(static_cast<std::uint8_t>(programNumber));
        const bool fromMeasuringDialog = programNumber == program_id::kTraverseFncPoint ||
                                         programNumber == program_id::kTraverse ||
                                         programNumber == program_id::kBasicSurvey;
        coding->setApplicationFlag(fromMeasuringDialog ? 1 : 0);
    }
    return new CodingApplC(1);
}

// A settings page of the main menu goes back to the menu's first page, with
// the programs and settings menus closed.
DialogAdgC* mainMenuPage(ApplicationC* application)
{
    auto* menu = dynamic_cast<MenuApplC*>(application);
    if (menu != nullptr) {
        menu->setProgramsMenuOpen(false);
        menu->setSettingsMenuOpen(false);
    }
    return MnuM1DlgC::createForInstrument(menu);
}

constexpr SystemStartsT kStarts{
    [](int stopEdmOnExit) -> ApplicationC* { return new HgtApplC(stopEdmOnExit, 1); },
    [](int programNumber) -> ApplicationC* { return new O3dApplC(programNumber); },
    []() -> ApplicationC* { return new HiddenPointApplC(); },
    [](int programNumber) -> ApplicationC* { return new CheckTieApplC(programNumber); },
    []() -> ApplicationC* { return new ChineseOffsetMeasureApplC(); },
    &coding,
    &deleteLastRecord,
    &mainMenuProgram,
    &exitToMainMenu,
    []() -> DialogAdgC* { return new PinDlgC(1); },
    &mainMenuPage,
    // The running free-station program's model goes with its tolerances.
    []() -> DialogAdgC* { return new FstSetToleranceDlgC(topFreeStationModel()); },
    [](int programNumber) -> ApplicationC* {
        return new TolUGApplC(static_cast<std::uint8_t>(programNumber), nullptr);
    },
};

short directOutputLine(std::int32_t recordCode, std::string& line)
{
    char buffer[kVsfLineBytes] = {};
    const short result = buildDefinedFormatLine(buffer, recordCode, kDirectOutput);
    line = buffer;
    return result;
}

constexpr SurveyHandInsT kSurveyHandIns{
    [](int mode) -> ApplicationC* { return new CodingApplC(mode); },
    []() {
        LvlLplumDlgC level;
        level.doModal();
    },
    &directOutputLine,
    [](int count) { return deleteCodeRecords(count, false); },
};

} // namespace

void installSystemStarts()
{
    setSystemStarts(&kStarts);
    setSurveyHandIns(&kSurveyHandIns);
}
