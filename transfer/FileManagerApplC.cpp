#include "transfer/FileManagerApplC.h"

#include "transfer/FileLocationC.h"

void setFileLocationMode(std::uint32_t mode)
{
    // The file manager's own tag: started on its own, it creates the location and frees it again.
    FileLocationC::getInstance(1)->setMode(mode);
}
