#include "services/SMMCtrlC.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Debug.h"
#include "platform/Registry.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/remote/FComChannelC.h"

SMMCtrlC* SMMCtrlC::s_instance = nullptr;

namespace {
std::mutex instanceLock;
constexpr const char* kCategory = "SMMCtrl";
constexpr std::uint32_t kHandshakeFailedMessage = 5;
constexpr const wchar_t* kVeskoKey = L"ControlPanel\\Vesko";
constexpr std::uint32_t kReturnAtOnce = 0xFFFFFFFF;

platform::SerialTimeouts boardTimeouts()
{
    // A read returns with the first bytes that arrive, waiting at most 20 ms for
    // them, so that a line that comes whole costs the reader one wake-up rather
    // than a further wait for the pause between characters.
    platform::SerialTimeouts timeouts;
    timeouts.readIntervalMs = kReturnAtOnce;
    timeouts.readTotalMultiplierMs = kReturnAtOnce;
    timeouts.readTotalConstantMs = 20;
    return timeouts;
}

bool startsWith(const char* line, const char* prefix)
{
    return std::strncmp(line, prefix, std::strlen(prefix)) == 0;
}

// A field of decimal digits only; false for an empty or non-numeric one.
bool parseDecimal(const char* begin, const char* end, unsigned long& value)
{
    if (begin == end || end - begin > 9) {
        return false;
    }
    value = 0;
    for (const char* at = begin; at != end; ++at) {
        if (*at < '0' || *at > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned long>(*at - '0');
    }
    return true;
}
} // namespace

SMMCtrlC::SMMCtrlC() : m_port(L"COM2:", 0, 8, 115200, boardTimeouts()), m_portName(L"COM2:") {}

SMMCtrlC::~SMMCtrlC()
{
    stop();
}

SMMCtrlC* SMMCtrlC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new SMMCtrlC();
    }
    return s_instance;
}

bool SMMCtrlC::exists()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    return s_instance != nullptr;
}

void SMMCtrlC::destroyInstance()
{
    SMMCtrlC* instance = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        instance = s_instance;
    }
    // Stopped while still registered, so that its own thread, which may reach
    // for the instance on its way out, does not build a second one.
    if (instance != nullptr) {
        instance->stop();
    }
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        s_instance = nullptr;
    }
    delete instance;
}

bool SMMCtrlC::open()
{
    if (!m_port.open()) {
        platform::Debug::print(kCategory, "SMMCtrlC::open, cannot open COM2:\r\n");
        return false;
    }
    return true;
}

bool SMMCtrlC::startReader()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_waitsCancelled = false;
        m_cancelled.reset();
    }
    if (m_thread && m_thread->running()) {
        return true;
    }
    m_stop = false;
    m_thread = std::make_unique<platform::Thread>();
    if (!m_thread->start([this] { readerThreadProc(); }, false)) {
        m_thread.reset();
        return false;
    }
    return true;
}

int SMMCtrlC::stop()
{
    m_stop = true;
    {
        std::lock_guard<std::mutex> guard(m_lock);
    }
    m_work.notify_all();
    if (m_thread) {
        if (!m_thread->join(kStopWaitMs)) {
            // A thread cannot be terminated here: wake it from a closed-port sleep and let it end.
            platform::Debug::print(kCategory, "SMMCtrlC::stop, reader did not end in time\r\n");
            m_port.cancelWaits();
        }
        m_thread.reset();
    }
    m_readerThreadId = 0;
    m_port.close();
    return 1;
}

