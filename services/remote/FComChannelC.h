#pragma once
// A remote-control channel: a port, a reader thread that collects received
// bytes, offers them to the channel's request handlers and hands each
// complete line that no handler took to the request dispatcher, and the
// output through which replies leave. A line ends at CR LF, zero bytes
// between the two allowed; a line longer than the buffer is read to its end
// and refused whole. The serial channel (FComC) and the USB channel (FComUSBC)
// derive from it.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Sync.h"
#include "services/remote/DevicePortC.h"
#include "services/remote/RequestDispatcherC.h"

class RequestHandlerC;

class FComChannelC {
public:
    static constexpr std::uint32_t kReceiveCapacity = 3073; // one more byte stays zero
    static constexpr std::uint32_t kStopWaitMs = 2000;
    static constexpr EVENT_TYPE kOverflowMessage = 9;
    static constexpr const char* kReplyPrefix = "%F1P,0,0:";

    virtual ~FComChannelC();
    FComChannelC(const FComChannelC&) = delete;
    FComChannelC& operator=(const FComChannelC&) = delete;

    virtual bool init();
    virtual bool start();
    // Ends the reader thread (it is asked, never killed) and closes the port.
    virtual bool stop();
    // Writes the text with CR LF appended unless it is longer than two
    // characters and already ends with CR LF: 0 written, 3 the write failed.
    virtual short sendLine(const char* text);
    // Writes the pending reply and clears it whatever the outcome: 0 or 3.
    virtual short sendReply();
    // Makes "%F1P,0,0:<code>[,<text>]" the pending reply, ended by one CR LF.
    virtual void setReply(const char* text, int code);
    virtual bool readPort(void* buffer, std::uint32_t length, std::uint32_t& count);
    // Every write to the port takes the channel's write lock, so that replies
    // of the reader thread and output of the application never interleave.
    virtual bool writePort(const void* buffer, std::uint32_t length, std::uint32_t& count);
    virtual bool purgePort();
    virtual bool isPortReady();
    virtual void registerHandlers();
    virtual RequestHandlerC* findHandler(const char* buffer, std::uint32_t length);

    std::string getReply() const;
    // Drops the pending reply without writing it.
    void clearReply();
    RequestDispatcherC& dispatcher() { return m_dispatcher; }
    bool readerRunning() const;
    // The measurement channel through which this channel's raw meter commands
    // pass, a channel of its own so that no other peer takes their answers.
    std::uint32_t passThroughChannel() const { return m_passThroughChannel; }

protected:
    // A channel passing its meter commands through the serial channel's measurement channel.
    FComChannelC();
    explicit FComChannelC(std::uint32_t passThroughChannel);
    // The instance getters and deleters of the two channels: created on first
    // use; stopped while still registered, so that a reader on its way out never
    // builds a second one.
    template <typename Channel>
    static Channel* instanceOf(std::mutex& lock, FComChannelC*& instance)
    {
        std::lock_guard<std::mutex> guard(lock);
        if (instance == nullptr) {
            instance = new Channel();
        }
        return static_cast<Channel*>(instance);
    }
    static bool instanceExists(std::mutex& lock, FComChannelC* const& instance);
    static void destroy(std::mutex& lock, FComChannelC*& instance);
    void setPort(std::unique_ptr<DevicePortC> port);
    DevicePortC* port() const { return m_port.get(); }
    void addHandler(std::unique_ptr<RequestHandlerC> handler);
    std::size_t handlerCount() const { return m_handlers.size(); }

    // The reader thread's body; derived channels give the read step.
    void readerLoop();
    // One read into the free part of the buffer: false ends the pass with the
    // buffer discarded (the USB channel's rule), true goes on with count bytes.
    virtual bool receive(std::uint32_t& count) = 0;
    // Called before the reader thread is asked to stop; wakes what it waits on.
    virtual void wakeReader();
    virtual const char* overflowText() const = 0;

    std::atomic<bool> m_stop{false};
    char* freeSpace() { return m_buffer.get() + m_used; }
    std::uint32_t freeLength() const { return kReceiveCapacity - m_used; }

private:
    void clearBuffer();
    void handleReceived(std::uint32_t count);
    // The length of the first line in the buffer with its line end (CR LF, zero bytes between the two
    // allowed), 0 when no line is complete; textLength the length before the CR.
    std::uint32_t completeLineLength(std::uint32_t& textLength) const;
    // The last byte of the buffer that is not zero; zero when there is none.
    char lastTextByte() const;
    // Drops the first length bytes; the rest moves to the front.
    void takeFromBuffer(std::uint32_t length);

    std::unique_ptr<platform::Thread> m_reader;
    std::unique_ptr<DevicePortC> m_port;
    std::unique_ptr<char[]> m_buffer; // kReceiveCapacity + 1 bytes; reader thread only
    std::uint32_t m_used = 0;         // reader thread only
    // A line overran the buffer: the rest of it up to its line end is read and dropped, then refused as a
    // whole by what its first bytes make it (reader thread only).
    static constexpr std::size_t kOverlongHeadBytes = 8;
    bool m_overlong = false;
    std::string m_overlongHead;
    mutable std::mutex m_replyLock;
    std::string m_reply; // under m_replyLock
    std::mutex m_writeLock;
    RequestDispatcherC m_dispatcher;
    std::vector<std::unique_ptr<RequestHandlerC>> m_handlers;
    const std::uint32_t m_passThroughChannel;
};
