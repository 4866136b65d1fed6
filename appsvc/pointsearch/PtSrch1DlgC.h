#pragma once
// The result list of the point search: the usable matches four at a time,
// each as its point id and a short label of its kind, with the position of the
// focused match among all usable matches. The dialog moves the request's
// cursor; the choice reaches the request through select (and through
// onClosing while a choice is pending).
#include <cstdint>

#include "appsvc/pointsearch/PointSearchDlgC.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class PseIteratorC;

class PtSrch1DlgC : public PointSearchDlgC {
public:
    static constexpr std::int16_t kDialogId = 8300;
    static constexpr std::int16_t kFirstRowId = 8301;
    static constexpr std::int16_t kPositionId = 8305;
    static constexpr std::int16_t kBarId = 8306;
    static constexpr std::int16_t kSelectKey = 8307;
    static constexpr std::int16_t kViewKey = 8308;
    static constexpr std::int16_t kNewPointKey = 8309;
    static constexpr std::int16_t kJobKey = 8310;
    static constexpr std::int16_t kBackKey = 8311;
    static constexpr int kRows = 4;
    static constexpr std::uint32_t kIdColumns = 12;
    static constexpr std::uint32_t kLabelColumns = 8;
    // The position text is right-aligned in its field, which holds the longest of a job, whose record ids
    // have 23 bits: "8388607/8388607".
    static constexpr int kPositionColumns = 15;

    explicit PtSrch1DlgC(PtSrchC* owner);
    ~PtSrch1DlgC() override;

    void onOpened() override;
    void onClosing() override;

    const UIStringC& getRowText(int row) const { return rows_[row]; }
    const UIStringC& getPositionText() const { return position_; }
    const FSRecordKeyT& getRowKey(int row) const { return rowKeys_[row]; }
    std::int8_t getFocusedRow() const { return focusedRow_; }
    std::int32_t getPosition() const { return positionNumber_; }
    std::int32_t getTotal() const { return total_; }

protected:
    void onKey(std::uint32_t keyCode, CommandC** command) override;
    void onUserCommand(CommandC** command) override;
    bool refreshFields() override;

private:
    bool isUsable(const FSRecordKeyT& key) const;
    bool stepForwardUsable();
    bool stepBackUsable();
    void fill();
    void fillRows();
    void redisplay(bool newTexts);
    void blankDuplicates();
    UIStringC formatRow(const FSRecordKeyT& key) const;
    void syncCursor();
    void scrollUp();
    void scrollDown();
    void onUp();
    void onDown();
    void pageDown();
    void select(CommandC** command);
    void storeSelection();
    void viewData(CommandC** command);
    std::int16_t focusedFieldId() const;

    UIStringC rows_[kRows];
    UIStringC position_;
    StringAdgC rowFields_[kRows];
    StringAdgC positionField_{kPositionId, &position_, nullptr};
    SoftkeysAdgC softkeys_{kBarId};
    PseIteratorC* cursor_ = nullptr;
    std::int32_t* resultKind_ = nullptr;
    FSRecordKeyT* foundKey_ = nullptr;
    std::int32_t total_ = 0;
    std::int32_t positionNumber_ = 0;
    std::uint8_t firstOpening_ = 1;
    UIStringC kindLabels_[3];
    FSRecordKeyT rowKeys_[kRows];
    std::int8_t focusedRow_ = -1;
};
