#pragma once
// The tools menu (dialog 1170): icon buttons on a grid of two rows of three
// places (place 3 is empty) for the calibration, the key sequence, the
// information page, the firmware upload and the PIN lock. The arrow keys move
// over the buttons; the menu application keeps the place chosen last.
#include <cstdint>

#include "shell/CommandC.h"
#include "ui/adapters/ButtonAdgC.h"
#include "ui/adapters/DialogAdgC.h"

class MenuApplC;

class MnuToolsDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 1170;
    static constexpr int kPlaces = 6;
    static constexpr std::uint16_t kEmptyPlace = 3;
    static constexpr std::uint16_t kFirmwarePlace = 4;

    // The menu application is the shell's top application when none is given.
    explicit MnuToolsDlgC(MenuApplC* menu = nullptr);
    ~MnuToolsDlgC() override;
    MnuToolsDlgC(const MnuToolsDlgC&) = delete;
    MnuToolsDlgC& operator=(const MnuToolsDlgC&) = delete;

    // A language without the menu's layout still gives a dialog that ESC leaves.
    int open() override { return openOrShowEmpty(*this); }
    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    void onOpened() override;

    std::uint16_t getIndex() const { return index_; }
    bool isFirmwareShown() const { return firmwareShown_ != 0; }
    // The button at the place, null for the empty place.
    ButtonAdgC* buttonAt(std::uint16_t place);

private:
    void handleKey(std::uint32_t key, CommandC** command);
    void runButton(std::uint16_t place, CommandC** command);
    void focusIndex();
    // True for a place with a button that is shown.
    bool isShownPlace(std::uint16_t place);
    // Moves the index on in the direction of the step while it stands on a place without a shown button.
    void skipEmptyPlaces(int step);

    UserCmdC prototype_{CommandC::User, 0};
    ButtonAdgC calibration_{1171, &prototype_};
    ButtonAdgC keySequence_{1172, &prototype_};
    ButtonAdgC information_{1173, &prototype_};
    ButtonAdgC firmware_{1175, &prototype_};
    ButtonAdgC pinLock_{1177, &prototype_};
    std::uint16_t index_ = 0;
    std::uint16_t lastIndex_ = kPlaces - 1;
    std::uint8_t firmwareShown_ = 0;
    MenuApplC* menu_;
};
