#pragma once
// One point input of a survey program: the id or pattern to look up, the
// cursor over the matching records and, after a search, what was chosen. A
// program searches at once with searchNow, or calls the point-search
// application with start or startSearch and, once it has returned, reads the
// outcome with takeResult and getFoundKey.
#include <cstdint>

#include "appsvc/pointsearch/PseIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"

class ApplCmdC;

class PointSearchRequestC {
public:
    // Result kinds.
    enum ResultKindT : std::int32_t {
        kNothing = 0,
        kPending = 1,       // a choice in the result list not yet stored
        kMeasuredPoint = 2, // a measurement, a UG target point or a hidden-point target from the list
        kStation = 3,
        kHiddenTarget = 4,
        kKnownPoint = 5,    // fixed, UG fixed or UG target point found without dialogs
        kFixedPoint = 6,    // item type 18 chosen in the list or stored by the dialogs
        kUgtFixedPoint = 7, // item type 52 chosen in the list or stored by the dialogs
    };
    // Dialogs that startSearch may open first and that keep the key they store.
    static constexpr std::int16_t kCoordinateEntryDialog = 8315;
    static constexpr std::int16_t kHeightEntryDialog = 8330;
    static constexpr std::int16_t kJobChoiceDialog = 8370;

    PointSearchRequestC();
    ~PointSearchRequestC();
    PointSearchRequestC(const PointSearchRequestC&) = delete;
    PointSearchRequestC& operator=(const PointSearchRequestC&) = delete;

    // Creates the point-search application over this request and makes the
    // caller's command a call of it; without a command nothing is called.
    void start(ApplCmdC** command, const UIStringC& pointId, std::uint8_t programId, std::uint8_t idCheck, int mode,
               std::uint8_t keepFlag, std::uint8_t allJobs);
    // The same, opening the given dialog first.
    void startSearch(ApplCmdC** command, const UIStringC& pointId, std::uint8_t programId, std::uint8_t idCheck,
                     int mode, std::int16_t firstDialogId, std::uint8_t allJobs);
    // Without dialogs: the last usable match in the search job (or the current job).
    void searchNow(const UIStringC& pointId, int mode);
    // After the application has returned; the point id is copied when something was chosen.
    void takeResult(UIStringC* pointId);
    // The chosen record's key; unset when nothing was chosen or it no longer loads.
    FSRecordKeyT getFoundKey();
    void updateCount();
    void selectByKey(std::int32_t keyWord);
    void nextMatch();
    void prevMatch();
    std::int16_t getCount();
    void setSearchMode(int mode);
    bool isCurrentLoadable();
    void selectLastUsable();

    const UIStringC& getPointId() const { return pointId_; }
    std::int32_t getResultKind() const { return resultKind_; }
    std::uint8_t getFoundItemType() const { return foundItemType_; }
    std::int32_t getMatchCount() const { return matchCount_; }
    PseIteratorC& getCursor() { return cursor_; }

    // The result kind that a record of this item type gives without dialogs; false for other types.
    static bool resultKindOfItemType(int itemType, std::int32_t& kind);
    // Whether the record counts as a usable match: a measurement when usable, the other point kinds when they load.
    static bool isUsableMatch(const FSRecordKeyT& key);

private:
    void prepareStart(const UIStringC& pointId, std::uint8_t programId, std::uint8_t keepFlag);
    void callApplication(ApplCmdC** command, class PtSrchC* application, int mode);

    UIStringC pointId_;
    std::int32_t resultKind_ = kNothing;
    std::uint8_t foundItemType_ = 0;
    std::uint8_t keepFlag_ = 0;
    std::int32_t matchCount_ = 0;
    FSRecordKeyT foundKey_;
    PseIteratorC cursor_;
    std::uint8_t lastUsableFound_ = 0;
};
