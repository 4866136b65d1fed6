/*
 * Gives the pool one interface for items of different kinds, so that it can hold them by base
 * pointer and call them without knowing the source of a value. Numeric kinds override getValue and
 * setValue, text kinds getText, setText and isText. Plain items keep their value in the object,
 * while clock and device items fetch it at every read. None of the classes takes a lock, so
 * callers on several threads must serialise access themselves.
 */
#pragma once
// The item classes of the system pool: one object per id, with its unit, flags
// and format code, keeping numeric values in system units.
#include <cstddef>
#include <cstdint>

#include "services/SPLMgr/SPLTypes.h"

class SplItemC {
public:
    // Texts are at most 17 characters; a text buffer handed to getText needs
    // room for them and the terminator.
    static constexpr std::size_t kTextChars = 17;
    // 18 bytes: 17 characters and the zero.
    static constexpr std::size_t kTextBufferBytes = kTextChars + 1;

    SplItemC(std::uint16_t id, std::uint32_t unit, bool writable, bool measured, std::int8_t format);
    virtual ~SplItemC();

    // Both outputs receive the same number in the classes here, and relation matters only to the
    // dual item.
    virtual short getValue(double& out1, double& out2, VALUE_RELATION relation);
    virtual short setValue(double value, VALUE_RELATION relation);
    virtual short getText(char* buffer);
    virtual short setText(const char* text);
    // Tells the two families apart; a text kind must override it together with getText.
    virtual bool isText() const { return false; }

    // These fields have the types of the pool record's fields, so values pass between item and
    // record without narrowing.
    std::uint32_t unit = 0;
    std::uint16_t id = 0;
    std::uint8_t measured = 0;
    std::uint8_t readable = 1;
    // Not checked by the items: setValue and setText store regardless, so the caller must test the
    // flag first.
    std::uint8_t writable = 0;
    std::int8_t format = 0;
    // Not a constructor argument; an item starts with 1 until the field is changed.
    std::uint8_t persist = 1;
    std::uint8_t reserved = 0;
};

class SplTextItemC : public SplItemC {
public:
    SplTextItemC(std::uint16_t id, bool writable, std::int8_t format, const char* initial = nullptr);
    short getText(char* buffer) override;
    short setText(const char* text) override;
    bool isText() const override { return true; }

private:
    // Zero behind the text at all times, because getText copies the whole array.
    char m_text[kTextBufferBytes] = {};
};

class SplValueItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;

private:
    double m_value = 0.0;
};

// Keeps the current value and that of the last distance measurement apart, so setting one leaves
// the other unchanged.
class SplDualValueItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;

private:
    double m_values[2] = {0.0, 0.0};
};

class SplDeviceValueItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    // Accepts and drops the value: the device block is the source, and callers get 0 although
    // nothing was stored.
    short setValue(double, VALUE_RELATION) override { return 0; }
};

class SplDeviceTextItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getText(char* buffer) override;
    // Returns 0 without storing, as the numeric device item does.
    short setText(const char*) override { return 0; }
    bool isText() const override { return true; }
};

class SplPrismConstItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;

private:
    // In metres, like the fixed constants; kept while another reflector type is selected.
    double m_userConstant = 0.0;
};

// Has no state of its own. Time, date and year items work on the same clock, each changing only
// its own fields.
class SplTimeItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;
};

class SplDateItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;
};

class SplYearItemC : public SplItemC {
public:
    using SplItemC::SplItemC;
    short getValue(double& out1, double& out2, VALUE_RELATION relation) override;
    short setValue(double value, VALUE_RELATION relation) override;
};
