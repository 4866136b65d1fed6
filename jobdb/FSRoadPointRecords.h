#pragma once
// Points of the road design program: principal points (program-data
// database), stake-out results and cross-section points (measurement
// database), each with its cursor. Their stream is the item type and their
// own fields; the fieldbook part of the base is neither stored nor read.
#include <cstdint>
#include <memory>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSRoadItemIteratorT.h"
#include "jobdb/FSStorageManagerC.h"

class FSPrincipalPTC : public FSNumberedFieldsT<0, 3> {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 94;
    FSPrincipalPTC() : FSNumberedFieldsT(kItemType) {}
    explicit FSPrincipalPTC(int itemType) : FSNumberedFieldsT(itemType) {}

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setKind(std::int32_t kind) { markChanged(); kind_ = kind; }
    void setShortValue(std::int32_t value) { markChanged(); shortValue_ = value; }
    const char* getPointId() const { return pointId_; }
    std::int32_t getKind() const { return kind_; }

    static std::unique_ptr<FSPrincipalPTC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.i8(self.kind_);
        describeNumbered(self, fields);
        fields.i16(self.shortValue_);
    }

    char pointId_[kTextSize] = {};
    std::int32_t kind_ = 0;
    std::int32_t shortValue_ = 0;
};

// The road design program's point id is the staked chainage ("%.3lf"), the
// second text a second value of the staked position ("%.3f").
class FSStoResultC : public FSFieldbookItemC {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 95;
    FSStoResultC() : FSFieldbookItemC(kItemType) {}
    explicit FSStoResultC(int itemType) : FSFieldbookItemC(itemType) {}

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setValue1(double value) { markChanged(); coordinate1_ = value; }
    void setValue2(double value) { markChanged(); coordinate2_ = value; }
    void setValue3(double value) { markChanged(); coordinate3_ = value; }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    const char* getPointId() const { return pointId_; }
    double getValue1() const { return coordinate1_; }
    double getValue2() const { return coordinate2_; }
    double getValue3() const { return coordinate3_; }
    const char* getText2() const { return text2_; }

    static std::unique_ptr<FSStoResultC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.coordinate1_);
        fields.f64(self.coordinate2_);
        fields.f64(self.coordinate3_);
        fields.text(self.text2_);
    }

    char pointId_[kTextSize] = {};
    double coordinate1_ = 0;
    double coordinate2_ = 0;
    double coordinate3_ = 0;
    char text2_[kTextSize] = {};
};

class FSCssPTC : public FSFieldbookItemC {
    FS_ROAD_OWN_JOB_MEMBERS
public:
    static constexpr int kItemType = 96;
    FSCssPTC() : FSFieldbookItemC(kItemType) {}
    explicit FSCssPTC(int itemType) : FSFieldbookItemC(itemType) {}

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setValue(double value) { markChanged(); value_ = value; }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    const char* getPointId() const { return pointId_; }
    double getValue() const { return value_; }
    const char* getText2() const { return text2_; }

    static std::unique_ptr<FSCssPTC> loadLast(const char* jobName, const char* text);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.f64(self.value_);
        fields.text(self.text2_);
    }

    char pointId_[kTextSize] = {};
    double value_ = 0;
    char text2_[kTextSize] = {};
};

class FSPrincipalPtIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kProgramData, FSPrincipalPTC::kItemType> {};
class FSStoResultIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kMeasurementData, FSStoResultC::kItemType> {};
class FSCssPTIteratorC : public FSRoadItemIteratorT<FSStorageManagerC::kMeasurementData, FSCssPTC::kItemType> {};
