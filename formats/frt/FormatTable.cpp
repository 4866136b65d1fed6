/*
 * Builds one process-wide table of formats from the built-in records, the DXF file and the files
 * of the formats folder, and compiles their texts line by line. A load reads an entry's file into
 * the table, compiles it through processFormatLine and then copies the entry's record into the
 * shared selection, which also holds the current index and the compiled text. Checks and
 * receptions compile into a format, text buffer and record of their own, so the shared selection
 * is untouched until a received format is stored. The table must be built by initFormatState
 * before indices mean anything, and each rebuild can move the entries and frees the old records.
 */
#include "formats/frt/FormatTable.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

#include "formats/frt/CFormat.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatSelection.h"
#include "platform/FileSystem.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr char kCadPrefix[] = "Apa CAD";
constexpr wchar_t kDxfFileName[] = L"DXF.FRT";
constexpr std::int16_t kFixedPointKind = 14;
constexpr char kEndOfText = 0x1A;

// One row of the table. info is the pointer to read through: it leads either to a static built-in
// record, with owned empty, or to the record held by owned. That record lies on the heap, so info
// stays right when the vector moves its rows.
struct TableEntryT {
    FormatInfoT* info = nullptr;
    std::unique_ptr<FormatInfoT> owned;
    // The file's content with 0x1A behind it, once read.
    std::unique_ptr<std::string> text;
};

FormatInfoT builtIn(const char* name)
{
    // fileName stays empty, which is how readFormatFile tells that there is nothing to read for
    // such an entry.
    FormatInfoT info;
    std::snprintf(info.name, sizeof info.name, "%s", name);
    info.kind = 1;
    info.direction = 3;
    return info;
}

FormatInfoT builtInFormats[4] = {builtIn("VSF"), builtIn("ULMA"), builtIn("XML"), builtIn("ASCII")};

// Index in this vector is the format index used everywhere. Records reached through it are valid
// until the next buildTable, so no pointer to one may be kept across a rebuild.
std::vector<TableEntryT> table;
FormatStateC* currentState = nullptr;

bool startsWithDigitsAndDash(const std::wstring& name)
{
    return name.size() >= 3 && name[0] >= L'0' && name[0] <= L'9' && name[1] >= L'0' && name[1] <= L'9' &&
           name[2] == L'-';
}

bool endsWithFrt(const std::wstring& name)
{
    return name.size() >= 4 && ::wcscasecmp(name.c_str() + name.size() - 4, L".frt") == 0;
}

TableEntryT placeholder()
{
    TableEntryT entry;
    entry.owned = std::make_unique<FormatInfoT>();
    // The flag is not 0, so usableRecord returns null for this entry and a gap in the numbering is
    // never offered.
    entry.owned->flag = FormatInfoT::kPlaceholder;
    entry.owned->heapOwned = 1;
    entry.info = entry.owned.get();
    return entry;
}

TableEntryT staticEntry(FormatInfoT& info)
{
    TableEntryT entry;
    entry.info = &info;
    return entry;
}

// The record of a format file found in a folder: the name without a leading
// "NN-" and without its extension, cut to 16 characters.
TableEntryT fileEntry(const platform::FindEntry& found, std::uint16_t kind, std::uint16_t direction, bool dated)
{
    TableEntryT entry;
    entry.owned = std::make_unique<FormatInfoT>();
    FormatInfoT& info = *entry.owned;
    info.kind = kind;
    info.direction = direction;
    info.heapOwned = 1;
    std::swprintf(info.fileName, FormatInfoT::kFileNameChars, L"%ls", found.name.c_str());
    std::wstring base = found.name;
    if (startsWithDigitsAndDash(base)) {
        base.erase(0, 3);
    }
    // Drops the four characters of the extension: "07-Road.frt" has become "Road.frt" above and is
    // now "Road". A base shorter than four characters is emptied, as the subtraction would
    // otherwise wrap around.
    base.erase(base.size() >= 4 ? base.size() - 4 : 0);
    char name[FormatInfoT::kFileNameChars] = {};
    teskWCharToAscii(base.c_str(), name, sizeof name);
    std::snprintf(info.name, sizeof info.name, "%s", name);
    if (dated) {
        const std::time_t stamp = static_cast<std::time_t>(found.modifiedUnixSeconds);
        std::tm local{};
        // When the time cannot be converted, the date stays the empty string.
        if (localtime_r(&stamp, &local) != nullptr) {
            std::strftime(info.date, sizeof info.date, "%d.%m.%y", &local);
        }
    }
    entry.info = entry.owned.get();
    return entry;
}

