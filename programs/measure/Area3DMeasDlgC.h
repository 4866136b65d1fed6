#pragma once
// The three points of the area's reference plane, measured or found in the
// job, with the number of the point to come ("2/3"). The third point sends
// the program back to the measuring dialog; ESC leaves without a plane.
#include <cstdint>

#include "programs/measure/AreaPointDlgC.h"
#include "ui/adapters/StringAdgC.h"

class Area3DMeasDlgC : public AreaPointDlgC {
public:
    static constexpr std::int16_t kDialogId = 4972;
    static constexpr std::int16_t kCounter = 4973;

    explicit Area3DMeasDlgC(AreaDataC* data);
    ~Area3DMeasDlgC() override { close(); }
    bool isValid() override { return AreaPointDlgC::isValid() && counterField_.isValid(); }

    // True when the dialog's own point has North, East and Height.
    bool hasOwnPoint() const;
    const UIStringC& getCounterText() const { return counterText_; }

protected:
    int searchMode() const override { return 0; }
    void beforeSearchResult() override { updateCounter(); }
    bool takeFoundPoint(bool read, double east, double north, double height) override;
    void takeRecordedPoint(CommandC** command) override;

private:
    void updateCounter();

    UIStringC counterText_;
    StringAdgC counterField_;
};
