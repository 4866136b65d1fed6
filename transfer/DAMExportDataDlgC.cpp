/*
 * Lets the user choose what to export, where to and how much of it, then starts the file manager
 * or, for a backup, a status dialog. The choice lives in target_, kind_ and scope_: onOpened reads
 * them from stored status values, handleCommand changes them from the lists, and onClosing stores
 * what changed. After a change updateFields brings lists, captions, name and keys in line with
 * them. The name shown comes from a job cursor, a road cursor or a position in the format names,
 * which stepName moves. run hands that name over through the shared FileLocationC, which must be
 * set before the file manager is called.
 */
#include "transfer/DAMExportDataDlgC.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamJobSelDlgC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamNameSeDlgC.h"
#include "datamgr/FileLocationC.h"
#include "formats/frt/FormatTable.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSJobC.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "serialio/CodeListTransferC.h"
#include "services/StatusIds.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"
#include "transfer/DamExpBkupStsDlgC.h"
#include "transfer/FileManagerApplC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr int kUsbPortProperty = 5;
constexpr int kExportFunctionId = 202;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kJobCaption1 = 7868;
constexpr int kJobCaption2 = 14544;
constexpr int kFormatCaption1 = 7862;
constexpr int kFormatCaption2 = 7870;
constexpr int kNoJobText = 15051;
constexpr int kNoRoadText = 15052;
constexpr int kRoadCaption2 = 14548;
constexpr int kNoCodeListText = 7861;
constexpr int kNoFormatText = 7862;
// Kinds 0 to 2 are the job kinds. Range tests such as kind_ <= kLastJobKind and kind_ <= kRoadKind
// rely on this numbering.
constexpr std::int16_t kLastJobKind = 2;
constexpr std::int16_t kRoadKind = 3;
constexpr std::int16_t kCodeListKind = 4;
constexpr std::int16_t kFormatKind = 5;
constexpr std::int16_t kConfigurationKind = 6;
constexpr std::int16_t kBackupKind = 7;
constexpr std::uint8_t kDataManagerTag = 0;
// The first format-table index of a user format; the ones below are built in.
constexpr int kFirstUserFormat = 4;
// Kept free on the stick beyond what an export needs.
constexpr std::uint64_t kSpareBytes = 102400;

// The kinds of the kind list, by their texts; road alignments come last, so that the places of the others
// stay as they were.
struct KindItemT {
    std::int16_t kind;
    std::int16_t textId;
};
// The place in this table is also the place in the kind list: the constructor adds the items in
// this order and updateFields selects by the index found here. The road kind, for example, has the
// value 3 but stands at place 7.
constexpr KindItemT kKindItems[] = {
    {0, DAMExportDataDlgC::kMeasurementsItem}, {1, DAMExportDataDlgC::kFixedPointsItem},
    {2, DAMExportDataDlgC::kBothItem},         {kCodeListKind, 7861},
    {kFormatKind, 7862},                       {kConfigurationKind, 7863},
    {kBackupKind, 7851},                       {kRoadKind, DAMExportDataDlgC::kRoadsItem},
};

FileLocationC* location() { return FileLocationC::getInstance(kDataManagerTag); }

// A status that cannot be read counts as 0, which for the kind means the measurements.
std::int16_t readStatus(unsigned short id)
{
    short value = 0;
    return teskGetStatus(id, value) == 0 ? value : 0;
}
} // namespace

