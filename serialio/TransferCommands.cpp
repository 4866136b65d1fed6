/*
 * Parses a serial command line word by word through a state table and carries out the action
 * number it ends in. executeTransferCommand is the way in: it clears what the last command left,
 * parses, and either answers at once and returns null or returns a new transfer program. The words
 * of the last parsed line stay in file-level storage, where the argument getters look them up, so
 * arguments must be fetched before the next line is parsed. handleTransferRemoteEvent later ends
 * remote mode and, when a transfer is done, sends the closing reply.
 */
#include "serialio/TransferCommands.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "appsvc/InstrumentSettings.h"
#include "formats/frt/FormatTable.h"
#include "serialio/CodeListTransferC.h"
#include "serialio/SerialIOApplicationC.h"
#include "serialio/TransferDialogPrograms.h"
#include "serialio/TransferJobs.h"
#include "serialio/TransferListPrograms.h"
#include "serialio/TransferProtocol.h"
#include "services/StatusIds.h"
#include "shell/Orv12C.h"
#include "shell/RemoteSettings.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {

using namespace token_class;

constexpr int kStates = 46;
constexpr int kClasses = 20;
constexpr std::uint16_t kNoTransition = 0xFFFF;
// A table entry is either the next state, with a high byte of 0, or this flag with the action's
// distance from kFirstTransferAction in the low byte. That distance must therefore stay below 256.
constexpr std::uint16_t kAccepts = 0x100;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr std::uint8_t kTransferDone = 11;
constexpr std::uint8_t kTransferGoesOn = 12;
// Usage counters of the serial transfer by the interface it came on.
constexpr int kTransferOnFirstInterface = 200;
constexpr int kTransferOnSecondInterface = 201;
constexpr int kTransferElsewhere = 203;

// The class is also the column in the state table. A keyword can have at most nine characters, as
// the tenth byte is the terminator.
struct KeywordT {
    char text[10];
    std::uint16_t tokenClass;
};
// Long and short forms share a class, so COORD and COORDS are the same word to the grammar.
// Keywords are in capitals because the word is raised to capitals before it is compared.
constexpr KeywordT kKeywords[] = {
    {"APP", 0},    {"APPL", 0}, {"CODE", 1}, {"CODES", 1},  {"CONF", 2}, {"COORD", 3}, {"COORDS", 3},
    {"ERASE", 4},  {"FORM", 5}, {"JOB", 6},  {"LIST", 7},   {"OBSERV", 8}, {"RCV", 9},  {"SET", 10},
    {"SETOUT", 11}, {"SND", 12}, {"ROAD", 13}, {"LANG", 14}, {"", 0},
};
// Capitals are enough, since the word is raised first. Digits are missing because
// readTransferToken tests for them separately.
constexpr char kNameAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ._()#&%?!@$[]{}<> ";

constexpr std::uint16_t acc(int action) { return static_cast<std::uint16_t>(kAccepts | (action - kFirstTransferAction)); }

