/*
 * Drives a distance meter over a serial port: a worker thread takes requests from KLVMgrC, writes
 * the matching text commands and posts the answers back as results. A request runs from threadProc
 * through work to sendAndWait, which polls readOnce; a complete line then passes through deliver
 * and dispatch to localAnswer or passThroughAnswer, which fill in system values, statuses and
 * results. Timeouts and aborts take the same road, as an "@E..." line placed in the receive
 * buffer. The buffer and the conversation with the meter are guarded by the recursive m_talkLock,
 * and m_stop ends the waiting loops.
 */
#include "services/EDMCtrlC.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Debug.h"
#include "platform/Registry.h"
#include "services/CPLMgr.h"
#include "services/EventMgrC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

EDMCtrlC* EDMCtrlC::s_instance = nullptr;
// Set by localAnswer once a version answer has been parsed. While it is false, threadProc asks
// again whenever the request queue is empty.
std::atomic<bool> EDMCtrlC::s_versionKnown{false};
// True from the first write of a continuous command until a wait is aborted, so that repeated
// waits on the same stream do not write the command again.
std::atomic<bool> EDMCtrlC::s_continuousSent{false};

namespace {
// Guards s_instance only. It is not recursive and must not be held while the meter thread is being
// joined, because that thread may call getInstance.
std::mutex instanceLock;
constexpr const char* kCategory = "EDMCtrl";
constexpr std::uint32_t kInitTimeoutMs = 3000;
constexpr std::uint32_t kTrackingTimeoutMs = 80000;
// An idle meter thread sleeps until a request is queued; this only bounds one sleep.
constexpr std::uint32_t kIdleWaitMs = 10000;
constexpr std::uint32_t kBufferOverflowMessage = 9;
constexpr std::uint32_t kPauseSliceMs = 20;
constexpr std::uint16_t kSensorDevice = 2;
constexpr std::uint16_t kAbortDeviceError = 37;
// Added to the offset held in m_addressOffset to form the number sent with "S-ADD:"; an offset of
// -12 is sent as 332.
constexpr std::int32_t kAddressBase = 344;
constexpr const wchar_t* kVeskoKey = L"ControlPanel\\Vesko";

platform::SerialTimeouts meterTimeouts()
{
    platform::SerialTimeouts timeouts;
    // Reads are kept short because readOnce and readAnswer poll: between two reads they look at
    // newer requests, m_stop or their own deadline, and a long read would delay all of these.
    timeouts.readIntervalMs = 30;
    timeouts.readTotalMultiplierMs = 0;
    timeouts.readTotalConstantMs = 40;
    return timeouts;
}

std::int16_t statusOf(std::uint16_t id)
{
    std::int16_t value = 0;
    CPLMgr::getInstance()->getStatus(id, value);
    return value;
}

void setStatus(std::uint16_t id, std::int16_t value) { CPLMgr::getInstance()->setStatus(id, value); }

double sysValue(std::uint16_t id)
{
    // An item that the manager does not hold counts as 0.0, so a missing addition constant or ppm
    // value leaves a distance uncorrected.
    if (!SPLMgrC::getInstance()->hasItem(id)) {
        return 0.0;
    }
    double display = 0.0;
    double system = 0.0;
    SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal);
    return system;
}

void setSys(std::uint16_t id, double value)
{
    SPLMgrC::getInstance()->setSysValue(id, value, false, kRelationCurrent, kSplCallInternal);
}

// sendAndWait writes these commands once and afterwards only listens. The comparison is exact,
// including case and the CR LF.
bool isContinuousCommand(const char* command)
{
    for (const char* continuous : {"S\r\n", "K\r\n", "N49N\r\n", "s\r\n", "k\r\n"}) {
        if (std::strcmp(command, continuous) == 0) {
            return true;
        }
    }
    return false;
}

// These commands yield one distance. sendAndWait uses this both to limit which newer requests may
// end the wait and to run the follow-up steps after it.
bool isSingleMeasurement(const char* command)
{
    return std::strcmp(command, "P\r\n") == 0 || std::strcmp(command, "NP\r\n") == 0 ||
           std::strcmp(command, "QP\r\n") == 0;
}

// Local answers of these kinds go to parseValueAnswer; what is left after the other checks in
// localAnswer is read as a distance. Kind 21 is listed but has no case in parseValueAnswer, so a
// plain reply to it ends there and never touches the distance status.
bool carriesValue(std::uint32_t kind) { return kind == 4 || kind == 11 || kind == 18 || kind == 20 || kind == 21; }

// The last occurrence of c in [begin, end); null when none.
const char* findLast(const char* begin, const char* end, char c)
{
    // The pointer is moved before it is read, so end itself is never dereferenced and an empty
    // range gives null.
    for (const char* at = end; at != begin;) {
        --at;
        if (*at == c) {
            return at;
        }
    }
    return nullptr;
}

