#include "formats/vsf/VsfPointIdCheckC.h"

#include "formats/vsf/VsfWords.h"

bool VsfPointIdCheckC::admitLastPointId()
{
    const VsfPointIdT& id = lastVsfPointId();
    if (id.stored.empty()) {
        return true;
    }
    // A written id is never empty, nor the id it was changed from.
    const bool changed = id.stored != id.written;
    const auto [entry, fresh] = written_.try_emplace(id.written, changed ? id.stored : std::string());
    if (fresh) {
        changedCount_ += changed ? 1 : 0;
        return true;
    }
    // The id was written before: again by the same stored id, or by another point.
    if (entry->second.empty() ? !changed : entry->second == id.stored) {
        return true;
    }
    ++leftOutCount_;
    return false;
}

void VsfPointIdCheckC::reset()
{
    written_.clear();
    changedCount_ = 0;
    leftOutCount_ = 0;
}
