#pragma once
// Where the user interface gets its next event: the internal queue, a replayed
// key sequence, then the services library's event sources. Also the key reader
// with its shift toggle and the recorder of key sequences. Host thread only.
#include <cstddef>
#include <cstdint>

class EventC;

// A new event, or null when nothing usable arrived (callers call again).
// While a shutdown is pending it is the shutdown message, before anything queued.
EventC* getNextEvent();

// A shutdown (system message 6) that arrived and that the main loop has not acted
// on yet. Every modal loop ends while one is pending, so that the message reaches
// the main loop from wherever it came in; the root clears it when it shuts down.
void markShutdownPending();
void clearShutdownPending();
bool isShutdownPending();

// Four events posted by field adapters, editors and message boxes, oldest first.
class EventQueueC {
public:
    static constexpr int kCapacity = 4;

    static EventQueueC& getInstance();

    // Takes the event; a null event or one posted to a full queue is deleted and false returned.
    bool post(EventC* event);
    // The oldest event (the caller deletes it), or null.
    EventC* take();
    EventC* peek() const;
    bool isEmpty() const { return count_ == 0; }
    bool isFull() const { return count_ == kCapacity; }
    int count() const { return count_; }
    bool isConsistent() const;
    // Deletes every queued event.
    void clear();

private:
    EventC* slots_[kCapacity] = {};
    std::int16_t head_ = -1;
    std::int16_t tail_ = -1;
    std::uint16_t count_ = 0;
};

// The current dialog id, written only by the host; system message 9 carries it.
std::int16_t getCurrentDialogId();
void setCurrentDialogId(std::int16_t id);

// Key sequence mode (low four bits of status 226). Each setter answers whether the status was written.
bool enableKeySequence();
bool disableKeySequence();
bool isKeySequenceEnabled();

// Recording and replay of up to 16 raw keys, stored in system text 404.
constexpr int kMaxSequenceKeys = 16;
void startKeySequenceRecording();
void stopKeySequenceRecording();
bool isKeySequenceRecording();
bool appendKeySequenceKey(std::uint16_t rawCode);
void removeLastKeySequenceKey();
std::uint16_t nextKeySequenceKey();
bool hasNextKeySequenceKey();
int keySequenceCount();
std::uint16_t keySequenceKeyAt(int index);
void clearKeySequence();
// The keys of a stored sequence (the text of system text 404, size bytes at
// most): its bytes up to the first zero or the first that the key map does
// not know, at most sixteen, the byte 127 standing for raw code 259. The count.
int readKeySequenceText(const char* text, std::size_t size, std::uint16_t* keys);
bool saveKeySequence();
bool loadKeySequence();
void startKeySequencePlayback();
void stopKeySequencePlayback();
bool isKeySequencePlaying();

// Reads one raw key (waiting up to the timeout) through the shift toggle, the
// recorder and the key map; the services library's result.
short teskGetKey(long timeoutMs, std::uint32_t& uiKey, std::uint16_t& character);

// Resets the queue, the key sequence, the shift state and a pending shutdown, as at load.
void resetEventSource();
