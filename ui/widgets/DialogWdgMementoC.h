#pragma once
// What a dialog widget remembers across a close and reopen: the page shown,
// the focused field of each page and the soft-key level of each page.
#include <cstddef>
#include <cstdint>

class DialogWdgMementoC {
public:
    static constexpr int kMaxPages = 8;
    // The text form keeps at most this many pages.
    static constexpr int kMaxTextPages = 4;
    // "*1", page count, current page and two characters per page.
    static constexpr std::size_t kMaxTextLength = 4 + 2 * kMaxTextPages;

    DialogWdgMementoC();
    virtual ~DialogWdgMementoC() = default;
    virtual bool isValid() const { return valid_ == 1; }

    // The text form without terminator; its length, or 0 when a value does not
    // fit a character, there are more than four pages or the buffer is too small.
    std::size_t writeText(char* out, std::size_t size) const;
    // False, leaving the memento as it was, for a text that is not a memento.
    bool readText(const char* text, std::size_t length);

    std::uint8_t valid_ = 0;
    std::int16_t pageCount_ = -1;
    std::int16_t currentPage_ = 0;
    std::int16_t focusedField_[kMaxPages];
    std::int16_t softkeyLevel_[kMaxPages];
};
