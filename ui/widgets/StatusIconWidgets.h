#pragma once
// The small status icons of a dialog: each reads its status (or its source)
// on every draw and paints its icon only when the state differs from the one
// it drew last, so an icon stays as painted until a full redraw invalidates it.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/widgets/LeafWdgC.h"

class BitmapC;

// An icon chosen by a 16-bit state; invalidate resets the state to one that no
// source takes so that the next draw repaints.
class IconStateWdgC : public LeafWdgC {
public:
    IconStateWdgC(int kind, std::int16_t resetState);

    void draw(Orv12DcC* context, CommandC** command) override;
    void invalidate() override;
    std::int16_t getLastState() const { return lastState_; }

protected:
    // False when there is nothing to show this time (a failed read).
    virtual bool readState(std::int16_t& state) = 0;
    // Null when the state shows nothing.
    virtual const BitmapC* iconFor(std::int16_t state) const = 0;

private:
    std::int16_t lastState_;
    std::int16_t resetState_;
};

// Reflector type (status 130).
class PrismTypeStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 55;
    PrismTypeStateWdgC() : IconStateWdgC(kKind, -1) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Interface and connection (status 72, 80, 81). The state packs the derived
// state 1..3 and, for state 2, whether the alternative icon is shown (+10).
class DeviceStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 54;
    DeviceStateWdgC() : IconStateWdgC(kKind, 3) {}
    // The state for the three statuses; 12 is state 2 with the alternative icon.
    static std::int16_t deriveState(short interfaceStatus, short connection, short link);
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Offset marker (status 168): drawn when it becomes 1, nothing when it becomes 0.
class OffsetStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 50;
    OffsetStateWdgC() : IconStateWdgC(kKind, 0) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// The fixed distance symbols, drawn once until invalidated.
class HgtDiffSymbWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 47;
    HgtDiffSymbWdgC() : IconStateWdgC(kKind, 0) {}
protected:
    bool readState(std::int16_t& state) override { state = 1; return true; }
    const BitmapC* iconFor(std::int16_t state) const override;
};
class HorDistSymbWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 46;
    HorDistSymbWdgC() : IconStateWdgC(kKind, 0) {}
protected:
    bool readState(std::int16_t& state) override { state = 1; return true; }
    const BitmapC* iconFor(std::int16_t state) const override;
};
class SlopeDistSymbWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 45;
    SlopeDistSymbWdgC() : IconStateWdgC(kKind, 0) {}
protected:
    bool readState(std::int16_t& state) override { state = 1; return true; }
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Laser pointer (status 36).
class LaserPointerWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 41;
    LaserPointerWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Angle counting direction (status 171); nothing when the read fails.
class AngleCountStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 31;
    AngleCountStateWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Telescope face (status 122); nothing when the read fails or for a face other than 0 and 1.
class TelescopeFaceStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 27;
    TelescopeFaceStateWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Vertical angle mode (status 206).
class VAngleStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 39;
    VAngleStateWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Compensator on or off (status 173).
class CompensatorStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 38;
    CompensatorStateWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// EDM mode (status 161): reflector modes 0..5 and 8, tracking mode 10, other modes of 6 and above.
class EdmStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 25;
    EdmStateWdgC() : IconStateWdgC(kKind, 32767) {}
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// Battery (status 90), shown by its index.
class BatteryStateWdgC : public IconStateWdgC {
public:
    static constexpr int kKind = 28;
    BatteryStateWdgC() : IconStateWdgC(kKind, 32767) {}
    // int((status + 2.0) * 0.4) in single precision.
    static std::int16_t batteryIndex(short status);
protected:
    bool readState(std::int16_t& state) override;
    const BitmapC* iconFor(std::int16_t state) const override;
};

// The input mode of the editor that holds the input, inverse, on every draw;
// only on instruments with a numeric keypad (property 0).
class CharInputStateWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 26;
    CharInputStateWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;
};

// Arrows for earlier and later pages of the top dialog, on every draw.
class MorePgStateWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 29;
    MorePgStateWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;
    // The arrows for a page index of a page count.
    static void drawArrows(Orv12DcC* context, const PointC& position, int pageIndex, int pageCount);
};

// The atmospheric correction (system item 522) as "PPM:<n>", on every draw.
class PPMStateWdgC : public LeafWdgC {
public:
    static constexpr int kKind = 56;
    PPMStateWdgC() : LeafWdgC(kKind, -1) {}
    void draw(Orv12DcC* context, CommandC** command) override;
    const UIStringC& getPpmText() const { return text_; }

private:
    UIStringC text_;
};
