/*
 * Keeps one user format in memory: a fixed table of entries with their fields and codes, and the
 * defaults, unit letters and scale factors that go with it. After a reset, entries are added and
 * filled through the pointer handed back, then looked up by key. The lookups share one search that
 * notes key and place of a hit, from which findNextEntry goes on, so only one walk can run at a
 * time. Pointers lead into the table itself, and their slots are used again after the next reset.
 */
#include "formats/frt/CFormat.h"

#include <cstdio>
#include <cstring>

namespace {

void copyText(char* destination, std::size_t size, const char* text)
{
    // Cuts a text that is too long and ends it with a NUL in either case; null is stored as an
    // empty text.
    std::snprintf(destination, size, "%s", text != nullptr ? text : "");
}

} // namespace

int FormatEntryT::addField(const FormatFieldT& field)
{
    if (fieldCount >= kMaxFields) {
        return kNoRoom;
    }
    fields[fieldCount++] = field;
    return kAdded;
}

int FormatEntryT::addCode(std::int32_t code)
{
    // An entry without codes already stands for code 0, so a first 0 needs no place in the list. A
    // code that is already there is not entered twice.
    if ((code == 0 && codeCount == 0) || (code != 0 && matchesCode(code))) {
        return kNotAdded;
    }
    if (codeCount >= kMaxCodes) {
        return kNoRoom;
    }
    codes[codeCount++] = code;
    return kAdded;
}

bool FormatEntryT::matchesCode(std::int32_t code) const
{
    if (code == 0) {
        return codeCount == 0;
    }
    for (int i = 0; i < codeCount; ++i) {
        if (codes[i] == code) {
            return true;
        }
    }
    return false;
}

FormatFieldT* FormatEntryT::getField(int index)
{
    if (index < 0 || index >= fieldCount) {
        // A wrong index also puts the position back to 0, so getRelativeField then counts from the
        // first field.
        fieldPosition = 0;
        return nullptr;
    }
    fieldPosition = static_cast<std::uint16_t>(index);
    return &fields[index];
}

FormatFieldT* FormatEntryT::getRelativeField(int offset)
{
    // Looks around the position that getField set without moving it; an offset may be negative,
    // and beyond either end the result is null.
    const int index = fieldPosition + offset;
    return index >= 0 && index < fieldCount ? &fields[index] : nullptr;
}

CFormat& CFormat::getInstance()
{
    static CFormat instance;
    return instance;
}

CFormat::CFormat() { reset(); }

int CFormat::reset()
{
    lengthLetter_ = 'M';
    angleLetter_ = 'R';
    temperatureLetter_ = 'C';
    pressureLetter_ = 'T';
    lengthScale_ = angleScale_ = temperatureScale_ = pressureScale_ = 1.0;
    // A missing number prints nothing unless the format says what: a 0 would pass for a value. The
    // integer conversions, which no value source fills, keep printing their 0.
    copyText(floatDefault_, sizeof floatDefault_, "");
    copyText(integerDefault_, sizeof integerDefault_, "0");
    copyText(textDefault_, sizeof textDefault_, "0");
    // A negative position means that no search is open, and findNextEntry then finds nothing.
    searchPosition_ = -1;
    lastKey_ = FormatKeyT{};
    // Only the count goes back; the slots keep their old content until addEntry clears them one by
    // one.
    entryCount_ = 0;
    name_[0] = '\0';
    directionFlags_ = 0;
    return 1;
}

int CFormat::addEntry(FormatEntryT*& entry, const FormatKeyT& key)
{
    entry = nullptr;
    if (entryCount_ >= kMaxEntries) {
        return kNoRoom;
    }
    FormatEntryT& slot = entries_[entryCount_++];
    slot = FormatEntryT{};
    slot.key = key;
    // Direction 3 sets both bits. The bits gather over all entries added since the reset, and
    // getDirectionMode reads them.
    if (key.direction == 1 || key.direction == 3) {
        directionFlags_ |= 1;
    }
    if (key.direction == 2 || key.direction == 3) {
        directionFlags_ |= 2;
    }
    entry = &slot;
    return kFound;
}

int CFormat::findCodeEntry(FormatEntryT*& entry, std::int32_t code)
{
    // Entries with this key can differ in their codes alone, so the code is passed as a filter;
    // the lookups below pass -1 to take the first entry with the key.
    return findEntry(entry, FormatKeyT{1, 3, 0, 0}, static_cast<std::int16_t>(code));
}

int CFormat::findKindEntry(FormatEntryT*& entry, std::int32_t recordKind)
{
    return findEntry(entry, FormatKeyT{1, 2, recordKind, 0}, -1);
}

int CFormat::findHeaderEntry(FormatEntryT*& entry) { return findEntry(entry, FormatKeyT{1, 4, 0, 0}, -1); }

int CFormat::findEndEntry(FormatEntryT*& entry) { return findEntry(entry, FormatKeyT{1, 5, 0, 0}, -1); }

int CFormat::findHeaderEntryById(FormatEntryT*& entry) { return findEntry(entry, FormatKeyT{3, 4, 0, 0}, -1); }

int CFormat::findEndEntryById(FormatEntryT*& entry) { return findEntry(entry, FormatKeyT{3, 5, 0, 0}, -1); }