DAMExportDataDlgC::DAMExportDataDlgC(int useCurrentJob)
    : UserDialogAdgC(kDialogId, 0), hasUsbPort_(teskHasProperty(kUsbPortProperty) ? 1 : 0),
      useCurrentJob_(useCurrentJob != 0 ? 1 : 0)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kJobSelectionKey, &prototype_);
    softkeys_.addKey(kGoOnKey, &prototype_);
    softkeys_.addKey(kNameSelectionKey, &prototype_);
    targetList_.addItemById(kUsbStickItem, &prototype_);
    targetList_.addItemById(kInternalMemoryItem, &prototype_);
    targetList_.selectInitial(0);
    for (const KindItemT& item : kKindItems) {
        kindList_.addItemById(item.textId, &prototype_);
    }
    kindList_.selectInitial(0);
    scopeList_.addItemById(kOneItem, &prototype_);
    scopeList_.selectInitial(0);
    // The field has one item bound to nameText_; left and right change that text through stepName.
    nameField_.addItem(&nameText_, nullptr);
    nameField_.selectInitial(0);
    // The location object is shared with other pages, so what they left in it is reset here.
    FileLocationC* shared = location();
    shared->setPath(L"");
    // A new export: no page of an earlier file task is pending.
    shared->setFileKind(0);
}

bool DAMExportDataDlgC::isValid()
{
    return UserDialogAdgC::isValid() && caption1Field_.isValid() && caption2Field_.isValid() &&
           targetList_.isValid() && kindList_.isValid() && scopeList_.isValid() && nameField_.isValid() &&
           softkeys_.isValid();
}

void DAMExportDataDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    char job[FSItemC::kTextSize];
    dam::readCurrentJobName(job);
    // The first opening takes the current job if the constructor was told to. Otherwise the name
    // comes from the shared location, with the current job as the fallback when that name is
    // empty.
    if (useCurrentJob_ != 0) {
        useCurrentJob_ = 0;
        std::snprintf(currentName_, sizeof currentName_, "%s", job);
    } else {
        const wchar_t* dataName = location()->getDataName(nullptr);
        teskWCharToAscii(dataName, currentName_, sizeof currentName_);
        if (currentName_[0] == '\0') {
            std::snprintf(currentName_, sizeof currentName_, "%s", job);
        }
    }
    savedTarget_ = readStatus(status::exportTarget);
    // updateFields treats kFixedTarget as final even on an instrument with a port, so a stored one
    // is turned into the stick here. Without a port updateFields sets it back to the fixed target.
    if (savedTarget_ == kFixedTarget) {
        savedTarget_ = kUsbStick;
    }
    target_ = savedTarget_;
    savedKind_ = readStatus(status::exportKind);
    kind_ = savedKind_;
    savedScope_ = readStatus(status::exportScope);
    scope_ = savedScope_;
    // The three lookups compare with currentName_, so they follow its setting, and updateFields
    // comes last because it shows what they found.
    locateCurrentJob();
    loadFormatNames();
    locateCurrentRoad();
    caption1Field_.setAlignment(StringAdgC::kPadRight);
    caption2Field_.setAlignment(StringAdgC::kPadRight);
    updateFields();
}

void DAMExportDataDlgC::onClosing()
{
    // Leaving by the back key or Esc discards the choices. Otherwise only values that differ from
    // those read in onOpened are written.
    if (leftBackwards_ == 0) {
        if (target_ != savedTarget_) {
            teskSetStatus(status::exportTarget, target_);
        }
        if (kind_ != savedKind_) {
            teskSetStatus(status::exportKind, kind_);
        }
        if (scope_ != savedScope_) {
            teskSetStatus(status::exportScope, scope_);
        }
    }
    UserDialogAdgC::onClosing();
}

// Puts the job cursor on the current job if its record loads, else on the first job that does
// load. With no jobs at all the cursor is left without an entry, which stepName and run test for.
void DAMExportDataDlgC::locateCurrentJob()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.start();
    if (!jobIterator_.first(false)) {
        return;
    }
    FSJobC job;
    if (dam::loadJob(currentName_, job) && dam::stepCursorToJob(jobIterator_, currentName_)) {
        return;
    }
    // The first job whose record loads.
    const std::int32_t count = jobIterator_.getCount();
    // The count bounds the search, so a list in which no record loads ends it after one try for
    // each job.
    for (std::int32_t tried = 0; tried < count; ++tried) {
        if (dam::loadJob(jobIterator_.getJobName(), job)) {
            return;
        }
        jobIterator_.next();
    }
}

