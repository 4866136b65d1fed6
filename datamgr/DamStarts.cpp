/*
 * Keeps one table pointer for the program, neither copied nor owned.
 */
#include "datamgr/DamStarts.h"

namespace {

const DamStartsT* installed = nullptr;

} // namespace

void setDamStarts(const DamStartsT* starts) { installed = starts; }

const DamStartsT* damStarts() { return installed; }
