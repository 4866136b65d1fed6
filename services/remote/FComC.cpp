// Stand-in for the remote-control channels; see the header.
#include "services/remote/FComC.h"

#include <cstring>

#include "services/EventMgrC.h"
#include "services/TSEventC.h"

namespace {
std::mutex instanceLock;
FComC* serialChannel = nullptr;
FComUSBC* usbChannel = nullptr;

constexpr EVENT_TYPE kReceiveOverflow = 9;
// The reader polls so that stop is seen within this time.
constexpr std::uint32_t kReadWaitMs = 50;
const char* const kReplyPrefix = "%F1P,0,0:";
} // namespace

FComC* FComC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (serialChannel == nullptr) {
        serialChannel = new FComC(L"COM4:");
    }
    return serialChannel;
}

void FComC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete serialChannel;
    serialChannel = nullptr;
}

FComUSBC::FComUSBC() : FComC(L"STM1:") {}

FComUSBC* FComUSBC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (usbChannel == nullptr) {
        usbChannel = new FComUSBC();
    }
    return usbChannel;
}

void FComUSBC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete usbChannel;
    usbChannel = nullptr;
}

FComC::FComC(const wchar_t* deviceName) : m_deviceName(deviceName) {}

FComC::~FComC() { stop(); }

bool FComC::init()
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_device) {
        m_device = platform::SerialPorts::open(m_deviceName);
        if (m_device) {
            platform::SerialTimeouts timeouts;
            timeouts.readIntervalMs = 5;
            timeouts.readTotalConstantMs = kReadWaitMs;
            m_device->setTimeouts(timeouts);
        }
    }
    return m_device != nullptr;
}

bool FComC::start()
{
    if (m_reader) {
        return true;
    }
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_device) {
            return false;
        }
    }
    m_stopReader = false;
    auto reader = std::make_unique<platform::Thread>();
    if (!reader->start([this] { readerLoop(); }, false)) {
        return false;
    }
    m_reader = std::move(reader);
    return true;
}

bool FComC::stop()
{
    if (m_reader) {
        m_stopReader = true;
        if (!m_reader->join(2000)) {
            // The reader still uses the device: keep both rather than pull it away.
            return true;
        }
        m_reader.reset();
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_device) {
        m_device->close();
        m_device.reset();
    }
    return true;
}

short FComC::send(const char* text)
{
    if (text == nullptr) {
        return 2;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_device) {
        return 6;
    }
    std::size_t written = 0;
    const std::size_t length = std::strlen(text);
    return m_device->write(text, length, written) && written == length ? 0 : 26;
}

void FComC::answer(const char* text, int code)
{
    std::string reply = kReplyPrefix + std::to_string(code);
    if (text != nullptr) {
        reply += ',';
        reply += text;
    }
    if (reply.size() < 2 || reply.compare(reply.size() - 2, 2, "\r\n") != 0) {
        reply += "\r\n";
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_reply = reply;
}

std::string FComC::pendingReply() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_reply;
}

void FComC::feed(const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const char c = bytes[i];
        if (c == '\0') {
            continue; // a line travels as a C string
        }
        if (c == '\n' || c == '\r') {
            if (!m_overflowed && !m_line.empty()) {
                EventMgrC::getInstance()->addEvent(TSCOMStrEventC(m_line.c_str()));
            }
            m_line.clear();
            m_overflowed = false;
        } else if (m_line.size() + 1 < kReceiveBytes) {
            m_line += c;
        } else if (!m_overflowed) {
            m_overflowed = true;
            m_line.clear();
            EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kReceiveOverflow));
        }
    }
}

void FComC::readerLoop()
{
    m_line.clear();
    m_overflowed = false;
    while (!m_stopReader) {
        char buffer[64];
        std::size_t count = 0;
        // The device stays open while the reader runs: stop joins it first.
        if (!m_device->read(buffer, sizeof buffer, count)) {
            break;
        }
        feed(buffer, count);
    }
}
