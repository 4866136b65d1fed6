#pragma once
// The data manager's message boxes: notices and questions about jobs, data,
// codes, formats and storage, which its dialogs and several other programs
// show. Each passes its ids to the survey boxes' base: key A answers 1, key B,
// ESC and the auto-close timer 0; the alarm sounds once, when the box is built.
#include <cstdint>

#include "appsvc/SurveyMessageBoxes.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/adapters/StringAdgC.h"

class DamMemoryFullDlgC : public SurveyBoxT<7000, 7001, 7002, kNone, true, 0> {};
class DamJobExistsDlgC : public SurveyBoxT<7005, 7006, 7007, kNone, true, 0> {};
class DamInvalidJobNameDlgC : public SurveyBoxT<7010, 7011, 7012, kNone, true, 0> {};
class DamCodeListExistsDlgC : public SurveyBoxT<7015, 7016, 7017, kNone, true, 0> {};
class DamNoDataMatchDlgC : public SurveyBoxT<7020, kNone, kNone, kNone, true, 1600> {};
class DamDataNotDeletedDlgC : public SurveyBoxT<7025, 7026, 7027, kNone, true, 0> {};
class DamInvalidCodeNameDlgC : public SurveyBoxT<7030, 7031, 7032, kNone, true, 0> {};
class DamNoJobFoundDlgC : public SurveyBoxT<7035, 7036, 7037, kNone, true, 0> {};
// Asked after a deletion: 1 stays in the delete dialog for more.
class DamDelMoreDataDlg : public SurveyBoxT<7040, 7041, 7042, 7043, false, 0> {};
class DamDataDeletedDlgC : public SurveyBoxT<7055, kNone, kNone, kNone, false, 800> {};
class DamDelJobDlgC : public SurveyBoxT<7065, 7066, 7067, 7068, false, 0> {};
class DamDelDataDlgC : public SurveyBoxT<7075, 7076, 7077, 7078, false, 0> {};
class DamPointIDExistDlgC : public SurveyBoxT<7085, 7086, 7087, kNone, true, 0> {};
class DamEditMeasExistsDlgC : public SurveyBoxT<15200, 15201, 15202, 15203, true, 0> {};
class DamEditMeasFailedDlgC : public SurveyBoxT<15210, 15211, 15212, kNone, true, 0> {};
class DamMsgFixedPtExistDlgC : public SurveyBoxT<15220, 15221, 15222, 15223, true, 0> {};
// A transfer from the PC closes the data manager's open page, and what was typed on it goes.
class DamClosedForTransferDlgC : public SurveyBoxT<7046, kNone, kNone, kNone, true, 1600> {};
// The job selection's notices: no further job can be created; the job was set.
class JseMemFullDlgC : public SurveyBoxT<2960, 2961, 2962, kNone, true, 0> {};
class JseSetMesDlgC : public SurveyBoxT<2980, kNone, kNone, kNone, false, 800> {};

// The storage's fill ratio (0 to 1) as a bar with its percentage, and the
// warning limit of free records (10, 100 or 500) as digits.
class DamFSStsDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 7090;
    static constexpr std::int16_t kBarId = 7091;
    static constexpr std::int16_t kNumberId = 7092;
    // The bar counts in thousandths of the ratio.
    static constexpr std::uint32_t kBarEnd = 1000;

    DamFSStsDlgC(float fillRatio, std::int32_t number);
    ~DamFSStsDlgC() override { close(); }

    float getFillRatio() const { return position_; }
    const ProgressBarAdgC& getProgressBar() const { return bar_; }

private:
    float position_;
    ProgressBarAdgC bar_;
    StringAdgC number_{kNumberId, &fieldText_, nullptr};
};

// Asks before one format file, or every format file, is deleted: the name (or
// text 7867 for all of them) and " ?", centred in field 7761.
class DamDelFormatDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 7760;
    static constexpr std::int16_t kTextId = 7761;
    static constexpr int kAllFormatsTextId = 7867;

    // The name is 8-bit text; it may be null when all formats are meant.
    DamDelFormatDlgC(const char* formatName, bool allFormats);
    ~DamDelFormatDlgC() override { close(); }

