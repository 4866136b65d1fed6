/*
 * Queues measuring, text and abort requests for the distance meter, and turns each "$AT:" line of
 * the sensor board into angles, coordinates and states in the system pool. A request gets a
 * sequence number that its channel's record remembers. The meter's answer is posted into that
 * record, and for a distance the next angle line supplies the direction, runs the calculation,
 * writes the pool and only then wakes the waiter. Queue, records and measuring state have a lock
 * each; these are taken one after another, not nested, and pool and status calls are made with
 * none of them held.
 */
#include "services/KLVMgr/KLVMgrC.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Angles.h"
#include "platform/Clock.h"
#include "platform/Debug.h"
#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/SystemValueIds.h"

// Read and written only under instanceLock.
KLVMgrC* KLVMgrC::s_instance = nullptr;

namespace {
std::mutex instanceLock;
constexpr const char* kCategory = "KLVMgr";
constexpr const char* kSourceName = ".\\KLVMgr\\KLVMgr";
constexpr double kModeSwitchRad = 0.0005;
// About 4.5 degrees on either side of a quadrant boundary.
constexpr double kQuadrantWindowRad = 0.078539;
constexpr std::uint32_t kQuadrantBeepMs = 300;
constexpr std::uint32_t kTemperatureLines = 150;
constexpr std::uint32_t kWaitingAnswerMs = 9000;
constexpr std::uint32_t kQueuedAnswerMs = 30000;
constexpr std::uint32_t kCompensatorMessage = 4;
constexpr std::uint32_t kTextCommandKind = 17;
constexpr std::uint16_t kSensorDevice = 2;
constexpr std::uint16_t kRangeExceededError = 50;
// The horizontal angle, six further values beginning with the vertical angle, and the sensor
// state.
constexpr std::size_t kAngleValues = 8;
// A wait on a result runs in slices of real time and ends by the instrument's clock.
constexpr std::uint32_t kWaitSliceMs = 50;

// Returns the value in system units and drops the display value. A caller cannot tell a missing
// item from a stored 0.0.
double sysValue(std::uint16_t id)
{
    // Measured values report the angle state as their result, so only a missing item means no value.
    if (!SPLMgrC::getInstance()->hasItem(id)) {
        return 0.0;
    }
    double display = 0.0;
    double system = 0.0;
    SPLMgrC::getInstance()->getSysValue(id, kRelationCurrent, display, system, kSplCallInternal);
    return system;
}

short setSys(std::uint16_t id, double value, VALUE_RELATION relation)
{
    return SPLMgrC::getInstance()->setSysValue(id, value, false, relation, kSplCallInternal);
}

// The result starts at 0, so a status that the call does not fill in reads as 0.
std::int16_t statusOf(std::uint16_t id)
{
    std::int16_t value = 0;
    CPLMgr::getInstance()->getStatus(id, value);
    return value;
}

void setStatus(std::uint16_t id, std::int16_t value) { CPLMgr::getInstance()->setStatus(id, value); }

void copyFaceToLastMeasurement() { setStatus(status::lastMeasurementFace, statusOf(status::telescopeFace)); }

void sendToBoard(const char* command)
{
    // Fire and forget: from the board's own reader thread it is queued behind the current command.
    BoardCommandT record;
    record.command = command;
    SMMCtrlC::getInstance()->sendBoardCommand(record, 0);
}

// Only these two kinds set the measuring status, let a key cancel the wait and return the angle
// state along with a good result.
bool isDistanceKind(std::uint32_t kind) { return kind == 1 || kind == 14; }

// The channel whose record takes the answer to a request: an abort's answer is the local caller's.
std::uint32_t answerChannel(std::uint32_t requestChannel)
{
    return requestChannel == KLVMgrC::kAbortChannel ? KLVMgrC::kLocalChannel : requestChannel;
}

// Whether an angle moved beyond the limit from the reference, across the full circle too.
bool turned(double angle, double reference)
{
    // The remainder lies between minus and plus half a circle. With angle 6.28 and reference 0.01
    // the plain difference is 6.27, but the remainder is about -0.013, the real turn across zero.
    return std::fabs(std::remainder(angle - reference, angles::kTruncatedTwoPi)) > KLVMgrC::kStillRad;
}
} // namespace

// The event resets by hand, so an answer that arrives before its caller starts to wait is still
// seen. It stays set until queueRequest or waitOnRecord clears it.
MeasResultC::MeasResultC(bool initiallySignalled) : m_event(platform::Event::Reset::Manual, initiallySignalled) {}

// Ends the wait only for the request the record expects now: if sequence 7 is answered after 8 was
// queued on the same channel, the late answer wakes nobody. Kind 3 is left out because checkDone
// has already completed it on arrival. The caller holds m_resultLock, which guards doneKind and
// doneCode.
void MeasResultC::complete(const KLVResultT& result)
{
    if (result.request.kind != 3 && result.request.sequence == expectedSequence.load()) {
        doneKind = result.request.kind;
        doneCode = result.resultCode;
        m_event.set();
    }
}

// Completes the kinds that need no angle line as soon as their answer is stored. It reads the
// request out of area, so area must be filled first, and the caller holds m_resultLock.
void MeasResultC::checkDone()
{
    if (area.request.sequence == expectedSequence.load() &&
        (area.request.kind == kTextCommandKind || area.request.kind == 3)) {
        doneKind = area.request.kind;
        doneCode = area.resultCode;
        m_event.set();
    }
}

KLVMgrC::KLVMgrC() : m_queueLock(std::make_unique<std::mutex>())
{
    // Starting values for the calculation until readings arrive: the first two come from
    // refreshTemperatures, the third from setBoardTemperature.
    m_input.temperatures[0] = 24;
    m_input.temperatures[1] = 24;
    m_input.temperatures[2] = 24;
}

KLVMgrC::~KLVMgrC() = default;

