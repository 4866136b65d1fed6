/*
 * Holds the traverse data as records that each list their stream fields once, in a describe
 * template that serves a const object for writing and a mutable one for reading. The order of the
 * calls in describe is the stored format, whatever the order of the members. Points are embedded
 * by value in a station record and inherited by a target point. Tolerances and adjustment
 * parameters are records of their own, which a configuration or result fetches on request and does
 * not write with its own fields. Doubles not yet set hold kFSNoValue, which keeps them apart from
 * a real zero.
 */
#pragma once
// The traverse program's records in the current job: configuration, one
// record per occupied station, tolerances, closure, adjustment parameters,
// check-point results and target points. FSTraPointC is the point value that
// the station and target records are built from.
#include <cstdint>

#include "jobdb/FSFieldTable.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSTraPointC {
public:
    // Leaves both texts empty and all four doubles at the no-value double; getPoint returns such a
    // point for a bad index.
    FSTraPointC() = default;
    // An absent description becomes empty.
    FSTraPointC(const char* pointId, double east, double north, double height, double targetHeight,
                const char* description);
    FSTraPointC(const FSTraPointC&) = default;
    // Assigning a target point to a plain point copies the six point fields and drops the role.
    FSTraPointC& operator=(const FSTraPointC&) = default;
    // Virtual because a target point may be held, and deleted, through a pointer to this base.
    virtual ~FSTraPointC() = default;

    virtual const char* getPointId() const { return pointId_; }
    virtual double getEast() const { return east_; }
    virtual double getNorth() const { return north_; }
    virtual double getHeight() const { return height_; }
    virtual double getTargetHeight() const { return targetHeight_; }
    virtual const char* getDescription() const { return description_; }
    virtual void setPointId(const char* text) { fsCopyText(pointId_, text); }
    virtual void setNorth(double value) { north_ = value; }
    virtual void setEast(double value) { east_ = value; }
    virtual void setHeight(double value) { height_ = value; }
    virtual void setTargetHeight(double value) { targetHeight_ = value; }
    virtual void setDescription(const char* text) { fsCopyText(description_, text); }
    // The point's part of a record stream (the target point writes its whole record here).
    virtual bool write(FSOStrStreamC& stream) const;
    virtual bool read(FSIStrStreamC& stream);

    // The point's part alone, for the records that embed it.
    void writePart(FSOStrStreamC& stream, const char* label = nullptr) const;
    // Takes no label, as reading traces nothing. It does not report a failure either: read checks
    // the stream afterwards, and a record that embeds points has to do its own check.
    void readPart(FSIStrStreamC& stream);

private:
    // Self is const when writing and mutable when reading, so one list serves both. The
    // description comes second here although its member is declared last, and east comes before
    // north; reordering these calls would make stored points read into the wrong fields.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.description_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
        fields.f64(self.targetHeight_);
    }

    char pointId_[FSItemC::kTextSize] = {};
    // A coordinate of 0 is a valid value, so an unset one needs the separate no-value double.
    double east_ = kFSNoValue;
    double north_ = kFSNoValue;
    double height_ = kFSNoValue;
    double targetHeight_ = kFSNoValue;
    char description_[FSItemC::kTextSize] = {};
};

// The tolerances the traverse checks against.
class FSTraToleranceC : public FSFieldbookItemC {
public:
    // loadTraverseTolerance searches for this number, so changing it would hide the tolerance
    // records already stored.
    static constexpr int kItemType = 85;
    FSTraToleranceC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setActive(bool active) { active_ = active; }
    // Values are numbered from 1 and the array from 0: value 5 is values_[4].
    void setValue1(double value) { values_[0] = value; }
    void setValue2(double value) { values_[1] = value; }
    void setValue3(double value) { values_[2] = value; }
    void setValue4(double value) { values_[3] = value; }
    void setValue5(double value) { values_[4] = value; }
    bool getActive() const { return active_; }
    double getValue1() const { return values_[0]; }
    double getValue2() const { return values_[1]; }
    double getValue3() const { return values_[2]; }
    double getValue4() const { return values_[3]; }
    double getValue5() const { return values_[4]; }

private:
    // The flag comes first, then as many doubles as the array holds. Changing the array size
    // therefore changes the stored format, and a longer one would make read ask for more than
    // older records contain.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.boolean(self.active_);
        for (auto& value : self.values_) {
            fields.f64(value);
        }
    }

    bool active_ = false;
    // Each element needs its own initializer: one left out would start as 0, which looks like a
    // real tolerance, instead of as no value.
    double values_[5] = {kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue};
};

