/*
 * Moves the stored code list to and from text lines for the serial transfer, in VSF or in a loaded
 * user format. To send, nextCodeRecord puts a code's words into the temporary pool,
 * formatNextCodeLine prints them and empties the pool, and isCodeSendDone steps to the next
 * record. To receive, receiveCodeLine fills the pool from a line and storeReceivedCode turns it
 * into a table entry. The pool is shared, so these steps must keep their order. The list's name
 * and count are file-wide, and CodeListCommandT provides the one transfer object for the length of
 * a command.
 */
#include "serialio/CodeListTransferC.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "appsvc/CodingStateC.h"
#include "appsvc/LiteCodingDlgC.h"
#include "formats/CodelistTable.h"
#include "formats/frt/CAdaptorOrv12.h"
#include "formats/frt/CPSEngineOrv12.h"
#include "formats/frt/FormatTable.h"
#include "formats/vsf/VsfLineTemplates.h"
#include "formats/vsf/VsfPointWords.h"
#include "formats/vsf/VsfWords.h"
#include "jobdb/FSStorageManagerC.h"
#include "serialio/TransferCommands.h"
#include "serialio/TransferProtocol.h"
#include "shell/TeskWrappers.h"
#include "shell/resources/UIStringC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

constexpr std::int32_t kCodeRecordKind = 12;
constexpr std::int16_t kCodeWord = 41;
// Word 42 + i carries the value of attribute i and word 642 + i its name; UI text 52 + i stands in
// for a name that did not arrive. For the third attribute, i = 2, these are 44, 644 and 54.
constexpr std::int16_t kFirstAttributeValueWord = 42;
constexpr std::int16_t kFirstAttributeNameWord = 642;
constexpr std::int16_t kFirstAttributeNameText = 52;
constexpr int kAttributeCount = FSCodelistC::kAttributeCount;
constexpr int kAttributeTypeText = 3;
constexpr int kAttributeModeMandatory = 2;
constexpr std::int16_t kBusyIndicatorId = 21;
// The VSF line of a code: its code and its eight attribute values.
constexpr char kCodeLineTemplate[] = "(\"\",\"VSF\"),ST196^1,ID41,ID42,ID43,ID44,ID45,ID46,ID47,ID48,ID49";
constexpr std::size_t kMaxWordChars = 25;

// These stand outside the object, but each new CodeListTransferC resets them and reads them again
// from the database.
char sharedName[FSItemC::kTextSize] = {};
std::uint16_t sharedCount = 0;
CodeListTransferC* sharedTransfer = nullptr;

// The shared format-selection state that the object works through.
std::unique_ptr<FormatStateC> ownedFormatState;

void setSharedName(const char* name) { std::snprintf(sharedName, sizeof sharedName, "%s", name != nullptr ? name : ""); }

// Clears a storage-full mark that no longer holds, and never sets one. It is needed after a
// deletion, when a fresh check may find room again.
void refreshStorageFull()
{
    FSStorageManagerC* storage = FSStorageManagerC::getInstance();
    if (storage != nullptr && !storage->isClosed() && storage->isMemoryFull() && !storage->checkMemoryFull()) {
        storage->setMemoryFull(false);
    }
}

void sendCodeListInfo(int codes)
{
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d", sharedName, CodeListTransferC::kCodeListNumber,
                  codes);
    sendTransferLine();
}

} // namespace

// The pointer is null when no CodeListCommandT is alive, so the dialogs test it before use.
CodeListTransferC* getCodeListTransfer() { return sharedTransfer; }
void setCodeListTransfer(CodeListTransferC* transfer) { sharedTransfer = transfer; }

CodeListTransferC::CodeListTransferC()
{
    transferMode_.setTransferMode(1);
    ownedFormatState = std::make_unique<FormatStateC>();
    initFormatState(*ownedFormatState, true);
    // The state has to be current before the format index is read below, since vsfMode_ is decided
    // from it once and then holds for the life of the object.
    setCurrentFormatState(ownedFormatState.get());
    vsfMode_ = getCurrentFormatIndex() == kVsfFormatIndex ? 1 : 0;
    setSharedName("");
    sharedCount = 0;
    hasName_ = 0;

    // The first search looks for the name record and takes the first one that loads. With
    // wrap-around off, the loop runs out at an invalid key when there is none, and the list stays
    // nameless.
    restrictTo(FSCodelistNameC::kItemType, false);
    records_.setWrapAround(false);
    records_.first(false);
    for (FSRecordKeyT key = records_.getKey(); key.isValid(); records_.next(), key = records_.getKey()) {
        if (nameRecord_.load(key)) {
            setSharedName(nameRecord_.getName());
            hasName_ = 1;
            nameKey_ = key;
            break;
        }
    }
    // The second search leaves records_ on the codes, which is what the send methods walk through.
    restrictTo(FSCodelistC::kItemType, true);
    records_.first(false);
    sharedCount = static_cast<std::uint16_t>(records_.getCount());
}

