#pragma once
// The instrument's code list, kept once in the code-list database named
// "CodeListBlock": the list's name and one definition per code with the names,
// default values, types and modes of its eight attributes.
#include <cstdint>
#include <memory>

#include "jobdb/FSFieldTable.h"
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

#define FS_FIELDS(F) F(text, Name, name_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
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

#define FS_FIELDS(F)                                                                                                   \
    F(i16<std::int16_t>, CodeId, codeId_, -1)                                                                          \
    F(i8<int>, CodeType, codeType_, 0)                                                                                 \
    F(text, Code, code_, {})                                                                                           \
    F(text, Description, description_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

    // Indexes outside 0 to 7 change nothing.
    void setAttributeName(int index, const char* text);
    void setAttributeValue(int index, const char* text);
    void setAttributeType(int index, int type);
    void setAttributeMode(int index, int mode);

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
        describeFields(self, fields);
        for (auto& attribute : self.attributes_) {
            fields.text(attribute.name);
            fields.text(attribute.value);
            fields.i8(attribute.type);
            fields.i8(attribute.mode);
        }
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
    AttributeT attributes_[kAttributeCount];
};