int CFormat::findRecordEntryById(FormatEntryT*& entry, std::int32_t recordId)
{
    return findEntry(entry, FormatKeyT{3, 3, recordId, 0}, -1);
}

int CFormat::findEntry(FormatEntryT*& entry, const FormatKeyT& key, std::int16_t codeFilter)
{
    entry = nullptr;
    FormatEntryT* fallback = nullptr;
    for (int i = 0; i < entryCount_; ++i) {
        FormatEntryT& candidate = entries_[i];
        // An entry without text cannot be found, neither by its key nor as a default line.
        if (!candidate.hasText()) {
            continue;
        }
        if (candidate.key == key) {
            // Noted one place further on, so that findNextEntry does not return the same entry
            // again.
            searchPosition_ = i + 1;
            lastKey_ = key;
            entry = &candidate;
            if (codeFilter < 0) {
                return kFound;
            }
            if (candidate.matchesCode(codeFilter)) {
                // A hit by code is a single answer, so the search is closed and findNextEntry will
                // not go on from it.
                searchPosition_ = -1;
                return kFound;
            }
            entry = nullptr;
        }
        // The default line of a record id stands in for a missing record line.
        if (candidate.key.recordId == key.recordId && candidate.key.type == 7) {
            // Only remembered here, as an exact match may still follow and goes first. If several
            // default lines fit, the last one is used.
            fallback = &candidate;
        }
    }
    if (fallback != nullptr && key.type == 1) {
        entry = fallback;
        return kFound;
    }
    return kNotFound;
}

int CFormat::findNextEntry(FormatEntryT*& entry)
{
    entry = nullptr;
    if (searchPosition_ < 0) {
        return kNotFound;
    }
    for (int i = searchPosition_; i < entryCount_; ++i) {
        if (entries_[i].hasText() && entries_[i].key == lastKey_) {
            searchPosition_ = i + 1;
            entry = &entries_[i];
            return kFound;
        }
    }
    // Closes the search, so further calls report kNotFound until a new lookup opens one.
    searchPosition_ = -1;
    return kNotFound;
}

int CFormat::countEntries(const FormatKeyT& key, std::int32_t code)
{
    int count = 0;
    FormatEntryT* entry = nullptr;
    // Runs on the shared search position, so it must not be called in the middle of another walk
    // with findNextEntry. Code -1 counts every entry found, code 0 those without codes.
    for (int found = findEntry(entry, key, -1); found == kFound; found = findNextEntry(entry)) {
        if (code == -1 || entry->matchesCode(code)) {
            ++count;
        }
    }
    return count;
}

int CFormat::setDefaultText(int type, const char* text)
{
    char* target = nullptr;
    // The numbers are those of conversion_type: 1 to 7 integers and pointer, 8 to 10 floating
    // point, 11 and 12 text and character.
    if (type >= 1 && type <= 7) {
        target = integerDefault_;
    } else if (type >= 8 && type <= 10) {
        target = floatDefault_;
    } else if (type == 11 || type == 12) {
        target = textDefault_;
    } else {
        return kBadArgument;
    }
    copyText(target, kDefaultTextBytes, text);
    return kFound;
}

const char* CFormat::getDefaultText(int type) const
{
    if (type >= 1 && type <= 7) {
        return integerDefault_;
    }
    if (type >= 8 && type <= 10) {
        return floatDefault_;
    }
    // An unknown type gets the text default here, while setDefaultText refuses it.
    return textDefault_;
}

int CFormat::setScaleFactor(int kind, double value)
{
    switch (kind) {
    case 1: angleScale_ = value; break;
    case 2: lengthScale_ = value; break;
    case 3: temperatureScale_ = value; break;
    case 4: pressureScale_ = value; break;
    default: return kBadArgument;
    }
    return kFound;
}

double CFormat::getScaleFactor(int kind) const
{
    switch (kind) {
    case 1: return angleScale_;
    case 2: return lengthScale_;
    case 3: return temperatureScale_;
    // Serves kind 4 and any unknown kind alike, whereas setScaleFactor refuses an unknown one.
    default: return pressureScale_;
    }
}

void CFormat::setUnitLetter(int kind, char letter)
{
    switch (kind) {
    case 1: angleLetter_ = letter; break;
    case 2: lengthLetter_ = letter; break;
    case 3: temperatureLetter_ = letter; break;
    case 4: pressureLetter_ = letter; break;
    default: break;
    }
}

char CFormat::getUnitLetter(int kind) const
{
    switch (kind) {
    case 1: return angleLetter_;
    case 2: return lengthLetter_;
    case 3: return temperatureLetter_;
    case 4: return pressureLetter_;
    default: return '\0';
    }
}

void CFormat::setName(const char* name) { copyText(name_, sizeof name_, name); }

int CFormat::getDirectionMode() const
{
    // Bit 1 stands for output and bit 2 for input, so an output entry and an input entry together
    // give 3, both directions.
    switch (directionFlags_ & 3) {
    case 1: return kOutputOnly;
    case 2: return kInputOnly;
    case 3: return kBothDirections;
    default: return kNoDirection;
    }
}
