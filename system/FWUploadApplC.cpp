#include "system/FWUploadApplC.h"

// Stand-in until the upload program is built: no language file is ever found.
int findLanguageFiles(bool) { return -1; }
