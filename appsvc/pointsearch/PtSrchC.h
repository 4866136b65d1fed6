#pragma once
// The point-search application: runs above the calling program, owns the
// dialogs of the point search and works directly on the fields of the
// caller's PointSearchRequestC, which stays alive on the program below. It
// ends with an application return, after which the program reads its request.
#include <cstdint>

#include "appsvc/pointsearch/PseIteratorC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/ApplicationC.h"
#include "shell/resources/UIStringC.h"

class DialogAdgC;
class KeyEvtC;

class PtSrchC : public UserApplicationC {
public:
    // Search methods.
    enum SearchMethodT : std::int32_t { kAllOldestFirst = 0, kAllNewestFirst = 1, kByPointId = 2 };
    // Dialog ids.
    static constexpr std::int16_t kFindByNameDialog = 8290;
    static constexpr std::int16_t kResultListDialog = 8300;
    static constexpr std::int16_t kCoordinateEntryDialog = 8315;
    static constexpr std::int16_t kHeightEntryDialog = 8330;
    static constexpr std::int16_t kJobChoiceDialog = 8370;
    static constexpr std::int16_t kNoPointDialog = 8383;
    static constexpr std::int16_t kDatabaseEmptyDialog = 8387;
    static constexpr std::int16_t kMethodDialog = 8391;
    // The text that stands for all jobs in the job text.
    static constexpr int kAllJobsTextId = 2;
    static constexpr std::int16_t kBusyIndicatorId = 21;

    // Over a request, for PointSearchRequestC::start.
    PtSrchC(UIStringC& requestId, PseIteratorC& cursor, std::int32_t& resultKind, FSRecordKeyT& foundKey,
            std::uint8_t& keepFlag, std::int8_t programId, std::uint8_t idCheck, std::uint8_t allJobs);
    // Over a request with the dialog to open first, for PointSearchRequestC::startSearch.
    PtSrchC(UIStringC& requestId, PseIteratorC& cursor, std::int32_t& resultKind, FSRecordKeyT& foundKey,
            std::int8_t programId, std::uint8_t idCheck, std::int16_t firstDialogId, std::uint8_t allJobs);
    // With a cursor of its own; starts in the result list.
    PtSrchC(UIStringC& requestId, FSRecordKeyT& foundKey, std::int32_t& resultKind, std::int8_t programId,
            std::uint8_t idCheck, std::uint8_t allJobs);
    ~PtSrchC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool start() override;
    bool stop() override;
    bool resume() override;

    // A new dialog of that id owned by this application; null for an unknown id.
    DialogAdgC* createDialog(std::int16_t dialogId);
    // Runs the search of the current method in the job text's job; the dialog to show next.
    std::int16_t search();

    const UIStringC& getJobText() const { return jobText_; }
    void setJobText(const UIStringC& text) { jobText_ = text; }
    bool isAllJobsText() const;
    // The job a new point goes into: the job text, or the current job while all jobs are shown.
    UIStringC getEntryJobText() const;
    UIStringC getRequestId() const { return requestId_; }
    void setRequestId(const UIStringC& text) { requestId_ = text; }
    std::int32_t& getResultKindRef() { return resultKind_; }
    FSRecordKeyT& getFoundKeyRef() { return foundKey_; }
    // Ignored when the application was made without the request's keep flag.
    void setKeepFlag(std::uint8_t value);
    PseIteratorC* getCursor() const { return cursor_; }
    std::int32_t getUsableCount() const { return usableCount_; }
    bool isIdCheckWanted() const { return idCheck_ != 0; }
    bool hasDialog() const { return topDialog() != nullptr; }
    std::int32_t getSearchMethod() const { return searchMethod_; }
    std::int8_t getProgramId() const { return programId_; }

private:
    void initJob();
    void countUsable();
    void handleKey(const KeyEvtC& key, CommandC** command);
    // The method selection's and find by name's choices: the sender gives way to the dialog of the choice.
    void onMethodChosen(std::uint32_t value, CommandC** command);
    void onNameEntered(std::uint32_t value, CommandC** command);
    void restartInPlaceOf(CommandC** command);
    void makeReturn(CommandC** command);

    PseIteratorC* cursor_;
    std::int32_t searchMethod_ = kByPointId;
    UIStringC jobText_;
    std::int32_t& resultKind_;
    UIStringC& requestId_;
    FSRecordKeyT& foundKey_;
    std::int32_t usableCount_ = 0;
    std::int8_t programId_;
    std::uint8_t idCheck_;
    std::uint8_t* keepFlag_;
    std::int16_t dialogToOpen_;
    std::uint8_t allJobs_;
    PseIteratorC ownCursor_;
};
