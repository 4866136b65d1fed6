#include "formats/ascii/AsciiImportC.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "appsvc/StorageTransactionC.h"
#include "jobdb/FSFixedPointC.h"
#include "jobdb/FSFixedPointIteratorC.h"
#include "shell/TeskWrappers.h"

namespace ACI {

namespace {

constexpr std::size_t kLongestLine = 1024;
constexpr std::size_t kLongestField = 127;
constexpr std::size_t kLongestNumber = 20;
constexpr int kIdChars = 16;
constexpr int kLastSuffix = 11;

bool isNumberCharacter(wchar_t c) { return c >= L'*' && c <= L'9'; }

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) {
        out += c < 0x100 ? static_cast<char>(c) : '?';
    }
    return out;
}

bool findPoint(const char* job, const std::string& id, FSRecordKeyT& key)
{
    // Found exactly: a "*" in an id from the file is no wildcard.
    FSFixedPointIteratorC iterator;
    iterator.setWrapAround(false);
    for (bool on = iterator.firstOfJob(job); on && iterator.getKey().isValid(); iterator.next()) {
        FSFixedPointC point;
        if (point.load(iterator.getKey()) && id == point.getPointId()) {
            key = iterator.getKey();
            return true;
        }
        if (iterator.isLast()) {
            break;
        }
    }
    return false;
}

} // namespace

AsciiImportC* AsciiImportC::create(const AsciiImportDefC& definition)
{
    if (definition.source == 2) {
        return new AsciiImportC(std::make_unique<AsciiImportImplSerialC>(definition));
    }
    return new AsciiImportC(std::make_unique<AsciiImportImplUSBC>(definition));
}

int AsciiImportImplC::importText(const std::wstring& text)
{
    int result = kAsciiPassedOver;
    std::size_t start = 0;
    for (std::size_t end = text.find(L'\n'); end != std::wstring::npos; end = text.find(L'\n', start)) {
        std::int32_t mode = kNoCheck;
        result = importLine(text.substr(start, end + 1 - start), mode, nullptr);
        if (result != kAsciiStored && result != kAsciiPassedOver) {
            return result;
        }
        start = end + 1;
    }
    return result;
}

int AsciiImportImplC::importLine(const std::wstring& line, std::int32_t& mode, char* existingId)
{
    if (line.size() >= kLongestLine) {
        return kAsciiWrongData;
    }
    if (line.empty() || line == L"\n" || line == L"\r" || line == L"\r\n") {
        return kAsciiPassedOver;
    }
    if (headerLinesPassed_ < definition_.headerLines) {
        ++headerLinesPassed_;
        return kAsciiPassedOver;
    }
    std::wstring text = line.substr(0, line.find_first_of(L"\r\n"));
    PointT point{"", HUGE_VAL, HUGE_VAL, HUGE_VAL};
    const wchar_t delimiter = static_cast<unsigned char>(definition_.delimiter);
    const bool blanks = delimiter == L' ';
    std::size_t number = 0;
    std::size_t nonEmpty = 0;
    std::size_t at = 0;
    if (blanks) {
        at = text.find_first_not_of(L' ');
        if (at == std::wstring::npos) {
            at = text.size();
        }
    }
    bool more = at <= text.size() && !text.empty();
    while (more && number < definition_.columns.size()) {
        std::size_t end = text.find(delimiter, at);
        more = end != std::wstring::npos;
        if (!more) {
            end = text.size();
        }
        const std::wstring field = text.substr(at, end - at);
        if (field.size() > kLongestField) {
            return kAsciiWrongData;
        }
        if (!field.empty()) {
            ++nonEmpty;
            if (parseField(field, number, point) != 0) {
                return kAsciiWrongData;
            }
        }
        ++number;
        at = end + 1;
        if (blanks && more) {
            at = text.find_first_not_of(L' ', at);
            if (at == std::wstring::npos) {
                more = false;
            }
        }
    }
    if (nonEmpty == 0 || number < definition_.columns.size()) {
        return kAsciiWrongData;
    }
    return store(point, mode, existingId);
}

