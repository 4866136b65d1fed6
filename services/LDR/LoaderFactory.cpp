#include "services/LDR/LoaderFactory.h"

#include "platform/Debug.h"
#include "services/LDR/SubLoaders.h"

namespace LDR {

short LoaderFactory::createLoader(std::uint16_t objectType, BaseLoaderC*& loader)
{
    platform::Debug::print("LDR", "Loader factory physical object type: %d", objectType);
    loader = nullptr;
    switch (objectType) {
    case 710: loader = new WinCeFwLoaderC(); break;
    case kDataObjectType: loader = new DataLoaderC(); break;
    case 715: loader = new FlashImageLoaderC(); break;
    case 718: loader = new BootLoaderC(1); break;
    case 719: loader = new BootLoaderC(2); break;
    case kLanguageObjectType: loader = new LanguageLoaderC(); break;
    default: return kUnknownType;
    }
    return 0;
}

void LoaderFactory::releaseLoader(BaseLoaderC*& loader)
{
    delete loader;
    loader = nullptr;
}

} // namespace LDR