// One step: in this state, a word of this class leads to the entry.
struct TransitionT {
    std::uint8_t state;
    std::uint8_t tokenClass;
    std::uint16_t entry;
};
// The grammar of the command lines, state by state.
constexpr TransitionT kTransitions[] = {
    {0, 0, 1},           {0, 1, 3},           {0, 2, 10},          {0, 4, 12},          {0, 5, 13},
    {0, 6, 18},          {0, 9, 30},          {0, 11, acc(257)},   {0, 12, 31},         {0, 13, 37},
    {0, 14, 42},         {1, 2, 2},           {1, 11, acc(257)},   {2, 7, acc(256)},    {3, 2, 4},
    {3, 4, 5},           {3, 9, 6},           {3, 10, 7},          {3, 12, 9},          {4, 7, acc(262)},
    {4, 18, acc(261)},   {5, 15, acc(263)},   {6, 15, acc(264)},   {7, 16, 8},          {7, 17, 8},
    {7, 19, 8},          {8, 15, acc(265)},   {9, 15, acc(266)},   {10, 5, 11},         {11, 15, acc(267)},
    {12, 1, acc(258)},   {12, 3, acc(280)},   {12, 8, acc(281)},   {13, 2, 14},         {13, 4, 15},
    {13, 9, 45},         {13, 10, 16},        {13, 12, 17},        {14, 4, acc(293)},   {14, 7, acc(269)},
    {15, 15, acc(270)},  {16, 15, 33},        {16, 16, 33},        {17, 15, acc(273)},  {18, 2, 24},
    {18, 4, 25},         {18, 9, 21},         {18, 10, 28},        {18, 12, 19},        {19, 3, 20},
    {20, 15, acc(275)},  {21, 3, 22},         {21, 8, 23},         {22, 15, acc(278)},  {23, 15, acc(279)},
    {24, 4, acc(292)},   {24, 7, acc(283)},   {24, 18, acc(282)},  {25, 3, 26},         {25, 8, 27},
    {25, 15, acc(285)},  {26, 15, acc(284)},  {27, 15, acc(286)},  {28, 15, acc(287)},  {28, 16, 29},
    {28, 17, 29},        {28, 19, 29},        {29, 15, 34},        {29, 16, 34},        {30, 1, acc(259)},
    {30, 3, acc(276)},   {30, 8, acc(277)},   {31, 1, acc(260)},   {31, 3, acc(274)},   {31, 5, 32},
    {32, 15, acc(268)},  {33, 15, acc(272)},  {33, 18, acc(271)},  {34, 17, 35},        {34, 18, acc(288)},
    {35, 17, 36},        {35, 18, acc(289)},  {36, 17, acc(291)},  {36, 18, acc(290)},  {37, 4, 41},
    {37, 7, 40},         {37, 9, 39},         {37, 12, 38},        {38, 18, acc(295)},  {39, 17, acc(296)},
    {39, 19, acc(296)},  {40, 18, acc(297)},  {41, 17, acc(298)},  {41, 19, acc(298)},  {42, 2, 43},
    {42, 10, 44},        {43, 7, acc(300)},   {43, 18, acc(299)},  {44, 15, acc(301)},  {45, 15, acc(302)},
};

using StateTableT = std::array<std::array<std::uint16_t, kClasses>, kStates>;

// Built once, on the first call. Each pair that kTransitions does not list stays kNoTransition, so
// a new command needs only new rows there, with states below kStates and classes below kClasses.
const StateTableT& stateTable()
{
    static const StateTableT table = [] {
        StateTableT built{};
        for (auto& row : built) {
            row.fill(kNoTransition);
        }
        for (const TransitionT& transition : kTransitions) {
            built[transition.state][transition.tokenClass] = transition.entry;
        }
        return built;
    }();
    return table;
}

// The token stack of the last line, with its count.
TransferTokenT tokens[kMaxTransferTokens];
int tokenCount = 0;
// The action of the last line parsed by executeTransferCommand, -1 before the first one and after
// a line the grammar refused.
int lastAction = -1;
// Set before the program or erase function of a command runs. For code lists and jobs it tells
// whether the command named a number, for formats whether the instrument is the sender.
bool directionFlag = false;

// The terminator is ruled out first, because strchr would find it at the end of the alphabet.
bool isNameCharacter(char c) { return c != '\0' && std::strchr(kNameAlphabet, c) != nullptr; }

// Reads the word at the cursor into the token, classified for the parser's
// state, and moves the cursor behind the word and its slash.
void readTransferToken(TransferTokenT& token, const char*& cursor, int state)
{
    // Two copies are kept: this one is raised to capitals for matching, the other keeps the
    // spelling that was received. Both are zero-filled and one longer than the longest word, so
    // they are always terminated.
    char word[TransferTokenT::kTextChars + 1] = {};
    std::size_t length = 0;
    while (cursor[length] != '\0' && cursor[length] != '/' && length < TransferTokenT::kTextChars) {
        word[length] = cursor[length];
        ++length;
    }
    char text[TransferTokenT::kTextChars + 1] = {};
    std::memcpy(text, cursor, length);
    const bool endedAtSlash = cursor[length] == '/';
    cursor += length;
    if (*cursor == '/') {
        ++cursor;
    }
    token = TransferTokenT{};
    // Two slashes in a row or the end of the line give an empty word. It is a class of its own,
    // which lets the grammar accept a command whose last argument is left out.
    if (length == 0) {
        token.tokenClass = kEmpty;
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (word[i] >= 'a' && word[i] <= 'z') {
            word[i] = static_cast<char>(word[i] - 'a' + 'A');
        }
    }
    for (const KeywordT& keyword : kKeywords) {
        if (keyword.text[0] != '\0' && std::strcmp(keyword.text, word) == 0) {
            // A keyword where the grammar expects a name is that name (JOB/SET/LIST/5).
            if (state < kStates && stateTable()[state][kName] != kNoTransition) {
                token.tokenClass = kName;
                std::memcpy(token.text, text, sizeof token.text);
            } else {
                token.tokenClass = static_cast<std::int16_t>(keyword.tokenClass);
            }
            return;
        }
    }
    // A word starts as a number and is demoted character by character. 123A becomes a name at its
    // fourth character, but 12345 and 1234A are both invalid, as the limit of four digits is
    // tested before the letter.
    std::int16_t tokenClass = kNumber;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = word[i];
        if (tokenClass == kNumber) {
            if (i >= 4) {
                tokenClass = kInvalid; // numbers have at most 4 digits
            } else if (c >= '0' && c <= '9') {
                continue;
            } else {
                tokenClass = isNameCharacter(c) ? kName : kInvalid;
            }
        } else if (tokenClass == kName && !isNameCharacter(c) && !(c >= '0' && c <= '9')) {
            tokenClass = kInvalid;
        }
    }
    // 12/ and a final 12 get different classes, so the grammar can tell a number with more behind
    // it from the last one.
    if (tokenClass == kNumber && endedAtSlash) {
        tokenClass = kSlashNumber;
    }
    token.tokenClass = tokenClass;
    if (tokenClass == kNumber || tokenClass == kSlashNumber) {
        token.number = static_cast<std::int16_t>(std::atoi(word));
    }
    // A number before a slash keeps its text as well as its value, for getSlashNumberArg and
    // getNameWordAt. A final number has only the value.
    if (tokenClass != kNumber) {
        std::memcpy(token.text, text, sizeof token.text);
    }
}

