#pragma once
// The output formats the instrument offers: the four built-in formats (VSF,
// Ulma, XML, ASCII), the DXF format file of the application-data folder and
// the surveyor's format files "*.frt" of the formats folder, with the current
// choice (status 136), the loading of a format file into the one compiled
// format, the compiler of format texts in both dialects, and the storing and
// deleting of user format files.
//
// A format file is 8-bit text of at most 98304 bytes with lines of at most
// 2047 characters (CR LF or LF). Its first line selects the dialect: "@t:FRT"
// dialect 1, "@frt_orig" (or a first line without "@") dialect 2.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CFormat;

// One description of a format.
struct FormatInfoT {
    static constexpr std::size_t kNameBytes = 17;
    static constexpr std::size_t kFileNameChars = 256;
    static constexpr std::size_t kDateBytes = 12;
    static constexpr std::uint16_t kPlaceholder = 0xFFFF;

    std::uint16_t flag = 0; // 0 usable; a placeholder is never offered
    char name[kNameBytes] = {};
    std::uint16_t kind = 0;      // 1 built in or protected, 2 user format file
    std::uint16_t direction = 0; // 1 output, 2 input, 3 both
    wchar_t fileName[kFileNameChars] = {};
    std::uint8_t heapOwned = 0;
    char date[kDateBytes] = {}; // "dd.mm.yy" of the file's last write
};

// What one user of the table keeps while it compiles a format text.
struct FormatStateC {
    std::int32_t lineCount = 0;
    std::int32_t isOpen = 0;
    std::int32_t headerSeen = 0;
    std::int32_t instrumentSeen = 0;
    std::uint16_t directivesSeen = 0;
    std::uint8_t dialect = 1;
    CFormat* format = nullptr;
    std::int32_t family = 3;
    std::uint16_t fileCount = 0;
    std::size_t textWritePosition = 0;
    std::int16_t selectedIndex = 0;
    // Where the compiled text and its description go; null: the process-wide
    // format text buffer (kFormatTextBytes) and loaded-format record. A check
    // compiles into buffers of its own, so that the current format stays.
    char* textBuffer = nullptr;
    FormatInfoT* loadedRecord = nullptr;
    // Set by the whole-file check while it compiles a last line that has no
    // line end, which a cut may have shortened: it stands only as an entry
    // whose end shows, at its closing quote or with a field for each
    // conversion of its template; a directive, a comment or a condition list
    // there is refused.
    bool lastLineUnended = false;

    void setSelectedIndex(std::int16_t index) { selectedIndex = index; }
    std::int16_t getSelectedIndex() const { return selectedIndex; }
};

// Indices of the built-in formats.
constexpr int kVsfFormatIndex = 0;
constexpr int kUlmaFormatIndex = 1;
constexpr int kXmlFormatIndex = 2;
constexpr int kAsciiFormatIndex = 3;
constexpr int kDxfFormatIndex = 4;
constexpr int kFirstUserSlot = 3;

constexpr std::size_t kFormatFileMaxBytes = 98304;
constexpr std::size_t kFormatTextBytes = 97754;
constexpr std::size_t kFormatLineChars = 2047;
// At most this many user files are listed; the others are named in the debug log.
constexpr int kMaxListedFormatFiles = 32;

// Results of processFormatLine.
namespace format_line {
constexpr int kAccepted = 0;
constexpr int kSyntaxError = 2;
constexpr int kBadHeader = 4;
constexpr int kNoRoom = 9;
} // namespace format_line

// Fills the record (current index from status 136, the compiled format) and
// builds the table anew; with reload, the current user format is loaded again.
void initFormatState(FormatStateC& state, bool reload);
// The record the transfer commands and programs work through, or null.
FormatStateC* getCurrentFormatState();
void setCurrentFormatState(FormatStateC* state);

