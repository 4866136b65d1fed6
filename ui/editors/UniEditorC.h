#pragma once
// The generic editor of segmented value texts (numbers, angles, times, dates):
// digits are typed over or pushed into the field's own display text while the
// edit style keeps every segment within its limits.
#include <cstdint>
#include <memory>

#include "shell/resources/UIStringC.h"
#include "ui/editors/DefaultEditorC.h"
#include "ui/editors/EditStyleC.h"

class KeyEvtC;

class UniEditorC : public DefaultEditorC {
public:
    // The text buffer holds fewer than this many cells.
    static constexpr int kMaxWidth = 20;
    static constexpr int kMaxSegmentCount = 9;

    ~UniEditorC() override;

    int handleEvent(CommandC*& command, KeyEvtC* event) override;
    int getInputClass() const override { return kNumeric; }
    bool isValid() const override;
    void putChar(char c) override;
    void insertBlank() override;
    void insertChar(char c) override;
    void onRedraw() override;
    bool isEmpty() const override;
    int moveCursor(int delta) override;
    bool isAtSegmentEnd() const override;
    bool isAtFirstCell() const override;
    bool isAtLastCell() const override;

    const char* getBuffer() const { return text_; }
    int getWidth() const { return width_; }
    EditStyleC* getStyle() const { return style_; }
    // The index of the segment under the cursor, -1 when there is none.
    int getCursorSegment() const;

protected:
    // The places of the value's parts, as each editor describes them.
    struct LayoutT {
        int sign = -1;      // the sign segment, -1 without one
        int lead = 0;       // integer part, degrees, feet or the first number
        int first = 0;      // the segment whose first cell is the first cell
        int last = 0;       // the segment whose last cell is the last cell
        int second = -1;    // a second segment whose last cell is a segment end
        bool segmentEnds = true; // times and dates have no segment end
    };
    // Where the loaded text has its number; -1 where a part is missing.
    struct LocatedT {
        int firstDigit = -1;
        int lastCell = -1;
    };

    UniEditorC(int width, bool signAllowed, const UIStringC& templateText);

    // Building: segments in order, left to right; the constraint is owned.
    void addSegment(std::uint16_t minimum, std::uint16_t maximum, std::uint16_t flags, ConstraintIC* constraint);
    void finishSegments(const LayoutT& layout);
    // Fills the buffer right-aligned with the text, keeps the saved text, then
    // asks the editor where its parts are and applies the opening key.
    void load(const UIStringC& text, KeyEvtC* firstKey, bool numericFirstKey);
    // Sets the segment lengths from the loaded text; false when it does not fit them.
    virtual bool locate(LocatedT& located) = 0;
    // A text that fits the segments in place of one that does not; empty for none.
    virtual UIStringC fallbackText() const { return UIStringC(); }

    // The numeric editors' keys: the sign, deletion, and moving right.
    void handleSignKey();
    // The keys of the editors with a sign: 11, 13, 20 and 22, else the generic keys.
    int handleValueKeys(CommandC*& command, KeyEvtC* event);
    KeyEvtC* keyOf(CommandC* command, KeyEvtC* event) const;
    void handleDeleteKey(CommandC*& command, KeyEvtC* event);
    void handleRightKey(CommandC*& command, KeyEvtC* event);

    // Restarts the edit from the template with the cursor on the first digit.
    void restart();
    // The command that leaves or reopens the edit in place of the current one.
    static void replaceByEditorCommand(CommandC*& command, std::int32_t operation, std::uint32_t keyCode,
                                       std::uint16_t character);

    int firstCellOf(int segment) const;
    int lastCellOf(int segment) const;
    bool isEditableSegment(int segment) const;
    bool signAllowed() const { return signAllowed_ != 0; }
    const LayoutT& layout() const { return layout_; }
    SegmentDescC& segment(int index) { return segments_[index]; }
    int segmentCount() const { return segmentCount_; }
    char* text() { return text_; }
    // Editor commands that carry a character to enter, which no key rule may take.
    static bool isCharacterCommand(CommandC* command);
    int findInText(char c, int from = 0) const;
    int firstDigit() const;
    int lastNumberCell() const;
    // Puts a sign typed left of the padding into the cell before the first digit.
    void moveSignBefore(int firstDigit);
    const UIStringC& templateText() const { return template_; }
    // The first segment index of the cell, in the direction of step, that is not skipped.
    int findCell(int from, int step) const;
    bool isOnFirstPlaceOfSegment() const;

private:
    char text_[kMaxWidth + 1] = {};
    char saved_[kMaxWidth + 1] = {};
    int width_;
    std::uint8_t signAllowed_;
    std::unique_ptr<EditStyleC> styleStorage_;
    EditStyleC* style_ = nullptr;
    SegmentDescC segments_[kMaxSegmentCount];
    std::unique_ptr<ConstraintIC> constraints_[kMaxSegmentCount];
    SegmentDescC* segmentPointers_[kMaxSegmentCount] = {};
    ConstraintIC* constraintPointers_[kMaxSegmentCount] = {};
    int segmentCount_ = 0;
    LayoutT layout_;
    // Whether the loaded text fitted the segments; an editor whose text did not is not valid.
    bool located_ = false;
    UIStringC template_;
};
