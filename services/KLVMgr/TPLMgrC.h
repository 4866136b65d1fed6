#pragma once
// The temporary pool: 2200 numbered scratch entries through which programs
// hand values (in system units) and short texts to each other. The entry
// number is the data word id, so the pool reaches past the highest word id
// that a record writer fills (2126).
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "services/SPLMgr/SPLTypes.h"

class TPLMgrC {
public:
    static constexpr std::uint16_t kEntryCount = 2200;
    static constexpr std::size_t kTextChars = 17;

    struct Entry {
        std::uint32_t id;
        std::uint32_t kind; // SPL_UNIT
        char text[kTextChars + 1];
        double value;       // system units
        std::uint8_t flags[4]; // the last one is the caller's flag character
    };
    static_assert(sizeof(Entry) == 48, "temporary entries are 48 bytes");

    // Every word of every exported line asks for the pool: once it exists, without the lock.
    static TPLMgrC* getInstance()
    {
        TPLMgrC* instance = s_instance.load(std::memory_order_acquire);
        return instance != nullptr ? instance : makeInstance();
    }
    static void destroyInstance();

    void init();
    // 5 for an id of 2200 or more, 2 for a text entry of 18 characters or more,
    // else the conversion's result.
    short setEntry(std::uint16_t id, const char* text, double value, SPL_UNIT kind, char flag, bool convert);
    // text points into the pool's entry and stays terminated.
    short getEntry(std::uint16_t id, char*& text, double& displayValue, double& systemValue, SPL_UNIT& kind,
                   char& flag);
    // An entry's values as getEntry gives them, with the text copied (terminated):
    // nothing of the pool is handed out, so nothing is marked.
    struct Copy {
        char text[kTextChars + 1];
        double displayValue;
        double systemValue;
        SPL_UNIT kind;
        short result; // getEntry's result
    };
    // The entries of the ids, in order, read under one hold of the lock: a line
    // built from them sees one state of the pool.
    void copyEntries(const std::uint16_t* ids, std::size_t count, Copy* copies);
    // The same without the display values (nor their results): the text, the
    // system value and the kind only, for a reader that converts only the
    // values it uses. An id of 2200 or more gives an empty text entry.
    void copyStoredEntries(const std::uint16_t* ids, std::size_t count, Copy* copies);
    short clear();

private:
    TPLMgrC() = default;
    static TPLMgrC* makeInstance();
    // Records an entry that may differ from zero bytes; called under the lock.
    void markUsed(std::uint16_t id)
    {
        if (!m_allUsed && !m_used[id]) {
            noteUsed(id);
        }
    }
    void noteUsed(std::uint16_t id);

    // Every word of an exported line is written and read under the pool's lock,
    // held for a copy of a few bytes: a flag taken by one atomic exchange costs
    // a fraction of a mutex's two library calls. A waiter yields, so that a
    // holder that lost its processor gets it back.
    class EntryLock {
    public:
        void lock()
        {
            while (m_held.exchange(true, std::memory_order_acquire)) {
                while (m_held.load(std::memory_order_relaxed)) {
                    std::this_thread::yield();
                }
            }
        }
        void unlock() { m_held.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> m_held{false};
    };

    static std::atomic<TPLMgrC*> s_instance;
    EntryLock m_lock;
    std::array<Entry, kEntryCount> m_entries{};
    // What clear has to zero: the entries handed out or written since the last
    // clear, or every entry after init (which fills them all). Importers clear
    // after every line, so clearing costs what the line used, not the pool.
    bool m_allUsed = true;
    std::array<bool, kEntryCount> m_used{};
    std::vector<std::uint16_t> m_usedIds;
    // The entries whose text was ever handed out, cleared by every clear.
    std::array<bool, kEntryCount> m_handedOut{};
    std::vector<std::uint16_t> m_handedOutIds;
};
