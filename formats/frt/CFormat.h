#pragma once
// One user-defined output format after its text was compiled: the unit letters
// and scale factors of angles, lengths, temperatures and pressures, the texts
// printed for missing values, the format name and up to 299 entries, each a
// printf-style template with the fields it prints or reads and the codes it
// is chosen by. One instance lives for the process; the format-file compiler
// fills it, the output and input engines and the job writers look entries up.
#include <cstddef>
#include <cstdint>

// The key an entry is found by; compared member by member.
struct FormatKeyT {
    std::int8_t direction = 0; // 1 output, 2 input, 3 output of records chosen by four-digit ids
    std::int8_t type = 0;      // 1 by record id, 2 by record kind, 3 by code, 4 header, 5 end,
                               // 6 second header of the input side, 7 default record line
    std::int32_t recordId = 0;
    std::int16_t subNumber = 0;

    bool operator==(const FormatKeyT& other) const
    {
        return direction == other.direction && type == other.type && recordId == other.recordId &&
               subNumber == other.subNumber;
    }
};

// One value that a conversion of a template prints or reads.
struct FormatFieldT {
    // Flag bits.
    static constexpr std::uint32_t kScaled = 1u << 0;     // apply the format's scale factor of the kind
    static constexpr std::uint32_t kTruncate = 1u << 1;   // cut digits instead of rounding
    static constexpr std::uint32_t kCutToWidth = 1u << 2; // also keep only the last width characters
    static constexpr std::uint32_t kNegative = 1u << 3;   // set while the current value is below 0
    static constexpr std::uint32_t kOptional = 1u << 4;   // printed only with the optional fields
    static constexpr std::uint32_t kQuietMissing = 1u << 5; // a missing value prints nothing

    std::uint16_t valueId = 0; // temporary-pool entry the value comes from or goes to
    std::int8_t kind = 0;      // 0 none, 1 angle, 2 length, 3 temperature, 4 pressure
    std::uint8_t valueType = 0; // conversion type that last used the field
    std::uint8_t unitCode = 0;  // 0: the format's unit letter for the kind
    std::uint32_t flags = 0;
};

struct FormatEntryT {
    static constexpr int kFieldSlots = 50;
    static constexpr int kMaxFields = 49;
    static constexpr int kMaxCodes = 9;
    static constexpr std::size_t kTextBytes = 1556;

    // Results of the entry operations.
    static constexpr int kAdded = 1;
    static constexpr int kNoRoom = 2;
    static constexpr int kNone = 3;
    static constexpr int kNotAdded = 25;

    FormatKeyT key;
    std::uint16_t fieldCount = 0;
    FormatFieldT fields[kFieldSlots] = {};
    std::uint16_t codeCount = 0;
    std::int32_t codes[kMaxCodes] = {};
    char text[kTextBytes] = {};
    std::uint16_t fieldPosition = 0;

    int addField(const FormatFieldT& field);
    // A code already listed, or a 0 as the first code, is not added (25).
    int addCode(std::int32_t code);
    // 0 matches an entry without codes; any other code one that lists it.
    bool matchesCode(std::int32_t code) const;
    // The field at the index, which becomes the current one; null past the end
    // (the current position then goes back to 0).
    FormatFieldT* getField(int index);
    // The field at the current position plus the offset, or null.
    FormatFieldT* getRelativeField(int offset);
    bool hasText() const { return text[0] != '\0'; }
    const char* getText() const { return text; }
};

class CFormat {
public:
    static constexpr int kEntrySlots = 300;
    static constexpr int kMaxEntries = 299;
    static constexpr std::size_t kDefaultTextBytes = 200;
    static constexpr std::size_t kNameBytes = 201;

    static constexpr int kFound = 1;
    static constexpr int kNoRoom = 2;
    static constexpr int kNotFound = 3;
    static constexpr int kBadArgument = 11;

    // Direction modes of getDirectionMode.
    static constexpr int kOutputOnly = 1;
    static constexpr int kInputOnly = 2;
    static constexpr int kBothDirections = 4;
    static constexpr int kNoDirection = 5;

    // The process-wide compiled format.
    static CFormat& getInstance();

    CFormat();
    virtual ~CFormat() = default;
    CFormat(const CFormat&) = delete;
    CFormat& operator=(const CFormat&) = delete;

    virtual int reset();
    // The next free slot with the key, or 2 when 299 entries are in use.
    virtual int addEntry(FormatEntryT*& entry, const FormatKeyT& key);
    virtual int findCodeEntry(FormatEntryT*& entry, std::int32_t code);
    virtual int findKindEntry(FormatEntryT*& entry, std::int32_t recordKind);
    virtual int findHeaderEntry(FormatEntryT*& entry);
    virtual int findEndEntry(FormatEntryT*& entry);
    virtual int findHeaderEntryById(FormatEntryT*& entry);
    virtual int findEndEntryById(FormatEntryT*& entry);
    virtual int findRecordEntryById(FormatEntryT*& entry, std::int32_t recordId);

    // A negative filter means none. Without one the first entry of the key
    // with a text is handed out and findNextEntry goes on behind it; with one
    // the first that also passes the code, and there is no next.
    int findEntry(FormatEntryT*& entry, const FormatKeyT& key, std::int16_t codeFilter);
    int findNextEntry(FormatEntryT*& entry);
    // Entries of the key with a text: all for code -1, those without codes for
    // 0, otherwise those that list the code.
    int countEntries(const FormatKeyT& key, std::int32_t code);

    // Types 1 to 7 integers, 8 to 10 floating values, 11 and 12 texts.
    int setDefaultText(int type, const char* text);
    const char* getDefaultText(int type) const;
    // Kinds 1 angle, 2 length, 3 temperature, 4 pressure.
    int setScaleFactor(int kind, double value);
    double getScaleFactor(int kind) const;
    void setUnitLetter(int kind, char letter);
    char getUnitLetter(int kind) const;

    const char* getName() const { return name_; }
    void setName(const char* name);
    int getDirectionMode() const;
    int getEntryCount() const { return entryCount_; }
    FormatEntryT* entryAt(int index) { return index >= 0 && index < entryCount_ ? &entries_[index] : nullptr; }

private:
    char lengthLetter_ = 'M';
    char angleLetter_ = 'R';
    char temperatureLetter_ = 'C';
    char pressureLetter_ = 'T';
    double lengthScale_ = 1.0;
    double angleScale_ = 1.0;
    double temperatureScale_ = 1.0;
    double pressureScale_ = 1.0;
    char floatDefault_[kDefaultTextBytes] = {};
    char integerDefault_[kDefaultTextBytes] = {};
    char textDefault_[kDefaultTextBytes] = {};
    std::int32_t searchPosition_ = -1;
    FormatKeyT lastKey_;
    std::int16_t entryCount_ = 0;
    FormatEntryT entries_[kEntrySlots];
    char name_[kNameBytes] = {};
    std::uint8_t directionFlags_ = 0;
};
