#pragma once
// The key-sequence page of the tools menu: the key sequence switched on or
// off, and the start of a recording or of the playback of the recorded keys,
// both from the basic survey program's measuring dialog.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class MnuSeqDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1600;
    static constexpr std::int16_t kChoiceId = 1610;
    static constexpr std::int16_t kOffText = 1611;
    static constexpr std::int16_t kOnText = 1612;
    static constexpr std::int16_t kBarId = 1630;
    static constexpr std::int16_t kRecordKey = 1631;
    static constexpr std::int16_t kPlayKey = 1632;
    static constexpr std::int16_t kNoActionKey = 1633;
    static constexpr std::int16_t kAcceptKey = 1634;
    static constexpr int kUsageId = 191;

    MnuSeqDlgC();
    // The widgets go before the fields they are bound to.
    ~MnuSeqDlgC() override;
    MnuSeqDlgC(const MnuSeqDlgC&) = delete;
    MnuSeqDlgC& operator=(const MnuSeqDlgC&) = delete;

    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    bool isOn() const { return on_ != 0; }
    SelectionListAdgC& getChoice() { return choice_; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

private:
    void applyChoice();
    // Back to the tools menu when the menu application is on top, else the page pops itself.
    void backToTools(CommandC** command);
    // Back to the basic survey program, from whose measuring dialog the keys start.
    void returnToBottom(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC choice_{kChoiceId};
    SoftkeysAdgC softkeys_{kBarId};
    std::uint8_t on_ = 0;
};
