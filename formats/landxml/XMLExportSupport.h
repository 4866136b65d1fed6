#pragma once
// What the LandXML exporter's section writers share: the number and time
// stamp texts and the cursors on the records of the exported job.
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "formats/ExportNumbers.h"
#include "jobdb/FSItemIteratorC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/DateTimeC.h"

namespace xmlexport {

constexpr char kMaker[] = "Vesko Terrafold AG";

inline std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
inline std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, pattern, args);
    va_end(args);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    }
    va_end(again);
    return text;
}

// The name of a later point of a name taken before: "@" and the record's key word after it, as "%s@%d" writes
// them.
inline void appendDecoration(std::string& name, std::int32_t keyWord)
{
    char digits[12];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, keyWord);
    name += '@';
    name.append(digits, written.ptr);
}

inline std::string stampText(const DateTimeC& stamp)
{
    return format("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d", stamp.getYear(), stamp.getMonth(), stamp.getDay(),
                  stamp.getHour(), stamp.getMinute(), stamp.getSecond());
}

inline short readStatus(unsigned short id)
{
    short value = 0;
    teskGetStatus(id, value);
    return value;
}

inline bool isSet(double value) { return value != HUGE_VAL; }

// The cursor on the job's records of the item types, in stored order; false when it holds none.
template <class Cursor>
bool startCursor(Cursor& cursor, std::initializer_list<int> itemTypes, const char* jobName)
{
    cursor.setWrapAround(false);
    for (const int itemType : itemTypes) {
        cursor.addItemType(itemType);
    }
    cursor.setSortOrder(FSItemIteratorC::kByRecordId, true);
    return cursor.firstInJob(jobName, false) && cursor.getKey().isValid();
}

// The cursor back on the first of its records; false when it holds none.
template <class Cursor>
bool restartCursor(Cursor& cursor, const char* jobName)
{
    return cursor.firstInJob(jobName, false) && cursor.getKey().isValid();
}

} // namespace xmlexport
