/*
 * Builds a viewer's widgets from its field table and refills them for each record shown. The
 * constructor makes one adapter per field, bound to the holder at the same table position, with
 * the title's adapter in front. showRecord() clears the holders, lets the derived viewer's fill()
 * write them and sets the title from its return value. The functions in dam help the viewers with
 * their tables and texts.
 */
#include "datamgr/DamTableViewerC.h"

#include <cstdio>

#include "jobdb/FSStationRecords.h"
#include "ui/adapters/AngleAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/GradeAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/adapters/StringAdgC.h"

namespace {

// The adapter keeps the address of the holder's text or number, so the holder must stay where it
// is for as long as the adapter lives.
std::unique_ptr<LeafEdAdgC> makeAdapter(const DamTableViewerC::FieldT& field, DamTableViewerC::ValueT& value)
{
    switch (field.kind) {
    case DamTableViewerC::kPointId: return std::make_unique<PointNoAdgC>(field.id, &value.text, nullptr);
    case DamTableViewerC::kAngle: return std::make_unique<AngleAdgC>(field.id, &value.number, nullptr, field.valueId);
    case DamTableViewerC::kAngleDifference:
        return std::make_unique<AngleDifferenceAdgC>(field.id, &value.number, nullptr, field.valueId);
    case DamTableViewerC::kDistance: return std::make_unique<DistanceAdgC>(field.id, &value.number, nullptr, HUGE_VAL);
    case DamTableViewerC::kCoordinate:
        return std::make_unique<CoordinateAdgC>(field.id, &value.number, nullptr, HUGE_VAL);
    case DamTableViewerC::kNumber: {
        auto number = std::make_unique<NumericAdgC>(field.id, &value.number, nullptr);
        number->setRange(field.minimum, field.maximum);
        number->setDecimals(field.decimals);
        // The sign follows from the range: -999 to 999 lets a minus through, 1 to 6 does not.
        number->setNegativeAllowed(field.minimum < 0.0);
        return number;
    }
    case DamTableViewerC::kGrade: return std::make_unique<GradeAdgC>(field.id, &value.number, nullptr, true);
    case DamTableViewerC::kPaddedText: {
        auto text = std::make_unique<StringAdgC>(field.id, &value.text, nullptr);
        text->setAlignment(StringAdgC::kPadRight);
        return text;
    }
    case DamTableViewerC::kText:
    default: return std::make_unique<StringAdgC>(field.id, &value.text, nullptr);
    }
}

} // namespace

namespace dam {

std::vector<DamTableViewerC::FieldT> fieldsFrom(std::int16_t dialogId,
                                                std::initializer_list<DamTableViewerC::FieldT> offsets)
{
    std::vector<DamTableViewerC::FieldT> fields(offsets);
    for (DamTableViewerC::FieldT& field : fields) {
        // An offset of 10 in dialog 10820 becomes the adapter id 10830.
        field.id = static_cast<std::int16_t>(dialogId + field.id);
    }
    return fields;
}

UIStringC textOfCode(int code, std::initializer_list<int> textIds, int first)
{
    // With first = 1, code 2 gives index 1 and so the second text id, while code 0 gives -1 and
    // the empty text.
    const int index = code - first;
    if (index < 0 || index >= static_cast<int>(textIds.size())) {
        return UIStringC();
    }
    return UIStringC(*(textIds.begin() + index));
}

UIStringC recordText(const char* text)
{
    char copy[FSItemC::kTextSize] = {};
    // The size limit cuts a longer text and still ends it with a terminator; null shows as empty.
    std::snprintf(copy, sizeof copy, "%s", text != nullptr ? text : "");
    UIStringC shown;
    shown.format("%s", copy);
    return shown;
}

UIStringC stationInForce(FSFieldbookItemC& record)
{
    FSRecordKeyT cached;
    const FSRecordKeyT key = record.getPreviousKeyOfType(FSStationC::kItemType, cached);
    FSStationC station;
    // The station is loaded only when a key was found; a failed load also gives the empty text.
    return key.isValid() && station.load(key) ? recordText(station.getStationNr()) : UIStringC();
}

} // namespace dam

DamTableViewerC::DamTableViewerC(std::int16_t dialogId, DamApplC* application, int titleTextId,
                                 const std::vector<FieldT>& fields, std::int16_t key1)
    : DamEvd3XDlgC(dialogId, application, key1), titleTextId_(titleTextId), fields_(fields), values_(fields.size()),
      adapters_()
{
    auto title = std::make_unique<StringAdgC>(static_cast<std::int16_t>(dialogId + kFirstOwnId), &title_, nullptr);
    // The title takes index 0, which is why field i is reached as adapters_[i + 1] throughout this
    // class.
    adapters_.push_back(std::move(title));
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        adapters_.push_back(makeAdapter(fields_[i], values_[i]));
    }
    for (const auto& adapter : adapters_) {
        adapter->setReadOnly(true);
    }
}

DamTableViewerC::~DamTableViewerC()
{
    // The dialog is closed while the adapters still exist, and they in turn go before the holders
    // they point to.
    close();
    // The adapters go in the reverse order of their construction.
    while (!adapters_.empty()) {
        adapters_.pop_back();
    }
}

bool DamTableViewerC::isValid()
{
    if (!UserDialogAdgC::isValid() || !adapters_.front()->isValid()) {
        return false;
    }
    if (!ownFieldsRefreshed_) {
        return DamEvd3XDlgC::isValid();
    }
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Fields marked as not refreshed are skipped here, so their state cannot make the viewer
        // invalid.
        if (fields_[i].refreshed && !adapters_[i + 1]->isValid()) {
            return false;
        }
    }
    return getKind() == 3;
}

const DamTableViewerC::ValueT* DamTableViewerC::findValue(std::int16_t id) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].id == id) {
            return &values_[i];
        }
    }
    return nullptr;
}

std::uint32_t DamTableViewerC::getFieldDisplayState(std::int16_t id) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].id == id) {
            return adapters_[i + 1]->getDisplayState();
        }
    }
    return 0;
}

void DamTableViewerC::setFieldDisplayState(std::int16_t id, std::uint32_t state)
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].id == id) {
            adapters_[i + 1]->setDisplayState(this, state);
        }
    }
}

void DamTableViewerC::showRecord(const FSRecordKeyT& key)
{
    // The holders are overwritten in place and the vector is not resized, because the adapters
    // hold their addresses. Clearing first keeps values of the previous record out of fields that
    // fill() does not write.
    for (ValueT& value : values_) {
        value = ValueT();
    }
    if (const int titleTextId = fill(key, values_.data()); titleTextId != 0) {
        title_ = UIStringC(titleTextId);
        return;
    }
    title_ = UIStringC();
    // Cleared a second time, since fill() may have written some holders before it returned 0;
    // fillFailed() then starts from empty texts and no-value numbers.
    for (ValueT& value : values_) {
        value = ValueT();
    }
    fillFailed(values_.data());
}
