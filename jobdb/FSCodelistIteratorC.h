#pragma once
// Walks the code definitions of the code list, optionally filtered by a code
// pattern; in its pattern form every "*" stands for exactly one character.
#include "jobdb/FSItemIteratorC.h"
#include "jobdb/FSRecordSearch.h"

class FSCodelistIteratorC : public FSItemIteratorC {
public:
    FSCodelistIteratorC() = default;

    bool first(bool goToLast) override;
    void setCodeFilter(const char* pattern);
    void clearCodeFilter();
    bool firstWithCode(const char* pattern);
    // From the current code onwards, the first code that matches the filter
    // character by character; at the end without a match the iterator goes
    // back to the first code and the result is false.
    bool findNextMatch();

    void setPatternForm(bool patternForm) { patternForm_ = patternForm ? 1 : 0; }
    bool isPatternForm() const { return patternForm_ != 0; }

    static bool findKeyByCode(const char* code, FSRecordKeyT& key, bool patternForm);

private:
    void prepare();

    std::uint8_t patternForm_ = 0;
    FSTextFilterT filter_;
};
