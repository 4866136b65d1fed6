#pragma once
// The one current code of the program: code, description, code id and the
// names, values, types and modes of its 8 attributes, from the code list or
// typed freely. It lives through restarts in system texts 41, 75 and 42..49.
#include <cstdint>

#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSCodingRecords.h"
#include "jobdb/FSRecordKeyT.h"
#include "shell/display/DateTimeC.h"

class CodingStateC {
public:
    static constexpr int kAttributeCount = 8;
    static constexpr int kTextBufferSize = 18;

    static CodingStateC* getInstance();

    CodingStateC();
    virtual ~CodingStateC() = default;

    void loadFromSystem();
    void saveToSystem() const;

    void loadFromCodelistEntry(const FSCodelistC& entry);
    void takeAttributeModes(const FSCodelistC& entry);
    void copyToCodelistEntry(FSCodelistC& entry) const;
    void copyToCodeRecord(FSCodingValueC& record) const;
    // Code, description and attribute values and types of a stored code record.
    void loadFromCodeRecord(const FSCodingValueC& record);
    void copyToScheme(FSCodingSchemeC& scheme) const;
    void setFreeCode(const char* text, bool force);

    int searchCodelist(const char* pattern);
    bool loadFromCodelistKey();
    bool stepCodelist(bool backward);
    bool gotoCodelistKey(const FSRecordKeyT& key);
    void getCodelistPosition(std::int32_t& position, std::int32_t& count) const;
    bool isCodeIdUsed() const;

    void setCodePending(bool pending) { codePending_ = pending ? 1 : 0; }
    bool isCodePending() const { return codePending_ != 0; }
    bool hasCode() const { return value_.getCode()[0] != '\0'; }
    const char* getCode() const { return value_.getCode(); }
    const char* getDescription() const { return value_.getDescription(); }
    const char* getAttributeValue(int index) const { return value_.getAttributeValue(index); }
    const char* getAttributeName(int index) const { return scheme_.getText(index); }
    int getAttributeType(int index) const { return value_.getAttributeType(index); }
    // The coding dialogs edit these of the current code; texts are cut to 16 characters.
    void setDescription(const char* text) { value_.setDescription(text != nullptr ? text : ""); }
    void setAttributeValue(int index, const char* text) { value_.setAttributeValue(index, text != nullptr ? text : ""); }
    void setCodeId(std::int16_t codeId) { codeId_ = codeId; }
    std::int16_t getCodeId() const { return codeId_; }
    const char* getSearchPattern() const { return searchPattern_; }
    void setSearchPattern(const char* text);
    void setPointId(const char* text);
    const char* getPointId() const { return pointId_; }
    const char* getJobName() const { return jobName_; }
    void loadJobName();
    void setProgramId(std::uint8_t id) { programId_ = id; }
    std::uint8_t getProgramId() const { return programId_; }
    void setApplicationFlag(std::uint8_t flag) { applicationFlag_ = flag; }
    std::uint8_t getApplicationFlag() const { return applicationFlag_; }
    bool isAttributeMode1(int index) const;
    bool isAttributeMode2(int index) const;
    bool hasAttributeMode2() const;
    void clearAttributeMode2(int index);
    void setCodeBeforeMeasurement(bool before);
    bool isCodeBeforeMeasurement() const;
    bool wasPlainCodeTyped() const { return typedPlainCode_ != 0; }
    void setPlainCodeTyped(bool typed) { typedPlainCode_ = typed ? 1 : 0; }
    // Quick coding chose the current code.
    void setQuickCodeActive(bool active) { quickCodeActive_ = active ? 1 : 0; }
    // The current code went into a code record; confirming a code clears it.
    void setRecorded(bool recorded) { recorded_ = recorded ? 1 : 0; }
    bool isRecorded() const { return recorded_ != 0; }

private:
    FSCodelistC entry_;
    FSCodingSchemeC scheme_;
    FSFreeCodingValueC value_;
    std::int16_t codeId_ = -1;
    std::uint8_t typedPlainCode_ = 0;
    std::uint8_t codePending_ = 0;
    char jobName_[kTextBufferSize] = {};
    char pointId_[kTextBufferSize] = {};
    char searchPattern_[kTextBufferSize] = {};
    std::uint8_t programId_ = 0;
    std::uint8_t applicationFlag_ = 1;
    std::uint8_t quickCodeActive_ = 0;
    std::uint8_t recorded_ = 0;
};

// Code, description and code id empty, attribute i named by language text 52+i, empty value, type 3, mode 0.
void setDefaultCodeAttributes(FSCodelistC& entry);

// Stores the code block: the attribute names as a scheme, then the code with
// the scheme's key; true only when both were stored.
bool storeCodeRecord(CodingStateC& state, const DateTimeC& dateTime, int programId, int programSubId,
                     const char* pointId, const char* jobName);
