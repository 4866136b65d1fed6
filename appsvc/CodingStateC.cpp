/*
 * Holds the current code split over three records: scheme_ has the attribute names, value_ the
 * code, description, values and types, and entry_ the modes and the defaults. A search or step
 * moves the shared code list iterator, then loadFromCodelistKey loads the entry it stands on and
 * spreads it over the records. The copy methods gather the parts again for a code list entry, a
 * code record or a scheme, and storeCodeRecord uses them to write a code with its names. The modes
 * travel separately through takeAttributeModes, as loading an entry does not bring them along.
 */
#include "appsvc/CodingStateC.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "appsvc/CodelistIterator.h"
#include "appsvc/CurrentJob.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"

namespace {
constexpr int kFirstAttributeNameText = 52;
constexpr int kSysTextBufferSize = 61;

// A text that cannot be read becomes empty, and a longer one is cut to 16 characters whatever the
// size of the target.
void readText(unsigned short id, char* out, std::size_t size)
{
    char text[kSysTextBufferSize] = {};
    if (teskGetSysAscii(id, text) != 0) {
        text[0] = '\0';
    }
    text[kSysTextBufferSize - 1] = '\0';
    std::snprintf(out, size, "%.16s", text);
}

// At most 17 characters, the rest of the 18 bytes zeroed.
void copyKept(char* field, const char* text)
{
    // strncpy adds no terminator when the text fills the field, so the zeroed last byte has to
    // provide it.
    std::memset(field, 0, CodingStateC::kTextBufferSize);
    if (text != nullptr) {
        std::strncpy(field, text, CodingStateC::kTextBufferSize - 1);
    }
}

bool isValidKey(const FSRecordKeyT& key) { return key.isValid(); }
} // namespace

void setDefaultCodeAttributes(FSCodelistC& entry)
{
    entry.setCode("");
    entry.setDescription("");
    entry.setCodeId(-1);
    for (int i = 0; i < CodingStateC::kAttributeCount; ++i) {
        char name[UIStringC::kCapacity + 1] = {};
        if (!UIStringC(kFirstAttributeNameText + i).toAscii(name, sizeof name)) {
            name[0] = '\0';
        }
        entry.setAttributeName(i, name);
        entry.setAttributeValue(i, "");
        // Type 3 is neither the integer nor the real type that CodingDlgC checks, so such a value
        // is taken as free text; mode 0 puts no restriction on editing it.
        entry.setAttributeType(i, 3);
        entry.setAttributeMode(i, 0);
    }
}

// The first call builds the state and thereby reads the system texts. If the allocation fails, the
// result is null in this call and in later ones, since the static is initialized once.
CodingStateC* CodingStateC::getInstance()
{
    static std::unique_ptr<CodingStateC> instance(new (std::nothrow) CodingStateC());
    return instance.get();
}

CodingStateC::CodingStateC() { loadFromSystem(); }

void CodingStateC::loadFromSystem()
{
    readText(systemText::currentJob, jobName_, sizeof jobName_);
    // The defaults must come first: names, types and modes are not kept in the system texts, and
    // the texts read below only replace the code, description and values.
    setDefaultCodeAttributes(entry_);
    char text[kTextBufferSize] = {};
    // The code text is followed by the texts of its attribute values.
    readText(systemText::userTexts, text, sizeof text);
    entry_.setCode(text);
    readText(systemText::codeDescription, text, sizeof text);
    entry_.setDescription(text);
    // The id is not among the saved texts, so a restored code counts as one without a code list
    // entry.
    entry_.setCodeId(-1);
    for (int i = 0; i < kAttributeCount; ++i) {
        // Attribute 0 is in text 42 and attribute 7 in text 49, as the code itself takes 41.
        readText(static_cast<unsigned short>(systemText::userTexts + 1 + i), text, sizeof text);
        entry_.setAttributeValue(i, text);
    }
    loadFromCodelistEntry(entry_);
}

void CodingStateC::saveToSystem() const
{
    teskSetSysAscii(systemText::userTexts, value_.getCode());
    teskSetSysAscii(systemText::codeDescription, value_.getDescription());
    for (int i = 0; i < kAttributeCount; ++i) {
        teskSetSysAscii(static_cast<unsigned short>(systemText::userTexts + 1 + i), value_.getAttributeValue(i));
    }
}

