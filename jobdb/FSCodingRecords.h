#pragma once
// The codings applied in a job: the coding scheme (the attribute names in
// force), the free coding recorded on its own and the thematic coding attached
// to a point id, which measurements link to.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSCodingSchemeC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 11;
    static constexpr int kAttributeCount = 8;

    FSCodingSchemeC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Indexes outside 0 to 7 change nothing.
    void setText(int index, const char* text);
    // Null for an index outside 0 to 7.
    const char* getText(int index) const;

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& name : self.names_) {
            fields.text(name);
        }
    }

    char names_[kAttributeCount][kTextSize] = {};
};

// The part that free and thematic codings share; never stored under a type of its own.
class FSCodingValueC : public FSFieldbookItemC {
public:
    static constexpr int kAttributeCount = 8;

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;
    // Rewrites the stored row in the measurement database of the record's job.
    bool replace();

#define FS_FIELDS(F)                                                                                                   \
    F(text, Code, code_, {})                                                                                           \
    F(text, Description, description_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

    // Indexes outside 0 to 7 change nothing.
    void setAttributeValue(int index, const char* text);
    void setAttributeType(int index, int type);
    // The record the coding belongs to (not stored); true when the key is valid.
    bool setCodedKey(const FSRecordKeyT& key);

    // Null for an index outside 0 to 7; the type is then 0.
    const char* getAttributeValue(int index) const;
    int getAttributeType(int index) const;

protected:
    explicit FSCodingValueC(int itemType) : FSFieldbookItemC(itemType) {}

private:
    struct AttributeT {
        char value[kTextSize] = {};
        int type = 0;
    };

    static bool isAttribute(int index) { return index >= 0 && index < kAttributeCount; }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        for (auto& attribute : self.attributes_) {
            fields.text(attribute.value);
            fields.i8(attribute.type);
        }
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
    AttributeT attributes_[kAttributeCount];
    FSRecordKeyT codedKey_;
};

class FSFreeCodingValueC : public FSCodingValueC {
public:
    static constexpr int kItemType = 12;
    FSFreeCodingValueC() : FSCodingValueC(kItemType) {}
};

class FSThematicCodingValueC : public FSCodingValueC {
public:
    static constexpr int kItemType = 13;
    FSThematicCodingValueC() : FSCodingValueC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

#define FS_FIELDS(F) F(text, PointId, pointId_, {})
    FS_RECORD_FIELDS(FS_FIELDS)
#undef FS_FIELDS
};