void DAMExportDataDlgC::locateCurrentRoad()
{
    if (!roadIterator_.first(false)) {
        return;
    }
    // The alignment of the current name, else the first one.
    const std::int32_t count = roadIterator_.getCount();
    for (std::int32_t tried = 0; tried < count; ++tried) {
        if (std::strcmp(roadIterator_.getJobName(), currentName_) == 0) {
            return;
        }
        roadIterator_.next();
    }
    // A full pass found no match, so the cursor goes back to the first alignment wherever the
    // steps left it.
    roadIterator_.first(false);
}

void DAMExportDataDlgC::showRoadAtCursor()
{
    nameText_ = UIStringC();
    if (roadIterator_.getJobName() != nullptr) {
        nameText_.format("%s", roadIterator_.getJobName());
    } else {
        nameText_ = UIStringC(static_cast<int>(kNoDataText));
    }
}

void DAMExportDataDlgC::showJobAtCursor()
{
    FSJobC job;
    nameText_ = UIStringC();
    // A job is shown by name only if its record loads. The no-data text does not move the cursor,
    // so stepping goes on from the same place.
    if (dam::loadJob(jobIterator_.getJobName(), job)) {
        nameText_.format("%s", jobIterator_.getJobName());
    } else {
        nameText_ = UIStringC(static_cast<int>(kNoDataText));
    }
}

void DAMExportDataDlgC::setFieldsShown(bool shown)
{
    const std::uint32_t state = shown ? LeafAdgC::kNormal : LeafAdgC::kHidden;
    caption2Field_.setDisplayState(this, state);
    nameField_.setDisplayState(this, state);
    softkeys_.setKeyState(kJobSelectionKey, state);
    softkeys_.setKeyState(kNameSelectionKey, state);
}

// Collects the available user formats together with their table index, because positions in
// formatNames_ and indexes in the table differ. If only 4 and 6 are available, position 1 stands
// for index 6.
void DAMExportDataDlgC::loadFormatNames()
{
    FormatStateC state;
    initFormatState(state, false);
    formatNames_.clear();
    for (int index = kFirstUserFormat; index <= getNumOfFormats(); ++index) {
        if (!isFormatAvailable(index) || isFormatIndexPastEnd(index)) {
            continue;
        }
        FormatNameT entry;
        entry.index = static_cast<std::int16_t>(index);
        getFormatName(index, entry.name, sizeof entry.name);
        formatNames_.push_back(entry);
    }
    // Without a match the first format is shown; if several formats bear the current name, the
    // last one is taken.
    formatPosition_ = 0;
    for (std::size_t i = 0; i < formatNames_.size(); ++i) {
        if (std::strcmp(formatNames_[i].name, currentName_) == 0) {
            formatPosition_ = static_cast<std::uint16_t>(i);
        }
    }
}

// Also keeps formatNumber_ in step with the name, since run passes that table index on. Index 0
// stands for no format. formatPosition_ must be below the number of names unless there are none.
void DAMExportDataDlgC::showFormatAtPosition()
{
    nameText_ = UIStringC();
    if (formatNames_.empty()) {
        nameText_ = UIStringC(static_cast<int>(kNoDataText));
        formatNumber_ = 0;
        return;
    }
    nameText_.format("%s", formatNames_[formatPosition_].name);
    formatNumber_ = static_cast<std::uint16_t>(formatNames_[formatPosition_].index);
}

void DAMExportDataDlgC::rebuildScopeList(std::int16_t textId)
{
    // updateFields runs after each list change, so the item is exchanged only when its text really
    // differs.
    if (scopeList_.getItemTextId(0) != textId) {
        scopeList_.setItemById(0, textId, &prototype_);
    }
}

