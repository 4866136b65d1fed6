#pragma once
// The data-management program: the application under which every dialog of
// the data manager runs. It holds what those dialogs share (the record
// list's filters and cursor, the fixed-point key and search state, the
// code-list entry being edited, the settings the transfer dialogs changed),
// holds the compensator statuses off while it runs, and gives ESC, the user
// keys and a removed USB stick the meaning they have in all its dialogs.
#include <cstdint>

#include "appsvc/pointsearch/PointSearchRequestC.h"
#include "formats/config/SavedParameterListC.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordKeyT.h"
#include "jobdb/FSUserIteratorC.h"
#include "shell/ApplicationC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;
class FSJobC;
class FSJobIteratorC;

class DamApplC : public UserApplicationC {
public:
    // The entry modes, each with its first dialog; the main dialog's data transfer leaves the program in the
    // transfer mode, in which it starts again (after a program called over it) in the data-transfer menu.
    enum ModeT : std::int16_t {
        kTransferMode = 0,
        kMainMode = 7880,
        kRecordSearchMode = 7200,
        kDeleteDataMode = 7700,
        kBackupMode = 14590,
        kRestoreMode = 14750,
    };
    // The filter and search texts: 56 characters and the terminator.
    static constexpr std::size_t kTextSize = 57;

    explicit DamApplC(std::int16_t mode);
    ~DamApplC() override;
    DamApplC(const DamApplC&) = delete;
    DamApplC& operator=(const DamApplC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;
    bool hasDialog() const { return topDialog() != nullptr; }

    std::int16_t getMode() const { return mode_; }
    void setMode(std::int16_t mode) { mode_ = mode; }
    static bool isEntryMode(std::int16_t mode);

    // The statuses 173 and 178 off while the data manager runs, their values
    // saved and registered for a restore; each status on its own: one that
    // cannot be read is neither switched off nor registered.
    void suspendCompensatorSettings();
    // Writes back the saved values (only those) and clears their pending restores.
    void restoreCompensatorSettings();
    bool areCompensatorSettingsSuspended() const { return compensatorSuspended_ != 0; }
    // -1 while none is saved.
    std::int16_t getSavedSecondCorrection() const { return savedSecondCorrection_; }

    // The record list's filters, cut to 56 characters; a null text empties them.
    const char* getJobFilter() const { return jobFilter_; }
    void setJobFilter(const char* text);
    const char* getStationFilter() const { return stationFilter_; }
    void setStationFilter(const char* text);
    void setPointIdFilter(const char* text);
    bool getStartAtLast() const { return startAtLast_ != 0; }
    void setStartAtLast(bool last) { startAtLast_ = last ? 1 : 0; }
    FSUserIteratorC& getRecordCursor() { return recordCursor_; }

    // The record cursor over the survey records that the filters let through, in record order; with the
    // reposition flag it stands just before the remembered record. True when it holds records.
    bool prepareRecordCursor(bool reposition);
    // The viewer of the cursor's record in the command (a replacement, or the top viewer filled anew and a
    // no-operation); false, the command empty, when the record does not load, lies under a station the
    // station filter does not let through, or has no viewer.
    bool showCurrentRecord(CommandC** command);
    // Steps back (backwards) or forward until a record is shown, at most once round the cursor.
    bool stepToViewableRecord(CommandC** command, bool backwards);
    // After a viewer deleted its record: the cursor prepared anew on the record that followed it.
    bool rebuildCursorAfterDelete();
    // Steps back to the measurement of the key word and shows it; false when there is none.
    bool showMeasurementWithKey(CommandC** command, std::int32_t keyWord);
    // True when another measurement of the cursor has exactly this point id.
    bool hasOtherMeasurementWithPointId(const char* pointId);

    // The fixed-point dialogs' state.
    const char* getFixedPointSearchText() const { return fixedPointSearch_; }
    void setFixedPointSearchText(const char* text);
    const char* getFixedPointPattern() const { return fixedPointPattern_; }
    void setFixedPointPattern(const char* text);
    UIStringC& getFixedPointDisplayText() { return fixedPointDisplay_; }
    FSRecordKeyT& getFixedPointKey() { return fixedPointKey_; }
    void setFixedPointKey(const FSRecordKeyT& key) { fixedPointKey_ = key; }
    void clearFixedPointKey() { fixedPointKey_.unset(); }

    // The code-list entry the code-list dialogs show and edit.
    FSCodelistC& getCodeEntry() { return editedCode_; }
    // Empty code and description, code type 1, the attributes named by texts 52 to 59, empty, of type 3 and mode 0.
    void clearCodeEntry();
    // Loads the first entry of exactly this code (a code with "*" finds none);
    // otherwise the cleared entry with the code. True when one was loaded.
    bool loadCodeEntry(const UIStringC& code);
    // Stores the edited entry in place of the stored entries of its code, in
    // one storage transaction; not while records go to the interface.
    bool storeCodeEntry();
    bool isCodeEntryStored() const { return codeFound_ != 0; }
    void setCodeEntryStored(std::uint8_t found) { codeFound_ = found; }
    void setCodeEntryCode(const UIStringC& text);

    // The settings the transfer dialogs changed; written back when the data manager ends, however it ends.
    SavedParameterListC& getSavedParameters() { return savedParameters_; }
    // The point search of the data check, which outlives the dialog that started it.
    PointSearchRequestC& getPointSearch() { return pointSearch_; }

private:
    DialogAdgC* createFirstDialog();
    void applyKeyRules(std::uint32_t key, CommandC** command);
    void applyStickRemovedRule(CommandC** command);

    char fixedPointSearch_[kTextSize] = {};
    char fixedPointPattern_[kTextSize] = {};
    UIStringC fixedPointDisplay_;
    char jobFilter_[kTextSize] = {};
    char stationFilter_[kTextSize] = {};
    char pointIdFilter_[kTextSize] = {};
    std::uint8_t startAtLast_ = 0;
    FSUserIteratorC recordCursor_;
    std::uint8_t cursorReady_ = 0;
    FSRecordKeyT rememberedKey_;
    FSRecordKeyT fixedPointKey_;
    FSCodelistC editedCode_;
    std::uint8_t codeFound_ = 0;
    std::int16_t savedCompensatorOn_ = -1;
    std::int16_t savedSecondCorrection_ = -1;
    std::int16_t mode_;
    std::uint8_t notStarted_ = 1;
    std::uint8_t compensatorSuspended_ = 0;
    SavedParameterListC savedParameters_;
    PointSearchRequestC pointSearch_;
};

// The commands the data-manager dialogs answer with; each deletes the command in the slot first.
namespace dam {
// A dialog command that puts the dialog in place of the top dialog.
void replaceTopDialog(CommandC** command, DialogAdgC* dialog);
void replaceByNop(CommandC** command);
// An application command with the request (return, return to the bottom application).
void replaceByApplicationRequest(CommandC** command, std::uint32_t request);
// The current job's name (system text 913) cut to a record's 16 characters; empty when it cannot be read.
void readCurrentJobName(char (&name)[FSItemC::kTextSize]);
// The job record of the name; false for null or when it does not load.
bool loadJob(const char* name, FSJobC& job);
// Steps the cursor forward from where it stands to the job of the name; false, after a full round, when none has it.
bool stepCursorToJob(FSJobIteratorC& cursor, const char* name);
} // namespace dam
