#pragma once
// What the road stake-out (points by chainage and offset against a road line)
// records in the measurement database of the current job: the entered start
// chainage, a measured chainage and offset, the entered stake-out, curve and
// spiral parameters, and the stake-out result.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSNumberedFieldsT.h"
#include "jobdb/FSRecordFieldsT.h"

class FSR2dChainEnterC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 77;
    FSR2dChainEnterC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setStartChainage(double value) { markChanged(); startChainage_ = value; }
    void setPointId1(const char* text) { markChanged(); fsCopyText(pointId1_, text); }
    void setPointId2(const char* text) { markChanged(); fsCopyText(pointId2_, text); }
    double getStartChainage() const { return startChainage_; }
    const char* getPointId1() const { return pointId1_; }
    const char* getPointId2() const { return pointId2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.startChainage_);
        fields.text(self.pointId1_);
        fields.text(self.pointId2_);
    }

    double startChainage_ = 0;
    char pointId1_[kTextSize] = {};
    char pointId2_[kTextSize] = {};
};

// Found again by its point id, the only one of these records with a text id.
class FSR2dMerEnterC : public FSNumberedFieldsT<0, 5> {
public:
    static constexpr int kItemType = 78;
    FSR2dMerEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
    void getTextId(char* textId) const override { fsCopyTextOut(textId, pointId_); }

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    const char* getPointId() const { return pointId_; }
    double getValue(int number) const { return number >= 1 && number <= 5 ? values_[number - 1] : kFSNoValue; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        describeNumbered(self, fields);
    }

    char pointId_[kTextSize] = {};
};

class FSR2dStakeEnterC : public FSNumberedFieldsT<0, 5> {
public:
    static constexpr int kItemType = 79;
    FSR2dStakeEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    double getValue(int number) const { return number >= 1 && number <= 5 ? values_[number - 1] : kFSNoValue; }
};

class FSR2dStakeResultC : public FSNumberedFieldsT<0, 6> {
public:
    static constexpr int kItemType = 80;
    FSR2dStakeResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setPointId(const char* text) { markChanged(); fsCopyText(pointId_, text); }
    const char* getPointId() const { return pointId_; }
    double getValue(int number) const { return number >= 1 && number <= 6 ? values_[number - 1] : kFSNoValue; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.pointId_);
        describeNumbered(self, fields);
    }

    char pointId_[kTextSize] = {};
};

class FSR2dCurveEnterC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 81;
    FSR2dCurveEnterC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setRadius(double value) { markChanged(); radius_ = value; }
    // The display text of the curve's direction in 8-bit characters.
    void setDirectionText(const char* text) { markChanged(); fsCopyText(directionText_, text); }
    double getRadius() const { return radius_; }
    const char* getDirectionText() const { return directionText_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.f64(self.radius_);
        fields.text(self.directionText_);
    }

    double radius_ = 0;
    char directionText_[kTextSize] = {};
};

class FSR2dSpiralEnterC : public FSNumberedFieldsT<0, 3> {
public:
    static constexpr int kItemType = 82;
    FSR2dSpiralEnterC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setDirectionText(const char* text) { markChanged(); fsCopyText(directionText_, text); }
    double getValue(int number) const { return number >= 1 && number <= 3 ? values_[number - 1] : kFSNoValue; }
    const char* getDirectionText() const { return directionText_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
        fields.text(self.directionText_);
    }

    char directionText_[kTextSize] = {};
};
