#pragma once
// What multi-tap entry shows: the cursor with the character under way, and
// the soft-key captions.
#include <cstdint>

#include "shell/EventHandlerC.h"
#include "shell/TimerC.h"
#include "shell/display/PointC.h"
#include "ui/widgets/SoftkeyRowC.h"

class NumKeyImeC;

class ImeViewC : public EventHandlerC {
public:
    static constexpr std::uint32_t kBlinkPeriodMs = 300;

    explicit ImeViewC(NumKeyImeC* owner) : owner_(owner) {}

    void handleEvent(EventC* event, CommandC** command) override;
    void draw(Orv12DcC* context, CommandC** command) override;

    void setOrigin(const PointC& origin) { origin_ = origin; }
    const PointC& getOrigin() const { return origin_; }
    void setCursor(const PointC& cursor) { cursor_ = cursor; }
    const PointC& getCursor() const { return cursor_; }
    void setTapShown(bool shown) { tapShown_ = shown ? 1 : 0; }
    bool isPlainCaptions() const { return plainCaptions_ != 0; }
    void setPlainCaptions(bool plain) { plainCaptions_ = plain ? 1 : 0; }
    void stopBlinking() { blinkTimer_.stop(); }
    // The captions of the four soft keys as they stand now.
    void updateCaptions();
    const UIStringC& getCaption(int key) const { return row_.getLabel(key); }
    bool hasOwner() const { return owner_ != nullptr; }

private:
    PointC origin_;
    PointC cursor_;
    TimerC blinkTimer_{kBlinkPeriodMs};
    std::uint8_t blinkPhase_ = 0;
    std::uint8_t tapShown_ = 0;
    std::uint8_t cursorShown_ = 1;
    NumKeyImeC* owner_;
    SoftkeyRowC row_;
    std::uint8_t plainCaptions_ = 1;
};
