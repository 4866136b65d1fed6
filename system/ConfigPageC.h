#pragma once
// The common part of the configuration pages that the settings menu opens:
// a few settings of the user settings record with the choices and fixed tests
// of the settings dialog, a soft-key bar with save and leave, quit or reset,
// and the way back to the settings menu.
#include <cstdint>

#include "system/SettingsPageC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class ConfigPageC : public SettingsPageC {
public:
    // What ESC does on the page.
    enum class EscapeT : std::uint8_t {
        kQuit,      // as the quit key: asks when something changed, nothing saved
        kLeave,     // back to the settings menu at once; the record keeps the page's edits
    };
    static constexpr std::int16_t kNoKey = 0;

    struct KeysT {
        std::int16_t bar;
        std::int16_t save;
        std::int16_t quit;
        std::int16_t reset;
    };

    // The record is loaded when the page loads it; the keys are added in the order given.
    ConfigPageC(std::int16_t dialogId, KeysT keys, EscapeT escape, bool loadsRecord, bool arrowPaging);
    ~ConfigPageC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    SoftkeysAdgC& getSoftkeys() { return softkeys_; }

protected:
    // The bar with the keys in their order on the page.
    void addKeys(std::initializer_list<std::int16_t> order);

private:
    void quit(CommandC** command);
    void reset(CommandC** command);

    SoftkeysAdgC softkeys_;
    KeysT keys_;
    EscapeT escape_;
    bool arrowPaging_;
};