CodeListTransferC::~CodeListTransferC()
{
    // The current state is cleared only if it is still this one, and before it is destroyed;
    // otherwise the global pointer would refer to a deleted object.
    if (getCurrentFormatState() == ownedFormatState.get()) {
        setCurrentFormatState(nullptr);
    }
    ownedFormatState.reset();
}

// This only sets up the query. A caller has to call first() afterwards to stand on a record of the
// new selection.
void CodeListTransferC::restrictTo(int itemType, bool unflaggedOnly)
{
    records_.clearItemTypes();
    records_.queryBuilder().setJobName(kFSCodeListJobName);
    records_.queryBuilder().setContentType(FSStorageManagerC::kCodeLists);
    records_.addItemType(itemType);
    records_.setFlagFilter(unflaggedOnly ? 1 : 0);
}

// The result is true even for a nameless list, which gives an empty text.
bool CodeListTransferC::getCodeListName(char* name, std::size_t size) const
{
    if (name != nullptr && size != 0) {
        std::snprintf(name, size, "%s", sharedName);
    }
    return true;
}

bool CodeListTransferC::setCodeListName(const char* name, int number)
{
    if (!isValidCodeListNumber(number) || name == nullptr) {
        return false;
    }
    FSCodelistNameC record;
    record.setName(name);
    if (!record.store()) {
        return false;
    }
    setSharedName(name);
    hasName_ = 1;
    // The former name record goes only once the new one is stored.
    if (nameKey_.isValid()) {
        // This removes the record under the old nameKey_, so the key may be replaced only
        // afterwards.
        removeTransferRecord();
    }
    nameKey_ = record.getKey();
    return true;
}

// Only the record goes; nameKey_ and the shared name keep their values.
void CodeListTransferC::removeTransferRecord()
{
    if (nameRecord_.load(nameKey_)) {
        nameRecord_.remove();
    }
}

// Counting restarts the query and puts the iterator back on the first code, so it must not be
// called in the middle of a send. An invalid number gives 0 and leaves the iterator alone.
int CodeListTransferC::countCodes(int number)
{
    if (!isValidCodeListNumber(number)) {
        return 0;
    }
    restrictTo(FSCodelistC::kItemType, true);
    records_.first(false);
    sharedCount = static_cast<std::uint16_t>(records_.getCount());
    return sharedCount;
}

bool CodeListTransferC::eraseAllCodes()
{
    FSCodelistC::deleteAllCodeLists();
    refreshStorageFull();
    // Success is judged by counting again. If codes are left, the name, its key and the coding
    // state stay untouched.
    if (countCodes(kCodeListNumber) != 0) {
        return false;
    }
    setSharedName("");
    sharedCount = 0;
    hasName_ = 0;
    nameKey_ = FSRecordKeyT();
    // The coding state loses the code it may have taken from the list.
    FSCodelistC empty;
    setDefaultCodeAttributes(empty);
    CodingStateC* coding = CodingStateC::getInstance();
    coding->loadFromCodelistEntry(empty);
    coding->saveToSystem();
    if (getActiveCodingDialog() != nullptr) {
        clearActiveCodeField();
    }
    return true;
}

