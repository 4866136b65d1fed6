#include "ui/editors/UniEditorC.h"

#include <cstring>

#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "ui/input/InputMethodEditorC.h"

namespace {

// The key event of the commands that clear or reopen an edit; one is in flight at a time.
KeyEvtC clearKey(22, KeyEvtC::kNoCharacter);

} // namespace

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
                            ConstraintIC* constraint)
{
    std::unique_ptr<ConstraintIC> owned(constraint);
    if (segmentCount_ >= kMaxSegmentCount)
        return;
    SegmentDescC& descriptor = segments_[segmentCount_];
    descriptor.initSegment(static_cast<std::uint16_t>(segmentCount_), minimum, maximum);
    if (flags != 0)
        descriptor.addFlags(flags);
    segmentPointers_[segmentCount_] = &descriptor;
    constraints_[segmentCount_] = std::move(owned);
    constraintPointers_[segmentCount_] = constraints_[segmentCount_].get();
    ++segmentCount_;
}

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

void UniEditorC::load(const UIStringC& text, KeyEvtC* firstKey, bool numericFirstKey)
{
    if (style_ == nullptr)
        return;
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
            located = LocatedT();
            located_ = locate(located);
        }
    }
    style_->layout();
    int start = located.firstDigit >= 0 ? located.firstDigit : firstCellOf(layout_.lead);
    setCursor(start >= 0 ? start : 0);

    if (firstKey != nullptr) {
        const std::uint32_t code = firstKey->getKeyCode();
        if (numericFirstKey && code >= 2 && code <= 10) {
            setInsertMode(true);
            const std::uint16_t c = firstKey->getChar();
            putCharAtCursor(c >= '1' && c <= '9' ? static_cast<char>(c) : static_cast<char>('0' + code - 1));
        } else if (numericFirstKey && (code == 1 || code == 13)) {
            putCharAtCursor('0');
        } else if (code == 15 || code == 22) {
            // The cursor stays on the first digit.
        } else if (code == 21) {
            if (located.lastCell >= 0)
                setCursor(located.lastCell);
        } else {
            // Handled again once the editor is open.
            EventQueueC::getInstance().post(new KeyEvtC(*firstKey));
        }
    }
    if (InputMethodEditorC* inputMethod = getFocusedInputMethod())
        inputMethod->setMultiTapEnabled(false);
    onRedraw();
    update();
}

void UniEditorC::restart()
{
    KeyEvtC right(22, KeyEvtC::kNoCharacter);
    for (int i = 0; i < segmentCount_; ++i)
        segments_[i].setCurrentLength(segments_[i].getMinLength());
    load(template_, &right, true);
}

void UniEditorC::replaceByEditorCommand(CommandC*& command, std::int32_t operation, std::uint32_t keyCode,
                                        std::uint16_t character)
{
    clearKey = KeyEvtC(keyCode, character);
    auto* replacement = new EdCmdC(0);
    replacement->setOperation(operation);
    replacement->setKeyEvent(&clearKey);
    replaceCommand(&command, replacement);
}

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
    for (int i = 0; i < width_ && i < kMaxWidth; ++i)
        if (text_[i] >= '0' && text_[i] <= '9')
            return i >= 2 && text_[i - 1] == '.' ? i - 2 : i;
    return -1;
}

int UniEditorC::lastNumberCell() const
{
    for (int i = (width_ < kMaxWidth ? width_ : kMaxWidth) - 1; i >= 0; --i)
        if (text_[i] >= '*' && text_[i] <= '9')
            return i;
    return -1;
}

void UniEditorC::moveSignBefore(int first)
{
    if (first < 1)
        return;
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
    const int found = findCell(getCursor() + delta, delta > 0 ? 1 : -1);
    if (found >= 0)
        setCursor(found);
    return getCursor();
}