KLVMgrC* KLVMgrC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new KLVMgrC();
    }
    return s_instance;
}

// Detaches the pointer under the lock and deletes outside it, so the destructor does not run with
// instanceLock held. A getInstance call after the detach builds a new object.
void KLVMgrC::destroyInstance()
{
    KLVMgrC* instance = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        instance = s_instance;
        s_instance = nullptr;
    }
    delete instance;
}

int KLVMgrC::init()
{
    // Lets waits run again after an earlier cancelWaits.
    m_waitsCancelled = false;
    {
        std::lock_guard<std::mutex> guard(m_resultLock);
        // A repeated init keeps the existing records, because other threads may hold pointers to
        // them.
        if (!m_results[0]) {
            // The local record starts signalled, so a wait made before its first request does not
            // run into the timeout.
            m_results[0] = std::make_unique<MeasResultC>(true);
            for (int index = 1; index < kRecords; ++index) {
                m_results[index] = std::make_unique<MeasResultC>(false);
            }
        }
    }
    // Read before m_stateLock is taken, as the pool is not called with that lock held.
    const double offset = sysValue(systemValue::orientationOffset);
    SystemUtilityC* utility = SystemUtilityC::getInstance();
    const int order = utility->getProperty(18);
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_hzOffset = offset;
        m_cyclicGain = utility->getProperty(19) * 50.0;
        // Property 18 packs two numbers: 402 gives order 4 and an amplitude of 2 arc seconds,
        // converted to radians.
        m_cyclicOrder = order / 100;
        m_cyclicAmplitude = (order % 100) * angles::kTruncatedRadiansPerArcSecond;
    }
    return 1;
}

// Maps a channel to its fixed place in m_results and m_pending. A channel not named here gives -1,
// which record turns into a null pointer and the request methods into a refusal.
int KLVMgrC::recordIndex(std::uint32_t channel)
{
    switch (channel) {
    case kLocalChannel: return 0;
    case kPassThroughChannel: return 1;
    case kUsbPassThroughChannel: return 2;
    case kRemoteDistanceChannel: return 3;
    case kUsbRemoteDistanceChannel: return 4;
    case kInstrumentChannel: return 5;
    default: return -1;
    }
}

MeasResultC* KLVMgrC::record(std::uint32_t channel)
{
    // The records are made by init before any thread uses them and live until teardown.
    const int index = recordIndex(channel);
    return index < 0 ? nullptr : m_results[index].get();
}

// Numbers the request, prepares its record and appends it, all under the queue lock, so the
// meter's thread cannot take a request whose record does not expect it yet.
void KLVMgrC::queueRequest(KLVRequestT& request, bool rememberProgram, bool isAbort)
{
    std::lock_guard<std::mutex> guard(*m_queueLock);
    // Notifying before the push is enough: a woken waiter needs this lock to test the queue, and
    // gets it only after the request is in.
    m_requestQueued.notify_all();
    if (isAbort) {
        m_lastProgram = 0;
        // An abort borrows the next number without using it up. If the next is 8, two aborts in a
        // row both carry 8 and the second is dropped; a measurement queued after them takes 8 and
        // moves the counter to 9, so a later abort is queued anew.
        request.sequence = m_nextSequence;
        // Each key pressed while a distance is measured asks for an abort: one
        // that still waits in the queue, with the same sequence, stands for them
        // all, so that keys pressed faster than the meter answers do not pile up.
        if (!m_queue.empty() && m_queue.back().kind == 0 && m_queue.back().channel == kAbortChannel &&
            m_queue.back().sequence == request.sequence) {
            return;
        }
    } else {
        request.sequence = m_nextSequence++;
        if (MeasResultC* result = record(request.channel)) {
            // From here an answer to an earlier request on this channel no longer matches, and the
            // reset removes a completion nobody collected.
            result->expectedSequence = request.sequence;
            result->expectedKind = request.kind;
            result->event().reset();
        }
        // Text commands leave the remembered program alone; an abort clears it.
        if (rememberProgram) {
            m_lastProgram = request.kind;
        }
    }
    m_queue.push_back(request);
}

// Queues a measurement and, with wait set, blocks until it ends. Without wait, 0 means only that
// the request was queued. An unknown channel gives 2, and a missing angle sensor is reported
// before anything is queued.
std::int16_t KLVMgrC::measDist(KLV_MEASURE_PRG program, bool wait, std::uint32_t channel)
{
    if (record(channel) == nullptr) {
        return 2;
    }
    EDMCtrlC::getInstance()->setMode(0);
    if (getAngleState(0) == static_cast<std::int16_t>(kStateNoSensorData)) {
        return static_cast<std::int16_t>(kStateNoSensorData);
    }
    // Once the waits are cancelled for a shutdown, a waiting caller is told at
    // once that its measurement ended; its request would only be work that
    // nobody waits for, piling up as fast as the keys come while the
    // application has not ended yet.
    if (wait && m_waitsCancelled) {
        return static_cast<std::int16_t>(kStateAborted);
    }
    // Set before the request is queued, so that a key that sees it queues its abort behind the request;
    // the meter's thread sets it again, or clears it when the mode measures nothing.
    if (isDistanceKind(program) && !isPassThrough(channel)) {
        setStatus(status::measurementState, kMeterMeasuring);
    }
    KLVRequestT request{};
    // Unless the caller waits, the request gets the longer limit of 30 seconds instead of 9.
    request.timeoutMs = wait ? kWaitingAnswerMs : kQueuedAnswerMs;
    request.kind = program;
    request.channel = channel;
    queueRequest(request, true, false);
    if (wait) {
        return waitOnDist(kWaitingAnswerMs, channel);
    }
    return 0;
}

// The timeout passed in is not used; the wait lasts at most kWaitMs.
std::int16_t KLVMgrC::waitOnDist(std::uint32_t /*timeoutMs*/, std::uint32_t channel)
{
    return waitOnRecord(channel, kWaitMs);
}

