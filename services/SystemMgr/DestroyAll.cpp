#include "services/SystemMgr/DestroyAll.h"

#include "services/CPLMgr.h"
#include "services/EDMCtrlC.h"
#include "services/EventMgrC.h"
#include "services/KLVMgr/CalibrationMgrC.h"
#include "services/KLVMgr/KLVMgrC.h"
#include "services/KLVMgr/TPLMgrC.h"
#include "services/SMMCtrlC.h"
#include "services/SPLMgr/SPLMgrC.h"
#include "services/SystemMgr/KeyMonitorC.h"
#include "services/SystemMgr/SystemMgrC.h"
#include "services/SystemUtility/SystemUtilityC.h"
#include "services/LDR/UploadManagerC.h"
#include "services/remote/FComC.h"
#include "services/remote/FComUSBC.h"
#include "services/remote/RemoteLinkC.h"

void DestroyAll()
{
    // A host that tears down without Stop must not leave the system timer
    // saving pools that are being freed.
    if (SystemMgrC::exists()) {
        SystemMgrC::getInstance()->SysMgrStop();
    }
    FComUSBC::destroyInstance();
    FComC::destroyInstance();
    // The link may still name one of the channels just freed.
    RemoteLinkC::destroyInstance();
    LDR::destroyUploadManager();
    SMMCtrlC::destroyInstance();
    EDMCtrlC::destroyInstance();
    SPLMgrC::destroyInstance();
    CalibrationMgrC::destroyInstance();
    KLVMgrC::destroyInstance();
    TPLMgrC::destroyInstance();
    KeyMonitorC::destroyInstance();
    EventMgrC::destroyInstance();
    SystemUtilityC::destroyInstance();
    CPLMgr::destroyInstance();
    SystemMgrC::destroyInstance();
}
