#include "transfer/FileContentCheck.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

#include "platform/Strings.h"

namespace filecheck {
namespace {

bool contains(const unsigned char* bytes, std::size_t length, std::string_view needle)
{
    const auto* end = bytes + length;
    return std::search(bytes, end, needle.begin(), needle.end()) != end;
}

bool beginsWithNoCase(const wchar_t* text, const wchar_t* prefix)
{
    const std::size_t length = std::wcslen(prefix);
    return std::wcslen(text) >= length && platform::equalsNoCase(std::wstring_view(text, length), prefix);
}

} // namespace

bool contentMatches(const wchar_t* fileName, const unsigned char* bytes, std::size_t length, const char** typeName)
{
    *typeName = nullptr;
    const wchar_t* dot = std::wcsrchr(fileName, L'.');
    if (dot == nullptr) {
        return true;
    }
    const wchar_t* extension = dot + 1;
    const bool road = beginsWithNoCase(fileName, L"ALN") || beginsWithNoCase(fileName, L"PRF");
    const char* jobType = road ? "Road Job" : "Job";
    // The job file's extension may carry a version after its first three letters.
    if (beginsWithNoCase(extension, L"VSF")) {
        *typeName = jobType;
        std::size_t at = length > 0 && bytes[0] == '*' ? 1 : 0;
        if (length < at + 2) {
            return false;
        }
        return (bytes[at] == '1' || bytes[at] == '4') && bytes[at + 1] == '1';
    }
    static constexpr struct {
        const wchar_t* extension;
        bool jobFile;
        const char* type;
        std::string_view mark;
    } kKinds[] = {
        {L"DXF", true, nullptr, "0\nSECTION"},       {L"XML", true, nullptr, "<LandXML xmlns="},
        {L"CFG", false, "Configuration", "@t:CONFIG\n"}, {L"FRT", false, "Formats", "@t:FRT\n"},
        {L"CLS", false, "Code List", "CODELIST\n"},    {L"TXT", false, "ASCII", ""},
    };
    for (const auto& kind : kKinds) {
        if (platform::equalsNoCase(extension, kind.extension)) {
            *typeName = kind.jobFile ? jobType : kind.type;
            if (kind.mark.empty() || contains(bytes, length, kind.mark)) {
                return true;
            }
            // The instrument's own files and those of CAD programs on Windows end their lines with CR LF.
            std::string crLf;
            for (const char c : kind.mark) {
                if (c == '\n') {
                    crLf += '\r';
                }
                crLf += c;
            }
            return crLf.size() != kind.mark.size() && contains(bytes, length, crLf);
        }
    }
    return true;
}

} // namespace filecheck
