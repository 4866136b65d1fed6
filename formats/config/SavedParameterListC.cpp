#include "formats/config/SavedParameterListC.h"

#include "shell/TeskWrappers.h"

namespace {
bool hasValidKey(const SavedParameterT& entry)
{
    switch (entry.group) {
    case SavedParameterT::kStatus:
        return entry.parameterId != 0 && entry.valueType == SavedParameterT::kNumber;
    case SavedParameterT::kSystemValue:
        return entry.parameterId != 0 && entry.valueType > SavedParameterT::kNumber;
    default: return entry.group != 0 && entry.parameterId != 0;
    }
}
} // namespace

void initSavedParameter(SavedParameterT& entry) { entry = SavedParameterT(); }

std::uint8_t isSavedParameterValid(const SavedParameterT& entry)
{
    switch (entry.group) {
    case SavedParameterT::kStatus:
        return entry.parameterId != 0 && entry.valueType == SavedParameterT::kNumber ? 1 : 0;
    case SavedParameterT::kSystemValue:
        return entry.parameterId != 0 &&
                       (entry.valueType == SavedParameterT::kDouble || entry.valueType == SavedParameterT::kText)
                   ? 1
                   : 0;
    default: return entry.group != 0 && entry.parameterId != 0 ? 1 : 0;
    }
}

void SavedParameterListC::clear() { std::vector<SavedParameterT>().swap(entries_); }

long SavedParameterListC::indexOf(const SavedParameterT& entry) const
{
    for (std::size_t i = entries_.size(); i > 0; --i) {
        const SavedParameterT& saved = entries_[i - 1];
        if (saved.group == entry.group && saved.parameterId == entry.parameterId) {
            return static_cast<long>(i - 1);
        }
    }
    return -1;
}

std::uint8_t SavedParameterListC::save(const SavedParameterT& entry, bool readCurrent)
{
    if (!hasValidKey(entry) || indexOf(entry) >= 0) {
        return 0;
    }
    SavedParameterT copy = entry;
    // The text is always terminated within its buffer, whatever the caller left in it.
    copy.text[SavedParameterT::kTextSize - 1] = '\0';
    if (readCurrent) {
        if (copy.group == SavedParameterT::kStatus) {
            short value = 0;
            if (teskGetStatus(copy.parameterId, value) != 0) {
                return 0;
            }
            copy.number = value;
            copy.valueType = SavedParameterT::kNumber;
        }
        if (isSavedParameterValid(copy) == 0) {
            return 0;
        }
    }
    entries_.push_back(copy);
    return 1;
}

std::uint8_t SavedParameterListC::contains(const SavedParameterT& entry) const { return indexOf(entry) >= 0 ? 1 : 0; }

std::uint8_t SavedParameterListC::find(SavedParameterT& entry) const
{
    const long index = indexOf(entry);
    if (index < 0) {
        return 0;
    }
    entry = entries_[static_cast<std::size_t>(index)];
    return 1;
}

std::uint8_t SavedParameterListC::remove(const SavedParameterT& entry)
{
    const long index = indexOf(entry);
    if (index < 0) {
        return 0;
    }
    entries_.erase(entries_.begin() + index);
    return 1;
}

std::uint8_t SavedParameterListC::restore(const SavedParameterT& entry)
{
    SavedParameterT saved = entry;
    if (find(saved) == 0) {
        return 0;
    }
    short result = 0;
    if (saved.group == SavedParameterT::kStatus) {
        result = teskSetStatus(saved.parameterId, saved.number);
    } else if (saved.group == SavedParameterT::kSystemValue && saved.valueType == SavedParameterT::kDouble) {
        result = teskSetSysValue(saved.parameterId, saved.value, saved.storeFlag != 0);
    } else if (saved.group == SavedParameterT::kSystemValue && saved.valueType == SavedParameterT::kText) {
        result = teskSetSysAscii(saved.parameterId, saved.text);
    } else {
        return 0;
    }
    remove(saved);
    return result == 0 ? 1 : 0;
}

void SavedParameterListC::restoreAll()
{
    const std::size_t count = entries_.size();
    for (std::size_t pass = 0; pass < count && !entries_.empty(); ++pass) {
        const SavedParameterT last = entries_.back();
        if (restore(last) == 0 && !entries_.empty() && entries_.back().group == last.group &&
            entries_.back().parameterId == last.parameterId) {
            // An entry that cannot be written back at all (a group without a writer) is dropped, so the
            // next pass reaches the one before it.
            entries_.pop_back();
        }
    }
    clear();
}
