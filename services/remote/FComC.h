#pragma once
// Stand-in for the remote-control channels until the remote-control server is built.
// A channel owns its serial device and a reader thread that posts every
// received line to the event manager; the command server itself is not here.
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Serial.h"
#include "platform/Sync.h"

class FComC {
public:
    // Longest line the reader holds; a longer one is dropped and reported (message 9).
    static constexpr std::size_t kReceiveBytes = 512;

    // The channel on the serial device "COM4:".
    static FComC* getInstance();
    static void destroyInstance();

    virtual ~FComC();
    // Opens the device; false when it cannot be opened.
    virtual bool init();
    // Starts the reader thread unless it runs; false when it cannot be created.
    virtual bool start();
    // Ends the reader (waiting up to 2000 ms) and closes the device.
    virtual bool stop();
    virtual short send(const char* text);
    // Replaces the pending reply with "%F1P,0,0:<code>[,<text>]" and CR LF; sends nothing.
    void answer(const char* text, int code);
    std::string pendingReply() const;
    // Splits received bytes into lines (CR or LF ends one) and posts each;
    // called by the reader thread only.
    void feed(const char* bytes, std::size_t count);

protected:
    explicit FComC(const wchar_t* deviceName);

private:
    void readerLoop();

    std::wstring m_deviceName;
    mutable std::mutex m_lock; // the device, the reply
    std::unique_ptr<platform::SerialDevice> m_device;
    std::string m_reply;
    std::string m_line;       // reader thread only
    bool m_overflowed = false; // reader thread only
    std::unique_ptr<platform::Thread> m_reader;
    std::atomic<bool> m_stopReader{false};
};

// The channel on the USB serial device "STM1:".
class FComUSBC : public FComC {
public:
    static FComUSBC* getInstance();
    static void destroyInstance();

private:
    FComUSBC();
};
