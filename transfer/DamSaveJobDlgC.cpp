/*
 * Fills the last page before an export from the shared file location, the format table and two
 * statuses, and turns what the page shows into the next page when the go-on key is pressed.
 * Opening picks a layout by the mode, and run() branches on the same stored mode, so a new mode
 * needs a look at both switches. The formats are kept as a list with a position in it; the
 * extension and the visibility of the VSF options follow from that position. Format and options
 * are stored only in run(), so leaving by the folder key or Esc stores nothing.
 */
#include "transfer/DamSaveJobDlgC.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/FileLocationC.h"
#include "formats/frt/FormatTable.h"
#include "instrument/SystemMessageBoxes.h"
#include "serialio/CodeListTransferC.h"
#include "services/StatusIds.h"
#include "services/SystemTextIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMAsciExportDefDlgC.h"
#include "transfer/DAMExportDataDlgC.h"
#include "transfer/DamExpCfgStsDlgC.h"
#include "transfer/DamExpCodelStsDlgC.h"
#include "transfer/DamExpFrtStsDlgC.h"
#include "transfer/DamExpRdStatusDlgC.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/FileManagerApplC.h"

namespace {
constexpr int kExportFunctionId = 202;
constexpr int kFormatCaptionText = 7862;
constexpr int kNameCaptionText = 7874;
constexpr int kOption1CaptionText = 7898;
constexpr int kOption2CaptionText = 14589;
// The items of the two VSF options: statuses 135 and 137 take 0 for the first item, 1 for the second.
constexpr std::int16_t kOption1Items[] = {1416, 1417};
constexpr std::int16_t kOption2Items[] = {1414, 1415};
constexpr int kOneJobTitle = 7875;
constexpr int kEveryJobTitle = 7876;
constexpr int kRoadTitle = 7877;
constexpr int kFormatTitle = 7878;
constexpr int kCodeListTitle = 7879;
constexpr int kConfigurationTitle = 14546;
// The configuration's file name when the instrument has none; the instrument's
// type names with "-" between them, as a file name takes no "/".
constexpr char kDefaultConfigurationName[] = "QM21-43-65";
// Counts the terminator, so an instrument name is cut to 17 characters before it is used as a file
// name.
constexpr std::size_t kInstrumentNameSize = 18;
// The system text that keeps the name of the format used last.
constexpr unsigned short kLastFormatOffset = 1;
// Counts the characters without the terminator, unlike the size above; the buffer is declared one
// longer.
constexpr std::size_t kLastFormatSize = 19;
// The file name and the extension take any character of a file name.
constexpr std::uint32_t kFileNameOptions = 0x01 | 0x02 | 0x04 | 0x20;
constexpr std::uint8_t kDataManagerTag = 0;
// The kind of a format-table entry read from a user's format file.
constexpr int kUserFileKind = 2;

FileLocationC* location() { return FileLocationC::getInstance(kDataManagerTag); }

// Up to the ASCII index only the listed formats pass; above it the kind decides, so another
// built-in format stays off the list even if the table calls it available.
bool isOffered(int formatIndex)
{
    switch (formatIndex) {
    case kVsfFormatIndex:
    case kUlmaFormatIndex:
    case kXmlFormatIndex:
    case kAsciiFormatIndex: return true;
    default: return formatIndex > kAsciiFormatIndex && getFormatKind(formatIndex) == kUserFileKind;
    }
}

// Takes the index of the format table, not the position in the page's list. An index without a
// case gets TXT: 7, for example.
const char* extensionOf(int formatIndex)
{
    switch (formatIndex) {
    case 0: return "VSF";
    case 1: return "UMX";
    case 2: return "XML";
    case 4: return "DXF";
    default: return "TXT";
    }
}
} // namespace

