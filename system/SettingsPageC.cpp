#include "system/SettingsPageC.h"

#include <array>
#include <iterator>

#include "appsvc/InstrumentSettings.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "appsvc/UserSettings.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/MenuApplC.h"
#include "system/MnuConfg1DlgC.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/LeafWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace {

constexpr std::int16_t kOff = 71;
constexpr std::int16_t kOn = 70;
constexpr int kLevelStep = 10;
constexpr int kLevelFull = 100;
constexpr unsigned short kNoStatus = 0;
constexpr int kSecondIlluminationStep = 66;
constexpr int kSecondIlluminationWithLight = 33;
constexpr std::int16_t kSecondIlluminationMiddle = 66;
constexpr std::int16_t kSecondIlluminationTexts[] = {1409, 1410, 1411};
// The user-key functions by item index: function n has text 130 + n, but 7 and 8 swap.
constexpr int kUserKeyFunctions = 16;
constexpr int kFunctionTracking = 11;
constexpr int kFunctionMainMenuProgram = 13;

struct ChoiceT {
    std::int16_t textId;
    std::int16_t value;
};

// What a stored value outside the choices does when the field is shown.
enum class OtherT : std::uint8_t {
    kBecomes,       // the record takes the value and its item is selected
    kKeep,          // nothing changes
    kCorrections,   // the record takes 1, the off item is shown
};

struct ChoiceTableT {
    SettingT setting;
    std::array<ChoiceT, 4> choices;
    std::uint8_t count;
    OtherT other;
    std::int16_t otherValue;
    std::array<unsigned short, 2> fixed;
};

