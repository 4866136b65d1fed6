#include "system/EdmSetupApplC.h"

#include "system/StandInPageC.h"

bool EdmSetupApplC::start()
{
    if (topDialog() == nullptr) {
        auto* page = new StandInPageC(kDialogId, StandInPageC::kReturnFromProgram);
        if (!pushDialog(page)) {
            delete page;
            return false;
        }
    }
    return UserApplicationC::start();
}
