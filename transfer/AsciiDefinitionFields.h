#pragma once
// What the ASCII import and export definitions share: the delimiter
// characters, the column checks, the preview of the column order and the
// distance unit, changed only under the data manager, which gives the old
// unit back when it ends.
#include <cstdint>

#include "shell/resources/UIStringC.h"

namespace asciidef {

constexpr std::int16_t kUserDelimiter = 4;
constexpr int kFirstDelimiterText = 15350;
constexpr int kFirstColumnText = 230;
constexpr int kFirstUnitText = 1426;

// The character of a delimiter value (4: the surveyor's own).
char delimiterCharacter(std::int16_t delimiter, char userCharacter);
bool hasDuplicateColumn(const std::int16_t* columns, int count);
// The point id, and of East, North and Height all three, Height alone, or East and North without Height.
bool hasPointIdAndCoordinates(const std::int16_t* columns, int count);
// The labels of the used columns (codes 1 to 8), in column order, joined by the delimiter character.
UIStringC previewOf(const std::int16_t* columns, int count, char delimiter);
// The unit item of a distance unit value: 1 the US feet (1, 3, 5, 7), 2 the international feet (2, 4, 6), 0 metres.
int unitItemOf(std::int16_t unit);
// The first character of the text, or the fallback.
char firstCharacter(const UIStringC& text, char fallback);
// False, with the notice, when the distance unit is fixed.
bool mayChangeUnit();
// A unit changed under the data manager: the present one kept for its end, then the new one set.
void storeUnit(std::int16_t unitValue, std::int16_t unitInitial);

} // namespace asciidef