// "A,dd,...," asks for the coordinates of the CAD dialect.
bool isCadCoordinateRequest(const char* line)
{
    // The length test comes first so that the fixed positions exist. "A,01," is the shortest
    // match, its closing comma serving also as the last character; "A,1," fails.
    const std::size_t length = std::strlen(line);
    return length >= 5 && line[0] == 'A' && line[1] == ',' && std::isdigit(static_cast<unsigned char>(line[2])) &&
           std::isdigit(static_cast<unsigned char>(line[3])) && line[4] == ',' && line[length - 1] == ',';
}

// Counts matching tokens from the end of the line, so k = 1 is the last one. Gives null when k is
// below 1 or there are fewer matches.
const TransferTokenT* fromTop(int k, bool (*matches)(std::int16_t))
{
    for (int i = tokenCount - 1; i >= 0 && k > 0; --i) {
        if (matches(tokens[i].tokenClass) && --k == 0) {
            return &tokens[i];
        }
    }
    return nullptr;
}

// A format-selection state for one command, reached through the shared reference.
class CommandFormatStateC {
public:
    // Publishes the address of a member, so the object must live as long as anything uses the
    // current format state.
    CommandFormatStateC()
    {
        initFormatState(state_, false);
        setCurrentFormatState(&state_);
    }
    // Clears the shared reference and does not restore an earlier one, so two of these must not be
    // nested.
    ~CommandFormatStateC() { setCurrentFormatState(nullptr); }
    FormatStateC& get() { return state_; }

private:
    FormatStateC state_;
};

// Each caller holds a CommandFormatStateC while this runs. The reply line is name, index, kind and
// direction, separated by commas.
void sendFormatInfo(int index, int kind)
{
    char name[FormatInfoT::kNameBytes] = {};
    getFormatName(index, name, sizeof name);
    std::snprintf(getTransferLine(), kTransferLineBytes, "%s,%d,%d,%d", name, index, kind, getFormatDirection(index));
    sendTransferLine();
}

// Returns null so that a command can refuse and end in one statement.
ApplicationC* refuse()
{
    sendTransferReply(transfer_reply::kRefused);
    return nullptr;
}

// Keywords are seen from the peer's side: RCV/CODE is action 259 and creates the program that
// sends. Format programs take their number from the token stack here, so they must be created
// before another line is parsed.
ApplicationC* programOf(int action)
{
    switch (action) {
    case 259:
    case 264: return new CodeSndC();
    case 260:
    case 266: return new CodeRcvC();
    case 262: return new CodeConfListC();
    case 268:
    case 273: return new FormRcvC(getNumberArg(1));
    case 302: return new FormSndC(getNumberArg(1));
    case 269: return new FormConfListC();
    case 274:
    case 275:
    case 294: return new JobRcvCrdC();
    case 276: return new JobSndCrdC(true);
    case 278: return new JobSndCrdC(false);
    case 277: return new JobSndMeaC(true);
    case 279: return new JobSndMeaC(false);
    case 283: return new JobConfListC();
    case 295: return new AlnRcvCrdC();
    case 296: return new AlnSndC();
    case 297: return new AlnListC();
    case 300: return new LangConfListC();
    default: return nullptr;
    }
}