DamSaveJobDlgC::DamSaveJobDlgC()
    : UserDialogAdgC(kDialogId, 0), formatCaption_(kFormatCaptionText), nameCaption_(kNameCaptionText),
      option1Caption_(kOption1CaptionText), option2Caption_(kOption2CaptionText)
{
    // The order of adding fixes the indexes that onOpened selects by: 1416 becomes index 0 and
    // 1417 index 1.
    for (std::int16_t item : kOption1Items) {
        option1List_.addItemById(item, &prototype_);
    }
    option1List_.selectInitial(0);
    for (std::int16_t item : kOption2Items) {
        option2List_.addItemById(item, &prototype_);
    }
    option2List_.selectInitial(0);
    softkeys_.addKey(kFolderKey, &prototype_);
    softkeys_.addKey(kGoOnKey, &prototype_);
    // The list holds a single item tied to formatText_. Stepping through the formats changes that
    // text and formatPosition_, never the list's selection.
    formatList_.addItem(&formatText_, nullptr);
    formatList_.selectInitial(0);
    fileNameField_.addOptions(kFileNameOptions);
    extensionField_.addOptions(kFileNameOptions);
}

bool DamSaveJobDlgC::isValid()
{
    return UserDialogAdgC::isValid() && titleField_.isValid() && formatCaptionField_.isValid() &&
           nameCaptionField_.isValid() && fileNameField_.isValid() && extensionField_.isValid() &&
           formatList_.isValid() && option1CaptionField_.isValid() && option1List_.isValid() &&
           option2CaptionField_.isValid() && option2List_.isValid() && softkeys_.isValid();
}

// Rebuilds the list and moves the position to the format used last. Without a match
// formatPosition_ keeps its value, which is 0 on a fresh page.
void DamSaveJobDlgC::loadExportFormats()
{
    // The built-in formats with a file writer (VSF, Ulma, LandXML, ASCII) in the table's order, then the user
    // format files, each written by the VSF job writers through its entries.
    exportFormats_.clear();
    FormatStateC state;
    initFormatState(state, false);
    for (int index = 0; index <= getNumOfFormats(); ++index) {
        ExportFormatT entry;
        entry.index = static_cast<std::int16_t>(index);
        // getFormatName stands last because it writes into the entry; an entry whose name cannot
        // be read is not listed.
        if (isOffered(index) && isFormatAvailable(index) && !isFormatIndexPastEnd(index) &&
            getFormatName(index, entry.name, sizeof entry.name)) {
            exportFormats_.push_back(entry);
        }
    }
    char last[kLastFormatSize + 1] = {};
    char text[64] = {};
    if (teskGetSysAscii(systemText::textTable + kLastFormatOffset, text) == 0) {
        std::snprintf(last, sizeof last, "%s", text);
    }
    // An empty name, as after a failed read, ends the loop at once. Matching goes by name, so a
    // format that has moved to another place in the list is still found.
    for (std::size_t i = 0; last[0] != '\0' && i < exportFormats_.size(); ++i) {
        if (std::strcmp(exportFormats_[i].name, last) == 0) {
            formatPosition_ = static_cast<std::uint16_t>(i);
            break;
        }
    }
}

// Moves the position for the left and right keys, then shows the format there; any other value,
// such as the 0 passed on opening, shows the current one without moving.
void DamSaveJobDlgC::showFormat(std::uint32_t key)
{
    const std::size_t count = exportFormats_.size();
    if (count == 0) {
        return;
    }
    // Both ends wrap: with four formats, left from position 0 gives 3 and right from 3 gives 0.
    if (key == ui_keys::kLeft) {
        formatPosition_ = static_cast<std::uint16_t>(formatPosition_ == 0 ? count - 1 : formatPosition_ - 1);
    } else if (key == ui_keys::kRight) {
        formatPosition_ = static_cast<std::uint16_t>(std::size_t{formatPosition_} + 1 >= count ? 0 : formatPosition_ + 1);
    }
    formatText_ = UIStringC();
    formatText_.format("%s", exportFormats_[formatPosition_].name);
    // A change of format overwrites whatever the extension field held, a typed extension included.
    extension_ = UIStringC(extensionOf(exportFormats_[formatPosition_].index));
    showVsfOptions(exportFormats_[formatPosition_].index == kVsfFormatIndex);
}

