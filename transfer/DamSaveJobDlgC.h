#pragma once
// The last page of a job export before it runs: what is exported, the file
// name, the output format and its extension. The data manager opens it when
// the file manager has chosen the target folder; its go-on key replaces it by
// the export status page, its folder key calls the file manager again.
#include <cstdint>
#include <vector>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DamSaveJobDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14575;
    static constexpr std::int16_t kTitleId = 14576;
    static constexpr std::int16_t kFormatCaptionId = 14577;
    static constexpr std::int16_t kNameCaptionId = 14578;
    static constexpr std::int16_t kFileNameId = 14579;
    static constexpr std::int16_t kExtensionId = 14580;
    static constexpr std::int16_t kFormatListId = 14581;
    // The two options of the VSF output (statuses 135 and 137), with their captions.
    static constexpr std::int16_t kOption1CaptionId = 14582;
    static constexpr std::int16_t kOption1ListId = 14583;
    static constexpr std::int16_t kOption2CaptionId = 14584;
    static constexpr std::int16_t kOption2ListId = 14585;
    static constexpr std::int16_t kBarId = 14586;
    static constexpr std::int16_t kFolderKey = 14587;
    static constexpr std::int16_t kGoOnKey = 14588;

    struct ExportFormatT {
        std::int16_t index = 0;
        char name[58] = {};
    };

    DamSaveJobDlgC();
    ~DamSaveJobDlgC() override { close(); }
    DamSaveJobDlgC(const DamSaveJobDlgC&) = delete;
    DamSaveJobDlgC& operator=(const DamSaveJobDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    void run(CommandC** command);

    const UIStringC& getFileName() const { return fileName_; }
    const UIStringC& getExtension() const { return extension_; }
    const UIStringC& getFormatText() const { return formatText_; }
    std::uint32_t getMode() const { return mode_; }
    const SelectionListAdgC& getOption1List() const { return option1List_; }
    const SelectionListAdgC& getOption2List() const { return option2List_; }

private:
    void chooseFolderAgain(CommandC** command);
    void loadExportFormats();
    void showFormat(std::uint32_t key);
    void storeFormatChoice();
    // The lists' values into statuses 135 and 137 where they differ from those read on opening.
    void storeVsfOptions();
    void showVsfOptions(bool shown);
    // A file of its own kind (format, code list, configuration): the title, the name and the fixed
    // extension, without the format list.
    void showOwnFile(int titleTextId, const char* name, const char* extension);

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC titleText_;
    UIStringC formatCaption_;
    UIStringC nameCaption_;
    UIStringC fileName_;
    UIStringC extension_;
    UIStringC formatText_;
    UIStringC option1Caption_;
    UIStringC option2Caption_;
    SoftkeysAdgC softkeys_{kBarId};
    StringAdgC titleField_{kTitleId, &titleText_, nullptr};
    StringAdgC formatCaptionField_{kFormatCaptionId, &formatCaption_, nullptr};
    StringAdgC nameCaptionField_{kNameCaptionId, &nameCaption_, nullptr};
    StringAdgC fileNameField_{kFileNameId, &fileName_, nullptr};
    StringAdgC extensionField_{kExtensionId, &extension_, nullptr};
    SelectionListAdgC formatList_{kFormatListId};
    StringAdgC option1CaptionField_{kOption1CaptionId, &option1Caption_, nullptr};
    SelectionListAdgC option1List_{kOption1ListId};
    StringAdgC option2CaptionField_{kOption2CaptionId, &option2Caption_, nullptr};
    SelectionListAdgC option2List_{kOption2ListId};
    std::int16_t option1_ = 0;
    std::int16_t option2_ = 0;
    // The items shown on opening: a status is written only when the surveyor chose another item.
    std::uint16_t option1Shown_ = 0;
    std::uint16_t option2Shown_ = 0;
    std::vector<ExportFormatT> exportFormats_;
    std::uint16_t formatPosition_ = 0;
    std::uint32_t mode_ = 0;
    wchar_t folder_[256] = {};
    std::uint8_t freshPage_ = 1;
};
