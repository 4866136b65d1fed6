/*
 * Holds a field's text in a row of cells and edits it segment by segment. A derived constructor
 * adds its segments, calls finishSegments to build the style over them and then load, which fills
 * the cells, has the derived locate find the parts and deals with the key that opened the editor.
 * Later keys come through handleEvent or handleValueKeys. Both first ask takeEntry, which hands
 * digits to enterDigit; planDigit decides there what a digit does before a cell changes. The
 * cursor, the insert mode and a few typing flags link one key to the next.
 */
#include "ui/editors/UniEditorC.h"

#include <cstring>

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "ui/input/InputMethodEditorC.h"

namespace {

// The key event of the commands that clear or reopen an edit; one is in flight at a time.
KeyEvtC clearKey(22, KeyEvtC::kNoCharacter);

} // namespace

// A width outside 1 to kMaxWidth - 1 reaches the base class as 0. finishSegments then builds no
// style, isValid gives false, and load returns at once.
UniEditorC::UniEditorC(int width, bool signAllowed, const UIStringC& templateText)
    : DefaultEditorC(text_, saved_, width > 0 && width < kMaxWidth ? width : 0), width_(width), signAllowed_(signAllowed ? 1 : 0),
      template_(templateText)
{
    std::memset(text_, ' ', sizeof text_ - 1);
    text_[width_ > 0 && width_ < kMaxWidth ? width_ : 0] = '\0';
}

UniEditorC::~UniEditorC()
{
    for (int i = 0; i < kMaxSegmentCount; ++i) {
        segmentPointers_[i] = nullptr;
        constraintPointers_[i] = nullptr;
    }
}

void UniEditorC::addSegment(std::uint16_t minimum, std::uint16_t maximum, std::uint16_t flags,
                            ConstraintIC* constraint, EntryT entry)
{
    // Ownership is taken before the table is checked, so a constraint that finds no room is still
    // freed.
    std::unique_ptr<ConstraintIC> owned(constraint);
    if (segmentCount_ >= kMaxSegmentCount)
        return;
    SegmentDescC& descriptor = segments_[segmentCount_];
    descriptor.initSegment(static_cast<std::uint16_t>(segmentCount_), minimum, maximum);
    if (flags != 0)
        descriptor.addFlags(flags);
    segmentPointers_[segmentCount_] = &descriptor;
    entries_[segmentCount_] = entry;
    constraints_[segmentCount_] = std::move(owned);
    constraintPointers_[segmentCount_] = constraints_[segmentCount_].get();
    ++segmentCount_;
}

// Comes after the last addSegment, as the style is built for the number of segments counted so
// far, and before load, which does nothing without a style.
void UniEditorC::finishSegments(const LayoutT& layout)
{
    layout_ = layout;
    if (width_ <= 0 || width_ >= kMaxWidth || segmentCount_ == 0)
        return;
    styleStorage_ = std::make_unique<EditStyleC>(text_, text_ + width_ - 1, static_cast<std::uint16_t>(segmentCount_));
    style_ = styleStorage_.get();
    style_->setSegments(segmentPointers_, constraintPointers_);
}

bool UniEditorC::isValid() const
{
    // located_ is false when neither the text nor the fallback had the form the derived editor
    // expects.
    if (width_ <= 0 || width_ >= kMaxWidth || segmentCount_ == 0 || style_ == nullptr || !located_)
        return false;
    for (int i = 0; i < segmentCount_; ++i) {
        if (!segments_[i].isSegmentValid(true))
            return false;
        if (constraints_[i] != nullptr && !constraints_[i]->isValid())
            return false;
    }
    return true;
}