void DamSaveJobDlgC::showVsfOptions(bool shown)
{
    const std::uint32_t state = shown ? LeafAdgC::kNormal : LeafAdgC::kHidden;
    option1CaptionField_.setDisplayState(this, state);
    option1List_.setDisplayState(this, state);
    option2CaptionField_.setDisplayState(this, state);
    option2List_.setDisplayState(this, state);
}

// Leaves a status alone unless the list shows another item than on opening. With a status of 2 the
// second item is shown, index 1: untouched, the 2 stays; when the first item is chosen, 0 is
// written.
void DamSaveJobDlgC::storeVsfOptions()
{
    const struct {
        const SelectionListAdgC& list;
        const std::int16_t* items;
        std::int16_t read;
        std::uint16_t shown;
        unsigned short status;
    } options[] = {{option1List_, kOption1Items, option1_, option1Shown_, status::outputContent},
                   {option2List_, kOption2Items, option2_, option2Shown_, status::settingChoice137}};
    for (const auto& option : options) {
        if (option.list.getSelectedIndex() == option.shown) {
            continue;
        }
        // The value is the place of the selected text id in the item table, so for the first
        // option 1416 gives 0 and 1417 gives 1.
        const std::int16_t selected = option.list.getSelectedTextId();
        for (std::int16_t value = 0; value < 2; ++value) {
            if (selected == option.items[value] && value != option.read) {
                teskSetStatus(option.status, value);
            }
        }
    }
}

void DamSaveJobDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    // The page is filled once only. A later call ends here, so a typed name and a chosen format
    // are not overwritten.
    if (freshPage_ == 0) {
        return;
    }
    freshPage_ = 0;
    FileLocationC* shared = location();
    // Mode and folder are copied, so run() works with what was set at the opening even if the
    // shared location changes afterwards.
    mode_ = shared->getMode();
    std::swprintf(folder_, sizeof folder_ / sizeof folder_[0], L"%ls", shared->getPath());
    char name[FileLocationC::kNameSize] = {};
    teskWCharToAscii(shared->getDataName(nullptr), name, sizeof name);
    // The list has to be filled before the switch below, where showFormat reads it.
    loadExportFormats();
    short value = 0;
    // A status that cannot be read counts as 0 and shows the first item.
    option1_ = teskGetStatus(status::outputContent, value) == 0 ? value : 0;
    // A value the list has no item for (the output with coordinates, 2) shows the second item and is
    // kept unless the surveyor chooses an item.
    option1Shown_ = option1_ >= 1 ? 1 : 0;
    option1List_.select(option1Shown_);
    value = 0;
    option2_ = teskGetStatus(status::settingChoice137, value) == 0 ? value : 0;
    // Any value but 0 shows the second item. The value read and the index shown are kept apart
    // because storeVsfOptions compares with both.
    option2Shown_ = option2_ != 0 ? 1 : 0;
    option2List_.select(option2Shown_);
    option1CaptionField_.setAlignment(StringAdgC::kPadRight);
    option2CaptionField_.setAlignment(StringAdgC::kPadRight);
    // Hidden for every layout first; showFormat brings the options back where VSF is the current
    // format.
    showVsfOptions(false);
    titleField_.setAlignment(StringAdgC::kPadRight);
    formatCaptionField_.setAlignment(StringAdgC::kPadRight);
    nameCaptionField_.setAlignment(StringAdgC::kPadRight);
    switch (mode_) {
    // No single file name applies here: fileName_ stays empty, which run() accepts in this mode
    // alone.
    case FileManagerApplC::kExportAllJobsMode:
        titleText_ = UIStringC(kEveryJobTitle);
        fileNameField_.setDisplayState(this, LeafAdgC::kHidden);
        nameCaptionField_.setDisplayState(this, LeafAdgC::kHidden);
        showFormat(0);
        return;
    case DAMExportDataDlgC::kRoadMode:
        // An alignment goes out in VSF lines only: the list shows that format and cannot be changed.
        titleText_ = UIStringC(kRoadTitle);
        fileName_ = UIStringC(name);
        // The position that loadExportFormats found for the format used last is dropped for the
        // first entry.
        formatPosition_ = 0;
        showFormat(0);
        extension_ = UIStringC("VSF");
        formatList_.setDisplayState(this, LeafAdgC::kInactive);
        formatCaptionField_.setDisplayState(this, LeafAdgC::kInactive);
        excludeFromFocus(&extensionField_);
        return;
    case DAMExportDataDlgC::kFormatMode: showOwnFile(kFormatTitle, name, "FRT"); return;
    // The name comes from the code list transfer, not from the shared location. If the buffer
    // stays empty, the field is blank and run() refuses to go on until a name is entered.
    case DAMExportDataDlgC::kCodeListMode: {
        char listName[FileLocationC::kNameSize] = {};
        CodeListTransferC().getCodeListName(listName, sizeof listName);
        showOwnFile(kCodeListTitle, listName, "CLS");
        return;
    }
    case DAMExportDataDlgC::kConfigurationMode: {
        char instrument[64] = {};
        if (teskGetSysAscii(systemText::instrumentName, instrument) != 0) {
            instrument[0] = '\0';
        }
        // The cut falls on the raw text, before withoutQuotes sees it, so quotation marks count
        // towards the 17 characters.
        instrument[kInstrumentNameSize - 1] = '\0';
        // A temporary returned by withoutQuotes lives until this call ends, so the pointer must
        // not be kept beyond showOwnFile.
        showOwnFile(kConfigurationTitle,
                    instrument[0] != '\0' ? withoutQuotes(instrument).c_str() : kDefaultConfigurationName, "CFG");
        return;
    }
    // The export of one job has no case of its own and lands here, as does any unknown mode; run()
    // treats them in its default case too.
    default:
        titleText_ = UIStringC(kOneJobTitle);
        fileName_ = UIStringC(name);
        showFormat(0);
        return;
    }
}

