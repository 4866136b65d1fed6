// The language list of the upload program is built from the file names of
// the stick and the headers the loader reads from them: arbitrary names and
// header records (names without an end, counts that disagree, long paths)
// through the loader double may give only entries whose texts end within
// their fields, none marked.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "shell/TeskServicesC.h"
#include "system/FWUploadFiles.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(u8() | (u8() << 8)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(u16()) | (static_cast<std::uint32_t>(u16()) << 16); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class LoaderDouble : public TeskServicesC {
public:
    std::map<std::string, upload_files::HeaderT> headers;
    short getHeaderData(char* path, LDR::LogObjHdrT& header, std::vector<LDR::CommonPhyHdrT>* physical) override
    {
        const auto found = headers.find(path);
        if (found == headers.end()) {
            return 26;
        }
        header = found->second.logical;
        if (physical != nullptr) {
            *physical = found->second.physical;
        }
        return 0;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    LoaderDouble loader;
    TeskServicesC::install(&loader);
    const upload_files::VersionT reference{in.u16(), in.u16(), static_cast<std::uint16_t>(in.u8() & 7),
                                           static_cast<std::uint16_t>(in.u16() & 0xFFF)};
    const std::wstring folder = L"\\Hard Disk\\System";
    std::vector<std::wstring> names;
    while (!in.empty() && names.size() < 16) {
        // A name of up to 300 characters, its bytes as they come.
        const std::size_t length = in.u8() + (in.u8() & 0x3F);
        std::wstring name;
        for (std::size_t i = 0; i < length && !in.empty(); ++i) {
            const std::uint8_t c = in.u8();
            name.push_back(static_cast<wchar_t>(c < 0x20 || c > 0x7E ? 'a' + c % 26 : c));
        }
        names.push_back(name);
        upload_files::HeaderT header;
        header.logical.header.objectType = in.u16();
        header.logical.header.majorVersion = in.u16();
        header.logical.header.minorVersion = in.u16();
        header.logical.header.buildWord = in.u32();
        header.logical.physicalCount = in.u16();
        const int objects = in.u8() % 4;
        for (int i = 0; i < objects; ++i) {
            LDR::CommonPhyHdrT object{};
            object.objectType = in.u16();
            for (char& c : object.name) {
                c = static_cast<char>(in.u8());
            }
            header.physical.push_back(object);
        }
        std::string path = "\\Hard Disk\\System\\";
        for (wchar_t c : name) {
            path.push_back(static_cast<char>(c));
        }
        loader.headers[path] = header;
    }
    FWUFileListT list = upload_files::buildLanguageList(reference, folder, names);
    upload_files::sortLanguageList(list);
    for (const FWUFileEntryT& entry : list) {
        if (wcsnlen(entry.name, FWUFileEntryT::kTextSize) >= FWUFileEntryT::kTextSize ||
            wcsnlen(entry.path, FWUFileEntryT::kTextSize) >= FWUFileEntryT::kTextSize || entry.marked != 0) {
            __builtin_trap();
        }
    }
    TeskServicesC::install(nullptr);
    return 0;
}
