#include "ui/editors/AlphaEdC.h"

#include <cstring>

#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/EventSource.h"
#include "shell/TeskWrappers.h"
#include "ui/adapters/LeafEdAdgC.h"
#include "ui/adapters/PointNoAdgC.h"
#include "ui/input/InputMethodEditorC.h"
#include "ui/input/NumKeyImeC.h"
#include "ui/input/SkAlphanumImeC.h"
#include "ui/input/SoftkeysImeC.h"

namespace {

// The input mode of the last alphanumeric edit; a new editor starts in it.
std::int32_t lastInputMode = AlphaEdC::kNumericMode;

const char* const kDigits = "0123456789";
const char* const kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char* const kBlank = " ";
const char* const kUnderscore = "_";
const char* const kSpecials = "$%&#@!";
const char* const kQuestion = "?";
const char* const kPoint = ".";
const char* const kStar = "*";
const char* const kSlash = "/";
const char* const kSigns = "+-";

bool hasKeypad() { return teskHasProperty(0); }

// Status word 227 is 1 on instruments with the wide soft-key panel.

InputMethodEditorC* acquireInputMethod()
{
    if (hasKeypad()) {
        NumKeyImeC* multiTap = NumKeyImeC::acquire();
        if (multiTap != nullptr)
            multiTap->getView().setPlainCaptions(false);
        return multiTap;
    }
    short wide = 0;
    if (teskGetStatus(status::alphanumericSoftKeys, wide) == 0 && wide == 1)
        return SkAlphanumImeC::acquire();
    return SoftkeysImeC::acquire();
}

} // namespace

void AlphaEdC::buildCharacterSets(std::uint32_t bits, UIStringC& fullSet, UIStringC& numericSet)
{
    fullSet = UIStringC(kDigits);
    fullSet += kLetters;
    const struct {
        std::uint32_t bit;
        const char* characters;
    } classes[] = {{kNoBlank, kBlank},   {kNoUnderscore, kUnderscore}, {kNoSpecials, kSpecials},
                   {kNoQuestion, kQuestion}, {kNoPoint, kPoint},       {kNoStar, kStar},
                   {kNoSlash, kSlash},   {kNoSigns, kSigns}};
    for (const auto& characterClass : classes)
        if ((bits & characterClass.bit) == 0)
            fullSet += characterClass.characters;
    numericSet = UIStringC(kDigits);
    numericSet += kSigns;
    if ((bits & kNoPoint) == 0)
        numericSet += kPoint;
}

AlphaEdC::AlphaEdC(const UIStringC& text, EdCmdC& command, LeafEdAdgC* adapter, int width)
    : DefaultEditorC(text_, saved_, width >= 1 && width <= kMaxWidth ? width : 0), width_(width)
{
    KeyEvtC* key = command.getKeyEvent();
    if (width < 1 || width > kMaxWidth || key == nullptr || adapter == nullptr)
        return;
    setEditedAdapter(adapter);
    inputMode_ = hasKeypad() ? lastInputMode : kLetterMode;
    previousMode_ = inputMode_;
    setRegion(0, lastCell());
    setInsertMode(false);

    UIStringC start;
    bool cursorOnFirst = false;
    const std::uint32_t code = key->getKeyCode();
    if (code >= 1 && code <= 12) {
        // Entered as the first character once the editor is open.
        EventQueueC::getInstance().post(new KeyEvtC(*key));
    } else if (code == 13) {
        setInsertMode(true);
    } else {
        start = adapter->isValueValid() ? text : UIStringC("0");
        cursorOnFirst = code != 21;
        moved_ = true;
    }
    std::memset(text_, ' ', static_cast<std::size_t>(width_));
    text_[width_] = '\0';
    char narrow[UIStringC::kCapacity + 1] = {};
    std::size_t length = 0;
    if (start.toAscii(narrow, sizeof narrow)) {
        length = std::strlen(narrow);
        if (length > static_cast<std::size_t>(width_))
            length = static_cast<std::size_t>(width_);
    }
    // With a keypad the last cell stays free for the next character.
    const std::size_t room = hasKeypad() && length < static_cast<std::size_t>(width_) ? 1 : 0;
    std::memcpy(text_ + width_ - length - room, narrow, length);
    setCursor(cursorOnFirst && length > 0 ? static_cast<int>(width_ - length - room) : lastCell());

    std::uint32_t bits = 0;
    const std::uint32_t kind = adapter->getKind();
    if (kind == FieldOptionsI::kTextKind || kind == FieldOptionsI::kPointIdKind)
    {
        if (const auto* pointId = dynamic_cast<const PointNoAdgC*>(adapter))
            bits = pointId->optionBits();
        else if (const auto* options = dynamic_cast<const FieldOptionsI*>(adapter))
            bits = options->getOptionBits();
    }
    buildCharacterSets(bits, fullSet_, numericSet_);
    std::memcpy(saved_, text_, static_cast<std::size_t>(width_) + 1);
    acquireInputMethod();
    started_ = true;
    update();
}

