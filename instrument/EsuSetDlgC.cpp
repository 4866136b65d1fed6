#include "instrument/EsuSetDlgC.h"

#include <cstring>

#include "appsvc/InstrumentSettings.h"
#include "instrument/EdmSettingsC.h"
#include "instrument/EsuBoxes.h"
#include "instrument/EsuPages.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr std::int16_t kLaserLabelText = 1980;
constexpr std::int16_t kGuideLabelText = 1981;
constexpr double kConstantLimitMm = 999.9;
constexpr double kConstantInputMm = 1034.4;

struct ReflectorListT {
    std::int16_t texts[6];
    int count;
    // The list position of types 0 to 8, -1 for a type the list replaces.
    int positions[9];
    std::int16_t replacement;
};

// The reflectors offered in a mode, in list order.
const ReflectorListT& reflectorListOf(int mode)
{
    static const ReflectorListT kPrism{{4, 5, 6, 7, 12, 10}, 6, {5, 0, 1, 3, -1, -1, 2, 4, 6}, 1};
    static const ReflectorListT kOldReflectorless{{4, 10}, 2, {1, 0, -1, -1, -1, -1, -1, -1, 2}, 1};
    static const ReflectorListT kReflectorless{{9, 10}, 2, {1, -1, -1, -1, -1, 0, -1, -1, 2}, 5};
    static const ReflectorListT kLongRange{{8, 10}, 2, {1, -1, -1, -1, 0, -1, -1, -1, -1}, 4};
    switch (mode) {
    case 6: return kOldReflectorless;
    case 7:
    case 8:
    case 9: return kReflectorless;
    case 10: return kLongRange;
    default: return kPrism;
    }
}

} // namespace

int EsuSetDlgC::modePosition(int mode)
{
    switch (mode) {
    case 0:
    case 2:
    case 3: return 0;
    case 1: return 1;
    case 4:
    case 5: return 2;
    case 6: return 5;
    case 7: return 3;
    case 8:
    case 9: return 4;
    case 10: return 6;
    default: return -1;
    }
}

std::int16_t EsuSetDlgC::modeOfText(std::int16_t textId)
{
    switch (textId) {
    case 75: return 1;
    case 76: return 5;
    case 77: return 10;
    case 78:
    case 81: return 7;
    case 79: return 9;
    default: return 0;
    }
}

std::int16_t EsuSetDlgC::reflectorOfText(std::int16_t textId)
{
    switch (textId) {
    case 4: return 1;
    case 5: return 2;
    case 6: return 6;
    case 7: return 3;
    case 8: return 4;
    case 9: return 5;
    case 12: return 7;
    case 10: return 0;
    default: return -1;
    }
}

EsuSetDlgC::EsuSetDlgC(EdmSettingsC* settings) : UserDialogAdgC(kDialogId, 0), settings_(settings)
{
    teskMeasDist(0, false);
    reflectorlessAvailable_ = isReflectorlessEdmAvailable() ? 1 : 0;
    properties8And11_ = teskHasProperty(8) && teskHasProperty(11) ? 1 : 0;
    laserAvailable_ = isLaserPointerAvailable() ? 1 : 0;
    modeFixed_ = isStatusFixed(status::edmMode) ? 1 : 0;

    const short rangeLimit = readStatus(status::reflectorlessRangeLimit, 0);
    modeList_.setItemById(0, 74, &prototype_);
    modeList_.setItemById(1, 75, &prototype_);
    modeList_.setItemById(2, 76, &prototype_);
    if (laserAvailable_ != 0 && (properties8And11_ != 0 || rangeLimit == 2)) {
        modeList_.setItemById(3, 81, &prototype_);
    } else if (laserAvailable_ != 0 && rangeLimit != 2 && reflectorlessAvailable_ != 0) {
        modeList_.setItemById(3, 78, &prototype_);
        modeList_.setItemById(4, 79, &prototype_);
    }
    modeList_.setItemById(6, 77, &prototype_);
    if (reflectorlessAvailable_ == 0 && settings_ != nullptr &&
        (settings_->edmMode == 6 || settings_->edmMode == 7 || settings_->edmMode == 9)) {
        settings_->edmMode = 0;
    }

    for (SelectionListAdgC* list : {&laserList_, &guideList_}) {
        list->addItemById(kOnText, &prototype_);
        list->addItemById(kOffText, &prototype_);
    }
    laserLabel_ = UIStringC(kLaserLabelText);
    guideLabel_ = UIStringC(kGuideLabelText);
    laserLabelField_.setAlignment(StringAdgC::kPadRight);
    guideLabelField_.setAlignment(StringAdgC::kPadRight);
    for (NumericAdgC* field : {&constant_, &secondConstant_}) {
        field->setDecimals(1);
        field->setNegativeAllowed(true);
        field->setRange(-kConstantInputMm, kConstantInputMm);
    }
    for (std::int16_t key : {kPpmKey, kAtmosphereKey, kLeaveKey, kSignalKey, kScaleKey, kResetKey}) {
        softkeys_.addKey(key, &prototype_);
    }

    // The guide light is switchable when the instrument takes a write of it.
    short old = 0;
    const bool read = teskGetStatus(status::guideLightOn, old) == 0;
    if (teskSetStatus(status::guideLightOn, 1) == 0) {
        teskSetStatus(status::guideLightOn, read ? old : 0);
        guideSwitchable_ = 1;
    }
}

