#include "transfer/DAMAsciImportDefDlgC.h"

#include <cstdio>

#include "datamgr/DamApplC.h"
#include "datamgr/DamMessageBoxes.h"
#include "datamgr/DamTransferBoxes.h"
#include "datamgr/Dam_AsciViewDlgC.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/AsciiDefinitionFields.h"
#include "transfer/DAMImpAsciStsDlgC.h"
#include "transfer/DamDefNameDlgC.h"

namespace {
constexpr std::int16_t kFirstDelimiterText = 15350;
constexpr std::int16_t kFirstColumnText = 230;
constexpr std::int16_t kFirstUnitText = 1426;
constexpr int kCodes = 5;
constexpr unsigned short columnStatusIds[] = {status::asciiColumn1, status::asciiColumn2, status::asciiColumn3,
                                             status::asciiColumn4};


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

bool DAMAsciImportDefDlgC::isValidColumnSet(const std::int16_t* columns, int count)
{
    return asciidef::hasPointIdAndCoordinates(columns, count) && !asciidef::hasDuplicateColumn(columns, count);
}

char DAMAsciImportDefDlgC::userCharacter() const { return asciidef::firstCharacter(userCharacter_, '-'); }

void DAMAsciImportDefDlgC::showUnit() { unitList_.selectInitial(asciidef::unitItemOf(unitValue_)); }

void DAMAsciImportDefDlgC::loadDefinition()
{
    firstLine_ = readStatus(status::asciiImportSkipLines, 0) + 1.0;
    const short delimiter = readStatus(status::asciiDelimiter, 0);
    delimiter_ = delimiter >= 1 && delimiter <= kUserDelimiter ? delimiter : 0;
    bool allZero = true;
    for (int n = 0; n < kColumnCount; ++n) {
        const short code = readStatus(columnStatusIds[n], 0);
        columns_[n] = static_cast<std::int16_t>(code >= 0 && code < kCodes ? code : 0);
        allZero = allZero && columns_[n] == 0;
    }
    if (allZero || asciidef::hasDuplicateColumn(columns_, kColumnCount)) {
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
    unitList_.select(asciidef::unitItemOf(unitValue_));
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
    preview_ = asciidef::previewOf(columns_, kColumnCount, asciidef::delimiterCharacter(delimiter_, userCharacter()));
    userCharacterField_.setDisplayState(this, delimiter_ == kUserDelimiter ? LeafAdgC::kNormal : LeafAdgC::kHidden);
}

void DAMAsciImportDefDlgC::onUnitChosen()
{
    if (!asciidef::mayChangeUnit()) {
        unitValue_ = unitInitial_;
        unitList_.select(asciidef::unitItemOf(unitValue_));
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
        teskSetStatus(columnStatusIds[n], columns_[n]);
    }
    teskSetStatus(status::asciiDelimiter, delimiter_);
    const int firstLine = static_cast<int>(firstLine_);
    teskSetStatus(status::asciiImportSkipLines, static_cast<short>(firstLine >= 1 ? firstLine - 1 : firstLine));
    if (delimiter_ == kUserDelimiter) {
        teskSetStatus(status::asciiImportUserDelimiter, static_cast<unsigned char>(userCharacter()));
    }
    asciidef::storeUnit(unitValue_, unitInitial_);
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
        if (code == ui_keys::kEsc) {
            backToName(command);
        } else if (code == ui_keys::kLeft || code == ui_keys::kRight ||
                   (code == ui_keys::kEnter && *command == nullptr)) {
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