// The table's entries, the closing placeholder included; the index equal to
// it is the received format.
int getNumOfFormats();
bool isFormatIndexPastEnd(int index);
bool isFormatAvailable(int index);
bool isUserFormatSlot(int index);
// "" and false when unavailable.
bool getFormatName(int index, char* name, std::size_t size);
bool getFormatFileName(int index, wchar_t* name, std::size_t size);
bool getFormatDate(int index, char* date, std::size_t size);
// 0 when unavailable.
int getFormatKind(int index);
int getFormatDirection(int index);

// The current output format (status 136).
int getCurrentFormatIndex();
bool setCurrentFormatIndex(int index);
void resetCurrentFormatIndex();
bool isApaCadFormat(int index);
// The last available user format whose name begins with "Apa CAD" becomes
// current; the number of entries.
int selectApaCadFormat();

// Loads and selects a user format (index 3 or more, at most the received one);
// a load that fails leaves no format loaded and still answers true.
bool selectAndLoadFormat(FormatStateC& state, int index);
// Deletes the file of a user format (kind 2); the closing placeholder deletes
// nothing and answers true; the current format falls back to 0.
bool deleteFormatFile(FormatStateC& state, int index);
// Saves the format received line by line as the file of the slot (3 or more,
// not a protected entry): "NN-name.frt" with the received name made a safe
// file name, written whole and put in place before the other files of the
// slot go; a format that has not named itself is not stored. The slot
// becomes the index of the stored entry.
bool storeReceivedFormat(FormatStateC& state, int& slot);
bool findFormatByName(FormatStateC& state, int& index, const char* name);
bool setLoadedFormatKind(int kind, int index);
// No format is compiled any more (the loaded-format record is not valid).
void dropLoadedFormat();
bool getLoadedFormatName(char* name, std::size_t size);

// The verdicts of the whole-format check.
namespace format_check {
constexpr int kWhole = 0;
constexpr int kRefused = 1;    // unreadable, too long, or a line that does not compile
constexpr int kIncomplete = 2; // no name, no entry, or cut inside its last line
} // namespace format_check

// The whole-format check of a file, before it is let in from the stick or a
// backup: it reads and compiles whole, as a load would compile it, names
// itself and holds an entry. It compiles into a format of its own, so that
// the current format, the loaded-format record, the table and status 136
// stay as they were.
int checkFormatFile(const wchar_t* path);
bool formatFileCompiles(const wchar_t* path);

// A format arriving line by line over the serial line, compiled into a
// format of its own as it comes, so that the current format, the loaded-format
// record and the stored files change only once the whole text has come.
class ReceivedFormatC {
public:
    ReceivedFormatC();
    ~ReceivedFormatC();
    ReceivedFormatC(const ReceivedFormatC&) = delete;
    ReceivedFormatC& operator=(const ReceivedFormatC&) = delete;

    // One line (its leading blanks skipped, not empty): processFormatLine's result.
    int addLine(const char* line);
    int getLineCount() const { return lineCount_; }
    // The name the text has given itself so far.
    const char* getName() const;
    // After the end of the text: when it is a whole format (named, with an
    // entry, as the file check asks), compiled whole into the current format
    // as a load compiles a file, then stored as the file of the slot
    // (storeReceivedFormat). False, with the stored files as they were,
    // otherwise.
    bool store(FormatStateC& state, int& slot);

private:
    std::unique_ptr<CFormat> format_;
    std::vector<char> text_;
    FormatInfoT described_;
    FormatStateC checked_;
    std::string lines_;
    int lineCount_ = 0;
};

// One line of a format text: 0 accepted, 2 syntax error, 4 bad header, 9 no room.
int processFormatLine(FormatStateC& state, const char* line, int lineNumber);
void endFormatText(FormatStateC& state);
// The text most recently compiled: lines each followed by two zero bytes, ended by 0x1A.
const char* getFormatText();

// Before an output or input through the current format: for a user format
// (index 3 or more) a format must be loaded and accepted by the engine; the
// temporary pool is cleared.
bool prepareFormatOutput();
bool prepareFormatInput();
