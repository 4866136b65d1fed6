/*
 * Keeps a ring of fixed-size records in a shared file mapping, so that one process can append
 * while another reads without a lock. Opening sizes the file, maps it and, for the writer, lays
 * down a header whose magic marks the log as valid. The header's running count ties both sides
 * together: append publishes a record by raising it, and read checks it before and after copying.
 */
#include "platform/EventLog.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/FileSystem.h"

namespace platform {

namespace {
constexpr std::uint32_t kMagic = 0x474F4C45; // "ELOG"
constexpr std::uint32_t kVersion = 1;
constexpr const char* kFileName = "eventlog.buf";
} // namespace

// Takes 64 bytes, with the first record right behind it. The count never wraps to the ring size; a
// slot is the position modulo kRecords.
struct EventLog::Header {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t records;
    std::uint32_t recordBytes;
    std::uint64_t written; // only through std::atomic_ref: two processes share it
    std::uint64_t reserved[5];
};

static_assert(sizeof(EventRecord) == 24, "the record layout is shared between processes");

std::unique_ptr<EventLog> EventLog::open(bool writer)
{
    const std::filesystem::path path = FileSystem::root() / kFileName;
    const std::size_t bytes = sizeof(Header) + sizeof(EventRecord) * kRecords;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    // A file of another size is no log of ours: it is made afresh. A new file
    // reads as zeros: an empty log to a reader until the writer makes it one.
    if (::fstat(fd, &status) != 0 ||
        (static_cast<std::size_t>(status.st_size) != bytes && ::ftruncate(fd, static_cast<off_t>(bytes)) != 0)) {
        ::close(fd);
        return nullptr;
    }
    // The mapping outlives the descriptor, which can therefore be closed at once.
    void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapping == MAP_FAILED) {
        return nullptr;
    }
    auto* header = static_cast<Header*>(mapping);
    const bool valid = std::atomic_ref<std::uint32_t>(header->magic).load(std::memory_order_acquire) == kMagic &&
                       header->version == kVersion && header->records == kRecords &&
                       header->recordBytes == sizeof(EventRecord);
    if (!valid && writer) {
        std::memset(mapping, 0, bytes);
        header->version = kVersion;
        header->records = kRecords;
        header->recordBytes = sizeof(EventRecord);
        // The magic goes in last, with release order: a process that loads it with acquire also
        // sees the fields set above.
        std::atomic_ref<std::uint32_t>(header->magic).store(kMagic, std::memory_order_release);
    }
    return std::unique_ptr<EventLog>(new EventLog(mapping, bytes));
}

EventLog::EventLog(void* mapping, std::size_t bytes) : mapping_(mapping), bytes_(bytes) {}

EventLog::~EventLog() { ::munmap(mapping_, bytes_); }

EventLog::Header* EventLog::header() const { return static_cast<Header*>(mapping_); }

EventRecord* EventLog::records() const
{
    return reinterpret_cast<EventRecord*>(static_cast<char*>(mapping_) + sizeof(Header));
}

void EventLog::append(const EventRecord& record)
{
    std::atomic_ref<std::uint64_t> written(header()->written);
    // Relaxed is enough here, as only the single writer changes the count.
    const std::uint64_t at = written.load(std::memory_order_relaxed);
    std::memcpy(&records()[at % kRecords], &record, sizeof record);
    // Raised only after the copy, so a reader that sees the new count also sees the record's
    // bytes.
    written.store(at + 1, std::memory_order_release);
}

std::uint64_t EventLog::written() const
{
    return std::atomic_ref<std::uint64_t>(header()->written).load(std::memory_order_acquire);
}

std::uint64_t EventLog::read(std::uint64_t from, std::vector<EventRecord>& out, std::uint64_t& lost) const
{
    lost = 0;
    const std::uint64_t end = written();
    if (from > end) {
        from = end; // a log made afresh behind the reader's back
    }
    // With from 0 and end 70000, 4464 records are gone and reading starts at 4464.
    if (end - from > kRecords) {
        lost = end - from - kRecords;
        from = end - kRecords;
    }
    const std::size_t first = out.size();
    for (std::uint64_t at = from; at < end; ++at) {
        EventRecord record;
        std::memcpy(&record, &records()[at % kRecords], sizeof record);
        out.push_back(record);
    }
    // What the writer overwrote while it was copied is dropped.
    const std::uint64_t after = written();
    if (after > from + kRecords) {
        // Continuing that example, a count of 70010 after the copy means the 10 oldest copies are
        // dropped and lost becomes 4474. The minimum keeps the erase within what this call added.
        const std::uint64_t stale = std::min<std::uint64_t>(after - from - kRecords, end - from);
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(first),
                  out.begin() + static_cast<std::ptrdiff_t>(first + stale));
        lost += stale;
    }
    // Records appended during the copy lie past this position and are left for the next call.
    return end;
}

} // namespace platform