// Has to be called from the derived constructor, not from the one of this class: locate and
// fallbackText are virtual, and during base construction the derived versions would not be
// reached.
void UniEditorC::load(const UIStringC& text, KeyEvtC* firstKey, bool numericFirstKey)
{
    if (style_ == nullptr)
        return;
    // Aligns the text to the right: in a width of 8, "12.5" takes cells 4 to 7. A text that is too
    // long or does not convert to ASCII leaves the cells blank.
    auto fill = [this](const UIStringC& source) {
        std::memset(text_, ' ', static_cast<std::size_t>(width_));
        text_[width_] = '\0';
        char narrow[UIStringC::kCapacity + 1] = {};
        if (source.toAscii(narrow, sizeof narrow)) {
            const std::size_t length = std::strlen(narrow);
            if (length <= static_cast<std::size_t>(width_))
                std::memcpy(text_ + width_ - length, narrow, length);
        }
        std::memcpy(saved_, text_, static_cast<std::size_t>(width_) + 1);
    };
    fill(text);
    setRegion(0, width_ - 1);
    setInsertMode(false);
    LocatedT located;
    located_ = locate(located);
    if (!located_) {
        const UIStringC fallback = fallbackText();
        if (!fallback.isEmpty()) {
            fill(fallback);
            // The failed attempt may have left its cells in located, so the second one starts with
            // a new value.
            located = LocatedT();
            located_ = locate(located);
        }
    }
    // locate sets the segment lengths, so the layout follows it and comes before firstCellOf is
    // asked for a cell.
    style_->layout();
    int start = located.firstDigit >= 0 ? located.firstDigit : firstCellOf(layout_.lead);
    setCursor(start >= 0 ? start : 0);

    // restart loads into an editor that has been typed in, so what earlier keys left behind must
    // go.
    freshSegment_ = -1;
    freshDigits_ = 0;
    noCellLeft_ = false;
    advanced_ = false;
    nothingTyped_ = false;
    withdrawRefusal();
    if (firstKey != nullptr) {
        const std::uint32_t code = firstKey->getKeyCode();
        if (numericFirstKey && code >= 2 && code <= 10) {
            // The first digit replaces the one under the cursor and the next ones are inserted
            // behind it: over a 0, the keys 1 and 2 give 1 and then 12, limits and free cells
            // permitting.
            setInsertMode(true);
            const std::uint16_t c = firstKey->getChar();
            // A key without a digit character is read by its code: 2 gives '1' and 10 gives '9'.
            const char digit = c >= '1' && c <= '9' ? static_cast<char>(c) : static_cast<char>('0' + code - 1);
            // The first digit stands alone in the integer part: a field whose
            // largest value has no such integer refuses it.
            const int segment = getCursorSegment();
            const char alone[1] = {digit};
            if (segment >= 0 && firstCellOf(segment) == lastCellOf(segment) && !admits(segment, alone, 0))
                refuseEntry();
            else
                putCharAtCursor(digit);
        } else if (numericFirstKey && (code == 1 || code == 13)) {
            putCharAtCursor('0');
        } else if (code == 15 || code == 22) {
            // The cursor stays on the first digit.
        } else if (code == 21) {
            // Opened by the key that moves left, the edit starts at the far end of the number, on
            // the 5 of "12.5".
            if (located.lastCell >= 0)
                setCursor(located.lastCell);
        } else {
            // Handled again once the editor is open.
            EventQueueC::getInstance().post(new KeyEvtC(*firstKey));
            // A sign or a point starts an entry from zero that must still get its digits.
            nothingTyped_ = numericFirstKey && (code == 11 || code == 12);
        }
    }
    if (InputMethodEditorC* inputMethod = getFocusedInputMethod())
        inputMethod->setMultiTapEnabled(false);
    onRedraw();
    update();
}

void UniEditorC::restart()
{
    // A local key is enough here: load posts no copy for code 22 and just leaves the cursor on the
    // first digit.
    KeyEvtC right(22, KeyEvtC::kNoCharacter);
    // If the template cannot be located, the layout then works with the shortest lengths and not
    // with those of the old text.
    for (int i = 0; i < segmentCount_; ++i)
        segments_[i].setCurrentLength(segments_[i].getMinLength());
    load(template_, &right, true);
}

