#include "services/remote/FComChannelC.h"

#include <cstring>

#include "platform/Debug.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/TSEventC.h"
#include "services/remote/AccessLockC.h"
#include "services/remote/RemoteLinkC.h"
#include "services/remote/RequestHandlerC.h"

namespace {
constexpr const char* kCategory = "FCom";

bool endsWithLineEnd(const std::string& text)
{
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}
} // namespace

FComChannelC::FComChannelC() : FComChannelC(KLVMgrC::kPassThroughChannel) {}

FComChannelC::FComChannelC(std::uint32_t passThroughChannel)
    : m_buffer(new char[kReceiveCapacity + 1]()), m_dispatcher(this), m_passThroughChannel(passThroughChannel)
{
}

FComChannelC::~FComChannelC()
{
    // Stop comes first; a channel deleted with its reader still running would pull the buffer away.
    if (m_reader) {
        stop();
    }
    RemoteLinkC::channelDeleted(this);
}

bool FComChannelC::instanceExists(std::mutex& lock, FComChannelC* const& instance)
{
    std::lock_guard<std::mutex> guard(lock);
    return instance != nullptr;
}

void FComChannelC::destroy(std::mutex& lock, FComChannelC*& instance)
{
    FComChannelC* channel = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        channel = instance;
    }
    if (channel != nullptr) {
        channel->stop();
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        instance = nullptr;
    }
    delete channel;
}

void FComChannelC::setPort(std::unique_ptr<DevicePortC> port) { m_port = std::move(port); }

void FComChannelC::addHandler(std::unique_ptr<RequestHandlerC> handler) { m_handlers.push_back(std::move(handler)); }

bool FComChannelC::init()
{
    registerHandlers();
    return true;
}

bool FComChannelC::start()
{
    if (!m_reader) {
        m_stop = false;
        auto reader = std::make_unique<platform::Thread>();
        if (!reader->start([this] { readerLoop(); }, false)) {
            return false;
        }
        m_reader = std::move(reader);
    }
    return m_reader != nullptr;
}

bool FComChannelC::stop()
{
    m_stop = true;
    if (m_reader) {
        wakeReader();
        if (!m_reader->join(kStopWaitMs)) {
            // A request still being answered (a measurement or a board relay)
            // ends by itself; the thread is never killed.
            platform::Debug::print(kCategory, "FCom reader still busy, waiting for it to end\r\n");
            m_reader->join(platform::kInfinite);
        }
        m_reader.reset();
    }
    if (m_port) {
        m_port->close();
    }
    return true;
}

bool FComChannelC::readerRunning() const { return m_reader && m_reader->running(); }

void FComChannelC::wakeReader()
{
    if (m_port) {
        m_port->cancelWaits();
    }
}

short FComChannelC::sendLine(const char* text)
{
    std::string line = text != nullptr ? text : "";
    if (line.size() <= 2 || !endsWithLineEnd(line)) {
        line += "\r\n";
    }
    std::uint32_t written = 0;
    return writePort(line.data(), static_cast<std::uint32_t>(line.size()), written) ? 0 : 3;
}

void FComChannelC::setReply(const char* text, int code)
{
    std::string reply = kReplyPrefix + std::to_string(code);
    if (text != nullptr) {
        reply += ',';
        reply += text;
        if (!endsWithLineEnd(text)) {
            reply += "\r\n";
        }
    } else {
        reply += "\r\n";
    }
    std::lock_guard<std::mutex> guard(m_replyLock);
    m_reply = std::move(reply);
}

short FComChannelC::sendReply()
{
    std::lock_guard<std::mutex> guard(m_replyLock);
    std::uint32_t written = 0;
    const bool ok = writePort(m_reply.data(), static_cast<std::uint32_t>(m_reply.size()), written);
    m_reply.clear();
    return ok ? 0 : 3;
}

std::string FComChannelC::getReply() const
{
    std::lock_guard<std::mutex> guard(m_replyLock);
    return m_reply;
}

void FComChannelC::clearReply()
{
    std::lock_guard<std::mutex> guard(m_replyLock);
    m_reply.clear();
}

bool FComChannelC::readPort(void* buffer, std::uint32_t length, std::uint32_t& count)
{
    count = 0;
    return m_port && m_port->read(buffer, length, count);
}