// A number made of the characters [begin, end) only; false when they are not all part of it.
bool parseNumber(const char* begin, const char* end, double& value)
{
    if (begin >= end) {
        return false;
    }
    // The copy gives strtod a terminator at the end of the range; on the raw line it would run on
    // into the characters of the next field.
    const std::string text(begin, end);
    char* stop = nullptr;
    value = std::strtod(text.c_str(), &stop);
    // At least one character must be converted and nothing may be left over: "0123" gives 123,
    // while "12A4" stops at the A and is refused.
    return stop != text.c_str() && *stop == '\0';
}

} // namespace

// Picks the number out of an answer by searching backwards for a marker letter, so that text in
// front of the field does not matter. False means that the line does not have the form expected
// for this kind; value must not be used then.
bool EDMCtrlC::parseValueAnswer(std::uint32_t kind, const char* line, std::size_t length, double& value)
{
    const char* end = line + length;
    const char* lastCr = findLast(line, end, '\r');
    switch (kind) {
    case 4: {
        if (lastCr == nullptr) {
            return false;
        }
        // Exactly four characters after the last A are read. "A2048" followed by CR LF gives 2048,
        // which localAnswer scales to about 50.01 percent.
        const char* a = findLast(line, lastCr, 'A');
        if (a == nullptr || lastCr - (a + 1) < 4) {
            return false;
        }
        return parseNumber(a + 1, a + 5, value);
    }
    case 11: {
        if (lastCr == nullptr) {
            return false;
        }
        // Only the characters between the last dot and the CR count, so a line ending in "12.345"
        // gives 345, not 12.345.
        const char* dot = findLast(line, lastCr, '.');
        if (dot == nullptr) {
            return false;
        }
        return parseNumber(dot + 1, lastCr, value);
    }
    case 18: {
        // The number starts four characters after the last S, and the length test makes sure that
        // at least one character is there. In "SW-V1.23" the text from "1.23" on is read and kept
        // as 123.
        const char* s = findLast(line, end, 'S');
        if (s == nullptr || end - s < 5) {
            return false;
        }
        const char* from = s + 4;
        // A CR inside the skipped characters cannot end the number; the line's end is used
        // instead.
        const char* to = lastCr != nullptr && lastCr >= from ? lastCr : end;
        // The range test below is written as a negated comparison so that NaN, which strtod
        // accepts as text, is refused too. Below 1e7 the hundredths stay under 1e9 and fit a
        // 32-bit long.
        double version = 0.0;
        // The version is kept as a whole number of hundredths; anything that cannot be one is no version.
        if (!parseNumber(from, to, version) || !(std::fabs(version) < 1e7)) {
            return false;
        }
        // The cast cuts towards zero, so half a unit is added away from zero first. Without it a
        // product such as 206.9999 would become 206 instead of 207.
        value = static_cast<double>(static_cast<long>(version * 100.0 + (version < 0 ? -0.5 : 0.5)));
        return true;
    }
    case 20: {
        if (lastCr == nullptr) {
            return false;
        }
        // The field is ten characters wide, sign included: "D-000000012" gives -12. The limit on
        // the size keeps the later cast to a 32-bit integer in localAnswer within range.
        const char* d = findLast(line, lastCr, 'D');
        if (d == nullptr || lastCr - (d + 1) < 10) {
            return false;
        }
        // The offset is kept as a 32-bit number.
        return parseNumber(d + 1, d + 11, value) && std::fabs(value) < 2147483647.0;
    }
    default: return false;
    }
}

// Expects a line that starts with '@', which localAnswer has checked; here only the length and the
// two digits are tested. "@E999" is left out because readOnce makes it up for an abort, so it says
// nothing about the meter. When false is returned, code is left unchanged.
bool EDMCtrlC::deviceErrorOf(const char* line, std::size_t length, std::uint16_t& code)
{
    // "@E256\r\n": the last two digits of the code are the device error.
    if (length != 7 || std::strcmp(line, "@E999\r\n") == 0 || !std::isdigit(static_cast<unsigned char>(line[3])) ||
        !std::isdigit(static_cast<unsigned char>(line[4]))) {
        return false;
    }
    code = static_cast<std::uint16_t>((line[3] - '0') * 10 + (line[4] - '0'));
    return true;
}

// Maps a whole error line, CR LF included, to the result code for the requester. "@E254", which
// sendAndWait also makes up on a timeout, gives 6, and the abort line "@E999" gives 8. An error
// that is not in the table gives 1291.
std::uint16_t EDMCtrlC::resultCodeOf(const char* line)
{
    static const struct {
        const char* reply;
        std::uint16_t code;
    } table[] = {
        {"@E250\r\n", 1292}, {"@E251\r\n", 1292}, {"@E255\r\n", 1292}, {"@E256\r\n", 1292},
        {"@E258\r\n", 1292}, {"@E274\r\n", 1292}, {"@E275\r\n", 1292}, {"@E282\r\n", 1292},
        {"@E257\r\n", 1294}, {"@E999\r\n", 8},    {"@E238\r\n", 14},   {"@E273\r\n", 14},
        {"@E289\r\n", 7},    {"@E254\r\n", 6},
    };
    for (const auto& entry : table) {
        if (std::strcmp(line, entry.reply) == 0) {
            return entry.code;
        }
    }
    return 1291;
}

