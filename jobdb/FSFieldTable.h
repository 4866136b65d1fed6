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

struct text {
    using Member = char[FSItemC::kTextSize];
    using In = const char*;
    using Out = const char*;
    static void set(Member& member, const char* value) { fsCopyText(member, value); }
    static const char* get(const Member& member) { return member; }
    template <class Fields, class M>
    static void describe(Fields& fields, M& member)
    {
        fields.text(member);
    }
};

struct f64 {
    using Member = double;
    using In = double;
    using Out = double;
    static void set(double& member, double value) { member = value; }
    static double get(double member) { return member; }
    template <class Fields, class M>
    static void describe(Fields& fields, M& member)
    {
        fields.f64(member);
    }
};

// A value kept non-negative by setter, write and read alike.
struct absF64 {
    using Member = double;
    using In = double;
    using Out = double;
    static void set(double& member, double value) { member = std::fabs(value); }
    static double get(double member) { return member; }
    template <class Fields, class M>
    static void describe(Fields& fields, M& member)
    {
        fields.absF64(member);
    }
};

struct boolean {
    using Member = bool;
    using In = bool;
    using Out = bool;
    static void set(bool& member, bool value) { member = value; }
    static bool get(bool member) { return member; }
    template <class Fields, class M>
    static void describe(Fields& fields, M& member)
    {
        fields.boolean(member);
    }
};

// A link to another record of the same job.
struct recordId {
    using Member = FSRecordKeyT;
    using In = const FSRecordKeyT&;
    using Out = FSRecordKeyT;
    static void set(FSRecordKeyT& member, const FSRecordKeyT& value) { member = value; }
    static FSRecordKeyT get(const FSRecordKeyT& member) { return member; }
    template <class Fields, class M>
    static void describe(Fields& fields, M& member)
    {
        fields.recordId(member);
    }
};

template <class M>
struct integer {
    using Member = M;
    using In = int;
    using Out = int;
    static void set(M& member, int value) { member = static_cast<M>(value); }
    static int get(M member) { return static_cast<int>(member); }
};

#define FS_FIELD_INTEGER_ENCODING(encoding)                                                                            \
    template <class M>                                                                                                 \
    struct encoding : integer<M> {                                                                                     \
        template <class Fields, class T>                                                                               \
        static void describe(Fields& fields, T& member)                                                                \
        {                                                                                                              \
            fields.encoding(member);                                                                                   \
        }                                                                                                              \
    };
FS_FIELD_INTEGER_ENCODING(i8)
FS_FIELD_INTEGER_ENCODING(u8)
FS_FIELD_INTEGER_ENCODING(i16)
FS_FIELD_INTEGER_ENCODING(u16)
#undef FS_FIELD_INTEGER_ENCODING

struct i32 : integer<std::int32_t> {
    template <class Fields, class T>
    static void describe(Fields& fields, T& member)
    {
        fields.i32(member);
    }
};

// A 32-bit count stored as a double.
struct intAsF64 : integer<std::int32_t> {
    template <class Fields, class T>
    static void describe(Fields& fields, T& member)
    {
        fields.intAsF64(member);
    }
};

// A status byte: 1 for any value but 0.
struct statusByte : integer<int> {
    template <class Fields, class T>
    static void describe(Fields& fields, T& member)
    {
        fields.statusByte(member);
    }
};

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