AlphaEdC::~AlphaEdC()
{
    if (!started_)
        return;
    if (hasKeypad())
        NumKeyImeC::getInstance().getView().setPlainCaptions(true);
    selectInputMethod();
}

int AlphaEdC::getInputClass() const
{
    switch (inputMode_) {
    case kNumericMode: return kNumeric;
    case kLetterMode: return kAlphanumeric;
    default: return kThirdClass;
    }
}

void AlphaEdC::setInputMode(std::int32_t mode)
{
    previousMode_ = inputMode_;
    inputMode_ = hasKeypad() ? mode : kLetterMode;
    lastInputMode = inputMode_;
    // Another mode allows other characters: the next update hands them to the input method.
    recordChange();
}

void AlphaEdC::update()
{
    DefaultEditorC::update();
    InputMethodEditorC* inputMethod = getFocusedInputMethod();
    if (inputMethod == nullptr)
        return;
    switch (inputMode_) {
    case kNumericMode:
        inputMethod->setFlags(InputMethodEditorC::kNumericFlag);
        inputMethod->setMultiTapEnabled(false);
        break;
    case kLetterMode:
        inputMethod->setFlags(InputMethodEditorC::kLetterFlag);
        inputMethod->setMultiTapEnabled(true);
        break;
    case kThirdMode:
        inputMethod->setFlags(InputMethodEditorC::kThirdModeFlag);
        inputMethod->setMultiTapEnabled(true);
        break;
    default:
        break;
    }
}

void AlphaEdC::onRedraw()
{
    InputMethodEditorC* inputMethod = getFocusedInputMethod();
    if (inputMethod == nullptr)
        return;
    if (inputMode_ == kNumericMode) {
        inputMethod->setAllowedChars(numericSet_);
    } else if (inputMode_ == kLetterMode || inputMode_ == kThirdMode) {
        inputMethod->setAllowedChars(fullSet_);
    } else {
        UIStringC all(kBlank);
        for (const char* characters : {kDigits, kLetters, kUnderscore, kSpecials, kPoint, kStar, kSlash})
            all += characters;
        inputMethod->setAllowedChars(all);
    }
}

bool AlphaEdC::isEmpty() const
{
    for (int i = 0; i < width_; ++i)
        if (text_[i] != ' ')
            return false;
    return true;
}

int AlphaEdC::moveCursor(int delta)
{
    int target = getCursor() + delta;
    if (target < 0)
        target = 0;
    if (target > lastCell())
        target = lastCell();
    return setCursor(target);
}

void AlphaEdC::insertBlank()
{
    shiftInAtRegionBegin(' ');
    if (getCursor() != lastCell())
        setCursor(getCursor() + 1);
}

void AlphaEdC::shiftTextLeft()
{
    std::memmove(text_, text_ + 1, static_cast<std::size_t>(width_ - 1));
    text_[lastCell()] = ' ';
    recordChange();
}

void AlphaEdC::shiftTextRight()
{
    std::memmove(text_ + 1, text_, static_cast<std::size_t>(width_ - 1));
    text_[0] = ' ';
    recordChange();
}

