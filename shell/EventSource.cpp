#include "shell/EventSource.h"

#include <cstring>
#include <new>

#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/RemoteSettings.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskWrappers.h"

namespace {

constexpr short kOk = 0;
constexpr long kWaitMs = 10000;
constexpr std::uint16_t kRawShift = 35;
// A raw code beyond 8 bits that the stored text keeps as character 127.
constexpr std::uint16_t kRawWideCode = 259;
constexpr char kWideCodeCharacter = 127;
constexpr std::uint32_t kServiceMessage = 9;
constexpr std::uint32_t kShutdownMessage = 6;
constexpr unsigned short kSerialLineBytes = 1024;

struct KeySequence {
    std::uint8_t playing = 0;
    std::uint8_t recording = 0;
    std::uint16_t position = 0;
    std::uint16_t count = 0;
    std::uint16_t keys[kMaxSequenceKeys + 1] = {};
    char text[kMaxSequenceKeys + 2] = {};
};

KeySequence sequence;
std::uint8_t shiftActive = 0;
std::uint32_t shiftPresses = 0;
std::int16_t currentDialogId = 0;
bool shutdownPending = false;

} // namespace

EventQueueC& EventQueueC::getInstance()
{
    static EventQueueC queue;
    return queue;
}

bool EventQueueC::post(EventC* event)
{
    if (event == nullptr || isFull()) {
        delete event;
        return false;
    }
    tail_ = static_cast<std::int16_t>((tail_ + 1) % kCapacity);
    if (head_ < 0) {
        head_ = tail_;
    }
    slots_[tail_] = event;
    ++count_;
    return true;
}

EventC* EventQueueC::take()
{
    if (isEmpty()) {
        return nullptr;
    }
    EventC* event = slots_[head_];
    slots_[head_] = nullptr;
    --count_;
    if (count_ == 0) {
        head_ = -1;
        tail_ = -1;
    } else {
        head_ = static_cast<std::int16_t>((head_ + 1) % kCapacity);
    }
    return event;
}

EventC* EventQueueC::peek() const { return isEmpty() ? nullptr : slots_[head_]; }

bool EventQueueC::isConsistent() const
{
    if (head_ < -1 || head_ >= kCapacity || tail_ < -1 || tail_ >= kCapacity || count_ > kCapacity) {
        return false;
    }
    int occupied = 0;
    for (EventC* event : slots_) {
        if (event != nullptr) {
            if (!event->isValid()) {
                return false;
            }
            ++occupied;
        }
    }
    if (occupied != count_) {
        return false;
    }
    if (count_ == 0) {
        return head_ == -1 && tail_ == -1;
    }
    return count_ != 1 || head_ == tail_;
}

void EventQueueC::clear()
{
    while (EventC* event = take()) {
        delete event;
    }
}

void markShutdownPending() { shutdownPending = true; }
void clearShutdownPending() { shutdownPending = false; }
bool isShutdownPending() { return shutdownPending; }

std::int16_t getCurrentDialogId() { return currentDialogId; }
void setCurrentDialogId(std::int16_t id) { currentDialogId = id; }

bool enableKeySequence()
{
    short mode = 0;
    if (teskGetStatus(status::keySequenceMode, mode) != kOk) {
        return false;
    }
    return teskSetStatus(status::keySequenceMode, static_cast<short>(mode | 1)) == kOk;
}

bool disableKeySequence()
{
    short mode = 0;
    if (teskGetStatus(status::keySequenceMode, mode) != kOk) {
        return false;
    }
    return teskSetStatus(status::keySequenceMode, static_cast<short>(mode & 0xF0)) == kOk;
}

bool isKeySequenceEnabled()
{
    short mode = 0;
    return teskGetStatus(status::keySequenceMode, mode) == kOk && (mode & 0x0F) != 0;
}

void startKeySequenceRecording() { sequence.recording = 1; }
void stopKeySequenceRecording() { sequence.recording = 0; }
bool isKeySequenceRecording() { return sequence.recording != 0; }

bool appendKeySequenceKey(std::uint16_t rawCode)
{
    if (sequence.count >= kMaxSequenceKeys) {
        return false;
    }
    sequence.keys[sequence.count++] = rawCode;
    return true;
}

void removeLastKeySequenceKey()
{
    if (sequence.count > 0) {
        sequence.keys[--sequence.count] = 0;
        if (sequence.position > sequence.count) {
            sequence.position = sequence.count;
        }
    }
}

std::uint16_t nextKeySequenceKey()
{
    if (sequence.position >= sequence.count) {
        return 0;
    }
    return sequence.keys[sequence.position++];
}

bool hasNextKeySequenceKey()
{
    return sequence.position < sequence.count && sequence.keys[sequence.position] != 0;
}

