#include "jobdb/FSIStrStreamC.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "jobdb/FSItemC.h"
#include "shell/display/DateTimeC.h"

FSIStrStreamC::FSIStrStreamC(const void* bytes, std::size_t count)
    : begin_(static_cast<const unsigned char*>(bytes)), next_(begin_), end_(begin_ == nullptr ? begin_ : begin_ + count)
{
}

namespace {
// Every record's text field: sixteen characters and a terminator, the sixteen read as two words.
constexpr std::size_t kShortTextField = FSItemC::kTextSize;
static_assert(kShortTextField == 2 * sizeof(std::uint64_t) + 1);

// The bytes of a word before its first zero byte, and how many they are (8 when it has none).
// Borrows run only upwards, so the lowest flagged byte is the first zero.
std::uint64_t beforeFirstZero(std::uint64_t word, std::size_t& count)
{
    const std::uint64_t zeros = (word - 0x0101010101010101ULL) & ~word & 0x8080808080808080ULL;
    if (zeros == 0) {
        count = 8;
        return word;
    }
    count = static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    return count == 0 ? 0 : word & ((std::uint64_t{1} << (8 * count)) - 1);
}
} // namespace

void FSIStrStreamC::getShortText(char* field)
{
    // All sixteen characters and the byte after them are in the record: the text is what comes
    // before the first zero byte of the sixteen, and the byte after it is dropped.
    std::uint64_t words[2];
    std::memcpy(words, next_, sizeof words);
    std::size_t taken = 0;
    words[0] = beforeFirstZero(words[0], taken);
    if (taken == 8) {
        std::size_t more = 0;
        words[1] = beforeFirstZero(words[1], more);
        taken += more;
    } else {
        words[1] = 0;
    }
    std::memcpy(field, words, sizeof words);
    field[kShortTextField - 1] = '\0';
    next_ += taken + 1;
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
    // The word tricks take the first byte as the lowest.
    if (std::endian::native == std::endian::little && fieldSize == kShortTextField &&
        static_cast<std::size_t>(end_ - next_) >= kShortTextField) {
        getShortText(field);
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
