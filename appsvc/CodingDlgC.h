#pragma once
// The coding dialog base with the 8 attribute names and values of the
// current code: a value is checked against its attribute's type and mode
// before it goes into the coding state.
#include <cstdint>

#include "appsvc/LiteCodingDlgC.h"

class CodingDlgC : public LiteCodingDlgC {
public:
    static constexpr int kAttributeCount = 8;
    // Attribute name i is the base id + 13 + i, value i the base id + 21 + i.
    static constexpr std::int16_t kAttributeNameOffset = 13;
    static constexpr std::int16_t kAttributeValueOffset = 21;

    // Sets the coding state's program id.
    CodingDlgC(std::int16_t dialogId, std::uint8_t programId, std::int16_t baseId, bool passive = false);
    // Leaves the coding state's program id alone.
    CodingDlgC(std::int16_t dialogId, std::int16_t baseId, bool passive = false);
    ~CodingDlgC() override;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool refresh() override;
    void updateCodingFields() override;

    // Checks an edited attribute value and takes it into the coding state;
    // every other command goes on to the coding commands.
    void checkAttributeValue(CommandC** command);

    StringAdgC& getAttributeValueField(int index) { return attributeValueFields_[index]; }
    UIStringC& getAttributeValueText(int index) { return attributeValueTexts_[index]; }

private:
    // The attribute whose value field is the command's target; -1 for none.
    int attributeOfCommand(const CommandC* command) const;

    UIStringC attributeNameTexts_[kAttributeCount];
    UIStringC attributeValueTexts_[kAttributeCount];
    StringAdgC attributeNameFields_[kAttributeCount];
    StringAdgC attributeValueFields_[kAttributeCount];
};
