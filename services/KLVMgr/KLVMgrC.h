#pragma once
// The measurement manager: the request queue that the distance-meter thread
// works off, the two result records on which callers wait for a distance, the
// sensor input record that the calculation library turns into angles,
// distances and coordinates, and the state codes the facade reports. A
// distance completes in two threads: the meter's answer is parsed into a
// pending result, and the next angle line of the board combines it with the
// angles, computes, writes the system pool and wakes the waiter.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/Sync.h"
#include "services/KLVMgr/KLVTypes.h"
#include "services/KLVMgr/kelvra/Kelvra.h"

// One request of the queue, copied by value.
struct KLVRequestT {
    static constexpr std::size_t kCommandChars = 1024;
    std::uint32_t sequence;
    std::uint32_t kind;
    std::uint32_t channel;   // KLVMgrC::kLocalChannel ... kUsbPassThroughChannel
    std::uint32_t timeoutMs; // for the meter's answer
    char command[kCommandChars]; // zero-terminated; only text commands (kind 17) carry one
};
static_assert(sizeof(KLVRequestT) == 1040, "a request is 1040 bytes");

// The result area of a channel: the request and what the meter answered.
struct KLVResultT {
    static constexpr std::size_t kAnswerChars = 1026;
    KLVRequestT request;
    double distanceMm;
    std::uint16_t resultCode;
    char answer[kAnswerChars]; // the raw answer of a pass-through command, zero-terminated
    std::int32_t signal;
};
static_assert(sizeof(KLVResultT) == 2080 && offsetof(KLVResultT, distanceMm) == 1040 &&
                  offsetof(KLVResultT, resultCode) == 1048 && offsetof(KLVResultT, signal) == 2076,
              "a result area is 2080 bytes");

// A channel's result record: the event its waiter blocks on and the last answer.
class MeasResultC {
public:
    enum State : std::uint32_t { NothingNew = 0, AwaitingAngles = 1, Answered = 2 };

    explicit MeasResultC(bool initiallySignalled);
    virtual ~MeasResultC() = default;
    // Wakes the waiter for a completed distance of the expected sequence.
    virtual void complete(const KLVResultT& result);
    // Wakes the waiter at once for answers that need no angle line.
    virtual void checkDone();

    platform::Event& event() { return m_event; }

    std::atomic<std::uint32_t> expectedSequence{0};
    // The kind of the request of the expected sequence.
    std::atomic<std::uint32_t> expectedKind{0};
    // Guarded by the manager's result lock.
    KLVResultT area{};
    std::uint32_t state = NothingNew;
    // The kind and the result of the request whose answer set the event last: its
    // waiter's answer, which later answers of other requests do not change.
    std::uint32_t doneKind = 0;
    std::uint16_t doneCode = 0;

private:
    platform::Event m_event;
};

class KLVMgrC {
public:
    static constexpr std::uint16_t kStateGood = 0;
    static constexpr std::uint16_t kStateTimeout = 6;
    static constexpr std::uint16_t kStateAborted = 8;
    static constexpr std::uint16_t kStateCompensatorOut = 1283;
    static constexpr std::uint16_t kStateCompensatorFailed = 1284;
    static constexpr std::uint16_t kStateNoDistance = 1285;
    static constexpr std::uint16_t kStateNoSensorData = 1290;
    static constexpr std::uint16_t kStateOtherEdmError = 1291;
    static constexpr std::uint16_t kStateDistanceError = 1292;
    static constexpr std::uint16_t kStateSignalTooStrong = 1294;
    static constexpr std::uint32_t kWaitMs = 300000;
    static constexpr double kReflectorlessRangeM = 2000.0;
    // The measurement channels of a request. Each remote channel passes its raw
    // meter commands, and measures its distances, through channels of its own, so
    // that no answer completes the wait of another peer or of the keys.
    static constexpr std::uint32_t kLocalChannel = 0;
    static constexpr std::uint32_t kPassThroughChannel = 1; // the serial remote channel's
    static constexpr std::uint32_t kAbortChannel = 2;
    static constexpr std::uint32_t kUsbPassThroughChannel = 3;
    static constexpr std::uint32_t kRemoteDistanceChannel = 4; // the serial remote channel's
    static constexpr std::uint32_t kUsbRemoteDistanceChannel = 5;
    // The instrument's own meter commands (the laser switches of the status pool), whose answers nobody waits for.
    static constexpr std::uint32_t kInstrumentChannel = 6;
    static bool isPassThrough(std::uint32_t channel)
    {
        return channel == kPassThroughChannel || channel == kUsbPassThroughChannel;
    }
    // The distance channel of the remote channel that passes its commands through passThroughChannel.
    static std::uint32_t remoteDistanceChannel(std::uint32_t passThroughChannel)
    {
        return passThroughChannel == kUsbPassThroughChannel ? kUsbRemoteDistanceChannel : kRemoteDistanceChannel;
    }
    // How far an angle may move while the meter measures, radians.
    static constexpr double kStillRad = 0.0005;
    // Status 167, the meter's activity: a single distance, tracking.
    static constexpr std::int16_t kMeterMeasuring = 1;
    static constexpr std::int16_t kMeterTracking = 2;