// Reads a distance line and applies the scale correction and the addition constant. With
// "D00123456", 10 ppm and a constant of -0.03 m, 123456 tenths become 12345.72 mm after scaling
// and 12315.72 mm after the constant. Text behind the number in a D line is ignored, and signal is
// written only for a T line.
bool EDMCtrlC::parseDistanceAnswer(const char* line, std::size_t length, double constantM, double ppm,
                                   double& distanceMm, std::int32_t& signal)
{
    const char* end = line + length;
    if (length > 1 && line[0] == 'D') {
        const std::string digits(line + 1, end);
        char* stop = nullptr;
        const double value = std::strtod(digits.c_str(), &stop);
        if (stop == digits.c_str()) {
            return false;
        }
        // Tenths of a millimetre.
        distanceMm = value * (1.0 + ppm * 1e-6) * 0.1 + constantM * 1000.0;
        return true;
    }
    // The fields of this form have fixed places: the letter, nine characters for the number and
    // four for the signal. The length test keeps both reads inside the line.
    if (length >= 1 + 9 + 4 && line[0] == 'T') {
        double value = 0.0;
        if (!parseNumber(line + 1, line + 10, value)) {
            return false;
        }
        distanceMm = value * (1.0 + ppm * 1e-6) + constantM * 10000.0;
        // One character longer than the field and zeroed, so that strtol finds a terminator after
        // the four copied characters.
        char digits[5] = {};
        std::memcpy(digits, line + 10, 4);
        signal = static_cast<std::int32_t>(std::strtol(digits, nullptr, 10));
        return true;
    }
    return false;
}

EDMCtrlC::EDMCtrlC() : m_port(L"COM3:", 2, 8, 19200, meterTimeouts()) {}

EDMCtrlC::~EDMCtrlC() { stopThread(); }

EDMCtrlC* EDMCtrlC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new EDMCtrlC();
    }
    return s_instance;
}

void EDMCtrlC::destroyInstance()
{
    EDMCtrlC* instance = nullptr;
    {
        // The lock is released before stopThread is called. If it were held during the join, a
        // meter thread calling getInstance would block on it and could not end.
        std::lock_guard<std::mutex> guard(instanceLock);
        instance = s_instance;
    }
    // Stopped while still registered, so that its own thread, which may reach
    // for the instance on its way out, does not build a second one.
    if (instance != nullptr) {
        instance->stopThread();
    }
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        s_instance = nullptr;
    }
    // The destructor calls stopThread again, which finds no thread left to join.
    delete instance;
    // These flags are static and outlive the instance; without the reset a new instance would not
    // ask for the version and could leave out the first continuous command.
    s_versionKnown = false;
    s_continuousSent = false;
}

bool EDMCtrlC::open()
{
    {
        std::lock_guard<std::recursive_mutex> guard(m_talkLock);
        clearBuffer();
    }
    // Cleared so that initMeter sends "S-ADD:" only for a negative offset reported since this
    // open, not for one left from an earlier session.
    m_addressOffset = 0;
    if (!m_port.open()) {
        platform::Debug::print(kCategory, "EDMCtrlC::open, cannot open COM3:\r\n");
        return false;
    }
    return true;
}

bool EDMCtrlC::startThread()
{
    if (m_thread && m_thread->running()) {
        return true;
    }
    // Must be cleared before the thread starts, otherwise threadProc would leave its loop at once
    // after an earlier stopThread.
    m_stop = false;
    m_thread = std::make_unique<platform::Thread>();
    if (!m_thread->start([this] { threadProc(); }, false)) {
        // Dropping the failed thread object lets a later call try again from the beginning.
        m_thread.reset();
        return false;
    }
    return true;
}

int EDMCtrlC::stopThread()
{
    // Set before the wake-up: a thread woken first could find m_stop still false and go back to
    // sleep for up to kIdleWaitMs.
    m_stop = true;
    if (m_thread) {
        KLVMgrC::getInstance()->wakeRequestWaiter();
        if (!m_thread->join(kStopWaitMs)) {
            // A thread cannot be terminated here: wake it from a closed-port sleep and let it end.
            platform::Debug::print(kCategory, "EDMCtrlC::stopThread, thread did not end in time\r\n");
            m_port.cancelWaits();
        }
        m_thread.reset();
    }
    return 1;
}

// Sends the text as it stands, so the caller must include the CR LF. It neither waits for a reply
// nor reads one.
void EDMCtrlC::writeText(const char* text)
{
    std::uint32_t written = 0;
    m_port.write(text, static_cast<std::uint32_t>(std::strlen(text)), written);
}

