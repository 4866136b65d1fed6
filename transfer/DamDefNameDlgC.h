#pragma once
// The import's target name: the picked file classified by its extension and
// name (a job, a road alignment, a format file, a code list or an ASCII job),
// the target name proposed from the file name and editable, an existing target
// replaced only after its question, and then the page of the import, or the
// options that come before the DXF and ASCII imports. While it exists the
// storage location's mode is the kind picked, so that a file manager started
// from it opens the folder of that kind.
#include <cstdint>
#include <string>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamDefNameDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14520;
    static constexpr std::int16_t kTargetFieldId = 14524;
    static constexpr std::int16_t kBarId = 14526;
    static constexpr std::int16_t kBackKey = 14527;
    static constexpr std::int16_t kGoOnKey = 14528;
    static constexpr std::size_t kNameSize = 57;
    // Characters of the target name shown when the page opens.
    static constexpr std::size_t kTargetChars = 16;

    enum ImportKind : std::int32_t { kJob = 1, kRoadAlignment = 2, kFormat = 3, kCodeList = 4, kAsciiJob = 5 };

    DamDefNameDlgC();
    // Gives the storage location its mode back.
    ~DamDefNameDlgC() override;
    DamDefNameDlgC(const DamDefNameDlgC&) = delete;
    DamDefNameDlgC& operator=(const DamDefNameDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    // The kind of a file by its name: the extension after the last ".", in any case.
    static ImportKind classify(const char* fileName);
    // The folder in at most 12 characters: leading folders become "...".
    static std::string abbreviateFolderText(const std::string& folder);
    // The name begins with "ALN" or "PRF", in any case.
    static bool hasRoadTag(const char* name);
    // The target proposed for a file name without its extension: at most 16 characters, each one that
    // the target field's editor offers (letters in the case the file gives them); every other character
    // (a control character, a quote, a letter of no key) becomes "_".
    static std::string proposedTarget(const std::string& baseName);

    ImportKind getImportKind() const { return importKind_; }
    const UIStringC& getTargetText() const { return target_; }
    void setTargetText(const UIStringC& text) { target_ = text; }

private:
    void backToFileSelection(CommandC** command);
    void startImport(CommandC** command);
    bool targetExists();
    bool formatFileExists() const;
    void replaceBy(CommandC** command, DialogAdgC* dialog);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC kindText_;
    UIStringC fileText_;
    UIStringC folderText_;
    UIStringC target_;
    UIStringC label_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC kindField_{14521, &kindText_, nullptr};
    StringAdgC fileField_{14522, &fileText_, nullptr};
    StringAdgC folderField_{14523, &folderText_, nullptr};
    StringAdgC targetField_{kTargetFieldId, &target_, &prototype_};
    StringAdgC labelField_{14525, &label_, nullptr};
    ImportKind importKind_ = kAsciiJob;
    std::uint32_t savedLocationMode_ = 0;
    char targetName_[kNameSize] = {};
    char matchedRoadJob_[kNameSize] = {};
};
