#include "transfer/DAMAsciImportDefDlgC.h"

#include <cstdio>

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamTransferBoxes.h"
#include "datamgr/Dam_AsciViewDlgC.h"
#include "services/StatusIds.h"
#include "shell/Lumo8C.h"
#include "shell/TeskWrappers.h"
#include "system/SystemMessageBoxes.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DamDefNameDlgC.h"

namespace {
constexpr std::uint32_t kKeyEsc = 14;
constexpr std::uint32_t kKeyEnter = 15;
constexpr std::uint32_t kKeyLeft = 21;
constexpr std::uint32_t kKeyRight = 22;
constexpr std::int16_t kFirstDelimiterText = 15350;
constexpr std::int16_t kFirstColumnText = 230;
constexpr std::int16_t kFirstUnitText = 1426;
constexpr int kCodes = 5;
constexpr char kDelimiters[] = {',', ' ', '\t', ';'};
// The preview's labels of the codes 1 to 4: point id, East, North, Height.
constexpr int kLabelTexts[] = {231, 15354, 15355, 15356};
constexpr unsigned short kColumnStatuses[] = {status::asciiColumn1, status::asciiColumn2, status::asciiColumn3,
                                             status::asciiColumn4};

DamApplC* dataManager()
{
    Lumo8C* root = Lumo8C::getInstance();
    return root != nullptr ? dynamic_cast<DamApplC*>(root->topApplication()) : nullptr;
}

// The unit item of a distance unit value: the US feet (1, 3, 5, 7), the international feet (2, 4, 6), metres.
int unitItemOf(std::int16_t unit)
{
    if (unit == 1 || unit == 3 || unit == 5 || unit == 7) {
        return 1;
    }
    return unit == 2 || unit == 4 || unit == 6 ? 2 : 0;
}
} // namespace

DAMAsciImportDefDlgC::DAMAsciImportDefDlgC(const char* targetName, bool append)
    : UserDialogAdgC(kDialogId, 0), appendFlag_(append ? 1 : 0)
{
    std::snprintf(targetName_, sizeof targetName_, "%s", targetName != nullptr ? targetName : "");
    softkeys_.addKey(kViewKey, &prototype_);
    softkeys_.addKey(kDefaultsKey, &prototype_);
    softkeys_.addKey(kContinueKey, &prototype_);
    firstLineField_.setRange(1.0, 99.0);
    firstLineField_.setDecimals(0);
    for (int item = 0; item < 4; ++item) {
        delimiterList_.addItemById(static_cast<std::int16_t>(kFirstDelimiterText + item), &prototype_);
    }
    for (SelectionListAdgC& list : columnLists_) {
        for (int code = 0; code < kCodes; ++code) {
            list.addItemById(static_cast<std::int16_t>(kFirstColumnText + code), &prototype_);
        }
    }
    for (int item = 0; item < 3; ++item) {
        unitList_.addItemById(static_cast<std::int16_t>(kFirstUnitText + item), &prototype_);
    }
    userCharacterField_.addOptions(512 | 16 | 8);
    previewField_.setAlignment(StringAdgC::kPadRight);
    loadDefinition();
}

bool DAMAsciImportDefDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && softkeys_.isValid() && firstLineField_.isValid() &&
                 delimiterList_.isValid() && userCharacterField_.isValid() && previewField_.isValid() &&
                 unitList_.isValid();
    for (SelectionListAdgC& list : columnLists_) {
        valid = valid && list.isValid();
    }
    return valid;
}

bool DAMAsciImportDefDlgC::hasDuplicateColumn(const std::int16_t* columns, int count)
{
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            if (columns[a] != 0 && columns[a] == columns[b]) {
                return true;
            }
        }
    }
    return false;
}

bool DAMAsciImportDefDlgC::isValidColumnSet(const std::int16_t* columns, int count)
{
    bool present[kCodes] = {};
    for (int n = 0; n < count; ++n) {
        if (columns[n] > 0 && columns[n] < kCodes) {
            present[columns[n]] = true;
        }
    }
    const bool east = present[2];
    const bool north = present[3];
    const bool height = present[4];
    const bool coordinates = (east && north && height) || (!east && !north && height) || (east && north && !height);
    return present[1] && coordinates && !hasDuplicateColumn(columns, count);
}

char DAMAsciImportDefDlgC::delimiterCharacter(std::int16_t delimiter, char userCharacter)
{
    return delimiter >= 0 && delimiter < kUserDelimiter ? kDelimiters[delimiter] : userCharacter;
}

UIStringC DAMAsciImportDefDlgC::previewOf(const std::int16_t* columns, int count, char delimiter)
{
    UIStringC preview;
    bool first = true;
    for (int n = 0; n < count; ++n) {
        if (columns[n] <= 0 || columns[n] >= kCodes) {
            continue;
        }
        if (!first) {
            preview += delimiter;
        }
        preview += UIStringC(kLabelTexts[columns[n] - 1]);
        first = false;
    }
    return preview;
}

char DAMAsciImportDefDlgC::userCharacter() const
{
    char text[UIStringC::kCapacity + 1] = {};
    return userCharacter_.toAscii(text, sizeof text) && text[0] != '\0' ? text[0] : '-';
}

void DAMAsciImportDefDlgC::showUnit() { unitList_.selectInitial(unitItemOf(unitValue_)); }

