#include "ui/widgets/DialogWdgMementoC.h"

namespace {

bool toCharacter(int value, char& out)
{
    const int code = '0' + value;
    if (code < 0 || code > 127) {
        return false;
    }
    out = static_cast<char>(code);
    return true;
}

} // namespace

DialogWdgMementoC::DialogWdgMementoC()
{
    for (int page = 0; page < kMaxPages; ++page) {
        focusedField_[page] = -1;
        softkeyLevel_[page] = 0;
    }
}

std::size_t DialogWdgMementoC::writeText(char* out, std::size_t size) const
{
    if (out == nullptr || pageCount_ > kMaxTextPages) {
        return 0;
    }
    char text[kMaxTextLength] = {'*', '1'};
    std::size_t length = 2;
    if (!toCharacter(pageCount_, text[length++]) || !toCharacter(currentPage_, text[length++])) {
        return 0;
    }
    for (int page = 0; page < pageCount_; ++page) {
        if (!toCharacter(focusedField_[page], text[length++]) || !toCharacter(softkeyLevel_[page], text[length++])) {
            return 0;
        }
    }
    if (length > size) {
        return 0;
    }
    for (std::size_t n = 0; n < length; ++n) {
        out[n] = text[n];
    }
    return length;
}

bool DialogWdgMementoC::readText(const char* text, std::size_t length)
{
    if (text == nullptr || length < 4 || text[0] != '*' || text[1] != '1') {
        return false;
    }
    pageCount_ = static_cast<std::int16_t>(text[2] - '0');
    currentPage_ = static_cast<std::int16_t>(text[3] - '0');
    std::size_t at = 4;
    for (int page = 0; page < kMaxTextPages && at < length; ++page) {
        focusedField_[page] = static_cast<std::int16_t>(text[at++] - '0');
        if (at < length) {
            softkeyLevel_[page] = static_cast<std::int16_t>(text[at++] - '0');
        }
    }
    valid_ = 1;
    return true;
}
