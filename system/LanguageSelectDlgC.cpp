#include "system/LanguageSelectDlgC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"

namespace {

constexpr std::size_t kNameChars = 32;

} // namespace

LanguageSelectDlgC::LanguageSelectDlgC() : UserDialogAdgC(kDialogId, 0)
{
    for (int line = 0; line < kLines; ++line) {
        lineFields_[line] =
            std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstLineId + line), &lines_[line], nullptr);
        lineFields_[line]->setAlignment(StringAdgC::kCentred);
        lineFields_[line]->setReadOnly(true);
    }
    positionField_.setAlignment(StringAdgC::kPadRight);
    positionField_.setReadOnly(true);
    softkeys_.addKey(kAcceptKey, &prototype_);
    loadList();
}

LanguageSelectDlgC::~LanguageSelectDlgC() { close(); }

bool LanguageSelectDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void LanguageSelectDlgC::loadList()
{
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    list_.clear();
    current_.clear();
    if (manager != nullptr) {
        manager->getLanguageList(list_, true);
        manager->getTargetLanguage(current_);
    }
    count_ = static_cast<std::uint16_t>(list_.size());
    index_ = count_;
    for (std::uint16_t n = 0; n < count_; ++n) {
        if (std::strcmp(list_[n].fileName, current_.fileName) == 0) {
            index_ = n;
            break;
        }
    }
    row_ = std::min<std::uint16_t>(index_, kLines - 1);
}

void LanguageSelectDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (fillPending_ != 0) {
        fillLines();
        showPosition();
        fillPending_ = 0;
    }
}

void LanguageSelectDlgC::fillLines()
{
    const int first = index_ - row_;
    for (int line = 0; line < kLines; ++line) {
        char text[kNameChars + 2] = " ";
        const int at = first + line;
        if (at >= 0 && at < count_) {
            const char* name = list_[static_cast<std::size_t>(at)].name;
            const std::size_t length = strnlen(name, LanguageDescC::kNameBytes);
            // A name longer than the line loses characters at its front.
            const char* shown = length > kNameChars ? name + (length - kNameChars) : name;
            std::snprintf(text, sizeof text, "%s", shown);
        }
        lines_[line] = UIStringC(text);
    }
}

void LanguageSelectDlgC::showPosition()
{
    focusField(lineFields_[row_].get());
    const int pages = count_ == 0 ? 1 : (count_ - 1) / kLines + 1;
    const bool lastOnScreen = index_ + (kLines - row_) > count_ - 1;
    const int page = lastOnScreen ? pages : index_ / kLines + 1;
    position_.format("%d/%d", page, pages);
}

void LanguageSelectDlgC::lineDown()
{
    if (index_ + 1 < count_) {
        ++index_;
    }
    if (row_ < kLines - 1 && row_ + 1 < count_) {
        ++row_;
    } else {
        fillLines();
    }
}

void LanguageSelectDlgC::lineUp()
{
    if (index_ > 0) {
        --index_;
    }
    if (row_ == 0) {
        fillLines();
    } else {
        --row_;
    }
}

void LanguageSelectDlgC::pageForward()
{
    if (count_ <= kLines) {
        return;
    }
    const int lastPageStart = (count_ - 1) / kLines * kLines;
    if (index_ + kLines < lastPageStart) {
        index_ = static_cast<std::uint16_t>(index_ + kLines);
    } else if (index_ + (kLines - row_) > count_ - 1) {
        // The last language is on screen already: back to the first six, the cursor on its line.
        index_ = row_;
    } else {
        index_ = static_cast<std::uint16_t>(count_ - 1 + row_ - (kLines - 1));
    }
    fillLines();
}

void LanguageSelectDlgC::apply()
{
    if (index_ >= count_) {
        return;
    }
    current_ = list_[index_];
    LanguageManagerC* manager = LanguageManagerC::getInstance();
    if (manager != nullptr && manager->setCurrentLanguage(current_)) {
        manager->loadTargetLanguage();
    }
}

void LanguageSelectDlgC::finish(CommandC** command)
{
    delete *command;
    auto* closed = new UserDlgCmdC(0, kClosedValue);
    closed->setTarget(this);
    *command = closed;
}

void LanguageSelectDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: finish(command); return;
        case ui_keys::kEnter:
            apply();
            finish(command);
            return;
        case ui_keys::kPageDown: pageForward(); break;
        case ui_keys::kUp: lineUp(); break;
        case ui_keys::kDown: lineDown(); break;
        default: return;
        }
        showPosition();
        delete *command;
        *command = new NopCmdC(0);
    });
}

void LanguageSelectDlgC::handleCommand(CommandC** command)
{
    const AdgetC* source = *command != nullptr ? AdgetC::castFromHandler((*command)->getTarget()) : nullptr;
    if (*command != nullptr && (*command)->getType() == CommandC::User && source == &softkeys_ &&
        softkeys_.getPressedKey() == kAcceptKey) {
        apply();
        finish(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}
