#pragma once
// The editor of point ids, codes, job names and other texts: one right-aligned
// run of characters, with a numeric and a letter mode on a numeric keypad.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/editors/DefaultEditorC.h"

class LeafEdAdgC;

// A text or point-id field that limits the characters it accepts (kinds 6 and 16).
class FieldOptionsI {
public:
    static constexpr std::uint32_t kTextKind = 6;
    static constexpr std::uint32_t kPointIdKind = 16;
    virtual ~FieldOptionsI() = default;
    virtual std::uint32_t getOptionBits() const = 0;
};

class AlphaEdC : public DefaultEditorC {
public:
    static constexpr int kMaxWidth = 32;
    enum InputModeT : std::int32_t { kNumericMode = 0, kLetterMode = 1, kThirdMode = 3 };
    // A set option bit removes a class of characters from the field's set.
    enum OptionBitsT : std::uint32_t {
        kNoStar = 0x01,
        kNoSlash = 0x02,
        kNoSigns = 0x08,
        kNoPoint = 0x10,
        kNoQuestion = 0x20,
        kNoSpecials = 0x40,
        kNoUnderscore = 0x80,
        kNoBlank = 0x100,
    };

    AlphaEdC(const UIStringC& text, EdCmdC& command, LeafEdAdgC* adapter, int width);
    ~AlphaEdC() override;

    int handleEvent(CommandC*& command, KeyEvtC* event) override;
    int getInputClass() const override;
    bool isAtSegmentEnd() const override { return getCursor() == lastCell(); }
    void update() override;
    bool isValid() const override { return started_; }
    void insertBlank() override;
    void onRedraw() override;
    bool isEmpty() const override;
    bool isAtLastCell() const override { return getCursor() == lastCell(); }
    int moveCursor(int delta) override;

    // Without a numeric keypad the mode is always letters.
    void setInputMode(std::int32_t mode);
    std::int32_t getInputMode() const { return inputMode_; }
    const UIStringC& getFullSet() const { return fullSet_; }

    static void buildCharacterSets(std::uint32_t optionBits, UIStringC& fullSet, UIStringC& numericSet);

private:
    int lastCell() const { return width_ - 1; }
    // The text one cell left (a blank enters at the last cell) or right (at the first).
    void shiftTextLeft();
    void shiftTextRight();
    void handleCharacterKey(CommandC*& command, KeyEvtC* event, KeyEvtC& key);
    // A new character on the last cell of a full field has no place: refused with the entry.
    bool refusesAsFull(bool newCharacter);

    char text_[kMaxWidth + 1] = {};
    char saved_[kMaxWidth + 1] = {};
    int width_;
    UIStringC spare_;
    std::int32_t inputMode_ = kLetterMode;
    std::int32_t previousMode_ = kLetterMode;
    UIStringC fullSet_;
    UIStringC numericSet_;
    std::uint8_t tidy_ = 1;
    std::int32_t lastKey_ = 0;
    std::uint8_t shift_ = 1;
    std::int32_t lastCursor_ = 0;
    // A character was just taken: the next tap starts in a new cell.
    bool afterCommit_ = false;
    // The cursor came to its cell by a cursor key (or the opening key): the
    // character there may be typed over once.
    bool moved_ = false;
    bool started_ = false;
};
