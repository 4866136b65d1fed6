#include "transfer/DAMAsciExportDefDlgC.h"

#include "datamgr/DamApplC.h"
#include "datamgr/DamTransferBoxes.h"
#include "services/StatusIds.h"
#include "shell/TeskWrappers.h"
#include "transfer/AsciiDefinitionFields.h"
#include "transfer/DamExpStatusDlgC.h"
#include "transfer/DamSaveJobDlgC.h"

namespace {
// The instrument keeps points with a description and a second height.
constexpr int kExtendedPointsProperty = 312;
constexpr std::int16_t kNoText = 14758;
constexpr std::int16_t kYesText = 14759;
constexpr unsigned short columnStatusIds[] = {status::asciiColumn1, status::asciiColumn2, status::asciiColumn3,
                                             status::asciiColumn4, status::asciiColumn5, status::asciiColumn6,
                                             status::asciiColumn7, status::asciiColumn8};
} // namespace

DAMAsciExportDefDlgC::DAMAsciExportDefDlgC(bool allJobs, const char* extension, const char* fileName,
                                           bool replaceAgreed)
    : UserDialogAdgC(kDialogId, 0), allJobs_(allJobs ? 1 : 0), replaceAgreed_(replaceAgreed ? 1 : 0),
      extension_(extension != nullptr ? extension : ""), fileName_(fileName != nullptr ? fileName : "")
{
    extendedPoints_ = teskHasProperty(kExtendedPointsProperty) ? 1 : 0;
    softkeys_.addKey(kDefaultsKey, &prototype_);
    softkeys_.addKey(kContinueKey, &prototype_);
    for (int item = 0; item < 4; ++item) {
        delimiterList_.addItemById(static_cast<std::int16_t>(asciidef::kFirstDelimiterText + item), &prototype_);
    }
    for (int n = 0; n < kColumnCount; ++n) {
        // Columns 1 to 6 offer the codes up to 6, and 7 and 8 with the extended points; columns 7 and 8 all.
        const int lastCode = n >= 6 || extendedPoints_ != 0 ? 8 : 6;
        for (int code = 0; code <= lastCode; ++code) {
            columnLists_[n].addItemById(static_cast<std::int16_t>(asciidef::kFirstColumnText + code), &prototype_);
        }
    }
    headerList_.addItemById(kNoText, &prototype_);
    headerList_.addItemById(kYesText, &prototype_);
    for (int item = 0; item < 3; ++item) {
        unitList_.addItemById(static_cast<std::int16_t>(asciidef::kFirstUnitText + item), &prototype_);
    }
    userCharacterField_.addOptions(512);
    previewField_.setAlignment(StringAdgC::kPadRight);
    loadDefinition();
}

bool DAMAsciExportDefDlgC::isValid()
{
    bool valid = UserDialogAdgC::isValid() && softkeys_.isValid() && delimiterList_.isValid() &&
                 headerList_.isValid() && unitList_.isValid() && previewField_.isValid() &&
                 userCharacterField_.isValid();
    for (SelectionListAdgC& list : columnLists_) {
        valid = valid && list.isValid();
    }
    return valid;
}

bool DAMAsciExportDefDlgC::isValidColumnSet(const std::int16_t* columns, bool extendedPoints)
{
    const int count = extendedPoints ? kColumnCount : 6;
    bool code = false;
    bool info = false;
    bool extended = false;
    for (int n = 0; n < count; ++n) {
        code = code || columns[n] == 5;
        info = info || columns[n] == 6;
        extended = extended || columns[n] == 7 || columns[n] == 8;
    }
    return asciidef::hasPointIdAndCoordinates(columns, count) && !asciidef::hasDuplicateColumn(columns, count) &&
           (!info || code) && (!extended || extendedPoints);
}

void DAMAsciExportDefDlgC::loadDefinition()
{
    const short delimiter = readStatus(status::asciiDelimiter, 0);
    delimiter_ = delimiter >= 1 && delimiter <= asciidef::kUserDelimiter ? delimiter : 0;
    bool allZero = true;
    for (int n = 0; n < kColumnCount; ++n) {
        const short stored = readStatus(columnStatusIds[n], 0);
        columns_[n] = static_cast<std::int16_t>(stored >= 0 && stored <= 8 ? stored : 0);
        allZero = allZero && columns_[n] == 0;
    }
    if (allZero || asciidef::hasDuplicateColumn(columns_, usedColumns())) {
        for (int n = 0; n < kColumnCount; ++n) {
            columns_[n] = static_cast<std::int16_t>(n < usedColumns() ? n + 1 : 0);
        }
    } else if (extendedPoints_ == 0) {
        for (int n = 0; n < 6; ++n) {
            if (columns_[n] > 6) {
                columns_[n] = static_cast<std::int16_t>(n + 1);
            }
        }
        columns_[6] = columns_[7] = 0;
    }
    header_ = readStatus(status::asciiExportHeader, 0) != 0 ? 1 : 0;
    const short own = readStatus(status::asciiExportUserDelimiter, 0);
    userCharacter_ = UIStringC(own > 0 && own < 256 ? static_cast<char>(own) : '-');
    unitValue_ = unitInitial_ = readStatus(status::distanceUnit, 0);
    showChoices();
}

