#pragma once
// The results of a finished polygon: the count, the horizontal area in three
// units, the perimeter, the volume and the values on the plane, with the
// polygon's drawing. Its keys continue the same list, start a new area, or
// leave after a question (also ESC).
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "shell/CommandC.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/DialogAdgC.h"
#include "ui/adapters/ProgressBarAdgC.h"
#include "ui/widgets/PolygonalWdgC.h"
#include "ui/widgets/SoftkeysAdgC.h"

class AreaDataC;
class LeafAdgC;

class Area2DlgC : public UserDialogAdgC {
public:
    static constexpr std::int16_t kDialogId = 4940;
    enum FieldT : std::int16_t {
        kPointCount = 4941,
        kArea1 = 4942,
        kArea2 = 4943,
        kArea3 = 4944,
        kPerimeter = 4945,
        kVolume = 4946,
        kAreaOnPlane = 4947,
        kSoftkeys = 4948,
        kContinueKey = 4949,
        kNewAreaKey = 4950,
        kLeaveKey = 4951,
        kPolygon = 4952,
        kVolumeOnPlane = 4953,
        kPerimeterOnPlane = 4954,
    };

    explicit Area2DlgC(AreaDataC* data);
    ~Area2DlgC() override { close(); }
    Area2DlgC(const Area2DlgC&) = delete;
    Area2DlgC& operator=(const Area2DlgC&) = delete;

    void handleEvent(EventC* event, CommandC** command) override;
    void handleCommand(CommandC** command) override;
    bool isValid() override;
    void onOpened() override;
    void onClosing() override {}

    // The texts of the fields, from the data.
    void refreshTexts();
    const UIStringC& getText(std::int16_t id) const { return texts_[id - kPointCount]; }

private:
    AreaDataC* data_;
    // Indexed by field id from the count on; the soft-key and drawing ids stay empty.
    UIStringC texts_[kPerimeterOnPlane - kPointCount + 1];
    PolygonalWdgC::PointT outline_[50];
    UserCmdC prototype_{CommandC::User, 0};
    PolygonalAdgC polygonField_;
    SoftkeysAdgC softkeys_;
    std::vector<std::unique_ptr<LeafAdgC>> fields_;
};

// The corners of the data as the polygon's drawing takes them (North, East); the count of corners.
int copyOutline(AreaDataC& data, PolygonalWdgC::PointT* outline);
