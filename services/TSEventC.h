#pragma once
// The exported event classes through which everything that happens on the
// instrument reaches the application. The event manager always queues a Clone,
// so a poster keeps what it posted and the taker deletes what it took.
#include <cstdint>
#include <string>

#include "platform/Visibility.h"
#include "services/SPLMgr/SPLTypes.h"

// System-message code carried by a TSHarlMsgEventC (6 is the shutdown request).
using EVENT_TYPE = std::uint32_t;

class STATION_EXPORT TSEventC {
public:
    // The type code selects the queue; 2 and 6 have no class, 8 is "no type".
    enum TypeT : std::uint32_t {
        KeyEvent = 0,
        ComStringEvent = 1,
        UnusedEvent2 = 2,
        PoolChangedEvent = 3,
        HarlMsgEvent = 4,
        TimerEvent = 5,
        ShutdownRequest = 6,
        AngleMeasEvent = 7,
        NoTypeEvent = 8,
    };

    TSEventC();
    explicit TSEventC(TypeT type);
    virtual ~TSEventC();

    virtual std::uint16_t GetTimerId() const;
    virtual std::uint16_t GetKeyCode() const;
    virtual EVENT_TYPE GetMessageCode() const;
    virtual SPL_POOL_SELECT GetPoolID() const;
    virtual std::uint16_t GetPoolEntryID() const;
    virtual bool CopyCOMString(char* buffer, unsigned size, unsigned& needed) const;
    virtual unsigned GetStrLength() const;
    virtual TSEventC* Clone() const = 0;

    TypeT GetEventType() const { return m_type; }

protected:
    TSEventC(const TSEventC&) = default;
    TSEventC& operator=(const TSEventC&) = default;

private:
    TypeT m_type;
};

class STATION_EXPORT TSKeyEventC : public TSEventC {
public:
    explicit TSKeyEventC(std::uint16_t keyCode = 0);
    std::uint16_t GetKeyCode() const override;
    TSEventC* Clone() const override;

private:
    std::uint16_t m_keyCode;
};

// A line received on a remote-control channel.
class STATION_EXPORT TSCOMStrEventC : public TSEventC {
public:
    explicit TSCOMStrEventC(const char* line = "");
    unsigned GetStrLength() const override;
    bool CopyCOMString(char* buffer, unsigned size, unsigned& needed) const override;
    TSEventC* Clone() const override;

private:
    int getCOMEvtType() const;
    std::string m_line;
};

class STATION_EXPORT FPPoolChangedEventC : public TSEventC {
public:
    FPPoolChangedEventC(SPL_POOL_SELECT pool = SPL_STATUS_POOL, std::uint16_t entryId = 0);
    SPL_POOL_SELECT GetPoolID() const override;
    std::uint16_t GetPoolEntryID() const override;
    TSEventC* Clone() const override;

private:
    SPL_POOL_SELECT m_pool;
    std::uint16_t m_entryId;
};

class STATION_EXPORT TSHarlMsgEventC : public TSEventC {
public:
    explicit TSHarlMsgEventC(EVENT_TYPE code = 0);
    EVENT_TYPE GetMessageCode() const override;
    TSEventC* Clone() const override;

private:
    EVENT_TYPE m_code;
};

class STATION_EXPORT TSTimerEventC : public TSEventC {
public:
    explicit TSTimerEventC(std::uint16_t timerId = 0);
    TSTimerEventC(const TSTimerEventC&) = default;
    TSTimerEventC& operator=(const TSTimerEventC& other);
    std::uint16_t GetTimerId() const override;
    TSEventC* Clone() const override;

private:
    std::uint16_t m_timerId;
};

// Signals that the board delivered a new angle line; it carries nothing.
class STATION_EXPORT TSAngleMeasEventC : public TSEventC {
public:
    TSAngleMeasEventC();
    TSEventC* Clone() const override;
};