void UniEditorC::replaceByEditorCommand(CommandC*& command, std::int32_t operation, std::uint32_t keyCode,
                                        std::uint16_t character)
{
    // The command gets the address of the file-level key, which outlives this call and also the
    // editor. The next call overwrites it.
    clearKey = KeyEvtC(keyCode, character);
    auto* replacement = new EdCmdC(0);
    replacement->setOperation(operation);
    replacement->setKeyEvent(&clearKey);
    replaceCommand(&command, replacement);
}

// Such a command carries a key too, so callers ask this before they read a key code as a control
// key.
bool UniEditorC::isCharacterCommand(CommandC* command)
{
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    if (editorCommand == nullptr)
        return false;
    const std::int32_t operation = editorCommand->getOperation();
    return operation == EdCmdC::kCharacter || operation == EdCmdC::kReplaceCharacter
           || operation == EdCmdC::kCommitCharacter;
}

int UniEditorC::findInText(char c, int from) const
{
    for (int i = from < 0 ? 0 : from; i < width_ && i < kMaxWidth; ++i)
        if (text_[i] == c)
            return i;
    return -1;
}

int UniEditorC::firstDigit() const
{
    // In " .5" the first digit is in cell 2 behind the point, and the result is 0, the blank cell
    // where the missing integer digit belongs.
    for (int i = 0; i < width_ && i < kMaxWidth; ++i)
        if (text_[i] >= '0' && text_[i] <= '9')
            return i >= 2 && text_[i - 1] == '.' ? i - 2 : i;
    return -1;
}

int UniEditorC::lastNumberCell() const
{
    // From '*' to '9' lie the digits, the signs, point, comma and slash, but no blank, letter or
    // colon. In "12.5 m" the search passes over the unit and gives cell 3.
    for (int i = (width_ < kMaxWidth ? width_ : kMaxWidth) - 1; i >= 0; --i)
        if (text_[i] >= '*' && text_[i] <= '9')
            return i;
    return -1;
}

void UniEditorC::moveSignBefore(int first)
{
    if (first < 1)
        return;
    // "-  5" becomes "  -5". A sign already next to the first digit is outside the loop and stays.
    for (int i = 0; i < first - 1; ++i)
        if (text_[i] == '-' || text_[i] == '+') {
            text_[first - 1] = text_[i];
            text_[i] = ' ';
            return;
        }
}

int UniEditorC::getCursorSegment() const
{
    return style_ == nullptr ? -1 : style_->getSegmentIndex(text_ + getCursor());
}

int UniEditorC::firstCellOf(int segment) const
{
    if (style_ == nullptr)
        return -1;
    const SegmentRangeC& range = style_->getRange(segment);
    return range.first == nullptr ? -1 : static_cast<int>(range.first - text_);
}

int UniEditorC::lastCellOf(int segment) const
{
    if (style_ == nullptr)
        return -1;
    const SegmentRangeC& range = style_->getRange(segment);
    return range.last == nullptr ? -1 : static_cast<int>(range.last - text_);
}

bool UniEditorC::isEditableSegment(int segment) const
{
    return segment >= 0 && segment < segmentCount_ && !segments_[segment].isFixed() && !segments_[segment].isSkipped();
}

int UniEditorC::findCell(int from, int step) const
{
    if (style_ == nullptr || step == 0)
        return -1;
    for (int i = from; i >= 0 && i < width_; i += step) {
        const int segment = style_->getSegmentIndex(text_ + i);
        if (segment >= 0 && !segments_[segment].isSkipped())
            return i;
    }
    return -1;
}

bool UniEditorC::isOnFirstPlaceOfSegment() const
{
    const int segment = getCursorSegment();
    return segment >= 0 && getCursor() == firstCellOf(segment);
}

int UniEditorC::moveCursor(int delta)
{
    if (delta == 0)
        return getCursor();
    // When no cell is left in that direction the cursor does not move, which advance takes as the
    // end of the value.
    const int found = findCell(getCursor() + delta, delta > 0 ? 1 : -1);
    if (found >= 0)
        setCursor(found);
    return getCursor();
}

