#pragma once
// What the coordinate-geometry program entered for a calculation and what it computed.
// Texts 1, 2, 3... are the texts in the order the setters are declared; only the
// point-from-coordinates result writes them in another order.
#include <cmath>
#include <cstdint>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

// Inverse result.
class FSInvResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 34;
    FSInvResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.text(self.text3_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    char text3_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
};

// Point-from-coordinates result; its second text stands first in the stream.
class FSXYResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 35;
    FSXYResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text2_);
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    char text2_[kTextSize] = {};
    char text1_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
};

// Two-point result; the third text stands between the two pairs of values.
class FSXXYYResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 36;
    FSXXYYResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    const char* getText3() const { return text3_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.text(self.text3_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    char text3_[kTextSize] = {};
    double value3_ = 0.0;
    double value4_ = 0.0;
};

// Distance-offset result.
class FSDOResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 37;
    FSDOResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }

    const char* getText1() const { return text1_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
    }

    char text1_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
};

// COGO stake-out result.
class FSCOGOStoResultC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 38;
    FSCOGOStoResultC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }
    void setValue5(double value) { markChanged(); value5_ = value; }

    const char* getText1() const { return text1_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }
    double getValue5() const { return value5_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
        fields.f64(self.value5_);
    }

    char text1_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
    double value5_ = 0.0;
};

// Plane offset result.
class FSCOGOPlaneOffsetResC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 39;
    FSCOGOPlaneOffsetResC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }
    void setValue4(double value) { markChanged(); value4_ = value; }

    const char* getText1() const { return text1_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }
    double getValue4() const { return value4_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
        fields.f64(self.value4_);
    }

    char text1_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
    double value4_ = 0.0;
};

// Traverse input: the starting point and the three values of the leg.
class FSTraEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 40;
    FSTraEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }
    void setValue3(double value) { markChanged(); value3_ = value; }

    const char* getText1() const { return text1_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }
    double getValue3() const { return value3_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
        fields.f64(self.value3_);
    }

    char text1_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
    double value3_ = 0.0;
};

// Bearing-bearing intersection input.
class FSBBEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 41;
    FSBBEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
};

// Bearing-distance intersection input.
class FSBDEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 42;
    FSBDEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
};

// Distance-distance intersection input.
class FSDDEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 43;
    FSDDEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
};

// Line-line intersection input.
class FSFPEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 44;
    FSFPEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setText4(const char* text) { markChanged(); fsCopyText(text4_, text); }
    void setText5(const char* text) { markChanged(); fsCopyText(text5_, text); }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }
    const char* getText4() const { return text4_; }
    const char* getText5() const { return text5_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.text(self.text3_);
        fields.text(self.text4_);
        fields.text(self.text5_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    char text3_[kTextSize] = {};
    char text4_[kTextSize] = {};
    char text5_[kTextSize] = {};
};

// Distance-offset input.
class FSDOEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 45;
    FSDOEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.text(self.text3_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    char text3_[kTextSize] = {};
};

// Set-point-by-distance-and-offset input.
class FSSPDOEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 46;
    FSSPDOEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }
    void setValue2(double value) { markChanged(); value2_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    double getValue1() const { return value1_; }
    double getValue2() const { return value2_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.f64(self.value1_);
        fields.f64(self.value2_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    double value1_ = 0.0;
    double value2_ = 0.0;
};

// Extension input.
class FSExtenEntC : public FSFieldbookItemC {
public:
    static constexpr int kItemType = 47;
    FSExtenEntC() : FSFieldbookItemC(kItemType) {}

    bool write(FSOStrStreamC& stream) const override;
    bool read(FSIStrStreamC& stream) override;

    void setText1(const char* text) { markChanged(); fsCopyText(text1_, text); }
    void setText2(const char* text) { markChanged(); fsCopyText(text2_, text); }
    void setText3(const char* text) { markChanged(); fsCopyText(text3_, text); }
    void setValue1(double value) { markChanged(); value1_ = value; }

    const char* getText1() const { return text1_; }
    const char* getText2() const { return text2_; }
    const char* getText3() const { return text3_; }
    double getValue1() const { return value1_; }

private:
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        fields.text(self.text1_);
        fields.text(self.text2_);
        fields.text(self.text3_);
        fields.f64(self.value1_);
    }

    char text1_[kTextSize] = {};
    char text2_[kTextSize] = {};
    char text3_[kTextSize] = {};
    double value1_ = 0.0;
};
