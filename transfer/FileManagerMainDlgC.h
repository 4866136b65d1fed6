#pragma once
// The file manager's dialog: the current folder of the storage medium two
// entries at a time, with a detail column (date, time, size or version), the
// page counter and the soft keys that make a folder, delete, switch the detail,
// rename and select. Every state that outlives the dialog (folder, list,
// highlight, row) lives in the storage location. Three variants share the code:
// browsing, choosing a file or folder for a file task, and the firmware list.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "datamgr/FileLocationC.h"
#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class FileManagerMainDlgC : public UserDialogAdgC {
public:
    // Offsets from the dialog id: the fields, the bar and the soft-key functions.
    static constexpr std::int16_t kTitleField = 1;
    static constexpr std::int16_t kFolderField = 2;
    static constexpr std::int16_t kFirstNameField = 3;
    static constexpr std::int16_t kDetailHeaderField = 8;
    static constexpr std::int16_t kFirstDetailField = 9;
    static constexpr std::int16_t kPageCounterField = 14;
    static constexpr std::int16_t kBar = 15;
    static constexpr std::int16_t kNewFolderKey = 16;
    static constexpr std::int16_t kDeleteKey = 17;
    static constexpr std::int16_t kViewKey = 18;
    static constexpr std::int16_t kRenameKey = 19;
    static constexpr std::int16_t kSelectKey = 21;
    static constexpr int kFieldCount = 14;
    // Detail columns, which are also the offsets of the entry texts shown.
    enum DetailT : std::uint16_t { kDateColumn = 10, kTimeColumn = 11, kSizeColumn = 12, kVersionColumn = 13 };
    // Characters of the folder field.
    static constexpr std::size_t kShownPathChars = 20;

    FileManagerMainDlgC(std::int16_t dialogId, bool firmwareMode);
    // The widgets go before the fields they are bound to.
    ~FileManagerMainDlgC() override { close(); }
    FileManagerMainDlgC(const FileManagerMainDlgC&) = delete;
    FileManagerMainDlgC& operator=(const FileManagerMainDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // Lists the folder of the search pattern into the storage location.
    virtual void readFolder();
    // The select function on the highlighted entry; leaves a command that ends
    // the program, or a no-operation command when the dialog stays.
    void selectEntry(CommandC** command);
    // One of the extensions that the import selection accepts (ignoring case).
    static bool isImportExtension(const wchar_t* extension);
    // The first bytes of the chosen file against its extension; shows the box on a mismatch.
    bool checkFileContent();

    // The path shortened to width characters: leading folders become "...".
    static UIStringC shortenPath(const wchar_t* path, std::size_t width);
    // A wide text as a field text, in the 8-bit code page and cut to what a field text holds.
    static UIStringC toUiText(const wchar_t* text);

    std::uint16_t getListRow() const { return listRow_; }
    std::uint16_t getDetailColumn() const { return detailColumn_; }
    const wchar_t* getSearchPattern() const { return searchPattern_; }
    // The text of the field at the offset (1 title to 14 page counter).
    const UIStringC& getFieldText(int offset) const { return offset == kTitleField ? title_ : texts_[offset - 2]; }
    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    FileLocationC* location() { return location_; }
    // Stores the list row, leaves the outcome and ends the program.
    void leaveWith(CommandC** command, std::uint32_t fileKind) { leaveProgram(command, fileKind, true); }
    // ".", ".." and other names of a dot and one more dot or nothing are not listed.
    static bool isSkippedName(const std::wstring& name);
    void setSearchPattern(const wchar_t* folder);

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void handleSoftkey(std::int16_t function, CommandC** command);
    void relist();
    void showPage();
    void updateSoftkeys();
    void focusRow();
    void goBack(CommandC** command);
    void goUp();
    void openFolder();
    void pageForward();
    void moveUp();
    void moveDown();
    void cycleDetailColumn();
    void deleteEntry();
    static bool deleteFolderTree(const wchar_t* folder);
    void openNewFolderDialog(CommandC** command);
    void openRenameDialog(CommandC** command);
    void reselectByName();
    // Keeps the highlighted entry in the two-row window after the list changed.
    void fitListRow();
    void leaveProgram(CommandC** command, std::uint32_t fileKind, bool setKind);
    bool isProtected(const FolderEntryT& entry) const;
    // Modes of the export folder selection, in which ENTER does nothing and ESC always leaves.
    bool inExportMode() const;
    // Modes in which the highlight does not move.
    bool isFixedHighlight() const;
    const wchar_t* mediumRoot() const;

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC title_;
    UIStringC texts_[kFieldCount - 1];
    SoftkeysAdgC softkeys_;
    std::unique_ptr<StringAdgC> fields_[kFieldCount];
    FileLocationC* location_;
    std::uint8_t neverOpened_ = 1;
    std::uint8_t relistPending_ = 0;
    std::uint16_t listRow_ = 0;
    std::uint16_t detailColumn_;
    wchar_t searchPattern_[FileLocationC::kPathSize + 4] = {};
    std::uint8_t firmwareMode_;
};

class FileManagerExploreDlgC : public FileManagerMainDlgC {
public:
    static constexpr std::int16_t kDialogId = 14000;
    FileManagerExploreDlgC() : FileManagerMainDlgC(kDialogId, false) {}
};

class FileManagerSelectDlgC : public FileManagerMainDlgC {
public:
    static constexpr std::int16_t kDialogId = 14050;
    FileManagerSelectDlgC() : FileManagerMainDlgC(kDialogId, false) {}
};

// The upload files of the stick's System folder that this instrument can load, with their versions.
class FileManagerFirmwareDlgC : public FileManagerMainDlgC {
public:
    static constexpr std::int16_t kDialogId = 14300;
    FileManagerFirmwareDlgC() : FileManagerMainDlgC(kDialogId, true) {}
    void readFolder() override;
};
