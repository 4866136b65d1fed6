#include "jobdb/FSIStrStreamC.h"

#include <algorithm>
#include <cstring>

#include "shell/display/DateTimeC.h"

FSIStrStreamC::FSIStrStreamC(const void* bytes, std::size_t count)
    : begin_(static_cast<const unsigned char*>(bytes)), next_(begin_), end_(begin_ == nullptr ? begin_ : begin_ + count)
{
}

bool FSIStrStreamC::failShortRead(void* bytes, std::size_t count)
{
    std::memset(bytes, 0, count);
    if (!failed_) {
        // A short read takes what is left, as a standard stream would, and fails.
        next_ = end_;
        failed_ = true;
    }
    return false;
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
    if (failed_) {
        std::memset(field, 0, fieldSize);
        return;
    }
    const std::size_t limit = fieldSize - 1;
    const std::size_t scanned = std::min(limit, static_cast<std::size_t>(end_ - next_));
    // Point ids and codes are a few characters: copying up to the zero byte
    // costs less than finding it first.
    std::size_t taken = 0;
    while (taken < scanned && next_[taken] != 0) {
        field[taken] = static_cast<char>(next_[taken]);
        ++taken;
    }
    std::memset(field + taken, 0, fieldSize - taken);
    next_ += taken;
    if (taken == scanned && taken < limit) {
        failed_ = true; // the record ends inside the text
        return;
    }
    // The terminator, or the byte after a text that filled the field.
    char dropped = 0;
    getRaw(&dropped, 1);
}
