// Stand-in for the deletion of the last record; see the header.
#include "programs/measure/DeleteLastRecord.h"

#include "system/FncStandInApplC.h"

namespace {
// The name of the function in the FNC menu.
constexpr std::int16_t kNameTextId = 4029;
} // namespace

void deleteLastRecord(int) { showNotAvailableNotice(kNameTextId); }
