#include "system/ProgDlgC.h"

#include <algorithm>

#include "appsvc/QuickCodeHelperC.h"
#include "appsvc/Recording.h"
#include "appsvc/UserSettings.h"
#include "instrument/UserKeyFunctions.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/MenuApplC.h"
#include "system/MnuM1DlgC.h"
#include "system/ProgramLauncher.h"
#include "ui/widgets/DialogWdgC.h"

namespace {

constexpr std::uint32_t kStateNormal = 0;
constexpr std::uint32_t kStateHidden = 2;
constexpr int kMaxPagingPages = 8;
// The short name of program n, the label of its soft key, is text kShortNameBase + n.
constexpr std::int32_t kShortNameBase = 2570;
constexpr const char* kPageMarks[ProgDlgC::kTitleCount] = {" 1/%d", " 2/%d", " 3/%d", " 4/%d", " 5/%d"};

bool isRightToLeftLanguage()
{
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    return languages != nullptr && languages->isRightToLeft();
}

} // namespace

ProgDlgC::ProgDlgC(MenuApplC* menu)
    : UserDialogAdgC(kDialogId, 0), menu_(menu != nullptr ? menu : MenuApplC::topMenu())
{
    for (int i = 0; i < kTitleCount; ++i) {
        titleFields_[i] = std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstTitleId + i), &titles_[i],
                                                       nullptr);
        titleFields_[i]->setAlignment(StringAdgC::kPadRight);
    }
    for (int i = 0; i < kMaxLines; ++i) {
        lines_[i] = std::make_unique<AutoNumTextAdgC>(static_cast<std::int16_t>(kFirstLineId + i), &prototype_);
    }
    resetDistance();
    // A quick code half typed in a measuring dialog does not survive the menu.
    clearQuickCodePending();
    programs_.build();
    fill();
}

// The widgets go before the fields they are bound to.
ProgDlgC::~ProgDlgC() { close(); }

int ProgDlgC::getPageCount() const
{
    const int pages = (lineCount_ + kLinesPerPage - 1) / kLinesPerPage;
    return std::clamp(pages, 1, kMaxPagingPages);
}

UIStringC ProgDlgC::formatLine(int position, const UIStringC& name, bool rightToLeft)
{
    const int remainder = position % kLinesPerPage;
    UIStringC label;
    label.format("F%d", remainder == 0 ? kLinesPerPage : remainder);
    UIStringC text;
    if (!rightToLeft) {
        text = label;
        text += ' ';
        text += name;
        return text;
    }
    for (int i = static_cast<int>(name.getLength()); i < kRightToLeftNameWidth; ++i) {
        text += ' ';
    }
    text += name;
    text += ' ';
    text += label;
    return text;
}

void ProgDlgC::fill()
{
    lineCount_ = std::min<int>(programs_.getCount(), kMaxLines);
    const int pages = (lineCount_ + kLinesPerPage - 1) / kLinesPerPage;
    const UIStringC base(kDialogId);
    for (int i = 0; i < kTitleCount; ++i) {
        UIStringC mark;
        mark.format(kPageMarks[i], pages);
        titles_[i] = base;
        titles_[i] += mark;
    }
    for (int i = 0; i < kMaxLines; ++i) {
        const auto key = static_cast<std::int16_t>(kBarId + 1 + i);
        softkeys_.addKey(key, &prototype_);
        if (i >= lineCount_) {
            softkeys_.setKeyState(key, kStateHidden);
        }
    }
    const bool rightToLeft = isRightToLeftLanguage();
    for (int position = 1; position <= lineCount_; ++position) {
        UIStringC name;
        ProgramListC::getProgramName(programs_.getProgramAt(static_cast<std::uint16_t>(position)), name);
        const UIStringC text = formatLine(position, name, rightToLeft);
        lines_[position - 1]->setText(&text);
        // A key is labelled with the short name of the program on its line: a name as long as the
        // line's would be cut to the few characters that a key holds.
        const std::int32_t program = programs_.getProgramAt(static_cast<std::uint16_t>(position));
        if (ProgramListC::getProgramNameId(program) != 0) {
            softkeys_.setKeyText(static_cast<std::int16_t>(kBarId + position),
                                 static_cast<std::uint16_t>(kShortNameBase + program));
        }
    }
}