void EDMCtrlC::pause(std::uint32_t ms)
{
    // In slices, so that a stop never waits out the meter's pauses.
    const std::uint32_t startMs = platform::Clock::tickCountMs();
    while (!m_stop) {
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 ms.
        const std::uint32_t elapsedMs = platform::Clock::tickCountMs() - startMs;
        if (elapsedMs >= ms) {
            return;
        }
        // The last slice is cut to what remains, so 50 ms is slept as 20, 20 and 10.
        platform::Clock::sleepMs(std::min(ms - elapsedMs, kPauseSliceMs));
    }
}

// Runs an internal command through the same path as a queued request. True means that a line came
// back in time, which may also be an error line; it does not say that the meter accepted the
// command.
bool EDMCtrlC::sendKind(std::uint32_t kind, const char* command, std::uint32_t timeoutMs)
{
    KLVRequestT request{};
    request.kind = kind;
    request.channel = KLVMgrC::kLocalChannel;
    request.timeoutMs = timeoutMs;
    return sendAndWait(command, std::strlen(command), request) == kAnswered;
}

void EDMCtrlC::initMeter()
{
    // Held over the whole sequence, so that a getVersion call from another thread cannot put its
    // command between two of these steps.
    std::lock_guard<std::recursive_mutex> guard(m_talkLock);
    sendKind(19, "GE\r\n", kInitTimeoutMs);
    pause(1000);
    sendKind(16, "ON\r\n", kInitTimeoutMs);
    pause(1000);
    // The reply to "G-ADD" reaches setAddressOffset through localAnswer before sendKind returns,
    // so the offset tested here is the one just read. Kinds 20 and 21 are not ended by queued
    // requests, which keeps this read and the write that follows it together.
    if (sendKind(20, "G-ADD\r\n", kInitTimeoutMs) && m_addressOffset.load() < 0) {
        char command[32];
        std::snprintf(command, sizeof command, "S-ADD:%d\r\n", static_cast<int>(m_addressOffset.load() + kAddressBase));
        sendKind(21, command, kInitTimeoutMs);
    }
    sendKind(18, "GSW\r\n", kInitTimeoutMs);
}

void EDMCtrlC::threadProc()
{
    KLVMgrC* manager = KLVMgrC::getInstance();
    initMeter();
    while (!m_stop) {
        KLVRequestT request{};
        // Without a known version the queue is only polled, so waiting requests still go first and
        // an empty queue leads to another version query. Once the version is known, the thread
        // sleeps in waitForRequest instead.
        if (!s_versionKnown) {
            if (!manager->popRequest(request)) {
                platform::Debug::print(kCategory, "***get EDM version\r\n");
                std::lock_guard<std::recursive_mutex> guard(m_talkLock);
                sendKind(18, "GSW\r\n", kInitTimeoutMs);
                continue;
            }
        } else if (!manager->waitForRequest(request, kIdleWaitMs)) {
            continue;
        }
        // Held until the request is finished, which for continuous kinds means until an abort or
        // stop. A newer request gets through all the same, because readOnce looks for it in the
        // manager's queue and not through this lock.
        std::lock_guard<std::recursive_mutex> guard(m_talkLock);
        work(request);
    }
}

// Carries out one request. A request with command text is passed to the meter word for word, one
// on the abort channel only updates state, and the rest are chosen by kind.
void EDMCtrlC::work(KLVRequestT& request)
{
    // The text is handled with string functions from here on, so a terminator is forced into the
    // last place.
    request.command[KLVRequestT::kCommandChars - 1] = '\0';
    if (request.command[0] != '\0') {
        // Starts afresh for each command: passThroughAnswer uses it to decide whether an abort
        // still has to be reported as the answer.
        m_passThroughAnswered = false;
        m_port.purge();
        writeText(request.command);
        // Answers do not end this loop, so a command that makes the meter send repeatedly keeps
        // delivering until a newer request aborts it. The request's timeout plays no part here.
        while (!m_stop && readOnce(request) != kAborted) {
        }
        return;
    }
    if (request.channel == KLVMgrC::kAbortChannel) {
        CPLMgr::getInstance()->setDeviceError(kSensorDevice, kAbortDeviceError);
        // The measurement that the abort ended left its state for a newer request; none follows this
        // one, and a state left at measuring would make every later key queue another abort.
        setStatus(status::measurementState, 0);
        return;
    }
    switch (request.kind) {
    case 0:
        setStatus(status::measurementState, 0);
        sendAndWait("C\r\n", 3, request);
        // After the "C" command the pointer commands are sent again if the status says that the
        // pointer is on; the pauses space them out, since no replies are read in between.
        if (statusOf(status::laserPointerOn) == 1) {
            pause(500);
            writeText("PL:1\r\n");
            pause(500);
            writeText("AT-0\r\n");
            pause(500);
        }
        break;
    case 1:
        setStatus(status::measurementState, 0);
        // The old distance is marked invalid before anything is sent, so it cannot pass for the
        // result of this request if the meter stays silent.
        setStatus(status::distanceValid, 0);
        setStatus(status::offsetActive, 0);
        // The measurement starts only when the meter has replied to the stop command; a timeout or
        // an abort ends the request here.
        if (sendAndWait("C\r\n", 3, request) == kAnswered) {
            measureByMode(request);
        }
        break;
    case 3:
        setStatus(status::measurementState, 0);
        setStatus(status::distanceValid, 0);
        setStatus(status::offsetActive, 0);
        sendAndWait("C\r\n", 3, request);
        break;
    case 4: {
        setStatus(status::measurementState, 3);
        const std::int16_t mode = statusOf(status::edmMode);
        const bool reflectorless = mode == 6 || mode == 7 || mode == 9 || mode == 11 || mode == 12;
        const char* command = reflectorless ? "SNP\r\n" : "SP\r\n";
        // "SP" and "SNP" do not count as continuous, so each round writes the command again and
        // each valid answer refreshes the signal strength. A timeout does not end the loop; only
        // an abort or m_stop does.
        while (!m_stop && sendAndWait(command, std::strlen(command), request) != kAborted) {
        }
        setStatus(status::measurementState, 0);
        break;
    }
    case 5: pause(60); break;
    case 11:
        setStatus(status::measurementState, 4);
        // "N49N" counts as continuous: the first round writes it, and the following rounds only
        // collect the lines that the meter keeps sending.
        while (!m_stop && sendAndWait("N49N\r\n", 6, request) != kAborted) {
        }
        setStatus(status::measurementState, 0);
        break;
    // Measures at once, without the stop command that kind 1 sends first.
    case 14: measureByMode(request); break;
    case 15: track(request, "TP\r\n"); break;
    case 16: sendAndWait("ON\r\n", 4, request); break;
    case 18: sendAndWait("GSW\r\n", 5, request); break;
    case 19: sendAndWait("GE\r\n", 4, request); break;
    case 20: sendAndWait("G-ADD\r\n", 7, request); break;
    case 21: {
        char command[32];
        std::snprintf(command, sizeof command, "S-ADD:%d\r\n", static_cast<int>(m_addressOffset.load() + kAddressBase));
        sendAndWait(command, std::strlen(command), request);
        break;
    }
    default: break;
    }
}

