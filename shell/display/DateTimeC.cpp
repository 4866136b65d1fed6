#include "shell/display/DateTimeC.h"

namespace {
DateTimeFieldsT sharedFields;

bool inRange(int year, int month, int day, int hour, int minute, int second)
{
    return year >= DateTimeC::kFirstYear && year <= DateTimeC::kLastYear && month >= 1 && month <= 12 &&
           day >= 1 && day <= 31 && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

bool localBreakDown(std::uint32_t stamp, std::tm& out)
{
    const std::time_t time = static_cast<std::time_t>(stamp);
    return localtime_r(&time, &out) != nullptr;
}

// The local-time composition; kInvalid when it fails or does not fit the stamp.
std::uint32_t compose(std::tm& calendar)
{
    calendar.tm_isdst = -1;
    const std::time_t time = std::mktime(&calendar);
    if (time == static_cast<std::time_t>(-1) || time < 0 || time >= static_cast<std::time_t>(DateTimeC::kInvalid)) {
        return DateTimeC::kInvalid;
    }
    return static_cast<std::uint32_t>(time);
}
} // namespace

DateTimeC::DateTimeC(std::uint32_t stamp) : stamp_(stamp)
{
    if (!isValid()) {
        stamp_ = kInvalid;
    }
}

DateTimeC::DateTimeC(int year, int month, int day, int hour, int minute, int second)
{
    if (!set(year, month, day, hour, minute, second)) {
        stamp_ = kInvalid;
    }
}

DateTimeC::DateTimeC(const DateTimeFieldsT& fields)
{
    if (!setFields(fields)) {
        stamp_ = kInvalid;
    }
}

bool DateTimeC::setValue(std::uint32_t stamp)
{
    stamp_ = stamp;
    return isValid();
}

bool DateTimeC::breakDown(DateTimeFieldsT& fields) const
{
    std::tm calendar{};
    if (stamp_ == kInvalid || !localBreakDown(stamp_, calendar)) {
        return false;
    }
    const int year = calendar.tm_year + 1900;
    if (!inRange(year, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min, calendar.tm_sec)) {
        return false;
    }
    // The fields must compose back to the same stamp.
    std::tm again = calendar;
    if (compose(again) != stamp_) {
        return false;
    }
    fields = {static_cast<std::int16_t>(year), static_cast<std::int16_t>(calendar.tm_mon + 1),
              static_cast<std::int16_t>(calendar.tm_mday), static_cast<std::int16_t>(calendar.tm_hour),
              static_cast<std::int16_t>(calendar.tm_min), static_cast<std::int16_t>(calendar.tm_sec)};
    return true;
}

bool DateTimeC::isValid() const
{
    DateTimeFieldsT fields;
    return breakDown(fields);
}

bool DateTimeC::set(int year, int month, int day, int hour, int minute, int second)
{
    if (!inRange(year, month, day, hour, minute, second)) {
        return false;
    }
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    const std::uint32_t stamp = compose(calendar);
    const bool unchanged = calendar.tm_year == year - 1900 && calendar.tm_mon == month - 1 &&
                           calendar.tm_mday == day && calendar.tm_hour == hour && calendar.tm_min == minute &&
                           calendar.tm_sec == second;
    if (stamp == kInvalid || !unchanged) {
        stamp_ = kInvalid;
        return false;
    }
    stamp_ = stamp;
    return true;
}

bool DateTimeC::setFields(const DateTimeFieldsT& fields)
{
    return set(fields.year, fields.month, fields.day, fields.hour, fields.minute, fields.second);
}

std::int16_t DateTimeC::getYear() const { return getFields().year; }
std::int16_t DateTimeC::getMonth() const { return getFields().month; }
std::int16_t DateTimeC::getDay() const { return getFields().day; }
std::int16_t DateTimeC::getHour() const { return getFields().hour; }
std::int16_t DateTimeC::getMinute() const { return getFields().minute; }
std::int16_t DateTimeC::getSecond() const { return getFields().second; }

const DateTimeFieldsT& DateTimeC::getFields() const
{
    if (!breakDown(sharedFields)) {
        sharedFields = {kInvalidYear, kInvalidMonth, kInvalidDay, kInvalidHour, kInvalidMinute, kInvalidSecond};
    }
    return sharedFields;
}

bool DateTimeC::addToField(int std::tm::*field, int n)
{
    std::tm calendar{};
    if (stamp_ == kInvalid || !localBreakDown(stamp_, calendar)) {
        return false;
    }
    calendar.*field += n;
    stamp_ = compose(calendar);
    return isValid();
}

bool DateTimeC::addDays(int n) { return addToField(&std::tm::tm_mday, n); }
bool DateTimeC::addMonths(int n) { return addToField(&std::tm::tm_mon, n); }
bool DateTimeC::addYears(int n) { return addToField(&std::tm::tm_year, n); }

bool DateTimeC::toCalendar(std::tm& out) const
{
    return stamp_ != kInvalid && localBreakDown(stamp_, out);
}

void DateTimeC::normalizeCalendar(std::tm& calendar)
{
    calendar.tm_isdst = -1;
    std::mktime(&calendar);
}
