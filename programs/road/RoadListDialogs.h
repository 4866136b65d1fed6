#pragma once
// The two lists of the road design program, four lines a page: the road
// points of the job, of which the chosen one becomes the stake-out target, and
// the stored stake-out results, which are only shown. Each pages through its
// records, finds those of a chainage and shows one in detail. Pages: 0 the
// list, 1 the records found, 2 the details of one record, 3 the chainage to
// find (the details' chainage field is the entry).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jobdb/FSRecordKeyT.h"
#include "programs/road/J9RoadDlgBaseC.h"
#include "programs/road/RoadDesignTypes.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"

class J9RodRecordListDlgBaseC : public J9RoadDlgBaseC {
public:
    static constexpr int kLineCount = 4;
    // The page indicator is right-aligned in its field, which holds the longest of a job, whose record ids
    // have 23 bits: "8388607/8388607".
    static constexpr int kIndicatorColumns = 15;
    enum PageT : std::int16_t { kListPage = 0, kFoundPage = 1, kDetailsPage = 2, kSearchPage = 3 };

    bool isValid() override;
    void onOpened() override;

    // Lines and page indicator as shown; focused line 1 to 4, index 1 to total.
    const UIStringC& lineText(int line) const { return lines_[line - 1]; }
    const UIStringC& indicatorText() const { return indicator_; }
    int getFocusedLine() const { return focusedLine_; }
    int getIndex() const { return top_ + focusedLine_; }
    int getTotal() const { return total_; }
    int getTop() const { return top_; }
    std::int16_t getCurrentPage() const { return getPage(); }

    // The details shown, and the chainage entered to find (the same field).
    double chainage = roaddesign::kNoValue;
    double north = roaddesign::kNoValue;
    double east = roaddesign::kNoValue;
    double third = roaddesign::kNoValue;
    double offset = roaddesign::kNoValue;

    // The line of a record: its chainage text left-aligned in twelve characters and the side of its offset.
    static UIStringC lineTextOf(const char* chainageText, double offset);
    // "%d/%d" of index and total, whole, right-aligned in the indicator's field.
    static UIStringC indicatorTextOf(int index, int total);

protected:
    // One record as the list shows it.
    struct RowT {
        FSRecordKeyT key;
        std::string chainageText;
        double north = roaddesign::kNoValue;
        double east = roaddesign::kNoValue;
        double third = roaddesign::kNoValue;
        double offset = 0.0;
    };

    J9RodRecordListDlgBaseC(std::int16_t dialogId, std::int16_t barId, J9RoadApplC& program, std::int16_t indicatorId,
                            std::int16_t firstLineId, std::int16_t chainageId, std::int16_t northId, std::int16_t eastId,
                            std::int16_t thirdId);

    // The records of the kind: from the first, their count, the one at a position (from 0), the one of a key.
    virtual void browseFirst() = 0;
    virtual int recordCount() const = 0;
    virtual bool rowAt(int position, RowT& row) = 0;
    virtual bool rowOf(const FSRecordKeyT& key, RowT& row) = 0;
    virtual void findAtChainage(double at, std::vector<FSRecordKeyT>& keys) = 0;

    bool onKey(std::uint32_t keyCode, CommandC** command) override;

    void searchByChainage();
    void loadDetails();
    // The row of the focused line of the list or of the records found.
    bool focusedRow(RowT& row);
    // The position of the focused record among the records found, from 0.
    int focusedFoundPosition() const { return top_ + focusedLine_ - 1; }

    std::int16_t rememberedPage_ = kListPage;

private:
    void fillLines();
    void refreshList();
    void scroll(bool down);
    int shownCount() const;
    bool shownRow(int position, RowT& row);
    int focusedFieldLine() const;

    UIStringC lines_[kLineCount];
    UIStringC indicator_;
    StringAdgC indicatorField_;
    std::vector<std::unique_ptr<StringAdgC>> lineFields_;
    FSRecordKeyT lineKeys_[kLineCount];
    std::vector<FSRecordKeyT> found_;
    int total_ = 0;
    int top_ = 0;
    int focusedLine_ = 1;
    bool opened_ = false;
    CoordinateAdgC chainageField_;
    CoordinateAdgC northField_;
    CoordinateAdgC eastField_;
    DistanceAdgC thirdField_;
};

class J9RodLevelCrossListDlgC : public J9RodRecordListDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22500;
    enum IdT : std::int16_t {
        kIndicatorField = 22501,
        kFirstLine = 22502,
        kBar = 22506,
        kSearchPageKey = 22507,
        kDetailsKey = 22508,
        kChooseKey = 22509,
        kChainageField = 22510,
        kNorthField = 22511,
        kEastField = 22512,
        kHeightField = 22513,
        kBackKey = 22514,
    };
    explicit J9RodLevelCrossListDlgC(J9RoadApplC& program);
    ~J9RodLevelCrossListDlgC() override { close(); }

    // The focused or shown road point becomes the stake-out target.
    void chooseRoadPoint(CommandC** command);

protected:
    void browseFirst() override;
    int recordCount() const override;
    bool rowAt(int position, RowT& row) override;
    bool rowOf(const FSRecordKeyT& key, RowT& row) override;
    void findAtChainage(double at, std::vector<FSRecordKeyT>& keys) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    // The position of the first record found in the job's road points.
    int firstFoundIndex_ = 0;
};

class J9RodLayoutRecordListDlgC : public J9RodRecordListDlgBaseC {
public:
    static constexpr std::int16_t kDialogId = 22540;
    enum IdT : std::int16_t {
        kIndicatorField = 22541,
        kFirstLine = 22542,
        kBar = 22546,
        kSearchPageKey = 22547,
        kDetailsKey = 22548,
        kBackKey = 22549,
        kChainageField = 22550,
        kNorthField = 22551,
        kEastField = 22552,
        kHeightField = 22553,
        kOffsetField = 22554,
        kSearchKey = 22555,
    };
    explicit J9RodLayoutRecordListDlgC(J9RoadApplC& program);
    ~J9RodLayoutRecordListDlgC() override { close(); }
    bool isValid() override { return J9RodRecordListDlgBaseC::isValid() && offsetField_.isValid(); }

protected:
    void browseFirst() override;
    int recordCount() const override;
    bool rowAt(int position, RowT& row) override;
    bool rowOf(const FSRecordKeyT& key, RowT& row) override;
    void findAtChainage(double at, std::vector<FSRecordKeyT>& keys) override;
    void onSoftKey(std::int16_t key, CommandC** command) override;

private:
    DistanceAdgC offsetField_;
};
