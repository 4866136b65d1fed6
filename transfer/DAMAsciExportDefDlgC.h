#pragma once
// The surveyor's layout of an ASCII point file to export: the delimiter, which
// value stands in each of six columns (eight on an instrument with the
// extended points), whether a header line is written, and the distance unit,
// kept in the status words the ASCII writer reads; a preview shows the column
// order. Continue stores the definition and starts the export.
#include <cstdint>
#include <string>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DAMAsciExportDefDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15370;
    static constexpr std::int16_t kBarId = 15381;
    static constexpr std::int16_t kContinueKey = 15382;
    static constexpr std::int16_t kDefaultsKey = 15383;
    static constexpr int kColumnCount = 8;

    // replaceAgreed: the surveyor has agreed on the save page to replace the file of that name; the export
    // started from here is told so.
    DAMAsciExportDefDlgC(bool allJobs, const char* extension, const char* fileName, bool replaceAgreed = false);
    ~DAMAsciExportDefDlgC() override { close(); }
    DAMAsciExportDefDlgC(const DAMAsciExportDefDlgC&) = delete;
    DAMAsciExportDefDlgC& operator=(const DAMAsciExportDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    // The ASCII import's rules, and the code (6) only after a code (5), 7 and 8 only with the extended points.
    static bool isValidColumnSet(const std::int16_t* columns, bool extendedPoints);

    const UIStringC& getPreview() const { return preview_; }
    std::int16_t getColumn(int index) const { return columns_[index]; }

private:
    void loadDefinition();
    bool storeDefinition();
    void setDefaults();
    void takeChoices();
    void showChoices();
    void showPreview();
    void onUnitChosen();
    int usedColumns() const { return extendedPoints_ != 0 ? kColumnCount : 6; }

    UserCmdC prototype_{CommandC::User, 0};
    UIStringC userCharacter_;
    UIStringC preview_;
    SoftkeysAdgC softkeys_{kBarId};
    SelectionListAdgC delimiterList_{15371};
    SelectionListAdgC columnLists_[kColumnCount] = {
        SelectionListAdgC(15372), SelectionListAdgC(15373), SelectionListAdgC(15374), SelectionListAdgC(15375),
        SelectionListAdgC(15376), SelectionListAdgC(15377), SelectionListAdgC(15385), SelectionListAdgC(15386)};
    SelectionListAdgC headerList_{15378};
    SelectionListAdgC unitList_{15379};
    StringAdgC previewField_{15380, &preview_, nullptr};
    StringAdgC userCharacterField_{15384, &userCharacter_, &prototype_};
    std::int16_t columns_[kColumnCount] = {};
    std::int16_t delimiter_ = 0;
    std::int16_t header_ = 0;
    std::int16_t unitValue_ = 0;
    std::int16_t unitInitial_ = 0;
    std::uint8_t allJobs_;
    std::uint8_t replaceAgreed_;
    std::uint8_t extendedPoints_ = 0;
    std::string extension_;
    std::string fileName_;
};
