#pragma once
// The choice of the layers of a DXF drawing to import: the layers of the
// pre-scanned import options sorted by name, six to a screen, each to be
// imported or not. The back key returns to the import options with the
// choices kept; the continue key, offered while a layer is chosen, starts the
// import with them.
#include <cstdint>
#include <memory>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/SelectionListAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class DxfImportC;

class DAMDXFLayerDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 14780;
    static constexpr std::int16_t kFirstNameId = 14781;
    static constexpr std::int16_t kFirstChoiceId = 14787;
    static constexpr std::int16_t kCounterId = 14793;
    static constexpr std::int16_t kBarId = 14794;
    static constexpr std::int16_t kBackKey = 14795;
    static constexpr std::int16_t kContinueKey = 14796;
    static constexpr std::int16_t kSelectedItem = 197;
    static constexpr std::int16_t kNotSelectedItem = 198;
    static constexpr int kRows = 6;
    // The last characters of a longer name are shown.
    static constexpr std::size_t kShownNameChars = 20;

    // The pages before and after this one, which the import pages provide: the
    // import options page, which takes the options back, and the import status
    // page, which copies what it needs from them.
    struct RoutesT {
        DialogAdgC* (*optionsPage)(std::unique_ptr<DxfImportC> options) = nullptr;
        DialogAdgC* (*importPage)(const DxfImportC& options) = nullptr;
    };
    static void setRoutes(const RoutesT& routes);

    // Takes the options; they go back to the options page or are freed once the import has started.
    explicit DAMDXFLayerDlgC(std::unique_ptr<DxfImportC> options);
    ~DAMDXFLayerDlgC() override;
    DAMDXFLayerDlgC(const DAMDXFLayerDlgC&) = delete;
    DAMDXFLayerDlgC& operator=(const DAMDXFLayerDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    // Sorts the layers and shows the window where it stood.
    void onOpened() override;

    const DxfImportC* getOptions() const { return options_.get(); }
    std::uint16_t getCurrentLayer() const { return currentLayer_; }
    std::uint16_t getCursorRow() const { return cursorRow_; }
    const UIStringC& nameText(int row) const { return names_[row]; }
    const UIStringC& counterText() const { return counter_; }
    bool isContinueOffered() const;

    // By name as the instrument's string sort orders names: symbols before digits before letters,
    // letters by their base letter, then by their accents; the case does not count, and names that
    // differ only in case keep their order.
    static void sortLayers(DxfImportC& options);

private:
    int layerCount() const;
    void showWindow();
    void showCursor();
    void updateContinueKey();
    void moveDown();
    void moveUp();
    void nextPage();
    void takeChoice();
    void goBack(CommandC** command);
    void startImport(CommandC** command);

    UserCmdC prototype_{CommandC::User, 0};
    SoftkeysAdgC softkeys_{kBarId};
    UIStringC names_[kRows];
    std::unique_ptr<StringAdgC> nameFields_[kRows];
    std::unique_ptr<SelectionListAdgC> choices_[kRows];
    UIStringC counter_;
    StringAdgC counterField_{kCounterId, &counter_, nullptr};
    std::unique_ptr<DxfImportC> options_;
    std::uint16_t currentLayer_ = 0;
    std::uint16_t cursorRow_ = 0;
};
