#pragma once
// What the data manager opens that stands above it: the transfer pages (the
// data-transfer menu, the import and export pages, the backup and the
// restore, the page the file manager's outcome leads to) and the file manager.
// The data manager cannot name them, so the transfer layer hands its table in
// when the root is built (installDamStarts, transfer/DamStartsTable.h). Before
// that a key that opens one sounds the alarm beep, and the data manager does
// not start in a mode whose first page is one.
class ApplicationC;
class DamApplC;
class DialogAdgC;
class FileLocationC;

struct DamStartsT {
    // New pages, owned by the caller.
    DialogAdgC* (*dataTransferMenu)(DamApplC* application);
    // The import page, the storage location started afresh.
    DialogAdgC* (*importPage)();
    // The export page on the storage location's data name.
    DialogAdgC* (*exportPage)();
    // The backup and the restore that a system message asks for.
    DialogAdgC* (*systemBackup)();
    DialogAdgC* (*systemRestore)();
    // The page of the outcome that the file manager left in the data manager's
    // storage location: an import or export page, the save page, a status page,
    // else the data-transfer menu.
    DialogAdgC* (*outcomePage)(DamApplC* application, FileLocationC& location);
    // The file manager, set to browse; a new application, owned by the caller.
    ApplicationC* (*fileManager)();
};

// The table stays the caller's; null takes it away again.
void setDamStarts(const DamStartsT* starts);
// Null while none was handed in.
const DamStartsT* damStarts();
