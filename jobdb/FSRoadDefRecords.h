#pragma once
// The definition of a road as the road design program keeps it in the
// program-data database of the current job: horizontal and vertical element
// definitions (ordered by fs_recid), widths and pile spacing by chainage,
// computation results and cross-section definitions, each with its cursor.
// Their stream is the item type and their own fields, without a fieldbook
// part; they are edited in place with replace, which keeps the key.
#include <cstdint>
#include <memory>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSRoadItemIteratorT.h"
#include "jobdb/FSStorageManagerC.h"

#define FS_ROAD_DEF_MEMBERS                                                                                            \
    FS_ROAD_OWN_JOB_MEMBERS                                                                                            \
    using FSItemC::replace;                                                                                            \
    /* Rewrites the stored row under the same key; the key must be valid. */                                         \
    virtual bool replace();

// One element of the horizontal alignment.
class FSRoadDefC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 111;
    enum ElementType : std::int32_t { kStartPoint = 0, kStraight = 1, kCurve = 2, kSpiral = 3 };

    FSRoadDefC() : FSFieldbookItemC(kItemType) {}
    explicit FSRoadDefC(int itemType) : FSFieldbookItemC(itemType) {}

    void setStartChainageText(const char* text) { markChanged(); fsCopyText(startChainageText_, text); }
    // The end chainage text.
    void setChainageText(const char* text) { markChanged(); fsCopyText(endChainageText_, text); }
    void setElementType(std::int32_t type) { markChanged(); elementType_ = type; }
    void setStartEast(double value) { markChanged(); startEast_ = value; }
    void setStartNorth(double value) { markChanged(); startNorth_ = value; }
    // Kept as absolute values; the sign as entered survives only in the direction.
    void setParameter1(double value) { markChanged(); parameter1_ = value; }
    void setParameter2(double value) { markChanged(); parameter2_ = value; }
    void setStartChainage(double value) { markChanged(); startChainage_ = value; }
    void setLength(double value) { markChanged(); length_ = value; }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    // 1 when the parameters as entered were positive.
    void setDirection(std::int32_t direction) { markChanged(); direction_ = direction; }

    const char* getStartChainageText() const { return startChainageText_; }
    const char* getChainageText() const { return endChainageText_; }
    std::int32_t getElementType() const { return elementType_; }
    double getStartEast() const { return startEast_; }
    double getStartNorth() const { return startNorth_; }
    double getParameter1() const { return parameter1_; }
    double getParameter2() const { return parameter2_; }
    double getStartChainage() const { return startChainage_; }
    double getLength() const { return length_; }
    std::int32_t getDirection() const { return direction_; }

    static std::unique_ptr<FSRoadDefC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.startChainageText_);
        fields.i8(self.elementType_);
        fields.f64(self.startEast_);
        fields.f64(self.startNorth_);
        fields.absF64(self.parameter1_);
        fields.absF64(self.parameter2_);
        fields.f64(self.startChainage_);
        fields.f64(self.length_);
        fields.i16(self.shortValue_);
        fields.text(self.endChainageText_);
        fields.i8(self.direction_);
    }

    char startChainageText_[kTextSize] = {};
    std::int32_t elementType_ = 0;
    double startEast_ = 0;
    double startNorth_ = 0;
    double parameter1_ = 0;
    double parameter2_ = 0;
    double startChainage_ = 0;
    double length_ = 0;
    std::int32_t shortValue_ = 0;
    char endChainageText_[kTextSize] = {};
    std::int32_t direction_ = 0;
};

