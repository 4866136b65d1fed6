#pragma once
// A position towards an end value, drawn at once whenever the position is set.
#include <cstdint>
#include <memory>

#include "ui/adapters/LeafAdgC.h"

class ProgressBarAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 30;

    ProgressBarAdgC(std::int16_t id, std::uint32_t position, std::uint32_t end);
    // Deletes the widget it built itself; a widget of a dialog's tree stays the tree's.
    ~ProgressBarAdgC() override;

    bool isValid() override;
    // Stores the position, builds the bar from its one-field layout when it has
    // no widget yet, draws and flushes it, and leaves the registry in any case.
    void setPosition(std::uint32_t position);
    void setPositionQuiet(std::uint32_t position) { position_ = position; }
    std::uint32_t getPosition() const { return position_; }
    std::uint32_t getEnd() const { return end_; }

private:
    std::uint32_t position_;
    std::uint32_t end_;
    // The bar's own one-field widget, when setPosition had to build it.
    std::unique_ptr<LeafWdgC> ownWidget_;
};

// The points of a polygon handed to its graphic widget.
class PolygonalAdgC : public LeafAdgC {
public:
    static constexpr std::uint32_t kKind = 52;

    // The polygon stays the caller's.
    PolygonalAdgC(std::int16_t id, const void* polygon, std::uint32_t pointCount);
    // Its widget is always one of a dialog's tree, which deletes it.
    ~PolygonalAdgC() override;

    bool isValid() override;
    bool isValueValid() override { return true; }
    const UIStringC* getText(LeafWdgC*) override { return nullptr; }
    using LeafAdgC::getText;
    const void* getPolygon() const { return polygon_; }
    std::uint32_t getPointCount() const { return pointCount_; }
    // The polygon grows and shrinks with the caller's list.
    void setPointCount(std::uint32_t count) { pointCount_ = count; }

private:
    const void* polygon_;
    std::uint32_t pointCount_;
};