void UniEditorC::putChar(char c)
{
    // Digits typed reach the editor through takeEntry; what comes here is the
    // character a cursor key carries (the one the cell shows) or a non-digit.
    const int segment = getCursorSegment();
    if (segment >= 0 && !segments_[segment].isFixed() && isEditableChar(static_cast<unsigned char>(c))
        && c != text_[getCursor()]) {
        const int first = firstCellOf(segment);
        // The changed part is tried in a copy, so a refused character leaves the text as it was.
        char cells[kMaxWidth] = {};
        std::memcpy(cells, text_ + first, static_cast<std::size_t>(lastCellOf(segment) - first + 1));
        cells[getCursor() - first] = c;
        if (!admits(segment, cells, 0)) {
            refuseEntry();
            return;
        }
        putCharAtCursor(c);
    }
    moveCursor(getStep());
}

bool UniEditorC::isEntryRefused() const { return DefaultEditorC::isEntryRefused() || nothingTyped_; }

bool UniEditorC::admits(int segment, const char* cells, int placesToCome) const
{
    const ConstraintIC* constraint = constraints_[segment].get();
    if (constraint == nullptr)
        return true;
    // The caller's cells must be as many as the segment has now. The end of the range is
    // inclusive: three cells run from copy to copy + 2.
    const int length = lastCellOf(segment) - firstCellOf(segment) + 1;
    char copy[kMaxWidth + 1] = {};
    std::memcpy(copy, cells, static_cast<std::size_t>(length));
    const SegmentRangeC range{copy, copy + length - 1};
    return constraint->admitsEntry(range, placesToCome);
}

bool UniEditorC::insertAdmits(int segment, char digit) const
{
    if (insertsInPlace())
        return true;
    // The text grows to the left into the cells before its sign: one must be free.
    if (style_->getCurrentLength() >= width_)
        return false;
    const SegmentDescC& descriptor = segments_[segment];
    const int first = firstCellOf(segment);
    const int length = lastCellOf(segment) - first + 1;
    // In a part of three places, "045" with the cursor on the 5 takes a 6 and becomes "456", while
    // "120" is full and takes nothing.
    const bool dropZero = descriptor.getCurrentLength() >= descriptor.getMaxLength() && text_[first] == '0';
    if (!dropZero && descriptor.getCurrentLength() >= descriptor.getMaxLength())
        return false;
    // As the style inserts: after the cell under the cursor, a full part losing its leading zero.
    char cells[kMaxWidth + 1] = {};
    int count = 0;
    const int offset = getCursor() - first;
    for (int i = dropZero ? 1 : 0; i <= offset; ++i)
        cells[count++] = text_[first + i];
    if (dropZero && offset == 0)
        count = 0;
    cells[count++] = digit;
    for (int i = offset + 1; i < length; ++i)
        cells[count++] = text_[first + i];
    const ConstraintIC* constraint = constraints_[segment].get();
    const SegmentRangeC range{cells, cells + count - 1};
    // The number is judged as it stands after the insertion: with a maximum of 359, a 0 typed
    // behind 36 would make 360 and is refused.
    return constraint == nullptr || constraint->isTextValid(range);
}

