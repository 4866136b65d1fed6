/*
 * Finds the upload files on the stick and sorts them out by header type and version. The searches
 * share one path: list the folder, join each name to a full path, read the header, then test it; a
 * file that fails a step is skipped and does not end the search. Nothing is kept between calls, so
 * each search reads the folder and the headers again. A language list is built in listing order,
 * and sorting it is a separate call.
 */
#include "system/FWUploadFiles.h"

#include <cstring>
#include <cwctype>

#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "shell/TeskWrappers.h"

namespace upload_files {

namespace {

constexpr const wchar_t* kSystemFolder = L"\\System";
constexpr const wchar_t* kPattern = L"\\*.fw";
// The 8-bit path of the services: at most 255 characters and the end.
constexpr std::size_t kAsciiPathBytes = 256;

// Strictly greater: equal texts give false, which keeps the sort from swapping them. A shorter
// text that begins a longer one is the smaller, as its end (0) is compared with a letter: "Eng" is
// not greater than "English".
bool caseInsensitiveGreater(const wchar_t* a, const wchar_t* b)
{
    for (;; ++a, ++b) {
        const std::wint_t left = std::towlower(static_cast<std::wint_t>(*a));
        const std::wint_t right = std::towlower(static_cast<std::wint_t>(*b));
        if (left != right) {
            return left > right;
        }
        if (*a == L'\0') {
            return false;
        }
    }
}

// Copies a text of fewer than 256 characters; false for a longer one.
bool copyText(wchar_t (&out)[FWUFileEntryT::kTextSize], const std::wstring& text)
{
    // 255 characters still fit with the end mark; 256 are refused rather than cut.
    if (text.size() >= FWUFileEntryT::kTextSize) {
        return false;
    }
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

std::wstring uploadFolder()
{
    // Without a path from the services the fixed stick folder is used.
    const wchar_t* stick = teskGetRemovableMemoryPath();
    return std::wstring(stick != nullptr ? stick : L"\\Hard Disk") + kSystemFolder;
}

bool listUploadFiles(const std::wstring& folder, std::vector<std::wstring>& names)
{
    names.clear();
    if (!platform::FileSystem::isDirectory(folder)) {
        return false;
    }
    // A directory whose name ends in ".fw" matches the pattern too and is left out. A folder
    // without matches still gives true, with an empty list.
    for (const platform::FindEntry& entry : platform::FileSystem::find(folder + kPattern)) {
        if ((entry.attributes & platform::kAttributeDirectory) == 0) {
            names.push_back(entry.name);
        }
    }
    return true;
}

bool joinPath(const std::wstring& folder, const std::wstring& name, std::wstring& path)
{
    // The path is filled in even when the answer is false, so callers must test the answer before
    // using it.
    path = folder + L"\\" + name;
    return path.size() < FWUFileEntryT::kTextSize;
}

bool readHeader(const std::wstring& path, HeaderT& header)
{
    char ascii[kAsciiPathBytes] = {};
    if (path.size() >= kAsciiPathBytes ||
        !teskWCharToAscii(path.c_str(), ascii, static_cast<unsigned short>(sizeof ascii))) {
        return false;
    }
    ascii[sizeof ascii - 1] = '\0';
    // Clears what an earlier read left, above all the list of physical objects, whose size
    // languageNameOf() tests. The services answer 0 for success.
    header = HeaderT();
    return teskGetHeaderData(ascii, header.logical, &header.physical) == 0;
}

VersionT installedVersion()
{
    FwVersionT version{};
    teskGetFwVersion(version);
    return VersionT{version.words[0], version.words[1], version.words[2], version.words[3]};
}

VersionT versionOf(const LDR::LogObjHdrT& header)
{
    // The third number is in bits 16 to 18 and the fourth in bits 0 to 11: 0x00030215 gives 3 and
    // 533. The other bits are ignored, so headers that differ only there count as the same
    // version.
    const std::uint32_t release = header.header.buildWord;
    return VersionT{header.header.majorVersion, header.header.minorVersion,
                    static_cast<std::uint16_t>((release >> 16) & 0x7), static_cast<std::uint16_t>(release & 0xFFF)};
}

bool languageNameOf(const HeaderT& header, std::wstring& name)
{
    if (header.physical.size() != 1 || header.logical.physicalCount != 1 ||
        header.physical[0].objectType != kLanguagePackageType) {
        return false;
    }
    const LDR::CommonPhyHdrT& object = header.physical[0];
    // The name must end within its record.
    const std::size_t length = strnlen(object.name, sizeof object.name);
    // strnlen answers the full record size when it finds no end mark, so this refuses a name that
    // fills its record.
    if (length >= sizeof object.name) {
        return false;
    }
    wchar_t wide[sizeof object.name] = {};
    teskAsciiToWChar(wide, object.name, static_cast<unsigned short>(sizeof wide / sizeof wide[0]));
    wide[sizeof wide / sizeof wide[0] - 1] = L'\0';
    name = wide;
    return true;
}

int hasFirmwareFile()
{
    const std::wstring folder = uploadFolder();
    std::vector<std::wstring> names;
    // A folder that cannot be listed and one without upload files give the same -1.
    if (!listUploadFiles(folder, names) || names.empty()) {
        return -1;
    }
    for (const std::wstring& fileName : names) {
        std::wstring path;
        HeaderT header;
        // A file whose path is too long or whose header cannot be read is passed over, yet it
        // still makes the final answer 0 instead of -1.
        if (joinPath(folder, fileName, path) && readHeader(path, header) &&
            header.logical.header.objectType == kFirmwareType) {
            return 1;
        }
    }
    return 0;
}

int findLanguageFiles(const VersionT& reference)
{
    const std::wstring folder = uploadFolder();
    std::vector<std::wstring> names;
    if (!listUploadFiles(folder, names)) {
        return -1;
    }
    int answer = -1;
    for (const std::wstring& fileName : names) {
        std::wstring path;
        HeaderT header;
        std::wstring language;
        if (!joinPath(folder, fileName, path) || !readHeader(path, header) || !languageNameOf(header, language)) {
            continue;
        }
        // One language package is enough to raise the answer from -1 to 0, before the type and
        // version are looked at. The search goes on, since a later file may still match and give
        // 1.
        answer = 0;
        if (header.logical.header.objectType == kLanguageType && versionOf(header.logical) == reference) {
            return 1;
        }
    }
    return answer;
}

FWUFileListT buildLanguageList(const VersionT& reference, const std::wstring& folder,
                               const std::vector<std::wstring>& names)
{
    FWUFileListT list;
    for (const std::wstring& fileName : names) {
        std::wstring path;
        HeaderT header;
        std::wstring language;
        if (!joinPath(folder, fileName, path) || !readHeader(path, header) ||
            header.logical.header.objectType != kLanguageType || !(versionOf(header.logical) == reference) ||
            !languageNameOf(header, language)) {
            continue;
        }
        FWUFileEntryT entry;
        // An entry is added only when both texts fit; otherwise the file is left out of the list.
        if (copyText(entry.name, language) && copyText(entry.path, path)) {
            list.push_back(entry);
        }
    }
    return list;
}

void sortLanguageList(FWUFileListT& list)
{
    // Each pass moves the greatest remaining name to the end: C, B, A becomes B, A, C and then A,
    // B, C. Whole entries are swapped, so marks stay with their names. The test i + 1 < size also
    // holds for an empty list, where size - 1 would wrap around.
    for (std::size_t pass = 1; pass < list.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            if (caseInsensitiveGreater(list[i].name, list[i + 1].name)) {
                std::swap(list[i], list[i + 1]);
            }
        }
    }
}

bool chosenFirmwarePath(std::wstring& path)
{
    const FileLocationC* location = FileLocationC::findInstance();
    wchar_t folder[FileLocationC::kPathSize] = {};
    wchar_t name[FileLocationC::kNameSize] = {};
    if (location == nullptr || !location->getPaths(folder, name)) {
        return false;
    }
    // The last characters are set to the end mark because joinPath() turns both arrays into
    // strings and reads up to that mark. A joined path of 256 characters or more also counts as no
    // choice.
    folder[FileLocationC::kPathSize - 1] = L'\0';
    name[FileLocationC::kNameSize - 1] = L'\0';
    return joinPath(folder, name, path);
}

} // namespace upload_files