EsuSetDlgC::~EsuSetDlgC() { close(); }

bool EsuSetDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void EsuSetDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    refreshFields();
    takeReflectorType();
    const auto laserState = laserAvailable_ != 0 ? LeafAdgC::kNormal : LeafAdgC::kInactive;
    laserLabelField_.setDisplayState(this, laserState);
    laserList_.setDisplayState(this, laserState);
    const auto guideState = guideSwitchable_ != 0 ? LeafAdgC::kNormal : LeafAdgC::kInactive;
    guideLabelField_.setDisplayState(this, guideState);
    guideList_.setDisplayState(this, guideState);
}

void EsuSetDlgC::fillReflectorList()
{
    EdmSettingsC& s = *settings_;
    for (int n = 0; n < SelectionListAdgC::kCapacity; ++n) {
        reflectorList_.removeItem(n);
    }
    const ReflectorListT& list = reflectorListOf(s.edmMode);
    for (int n = 0; n < list.count; ++n) {
        reflectorList_.setItemById(n, list.texts[n], &prototype_);
    }
    int position = s.reflectorType >= 0 && s.reflectorType <= 8 ? list.positions[s.reflectorType] : -1;
    if (position < 0) {
        s.reflectorType = list.replacement;
        position = list.positions[list.replacement];
    }
    reflectorList_.selectInitial(position);
}

void EsuSetDlgC::refreshFields()
{
    if (settings_ == nullptr) {
        return;
    }
    EdmSettingsC& s = *settings_;
    int position = modePosition(s.edmMode);
    if (position < 0) {
        s.edmMode = 0;
        position = 0;
    }
    modeList_.selectInitial(position);
    fillReflectorList();

    if (double* constant = s.userConstant(s.reflectorType, s.edmMode)) {
        s.prismConstant = *constant;
    } else {
        // The instrument's constant of a fixed reflector: value 58 while status 130 names it. The type in
        // force goes back afterwards; it is the type at load until the page is saved, and the page opens
        // again under the saving notice, after which it is the saved one.
        const short inForce = readStatus(status::reflectorType, s.loaded.reflectorType);
        teskSetStatus(status::reflectorType, s.reflectorType);
        double display = 0.0;
        double value = 0.0;
        if (teskGetSysValue(systemValue::prismConstant, kRelationCurrent, display, value) == 0) {
            s.prismConstant = value;
        }
        teskSetStatus(status::reflectorType, inForce);
    }
    constantMm_ = secondConstantMm_ = s.prismConstant == HUGE_VAL ? HUGE_VAL : s.prismConstant * 1000.0;

    short laser = 0;
    if (laserAvailable_ == 0) {
        laserList_.selectInitial(1);
    } else if (teskGetStatus(status::laserPointerOn, laser) == 0 && (laser == 0 || laser == 1)) {
        laserList_.selectInitial(laser == 1 ? 0 : 1);
    }
    short guide = 0;
    if (teskGetStatus(status::guideLightOn, guide) != 0 || guide == 0) {
        guideList_.selectInitial(1);
    } else if (guide == 1) {
        guideList_.selectInitial(0);
    }
}

void EsuSetDlgC::takeEdmMode()
{
    if (modeFixed_ != 0) {
        InfoFixDlgC box;
        box.doModal();
        refreshFields();
        return;
    }
    EdmSettingsC& s = *settings_;
    const std::int16_t textId = modeList_.getSelectedTextId();
    // An empty place of the list is never taken.
    if (textId != SelectionListAdgC::kNoTextId) {
        const std::int16_t mode = modeOfText(textId);
        const bool wasReflectorless = isReflectorlessMode(s.edmMode);
        const bool reflectorless = isReflectorlessMode(mode);
        if (reflectorless && !wasReflectorless) {
            s.otherTargetHeight = s.targetHeight;
            s.targetHeight = 0.0;
        } else if (!reflectorless && wasReflectorless) {
            s.targetHeight = s.otherTargetHeight;
        }
        s.edmMode = mode;
    }
    refreshFields();
}

