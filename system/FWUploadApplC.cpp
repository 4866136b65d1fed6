/*
 * Carries the upload from the menu to the file manager, the language list or the writing dialog,
 * steered by the file kind in the shared location. The menu dialog sets the kind before it leaves
 * for the file manager, and start() reads it to pick the first dialog. Language files are checked
 * against the installed firmware for a language upload and against the chosen file for a firmware
 * upload. A removed stick drops all dialogs and puts the menu back.
 */
#include "system/FWUploadApplC.h"

#include "appsvc/InstrumentSettings.h"
#include "datamgr/FileLocationC.h"
#include "instrument/ServiceCommands.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "system/FWULangDlgC.h"
#include "system/FWUUploadDlgC.h"
#include "system/FWUploadFiles.h"
#include "transfer/FileManagerApplC.h"
#include "transfer/FirmwareChoiceCheck.h"

using namespace service_commands;

namespace {
constexpr std::uint32_t kFirmwareFileMode = 15;

// Whether a language file of the firmware's version is on the stick; when none is, the box that tells what is
// missing.
bool languageFilesFound(bool useInstalledFirmware)
{
    // Shows at most one box. With 1 nothing is shown; the default branch takes 0, language files
    // without one of the reference version.
    switch (findLanguageFiles(useInstalledFirmware)) {
    case 1: return true;
    case -1: {
        FWUXLanguageMbxC box;
        box.doModal();
        return false;
    }
    default: {
        FWUVersionXMbxC box;
        box.doModal();
        return false;
    }
    }
}
} // namespace

int findLanguageFiles(bool useInstalledFirmware)
{
    if (useInstalledFirmware) {
        return upload_files::findLanguageFiles(upload_files::installedVersion());
    }
    std::wstring chosen;
    upload_files::HeaderT firmware;
    // Without a chosen path or a readable header there is no version to compare, so the answer is
    // the same -1 as for a stick without language files.
    if (!upload_files::chosenFirmwarePath(chosen) || !upload_files::readHeader(chosen, firmware)) {
        return -1;
    }
    return upload_files::findLanguageFiles(upload_files::versionOf(firmware.logical));
}

void installFirmwareChoiceCheck()
{
    // The check passes false, so the version comes from the file just chosen and not from the
    // installed firmware.
    setFirmwareChoiceCheck([] { return languageFilesFound(false); });
}

// ---- Program ----

FWUploadApplC::~FWUploadApplC()
{
    FileLocationC::destroyInstance(kOwner);
    deleteAllDialogs();
}

FileLocationC& FWUploadApplC::location() { return *FileLocationC::getInstance(kOwner); }

void FWUploadApplC::setKind(std::uint32_t kind) { location().setFileKind(kind); }

void FWUploadApplC::answerRestartAtMenu(CommandC** command)
{
    // The kind is set before the new program exists, because its start() reads it; kMenu has no
    // case of its own there and ends at the menu dialog.
    setKind(upload_kind::kMenu);
    answerApplication(command, new FWUploadApplC(), ApplCmdC::Replace);
}

bool FWUploadApplC::start()
{
    // A null pointer after the switch means the menu. Both an unlisted kind and a firmware kind
    // without a chosen file rely on this.
    DialogAdgC* first = nullptr;
    std::wstring chosen;
    switch (location().getFileKind()) {
    case upload_kind::kFirmwareWithLanguages:
        // Without a chosen firmware there is no version to list languages of.
        if (upload_files::chosenFirmwarePath(chosen)) {
            first = new FWULangDlgC(FWULangDlgC::kFirmwareMode);
        } else {
            setKind(upload_kind::kMenu);
        }
        break;
    case upload_kind::kLanguages: first = new FWULangDlgC(FWULangDlgC::kLanguageMode); break;
    case upload_kind::kFirmwareAlone: first = new FWUUploadDlgC(FWUFileListT(), FWUUploadDlgC::kFirmwareAlone); break;
    default: break;
    }
    if (first == nullptr) {
        first = new FWUploadMainDlgC();
    }
    // A dialog that was not pushed still belongs to this method and is deleted here; the test of
    // topDialog() below then makes the start fail.
    if (!pushDialog(first)) {
        delete first;
    }
    if (topDialog() != nullptr && UserApplicationC::start()) {
        return hasDialog();
    }
    delete popDialog();
    return false;
}

