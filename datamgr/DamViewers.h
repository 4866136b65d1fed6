#pragma once
// Which viewer shows a stored record: by the record's item type.
#include <cstdint>

class DamApplC;
class DialogAdgC;

namespace dam {
// The dialog id of the item type's viewer; 0 when the type has none.
std::int16_t viewerDialogId(int itemType);
// A new viewer for the item type, made with the application; null when the type has none.
DialogAdgC* createViewer(int itemType, DamApplC* application);
} // namespace dam
