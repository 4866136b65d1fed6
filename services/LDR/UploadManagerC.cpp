#include "services/LDR/UploadManagerC.h"

#include <mutex>

#include "services/LDR/FileLoadC.h"

namespace LDR {

namespace {
std::mutex instanceLock;
UploadManagerC* instance = nullptr;
constexpr short kNotReadable = 26;
} // namespace

UploadManagerC* getUploadManager(bool create)
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (instance == nullptr && create) {
        instance = new UploadManagerC();
    }
    return instance;
}

void destroyUploadManager()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete instance;
    instance = nullptr;
}

UploadManagerC::UploadManagerC() : m_manager(std::make_unique<LoaderManagerC>()) {}

UploadManagerC::~UploadManagerC() = default;

short UploadManagerC::uploadFromFile(const char* path)
{
    if (path == nullptr) {
        return 1;
    }
    m_path = path;
    short result = 0;
    {
        FileLoadC loader;
        result = loader.startUpload(m_path, *m_manager);
    }
    m_path.clear();
    return result;
}

short UploadManagerC::getHeaderData(const char* path, LogObjHdrT& header, std::vector<CommonPhyHdrT>* physical)
{
    std::FILE* file = path != nullptr ? openUploadFile(path) : nullptr;
    if (file == nullptr) {
        return kNotReadable;
    }
    FileLoadC loader;
    short result = loader.readLogObjHeaders(file);
    if (result == 0) {
        result = loader.setPhysicalObjectInfo();
    }
    std::fclose(file);
    if (result != 0) {
        return result;
    }
    loader.getLogObjHeader(header);
    const std::uint16_t type = header.header.objectType;
    if (type != kLogicalObjectType && type != kLanguageFileType && type != 710 && type != 712 && type != 718 &&
        type != 719) {
        return kNotReadable;
    }
    if (physical != nullptr) {
        for (std::size_t i = 0; i < loader.physicalCount(); ++i) {
            CommonPhyHdrT entry{};
            loader.getPhyObjHeader(i, entry);
            physical->push_back(entry);
        }
        if (physical->empty()) {
            return kNotReadable;
        }
    }
    return 0;
}

} // namespace LDR
