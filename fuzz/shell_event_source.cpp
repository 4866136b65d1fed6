// The event source on input from outside the user interface: serial lines,
// system-message codes, raw key codes and the stored key sequence (system text
// 404), all taken from the fuzzer's bytes through a scripted services object.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskServicesC.h"
#include "shell/TeskWrappers.h"

namespace {

// Plays one fuzz input to the event source as keys, system messages, serial lines and a stored key
// sequence. The entry point installs this object, takes three setup bytes for the modes, sorts the
// remaining records into the queues and then asks for a fixed number of events. WaitOnEvent
// reports which queues hold something, and the key, message and serial getters take entries off
// the front, so an entry is delivered at most once. The object lives on the entry point's stack,
// so it is uninstalled before that function returns.
class ScriptedServices : public TeskServicesC {
public:
    std::deque<unsigned short> keys;
    std::deque<EVENT_TYPE> messages;
    std::deque<std::string> lines;
    std::string sequenceText;
    short keyMode = 0;
    short remoteMode = 0;
    short measuring = 0;

    short WaitOnEvent(long, bool, short& k, short& s, short& c, short& p, short& m, short& a, short& t) override
    {
        bool any = false;
        // A word that comes in as 20 asks about its queue and becomes 0 when something is pending.
        // Words with another value were not asked about, so they stay untouched and do not count
        // towards the result.
        auto report = [&any](short& word, bool pending) {
            if (word == 20) {
                word = pending ? 0 : 20;
                any = any || pending;
            }
        };
        report(k, !keys.empty());
        report(s, !lines.empty());
        report(c, false);
        report(p, false);
        report(m, !messages.empty());
        report(a, false);
        report(t, false);
        return any ? 0 : 20;
    }
    short GetKey(long, unsigned short& key) override
    {
        if (keys.empty()) {
            return 6;
        }
        key = keys.front();
        keys.pop_front();
        return 0;
    }
    short GetHarlMsg(EVENT_TYPE& code) override
    {
        if (messages.empty()) {
            return 20;
        }
        code = messages.front();
        messages.pop_front();
        return 0;
    }
    short getPoolMessage(SPL_POOL_SELECT&, unsigned short&) override { return 20; }
    short receiveRS232Message(char* buffer, unsigned short size) override
    {
        if (lines.empty()) {
            return 20;
        }
        const std::string line = lines.front();
        // The line is taken off before the size check, so one that does not fit is dropped instead
        // of blocking those behind it. An 80-byte buffer takes up to 79 characters plus the
        // terminator.
        lines.pop_front();
        if (line.size() + 1 > size) {
            return 2;
        }
        std::memcpy(buffer, line.c_str(), line.size() + 1);
        return 0;
    }
    short sendRS232Message(const char*) override { return 0; }
    short getStatus(unsigned short id, short& value) override
    {
        value = id == 226 ? keyMode : id == 250 ? remoteMode : id == 167 ? measuring : 0;
        return 0;
    }
    short setStatus(unsigned short id, short value) override
    {
        if (id == 226) {
            keyMode = value;
        }
        return 0;
    }
    short getSysAscii(unsigned short, char* text) override
    {
        // System texts hold at most 17 characters.
        std::strncpy(text, sequenceText.c_str(), 17);
        text[17] = 0;
        return 0;
    }
    short setSysAscii(unsigned short, const char* text) override
    {
        sequenceText = text;
        return 0;
    }
    short measDist(KLV_MEASURE_PRG, bool) override { return 0; }
    short BeepNormal() override { return 0; }
    bool HasProperty(CSV::SensorTypePropertyT) override { return true; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) {
        return 0;
    }
    ScriptedServices services;
    TeskServicesC::install(&services);
    resetEventSource();
    services.keyMode = data[0];
    services.remoteMode = data[1] & 1;
    services.measuring = data[1] >> 4;
    if (data[2] & 1) {
        startKeySequenceRecording();
    }
    // The rest: records of a tag byte and a length byte, then the bytes.
    std::size_t at = 3;
    while (at + 2 <= size) {
        const std::uint8_t tag = data[at];
        const std::size_t length = data[at + 1];
        at += 2;
        // A length that runs past the input is cut to what is left: a length byte of 200 with 5
        // bytes remaining yields 5.
        const std::size_t taken = length < size - at ? length : size - at;
        const std::string bytes(reinterpret_cast<const char*>(data + at), taken);
        at += taken;
        switch (tag % 4) {
        case 0: services.lines.push_back(bytes); break;
        case 1: services.sequenceText = bytes; break;
        case 2:
            for (char byte : bytes) {
                // Going through unsigned char keeps 0xF0 as 240; a signed char would be extended
                // to 0xFFF0.
                services.keys.push_back(static_cast<unsigned char>(byte));
            }
            break;
        default:
            for (char byte : bytes) {
                services.messages.push_back(static_cast<unsigned char>(byte));
            }
            break;
        }
    }
    // Comes after the records, because only then does sequenceText hold the text from the input.
    loadKeySequence();
    // The fixed count ends the run whatever the queues hold; the caller owns each event returned.
    for (int i = 0; i < 64; ++i) {
        delete getNextEvent();
    }
    resetEventSource();
    TeskServicesC::install(nullptr);
    return 0;
}
