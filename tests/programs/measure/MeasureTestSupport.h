#pragma once
// The measuring programs over the scripted instrument of the set-up tests:
// the built English package, a job database with the current job, the boxes
// recorded and answered instead of run.
#include "programs/setup/SetupDialogSupport.h"
#include "ui/widgets/DialogWdgC.h"
#include "ui/widgets/PageWdgC.h"

namespace measuretest {

using namespace setuptest;

class MeasureTest : public SetupDialogTest {
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        fake.sysValues[86] = 100.0;
        // The scale corrections of the distance reduction, in ppm.
        fake.sysValues[523] = 0.0;
        fake.sysValues[524] = 0.0;
        fake.statuses[168] = 0;
        fake.statuses[214] = 0;
    }
    // A soft key of the bar as the page shown carries it: a bar on several pages is bound to the
    // widget of the page built last until a key reaches it.
    bool pressShownSoftKey(std::int16_t barId, std::int16_t functionId)
    {
        root().redrawNow();
        AdgetC* bar = RegistryC::getInstance().find(barId);
        DialogWdgC* dialog = top() != nullptr ? top()->getDialogWidget() : nullptr;
        PageWdgC* page = dialog != nullptr ? dialog->getCurrentPage() : nullptr;
        for (int i = 0; bar != nullptr && page != nullptr && i < page->getFieldCount(); ++i) {
            if (page->getField(i) != nullptr && page->getField(i)->getAdapter() == bar) {
                bar->setWidget(page->getField(i));
            }
        }
        return pressSoftKey(barId, functionId);
    }
    // The slots as the measure service leaves them after two points of the survey program.
    void setSlots(double e1, double n1, double h1, const char* id1, double e0, double n0, double h0, const char* id0)
    {
        const SPL_UNIT length = static_cast<SPL_UNIT>(5);
        const double values[] = {e1, n1, h1, 0.0, e0, n0, h0};
        for (unsigned short i = 0; i < 7; ++i) {
            if (i != 3) {
                fake.setTempPoolData(static_cast<unsigned short>(1002 + i), nullptr, values[i], length, 0, false);
            }
        }
        fake.setTempPoolData(1005, id1, 0.0, SPL_UNIT_TEXT, 0, false);
        fake.setTempPoolData(1009, id0, 0.0, SPL_UNIT_TEXT, 0, false);
    }
};

} // namespace measuretest