bool CodeListTransferC::prepareCodeSend()
{
    // Each nextCodeRecord comes through here, so the setup must run only once; running it again
    // would set the iterator back to the first code. prepared_ is set at the very end, so a failed
    // setup is tried again.
    if (prepared_ != 0) {
        return true;
    }
    records_.setWrapAround(false);
    if (records_.first(false) && nameKey_.isValid()) {
        nameRecord_.load(nameKey_);
    }
    foundEntry_ = nullptr;
    teskCleanTempPool();
    if (vsfMode_ == 0) {
        outputReady_ = prepareFormatOutput() ? 1 : 0;
        FormatStateC* state = getCurrentFormatState();
        format_ = state != nullptr ? state->format : nullptr;
        if (format_ == nullptr) {
            return false;
        }
        FormatEntryT* entry = nullptr;
        // A format without a header or end entry gets its pending flag cleared, so no call is
        // spent on a line that the format does not define.
        if (format_->findHeaderEntry(entry) != CFormat::kFound) {
            headerPending_ = 0;
        }
        if (format_->findEndEntry(entry) != CFormat::kFound) {
            endPending_ = 0;
        }
        usesUserFormat_ = 1;
        kindLinePending_ = 1;
    } else {
        usesUserFormat_ = 0;
    }
    runningValues_[0] = runningValues_[1] = 0.0;
    const int mode = vsfMode_ != 0 ? kVsfLineMode : kVsfUserFormatMode;
    if (setVsfWordByIndex(runningValues_[0], runningValues_[1], mode) != 0) {
        return false;
    }
    prepared_ = 1;
    return true;
}

bool CodeListTransferC::nextCodeRecord()
{
    if (!prepareCodeSend()) {
        return true;
    }
    currentKey_ = records_.getKey();
    FSCodelistC code;
    const bool isName = FSItemC::getItemTypeOfKey(currentKey_) == FSCodelistNameC::kItemType;
    const bool loaded = !isName && code.load(currentKey_);
    // While a header or kind line is due, the code's words are not written. The iterator does not
    // move for such lines, so the same record is read again on a later call.
    if (usesUserFormat_ != 0 && (headerPending_ != 0 || kindLinePending_ != 0)) {
        return true;
    }
    const int mode = vsfMode_ != 0 ? kVsfLineMode : kVsfUserFormatMode;
    // A name record or a code that does not load ends here with false, which sendNextCode turns
    // into -1 and the end of the list.
    if (!loaded || setVsfWordByIndex(runningValues_[0], runningValues_[1], mode) != 0 ||
        writeCodelistWords(&code, mode) != 0) {
        return false;
    }
    if (recordKind_ != kCodeRecordKind) {
        kindLinePending_ = 1;
    }
    recordKind_ = kCodeRecordKind;
    return true;
}

// Prints one line from what nextCodeRecord left in the pool, so the two are called in turn. In a
// user format, the header goes first, then the kind line, then the codes. produced tells whether
// there is a line to send, and headerOrKindLine that no code was used up, even when nothing was
// printed.
void CodeListTransferC::formatNextCodeLine(char* line, std::size_t size, bool& produced, bool& headerOrKindLine,
                                           bool& raw)
{
    produced = false;
    headerOrKindLine = false;
    raw = false;
    if (line == nullptr || size == 0) {
        return;
    }
    line[0] = '\0';
    if (usesUserFormat_ != 0) {
        if (format_ != nullptr && outputReady_ != 0 && getLoadedFormatName(nullptr, 0)) {
            FormatEntryT* entry = nullptr;
            if (headerPending_ != 0) {
                headerPending_ = 0;
                format_->findHeaderEntry(entry);
                headerOrKindLine = true;
            } else if (kindLinePending_ != 0) {
                kindLinePending_ = 0;
                // The kind line of the codes is out: the first code does not ask for it again.
                recordKind_ = kCodeRecordKind;
                format_->findKindEntry(entry, kCodeRecordKind);
                headerOrKindLine = true;
            } else {
                format_->findEntry(entry, FormatKeyT{1, 1, kCodeRecordKind, 0}, -1);
            }
            foundEntry_ = entry;
            if (entry != nullptr) {
                const int printed = CPSEngineOrv12::getInstance().printEntry(entry, line, size);
                // An entry with a missing value still counts as a line; any other result than
                // these two empties the buffer.
                produced = printed == engine_result::kDone || printed == engine_result::kMissing;
                if (!produced) {
                    line[0] = '\0';
                }
            }
        }
    } else if (getVsfRecordTag(kCodeRecordKind) != nullptr) {
        // The print service is given a local copy, so the constant template stays as it is.
        char wordTemplate[sizeof kCodeLineTemplate];
        std::memcpy(wordTemplate, kCodeLineTemplate, sizeof kCodeLineTemplate);
        char vsfLine[kVsfLineBytes] = {};
        if (teskScanPrintFormat(wordTemplate, sizeof vsfLine, vsfLine) == 0) {
            // The print file lies on the stick: without one the line still goes out on the serial line.
            teskPrintFormat(vsfLine);
            std::snprintf(line, size, "%s", vsfLine);
            produced = true;
            raw = true;
        }
    }
    // The running values count printed lines, not codes. If a header and a kind line went out, the
    // first code is written with 2, while in VSF it is written with 0.
    if (produced) {
        runningValues_[0] += 1.0;
        runningValues_[1] += 1.0;
    }
    // No word of this code may stay behind, or a later line could print it where its own value is
    // absent.
    teskCleanTempPool();
}