// The choice settings by their table: text id ↔ value, the rule for another
// stored value, and the statuses whose fixed flag is tested before a change.
constexpr ChoiceTableT kChoiceTables[] = {
    {SettingT::kChoice205, {{{kOff, 0}, {150, 1}, {151, 2}}}, 3, OtherT::kBecomes, 0, {status::settingChoice205, kNoStatus}},
    {SettingT::kChoice308, {{{kOff, 0}, {150, 1}, {151, 2}}}, 3, OtherT::kBecomes, 0, {status::settingChoice308, kNoStatus}},
    {SettingT::kCompensator, {{{kOff, 0}, {1404, 1}, {1403, 2}}}, 3, OtherT::kBecomes, 0,
     {status::compensatorOn, status::secondCorrection}},
    {SettingT::kCorrections, {{{kOff, 0}, {kOn, 1}}}, 2, OtherT::kCorrections, 1, {status::hzCorrection, kNoStatus}},
    {SettingT::kIllumination, {{{kOff, 0}, {kOn, 1}}}, 2, OtherT::kKeep, 0,
     {status::displayIllumination, status::secondIllumination}},
    {SettingT::kSectorBeep, {{{kOff, 0}, {kOn, 1}}}, 2, OtherT::kBecomes, 0, {status::quadrantBeepOn, kNoStatus}},
    // 1406 (2) is taken when it comes but is not offered.
    {SettingT::kBeeper, {{{kOff, 0}, {1405, 1}, {1406, 2}}}, 2, OtherT::kBecomes, 1, {status::beeperOn, kNoStatus}},
    {SettingT::kVMode, {{{1400, 0}, {1401, 1}, {1402, 2}}}, 3, OtherT::kBecomes, 0, {status::verticalDisplay, kNoStatus}},
    {SettingT::kHzDirection, {{{1407, 1}, {1408, 0}}}, 2, OtherT::kBecomes, 1, {status::hzCounterClockwise, kNoStatus}},
    {SettingT::kChoice120, {{{1437, 0}, {1438, 1}}}, 2, OtherT::kBecomes, 0, {status::settingChoice120, kNoStatus}},
    {SettingT::kAngleUnit, {{{1422, 2}, {1423, 0}, {1424, 1}, {1425, 3}}}, 4, OtherT::kBecomes, 0,
     {status::angleUnit, kNoStatus}},
    {SettingT::kDistanceUnit, {{{1426, 0}, {1427, 1}, {1428, 2}, {1429, 7}}}, 4, OtherT::kBecomes, 0,
     {status::distanceUnit, kNoStatus}},
    {SettingT::kTemperatureUnit, {{{1431, 0}, {1432, 1}}}, 2, OtherT::kBecomes, 0, {status::temperatureUnit, kNoStatus}},
    {SettingT::kPressureUnit, {{{1433, 0}, {1434, 2}, {1435, 1}, {1436, 4}}}, 4, OtherT::kBecomes, 0,
     {status::pressureUnit, kNoStatus}},
    {SettingT::kGradeUnit, {{{1444, 0}, {1445, 2}, {1446, 1}}}, 3, OtherT::kKeep, 0, {status::gradeUnit, kNoStatus}},
    {SettingT::kAutoOff, {{{1419, 0}, {1420, 1}}}, 2, OtherT::kBecomes, 0, {status::autoPowerOff, kNoStatus}},
    {SettingT::kRecordTarget, {{{1413, 0}, {1412, 1}}}, 2, OtherT::kBecomes, 0, {status::recordTarget, kNoStatus}},
    {SettingT::kChoice137, {{{1414, 0}, {1415, 1}}}, 2, OtherT::kBecomes, 0, {status::settingChoice137, kNoStatus}},
    // The stored 2 selects a third entry, 1418, which is not offered.
    {SettingT::kOutputContent, {{{1416, 0}, {1417, 1}}}, 2, OtherT::kBecomes, 0, {status::outputContent, kNoStatus}},
    {SettingT::kCodeRecord, {{{1439, 0}, {1440, 1}}}, 2, OtherT::kBecomes, 0, {status::codeAfterMeasurement, kNoStatus}},
    {SettingT::kClearCode, {{{1455, 0}, {1456, 1}}}, 2, OtherT::kBecomes, 0, {status::clearCodeAfterRecording, kNoStatus}},
    {SettingT::kAffixMode, {{{kOff, 0}, {1447, 1}, {1448, 2}}}, 3, OtherT::kKeep, 0, {SettingsPageC::kOptionsGuard, kNoStatus}},
    {SettingT::kChoice106, {{{kOff, 0}, {kOn, 1}}}, 2, OtherT::kBecomes, 0, {status::choice106, kNoStatus}},
    {SettingT::kAlphaInput, {{{1449, 0}, {1450, 1}}}, 2, OtherT::kBecomes, 0, {status::alphanumericSoftKeys, kNoStatus}},
    {SettingT::kLanguageChoice, {{{kOn, 1}, {kOff, 0}}}, 2, OtherT::kKeep, 0, {SettingsPageC::kOptionsGuard, kNoStatus}},
    {SettingT::kSortMode, {{{1451, 0}, {1452, 1}}}, 2, OtherT::kKeep, 0, {status::searchAscending, status::searchByPointId}},
    {SettingT::kAscending, {{{1453, 1}, {1454, 0}}}, 2, OtherT::kKeep, 0, {status::searchAscending, status::searchByPointId}},
    // The record keeps whether the check is off: 225 the check on, 224 the check off.
    {SettingT::kDoublePointCheck, {{{225, 0}, {224, 1}}}, 2, OtherT::kKeep, 0, {status::doublePointCheck, kNoStatus}},
    {SettingT::kDistanceReading, {{{227, 0}, {228, 1}}}, 2, OtherT::kKeep, 0, {kNoStatus, kNoStatus}},
    {SettingT::kAllAsDistance, {{{kOff, 0}, {kOn, 1}}}, 2, OtherT::kKeep, 0, {kNoStatus, kNoStatus}},
    {SettingT::kStartType, {{{281, 0}, {282, 1}}}, 2, OtherT::kKeep, 0, {kNoStatus, kNoStatus}},
    {SettingT::kPageDistanceDecimals, {{{25031, 3}, {25032, 4}}}, 2, OtherT::kKeep, 0, {kNoStatus, kNoStatus}},
    {SettingT::kPageIllumination, {{{kOff, 0}, {kOn, kLevelFull}}}, 2, OtherT::kKeep, 0,
     {status::displayIllumination, kNoStatus}},
    {SettingT::kPageSecondIllumination, {{{kOff, 0}, {kOn, kLevelFull}}}, 2, OtherT::kKeep, 0, {status::secondIllumination, kNoStatus}},
};