void DamSaveJobDlgC::showOwnFile(int titleTextId, const char* name, const char* extension)
{
    titleText_ = UIStringC(titleTextId);
    fileName_ = UIStringC(name);
    extension_ = UIStringC(extension);
    formatList_.setDisplayState(this, LeafAdgC::kHidden);
    formatCaptionField_.setDisplayState(this, LeafAdgC::kHidden);
    // run() reads the extension back from the field's text, so keeping the field out of focus is
    // what holds the extension fixed.
    excludeFromFocus(&extensionField_);
}

void DamSaveJobDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        // Esc does the same as the folder key.
        if (code == ui_keys::kEsc) {
            // The arrow keys change the format only when the command at hand comes from the format
            // list; in the other fields they leave it alone.
            chooseFolderAgain(command);
        } else if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
                   (*command)->getTarget() == &formatList_) {
            showFormat(code);
        }
    });
}

void DamSaveJobDlgC::handleCommand(CommandC** command)
{
    // A missing command goes to the base class as well; the null test has to stand first because
    // the other two read through the pointer.
    if (*command == nullptr || (*command)->getType() != CommandC::User || (*command)->getTarget() != &softkeys_) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    switch (softkeys_.getPressedKey()) {
    case kFolderKey: chooseFolderAgain(command); break;
    case kGoOnKey: run(command); break;
    default: break;
    }
}

void DamSaveJobDlgC::chooseFolderAgain(CommandC** command)
{
    // The incoming command is used up here: it is deleted and cleared before another one takes its
    // place, otherwise it would leak.
    delete *command;
    *command = nullptr;
    // A result other than 0 means that the stick is not there. Answer 1 checks again, 0 gives up
    // and opens a new export page, and any other answer calls the file manager without the stick.
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        const std::int32_t answer = box.doModal();
        if (answer == 0) {
            dam::replaceTopDialog(command, new DAMExportDataDlgC(0));
            return;
        }
        if (answer != 1) {
            break;
        }
    }
    auto* call = new ApplCmdC(0);
    call->setRequest(new FileManagerApplC(), ApplCmdC::Call);
    *command = call;
}

