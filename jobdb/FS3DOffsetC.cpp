#include "jobdb/FS3DOffsetC.h"

FS_DEFINE_RECORD_STREAM(FS3DOffsetC, FSFieldbookItemC)

void FS3DOffsetC::getTextId(char* textId) const
{
    fsCopyTextOut(textId, pointId_);
}
