#pragma once
// Records that store a point id and then their numbered texts and values, in
// the usual order. A record of this shape needs no describe of its own.
#include "jobdb/FSFieldTable.h"
#include "jobdb/FSNumberedFieldsT.h"

template <int TextCount, int ValueCount>
class FSPointNumberedFieldsT : public FSNumberedFieldsT<TextCount, ValueCount> {
    using Numbered = FSNumberedFieldsT<TextCount, ValueCount>;

public:
#define FS_FIELDS(F) F(text, PointId, pointId_, {})
    FS_FIELD_ACCESSORS(FS_FIELDS)

protected:
    using Numbered::Numbered;

    template <class Self, class Fields>
    static void describe(Self& self, Fields& fields)
    {
        describeFields(self, fields);
        Numbered::describeNumbered(self, fields);
    }

    FS_FIELD_MEMBERS(FS_FIELDS)
#undef FS_FIELDS
};
