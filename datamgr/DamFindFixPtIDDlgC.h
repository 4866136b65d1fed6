/*
 * Binds a job text and a pattern to their widgets, and turns the softkeys and Esc into a change of
 * dialog. The application object supplies both texts and takes the new pattern back. It is held by
 * plain pointer and not deleted here, so it has to outlive the dialog.
 */
#pragma once
// The fixed-point viewer's find dialog: a new point-id pattern ("*" stands
// for any run of characters) for the job the viewer shows; the viewer is
// built again with it.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamApplC;

class DamFindFixPtIDDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 7180;
    static constexpr std::int16_t kPatternFieldId = 7182;
    static constexpr std::int16_t kBarId = 7183;
    static constexpr std::int16_t kAllKey = 7184;
    static constexpr std::int16_t kFindKey = 7185;
    static constexpr std::int16_t kLeaveKey = 7186;

    DamFindFixPtIDDlgC(DamApplC* application, std::int16_t page);
    ~DamFindFixPtIDDlgC() override { close(); }
    DamFindFixPtIDDlgC(const DamFindFixPtIDDlgC&) = delete;
    DamFindFixPtIDDlgC& operator=(const DamFindFixPtIDDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getJobText() const { return jobText_; }
    const UIStringC& getPattern() const { return pattern_; }

private:
    void takeTypedPattern();
    void returnToViewer(CommandC** command);

    // The texts and prototype_ stand before the fields because members are built in this order and
    // destroyed in reverse: the fields are given their addresses.
    UIStringC jobText_;
    UIStringC pattern_;
    UserCmdC prototype_{CommandC::User, 0};
    StringAdgC jobField_;
    PointNoAdgC patternField_;
    SoftkeysAdgC softkeys_{kBarId};
    DamApplC* application_;
    std::uint8_t opened_ = 0;
};