// The folder a table entry's file lies in: the DXF file in the
// application-data folder, every user file in the formats folder.
std::wstring folderOf(const FormatInfoT& info)
{
    return info.kind == 1 ? std::wstring(teskGetApplDataPath()) : std::wstring(teskGetFormatsFilePath());
}

// Sets the order of the table: the built-ins at 0 to 3, the DXF entry at 4 when its file exists,
// then the user files, and a placeholder at the end. Clearing the table also frees the file texts
// read so far, so the next load reads from disk again.
void buildTable(FormatStateC& state)
{
    table.clear();
    state.fileCount = 0;
    for (FormatInfoT& info : builtInFormats) {
        table.push_back(staticEntry(info));
    }
    const std::wstring applicationData = teskGetApplDataPath();
    const auto dxf = platform::FileSystem::find(platform::joinPath(applicationData, kDxfFileName));
    if (!dxf.empty()) {
        TableEntryT entry = fileEntry(dxf.front(), 1, 3, false);
        std::snprintf(entry.info->name, sizeof entry.info->name, "DXF");
        table.push_back(std::move(entry));
    }
    const auto files = platform::FileSystem::find(platform::joinPath(teskGetFormatsFilePath(), L"*.frt"));
    for (const platform::FindEntry& found : files) {
        if ((found.attributes & platform::kAttributeDirectory) != 0) {
            continue;
        }
        // The limit counts listed files, numbered or not, in the order the search returns them;
        // directories have been skipped before and do not count.
        if (state.fileCount >= kMaxListedFormatFiles) {
            char name[FormatInfoT::kFileNameChars] = {};
            teskWCharToAscii(found.name.c_str(), name, sizeof name);
            teskDbgLogPrintf("FORMATS", "", "format file %s not listed: more than %d files", name,
                             kMaxListedFormatFiles);
            continue;
        }
        ++state.fileCount;
        TableEntryT entry = fileEntry(found, 2, 1, true);
        int slot = -1;
        if (startsWithDigitsAndDash(found.name)) {
            slot = (found.name[0] - L'0') * 10 + (found.name[1] - L'0');
        }
        // A slot of -1 (no number) and the numbers 00 to 03 are appended at the end, so the
        // built-in entries cannot be replaced. For "07-Road.frt" and a table of 5 entries,
        // placeholders fill 5 and 6 and the file lands at index 7. With 9 entries it would take
        // over index 7 instead.
        if (slot <= kFirstUserSlot) {
            table.push_back(std::move(entry));
            continue;
        }
        // A numbered file takes its slot, replacing what stands there.
        while (static_cast<int>(table.size()) < slot) {
            table.push_back(placeholder());
        }
        if (slot < static_cast<int>(table.size())) {
            table[slot] = std::move(entry);
        } else {
            table.push_back(std::move(entry));
        }
    }
    // The closing placeholder is counted by getNumOfFormats, so the last index names an empty
    // entry and the index after it stands for the received format.
    table.push_back(placeholder());
}

// The common gate to a table record: null for an index outside the table and for a placeholder.
// The received format, one past the end, is also null here; availableRecord covers that case.
FormatInfoT* usableRecord(int index)
{
    if (index < 0 || index >= static_cast<int>(table.size())) {
        return nullptr;
    }
    FormatInfoT* info = table[index].info;
    return info != nullptr && info->flag == 0 ? info : nullptr;
}

