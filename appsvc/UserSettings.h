#pragma once
// The user settings record: the one in-memory copy of the user's settings that
// the settings dialog and the configuration pages edit. Loading fills it from
// the status pool, the system texts and the language manager and takes a
// snapshot; saving writes it back only when a field differs from the snapshot.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/resources/LanguageManagerC.h"
#include "shell/resources/UIStringC.h"

class UserSettingsC {
public:
    static constexpr std::size_t kFolderUnits = 128;
    static constexpr std::size_t kSearchTextBytes = 18;
    static constexpr std::uint32_t kAffixLength = 5;

    // The record, created on first use; null when it cannot be allocated.
    static UserSettingsC* getInstance();
    // Frees the language list and the record; the shell calls it at shutdown.
    static void destroy();

    // Fills the record from the stores, fixes the user-key functions and takes the snapshot.
    void load();
    bool hasChanged() const;
    // Writes the record to the stores when it changed; the snapshot stays as loaded.
    void save();
    void resetToDefaults();
    void resetSecondGroupDefaults();
    // Re-reads the languages (with a rescan) and the target language, with the
    // flag also the language choice; the language manager's answer for the target.
    bool reloadLanguages(bool withChoice);
    void clearLastSearchText();
    // A user-key function the instrument cannot run becomes 2 (key 1) or 5 (key 2).
    void fixUserKeyFunctions();

    // True once load has run.
    bool isLoaded() const { return loaded_; }

    // Fields in declaration order; the pool entry each one comes from is in UserSettings.cpp.
    std::uint8_t saveForced = 0;
    std::int16_t userKey1Function = 18;
    std::int16_t userKey2Function = 18;
    std::int16_t choice205 = 0;
    std::int16_t choice308 = 0;
    // 0 off, 1 one axis, 2 two axes.
    std::int16_t compensatorMode = 0;
    std::int16_t correctionsOn = 0;
    std::int16_t percentLevel = 0;
    std::int16_t recordToInterface = 0;
    std::int16_t autoPowerOff = 0;
    std::int16_t alphanumericSoftKeys = 0;
    std::int16_t beeperMode = 0;
    std::int16_t sectorBeep = 0;
    std::int16_t level37Memory = 1409;
    std::int16_t level33Memory = 0;
    std::int16_t choice120 = 0;
    std::int16_t choice137 = 0;
    std::int16_t outputContent = 0;
    std::int16_t choice106 = 0;
    std::int16_t codeAfterMeasurement = 0;
    std::int16_t clearCodeAfterRecording = 0;
    std::int16_t allAsDistance = 0;
    std::int16_t startType = 0;
    std::int16_t angleUnit = 0;
    std::int16_t distanceUnit = 0;
    std::int16_t distanceDecimals = 3;
    std::int16_t temperatureUnit = 0;
    std::int16_t pressureUnit = 0;
    std::int16_t hzDirection = 0;
    std::int16_t vMode = 0;
    std::int16_t angleDecimals = 0;
    std::int16_t angleStep = 0;
    std::int16_t activeInterface = 0;
    std::int16_t secondGroupKeptSetting = 0;
    std::int16_t writeProtectedEntry = 5;
    std::int16_t protectedEntryCompanion = 0;
    std::int16_t secondGroupSetting = 0;
    std::int16_t outputHandshake = 0;
    std::uint8_t settingsFeatureValuePresent = 0;
    std::int16_t distanceReading = 1;
    // Availability of the user-key functions 13 and 11.
    std::uint8_t lacksProperty200First = 0;
    std::uint8_t lacksProperty200Second = 0;
    std::uint8_t changesDiscarded = 0;
    LanguageDescC targetLanguage;
    std::vector<LanguageDescC> languageList;
    std::uint16_t languageCount = 0;
    std::uint8_t languageChoiceOn = 0;
    std::uint32_t gradeUnit = 0;
    std::uint32_t pointIdAffixMode = 0;
    UIStringC pointIdAffix;
    std::uint32_t searchSetting309 = 0;
    std::uint32_t searchSetting303 = 1;
    std::uint8_t doublePointCheckOff = 0;
    char16_t fileManagerFolder[kFolderUnits] = {};
    std::uint8_t lastSearchKind = 0;
    char lastSearchText[kSearchTextBytes] = {};

private:
    // The values that load copies, to tell whether the record changed.
    struct SnapshotT {
        // userKey1Function to outputHandshake in declaration order.
        std::int16_t block[37] = {};
        std::int16_t distanceReading = 0;
        std::int16_t searchSetting309 = 0;
        std::int16_t searchSetting303 = 0;
        std::uint8_t doublePointCheckOff = 0;
        short targetLanguageId = 0;
        std::uint8_t languageChoiceOn = 0;
        std::uint32_t gradeUnit = 0;
        std::uint32_t pointIdAffixMode = 0;
        UIStringC pointIdAffix;
    };

    UserSettingsC() = default;
    ~UserSettingsC() = default;
    UserSettingsC(const UserSettingsC&) = delete;
    UserSettingsC& operator=(const UserSettingsC&) = delete;

    void takeSnapshot(SnapshotT& snapshot) const;
    void write();

    static UserSettingsC* s_instance;

    SnapshotT snapshot_;
    bool loaded_ = false;
};