// The setup of a traverse: three texts, the fields of the macro list below, and a copy of the
// job's tolerances that is looked up separately.
class FSTraConfigC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 83;
    FSTraConfigC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // The texts are set before the record is first stored and leave the loaded flag.
    void setTraverseId(const char* text) { fsCopyText(traverseId_, text); }
    void setDescription(const char* text) { fsCopyText(description_, text); }
    void setObserver(const char* text) { fsCopyText(observer_, text); }
    const char* getTraverseId() const { return traverseId_; }
    const char* getDescription() const { return description_; }
    const char* getObserver() const { return observer_; }

// Each row gives the stream kind, accessor name, member and default. The list is expanded here for
// the accessors and again below for the members, so a new row reaches both, and it must stay
// defined until the second expansion. The row order matters as well, since describeFields streams
// these fields after the three texts.
#define FS_FIELDS(F)                                                                                                   \
    F(f64, Value, value_, kFSNoValue)                                                                                  \
    F(i16<std::int16_t>, NumOfSets, numOfSets_, 0)                                                                     \
    F(i16<std::int16_t>, SecondNumber, secondNumber_, 0)                                                               \
    F(boolean, TraverseFlag, traverseFlag_, true)
    FS_FIELD_ACCESSORS(FS_FIELDS)

    // The newest tolerance record of the configuration's job, or the defaults
    // (inactive, no values) when there is none or it does not load.
    const FSTraToleranceC& loadTraverseTolerance();
    // Does no lookup: it returns what the last loadTraverseTolerance left, or an inactive set
    // without values if that was never called.
    const FSTraToleranceC& getTolerance() const { return tolerance_; }

private:
    // tolerance_ is left out on purpose of the stream: it is a record of its own type, and reading
    // a configuration does not refresh it.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.traverseId_);
        fields.text(self.description_);
        fields.text(self.observer_);
        describeFields(self, fields);
    }

    char traverseId_[kTextSize] = {};
    char description_[kTextSize] = {};
    char observer_[kTextSize] = {};
    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
    FSTraToleranceC tolerance_;
};

// One occupied station with its backsight and foresight: three embedded points, the angle between
// the sights, and a distance and height difference to each side.
class FSTraStationInfoC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 84;
    // Index of the points in memory; the stream holds backsight, station, foresight.
    enum Point : int { kBacksight = 0, kForesight = 1, kStation = 2 };

    FSTraStationInfoC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // A default point for an index outside 0 to 2; setPoint then changes nothing.
    FSTraPointC getPoint(int index) const;
    // Copies the point part only, so a target point may be passed but its role is not kept.
    void setPoint(int index, const FSTraPointC& point);
    // Stored as given; the trace in write treats it as radians and prints gon.
    void setTraverseAngle(double value) { traverseAngle_ = value; }
    double getTraverseAngle() const { return traverseAngle_; }
    // Horizontal distance: true the backsight one, false the foresight one.
    void setValueA(bool backsight, double value) { (backsight ? distanceBacksight_ : distanceForesight_) = value; }
    // For example, getValueA(false) returns what setValueA(false, 52.5) stored, 52.5, and leaves
    // the backsight distance out of it.
    double getValueA(bool backsight) const { return backsight ? distanceBacksight_ : distanceForesight_; }
    // Height difference: true the backsight one, false the foresight one.
    void setValueB(bool backsight, double value) { (backsight ? heightBacksight_ : heightForesight_) = value; }
    double getValueB(bool backsight) const { return backsight ? heightBacksight_ : heightForesight_; }

