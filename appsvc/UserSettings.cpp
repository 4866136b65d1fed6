/*
 * Keeps the user's settings in one shared record between the stores that hold them and the code
 * that edits them. load fills the fields from the statuses, the language manager and
 * UserSettingsStoreC, repairs some values and takes a snapshot last. save compares the fields with
 * that snapshot and calls write only when something differs or a save is forced. The two reset
 * methods put defaults into the fields and go through save as well, so load has to run before
 * edits or resets can count as changes.
 */
#include "appsvc/UserSettings.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "appsvc/UserSettingsStoreC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "services/SystemValueIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr int kPropertyFeatures = 200;
// The two user-key functions that need property 200 to be absent.
constexpr std::int16_t kTrackingFunction = 11;
constexpr std::int16_t kMainMenuProgramFunction = 13;
// The fallbacks are the same functions that resetToDefaults gives the two keys.
constexpr std::int16_t kUserKey1Fallback = 2;
constexpr std::int16_t kUserKey2Fallback = 5;

using FieldT = std::int16_t UserSettingsC::*;

// The 16-bit fields from userKey1Function to outputHandshake, in declaration order (the snapshot's block).
constexpr FieldT kBlock[] = {
    &UserSettingsC::userKey1Function, &UserSettingsC::userKey2Function, &UserSettingsC::choice205,
    &UserSettingsC::choice308,        &UserSettingsC::compensatorMode,  &UserSettingsC::correctionsOn,
    &UserSettingsC::percentLevel,     &UserSettingsC::recordToInterface, &UserSettingsC::autoPowerOff,
    &UserSettingsC::alphanumericSoftKeys,        &UserSettingsC::beeperMode,       &UserSettingsC::sectorBeep,
    &UserSettingsC::level37Memory,    &UserSettingsC::level33Memory,    &UserSettingsC::choice120,
    &UserSettingsC::choice137,        &UserSettingsC::outputContent,        &UserSettingsC::choice106,
    &UserSettingsC::codeAfterMeasurement,        &UserSettingsC::clearCodeAfterRecording,        &UserSettingsC::allAsDistance,
    &UserSettingsC::startType,        &UserSettingsC::angleUnit,        &UserSettingsC::distanceUnit,
    &UserSettingsC::distanceDecimals, &UserSettingsC::temperatureUnit,  &UserSettingsC::pressureUnit,
    &UserSettingsC::hzDirection,      &UserSettingsC::vMode,            &UserSettingsC::angleDecimals,
    &UserSettingsC::angleStep,        &UserSettingsC::activeInterface,    &UserSettingsC::secondGroupKeptSetting,
    &UserSettingsC::writeProtectedEntry,    &UserSettingsC::protectedEntryCompanion,    &UserSettingsC::secondGroupSetting,
    &UserSettingsC::outputHandshake,
};
// takeSnapshot walks kBlock while hasChanged walks the snapshot's own array, so the two lengths
// must agree. A 16-bit field added to the settings is noticed by save only when it is added here
// or compared by name in hasChanged.
static_assert(sizeof kBlock / sizeof kBlock[0] == 37, "the snapshot block holds 37 fields");

// Ties a status to the field that mirrors it. The member pointer is applied to the record at run
// time, so one constant table serves the loops in load and write.
struct StatusFieldT {
    unsigned short status;
    FieldT field;
};

