#include "datamgr/DamViewers.h"

#include "datamgr/DamEvd34DlgC.h"

namespace {

struct ViewerT {
    int itemType;
    std::int16_t dialogId;
    DialogAdgC* (*create)(DamApplC*);
};

template <class Viewer>
DialogAdgC* make(DamApplC* application)
{
    return new Viewer(application);
}

const ViewerT kViewers[] = {
    {10, DamEvd34DlgC::kDialogId, make<DamEvd34DlgC>},
};

const ViewerT* find(int itemType)
{
    for (const ViewerT& viewer : kViewers) {
        if (viewer.itemType == itemType) {
            return &viewer;
        }
    }
    return nullptr;
}

} // namespace

namespace dam {

std::int16_t viewerDialogId(int itemType)
{
    const ViewerT* viewer = find(itemType);
    return viewer != nullptr ? viewer->dialogId : 0;
}

DialogAdgC* createViewer(int itemType, DamApplC* application)
{
    const ViewerT* viewer = find(itemType);
    return viewer != nullptr ? viewer->create(application) : nullptr;
}

} // namespace dam