// Picks the command from the EDM mode: modes 5 and 9 go to track, which runs until it is ended,
// while 0, 1, 6, 7 and 10 take one distance. In another mode nothing is sent and no result is
// posted. localAnswer sets distanceValid again once a distance has been parsed.
bool EDMCtrlC::measureByMode(KLVRequestT& request)
{
    setStatus(status::distanceValid, 0);
    const char* command = nullptr;
    switch (statusOf(status::edmMode)) {
    case 0: command = "P\r\n"; break;
    case 1: command = "QP\r\n"; break;
    case 5: track(request, "TP\r\n"); return true;
    case 6:
    case 7:
    case 10: command = "NP\r\n"; break;
    case 9: track(request, "TNP\r\n"); return true;
    default:
        // The measurement asked for counted as running from the moment it was asked for.
        setStatus(status::measurementState, 0);
        return false;
    }
    setStatus(status::measurementState, 1);
    KLVMgrC::getInstance()->beginDistanceWatch(request.sequence);
    const int result = sendAndWait(command, std::strlen(command), request);
    if (result == kAnswered) {
        SystemUtilityC::getInstance()->beepShort();
    } else {
        // After an abort or a timeout the meter may still be measuring. It is stopped, and its
        // reply is read and thrown away so that it is not taken for the answer to the next
        // command.
        writeText("C\r\n");
        pause(500);
        readAnswer(1000);
        setStatus(status::distanceValid, 0);
        setStatus(status::offsetActive, 0);
        // After an abort the measurement state stays as it is for the newer request to set;
        // resetting it here would report the meter as idle in between.
        if (result == kAborted) {
            return false;
        }
    }
    setStatus(status::measurementState, 0);
    return result == kAnswered;
}

void EDMCtrlC::track(KLVRequestT& request, const char* command)
{
    setStatus(status::measurementState, 2);
    writeText(command);
    // The first line after the start command is thrown away whatever it says. A missing one is
    // only logged, and the loop below still waits for distances.
    if (!readAnswer(4000)) {
        platform::Debug::print(kCategory, "EDM no answer\r\n");
    }
    // Applies to each wait and not to the whole tracking, because sendAndWait takes a new start
    // time in every round.
    request.timeoutMs = kTrackingTimeoutMs;
    int result = kAnswered;
    std::uint32_t lastBeepMs = platform::Clock::tickCountMs();
    bool beeped = false;
    while (!m_stop) {
        // "x" is never written to the port; sendAndWait takes it as a request only to listen for
        // the next line.
        result = sendAndWait("x\r\n", 3, request);
        if (result == kAborted || result == kTimedOut) {
            break;
        }
        const std::uint32_t now = platform::Clock::tickCountMs();
        // Distances can arrive faster than beeps are wanted, so these are kept at least 500 ms
        // apart. The flag lets the first distance beep at once.
        if (!beeped || now - lastBeepMs >= 500) {
            SystemUtilityC::getInstance()->beepShort();
            lastBeepMs = now;
            beeped = true;
        }
    }
    if (m_stop) {
        setStatus(status::measurementState, 0);
        return;
    }
    setStatus(status::offsetActive, 0);
    writeText("C\r\n");
    pause(500);
    readAnswer(1000);
    // As in measureByMode, an abort leaves the state to the request that caused it.
    if (result != kAborted) {
        setStatus(status::measurementState, 0);
    }
}