private:
    // The points go out as indexes 0, 2, 1. A loop over points_ would look equivalent but would
    // swap station and foresight in records already stored. The labels are meant for the trace of
    // writePart and are no part of the data.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.part(self.points_[kBacksight], "- BackSight -\n");
        fields.part(self.points_[kStation], "- Station -\n");
        fields.part(self.points_[kForesight], "- ForeSight -\n");
        fields.f64(self.traverseAngle_);
        // Both distances come before both heights, and within each pair the backsight comes first.
        fields.f64(self.distanceBacksight_);
        fields.f64(self.distanceForesight_);
        fields.f64(self.heightBacksight_);
        fields.f64(self.heightForesight_);
    }

    FSTraPointC points_[3];
    double traverseAngle_ = kFSNoValue;
    double distanceBacksight_ = kFSNoValue;
    double distanceForesight_ = kFSNoValue;
    double heightBacksight_ = kFSNoValue;
    double heightForesight_ = kFSNoValue;
};

// How the misclosure is to be distributed: the adjustment method, the height distribution and two
// switches. The numbers of both enums are stored, so existing ones must keep their meaning and new
// ones go at the end.
class FSTraAdjParametersC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 87;
    enum Method : int { kCompass = 0, kTransit = 1, kHelmert2D = 2 };
    enum HeightDistribution : int { kNoDistribution = 0, kEqually = 1, kByDistance = 2 };

    FSTraAdjParametersC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // Takes any int without a range check, so callers should pass a Method value; the same holds
    // for setHeightDistribution and its enum.
    void setMethod(int method) { method_ = method; }
    void setHeightDistribution(int distribution) { heightDistribution_ = distribution; }
    void setApplyScale(bool apply) { applyScale_ = apply; }
    void setUseStartAzimuth(bool use) { useStartAzimuth_ = use; }
    int getMethod() const { return method_; }
    int getHeightDistribution() const { return heightDistribution_; }
    bool getApplyScale() const { return applyScale_; }
    bool getUseStartAzimuth() const { return useStartAzimuth_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // Both choices are int in memory but 16-bit fields in the stream, which the enum values 0
        // to 2 fit easily.
        fields.i16(self.method_);
        fields.i16(self.heightDistribution_);
        fields.boolean(self.applyScale_);
        fields.boolean(self.useStartAzimuth_);
    }

    // These defaults are also what loadTraverseAdjParameters returns for a job without a readable
    // parameter record.
    int method_ = kHelmert2D;
    int heightDistribution_ = kNoDistribution;
    bool applyScale_ = true;
    bool useStartAzimuth_ = true;
};

// The outcome of a traverse calculation: three point ids, a number and nine doubles, with a
// separately loaded copy of the adjustment parameters.
class FSTraCalcResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 86;
    FSTraCalcResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId1(const char* text) { fsCopyText(pointIds_[0], text); }
    void setPointId2(const char* text) { fsCopyText(pointIds_[1], text); }
    void setPointId3(const char* text) { fsCopyText(pointIds_[2], text); }
    void setNumber(std::int32_t number) { number_ = number; }
    // The double setters take the value by pointer; null changes nothing.
    void setValue1(const double* value) { assign(value1_, value); }
    void setPrecisionRatio(const double* value) { assign(precisionRatio_, value); }
    void setPrecisionRatio2(const double* value) { assign(precisionRatio2_, value); }
    // Values 4 to 9 sit at their number minus 4: value 7 is values4To9_[3].
    void setValue4(const double* value) { assign(values4To9_[0], value); }
    void setValue5(const double* value) { assign(values4To9_[1], value); }
    void setValue6(const double* value) { assign(values4To9_[2], value); }
    void setValue7(const double* value) { assign(values4To9_[3], value); }
    void setValue8(const double* value) { assign(values4To9_[4], value); }
    void setValue9(const double* value) { assign(values4To9_[5], value); }
    const char* getPointId1() const { return pointIds_[0]; }
    const char* getPointId2() const { return pointIds_[1]; }
    const char* getPointId3() const { return pointIds_[2]; }
    std::int32_t getNumber() const { return number_; }
    double getValue1() const { return value1_; }
    double getPrecisionRatio() const { return precisionRatio_; }
    double getPrecisionRatio2() const { return precisionRatio2_; }
    double getValue4() const { return values4To9_[0]; }
    double getValue5() const { return values4To9_[1]; }
    double getValue6() const { return values4To9_[2]; }
    double getValue7() const { return values4To9_[3]; }
    double getValue8() const { return values4To9_[4]; }
    double getValue9() const { return values4To9_[5]; }

    // The newest adjustment parameters of the result's job, or the defaults.
    const FSTraAdjParametersC& loadTraverseAdjParameters();