// The fields that load reads straight from one status each.
constexpr StatusFieldT kLoaded[] = {
    {status::userKeyFunction, &UserSettingsC::userKey1Function},
    {status::fncKeyFunction, &UserSettingsC::userKey2Function},
    {status::settingChoice205, &UserSettingsC::choice205},
    {status::settingChoice308, &UserSettingsC::choice308},
    {status::displayContrast, &UserSettingsC::percentLevel},
    {status::recordTarget, &UserSettingsC::recordToInterface},
    {status::autoPowerOff, &UserSettingsC::autoPowerOff},
    {status::alphanumericSoftKeys, &UserSettingsC::alphanumericSoftKeys},
    {status::beeperOn, &UserSettingsC::beeperMode},
    {status::quadrantBeepOn, &UserSettingsC::sectorBeep},
    {status::guideLightMemory, &UserSettingsC::level37Memory},
    {status::illuminationMemory, &UserSettingsC::level33Memory},
    {status::settingChoice120, &UserSettingsC::choice120},
    {status::settingChoice137, &UserSettingsC::choice137},
    {status::outputContent, &UserSettingsC::outputContent},
    {status::choice106, &UserSettingsC::choice106},
    {status::codeAfterMeasurement, &UserSettingsC::codeAfterMeasurement},
    {status::clearCodeAfterRecording, &UserSettingsC::clearCodeAfterRecording},
    {status::allAsDistance, &UserSettingsC::allAsDistance},
    {status::startType, &UserSettingsC::startType},
    {status::angleUnit, &UserSettingsC::angleUnit},
    {status::distanceUnit, &UserSettingsC::distanceUnit},
    {status::distanceDecimals, &UserSettingsC::distanceDecimals},
    {status::temperatureUnit, &UserSettingsC::temperatureUnit},
    {status::pressureUnit, &UserSettingsC::pressureUnit},
    {status::hzCounterClockwise, &UserSettingsC::hzDirection},
    {status::verticalDisplay, &UserSettingsC::vMode},
    {status::angleDecimals, &UserSettingsC::angleDecimals},
    {status::angleStep, &UserSettingsC::angleStep},
    {status::activeInterface, &UserSettingsC::activeInterface},
    {status::secondGroupKeptSetting, &UserSettingsC::secondGroupKeptSetting},
    {status::writeProtectedEntry, &UserSettingsC::writeProtectedEntry},
    {status::protectedEntryCompanion, &UserSettingsC::protectedEntryCompanion},
    {status::secondGroupSetting, &UserSettingsC::secondGroupSetting},
    {status::outputHandshake, &UserSettingsC::outputHandshake},
    {status::distanceReading, &UserSettingsC::distanceReading},
};

// Save writes these first, in this order.
constexpr StatusFieldT kSavedFirst[] = {
    {status::userKeyFunction, &UserSettingsC::userKey1Function},
    {status::fncKeyFunction, &UserSettingsC::userKey2Function},
    {status::settingChoice205, &UserSettingsC::choice205},
    {status::settingChoice308, &UserSettingsC::choice308},
    {status::hzCounterClockwise, &UserSettingsC::hzDirection},
    {status::recordTarget, &UserSettingsC::recordToInterface},
    {status::autoPowerOff, &UserSettingsC::autoPowerOff},
    {status::alphanumericSoftKeys, &UserSettingsC::alphanumericSoftKeys},
    {status::beeperOn, &UserSettingsC::beeperMode},
    {status::quadrantBeepOn, &UserSettingsC::sectorBeep},
    {status::settingChoice120, &UserSettingsC::choice120},
    {status::settingChoice137, &UserSettingsC::choice137},
    {status::outputContent, &UserSettingsC::outputContent},
    {status::choice106, &UserSettingsC::choice106},
    {status::codeAfterMeasurement, &UserSettingsC::codeAfterMeasurement},
    {status::clearCodeAfterRecording, &UserSettingsC::clearCodeAfterRecording},
    {status::angleUnit, &UserSettingsC::angleUnit},
    {status::distanceUnit, &UserSettingsC::distanceUnit},
    {status::distanceDecimals, &UserSettingsC::distanceDecimals},
    {status::temperatureUnit, &UserSettingsC::temperatureUnit},
    {status::pressureUnit, &UserSettingsC::pressureUnit},
    {status::verticalDisplay, &UserSettingsC::vMode},
};

// A failed read leaves the field as it was.
void readStatusInto(unsigned short id, std::int16_t& field)
{
    // The value is read into a local first, so whatever a failed call leaves in its output does
    // not reach the field.
    short value = 0;
    if (teskGetStatus(id, value) == 0) {
        field = value;
    }
}

// True when the function has to be replaced. Function 11 with property 200 present gives true;
// with the property absent it gives false and the key keeps it. Functions other than 11 and 13
// give false either way.
bool needsMissingFeature(std::int16_t function, bool lacksFeature)
{
    return (function == kTrackingFunction || function == kMainMenuProgramFunction) && !lacksFeature;
}

} // namespace

UserSettingsC* UserSettingsC::s_instance = nullptr;

// Builds the record on the first call. The allocation does not throw, so the result is null when
// memory runs out; callers must check it, and a later call tries again.
UserSettingsC* UserSettingsC::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new (std::nothrow) UserSettingsC();
    }
    return s_instance;
}

// Pointers handed out by getInstance are invalid after this. Clearing s_instance lets the next
// getInstance build a new record, which needs its own load. Nothing is saved here, so call save
// first when edits are to be kept.
void UserSettingsC::destroy()
{
    if (s_instance != nullptr) {
        s_instance->languageList.clear();
        s_instance->languageList.shrink_to_fit();
    }
    delete s_instance;
    s_instance = nullptr;
}

