#include "services/SystemMgr/KeyMonitorC.h"

#include "platform/Debug.h"
#include "services/CPLMgr.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/StatusIds.h"
#include "services/SystemUtility/SystemUtilityC.h"

KeyMonitorC* KeyMonitorC::s_instance = nullptr;

namespace {
std::mutex instanceLock;

const char* const kCategory = "KeyMonitor";
constexpr int kPropertyRemap = 1;
constexpr std::uint16_t kDigitNine = 10; // raw code of the 9 key on the unshifted keypad
constexpr std::uint16_t kDigitNineMapped = 18;
constexpr int kPriorityBoost = 2;

// Raw keypad codes under FN shift; every code not listed maps to 0.
constexpr std::array<std::uint16_t, KeyMonitorC::kRemapEntries> kRemapTable = [] {
    std::array<std::uint16_t, KeyMonitorC::kRemapEntries> table{};
    const std::uint16_t pairs[][2] = {{1, 11},  {3, 10},  {5, 9},   {7, 3},   {9, 5},   {11, 7},
                                      {12, 6},  {17, 32}, {18, 25}, {19, 18}, {20, 23}, {22, 18},
                                      {25, 8},  {26, 2},  {27, 34}, {28, 20}, {34, 49}};
    for (const auto& pair : pairs) {
        table[pair[0]] = pair[1];
    }
    return table;
}();
} // namespace

KeyMonitorC* KeyMonitorC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (s_instance == nullptr) {
        s_instance = new KeyMonitorC();
    }
    return s_instance;
}

bool KeyMonitorC::exists()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    return s_instance != nullptr;
}

void KeyMonitorC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete s_instance;
    s_instance = nullptr;
}

KeyMonitorC::~KeyMonitorC() { stop(); }

bool KeyMonitorC::init()
{
    m_mode = kModePost;
    clearKeys();
    m_display = platform::Devices::open(L"DISPLAY");
    m_keypadEvent = platform::Event::openNamed(platform::Keypad::kEventName, platform::Event::Reset::Auto);
    return m_keypadEvent != nullptr;
}

bool KeyMonitorC::start()
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (m_thread) {
        return true;
    }
    if (!m_keypadEvent) {
        return false;
    }
    // Raised before the body can run, so that a stop right after start is not lost.
    m_running = true;
    auto thread = std::make_unique<platform::Thread>();
    if (!thread->start([this] { keyThreadProc(); }, true)) {
        m_running = false;
        return false;
    }
    thread->setPriority(kPriorityBoost);
    m_thread = std::move(thread);
    m_resumed = false;
    return true;
}

void KeyMonitorC::resume()
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    if (m_thread && !m_resumed) {
        m_resumed = true;
        m_thread->resume();
    }
}

bool KeyMonitorC::stop()
{
    std::lock_guard<std::mutex> guard(m_threadLock);
    m_running = false;
    if (m_thread) {
        if (m_resumed) {
            m_keypadEvent->set();
            if (!m_thread->join(kStopWaitMs)) {
                // Still inside a key: keep what it uses; the destructor waits for it.
                platform::Debug::print(kCategory, "KeyMonitorC::stop, key thread did not end\n");
                return true;
            }
        }
        // A thread never resumed is discarded without running.
        m_thread.reset();
        m_resumed = false;
    }
    m_display.reset();
    return true;
}

int KeyMonitorC::setMode(std::uint32_t mode)
{
    m_mode = mode;
    return 1;
}

void KeyMonitorC::clearKeys()
{
    std::lock_guard<std::mutex> guard(m_keyLock);
    m_keys.clear();
}

int KeyMonitorC::takeKey(std::uint16_t& key)
{
    std::lock_guard<std::mutex> guard(m_keyLock);
    key = 0;
    if (!m_keys.empty()) {
        key = m_keys.front();
        m_keys.pop_front();
    }
    return 1;
}

void KeyMonitorC::pushKey(std::uint16_t key)
{
    std::lock_guard<std::mutex> guard(m_keyLock);
    m_keys.push_back(key);
}

std::uint16_t KeyMonitorC::remap(std::uint16_t raw)
{
    std::uint16_t code = raw;
    if (raw == kFnKey) {
        if (m_fnPressCount == 0) {
            code = kRemapTable[kFnKey];
            m_fnPressCount = 1;
            m_shiftActive = true;
        } else {
            code = kFnSecondPress;
            m_shiftActive = false;
            ++m_fnPressCount;
        }
    } else if (m_shiftActive) {
        code = raw < kRemapTable.size() ? kRemapTable[raw] : 0;
    } else if (raw == kDigitNine) {
        code = kDigitNineMapped;
    }
    if (m_fnPressCount > 1) {
        m_fnPressCount = 0;
    }
    return code;
}

void KeyMonitorC::keyThreadProc()
{
    while (m_running) {
        if (m_keypadEvent->wait(platform::kInfinite) != 0) {
            platform::Debug::print(kCategory, "\nWaitForSingleObject in KeyMonitor Thread got wrong value\n");
            continue;
        }
        if (!m_running) {
            return;
        }
        std::uint8_t report[4] = {};
        std::size_t returned = 0;
        if (!m_display || !m_display->ioControl(platform::kDisplayKeypadEscape, nullptr, 0, report, sizeof report,
                                                &returned) ||
            returned < sizeof report) {
            continue; // a wake-up without a report carries no key
        }
        handleKey(report[1]);
    }
}

void KeyMonitorC::handleKey(std::uint16_t raw)
{
    SystemUtilityC* utility = SystemUtilityC::getInstance();
    utility->clearIdleFlag();
    std::uint16_t code = raw;
    if (!m_remapKnown && utility->getProperty(kPropertyRemap) == 1) {
        m_remapKnown = true;
    }
    if (m_remapKnown) {
        code = remap(code);
    }
    // The measuring state is the one the key was pressed in, read before the key is handed on: the
    // instrument's key thread runs above the application, which cannot start a measurement for the key
    // before this read, whereas here the application may, and the key would abort its own measurement.
    std::int16_t measuring = 0;
    if (CPLMgr::getInstance()->getStatus(status::measurementState, measuring) != 0) {
        measuring = 0;
    }
    // The abort goes in before the key is handed on, as on the instrument: handed on first, the key could
    // start a measurement (DIST) that the abort queued after it would cancel.
    if (measuring == 1 || (measuring == 2 && code == kUserKey)) {
        KLVMgrC::getInstance()->abortRequest();
    }
    const std::uint32_t mode = m_mode.load();
    if (mode == kModePost) {
        EventMgrC::getInstance()->addEvent(TSKeyEventC(code));
    } else if (mode == kModeBuffer) {
        pushKey(code);
    }
}