private:
    StringAdgC text_{kTextId, &fieldText_, nullptr};
};

// The boxes of the file choice: an extension that cannot be imported (field
// 14851), a content that does not match the file's type (fields 14861 and
// 14862), and the question before a configuration file is imported.
class DamXExtensionDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14850;
    explicit DamXExtensionDlgC(const char* extension);
    ~DamXExtensionDlgC() override { close(); }

private:
    StringAdgC extension_{14851, &fieldText_, nullptr};
};

class DamXConsistDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14860;
    DamXConsistDlgC(const char* fileName, const char* typeName);
    ~DamXConsistDlgC() override { close(); }
    const UIStringC& getTypeText() const { return typeText_; }

private:
    UIStringC typeText_;
    StringAdgC fileName_{14861, &fieldText_, nullptr};
    StringAdgC typeName_{14862, &typeText_, nullptr};
};

class DamUploadCFGDlgC : public SurveyBoxT<14895, 14896, 14897, 14898, false, 0> {};

// The boxes of the file exports.
class DamFileExistDlgC : public SurveyBoxT<14905, 14906, 14907, 14908, true, 0> {};

// Nothing of this kind to export: the caller's text in field 15051.
class DamItemXExistDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 15050;
    explicit DamItemXExistDlgC(int textId);
    ~DamItemXExistDlgC() override { close(); }

private:
    StringAdgC text_{15051, &fieldText_, nullptr};
};

// A file of the name is in the target folder: 1 replace it, 2 replace it and every later one, 3 skip it, 0 cancel.
class DamFileInFolderDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14920;
    explicit DamFileInFolderDlgC(const char* fileName);
    ~DamFileInFolderDlgC() override { close(); }

private:
    StringAdgC name_{14921, &fieldText_, nullptr};
};

// The end of a transfer: what was transferred (field 14936), how many (field
// 14937) and, when the transfer passed some over, how many with the text
// that says what (field 14927); 1 asks for another one.
class DamTransferDoneDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14935;
    // "lines refused" of an import, "points left out" of an export.
    static constexpr int kLinesRefusedText = 14928;
    static constexpr int kPointsLeftOutText = 14919;
    DamTransferDoneDlgC(const UIStringC& text, std::int32_t count, std::int32_t passedOver = 0,
                        int passedOverTextId = kLinesRefusedText);
    ~DamTransferDoneDlgC() override { close(); }
    const UIStringC& getCountText() const { return countText_; }
    const UIStringC& getPassedOverText() const { return passedOverText_; }
    // A text of the transfer's own in place of the passed-over count; none keeps the line blank.
    void setNoteText(const UIStringC& text) { passedOverText_ = text.getLength() != 0 ? text : UIStringC(" "); }
    // A second note, on the line below (field 14904); blank unless set.
    void setSecondNoteText(const UIStringC& text) { secondNoteText_ = text.getLength() != 0 ? text : UIStringC(" "); }
    const UIStringC& getSecondNoteText() const { return secondNoteText_; }

private:
    UIStringC countText_;
    UIStringC passedOverText_;
    UIStringC secondNoteText_{" "};
    StringAdgC text_{14936, &fieldText_, nullptr};
    StringAdgC count_{14937, &countText_, nullptr};
    StringAdgC passedOver_{14927, &passedOverText_, nullptr};
    StringAdgC secondNote_{14904, &secondNoteText_, nullptr};
};

// A transfer that failed, with the text of its reason (0 to 3, or a text of
// its own) centred in field 14931.
class DamTransferFailDlgC : public SurveyMsgBoxC {
public:
    static constexpr std::int16_t kDialogId = 14930;
    explicit DamTransferFailDlgC(int reason);
    explicit DamTransferFailDlgC(const UIStringC& reason);
    ~DamTransferFailDlgC() override { close(); }

private:
    StringAdgC reason_{14931, &fieldText_, nullptr};
};

// Before a backup: 1 starts it. When the stick holds a backup already: 1 replaces it.
class DamSaveBackupDlgC : public SurveyBoxT<14910, 14911, 14913, 14912, false, 0> {};
class DamBackupExistDlgC : public SurveyBoxT<14915, 14916, 14917, 14918, true, 0> {};