// Here the caller's timeout counts, but only up to kWaitMs.
std::int16_t KLVMgrC::waitForAnswer(std::uint32_t timeoutMs, std::uint32_t channel)
{
    return waitOnRecord(channel, std::min(timeoutMs, kWaitMs));
}

// Waits for the record's event and turns the outcome into one code: cancelled by key or shutdown,
// timed out, the answer's own code, or the angle state. The sensor and shutdown checks come first,
// so that a wait that cannot succeed does not start.
std::int16_t KLVMgrC::waitOnRecord(std::uint32_t channel, std::uint32_t waitMs)
{
    MeasResultC* result = record(channel);
    if (result == nullptr) {
        return 2;
    }
    if (getAngleState(0) == static_cast<std::int16_t>(kStateNoSensorData)) {
        return static_cast<std::int16_t>(kStateNoSensorData);
    }
    if (m_waitsCancelled) {
        return static_cast<std::int16_t>(kStateAborted);
    }
    // Keys are watched only for a distance asked for on the local channel; waits of the other
    // channels are not ended by a key press.
    const bool watchKeys = channel == kLocalChannel && isDistanceKind(result->expectedKind.load());
    bool keyCancelled = false;
    const bool signalled = waitForRecord(*result, waitMs, watchKeys, keyCancelled);
    if (keyCancelled) {
        // Whatever the meter still answers completes no wait; it is stopped as a key stops it.
        {
            std::lock_guard<std::mutex> guard(m_resultLock);
            result->expectedSequence = 0;
        }
        abortRequest();
        return static_cast<std::int16_t>(kStateAborted);
    }
    // Cleared after a timeout too, so that the next wait on this channel starts from an
    // unsignalled event.
    result->event().reset();
    // Tested before signalled, because cancelWaits sets the event as well and that must not pass
    // for an answer.
    if (m_waitsCancelled) {
        return static_cast<std::int16_t>(kStateAborted);
    }
    if (!signalled) {
        return static_cast<std::int16_t>(kStateTimeout);
    }
    std::uint32_t kind = 0;
    std::uint16_t code = 0;
    {
        // Kind and code are copied together under the lock, so they belong to the same answer.
        std::lock_guard<std::mutex> guard(m_resultLock);
        kind = result->doneKind;
        code = result->doneCode;
    }
    if (!isDistanceKind(kind) || code != 0) {
        return static_cast<std::int16_t>(code);
    }
    std::lock_guard<std::mutex> guard(m_stateLock);
    // A good distance still reports a compensator problem while the compensator is on; with it off
    // the result is 0.
    return m_input.compensatorOn != 0 ? m_angleState : 0;
}

// Returns true when the record is signalled, and false on timeout or on a key, with keyCancelled
// telling the two apart.
bool KLVMgrC::waitForRecord(MeasResultC& result, std::uint32_t waitMs, bool watchKeys, bool& keyCancelled)
{
    // In slices of real time, ended by the instrument's clock, which a test may hold back or run faster.
    platform::Waitable& keys = EventMgrC::getInstance()->keyWaiting();
    const std::uint32_t startMs = platform::Clock::tickCountMs();
    for (;;) {
        // Tested before time and keys, so an answer that arrived during the last slice, or
        // together with a key press, wins.
        if (result.event().isSignalled()) {
            return true;
        }
        // The unsigned difference survives a wrap of the counter: from 0xFFFFFFF0 to 0x00000010 it
        // gives 32 ms.
        const std::uint32_t elapsedMs = platform::Clock::tickCountMs() - startMs;
        if (elapsedMs >= waitMs) {
            return false;
        }
        // The last slice is shortened to the time left, for example 20 ms instead of 50.
        const std::uint32_t sliceMs = std::min(waitMs - elapsedMs, kWaitSliceMs);
        // Only the USER key ends tracking, as the key thread decides.
        if (watchKeys && statusOf(status::measurementState) != kMeterTracking) {
            if (keys.isSignalled()) {
                keyCancelled = true;
                return false;
            }
            // What ended the wait does not matter here, since the next pass tests event, time and
            // keys again.
            platform::waitForAny({&result.event(), &keys}, sliceMs);
        } else {
            result.event().wait(sliceMs);
        }
    }
}

// Returns 1 when the text is queued and 2 when it is refused. The answer is completed by
// postResult on arrival, without an angle line.
int KLVMgrC::sendEdmCommand(const char* text, std::uint32_t channel)
{
    if (text == nullptr || record(channel) == nullptr) {
        return 2;
    }
    const std::size_t length = std::strlen(text);
    // A text of exactly kCommandChars characters is refused as well, because the terminating zero
    // copied below needs the last place.
    if (length >= KLVRequestT::kCommandChars) {
        platform::Debug::print(kCategory, "Fail:%s, %d, EDM command of %zu characters refused\n", kSourceName,
                               __LINE__, length);
        return 2;
    }
    KLVRequestT request{};
    request.kind = kTextCommandKind;
    request.channel = channel;
    request.timeoutMs = kWaitingAnswerMs;
    std::memcpy(request.command, text, length + 1);
    queueRequest(request, false, false);
    return 1;
}

// Only queues the abort, or merges it with one already waiting; the 1 returned does not say that
// the meter has stopped.
int KLVMgrC::abortRequest()
{
    KLVRequestT request{};
    request.kind = 0;
    request.channel = kAbortChannel;
    request.timeoutMs = 0;
    queueRequest(request, false, true);
    return 1;
}

void KLVMgrC::cancelWaits()
{
    // Set before the events, so that each woken waiter finds the flag and returns the aborted
    // state instead of reading a result.
    m_waitsCancelled = true;
    for (const std::unique_ptr<MeasResultC>& result : m_results) {
        if (result) {
            result->event().set();
        }
    }
}

