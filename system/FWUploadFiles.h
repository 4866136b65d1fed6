#pragma once
// The upload files on the USB stick as the upload program sees them: the
// "*.fw" files of its System folder, their headers as the services read
// them, their versions, and the list of language files that fit a firmware
// version, in which the user marks the languages to install.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/TeskServicesC.h"

// One upload file of the lists.
struct FWUFileEntryT {
    static constexpr std::size_t kTextSize = 256;
    wchar_t name[kTextSize] = {}; // the language name; empty for the firmware entry
    wchar_t path[kTextSize] = {}; // the full instrument path of the file
    std::uint8_t marked = 0;      // 1: to be written
    std::uint8_t active = 0;      // 1: the language to make current after a firmware upload
};
using FWUFileListT = std::vector<FWUFileEntryT>;

namespace upload_files {

constexpr std::uint16_t kFirmwareType = 383;
constexpr std::uint16_t kLanguageType = 375;
constexpr std::uint16_t kLanguagePackageType = 618;

// A version: major, minor, third and fourth number.
struct VersionT {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t third = 0;
    std::uint16_t fourth = 0;
    bool operator==(const VersionT& other) const
    {
        return major == other.major && minor == other.minor && third == other.third && fourth == other.fourth;
    }
};

// The header of an upload file as the services read it.
struct HeaderT {
    LDR::LogObjHdrT logical{};
    std::vector<LDR::CommonPhyHdrT> physical;
};

// "\Hard Disk\System", the folder of the upload files on the stick.
std::wstring uploadFolder();
// The names of the "*.fw" files of the folder in listing order; false when it cannot be listed.
bool listUploadFiles(const std::wstring& folder, std::vector<std::wstring>& names);
// The folder, a backslash and the name; false when the path would have 256 characters or more.
bool joinPath(const std::wstring& folder, const std::wstring& name, std::wstring& path);
// Reads the header through the services; false when they refuse the file.
bool readHeader(const std::wstring& path, HeaderT& header);

VersionT installedVersion();
VersionT versionOf(const LDR::LogObjHdrT& header);
// The language name of a language file: exactly one physical object, of the
// language package's type, as many as the logical header counts, with a name
// that ends within its record and converts whole. False for any other file.
bool languageNameOf(const HeaderT& header, std::wstring& name);

// 1 when a firmware file is in the folder, 0 when there are "*.fw" files but none is one, -1 when there is none.
int hasFirmwareFile();
// 1 when a language file of the reference version is in the folder, 0 when
// language files are there but none of that version, -1 when there is none.
int findLanguageFiles(const VersionT& reference);

// The language files of the names in the folder that fit the reference, in listing order, none marked.
FWUFileListT buildLanguageList(const VersionT& reference, const std::wstring& folder,
                               const std::vector<std::wstring>& names);
// Bubble sort by name without regard to case; names that compare equal keep their order.
void sortLanguageList(FWUFileListT& list);

// The chosen firmware file of the file manager; false when none was chosen.
bool chosenFirmwarePath(std::wstring& path);

} // namespace upload_files