// Only works out what the digit would do and changes nothing, which lets allowedDigits try all ten
// digits on the live text.
UniEditorC::PlanT UniEditorC::planDigit(char digit) const
{
    PlanT plan;
    const int segment = getCursorSegment();
    if (segment < 0 || segments_[segment].isFixed())
        return plan;
    plan.segment = segment;
    if (noCellLeft_) {
        plan.kind = PlanT::kNoCell;
        return plan;
    }
    const int first = firstCellOf(segment);
    const int length = lastCellOf(segment) - first + 1;
    const int offset = getCursor() - first;
    std::memcpy(plan.cells, text_ + first, static_cast<std::size_t>(length));
    bool admitted = false;
    switch (entries_[segment]) {
    case kWholeEntry:
        // Over "08", a 1 at the first place gives "01" with the cursor on the last cell; a 7 then
        // shifts it to "17".
        if (freshSegment_ == segment && offset == length - 1) {
            std::memmove(plan.cells, plan.cells + 1, static_cast<std::size_t>(length - 1));
            plan.cells[length - 1] = digit;
            plan.typed = freshDigits_ + 1;
        } else if (offset == 0) {
            // A part typed afresh starts empty: its old digits do not count.
            std::memset(plan.cells, '0', static_cast<std::size_t>(length));
            plan.cells[length - 1] = digit;
            plan.typed = 1;
        } else {
            plan.cells[offset] = digit;
        }
        // Places still to be typed count in favour of a digit. With hours up to 23, a first 3 is
        // admitted because 03 is an hour, but a 5 after it would make 35 and is refused.
        admitted = admits(segment, plan.cells, plan.typed > 0 ? length - plan.typed : 0);
        plan.kind = plan.typed > 0 ? PlanT::kFresh : PlanT::kPut;
        break;
    case kFractionEntry:
        // A digit at the first decimal clears the others: over "250", a 5 gives "500" and a
        // following 7 gives "570".
        if (offset == 0)
            std::memset(plan.cells, '0', static_cast<std::size_t>(length));
        plan.cells[offset] = digit;
        admitted = admits(segment, plan.cells, 0);
        plan.kind = PlanT::kPut;
        break;
    case kLeadEntry:
        // Insert mode makes the number longer, so width and length are checked as well; otherwise
        // the digit replaces the one under the cursor.
        if (isInsertMode()) {
            admitted = insertAdmits(segment, digit);
            plan.kind = PlanT::kInsert;
        } else {
            plan.cells[offset] = digit;
            admitted = admits(segment, plan.cells, 0);
            plan.kind = PlanT::kPut;
        }
        break;
    }
    if (!admitted)
        plan.kind = PlanT::kRefuse;
    return plan;
}

void UniEditorC::writeCells(int segment, const char* cells)
{
    const int first = firstCellOf(segment);
    std::memcpy(text_ + first, cells, static_cast<std::size_t>(lastCellOf(segment) - first + 1));
    recordChange();
}

void UniEditorC::advance()
{
    const int before = getCursor();
    const int segment = getCursorSegment();
    moveCursor(1);
    // On the last place the cursor cannot show that its cell has been typed already. The flag
    // does, and further digits beep where they would otherwise overwrite it.
    if (getCursor() == before)
        noCellLeft_ = true;
    else if (getCursorSegment() != segment)
        advanced_ = true;
}

void UniEditorC::enterDigit(char digit)
{
    if (DefaultEditorC::isEntryRefused()) {
        // Once a digit was refused the rest of the entry is not taken either:
        // taking it would shift it a place.
        teskBeepAlarm();
        return;
    }
    const PlanT plan = planDigit(digit);
    // Read before the cases below move the cursor.
    const bool atSegmentEnd = isAtSegmentEnd();
    advanced_ = false;
    switch (plan.kind) {
    case PlanT::kPass:
        moveCursor(atSegmentEnd ? 0 : 1);
        return;
    case PlanT::kNoCell:
        // Past the last place of the value: the digit is not taken.
        teskBeepNormal();
        return;
    case PlanT::kRefuse:
        refuseEntry();
        return;
    case PlanT::kInsert: {
        char before[kMaxWidth + 1];
        std::memcpy(before, text_, sizeof before);
        insertChar(digit);
        // insertChar returns nothing, so unchanged cells are the sign that the digit was not
        // taken.
        if (std::memcmp(before, text_, sizeof before) == 0) {
            refuseEntry();
            return;
        }
        break;
    }
    case PlanT::kFresh:
        writeCells(plan.segment, plan.cells);
        // planDigit recognises the next digit of the run by the cursor on the last cell together
        // with freshSegment_.
        setCursor(lastCellOf(plan.segment));
        freshSegment_ = plan.segment;
        freshDigits_ = plan.typed;
        // With all places typed the run is over and the cursor goes on; a single digit such as 3
        // in a two-digit part waits here for a second one.
        if (plan.typed >= lastCellOf(plan.segment) - firstCellOf(plan.segment) + 1) {
            freshSegment_ = -1;
            advance();
        }
        break;
    case PlanT::kPut:
        writeCells(plan.segment, plan.cells);
        if (entries_[plan.segment] == kLeadEntry && atSegmentEnd)
            setInsertMode(true); // digits now push the integer part to the left
        else
            advance();
        break;
    }
    // Reached only when a digit went into the cells; the other cases have returned before.
    nothingTyped_ = false;
}

