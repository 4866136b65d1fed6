#include "ui/widgets/RegistryC.h"

#include "ui/adapters/AdgetC.h"

RegistryC& RegistryC::getInstance()
{
    static RegistryC registry;
    return registry;
}

RegistryC::RegistryC() = default;

int RegistryC::add(AdgetC* adapter, std::int16_t id)
{
    if (id == AdgetC::kNoId || id < 0 || adapter == nullptr) {
        return 0;
    }
    if (AdgetC* present = find(id)) {
        return present == adapter ? 1 : 0;
    }
    if (count_ >= kCapacity) {
        return 0;
    }
    entries_[count_].id = id;
    entries_[count_].adapter = adapter;
    ++count_;
    return 1;
}

AdgetC* RegistryC::find(std::int16_t id) const
{
    for (int place = 0; place < count_; ++place) {
        if (entries_[place].id == id) {
            return entries_[place].adapter;
        }
    }
    return nullptr;
}

void RegistryC::removeAt(int place)
{
    for (int next = place + 1; next < count_; ++next) {
        entries_[next - 1] = entries_[next];
    }
    --count_;
    entries_[count_] = EntryT{};
}

std::int16_t RegistryC::removeAdapter(const AdgetC* adapter)
{
    for (int place = 0; place < count_; ++place) {
        if (entries_[place].adapter == adapter && adapter != nullptr) {
            const std::int16_t id = entries_[place].id;
            removeAt(place);
            return id;
        }
    }
    return AdgetC::kUnregisteredId;
}

AdgetC* RegistryC::removeById(std::int16_t id)
{
    for (int place = 0; place < count_; ++place) {
        if (entries_[place].id == id) {
            AdgetC* adapter = entries_[place].adapter;
            removeAt(place);
            return adapter;
        }
    }
    return nullptr;
}
