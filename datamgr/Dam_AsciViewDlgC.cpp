/*
 * Shows the numbered beginning of the chosen text file. Opening the dialog runs loadFile, which
 * takes folder and entry from the shared FileLocationC, has chosenFilePath check and join them,
 * reads the head of the file and lets viewLines split it into texts. These land in lines_, whose
 * addresses the fields were given. nextLine_ remembers how far the text went and decides what the
 * page key does. ESC and the back key both end in goBack.
 */
#include "datamgr/Dam_AsciViewDlgC.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "datamgr/DamApplC.h"
#include "datamgr/FileLocationC.h"
#include "platform/FileSystem.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "ui/widgets/DialogWdgC.h"

namespace {
// The line number and its colon before the text.
constexpr std::size_t kNumberChars = 3;
// The line fields' width when no widget tells it.
constexpr std::int32_t kDefaultFieldChars = 26;
// Matters if this dialog is the first to ask for the FileLocationC: the object keeps its creator's
// tag, and destroyInstance needs the same one.
constexpr std::uint8_t kDataManagerTag = 0;
// Fewer lines than this fill one page only: the page key stays on the first.
constexpr std::uint16_t kSecondPageLine = 7;
} // namespace

Dam_AsciViewDlgC::Dam_AsciViewDlgC() : UserDialogAdgC(kDialogId, 0)
{
    // The bar and the fields are given addresses of members declared before them, so these members
    // are destroyed after them. Keep that order in the class.
    softkeys_.addKey(kBackKey, &prototype_);
    for (int i = 0; i < kLines; ++i) {
        lines_[i] = UIStringC(" ");
        // The fourteen fields take the ids 15321 to 15334, directly below the bar's 15335.
        lineFields_[i] = std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstLineId + i), &lines_[i], nullptr);
        lineFields_[i]->setAlignment(StringAdgC::kPadRight);
    }
}

// Closes while the fields, the bar and their texts still exist, as members are destroyed after
// this body.
Dam_AsciViewDlgC::~Dam_AsciViewDlgC() { close(); }

bool Dam_AsciViewDlgC::isValid()
{
    if (!UserDialogAdgC::isValid() || !softkeys_.isValid()) {
        return false;
    }
    for (const auto& field : lineFields_) {
        if (!field->isValid()) {
            return false;
        }
    }
    return true;
}

void Dam_AsciViewDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    loadFile();
}

// Returns an empty path for anything it refuses, which loadFile treats like no choice.
std::wstring Dam_AsciViewDlgC::chosenFilePath(const wchar_t* folder, const wchar_t* entry)
{
    if (folder == nullptr || entry == nullptr || entry[0] == L'\0') {
        return std::wstring();
    }
    const std::wstring name = entry;
    // Two dots in a row are refused anywhere in the name. This stops the "..." entry that
    // FileLocationC uses for the parent folder, and also a name like "a..b.txt".
    if (name.find_first_of(L"\\/") != std::wstring::npos || name.find(L"..") != std::wstring::npos) {
        return std::wstring();
    }
    std::wstring path = folder;
    path += L'\\';
    path += name;
    // The strict comparison keeps one place for the terminating zero in a buffer of kPathSize.
    return path.size() < FileLocationC::kPathSize ? path : std::wstring();
}

