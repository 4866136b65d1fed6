#pragma once
// One description of a record's own fields serves both directions. Every
// record class lists its fields once, in stream order, in a static template
// `describe (self, fields)`; write walks that list with FSFieldWriterC and
// read walks the same list with FSFieldReaderC, so the two can never disagree
// about the order or the encoding of a field.
//
// The method names are the encodings of the stream; the member may be wider
// than its encoding (an int written as int16 keeps its low 16 bits and reads
// back sign-extended).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "jobdb/FSIStrStreamC.h"
#include "jobdb/FSItemC.h"
#include "jobdb/FSOStrStreamC.h"
#include "jobdb/FSRecordKeyT.h"

// The program-wide "no value" double, compared by equality.
inline constexpr double kFSNoValue = HUGE_VAL;

// Integer fields that start as "no value" in the sets-of-angles records. The
// no-value double has no integer value (converting it is undefined), so each
// width has one explicit sentinel: its largest value, what a saturating
// conversion of an infinity gives.
inline constexpr std::int32_t kFSNoValueInt32 = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int16_t kFSNoValueInt16 = std::numeric_limits<std::int16_t>::max();

class FSFieldWriterC {
public:
    explicit FSFieldWriterC(FSOStrStreamC& stream) : stream_(stream) {}

    void text(const char* field) { stream_.putText(field); }
    void f64(const double& value) { stream_.putDouble(value); }
    template <class T>
    void i8(const T& value)
    {
        stream_.putI8(static_cast<std::int8_t>(value));
    }
    template <class T>
    void u8(const T& value)
    {
        stream_.putU8(static_cast<std::uint8_t>(value));
    }
    void boolean(const bool& value) { stream_.putBool(value); }
    template <class T>
    void i16(const T& value)
    {
        stream_.putInt16(static_cast<std::int16_t>(value));
    }
    template <class T>
    void u16(const T& value)
    {
        stream_.putUint16(static_cast<std::uint16_t>(value));
    }
    void i32(const std::int32_t& value) { stream_.putInt32(value); }
    // A link to another record of the same job: only its record id is stored,
    // so an unset key (-1) is written as 0x7FFFFF.
    void recordId(const FSRecordKeyT& key) { stream_.putInt32(key.word & FSRecordKeyT::kRecordIdMask); }
    // A status byte: 1 for any value but 0.
    void statusByte(const int& value) { stream_.putU8(value != 0 ? 1 : 0); }
    // A value kept non-negative by its record.
    void absF64(const double& value) { stream_.putDouble(std::fabs(value)); }
    // A 32-bit count stored as a double.
    void intAsF64(const std::int32_t& value) { stream_.putDouble(static_cast<double>(value)); }
    // A part written by an embedded object (a traverse point); the label
    // names it in the object's trace.
    template <class Part>
    void part(const Part& value, const char* label = nullptr)
    {
        value.writePart(stream_, label);
    }

private:
    FSOStrStreamC& stream_;
};

class FSFieldReaderC {
public:
    // The job id of the record being read: record-id links are rebuilt into it.
    FSFieldReaderC(FSIStrStreamC& stream, int jobId = 0) : stream_(stream), jobId_(jobId) {}

    void text(char (&field)[FSItemC::kTextSize]) { stream_.getText(field, sizeof field); }
    void f64(double& value) { value = stream_.getDouble(); }
    template <class T>
    void i8(T& value)
    {
        value = static_cast<T>(stream_.getI8());
    }
    template <class T>
    void u8(T& value)
    {
        value = static_cast<T>(stream_.getU8());
    }
    void boolean(bool& value) { value = stream_.getBool(); }
    template <class T>
    void i16(T& value)
    {
        value = static_cast<T>(stream_.getInt16());
    }
    template <class T>
    void u16(T& value)
    {
        value = static_cast<T>(stream_.getUint16());
    }
    void i32(std::int32_t& value) { value = stream_.getInt32(); }
    void recordId(FSRecordKeyT& key)
    {
        const std::int32_t stored = stream_.getInt32() & FSRecordKeyT::kRecordIdMask;
        key.word = static_cast<std::int32_t>((static_cast<std::uint32_t>(jobId_) << FSRecordKeyT::kJobIdShift) |
                                             static_cast<std::uint32_t>(stored));
        key.type = 0; // not known until asked
    }
    // Only a stored 1 counts as set.
    void statusByte(int& value) { value = stream_.getU8() == 1 ? 1 : 0; }
    void absF64(double& value) { value = std::fabs(stream_.getDouble()); }
    void intAsF64(std::int32_t& value) { value = toInt32(stream_.getDouble()); }
    template <class Part>
    void part(Part& value, const char* = nullptr)
    {
        value.readPart(stream_);
    }

    // A stored double as a 32-bit integer: truncated towards zero, saturated at
    // the ends of the range, 0 for a not-a-number (a plain conversion of such
    // values is undefined).
    static std::int32_t toInt32(double value)
    {
        if (std::isnan(value)) {
            return 0;
        }
        if (value >= 2147483647.0) {
            return std::numeric_limits<std::int32_t>::max();
        }
        if (value <= -2147483648.0) {
            return std::numeric_limits<std::int32_t>::min();
        }
        return static_cast<std::int32_t>(value);
    }

private:
    FSIStrStreamC& stream_;
    int jobId_;
};

// write and read of a record whose own part is exactly its field list.
#define FS_DEFINE_RECORD_STREAM(Class, Base)                                                                           \
    bool Class::write(FSOStrStreamC& stream) const                                                                     \
    {                                                                                                                  \
        if (!Base::write(stream) || stream.isFailed()) {                                                               \
            return false;                                                                                              \
        }                                                                                                              \
        FSFieldWriterC fields(stream);                                                                                 \
        describe(*this, fields);                                                                                       \
        return true;                                                                                                   \
    }                                                                                                                  \
    bool Class::read(FSIStrStreamC& stream)                                                                            \
    {                                                                                                                  \
        if (!Base::read(stream) || stream.isFailed()) {                                                                \
            return false;                                                                                              \
        }                                                                                                              \
        FSFieldReaderC fields(stream, getKey().jobId());                                                               \
        describe(*this, fields);                                                                                       \
        return true;                                                                                                   \
    }

// Copies at most 16 characters into a 17-byte text field and terminates it.
inline void fsCopyText(char (&field)[FSItemC::kTextSize], const char* text)
{
    const std::size_t length = text != nullptr ? strnlen(text, FSItemC::kTextSize - 1) : 0;
    if (length > 0) {
        std::memcpy(field, text, length);
    }
    std::memset(field + length, 0, FSItemC::kTextSize - length);
}

// A record's text id into the caller's 17-byte buffer; a null buffer is left alone.
inline void fsCopyTextOut(char* textId, const char* field)
{
    if (textId == nullptr) {
        return;
    }
    std::size_t i = 0;
    for (; i < FSItemC::kTextSize - 1 && field[i] != '\0'; ++i) {
        textId[i] = field[i];
    }
    textId[i] = '\0';
}