// Sets the format for the export and keeps its name for loadExportFormats at the next opening.
// formatPosition_ must point into a filled list.
void DamSaveJobDlgC::storeFormatChoice()
{
    const ExportFormatT& chosen = exportFormats_[formatPosition_];
    setCurrentFormatIndex(chosen.index);
    teskSetSysAscii(systemText::textTable + kLastFormatOffset, chosen.name);
}

// Checks the name, asks about an older file, stores the choices and replaces this page. Where the
// page stays open, a command that does nothing is left instead.
void DamSaveJobDlgC::run(CommandC** command)
{
    delete *command;
    *command = nullptr;
    char name[FileLocationC::kNameSize] = {};
    fileName_.toAscii(name, sizeof name);
    char extension[16] = {};
    extension_.toAscii(extension, sizeof extension);
    const bool allJobs = mode_ == FileManagerApplC::kExportAllJobsMode;
    const bool jobData = mode_ == FileManagerApplC::kExportJobMode || allJobs;
    bool replaceAgreed = false;
    if (!allJobs) {
        // Nothing has been stored at this point, so the surveyor can simply enter a name and go on
        // again.
        if (name[0] == '\0') {
            teskBeepAlarm();
            dam::replaceByNop(command);
            return;
        }
        // If the status cannot be read, kind stays 0 and the check for an older file is made
        // rather than skipped.
        short kind = 0;
        teskGetStatus(status::exportKind, kind);
        // Both kinds go into two files of their own names; the export page asks for those.
        if (kind != 2 || !jobData) {
            char file[FileLocationC::kNameSize + 16] = {};
            std::snprintf(file, sizeof file, "%s.%s", name, extension);
            wchar_t wideFile[FileLocationC::kNameSize + 16] = {};
            teskAsciiToWChar(wideFile, file, sizeof wideFile / sizeof wideFile[0]);
            // Here 0 means that the file exists: name A12 with extension VSF looks for A12.VSF in
            // the chosen folder. Any answer but 1 returns to the name field.
            if (teskFileExist(folder_, wideFile) == 0) {
                DamFileExistDlgC question;
                if (question.doModal() != 1) {
                    focusField(&fileNameField_);
                    dam::replaceByNop(command);
                    return;
                }
                // The older file stays: every status page puts the new one over it only once it is whole,
                // so an export cut off on the way leaves it as it was. The job export is told that the
                // surveyor has agreed, so that it does not ask about the same file again.
                replaceAgreed = true;
            }
        }
    }
    switch (mode_) {
    case DAMExportDataDlgC::kRoadMode:
        storeFormatChoice();
        if (exportFormats_[formatPosition_].index == kVsfFormatIndex) {
            storeVsfOptions();
        }
        dam::replaceTopDialog(command, new DamExpRdStatusDlgC(false, extension, name));
        break;
    case DAMExportDataDlgC::kFormatMode:
        dam::replaceTopDialog(command, new DamExpFrtStsDlgC(false, extension, name));
        break;
    case DAMExportDataDlgC::kCodeListMode:
        dam::replaceTopDialog(command, new DamExpCodelStsDlgC(extension, name));
        break;
    case DAMExportDataDlgC::kConfigurationMode:
        // This second question comes after the one about an older file; any answer but 1 keeps the
        // page open.
        if (DTXDiscDlgC().doModal() != 1) {
            dam::replaceByNop(command);
            return;
        }
        dam::replaceTopDialog(command, new DamExpCfgStsDlgC(name));
        break;
    default:
        storeFormatChoice();
        if (exportFormats_[formatPosition_].index == kVsfFormatIndex) {
            storeVsfOptions();
        }
        // ASCII goes through its definition page first, which gets the same four values as the
        // status page, the agreement to replace included.
        if (exportFormats_[formatPosition_].index == kAsciiFormatIndex) {
            dam::replaceTopDialog(command, new DAMAsciExportDefDlgC(allJobs, extension, name, replaceAgreed));
        } else {
            dam::replaceTopDialog(command, new DamExpStatusDlgC(allJobs, extension, name, replaceAgreed));
        }
        break;
    }
    // Reached only when another page takes over; the early returns above are not counted.
    countApplicationUse(kExportFunctionId);
}