UIStringC UniEditorC::allowedDigits() const
{
    char digits[11] = {};
    int count = 0;
    if (!DefaultEditorC::isEntryRefused())
        for (char digit = '0'; digit <= '9'; ++digit) {
            // Uses the plan that typing uses, so the digits offered follow the same limits as the
            // digits accepted.
            const PlanT::KindT kind = planDigit(digit).kind;
            if (kind == PlanT::kPut || kind == PlanT::kFresh || kind == PlanT::kInsert)
                digits[count++] = digit;
        }
    return count > 0 ? UIStringC(digits) : UIStringC(' ');
}

void UniEditorC::endTypingRun()
{
    // freshDigits_ may keep its old count: it is read only while freshSegment_ names the cursor's
    // segment.
    freshSegment_ = -1;
    noCellLeft_ = false;
    advanced_ = false;
}

// True means that the key is used up and the caller must stop. False leaves it to the caller, even
// where the typing state has been changed here.
bool UniEditorC::takeEntry(CommandC*& command, KeyEvtC* event)
{
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    const std::int32_t operation = editorCommand != nullptr ? editorCommand->getOperation() : 0;
    const KeyEvtC* carried = editorCommand != nullptr ? editorCommand->getKeyEvent() : nullptr;
    if (style_ != nullptr && carried != nullptr
        && (operation == EdCmdC::kCharacter || operation == EdCmdC::kCommitCharacter)) {
        const std::uint16_t c = carried->getChar();
        if (c < '0' || c > '9')
            return false;
        // The flag swallows one digit: it is cleared without entering anything, and the next digit
        // goes in as usual.
        if (isFirstKeyConsumed()) {
            setFirstKeyConsumed(false);
        } else {
            enterDigit(static_cast<char>(c));
        }
        update();
        return true;
    }
    const KeyEvtC* key = keyOf(command, event);
    if (key == nullptr || style_ == nullptr || isCharacterCommand(command))
        return false;
    const std::uint32_t code = key->getKeyCode();
    // Codes 1 to 10 are the digits 0 to 9, so code 8 enters a 7.
    if (code >= 1 && code <= 10) {
        // A digit the input method did not offer: refused here with a beep, not lost without a word,
        // and taken up, so that the page does not read it as the number of a field.
        enterDigit(static_cast<char>('0' + code - 1));
        replaceCommand(&command, new NopCmdC(0));
        update();
        return true;
    }
    switch (code) {
    case 13: case 19: case 20: case 21: case 22: case 31: case 32: case 33:
        // Keys that correct the text: what they leave is what the field shows.
        endTypingRun();
        withdrawRefusal();
        nothingTyped_ = false;
        recordChange();
        break;
    case 12:
        // endTypingRun would be too much here, as handleEvent still needs advanced_ for this same
        // key.
        freshSegment_ = -1;
        break;
    default:
        break;
    }
    return false;
}

void UniEditorC::insertBlank()
{
    if (style_ == nullptr)
        return;
    // Where the style deletes nothing, the cell stays and gets its fill character.
    if (style_->deleteAt(text_ + getCursor())) {
        recordChange();
        return;
    }
    const int segment = getCursorSegment();
    if (segment >= 0 && !segments_[segment].isFixed()) {
        const char fill = style_->getFillCharAt(text_ + getCursor());
        if (fill != '\0')
            putCharAtCursor(fill);
    }
}

void UniEditorC::insertChar(char c)
{
    if (style_ != nullptr && style_->insertAt(c, text_ + getCursor(), false))
        recordChange();
}

void UniEditorC::onRedraw()
{
    InputMethodEditorC* inputMethod = getFocusedInputMethod();
    if (inputMethod == nullptr || style_ == nullptr)
        return;
    inputMethod->setAllowedChars(allowedDigits());
    inputMethod->setMultiTapEnabled(false);
}

