// Bytes received on a remote-control channel in reads of any size: the
// reader's line assembly, the handler group's checks and the dispatcher's
// routing of probe lines, ASCII commands and application lines. Service
// requests have a target of their own; the commands that measure or set the
// angle wait for the instrument and are left out.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>

#include "fuzz/RemoteFuzzChannel.h"
#include "services/EventMgrC.h"
#include "services/remote/RequestHandlerC.h"

namespace {

class FuzzChannel : public DiscardChannel {
public:
    FuzzChannel() { addHandler(std::make_unique<RpcRequestGroupC>(this)); }
    void run(std::deque<std::string> reads)
    {
        m_reads = std::move(reads);
        m_stop = false;
        readerLoop();
    }

protected:
    bool receive(std::uint32_t& count) override
    {
        count = 0;
        if (m_reads.empty()) {
            m_stop = true;
            return true;
        }
        std::string& next = m_reads.front();
        count = static_cast<std::uint32_t>(std::min<std::size_t>(next.size(), freeLength()));
        std::memcpy(freeSpace(), next.data(), count);
        next.erase(0, count);
        if (next.empty()) {
            m_reads.pop_front();
        }
        return true;
    }

private:
    std::deque<std::string> m_reads;
};

bool blocks(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    static const char* const waiting[] = {"MEAS/", "HZ_ANGLE", "%F1Q,"};
    for (const char* word : waiting) {
        if (text.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte sets the size of the reads; the rest is what arrives.
    const std::size_t readBytes = 1 + data[0] % 64;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if (blocks(bytes)) {
        return 0;
    }
    static EventMgrC* events = [] {
        EventMgrC* manager = EventMgrC::getInstance();
        manager->init();
        return manager;
    }();
    std::deque<std::string> reads;
    for (std::size_t at = 0; at < bytes.size(); at += readBytes) {
        reads.push_back(bytes.substr(at, readBytes));
    }
    FuzzChannel channel;
    channel.run(std::move(reads));
    char line[FComChannelC::kReceiveCapacity + 1];
    while (events->receiveRS232Message(line, sizeof line) != 20) {
    }
    EVENT_TYPE code = 0;
    while (events->getHarlMsg(code) == 0) {
        if (code != FComChannelC::kOverflowMessage) {
            __builtin_trap();
        }
    }
    return 0;
}
