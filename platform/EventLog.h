#pragma once
// The platform's event log: a ring of time-stamped records in a file below the
// root ("eventlog.buf"), mapped by the process that writes it (the instrument,
// one writer at a time) and by a flusher program of the same root that copies
// the records out. The count of records written only grows, so a reader keeps
// its place across both processes; a reader that falls a whole ring behind
// loses the oldest records and is told how many.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct EventRecord {
    std::uint64_t timeUs;  // since the epoch
    std::uint64_t address; // the code the record is about
    std::uint32_t thread;  // the thread's system id
    std::uint32_t kind;    // kProfileSample
};

constexpr std::uint32_t kProfileSample = 1;

class EventLog {
public:
    static constexpr std::uint32_t kRecords = 65536;

    // Maps the log below the root, creating it when missing; null when that
    // fails. Only the writer makes a log of a file that holds none yet.
    static std::unique_ptr<EventLog> open(bool writer);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void append(const EventRecord& record);
    // Records written since the log was made.
    std::uint64_t written() const;
    // Appends the records from position from on to out and returns the position
    // after them; lost receives the records overwritten before they were read.
    std::uint64_t read(std::uint64_t from, std::vector<EventRecord>& out, std::uint64_t& lost) const;

private:
    struct Header;
    EventLog(void* mapping, std::size_t bytes);
    Header* header() const;
    EventRecord* records() const;

    void* mapping_;
    std::size_t bytes_;
};

} // namespace platform