// A transfer program of the action; the timer counts from its creation unless
// the program is a listing.
ApplicationC* startProgram(int action, bool restartTimer)
{
    if (restartTimer) {
        restartTransferTimer();
    }
    ApplicationC* program = programOf(action);
    if (program == nullptr) {
        return refuse();
    }
    return program;
}

ApplicationC* codeListProgram(int action, bool numbered)
{
    // The commands without a number, 259 and 260, work on the fixed list number, which goes
    // through the same check.
    const int number = numbered ? getNumberArg(1) : CodeListTransferC::kCodeListNumber;
    if (!CodeListTransferC::isValidCodeListNumber(number)) {
        return refuse();
    }
    setTransferDirectionFlag(numbered);
    return startProgram(action, true);
}

ApplicationC* formatTransferProgram(int action, bool instrumentSends)
{
    // Covers the checks and the creation of the program. The shared reference is already cleared
    // when the caller gets the program.
    CommandFormatStateC state;
    const int index = getNumberArg(1);
    if (!isUserFormatSlot(index) || getFormatKind(index) == 1) {
        return refuse();
    }
    setTransferDirectionFlag(instrumentSends);
    return startProgram(action, true);
}

// The PC's coordinates or the instrument's data of the first job of the list.
ApplicationC* allJobsProgram(int action)
{
    {
        // The program is made after the guard has put status 188 back, so that it notes the value before the command.
        TransferJobListGuardC guard;
        // Job 1 serves for all actions here except 294, which looks for the first job from the
        // current transfer job number and selects the CAD format. Action 274 drops the chosen
        // format index first.
        int number = 1;
        if (action == 294) {
            number = getCurrentTransferJobNumber();
            TransferJobEntryT entry;
            if (!findFirstTransferJob(entry, number)) {
                return refuse();
            }
            CommandFormatStateC state;
            selectApaCadFormat();
        } else if (action == 274) {
            resetCurrentFormatIndex();
        }
        if (!selectTransferJob(number)) {
            return refuse();
        }
    }
    setTransferDirectionFlag(false);
    return startProgram(action, true);
}

ApplicationC* numberedJobProgram(int action)
{
    {
        // The block ends before startProgram, so the guard is gone when the program is created, as
        // in allJobsProgram.
        TransferJobListGuardC guard;
        if (!selectTransferJob(getNumberArg(1))) {
            return refuse();
        }
    }
    setTransferDirectionFlag(true);
    return startProgram(action, true);
}

