#pragma once
// The instrument's code list, kept once in the code-list database named
// "CodeListBlock": the list's name and one definition per code with the names,
// default values, types and modes of its eight attributes.
#include <cstdint>
#include <memory>

#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordFieldsT.h"

inline constexpr const char* kFSCodeListJobName = "CodeListBlock";

class FSCodelistNameC : public FSItemC {
public:
    static constexpr int kItemType = 19;
    FSCodelistNameC() : FSItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setName(const char* text) { markChanged(); fsCopyText(name_, text); }
    const char* getName() const { return name_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.name_);
    }

    char name_[kTextSize] = {};
};

class FSCodelistC : public FSItemC {
public:
    static constexpr int kItemType = 20;
    static constexpr int kAttributeCount = 8;

    FSCodelistC() : FSItemC(kItemType) {}

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;
    virtual bool replace();

    void setCodeId(std::int16_t id) { markChanged(); codeId_ = id; }
    void setCodeType(int type) { markChanged(); codeType_ = type; }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setDescription(const char* text) { markChanged(); fsCopyText(description_, text); }
    // Indexes outside 0 to 7 change nothing.
    void setAttributeName(int index, const char* text);
    void setAttributeValue(int index, const char* text);
    void setAttributeType(int index, int type);
    void setAttributeMode(int index, int mode);

    std::int16_t getCodeId() const { return codeId_; }
    int getCodeType() const { return codeType_; }
    const char* getCode() const { return code_; }
    const char* getDescription() const { return description_; }
    // Null for an index outside 0 to 7; type and mode then 0.
    const char* getAttributeName(int index) const;
    const char* getAttributeValue(int index) const;
    int getAttributeType(int index) const;
    int getAttributeMode(int index) const;
    bool hasAttributeMode2() const;

    static bool findKeyByCodeId(std::int16_t codeId, FSRecordKeyT& key);
    static std::unique_ptr<FSCodelistC> loadByCodeId(std::int16_t codeId);
    // The code id from bytes 1 and 2 of the stored record; -1 when it cannot be read.
    static std::int16_t getCodeIdOfKey(const FSRecordKeyT& key);
    static bool deleteAllCodeLists();

private:
    struct AttributeT {
        char name[kTextSize] = {};
        char value[kTextSize] = {};
        int type = 0;
        int mode = 0;
    };

    static bool isAttribute(int index) { return index >= 0 && index < kAttributeCount; }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.i16(self.codeId_);
        fields.i8(self.codeType_);
        fields.text(self.code_);
        fields.text(self.description_);
        for (auto& attribute : self.attributes_) {
            fields.text(attribute.name);
            fields.text(attribute.value);
            fields.i8(attribute.type);
            fields.i8(attribute.mode);
        }
    }

    std::int16_t codeId_ = -1;
    int codeType_ = 0;
    char code_[kTextSize] = {};
    char description_[kTextSize] = {};
    AttributeT attributes_[kAttributeCount];
};