const ChoiceTableT* findChoiceTable(SettingT setting)
{
    for (const ChoiceTableT& table : kChoiceTables) {
        if (table.setting == setting) {
            return &table;
        }
    }
    return nullptr;
}

// The value a text stands for in the table; false for a text outside it.
bool valueOfText(const ChoiceTableT& table, std::int16_t textId, std::int16_t& value)
{
    // The beeper's third text is taken although it is not offered.
    const std::uint8_t known = table.setting == SettingT::kBeeper ? 3 : table.count;
    for (std::uint8_t n = 0; n < known; ++n) {
        if (table.choices[n].textId == textId) {
            value = table.choices[n].value;
            return true;
        }
    }
    return false;
}

int indexOfValue(const ChoiceTableT& table, int value)
{
    for (std::uint8_t n = 0; n < table.count; ++n) {
        if (table.choices[n].value == value) {
            return n;
        }
    }
    return -1;
}

// The record field of a choice setting, as a number.
int readSetting(const UserSettingsC& s, SettingT setting)
{
    switch (setting) {
    case SettingT::kChoice205: return s.choice205;
    case SettingT::kChoice308: return s.choice308;
    case SettingT::kUserKey1: return s.userKey1Function;
    case SettingT::kUserKey2: return s.userKey2Function;
    case SettingT::kCompensator: return s.compensatorMode;
    case SettingT::kCorrections: return s.correctionsOn;
    case SettingT::kSectorBeep: return s.sectorBeep;
    case SettingT::kBeeper: return s.beeperMode;
    case SettingT::kVMode: return s.vMode;
    case SettingT::kHzDirection: return s.hzDirection;
    case SettingT::kChoice120: return s.choice120;
    case SettingT::kAngleUnit: return s.angleUnit;
    case SettingT::kDistanceUnit: return s.distanceUnit;
    case SettingT::kTemperatureUnit: return s.temperatureUnit;
    case SettingT::kPressureUnit: return s.pressureUnit;
    case SettingT::kGradeUnit: return static_cast<int>(s.gradeUnit);
    case SettingT::kAutoOff: return s.autoPowerOff;
    case SettingT::kRecordTarget: return s.recordToInterface;
    case SettingT::kChoice137: return s.choice137;
    case SettingT::kOutputContent: return s.outputContent;
    case SettingT::kCodeRecord: return s.codeAfterMeasurement;
    case SettingT::kClearCode: return s.clearCodeAfterRecording;
    case SettingT::kAffixMode: return static_cast<int>(s.pointIdAffixMode);
    case SettingT::kChoice106: return s.choice106;
    case SettingT::kAlphaInput: return s.alphanumericSoftKeys;
    case SettingT::kLanguageChoice: return s.languageChoiceOn;
    case SettingT::kSortMode: return static_cast<int>(s.searchSetting309);
    case SettingT::kAscending: return static_cast<int>(s.searchSetting303);
    case SettingT::kDoublePointCheck: return s.doublePointCheckOff;
    case SettingT::kDistanceDecimals:
    case SettingT::kPageDistanceDecimals: return s.distanceDecimals;
    case SettingT::kDistanceReading: return s.distanceReading;
    case SettingT::kAllAsDistance: return s.allAsDistance;
    case SettingT::kStartType: return s.startType;
    case SettingT::kPageIllumination: return s.level33Memory;
    case SettingT::kPageSecondIllumination: return s.level37Memory;
    default: return 0;
    }
}