void UniEditorC::putChar(char c)
{
    const int segment = getCursorSegment();
    if (segment >= 0 && !segments_[segment].isFixed() && isEditableChar(static_cast<unsigned char>(c))) {
        if (isInsertMode()) {
            insertChar(c);
        } else {
            // Overwriting may not take a segment out of its limits either.
            const UIStringC& allowed = style_->getAllowedCharsAt(text_ + getCursor());
            bool found = false;
            for (std::uint32_t i = 0; i < allowed.getLength(); ++i)
                found = found || allowed.getText()[i] == static_cast<unsigned char>(c);
            if (!found)
                return;
            putCharAtCursor(c);
        }
    }
    moveCursor(getStep());
}

void UniEditorC::insertBlank()
{
    if (style_ == nullptr)
        return;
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
    inputMethod->setAllowedChars(style_->getAllowedCharsAt(text_ + getCursor()));
    inputMethod->setMultiTapEnabled(false);
}

bool UniEditorC::isEmpty() const
{
    if (style_ == nullptr)
        return false;
    for (int segment = 0; segment < segmentCount_; ++segment) {
        const int first = firstCellOf(segment);
        if (isEditableSegment(segment) && first >= 0 && !style_->isSegmentBlankAt(text_ + first))
            return false;
    }
    return true;
}

bool UniEditorC::isAtSegmentEnd() const
{
    if (!layout_.segmentEnds)
        return false;
    return getCursor() == lastCellOf(layout_.lead)
           || (layout_.second >= 0 && getCursor() == lastCellOf(layout_.second));
}

bool UniEditorC::isAtFirstCell() const
{
    int first = firstCellOf(layout_.first);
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
    KeyEvtC* key = keyOf(command, event);
    if (key == nullptr || style_ == nullptr || isCharacterCommand(command))
        return DefaultEditorC::handleEvent(command, event);

    switch (key->getKeyCode()) {
    case 12: {
        // The "." key goes to the next part of the value.
        const int current = getCursorSegment();
        for (int i = getCursor() + 1; i < width_; ++i) {
            const int segment = style_->getSegmentIndex(text_ + i);
            if (segment >= 0 && segment != current && !segments_[segment].isSkipped()) {
                setCursor(i);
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
        setInsertMode(true);
        DefaultEditorC::handleEvent(command, event);
        setInsertMode(false);
        update();
        return 1;
    case 21: {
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
    text_[cell] = text_[cell] == '-' ? '+' : '-';
    recordChange();
    update();
}

KeyEvtC* UniEditorC::keyOf(CommandC* command, KeyEvtC* event) const
{
    if (event != nullptr)
        return event;
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    return editorCommand != nullptr ? editorCommand->getKeyEvent() : nullptr;
}

int UniEditorC::handleValueKeys(CommandC*& command, KeyEvtC* event)
{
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
    return UniEditorC::handleEvent(command, event);
}

void UniEditorC::handleDeleteKey(CommandC*& command, KeyEvtC* event)
{
    UniEditorC::handleEvent(command, event);
    if (const EdCmdC* leave = EdCmdC::fromCommand(command); leave != nullptr && leave->getOperation() == EdCmdC::kCancel)
        return;
    if (style_->isSegmentBlankAt(text_ + getCursor())) {
        setInsertMode(false);
        auto nonBlank = [this](int i) {
            const int segment = style_->getSegmentIndex(text_ + i);
            return isEditableSegment(segment) && !style_->isSegmentBlankAt(text_ + i);
        };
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
        if (getCursorSegment() == layout_.lead)
            setBlankStep(getCursor() == lastCellOf(layout_.lead) ? 0 : 1);
        moveCursor(getBlankStep());
    }
    update();
}

void UniEditorC::handleRightKey(CommandC*& command, KeyEvtC* event)
{
    if (getCursor() == lastCellOf(layout_.lead) && !isInsertMode()) {
        // Digits now push the integer part to the left.
        setInsertMode(true);
        update();
        return;
    }
    setInsertMode(false);
    UniEditorC::handleEvent(command, event);
}