// Takes about 1.2 seconds (200 + 500 + 500 ms). Replies are not read here; what is still waiting
// in the port is purged when the next sendAndWait begins.
void EDMCtrlC::rearmLaserPointer()
{
    const std::int16_t mode = statusOf(status::edmMode);
    writeText(mode == 6 || mode == 7 || mode == 9 ? "M-NP:\r\n" : "M-P:\r\n");
    pause(200);
    writeText("PL:1\r\n");
    pause(500);
    writeText("AT-0\r\n");
    pause(500);
}

// Writes a command and polls until a line has been delivered, a newer request aborts the wait, or
// the time is up. The result is posted on the way, through deliver; the return value only tells
// the caller how the wait ended. kNothingYet comes back only when m_stop cut the wait short.
int EDMCtrlC::sendAndWait(const char* command, std::size_t length, KLVRequestT& request)
{
    std::lock_guard<std::recursive_mutex> guard(m_talkLock);
    // Drops bytes still waiting in the port, so that a late reply to an earlier command is not
    // matched to this one.
    m_port.purge();
    const std::uint32_t startMs = platform::Clock::tickCountMs();
    if (isContinuousCommand(command)) {
        // exchange sets the flag and returns its old value in one step, so only the first call
        // after a reset writes the command.
        if (!s_continuousSent.exchange(true)) {
            std::uint32_t written = 0;
            m_port.write(command, static_cast<std::uint32_t>(length), written);
        }
    } else if (std::strcmp(command, "x\r\n") != 0) {
        std::uint32_t written = 0;
        m_port.write(command, static_cast<std::uint32_t>(length), written);
    }

    // A single distance is ended by the keys and by its own channel only; another channel's request
    // waits its turn instead of cancelling it. Every other wait ends at any newer request.
    m_singleDistance = !KLVMgrC::isPassThrough(request.channel) && isSingleMeasurement(command);
    int result = kNothingYet;
    do {
        // The read comes before the deadline test, so even a timeout of 0 gets one chance to find
        // an answer.
        result = readOnce(request);
        // Only a wait that got nothing runs out; a delivered answer stands.
        if (result == kNothingYet && platform::Clock::tickCountMs() - startMs >= request.timeoutMs) {
            result = kTimedOut;
            break;
        }
        // Also runs after an answer has been delivered, so every call that does not time out takes
        // about 100 ms; this limits track to roughly ten distances a second.
        pause(100);
    } while (result == kNothingYet && !m_stop);
    m_singleDistance = false;

    if (!KLVMgrC::isPassThrough(request.channel) && isSingleMeasurement(command)) {
        if (result != kAborted) {
            writeText("GE\r\n");
            pause(500);
        }
        // When the wait was ended by a request for another distance, the pointer is left alone, as
        // rearming it would hold up that measurement by more than a second.
        const bool abortedForNewDistance =
            result == kAborted && KLVMgrC::getInstance()->lastRequestedProgram() == 14;
        if (statusOf(status::laserPointerOn) == 1 && !abortedForNewDistance) {
            rearmLaserPointer();
        }
    }
    if (result == kTimedOut) {
        // A half-received answer is dropped first, so that the made-up error line stands alone.
        // Sent through deliver, it gives a local requester result code 6 and device error 54, just
        // as if the meter had sent it; kinds 0, 3, 16 and 17 still get their empty result.
        clearBuffer();
        m_port.purge();
        std::strcpy(m_buffer, "@E254\r\n");
        m_fill = 7;
        deliver(request);
    } else if (result == kAborted) {
        // An abort ends the stream, so the next continuous command has to be written again.
        s_continuousSent = false;
    }
    return result;
}