// Starts watching whether the telescope turns while the distance with this sequence is measured.
// processAngleLine latches the reference direction, compares later lines with it and ends the
// watch when that answer is completed.
void KLVMgrC::beginDistanceWatch(std::uint32_t sequence)
{
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_watch = DistanceWatchT{};
        m_watch.sequence = sequence;
        // The first line may answer a poll sent before this call; the second was asked for after it.
        m_watch.linesToReference = 2;
        m_watchAwaitsLines = true;
    }
    SMMCtrlC::pollSoon();
}

// Takes the oldest request without waiting; on false the caller's request is left as it was.
bool KLVMgrC::popRequest(KLVRequestT& request)
{
    std::lock_guard<std::mutex> guard(*m_queueLock);
    if (m_queue.empty()) {
        return false;
    }
    request = m_queue.front();
    m_queue.pop_front();
    return true;
}

bool KLVMgrC::waitForRequest(KLVRequestT& request, std::uint32_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(*m_queueLock);
    m_requestQueued.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [this] { return !m_queue.empty() || m_wakeRequestWaiter; });
    // A wake takes precedence over a queued request: the call returns false and the request stays
    // in the queue for the next call.
    if (m_wakeRequestWaiter) {
        m_wakeRequestWaiter = false;
        return false;
    }
    if (m_queue.empty()) {
        return false;
    }
    request = m_queue.front();
    m_queue.pop_front();
    return true;
}

// The flag stays set until a waiter consumes it, so a wake sent while nobody waits ends the next
// wait at once.
void KLVMgrC::wakeRequestWaiter()
{
    std::lock_guard<std::mutex> guard(*m_queueLock);
    m_wakeRequestWaiter = true;
    m_requestQueued.notify_all();
}

bool KLVMgrC::hasQueuedRequest()
{
    std::lock_guard<std::mutex> guard(*m_queueLock);
    return !m_queue.empty();
}

// Tells whether a waiting request should end the running distance of this channel: an abort, a
// local request, or another one of the same channel. Requests of other channels do not count.
bool KLVMgrC::hasRequestEndingDistance(std::uint32_t channel)
{
    std::lock_guard<std::mutex> guard(*m_queueLock);
    return std::any_of(m_queue.begin(), m_queue.end(), [channel](const KLVRequestT& queued) {
        return queued.channel == kAbortChannel || queued.channel == kLocalChannel || queued.channel == channel;
    });
}

// Stores the meter's answer in its channel's record, replacing one not yet collected. Kinds 17 and
// 3 wake their waiter here; the others wait for processAngleLine to complete them.
void KLVMgrC::postResult(const KLVResultT& result)
{
    const int index = recordIndex(answerChannel(result.request.channel));
    {
        std::lock_guard<std::mutex> guard(m_resultLock);
        MeasResultC* target = m_results[index].get();
        if (target == nullptr) {
            return;
        }
        m_pending[index] = target;
        target->area = result;
        // The state decides whether the next angle line may take a distance from the answer: only
        // AwaitingAngles lets it.
        switch (result.request.kind) {
        case 17:
        case 16:
        case 0:
        case 3:
        case 4:
        case 11: target->state = MeasResultC::Answered; break;
        default: target->state = MeasResultC::AwaitingAngles; break;
        }
        // Must follow the copy into area, which it reads.
        target->checkDone();
    }
    // The answer is completed by the next angle line, which should not wait out an idle pause of the link.
    SMMCtrlC::pollSoon();
}

// Copies the last answer even when it was handed over before; the return value says whether it was
// new. The buffer must have room for the whole result structure. An answer taken here is no longer
// pending for the next angle line.
bool KLVMgrC::getMeasResult(std::uint32_t channel, void* buffer)
{
    const int index = recordIndex(channel);
    if (index < 0 || buffer == nullptr) {
        return false;
    }
    std::lock_guard<std::mutex> guard(m_resultLock);
    MeasResultC* result = m_results[index].get();
    if (result == nullptr) {
        return false;
    }
    std::memcpy(buffer, &result->area, sizeof result->area);
    const bool wasNew = result->state != MeasResultC::NothingNew;
    result->state = MeasResultC::NothingNew;
    m_pending[index] = nullptr;
    return wasNew;
}

void KLVMgrC::setBoardTemperature(std::uint32_t value)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_input.temperatures[2] = value;
}