// One element of the vertical alignment.
class FSRoadVDefC : public FSNumberedFieldsT<0, 6> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 112;
    static constexpr int kValueCount = 6;

    FSRoadVDefC() : FSNumberedFieldsT(kItemType) {}
    explicit FSRoadVDefC(int itemType) : FSNumberedFieldsT(itemType) {}

    void setStartChainageText(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setChainageText(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setElementType(std::int32_t type) { markChanged(); elementType_ = type; }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }

    const char* getStartChainageText() const { return text1_; }
    const char* getChainageText() const { return text2_; }
    std::int32_t getElementType() const { return elementType_; }
    // Numbered 1 to 6; the no-value double for another number.
    double getValue(int number) const
    {
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadVDefC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.i8(self.elementType_);
        describeNumbered(self, fields);
        fields.i16(self.shortValue_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    std::int32_t elementType_ = 0;
    std::int32_t shortValue_ = 0;
};

class FSRoadDefWidthC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 113;
    FSRoadDefWidthC() : FSFieldbookItemC(kItemType) {}

    void setChainageText(const char* text) { markChanged(); fsCopyText(chainageText_, text); }
    void setWidth1(double value) { markChanged(); width1_ = value; }
    void setWidth2(double value) { markChanged(); width2_ = value; }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    const char* getChainageText() const { return chainageText_; }
    double getWidth1() const { return width1_; }
    double getWidth2() const { return width2_; }

    static std::unique_ptr<FSRoadDefWidthC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.chainageText_);
        fields.f64(self.width1_);
        fields.f64(self.width2_);
        fields.i16(self.shortValue_);
    }

    char chainageText_[kTextSize] = {};
    double width1_ = 0;
    double width2_ = 0;
    std::int32_t shortValue_ = 0;
};

class FSRoadDefPileSpacingC : public FSFieldbookItemC {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 114;
    FSRoadDefPileSpacingC() : FSFieldbookItemC(kItemType) {}

    void setChainageText(const char* text) { markChanged(); fsCopyText(chainageText_, text); }
    void setSpacing(double value) { markChanged(); spacing_ = value; }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    const char* getChainageText() const { return chainageText_; }
    double getSpacing() const { return spacing_; }

    static std::unique_ptr<FSRoadDefPileSpacingC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.chainageText_);
        fields.f64(self.spacing_);
        fields.i16(self.shortValue_);
    }

    char chainageText_[kTextSize] = {};
    double spacing_ = 0;
    std::int32_t shortValue_ = 0;
};

// Its values stand in the stream in another order than they are numbered.
class FSRoadResC : public FSNumberedFieldsT<0, 4> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 115;
    static constexpr int kValueCount = 4;
    FSRoadResC() : FSNumberedFieldsT(kItemType) {}

    void setText(const char* text) { markChanged(); fsCopyText(text_, text); }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    const char* getText() const { return text_; }
    double getValue(int number) const
    {
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadResC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text_);
        for (int number : {4, 1, 2, 3}) {
            fields.f64(self.values_[number - 1]);
        }
        fields.i16(self.shortValue_);
    }

    char text_[kTextSize] = {};
    std::int32_t shortValue_ = 0;
};

// Its values stand in the stream in another order than they are numbered.
class FSRoadCrossDefC : public FSNumberedFieldsT<1, 9> {
    FS_ROAD_DEF_MEMBERS
public:
    static constexpr int kItemType = 116;
    static constexpr int kValueCount = 9;
    FSRoadCrossDefC() : FSNumberedFieldsT(kItemType) {}
    explicit FSRoadCrossDefC(int itemType) : FSNumberedFieldsT(itemType) {}

    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    double getValue(int number) const
    {
        return number >= 1 && number <= kValueCount ? values_[number - 1] : kFSNoValue;
    }

    static std::unique_ptr<FSRoadCrossDefC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[0]);
        for (int number : {8, 9, 6, 7, 1, 2, 3, 4, 5}) {
            fields.f64(self.values_[number - 1]);
        }
        fields.i16(self.shortValue_);
    }

    std::int32_t shortValue_ = 0;
};

class FSRoadDefIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefC::kItemType> {};
class FSRoadVDefIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadVDefC::kItemType> {};
class FSRoadDefWidthIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefWidthC::kItemType> {};
// Spelled so: the name the road design program uses.
class FSRoadDefPileSapcingIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadDefPileSpacingC::kItemType> {};
class FSRoadResIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadResC::kItemType> {};
class FSRoadCrossDefIteratorC
    : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSRoadCrossDefC::kItemType> {};