// Corrects the stored choices first and then derives the whole page from them. The order matters:
// the target can change the kind, and the kind decides the captions, the scope items and which
// name is shown.
void DAMExportDataDlgC::updateFields()
{
    if (hasUsbPort_ != 0 && target_ != kFixedTarget) {
        targetList_.select(target_ == kInternalMemory ? 1 : 0);
    } else {
        // Only the job kinds go to the fixed target: a stored backup becomes both kinds, any other kind the
        // measurements.
        target_ = kFixedTarget;
        if (kind_ == kBackupKind) {
            kind_ = kLastJobKind;
        } else if (kind_ < 0 || kind_ > kLastJobKind) {
            kind_ = 0;
        }
    }
    // Translates the kind into its place in the kind list; -1 means that the table has no such
    // kind.
    int item = -1;
    for (std::size_t i = 0; i < sizeof kKindItems / sizeof kKindItems[0]; ++i) {
        if (kKindItems[i].kind == kind_) {
            item = static_cast<int>(i);
        }
    }
    if (item < 0) {
        // A kind the page does not know becomes the measurements.
        kind_ = 0;
        item = 0;
    }
    kindList_.select(item);
    // Jobs (0 to 2), roads (3) and formats (5) are exported by name. Code list (4), configuration
    // (6) and backup (7) have none, so caption, scope and name are hidden for them.
    const bool named = kind_ <= kRoadKind || kind_ == kFormatKind;
    caption1Field_.setDisplayState(this, named ? LeafAdgC::kNormal : LeafAdgC::kHidden);
    scopeList_.setDisplayState(this, named ? LeafAdgC::kNormal : LeafAdgC::kHidden);
    // Only road alignments offer every item in the list.
    if (kind_ != kRoadKind && scopeList_.isItemDefined(1)) {
        scopeList_.removeItem(1);
    }
    if (kind_ == kRoadKind) {
        rebuildScopeList(kOneItem);
        // The second item may still be there from an earlier update, so it is added only when
        // missing.
        if (!scopeList_.isItemDefined(1)) {
            scopeList_.setItemById(1, kEveryItem, &prototype_);
        }
        caption1_ = UIStringC(kJobCaption1);
        caption2_ = UIStringC(kRoadCaption2);
        showRoadAtCursor();
    } else if (kind_ == kFormatKind) {
        rebuildScopeList(kOneFormatItem);
        caption1_ = UIStringC(kFormatCaption1);
        caption2_ = UIStringC(kFormatCaption2);
        showFormatAtPosition();
    } else if (named) {
        rebuildScopeList(kOneItem);
        caption1_ = UIStringC(kJobCaption1);
        caption2_ = UIStringC(kJobCaption2);
        showJobAtCursor();
    }
    scopeList_.select(kind_ == kRoadKind && scope_ == kEvery ? 1 : 0);
    setFieldsShown(named && scope_ == kOneNamed);
    // setFieldsShown has just switched both keys along with the name. Roads and formats have a
    // name too, but the keys serve the job kinds only, so they are set again here and this has to
    // come after that call.
    const std::uint32_t listKeys =
        kind_ <= kLastJobKind && scope_ == kOneNamed ? LeafAdgC::kNormal : LeafAdgC::kHidden;
    softkeys_.setKeyState(kJobSelectionKey, listKeys);
    softkeys_.setKeyState(kNameSelectionKey, listKeys);
}