// Leaves the modes in entry_ as they were; a caller that wants those of the new entry also calls
// takeAttributeModes. The argument may be entry_ itself, which is only read here.
void CodingStateC::loadFromCodelistEntry(const FSCodelistC& entry)
{
    for (int i = 0; i < kAttributeCount; ++i) {
        scheme_.setText(i, entry.getAttributeName(i));
        value_.setAttributeType(i, entry.getAttributeType(i));
        value_.setAttributeValue(i, entry.getAttributeValue(i));
    }
    value_.setCode(entry.getCode());
    value_.setDescription(entry.getDescription());
    codeId_ = entry.getCodeId();
}

// The mode queries look at entry_, so the modes of a loaded entry have no effect until they are
// copied here.
void CodingStateC::takeAttributeModes(const FSCodelistC& entry)
{
    for (int i = 0; i < kAttributeCount; ++i) {
        entry_.setAttributeMode(i, entry.getAttributeMode(i));
    }
}

// The modes of the target entry are left untouched.
void CodingStateC::copyToCodelistEntry(FSCodelistC& entry) const
{
    for (int i = 0; i < kAttributeCount; ++i) {
        entry.setAttributeName(i, scheme_.getText(i));
        entry.setAttributeType(i, value_.getAttributeType(i));
        entry.setAttributeValue(i, value_.getAttributeValue(i));
    }
    entry.setCode(value_.getCode());
    entry.setDescription(value_.getDescription());
    entry.setCodeId(codeId_);
}

// The attribute names are not part of the code record; copyToScheme supplies them for a record of
// their own.
void CodingStateC::copyToCodeRecord(FSCodingValueC& record) const
{
    record.setCode(value_.getCode());
    record.setDescription(value_.getDescription());
    for (int i = 0; i < kAttributeCount; ++i) {
        record.setAttributeType(i, value_.getAttributeType(i));
        record.setAttributeValue(i, value_.getAttributeValue(i));
    }
    record.setJobName(jobName_);
}

void CodingStateC::loadFromCodeRecord(const FSCodingValueC& record)
{
    // This call empties the description and the values, so it has to come before they are filled.
    // Forcing it drops the old code id even when the record holds the same code.
    setFreeCode(record.getCode(), true);
    value_.setDescription(record.getDescription());
    for (int i = 0; i < kAttributeCount; ++i) {
        value_.setAttributeType(i, record.getAttributeType(i));
        value_.setAttributeValue(i, record.getAttributeValue(i));
    }
}

void CodingStateC::copyToScheme(FSCodingSchemeC& scheme) const
{
    for (int i = 0; i < kAttributeCount; ++i) {
        scheme.setText(i, scheme_.getText(i));
    }
    scheme.setJobName(jobName_);
}

void CodingStateC::setFreeCode(const char* text, bool force)
{
    const char* code = text != nullptr ? text : "";
    // Typing the same code again keeps its description, values and code id. The comparison ends
    // after kTextSize - 1 characters, so a difference beyond that does not count.
    if (!force && std::strncmp(code, value_.getCode(), FSItemC::kTextSize - 1) == 0) {
        return;
    }
    // An empty code leaves nothing pending.
    codePending_ = code[0] != '\0' ? 1 : 0;
    value_.setCode(code);
    value_.setDescription("");
    codeId_ = -1;
    for (int i = 0; i < kAttributeCount; ++i) {
        value_.setAttributeValue(i, "");
    }
}

// The result is the number of entries the iterator reports, not whether one was loaded; with no
// usable entry the current code falls back to the defaults. An empty pattern stays at the entry
// where firstWithCode put the iterator.
int CodingStateC::searchCodelist(const char* pattern)
{
    const char* text = pattern != nullptr ? pattern : "";
    copyKept(searchPattern_, text);
    FSCodelistIteratorC* iterator = getCodelistIterator();
    iterator->firstWithCode(searchPattern_);
    const int count = iterator->getNumOfEntries();
    if (count > 0 && searchPattern_[0] != '\0') {
        iterator->findNextMatch();
    }
    loadFromCodelistKey();
    return count;
}

bool CodingStateC::loadFromCodelistKey()
{
    const FSRecordKeyT key = getCodelistIterator()->getKey();
    FSCodelistC entry;
    if (isValidKey(key) && entry.load(key)) {
        loadFromCodelistEntry(entry);
        return true;
    }
    // Resetting entry_ also sets its modes to 0, so no fixed attribute of an earlier code outlasts
    // a failed load.
    setDefaultCodeAttributes(entry_);
    loadFromCodelistEntry(entry_);
    return false;
}

bool CodingStateC::stepCodelist(bool backward)
{
    FSCodelistIteratorC* iterator = getCodelistIterator();
    // Position 0 means that the iterator is on no entry, and a single entry leaves nowhere to
    // step; the current code then stays.
    if (iterator->getNumOfEntries() <= 1 || iterator->getPosition() == 0) {
        return false;
    }
    if (backward) {
        iterator->prev();
    } else {
        iterator->next();
    }
    return loadFromCodelistKey();
}