// Reads the file of a user entry into the entry's text, once.
bool readFormatFile(int index)
{
    if (index < kFirstUserSlot || index >= static_cast<int>(table.size())) {
        return false;
    }
    TableEntryT& entry = table[index];
    const FormatInfoT* info = usableRecord(index);
    if (info == nullptr || info->fileName[0] == L'\0') {
        return false;
    }
    // A text already read is used again, so a change of the file on disk shows only after the
    // table is rebuilt or the text is reset.
    if (entry.text) {
        return true;
    }
    const std::wstring path = platform::joinPath(folderOf(*info), info->fileName);
    const auto size = platform::FileSystem::fileSize(path);
    if (size && *size > kFormatFileMaxBytes) {
        return false;
    }
    // A file that cannot be opened counts as empty.
    std::optional<std::string> content = platform::FileSystem::readFile(path);
    entry.text = std::make_unique<std::string>(content ? *content : std::string());
    // compileFormatText counts on this last byte: it ends the loop, and it marks the end of a last
    // line that has no line feed. For an empty file it is the whole text, which compiles to
    // kNoLine and so fails the load.
    entry.text->push_back(kEndOfText);
    return true;
}

// How far a text compiled.
enum class CompiledT { kWhole, kLineRefused, kLastLineRefused, kNoLine };

// Compiles a text that ends with 0x1A line by line, as far as a line that
// begins with 0x1A; the name goes into the log with the line refused. With
// refuseCutLines, a last line without a line end must show its own end.
CompiledT compileFormatText(FormatStateC& state, const std::string& text, const char* name, bool refuseCutLines)
{
    std::size_t at = 0;
    int lineNumber = 0;
    // The end byte is tested at the start of a line only; one in the middle of a line is passed on
    // as part of that line.
    while (at < text.size() && text[at] != kEndOfText) {
        std::size_t end = text.find('\n', at);
        bool unended = false;
        if (end == std::string::npos) {
            // The last line ends at the end byte.
            end = text.size() - 1;
            unended = true;
        }
        std::size_t length = end - at;
        if (length > 0 && text[at + length - 1] == '\r') {
            --length;
            // A carriage return shows that the line is complete even when its line feed is
            // missing, so it does not count as cut.
            unended = false;
        }
        // processFormatLine reads this flag from the state, so it has to be set before the call.
        // Each way out of this function clears it again, as the state may go on to compile other
        // lines.
        state.lastLineUnended = refuseCutLines && unended;
        if (length > kFormatLineChars) {
            teskDbgLogPrintf("FORMATS", "", "%s line %d: longer than %zu characters", name, lineNumber + 1,
                             kFormatLineChars);
            state.lastLineUnended = false;
            return CompiledT::kLineRefused;
        }
        const std::string line = text.substr(at, length);
        const int result = processFormatLine(state, line.c_str(), lineNumber);
        if (result != format_line::kAccepted) {
            teskDbgLogPrintf("FORMATS", "", "%s line %d: refused (%d)", name, lineNumber + 1, result);
            // The flag is saved before it is cleared, because it decides the result: a refused
            // last line without a line end may merely be cut short, while any other refused line
            // is an error in the text.
            const bool cut = state.lastLineUnended;
            state.lastLineUnended = false;
            return cut ? CompiledT::kLastLineRefused : CompiledT::kLineRefused;
        }
        ++lineNumber;
        at = end + 1;
    }
    state.lastLineUnended = false;
    endFormatText(state);
    return lineNumber > 0 ? CompiledT::kWhole : CompiledT::kNoLine;
}

// A compiled text is a format only when it named itself and holds an entry:
// what lacks either was cut short, or is not yet all there.
bool isCompleteFormat(const FormatStateC& state)
{
    return state.format != nullptr && state.format->getName()[0] != '\0' && state.format->getEntryCount() > 0;
}

