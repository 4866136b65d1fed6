#pragma once
// Small record classes for the record-layer tests: a survey record with a
// point id as text id and a payload that can be made to any size, and a plain
// record outside the measurement data.
#include <cstring>
#include <string>

#include "JobDbTestSupport.h"
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSOStrStreamC.h"

namespace jobdbtest {

constexpr int kStationType = 2;
constexpr int kOrientationType = 7;
constexpr int kCorrectionsType = 9;
constexpr int kMeasurementType = 10;
constexpr int kCodingType = 13;

class PointRecord : public FSFieldbookItemC {
public:
    explicit PointRecord(int itemType = kMeasurementType, const char* job = "JOB1", const char* pointId = "")
        : FSFieldbookItemC(itemType)
    {
        setJobName(job);
        setPointId(pointId);
    }

    void setPointId(const char* pointId)
    {
        markChanged();
        copyText(pointId_, pointId);
    }
    const char* pointId() const { return pointId_; }
    void setValue(double value)
    {
        markChanged();
        value_ = value;
    }
    double value() const { return value_; }
    // Bytes written after the fields, to reach a wanted stream size.
    int padding = 0;

    bool write(FSOStrStreamC& stream) const override
    {
        if (!FSFieldbookItemC::write(stream) || stream.isFailed()) {
            return false;
        }
        stream.putText(pointId_);
        stream.putDouble(value_);
        for (int i = 0; i < padding; ++i) {
            stream.putU8(0xAB);
        }
        return true;
    }
    bool read(FSIStrStreamC& stream) override
    {
        if (!FSFieldbookItemC::read(stream) || stream.isFailed()) {
            return false;
        }
        stream.getText(pointId_, sizeof pointId_);
        value_ = stream.getDouble();
        return true;
    }
    void getTextId(char* textId) const override { std::memcpy(textId, pointId_, kTextSize); }

    // Stream size without padding: fieldbook part, point id, double.
    static int sizeFor(const char* pointId) { return 7 + static_cast<int>(std::strlen(pointId)) + 1 + 8; }

private:
    char pointId_[kTextSize] = {};
    double value_ = 0.0;
};

// A record of the plain base, stored with its own job name and content type.
class PlainRecord : public FSItemC {
public:
    explicit PlainRecord(int itemType = 18, const char* job = "JOB1", int contentType = 2)
        : FSItemC(itemType), job_(job), contentType_(contentType)
    {
    }
    bool store() override { return insert(job_.c_str(), contentType_); }
    bool write(FSOStrStreamC& stream) const override
    {
        if (!FSItemC::write(stream) || stream.isFailed()) {
            return false;
        }
        stream.putInt32(number);
        return true;
    }
    bool read(FSIStrStreamC& stream) override
    {
        if (!FSItemC::read(stream) || stream.isFailed()) {
            return false;
        }
        number = stream.getInt32();
        return true;
    }
    std::int32_t number = 0;

private:
    std::string job_;
    int contentType_;
};

} // namespace jobdbtest
