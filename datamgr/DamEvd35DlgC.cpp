/*
 * Shows a stored coding with its description, its point and the pairs of attribute names and
 * values, and deletes it on request. The values come from the coding record itself, while the
 * names are looked up in an earlier scheme record, so two records feed one table. The holders are
 * filled by index and must keep the order in which codingFields lists the fields.
 */
#include "datamgr/DamEvd35DlgC.h"

#include "datamgr/DamApplC.h"
#include "jobdb/FSCodingRecords.h"

namespace {

constexpr std::int16_t kId = DamEvd35DlgC::kDialogId;
// The holders: the code, its description and the coded point, then the names and the values.
constexpr int kFirstName = 3;
// With eight attributes, for example, the names would take holders 3 to 10 and the values 11 to
// 18.
constexpr int kFirstValue = kFirstName + DamEvd35DlgC::kAttributeCount;

std::vector<DamTableViewerC::FieldT> codingFields()
{
    std::vector<DamTableViewerC::FieldT> fields = {{kId + 10, DamTableViewerC::kText},
                                                   {kId + 11, DamTableViewerC::kText},
                                                   {kId + 12, DamTableViewerC::kPointId}};
    // The names are numbered from kId + 13 and the values from kId + 21, so more than eight
    // attributes would make the two ranges overlap.
    for (int i = 0; i < DamEvd35DlgC::kAttributeCount; ++i) {
        fields.push_back({static_cast<std::int16_t>(kId + 13 + i), DamTableViewerC::kPaddedText});
    }
    for (int i = 0; i < DamEvd35DlgC::kAttributeCount; ++i) {
        fields.push_back({static_cast<std::int16_t>(kId + 21 + i), DamTableViewerC::kText});
    }
    return fields;
}

} // namespace

DamEvd35DlgC::DamEvd35DlgC(DamApplC* application)
    : DamTableViewerC(kDialogId, application, kTitleTextId, codingFields(), kDeleteKey)
{
}

int DamEvd35DlgC::fill(const FSRecordKeyT& key, ValueT* values)
{
    FSThematicCodingValueC coding;
    if (!coding.load(key)) {
        return 0;
    }
    values[0].text = dam::recordText(coding.getCode());
    values[1].text = dam::recordText(coding.getDescription());
    values[2].text = dam::recordText(coding.getPointId());
    for (int i = 0; i < kAttributeCount; ++i) {
        values[kFirstValue + i].text = dam::recordText(coding.getAttributeValue(i));
    }
    // The attribute names come from the coding scheme in force; without one they stay empty.
    FSRecordKeyT cached;
    const FSRecordKeyT schemeKey = coding.getPreviousKeyOfType(FSCodingSchemeC::kItemType, cached);
    FSCodingSchemeC scheme;
    // The scheme is optional: if it is missing or does not load, the result is unchanged and the
    // coding still appears under its title.
    if (schemeKey.isValid() && scheme.load(schemeKey)) {
        for (int i = 0; i < kAttributeCount; ++i) {
            values[kFirstName + i].text = dam::recordText(scheme.getText(i));
        }
    }
    return getTitleTextId();
}

void DamEvd35DlgC::handleCommand(CommandC** command)
{
    if (*command == nullptr || (*command)->getType() != CommandC::User || !isOwnBar(**command) ||
        getSoftkeys().getPressedKey() != kDeleteKey) {
        DamEvd3XDlgC::handleCommand(command);
        return;
    }
    deleteCoding(command);
}

void DamEvd35DlgC::deleteCoding(CommandC** command)
{
    DamApplC* manager = application();
    const FSRecordKeyT key = manager->getRecordCursor().getKey();
    FSThematicCodingValueC coding;
    // Without a valid key or a loadable record the command is left as it was.
    if (!key.isValid() || !coding.load(key)) {
        return;
    }
    deleteRecordAndMoveOn(command, coding, key);
}
