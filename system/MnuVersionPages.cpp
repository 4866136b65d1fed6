#include "system/MnuVersionPages.h"

#include "instrument/ServiceCommands.h"
#include "services/SystemValueIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/resources/LanguageManagerC.h"
#include "system/MnuConfg1DlgC.h"
#include "system/MnuInfoDlgC.h"
#include "ui/widgets/DialogWdgC.h"

using namespace service_commands;

namespace {

constexpr std::int16_t kPageText = 1018;
constexpr std::int16_t kSharedLineText = 2520;
constexpr std::int16_t kProgramMarkText = 193;
constexpr std::uint32_t kPageKey = ui_keys::kPageDown;

bool isSharedLineProgram(std::int32_t program) { return program >= 15 && program <= 18; }

} // namespace

// ---- Version page ----

MnuQa2DlgC::MnuQa2DlgC() : UserDialogAdgC(kDialogId, 0)
{
    for (int i = 0; i < kProgramLines; ++i) {
        programTexts_[i] = UIStringC(" ");
        programFields_[i] = new StringAdgC(static_cast<std::int16_t>(kFirstProgramLineId + i), &programTexts_[i], nullptr);
        programFields_[i]->setAlignment(StringAdgC::kPadRight);
    }
    pageLineField_.setAlignment(StringAdgC::kPadRight);
    for (std::int16_t key : {kInfoKey, kQuitKey, kSoftwareKey}) {
        softkeys_.addKey(key, &prototype_);
    }
}

// The widgets go before the fields they are bound to.
MnuQa2DlgC::~MnuQa2DlgC()
{
    close();
    for (StringAdgC* field : programFields_) {
        delete field;
    }
}

bool MnuQa2DlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

const UIStringC& MnuQa2DlgC::lineText(std::int16_t id) const
{
    return *const_cast<MnuQa2DlgC*>(this)->textOf(id);
}

UIStringC* MnuQa2DlgC::textOf(std::int16_t id)
{
    switch (id) {
    case 1001: return &firmware_;
    case 1002: return &build_;
    case 1003: return &language_;
    case 1004: return &languageVersion_;
    case 1008: return &edmVersion_;
    case kPageLineId: return &pageLine_;
    default: break;
    }
    const int index = id - kFirstProgramLineId;
    return index >= 0 && index < kProgramLines ? &programTexts_[index] : &empty_;
}

void MnuQa2DlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    fillVersions();
    programs_.build();
    std::vector<std::int32_t> numbers;
    for (std::uint16_t position = 1; position <= programs_.getCount(); ++position) {
        numbers.push_back(programs_.getProgramAt(position));
    }
    fillProgramLines(numbers);
    pageLine_ = UIStringC(kPageText);
}

void MnuQa2DlgC::fillVersions()
{
    FwVersionT version{};
    teskGetFwVersion(version);
    firmware_.format("V %d.%02d", version.words[0], version.words[1]);
    build_.format("%4d", version.words[3]);
    language_ = UIStringC();
    languageVersion_ = UIStringC();
    LanguageDescC target;
    LanguageManagerC* languages = LanguageManagerC::getInstance();
    if (languages != nullptr && languages->getTargetLanguage(target)) {
        target.name[sizeof target.name - 1] = '\0';
        target.fileName[sizeof target.fileName - 1] = '\0';
        language_ = UIStringC(target.name);
        char name[LanguageDescC::kNameBytes] = {};
        unsigned short major = 0;
        unsigned short minor = 0;
        readLanguageFileInfo(target.fileName, name, nullptr, nullptr, nullptr, nullptr, &major, &minor);
        languageVersion_.format("V %d.%02d", major, minor);
    }
    double display = 0.0;
    double edm = 0.0;
    if (teskGetSysValue(systemValue::edmVersion, kRelationCurrent, display, edm) != 0) {
        edm = 0.0;
    }
    edmVersion_.format("V %.02f", edm);
}

void MnuQa2DlgC::fillProgramLines(const std::vector<std::int32_t>& programs)
{
    const std::size_t count = programs.size() < kProgramLines ? programs.size() : kProgramLines;
    int line = 0;
    bool sharedLineShown = false;
    for (std::size_t index = 0; index < count; ++index) {
        const std::int32_t program = programs[index];
        UIStringC name;
        if (isSharedLineProgram(program)) {
            if (sharedLineShown) {
                continue;
            }
            sharedLineShown = true;
            name = UIStringC(kSharedLineText);
        } else {
            ProgramListC::getProgramName(program, name);
        }
        UIStringC text(kProgramMarkText);
        text += UIStringC(" ");
        text += name;
        programTexts_[line++] = text;
    }
    lineCount_ = static_cast<std::int16_t>(line);
    for (int rest = line; rest < kProgramLines; ++rest) {
        programTexts_[rest] = UIStringC(" ");
    }
}

void MnuQa2DlgC::nextPage(CommandC** command)
{
    const int pages = pageCount(lineCount_);
    DialogWdgC* widget = getDialogWidget();
    int page = (widget != nullptr ? widget->getPageIndex() : getPageIndex()) + 1;
    if (page >= pages) {
        page = 0;
    }
    UIStringC line(kPageText);
    UIStringC mark;
    mark.format(" %d/%d", page + 1, pages);
    line += mark;
    pageLine_ = line;
    showPage(static_cast<std::int16_t>(page));
    answerNothing(command, this);
}

void MnuQa2DlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        switch (key.getKeyCode()) {
        case ui_keys::kEsc:
            if (*command == nullptr) {
                answerDialog(command, new MnuConfg1DlgC(), DlgCmdC::Replace, this);
            }
            break;
        // The fourth soft key only shows the page key: the bar answers it with nothing to do.
        case kPageKey:
        case ui_keys::kSoftKey4: nextPage(command); break;
        default: break;
        }
    });
}

void MnuQa2DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kInfoKey: answerDialog(command, new MnuInfoDlgC(), DlgCmdC::Replace, this); return;
    case kQuitKey: answerApplication(command, nullptr, ApplCmdC::ReturnToBottom); return;
    case kSoftwareKey: answerDialog(command, new MnuSWInfoDlgC(), DlgCmdC::Replace, this); return;
    default: answerNothing(command, this); return;
    }
}

// ---- Software information page ----

MnuSWInfoDlgC::MnuSWInfoDlgC() : UserDialogAdgC(kDialogId, 0) { softkeys_.addKey(kVersionKey, &prototype_); }

MnuSWInfoDlgC::~MnuSWInfoDlgC() { close(); }

bool MnuSWInfoDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void MnuSWInfoDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    FwVersionT boot{};
    teskGetFirstBootVersion(boot);
    texts_[0].format("V %d.%02d", boot.words[0], boot.words[1]);
    short major = 0;
    short minor = 0;
    short third = 0;
    teskGetAuxVersion1(major, minor, third);
    texts_[1].format("V %d.%02d", major, minor);
    major = 0;
    minor = 0;
    third = 0;
    teskGetAuxVersion2(major, minor, third);
    texts_[2].format("V %d.%02d", major, minor);
}

void MnuSWInfoDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [&](KeyEvtC& key) {
        if (*command == nullptr && key.getKeyCode() == ui_keys::kEsc) {
            answerDialog(command, new MnuConfg1DlgC(), DlgCmdC::Replace, this);
        }
    });
}

void MnuSWInfoDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || sourceId(*command) != kBarId) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if (softkeys_.getPressedKey() == kVersionKey) {
        answerDialog(command, new MnuQa2DlgC(), DlgCmdC::Replace, this);
        return;
    }
    answerNothing(command, this);
}