// One polling step: look for a newer request, append what the port has, and deliver if a line is
// complete. Answers may come in pieces, and m_buffer keeps the beginning between calls: "D0012"
// and then "3456" with CR LF is delivered as one line.
int EDMCtrlC::readOnce(const KLVRequestT& request)
{
    std::lock_guard<std::recursive_mutex> guard(m_talkLock);
    KLVMgrC* manager = KLVMgrC::getInstance();
    const bool newerRequest = m_singleDistance ? manager->hasRequestEndingDistance(request.channel)
                                               : manager->hasQueuedRequest();
    // Reading and writing the address offset, kinds 20 and 21, is always carried through; the
    // other kinds give way to a newer request.
    if (request.kind != 20 && request.kind != 21 && newerRequest) {
        m_port.purge();
        clearBuffer();
        // The made-up line informs the requester on the normal path: localAnswer turns it into
        // result code 8 without a device error, and passThroughAnswer decides whether it is still
        // needed.
        std::strcpy(m_buffer, "@E999\r\n");
        m_fill = 7;
        deliver(request);
        return kAborted;
    }
    // A full buffer without a line end could take no more bytes and would never complete, so its
    // contents are dropped and reading starts again.
    if (m_fill >= m_capacity) {
        clearBuffer();
        EventMgrC::getInstance()->addEvent(TSHarlMsgEventC(kBufferOverflowMessage));
        platform::Debug::print(kCategory, "EDM buffer overloaded\r\n");
        return kNothingYet;
    }
    std::uint32_t count = 0;
    m_port.read(m_buffer + m_fill, static_cast<std::uint32_t>(m_capacity - m_fill), count);
    m_fill += count;
    // With m_fill equal to m_capacity the terminator lands one place behind the capacity, and the
    // CR LF added in mode 1 moves it two further, so the buffer needs at least m_capacity + 3
    // characters.
    m_buffer[m_fill] = '\0';
    if (m_mode == 1) {
        if (count == 0) {
            return kNothingYet;
        }
        // Whatever arrived is passed on as a line; the buffer keeps room for the
        // line end beyond its capacity. An answer that already ends its line gets
        // none, or the last line would be the appended end alone.
        if (m_buffer[m_fill - 1] != '\n') {
            m_buffer[m_fill++] = '\r';
            m_buffer[m_fill++] = '\n';
            m_buffer[m_fill] = '\0';
        }
    } else if (m_fill < 2 || std::strstr(m_buffer, "\r\n") == nullptr) {
        return kNothingYet;
    }
    deliver(request);
    return kAnswered;
}

// Hands on only the newest complete line; older ones in the buffer are dropped, and an unfinished
// tail stays for the next read. From "D1", "D2" and "D3", where only the first two have their CR
// LF, the line "D2" is delivered and "D3" remains with m_fill 2.
void EDMCtrlC::deliver(const KLVRequestT& request)
{
    const char* begin = m_buffer;
    const char* end = m_buffer + m_fill;
    const char* lastLf = findLast(begin, end, '\n');
    if (lastLf == nullptr) {
        clearBuffer();
        return;
    }
    const char* previousLf = findLast(begin, lastLf, '\n');
    const char* lineStart = previousLf != nullptr ? previousLf + 1 : begin;
    // Copied before the tail is moved to the front, because the move overwrites the place where
    // the line stands.
    const std::string line(lineStart, lastLf + 1);
    const std::size_t rest = static_cast<std::size_t>(end - (lastLf + 1));
    if (rest > 0) {
        std::memmove(m_buffer, lastLf + 1, rest);
    }
    m_fill = rest;
    m_buffer[m_fill] = '\0';
    dispatch(request, line.c_str(), line.size());
}

// Waits for a line only to get rid of it: the buffer is emptied in every case and nothing is
// posted. It does not look for newer requests, so the timeout and m_stop are its only limits.
bool EDMCtrlC::readAnswer(std::uint32_t timeoutMs)
{
    std::lock_guard<std::recursive_mutex> guard(m_talkLock);
    const std::uint32_t startMs = platform::Clock::tickCountMs();
    bool complete = false;
    while (!m_stop) {
        if (m_fill >= m_capacity) {
            clearBuffer();
        }
        std::uint32_t count = 0;
        m_port.read(m_buffer + m_fill, static_cast<std::uint32_t>(m_capacity - m_fill), count);
        m_fill += count;
        m_buffer[m_fill] = '\0';
        if (std::strstr(m_buffer, "\r\n") != nullptr) {
            complete = true;
            break;
        }
        if (platform::Clock::tickCountMs() - startMs >= timeoutMs) {
            break;
        }
        if (count == 0) {
            pause(10);
        }
    }
    clearBuffer();
    return complete;
}

// Called from another thread, it waits until the meter thread releases the lock. The version
// itself goes to the system value edmVersion; the return value only says that a line came back.
bool EDMCtrlC::getVersion()
{
    std::lock_guard<std::recursive_mutex> guard(m_talkLock);
    return sendKind(18, "GSW\r\n", kInitTimeoutMs);
}

void EDMCtrlC::dispatch(const KLVRequestT& request, const char* line, std::size_t length)
{
    if (length == 0) {
        return;
    }
    if (KLVMgrC::isPassThrough(request.channel)) {
        passThroughAnswer(request, line, length);
    } else {
        localAnswer(request, line, length);
    }
}