// Compiles the file of a table entry into the format of the state. The received format is turned
// away first, since it has no table entry and table[index] would lie outside the vector. On
// success the caller still has to call takeLoadedFormat; a failure may leave the text partly
// compiled, so callers then call dropLoadedFormat.
bool loadFormat(FormatStateC& state, int index)
{
    if (!isFormatAvailable(index) || isFormatIndexPastEnd(index) || !readFormatFile(index)) {
        return false;
    }
    char fileName[FormatInfoT::kFileNameChars] = {};
    teskWCharToAscii(table[index].info->fileName, fileName, sizeof fileName);
    return compileFormatText(state, *table[index].text, fileName, false) == CompiledT::kWhole;
}

void takeLoadedFormat(int index)
{
    FormatSelectionT& selection = formatSelection();
    // Copies the whole record, so name, kind and direction now come from the table entry and
    // replace what compiling may have put there. The copy is not a heap record, hence heapOwned is
    // set back to 0.
    selection.loaded = *table[index].info;
    selection.loaded.heapOwned = 0;
    selection.loadedValid = 1;
    selection.loadedIndex = static_cast<std::uint16_t>(index);
}

// The received name as a file name of the kind the folder holds: a character
// that a path would read as a separator, a drive, a wildcard or a control
// becomes "_", and so does each dot of "..".
std::string safeFileName(const char* name)
{
    std::string safe;
    for (const char* at = name; *at != '\0'; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        // The neighbours are looked up in the received name, not in the result, so both dots of a
        // pair are caught: "a..b/c" becomes "a__b_c", while the single dot of "v1.2" stays.
        const bool unsafe = c < 0x20 || c == 0x7F || std::strchr("\\/:*?\"<>|", c) != nullptr ||
                            (c == '.' && (at[1] == '.' || (at != name && at[-1] == '.')));
        safe.push_back(unsafe ? '_' : static_cast<char>(c));
    }
    return safe;
}

} // namespace

FormatSelectionT& formatSelection()
{
    static FormatSelectionT selection;
    return selection;
}

namespace {
// The one place that chooses between the state's own buffer and the shared text, so that appending
// and ending write to the same buffer.
char* formatTextOf(FormatStateC& state)
{
    return state.textBuffer != nullptr ? state.textBuffer : formatSelection().text;
}
} // namespace

bool appendFormatText(FormatStateC& state, const char* line, std::size_t length)
{
    // The end byte is written but not counted in the position, so the next line overwrites it and
    // the text is properly ended after each call. From position 0, "ab" gives a, b, 0, 0, 0x1A and
    // leaves the position at 4. A line that does not fit changes nothing.
    char* text = formatTextOf(state);
    // The line, its two zero bytes and room for the end byte.
    if (state.textWritePosition + length + 3 > kFormatTextBytes) {
        return false;
    }
    std::memcpy(text + state.textWritePosition, line, length);
    state.textWritePosition += length;
    text[state.textWritePosition++] = '\0';
    text[state.textWritePosition++] = '\0';
    text[state.textWritePosition] = kEndOfText;
    return true;
}

// Needed for a text to which no line was appended: it writes the end byte at the start, so readers
// do not run on into an older text. After an append the same byte is simply written again.
void endFormatText(FormatStateC& state)
{
    if (state.textWritePosition < kFormatTextBytes) {
        formatTextOf(state)[state.textWritePosition] = kEndOfText;
    }
}

const char* getFormatText() { return formatSelection().text; }

void initFormatState(FormatStateC& state, bool reload)
{
    state = FormatStateC{};
    state.format = &CFormat::getInstance();
    // This call also refreshes the shared currentIndex from the status, which the comparison with
    // loadedIndex below relies on.
    state.selectedIndex = static_cast<std::int16_t>(getCurrentFormatIndex());
    buildTable(state);
    FormatSelectionT& selection = formatSelection();
    // The format already compiled belongs to the current index, so it is kept and the file is not
    // compiled again.
    if (selection.loadedValid != 0 && selection.loadedIndex == selection.currentIndex) {
        return;
    }
    if (selection.currentIndex >= kFirstUserSlot && reload) {
        if (loadFormat(state, selection.currentIndex)) {
            takeLoadedFormat(selection.currentIndex);
        } else {
            dropLoadedFormat();
        }
    }
}

