#pragma once
// The first page of the EDM settings program: the measuring mode, the
// reflector with its prism constant, the laser pointer and the guide light,
// and the keys to the correction and signal pages, leaving and the reset.
// Mode, reflector and constant change only the record; the laser pointer and
// the guide light are switched at once.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class EdmSettingsC;

class EsuSetDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1800;
    static constexpr std::int16_t kModeListId = 1801;
    static constexpr std::int16_t kReflectorListId = 1802;
    static constexpr std::int16_t kConstantId = 1803;
    static constexpr std::int16_t kSecondConstantId = 1804;
    static constexpr std::int16_t kLaserLabelId = 1805;
    static constexpr std::int16_t kLaserListId = 1806;
    static constexpr std::int16_t kGuideLabelId = 1807;
    static constexpr std::int16_t kGuideListId = 1808;
    static constexpr std::int16_t kBarId = 1810;
    static constexpr std::int16_t kPpmKey = 1811;
    static constexpr std::int16_t kAtmosphereKey = 1812;
    static constexpr std::int16_t kSignalKey = 1813;
    static constexpr std::int16_t kScaleKey = 1814;
    static constexpr std::int16_t kLeaveKey = 1816;
    static constexpr std::int16_t kResetKey = 1817;
    static constexpr std::int16_t kOnText = 70;
    static constexpr std::int16_t kOffText = 71;

    explicit EsuSetDlgC(EdmSettingsC* settings);
    // The widgets go before the fields they are bound to.
    ~EsuSetDlgC() override;
    EsuSetDlgC(const EsuSetDlgC&) = delete;
    EsuSetDlgC& operator=(const EsuSetDlgC&) = delete;

    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The list position of a mode code and the mode of a list text.
    static int modePosition(int mode);
    static std::int16_t modeOfText(std::int16_t textId);
    // The reflector type of a list text; -1 for none.
    static std::int16_t reflectorOfText(std::int16_t textId);

    SelectionListAdgC& getModeList() { return modeList_; }
    SelectionListAdgC& getReflectorList() { return reflectorList_; }
    NumericAdgC& getConstantField() { return constant_; }

private:
    void refreshFields();
    void fillReflectorList();
    void takeEdmMode();
    void takeReflectorType();
    void takePrismConstant(NumericAdgC& field, NumericAdgC& other);
    void takeLaserPointer();
    void takeGuideLight();
    void askReset(CommandC** command);
    void runKey(std::int16_t key, CommandC** command);

    EdmSettingsC* settings_;
    UserCmdC prototype_{CommandC::User, 0};
    SelectionListAdgC modeList_{kModeListId};
    SelectionListAdgC reflectorList_{kReflectorListId};
    UIStringC laserLabel_;
    StringAdgC laserLabelField_{kLaserLabelId, &laserLabel_, nullptr};
    SelectionListAdgC laserList_{kLaserListId};
    UIStringC guideLabel_;
    StringAdgC guideLabelField_{kGuideLabelId, &guideLabel_, nullptr};
    SelectionListAdgC guideList_{kGuideListId};
    double constantMm_ = 0.0;
    double secondConstantMm_ = 0.0;
    NumericAdgC constant_{kConstantId, &constantMm_, &prototype_};
    NumericAdgC secondConstant_{kSecondConstantId, &secondConstantMm_, &prototype_};
    SoftkeysAdgC softkeys_{kBarId};
    std::uint8_t modeFixed_ = 0;
    std::uint8_t reflectorlessAvailable_ = 0;
    std::uint8_t properties8And11_ = 0;
    std::uint8_t laserAvailable_ = 0;
    std::uint8_t guideSwitchable_ = 0;
};