bool ProgDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid()) {
        return false;
    }
    for (const auto& line : lines_) {
        if (!line->isValid()) {
            return false;
        }
    }
    return true;
}

void ProgDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (UserSettingsC* settings = UserSettingsC::getInstance()) {
        settings->clearLastSearchText();
    }
    for (int i = 0; i < kMaxLines; ++i) {
        lines_[i]->setDisplayState(this, i < lineCount_ ? kStateNormal : kStateHidden);
    }
    if (DialogWdgC* widget = getDialogWidget()) {
        widget->setPageByArrows(true);
    }
}

void ProgDlgC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key == nullptr) {
        UserDialogAdgC::handleEvent(event, command);
        return;
    }
    DialogWdgC* widget = getDialogWidget();
    const int widgetPageBefore = widget != nullptr ? widget->getPageIndex() : -1;
    if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    // The dialog widget may have turned the page already at the first or last line.
    const bool turned = widget != nullptr && widget->getPageIndex() != widgetPageBefore;
    if (!turned || (key->getKeyCode() != ui_keys::kUp && key->getKeyCode() != ui_keys::kDown)) {
        handleKey(key->getKeyCode(), command);
    } else if (widget->getPageIndex() >= getPageCount()) {
        // Pages beyond the programs hold no line: wrap over the filled pages only.
        showPage(key->getKeyCode() == ui_keys::kUp ? static_cast<std::int16_t>(getPageCount() - 1) : 0);
        replaceCommand(command, nullptr);
    }
    if (*command != nullptr) {
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void ProgDlgC::handleKey(std::uint32_t key, CommandC** command)
{
    if (*command == nullptr) {
        switch (key) {
        case ui_keys::kEsc:
            if (menu_ != nullptr) {
                menu_->setProgramsMenuOpen(false);
                menu_->setSettingsMenuOpen(false);
            }
            {
                auto* replace = new DlgCmdC(0);
                replace->setRequest(MnuM1DlgC::createForInstrument(menu_), DlgCmdC::Replace);
                replaceCommand(command, replace);
            }
            return;
        case ui_keys::kUser1:
        case ui_keys::kUser2: runUserKeyIlluminationOnly(key, command); return;
        case ui_keys::kFnc:
            teskBeepAlarm();
            replaceCommand(command, new NopCmdC(0));
            return;
        default: return;
        }
    }
    if (key != ui_keys::kUp && key != ui_keys::kDown) {
        return;
    }
    const int pages = getPageCount();
    DialogWdgC* widget = getDialogWidget();
    const int current = widget != nullptr ? widget->getPageIndex() : getPageIndex();
    int target = key == ui_keys::kUp ? current - 1 : current + 1;
    if (target < 0) {
        target = pages - 1;
    } else if (target >= pages) {
        target = 0;
    }
    showPage(static_cast<std::int16_t>(target));
    replaceCommand(command, nullptr);
}

void ProgDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User) {
        launchSelectedProgram(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void ProgDlgC::launchSelectedProgram(CommandC** command)
{
    const AdgetC* source = *command != nullptr ? AdgetC::castFromHandler((*command)->getTarget()) : nullptr;
    const std::int16_t id = source != nullptr ? source->getId() : 0;
    int position = 0;
    if (id == kBarId) {
        position = softkeys_.getPressedKey() - kBarId;
    } else if (id >= kFirstLineId && id < kFirstLineId + kMaxLines) {
        position = id - (kFirstLineId - 1);
    }
    const std::int32_t program =
        position > 0 ? programs_.getProgramAt(static_cast<std::uint16_t>(position)) : 0;
    replaceCommand(command, createProgramCommand(program));
}
