#include "system/FWULangDlgC.h"

#include <cwchar>

#include "datamgr/FileLocationC.h"
#include "instrument/ServiceCommands.h"
#include "instrument/SystemMessageBoxes.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "system/FWUUploadDlgC.h"
#include "system/FWUploadApplC.h"
#include "transfer/FileManagerApplC.h"
#include "ui/adapters/RowWindow.h"

using namespace service_commands;

namespace {

constexpr std::uint32_t kPageKey = ui_keys::kPageDown;
constexpr std::uint32_t kShown = 0;
constexpr std::uint32_t kHidden = 2;
constexpr std::uint32_t kFirmwareFileMode = 15;
constexpr std::size_t kListNameChars = 20;
constexpr std::size_t kCandidateChars = 16;

std::uint32_t fileKind() { return FWUploadApplC::location().getFileKind(); }

int markedCount(const FWUFileListT& list)
{
    int count = 0;
    for (const FWUFileEntryT& entry : list) {
        count += entry.marked != 0 ? 1 : 0;
    }
    return count;
}

} // namespace

UIStringC lastCharacters(const wchar_t* name, std::size_t count)
{
    const std::size_t length = wcsnlen(name, FWUFileEntryT::kTextSize);
    const std::size_t first = length > count ? length - count : 0;
    char16_t text[UIStringC::kCapacity + 1] = {};
    std::size_t out = 0;
    for (std::size_t i = first; i < length && out < UIStringC::kCapacity; ++i) {
        const auto c = static_cast<std::uint32_t>(name[i]);
        text[out++] = c <= 0xFFFF ? static_cast<char16_t>(c) : u'?';
    }
    return UIStringC(text);
}

int confirmFirmwareUpload()
{
    InvalidDataDlgC question;
    int result = question.doModal();
    if (result == 1) {
        DTXDiscDlgC battery;
        result = battery.doModal();
    }
    return result;
}

// ---- The language list ----

FWULangDlgC::FWULangDlgC(std::uint8_t mode) : UserDialogAdgC(kDialogId, 0), mode_(mode)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kContinueKey, &prototype_);
    for (int row = 0; row < kRows; ++row) {
        nameLines_[row] =
            std::make_unique<StringAdgC>(static_cast<std::int16_t>(kFirstNameLine + row), &names_[row], nullptr);
        nameLines_[row]->setAlignment(StringAdgC::kPadRight);
        choices_[row] = std::make_unique<SelectionListAdgC>(static_cast<std::int16_t>(kFirstChoice + row));
        choices_[row]->addItemById(kInstallItem, &prototype_);
        choices_[row]->addItemById(kSkipItem, &prototype_);
    }
}

FWULangDlgC::~FWULangDlgC() { close(); }

bool FWULangDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void FWULangDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (firstOpen_ != 0) {
        buildList();
        upload_files::sortLanguageList(list_);
        firstOpen_ = 0;
    }
    // The widgets are new on every opening; the list, marks and cursor stay.
    fillRows();
    showPosition();
    updateContinueKey();
}

void FWULangDlgC::buildList()
{
    upload_files::VersionT reference = upload_files::installedVersion();
    if (mode_ == kFirmwareMode) {
        std::wstring chosen;
        upload_files::HeaderT firmware;
        if (!upload_files::chosenFirmwarePath(chosen) || !upload_files::readHeader(chosen, firmware)) {
            list_.clear();
            return;
        }
        reference = upload_files::versionOf(firmware.logical);
    }
    std::vector<std::wstring> names;
    const std::wstring folder = upload_files::uploadFolder();
    if (!upload_files::listUploadFiles(folder, names)) {
        list_.clear();
        return;
    }
    list_ = upload_files::buildLanguageList(reference, folder, names);
}

void FWULangDlgC::fillRows()
{
    const int first = cursorIndex_ - cursorRow_;
    for (int row = 0; row < kRows; ++row) {
        const int index = first + row;
        if (index >= 0 && index < entryCount()) {
            names_[row] = lastCharacters(list_[static_cast<std::size_t>(index)].name, kListNameChars);
            choices_[row]->select(list_[static_cast<std::size_t>(index)].marked != 0 ? 0 : 1);
            choices_[row]->setDisplayState(this, kShown);
        } else {
            names_[row] = UIStringC(" ");
            choices_[row]->setDisplayState(this, kHidden);
        }
    }
}

void FWULangDlgC::showPosition()
{
    focusField(choices_[cursorRow_].get());
    const int n = entryCount();
    const int pages = n > 0 ? (n - 1) / kRows + 1 : 1;
    int page = cursorIndex_ / kRows + 1;
    if (cursorIndex_ + kRows - cursorRow_ > n - 1) {
        page = pages;
    }
    position_.format("%d/%d", page, pages);
}

bool FWULangDlgC::isContinueShown() const
{
    std::uint32_t state = kHidden;
    softkeys_.getKeyState(kContinueKey, state);
    return state == kShown;
}

void FWULangDlgC::updateContinueKey() { softkeys_.setKeyState(kContinueKey, markedCount(list_) > 0 ? kShown : kHidden); }

void FWULangDlgC::moveDown()
{
    if (row_window::moveDown(cursorIndex_, cursorRow_, entryCount(), kRows)) {
        fillRows();
    }
    showPosition();
}

void FWULangDlgC::moveUp()
{
    if (row_window::moveUp(cursorIndex_, cursorRow_)) {
        fillRows();
    }
    showPosition();
}

