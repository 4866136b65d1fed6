#include "ui/input/SoftkeysImeC.h"

#include <cstring>

#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/editors/EdCmdC.h"

namespace {

constexpr std::uint16_t kPlusMinus = 0xB1;
constexpr std::uint16_t kNoBreakSpace = 0xA0;

bool isShownChar(std::uint16_t c) { return (c >= 32 && c <= 126) || (c >= 160 && c <= 65533 && c != 0xFEFF); }

PointC characterCell()
{
    Orv12DcC* context = Orv12DcC::getInstance();
    FontC* font = context != nullptr ? context->getDefaultFont() : nullptr;
    return font != nullptr ? font->getCellSize() : PointC();
}

// The character of digit keys 1 to 10, "-" and ".".
std::uint16_t keyCharacter(std::uint32_t code)
{
    if (code >= 1 && code <= 10)
        return static_cast<std::uint16_t>('0' + code - 1);
    return code == 11 ? '-' : '.';
}

} // namespace

SoftkeysImeC::SoftkeysImeC() : SoftkeysImeC(kSoftkeys, kAlphanumericBase) {}

SoftkeysImeC::SoftkeysImeC(std::uint16_t kind, std::int16_t base) : InputMethodEditorC(kind), base_(base) {}

SoftkeysImeC::~SoftkeysImeC()
{
    blinkTimer_.stop();
    if (getInputFocus() == this)
        setInputFocus(nullptr, nullptr);
}

SoftkeysImeC& SoftkeysImeC::getInstance()
{
    static SoftkeysImeC instance;
    return instance;
}

SoftkeysImeC* SoftkeysImeC::acquire()
{
    SoftkeysImeC& method = getInstance();
    return setInputFocus(&method, nullptr) == &method ? &method : nullptr;
}

bool SoftkeysImeC::isValid() const { return std::strlen(allowed_) < static_cast<std::size_t>(kAllowedSize); }

void SoftkeysImeC::setAllowedChars(const UIStringC& allowed)
{
    char narrow[UIStringC::kCapacity + 1] = {};
    if (!allowed.toAscii(narrow, sizeof narrow) || std::strlen(narrow) > static_cast<std::size_t>(kAllowedSize)) {
        allowed_[0] = '\0';
        return;
    }
    std::memcpy(allowed_, narrow, std::strlen(narrow) + 1);
}

bool SoftkeysImeC::isAllowed(std::uint16_t c) const
{
    return c != 0 && c <= 0xFF && std::strchr(allowed_, static_cast<char>(c)) != nullptr;
}

void SoftkeysImeC::setActive(bool active)
{
    InputMethodEditorC::setActive(active);
    if (!active)
        hideCursor();
}

void SoftkeysImeC::setFlags(std::uint16_t bits)
{
    InputMethodEditorC::setFlags(bits);
    const std::int16_t wanted = (getFlags() & kNumericFlag) != 0 ? kNumericBase : kAlphanumericBase;
    if (wanted != base_) {
        base_ = wanted;
        page_ = 0;
        loadPage();
    }
}

void SoftkeysImeC::clearFlags(std::uint16_t bits)
{
    InputMethodEditorC::clearFlags(bits);
    const std::int16_t wanted = (getFlags() & kNumericFlag) != 0 ? kNumericBase : kAlphanumericBase;
    if (wanted != base_) {
        base_ = wanted;
        page_ = 0;
        loadPage();
    }
}

void SoftkeysImeC::hideCursor()
{
    blinkTimer_.stop();
    blinkPhase_ = 0;
    blinking_ = 0;
}

void SoftkeysImeC::setCursorState(std::uint16_t state)
{
    InputMethodEditorC::setCursorState(state);
    if (state == 1 || state == 2) {
        hideCursor();
    } else if (state == kBlinkingCursor) {
        if (!blinkTimer_.isRunning())
            blinkTimer_.start();
        blinkPhase_ = 1;
        blinking_ = 1;
    }
}

void SoftkeysImeC::setCursorColumn(int column)
{
    cursorPosition_ = PointC(origin_.x + column * characterCell().x, origin_.y);
}

void SoftkeysImeC::setGroups(const char* first, const char* second, const char* third, const char* fourth)
{
    groups_[0] = UIStringC(first);
    groups_[1] = UIStringC(second);
    groups_[2] = UIStringC(third);
    groups_[3] = UIStringC(fourth);
}

