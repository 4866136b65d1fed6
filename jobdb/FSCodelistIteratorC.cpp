#include "jobdb/FSCodelistIteratorC.h"

#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSStorageManagerC.h"

void FSCodelistIteratorC::prepare()
{
    markCountUnknown();
    leaveRecord();
    queryBuilder().setJobName(kFSCodeListJobName);
    queryBuilder().setContentType(FSStorageManagerC::kCodeLists);
    addItemType(FSCodelistC::kItemType);
}

bool FSCodelistIteratorC::first(bool goToLast)
{
    prepare();
    clearCodeFilter();
    return FSItemIteratorC::first(goToLast);
}

void FSCodelistIteratorC::setCodeFilter(const char* pattern)
{
    markCountUnknown();
    filter_.set(queryBuilder(), pattern);
    if (filter_.active && patternForm_ == 1) {
        queryBuilder().setTextIdPattern(filter_.text, true);
    }
}

void FSCodelistIteratorC::clearCodeFilter()
{
    markCountUnknown();
    filter_.clear(queryBuilder());
}

bool FSCodelistIteratorC::firstWithCode(const char* pattern)
{
    prepare();
    setCodeFilter(pattern);
    return FSItemIteratorC::first(false);
}

bool FSCodelistIteratorC::findKeyByCode(const char* code, FSRecordKeyT& key, bool patternForm)
{
    FSCodelistIteratorC cursor;
    cursor.setPatternForm(patternForm);
    if (!cursor.firstWithCode(code)) {
        return false;
    }
    key = cursor.getKey();
    return key.isValid();
}

bool FSCodelistIteratorC::findNextMatch()
{
    if (getNumOfEntries() < 1 || getPosition() == 0) {
        return false;
    }
    const bool wrapAround = isWrapAround();
    const std::uint8_t patternForm = patternForm_;
    setWrapAround(false);
    patternForm_ = 1;
    bool found = false;
    FSStorageManagerC* manager = FSStorageManagerC::getInstance();
    while (getPosition() != 0) {
        const auto code = manager->getTextIdOfKey(getKey());
        if (code != nullptr && matchTextId(filter_.text, code.get(), -1) == 0) {
            found = true;
            break;
        }
        next();
    }
    if (!found) {
        FSItemIteratorC::first(false);
    }
    setWrapAround(wrapAround);
    patternForm_ = patternForm;
    return found;
}
