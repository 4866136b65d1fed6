#include "datamgr/DamViewers.h"

#include "datamgr/DamEvd32DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamSetupViewers.h"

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
    {2, DamEvd38DlgC::kDialogId, make<DamEvd38DlgC>},
    {3, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {4, DamEvd361DlgC::kDialogId, make<DamEvd361DlgC>},
    {5, DamEvd371DlgC::kDialogId, make<DamEvd371DlgC>},
    {6, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {7, DamEvd362DlgC::kDialogId, make<DamEvd362DlgC>},
    {8, DamEvd372DlgC::kDialogId, make<DamEvd372DlgC>},
    {9, DamEvd33DlgC::kDialogId, make<DamEvd33DlgC>},
    {10, DamEvd34DlgC::kDialogId, make<DamEvd34DlgC>},
    {14, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {23, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {49, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {64, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {65, DamEvd361HgtDlgC::kDialogId, make<DamEvd361HgtDlgC>},
    {66, DamEvd371HgtDlgC::kDialogId, make<DamEvd371HgtDlgC>},
    {67, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {110, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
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
