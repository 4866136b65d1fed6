#pragma once
// What the survey services use of the layers above them: the coding program
// that the coding dialogs call, the electronic level that the compensator box
// opens, the VSF line of a record sent straight to the interface and the
// deletion of code records that an import left pending. The services cannot
// name them, so the system hands its table in when the root is built
// (installSystemStarts, system/SystemStartsTable.h). Without it a call answers
// as its comment says.
#include <cstdint>
#include <string>

class ApplicationC;
class CommandC;

struct SurveyHandInsT {
    // The coding program in the mode (1 code selection, 2 attribute entry),
    // new and owned by the caller.
    ApplicationC* (*codingProgram)(int mode);
    // Runs the electronic level and laser plummet box modally.
    void (*showLevel)();
    // The VSF line of the record code from the words now in the temporary
    // pool, for a record that goes straight to the interface: 0 built, 26 the
    // encoder refused the template, 10 no template.
    short (*directOutputLine)(std::int32_t recordCode, std::string& line);
    // Deletes the unflagged code records after the first count, in one
    // transaction: 0, or 8 when nothing was deleted.
    int (*deleteCodeRecordsAfter)(int count);
};

// The table stays the caller's; null takes it away again.
void setSurveyHandIns(const SurveyHandInsT* handIns);
// Null while none was handed in.
const SurveyHandInsT* surveyHandIns();

// Makes the command call the coding program in the mode; without the hand-ins
// the alarm beep and a NopCmdC instead, and false.
bool callCodingProgram(CommandC** command, int mode);