// Moves the name one entry back for left and one on for any other key, in the source that belongs
// to the current kind. A source without entries is left alone.
void DAMExportDataDlgC::stepName(std::uint32_t key)
{
    if (kind_ == kFormatKind) {
        const std::size_t count = formatNames_.size();
        if (count == 0) {
            return;
        }
        // The position wraps at both ends: with three formats, left from 0 goes to 2 and right
        // from 2 goes to 0.
        if (key == ui_keys::kLeft) {
            formatPosition_ = static_cast<std::uint16_t>(formatPosition_ == 0 ? count - 1 : formatPosition_ - 1);
        } else {
            formatPosition_ = static_cast<std::uint16_t>(std::size_t{formatPosition_} + 1 >= count ? 0 : formatPosition_ + 1);
        }
        showFormatAtPosition();
        return;
    }
    if (kind_ == kRoadKind) {
        if (roadIterator_.getJobName() == nullptr) {
            return;
        }
        if (key == ui_keys::kLeft) {
            roadIterator_.prev();
        } else {
            roadIterator_.next();
        }
        showRoadAtCursor();
        return;
    }
    if (jobIterator_.getJobName() == nullptr) {
        return;
    }
    if (key == ui_keys::kLeft) {
        jobIterator_.prev();
    } else {
        jobIterator_.next();
    }
    showJobAtCursor();
}

// Left and right step the name only if the pending command is aimed at the name field, so the same
// keys in the other lists do not move it.
void DAMExportDataDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            leave(command);
        } else if ((code == ui_keys::kLeft || code == ui_keys::kRight) && *command != nullptr &&
                   (*command)->getTarget() == &nameField_) {
            stepName(code);
        }
    });
}

void DAMExportDataDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    // The target tells which control sent the command. The list branches only change the choice
    // and refresh the page; the key branches may replace the command, after which the old one must
    // not be used.
    const EventHandlerC* source = (*command)->getTarget();
    if (source == &targetList_) {
        // Without the port there is no choice of target, so the selection is ignored and
        // updateFields enforces the fixed target.
        if (hasUsbPort_ != 0) {
            const std::int16_t item = targetList_.getSelectedTextId();
            if (item == kUsbStickItem) {
                target_ = kUsbStick;
            } else if (item == kInternalMemoryItem) {
                target_ = kInternalMemory;
            }
        }
        updateFields();
    } else if (source == &kindList_) {
        for (const KindItemT& item : kKindItems) {
            if (item.textId == kindList_.getSelectedTextId()) {
                kind_ = item.kind;
            }
        }
        updateFields();
    } else if (source == &scopeList_) {
        const std::int16_t item = scopeList_.getSelectedTextId();
        scope_ = item == kEveryItem || item == kEveryFormatItem ? kEvery : kOneNamed;
        updateFields();
    } else if (source == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kBackKey: leave(command); break;
        case kJobSelectionKey: selectJob(command); break;
        case kNameSelectionKey: selectName(command); break;
        case kGoOnKey: run(command); break;
        default: break;
        }
    }
}

// Besides closing the page this clears the internal-memory flag that run may have set, and marks
// the page so that onClosing stores nothing.
void DAMExportDataDlgC::leave(CommandC** command)
{
    auto* pop = new DlgCmdC(0);
    pop->setRequest(nullptr, DlgCmdC::Pop);
    delete *command;
    *command = pop;
    teskSetExpInternal(0);
    leftBackwards_ = 1;
}

void DAMExportDataDlgC::selectJob(CommandC** command)
{
    wchar_t name[FileLocationC::kNameSize] = {};
    teskAsciiToWChar(name, currentName_, FileLocationC::kNameSize);
    auto* push = new DlgCmdC(0);
    push->setRequest(new DamJobSelDlgC(name), DlgCmdC::Push);
    delete *command;
    *command = push;
}

void DAMExportDataDlgC::selectName(CommandC** command)
{
    auto* push = new DlgCmdC(0);
    push->setRequest(new DamNameSeDlgC(), DlgCmdC::Push);
    delete *command;
    *command = push;
}