void writeSetting(UserSettingsC& s, SettingT setting, int value)
{
    const auto word = static_cast<std::int16_t>(value);
    switch (setting) {
    case SettingT::kChoice205: s.choice205 = word; break;
    case SettingT::kChoice308: s.choice308 = word; break;
    case SettingT::kUserKey1: s.userKey1Function = word; break;
    case SettingT::kUserKey2: s.userKey2Function = word; break;
    case SettingT::kCompensator: s.compensatorMode = word; break;
    case SettingT::kCorrections: s.correctionsOn = word; break;
    case SettingT::kSectorBeep: s.sectorBeep = word; break;
    case SettingT::kBeeper: s.beeperMode = word; break;
    case SettingT::kVMode: s.vMode = word; break;
    case SettingT::kHzDirection: s.hzDirection = word; break;
    case SettingT::kChoice120: s.choice120 = word; break;
    case SettingT::kAngleUnit: s.angleUnit = word; break;
    case SettingT::kDistanceUnit: s.distanceUnit = word; break;
    case SettingT::kTemperatureUnit: s.temperatureUnit = word; break;
    case SettingT::kPressureUnit: s.pressureUnit = word; break;
    case SettingT::kGradeUnit: s.gradeUnit = static_cast<std::uint32_t>(value); break;
    case SettingT::kAutoOff: s.autoPowerOff = word; break;
    case SettingT::kRecordTarget: s.recordToInterface = word; break;
    case SettingT::kChoice137: s.choice137 = word; break;
    case SettingT::kOutputContent: s.outputContent = word; break;
    case SettingT::kCodeRecord: s.codeAfterMeasurement = word; break;
    case SettingT::kClearCode: s.clearCodeAfterRecording = word; break;
    case SettingT::kAffixMode: s.pointIdAffixMode = static_cast<std::uint32_t>(value); break;
    case SettingT::kChoice106: s.choice106 = word; break;
    case SettingT::kAlphaInput: s.alphanumericSoftKeys = word; break;
    case SettingT::kLanguageChoice: s.languageChoiceOn = static_cast<std::uint8_t>(value); break;
    case SettingT::kSortMode: s.searchSetting309 = static_cast<std::uint32_t>(value); break;
    case SettingT::kAscending: s.searchSetting303 = static_cast<std::uint32_t>(value); break;
    case SettingT::kDoublePointCheck: s.doublePointCheckOff = static_cast<std::uint8_t>(value); break;
    case SettingT::kDistanceDecimals:
    case SettingT::kPageDistanceDecimals: s.distanceDecimals = word; break;
    case SettingT::kDistanceReading: s.distanceReading = word; break;
    case SettingT::kAllAsDistance: s.allAsDistance = word; break;
    case SettingT::kStartType: s.startType = word; break;
    default: break;
    }
}

// The text of the user-key function of an item; 7 and 8 have each other's texts.
std::int16_t userKeyFunctionText(int function)
{
    switch (function) {
    case 7: return 138;
    case 8: return 137;
    default: return static_cast<std::int16_t>(130 + function);
    }
}

bool isUserKeyFunctionOffered(const UserSettingsC& s, int function)
{
    if (function == kFunctionTracking) {
        return s.lacksProperty200Second != 0;
    }
    if (function == kFunctionMainMenuProgram) {
        return s.lacksProperty200First != 0;
    }
    return function >= 0 && function <= 14;
}

// The resolution class of a pair: 3 the coarsest, 2 the step of five, 1 any other.
int resolutionClass(int angleUnit, AngleResolutionT pair)
{
    auto is = [&pair](int decimals, int step) { return pair.decimals == decimals && pair.step == step; };
    switch (angleUnit) {
    case 2: return is(4, 10) ? 3 : is(4, 5) ? 2 : 1;
    case 3: return is(1, 1) ? 3 : is(2, 5) ? 2 : 1;
    default: return is(3, 1) ? 3 : is(4, 5) ? 2 : 1;
    }
}