int AsciiImportImplC::parseField(const std::wstring& field, std::size_t number, PointT& point) const
{
    const std::size_t first = field.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return 0;
    }
    const std::wstring text = field.substr(first);
    if (text == L"+" || text == L"-" || text == L".") {
        return kAsciiWrongData;
    }
    const std::int32_t code = number < definition_.columns.size() ? definition_.columns[number] : 0;
    switch (code) {
    case 0: return 0;
    case 1: point.id = narrow(text); return 0;
    case 2:
    case 3:
    case 4: {
        if (text.size() > kLongestNumber) {
            return kAsciiWrongData;
        }
        for (const wchar_t c : text) {
            if (!isNumberCharacter(c)) {
                return kAsciiWrongData;
            }
        }
        // Read whole: "1,5" is no number.
        const std::string narrowText = narrow(text);
        char* end = nullptr;
        const double value = std::strtod(narrowText.c_str(), &end);
        if (end == narrowText.c_str() || *end != '\0' || !std::isfinite(value)) {
            return kAsciiWrongData;
        }
        double metres = value;
        if (teskConvertMmiToSystem(0, value, SPL_UNIT_DISTANCE, metres) != 0) {
            metres = value;
        }
        (code == 2 ? point.east : code == 3 ? point.north : point.height) = metres;
        return 0;
    }
    default: return kAsciiWrongData;
    }
}

int AsciiImportImplC::store(const PointT& read, std::int32_t& mode, char* existingId)
{
    FSFixedPointC point;
    if (!point.setJobName(definition_.jobName.c_str())) {
        return kAsciiWrongData;
    }
    point.setPointClass(0);
    point.setPointId(read.id.c_str());
    point.setEast(read.east);
    point.setNorth(read.north);
    point.setHeight(read.height);
    if (read.id.size() > kIdChars || !point.validate()) {
        return kAsciiWrongData;
    }
    FSRecordKeyT existing;
    if (mode == kNoCheck || !findPoint(definition_.jobName.c_str(), point.getPointId(), existing)) {
        return point.store() ? kAsciiStored : kAsciiStoreFailed;
    }
    switch (mode) {
    case kAsk:
        if (existingId != nullptr) {
            std::snprintf(existingId, kIdChars + 1, "%s", point.getPointId());
        }
        return kAsciiIdExists;
    case kSkipOne:
        mode = kAsk;
        [[fallthrough]];
    case kSkipAll: return kAsciiPassedOver;
    case kOverwriteOne:
    case kOverwriteAll: {
        if (mode == kOverwriteOne) {
            mode = kAsk;
        }
        // The old point goes only together with the new one being stored.
        FSFixedPointC old;
        if (!old.load(existing)) {
            return kAsciiStoreFailed;
        }
        // Nested in the caller's transaction when it has one (the file import commits in batches).
        StorageTransactionC transaction;
        if (!transaction.isOpen()) {
            return kAsciiStoreFailed;
        }
        if (!old.remove() || !point.store()) {
            transaction.rollback();
            return kAsciiStoreFailed;
        }
        return transaction.commit() ? kAsciiStored : kAsciiStoreFailed;
    }
    case kRenameOne:
    case kRenameAll: {
        if (mode == kRenameOne) {
            mode = kAsk;
        }
        for (int n = 1; n <= kLastSuffix; ++n) {
            // The base is shortened so that the suffix always fits.
            const std::string suffix = "_" + std::to_string(n);
            const std::string id = read.id.substr(0, kIdChars - suffix.size()) + suffix;
            FSRecordKeyT taken;
            if (!findPoint(definition_.jobName.c_str(), id, taken)) {
                point.setPointId(id.c_str());
                return point.store() ? kAsciiStored : kAsciiStoreFailed;
            }
        }
        return kAsciiWrongData;
    }
    default:
        if (existingId != nullptr) {
            std::snprintf(existingId, kIdChars + 1, "%s", point.getPointId());
        }
        return kAsciiIdExists;
    }
}

} // namespace ACI
