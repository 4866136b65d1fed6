/*
 * Checks and converts the fields of an ASCII column definition. The columns arrive as an array of
 * codes, in which 1 to 8 name a content and 0 may repeat freely; the checks and the preview work
 * on that array alone and keep no state. The unit functions reach further, into the instrument's
 * status and the data manager's saved parameters.
 */
#include "transfer/AsciiDefinitionFields.h"

#include "appsvc/InstrumentSettings.h"
#include "datamgr/DamApplC.h"
#include "formats/config/SavedParameterListC.h"
#include "instrument/SystemMessageBoxes.h"
#include "services/StatusIds.h"
#include "shell/Orv12C.h"
#include "shell/TeskWrappers.h"

namespace asciidef {
namespace {
constexpr char kDelimiters[] = {',', ' ', '\t', ';'};
constexpr int kCodes = 9;
// The preview's labels of the codes 1 to 8.
constexpr int kLabelTexts[] = {231, 15354, 15355, 15356, 235, 236, 237, 238};
} // namespace

// Values 0 to 3 pick from the table; 4 and anything out of range give the user's character.
char delimiterCharacter(std::int16_t delimiter, char userCharacter)
{
    return delimiter >= 0 && delimiter < kUserDelimiter ? kDelimiters[delimiter] : userCharacter;
}

bool hasDuplicateColumn(const std::int16_t* columns, int count)
{
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            // Code 0 is left out of the comparison: 1, 0, 0, 2 has no duplicate, 1, 2, 1 has one.
            if (columns[a] != 0 && columns[a] == columns[b]) {
                return true;
            }
        }
    }
    return false;
}

bool hasPointIdAndCoordinates(const std::int16_t* columns, int count)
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
    // Codes 1, 2, 4 fail, because East without North is refused even with a Height.
    return present[1] && ((east && north) || (!east && !north && height));
}

UIStringC previewOf(const std::int16_t* columns, int count, char delimiter)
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
        // The label table begins with code 1, hence the minus one: code 2 gives text 15354.
        preview += UIStringC(kLabelTexts[columns[n] - 1]);
        first = false;
    }
    return preview.isEmpty() ? UIStringC(" ") : preview;
}

int unitItemOf(std::int16_t unit)
{
    if (unit == 1 || unit == 3 || unit == 5 || unit == 7) {
        return 1;
    }
    return unit == 2 || unit == 4 || unit == 6 ? 2 : 0;
}

char firstCharacter(const UIStringC& text, char fallback)
{
    // Zero-filled, so an empty text leaves a zero in front and gives the fallback, as a failed
    // conversion does.
    char narrow[UIStringC::kCapacity + 1] = {};
    return text.toAscii(narrow, sizeof narrow) && narrow[0] != '\0' ? narrow[0] : fallback;
}

bool mayChangeUnit()
{
    if (!isStatusFixed(status::distanceUnit)) {
        return true;
    }
    InfoFixDlgC box;
    box.doModal();
    return false;
}

void storeUnit(std::int16_t unitValue, std::int16_t unitInitial)
{
    Orv12C* root = Orv12C::getRoot();
    auto* dataManager = root != nullptr ? dynamic_cast<DamApplC*>(root->topApplication()) : nullptr;
    if (unitValue == unitInitial || dataManager == nullptr) {
        return;
    }
    SavedParameterT unit;
    initSavedParameter(unit);
    unit.group = SavedParameterT::kStatus;
    unit.parameterId = status::distanceUnit;
    unit.valueType = SavedParameterT::kNumber;
    // Saved before the status is set, since the present unit is the one to be kept.
    dataManager->getSavedParameters().save(unit, true);
    teskSetStatus(status::distanceUnit, unitValue);
}

} // namespace asciidef
