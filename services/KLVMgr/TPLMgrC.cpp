#include "services/KLVMgr/TPLMgrC.h"

#include <cstring>

#include "services/KLVMgr/KLVConvertC.h"

std::atomic<TPLMgrC*> TPLMgrC::s_instance{nullptr};

namespace {
std::mutex instanceLock;
}

TPLMgrC* TPLMgrC::makeInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    TPLMgrC* instance = s_instance.load(std::memory_order_relaxed);
    if (instance == nullptr) {
        instance = new TPLMgrC();
        s_instance.store(instance, std::memory_order_release);
    }
    return instance;
}

void TPLMgrC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

void TPLMgrC::init()
{
    std::lock_guard<EntryLock> guard(m_lock);
    for (std::uint32_t index = 0; index < kEntryCount; ++index) {
        Entry& entry = m_entries[index];
        std::memset(&entry, 0, sizeof entry);
        entry.id = index;
        entry.kind = SPL_UNIT_DISTANCE_2;
        entry.value = 0.0;
        entry.flags[0] = 0;
        entry.flags[1] = 1;
        entry.flags[2] = 1;
        entry.flags[3] = 0;
    }
    m_allUsed = true;
}

void TPLMgrC::noteUsed(std::uint16_t id)
{
    m_used[id] = true;
    m_usedIds.push_back(id);
}

short TPLMgrC::setEntry(std::uint16_t id, const char* text, double value, SPL_UNIT kind, char flag, bool convert)
{
    if (id >= kEntryCount) {
        return 5;
    }
    // Mostly a short text or none (a number's): counted here rather than by a library call.
    std::size_t length = 0;
    if (text != nullptr) {
        while (length <= kTextChars && text[length] != '\0') {
            ++length;
        }
    }
    // A text entry that does not fit is refused before anything of the entry changes.
    if (kind == SPL_UNIT_TEXT && length > kTextChars) {
        return 2;
    }
    short result = 0;
    double stored = value;
    if (convert) {
        result = KLVConvertC::convertMmiToSystem(id, value, kind, stored);
    }
    std::lock_guard<EntryLock> guard(m_lock);
    markUsed(id);
    Entry& entry = m_entries[id];
    entry.kind = kind;
    entry.flags[3] = static_cast<std::uint8_t>(flag);
    std::memset(entry.text, 0, sizeof entry.text);
    if (text != nullptr) {
        std::memcpy(entry.text, text, length > kTextChars ? kTextChars : length);
    }
    entry.value = stored;
    return result;
}

short TPLMgrC::getEntry(std::uint16_t id, char*& text, double& displayValue, double& systemValue, SPL_UNIT& kind,
                        char& flag)
{
    if (id >= kEntryCount) {
        return 5;
    }
    double value = 0.0;
    {
        std::lock_guard<EntryLock> guard(m_lock);
        // The text is handed out writable and its holder may write it at any
        // later time, so the entry is cleared by every clear from now on.
        markUsed(id);
        if (!m_handedOut[id]) {
            m_handedOut[id] = true;
            m_handedOutIds.push_back(id);
        }
        Entry& entry = m_entries[id];
        kind = static_cast<SPL_UNIT>(entry.kind);
        flag = static_cast<char>(entry.flags[3]);
        value = entry.value;
        text = entry.text;
    }
    systemValue = value;
    return KLVConvertC::convertSystemToMmi(id, value, kind, displayValue);
}

void TPLMgrC::copyStoredEntries(const std::uint16_t* ids, std::size_t count, Copy* copies)
{
    std::lock_guard<EntryLock> guard(m_lock);
    for (std::size_t i = 0; i < count; ++i) {
        Copy& copy = copies[i];
        if (ids[i] >= kEntryCount) {
            std::memset(copy.text, 0, sizeof copy.text);
            copy.kind = SPL_UNIT_TEXT;
            copy.systemValue = 0.0;
            continue;
        }
        const Entry& entry = m_entries[ids[i]];
        copy.kind = static_cast<SPL_UNIT>(entry.kind);
        copy.systemValue = entry.value;
        std::memcpy(copy.text, entry.text, kTextChars + 1);
        copy.text[kTextChars] = '\0';
    }
}

void TPLMgrC::copyEntries(const std::uint16_t* ids, std::size_t count, Copy* copies)
{
    copyStoredEntries(ids, count, copies);
    // The conversions read the unit settings, not the pool: they run without its lock.
    for (std::size_t i = 0; i < count; ++i) {
        Copy& copy = copies[i];
        copy.displayValue = 0.0;
        copy.result = ids[i] >= kEntryCount
                          ? 5
                          : KLVConvertC::convertSystemToMmi(ids[i], copy.systemValue, copy.kind, copy.displayValue);
    }
}

short TPLMgrC::clear()
{
    std::lock_guard<EntryLock> guard(m_lock);
    if (m_allUsed) {
        std::memset(m_entries.data(), 0, sizeof(Entry) * m_entries.size());
        m_used.fill(false);
        m_allUsed = false;
    } else {
        for (const std::uint16_t id : m_usedIds) {
            std::memset(&m_entries[id], 0, sizeof(Entry));
            m_used[id] = false;
        }
        for (const std::uint16_t id : m_handedOutIds) {
            std::memset(&m_entries[id], 0, sizeof(Entry));
        }
    }
    m_usedIds.clear();
    return 0;
}
