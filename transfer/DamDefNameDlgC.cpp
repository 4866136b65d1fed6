#include "transfer/DamDefNameDlgC.h"

#include <cctype>
#include <cstring>
#include <cwchar>
#include <string_view>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamTransferBoxes.h"
#include "datamgr/FileLocationC.h"
#include "formats/frt/FormatTable.h"
#include "instrument/SystemMessageBoxes.h"
#include "jobdb/FSCodelistRecords.h"
#include "jobdb/FSJobIteratorC.h"
#include "jobdb/FSR3dAlignmentIterators.h"
#include "jobdb/FSStorageManagerC.h"
#include "platform/FileSystem.h"
#include "platform/Strings.h"
#include "shell/TeskWrappers.h"
#include "transfer/DAMAsciImportDefDlgC.h"
#include "transfer/DAMDXFOptionDlgC.h"
#include "transfer/DAMImpCListStsDlgC.h"
#include "transfer/DAMImpFrtStsDlgC.h"
#include "transfer/DAMImpJobStsDlgC.h"
#include "transfer/DAMImpRoadStsDlgC.h"
#include "transfer/DAMImpXmlStsDlgC.h"
#include "transfer/DAMImportDataDlgC.h"
#include "transfer/FileManagerApplC.h"
#include "ui/editors/AlphaEdC.h"
#include "ui/widgets/BusyStateAdgC.h"

namespace {
constexpr std::uint8_t kDataManagerTag = 0;
constexpr std::int16_t kBusyIndicatorId = 21;
constexpr int kImportFunctionId = 202;
// More jobs than this leave no room for a new import target.
constexpr std::int32_t kJobLimit = 24;
constexpr std::size_t kFileChars = 19;
constexpr std::size_t kFolderChars = 12;
// The target field: letters and digits typed, the text editable.
constexpr std::uint32_t kTargetOptions = 0x01 | 0x02 | 0x04 | 0x20 | 0x40;
constexpr std::size_t kPathSize = 257;

// The kind texts of field 14521 and the labels of field 14525, by kind.
int kindTextId(DamDefNameDlgC::ImportKind kind)
{
    switch (kind) {
    case DamDefNameDlgC::kRoadAlignment: return 7853;
    case DamDefNameDlgC::kFormat: return 7854;
    case DamDefNameDlgC::kCodeList: return 7855;
    default: return 7852;
    }
}
int labelTextId(DamDefNameDlgC::ImportKind kind)
{
    switch (kind) {
    case DamDefNameDlgC::kFormat: return 14518;
    case DamDefNameDlgC::kCodeList: return 14519;
    default: return 14517;
    }
}

bool equalsNoCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) {
            return false;
        }
    }
    return *a == *b;
}

bool beginsWithNoCase(const char* text, const char* start)
{
    for (; *start != '\0'; ++text, ++start) {
        if (*text == '\0' || std::toupper(static_cast<unsigned char>(*text)) != *start) {
            return false;
        }
    }
    return true;
}

// The tag ("ALN" or "PRF") found in a road name, and where its name part starts; null when none.
const char* findRoadTag(const char* name, const char*& tag)
{
    for (const char* candidate : {"ALN", "PRF"}) {
        for (const char* at = name; *at != '\0'; ++at) {
            if (beginsWithNoCase(at, candidate)) {
                tag = candidate;
                return at + 3;
            }
        }
    }
    return nullptr;
}

// The format of the picked file made current, through a state record of its own while none is current.
void makeFormatCurrent(const char* extension)
{
    FormatStateC state;
    const bool ownState = getCurrentFormatState() == nullptr;
    if (ownState) {
        initFormatState(state, false);
        setCurrentFormatState(&state);
    }
    if (equalsNoCase(extension, "VSF")) {
        resetCurrentFormatIndex();
    } else if (equalsNoCase(extension, "DXF")) {
        setCurrentFormatIndex(kDxfFormatIndex);
    } else if (equalsNoCase(extension, "XML")) {
        setCurrentFormatIndex(kXmlFormatIndex);
    }
    if (ownState) {
        setCurrentFormatState(nullptr);
    }
}

void showBusy()
{
    BusyStateAdgC busy(kBusyIndicatorId);
    busy.setBusyState(BusyStateAdgC::kLargeIcon);
    busy.start();
}
} // namespace

DamDefNameDlgC::ImportKind DamDefNameDlgC::classify(const char* fileName)
{
    const char* dot = fileName != nullptr ? std::strrchr(fileName, '.') : nullptr;
    if (dot == nullptr) {
        return kAsciiJob;
    }
    const char* extension = dot + 1;
    if (equalsNoCase(extension, "VSF") || equalsNoCase(extension, "DXF") || equalsNoCase(extension, "XML")) {
        return hasRoadTag(fileName) ? kRoadAlignment : kJob;
    }
    if (equalsNoCase(extension, "FRT")) {
        return kFormat;
    }
    if (equalsNoCase(extension, "CLS")) {
        return kCodeList;
    }
    return kAsciiJob;
}

