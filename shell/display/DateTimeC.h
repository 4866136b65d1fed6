#pragma once
// A time stamp (seconds since 1970-01-01 00:00:00 UTC) with calendar access in
// local time. 0xFFFFFFFF means unset or invalid; valid years are 1992 to 2035.
#include <cstdint>
#include <ctime>

struct DateTimeFieldsT {
    std::int16_t year;   // full year, e.g. 2024
    std::int16_t month;  // 1-12
    std::int16_t day;    // 1-31
    std::int16_t hour;   // 0-23
    std::int16_t minute; // 0-59
    std::int16_t second; // 0-59
};

class DateTimeC {
public:
    static constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
    static constexpr std::int16_t kFirstYear = 1992;
    static constexpr std::int16_t kLastYear = 2035;
    // What the field getters answer for an invalid value.
    static constexpr std::int16_t kInvalidYear = -32763;
    static constexpr std::int16_t kInvalidMonth = -32764;
    static constexpr std::int16_t kInvalidDay = -32765;
    static constexpr std::int16_t kInvalidHour = -32766;
    static constexpr std::int16_t kInvalidMinute = -32767;
    static constexpr std::int16_t kInvalidSecond = -32768;

    explicit DateTimeC(std::uint32_t stamp = kInvalid);
    DateTimeC(int year, int month, int day, int hour, int minute, int second);
    explicit DateTimeC(const DateTimeFieldsT& fields);

    std::uint32_t getValue() const { return stamp_; }
    bool setValue(std::uint32_t stamp);
    bool isValid() const;

    bool set(int year, int month, int day, int hour, int minute, int second);
    bool setFields(const DateTimeFieldsT& fields);

    std::int16_t getYear() const;
    std::int16_t getMonth() const;
    std::int16_t getDay() const;
    std::int16_t getHour() const;
    std::int16_t getMinute() const;
    std::int16_t getSecond() const;
    // One library-wide record, overwritten by the next call: copy it at once.
    const DateTimeFieldsT& getFields() const;

    bool addDays(int n);
    bool addMonths(int n);
    bool addYears(int n);

    bool toCalendar(std::tm& out) const;
    static void normalizeCalendar(std::tm& calendar);

private:
    bool breakDown(DateTimeFieldsT& fields) const;
    bool addToField(int std::tm::*field, int n);

    std::uint32_t stamp_ = kInvalid;
};
