#pragma once
// The surveyor's layout of an ASCII point file to import: the first data line,
// the delimiter, which value stands in each of the four columns and the
// distance unit, kept in the status words the ASCII reader reads; a preview
// shows the column order. Continue stores the definition and starts the
// import; a definition without a point id, or with East and North apart, or a
// column given twice, is refused.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/NumericAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DAMAsciImportDefDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 15300;
    static constexpr std::int16_t kBarId = 15310;
    static constexpr std::int16_t kViewKey = 15311;
    static constexpr std::int16_t kDefaultsKey = 15312;
    static constexpr std::int16_t kContinueKey = 15313;
    static constexpr int kColumnCount = 4;
    static constexpr std::int16_t kUserDelimiter = 4;

    DAMAsciImportDefDlgC(const char* targetName, bool append);
    ~DAMAsciImportDefDlgC() override { close(); }
    DAMAsciImportDefDlgC(const DAMAsciImportDefDlgC&) = delete;
    DAMAsciImportDefDlgC& operator=(const DAMAsciImportDefDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;

    // A point id, and of East, North and Height all three, Height alone, or East and North; no code twice.
    static bool isValidColumnSet(const std::int16_t* columns, int count);

    const UIStringC& getPreview() const { return preview_; }
    std::int16_t getColumn(int index) const { return columns_[index]; }

private:
    void loadDefinition();
    bool storeDefinition();
    void setDefaults();
    void showPreview();
    void onUnitChosen();
    void takeChoices();
    void continueToImport(CommandC** command);
    void backToName(CommandC** command);
    void showUnit();
    char userCharacter() const;

    UserCmdC prototype_{CommandC::User, 0};
    double firstLine_ = 1.0;
    UIStringC userCharacter_;
    UIStringC preview_;
    SoftkeysAdgC softkeys_{kBarId};
    NumericAdgC firstLineField_{15301, &firstLine_, &prototype_};
    SelectionListAdgC delimiterList_{15302};
    StringAdgC userCharacterField_{15303, &userCharacter_, &prototype_};
    SelectionListAdgC columnLists_[kColumnCount] = {SelectionListAdgC(15304), SelectionListAdgC(15305),
                                                    SelectionListAdgC(15306), SelectionListAdgC(15307)};
    StringAdgC previewField_{15308, &preview_, nullptr};
    SelectionListAdgC unitList_{15309};
    std::int16_t columns_[kColumnCount] = {};
    std::int16_t delimiter_ = 0;
    char targetName_[18] = {};
    std::uint8_t appendFlag_;
    std::int16_t unitValue_ = 0;
    std::int16_t unitInitial_ = 0;
};