bool DamDefNameDlgC::hasRoadTag(const char* name)
{
    return name != nullptr && (beginsWithNoCase(name, "ALN") || beginsWithNoCase(name, "PRF"));
}

std::string DamDefNameDlgC::abbreviateFolderText(const std::string& folder)
{
    std::string text = folder;
    while (text.size() > kFolderChars) {
        const std::size_t first = text.find('\\');
        const std::size_t second = first != std::string::npos ? text.find('\\', first + 1) : std::string::npos;
        if (second == std::string::npos) {
            return "..." + text.substr(text.size() - 9);
        }
        text = "..." + text.substr(second);
    }
    return text;
}

std::string DamDefNameDlgC::proposedTarget(const std::string& baseName)
{
    UIStringC offered;
    UIStringC numeric;
    AlphaEdC::buildCharacterSets(kTargetOptions, offered, numeric);
    const std::u16string_view keys(offered.getText(), offered.getLength());
    std::string target = baseName.substr(0, kTargetChars);
    for (char& c : target) {
        const auto upper = static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c)));
        if (static_cast<unsigned char>(c) >= 0x80 || keys.find(upper) == std::u16string_view::npos) {
            c = '_';
        }
    }
    return target;
}

DamDefNameDlgC::DamDefNameDlgC() : UserDialogAdgC(kDialogId, 0)
{
    softkeys_.addKey(kBackKey, &prototype_);
    softkeys_.addKey(kGoOnKey, &prototype_);
    FileLocationC* location = FileLocationC::getInstance(kDataManagerTag);
    wchar_t folder[kPathSize] = {};
    wchar_t file[FileLocationC::kNameSize] = {};
    location->getPaths(folder, file);
    char name[FileLocationC::kNameSize] = {};
    char folderName[kPathSize] = {};
    teskWCharToAscii(file, name, sizeof name);
    teskWCharToAscii(folder, folderName, sizeof folderName);
    importKind_ = classify(name);
    if (const char* dot = std::strrchr(name, '.'); dot != nullptr && (importKind_ == kJob || importKind_ == kRoadAlignment)) {
        makeFormatCurrent(dot + 1);
    }
    savedLocationMode_ = location->getMode();
    location->setMode(static_cast<std::uint32_t>(importKind_));
    kindText_ = UIStringC(kindTextId(importKind_));
    label_ = UIStringC(labelTextId(importKind_));

    std::string base = name;
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) {
        base.erase(dot);
    }
    target_ = UIStringC(proposedTarget(base).c_str());
    const wchar_t* shortened = teskModifyStringLen(file, kFileChars, true);
    char shown[FileLocationC::kNameSize] = {};
    teskWCharToAscii(shortened != nullptr ? shortened : file, shown, sizeof shown);
    shown[kFileChars] = '\0';
    fileText_ = UIStringC(shown);
    folderText_ = UIStringC(abbreviateFolderText(folderName).c_str());
    targetField_.addOptions(kTargetOptions);
    kindField_.setAlignment(StringAdgC::kPadRight);
    labelField_.setAlignment(StringAdgC::kPadRight);
}

DamDefNameDlgC::~DamDefNameDlgC()
{
    FileLocationC::getInstance(kDataManagerTag)->setMode(savedLocationMode_);
    close();
}

bool DamDefNameDlgC::isValid()
{
    return UserDialogAdgC::isValid() && kindField_.isValid() && fileField_.isValid() && folderField_.isValid() &&
           targetField_.isValid() && labelField_.isValid() && softkeys_.isValid();
}

void DamDefNameDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        if (key.getKeyCode() == ui_keys::kEsc && *command == nullptr) {
            backToFileSelection(command);
        }
    });
}

void DamDefNameDlgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::User &&
        ((*command)->getTarget() == &targetField_ || (*command)->getTarget() == &softkeys_)) {
        if (softkeys_.getPressedKey() == kBackKey) {
            backToFileSelection(command);
        } else if (softkeys_.getPressedKey() == kGoOnKey) {
            startImport(command);
        }
        return;
    }
    UserDialogAdgC::handleCommand(command);
}

void DamDefNameDlgC::replaceBy(CommandC** command, DialogAdgC* dialog)
{
    auto* replace = new DlgCmdC(0);
    replace->setRequest(dialog, DlgCmdC::Replace);
    replace->setTarget(this);
    delete *command;
    *command = replace;
}