std::uint32_t SMMCtrlC::sendBoardCommand(BoardCommandT& record, std::uint32_t timeoutMs)
{
    const std::uint32_t reader = m_readerThreadId.load();
    if (reader != 0 && reader == platform::Thread::currentId()) {
        BoardCommandT own = record;
        own.sequence = -1;
        m_own.push_back(std::move(own));
        return platform::kWaitTimeout;
    }
    // Bounded: a silent board or a link that never started must not hang the caller.
    // The cancel comes first, so that a free link is not taken by a caller that goes without sending.
    if (platform::waitForAny({&m_cancelled, &m_free}, timeoutMs) != 1) {
        return platform::kWaitTimeout;
    }
    std::unique_lock<std::mutex> guard(m_lock);
    const std::uint32_t sequence = ++m_sequence;
    record.sequence = static_cast<std::int32_t>(sequence);
    m_waiting.push_back(record);
    m_work.notify_all();
    // The commands run in the order of their sequences: a later one run means this one ran too,
    // even when the reader ran the next caller's command before this caller looked.
    bool answered = false;
    m_answered.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this, sequence, &answered] {
        answered = static_cast<std::int32_t>(m_answeredSequence - sequence) >= 0;
        return answered || m_waitsCancelled;
    });
    return answered ? 0 : platform::kWaitTimeout;
}

void SMMCtrlC::cancelWaits()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_waitsCancelled = true;
        m_cancelled.set();
    }
    m_answered.notify_all();
}

void SMMCtrlC::pollSoon()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        return;
    }
    {
        std::lock_guard<std::mutex> link(s_instance->m_lock);
        s_instance->m_pollAsked = true;
    }
    s_instance->m_work.notify_all();
}

SMMCtrlC::PauseEnd SMMCtrlC::sleepUntilPollDue(std::chrono::steady_clock::time_point due)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_work.wait_until(guard, due, [this] { return m_stop || m_pollAsked || !m_waiting.empty(); });
    if (m_stop || !m_waiting.empty()) {
        return PauseEnd::Work;
    }
    const bool asked = m_pollAsked;
    m_pollAsked = false;
    return asked ? PauseEnd::PollAsked : PauseEnd::Due;
}

void SMMCtrlC::writeCommand(const std::string& command)
{
    std::uint32_t written = 0;
    m_port.write(command.data(), static_cast<std::uint32_t>(command.size()), written);
}

bool SMMCtrlC::lineComplete() const
{
    return m_fill >= 2 && std::strstr(m_line, "\r\n") != nullptr;
}

void SMMCtrlC::clearLine()
{
    m_fill = 0;
    m_line[0] = '\0';
}

bool SMMCtrlC::handshake(const char* command)
{
    for (int attempt = 0; attempt < kHandshakeAttempts && !m_stop; ++attempt) {
        m_port.purge();
        clearLine();
        writeCommand(command);
        for (int read = 0; read < kHandshakeReads && !m_stop; ++read) {
            std::uint32_t count = 0;
            m_port.read(m_line + m_fill, static_cast<std::uint32_t>(m_capacity - m_fill), count);
            m_fill += count;
            m_line[m_fill] = '\0';
            // A reader stopped before the answer to its last poll came leaves that answer on its way to
            // the next reader (a restarted link): it is angles, not the handshake's answer.
            while (lineComplete() && startsWith(m_line, "$AT:")) {
                takeAngleLine();
            }
            if (lineComplete()) {
                const bool ok = std::strcmp(m_line, "@OK\r\n") == 0;
                clearLine();
                if (ok) {
                    return true;
                }
                break;
            }
            if (m_fill == m_capacity) {
                clearLine();
            }
        }
    }
    clearLine();
    platform::Debug::print(kCategory, "SMMCtrlC handshake %s failed\r\n", command);
    EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kHandshakeFailedMessage));
    return false;
}

int SMMCtrlC::runRecord(const BoardCommandT& record, int reads)
{
    sendRecord(record);
    return readAnswer(record, reads, true);
}

void SMMCtrlC::sendRecord(const BoardCommandT& record)
{
    m_port.purge();
    clearLine();
    writeCommand(record.command);
}

int SMMCtrlC::readAnswer(const BoardCommandT& record, int reads, bool route)
{
    for (int read = 0; read < reads && !m_stop; ++read) {
        std::uint32_t count = 0;
        m_port.read(m_line + m_fill, static_cast<std::uint32_t>(m_capacity - m_fill), count);
        m_fill += count;
        m_line[m_fill] = '\0';
        if (lineComplete()) {
            char* end = std::strstr(m_line, "\r\n");
            if (isLateAngleLine(record, m_line)) {
                // The answer of an earlier poll that came after its reads had given up: its angles
                // are taken as a poll's are, and this record's own answer is still to come.
                takeAngleLine();
                continue;
            }
            // Only the first line is the answer; whatever follows it is dropped.
            end[2] = '\0';
            if (route) {
                routeLine(record, m_line);
            }
            clearLine();
            return 1;
        }
        if (m_fill == m_capacity) {
            clearLine();
        }
    }
    clearLine();
    return 0;
}

