#pragma once
// The busy indicator field: its start shows the shared busy animation until
// the field is destroyed (or a new dialog ends the animation).
#include <cstdint>
#include <memory>

#include "ui/adapters/LeafAdgC.h"

class LeafWdgC;

class BusyStateAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 33;
    static constexpr std::uint32_t kFieldWidth = 56;
    enum BusyStateT : std::uint32_t { kWaiting = 1, kIdleIcon = 2, kLargeIcon = 3, kAnimating = 4 };

    explicit BusyStateAdgC(std::int16_t id);
    // Stops the animation once when this field started it.
    ~BusyStateAdgC() override;

    // Shows the animation; without a widget of its own the field first builds
    // the one-field layout of its id. Afterwards the field is no longer in the
    // adapter registry.
    void start();

    std::uint32_t getBusyState() const { return busyState_; }
    void setBusyState(std::uint32_t state) { busyState_ = state; }

private:
    std::uint32_t busyState_ = kWaiting;
    // Set only when this field's start reached the animation, so that a field
    // that could not show itself does not undo another field's start.
    bool started_ = false;
    // The widget built by start; a widget of a dialog's page belongs to the page.
    std::unique_ptr<LeafWdgC> ownWidget_;
};