bool FComChannelC::writePort(const void* buffer, std::uint32_t length, std::uint32_t& count)
{
    count = 0;
    if (!m_port) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_writeLock);
    return m_port->write(buffer, length, count);
}

bool FComChannelC::purgePort() { return m_port && m_port->purge(); }

bool FComChannelC::isPortReady() { return m_port && m_port->isOpen(); }

void FComChannelC::registerHandlers() {}

RequestHandlerC* FComChannelC::findHandler(const char* buffer, std::uint32_t length)
{
    // A locked instrument's lines all go to the dispatcher, which refuses them.
    if (AccessLockC::isLocked()) {
        return nullptr;
    }
    for (const std::unique_ptr<RequestHandlerC>& handler : m_handlers) {
        if (handler->accepts(buffer, length)) {
            return handler.get();
        }
    }
    return nullptr;
}

void FComChannelC::clearBuffer()
{
    std::memset(m_buffer.get(), 0, kReceiveCapacity + 1);
    m_used = 0;
}

void FComChannelC::readerLoop()
{
    clearBuffer();
    m_overlong = false;
    while (!m_stop) {
        std::uint32_t count = 0;
        if (!receive(count)) {
            clearBuffer();
            continue;
        }
        if (m_stop) {
            break;
        }
        handleReceived(count);
    }
    clearBuffer();
}

void FComChannelC::handleReceived(std::uint32_t count)
{
    if (m_used + count <= kReceiveCapacity) {
        m_used += count;
    }
    // A controller that sends without waiting for the answers puts several
    // lines into one read: each complete line is answered or passed on by
    // itself, and the start of a line whose end has not come yet stays. Once
    // the channel is stopping, the lines behind the current one go unanswered,
    // so that a peer's backlog of slow requests cannot hold the shutdown.
    while (!m_stop) {
        std::uint32_t textLength = 0;
        const std::uint32_t length = completeLineLength(textLength);
        if (length == 0) {
            break;
        }
        // The handlers and the dispatcher see the whole line, zero bytes and all, with one CR LF.
        const std::string line = std::string(m_buffer.get(), textLength) + "\r\n";
        takeFromBuffer(length);
        if (m_overlong) {
            // The end of a line that did not fit the buffer: the line is refused whole, its tail is no request.
            m_overlong = false;
            m_dispatcher.refuseOverlong(m_overlongHead);
            continue;
        }
        if (RequestHandlerC* handler = findHandler(line.data(), static_cast<std::uint32_t>(line.size()))) {
            handler->respond();
            continue;
        }
        RemoteLinkC::getInstance()->setChannel(this);
        m_dispatcher.dispatch(line);
    }
    if (!m_stop && m_used == kReceiveCapacity) {
        if (!m_overlong) {
            m_overlong = true;
            m_overlongHead.assign(m_buffer.get(), kOverlongHeadBytes);
            EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kOverflowMessage));
            platform::Debug::print(kCategory, "%s", overflowText());
        }
        // What is read on belongs to the same line up to its end; a CR at the end may be the first half of it.
        const bool endsInReturn = lastTextByte() == '\r';
        clearBuffer();
        if (endsInReturn) {
            m_buffer[0] = '\r';
            m_used = 1;
        }
    }
}

std::uint32_t FComChannelC::completeLineLength(std::uint32_t& textLength) const
{
    // A line ends at CR LF; zero bytes between the two do not hide its end.
    const char* begin = m_buffer.get();
    for (std::uint32_t at = 0; at < m_used; ++at) {
        if (begin[at] != '\r') {
            continue;
        }
        std::uint32_t next = at + 1;
        while (next < m_used && begin[next] == '\0') {
            ++next;
        }
        if (next < m_used && begin[next] == '\n') {
            textLength = at;
            return next + 1;
        }
    }
    return 0;
}

char FComChannelC::lastTextByte() const
{
    for (std::uint32_t at = m_used; at > 0; --at) {
        if (m_buffer[at - 1] != '\0') {
            return m_buffer[at - 1];
        }
    }
    return '\0';
}

void FComChannelC::takeFromBuffer(std::uint32_t length)
{
    char* begin = m_buffer.get();
    std::memmove(begin, begin + length, m_used - length);
    std::memset(begin + m_used - length, 0, length);
    m_used -= length;
}