void FWULangDlgC::nextPage()
{
    row_window::nextPage(cursorIndex_, cursorRow_, entryCount(), kRows);
    fillRows();
    showPosition();
}

void FWULangDlgC::takeChoice()
{
    if (cursorIndex_ < list_.size()) {
        list_[cursorIndex_].marked = choices_[cursorRow_]->getSelectedTextId() == kInstallItem ? 1 : 0;
    }
    updateContinueKey();
}

void FWULangDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: goBack(command); return;
        case kPageKey: nextPage(); break;
        case ui_keys::kUp: moveUp(); break;
        case ui_keys::kDown: moveDown(); break;
        case ui_keys::kLeft:
        case ui_keys::kRight: takeChoice(); break;
        default: return;
        }
        answerNothing(command, this);
    });
}

void FWULangDlgC::goBack(CommandC** command)
{
    if (fileKind() == upload_kind::kFirmwareWithLanguages) {
        answerDialog(command, new FWUploadMainDlgC(), DlgCmdC::Replace, this);
    } else {
        answerDialog(command, nullptr, DlgCmdC::Pop, this);
    }
}

void FWULangDlgC::goBackToChoice(CommandC** command)
{
    if (fileKind() == upload_kind::kFirmwareWithLanguages) {
        setFileLocationMode(kFirmwareFileMode);
        answerApplication(command, new FileManagerApplC(), ApplCmdC::Call);
    } else {
        answerDialog(command, nullptr, DlgCmdC::Pop, this);
    }
}

void FWULangDlgC::proceed(CommandC** command)
{
    if (fileKind() == upload_kind::kFirmwareWithLanguages) {
        if (markedCount(list_) > 1) {
            answerDialog(command, new FWUActiveLangDlgC(list_), DlgCmdC::Push, this);
            return;
        }
        if (confirmFirmwareUpload() == 0) {
            FWUploadApplC::answerRestartAtMenu(command);
            return;
        }
        FWUFileListT chosen = list_;
        for (FWUFileEntryT& entry : chosen) {
            entry.active = entry.marked;
        }
        answerDialog(command, new FWUUploadDlgC(chosen, FWUUploadDlgC::kFirmwareWithLanguages), DlgCmdC::Replace,
                     this);
        return;
    }
    DTXDiscDlgC battery;
    if (battery.doModal() == 0) {
        FWUploadApplC::answerRestartAtMenu(command);
        return;
    }
    answerDialog(command, new FWUUploadDlgC(list_, FWUUploadDlgC::kLanguagesOnly), DlgCmdC::Replace, this);
}

void FWULangDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: goBackToChoice(command); return;
    case kContinueKey:
        // A hidden key does nothing.
        if (markedCount(list_) > 0) {
            proceed(command);
            return;
        }
        break;
    default: break;
    }
    answerNothing(command, this);
}

// ---- The language to make current ----

FWUActiveLangDlgC::FWUActiveLangDlgC(const FWUFileListT& list) : UserDialogAdgC(kDialogId, 0), list_(list)
{
    choice_.addItem(&candidateText_, nullptr);
    softkeys_.addKey(kConfirmKey, &prototype_);
    softkeys_.addKey(kBackKey, &prototype_);
}

FWUActiveLangDlgC::~FWUActiveLangDlgC() { close(); }

bool FWUActiveLangDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void FWUActiveLangDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    if (firstOpen_ != 0) {
        firstOpen_ = 0;
        firstCandidate();
        showCandidate();
    }
}

void FWUActiveLangDlgC::firstCandidate()
{
    candidate_ = 0;
    while (static_cast<std::size_t>(candidate_) < list_.size() && list_[static_cast<std::size_t>(candidate_)].marked == 0) {
        ++candidate_;
    }
}

void FWUActiveLangDlgC::showCandidate()
{
    if (static_cast<std::size_t>(candidate_) < list_.size()) {
        candidateText_ = lastCharacters(list_[static_cast<std::size_t>(candidate_)].name, kCandidateChars);
    }
}

void FWUActiveLangDlgC::stepCandidate(int step)
{
    const int n = static_cast<int>(list_.size());
    if (n == 0 || markedCount(list_) == 0) {
        return;
    }
    int index = candidate_;
    do {
        index = (index + step + n) % n;
    } while (list_[static_cast<std::size_t>(index)].marked == 0);
    candidate_ = static_cast<std::int16_t>(index);
    showCandidate();
}

void FWUActiveLangDlgC::confirmCandidate(CommandC** command)
{
    if (confirmFirmwareUpload() == 0) {
        FWUploadApplC::answerRestartAtMenu(command);
        return;
    }
    FWUFileListT chosen = list_;
    if (static_cast<std::size_t>(candidate_) < chosen.size()) {
        chosen[static_cast<std::size_t>(candidate_)].active = 1;
    }
    answerDialog(command, new FWUUploadDlgC(chosen, FWUUploadDlgC::kFirmwareWithLanguages), DlgCmdC::Replace, this);
}

void FWUActiveLangDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        switch (key.getKeyCode()) {
        case ui_keys::kEsc: FWUploadApplC::answerRestartAtMenu(command); return;
        case ui_keys::kLeft: stepCandidate(-1); break;
        case ui_keys::kRight: stepCandidate(1); break;
        default: return;
        }
        answerNothing(command, this);
    });
}

void FWUActiveLangDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kBackKey: answerDialog(command, nullptr, DlgCmdC::Pop, this); return;
    case kConfirmKey: confirmCandidate(command); return;
    default: answerNothing(command, this); return;
    }
}