// Tells three cases apart: refused for a file that cannot be read, is too large or has a bad line;
// incomplete for one that is empty, cut in its last line, or lacks a name or an entry; whole
// otherwise.
int checkFormatFile(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0') {
        return format_check::kRefused;
    }
    const auto size = platform::FileSystem::fileSize(path);
    if (!size || *size > kFormatFileMaxBytes) {
        return format_check::kRefused;
    }
    std::optional<std::string> content = platform::FileSystem::readFile(path);
    // The size is tested again on what was really read, since the file can change between the two
    // calls.
    if (!content || content->size() > kFormatFileMaxBytes) {
        return format_check::kRefused;
    }
    content->push_back(kEndOfText);
    // A compiled format is some hundred kilobytes: it and the text go on the heap.
    const auto format = std::make_unique<CFormat>();
    std::vector<char> text(kFormatTextBytes);
    FormatInfoT described;
    FormatStateC state;
    state.format = format.get();
    // These pointers keep the check away from the shared text and record. The buffers are locals,
    // so the state must not outlive this function.
    state.textBuffer = text.data();
    state.loadedRecord = &described;
    char name[FormatInfoT::kFileNameChars] = {};
    teskWCharToAscii(path, name, sizeof name);
    switch (compileFormatText(state, *content, name, true)) {
    case CompiledT::kLineRefused: return format_check::kRefused;
    case CompiledT::kWhole: return isCompleteFormat(state) ? format_check::kWhole : format_check::kIncomplete;
    default: return format_check::kIncomplete;
    }
}

bool formatFileCompiles(const wchar_t* path) { return checkFormatFile(path) == format_check::kWhole; }

ReceivedFormatC::ReceivedFormatC() : format_(std::make_unique<CFormat>()), text_(kFormatTextBytes)
{
    // The state points into this object's own members, so a copy would still write into the
    // original; that is why the class cannot be copied.
    checked_.format = format_.get();
    checked_.textBuffer = text_.data();
    checked_.loadedRecord = &described_;
}

// Defined here, where CFormat is a complete type, as the unique_ptr needs it to delete the format;
// the header only declares the class.
ReceivedFormatC::~ReceivedFormatC() = default;

int ReceivedFormatC::addLine(const char* line)
{
    // lineCount_ is the zero-based number of the line being tried. A refused line is neither kept
    // nor counted, so the next one is tried under the same number.
    const int result = processFormatLine(checked_, line, lineCount_);
    if (result == format_line::kAccepted) {
        lines_ += line;
        lines_ += '\n';
        ++lineCount_;
    }
    return result;
}

const char* ReceivedFormatC::getName() const { return described_.name; }

// Compiles the collected lines a second time, now through the caller's state. That state must use
// the shared text buffer and record, because storeReceivedFormat takes the text and the name from
// there.
bool ReceivedFormatC::store(FormatStateC& state, int& slot)
{
    // The lines compiled one by one as they came: what they built is the received format.
    if (lineCount_ == 0 || !isCompleteFormat(checked_)) {
        return false;
    }
    if (compileFormatText(state, lines_ + kEndOfText, "received format", false) != CompiledT::kWhole ||
        !storeReceivedFormat(state, slot)) {
        // The current format now holds the received text: no half-stored format stays loaded, so that the
        // program brings its former format back.
        dropLoadedFormat();
        return false;
    }
    return true;
}

FormatStateC* getCurrentFormatState() { return currentState; }
void setCurrentFormatState(FormatStateC* state) { currentState = state; }

int getNumOfFormats() { return static_cast<int>(table.size()); }

bool isFormatIndexPastEnd(int index) { return index == getNumOfFormats(); }

bool isFormatAvailable(int index)
{
    if (index >= 0 && index < getNumOfFormats()) {
        return usableRecord(index) != nullptr;
    }
    // One past the end is the received format, available as long as the loaded record is valid.
    return isFormatIndexPastEnd(index) && formatSelection().loadedValid != 0;
}