void SoftkeysImeC::setPageKeyAndLast(int pageKey, bool lastPage)
{
    pageKey_ = pageKey;
    lastPage_ = lastPage ? 1 : 0;
}

bool SoftkeysImeC::loadBuiltInPage(int textId)
{
    switch (textId) {
    case kNumericBase:
        setGroups("1234", "5678", "90.-", "*/+-");
        setPageKeyAndLast(-1, true);
        return true;
    case kAlphanumericBase:
        setGroups("*ABC", "DEFG", "HIJK", ">>>");
        break;
    case kAlphanumericBase + 1:
        setGroups("LMNO", "PQRS", "TUVW", ">>>");
        break;
    case kAlphanumericBase + 2:
        setGroups("XYZ_", "%/+-", "!@&?", ">>>");
        break;
    case kAlphanumericBase + 3:
        setGroups("1234", "5678", "90. ", ">>>");
        setPageKeyAndLast(3, true);
        return true;
    default:
        return false;
    }
    setPageKeyAndLast(3, false);
    return true;
}

bool SoftkeysImeC::parseLayout(const UIStringC& text, UIStringC (&groups)[SoftkeyRowC::kKeys], int& pageKey,
                               bool& lastPage)
{
    char layout[UIStringC::kCapacity + 1] = {};
    if (text.isEmpty() || !text.toAscii(layout, sizeof layout) || layout[0] == '\0')
        return false;
    pageKey = -1;
    lastPage = true;
    std::size_t length = std::strlen(layout);
    if (layout[length - 1] == '|') {
        layout[--length] = '\0';
        lastPage = false;
    }
    for (UIStringC& group : groups)
        group = UIStringC();
    char* token = layout;
    for (int i = 0; i < SoftkeyRowC::kKeys && token != nullptr; ++i) {
        char* bar = std::strchr(token, '|');
        if (bar != nullptr)
            *bar = '\0';
        if (token[0] == '^') {
            ++token;
            pageKey = i;
        }
        groups[i] = UIStringC(token);
        token = bar != nullptr ? bar + 1 : nullptr;
    }
    return true;
}

void SoftkeysImeC::loadPage()
{
    lastPage_ = 1;
    pageKey_ = -1;
    const int textId = base_ + page_;
    int pageKey = -1;
    bool lastPage = true;
    if (parseLayout(UIStringC(textId), groups_, pageKey, lastPage))
        setPageKeyAndLast(pageKey, lastPage);
    else
        loadBuiltInPage(textId);
    expanded_ = 0;
    rebuildLabels();
}

void SoftkeysImeC::nextPage()
{
    page_ = lastPage_ != 0 ? 0 : static_cast<std::int16_t>(page_ + 1);
    loadPage();
}

void SoftkeysImeC::selectPage(std::int16_t page)
{
    page_ = page;
    loadPage();
}

void SoftkeysImeC::rebuildLabels()
{
    for (int i = 0; i < SoftkeyRowC::kKeys; ++i) {
        if (expanded_ != 0)
            labels_[i] = expandedChars_[i] != 0 ? UIStringC(static_cast<char16_t>(expandedChars_[i])) : UIStringC();
        else
            labels_[i] = groups_[i];
    }
    row_.setLabels(labels_);
}

void SoftkeysImeC::expand(int key)
{
    const UIStringC& group = groups_[key];
    for (int i = 0; i < SoftkeyRowC::kKeys; ++i) {
        const std::uint16_t c = static_cast<std::uint32_t>(i) < group.getLength() ? group.getText()[i] : 0;
        expandedChars_[i] = isShownChar(c) ? c : 0;
    }
    expanded_ = 1;
    rebuildLabels();
}

void SoftkeysImeC::collapse()
{
    expanded_ = 0;
    rebuildLabels();
}

void SoftkeysImeC::consume(CommandC** command) { *command = new NopCmdC(0); }

