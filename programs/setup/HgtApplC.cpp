#include "programs/setup/HgtApplC.h"

#include "shell/Lumo8C.h"

HeightTransferModelC* topHeightTransferModel()
{
    auto* program = dynamic_cast<HgtApplC*>(Lumo8C::getInstance()->topApplication());
    return program != nullptr ? &program->getModel() : nullptr;
}