// Turns one line into a result for a local requester. The order of the tests matters: kinds
// without data first, then error and '?' lines, and only then the number formats, which would
// otherwise be tried on error text.
void EDMCtrlC::localAnswer(const KLVRequestT& request, const char* line, std::size_t length)
{
    KLVResultT result{};
    result.request = request;
    KLVMgrC* manager = KLVMgrC::getInstance();
    const std::uint32_t kind = request.kind;
    // For these kinds any line is enough. An empty result is posted even for an error, a timeout
    // or an abort.
    if (kind == 0 || kind == 3 || kind == 16 || kind == 17) {
        manager->postResult(result);
        return;
    }
    if (line[0] == '@') {
        std::uint16_t deviceError = 0;
        if (deviceErrorOf(line, length, deviceError)) {
            CPLMgr::getInstance()->setDeviceError(kSensorDevice, deviceError);
        }
        result.resultCode = resultCodeOf(line);
        manager->postResult(result);
        return;
    }
    if (line[0] == '?') {
        // One character is kept back for the terminator, so a longer line is cut.
        const std::size_t copied = std::min(length, KLVResultT::kAnswerChars - 1);
        std::memcpy(result.answer, line, copied);
        result.answer[copied] = '\0';
        manager->postResult(result);
        return;
    }
    if (!carriesValue(kind)) {
        double distance = 0.0;
        // The corrections are read anew for each answer, so a changed constant or ppm value
        // applies from the next distance on.
        const bool parsed = parseDistanceAnswer(line, length, sysValue(systemValue::additionConstant),
                                                sysValue(systemValue::edmScaleCorrectionPpm), distance, result.signal);
        if (parsed) {
            setStatus(status::distanceValid, 1);
            result.distanceMm = distance;
            result.resultCode = 0;
        } else {
            setStatus(status::distanceValid, 0);
            result.resultCode = KLVMgrC::kStateDistanceError;
        }
        manager->postResult(result);
        return;
    }
    double value = 0.0;
    // A line that cannot be parsed changes no stored value and posts no result.
    if (!parseValueAnswer(kind, line, length, value)) {
        return;
    }
    switch (kind) {
    // 100 / 4095: the signal in percent.
    case 4: setSys(systemValue::edmSignalStrength, value * 0.02442002442002442); break;
    case 11: setSys(systemValue::edmReading, value); break;
    case 20: setAddressOffset(static_cast<std::int32_t>(value)); break;
    case 18:
        // parseValueAnswer delivers hundredths, so 123 is stored as 1.23.
        setSys(systemValue::edmVersion, value * 0.01);
        // Ends the repeated version query in threadProc, which from now on sleeps while no request
        // is waiting.
        s_versionKnown = true;
        platform::Debug::print(kCategory, "***get EDM version ok!\r\n");
        rememberVersion(value * 0.01);
        break;
    default: break;
    }
    manager->postResult(result);
}

// Updates the version inside an existing registry text and never creates the key or the entry. The
// part behind the last dot is kept: with version 1.23, "EDM.1.20.abc" becomes "EDM.1.23.abc".
void EDMCtrlC::rememberVersion(double version)
{
    if (!platform::Registry::keyExists(kVeskoKey)) {
        return;
    }
    std::optional<std::wstring> old;
    // An empty or failed read is tried again, up to five times in all, before the entry is left as
    // it is.
    for (int attempt = 0; attempt < 5; ++attempt) {
        old = platform::Registry::getString(kVeskoKey, L"EDM");
        if (old && !old->empty()) {
            break;
        }
    }
    if (!old || old->empty()) {
        return;
    }
    const std::size_t dot = old->rfind(L'.');
    // A text without a dot is kept whole as the suffix, so "abc" becomes "EDM.1.23.abc".
    const std::wstring suffix = dot == std::wstring::npos ? *old : old->substr(dot + 1);
    wchar_t text[96];
    std::swprintf(text, sizeof text / sizeof text[0], L"EDM.%.02f.%ls", version, suffix.c_str());
    platform::Registry::setString(kVeskoKey, L"EDM", text);
}

void EDMCtrlC::passThroughAnswer(const KLVRequestT& request, const char* line, std::size_t length)
{
    if (request.kind != 17) {
        return;
    }
    // A '?' reply to these two commands is dropped without a result, and the loop in work goes on
    // listening. Upper and lower case are treated alike.
    if (line[0] == '?' && (strncasecmp(request.command, "k\r\n", 3) == 0 || strncasecmp(request.command, "s\r\n", 3) == 0)) {
        return;
    }
    KLVResultT result{};
    result.request = request;
    if (std::strcmp(line, "@E999\r\n") == 0) {
        // A newer request ended the command. Before the meter answered, that is
        // the command's answer, so that its remote waiter learns at once; after
        // an answer it is dropped, or it would replace the answer not yet taken.
        if (!m_passThroughAnswered) {
            result.resultCode = KLVMgrC::kStateAborted;
            m_passThroughAnswered = true;
            KLVMgrC::getInstance()->postResult(result);
        }
        return;
    }
    // The last character of the field is reserved for the terminator.
    const std::size_t room = KLVResultT::kAnswerChars - 1;
    if (length <= room) {
        std::memcpy(result.answer, line, length);
        result.answer[length] = '\0';
    } else {
        // Too long for the answer field: the text is cut, its line end kept for the remote client.
        std::memcpy(result.answer, line, room - 2);
        std::memcpy(result.answer + room - 2, "\r\n", 3);
    }
    m_passThroughAnswered = true;
    KLVMgrC::getInstance()->postResult(result);
}
