// Stand-in for the measurement manager until it is built.
#include "services/KLVMgr/KLVMgrC.h"

#include "platform/Debug.h"

KLVMgrC* KLVMgrC::getInstance()
{
    static KLVMgrC instance;
    return &instance;
}

int KLVMgrC::sendEdmCommand(const char* text, std::uint32_t /*channel*/)
{
    platform::Debug::print("edm", "%s", text != nullptr ? text : "");
    return 1;
}

std::int16_t KLVMgrC::getAngleState(int /*which*/) { return 0; }