void UserSettingsC::load()
{
    // A set changesDiscarded makes hasChanged answer false; a fresh load ends that state.
    changesDiscarded = 0;
    const bool lacks = !teskHasProperty(kPropertyFeatures);
    // Both flags get the same answer; fixUserKeyFunctions uses the first for user key 1 and the
    // second for user key 2.
    lacksProperty200First = lacks ? 1 : 0;
    lacksProperty200Second = lacks ? 1 : 0;

    for (const StatusFieldT& entry : kLoaded) {
        readStatusInto(entry.status, this->*entry.field);
    }
    // The compensator and corrections are spread over four statuses.
    std::int16_t hzCorrection = correctionsOn;
    // These three start at 0, so a status that cannot be read counts as off. hzCorrection starts
    // from the current field instead, so a failed read keeps the old setting.
    std::int16_t storedCompensatorMode = 0;
    std::int16_t secondCorrection = 0;
    std::int16_t compensatorOn = 0;
    readStatusInto(status::hzCorrection, hzCorrection);
    readStatusInto(status::compensatorMode, storedCompensatorMode);
    readStatusInto(status::secondCorrection, secondCorrection);
    readStatusInto(status::compensatorOn, compensatorOn);
    correctionsOn = hzCorrection;

    // Older parameter files keep the distance decimals as 0 (three) and 1 (four).
    if (distanceDecimals == 0) {
        // The conversion comes before the snapshot, so it is not a change by itself. A stored 1
        // becomes 4 both in the field and in the snapshot, and the status keeps its 1 until
        // something else makes save write.
        distanceDecimals = 3;
    } else if (distanceDecimals == 1) {
        distanceDecimals = 4;
    }

    // Undoes the split that write makes. Mode 2 with corrections off is stored as compensatorOn 1,
    // secondCorrection 0, compensatorMode 2 and hzCorrection 0, which gives 2 again here. The same
    // statuses with hzCorrection 1 give 1, and compensatorOn 0 gives 0 whatever the others hold.
    if (compensatorOn != 0) {
        if (secondCorrection != 0) {
            compensatorMode = 2;
        } else {
            // Two axes with the corrections off leave status 178 off; status 219 remembers the mode.
            compensatorMode = (storedCompensatorMode == 2 && hzCorrection == 0) ? 2 : 1;
        }
    } else {
        compensatorMode = 0;
    }

    // Only the success of the read is kept; the two values are dropped.
    double display = 0.0;
    double system = 0.0;
    settingsFeatureValuePresent =
        teskGetSysValue(systemValue::settingsFeatureValue, kRelationCurrent, display, system) == 0 ? 1 : 0;

    // The result is not used: when no target language is found, loading goes on. This call also
    // sets languageChoiceOn, so it must come before the snapshot.
    reloadLanguages(true);

    UserSettingsStoreC& store = UserSettingsStoreC::getInstance();
    // Each of the reads from the store below changes its field only when it succeeds, so a missing
    // entry leaves the value the record already had.
    std::int16_t shortValue = 0;
    if (store.readGradeUnit(shortValue)) {
        gradeUnit = static_cast<std::uint16_t>(shortValue);
    }
    if (store.readPointIdAffixMode(shortValue)) {
        pointIdAffixMode = static_cast<std::uint16_t>(shortValue);
    }
    char affix[kAffixLength + 1] = {};
    // A result of 0 counts as success too; only a negative one keeps the old affix. The buffer has
    // one byte beyond kAffixLength for the closing zero.
    if (store.getPointIdAffix(affix, sizeof affix) >= 0) {
        pointIdAffix.format("%s", affix);
    }
    // The current values go in as starting values, since the call's outcome is not checked: what
    // it does not fill stays as it was.
    int first = static_cast<int>(searchSetting309);
    int second = static_cast<int>(searchSetting303);
    store.getSearchSettings(first, second);
    searchSetting309 = static_cast<std::uint32_t>(first);
    searchSetting303 = static_cast<std::uint32_t>(second);
    bool checkOff = doublePointCheckOff != 0;
    if (store.readDoublePointCheckOff(checkOff)) {
        doublePointCheckOff = checkOff ? 1 : 0;
    }

    // The repair runs before the snapshot, so a replaced key function does not count as a change.
    // loaded_ is set last, once fields and snapshot agree; until then hasChanged answers false
    // unless a save is forced.
    fixUserKeyFunctions();
    takeSnapshot(snapshot_);
    loaded_ = true;
}