AngleResolutionT pairOfClass(int angleUnit, int resolution)
{
    switch (angleUnit) {
    case 2: return resolution == 3 ? AngleResolutionT{4, 10} : resolution == 2 ? AngleResolutionT{4, 5} : AngleResolutionT{4, 1};
    case 3: return resolution == 3 ? AngleResolutionT{1, 1} : resolution == 2 ? AngleResolutionT{2, 5} : AngleResolutionT{2, 1};
    default: return resolution == 3 ? AngleResolutionT{3, 1} : resolution == 2 ? AngleResolutionT{4, 5} : AngleResolutionT{4, 1};
    }
}

// A level after a step: above 100 it wraps to 0, below 0 to 100.
int steppedLevel(int level, int step)
{
    const int next = level + step;
    if (next > kLevelFull) {
        return 0;
    }
    return next < 0 ? kLevelFull : next;
}

} // namespace

std::vector<AngleResolutionT> SettingsPageC::angleResolutions(int angleUnit)
{
    switch (angleUnit) {
    case 2: return {{4, 5}, {3, 1}, {4, 1}, {5, 1}};
    case 3: return {{2, 5}, {1, 1}, {2, 1}, {3, 1}};
    default: return {{4, 1}, {4, 5}, {3, 1}};
    }
}

const char* SettingsPageC::angleResolutionText(int angleUnit, std::size_t index)
{
    static const char* const kGon[] = {"0.1 mgon", "0.5 mgon", "1 mgon"};
    static const char* const kDegrees[] = {"0.0001", "0.0005", "0.001"};
    static const char* const kDms[] = {"5\"", "10\"", "1\"", "0.1\""};
    static const char* const kMil[] = {"0.05", "0.1", "0.01", "0.001"};
    switch (angleUnit) {
    case 1: return index < 3 ? kDegrees[index] : "";
    case 2: return index < 4 ? kDms[index] : "";
    case 3: return index < 4 ? kMil[index] : "";
    default: return index < 3 ? kGon[index] : "";
    }
}

SettingsPageC::SettingsPageC(std::int16_t dialogId, UserSettingsC* settings)
    : UserDialogAdgC(dialogId, 0), settings_(settings != nullptr ? settings : UserSettingsC::getInstance())
{
    decimalsTexts_[0] = UIStringC("3");
    decimalsTexts_[1] = UIStringC("4");
}

SettingsPageC::~SettingsPageC() { close(); }

MenuApplC* SettingsPageC::menu() { return MenuApplC::topMenu(); }

SelectionListAdgC* SettingsPageC::findField(SettingT setting)
{
    for (BoundFieldT& bound : fields_) {
        if (bound.setting == setting) {
            return bound.field.get();
        }
    }
    return nullptr;
}

SelectionListAdgC& SettingsPageC::addSetting(SettingT setting, std::int16_t fieldId)
{
    fields_.push_back({setting, std::make_unique<SelectionListAdgC>(fieldId)});
    SelectionListAdgC& field = *fields_.back().field;
    fillItems(setting, field);
    return field;
}

void SettingsPageC::fillItems(SettingT setting, SelectionListAdgC& field)
{
    switch (setting) {
    case SettingT::kContrast: field.addItem(&levelText_, &prototype_); return;
    case SettingT::kUserKey1:
    case SettingT::kUserKey2:
        for (int function = 0; function < kUserKeyFunctions; ++function) {
            if (settings_ != nullptr && isUserKeyFunctionOffered(*settings_, function)) {
                field.setItemById(function, userKeyFunctionText(function), &prototype_);
            }
        }
        return;
    case SettingT::kSecondIllumination:
        for (std::int16_t text : kSecondIlluminationTexts) {
            field.addItemById(text, &prototype_);
        }
        return;
    case SettingT::kDistanceDecimals:
        field.addItem(&decimalsTexts_[0], &prototype_);
        field.addItem(&decimalsTexts_[1], &prototype_);
        return;
    case SettingT::kAngleResolution:
        // Filled on every showing, for the angle unit of that moment.
        return;
    default: break;
    }
    // The choices of k = 3 are the same as those of k = 2, given when it is built.
    if (const ChoiceTableT* table = findChoiceTable(setting)) {
        for (std::uint8_t n = 0; n < table->count; ++n) {
            field.addItemById(table->choices[n].textId, &prototype_);
        }
    }
}

