#pragma once
// How the instrument was set up: the station record that every measurement
// links to, and the target, result and residual records of the free-station
// and height-transfer programs. All live in the job's measurement database.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

class FSStationC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 2;
    FSStationC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setStationNr(const char* text) { markChanged(); fsCopyText(stationNr_, text); }
    void setDescription(const char* text) { markChanged(); fsCopyText(description_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }
    void setInstrumentHeight(double value) { markChanged(); instrumentHeight_ = value; }
    void setExtensionValue(double value) { markChanged(); extensionValue_ = value; }
    void setExtensionText(const char* text) { markChanged(); fsCopyText(extensionText_, text); }

    const char* getStationNr() const { return stationNr_; }
    const char* getDescription() const { return description_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }
    double getInstrumentHeight() const { return instrumentHeight_; }
    double getExtensionValue() const { return extensionValue_; }
    const char* getExtensionText() const { return extensionText_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.stationNr_);
        fields.text(self.description_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
        fields.f64(self.instrumentHeight_);
        fields.f64(self.extensionValue_);
        fields.text(self.extensionText_);
    }

    char stationNr_[kTextSize] = {};
    char description_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
    double instrumentHeight_ = 0.0;
    double extensionValue_ = 0.0;
    char extensionText_[kTextSize] = {};
};

// The target points of a free station (3) and of a height transfer (64) share one layout.
class FSSetupTargetPointC : public FSFieldbookItemC {
public:
    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    void setCode(const char* text) { markChanged(); fsCopyText(code_, text); }
    void setSetupText(const char* text) { markChanged(); fsCopyText(setupText_, text); }
    void setEast(double value) { markChanged(); east_ = value; }
    void setNorth(double value) { markChanged(); north_ = value; }
    void setHeight(double value) { markChanged(); height_ = value; }

    const char* getPointId() const { return pointId_; }
    const char* getCode() const { return code_; }
    const char* getSetupText() const { return setupText_; }
    double getEast() const { return east_; }
    double getNorth() const { return north_; }
    double getHeight() const { return height_; }

protected:
    explicit FSSetupTargetPointC(int itemType) : FSFieldbookItemC(itemType) {}

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        fields.text(self.code_);
        fields.text(self.setupText_);
        fields.f64(self.east_);
        fields.f64(self.north_);
        fields.f64(self.height_);
    }

    char pointId_[kTextSize] = {};
    char code_[kTextSize] = {};
    char setupText_[kTextSize] = {};
    double east_ = 0.0;
    double north_ = 0.0;
    double height_ = 0.0;
};

class FSFreeStationTargetPointC : public FSSetupTargetPointC {
public:
    static constexpr int kItemType = 3;
    FSFreeStationTargetPointC() : FSSetupTargetPointC(kItemType) {}
};

class FSHeightTransferTargetPointC : public FSSetupTargetPointC {
public:
    static constexpr int kItemType = 64;
    FSHeightTransferTargetPointC() : FSSetupTargetPointC(kItemType) {}
};

class FSStationResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 4;
    FSStationResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setValue1(double value) { markChanged(); values_[0] = value; }
    void setValue2(double value) { markChanged(); values_[1] = value; }
    void setValue3(double value) { markChanged(); values_[2] = value; }
    void setValue4(double value) { markChanged(); values_[3] = value; }
    double getValue1() const { return values_[0]; }
    double getValue2() const { return values_[1]; }
    double getValue3() const { return values_[2]; }
    double getValue4() const { return values_[3]; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& value : self.values_) {
            fields.f64(value);
        }
    }

    double values_[4] = {};
};

class FSStationResidualC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 5;
    FSStationResidualC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setValue1(double value) { markChanged(); values_[0] = value; }
    void setValue2(double value) { markChanged(); values_[1] = value; }
    void setValue3(double value) { markChanged(); values_[2] = value; }
    void setValue4(double value) { markChanged(); values_[3] = value; }
    void setValue5(double value) { markChanged(); values_[4] = value; }
    void setValue6(double value) { markChanged(); values_[5] = value; }
    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    double getValue1() const { return values_[0]; }
    double getValue2() const { return values_[1]; }
    double getValue3() const { return values_[2]; }
    double getValue4() const { return values_[3]; }
    double getValue5() const { return values_[4]; }
    double getValue6() const { return values_[5]; }
    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        for (auto& value : self.values_) {
            fields.f64(value);
        }
        fields.text(self.pointId_);
    }

    double values_[6] = {};
    char pointId_[kTextSize] = {};
};

class FSHeightTransferResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 65;
    FSHeightTransferResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    double value1_ = 0.0;
    double value2_ = 0.0;
};

class FSHeightTransferResidualC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 66;
    FSHeightTransferResidualC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.text(self.pointId_);
    }

    double value1_ = 0.0;
    double value2_ = 0.0;
    char pointId_[kTextSize] = {};
};
