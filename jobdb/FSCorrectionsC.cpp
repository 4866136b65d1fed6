#include "jobdb/FSCorrectionsC.h"

FS_DEFINE_RECORD_STREAM(FSCorrectionsC, FSFieldbookItemC)

bool FSCorrectionsC::storeIfChanged()
{
    return isLoaded() || store();
}
