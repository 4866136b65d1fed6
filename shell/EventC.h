#pragma once
// The events of the handler chain: small heap objects made by the event source
// and deleted by the loop that fetched them after dispatch.
#include <cstdint>

class EventC {
public:
    enum TypeT : std::uint32_t {
        Error = 1,
        Key = 2,
        Measurement = 3,
        Timer = 4,
        Harl = 5,
        PoolData = 6,
        SerialIO = 7,
        Remote = 8,
        Rs232Cmd = 9,
    };

    explicit EventC(std::uint32_t type) : type_(type) {}
    virtual ~EventC() = default;
    virtual bool isValid() const { return type_ != 0; }
    std::uint32_t getType() const { return type_; }

protected:
    EventC(const EventC&) = default;
    EventC& operator=(const EventC&) = default;

private:
    std::uint32_t type_;
};

class ErrorEvtC : public EventC {
public:
    explicit ErrorEvtC(std::uint16_t errorCode) : EventC(Error), errorCode_(errorCode) {}
    bool isValid() const override { return getType() == Error; }
    std::uint16_t getErrorCode() const { return errorCode_; }

private:
    std::uint16_t errorCode_;
};

class KeyEvtC : public EventC {
public:
    static constexpr std::uint16_t kNoCharacter = 0xFFFF;

    KeyEvtC(std::uint32_t keyCode, std::uint16_t character) : EventC(Key), keyCode_(keyCode), character_(character) {}
    KeyEvtC(const KeyEvtC&) = default;
    KeyEvtC& operator=(const KeyEvtC& other);
    bool isValid() const override { return getType() == Key && keyCode_ != 0; }
    std::uint32_t getKeyCode() const { return keyCode_; }
    std::uint16_t getChar() const { return character_; }
    // The event as a key event when it is one, else null.
    static KeyEvtC* fromEvent(EventC* event);

private:
    std::uint32_t keyCode_;
    std::uint16_t character_;
};

class MeasurementEvtC : public EventC {
public:
    MeasurementEvtC() : EventC(Measurement) {}
    bool isValid() const override { return getType() == Measurement; }
    // Angle lines come many times a second: a dialog that read the new values
    // and found everything it shows as it was says so, and the main loop then
    // leaves the screen as it stands instead of drawing the same frame again.
    void markShownUnchanged() { shownUnchanged_ = true; }
    bool isShownUnchanged() const { return shownUnchanged_; }

private:
    bool shownUnchanged_ = false;
};

class TimerEvtC : public EventC {
public:
    explicit TimerEvtC(std::uint16_t timerId) : EventC(Timer), timerId_(timerId) {}
    bool isValid() const override { return getType() == Timer; }
    std::uint16_t getTimerId() const { return timerId_; }
    static TimerEvtC* fromEvent(EventC* event);

private:
    std::uint16_t timerId_;
};

// A system message of the services library; code 6 is the shutdown.
class HarlEvtC : public EventC {
public:
    HarlEvtC(std::uint32_t code, std::uint32_t parameter) : EventC(Harl), code_(code), parameter_(parameter) {}
    bool isValid() const override { return getType() == Harl && code_ != 0; }
    std::uint32_t getCode() const { return code_; }
    std::uint32_t getParameter() const { return parameter_; }

private:
    std::uint32_t code_;
    std::uint32_t parameter_;
};

class PoolDataEvtC : public EventC {
public:
    // Pool ids: 0 status pool, 1 system pool, 2 temporary pool.
    PoolDataEvtC(std::uint32_t poolId, std::uint16_t entryId) : EventC(PoolData), poolId_(poolId), entryId_(entryId) {}
    bool isValid() const override { return getType() == PoolData; }
    std::uint32_t getPoolId() const { return poolId_; }
    std::uint16_t getEntryId() const { return entryId_; }

private:
    std::uint32_t poolId_;
    std::uint16_t entryId_;
};

// A line received outside remote mode.
class SerialIOEvtC : public EventC {
public:
    static constexpr std::uint32_t kLineBytes = 1024;

    // Keeps at most 1023 characters of the line; the rest of the text is zero.
    explicit SerialIOEvtC(const char* line);
    SerialIOEvtC(const SerialIOEvtC&) = default;
    SerialIOEvtC& operator=(const SerialIOEvtC&) = default;
    bool isValid() const override { return getType() == SerialIO; }
    const char* getLine() const { return line_; }

private:
    char line_[kLineBytes] = {};
};

class RemoteEvtC : public EventC {
public:
    explicit RemoteEvtC(std::uint32_t status) : EventC(Remote), status_(status) {}
    bool isValid() const override { return getType() == Remote; }
    std::uint32_t getStatus() const { return status_; }

private:
    std::uint32_t status_;
};

class Rs232CmdEvtC : public EventC {
public:
    Rs232CmdEvtC() : EventC(Rs232Cmd) {}
    bool isValid() const override { return getType() == Rs232Cmd; }
};