void EsuSetDlgC::takeReflectorType()
{
    if (settings_ == nullptr) {
        return;
    }
    const std::int16_t type = reflectorOfText(reflectorList_.getSelectedTextId());
    if (type >= 0) {
        settings_->reflectorType = type;
    }
    for (NumericAdgC* field : {&constant_, &secondConstant_}) {
        if (type == 0) {
            includeInFocus(field);
        } else {
            excludeFromFocus(field);
        }
    }
    refreshFields();
}

void EsuSetDlgC::takePrismConstant(NumericAdgC& field, NumericAdgC& other)
{
    EdmSettingsC& s = *settings_;
    if (s.reflectorType != 0) {
        EsuPrsCDlgC box;
        box.doModal();
        refreshFields();
        return;
    }
    double& value = &field == &constant_ ? constantMm_ : secondConstantMm_;
    double& otherValue = &other == &constant_ ? constantMm_ : secondConstantMm_;
    if (value < -kConstantLimitMm || value > kConstantLimitMm) {
        teskBeepAlarm();
        value = value < 0.0 ? -kConstantLimitMm : kConstantLimitMm;
    }
    otherValue = value;
    s.prismConstant = value * 0.001;
    if (double* constant = s.userConstant(0, s.edmMode)) {
        *constant = s.prismConstant;
    }
    refreshFields();
}

void EsuSetDlgC::takeLaserPointer()
{
    if (laserList_.getSelectedTextId() == kOnText) {
        if (teskSetStatus(status::laserPointerOn, 1) != 0) {
            EsuLasrDlgC box;
            box.doModal();
        } else {
            settings_->laserPointer = 1;
        }
    } else {
        teskSetStatus(status::laserPointerOn, 0);
        settings_->laserPointer = 0;
    }
    refreshFields();
}

void EsuSetDlgC::takeGuideLight()
{
    if (guideList_.getSelectedTextId() == kOnText) {
        if (teskSetStatus(status::guideLightOn, 1) != 0) {
            EsuGLgtDlgC box;
            box.doModal();
        } else {
            settings_->guideLight = 1;
        }
    } else {
        teskSetStatus(status::guideLightOn, 0);
        settings_->guideLight = 0;
    }
    refreshFields();
}

void EsuSetDlgC::askReset(CommandC** command)
{
    EsuResetDlgC box;
    if (box.doModal() != 1) {
        replaceCommand(command, new NopCmdC(0));
        return;
    }
    settings_->resetToDefaults();
    auto* leave = new ApplCmdC(0);
    leave->setRequest(nullptr, ApplCmdC::Return);
    leave->setTarget(this);
    replaceCommand(command, leave);
}

void EsuSetDlgC::runKey(std::int16_t key, CommandC** command)
{
    DialogAdgC* next = nullptr;
    std::uint32_t operation = DlgCmdC::Replace;
    switch (key) {
    case kPpmKey: next = new EsuPpmDlgC(settings_); break;
    case kAtmosphereKey: next = new EsuAtmosDlgC(settings_); break;
    case kSignalKey: next = new EsuSignalDlgC(settings_); break;
    case kScaleKey:
        next = new EsuScaleDlgC(settings_);
        operation = DlgCmdC::Push;
        break;
    case kLeaveKey: {
        auto* leave = new ApplCmdC(0);
        leave->setRequest(nullptr, ApplCmdC::Return);
        leave->setTarget(this);
        replaceCommand(command, leave);
        return;
    }
    case kResetKey: askReset(command); return;
    default: replaceCommand(command, new NopCmdC(0)); return;
    }
    auto* change = new DlgCmdC(0);
    change->setRequest(next, operation);
    change->setTarget(this);
    replaceCommand(command, change);
}

void EsuSetDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || settings_ == nullptr) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const AdgetC* source = AdgetC::castFromHandler((*command)->getTarget());
    if (source == &softkeys_) {
        runKey(softkeys_.getPressedKey(), command);
        return;
    }
    if (source == &modeList_) {
        takeEdmMode();
    } else if (source == &reflectorList_) {
        takeReflectorType();
    } else if (source == &constant_) {
        takePrismConstant(constant_, secondConstant_);
    } else if (source == &secondConstant_) {
        takePrismConstant(secondConstant_, constant_);
    } else if (source == &laserList_) {
        takeLaserPointer();
    } else if (source == &guideList_) {
        takeGuideLight();
    }
    replaceCommand(command, new NopCmdC(0));
}