int AlphaEdC::handleEvent(CommandC*& command, KeyEvtC* event)
{
    KeyEvtC* key = event;
    if (key == nullptr)
        if (const EdCmdC* editorCommand = EdCmdC::fromCommand(command))
            key = editorCommand->getKeyEvent();
    if (!started_ || key == nullptr)
        return DefaultEditorC::handleEvent(command, event);
    const bool keypad = hasKeypad();
    if (keypad || getCursor() != lastCell())
        setInsertMode(false);

    const std::uint32_t code = key->getKeyCode();
    const int last = lastCell();
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    const std::int32_t operation = editorCommand != nullptr ? editorCommand->getOperation() : 0;
    const bool characterEntry = operation == EdCmdC::kCharacter || operation == EdCmdC::kReplaceCharacter
                                || operation == EdCmdC::kCommitCharacter;
    if (!characterEntry) {
        switch (code) {
        case 21: case 22:
            moved_ = true;
            [[fallthrough]];
        case 13: case 19: case 20: case 31: case 32: case 33:
            // Keys that correct the text: what they leave is what the field shows.
            withdrawRefusal();
            break;
        default:
            break;
        }
    } else if (isEntryRefused()) {
        // Once a character was refused the rest of the entry is not taken either.
        teskBeepAlarm();
        recordChange();
        update();
        return 1;
    }
    if (code == 15) {
        setInsertMode(false);
        DefaultEditorC::handleEvent(command, event);
        if (keypad && text_[last] == ' ')
            shiftTextRight();
        tidy_ = 0;
    } else if (code == 19 || (code == 31 && keypad)) {
        if (!keypad) {
            setInsertMode(true);
            insertChar(' ');
        } else {
            setInsertMode(true);
            const bool stepBack = getCursor() == last && text_[last] == ' ' && text_[0] == ' ';
            if (stepBack)
                setCursor(last - 1);
            insertChar(inputMode_ == kNumericMode ? '0' : ' ');
            if (stepBack)
                setCursor(last);
        }
        setInsertMode(false);
        replaceCommand(&command, new NopCmdC(0));
    } else if (code == 20 || (code == 32 && keypad)) {
        const bool onFirst = getCursor() == 0 && text_[last] != ' ';
        const bool onLast = getCursor() == last && text_[last] != ' ';
        if (getCursor() == last && text_[last] == ' ' && last > 0)
            setCursor(last - 1);
        const int before = getCursor();
        insertBlank();
        if (onFirst || onLast) {
            shiftTextLeft();
            if (onFirst) {
                int first = 0;
                while (first < last && text_[first] == ' ')
                    ++first;
                setCursor(first);
            } else {
                setCursor(before > 0 ? before - 1 : 0);
            }
        }
        setInsertMode(false);
        replaceCommand(&command, new NopCmdC(0));
    } else if (code == 21) {
        if (!keypad && isInsertMode())
            setInsertMode(false);
        else
            DefaultEditorC::handleEvent(command, event);
    } else if (code == 22) {
        const bool wasLast = getCursor() == last;
        DefaultEditorC::handleEvent(command, event);
        if (wasLast && !isInsertMode())
            setInsertMode(true);
    } else if (code == 28) {
        tidy_ = 1;
        if (text_[0] == ' ' && getCursor() == last)
            shiftTextLeft();
        moveCursorInRegion(1);
        shift_ = 1;
        afterCommit_ = false;
    } else if (code == 33 && keypad) {
        clear(command);
        setInsertMode(false);
        replaceCommand(&command, new NopCmdC(0));
    } else if (code == 34 && keypad) {
        if (inputMode_ == kNumericMode) {
            setInputMode(kLetterMode);
        } else if (inputMode_ == kLetterMode) {
            setInputMode(kNumericMode);
            if (shift_ == 0 && text_[0] == ' ') {
                shiftTextLeft();
                shift_ = 1;
            }
        }
        tidy_ = 1;
        recordChange();
        DefaultEditorC::handleEvent(command, event);
    } else {
        handleCharacterKey(command, event, *key);
    }
    update();
    return 1;
}

bool AlphaEdC::refusesAsFull(bool newCharacter)
{
    const int last = lastCell();
    if (!newCharacter || moved_ || getCursor() != last || text_[0] == ' ' || text_[last] == ' ')
        return false;
    refuseEntry();
    return true;
}

void AlphaEdC::handleCharacterKey(CommandC*& command, KeyEvtC* event, KeyEvtC& key)
{
    const int last = lastCell();
    const EdCmdC* entry = EdCmdC::fromCommand(command);
    const bool entered = entry != nullptr && entry->getKeyEvent() != nullptr;
    if (!hasKeypad()) {
        // Letters grow to the left from the last cell: with the first cell taken there is no room.
        if (entered && isInsertMode() && getCursor() == last && text_[0] != ' ') {
            refuseEntry();
            return;
        }
        DefaultEditorC::handleEvent(command, event);
        if (entered)
            moved_ = false;
        return;
    }
    if (inputMode_ == kNumericMode) {
        if (refusesAsFull(entered))
            return;
        const bool makeRoom = getCursor() == last && text_[last] == ' ' && text_[0] == ' ';
        if (makeRoom) {
            setCursor(last - 1);
            shiftTextLeft();
        }
        DefaultEditorC::handleEvent(command, event);
        if (makeRoom)
            setCursor(last);
        if (entered)
            moved_ = false;
        return;
    }
    if (inputMode_ != kLetterMode)
        return;
    shift_ = 0;
    const EdCmdC* editorCommand = EdCmdC::fromCommand(command);
    const std::int32_t operation = editorCommand != nullptr ? editorCommand->getOperation() : 0;
    const InputMethodEditorC* inputMethod = getFocusedInputMethod();
    const bool composing = inputMethod != nullptr && inputMethod->isComposing();
    const std::int32_t code = static_cast<std::int32_t>(key.getKeyCode());
    // A tap of another key, or the first after a character was taken, starts a new character.
    if (refusesAsFull(composing && (code != lastKey_ || afterCommit_ || tidy_ != 0)))
        return;
    if (text_[0] == ' ' && composing && (code != lastKey_ || afterCommit_) && tidy_ == 0 && getCursor() == last
        && lastCursor_ == last) {
        shiftTextLeft();
        setCursor(last);
    }
    tidy_ = 0;
    lastKey_ = code;
    afterCommit_ = operation == EdCmdC::kCharacter || operation == EdCmdC::kCommitCharacter;
    if (text_[0] != ' ')
        setInsertMode(false);
    lastCursor_ = getCursor();
    DefaultEditorC::handleEvent(command, event);
    if (entered)
        moved_ = false;
}