// Checks and splits one line of the board. A "$AT:" line runs the whole measurement, the other
// three known tags only raise the event, and a line of any other tag changes nothing. A malformed
// line sets the angle state to "no sensor data" and returns it.
std::int16_t KLVMgrC::processAngleLine(const char* line)
{
    const std::size_t length = line != nullptr ? std::strlen(line) : 0;
    const bool endsWithLineEnd = length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n';
    // The tag is four characters ending in ':'; at least one value must follow it.
    if (length < 4 || line[3] != ':' || !endsWithLineEnd || length <= 6 || line[0] == ':') {
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            m_angleState = static_cast<std::int16_t>(kStateNoSensorData);
        }
        platform::Debug::print(kCategory, "Fail:%s, %d, %d,(%d,%d)!\n", kSourceName, __LINE__,
                               static_cast<int>(length), length >= 4 ? line[3] : 0, endsWithLineEnd ? 1 : 0);
        return static_cast<std::int16_t>(kStateNoSensorData);
    }
    const std::string tag(line, 4);

    double values[kAngleValues] = {};
    {
        // The body lies between the four tag characters and the two line end characters.
        // "$AT:1.5,,2\r\n" has 12 characters, so the body is "1.5,,2" and the values are 1.5, 0, 2
        // and zeros for the rest. Fields after the eighth are ignored.
        const std::string body(line + 4, length - 6);
        std::size_t start = 0;
        for (std::size_t index = 0; index < kAngleValues && start <= body.size(); ++index) {
            std::size_t comma = body.find(',', start);
            if (comma == std::string::npos) {
                comma = body.size();
            }
            const std::string field = body.substr(start, comma - start);
            values[index] = field.empty() ? 0.0 : std::strtod(field.c_str(), nullptr);
            start = comma + 1;
        }
    }

    if (tag == "$AT:") {
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            // The absolute value below lets the cyclic correction only increase the angle, by at
            // most the amplitude.
            double hz = values[0];
            if (m_cyclicEnabled.load() != 0) {
                hz += std::fabs(m_cyclicAmplitude * std::sin(m_cyclicOrder * values[0]));
            }
            m_input.hz = hz;
            for (int index = 0; index < 6; ++index) {
                // The vertical angle, values[1], lands in angleLine[0], where the watch below
                // reads it.
                m_input.angleLine[index] = values[index + 1];
            }
            // A state the 16 bits cannot hold is kept at their limit rather than converted out of range.
            const double state = std::isnan(values[7]) ? 0.0 : std::clamp(values[7], 0.0, 65535.0);
            // NaN was replaced by 0 above, because clamp would hand it through and its conversion
            // to an integer is undefined.
            m_input.sensorState = static_cast<std::uint16_t>(state);
            m_input.orientationOffset = m_hzOffset;
            // The counter goes from 2 to 1 at the first line and to 0 at the second, which becomes
            // the reference. Only lines after that can mark the telescope as moved.
            if (m_watch.sequence != 0 && !m_watch.ready && --m_watch.linesToReference <= 0) {
                m_watch.ready = true;
                m_watch.hz = m_input.hz;
                m_watch.v = m_input.angleLine[0];
                m_watchAwaitsLines = false;
            } else if (m_watch.ready && (turned(m_input.hz, m_watch.hz) || turned(m_input.angleLine[0], m_watch.v))) {
                m_watch.moved = true;
            }
        }
        // Called with the lock released, since it reads a status and sends to the board. It gets
        // the horizontal angle without the cyclic correction.
        switchBoardMode(values[0], values[1]);
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            // The flag may be set only by an answer that this very line completes.
            m_input.newDistance = 0;
        }

        // A parsed answer of the meter waits for this line to be completed.
        bool pending = false;
        std::uint32_t pendingState = 0;
        KLVResultT taken{};
        {
            std::lock_guard<std::mutex> guard(m_resultLock);
            // One answer is taken per line, the lowest record first; further ones stay pending for
            // the following lines. Clearing its state claims it, so that no later line uses it
            // again.
            for (int index = 0; index < kRecords && !pending; ++index) {
                MeasResultC* result = m_results[index].get();
                // A text command's answer is complete when it arrives and belongs to its waiter
                // alone: taking it here would leave getMeasResult nothing new to hand over.
                if (result != nullptr && result->state != MeasResultC::NothingNew &&
                    result->area.request.kind != kTextCommandKind) {
                    pending = true;
                    pendingState = result->state;
                    taken = result->area;
                    result->state = MeasResultC::NothingNew;
                    m_pending[index] = nullptr;
                }
            }
        }
        bool exceeded = false;
        bool newDistance = false;
        bool moved = false;
        if (pending) {
            std::lock_guard<std::mutex> guard(m_stateLock);
            // The watch ends with its own answer, whether good or failed. If no reference was
            // latched in time, the telescope counts as not moved.
            if (m_watch.sequence != 0 && m_watch.sequence == taken.request.sequence) {
                moved = m_watch.ready && m_watch.moved;
                m_watch = DistanceWatchT{};
                m_watchAwaitsLines = false;
            }
        }
        // A failed measurement keeps its own code; only a successful one is turned into an abort.
        const bool turnedAway = moved && taken.resultCode == 0;
        if (pending && pendingState == MeasResultC::AwaitingAngles && taken.distanceMm > 0.0) {
            // The meter answers in millimetres: 12345.6 becomes 12.3456 m.
            const double slopeM = taken.distanceMm * 0.001;
            const std::int16_t mode = statusOf(status::edmMode);
            // Holds for modes 6, 7, 9, and 11 upwards.
            const bool reflectorless = mode >= 6 && mode != 8 && mode != 10;
            if (turnedAway) {
                // The distance belongs to no one direction: none is latched or kept valid.
                setStatus(status::distanceValid, 0);
            } else if (reflectorless && slopeM > kReflectorlessRangeM) {
                CPLMgr::getInstance()->setDeviceError(kSensorDevice, kRangeExceededError);
                exceeded = true;
            } else {
                newDistance = true;
                copyFaceToLastMeasurement();
                std::lock_guard<std::mutex> guard(m_stateLock);
                m_input.slopeDistance = slopeM;
                m_input.newDistance = 1;
            }
        }

        // Pool inputs are refreshed after the distance is latched and before the calculation,
        // which reads m_input as a whole.
        refreshPoolInputs();
        std::int32_t code = 0;
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            code = kelvra::computeMeasurement(m_input, m_output);
        }
        writeOutputs(newDistance);
        quadrantBeep();
        // The horizontal distance is kept only after writeOutputs, which sets it to zero when the
        // slope distance is below a millimetre.
        if (newDistance) {
            std::lock_guard<std::mutex> guard(m_stateLock);
            m_input.lastHorizontalDistance = m_output.horizontalDistance;
            m_input.newDistance = 0;
        }
        updateStates(pending, exceeded, code);
        refreshTemperatures();
        m_lineCompletedAnswer = pending;

        // The waiter is woken last, when pool values and states are written, so that what it reads
        // on return belongs to its own measurement.
        if (pending) {
            // The final distance result goes to the waiter with the answer it completes.
            if (exceeded) {
                taken.resultCode = kStateDistanceError;
            } else if (turnedAway) {
                taken.resultCode = kStateAborted;
            }
            std::lock_guard<std::mutex> guard(m_resultLock);
            if (MeasResultC* result = record(answerChannel(taken.request.channel))) {
                result->complete(taken);
            }
        }
    }

    if (tag == "$AT:" || tag == "$AD:" || tag == "$TD:" || tag == "$RD:") {
        EventMgrC::getInstance()->addEvent(TSAngleMeasEventC());
    }
    return 0;
}