int Dam_AsciViewDlgC::viewLines(const char* bytes, std::size_t size, std::size_t lineChars, LinesT& lines)
{
    for (std::string& line : lines) {
        line.clear();
    }
    // A width of 26 leaves 23 characters for the text. With a width of 3 or less nothing is left
    // and a line shows its number alone.
    const std::size_t room = lineChars > kNumberChars ? lineChars - kNumberChars : 0;
    const char* end = bytes + std::min(size, kReadBytes);
    int shown = 0;
    // The pointer turns null after a last line without a line feed. A text that ends in a feed
    // stops at the end instead, so "a\nb\n" gives two lines and no empty third.
    for (const char* at = bytes; at != nullptr && at < end && shown < kLines;) {
        const char* feed = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
        const char* lineEnd = feed != nullptr ? feed : end;
        // A file written with CR LF shows its lines as a text-mode read gives them.
        if (lineEnd > at && lineEnd[-1] == '\r') {
            --lineEnd;
        }
        std::string text(at, lineEnd);
        // A zero byte ends the line's text, as in the file's 8-bit buffer.
        text.resize(std::strlen(text.c_str()));
        if (text.size() > room) {
            text.resize(room);
        }
        const char* next = feed != nullptr ? feed + 1 : nullptr;
        // Another line counts as following when its line feed lies within the bytes given.
        const bool moreFollow =
            next != nullptr && next < end && std::memchr(next, '\n', static_cast<std::size_t>(end - next)) != nullptr;
        ++shown;
        if (shown == kLines && moreFollow) {
            // Replaces the whole last line, its number included.
            lines[static_cast<std::size_t>(shown - 1)] = "...";
        } else {
            char number[8];
            std::snprintf(number, sizeof number, "%02d:", shown);
            lines[static_cast<std::size_t>(shown - 1)] = number + text;
        }
        at = next;
    }
    return shown;
}

void Dam_AsciViewDlgC::loadFile()
{
    // Blanks the page first, so that each early return below leaves empty lines and a page key
    // that stays on the first page.
    for (UIStringC& line : lines_) {
        line = UIStringC(" ");
    }
    nextLine_ = 0;
    wchar_t folder[FileLocationC::kPathSize] = {};
    wchar_t entry[FileLocationC::kNameSize] = {};
    FileLocationC::getInstance(kDataManagerTag)->getPaths(folder, entry);
    const std::wstring path = chosenFilePath(folder, entry);
    const auto host = path.empty() ? std::nullopt : platform::FileSystem::toHostPath(path.c_str());
    if (!host) {
        return;
    }
    // Binary mode keeps the CR bytes, which viewLines removes itself.
    std::FILE* file = std::fopen(host->c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    char buffer[kReadBytes + 1] = {};
    const std::size_t read = std::fread(buffer, 1, kReadBytes, file);
    // Has to be asked before fclose, after which the stream may not be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || read == 0) {
        return;
    }
    // The first field's width stands for all fourteen.
    const std::int32_t widgetChars = lineFields_[0]->getWidgetWidth();
    LinesT lines;
    const int shown = viewLines(buffer, read,
                                widgetChars > static_cast<std::int32_t>(kNumberChars)
                                    ? static_cast<std::size_t>(widgetChars)
                                    : static_cast<std::size_t>(kDefaultFieldChars),
                                lines);
    for (int i = 0; i < shown; ++i) {
        lines_[i] = UIStringC(lines[static_cast<std::size_t>(i)].c_str());
    }
    // One past the last line shown: 14 lines give 15.
    nextLine_ = static_cast<std::uint16_t>(shown + 1);
}

void Dam_AsciViewDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc) {
            goBack(command);
            return;
        }
        // Other keys leave the command as it is.
        if (key.getKeyCode() != ui_keys::kPageDown) {
            return;
        }
        DialogWdgC* widget = getDialogWidget();
        if (nextLine_ < kSecondPageLine) {
            if (widget != nullptr) {
                widget->showPage(0);
            }
            teskBeepAlarm();
        } else if (widget != nullptr) {
            widget->nextPage();
        }
        // Marks the page key as handled, whether the page turned or the alarm sounded.
        dam::replaceByNop(command);
    });
}

void Dam_AsciViewDlgC::handleCommand(CommandC** command)
{
    // Checks the sender as well as the type, since the pressed key is read from this dialog's own
    // bar.
    if (*command != nullptr && (*command)->getType() == CommandC::User && (*command)->getTarget() == &softkeys_ &&
        softkeys_.getPressedKey() == kBackKey) {
        goBack(command);
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void Dam_AsciViewDlgC::goBack(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    // Frees the pending command before its slot takes the new one, so callers must not use an old
    // copy of the pointer after this.
    delete *command;
    *command = pop;
}
