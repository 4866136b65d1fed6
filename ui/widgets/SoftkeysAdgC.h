#pragma once
// The soft-key functions of a dialog: up to 42 functions, each with the
// command it issues, its label text id, its availability and its long-press
// setting. The bar widget arranges them in levels of four keys.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "ui/adapters/LeafAdgC.h"
#include "ui/editors/EdCmdC.h"

class SoftkeysAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 42;
    static constexpr int kCapacity = 42;
    // Built-in functions.
    static constexpr std::int16_t kNoFunction = 2;
    static constexpr std::int16_t kNextLevel = 30001;
    static constexpr std::int16_t kNextLevelToo = 30002;
    static constexpr std::int16_t kFirstLevel = 30003;
    static constexpr std::int16_t kRightKeyEdit = 30004;
    static constexpr std::int16_t kCharacterEdit = 30005;
    static constexpr std::int16_t kNextPage = 30006;

    struct KeyT {
        std::int16_t functionId = -1;
        CommandC* command = nullptr; // not owned
        std::uint16_t textId = 0;
        std::uint32_t state = 0;
        std::uint8_t longPress = 0;
    };

    explicit SoftkeysAdgC(std::int16_t id);
    ~SoftkeysAdgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;

    // Ignored when all places are used.
    void addKey(std::int16_t functionId, CommandC* command);
    // 0 when the id is 0 or not present.
    int setKeyText(std::int16_t functionId, std::uint16_t textId);
    int setKeyState(std::int16_t functionId, std::uint32_t state);
    int setKeyLongPress(std::int16_t functionId, bool on);
    int getKeyState(std::int16_t functionId, std::uint32_t& state) const;
    bool hasKey(std::int16_t functionId) const;
    const KeyT* findKey(std::int16_t functionId) const;
    // The bound command; asking for function 2 sounds the alarm first.
    CommandC* getCommand(std::int16_t functionId) const;
    using LeafAdgC::getCommand;
    std::int16_t getPressedKey() const { return pressed_; }
    int getKeyCount() const;
    int getCapacity() const { return kCapacity; }
    std::uint16_t getChangeCount() const { return changeCount_; }

    // For a soft key when no command came yet: the function of the key at the
    // bar's level becomes the pressed one and a copy of its command comes back.
    void handleKey(KeyEvtC* event, CommandC** command);

private:
    KeyT* findEntry(std::int16_t functionId);

    KeyT keys_[kCapacity];
    std::int16_t pressed_ = -1;
    std::uint16_t changeCount_ = 0;
    // The built-in commands live in the adapter: every dialog with soft keys
    // builds and deletes one adapter each time it opens and closes.
    NopCmdC nop_{0};
    SKLevelCmdC nextLevel_{1};
    SKLevelCmdC firstLevel_{3};
    SKLevelCmdC nextPage_{4};
    KeyEvtC rightKey_;
    KeyEvtC characterKey_;
    EdCmdC rightKeyEdit_{0};
    EdCmdC characterEdit_{0};
};