void SoftkeysImeC::issue(std::int32_t operation, const KeyEvtC& pressed, std::uint16_t c, CommandC** command)
{
    // A no-break space chosen from a group is entered as a space.
    sharedKey_ = KeyEvtC(pressed.getKeyCode(), toEditorChar(c == kNoBreakSpace ? ' ' : c));
    CommandC* issued = nullptr;
    auto* editorCommand = new EdCmdC(0);
    editorCommand->setOperation(operation);
    editorCommand->setKeyEvent(&sharedKey_);
    issued = editorCommand;
    if (issued->getTarget() == nullptr) {
        issued->setTarget(this);
        handleCommand(&issued);
    }
    *command = issued;
}

bool SoftkeysImeC::handleSoftKey(int key, KeyEvtC& pressed, CommandC** command)
{
    if (expanded_ == 0) {
        const UIStringC& group = groups_[key];
        if (key == pageKey_) {
            nextPage();
            consume(command);
            return true;
        }
        if (group.getLength() > 1) {
            expand(key);
            consume(command);
            return true;
        }
        if (group.isEmpty()) {
            consume(command);
            return true;
        }
    }
    const std::uint16_t c = expanded_ != 0 ? expandedChars_[key] : groups_[key].getText()[0];
    const bool wasExpanded = expanded_ != 0;
    bool taken = true;
    if (isAllowed(c)) {
        issue(EdCmdC::kCharacter, pressed, c, command);
    } else if (c == kPlusMinus) {
        // The sign key of the keyboard.
        setKeyCode(pressed, 11);
        taken = false;
    } else {
        teskBeepAlarm();
        consume(command);
    }
    if (wasExpanded)
        collapse();
    return taken;
}

bool SoftkeysImeC::handleKey(KeyEvtC& key, CommandC** command)
{
    const std::uint32_t code = key.getKeyCode();
    if (code >= 1 && code <= 12) {
        const std::uint16_t own = keyCharacter(code);
        if (!isAllowed(own))
            return false;
        issue(EdCmdC::kCharacter, key, own, command);
        return true;
    }
    switch (code) {
    case 13:
    case 14:
        if (expanded_ == 0)
            return false;
        collapse();
        consume(command);
        return true;
    case 15:
        if (expanded_ != 0)
            collapse();
        return false;
    case 17:
    case 19:
        setCursorChar(' ');
        return false;
    case 21:
    case 22:
        issue(EdCmdC::kHandled, key, cursorChar_, command);
        return true;
    case 31:
    case 32:
    case 33:
    case 34:
        return handleSoftKey(static_cast<int>(code - 31), key, command);
    default:
        return false;
    }
}

void SoftkeysImeC::handleEvent(EventC* event, CommandC** command)
{
    if (event == nullptr || (event->getType() != EventC::Key && event->getType() != EventC::Timer)) {
        EventHandlerC::handleEvent(event, command);
        return;
    }
    if (getNextHandler() != nullptr)
        getNextHandler()->handleEvent(event, command);
    if (*command != nullptr || !isActive())
        return;
    if (TimerEvtC* timer = TimerEvtC::fromEvent(event)) {
        if (blinkTimer_.isRunning() && timer->getTimerId() == blinkTimer_.getId()) {
            blinkPhase_ = blinkPhase_ != 0 ? 0 : 1;
            consume(command);
        }
        return;
    }
    if (KeyEvtC* key = KeyEvtC::fromEvent(event))
        handleKey(*key, command);
}

void SoftkeysImeC::drawCursor(Orv12DcC* context)
{
    const PointC cell = characterCell();
    const int previous = context->setDrawMode(blinking_ != 0 ? DisplayContextC::kModeCopy : DisplayContextC::kModeInverted);
    const char16_t shown[2] = {static_cast<char16_t>(cursorChar_), 0};
    context->drawText(cursorPosition_, shown, cell);
    context->setDrawMode(previous);
    if (blinkPhase_ != 0) {
        const int x = cursorPosition_.x + cell.x;
        context->drawLine(PointC(x, cursorPosition_.y), PointC(x, cursorPosition_.y + cell.y - 1));
        context->drawLine(PointC(x + 1, cursorPosition_.y), PointC(x + 1, cursorPosition_.y + cell.y - 1));
    }
}

void SoftkeysImeC::draw(Orv12DcC* context, CommandC** command)
{
    EventHandlerC::draw(context, command);
    if (!isActive() || context == nullptr)
        return;
    row_.draw(context);
    drawCursor(context);
}