// Null means that no program has to run, either because the command was finished here or because
// it was refused.
ApplicationC* carryOut(int action)
{
    switch (action) {
    case 256: sendTransferReply(transfer_reply::kReady); return nullptr;
    case 257: {
        bool noReply = false;
        handleSerialCommandLine(nullptr, noReply, 0);
        // Both statuses are set before the reply, so that the peer hears "ready" only once remote
        // mode is on. handleTransferRemoteEvent sets the mode back to 0.
        teskSetStatus(status::remoteMode, 1);
        teskSetStatus(status::interfaceOwned, 1);
        sendTransferReply(transfer_reply::kReady);
        return nullptr;
    }
    case 258:
        setTransferDirectionFlag(false);
        eraseCodeListCommand();
        return nullptr;
    case 259:
    case 260: return codeListProgram(action, false);
    case 261: codeListInfoCommand(); return nullptr;
    case 262: return startProgram(action, false);
    case 263:
        setTransferDirectionFlag(true);
        eraseCodeListCommand();
        return nullptr;
    case 264:
    case 266: return codeListProgram(action, true);
    case 265: setCodeListNameCommand(); return nullptr;
    // Answers with the name alone, unlike the format commands below, which send the full
    // information line.
    case 267: {
        CommandFormatStateC state;
        char name[FormatInfoT::kNameBytes] = {};
        getFormatName(getNumberArg(1), name, sizeof name);
        std::snprintf(getTransferLine(), kTransferLineBytes, "%s", name);
        sendTransferLine();
        return nullptr;
    }
    case 268:
    case 273: return formatTransferProgram(action, false);
    case 302: return formatTransferProgram(action, true);
    case 269: return startProgram(action, false);
    case 270: {
        CommandFormatStateC state;
        const int index = getNumberArg(1);
        bool deleted = false;
        {
            // The inner block ends the busy indicator's life before the answer is sent.
            BusyStateAdgC busy(kBusyIndicatorId);
            busy.start();
            deleted = deleteFormatFile(state.get(), index);
        }
        if (!deleted) {
            return refuse();
        }
        sendFormatInfo(index, getFormatKind(index));
        return nullptr;
    }
    case 271: {
        CommandFormatStateC state;
        const int index = getNumberArg(1);
        if (!setCurrentFormatIndex(index)) {
            return refuse();
        }
        sendFormatInfo(index, getFormatKind(index));
        return nullptr;
    }
    case 272: {
        CommandFormatStateC state;
        // Arguments count from the end: in a line ending in /3/1 the slot is 3 and the kind is 1.
        const int slot = getNumberArg(2);
        const int kind = getNumberArg(1);
        if (!setLoadedFormatKind(kind, slot)) {
            return refuse();
        }
        sendFormatInfo(slot, kind);
        return nullptr;
    }
    case 274:
    case 276:
    case 277:
    case 294: return allJobsProgram(action);
    case 275:
    case 278:
    case 279: return numberedJobProgram(action);
    case 280:
        setTransferDirectionFlag(false);
        eraseCoordinatesCommand();
        return nullptr;
    case 281:
        setTransferDirectionFlag(false);
        eraseObservationsCommand();
        return nullptr;
    case 284:
        setTransferDirectionFlag(true);
        eraseCoordinatesCommand();
        return nullptr;
    case 286:
        setTransferDirectionFlag(true);
        eraseObservationsCommand();
        return nullptr;
    case 285:
        setTransferDirectionFlag(true);
        eraseJobCommand();
        return nullptr;
    case 282: currentJobInfoCommand(); return nullptr;
    case 283: return startProgram(action, false);
    case 287: selectJobCommand(); return nullptr;
    case 288:
    case 289:
    case 290:
    case 291: setJobCommand(); return nullptr;
    case 292: eraseAllJobsCommand(); return nullptr;
    case 293: {
        // The folder path itself is asked to go, which no deletion of a file
        // does: the answer is "@W127" and the formats stay.
        std::wstring path = teskGetFormatsFilePath();
        path += L"\\";
        short deleted = 0;
        {
            BusyStateAdgC busy(kBusyIndicatorId);
            busy.start();
            deleted = teskDeleteFile(path.c_str(), true);
        }
        sendTransferReply(deleted == 0 ? transfer_reply::kReady : transfer_reply::kRefused);
        return nullptr;
    }
    case 295:
    case 296: return startProgram(action, true);
    case 297:
    case 300: return startProgram(action, false);
    case 298: eraseRoadCommand(); return nullptr;
    case 299: currentLanguageCommand(); return nullptr;
    case 301: setLanguageCommand(); return nullptr;
    default: return refuse();
    }
}

} // namespace

namespace {
// Runs the line through the state table, its tokens read into the stack given.
int parseInto(const char* line, TransferTokenT* stack, int& count)
{
    count = 0;
    if (line == nullptr) {
        return -1;
    }
    // Tested before the grammar, which knows only words between slashes. No token is read, so the
    // number getters find nothing for this action.
    if (isCadCoordinateRequest(line)) {
        return 294;
    }
    const StateTableT& table = stateTable();
    const char* cursor = line;
    int state = 0;
    for (;;) {
        if (count >= kMaxTransferTokens - 1) {
            return -1; // a tenth token
        }
        TransferTokenT& token = stack[count++];
        readTransferToken(token, cursor, state);
        // CODE/CONF/LIST goes from state 0 to 3, then to 4, and is accepted there as action 262.
        // Acceptance ends the loop at once, so text behind that word is not looked at.
        const std::uint16_t entry = table[state][token.tokenClass];
        if (entry == kNoTransition) {
            return -1;
        }
        if ((entry & 0xFF00) == kAccepts) {
            return kFirstTransferAction + (entry & 0xFF);
        }
        state = entry & 0xFF;
    }
}
} // namespace

// Overwrites the stored tokens even when the line is refused.
int parseTransferCommand(const char* line) { return parseInto(line, tokens, tokenCount); }

// Uses a stack of its own, so a line can be tested without disturbing the arguments of the command
// being carried out.
bool isTransferCommandLine(const char* line)
{
    TransferTokenT stack[kMaxTransferTokens];
    int count = 0;
    return parseInto(line, stack, count) >= kFirstTransferAction;
}

// Counts both number classes together. Gives -1 when there is no such number, which callers must
// allow for.
int getNumberArg(int k)
{
    const TransferTokenT* token = fromTop(k, [](std::int16_t c) { return c == kNumber || c == kSlashNumber; });
    return token != nullptr ? token->number : -1;
}

