#pragma once
// Writers of the many short pieces of an export line: straight into a buffer
// with room for them all, or into room made at the end of a text at once, so
// that the pieces are not appended one by one.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "formats/ExportNumbers.h"

// Puts pieces one after the other from a place in a buffer on; the room after
// that place must hold every piece put.
class PieceWriterT {
public:
    // Room for the longest decimal of a 32-bit number, its sign included.
    static constexpr std::size_t kDecimalRoom = 11;

    explicit PieceWriterT(char* at) : at_(at) {}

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
    // Where the next piece goes.
    char* end() const { return at_; }

protected:
    char* at_ = nullptr;
};

// Puts pieces into room made at the end of a text; the text is cut back to
// what was written when the writer goes.
class RoomWriterT : public PieceWriterT {
public:
    RoomWriterT(std::string& text, std::size_t room) : PieceWriterT(makeRoom(text, room)), text_(text) {}
    ~RoomWriterT() { text_.resize(static_cast<std::size_t>(at_ - text_.data())); }
    RoomWriterT(const RoomWriterT&) = delete;
    RoomWriterT& operator=(const RoomWriterT&) = delete;

private:
    static char* makeRoom(std::string& text, std::size_t room)
    {
        const std::size_t start = text.size();
        text.resize(start + room);
        return text.data() + start;
    }

    std::string& text_;
};
