// Stand-in: the Ulma transfer dialogs come with the Ulma writer; the programs refuse the Ulma format until then.
#include "serialio/UlmaTransferDialogs.h"

DialogAdgC* createUlmaDialog(int) { return nullptr; }
