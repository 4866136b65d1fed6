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
    // How typed digits go into a segment.
    enum EntryT : std::uint8_t {
        kLeadEntry,     // the integer part, degrees or feet: typed over, pushed in at its end
        kWholeEntry,    // minutes, seconds, inches, hours, days, years: typed in from the right
        kFractionEntry, // decimals: typed from the left, the places not typed read 0
    };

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
    bool isEntryRefused() const override;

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
    void addSegment(std::uint16_t minimum, std::uint16_t maximum, std::uint16_t flags, ConstraintIC* constraint,
                    EntryT entry = kLeadEntry);
    void finishSegments(const LayoutT& layout);
    // Fills the buffer right-aligned with the text, keeps the saved text, then
    // asks the editor where its parts are and applies the opening key.
    void load(const UIStringC& text, KeyEvtC* firstKey, bool numericFirstKey);
    // Sets the segment lengths from the loaded text; false when it does not fit them.
    virtual bool locate(LocatedT& located) = 0;
    // A text that fits the segments in place of one that does not; empty for none.
    virtual UIStringC fallbackText() const { return UIStringC(); }

    // A typed digit (an editor command carrying it, or a digit key that the input
    // method did not offer) is entered by the rule of its segment; true when the
    // event was one. Every other key ends the run of typing.
    bool takeEntry(CommandC*& command, KeyEvtC* event);
    // Whether inserting at the cursor needs no free cell at the left of the text.
    virtual bool insertsInPlace() const { return false; }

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
    // What a digit typed at the cursor would do.
    struct PlanT {
        enum KindT { kPass, kNoCell, kRefuse, kPut, kFresh, kInsert } kind = kPass;
        int segment = -1;
        char cells[kMaxWidth] = {}; // the segment as it would read (kPut, kFresh)
        int typed = 0;               // digits of a part typed in from the right (kFresh)
    };
    PlanT planDigit(char digit) const;
    void enterDigit(char digit);
    bool admits(int segment, const char* cells, int placesToCome) const;
    bool insertAdmits(int segment, char digit) const;
    void writeCells(int segment, const char* cells);
    // Moves to the next cell after a digit; notes whether there is none or it lies in another part.
    void advance();
    void endTypingRun();
    UIStringC allowedDigits() const;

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
    EntryT entries_[kMaxSegmentCount] = {};
    LayoutT layout_;
    // The part being typed in from the right, and how many digits it has.
    int freshSegment_ = -1;
    int freshDigits_ = 0;
    // The last cell holds a typed digit: another one has no place.
    bool noCellLeft_ = false;
    // The cursor moved on by itself to the next part: a point key there does not move it again.
    bool advanced_ = false;
    // Opened by a sign or point key and no digit typed since: the entry holds no value.
    bool nothingTyped_ = false;
    // Whether the loaded text fitted the segments; an editor whose text did not is not valid.
    bool located_ = false;
    UIStringC template_;
};