private:
    // Null keeps the current value, so a caller can pass on just the results it has. To make a
    // field unset again, pass a pointer to kFSNoValue.
    static void assign(double& field, const double* value)
    {
        if (value != nullptr) {
            field = *value;
        }
    }

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& pointId : self.pointIds_) {
            fields.text(pointId);
        }
        // The integer travels as a double. A double represents every 32-bit integer exactly, so
        // nothing is lost, but the field has to be read back the same way.
        fields.intAsF64(self.number_);
        fields.f64(self.value1_);
        fields.f64(self.precisionRatio_);
        fields.f64(self.precisionRatio2_);
        // Continues the numbering after value1_ and the two precision ratios, which take the
        // places of values 1 to 3.
        for (auto& value : self.values4To9_) {
            fields.f64(value);
        }
    }

    char pointIds_[3][kTextSize] = {};
    std::int32_t number_ = 0;
    double value1_ = kFSNoValue;
    double precisionRatio_ = kFSNoValue;
    double precisionRatio2_ = kFSNoValue;
    double values4To9_[6] = {kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue};
    // Not streamed: it holds the defaults until loadTraverseAdjParameters is called, and reading
    // another result leaves it as it was.
    FSTraAdjParametersC adjParameters_;
};

// The comparison at a check point: three point ids and four doubles, streamed in array order with
// the ids first.
class FSTraCheckPointResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 88;
    FSTraCheckPointResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId1(const char* text) { fsCopyText(pointIds_[0], text); }
    void setPointId2(const char* text) { fsCopyText(pointIds_[1], text); }
    void setPointId3(const char* text) { fsCopyText(pointIds_[2], text); }
    void setValue1(double value) { values_[0] = value; }
    void setValue2(double value) { values_[1] = value; }
    void setValue3(double value) { values_[2] = value; }
    // Unlike those of the calculation result, these setters take plain doubles, so a value is
    // cleared by passing kFSNoValue.
    void setValue4(double value) { values_[3] = value; }
    const char* getPointId1() const { return pointIds_[0]; }
    const char* getPointId2() const { return pointIds_[1]; }
    const char* getPointId3() const { return pointIds_[2]; }
    double getValue1() const { return values_[0]; }
    double getValue2() const { return values_[1]; }
    double getValue3() const { return values_[2]; }
    double getValue4() const { return values_[3]; }

private:
    // The loops take their counts from the arrays, so resizing either one changes the stored
    // format.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& pointId : self.pointIds_) {
            fields.text(pointId);
        }
        for (auto& value : self.values_) {
            fields.f64(value);
        }
    }

    char pointIds_[3][kTextSize] = {};
    double values_[4] = {kFSNoValue, kFSNoValue, kFSNoValue, kFSNoValue};
};

// A target point of the traverse with its role; the point operations of its
// FSTraPointC base write and read the whole record.
class FSTraTargetPointC : public FSFieldbookItemC, public FSTraPointC {
public:
    static constexpr int kItemType = 89;
    // The role is stored as its number, so existing values must not be renumbered.
    enum Role : int { kStartStation = 0, kStartBacksight = 1, kEndStation = 2, kClosingPoint = 3, kCheck = 4 };

    // Starts as a start station without id or coordinates; set the role explicitly for other
    // points.
    FSTraTargetPointC() : FSFieldbookItemC(kItemType) {}
    FSTraTargetPointC(const char* pointId, double east, double north, double height, int role);

    // Overrides the write of both bases at once, so a call through either base type stores the
    // item part, the role and the point. read does the same in reverse.
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    int getValue() const { return role_; }
    // Any int is accepted; keep to the Role values.
    void setValue(int role) { role_ = role; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        // The role precedes the point fields, so a reader has to take it first or every later
        // field would shift.
        fields.i16(self.role_);
        fields.part(self); // the FSTraPointC part
    }

    int role_ = kStartStation;
};
