#pragma once
// The auxiliary-board link on "COM2:". One reader thread owns the port: it
// polls the board for angles whenever it has nothing else to send, sends the
// commands other threads hand it one at a time, waits for each answer line and
// routes it: angle lines to the measurement manager, version, battery and
// temperature lines here, and answers for a remote-control client back to it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Sync.h"
#include "services/SerialPortC.h"

class FComChannelC;

struct BoardCommandT {
    static constexpr std::uint32_t kRawAnswer = 10100;
    std::int32_t sequence = -1; // -1: nobody waits for the answer
    std::string command;
    std::uint32_t rawFlag = 0;  // kRawAnswer: the whole answer line is passed on
    std::uint32_t route = 0;    // 0 handled here, 1 passed to the requester
    FComChannelC* requester = nullptr;
};

class SMMCtrlC {
public:
    static constexpr std::size_t kLineChars = 8192;
    static constexpr std::uint32_t kStopWaitMs = 2000;
    static constexpr int kHandshakeAttempts = 5;
    static constexpr int kHandshakeReads = 300;
    static constexpr int kWaitingCommandReads = 200;
    static constexpr int kPollReads = 30;
    // While the angles stand still the board is polled at most this often, so
    // that an idle instrument does not wake for every answer the board can give.
    static constexpr std::uint32_t kIdlePollPeriodMs = 100;
    // Codes of the pass-through answers.
    static constexpr int kAnswerNoTag = 1002;
    static constexpr int kAnswerShortReply = 1003;
    static constexpr int kAnswerChecksum = 29955;

    static SMMCtrlC* getInstance();
    static bool exists();
    static void destroyInstance();

    bool open();
    bool startReader();
    int stop();

    // 0 answered, 258 time-out. From the reader thread the command is only
    // queued behind the current one (258 at once). The wait for the link to be
    // free is bounded by the time-out too.
    std::uint32_t sendBoardCommand(BoardCommandT& record, std::uint32_t timeoutMs);
    // At a shutdown: a caller waiting for the link or for an answer, and every
    // later caller until the reader is started again, gets 258 at once instead
    // of waiting for a board that may never answer.
    void cancelWaits();

    // Ends an idle pause of the reader, if a link exists, so that the next
    // angle line is asked for at once (a meter answer waits for it).
    static void pollSoon();

    // The checks of an answer for a remote-control client: the text to pass on
    // (empty for none) and its code.
    static int checkPassThroughLine(const BoardCommandT& record, const char* line, std::string& text);

private:
    SMMCtrlC();
    ~SMMCtrlC();

    void readerThreadProc();
    bool handshake(const char* command);
    // Sends the record and reads its answer line with up to the given number of reads; 1 when a line came.
    int runRecord(const BoardCommandT& record, int reads);
    void sendRecord(const BoardCommandT& record);
    // route false: the answer line is read and dropped.
    static bool isLateAngleLine(const BoardCommandT& record, const char* line);
    // Takes the complete first line out of the line buffer and handles it as a poll's angle line.
    void takeAngleLine();
    int readAnswer(const BoardCommandT& record, int reads, bool route);
    // How an idle pause ended: at its end, by pollSoon, or by a waiting command or the stop.
    enum class PauseEnd { Due, PollAsked, Work };
    PauseEnd sleepUntilPollDue(std::chrono::steady_clock::time_point due);
    bool lineComplete() const;
    void clearLine();
    void routeLine(const BoardCommandT& record, const char* line);
    void handleLocalLine(const char* line);
    void handlePassThrough(const BoardCommandT& record, const char* line);
    void writeCommand(const std::string& command);

    static SMMCtrlC* s_instance;

    std::atomic<bool> m_stop{false};
    SerialPortC m_port;
    std::wstring m_portName;
    std::unique_ptr<platform::Thread> m_thread;
    std::deque<BoardCommandT> m_waiting; // under m_lock
    std::deque<BoardCommandT> m_own;     // reader thread only
    std::mutex m_lock;
    // Reader thread only.
    char m_line[kLineChars + 1] = {};
    std::size_t m_capacity = kLineChars;
    std::size_t m_fill = 0;
    platform::Event m_free{platform::Event::Reset::Auto, false};
    // Which waiting command was run last, under m_lock. Each caller waits until
    // its own sequence was run, so that a second caller cannot take away the
    // first one's answer signal before the first has seen it.
    std::condition_variable m_answered;
    std::uint32_t m_answeredSequence = 0;
    // Wakes an idle pause, with m_lock: a waiting command, pollSoon or the stop.
    std::condition_variable m_work;
    bool m_pollAsked = false; // under m_lock
    bool m_waitsCancelled = false; // under m_lock
    // Set with m_waitsCancelled, so that a wait for the free event ends too.
    platform::Event m_cancelled{platform::Event::Reset::Manual, false};
    std::uint32_t m_sequence = 0; // under m_lock
    std::atomic<std::uint32_t> m_readerThreadId{0};
};
