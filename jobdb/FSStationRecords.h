#pragma once
// How the instrument was set up: the station record that every measurement
// links to, and the target, result and residual records of the free-station
// and height-transfer programs. All live in the job's measurement database.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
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

class FSStationResultC : public FSNumberedFieldsT<0, 4> {
public:
    static constexpr int kItemType = 4;
    FSStationResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

class FSStationResidualC : public FSNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 5;
    FSStationResidualC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        fields.text(self.pointId_);
    }

    char pointId_[kTextSize] = {};
};

class FSHeightTransferResultC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 65;
    FSHeightTransferResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

class FSHeightTransferResidualC : public FSNumberedFieldsT<0, 2> {
public:
    static constexpr int kItemType = 66;
    FSHeightTransferResidualC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    const char* getPointId() const { return pointId_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        fields.text(self.pointId_);
    }

    char pointId_[kTextSize] = {};
};