void DAMAsciExportDefDlgC::setDefaults()
{
    userCharacter_ = UIStringC('-');
    delimiter_ = 0;
    for (int n = 0; n < kColumnCount; ++n) {
        columns_[n] = static_cast<std::int16_t>(n < usedColumns() ? n + 1 : 0);
    }
    header_ = 0;
    unitValue_ = readStatus(status::distanceUnit, 0);
    showChoices();
}

void DAMAsciExportDefDlgC::showChoices()
{
    if (delimiter_ < asciidef::kUserDelimiter) {
        delimiterList_.select(delimiter_);
    }
    for (int n = 0; n < kColumnCount; ++n) {
        columnLists_[n].select(columns_[n]);
    }
    headerList_.select(header_);
    unitList_.select(asciidef::unitItemOf(unitValue_));
    showPreview();
}

void DAMAsciExportDefDlgC::onOpened()
{
    UserDialogAdgC::onOpened();
    for (int n = 6; n < kColumnCount; ++n) {
        columnLists_[n].setDisplayState(this, extendedPoints_ != 0 ? LeafAdgC::kNormal : LeafAdgC::kHidden);
    }
    showPreview();
}

void DAMAsciExportDefDlgC::takeChoices()
{
    if (delimiterList_.getSelectedIndex() < asciidef::kUserDelimiter) {
        delimiter_ = static_cast<std::int16_t>(delimiterList_.getSelectedIndex());
    }
    for (int n = 0; n < usedColumns(); ++n) {
        const std::uint16_t code = columnLists_[n].getSelectedIndex();
        columns_[n] = static_cast<std::int16_t>(code <= 8 ? code : 0);
    }
    header_ = headerList_.getSelectedIndex() == 1 ? 1 : 0;
}

void DAMAsciExportDefDlgC::showPreview()
{
    preview_ = asciidef::previewOf(columns_, usedColumns(),
                                   asciidef::delimiterCharacter(delimiter_, asciidef::firstCharacter(userCharacter_, '-')));
    userCharacterField_.setDisplayState(this, delimiter_ == asciidef::kUserDelimiter ? LeafAdgC::kNormal
                                                                                      : LeafAdgC::kHidden);
}

void DAMAsciExportDefDlgC::onUnitChosen()
{
    if (!asciidef::mayChangeUnit()) {
        unitValue_ = unitInitial_;
        unitList_.select(asciidef::unitItemOf(unitValue_));
        return;
    }
    unitValue_ = static_cast<std::int16_t>(unitList_.getSelectedIndex() <= 2 ? unitList_.getSelectedIndex() : 0);
}

bool DAMAsciExportDefDlgC::storeDefinition()
{
    takeChoices();
    if (!isValidColumnSet(columns_, extendedPoints_ != 0)) {
        return false;
    }
    for (int n = 0; n < usedColumns(); ++n) {
        teskSetStatus(columnStatusIds[n], columns_[n]);
    }
    teskSetStatus(status::asciiDelimiter, delimiter_);
    teskSetStatus(status::asciiExportHeader, header_);
    if (delimiter_ == asciidef::kUserDelimiter) {
        teskSetStatus(status::asciiExportUserDelimiter,
                      static_cast<unsigned char>(asciidef::firstCharacter(userCharacter_, '-')));
    }
    asciidef::storeUnit(unitValue_, unitInitial_);
    return true;
}

void DAMAsciExportDefDlgC::handleEvent(EventC* event, CommandC** command)
{
    routeKey(event, command, [this, command](const KeyEvtC& key) {
        const std::uint32_t code = key.getKeyCode();
        if (code == ui_keys::kEsc) {
            dam::replaceTopDialog(command, new DamSaveJobDlgC());
        } else if (code == ui_keys::kLeft || code == ui_keys::kRight ||
                   (code == ui_keys::kEnter && *command == nullptr)) {
            takeChoices();
            showPreview();
        }
    });
}

void DAMAsciExportDefDlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User) {
        UserDialogAdgC::handleCommand(command);
        return;
    }
    if ((*command)->getTarget() == &softkeys_) {
        if (softkeys_.getPressedKey() == kDefaultsKey) {
            dam::replaceByNop(command);
            setDefaults();
        } else if (softkeys_.getPressedKey() == kContinueKey) {
            if (!storeDefinition()) {
                dam::replaceByNop(command);
                DamASIWrongDataDlgC box;
                box.doModal();
                return;
            }
            dam::replaceTopDialog(command,
                                  new DamExpStatusDlgC(allJobs_ != 0, extension_.c_str(), fileName_.c_str(),
                                                       replaceAgreed_ != 0));
        }
        return;
    }
    if ((*command)->getTarget() == &unitList_) {
        onUnitChosen();
    }
    takeChoices();
    showPreview();
    dam::replaceByNop(command);
}
