#include "instrument/SystemStarts.h"

namespace {

const SystemStartsT* installed = nullptr;

} // namespace

void setSystemStarts(const SystemStartsT* starts) { installed = starts; }

const SystemStartsT* systemStarts() { return installed; }