void SettingsPageC::showFields()
{
    if (settings_ == nullptr) {
        return;
    }
    settings_->percentLevel = readStatus(status::displayContrast, settings_->percentLevel);
    settings_->level33Memory = readStatus(status::displayIllumination, settings_->level33Memory);
    settings_->level37Memory = readStatus(status::secondIllumination, settings_->level37Memory);
    for (BoundFieldT& bound : fields_) {
        showField(bound.setting, *bound.field);
    }
}

void SettingsPageC::showField(SettingT setting, SelectionListAdgC& field)
{
    UserSettingsC& s = *settings_;
    switch (setting) {
    case SettingT::kContrast:
        levelText_.format("%d%%", s.percentLevel);
        field.setItemText(0, &levelText_);
        field.selectInitial(0);
        return;
    case SettingT::kIllumination: field.selectInitial(s.level33Memory == kLevelFull ? 1 : 0); return;
    case SettingT::kSecondIllumination: field.selectInitial(s.level37Memory == kSecondIlluminationMiddle ? 1 : 0); return;
    case SettingT::kPageIllumination: field.selectInitial(s.level33Memory == kLevelFull ? 1 : 0); return;
    case SettingT::kPageSecondIllumination: field.selectInitial(s.level37Memory == kLevelFull ? 1 : 0); return;
    case SettingT::kUserKey1:
    case SettingT::kUserKey2: {
        const bool first = setting == SettingT::kUserKey1;
        const int function = readSetting(s, setting);
        if (function < 0 || function >= kUserKeyFunctions || !field.isItemDefined(function)) {
            writeSetting(s, setting, first ? 2 : 5);
        }
        field.selectInitial(readSetting(s, setting));
        return;
    }
    case SettingT::kAngleResolution: showAngleResolution(field); return;
    case SettingT::kDistanceDecimals:
        if (s.distanceDecimals != 3 && s.distanceDecimals != 4) {
            s.distanceDecimals = 3;
        }
        field.selectInitial(s.distanceDecimals - 3);
        return;
    case SettingT::kOutputContent:
        // The stored 2 selects a third entry that the list offers only while it is selected.
        if (s.outputContent == 2) {
            field.setItemById(2, 1418, &prototype_);
            field.selectInitial(2);
            return;
        }
        field.removeItem(2);
        break;
    case SettingT::kAngleUnit:
        if (s.angleUnit < 0 || s.angleUnit > 3) {
            s.angleUnit = 0;
        }
        break;
    default: break;
    }
    const ChoiceTableT* table = findChoiceTable(setting);
    if (table == nullptr) {
        return;
    }
    const int index = indexOfValue(*table, readSetting(s, setting));
    if (index >= 0) {
        field.selectInitial(index);
        return;
    }
    switch (table->other) {
    case OtherT::kBecomes:
        writeSetting(s, setting, table->otherValue);
        field.selectInitial(indexOfValue(*table, table->otherValue));
        if (setting == SettingT::kBeeper) {
            teskSetStatus(status::beeperOn, table->otherValue);
        }
        break;
    case OtherT::kCorrections:
        writeSetting(s, setting, table->otherValue);
        field.selectInitial(indexOfValue(*table, 0));
        break;
    case OtherT::kKeep: break;
    }
}

