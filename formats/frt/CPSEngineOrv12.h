#pragma once
// The output and input engines of the user formats. On output an entry's
// printf-style template becomes one text line: each conversion takes the
// entry's next field and prints its value from the value source, or the
// format's default text when the value is missing. On input received text is
// matched against the input entries and the values read go into the
// temporary pool. One engine object lives for the process.
#include <cstddef>
#include <cstdint>

#include "formats/frt/CFormat.h"

// Every write of the engines stays within this many characters (the shared
// output line holds 2048 bytes with its terminator).
constexpr std::size_t kFormatOutputChars = 2047;

// Results of the engines.
namespace engine_result {
constexpr int kHalted = 0;
constexpr int kDone = 1;      // print: all values delivered; scan: one record read
constexpr int kNoRoom = 2;    // scan: the received text does not fit
constexpr int kMissing = 3;   // print: a value was missing or no field was left
constexpr int kBadType = 12;
constexpr int kBadArgument = 13;
constexpr int kMoreText = 24; // scan: the text so far matches, the template goes on
constexpr int kNoMatch = 27;
} // namespace engine_result

// How many conversions the template holds, each of which takes a field of its entry.
int countTemplateConversions(const char* templateText);

class CPrintfImpl {
public:
    static constexpr std::uint32_t kNotReady = 0x100;
    static constexpr std::uint32_t kReady = 16;

    virtual ~CPrintfImpl() = default;
    virtual int setFormat(CFormat* format);
    // The entry as one line into the buffer (at most kFormatOutputChars
    // characters and the terminator). Optional fields print only with the switch on.
    virtual int print(FormatEntryT* entry, char* buffer, std::size_t size, bool optionalFields);

private:
    std::uint32_t flags_ = kNotReady;
    CFormat* format_ = nullptr;
};

class CPSEngine {
public:
    virtual ~CPSEngine() = default;
    virtual int setOutputFormat(CFormat* format) = 0;
    virtual int printEntry(FormatEntryT* entry, char* buffer, std::size_t size) = 0;
    virtual int setInputFormat(CFormat* format, std::int16_t recordId) = 0;
    virtual int scan(const char* text) = 0;
    virtual bool isInputComplete() const = 0;
};

class CPSEngineOrv12 : public CPSEngine {
public:
    // Input state bits.
    static constexpr std::uint32_t kPartial = 1;
    static constexpr std::uint32_t kFirstHeaderDone = 2;
    static constexpr std::uint32_t kSecondHeaderDone = 4;
    static constexpr std::uint32_t kMatched = 8;
    static constexpr std::uint32_t kHeaderPhase = 16;
    static constexpr std::uint32_t kDataPhase = 32;
    static constexpr std::uint32_t kTypeMismatch = 64;
    static constexpr std::uint32_t kNoFurtherEntry = 128;
    static constexpr std::uint32_t kHaltedState = 0x100;
    static constexpr std::uint32_t kComplete = 0x200;

    static constexpr std::size_t kRingBytes = 2048;

    static CPSEngineOrv12& getInstance();

    int setOutputFormat(CFormat* format) override;
    int printEntry(FormatEntryT* entry, char* buffer, std::size_t size) override;
    // Empties the ring and starts with the headers of the record id.
    int setInputFormat(CFormat* format, std::int16_t recordId) override;
    // The received text (null at the end of the input) against the input
    // entries: one record read (1), more text needed (24), no entry matches
    // (27, the text is dropped), no room (2) or halted (0).
    int scan(const char* text) override;
    bool isInputComplete() const override { return (state_ & kComplete) != 0; }

    std::uint32_t getInputState() const { return state_; }

private:
    struct MatchT;
    // 1 complete, 24 partial (the ring ended first), 0 no match, -1 halted.
    int matchEntry(FormatEntryT& entry);
    bool append(const char* text);
    std::size_t available(std::uint16_t from) const;

    CPrintfImpl printer_;
    std::uint32_t state_ = 0;
    std::uint8_t scanState_ = 0;
    std::uint32_t conversionFlags_ = 0;
    char ring_[kRingBytes] = {};
    std::uint16_t consumedPosition_ = 0;
    std::uint16_t writePosition_ = 0;
    std::uint16_t readPosition_ = 0;
    CFormat* inputFormat_ = nullptr;
    FormatEntryT* currentEntry_ = nullptr;
    std::int16_t inputRecordId_ = 0;
    std::uint16_t fieldIndex_ = 0;
    FormatEntryT* printedEntry_ = nullptr;
};