// Puts the board into mode 2 while tracking or while the telescope moves, and back into mode 1 at
// the first line with neither. A command goes out only on a change of mode, not with each line.
void KLVMgrC::switchBoardMode(double hz, double v)
{
    const bool tracking = statusOf(status::measurementState) == 2;
    const bool moved = std::fabs(hz - m_lastHz) > kModeSwitchRad || std::fabs(v - m_lastV) > kModeSwitchRad;
    if (m_boardFastMode == 0) {
        if (tracking || moved) {
            sendToBoard("MD:2\r\n");
            m_boardFastMode = 1;
        }
    } else if (!tracking && !moved) {
        sendToBoard("MD:1\r\n");
        m_boardFastMode = 0;
    }
    if (moved) {
        SystemUtilityC::getInstance()->clearIdleFlag();
    }
    // The comparison runs from line to line, so a slow drift of less than 0.0005 rad per line does
    // not count as movement.
    m_lastHz = hz;
    m_lastV = v;
}

// Copies corrections, constants and station data from pool and status into the calculation's
// input. When neither change counter has moved since the last reading, the many lookups are
// skipped.
void KLVMgrC::refreshPoolInputs()
{
    // Counted before the values are read: a change made while they are read is taken at the next line.
    const std::uint64_t poolChanges = SPLMgrC::changeCount();
    const std::uint64_t statusChanges = CPLMgr::changeCount();
    if (m_poolInputsRead && poolChanges == m_poolChangesRead && statusChanges == m_statusChangesRead) {
        std::lock_guard<std::mutex> guard(m_stateLock);
        // The offset comes from m_hzOffset even here, because setHz changes the member before it
        // writes the pool.
        m_input.orientationOffset = m_hzOffset;
        return;
    }
    m_poolChangesRead = poolChanges;
    m_statusChangesRead = statusChanges;
    m_poolInputsRead = true;
    // Collected in a local structure first, so that the state lock is not held during the pool
    // calls.
    kelvra::SensorInputT fresh{};
    fresh.inclineIndex[0] = sysValue(systemValue::compensatorIndexTransversal);
    fresh.inclineIndex[1] = sysValue(systemValue::compensatorIndexLongitudinal);
    for (int index = 0; index < 6; ++index) {
        fresh.calibrationConstants[index] =
            sysValue(static_cast<std::uint16_t>(systemValue::firstCalibrationConstants + index));
    }
    fresh.compensatorOn = static_cast<std::uint8_t>(statusOf(status::compensatorOn));
    fresh.standingAxisCorrection = static_cast<std::uint8_t>(statusOf(status::standingAxisCorrection));
    fresh.secondCorrection = static_cast<std::uint8_t>(statusOf(status::secondCorrection));
    fresh.hzCorrection = static_cast<std::uint8_t>(statusOf(status::hzCorrection));
    fresh.instrumentConstant = sysValue(systemValue::instrumentConstant);
    fresh.collimation = sysValue(systemValue::collimationError);
    fresh.tiltingAxis = sysValue(systemValue::tiltingAxisError);
    fresh.verticalIndex = sysValue(systemValue::verticalIndexError);
    fresh.prismConstantNegated = -sysValue(systemValue::prismConstant);
    fresh.constantEntry = sysValue(systemValue::constantEntry);
    fresh.atmosphericPpm = sysValue(systemValue::atmosphericPpm);
    fresh.seaLevelPpm = sysValue(systemValue::seaLevelPpm);
    fresh.individualPpm = sysValue(systemValue::individualPpm);
    fresh.projectionPpm = sysValue(systemValue::projectionPpm);
    fresh.stationHeightAsl = sysValue(systemValue::heightAboveSeaLevel);
    fresh.centralMeridianScale = sysValue(systemValue::centralMeridianScale);
    fresh.earthRadius = sysValue(systemValue::earthRadius);
    fresh.refractionCoefficient = sysValue(systemValue::refractionCoefficient);
    fresh.distanceValid = static_cast<std::uint16_t>(statusOf(status::distanceValid));
    fresh.orientationFace = static_cast<std::uint16_t>(statusOf(status::orientationFace));
    const std::uint16_t stationIds[5] = {systemValue::stationEast, systemValue::stationNorth,
                                         systemValue::stationHeight, systemValue::targetHeight,
                                         systemValue::instrumentHeight};
    for (int index = 0; index < 5; ++index) {
        fresh.station[index] = sysValue(stationIds[index]);
    }

    // Copied field by field: angles, slope distance and temperatures in m_input come from
    // elsewhere and would be wiped by assigning the whole structure.
    std::lock_guard<std::mutex> guard(m_stateLock);
    std::memcpy(m_input.inclineIndex, fresh.inclineIndex, sizeof fresh.inclineIndex);
    std::memcpy(m_input.calibrationConstants, fresh.calibrationConstants, sizeof fresh.calibrationConstants);
    m_input.compensatorOn = fresh.compensatorOn;
    m_input.standingAxisCorrection = fresh.standingAxisCorrection;
    m_input.secondCorrection = fresh.secondCorrection;
    m_input.hzCorrection = fresh.hzCorrection;
    m_input.instrumentConstant = fresh.instrumentConstant;
    m_input.collimation = fresh.collimation;
    m_input.tiltingAxis = fresh.tiltingAxis;
    m_input.orientationOffset = m_hzOffset;
    m_input.verticalIndex = fresh.verticalIndex;
    m_input.prismConstantNegated = fresh.prismConstantNegated;
    m_input.constantEntry = fresh.constantEntry;
    m_input.atmosphericPpm = fresh.atmosphericPpm;
    m_input.seaLevelPpm = fresh.seaLevelPpm;
    m_input.individualPpm = fresh.individualPpm;
    m_input.projectionPpm = fresh.projectionPpm;
    m_input.stationHeightAsl = fresh.stationHeightAsl;
    m_input.centralMeridianScale = fresh.centralMeridianScale;
    m_input.earthRadius = fresh.earthRadius;
    m_input.refractionCoefficient = fresh.refractionCoefficient;
    m_input.distanceValid = fresh.distanceValid;
    m_input.orientationFace = fresh.orientationFace;
    std::memcpy(m_input.station, fresh.station, sizeof fresh.station);
}

