#include "programs/cogo/COGOMessageBoxes.h"

#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"

bool recordsGoToInterface()
{
    // An unreadable target counts as the job: a result is then stored rather than lost.
    return readStatus(status::recordTarget, 0) != 0;
}

void showRecordedNotice()
{
    if (recordsGoToInterface()) {
        ResultNotStoredDlgC notice;
        notice.doModal();
        return;
    }
    COGORecordDlgC box;
    box.doModal();
}