bool isUserFormatSlot(int index) { return index >= kFirstUserSlot; }

namespace {
const FormatInfoT* availableRecord(int index)
{
    if (!isFormatAvailable(index)) {
        return nullptr;
    }
    return isFormatIndexPastEnd(index) ? &formatSelection().loaded : table[index].info;
}
} // namespace

// Always writes a terminated string when there is a buffer, so the caller can show the text
// without looking at the result; a longer name is cut to size.
bool getFormatName(int index, char* name, std::size_t size)
{
    if (name == nullptr || size == 0) {
        return false;
    }
    const FormatInfoT* info = availableRecord(index);
    std::snprintf(name, size, "%s", info != nullptr ? info->name : "");
    return info != nullptr;
}

bool getFormatFileName(int index, wchar_t* name, std::size_t size)
{
    if (name == nullptr || size == 0) {
        return false;
    }
    const FormatInfoT* info = availableRecord(index);
    std::swprintf(name, size, L"%ls", info != nullptr ? info->fileName : L"");
    return info != nullptr;
}

bool getFormatDate(int index, char* date, std::size_t size)
{
    if (date == nullptr || size == 0) {
        return false;
    }
    // The received format has no file date, so it answers false here although its name can be
    // read. Built-in and DXF entries answer true with an empty date.
    const FormatInfoT* info = isFormatIndexPastEnd(index) ? nullptr : availableRecord(index);
    std::snprintf(date, size, "%s", info != nullptr ? info->date : "");
    return info != nullptr;
}

int getFormatKind(int index)
{
    const FormatInfoT* info = availableRecord(index);
    return info != nullptr ? info->kind : 0;
}

int getFormatDirection(int index)
{
    const FormatInfoT* info = availableRecord(index);
    return info != nullptr ? info->direction : 0;
}

int getCurrentFormatIndex()
{
    FormatSelectionT& selection = formatSelection();
    // The status is the master and the shared field its mirror, brought up to date on each call;
    // other code may read the mirror directly after it.
    selection.currentIndex = readStatus(status::outputFormatIndex, 0);
    return selection.currentIndex;
}

bool setCurrentFormatIndex(int index)
{
    if (!isFormatAvailable(index)) {
        return false;
    }
    // Mirror and status are written together so that they do not drift apart. This changes the
    // choice only; compiling the format is left to selectAndLoadFormat or initFormatState.
    formatSelection().currentIndex = static_cast<std::int16_t>(index);
    teskSetStatus(status::outputFormatIndex, static_cast<short>(index));
    return true;
}

void resetCurrentFormatIndex()
{
    formatSelection().currentIndex = 0;
    teskSetStatus(status::outputFormatIndex, 0);
}

bool isApaCadFormat(int index)
{
    const FormatInfoT* info = index < getNumOfFormats() ? usableRecord(index) : nullptr;
    // Compares the first 7 characters, without the terminator and with regard to case: "Apa CAD 2"
    // matches, "APA CAD" does not.
    return info != nullptr && std::strncmp(info->name, kCadPrefix, sizeof kCadPrefix - 1) == 0;
}

int selectApaCadFormat()
{
    int chosen = -1;
    for (int index = kFirstUserSlot; index < getNumOfFormats(); ++index) {
        if (isApaCadFormat(index)) {
            // No break here: a later match replaces an earlier one. Without a match the current
            // format stays as it is.
            chosen = index;
        }
    }
    if (chosen >= 0) {
        setCurrentFormatIndex(chosen);
    }
    return getNumOfFormats();
}

bool selectAndLoadFormat(FormatStateC& state, int index)
{
    if (index < kFirstUserSlot || index > getNumOfFormats()) {
        return false;
    }
    if (!isFormatIndexPastEnd(index) && usableRecord(index) == nullptr) {
        return false;
    }
    if (!loadFormat(state, index)) {
        // Compiling may already have overwritten the shared format, so the former one can no
        // longer count as loaded. The current index keeps its old value.
        dropLoadedFormat();
        return true;
    }
    // Index and loadedIndex end up equal, which lets a later initFormatState keep this format
    // without another load.
    setCurrentFormatIndex(index);
    takeLoadedFormat(index);
    return true;
}