void UserSettingsC::fixUserKeyFunctions()
{
    if (needsMissingFeature(userKey1Function, lacksProperty200First != 0)) {
        userKey1Function = kUserKey1Fallback;
    }
    if (needsMissingFeature(userKey2Function, lacksProperty200Second != 0)) {
        userKey2Function = kUserKey2Fallback;
    }
}

// load and hasChanged both use this method, so the stored state and the current one are built in
// the same way. A field left out here is invisible to save.
void UserSettingsC::takeSnapshot(SnapshotT& snapshot) const
{
    for (std::size_t n = 0; n < sizeof kBlock / sizeof kBlock[0]; ++n) {
        snapshot.block[n] = this->*kBlock[n];
    }
    snapshot.distanceReading = distanceReading;
    // The search settings are cut to 16 bits, the width in which write hands them to the store.
    snapshot.searchSetting309 = static_cast<std::int16_t>(searchSetting309);
    snapshot.searchSetting303 = static_cast<std::int16_t>(searchSetting303);
    snapshot.doublePointCheckOff = doublePointCheckOff;
    snapshot.targetLanguageId = targetLanguage.id;
    snapshot.languageChoiceOn = languageChoiceOn;
    snapshot.gradeUnit = gradeUnit;
    snapshot.pointIdAffixMode = pointIdAffixMode;
    snapshot.pointIdAffix = pointIdAffix;
}

bool UserSettingsC::hasChanged() const
{
    // The forced save is tested first, so it wins even over a record that was not loaded or whose
    // changes were discarded.
    if (saveForced != 0) {
        return true;
    }
    // A record that never held the stores' values must not overwrite them.
    if (changesDiscarded != 0 || !loaded_) {
        return false;
    }
    // The comparison is by value: a setting that was changed and then put back to its loaded value
    // does not lead to a write.
    SnapshotT now;
    takeSnapshot(now);
    for (std::size_t n = 0; n < sizeof now.block / sizeof now.block[0]; ++n) {
        if (now.block[n] != snapshot_.block[n]) {
            return true;
        }
    }
    return now.distanceReading != snapshot_.distanceReading || now.searchSetting309 != snapshot_.searchSetting309 ||
           now.searchSetting303 != snapshot_.searchSetting303 ||
           now.doublePointCheckOff != snapshot_.doublePointCheckOff ||
           now.targetLanguageId != snapshot_.targetLanguageId || now.languageChoiceOn != snapshot_.languageChoiceOn ||
           now.gradeUnit != snapshot_.gradeUnit || now.pointIdAffixMode != snapshot_.pointIdAffixMode ||
           now.pointIdAffix != snapshot_.pointIdAffix;
}

void UserSettingsC::save()
{
    if (hasChanged()) {
        write();
    }
}

// Writes the whole record, not just the changed fields, and does not check the results of the
// calls. The compensator mode and the corrections are spread over several statuses in the form
// that load puts together again.
void UserSettingsC::write()
{
    for (const StatusFieldT& entry : kSavedFirst) {
        teskSetStatus(entry.status, this->*entry.field);
    }
    teskSetStatus(status::hzCorrection, correctionsOn);
    // This second status gets the same value as hzCorrection; load reads only hzCorrection back.
    teskSetStatus(status::standingAxisCorrection, correctionsOn);
    teskSetStatus(status::angleDecimals, angleDecimals);
    teskSetStatus(status::angleStep, angleStep);
    teskSetStatus(status::compensatorMode, compensatorMode);
    teskSetStatus(status::displayContrast, percentLevel);
    teskSetStatus(status::distanceReading, distanceReading);
    teskSetStatus(status::allAsDistance, allAsDistance);
    teskSetStatus(status::startType, startType);
    teskSetStatus(status::writeProtectedEntry, writeProtectedEntry);
    // With writeProtectedEntry at 1 or 2 the companion's stored value is left alone. With 10, the
    // value resetSecondGroupDefaults sets, it is written.
    if (writeProtectedEntry != 1 && writeProtectedEntry != 2) {
        teskSetStatus(status::protectedEntryCompanion, protectedEntryCompanion);
    }
    teskSetStatus(status::secondGroupSetting, secondGroupSetting);
    teskSetStatus(status::outputHandshake, outputHandshake);
    teskSetStatus(status::activeInterface, activeInterface);
    teskSetStatus(status::secondGroupKeptSetting, secondGroupKeptSetting);
    // Mode 2 with corrections on stores 1. With corrections off it stores 0, and the mode then
    // survives only through status::compensatorMode, written above.
    teskSetStatus(status::secondCorrection, (correctionsOn != 0 && compensatorMode == 2) ? 1 : 0);
    teskSetStatus(status::compensatorOn, (compensatorMode == 1 || compensatorMode == 2) ? 1 : 0);

    UserSettingsStoreC& store = UserSettingsStoreC::getInstance();
    store.setGradeUnit(static_cast<short>(gradeUnit));
    store.setPointIdAffixMode(static_cast<short>(pointIdAffixMode));
    // Zeroed and one byte longer than the longest affix, so the text is closed wherever the loop
    // stops.
    char affix[kAffixLength + 1] = {};
    // Cut to five characters; one that an 8-bit text cannot hold ends the affix there.
    const char16_t* characters = pointIdAffix.getText();
    // The length is tested before the character is read, so a short affix is not overrun. For "AB"
    // followed by U+20AC and "D" the loop stops at the third character and stores "AB".
    for (std::uint32_t n = 0; n < kAffixLength && n < pointIdAffix.getLength() && characters[n] <= 0xFF; ++n) {
        affix[n] = static_cast<char>(characters[n]);
    }
    store.setPointIdAffix(affix);
    store.setSearchSettings(static_cast<short>(searchSetting309), static_cast<short>(searchSetting303));
    store.setDoublePointCheckOff(doublePointCheckOff != 0);
}

