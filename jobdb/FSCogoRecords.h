#pragma once
// What the coordinate-geometry program entered for a calculation and what it computed.
// Each record streams its numbered texts, then its values, in number order;
// the two whose streams differ give their order in their own describe.

#include "jobdb/FSNumberedFieldsT.h"

// Inverse result.
class FSInvResultC : public FSNumberedFieldsT<3, 4> {
public:
    static constexpr int kItemType = 34;
    FSInvResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Point-from-coordinates result; its second text stands first in the stream.
class FSXYResultC : public FSNumberedFieldsT<2, 2> {
public:
    static constexpr int kItemType = 35;
    FSXYResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[1]);
        fields.text(self.texts_[0]);
        describeValues(self, fields);
    }
};

// Two-point result; the third text stands between the two pairs of values.
class FSXXYYResultC : public FSNumberedFieldsT<3, 4> {
public:
    static constexpr int kItemType = 36;
    FSXXYYResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.texts_[0]);
        fields.text(self.texts_[1]);
        fields.f64(self.values_[0]);
        fields.f64(self.values_[1]);
        fields.text(self.texts_[2]);
        fields.f64(self.values_[2]);
        fields.f64(self.values_[3]);
    }
};

// Distance-offset result.
class FSDOResultC : public FSNumberedFieldsT<1, 4> {
public:
    static constexpr int kItemType = 37;
    FSDOResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// COGO stake-out result.
class FSCOGOStoResultC : public FSNumberedFieldsT<1, 5> {
public:
    static constexpr int kItemType = 38;
    FSCOGOStoResultC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Plane offset result.
class FSCOGOPlaneOffsetResC : public FSNumberedFieldsT<1, 4> {
public:
    static constexpr int kItemType = 39;
    FSCOGOPlaneOffsetResC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Traverse input: the starting point and the three values of the leg.
class FSTraEntC : public FSNumberedFieldsT<1, 3> {
public:
    static constexpr int kItemType = 40;
    FSTraEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Bearing-bearing intersection input.
class FSBBEntC : public FSNumberedFieldsT<2, 2> {
public:
    static constexpr int kItemType = 41;
    FSBBEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Bearing-distance intersection input.
class FSBDEntC : public FSNumberedFieldsT<2, 2> {
public:
    static constexpr int kItemType = 42;
    FSBDEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Distance-distance intersection input.
class FSDDEntC : public FSNumberedFieldsT<2, 2> {
public:
    static constexpr int kItemType = 43;
    FSDDEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Line-line intersection input.
class FSFPEntC : public FSNumberedFieldsT<5, 0> {
public:
    static constexpr int kItemType = 44;
    FSFPEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Distance-offset input.
class FSDOEntC : public FSNumberedFieldsT<3, 0> {
public:
    static constexpr int kItemType = 45;
    FSDOEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Set-point-by-distance-and-offset input.
class FSSPDOEntC : public FSNumberedFieldsT<2, 2> {
public:
    static constexpr int kItemType = 46;
    FSSPDOEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};

// Extension input.
class FSExtenEntC : public FSNumberedFieldsT<3, 1> {
public:
    static constexpr int kItemType = 47;
    FSExtenEntC() : FSNumberedFieldsT(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;
};