// Gives the format's end line at most once: endPending_ is cleared even when printing fails, so a
// second call leaves ok false. VSF has no such line. Unlike a code line, an end line with a
// missing value is not accepted.
void CodeListTransferC::formatCodeListEnd(char* line, std::size_t size, bool& ok)
{
    ok = false;
    if (line == nullptr || size == 0) {
        return;
    }
    line[0] = '\0';
    if (usesUserFormat_ != 0 && endPending_ != 0 && format_ != nullptr) {
        FormatEntryT* entry = nullptr;
        if (format_->findEntry(entry, FormatKeyT{1, 5, 0, 0}, -1) == CFormat::kFound) {
            ok = CPSEngineOrv12::getInstance().printEntry(entry, line, size) == engine_result::kDone;
        }
        if (!ok) {
            line[0] = '\0';
        }
    }
    endPending_ = 0;
}

// Returns true while another code follows, and steps on. The comparison has to come before next(),
// as it concerns the code just sent: with 3 entries, position 2 gives true and position 3 gives
// false.
bool CodeListTransferC::isCodeSendDone()
{
    // The iterator is at its end on the last code.
    const bool remaining = records_.getKey().isValid() && records_.getPosition() < records_.getNumOfEntries();
    records_.next();
    return remaining;
}

bool CodeListTransferC::receiveCodeLine(const char* line)
{
    teskCleanTempPool();
    if (line == nullptr) {
        return false;
    }
    if (vsfMode_ == 0) {
        // No operation sets the input flag: code lists arrive as VSF lines only.
        if (acceptsInput_ == 0 || !getLoadedFormatName(nullptr, 0)) {
            return false;
        }
        const int scanned = CPSEngineOrv12::getInstance().scan(line);
        if (scanned == engine_result::kNoMatch) {
            teskCleanTempPool();
        }
        // Only kHalted counts as a line that was read.
        return scanned == engine_result::kHalted;
    }
    // A leading star is not part of the first word and would shift its length by one.
    const char* at = line[0] == '*' ? line + 1 : line;
    bool isCode = false;
    char word[kMaxWordChars + 1] = {};
    std::size_t length = 0;
    for (; *at != '\0'; ++at) {
        // A word may run to 25 characters without a closing blank; one more character rejects the
        // line.
        if (length >= kMaxWordChars) {
            return false;
        }
        word[length++] = *at;
        // A blank as the 16th or 24th character ends a short or a long word.
        if (*at != ' ' || (length != 16 && length != 24)) {
            continue;
        }
        // A blank in any other place belongs to the word: 15 characters and a blank make a short
        // word, 23 and a blank a long one. If the 16th character is no blank, the word runs on to
        // the 24th. The last word needs its closing blank too, since only that blank gets it
        // decoded.
        word[length - 1] = '\0';
        length = 0;
        unsigned short index = 0;
        char text[32] = {};
        double value = 0.0;
        SPL_UNIT unit = SPL_UNIT_TEXT;
        // A text word has no length unit, which the services answer with 2;
        // its text comes back all the same.
        const short decoded = teskVSFWordToSystem(word, index, text, value, unit);
        if (index == 0 || (decoded != 0 && text[0] == '\0')) {
            return false;
        }
        // A line without a code word returns false at the end, even if its other words were read
        // well.
        if (index == kCodeWord) {
            isCode = true;
        }
        const short stored = storeTempPoolValue(static_cast<std::int16_t>(index), text, kVsfLineMode);
        if (stored != 0 && stored != 7) {
            return false;
        }
    }
    return isCode;
}