void SMMCtrlC::takeAngleLine()
{
    const std::size_t length = static_cast<std::size_t>(std::strstr(m_line, "\r\n") + 2 - m_line);
    const std::string line(m_line, length);
    std::memmove(m_line, m_line + length, m_fill - length + 1);
    m_fill -= length;
    handleLocalLine(line.c_str());
}

bool SMMCtrlC::isLateAngleLine(const BoardCommandT& record, const char* line)
{
    // The board answers "$AT:" to an angle poll alone.
    return std::strncmp(line, "$AT:", 4) == 0 && record.command.compare(0, 3, "AT:") != 0;
}

void SMMCtrlC::readerThreadProc()
{
    m_readerThreadId = platform::Thread::currentId();
    handshake("PM:2\r\n");
    handshake("TS:1\r\n");
    BoardCommandT version;
    version.command = "FV:0\r\n";
    sendBoardCommand(version, 1500);
    m_free.set();

    const BoardCommandT poll{-1, "AT:0\r\n", 0, 0, nullptr};
    while (!m_stop) {
        BoardCommandT record;
        bool waiting = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (!m_waiting.empty()) {
                record = std::move(m_waiting.front());
                m_waiting.pop_front();
                waiting = true;
            }
        }
        if (waiting) {
            runRecord(record, kWaitingCommandReads);
            {
                std::lock_guard<std::mutex> guard(m_lock);
                m_answeredSequence = static_cast<std::uint32_t>(record.sequence);
            }
            m_answered.notify_all();
            m_free.set();
            continue;
        }
        if (!m_own.empty()) {
            record = std::move(m_own.front());
            m_own.pop_front();
            runRecord(record, kPollReads);
            continue;
        }
        if (!KLVMgrC::getInstance()->pollsMayPause()) {
            runRecord(poll, kPollReads);
            continue;
        }
        // The board answers while the reader sleeps out the idle period, so that
        // one wake-up takes the answer. Its answer is read before anything else
        // is sent, so that it cannot be taken for the answer of the next record.
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIdlePollPeriodMs);
        sendRecord(poll);
        const PauseEnd end = sleepUntilPollDue(due);
        if (end == PauseEnd::PollAsked) {
            // A meter answer waits to be completed with angles asked for after it, not with these.
            readAnswer(poll, kPollReads, false);
            runRecord(poll, kPollReads);
        } else {
            readAnswer(poll, kPollReads, true);
        }
    }
    // A restarted reader begins with the handshake again; the link is not free until then.
    m_free.reset();
    m_own.clear();
}

void SMMCtrlC::routeLine(const BoardCommandT& record, const char* line)
{
    if (record.route == 1) {
        handlePassThrough(record, line);
    } else {
        handleLocalLine(line);
    }
}