// Tidies the results and stores them. Values under kRelationLastDistance change only with a new
// distance, while the current ones follow each line.
void KLVMgrC::writeOutputs(bool newDistance)
{
    kelvra::OutputT out{};
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        // Below one millimetre there is no usable distance, so the values derived from it are
        // zeroed too.
        if (m_input.slopeDistance < 0.001) {
            m_output.slopeDistance = 0.0;
            m_output.horizontalDistance = 0.0;
            m_output.heightDifference = 0.0;
        }
        // About half an arc second. Negative results become 0 as well.
        if (m_output.v < 2.4e-6) {
            m_output.v = 0.0;
        }
        if (m_output.hz < 2.4e-6) {
            m_output.hz = 0.0;
        }
        // The board reports exactly 0.1 degree at the end of its range; it is stored as the true 0.1 degree.
        for (double* incline : {&m_output.inclineLongitudinal, &m_output.inclineTransversal}) {
            if (*incline > 0.00174499 && *incline < 0.00174501) {
                *incline = 0.001745329;
            }
        }
        // The pool is written from this copy, after the lock is released.
        out = m_output;
    }
    // Face 0 needs v strictly between 0 and pi: 1.57 gives 0 and 4.71 gives 1. An angle just set
    // to 0.0 counts as face 1.
    const std::int16_t face = (out.v > 0.0 && out.v < angles::kTruncatedPi) ? 0 : 1;
    setStatus(status::telescopeFace, face);
    setStatus(status::lastMeasurementFace, face);

    // The two angles must stay in front: without a valid distance only the first two entries are
    // written as current values.
    const std::uint16_t ids[8] = {systemValue::horizontalAngle,    systemValue::verticalAngle,
                                  systemValue::pointEast,          systemValue::pointNorth,
                                  systemValue::pointHeight,        systemValue::slopeDistance,
                                  systemValue::horizontalDistance, systemValue::heightDifference};
    const double values[8] = {out.hz, out.v, out.east, out.north, out.height,
                              out.slopeDistance, out.horizontalDistance, out.heightDifference};
    if (newDistance) {
        for (int index = 0; index < 8; ++index) {
            setSys(ids[index], values[index], kRelationLastDistance);
        }
    }
    setSys(systemValue::inclinationTransversal, out.inclineTransversal, kRelationCurrent);
    setSys(systemValue::inclinationLongitudinal, out.inclineLongitudinal, kRelationCurrent);
    const int count = statusOf(status::distanceValid) != 0 ? 8 : 2;
    for (int index = 0; index < count; ++index) {
        setSys(ids[index], values[index], kRelationCurrent);
    }
}

// Derives the angle, compensator and distance states from the calculation's code. m_angleStateCopy
// keeps the unaltered code for measIncl, while m_angleState is set to 0 when the compensator is
// off or has no problem.
void KLVMgrC::updateStates(bool pending, bool exceeded, std::int32_t code)
{
    bool post = false;
    std::int16_t compensatorState = -1;
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        m_angleState = static_cast<std::int16_t>(code);
        m_angleStateCopy = static_cast<std::int16_t>(code);
        // Without sensor data the compensator status, the counter and the distance state stay as
        // they were.
        if (code == kStateNoSensorData) {
            return;
        }
        if (m_input.compensatorOn == 0) {
            m_outOfRangeCount = 0;
            m_angleState = 0;
            compensatorState = 0;
        } else if (code == kStateCompensatorOut) {
            compensatorState = 2;
            // The counter runs 1, 2, 0, so the message is posted at every third consecutive line
            // out of range. A line with any other result that reaches this point starts the count
            // again.
            m_outOfRangeCount = (m_outOfRangeCount + 1) % 3;
            post = m_outOfRangeCount == 0;
        } else if (code == kStateCompensatorFailed) {
            compensatorState = 2;
            m_outOfRangeCount = 0;
        } else {
            m_outOfRangeCount = 0;
            m_angleState = 0;
            compensatorState = 1;
        }
        // With a valid distance its state follows the angles. Otherwise an answer just completed
        // gives its own outcome, and without one the state is "no distance", or the code raised by
        // 5 if the angles have a problem too.
        if (m_input.distanceValid != 0) {
            m_distanceState = m_angleState;
        } else if (pending) {
            m_distanceState = exceeded ? static_cast<std::int16_t>(kStateDistanceError) : static_cast<std::int16_t>(code);
        } else {
            m_distanceState = code == 0 ? static_cast<std::int16_t>(kStateNoDistance) : static_cast<std::int16_t>(code + 5);
        }
    }
    setStatus(status::compensatorState, compensatorState);
    if (post) {
        SystemMgrC::getInstance()->postThrottled(kCompensatorMessage);
    }
}

