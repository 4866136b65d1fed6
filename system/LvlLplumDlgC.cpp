// Stand-in for the level and laser plummet dialog; see the header.
#include "system/LvlLplumDlgC.h"

#include "shell/RootNotices.h"

int LvlLplumDlgC::doModal() { return reportRootNotice(RootNoticeT::LevelAndPlummet, 1); }
