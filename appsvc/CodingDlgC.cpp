/*
 * Shows the attribute names and values of the current code and takes edited values back into the
 * coding state. A user command goes to checkAttributeValue, which finds the edited field by the
 * command's target, tests its text against the attribute's mode and type, stores the result and
 * hands the command on to handleCodingCommand. updateCodingFields runs the other way and refills
 * the texts from the state. One index ties together a name, its value, both fields and the
 * attribute in the state.
 */
#include "appsvc/CodingDlgC.h"

#include <cstdio>
#include <cstring>

#include "appsvc/CodingStateC.h"
#include "appsvc/SurveyMessageBoxes.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::uint32_t kValueOptions = 1;
constexpr int kIntegerType = 1;
constexpr int kRealType = 2;
constexpr std::size_t kRecordTextSize = 17;

// With base id 100 the names take 113 to 120 and the values 121 to 128: the two ranges meet
// without overlapping because the offsets are 8 apart, one per attribute.
std::int16_t nameId(std::int16_t baseId, int index)
{
    return static_cast<std::int16_t>(baseId + CodingDlgC::kAttributeNameOffset + index);
}
std::int16_t valueId(std::int16_t baseId, int index)
{
    return static_cast<std::int16_t>(baseId + CodingDlgC::kAttributeValueOffset + index);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, with a sign allowed only as the first character and, for a real
// number, at most one point.
bool isNumberText(const char* text, bool real)
{
    // "-12.5" passes as a real number but fails as an integer at the point, and "1-2" fails at the
    // minus because its index is 1. An empty text passes, so a real value can be cleared.
    bool pointSeen = false;
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        const char c = text[i];
        if (isDigit(c) || ((c == '+' || c == '-') && i == 0)) {
            continue;
        }
        if (real && c == '.' && !pointSeen) {
            pointSeen = true;
            continue;
        }
        return false;
    }
    return true;
}
} // namespace

CodingDlgC::CodingDlgC(std::int16_t dialogId, std::uint8_t programId, std::int16_t baseId, bool passive)
    : CodingDlgC(dialogId, baseId, passive)
{
    getCodingState().setProgramId(programId);
}

// The fields keep the addresses of the text members, which are declared before them and so are
// built earlier and destroyed later. The value fields get the shared field command, the name
// fields none; the order of the entries must match the attribute index, which attributeOfCommand
// returns.
CodingDlgC::CodingDlgC(std::int16_t dialogId, std::int16_t baseId, bool passive)
    : LiteCodingDlgC(dialogId, baseId, passive),
      attributeNameFields_{
          {nameId(baseId, 0), &attributeNameTexts_[0], nullptr}, {nameId(baseId, 1), &attributeNameTexts_[1], nullptr},
          {nameId(baseId, 2), &attributeNameTexts_[2], nullptr}, {nameId(baseId, 3), &attributeNameTexts_[3], nullptr},
          {nameId(baseId, 4), &attributeNameTexts_[4], nullptr}, {nameId(baseId, 5), &attributeNameTexts_[5], nullptr},
          {nameId(baseId, 6), &attributeNameTexts_[6], nullptr}, {nameId(baseId, 7), &attributeNameTexts_[7], nullptr}},
      attributeValueFields_{{valueId(baseId, 0), &attributeValueTexts_[0], &getFieldCommand()},
                            {valueId(baseId, 1), &attributeValueTexts_[1], &getFieldCommand()},
                            {valueId(baseId, 2), &attributeValueTexts_[2], &getFieldCommand()},
                            {valueId(baseId, 3), &attributeValueTexts_[3], &getFieldCommand()},
                            {valueId(baseId, 4), &attributeValueTexts_[4], &getFieldCommand()},
                            {valueId(baseId, 5), &attributeValueTexts_[5], &getFieldCommand()},
                            {valueId(baseId, 6), &attributeValueTexts_[6], &getFieldCommand()},
                            {valueId(baseId, 7), &attributeValueTexts_[7], &getFieldCommand()}}
{
    for (int i = 0; i < kAttributeCount; ++i) {
        attributeNameFields_[i].setAlignment(StringAdgC::kPadRight);
        attributeValueFields_[i].addOptions(kValueOptions);
    }
}