void SMMCtrlC::handleLocalLine(const char* line)
{
    if (line[0] == '@') {
        return;
    }
    const std::size_t length = std::strlen(line);
    if (length < 4) {
        return;
    }
    if (startsWith(line, "$FV:")) {
        // "$FV:SMM,1.2.0.7": the version numbers start at the ninth character.
        if (length <= 8) {
            return;
        }
        std::vector<unsigned long> numbers;
        const char* at = line + 8;
        while (numbers.size() < 4) {
            const char* begin = at;
            while (*at >= '0' && *at <= '9') {
                ++at;
            }
            unsigned long number = 0;
            if (!parseDecimal(begin, at, number)) {
                break;
            }
            numbers.push_back(number);
            if (*at != '.') {
                break;
            }
            ++at;
        }
        if (numbers.size() < 4 || !platform::Registry::keyExists(kVeskoKey)) {
            return;
        }
        wchar_t text[64];
        std::swprintf(text, sizeof text / sizeof text[0], L"SMM.%d.%d.%d.%d", static_cast<int>(numbers[0]),
                      static_cast<int>(numbers[1]), static_cast<int>(numbers[2]), static_cast<int>(numbers[3]));
        platform::Registry::setString(kVeskoKey, L"SMM", text);
    } else if (startsWith(line, "$BM:")) {
        SystemUtilityC::getInstance()->updateBatteryLevel();
    } else if (startsWith(line, "$AT:") || startsWith(line, "$AD:") || startsWith(line, "$TD:") ||
               startsWith(line, "$RD:")) {
        KLVMgrC::getInstance()->processAngleLine(line);
    } else if (startsWith(line, "$T1:")) {
        // Four characters of temperature, then the line end.
        if (length < 8) {
            return;
        }
        char digits[5] = {};
        std::memcpy(digits, line + 4, 4);
        char* end = nullptr;
        const long value = std::strtol(digits, &end, 10);
        if (end == digits) {
            return;
        }
        KLVMgrC::getInstance()->setBoardTemperature(static_cast<std::uint32_t>(value) & 0xFF);
    }
}

int SMMCtrlC::checkPassThroughLine(const BoardCommandT& record, const char* line, std::string& text)
{
    text.clear();
    const std::size_t length = std::strlen(line);
    if (record.rawFlag == BoardCommandT::kRawAnswer) {
        text = line;
        return 0;
    }
    if (line[0] == '@') {
        if (std::strcmp(line, "@OK\r\n") == 0) {
            return 0;
        }
        if (length < 5) {
            return kAnswerShortReply;
        }
        // "@E123\r\n": the code stands between the letter and the line end.
        const std::string code(line + 2, length - 4);
        const long value = std::strtol(code.c_str(), nullptr, 10);
        return static_cast<int>(std::clamp<long>(value, -2147483647L, 2147483647L));
    }
    const char* colon = std::strchr(line, ':');
    if (colon == nullptr) {
        return kAnswerNoTag;
    }
    const std::string tag(line, static_cast<std::size_t>(colon - line) + 1);
    if (tag == "$RD:" || tag == "$GF:") {
        const char* rest = colon + 1;
        const char* restEnd = line + length;
        if (restEnd - rest >= 2 && restEnd[-2] == '\r' && restEnd[-1] == '\n') {
            restEnd -= 2;
        }
        const char* firstComma = static_cast<const char*>(std::memchr(rest, ',', static_cast<std::size_t>(restEnd - rest)));
        if (firstComma == nullptr) {
            return kAnswerNoTag;
        }
        const char* secondComma = static_cast<const char*>(
            std::memchr(firstComma + 1, ',', static_cast<std::size_t>(restEnd - firstComma - 1)));
        if (secondComma == nullptr) {
            return kAnswerNoTag;
        }
        const char* data = secondComma + 1;
        if (std::memchr(data, ',', static_cast<std::size_t>(restEnd - data)) != nullptr) {
            return kAnswerNoTag;
        }
        unsigned long declaredLength = 0;
        if (!parseDecimal(rest, firstComma, declaredLength) ||
            declaredLength != static_cast<unsigned long>(restEnd - data)) {
            return kAnswerNoTag;
        }
        unsigned long declaredChecksum = 0;
        unsigned checksum = 0;
        for (const char* at = data; at != restEnd; ++at) {
            checksum ^= static_cast<unsigned char>(*at);
        }
        if (!parseDecimal(firstComma + 1, secondComma, declaredChecksum) || declaredChecksum != checksum) {
            return kAnswerChecksum;
        }
    }
    text = colon + 1;
    return 0;
}

void SMMCtrlC::handlePassThrough(const BoardCommandT& record, const char* line)
{
    std::string text;
    const int code = checkPassThroughLine(record, line, text);
    std::uint32_t current = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        current = m_sequence;
    }
    if (record.sequence == static_cast<std::int32_t>(current) && record.requester != nullptr) {
        record.requester->setReply(text.empty() ? nullptr : text.c_str(), code);
    }
}