bool UniEditorC::isEmpty() const
{
    if (style_ == nullptr)
        return false;
    for (int segment = 0; segment < segmentCount_; ++segment) {
        const int first = firstCellOf(segment);
        // Fixed and skipped segments, such as a point, a sign or a unit, do not keep a value from
        // counting as empty.
        if (isEditableSegment(segment) && first >= 0 && !style_->isSegmentBlankAt(text_ + first))
            return false;
    }
    return true;
}

bool UniEditorC::isAtSegmentEnd() const
{
    if (!layout_.segmentEnds)
        return false;
    // Only the whole parts count, where digits can push in from the right; the last decimal is not
    // such an end.
    return getCursor() == lastCellOf(layout_.lead)
           || (layout_.second >= 0 && getCursor() == lastCellOf(layout_.second));
}

bool UniEditorC::isAtFirstCell() const
{
    int first = firstCellOf(layout_.first);
    // Falls back on the lead part when the style has no cell for the first segment.
    if (first < 0)
        first = firstCellOf(layout_.lead);
    return first >= 0 && getCursor() == first;
}

bool UniEditorC::isAtLastCell() const
{
    const int last = lastCellOf(layout_.last);
    return last >= 0 && getCursor() == last;
}

int UniEditorC::handleEvent(CommandC*& command, KeyEvtC* event)
{
    if (takeEntry(command, event))
        return 1;
    KeyEvtC* key = keyOf(command, event);
    if (key == nullptr || style_ == nullptr || isCharacterCommand(command))
        return DefaultEditorC::handleEvent(command, event);

    switch (key->getKeyCode()) {
    case 12: {
        // In a time, 1 and 2 fill the hours and bring the cursor to the minutes. A point typed
        // next leaves it there, and a second point goes on to the seconds.
        if (advanced_) {
            // The cursor went on to this part by itself: the point that ends the
            // part before does not skip it.
            advanced_ = false;
            update();
            return 1;
        }
        // The "." key goes to the next part of the value.
        const int current = getCursorSegment();
        for (int i = getCursor() + 1; i < width_; ++i) {
            const int segment = style_->getSegmentIndex(text_ + i);
            if (segment >= 0 && segment != current && !segments_[segment].isSkipped()) {
                setCursor(i);
                noCellLeft_ = false;
                break;
            }
        }
        setInsertMode(false);
        update();
        return 1;
    }
    case 15:
        // A value's digits are in the text as soon as they are typed (these
        // editors never compose by multi-tap): ENTER has no character left to
        // put, and putting the one under the cursor would insert it twice.
        update();
        return 1;
    case 19:
        // Insert mode is on just while the base class handles this key, and off afterwards
        // whatever it was before.
        setInsertMode(true);
        DefaultEditorC::handleEvent(command, event);
        setInsertMode(false);
        update();
        return 1;
    case 21: {
        // In insert mode this key only ends the mode; the cursor moves with the next press.
        if (isInsertMode()) {
            setInsertMode(false);
            update();
            return 1;
        }
        const int segment = getCursorSegment();
        if (isOnFirstPlaceOfSegment() && segments_[segment].getCurrentLength() < segments_[segment].getMaxLength()) {
            // Moving left past the first digit grows the number by a leading zero.
            const std::uint16_t c = key->getChar();
            if (isEditableChar(c) && !segments_[segment].isFixed())
                putCharAtCursor(static_cast<char>(c));
            // The number grows to the left, so the cursor goes back one cell to stand on the new
            // zero: 12 becomes 012.
            if (style_->insertAt('0', text_ + getCursor(), true)) {
                recordChange();
                setCursor(getCursor() - 1);
            }
            update();
            return 1;
        }
        break;
    }
    case 22: {
        const InputMethodEditorC* inputMethod = getFocusedInputMethod();
        const char shown = inputMethod != nullptr ? inputMethod->getCursorChar() : static_cast<char>(charAtCursor());
        const int segment = getCursorSegment();
        // "05" becomes "5" with the cursor on the 5, one cell further right. A part at its minimum
        // length keeps its zero, and the key is handled as an ordinary move.
        if (shown == '0' && isOnFirstPlaceOfSegment()
            && segments_[segment].getCurrentLength() > segments_[segment].getMinLength()) {
            // Moving right from a leading zero removes it.
            if (style_->deleteAt(text_ + getCursor())) {
                recordChange();
                setCursor(getCursor() + 1);
            }
            update();
            return 1;
        }
        break;
    }
    default:
        break;
    }
    return DefaultEditorC::handleEvent(command, event);
}

