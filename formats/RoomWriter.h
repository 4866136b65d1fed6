#pragma once
// Writes into room made at the end of a text at once, so that the many short
// pieces of an export line are not appended one by one; the text is cut back
// to what was written when the writer goes. The room asked for must hold
// every piece put.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/ExportNumbers.h"

class RoomWriterT {
public:
    // Room for the longest decimal of a 32-bit number, its sign included.
    static constexpr std::size_t kDecimalRoom = 11;

    RoomWriterT(std::string& text, std::size_t room) : text_(text)
    {
        const std::size_t start = text.size();
        text.resize(start + room);
        at_ = text.data() + start;
    }
    ~RoomWriterT() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }
    RoomWriterT(const RoomWriterT&) = delete;
    RoomWriterT& operator=(const RoomWriterT&) = delete;

    void put(char c) { *at_++ = c; }
    void put(std::string_view piece)
    {
        // An empty view may hold no characters at all, which memcpy must not be given.
        if (!piece.empty()) {
            std::memcpy(at_, piece.data(), piece.size());
            at_ += piece.size();
        }
    }
    // The number as "%d" writes it.
    void putDecimal(std::int32_t number)
    {
        auto magnitude = static_cast<std::uint32_t>(number);
        if (number < 0) {
            put('-');
            magnitude = 0U - magnitude;
        }
        at_ += fixed_decimals::digitCount(magnitude);
        fixed_decimals::writeWholeBackwards(at_, magnitude);
    }
    // The value as "%.<decimals>f" writes it, in exportnumbers::fixedRoom of room.
    void putFixed(double value, int decimals) { at_ = exportnumbers::writeFixed(at_, value, decimals); }

private:
    std::string& text_;
    char* at_ = nullptr;
};
