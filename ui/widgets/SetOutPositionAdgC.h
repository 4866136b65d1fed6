#pragma once
// The set-out field: pointers to the dialog's four stake-out values (along
// the line, across it, the height offset in metres and the angle still to
// turn in radians) and the texts of their rows in the current units.
#include <cmath>
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafAdgC.h"

class SetOutPositionAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 48;
    static constexpr std::uint32_t kHiddenMode = 1;

    // The values stay the dialog's; a null pointer reads as no value.
    SetOutPositionAdgC(std::int16_t id, const double* along, const double* across, const double* height,
                       const double* angle);
    // The widget belongs to the dialog's page; it is only told that the adapter is gone.
    ~SetOutPositionAdgC() override;

    bool isValid() override;
    const UIStringC* getText(LeafWdgC*) override { return nullptr; }
    using LeafAdgC::getText;

    double getAlong() const { return read(along_); }
    double getAcross() const { return read(across_); }
    double getHeight() const { return read(height_); }
    double getAngle() const { return read(angle_); }

    // Leaving mode 1 (nothing drawn) draws the widget once at once.
    void setMode(std::uint32_t mode);
    std::uint32_t getMode() const { return mode_; }

    // A distance in the display unit with its suffix, dashes when missing.
    UIStringC formatDistance(double valueM) const;
    // An angle in the display unit with its suffix, dashes when missing.
    UIStringC formatAngle(double valueRad) const;

private:
    static double read(const double* value) { return value != nullptr ? *value : HUGE_VAL; }

    const double* along_;
    const double* across_;
    const double* height_;
    const double* angle_;
    std::uint32_t mode_ = 0;
};