void DamDefNameDlgC::backToFileSelection(CommandC** command)
{
    delete *command;
    *command = nullptr;
    while (teskHasExtMemFolder() != 0) {
        USBXFoundDlgC box;
        const std::int32_t answer = box.doModal();
        if (answer == 0) {
            replaceBy(command, new DAMImportDataDlgC());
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

bool DamDefNameDlgC::targetExists()
{
    if (importKind_ == kJob || importKind_ == kAsciiJob) {
        FSJobIteratorC jobs;
        jobs.setWrapAround(false);
        for (bool on = jobs.first(false); on && jobs.getJobName() != nullptr; jobs.next()) {
            if (equalsNoCase(jobs.getJobName(), targetName_)) {
                return true;
            }
            if (jobs.getPosition() + 1 >= jobs.getCount()) {
                break;
            }
        }
        return false;
    }
    if (importKind_ != kRoadAlignment || !hasRoadTag(targetName_)) {
        return false;
    }
    const char* targetTag = std::toupper(static_cast<unsigned char>(targetName_[0])) == 'A' ? "ALN" : "PRF";
    const char* targetPart = targetName_ + 3;
    if (*targetPart == '_' || *targetPart == ' ') {
        ++targetPart;
    }
    matchedRoadJob_[0] = '\0';
    FSR3dJobIteratorC roads;
    roads.setWrapAround(false);
    for (bool on = roads.first(false); on && roads.getJobName() != nullptr; roads.next()) {
        const char* name = roads.getJobName();
        const char* tag = nullptr;
        const char* part = findRoadTag(name, tag);
        if (part == nullptr) {
            return false;
        }
        if (*part == '_') {
            ++part;
        }
        if (equalsNoCase(part, targetPart) && std::strcmp(tag, targetTag) == 0) {
            std::snprintf(matchedRoadJob_, sizeof matchedRoadJob_, "%s", name);
            return true;
        }
        if (roads.getPosition() + 1 >= roads.getCount()) {
            break;
        }
    }
    return false;
}

bool DamDefNameDlgC::formatFileExists() const
{
    const wchar_t* folder = teskGetFormatsFilePath();
    if (folder == nullptr) {
        return false;
    }
    wchar_t wanted[kNameSize + 8] = {};
    teskAsciiToWChar(wanted, (std::string(targetName_) + ".FRT").c_str(), kNameSize + 8);
    for (const platform::FindEntry& found : platform::FileSystem::find(platform::joinPath(folder, L"*.*"))) {
        if (platform::equalsNoCase(found.name.c_str(), wanted)) {
            return true;
        }
    }
    return false;
}

void DamDefNameDlgC::startImport(CommandC** command)
{
    delete *command;
    *command = new NopCmdC(0);
    if (target_.isEmpty()) {
        teskBeepAlarm();
        return;
    }
    if (!target_.toAscii(targetName_, sizeof targetName_)) {
        teskBeepAlarm();
        return;
    }
    if (!targetExists()) {
        FSJobIteratorC jobs;
        if (jobs.getCount() > kJobLimit) {
            JseMemFullDlgC box;
            box.doModal();
            return;
        }
    } else if (importKind_ == kJob || importKind_ == kAsciiJob || importKind_ == kRoadAlignment) {
        std::int32_t answer = 0;
        if (importKind_ == kRoadAlignment) {
            DamRoadJobExistDlgC box;
            answer = box.doModal();
        } else {
            DamFixJobExistDlgC box;
            answer = box.doModal();
        }
        if (answer != 1) {
            return;
        }
        // The job, or the road alignment, stays until its import is whole: the import replaces it in the
        // transaction that stores the file, so that a failure or a power loss leaves it as it was.
    }
    if (importKind_ == kRoadAlignment && !hasRoadTag(targetName_)) {
        DamRoadJobInvalidDlgC box;
        box.doModal();
        return;
    }
    DialogAdgC* next = nullptr;
    switch (importKind_) {
    case kJob:
        switch (getCurrentFormatIndex()) {
        case kVsfFormatIndex: next = new DAMImpJobStsDlgC(targetName_); break;
        case kXmlFormatIndex: next = new DAMImpXmlStsDlgC(targetName_); break;
        case kDxfFormatIndex: next = new DAMDXFOptionDlgC(targetName_); break;
        default: return;
        }
        break;
    case kRoadAlignment: next = new DAMImpRoadStsDlgC(targetName_, matchedRoadJob_); break;
    case kFormat:
        if (formatFileExists()) {
            DamFormatExistDlgC box;
            // The format of that name goes only once the new file is in (the import does it).
            if (box.doModal() != 1) {
                return;
            }
        }
        next = new DAMImpFrtStsDlgC(targetName_);
        break;
    case kCodeList: {
        DamUploadCRFDlgC box;
        if (box.doModal() != 1) {
            return;
        }
        // The stored list's name goes with the rest of it, inside the import's one transaction.
        next = new DAMImpCListStsDlgC(targetName_);
        break;
    }
    case kAsciiJob: next = new DAMAsciImportDefDlgC(targetName_, false); break;
    }
    showBusy();
    replaceBy(command, next);
    countApplicationUse(kImportFunctionId);
}