void UniEditorC::handleSignKey()
{
    const int sign = layout_.sign;
    const int cell = firstCellOf(sign);
    if (sign < 0 || cell < 0 || segments_[sign].isFixed() || !signAllowed()) {
        teskBeepAlarm();
        return;
    }
    // A blank counts as plus, so the first press gives a minus.
    text_[cell] = text_[cell] == '-' ? '+' : '-';
    recordChange();
    update();
}

// The event handed in goes before the one in the command. Null means that there is no key at all,
// which callers have to test.
KeyEvtC* UniEditorC::keyOf(CommandC* command, KeyEvtC* event) const
{
    if (event != nullptr)
        return event;
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    return editorCommand != nullptr ? editorCommand->getKeyEvent() : nullptr;
}

int UniEditorC::handleValueKeys(CommandC*& command, KeyEvtC* event)
{
    if (takeEntry(command, event))
        return 1;
    const KeyEvtC* key = keyOf(command, event);
    if (key != nullptr && !isCharacterCommand(command) && style_ != nullptr) {
        switch (key->getKeyCode()) {
        case 11:
            handleSignKey();
            return 1;
        case 13:
        case 20:
            handleDeleteKey(command, event);
            return 1;
        case 22:
            handleRightKey(command, event);
            return 1;
        default:
            break;
        }
    }
    // The class name is needed: a derived handleEvent calls this method, and a virtual call would
    // come back here without end.
    return UniEditorC::handleEvent(command, event);
}

void UniEditorC::handleDeleteKey(CommandC*& command, KeyEvtC* event)
{
    UniEditorC::handleEvent(command, event);
    // Handling the key may have put a cancel command in place of the old one; the edit is then
    // being left, and the cursor stays.
    if (const EdCmdC* leave = EdCmdC::fromCommand(command); leave != nullptr && leave->getOperation() == EdCmdC::kCancel)
        return;
    if (style_->isSegmentBlankAt(text_ + getCursor())) {
        setInsertMode(false);
        auto nonBlank = [this](int i) {
            const int segment = style_->getSegmentIndex(text_ + i);
            return isEditableSegment(segment) && !style_->isSegmentBlankAt(text_ + i);
        };
        // An emptied part sends the cursor to the nearest part with something in it, first to the
        // right and then to the left. If all are blank it stays.
        int target = -1;
        for (int i = getCursor() + 1; i < width_ && target < 0; ++i)
            if (nonBlank(i)) {
                target = i;
                setBlankStep(1);
            }
        for (int i = getCursor() - 1; i >= 0 && target < 0; --i)
            if (nonBlank(i)) {
                target = i;
                setBlankStep(-1);
            }
        if (target >= 0)
            setCursor(target);
    } else {
        // In the lead part the cursor stays on the last cell and otherwise steps right; other
        // parts keep the step that an earlier delete has set.
        if (getCursorSegment() == layout_.lead)
            setBlankStep(getCursor() == lastCellOf(layout_.lead) ? 0 : 1);
        moveCursor(getBlankStep());
    }
    update();
}

void UniEditorC::handleRightKey(CommandC*& command, KeyEvtC* event)
{
    // On the 2 of "12.5" the first press only turns insert mode on, so that digits can be added to
    // the 12. The second turns it off and is handled as a move.
    if (getCursor() == lastCellOf(layout_.lead) && !isInsertMode()) {
        // Digits now push the integer part to the left.
        setInsertMode(true);
        update();
        return;
    }
    setInsertMode(false);
    UniEditorC::handleEvent(command, event);
}
