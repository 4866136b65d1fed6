#pragma once
// The upload manager: the loader manager and the path of the file being
// uploaded (set only while an upload runs; the sub-loaders read the file
// through it). Uploads run in the caller's thread, one at a time.
#include <memory>
#include <string>
#include <vector>

#include "services/CMNEventTypes.h"
#include "services/LDR/LoaderManagerC.h"
#include "services/LDR/ObjectHeaders.h"

namespace LDR {

class UploadManagerC {
public:
    UploadManagerC();
    ~UploadManagerC();
    LoaderManagerC& loaderManager() { return *m_manager; }
    const std::string& path() const { return m_path; }

    // 0 loaded; the failure codes of the file loader and the sub-loaders.
    short uploadFromFile(const char* path);
    // Reads the headers without loading: 0, 2, 26.
    short getHeaderData(const char* path, LogObjHdrT& header, std::vector<CommonPhyHdrT>* physical);

private:
    std::unique_ptr<LoaderManagerC> m_manager;
    std::string m_path;
};

// The upload manager, created when asked; null before the first creation otherwise.
UploadManagerC* getUploadManager(bool create);
void destroyUploadManager();

} // namespace LDR