void DAMAsciImportDefDlgC::loadDefinition()
{
    firstLine_ = readStatus(status::asciiImportSkipLines, 0) + 1.0;
    const short delimiter = readStatus(status::asciiDelimiter, 0);
    delimiter_ = delimiter >= 1 && delimiter <= kUserDelimiter ? delimiter : 0;
    bool allZero = true;
    for (int n = 0; n < kColumnCount; ++n) {
        const short code = readStatus(kColumnStatuses[n], 0);
        columns_[n] = static_cast<std::int16_t>(code >= 0 && code < kCodes ? code : 0);
        allZero = allZero && columns_[n] == 0;
    }
    if (allZero || hasDuplicateColumn(columns_, kColumnCount)) {
        for (int n = 0; n < kColumnCount; ++n) {
            columns_[n] = static_cast<std::int16_t>(n + 1);
        }
    }
    const short own = readStatus(status::asciiImportUserDelimiter, 0);
    userCharacter_ = UIStringC(own > 0 && own < 256 ? static_cast<char>(own) : '@');
    const short unit = readStatus(status::distanceUnit, 0);
    unitValue_ = unitInitial_ = unit == 2 || unit == 4 || unit == 6 ? 2 : unit;
    if (delimiter_ < kUserDelimiter) {
        delimiterList_.selectInitial(delimiter_);
    }
    for (int n = 0; n < kColumnCount; ++n) {
        columnLists_[n].selectInitial(columns_[n]);
    }
    showUnit();
    showPreview();
}

void DAMAsciImportDefDlgC::setDefaults()
{
    firstLine_ = 1.0;
    userCharacter_ = UIStringC('-');
    delimiter_ = 0;
    delimiterList_.select(0);
    for (int n = 0; n < kColumnCount; ++n) {
        columns_[n] = static_cast<std::int16_t>(n + 1);
        columnLists_[n].select(columns_[n]);
    }
    const short unit = readStatus(status::distanceUnit, 0);
    unitValue_ = unit == 2 || unit == 4 || unit == 6 ? 2 : unit;
    unitList_.select(unitItemOf(unitValue_));
    showPreview();
}

void DAMAsciImportDefDlgC::takeChoices()
{
    const std::uint16_t delimiter = delimiterList_.getSelectedIndex();
    if (delimiter < kUserDelimiter) {
        delimiter_ = static_cast<std::int16_t>(delimiter);
    }
    for (int n = 0; n < kColumnCount; ++n) {
        const std::uint16_t code = columnLists_[n].getSelectedIndex();
        columns_[n] = static_cast<std::int16_t>(code < kCodes ? code : 0);
    }
}

void DAMAsciImportDefDlgC::showPreview()
{
    preview_ = previewOf(columns_, kColumnCount, delimiterCharacter(delimiter_, userCharacter()));
    if (preview_.isEmpty()) {
        preview_ = UIStringC(" ");
    }
    userCharacterField_.setDisplayState(this, delimiter_ == kUserDelimiter ? LeafAdgC::kNormal : LeafAdgC::kHidden);
}

void DAMAsciImportDefDlgC::onUnitChosen()
{
    if (isStatusFixed(status::distanceUnit)) {
        InfoFixDlgC box;
        box.doModal();
        unitValue_ = unitInitial_;
        unitList_.select(unitItemOf(unitValue_));
        return;
    }
    unitValue_ = static_cast<std::int16_t>(unitList_.getSelectedIndex() <= 2 ? unitList_.getSelectedIndex() : 0);
}

bool DAMAsciImportDefDlgC::storeDefinition()
{
    takeChoices();
    if (!isValidColumnSet(columns_, kColumnCount)) {
        return false;
    }
    for (int n = 0; n < kColumnCount; ++n) {
        teskSetStatus(kColumnStatuses[n], columns_[n]);
    }
    teskSetStatus(status::asciiDelimiter, delimiter_);
    const int firstLine = static_cast<int>(firstLine_);
    teskSetStatus(status::asciiImportSkipLines, static_cast<short>(firstLine >= 1 ? firstLine - 1 : firstLine));
    if (delimiter_ == kUserDelimiter) {
        teskSetStatus(status::asciiImportUserDelimiter, static_cast<unsigned char>(userCharacter()));
    }
    DamApplC* application = dataManager();
    if (unitValue_ != unitInitial_ && application != nullptr) {
        application->getChangedSettings().push_back(
            {status::distanceUnit, readStatus(status::distanceUnit, 0)});
        teskSetStatus(status::distanceUnit, unitValue_);
    }
    return true;
}

void DAMAsciImportDefDlgC::continueToImport(CommandC** command)
{
    if (!storeDefinition()) {
        dam::replaceByNop(command);
        DamASIWrongDataDlgC box;
        box.doModal();
        return;
    }
    dam::replaceTopDialog(command, new DAMImpAsciStsDlgC(targetName_, appendFlag_ != 0));
}

void DAMAsciImportDefDlgC::backToName(CommandC** command) { dam::replaceTopDialog(command, new DamDefNameDlgC()); }

void DAMAsciImportDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == kKeyEsc) {
            backToName(command);
        } else if (code == kKeyLeft || code == kKeyRight || (code == kKeyEnter && *command == nullptr)) {
            takeChoices();
            showPreview();
        }
    });
}

void DAMAsciImportDefDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    const CommandC* pending = *command;
    if (pending->getTarget() == &softkeys_) {
        switch (softkeys_.getPressedKey()) {
        case kViewKey: {
            auto* push = new DlgCmdC(0);
            push->setRequest(new Dam_AsciViewDlgC(), DlgCmdC::Push);
            push->setTarget(this);
            delete *command;
            *command = push;
            return;
        }
        case kDefaultsKey:
            dam::replaceByNop(command);
            setDefaults();
            return;
        case kContinueKey: continueToImport(command); return;
        default: return;
        }
    }
    if (pending->getTarget() == &unitList_) {
        onUnitChosen();
    }
    takeChoices();
    showPreview();
    dam::replaceByNop(command);
}
