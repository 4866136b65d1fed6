#pragma once
// The dialog base of every measuring dialog that lets the surveyor set the
// code of the next recorded point without leaving the measurement: the code,
// a wildcard search of the code list, stepping through the list, a
// description, a two-digit code id, quick coding and the call of the coding
// program. What the fields show is a view of the one coding state.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class CodingStateC;
class DateTimeC;
class QuickCodeHelperC;

class LiteCodingDlgC : public UserDialogAdgC {
public:
    // Field ids are the base id plus these offsets.
    enum FieldOffsetT : std::int16_t {
        kCodingKeyOffset = 1,
        kCodeOffset = 2,
        kPlainTextOffset = 3,
        kSearchPatternOffset = 4,
        kCodelistOffset = 5,
        kPositionOffset = 6,
        kCodeEntryOffset = 7,
        kDescriptionOffset = 8,
        kCodeIdOffset = 9,
        kHintOffset = 10,
        kSoftkeysOffset = 11,
    };
    // The hint under the code entry: what typing does next.
    static constexpr std::int16_t kHintCodeTextId = 177;
    static constexpr std::int16_t kHintEntryTextId = 178;
    // A passive dialog that found no code leaves this in its result word.
    static constexpr std::int32_t kResultNoCode = 3;

    // A passive dialog never starts the coding program itself.
    LiteCodingDlgC(std::int16_t dialogId, std::int16_t baseId, bool passive = false);
    // Derived dialogs close their widgets in their own destructors before their fields go.
    ~LiteCodingDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override { return refresh(); }
    // True when the dialog base is in order and the adapter is a dialog.
    virtual bool refresh();
    // Refreshes the fields from the coding state and, with the quick-coding
    // feature, creates the quick-code helper.
    void onOpened() override;
    // Deletes the quick-code helper: a half-typed quick code is lost.
    void onClosing() override;
    virtual void updateCodingFields();

    // The coding part of the key handling, also for derived dialogs' own key handlers.
    void handleCodingKeys(EventC* event, CommandC** command);
    // Acts on the dialog's own commands (id = dialog id) by their target.
    void handleCodingCommand(CommandC** command);
    void openCodeSelection(CommandC** command);
    // The quick-code function that the measuring dialogs bind to a soft key.
    void toggleQuickCoding(CommandC** command);
    void startCodingApplication(CommandC** command, int mode);
    bool storeCode(const DateTimeC& dateTime, int programId, int programSubId, const char* pointId,
                   const char* jobName);

    bool isCodePending() const;
    void setCodePending(bool pending);
    bool hasAttributeMode2() const;
    // The count of matching entries; the no-code-list box when there is none.
    int searchCodelist(const char* pattern);
    bool stepCodelist(bool backward);

    bool isPassive() const { return passive_ != 0; }
    bool isReturningFromCoding() const { return returningFromCoding_ != 0; }
    bool isQuickCodingOn() const { return quickCoding_ != 0; }
    QuickCodeHelperC* getQuickCodeHelper() const { return quickCodeHelper_.get(); }
    std::int32_t getResultWord() const { return resultWord_; }
    CodingStateC& getCodingState() const { return *state_; }

    UserCmdC& getSoftkeyCommand() { return softkeyCommand_; }
    UserCmdC& getFieldCommand() { return fieldCommand_; }
    StringAdgC& getCodeField() { return codeField_; }
    StringAdgC& getSearchPatternField() { return searchPatternField_; }
    SelectionListAdgC& getCodelistField() { return codelistField_; }
    StringAdgC& getCodeEntryField() { return codeEntryField_; }
    StringAdgC& getDescriptionField() { return descriptionField_; }
    StringAdgC& getCodeIdField() { return codeIdField_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

    const UIStringC& getCodeText() const { return codeText_; }
    const UIStringC& getSelectionItemText() const { return selectionItemText_; }
    const UIStringC& getPositionText() const { return positionText_; }
    const UIStringC& getHintText() const { return hintText_; }
    // The texts behind the editable fields, for derived dialogs that set them themselves.
    UIStringC& getCodeText() { return codeText_; }
    UIStringC& getCodeEntryText() { return codeEntryText_; }
    UIStringC& getDescriptionText() { return descriptionText_; }
    UIStringC& getCodeIdText() { return codeIdText_; }

protected:
    // The code id as two digits, empty for none.
    static void formatCodeId(UIStringC& text, std::int16_t codeId);
    void setHint(std::int16_t textId);

private:
    void callCodingApplication(CommandC** command, int mode);
    void confirmCodeEntry();
    void confirmCodeId();

    std::uint8_t passive_;
    CodingStateC* state_;
    UIStringC codeText_;
    UIStringC plainText_;
    UIStringC searchPatternText_;
    UIStringC selectionItemText_;
    UIStringC positionText_;
    UIStringC codeEntryText_;
    UIStringC descriptionText_;
    UIStringC codeIdText_;
    UIStringC hintText_;
    std::uint8_t returningFromCoding_ = 0;
    UserCmdC softkeyCommand_;
    UserCmdC fieldCommand_;
    StringAdgC codeField_;
    StringAdgC plainTextField_;
    StringAdgC searchPatternField_;
    SelectionListAdgC codelistField_;
    StringAdgC positionField_;
    StringAdgC codeEntryField_;
    StringAdgC descriptionField_;
    StringAdgC codeIdField_;
    StringAdgC hintField_;
    SoftkeysAdgC softkeys_;
    std::int32_t resultWord_ = 0;
    std::unique_ptr<QuickCodeHelperC> quickCodeHelper_;
    std::uint8_t quickCoding_ = 0;
    std::int16_t baseId_;
};

// The first coding-capable dialog constructed, until it is destroyed; null when none.
LiteCodingDlgC* getActiveCodingDialog();
// Empties the code field's text of that dialog (the serial transfer uses it).
void clearActiveCodeField();
