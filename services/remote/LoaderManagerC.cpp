// Stand-in for the loader; see the header.
#include "services/remote/LoaderManagerC.h"

#include <mutex>

namespace {
std::mutex instanceLock;
LoaderManagerC* loader = nullptr;
} // namespace

LoaderManagerC* LoaderManagerC::getInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    if (loader == nullptr) {
        loader = new LoaderManagerC();
    }
    return loader;
}

void LoaderManagerC::destroyInstance()
{
    std::lock_guard<std::mutex> guard(instanceLock);
    delete loader;
    loader = nullptr;
}

// Without a loader nothing can be uploaded: a failure, never a silent success.
short LoaderManagerC::uploadFromFile(const char* path, CMN::DeviceType, bool)
{
    return path == nullptr ? 2 : kNoLoader;
}

short LoaderManagerC::getHeaderData(char* path, LDR::LogObjHdrT&, std::vector<LDR::CommonPhyHdrT>&)
{
    return path == nullptr ? 2 : kNoLoader;
}
