#pragma once
// Records that store numbered texts and values ("text 1", "value 3"). The
// fields and their accessors live here once; each record class keeps its other
// fields and lists, in its describe, which fields its stream holds and in what
// order (describeTexts, describeValues and describeNumbered for runs of them). A record
// that stores the numbered fields alone, in the usual order, needs no describe.
#include <algorithm>
#include <iterator>

#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

template <int TextCount, int ValueCount>
class FSNumberedFieldsT : public FSFieldbookItemC {
    static_assert(TextCount >= 0 && TextCount <= 5 && ValueCount >= 0 && ValueCount <= 12);

public:
    void setText1(const char* text) requires(TextCount >= 1) { setText(0, text); }
    void setText2(const char* text) requires(TextCount >= 2) { setText(1, text); }
    void setText3(const char* text) requires(TextCount >= 3) { setText(2, text); }
    void setText4(const char* text) requires(TextCount >= 4) { setText(3, text); }
    void setText5(const char* text) requires(TextCount >= 5) { setText(4, text); }

    const char* getText1() const requires(TextCount >= 1) { return texts_[0]; }
    const char* getText2() const requires(TextCount >= 2) { return texts_[1]; }
    const char* getText3() const requires(TextCount >= 3) { return texts_[2]; }
    const char* getText4() const requires(TextCount >= 4) { return texts_[3]; }
    const char* getText5() const requires(TextCount >= 5) { return texts_[4]; }

    void setValue1(double value) requires(ValueCount >= 1) { setValue(0, value); }
    void setValue2(double value) requires(ValueCount >= 2) { setValue(1, value); }
    void setValue3(double value) requires(ValueCount >= 3) { setValue(2, value); }
    void setValue4(double value) requires(ValueCount >= 4) { setValue(3, value); }
    void setValue5(double value) requires(ValueCount >= 5) { setValue(4, value); }
    void setValue6(double value) requires(ValueCount >= 6) { setValue(5, value); }
    void setValue7(double value) requires(ValueCount >= 7) { setValue(6, value); }
    void setValue8(double value) requires(ValueCount >= 8) { setValue(7, value); }
    void setValue9(double value) requires(ValueCount >= 9) { setValue(8, value); }
    void setValue10(double value) requires(ValueCount >= 10) { setValue(9, value); }
    void setValue11(double value) requires(ValueCount >= 11) { setValue(10, value); }
    void setValue12(double value) requires(ValueCount >= 12) { setValue(11, value); }

    double getValue1() const requires(ValueCount >= 1) { return values_[0]; }
    double getValue2() const requires(ValueCount >= 2) { return values_[1]; }
    double getValue3() const requires(ValueCount >= 3) { return values_[2]; }
    double getValue4() const requires(ValueCount >= 4) { return values_[3]; }
    double getValue5() const requires(ValueCount >= 5) { return values_[4]; }
    double getValue6() const requires(ValueCount >= 6) { return values_[5]; }
    double getValue7() const requires(ValueCount >= 7) { return values_[6]; }
    double getValue8() const requires(ValueCount >= 8) { return values_[7]; }
    double getValue9() const requires(ValueCount >= 9) { return values_[8]; }
    double getValue10() const requires(ValueCount >= 10) { return values_[9]; }
    double getValue11() const requires(ValueCount >= 11) { return values_[10]; }
    double getValue12() const requires(ValueCount >= 12) { return values_[11]; }

protected:
    explicit FSNumberedFieldsT(int itemType) : FSFieldbookItemC(itemType) {}
    // Every value starts as the given one (the no-value double for records
    // whose unset values are stored as such).
    FSNumberedFieldsT(int itemType, double initialValue) : FSFieldbookItemC(itemType)
    {
        std::fill(std::begin(values_), std::end(values_), initialValue);
    }

    // Index 0 is text 1 and value 1; an array is never empty, so a record
    // without values keeps one unused slot.
    char texts_[TextCount > 0 ? TextCount : 1][kTextSize] = {};
    double values_[ValueCount > 0 ? ValueCount : 1] = {};

    // Texts 1 to TextCount, and values 1 to ValueCount, each in a run of the stream.
    template <class Self, class Fields>
    static void describeTexts(Self& self, Fields& fields)
    {
        for (int i = 0; i < TextCount; ++i) {
            fields.text(self.texts_[i]);
        }
    }
    template <class Self, class Fields>
    static void describeValues(Self& self, Fields& fields)
    {
        for (int i = 0; i < ValueCount; ++i) {
            fields.f64(self.values_[i]);
        }
    }
    // The usual stream order: the texts, then the values.
    template <class Self, class Fields>
    static void describeNumbered(Self& self, Fields& fields)
    {
        describeTexts(self, fields);
        describeValues(self, fields);
    }
    // The describe of a record that stores its numbered fields alone, in the usual order.
    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeNumbered(self, fields);
    }

private:
    void setText(int index, const char* text)
    {
        markChanged();
        fsCopyText(texts_[index], text);
    }
    void setValue(int index, double value)
    {
        markChanged();
        values_[index] = value;
    }
};
