#pragma once
// Records that store nothing but numbered texts and values ("text 1",
// "value 3"). The fields and their accessors live here once; each record class
// only lists, in its describe, which of them its stream holds and in what order.
#include "jobdb/FSFieldbookItemC.h"
#include "jobdb/FSRecordFieldsT.h"

template <int TextCount, int ValueCount>
class FSNumberedFieldsT : public FSFieldbookItemC {
    static_assert(TextCount >= 0 && TextCount <= 5 && ValueCount >= 0 && ValueCount <= 5);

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

    double getValue1() const requires(ValueCount >= 1) { return values_[0]; }
    double getValue2() const requires(ValueCount >= 2) { return values_[1]; }
    double getValue3() const requires(ValueCount >= 3) { return values_[2]; }
    double getValue4() const requires(ValueCount >= 4) { return values_[3]; }
    double getValue5() const requires(ValueCount >= 5) { return values_[4]; }

protected:
    explicit FSNumberedFieldsT(int itemType) : FSFieldbookItemC(itemType) {}

    // Index 0 is text 1 and value 1; an array is never empty, so a record
    // without values keeps one unused slot.
    char texts_[TextCount > 0 ? TextCount : 1][kTextSize] = {};
    double values_[ValueCount > 0 ? ValueCount : 1] = {};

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
