// Every dialog and box of the FNC menu and its quick functions opens from its
// layout in the built English package, and every text id they show has a text.
#include <functional>
#include <memory>

#include "FncTestSupport.h"
#include "instrument/EsuBoxes.h"
#include "instrument/FncMessageBoxes.h"
#include "programs/measure/HiddenPointApplC.h"
#include "programs/setup/HgtApplC.h"
#include "system/MnuS1DlgC.h"

using namespace fnctest;

using FncLayouts = FncTest;

// The table holds factories, not dialogs, so that each dialog is built only in its turn, after the
// fixture is set up, and is destroyed before the next one is made.
TEST_F(FncLayouts, EveryDialogOpensFromItsLayout)
{
    const std::vector<std::function<std::unique_ptr<DialogAdgC>()>> dialogs = {
        [] { return std::make_unique<FncDlgC>(107, 107); },
        [] { return std::make_unique<SureToTermIgnoreChangesDlgC>(); },
        [] { return std::make_unique<SaveDataDlgC>(); },
        [] { return std::make_unique<O3dNotActiveDlgC>(); },
        [] { return std::make_unique<QteSetIRDlgC>(); },
        [] { return std::make_unique<QteSetRLDlgC>(); },
        [] { return std::make_unique<FncLaserPntOnDlgC>(); },
        [] { return std::make_unique<FncLaserPntOffDlgC>(); },
        [] { return std::make_unique<FncTrackToggleWarnDlgC>(); },
        [] { return std::make_unique<FncTrackToggleOnDlgC>(); },
        [] { return std::make_unique<FncTrackToggleOffDlgC>(); },
        [] { return std::make_unique<FncExitToMainMenuConfirmationDlgC>(); },
        [] { return std::make_unique<FncDataConfirmOnDlgC>(); },
        [] { return std::make_unique<FncDataConfirmOffDlgC>(); },
        [] { return std::make_unique<EsuLasrDlgC>(); },
        [] { return std::make_unique<HgtNotActiveDlgC>(); },
        [] { return std::make_unique<HipNotActiveDlgC>(); },
        [] { return std::make_unique<MnuS1DlgC>(MnuS1DlgC::kDialogId, nullptr); },
    };
    for (const auto& make : dialogs) {
        std::unique_ptr<DialogAdgC> dialog = make();
        // The trace names the dialog id, as the loop's checks alone would not tell which entry
        // failed.
        SCOPED_TRACE(dialog->getId());
        void* data = nullptr;
        unsigned long length = 0;
        // The package is asked directly before the dialog is opened, which separates a layout that
        // is missing from one that is present but does not open.
        EXPECT_EQ(LanguageResourcesC::getInstance().lookupPackageEntry(static_cast<unsigned short>(dialog->getId()),
                                                                       data, length),
                  1);
        EXPECT_EQ(dialog->open(), 1);
        EXPECT_NE(dialog->getDialogWidget(), nullptr);
        EXPECT_FALSE(UIStringC(dialog->getId()).isEmpty());
        dialog->close();
    }
}

// The ids are gathered first and checked in one loop, so one missing text does not hide the
// others.
TEST_F(FncLayouts, EveryEntryKeyAndChoiceHasItsText)
{
    std::vector<std::int16_t> ids = {1201, 4010, 4011, 4038, 4039, 4040, 8405};
    // This range, the next one and the single ids 4010, 4011 and 4038 to 4040 above together cover
    // 4002 to 4040 without a gap. A text id added past either end has to be added here too.
    for (std::int16_t id = 4002; id <= 4009; ++id) {
        ids.push_back(id);
    }
    for (std::int16_t id = 4012; id <= 4037; ++id) {
        ids.push_back(id);
    }
    for (std::int16_t id = 156; id <= 163; ++id) {
        ids.push_back(id);
    }
    for (std::int16_t key : {6572, 6573, 5902, 5907, 5912, 5982, 5983}) {
        ids.push_back(key);
    }
    for (std::int16_t id : ids) {
        EXPECT_FALSE(UIStringC(id).isEmpty()) << id;
    }
}