// Checks run from the general to the particular: first the medium, then its free space, then
// whether the chosen kind has anything to export. Each path ends with a new command in place: a
// no-op, a file manager call or the backup dialog.
void DAMExportDataDlgC::run(CommandC** command)
{
    // The old command is used up before the boxes below are shown. The null pointer also makes the
    // later delete in startFileManager harmless, since deleting null does nothing.
    delete *command;
    *command = nullptr;
    countApplicationUse(kExportFunctionId);
    char name[FileLocationC::kNameSize] = {};
    // The text on display is what gets exported, so a name reached by stepping counts and not
    // currentName_.
    nameText_.toAscii(name, sizeof name);
    wchar_t wideName[FileLocationC::kNameSize] = {};
    teskAsciiToWChar(wideName, name, FileLocationC::kNameSize);
    location()->setDataName(wideName, 0);
    teskSetExpInternal(target_ == kInternalMemory ? 1 : 0);
    // The services answer 0 while the medium's folder is there.
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        const std::int32_t answer = box.doModal();
        // Answer 0 gives up the export, 1 looks for the folder again, and any other answer goes on
        // without it.
        if (answer == 0) {
            dam::replaceByNop(command);
            return;
        }
        if (answer != 1) {
            break;
        }
    }
    unsigned long freeBytes = 0;
    // Only a successful query that reports zero bytes stops here. A failed query passes, though
    // hasSpaceForExport later treats it as no space.
    if (teskGetFreeUsbStickStorage(freeBytes) == 0 && freeBytes == 0) {
        USBSpaceFullDlgC box;
        box.doModal();
        dam::replaceByNop(command);
        return;
    }
    if (kind_ == kBackupKind) {
        runBackup(command);
        return;
    }
    if (kind_ == kFormatKind) {
        // Replaces the entry made above with one that carries the table index, so the format is
        // known by more than its name.
        location()->setDataName(wideName, formatNumber_);
        if (formatNames_.empty()) {
            refuse(command, kNoFormatText);
            return;
        }
        if (target_ == kUsbStick && scope_ == kEvery) {
            // An export of all formats has no single name, so the one set above is cleared.
            location()->setDataName(nullptr, 0);
            if (!hasSpaceForExport(false)) {
                USBNoSpaceDlgC().doModal();
                dam::replaceByNop(command);
                return;
            }
            teskSetStatus(status::exportKind, kind_);
            startFileManager(command, kAllFormatsMode);
            return;
        }
        startFileManager(command, kFormatMode);
        return;
    }
    if (kind_ == kCodeListKind) {
        const int codes = CodeListTransferC().countCodes(CodeListTransferC::getCodeListNumber());
        // Zero codes and a negative result are both taken as nothing to export.
        if (codes <= 0) {
            refuse(command, kNoCodeListText);
            return;
        }
        startFileManager(command, kCodeListMode);
        return;
    }
    if (kind_ == kConfigurationKind) {
        startFileManager(command, kConfigurationMode);
        return;
    }
    if (kind_ == kRoadKind) {
        // A cursor without an entry gets one more try from the start of the list before the export
        // is refused.
        if (roadIterator_.getJobName() == nullptr && !roadIterator_.first(false)) {
            refuse(command, kNoRoadText);
            return;
        }
        if (target_ == kUsbStick && scope_ == kEvery) {
            location()->setDataName(nullptr, 0);
            teskSetStatus(status::exportKind, kind_);
            startFileManager(command, kAllRoadsMode);
            return;
        }
        startFileManager(command, kRoadMode);
        return;
    }
    if (jobIterator_.getJobName() == nullptr && !jobIterator_.first(false)) {
        refuse(command, kNoJobText);
        return;
    }
    // One job is the default; all jobs are sent only to the stick, and any other target gets the
    // single mode whatever the scope says.
    std::uint32_t mode = FileManagerApplC::kExportJobMode;
    if (target_ == kUsbStick && scope_ == kEvery) {
        location()->setDataName(nullptr, 0);
        mode = FileManagerApplC::kExportAllJobsMode;
    }
    startFileManager(command, mode);
}