bool deleteFormatFile(FormatStateC&, int index)
{
    if (index < kFirstUserSlot || index >= getNumOfFormats()) {
        return false;
    }
    if (index == getNumOfFormats() - 1) {
        return true;
    }
    const FormatInfoT* info = table[index].info;
    // Only kind 2 may be deleted, which keeps the built-in entries and the DXF file.
    if (info == nullptr || info->kind != 2 || info->fileName[0] == L'\0') {
        return false;
    }
    const std::wstring path = platform::joinPath(teskGetFormatsFilePath(), info->fileName);
    if (teskDeleteFile(path.c_str(), true) != 0) {
        return false;
    }
    // The entry stays in the table until the next rebuild, so the other indices do not move.
    // Without its cached text, a later load goes to the disk and does not bring back the deleted
    // content.
    table[index].text.reset();
    if (index == getCurrentFormatIndex()) {
        dropLoadedFormat();
        resetCurrentFormatIndex();
    }
    return true;
}

bool storeReceivedFormat(FormatStateC& state, int& slot)
{
    // The slot is written with two digits into the file name.
    if (slot < kFirstUserSlot || slot > 99) {
        return false;
    }
    // Protects the entries of kind 1: slot 3 is the built-in ASCII, and slot 4 is the DXF format
    // when its file was found. A placeholder or a slot beyond the table is free to use.
    if (slot < getNumOfFormats() && table[slot].info != nullptr && table[slot].info->kind == 1 &&
        table[slot].info->flag == 0) {
        return false;
    }
    FormatSelectionT& selection = formatSelection();
    // The direction is taken from what the compiled format can do; without a known mode the record
    // keeps the value it had.
    switch (state.format != nullptr ? state.format->getDirectionMode() : CFormat::kNoDirection) {
    case CFormat::kOutputOnly: selection.loaded.direction = 1; break;
    case CFormat::kInputOnly: selection.loaded.direction = 2; break;
    case CFormat::kBothDirections: selection.loaded.direction = 3; break;
    default: break;
    }

    // The file is named by the format: without a name it would be no more than its slot's number.
    if (selection.loaded.name[0] == '\0') {
        return false;
    }
    const std::wstring folder = teskGetFormatsFilePath();
    teskMakeDir(folder.c_str());
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", slot);
    const std::string fileName = std::string(prefix) + safeFileName(selection.loaded.name) + ".frt";

    // The text as a file: each line end (two zero bytes) becomes CR LF.
    std::string content;
    const char* text = selection.text;
    // Turns "ab", 0, 0, "c", 0, 0, 0x1A into "ab" CR LF "c" CR LF. An empty line is just its two
    // zero bytes and gives a bare CR LF. The bound is tested before each read, so a text without
    // an end byte stops at the end of the buffer.
    for (std::size_t at = 0; at < kFormatTextBytes && at < kFormatFileMaxBytes && text[at] != kEndOfText;) {
        if (text[at] == '\0') {
            content += "\r\n";
            at += at + 1 < kFormatTextBytes && text[at + 1] == '\0' ? 2 : 1;
        } else {
            content.push_back(text[at++]);
        }
    }
    wchar_t wideName[FormatInfoT::kFileNameChars] = {};
    teskAsciiToWChar(wideName, fileName.c_str(), FormatInfoT::kFileNameChars);
    // Written whole under a temporary name first, so that a failed write keeps the slot's old file.
    const std::wstring temporary = platform::joinPath(folder, std::wstring(L"~") + wideName + L".tmp");
    if (!platform::FileSystem::writeFile(temporary, content)) {
        platform::FileSystem::deleteFile(temporary);
        return false;
    }
    // In its place over a file of the same name at once; only then do the slot's other files go.
    if (teskRenameFile(temporary.c_str(), platform::joinPath(folder, wideName).c_str(), true) != 0) {
        platform::FileSystem::deleteFile(temporary);
        return false;
    }
    const wchar_t slotDigits[3] = {static_cast<wchar_t>(prefix[0]), static_cast<wchar_t>(prefix[1]), 0};
    for (const platform::FindEntry& found : platform::FileSystem::find(platform::joinPath(folder, L"*.frt"))) {
        // Removes a file of the same two digits under another name, such as "07-Old.frt" when
        // "07-Road.frt" was written. The comparison ignores case so that the new file is not
        // deleted when the folder reports its name in other letters.
        if (startsWithDigitsAndDash(found.name) && found.name.compare(0, 2, slotDigits) == 0 &&
            endsWithFrt(found.name) && ::wcscasecmp(found.name.c_str(), wideName) != 0) {
            teskDeleteFile(platform::joinPath(folder, found.name).c_str(), true);
        }
    }
    // The table has to show the new file and no longer the removed ones. Earlier record pointers
    // are invalid from here on, so the entry is searched again by its file name.
    buildTable(state);
    // The entry of the file just written (a built-in format may bear the same name).
    for (int index = kFirstUserSlot; index < getNumOfFormats(); ++index) {
        const FormatInfoT* info = usableRecord(index);
        if (info != nullptr && ::wcscasecmp(info->fileName, wideName) == 0) {
            // The text was compiled just before, so the record is tied to the new index without a
            // load. The current index is not changed here.
            selection.loadedIndex = static_cast<std::uint16_t>(index);
            selection.loadedValid = 1;
            slot = index;
            return true;
        }
    }
    return false;
}

