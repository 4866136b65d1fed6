#include "datamgr/DamCogoViewers.h"

namespace {

using enum DamTableViewerC::FieldKindT;
constexpr int kResultTitle = 7832;
constexpr int kStakeoutTitle = 7833;
constexpr int kEntryTitle = 7834;

} // namespace

// The grade of an inverse is the text the program stored, "--.-%" included.
DamCOGOInvDlgC::DamCOGOInvDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kResultTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kAngle, 0, 2}, {13, kDistance, 0, 1},
                          {14, kDistance, 0, 3}, {15, kDistance, 0, 4}, {16, kText, 3, 0}})
{
}

// The record numbers its texts in their meaning; the stream holds the second first.
DamCOGOXYDlgC::DamCOGOXYDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kResultTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kCoordinate, 0, 1}, {13, kCoordinate, 0, 2}})
{
}

DamCOGOXXYYDlgC::DamCOGOXXYYDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kResultTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kCoordinate, 0, 1}, {13, kCoordinate, 0, 2},
                          {14, kText, 3, 0}, {15, kCoordinate, 0, 3}, {16, kCoordinate, 0, 4}})
{
}

DamCOGODODlgC::DamCOGODODlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kResultTitle,
                         {{10, kText, 1, 0}, {11, kCoordinate, 0, 1}, {12, kCoordinate, 0, 2}, {13, kDistance, 0, 3},
                          {14, kDistance, 0, 4}})
{
}

DamCOGOStoDlgC::DamCOGOStoDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kStakeoutTitle,
                         {{10, kText, 1, 0}, {11, kDistance, 0, 2}, {12, kCoordinate, 0, 1},
                          {13, kAngleDifference, 0, 5}, {14, kDistance, 0, 3}, {15, kDistance, 0, 4}})
{
}

DamCOGOPlaneOffsetResC::DamCOGOPlaneOffsetResC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kResultTitle,
                         {{10, kText, 1, 0}, {11, kCoordinate, 0, 1}, {12, kCoordinate, 0, 2},
                          {13, kCoordinate, 0, 3}, {14, kDistance, 0, 4}})
{
}

DamTraEntDlgC::DamTraEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kAngle, 0, 1}, {12, kDistance, 0, 2}, {13, kDistance, 0, 3}})
{
}

DamBBEntDlgC::DamBBEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kAngle, 0, 1}, {12, kText, 2, 0}, {13, kAngle, 0, 2}})
{
}

DamBDEntDlgC::DamBDEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kAngle, 0, 1}, {12, kText, 2, 0}, {13, kDistance, 0, 2}})
{
}

DamDDEntDlgC::DamDDEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kDistance, 0, 1}, {12, kText, 2, 0}, {13, kDistance, 0, 2}})
{
}

DamFPEntDlgC::DamFPEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kText, 3, 0}, {13, kText, 4, 0},
                          {14, kText, 5, 0}})
{
}

DamDOEntDlgC::DamDOEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle, {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kText, 3, 0}})
{
}

DamSPDOEntDlgC::DamSPDOEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kDistance, 0, 1}, {13, kDistance, 0, 2}})
{
}

DamExtenEntDlgC::DamExtenEntDlgC(DamApplC* application)
    : DamNumberedViewerT(kDialogId, application, kEntryTitle,
                         {{10, kText, 1, 0}, {11, kText, 2, 0}, {12, kText, 3, 0}, {13, kDistance, 0, 1}})
{
}