    static KLVMgrC* getInstance();
    static void destroyInstance();

    int init();

    // A distance counts as measured, for the keys that abort it, from the moment it is asked for.
    std::int16_t measDist(KLV_MEASURE_PRG program, bool wait, std::uint32_t channel = 0);
    // The time-out argument is not used: the wait is always 300000 ms. A wait of
    // the local channel for a distance ends at once with the abort state when a
    // key waits to be taken (one pressed after the key that measures), unless the
    // meter tracks: that key stops the measurement as a key pressed while it runs does.
    std::int16_t waitOnDist(std::uint32_t timeoutMs, std::uint32_t channel = 0);
    // As waitOnDist, for a remote request: the wait ends after the time it asks
    // (at most 300000 ms, counted on the instrument's clock), so that the
    // requests behind it on its channel are answered.
    std::int16_t waitForAnswer(std::uint32_t timeoutMs, std::uint32_t channel);
    // 1 when queued; 2 for a text that does not fit the request (refused).
    int sendEdmCommand(const char* text, std::uint32_t channel);
    int abortRequest();
    // At a shutdown: a caller waiting on a distance, and every later wait until
    // the next init, gets the abort state at once instead of waiting for devices
    // that may never answer.
    void cancelWaits();
    bool popRequest(KLVRequestT& request);
    // Distance-meter thread, just before a single distance is sent: the angles of
    // the first line asked for from now on become the distance's reference, taken
    // while the meter measures. The answer of that sequence is completed only while
    // the angles stay within kStillRad of them; a distance measured while the
    // telescope turned is dropped with the abort state. An answer that comes before
    // that line is completed as it comes.
    void beginDistanceWatch(std::uint32_t sequence);
    // Waits up to timeoutMs for a request and takes the oldest; false when none
    // came or wakeRequestWaiter ended the wait.
    bool waitForRequest(KLVRequestT& request, std::uint32_t timeoutMs);
    // Ends a waitForRequest at once (the distance-meter thread is asked to stop).
    void wakeRequestWaiter();
    bool hasQueuedRequest();
    // Whether a request waits that ends a single distance running for the channel:
    // a key's abort, a request of the keys' channel or of the same channel. The
    // requests of other channels wait their turn.
    bool hasRequestEndingDistance(std::uint32_t channel);
    void postResult(const KLVResultT& result);
    // buffer: room for a whole result area (2080 bytes).
    bool getMeasResult(std::uint32_t channel, void* buffer);

    std::int16_t processAngleLine(const char* line);
    // The board link may sleep between its polls: the board answers at its
    // normal rate (the angles stood still at the last line, nothing is tracked)
    // and the last line completed no meter answer, since the distance state that
    // such a line sets lasts only until the next one (board-link reader only).
    bool pollsMayPause() const
    {
        return m_boardFastMode == 0 && !m_lineCompletedAnswer && !m_watchAwaitsLines.load();
    }
    void setBoardTemperature(std::uint32_t value);

