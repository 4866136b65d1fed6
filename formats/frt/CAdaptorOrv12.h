#pragma once
// The value source of the user formats: a format field names a temporary-pool
// entry; the source reads it, converts it into the unit the field asks for,
// applies the format's scale factor and tells whether the value is missing.
// On input it stores the values the engine read back into the pool.
#include <cstddef>
#include <cstdint>

#include "services/SPLMgr/SPLTypes.h"

struct FormatEntryT;
struct FormatFieldT;

// Conversion types of the engines (also kept in FormatFieldT::valueType).
namespace conversion_type {
constexpr int kUnsigned16 = 1;
constexpr int kSigned16 = 2;
constexpr int kUnsigned32 = 3;
constexpr int kSigned32 = 4;
constexpr int kUnsignedLong = 5; // 32 bits, as on the instrument
constexpr int kSignedLong = 6;
constexpr int kPointer = 7;
constexpr int kDouble = 8;
constexpr int kLongDouble = 9; // held as a double
constexpr int kFloat = 10;
constexpr int kText = 11;
constexpr int kCharacter = 12;
} // namespace conversion_type

class CAdaptor {
public:
    virtual ~CAdaptor() = default;
    virtual int getValue(int valueId, void* out, int type) = 0;
    virtual int getOtherValue(int valueId, void* out, int type) = 0;
    virtual int getFieldValue(FormatFieldT& field, void* out, int type) = 0;
    virtual int setFieldValue(const FormatFieldT& field, const void* in, int type) = 0;
    virtual int setValue(int valueId, const void* in, int type) = 0;
};

class CAdaptorOrv12 : public CAdaptor {
public:
    // The types the word layer asks for.
    static constexpr int kNumber = conversion_type::kDouble; // out points to a double
    static constexpr int kText = conversion_type::kText;     // out points to a const char*
    // Results.
    static constexpr int kDelivered = 1;
    static constexpr int kMissing = 3;

    static CAdaptorOrv12& getInstance();

    // The stored value of the entry: a number counts only when it is below the
    // no-value double with a unit code from 1 to 7, a text only with unit 0.
    int getValue(int valueId, void* out, int type) override;
    int getOtherValue(int valueId, void* out, int type) override;
    // The field's value in its unit, scaled where the field asks; missing for a
    // magnitude of 1e11 or more. Value 341 hands out its text with the unit
    // digit of the next angle or length field of the entry being printed.
    int getFieldValue(FormatFieldT& field, void* out, int type) override;
    int setFieldValue(const FormatFieldT& field, const void* in, int type) override;
    // Texts of at most 17 characters; numbers as numbers in system units.
    int setValue(int valueId, const void* in, int type) override;

    // The entry that value 341 looks at; the engine sets it while it prints.
    void setPrintedEntry(const FormatEntryT* entry) { printedEntry_ = entry; }

private:
    CAdaptorOrv12() = default;
    bool readEntry(int valueId);
    char unitDigitOfNextField() const;

    const char* text_ = nullptr;
    double displayValue_ = 0.0;
    double value_ = 0.0;
    SPL_UNIT unit_ = SPL_UNIT_TEXT;
    char flag_ = 0;
    const FormatEntryT* printedEntry_ = nullptr;
    // Value 341's text with its first character replaced.
    char unitText_[20] = {};
};

// The number in base 10 ("%d"); any other radix gives an empty text.
void formatIntegerText(int number, char* buffer, std::size_t size, int radix);

void setOutputScaleFactor(int kind, double factor);