// Puts the defaults into the fields and saves them. The fields that resetSecondGroupDefaults sets
// are not touched, and neither is alphanumericSoftKeys.
void UserSettingsC::resetToDefaults()
{
    // These statuses are set directly, whether or not save finds a change. The two illuminations
    // and the two memories have to be set here, because write does not cover them.
    teskSetStatus(status::displayContrast, 50);
    teskSetStatus(status::displayIllumination, 0);
    teskSetStatus(status::secondIllumination, 0);
    teskSetStatus(status::illuminationMemory, 0);
    teskSetStatus(status::guideLightMemory, 0);
    teskSetStatus(status::beeperOn, 1);

    userKey1Function = 2;
    userKey2Function = 5;
    choice205 = 0;
    choice308 = 0;
    // Together with correctionsOn 1 this makes write store 1 in both secondCorrection and
    // compensatorOn.
    compensatorMode = 2;
    correctionsOn = 1;
    percentLevel = 50;
    recordToInterface = 0;
    autoPowerOff = 0;
    beeperMode = 1;
    sectorBeep = 0;
    level37Memory = 0;
    level33Memory = 0;
    choice120 = 0;
    choice137 = 1;
    outputContent = 2;
    choice106 = 0;
    codeAfterMeasurement = 0;
    clearCodeAfterRecording = 0;
    allAsDistance = 0;
    startType = 0;
    angleUnit = 2;
    distanceUnit = 0;
    // The count itself, not the older 0 that load turns into 3.
    distanceDecimals = 3;
    temperatureUnit = 0;
    pressureUnit = 0;
    hzDirection = 0;
    vMode = 0;
    angleDecimals = 4;
    angleStep = 1;
    distanceReading = 1;
    languageChoiceOn = 0;
    gradeUnit = 2;
    pointIdAffixMode = 0;
    pointIdAffix = UIStringC("0");
    searchSetting309 = 0;
    searchSetting303 = 1;
    // The flag is inverted: 1 means the double-point check is off.
    doublePointCheckOff = 1;
    // Writes only when a default differs from the snapshot, or when a save is forced.
    save();
}

// Sets four fields of the second group; secondGroupKeptSetting and outputHandshake keep their
// values. As 10 is neither 1 nor 2, write also stores the companion's 0.
void UserSettingsC::resetSecondGroupDefaults()
{
    secondGroupSetting = 1;
    activeInterface = 3;
    writeProtectedEntry = 10;
    protectedEntryCompanion = 0;
    save();
}

// Refreshes the language list, its count and the target language; the result tells whether a
// target language was found. Without a manager it returns false and changes nothing.
bool UserSettingsC::reloadLanguages(bool withChoice)
{
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    if (manager == nullptr) {
        return false;
    }
    manager->getLanguageList(languageList, true);
    const bool found = manager->getTargetLanguage(targetLanguage);
    languageCount = static_cast<std::uint16_t>(languageList.size());
    // Without withChoice the current languageChoiceOn stays, so refreshing the list does not
    // overwrite an edit that is still unsaved.
    if (withChoice) {
        languageChoiceOn = manager->isLanguageChoiceNeeded() ? 1 : 0;
    }
    return found;
}

// The search text is not part of the snapshot, so clearing it does not make save write.
void UserSettingsC::clearLastSearchText() { std::memset(lastSearchText, 0, sizeof lastSearchText); }