bool findFormatByName(FormatStateC&, int& index, const char* name)
{
    if (name == nullptr) {
        return false;
    }
    // Goes up from index 0 and ignores case, so the lowest match wins and a built-in format comes
    // before a user file of the same name. Without a match index is left alone.
    for (int i = 0; i < getNumOfFormats(); ++i) {
        const FormatInfoT* info = usableRecord(i);
        if (info != nullptr && ::strcasecmp(info->name, name) == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

bool setLoadedFormatKind(int kind, int index)
{
    if ((kind != 1 && kind != 2) || index < kFirstUserSlot || !isFormatAvailable(index)) {
        return false;
    }
    // Changes the shared record, not the table entry; the next takeLoadedFormat overwrites it with
    // the kind from the table. The index serves only as a check.
    formatSelection().loaded.kind = static_cast<std::uint16_t>(kind);
    return true;
}

void dropLoadedFormat()
{
    FormatSelectionT& selection = formatSelection();
    // Just the validity goes: the name, the text and the compiled format stay in memory, so
    // readers have to test loadedValid first.
    selection.loadedValid = 0;
    selection.loadedIndex = FormatSelectionT::kNoneLoaded;
}

bool getLoadedFormatName(char* name, std::size_t size)
{
    if (name != nullptr && size != 0) {
        // The name is copied even when the record is not valid; the result tells whether it
        // belongs to a loaded format.
        std::snprintf(name, size, "%s", formatSelection().loaded.name);
    }
    return formatSelection().loadedValid != 0;
}

bool prepareFormatOutput()
{
    // The order of the tests matters: the engine is given the shared format only when a load has
    // succeeded. On a refusal the temporary pool is not cleared.
    if (getCurrentFormatIndex() >= kFirstUserSlot &&
        (formatSelection().loadedValid == 0 ||
         CPSEngineOrv12::getInstance().setOutputFormat(&CFormat::getInstance()) != engine_result::kDone)) {
        return false;
    }
    teskCleanTempPool();
    return true;
}

bool prepareFormatInput()
{
    // Same order as for output, with the fixed-point kind handed to the engine along with the
    // format.
    if (getCurrentFormatIndex() >= kFirstUserSlot &&
        (formatSelection().loadedValid == 0 ||
         CPSEngineOrv12::getInstance().setInputFormat(&CFormat::getInstance(), kFixedPointKind) !=
             engine_result::kDone)) {
        return false;
    }
    teskCleanTempPool();
    return true;
}