void SettingsPageC::showAngleResolution(SelectionListAdgC& field)
{
    UserSettingsC& s = *settings_;
    if (s.angleUnit < 0 || s.angleUnit > 3) {
        s.angleUnit = 0;
    }
    const std::vector<AngleResolutionT> pairs = angleResolutions(s.angleUnit);
    for (int n = 0; n < static_cast<int>(std::size(resolutionTexts_)); ++n) {
        if (n < static_cast<int>(pairs.size())) {
            resolutionTexts_[n] = UIStringC(angleResolutionText(s.angleUnit, static_cast<std::size_t>(n)));
            field.setItem(n, &resolutionTexts_[n], &prototype_);
        } else {
            field.removeItem(n);
        }
    }
    int chosen = -1;
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        if (pairs[n].decimals == s.angleDecimals && pairs[n].step == s.angleStep) {
            chosen = static_cast<int>(n);
        }
    }
    if (chosen < 0) {
        // A pair that the unit does not offer becomes its finest but one.
        const AngleResolutionT fallback = s.angleUnit == 3 ? AngleResolutionT{2, 1} : AngleResolutionT{4, 1};
        s.angleDecimals = fallback.decimals;
        s.angleStep = fallback.step;
        for (std::size_t n = 0; n < pairs.size(); ++n) {
            if (pairs[n].decimals == fallback.decimals && pairs[n].step == fallback.step) {
                chosen = static_cast<int>(n);
            }
        }
    }
    field.selectInitial(chosen);
}

bool SettingsPageC::refusedAsFixed(unsigned short status)
{
    if (status == kNoStatus || !isStatusFixed(status)) {
        return false;
    }
    InfoFixDlgC box;
    box.doModal();
    showFields();
    return true;
}

void SettingsPageC::changeSetting(SettingT setting)
{
    SelectionListAdgC* field = findField(setting);
    if (field == nullptr || settings_ == nullptr) {
        return;
    }
    switch (setting) {
    case SettingT::kContrast:
    case SettingT::kIllumination:
    case SettingT::kSecondIllumination:
    case SettingT::kLanguage:
    case SettingT::kPageIllumination:
    case SettingT::kPageSecondIllumination:
        // Their keys change the statuses; the change only shows the fields.
        showFields();
        return;
    case SettingT::kAngleResolution: changeAngleResolution(*field); return;
    case SettingT::kAngleUnit: changeAngleUnit(*field); return;
    case SettingT::kUserKey1:
    case SettingT::kUserKey2: {
        if (refusedAsFixed(setting == SettingT::kUserKey1 ? status::userKeyFunction : status::fncKeyFunction)) {
            return;
        }
        const std::uint16_t index = field->getSelectedIndex();
        if (index < kUserKeyFunctions) {
            writeSetting(*settings_, setting, index);
        }
        showFields();
        return;
    }
    case SettingT::kDistanceDecimals:
        if (refusedAsFixed(status::distanceDecimals)) {
            return;
        }
        settings_->distanceDecimals = static_cast<std::int16_t>(field->getSelectedIndex() == 1 ? 4 : 3);
        showFields();
        return;
    default: break;
    }
    const ChoiceTableT* table = findChoiceTable(setting);
    if (table == nullptr) {
        return;
    }
    for (unsigned short status : table->fixed) {
        if (refusedAsFixed(status)) {
            return;
        }
    }
    std::int16_t value = 0;
    if (valueOfText(*table, field->getSelectedTextId(), value)) {
        writeSetting(*settings_, setting, value);
        if (setting == SettingT::kBeeper) {
            teskSetStatus(status::beeperOn, value);
        }
    }
    showFields();
}

void SettingsPageC::changeAngleResolution(SelectionListAdgC& field)
{
    if (refusedAsFixed(status::angleDecimals) || refusedAsFixed(status::angleStep)) {
        return;
    }
    const std::vector<AngleResolutionT> pairs = angleResolutions(settings_->angleUnit);
    const std::uint16_t index = field.getSelectedIndex();
    if (index < pairs.size()) {
        settings_->angleDecimals = pairs[index].decimals;
        settings_->angleStep = pairs[index].step;
    }
    showFields();
}

void SettingsPageC::changeAngleUnit(SelectionListAdgC& field)
{
    if (refusedAsFixed(status::angleUnit)) {
        return;
    }
    std::int16_t unit = 0;
    if (!valueOfText(*findChoiceTable(SettingT::kAngleUnit), field.getSelectedTextId(), unit)) {
        showFields();
        return;
    }
    // The resolution keeps its class in the new unit.
    const int resolution =
        resolutionClass(settings_->angleUnit, {settings_->angleDecimals, settings_->angleStep});
    settings_->angleUnit = unit;
    const AngleResolutionT pair = pairOfClass(unit, resolution);
    settings_->angleDecimals = pair.decimals;
    settings_->angleStep = pair.step;
    showFields();
}