bool CodeListTransferC::storeReceivedCode()
{
    // Codes are taken only for a list that has a name record, so the name must be set before the
    // first code arrives.
    if (!nameKey_.isValid()) {
        return false;
    }
    CAdaptorOrv12& source = CAdaptorOrv12::getInstance();
    FSCodelistC entry;
    const char* text = nullptr;
    if (codeCounter_ > kMaxReceivedCodes) {
        return false;
    }
    // A line without a code adds nothing and is no failure.
    if (source.getValue(kCodeWord, &text, CAdaptorOrv12::kText) != CAdaptorOrv12::kDelivered || text[0] == '\0') {
        return true;
    }
    entry.setCode(text);
    // The largest counter value let through is kMaxReceivedCodes itself, and the remainder turns
    // it into id 0.
    entry.setCodeId(static_cast<std::int16_t>(codeCounter_ % kMaxReceivedCodes));
    for (int i = 0; i < kAttributeCount; ++i) {
        if (source.getValue(kFirstAttributeValueWord + i, &text, CAdaptorOrv12::kText) == CAdaptorOrv12::kDelivered &&
            text[0] != '\0') {
            entry.setAttributeValue(i, text);
            entry.setAttributeType(i, kAttributeTypeText);
            // A question or exclamation mark anywhere in the value makes the attribute mandatory:
            // DN? gets mode 2, DN gets mode 0.
            const bool mandatory = std::strchr(text, '?') != nullptr || std::strchr(text, '!') != nullptr;
            entry.setAttributeMode(i, mandatory ? kAttributeModeMandatory : 0);
        }
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        if (source.getValue(kFirstAttributeNameWord + i, &text, CAdaptorOrv12::kText) == CAdaptorOrv12::kDelivered &&
            text[0] != '\0') {
            entry.setAttributeName(i, text);
        } else {
            char name[UIStringC::kCapacity + 1] = {};
            UIStringC(static_cast<short>(kFirstAttributeNameText + i)).toAscii(name, sizeof name);
            entry.setAttributeName(i, name);
        }
    }
    // text points at what the pool handed out, so the pool is emptied only after the last value
    // and name have been taken.
    teskCleanTempPool();
    if (addCodelistTableEntry(entry) != 0) {
        return false;
    }
    // The counter moves on only for an entry that the table took, so a rejected code uses up no
    // id.
    ++codeCounter_;
    return true;
}

// Each command function keeps one of these on its stack. The transfer object is valid until the
// function returns, on early returns too, and must not be kept beyond that.
CodeListCommandT::CodeListCommandT()
{
    auto* transfer = new CodeListTransferC();
    setCodeListTransfer(transfer);
}

CodeListCommandT::~CodeListCommandT()
{
    delete getCodeListTransfer();
    setCodeListTransfer(nullptr);
}

void codeListInfoCommand()
{
    CodeListCommandT command;
    CodeListTransferC* transfer = getCodeListTransfer();
    if (!CodeListTransferC::isValidCodeListNumber(CodeListTransferC::getCodeListNumber())) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    // countCodes counts the stored records afresh, while the name comes from the one the
    // constructor found.
    sendCodeListInfo(transfer->countCodes(CodeListTransferC::kCodeListNumber));
}

void setCodeListNameCommand()
{
    CodeListCommandT command;
    CodeListTransferC* transfer = getCodeListTransfer();
    const int number = getNumberArg(1);
    const char* name = getNameWordAt(2);
    // The number and name are checked before setCodeListName, the last operand, so a refused
    // command changes nothing in the database.
    if (!CodeListTransferC::isValidCodeListNumber(number) || name == nullptr || !isPlainTransferName(name) ||
        !transfer->setCodeListName(name, number)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    sendCodeListInfo(transfer->countCodes(number));
}

void eraseCodeListCommand()
{
    CodeListCommandT command;
    CodeListTransferC* transfer = getCodeListTransfer();
    // The direction flag decides both ends of the command: with it, the list number comes from the
    // argument and an info line answers; without it, the fixed number is used and a plain ready
    // reply goes out.
    const bool numbered = getTransferDirectionFlag();
    const int number = numbered ? getNumberArg(1) : CodeListTransferC::kCodeListNumber;
    if (!CodeListTransferC::isValidCodeListNumber(number)) {
        sendTransferReply(transfer_reply::kRefused);
        return;
    }
    {
        // The block ends the life of the busy indicator before the reply is sent.
        BusyStateAdgC busy(kBusyIndicatorId);
        busy.start();
        transfer->eraseAllCodes();
    }
    if (numbered) {
        sendCodeListInfo(0);
    } else {
        sendTransferReply(transfer_reply::kReady);
    }
}