bool FWUploadApplC::stop()
{
    // The base is stopped while the dialog still exists; its answer is kept and returned after the
    // dialog is deleted.
    const bool stopped = UserApplicationC::stop();
    delete popDialog();
    return stopped;
}

void FWUploadApplC::handleEvent(EventC* event, CommandC** command)
{
    *command = nullptr;
    // The handlers further down see a system message first. The program acts on it only when they
    // leave no command, so a dialog can answer the message itself.
    if (event->getType() == EventC::Harl) {
        if (EventHandlerC* next = getNextHandler()) {
            next->handleEvent(event, command);
        }
        if (*command == nullptr) {
            handleSystemMessage(static_cast<HarlEvtC*>(event)->getCode(), command);
        }
    } else if (EventHandlerC* next = getNextHandler()) {
        next->handleEvent(event, command);
    }
    if (*command != nullptr) {
        // A command without a target gets this program as its target before it is handled.
        if ((*command)->getTarget() == nullptr) {
            (*command)->setTarget(this);
        }
        handleCommand(command);
    }
}

void FWUploadApplC::handleSystemMessage(std::uint32_t code, CommandC** command)
{
    if (code != kStickRemoved) {
        return;
    }
    USBRemovedDlgC box;
    box.doModal();
    // The order matters: the old dialogs go first, then the kind returns to kMenu so that a later
    // start() does not resume the interrupted upload, and the new menu becomes the only dialog.
    deleteAllDialogs();
    setKind(upload_kind::kMenu);
    pushDialog(new FWUploadMainDlgC());
    answerNothing(command, this);
}

// ---- Upload menu ----

FWUploadMainDlgC::FWUploadMainDlgC() : UserDialogAdgC(kDialogId, 0)
{
    softkeys_.addKey(kFirmwareKey, &prototype_);
    softkeys_.addKey(kLanguageKey, &prototype_);
}

FWUploadMainDlgC::~FWUploadMainDlgC() { close(); }

bool FWUploadMainDlgC::isValid() { return UserDialogAdgC::isValid() && softkeys_.isValid(); }

void FWUploadMainDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const std::int16_t source = sourceId(*command);
    // The pressed key is asked for only when the command comes from the bar. For a text line it
    // stays 0, which matches neither key id, so the line id alone decides.
    const std::int16_t key = source == kBarId ? softkeys_.getPressedKey() : 0;
    if (source == kFirmwareLine || key == kFirmwareKey) {
        chooseFirmwareUpload(command);
    } else if (source == kLanguageLine || key == kLanguageKey) {
        chooseLanguageUpload(command);
    } else {
        UserDialogAdgC::handleCommand(command);
    }
}

bool FWUploadMainDlgC::waitForStick()
{
    // An answer of 0 ends the wait. Result 1 of the box asks again, as often as needed; another
    // result gives up.
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        if (box.doModal() != 1) {
            return false;
        }
    }
    return true;
}

void FWUploadMainDlgC::chooseFirmwareUpload(CommandC** command)
{
    replaceCommand(command, nullptr);
    if (!waitForStick()) {
        countApplicationUse(FWUploadApplC::kUseCountId);
        answerNothing(command, this);
        return;
    }
    // Both 0 (upload files, but no firmware) and -1 (no upload file) lead to the same box below.
    if (upload_files::hasFirmwareFile() == 1) {
        // The kind must be set before the file manager is called, since this program is stopped
        // meanwhile and finds its way on from the kind alone.
        FWUploadApplC::setKind(upload_kind::kFirmwareWithLanguages);
        setFileLocationMode(kFirmwareFileMode);
        answerApplication(command, new FileManagerApplC(), ApplCmdC::Call);
        countApplicationUse(FWUploadApplC::kUseCountId);
        return;
    }
    FWUXFirmwareMbxC box;
    box.doModal();
    answerNothing(command, this);
}

void FWUploadMainDlgC::chooseLanguageUpload(CommandC** command)
{
    replaceCommand(command, nullptr);
    if (!waitForStick()) {
        countApplicationUse(FWUploadApplC::kUseCountId);
        answerNothing(command, this);
        return;
    }
    // When this fails it has already shown its box, so the other branch only has to answer the
    // command.
    if (languageFilesFound(true)) {
        FWUploadApplC::setKind(upload_kind::kLanguages);
        answerDialog(command, new FWULangDlgC(FWULangDlgC::kLanguageMode), DlgCmdC::Push, this);
    } else {
        answerNothing(command, this);
    }
    countApplicationUse(FWUploadApplC::kUseCountId);
}
