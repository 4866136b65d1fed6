#pragma once
// The file manager's message boxes: a folder or file that cannot be made or
// renamed, the questions before a file or folder is deleted and before the
// extension of a file changes, the refused name, and a folder listed in part.
// Key A answers 1, key B (where there is one) and ESC 0.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "ui/adapters/StringAdgC.h"

class FileManagerFolderExistsDlgC : public SurveyBoxT<14120, 14121, 14122, kNone, true, 0> {};
class FileManagerFileExistsDlgC : public SurveyBoxT<14130, 14131, 14132, kNone, true, 0> {};
class FileManagerRenameExistsDlgC : public SurveyBoxT<14160, 14161, 14162, kNone, true, 0> {};
class FMGInvalidFileNameDlgC : public SurveyBoxT<14165, 14166, 14167, kNone, true, 0> {};
class FileManagerRenameExtensionDlgC : public SurveyBoxT<14180, 14181, 14182, 14183, false, 0> {};
// A folder of more entries than the list counts: only the first of them are listed.
class FileManagerFirstEntriesDlgC : public SurveyBoxT<14190, 14191, 14192, kNone, false, 0> {};

// The question before an entry is deleted: the box of the base id, its name centred in field base + 4.
class FileManagerDeleteDlgC : public SurveyMsgBoxC {
public:
    FileManagerDeleteDlgC(std::int16_t baseId, const wchar_t* name, const char* suffix);
    ~FileManagerDeleteDlgC() override { close(); }

private:
    StringAdgC name_;
};

// The file's name followed by " ?".
class FileManagerDeleteFileDlgC : public FileManagerDeleteDlgC {
public:
    static constexpr std::int16_t kDialogId = 14140;
    explicit FileManagerDeleteFileDlgC(const wchar_t* name) : FileManagerDeleteDlgC(kDialogId, name, " ?") {}
};

class FileManagerDeleteFolderDlgC : public FileManagerDeleteDlgC {
public:
    static constexpr std::int16_t kDialogId = 14150;
    explicit FileManagerDeleteFolderDlgC(const wchar_t* name) : FileManagerDeleteDlgC(kDialogId, name, "") {}
};