bool SettingsPageC::settingOfCommand(const CommandC* command, SettingT& setting) const
{
    const AdgetC* source = command != nullptr ? AdgetC::castFromHandler(command->getTarget()) : nullptr;
    for (const BoundFieldT& bound : fields_) {
        if (bound.field.get() == source) {
            setting = bound.setting;
            return true;
        }
    }
    return false;
}

bool SettingsPageC::focusedSetting(SettingT& setting) const
{
    const DialogWdgC* widget = getDialogWidget();
    const PageWdgC* page = widget != nullptr ? widget->getCurrentPage() : nullptr;
    const LeafWdgC* focused = page != nullptr ? page->getFocusedField() : nullptr;
    const AdgetC* adapter = focused != nullptr ? focused->getAdapter() : nullptr;
    for (const BoundFieldT& bound : fields_) {
        if (bound.field.get() == adapter && adapter != nullptr) {
            setting = bound.setting;
            return true;
        }
    }
    return false;
}

bool SettingsPageC::stepLevel(std::uint32_t key)
{
    SettingT setting = SettingT::kContrast;
    if ((key != ui_keys::kLeft && key != ui_keys::kRight) || !focusedSetting(setting)) {
        return false;
    }
    const int sign = key == ui_keys::kRight ? 1 : -1;
    // Each status is tested for its fixed flag on its own; the memory status follows it.
    auto set = [this](unsigned short id, int level, unsigned short memory) {
        if (refusedAsFixed(id)) {
            return;
        }
        teskSetStatus(id, static_cast<short>(level));
        if (memory != kNoStatus) {
            teskSetStatus(memory, static_cast<short>(level));
        }
    };
    switch (setting) {
    case SettingT::kContrast:
        set(status::displayContrast, steppedLevel(readStatus(status::displayContrast, 0), sign * kLevelStep), kNoStatus);
        break;
    case SettingT::kIllumination: {
        // The two illumination levels go together: switching on past full
        // turns the first off and the second to a third.
        int illumination = readStatus(status::displayIllumination, 0) + sign * kLevelFull;
        int light = readStatus(status::secondIllumination, 0) + sign * kSecondIlluminationStep;
        if (sign > 0 && (illumination > kLevelFull || light > kLevelFull)) {
            illumination = illumination > kLevelFull ? 0 : illumination;
            light = kSecondIlluminationWithLight;
        }
        set(status::displayIllumination, illumination < 0 ? kLevelFull : illumination, status::illuminationMemory);
        set(status::secondIllumination, light < 0 ? kLevelFull : light, status::guideLightMemory);
        break;
    }
    case SettingT::kPageIllumination:
        set(status::displayIllumination, steppedLevel(readStatus(status::displayIllumination, 0), sign * kLevelFull),
            status::illuminationMemory);
        break;
    case SettingT::kPageSecondIllumination:
        set(status::secondIllumination, steppedLevel(readStatus(status::secondIllumination, 0), sign * kLevelFull),
            status::guideLightMemory);
        break;
    default: return false;
    }
    showFields();
    return true;
}

void SettingsPageC::saveRecord()
{
    if (settings_ != nullptr && settings_->hasChanged()) {
        settings_->save();
        MnuCf1DlgC box;
        showOnceSaved(box);
    }
}

bool SettingsPageC::confirmDiscard()
{
    if (settings_ != nullptr && settings_->hasChanged()) {
        MnuT2DlgC box;
        if (box.doModal() == 0) {
            return false;
        }
    }
    return true;
}

void SettingsPageC::replaceBySettingsMenu(CommandC** command)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(new MnuConfg1DlgC(menu()), DlgCmdC::Replace);
    replace->setTarget(this);
    replaceCommand(command, replace);
}
