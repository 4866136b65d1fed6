#include "services/TSEventC.h"

#include <cstring>

TSEventC::TSEventC() : m_type(NoTypeEvent) {}
TSEventC::TSEventC(TypeT type) : m_type(type) {}
TSEventC::~TSEventC() = default;

std::uint16_t TSEventC::GetTimerId() const { return 0; }
std::uint16_t TSEventC::GetKeyCode() const { return 0; }
EVENT_TYPE TSEventC::GetMessageCode() const { return 1; }
SPL_POOL_SELECT TSEventC::GetPoolID() const { return static_cast<SPL_POOL_SELECT>(2); }
std::uint16_t TSEventC::GetPoolEntryID() const { return 0; }
bool TSEventC::CopyCOMString(char*, unsigned, unsigned&) const { return false; }
unsigned TSEventC::GetStrLength() const { return 0; }

TSKeyEventC::TSKeyEventC(std::uint16_t keyCode) : TSEventC(KeyEvent), m_keyCode(keyCode) {}
std::uint16_t TSKeyEventC::GetKeyCode() const { return m_keyCode; }
TSEventC* TSKeyEventC::Clone() const { return new TSKeyEventC(*this); }

TSCOMStrEventC::TSCOMStrEventC(const char* line) : TSEventC(ComStringEvent), m_line(line != nullptr ? line : "") {}

unsigned TSCOMStrEventC::GetStrLength() const { return static_cast<unsigned>(m_line.size()); }

bool TSCOMStrEventC::CopyCOMString(char* buffer, unsigned size, unsigned& needed) const
{
    const unsigned length = GetStrLength();
    needed = length + 1;
    if (buffer == nullptr) {
        return true;
    }
    if (size <= length) {
        return false;
    }
    std::memcpy(buffer, m_line.c_str(), length + 1);
    return true;
}

TSEventC* TSCOMStrEventC::Clone() const { return new TSCOMStrEventC(*this); }

int TSCOMStrEventC::getCOMEvtType() const { return m_line.empty() ? 2 : 1; }

FPPoolChangedEventC::FPPoolChangedEventC(SPL_POOL_SELECT pool, std::uint16_t entryId)
    : TSEventC(PoolChangedEvent), m_pool(pool), m_entryId(entryId) {}
SPL_POOL_SELECT FPPoolChangedEventC::GetPoolID() const { return m_pool; }
std::uint16_t FPPoolChangedEventC::GetPoolEntryID() const { return m_entryId; }
TSEventC* FPPoolChangedEventC::Clone() const { return new FPPoolChangedEventC(*this); }

TSHarlMsgEventC::TSHarlMsgEventC(EVENT_TYPE code) : TSEventC(HarlMsgEvent), m_code(code) {}
EVENT_TYPE TSHarlMsgEventC::GetMessageCode() const { return m_code; }
TSEventC* TSHarlMsgEventC::Clone() const { return new TSHarlMsgEventC(*this); }

TSTimerEventC::TSTimerEventC(std::uint16_t timerId) : TSEventC(TimerEvent), m_timerId(timerId) {}

TSTimerEventC& TSTimerEventC::operator=(const TSTimerEventC& other)
{
    m_timerId = other.m_timerId;
    return *this;
}

std::uint16_t TSTimerEventC::GetTimerId() const { return m_timerId; }
TSEventC* TSTimerEventC::Clone() const { return new TSTimerEventC(*this); }

TSAngleMeasEventC::TSAngleMeasEventC() : TSEventC(AngleMeasEvent) {}
TSEventC* TSAngleMeasEventC::Clone() const { return new TSAngleMeasEventC(*this); }