bool CodingStateC::gotoCodelistKey(const FSRecordKeyT& key)
{
    FSCodelistIteratorC* iterator = getCodelistIterator();
    if (iterator->getNumOfEntries() <= 1 || iterator->getPosition() == 0) {
        return false;
    }
    // The walk starts at the current entry and ends at the last one. If the key is not met, the
    // iterator stays on the last entry while the current code remains unchanged.
    while (iterator->getKey().word != key.word) {
        if (iterator->isLast()) {
            return false;
        }
        iterator->next();
    }
    return loadFromCodelistKey();
}

void CodingStateC::getCodelistPosition(std::int32_t& position, std::int32_t& count) const
{
    FSCodelistIteratorC* iterator = getCodelistIterator();
    position = iterator->getPosition();
    // Off any entry the caller gets 0 of 0, even if the iterator knows a number of entries.
    count = position != 0 ? iterator->getNumOfEntries() : 0;
}

bool CodingStateC::isCodeIdUsed() const
{
    FSRecordKeyT key;
    return codeId_ != -1 && FSCodelistC::findKeyByCodeId(codeId_, key);
}

void CodingStateC::setSearchPattern(const char* text) { copyKept(searchPattern_, text); }

void CodingStateC::setPointId(const char* text) { copyKept(pointId_, text); }

void CodingStateC::loadJobName() { readText(systemText::currentJob, jobName_, sizeof jobName_); }

bool CodingStateC::isAttributeMode1(int index) const
{
    // The range test comes first, so an index outside 0 to 7 gives false without reaching the
    // entry.
    return index >= 0 && index < kAttributeCount && entry_.getAttributeMode(index) == 1;
}

bool CodingStateC::isAttributeMode2(int index) const
{
    return index >= 0 && index < kAttributeCount && entry_.getAttributeMode(index) == 2;
}

bool CodingStateC::hasAttributeMode2() const
{
    for (int i = 0; i < kAttributeCount; ++i) {
        if (isAttributeMode2(i)) {
            return true;
        }
    }
    return false;
}

void CodingStateC::clearAttributeMode2(int index)
{
    if (isAttributeMode2(index)) {
        entry_.setAttributeMode(index, 0);
    }
}

void CodingStateC::setCodeBeforeMeasurement(bool before)
{
    // The status has the opposite sense of the argument: 0 stands for coding before the
    // measurement, 1 for after it.
    teskSetStatus(status::codeAfterMeasurement, before ? 0 : 1);
}

bool CodingStateC::isCodeBeforeMeasurement() const
{
    short order = 0;
    // A status that cannot be read gives false, as if coding came after the measurement.
    return teskGetStatus(status::codeAfterMeasurement, order) == 0 && order == 0;
}

bool storeCodeRecord(CodingStateC& state, const DateTimeC& dateTime, int programId, int programSubId,
                     const char* pointId, const char* jobName)
{
    FSCodingSchemeC scheme;
    state.copyToScheme(scheme);
    scheme.setDateTime(dateTime);
    scheme.setApplicationId(static_cast<std::uint8_t>(programId));
    scheme.setApplicationSubId(static_cast<std::uint8_t>(programSubId));
    char job[FSItemC::kTextSize] = {};
    if (jobName == nullptr) {
        if (ensureCurrentJobExists() == 0) {
            selectDefaultJob(false);
        }
        // The calls above may have changed the current job, so its name is read again before it is
        // used.
        state.loadJobName();
        std::snprintf(job, sizeof job, "%.16s", state.getJobName());
    } else {
        std::snprintf(job, sizeof job, "%.16s", jobName);
    }
    // Replaces the name set by copyToScheme, which is the state's own and need not match a job
    // name given by the caller. The code record below gets the same treatment, so both records
    // name one job.
    scheme.setJobName(job);
    // The scheme goes first because the code record refers to it by the key it has once stored.
    if (!scheme.store()) {
        return false;
    }
    FSThematicCodingValueC code;
    state.copyToCodeRecord(code);
    code.setCodedKey(scheme.getKey());
    code.setDateTime(dateTime);
    code.setApplicationId(static_cast<std::uint8_t>(programId));
    code.setApplicationSubId(static_cast<std::uint8_t>(programSubId));
    // Null selects the point id held in the state; an empty text is taken as given.
    code.setPointId(pointId != nullptr ? pointId : state.getPointId());
    code.setJobName(job);
    return code.store();
}