    std::int16_t measAngle();
    std::int16_t measIncl(KLV_INCLINE_MODE mode, double& a, double& b, bool stateOnly);
    std::int16_t offsetDist(bool set, double a, double b, double c);

    // 0: the angle state, else the distance state.
    std::int16_t getAngleState(int which);
    // Copies the first 16 32-bit words of the sensor input record: the seven
    // values of the angle line and the compensator state.
    void getSensorState(std::uint32_t* words);
    double getHzOffset();
    double getCurrentHz();
    void setHz(double angle);
    void disableCyclicCorrection();
    // One point of a calibration set: the latest computed angles and inclinations.
    void measurePointSet(kelvra::FaceRecordT& out);

    std::uint32_t lastRequestedProgram() const { return m_lastProgram.load(); }
    // The input record as last handed to the calculation library (a copy).
    kelvra::SensorInputT sensorInput();

private:
    KLVMgrC();
    ~KLVMgrC();
    // The result record of a measurement channel; none for the abort channel.
    MeasResultC* record(std::uint32_t channel);
    static int recordIndex(std::uint32_t channel);
    std::int16_t waitOnRecord(std::uint32_t channel, std::uint32_t waitMs);
    // Whether the wait ran out of time; false and *keyCancelled when a waiting key ended it first.
    bool waitForRecord(MeasResultC& result, std::uint32_t waitMs, bool watchKeys, bool& keyCancelled);
    void queueRequest(KLVRequestT& request, bool newSequence, bool isAbort);
    void refreshPoolInputs();
    void writeOutputs(bool newDistance);
    void updateStates(bool pending, bool exceeded, std::int32_t code);
    void switchBoardMode(double hz, double v);
    void quadrantBeep();
    void refreshTemperatures();

    static KLVMgrC* s_instance;

    std::unique_ptr<std::mutex> m_queueLock;
    std::mutex m_stateLock;
    std::deque<KLVRequestT> m_queue;
    std::condition_variable m_requestQueued; // with the queue lock
    bool m_wakeRequestWaiter = false;        // under the queue lock
    double m_hzOffset = 0.0;
    kelvra::SensorInputT m_input{};
    kelvra::OutputT m_output{};
    std::uint32_t m_nextSequence = 1; // under the queue lock
    double m_lastHz = 0.0;            // board-link reader only
    double m_lastV = 0.0;
    std::int16_t m_angleState = 0;    // under the state lock
    std::int16_t m_angleStateCopy = 0;
    std::int16_t m_distanceState = 0;
    // The angles a single distance must keep from before it was sent until it is completed.
    struct DistanceWatchT {
        std::uint32_t sequence = 0; // 0: none
        int linesToReference = 0;   // lines still to come before the reference is taken
        bool ready = false;
        bool moved = false;
        double hz = 0.0;
        double v = 0.0;
    };
    DistanceWatchT m_watch;                 // under the state lock
    std::atomic<bool> m_watchAwaitsLines{false};
    std::atomic<std::uint8_t> m_boardLinkStarted{0};
    std::uint8_t m_boardFastMode = 0; // board-link reader only
    bool m_lineCompletedAnswer = false; // board-link reader only
    // The pool change counts of the last refresh of the input record's pool part (board-link reader only).
    bool m_poolInputsRead = false;
    std::uint64_t m_poolChangesRead = 0;
    std::uint64_t m_statusChangesRead = 0;
    std::mutex m_resultLock;
    // Records of the local channel, the two pass-through, the two remote distance and the instrument's channel.
    static constexpr int kRecords = 6;
    std::unique_ptr<MeasResultC> m_results[kRecords];
    MeasResultC* m_pending[kRecords] = {}; // under the result lock
    double m_cyclicGain = 0.0;
    double m_cyclicAmplitude = 0.0;
    std::int32_t m_cyclicOrder = 0;
    std::atomic<std::uint8_t> m_cyclicEnabled{1};
    std::atomic<std::uint32_t> m_lastProgram{0};
    std::atomic<bool> m_waitsCancelled{false};
    // Board-link reader only.
    std::uint32_t m_outOfRangeCount = 0;
    std::uint32_t m_angleLineCount = 0;
    std::uint32_t m_lastBeepMs = 0;
};
