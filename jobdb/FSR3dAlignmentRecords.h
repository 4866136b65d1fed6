#pragma once
// The records of a road alignment (a centre line in plan, or a vertical
// profile). Each alignment lives in a job database of its own (content type
// 4) named after it: one header, then one record per element in alignment
// order (ascending fs_recid), closed by an end record. These records have no
// fieldbook part: no time stamp and no application bytes in the stream.
#include <cstdint>
#include <string>

#include "jobdb/FSItemC.h"
#include "jobdb/FSRecordFieldsT.h"
#include "shell/display/DateTimeC.h"

// The shared field writer with the encodings only the alignment header needs.
class FSRoadFieldWriterC : public FSFieldWriterC {
public:
    explicit FSRoadFieldWriterC(FSOStrStreamC& stream) : FSFieldWriterC(stream), out_(stream) {}
    void dateTime(const DateTimeC& value) { out_.putDateTime(value); }

private:
    FSOStrStreamC& out_;
};

class FSRoadFieldReaderC : public FSFieldReaderC {
public:
    explicit FSRoadFieldReaderC(FSIStrStreamC& stream) : FSFieldReaderC(stream), in_(stream) {}
    void dateTime(DateTimeC& value) { in_.getDateTime(value); }

private:
    FSIStrStreamC& in_;
};

// Base of every alignment record: the record flag and the name of the
// alignment database, neither of them in the stream.
class FSR3dItemC : public FSItemC {
public:
    explicit FSR3dItemC(int itemType);
    ~FSR3dItemC() override;

    bool store() override;
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void updateFlags() override;
    virtual bool storeIfModified();

    // Null empties the name and gives false; true when the name is not empty.
    bool setJobName(const char* name);
    const char* getJobName() const { return databaseName_; }
    void setFlag(bool flag);
    bool getFlag() const { return recordFlag_ != 0; }

private:
    std::uint8_t recordFlag_ = 0;
    char databaseName_[kTextSize] = {};
};

// A start or end point of an element; a value, not a record.
class FSR3dPointC {
public:
    // The reader takes a name back into 16 bytes, so only 15 characters survive storage.
    static constexpr int kNameSize = 16;
    static constexpr int kMaxNameLength = kNameSize - 1;

    FSR3dPointC();
    FSR3dPointC(const char* name, double x, double y);
    FSR3dPointC(const FSR3dPointC&) = default;
    FSR3dPointC& operator=(const FSR3dPointC&) = default;
    virtual ~FSR3dPointC();

    const char* getName() const { return name_; }
    // Cut to the 15 characters that read back whole.
    void setName(const char* name);
    double getX() const { return x_; }
    void setX(double x) { x_ = x; }
    double getY() const { return y_; }
    void setY(double y) { y_ = y; }

    bool write(FSOStrStreamC& stream) const;
    bool read(FSIStrStreamC& stream);
    // The field-list hooks.
    void writePart(FSOStrStreamC& stream, const char*) const { write(stream); }
    void readPart(FSIStrStreamC& stream) { read(stream); }

private:
    char name_[FSItemC::kTextSize] = {};
    double x_;
    double y_;
};

// Common base of the elements: start and end point and the length along the alignment.
class FSR3dSegmentC : public FSR3dItemC {
public:
    explicit FSR3dSegmentC(int itemType);
    ~FSR3dSegmentC() override;

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    virtual void setStartPoint(const FSR3dPointC& point);
    virtual FSR3dPointC getStartPoint() const;
    virtual void setEndPoint(const FSR3dPointC& point);
    virtual FSR3dPointC getEndPoint() const;
    virtual void setLength(double length);
    virtual double getLength() const;

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.part(self.start_, "start");
        fields.part(self.end_, "end");
        fields.f64(self.length_);
    }

    double length_;
    FSR3dPointC start_;
    FSR3dPointC end_;
};

class FSR3dLineC : public FSR3dSegmentC {
public:
    static constexpr int kItemType = 73;
    FSR3dLineC() : FSR3dSegmentC(kItemType) {}
};

class FSR3dCurveC : public FSR3dSegmentC {
public:
    static constexpr int kItemType = 74;
    FSR3dCurveC() : FSR3dSegmentC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    // The radius as the road transfer received it, sign included.
    void setRadius(double radius) { radius_ = radius; }
    double getRadius() const { return radius_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.radius_);
    }

    double radius_ = kFSNoValue;
};

// A clothoid; a no-value radius stands for an infinite one (the straight side).
class FSR3dSpiralC : public FSR3dSegmentC {
public:
    static constexpr int kItemType = 75;
    FSR3dSpiralC() : FSR3dSegmentC(kItemType) {}
    FSR3dSpiralC(const FSR3dPointC& start, const FSR3dPointC& end, double length, double startRadius,
                 double endRadius);

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    double getStartRadius() const { return startRadius_; }
    double getEndRadius() const { return endRadius_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.startRadius_);
        fields.f64(self.endRadius_);
    }

    double startRadius_ = kFSNoValue;
    double endRadius_ = kFSNoValue;
};

// A vertical curve of a profile.
class FSParabolaC : public FSR3dSegmentC {
public:
    static constexpr int kItemType = 76;
    FSParabolaC() : FSR3dSegmentC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setParameter(double parameter) { parameter_ = parameter; }
    double getParameter() const { return parameter_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.parameter_);
    }

    double parameter_ = kFSNoValue;
};

// Closes an alignment. Its stream is not a segment's: the item type and the
// constant 815.0, nine bytes whatever the object holds.
class FSR3dEndC : public FSR3dSegmentC {
public:
    static constexpr int kItemType = 72;
    static constexpr double kMarker = 815.0;
    FSR3dEndC() : FSR3dSegmentC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// The alignment header.
class FSR3dAlignmentC : public FSR3dItemC {
public:
    static constexpr int kItemType = 71;
    enum Kind : std::int32_t { kHorizontal = 0, kVertical = 1, kNotSet = 2 };

    FSR3dAlignmentC();
    ~FSR3dAlignmentC() override;

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    // The kind as a decimal number, which lets a cursor select one kind.
    void getTextId(char* textId) const override;

    void setAttribute(std::int32_t kind) { kind_ = kind; }
    std::int32_t getAttribute() const { return kind_; }
    void setStartChainage(double chainage) { startChainage_ = chainage; }
    double getStartChainage() const { return startChainage_; }
    void setDateTime(const DateTimeC& dateTime) { dateTime_ = dateTime; }
    DateTimeC getDateTime() const { return dateTime_; }

    // All records of the alignment database: 0 when it does not exist, -1 when the storage is closed.
    static int getRecordCount(const char* name);
    // The database a name stands for: a name without "_" is taken as its first
    // three characters, "_" and the rest (ALNROAD1 is ALN_ROAD1).
    static std::string databaseNameOf(const char* name);
    // Deletes the database of databaseNameOf (name); the caller's text is not changed.
    static bool deleteAlignmentJob(const char* name);
    // Inside the caller's transaction: the stored alignment's records go and its database takes the new
    // name, which differs at most in the letters' case, so that the alignment stored in its place in the
    // same transaction replaces it whole or, rolled back, not at all.
    static bool emptyForReplacement(const char* name, const char* newName);

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.i16(self.kind_);
        fields.f64(self.startChainage_);
        fields.dateTime(self.dateTime_);
    }

    std::int32_t kind_ = kNotSet;
    double startChainage_ = kFSNoValue;
    DateTimeC dateTime_;
};
