#pragma once
// The traverse configuration: name, description and observer, the measuring
// sequence of a set, the number of sets per station and the set tolerance
// with its check; stored in the job and the pools before the traverse is
// defined.
#include <cstdint>

#include "programs/traverse/CommonBaseDlgC.h"
#include "programs/traverse/TraConfigSettingsC.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class TraConfigDlgC : public CommonBaseDlgC {
public:
    static constexpr std::int16_t kDialogId = 17030;
    static constexpr std::int16_t kContinueKey = 17040;
    static constexpr std::uint32_t kConfigured = 3;

    TraConfigDlgC();
    ~TraConfigDlgC() override { close(); }

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    SelectionListAdgC& getSequenceList() { return sequenceList_; }
    SelectionListAdgC& getSetsList() { return setsList_; }
    UIStringC& getNameText() { return name_; }
    double getSetTolerance() const { return setTolerance_; }
    void setSetTolerance(double tolerance) { setTolerance_ = tolerance; }

private:
    void applyCheckState();
    void store(CommandC** command);

    TraConfigSettingsC configuration_;
    UIStringC name_;
    UIStringC description_;
    UIStringC observer_;
    UIStringC setCounts_[TraConfigSettingsC::kMaxSets];
    UIStringC toleranceLabel_;
    double setTolerance_;
    UserCmdC command_{CommandC::User, static_cast<std::uint16_t>(kDialogId)};
    StringAdgC nameField_;
    StringAdgC descriptionField_;
    StringAdgC observerField_;
    SelectionListAdgC sequenceList_{17034};
    SelectionListAdgC setsList_{17035};
    SelectionListAdgC checkList_{17036};
    StringAdgC toleranceLabelField_;
    AngleAdgC toleranceField_;
    SoftkeysAdgC softkeys_{17039};
};
