#pragma once
// A record's own fields written once, as a table. Each line of a record's
// table names a field's stream encoding, its accessor name, its member and the
// member's first value:
//
//     #define FS_FIELDS(F) F(text, PointId, pointId_, {}) F(f64, East, east_, 0.0) F(i16<int>, Face, face_, 1)
//     FS_RECORD_FIELDS(FS_FIELDS)
//     #undef FS_FIELDS
//
// (in a record, one line of the table a field, each ended by a backslash)
//
// FS_RECORD_FIELDS makes the public setters (each marks the record changed)
// and getters, the describe that write and read walk (the table's order is the
// stream's order) and the private members; it ends the class's public part,
// so what follows it is private. A record whose describe stores more than its
// table (a numbered run, an embedded part) makes the accessors and members
// with FS_FIELD_ACCESSORS and FS_FIELD_MEMBERS and calls describeFields from
// its own describe.
//
// An encoding is the method of FSFieldWriterC and FSFieldReaderC of the same
// name. An integer encoding names the member's type, which may be wider than
// the encoding (see FSRecordFieldsT.h); its setter takes and its getter gives
// an int, the setter converting as the member's type does.
#include <cmath>
#include <cstdint>

#include "jobdb/FSRecordFieldsT.h"
#include "jobdb/FSRecordKeyT.h"

namespace fsfield {

// How a field is kept: its member, what its setter takes and its getter gives.
template <class M, class Given = M>
struct asGiven {
    using Member = M;
    using In = Given;
    using Out = M;
    static void set(M& member, Given value) { member = value; }
    static M get(const M& member) { return member; }
};

struct textMember {
    using Member = char[FSItemC::kTextSize];
    using In = const char*;
    using Out = const char*;
    static void set(Member& member, const char* value) { fsCopyText(member, value); }
    static const char* get(const Member& member) { return member; }
};

// A value kept non-negative by setter, write and read alike.
struct absoluteMember : asGiven<double> {
    static void set(double& member, double value) { member = std::fabs(value); }
};

template <class M>
struct integer {
    using Member = M;
    using In = int;
    using Out = int;
    static void set(M& member, int value) { member = static_cast<M>(value); }
    static int get(M member) { return static_cast<int>(member); }
};

// Each encoding keeps its field as its base says and streams it with the
// writer's and reader's method of its name.
#define FS_FIELD_DESCRIBED_BY(encoding)                                                                                \
    template <class Fields, class T>                                                                                   \
    static void describe(Fields& fields, T& member)                                                                    \
    {                                                                                                                  \
        fields.encoding(member);                                                                                       \
    }
#define FS_FIELD_ENCODING(encoding, ...)                                                                               \
    struct encoding : __VA_ARGS__ {                                                                                    \
        FS_FIELD_DESCRIBED_BY(encoding)                                                                                \
    };
#define FS_FIELD_INTEGER_ENCODING(encoding)                                                                            \
    template <class M>                                                                                                 \
    struct encoding : integer<M> {                                                                                     \
        FS_FIELD_DESCRIBED_BY(encoding)                                                                                \
    };

FS_FIELD_ENCODING(text, textMember)
FS_FIELD_ENCODING(f64, asGiven<double>)
FS_FIELD_ENCODING(absF64, absoluteMember)
FS_FIELD_ENCODING(boolean, asGiven<bool>)
// A link to another record of the same job.
FS_FIELD_ENCODING(recordId, asGiven<FSRecordKeyT, const FSRecordKeyT&>)
FS_FIELD_ENCODING(i32, integer<std::int32_t>)
// A 32-bit count stored as a double.
FS_FIELD_ENCODING(intAsF64, integer<std::int32_t>)
// A status byte: 1 for any value but 0.
FS_FIELD_ENCODING(statusByte, integer<int>)
FS_FIELD_INTEGER_ENCODING(i8)
FS_FIELD_INTEGER_ENCODING(u8)
FS_FIELD_INTEGER_ENCODING(i16)
FS_FIELD_INTEGER_ENCODING(u16)
#undef FS_FIELD_INTEGER_ENCODING
#undef FS_FIELD_ENCODING
#undef FS_FIELD_DESCRIBED_BY

} // namespace fsfield

#define FS_FIELD_ACCESSOR(encoding, Name, member, initial)                                                             \
    void set##Name(fsfield::encoding::In value)                                                                        \
    {                                                                                                                  \
        this->markChanged();                                                                                           \
        fsfield::encoding::set(member, value);                                                                         \
    }                                                                                                                  \
    fsfield::encoding::Out get##Name() const { return fsfield::encoding::get(member); }
#define FS_FIELD_DESCRIBE(encoding, Name, member, initial) fsfield::encoding::describe(fields, self.member);
#define FS_FIELD_MEMBER(encoding, Name, member, initial) fsfield::encoding::Member member = initial;

#define FS_FIELD_ACCESSORS(TABLE) TABLE(FS_FIELD_ACCESSOR)
#define FS_FIELD_MEMBERS(TABLE)                                                                                        \
    template <class Self, class Fields>                                                                                \
    static void describeFields(Self& self, Fields& fields)                                                             \
    {                                                                                                                  \
        TABLE(FS_FIELD_DESCRIBE)                                                                                       \
    }                                                                                                                  \
    TABLE(FS_FIELD_MEMBER)
#define FS_RECORD_FIELDS(TABLE)                                                                                        \
public:                                                                                                                \
    FS_FIELD_ACCESSORS(TABLE)                                                                                          \
                                                                                                                       \
private:                                                                                                               \
    template <class Self, class Fields>                                                                                \
    static void describe(Self& self, Fields& fields)                                                                   \
    {                                                                                                                  \
        describeFields(self, fields);                                                                                  \
    }                                                                                                                  \
    FS_FIELD_MEMBERS(TABLE)
