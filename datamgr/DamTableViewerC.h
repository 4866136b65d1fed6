#pragma once
// The common part of the record viewers that show their record's values as
// they are stored: a title and one field per value, each given by its adapter
// id and kind in a table; the viewer of one record class fills the values in
// table order from the loaded record. A record that does not load as the
// viewer's class empties the title and the texts and shows dashes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "datamgr/DamEvd3XDlgC.h"
#include "ui/adapters/LeafEdAdgC.h"

class FSFieldbookItemC;

class DamTableViewerC : public DamEvd3XDlgC {
public:
    enum FieldKindT : std::uint8_t {
        kText,
        kPointId,
        kAngle,
        kAngleDifference,
        kDistance,
        kCoordinate,
        // A plain number with the field's range and decimals.
        kNumber,
        // A grade in the user's grade unit.
        kGrade,
        // A text padded with blanks to the widget's width.
        kPaddedText,
    };
    struct FieldT {
        std::int16_t id;
        FieldKindT kind;
        // The angle fields' value id.
        std::uint16_t valueId = 0;
        // False for the few fields that a viewer leaves out of its refresh.
        bool refreshed = true;
        // The number fields' range and decimals; a number below 0 only when the range allows it.
        double minimum = 0.0;
        double maximum = 0.0;
        std::uint8_t decimals = 0;
    };
    // The holder of one field: its text, or its number (the no-value double until filled).
    struct ValueT {
        UIStringC text;
        double number = HUGE_VAL;
    };

    DamTableViewerC(std::int16_t dialogId, DamApplC* application, int titleTextId, const std::vector<FieldT>& fields,
                    std::int16_t key1 = kNoKey);
    ~DamTableViewerC() override;

    bool isValid() override;

    const UIStringC& getTitle() const { return title_; }
    std::size_t getFieldCount() const { return values_.size(); }
    // The holder of the field with the adapter id; null for an id the viewer does not have.
    const ValueT* findValue(std::int16_t id) const;
    // The display state of the field with the adapter id (0 normal, 1 greyed out); 0 for an id it does not have.
    std::uint32_t getFieldDisplayState(std::int16_t id) const;
    void showRecord(const FSRecordKeyT& key) final;

protected:
    // Loads the record of the key as the viewer's class and fills the holders in table order; the title's
    // text id, or 0 when it does not load.
    virtual int fill(const FSRecordKeyT& key, ValueT* values) = 0;
    // What the holders show after a record that did not load, when it is not empty texts and no values.
    virtual void fillFailed(ValueT* /*values*/) {}
    int getTitleTextId() const { return titleTextId_; }
    // Greys the field with the adapter id out of the focus order (state 1) or back (state 0).
    void setFieldDisplayState(std::int16_t id, std::uint32_t state);
    // The viewers whose refresh checks the header and the bar only.
    void leaveOwnFieldsOutOfRefresh() { ownFieldsRefreshed_ = false; }

private:
    int titleTextId_;
    bool ownFieldsRefreshed_ = true;
    std::vector<FieldT> fields_;
    UIStringC title_;
    // Sized once: the adapters are bound to the holders by address.
    std::vector<ValueT> values_;
    std::vector<std::unique_ptr<LeafEdAdgC>> adapters_;
};

// A table viewer of one record class, filled by a function of the record.
template <class Record>
class DamRecordViewerT : public DamTableViewerC {
public:
    using FillerT = void (*)(Record& record, ValueT* values);
    using FailedFillerT = void (*)(ValueT* values);
    DamRecordViewerT(std::int16_t dialogId, DamApplC* application, int titleTextId,
                     const std::vector<FieldT>& fields, FillerT filler, FailedFillerT failed = nullptr)
        : DamTableViewerC(dialogId, application, titleTextId, fields), filler_(filler), failed_(failed)
    {
    }

protected:
    int fill(const FSRecordKeyT& key, ValueT* values) override
    {
        Record record;
        if (!record.load(key)) {
            return 0;
        }
        filler_(record, values);
        return getTitleTextId();
    }
    void fillFailed(ValueT* values) override
    {
        if (failed_ != nullptr) {
            failed_(values);
        }
    }

private:
    FillerT filler_;
    FailedFillerT failed_;
};

namespace dam {
// The fields of a table whose ids are given as offsets from the dialog id.
std::vector<DamTableViewerC::FieldT> fieldsFrom(std::int16_t dialogId,
                                                std::initializer_list<DamTableViewerC::FieldT> offsets);
// The text of the text id that a stored code selects from the list, the first id for the code first;
// the empty text for a code outside the list.
UIStringC textOfCode(int code, std::initializer_list<int> textIds, int first = 0);
// "%s" of a record text (at most its 16 characters and the terminator).
UIStringC recordText(const char* text);
// The station number of the station record in force for the record (the nearest before it in its job);
// empty when there is none.
UIStringC stationInForce(FSFieldbookItemC& record);
} // namespace dam