int keySequenceCount() { return sequence.count; }

std::uint16_t keySequenceKeyAt(int index)
{
    return index >= 0 && index < sequence.count ? sequence.keys[index] : 0;
}

void clearKeySequence()
{
    sequence.count = 0;
    sequence.position = 0;
    std::memset(sequence.keys, 0, sizeof sequence.keys);
    saveKeySequence();
}

bool saveKeySequence()
{
    std::memset(sequence.text, 0, sizeof sequence.text);
    for (int i = 0; i < sequence.count && i < kMaxSequenceKeys; ++i) {
        const std::uint16_t code = sequence.keys[i];
        sequence.text[i] = code == kRawWideCode ? kWideCodeCharacter : static_cast<char>(code & 0xFF);
    }
    return teskSetSysAscii(systemText::keySequence, sequence.text) == kOk;
}

int readKeySequenceText(const char* text, std::size_t size, std::uint16_t* keys)
{
    int count = 0;
    for (std::size_t at = 0; text != nullptr && at < size && count < kMaxSequenceKeys && text[at] != 0; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::uint16_t raw = byte == static_cast<unsigned char>(kWideCodeCharacter) ? kRawWideCode : byte;
        std::uint32_t uiKey = ui_keys::kNoKey;
        std::uint16_t character = ui_keys::kNoCharacter;
        mapRawKey(raw, uiKey, character);
        // A key the map does not know ends the sequence there.
        if (uiKey == ui_keys::kNoKey) {
            break;
        }
        keys[count++] = raw;
    }
    return count;
}

bool loadKeySequence()
{
    sequence.playing = 1;
    sequence.count = 0;
    sequence.position = 0;
    std::memset(sequence.keys, 0, sizeof sequence.keys);
    short mode = 0;
    if (teskGetStatus(status::keySequenceMode, mode) == kOk) {
        teskSetStatus(status::keySequenceMode, static_cast<short>(mode & 0x0F));
    }
    sequence.recording = 0;
    if (!isKeySequenceEnabled()) {
        return true;
    }
    // System texts are read into a buffer of their full size, whatever the sequence holds.
    char text[64] = {};
    if (teskGetSysAscii(systemText::keySequence, text) != kOk) {
        return false;
    }
    sequence.count = static_cast<std::uint16_t>(readKeySequenceText(text, sizeof text - 1, sequence.keys));
    return true;
}

void startKeySequencePlayback() { sequence.playing = 1; }
void stopKeySequencePlayback() { sequence.playing = 0; }
bool isKeySequencePlaying() { return sequence.playing != 0; }

short teskGetKey(long timeoutMs, std::uint32_t& uiKey, std::uint16_t& character)
{
    uiKey = ui_keys::kNoKey;
    unsigned short raw = 0;
    const short result = TeskServicesC::get().GetKey(timeoutMs, raw);
    if (result != kOk) {
        return result;
    }
    if (raw == kRawShift) {
        shiftActive = shiftPresses == 0 ? 1 : 0;
        shiftPresses = shiftPresses == 0 ? 1 : 0;
    }
    if (shiftActive != 0) {
        switch (raw) {
        case 1: raw = 11; break;
        case 19: raw = 18; break;
        case 26: raw = 2; break;
        case 28: raw = 20; break;
        case 4: case 22: case 24: raw = 0; break;
        default: break;
        }
    }
    if (sequence.recording != 0) {
        if (raw != 13 && raw != 23 && appendKeySequenceKey(raw)) {
            mapRawKey(raw, uiKey, character);
            return result;
        }
        saveKeySequence();
        sequence.recording = 0;
        uiKey = ui_keys::kEndOfDefinition;
        character = ui_keys::kNoCharacter;
        return kOk;
    }
    mapRawKey(raw, uiKey, character);
    return result;
}

