#pragma once
// Stand-in for the free-station tolerance dialog until it is built: opening shows the not-available notice and fails.
#include <cstdint>

#include "system/FncStandInApplC.h"
#include "ui/adapters/DialogAdgC.h"

class FreeStationModelC;

class FstSetToleranceDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 3500;
    // The begin panel's tolerance line names the dialog.
    static constexpr std::int16_t kNameTextId = 2420;

    explicit FstSetToleranceDlgC(FreeStationModelC* model) : UserDialogAdgC(kDialogId, 0), model_(model) {}
    FreeStationModelC* getModel() const { return model_; }
    int open() override
    {
        showNotAvailableNotice(kNameTextId);
        return 0;
    }

private:
    FreeStationModelC* model_;
};