// Common end for a kind with nothing to export; the text id tells the box what is missing.
void DAMExportDataDlgC::refuse(CommandC** command, int textId)
{
    DamItemXExistDlgC box(textId);
    box.doModal();
    dam::replaceByNop(command);
}

void DAMExportDataDlgC::startFileManager(CommandC** command, std::uint32_t mode)
{
    // The file manager is created without arguments, so its task travels through this mode, which
    // is set before the call is issued.
    setFileLocationMode(mode);
    auto* call = new ApplCmdC(0);
    call->setRequest(new FileManagerApplC(), ApplCmdC::Call);
    delete *command;
    *command = call;
}

// Adds up the sizes to be written and compares them with the free bytes. The formats folder is
// always counted; a backup adds the job files and the system folder.
bool DAMExportDataDlgC::hasSpaceForExport(bool backup)
{
    const std::wstring internal = teskGetInternalMemoryPath();
    std::uint64_t needed = 0;
    const auto sizeOf = [](const std::wstring& path) -> std::uint64_t {
        long size = 0;
        // A size that cannot be read, or is not positive, counts as 0 and adds nothing to the
        // need.
        return teskFileSize(path.c_str(), &size) == 0 && size > 0 ? static_cast<std::uint64_t>(size) : 0;
    };
    if (backup) {
        needed += FSStorageManagerC::getInstance()->getJobFilesSize(teskGetDatabasePath());
        needed += sizeOf(platform::joinPath(internal, L"System"));
    }
    needed += sizeOf(platform::joinPath(internal, L"Formats"));
    unsigned long freeBytes = 0;
    // A failed query counts as no space. If 900000 bytes are needed, at least 1002400 must be
    // free, because the reserve is added.
    return teskGetFreeUsbStickStorage(freeBytes) == 0 && static_cast<std::uint64_t>(freeBytes) >= needed + kSpareBytes;
}

// Looks for a folder named BACKUP in the root of the stick, in upper or lower case; a plain file
// of that name does not count.
bool DAMExportDataDlgC::stickHoldsBackup()
{
    for (const platform::FindEntry& entry :
         platform::FileSystem::find(platform::joinPath(teskGetRemovableMemoryPath(), L"*.*"))) {
        // The length test spares the conversion for names that cannot match: Backup has six
        // letters and goes on, Backup1 has seven and is skipped.
        if ((entry.attributes & platform::kAttributeDirectory) == 0 || entry.name.size() != 6) {
            continue;
        }
        std::wstring upper = entry.name;
        for (wchar_t& c : upper) {
            c = static_cast<wchar_t>(std::towupper(c));
        }
        if (upper == L"BACKUP") {
            return true;
        }
    }
    return false;
}

// Asks its questions in a fixed order, and each refusal ends in a no-op. The condition stops at
// the first part that fails, so the question about an existing backup appears only after the user
// has agreed to save and only if the stick holds one.
void DAMExportDataDlgC::runBackup(CommandC** command)
{
    // A backup goes to the stick only.
    if (target_ != kUsbStick || DamSaveBackupDlgC().doModal() != 1 ||
        (stickHoldsBackup() && DamBackupExistDlgC().doModal() != 1)) {
        dam::replaceByNop(command);
        return;
    }
    // The need is compared with the space free now. Room taken by an old backup is not counted as
    // available, since that backup remains until the new one is complete.
    if (!hasSpaceForExport(true)) {
        USBNoSpaceDlgC().doModal();
        dam::replaceByNop(command);
        return;
    }
    // Here only 0 stops the backup, while the two questions above go on only with 1.
    if (DTXDiscDlgC().doModal() == 0) {
        dam::replaceByNop(command);
        return;
    }
    // The backup writes a fresh folder of its own and puts it in the place of the old one at its end, so
    // the old one stays until the new one is whole.
    teskSetStatus(status::exportKind, kind_);
    dam::replaceTopDialog(command, new DamExpBkupStsDlgC(0));
}
