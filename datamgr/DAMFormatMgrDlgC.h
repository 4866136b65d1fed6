#pragma once
// The data manager's format-file manager: the surveyor's output formats of
// the format table (all but the four built-in ones) in one field that the
// left and right keys step through, wrapping; the soft keys go back to the
// main dialog, delete every listed format or the one shown, each after its
// question. A format counts as deleted only when its file is gone; the list
// is built anew after every attempt.
#include <cstdint>
#include <vector>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;
struct FormatStateC;

class DAMFormatMgrDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14770;
    static constexpr std::int16_t kFormatFieldId = 14771;
    static constexpr std::int16_t kBarId = 14772;
    static constexpr std::int16_t kBackKey = 14773;
    static constexpr std::int16_t kDeleteAllKey = 14774;
    static constexpr std::int16_t kDeleteKey = 14775;
    // A name is kept with at most this many characters.
    static constexpr std::size_t kNameChars = 57;

    struct FormatListEntryT {
        char name[kNameChars + 1] = {};
        std::int16_t index = 0; // in the format table
    };

    explicit DAMFormatMgrDlgC(DamApplC* application);
    // The widgets go before the fields they are bound to.
    ~DAMFormatMgrDlgC() override { close(); }
    DAMFormatMgrDlgC(const DAMFormatMgrDlgC&) = delete;
    DAMFormatMgrDlgC& operator=(const DAMFormatMgrDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Builds the list at the first opening only.
    void onOpened() override;

    const std::vector<FormatListEntryT>& getFormatList() const { return list_; }
    std::int16_t getSelectedPosition() const { return selected_; }
    const UIStringC& getShownText() const { return shown_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void buildFormatList();
    void showCurrentFormat();
    void stepFormat(std::uint32_t key);
    void deleteSelectedFormat(CommandC** command);
    void deleteAllFormats(CommandC** command);
    // The format's file deleted through the table, and gone from the formats folder.
    static bool deleteFormat(FormatStateC& state, const FormatListEntryT& entry);

    UIStringC shown_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC formatField_{kFormatFieldId};
    SoftkeysAdgC softkeys_{kBarId};
    std::vector<FormatListEntryT> list_;
    std::int16_t selected_ = 0;
    std::uint8_t listPending_ = 1;
    DamApplC* application_;
};