// The pointer leads into the token storage, so the text must be copied if it is needed beyond the
// next parse.
const char* getNameArg(int k)
{
    const TransferTokenT* token = fromTop(k, [](std::int16_t c) { return c == kName; });
    return token != nullptr ? token->text : nullptr;
}

const char* getInvalidArg(int k)
{
    const TransferTokenT* token = fromTop(k, [](std::int16_t c) { return c == kInvalid; });
    return token != nullptr ? token->text : nullptr;
}

const char* getSlashNumberArg(int k)
{
    const TransferTokenT* token = fromTop(k, [](std::int16_t c) { return c == kSlashNumber; });
    return token != nullptr ? token->text : nullptr;
}

const TransferTokenT* getTransferToken(int index) { return index >= 0 && index < tokenCount ? &tokens[index] : nullptr; }

int getTransferTokenCount() { return tokenCount; }

// Counts from the front, unlike the getters above. Gives null for keywords, empty words and final
// numbers; words classed as invalid are handed out as well.
const char* getNameWordAt(int index)
{
    const TransferTokenT* token = getTransferToken(index);
    if (token == nullptr ||
        (token->tokenClass != kName && token->tokenClass != kInvalid && token->tokenClass != kSlashNumber)) {
        return nullptr;
    }
    return token->text;
}

int getLastTransferAction() { return lastAction; }
bool getTransferDirectionFlag() { return directionFlag; }
void setTransferDirectionFlag(bool numbered) { directionFlag = numbered; }

// Keeps path parts and control characters out of a name: A.B passes, A..B and A/B do not. An empty
// name passes.
bool isPlainTransferName(const char* name)
{
    if (name == nullptr) {
        return false;
    }
    for (const char* at = name; *at != '\0'; ++at) {
        // Unsigned, so that bytes above 0x7F do not turn negative and fail the test for control
        // characters.
        const auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':' || (c == '.' && at[1] == '.')) {
            return false;
        }
    }
    return true;
}

ApplicationC* executeTransferCommand(const char* line, Orv12C* root)
{
    if (line == nullptr) {
        return nullptr;
    }
    // Counted before the line is looked at, so an empty line counts as a use too.
    if (readStatus(status::connectionState, 0) == 1) {
        countApplicationUse(kTransferOnFirstInterface);
    } else if (readStatus(status::secondConnectionState, 0) == 1) {
        countApplicationUse(kTransferOnSecondInterface);
    } else {
        countApplicationUse(kTransferElsewhere);
    }
    if (line[0] == '\0') {
        return nullptr;
    }
    // References left by an earlier command are dropped before anything can use them.
    setCurrentFormatState(nullptr);
    setCodeListTransfer(nullptr);
    // A lone "?" is the peer's late request for a next line: no answer.
    if (std::strcmp(line, "?") == 0) {
        return nullptr;
    }
    resetTransferProtocol();
    if (line[0] == kEndOfTransfer && line[1] == '\0') {
        sendTransferReply(transfer_reply::kReady);
        return nullptr;
    }
    const int action = parseTransferCommand(line);
    // Stored before the range check, so a refused line does not leave the previous action
    // standing.
    lastAction = action;
    if (action < kFirstTransferAction || action > kLastTransferAction) {
        return refuse();
    }
    if (root != nullptr) {
        // Done only for a line that parsed; a refused one leaves the running applications as they
        // are.
        root->returnToBottomForTransfer();
    }
    // Read anew for each command, before a program is created.
    setTransferTimeoutSeconds(readStatus(status::transferTimeout, 0));
    return carryOut(action);
}

// Code 12 changes nothing. Code 11 ends the transfer with a reply, and any other code ends remote
// mode without one.
ApplicationC* handleTransferRemoteEvent(std::uint32_t code, Orv12C* root)
{
    if (code == kTransferGoesOn) {
        return nullptr;
    }
    if (code == kTransferDone) {
        if (root != nullptr) {
            root->returnToBottom();
        }
        // The uploaded tolerances are stored before remote mode ends, and the outcome decides
        // between the ready and the refused reply.
        const bool stored = storeUploadedTolerances();
        teskSetStatus(status::remoteMode, 0);
        sendTransferReply(stored ? transfer_reply::kReady : transfer_reply::kRefused);
        return nullptr;
    }
    teskSetStatus(status::remoteMode, 0);
    return nullptr;
}