namespace {

EventC* keyEvent()
{
    std::uint32_t uiKey = ui_keys::kNoKey;
    std::uint16_t character = ui_keys::kNoCharacter;
    if (teskGetKey(0, uiKey, character) != kOk || uiKey == ui_keys::kNoKey) {
        return nullptr;
    }
    const short measuring = readStatus(status::measurementState, 0);
    if (uiKey == ui_keys::kEsc && measuring != 0 && measuring != 3 && measuring != 4) {
        teskBeepNormal();
        teskMeasDist(0, true);
        return nullptr;
    }
    teskBeepNormal();
    if (uiKey == ui_keys::kShift) {
        return nullptr;
    }
    return new (std::nothrow) KeyEvtC(uiKey, character);
}

EventC* serialLineEvent()
{
    char line[kSerialLineBytes] = {};
    if (teskReceiveRS232Message(line, kSerialLineBytes) != kOk) {
        teskSendRS232Message("@E174");
        return nullptr;
    }
    line[kSerialLineBytes - 1] = 0;
    if (readStatus(status::remoteMode, 0) == 0) {
        return new (std::nothrow) SerialIOEvtC(line);
    }
    bool noReply = false;
    const short result = handleSerialCommandLine(line, noReply, 1);
    if (!noReply) {
        teskSendRS232Message(result == kRemoteRefused ? "@W127" : "?");
    }
    // A data line that could not be read is refused and reported to the program that serves the data.
    const bool invalidLine = result == kRemoteRefused && !noReply && getRemoteStatus() == kRemoteInvalidLine;
    return result == kRemoteEventFollows || invalidLine ? new (std::nothrow) RemoteEvtC(getRemoteStatus()) : nullptr;
}

EventC* systemMessageEvent()
{
    std::uint32_t code = 0;
    const short result = teskGetHarlMsg(code);
    const bool handled = result == kOk && code >= 1 && code <= 28 && code != 24;
    if (!handled) {
        return new (std::nothrow) ErrorEvtC(static_cast<std::uint16_t>(code & 0xFF));
    }
    if (code == kShutdownMessage) {
        markShutdownPending();
    }
    if (code == kServiceMessage) {
        const std::int16_t dialogId = getCurrentDialogId();
        return new (std::nothrow) HarlEvtC(code, dialogId > 0 ? static_cast<std::uint32_t>(dialogId) : 1);
    }
    return new (std::nothrow) HarlEvtC(code, 0);
}

// The pool message as an event; in remote mode the remote settings decide. Sets found when there was one.
EventC* poolMessageEvent(bool& found)
{
    SPL_POOL_SELECT pool = SPL_STATUS_POOL;
    unsigned short entryId = 0;
    found = teskGetPoolMessage(pool, entryId) == kOk;
    if (!found) {
        return nullptr;
    }
    if (readStatus(status::remoteMode, 0) == 0) {
        return new (std::nothrow) PoolDataEvtC(pool, entryId);
    }
    const bool first = !(pool == SPL_STATUS_POOL && entryId == status::remoteMode);
    if (handleRemotePoolMessage(pool, entryId, first) != 0) {
        return nullptr;
    }
    return new (std::nothrow) RemoteEvtC(getRemoteStatus());
}

} // namespace

EventC* getNextEvent()
{
    if (shutdownPending) {
        return new (std::nothrow) HarlEvtC(kShutdownMessage, 0);
    }
    EventQueueC& queue = EventQueueC::getInstance();
    if (EventC* queued = queue.take()) {
        if (queued->getType() == EventC::Key || queued->getType() == EventC::SerialIO) {
            return queued;
        }
        delete queued;
    }
    if (sequence.playing == 1) {
        if (isKeySequenceEnabled() && hasNextKeySequenceKey()) {
            std::uint32_t uiKey = ui_keys::kNoKey;
            std::uint16_t character = ui_keys::kNoCharacter;
            mapRawKey(nextKeySequenceKey(), uiKey, character);
            return new (std::nothrow) KeyEvtC(uiKey, character);
        }
        sequence.playing = 0;
    }
    bool key = false;
    bool serialLine = false;
    bool serialCommand = false;
    bool poolChange = false;
    bool systemMessage = false;
    bool measurement = false;
    bool timer = false;
    const short waited =
        teskWaitOnEvent(kWaitMs, key, serialLine, serialCommand, poolChange, systemMessage, measurement, timer);
    if (waited != kOk) {
        SPL_POOL_SELECT pool = SPL_STATUS_POOL;
        unsigned short entryId = 0;
        if (teskGetPoolMessage(pool, entryId) == kOk) {
            return new (std::nothrow) PoolDataEvtC(pool, entryId);
        }
        return nullptr;
    }
    if (key) {
        return keyEvent();
    }
    if (serialLine) {
        return serialLineEvent();
    }
    if (serialCommand) {
        return new (std::nothrow) Rs232CmdEvtC();
    }
    if (systemMessage) {
        return systemMessageEvent();
    }
    bool found = false;
    EventC* poolEvent = poolMessageEvent(found);
    if (found) {
        return poolEvent;
    }
    if (timer) {
        char timerId = 0;
        if (teskGetEventTimer(timerId) != kOk) {
            return nullptr;
        }
        return new (std::nothrow) TimerEvtC(static_cast<std::uint8_t>(timerId));
    }
    if (measurement) {
        return new (std::nothrow) MeasurementEvtC();
    }
    return nullptr;
}

void resetEventSource()
{
    EventQueueC::getInstance().clear();
    sequence = KeySequence{};
    shiftActive = 0;
    shiftPresses = 0;
    currentDialogId = 0;
    shutdownPending = false;
}