CodingDlgC::~CodingDlgC()
{
    // The attribute fields go before the base's, and their widgets before them.
    close();
}

void CodingDlgC::handleEvent(EventC* event, CommandC** command) { LiteCodingDlgC::handleEvent(event, command); }

void CodingDlgC::handleCommand(CommandC** command)
{
    // User commands bypass the base's handleCommand; those that do not come from a value field
    // reach handleCodingCommand through checkAttributeValue.
    if (command != nullptr && *command != nullptr && (*command)->getType() == CommandC::User) {
        checkAttributeValue(command);
        return;
    }
    LiteCodingDlgC::handleCommand(command);
}

bool CodingDlgC::refresh() { return LiteCodingDlgC::refresh(); }

void CodingDlgC::updateCodingFields()
{
    LiteCodingDlgC::updateCodingFields();
    const CodingStateC& state = getCodingState();
    for (int i = 0; i < kAttributeCount; ++i) {
        attributeNameTexts_[i] = UIStringC(state.getAttributeName(i));
        attributeValueTexts_[i] = UIStringC(state.getAttributeValue(i));
    }
}

int CodingDlgC::attributeOfCommand(const CommandC* command) const
{
    // The fields are told apart by address, since they share one command; a command with another
    // dialog's id is no attribute edit.
    if (command == nullptr || command->getId() != static_cast<std::uint16_t>(getId())) {
        return -1;
    }
    for (int i = 0; i < kAttributeCount; ++i) {
        if (command->getTarget() == &attributeValueFields_[i]) {
            return i;
        }
    }
    return -1;
}

void CodingDlgC::checkAttributeValue(CommandC** command)
{
    const int index = command != nullptr ? attributeOfCommand(*command) : -1;
    if (index < 0) {
        handleCodingCommand(command);
        return;
    }
    CodingStateC& state = getCodingState();
    UIStringC& text = attributeValueTexts_[index];
    const UIStringC stored(state.getAttributeValue(index));
    // This branch ends without handing the command on, whether or not the text was changed.
    if (state.isAttributeMode1(index)) {
        // A fixed attribute keeps the code list's value, which is the one the state took from the entry.
        if (text != stored) {
            teskBeepAlarm();
            CseFixedAttributeMsgBoxC box;
            box.doModal();
            text = stored;
        }
        return;
    }
    // Set before the checks, so the code becomes pending even when the new value is refused or
    // equals the old one.
    state.setCodePending(true);
    char value[UIStringC::kCapacity + 1] = {};
    if (!text.toAscii(value, sizeof value)) {
        value[0] = '\0';
    }
    // The first edit ends mode 2 for this attribute and blanks its marks, so "A?1" becomes "A 1";
    // later edits keep such characters.
    if (state.isAttributeMode2(index)) {
        state.clearAttributeMode2(index);
        for (char* c = value; *c != '\0'; ++c) {
            if (*c == '!' || *c == '?') {
                *c = ' ';
            }
        }
        text = UIStringC(value);
    }
    const int type = state.getAttributeType(index);
    // An unchanged value is not checked, so a code list default that is no number stays until
    // someone edits it. An emptied integer skips the check as well.
    const bool changed = std::strcmp(value, state.getAttributeValue(index)) != 0;
    const bool checked = (type == kIntegerType && changed && value[0] != '\0') || (type == kRealType && changed);
    if (checked && !isNumberText(value, type == kRealType)) {
        teskBeepAlarm();
        // Both the shown text and the local copy go back to the stored value, because the copy is
        // still written to the state below.
        text = stored;
        std::snprintf(value, sizeof value, "%s", state.getAttributeValue(index));
    }
    char recordText[kRecordTextSize] = {};
    std::snprintf(recordText, sizeof recordText, "%.16s", value);
    state.setAttributeValue(index, recordText);
    handleCodingCommand(command);
}