void KLVMgrC::refreshTemperatures()
{
    // Only every 150th angle line goes on from here.
    if (++m_angleLineCount % kTemperatureLines != 0) {
        return;
    }
    sendToBoard("MD:1\r\n");
    signed char first = 0;
    signed char second = 0;
    // When the reading fails, the earlier temperatures stay in use.
    if (SystemUtilityC::getInstance()->readTemperature(first, second) == 0) {
        std::lock_guard<std::mutex> guard(m_stateLock);
        // The step through int keeps the sign in the 32-bit pattern: -5 is stored as 0xFFFFFFFB.
        m_input.temperatures[0] = static_cast<std::uint32_t>(static_cast<int>(first));
        m_input.temperatures[1] = static_cast<std::uint32_t>(static_cast<int>(second));
    }
}

// Beeps while the horizontal angle is near a multiple of a quarter circle.
void KLVMgrC::quadrantBeep()
{
    const std::uint32_t now = platform::Clock::tickCountMs();
    if (now - m_lastBeepMs <= kQuadrantBeepMs) {
        return;
    }
    // Marks the last check, not the last beep, so the angle is tested at most once in 300 ms even
    // when the beep is switched off.
    m_lastBeepMs = now;
    if (statusOf(status::quadrantBeepOn) != 1) {
        return;
    }
    double hz = 0.0;
    {
        std::lock_guard<std::mutex> guard(m_stateLock);
        hz = m_output.hz;
    }
    const double quarter = angles::kTruncatedPi / 2.0;
    const double within = std::fmod(hz, quarter);
    // A quarter is about 1.571. An angle of 1.60 leaves 0.029 and beeps, 1.50 lies above 1.492 and
    // beeps, 0.80 does neither.
    if (within < kQuadrantWindowRad || within > quarter - kQuadrantWindowRad) {
        SystemUtilityC::getInstance()->beep(SystemUtilityC::BeepKindNormal);
    }
}

// Returns the state of the latest processed line without waiting for a new one.
std::int16_t KLVMgrC::measAngle()
{
    // The exchange lets only the first caller, from whichever thread, bring up the board link.
    if (m_boardLinkStarted.exchange(1) == 0) {
        SMMCtrlC::getInstance();
    }
    copyFaceToLastMeasurement();
    std::lock_guard<std::mutex> guard(m_stateLock);
    return m_angleState;
}

// With stateOnly set, a and b are left untouched. The state returned is the calculation's own
// code, which may report the compensator even when it is switched off.
std::int16_t KLVMgrC::measIncl(KLV_INCLINE_MODE /*mode*/, double& a, double& b, bool stateOnly)
{
    if (!stateOnly) {
        a = sysValue(systemValue::inclinationTransversal);
        b = sysValue(systemValue::inclinationLongitudinal);
    }
    std::lock_guard<std::mutex> guard(m_stateLock);
    return m_angleStateCopy;
}

std::int16_t KLVMgrC::offsetDist(bool set, double a, double b, double c)
{
    if (!set) {
        return 0;
    }
    // Stored in order up to the first failure: if the second is refused, the first keeps its new
    // value, the third is not tried and the offset is not marked active.
    if (setSys(systemValue::alongOffset, a, kRelationCurrent) != 0 ||
        setSys(systemValue::acrossOffset, b, kRelationCurrent) != 0 ||
        setSys(systemValue::heightOffset, c, kRelationCurrent) != 0) {
        return 13;
    }
    setStatus(status::offsetActive, 1);
    return 0;
}

// 0 asks for the angle state, any other number for the distance state.
std::int16_t KLVMgrC::getAngleState(int which)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    return which == 0 ? m_angleState : m_distanceState;
}

void KLVMgrC::getSensorState(std::uint32_t* words)
{
    if (words == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> guard(m_stateLock);
    // Copies the first 64 bytes of the input structure, so the caller needs room for 16 words, and
    // the order of that structure's leading fields is part of this interface.
    std::memcpy(words, &m_input, 16 * sizeof(std::uint32_t));
}

// Also reloads the member from the pool, so that the next angle line calculates with the offset
// returned.
double KLVMgrC::getHzOffset()
{
    const double offset = sysValue(systemValue::orientationOffset);
    std::lock_guard<std::mutex> guard(m_stateLock);
    m_hzOffset = offset;
    return offset;
}

double KLVMgrC::getCurrentHz()
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    return m_output.hz;
}

// Makes the present direction read as the given angle by changing the orientation offset. It
// blocks the caller for at least two seconds.
void KLVMgrC::setHz(double angle)
{
    // Twice, a second apart: an angle line computed with the old offset may still be on its way the first time.
    for (int pass = 0; pass < 2; ++pass) {
        platform::Clock::sleepMs(1000);
        double offset = 0.0;
        {
            std::lock_guard<std::mutex> guard(m_stateLock);
            // Adding the old offset to the reading undoes it. Reading 1.0, offset 0.5 and angle
            // 0.2 give 1.3; reading 0.1, offset 0 and angle 0.3 give -0.2, which is raised by a
            // full circle to about 6.083.
            offset = std::fmod(m_output.hz + m_hzOffset - angle, angles::kTruncatedTwoPi);
            if (offset < 0.0) {
                offset += angles::kTruncatedTwoPi;
            }
            m_hzOffset = offset;
        }
        setSys(systemValue::orientationOffset, offset, kRelationCurrent);
        copyFaceToLastMeasurement();
    }
}

void KLVMgrC::disableCyclicCorrection() { m_cyclicEnabled = 0; }

// Fills only these four fields, all from the same angle line, since the lock is held throughout.
void KLVMgrC::measurePointSet(kelvra::FaceRecordT& out)
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    out.hz = m_output.hz;
    out.v = m_output.v;
    out.inclineLongitudinal = m_output.inclineLongitudinal;
    out.inclineTransversal = m_output.inclineTransversal;
}

// Returns a copy, which later lines do not change.
kelvra::SensorInputT KLVMgrC::sensorInput()
{
    std::lock_guard<std::mutex> guard(m_stateLock);
    return m_input;
}
