#include "formats/vsf/VsfPointIdCheckC.h"

#include "formats/vsf/VsfWords.h"

bool VsfPointIdCheckC::admitLastPointId()
{
    const VsfPointIdT& id = lastVsfPointId();
    if (id.stored.empty()) {
        return true;
    }
    const auto changedTo = changed_.find(id.written);
    const bool admitted = id.stored == id.written
                              ? changedTo == changed_.end()
                              : unchanged_.count(id.written) == 0 &&
                                    (changedTo == changed_.end() || changedTo->second == id.stored);
    if (!admitted) {
        ++leftOutCount_;
        return false;
    }
    if (id.stored == id.written) {
        unchanged_.insert(id.written);
    } else if (changedTo == changed_.end()) {
        changed_.emplace(id.written, id.stored);
        ++changedCount_;
    }
    return true;
}

void VsfPointIdCheckC::reset()
{
    unchanged_.clear();
    changed_.clear();
    changedCount_ = 0;
    leftOutCount_ = 0;
}
