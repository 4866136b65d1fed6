#pragma once
// The soft-key bar: the bottom 18 rows with four labelled key frames, the
// functions of its adapter arranged in up to four levels of four keys.
#include <cstdint>

#include "shell/display/PointC.h"
#include "shell/resources/UIStringC.h"
#include "ui/widgets/LeafWdgC.h"

class SoftkeysAdgC;

class SoftkeysWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 42;
    static constexpr int kLevels = 4;
    static constexpr int kKeys = 4;
    // Modes: 0 always, 1 on an instrument without property 0, 2 on one with it.
    enum ModeT { kAlways = 0, kWithoutProperty = 1, kWithProperty = 2 };

    struct SlotT {
        std::uint16_t textId = 0;
        std::uint16_t functionId = 0;
    };

    explicit SoftkeysWdgC(int mode);
    ~SoftkeysWdgC() override;

    void draw(Orv12DcC* context, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    void setAdapter(AdgetC* adapter) override;
    bool readLayout(UIiStreamC& in) override;
    bool writeLayout(UIoStreamC& out) const override;
    bool isValid() const override;
    void invalidate() override;

    // What construction from a layout does after the record was read.
    void finishRead();

    // The function of the soft key (31 to 34) at the current level; 2 for keys not shown.
    std::int16_t mapKey(std::uint32_t key) const;
    // False for a level of 4 or more or a full level.
    bool addSlot(int level, std::uint16_t textId, std::uint16_t functionId);
    std::int16_t getLevel() const { return currentLevel_; }
    std::int16_t getTopLevel() const { return topLevel_; }
    bool setLevel(int level);
    void nextLevel();
    void previousLevel();
    void firstLevel();
    int getMode() const { return mode_; }
    bool appliesToInstrument() const;
    int getKeyCount(int level) const;
    const SlotT& getSlot(int level, int key) const { return slots_[level][key]; }
    const UIStringC& getLabel(int key) const { return labels_[key]; }
    bool isShown(int key) const { return shown_[key] != 0; }
    const PointC& getLabelPosition(int key) const { return labelPositions_[key]; }

protected:
    int getLayoutKind() const override { return kKind + mode_; }

private:
    // What a key's label comes from: its function's text id (0 for none), availability and long press.
    struct LabelSourceT {
        std::uint16_t textId = 0;
        std::uint8_t shown = 0;
        std::uint8_t longPress = 0;
    };
    LabelSourceT sourceOf(const SoftkeysAdgC* adapter, int key) const;
    void buildLabels(const SoftkeysAdgC* adapter, Orv12DcC* context);
    // True when the labels built last still hold for this level, these functions and this font
    // table (a new language brings a new one); the long-press settings are taken again.
    bool labelsStillHold(const SoftkeysAdgC* adapter, const Orv12DcC* context);
    void forceRedraw() { --changeCopy_; }

    int mode_;
    std::int16_t keyCounts_[kLevels] = {};
    SlotT slots_[kLevels][kKeys];
    std::int16_t topLevel_ = 0;
    std::int16_t currentLevel_ = 0;
    std::int16_t builtLevel_ = -1;
    UIStringC labels_[kKeys];
    std::uint8_t shown_[kKeys] = {};
    std::uint8_t longPress_[kKeys] = {};
    PointC cellSizes_[kKeys];
    std::int32_t fallbackWidth_ = 0;
    std::int32_t visibleCharacters_[kKeys] = {};
    PointC labelPositions_[kKeys];
    std::int32_t textHeight_ = 0;
    std::uint16_t changeCopy_ = 0;
    // A full redraw of the screen draws the bar again without any change to
    // it: the labels built last are kept with what they were built from.
    LabelSourceT builtSources_[kKeys];
    const SoftkeysAdgC* builtAdapter_ = nullptr;
    const Orv12DcC* builtContext_ = nullptr;
    std::uint32_t builtFontGeneration_ = 0;
    bool labelsBuilt_ = false;
};
