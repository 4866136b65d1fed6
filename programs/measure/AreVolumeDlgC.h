/*
 * Keeps the shown values as members and gives the field adapters their addresses, so the adapters
 * read and write these members directly. The area data is shared with the caller and is the source
 * of both area and volume.
 */
#pragma once
// The volume over the horizontal area for a height difference typed in or
// measured with the two height dialogs.
#include <cstdint>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/DistanceAdgC.h"
#include "ui/adapters/StringAdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class AreaDataC;

class AreVolumeDlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4960;
    enum FieldT : std::int16_t {
        kHeightDifference = 4961,
        kArea1 = 4962,
        kArea2 = 4963,
        kVolume = 4964,
        kSoftkeys = 4967,
        kBackKey = 4968,
        kMeasureHeightsKey = 4969,
    };

    explicit AreVolumeDlgC(AreaDataC* data);
    // Closes the dialog while the fields and the texts they point to still exist.
    ~AreVolumeDlgC() override { close(); }
    AreVolumeDlgC(const AreVolumeDlgC&) = delete;
    AreVolumeDlgC& operator=(const AreVolumeDlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;

    const UIStringC& getVolumeText() const { return volumeText_; }
    const UIStringC& getAreaText() const { return areaText1_; }

private:
    // Borrowed, not deleted here: it must outlive the dialog.
    AreaDataC* data_;
    // The values and the command prototype stand before the fields that take their addresses, so
    // they are built first and destroyed last.
    double heightDifference_;
    UIStringC areaText1_;
    UIStringC areaText2_;
    // The third unit, which no field shows.
    UIStringC areaText3_;
    UIStringC volumeText_;
    UserCmdC prototype_{CommandC::User, 0};
    DistanceAdgC heightDifferenceField_;
    StringAdgC area1Field_;
    StringAdgC area2Field_;
    StringAdgC volumeField_;
    SoftkeysAdgC softkeys_;
};
