#include "jobdb/FSIStrStreamC.h"

#include <cstring>

#include "shell/display/DateTimeC.h"

FSIStrStreamC::FSIStrStreamC(const void* bytes, std::size_t count)
    : begin_(static_cast<const unsigned char*>(bytes)), next_(begin_), end_(begin_ == nullptr ? begin_ : begin_ + count)
{
}

bool FSIStrStreamC::getRaw(void* bytes, std::size_t count)
{
    std::memset(bytes, 0, count);
    if (failed_) {
        return false;
    }
    if (static_cast<std::size_t>(end_ - next_) < count) {
        // A short read takes what is left, as a standard stream would, and fails.
        next_ = end_;
        failed_ = true;
        return false;
    }
    std::memcpy(bytes, next_, count);
    next_ += count;
    return true;
}

std::uint8_t FSIStrStreamC::getU8()
{
    unsigned char value = 0;
    getRaw(&value, 1);
    return value;
}

std::int8_t FSIStrStreamC::getI8()
{
    return static_cast<std::int8_t>(getU8());
}

bool FSIStrStreamC::getBool()
{
    return getU8() != 0;
}

std::uint16_t FSIStrStreamC::getUint16()
{
    unsigned char bytes[2];
    getRaw(bytes, sizeof bytes);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::int16_t FSIStrStreamC::getInt16()
{
    return static_cast<std::int16_t>(getUint16());
}

std::uint32_t FSIStrStreamC::getUint32()
{
    unsigned char bytes[4];
    getRaw(bytes, sizeof bytes);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

std::int32_t FSIStrStreamC::getInt32()
{
    return static_cast<std::int32_t>(getUint32());
}

double FSIStrStreamC::getDouble()
{
    unsigned char bytes[8];
    getRaw(bytes, sizeof bytes);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) {
        bits = (bits << 8) | bytes[i];
    }
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void FSIStrStreamC::getDateTime(DateTimeC& value)
{
    // The stored stamp is kept as it stands, so that a rewrite keeps its bytes.
    const std::uint32_t stamp = getUint32();
    value.setValue(isFailed() ? DateTimeC::kInvalid : stamp);
}

void FSIStrStreamC::getText(char* field, std::size_t fieldSize)
{
    if (field == nullptr || fieldSize == 0) {
        return;
    }
    std::memset(field, 0, fieldSize);
    if (failed_) {
        return;
    }
    std::size_t taken = 0;
    while (taken + 1 < fieldSize) {
        if (next_ == end_) {
            failed_ = true;
            return;
        }
        if (*next_ == 0) {
            break;
        }
        field[taken++] = static_cast<char>(*next_++);
    }
    // The terminator, or the byte after a text that filled the field.
    char dropped = 0;
    getRaw(&dropped, 1);
}
