#pragma once
// The coding program: called on top of a measuring program, it shows the code
// selection, in which the surveyor picks a code of the code list, edits its
// attribute values and then confirms it, records it as a code record in the
// current job, or adds it to the code list; it then returns to the caller.
#include <cstdint>
#include <memory>

#include "appsvc/CodingDlgC.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/ProgramIds.h"
#include "shell/ApplicationC.h"
#include "shell/CommandC.h"

class CodingStateC;

// The code selection: the code, its eight attributes and the code list.
class CseSelectDlgC : public CodingDlgC {
public:
    static constexpr std::int16_t kDialogId = 9000;
    // Soft keys, by function id.
    static constexpr std::int16_t kConfirmKey = 9029;
    static constexpr std::int16_t kLeaveKey = 9030;
    static constexpr std::int16_t kNextPageKey = 9031;
    static constexpr std::int16_t kTakeEntryKey = 9032;
    static constexpr std::int16_t kRecordKey = 9033;
    static constexpr std::int16_t kPreviousPageKey = 9034;
    static constexpr std::int16_t kAddKey = 9035;
    // What a soft key asks the program to do.
    enum ActionT : std::int32_t {
        kNoAction = 0,
        kConfirm = 1,
        kLeave = 2,
        kCopyToRecord = 3,
        kTakeEntry = 4,
        kRecord = 5,
        kAddToCodelist = 6,
    };
    // From this count on the code list takes no more codes.
    static constexpr int kCodelistCapacity = 200;

    CseSelectDlgC();
    ~CseSelectDlgC() override;

    // Key events take the coding base's way, whose commands come here.
    void handleCommand(CommandC** command) override;
    void onOpened() override;

    // The value fields of fixed attributes are left out of the focus.
    void excludeFixedAttributes();
    // The value field of the first mandatory attribute, or of the first one
    // that is not fixed; null when there is none.
    StringAdgC* findMandatoryField();
    StringAdgC* findEditableField();
    // The mandatory field, else the editable one, gets the focus; fixed ones are left out.
    void focusAttributeToFill();

    std::int32_t getPressedAction() const { return pressedAction_; }
    void clearPressedAction() { pressedAction_ = kNoAction; }

private:
    std::int32_t pressedAction_ = kNoAction;
    DlgCmdC popCommand_;
    FSThematicCodingValueC codingValue_;
};

class CodingApplC : public UserApplicationC {
public:
    // The FNC menu's coding line names the program.
    static constexpr std::int16_t kNameTextId = 4026;
    enum ModeT : int { kSelectMode = 1, kAttributeMode = 2 };
    enum DialogStateT : int { kNotOpened = 0, kOpen = 1, kClosed = 2 };
    // The coding function's id for the usage counters and the program id of code records.
    static constexpr int kUseCountId = 196;
    static constexpr int kProgramId = program_id::kCoding;

    explicit CodingApplC(int mode = kSelectMode);
    ~CodingApplC() override;

    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    void setApplicationFlag(std::uint8_t value);

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;

private:
    void setDialogState(int state);
    // The program ends: the selection closes and the caller comes back.
    void leaveProgram(CommandC** command);
    // Back to the code of the system texts, without the quick-code marks.
    void dropEditedCode();
    void carryOut(std::int32_t action, CommandC** command);
    bool confirmCode();
    // True when the dialog closes.
    bool recordCode();
    void addToCodelist();
    void askForMandatoryAttribute(bool showBox);

    int mode_;
    int dialogState_ = kNotOpened;
    std::uint8_t started_ = 0;
    DialogAdgC* pushed_ = nullptr;
    std::unique_ptr<CseSelectDlgC> dialog_;
    CodingStateC* state_;
    std::int32_t action_ = CseSelectDlgC::kNoAction;
};
