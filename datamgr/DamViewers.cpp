/*
 * Maps a stored record's item type to the dialog that shows it, through one constant table. Asking
 * for the dialog id and creating the viewer both go through the same search, so for a given type
 * they agree as long as a row names one class in both columns. Nothing is cached: a created viewer
 * is a new object that is handed out as a plain pointer and not kept here.
 */
#include "datamgr/DamViewers.h"

#include "datamgr/DamCogoViewers.h"
#include "datamgr/DamEvd32DlgC.h"
#include "datamgr/DamEvd34DlgC.h"
#include "datamgr/DamEvd35DlgC.h"
#include "datamgr/DamRefLineViewers.h"
#include "datamgr/DamResultViewers.h"
#include "datamgr/DamRoadViewers.h"
#include "datamgr/DamSetupViewers.h"
#include "datamgr/DamToleranceViewers.h"
#include "datamgr/DamTraverseViewers.h"

namespace {

// One row of the table: the item type is the key, the other two members describe the same viewer
// class.
struct ViewerT {
    int itemType;
    std::int16_t dialogId;
    // A plain function pointer, so that the table can be constant data and no viewer exists before
    // it is asked for.
    DialogAdgC* (*create)(DamApplC*);
};

// Gives viewer classes of different types one common signature, which a constructor cannot offer
// because its address cannot be taken. The class must be constructible from a DamApplC* and its
// pointer must convert to DialogAdgC*.
template <class Viewer>
DialogAdgC* make(DamApplC* application)
{
    // The object goes to the caller, who has to see to its release; this code holds no second
    // pointer to it.
    return new Viewer(application);
}

// A new item type needs its row here and its viewer's header above. Several types may share a
// class: DamEvd32DlgC serves eight of them, among them 3, 6 and 110. The numbers have gaps, such
// as 11, 12, 52 and 84, and those types have no viewer. Rows are in ascending order for the
// reader; the search does not depend on it.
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
    {13, DamEvd35DlgC::kDialogId, make<DamEvd35DlgC>},
    {14, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {15, DamEvd363DlgC::kDialogId, make<DamEvd363DlgC>},
    {16, DamEvd364DlgC::kDialogId, make<DamEvd364DlgC>},
    {17, DamEvd365DlgC::kDialogId, make<DamEvd365DlgC>},
    {21, DamEvd366DlgC::kDialogId, make<DamEvd366DlgC>},
    {22, DamEvd39DlgC::kDialogId, make<DamEvd39DlgC>},
    {23, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {24, DamEvd3RLSDlgC::kDialogId, make<DamEvd3RLSDlgC>},
    {25, DamEvd3RLODlgC::kDialogId, make<DamEvd3RLODlgC>},
    {26, DamRarcRadiusDlgC::kDialogId, make<DamRarcRadiusDlgC>},
    {27, DamRArcRSLTDlgC::kDialogId, make<DamRArcRSLTDlgC>},
    {28, DamRarSTKPTDlgC::kDialogId, make<DamRarSTKPTDlgC>},
    {29, DamRarSTKARCDlgC::kDialogId, make<DamRarSTKARCDlgC>},
    {30, DamRarSTKCHORDDlgC::kDialogId, make<DamRarSTKCHORDDlgC>},
    {31, DamRarSTKANGLEDlgC::kDialogId, make<DamRarSTKANGLEDlgC>},
    {32, DamEvd3RLRDlgC::kDialogId, make<DamEvd3RLRDlgC>},
    {33, DamRliTargetPointDlgC::kDialogId, make<DamRliTargetPointDlgC>},
    {34, DamCOGOInvDlgC::kDialogId, make<DamCOGOInvDlgC>},
    {35, DamCOGOXYDlgC::kDialogId, make<DamCOGOXYDlgC>},
    {36, DamCOGOXXYYDlgC::kDialogId, make<DamCOGOXXYYDlgC>},
    {37, DamCOGODODlgC::kDialogId, make<DamCOGODODlgC>},
    {38, DamCOGOStoDlgC::kDialogId, make<DamCOGOStoDlgC>},
    {39, DamCOGOPlaneOffsetResC::kDialogId, make<DamCOGOPlaneOffsetResC>},
    {40, DamTraEntDlgC::kDialogId, make<DamTraEntDlgC>},
    {41, DamBBEntDlgC::kDialogId, make<DamBBEntDlgC>},
    {42, DamBDEntDlgC::kDialogId, make<DamBDEntDlgC>},
    {43, DamDDEntDlgC::kDialogId, make<DamDDEntDlgC>},
    {44, DamFPEntDlgC::kDialogId, make<DamFPEntDlgC>},
    {45, DamDOEntDlgC::kDialogId, make<DamDOEntDlgC>},
    {46, DamSPDOEntDlgC::kDialogId, make<DamSPDOEntDlgC>},
    {47, DamExtenEntDlgC::kDialogId, make<DamExtenEntDlgC>},
    {48, DamEvd3UgtTolDlgC::kDialogId, make<DamEvd3UgtTolDlgC>},
    {49, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {50, DamEvd3UgtResiDlgC::kDialogId, make<DamEvd3UgtResiDlgC>},
    {51, DamEvd3UgtResultDlgC::kDialogId, make<DamEvd3UgtResultDlgC>},
    {53, DamEvd3GradeResultDlgC::kDialogId, make<DamEvd3GradeResultDlgC>},
    {54, DamEvd3UgtOffsetDlgC::kDialogId, make<DamEvd3UgtOffsetDlgC>},
    {64, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {65, DamEvd361HgtDlgC::kDialogId, make<DamEvd361HgtDlgC>},
    {66, DamEvd371HgtDlgC::kDialogId, make<DamEvd371HgtDlgC>},
    {67, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
    {68, DamR3dEnterDlgC::kDialogId, make<DamR3dEnterDlgC>},
    {69, DamR3dStakeResultDlgC::kDialogId, make<DamR3dStakeResultDlgC>},
    {70, DamR3dSlopeResultDlgC::kDialogId, make<DamR3dSlopeResultDlgC>},
    {77, DamR2dChainEnterDlgC::kDialogId, make<DamR2dChainEnterDlgC>},
    {78, DamR2dMerEnterDlgC::kDialogId, make<DamR2dMerEnterDlgC>},
    {79, DamR2dStakeEnterDlgC::kDialogId, make<DamR2dStakeEnterDlgC>},
    {80, DamR2dStakeResultDlgC::kDialogId, make<DamR2dStakeResultDlgC>},
    {81, DamR2dCurveEnterDlgC::kDialogId, make<DamR2dCurveEnterDlgC>},
    {82, DamR2dSpiralEnterDlgC::kDialogId, make<DamR2dSpiralEnterDlgC>},
    {83, DamTraConfigDlgC::kDialogId, make<DamTraConfigDlgC>},
    {85, DamTraToleranceDlgC::kDialogId, make<DamTraToleranceDlgC>},
    {86, DamTraResultsDlgC::kDialogId, make<DamTraResultsDlgC>},
    {87, DamTraAdjustmentParametersDlgC::kDialogId, make<DamTraAdjustmentParametersDlgC>},
    {88, DamTraCheckPointResultsDlgC::kDialogId, make<DamTraCheckPointResultsDlgC>},
    {90, DamRefPlaneResultC::kDialogId, make<DamRefPlaneResultC>},
    {110, DamEvd32DlgC::kDialogId, make<DamEvd32DlgC>},
};

// The returned pointer leads into the constant table and therefore stays valid for the whole run.
const ViewerT* find(int itemType)
{
    // A walk from the top, so if a type were entered twice the first row would win and the second
    // would have no effect.
    for (const ViewerT& viewer : kViewers) {
        if (viewer.itemType == itemType) {
            return &viewer;
        }
    }
    // Both callers test for this null and turn it into their own answer for "no viewer".
    return nullptr;
}

} // namespace

namespace dam {

// Looks up the id without constructing a dialog. Type 83 gives 14960, the id of DamTraConfigDlgC;
// type 84 has no row and gives 0, so 0 must not be used as the id of a viewer in the table.
std::int16_t viewerDialogId(int itemType)
{
    const ViewerT* viewer = find(itemType);
    return viewer != nullptr ? viewer->dialogId : 0;
}

// The item type picks the row but is not passed on. A DamEvd32DlgC for type 3 is made by the same
// call as one for type 110, so the viewer cannot learn the type from its constructor.
DialogAdgC* createViewer(int itemType, DamApplC* application)
{
    const ViewerT* viewer = find(itemType);
    return viewer != nullptr ? viewer->create(application) : nullptr;
}

} // namespace dam
