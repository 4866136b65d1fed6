#pragma once
// The base of the traverse dialogs that do not measure: the link to the
// traverse program, through which they reach its data, a flag for the first
// opening, and the way a dialog hands its outcome to the program (a dialog
// command carrying a value).
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"

class TraProgramDataC;
class TraverseApplC;

class CommonBaseDlgC : public UserDialogAdgC {
public:
    explicit CommonBaseDlgC(std::int16_t dialogId);
    ~CommonBaseDlgC() override = default;

    virtual void setApplication(TraverseApplC* application) { application_ = application; }
    virtual TraverseApplC* getApplication() const { return application_; }

    // Key events reach the focused field and the soft keys first; a command that results is the dialog's.
    void handleEvent(EventC* event, CommandC** command) override;

    // The program's data; null before the dialog has its program.
    TraProgramDataC* getProgramData() const;

    // The slot's command becomes the outcome for the program: a UserDlgCmdC with the value, aimed at this dialog.
    void sendValue(CommandC** command, std::uint32_t value);
    // The slot's command becomes a no-op: the key was taken.
    static void consume(CommandC** command);

protected:
    // Clears the flag; true at the first opening.
    bool takeFirstOpen();

private:
    std::uint8_t firstOpen_ = 1;
    TraverseApplC* application_ = nullptr;
};
