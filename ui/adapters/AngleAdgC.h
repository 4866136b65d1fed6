#pragma once
// Angle fields: a direction, an angle difference or an angle sum, bound to the
// dialog's variable in radians and shown in the unit and resolution of the
// instrument settings (gon, degrees, degrees-minutes-seconds, mil, or percent
// for the vertical angle when it is shown as a slope).
#include <cstdint>

#include "services/SystemValueIds.h"
#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"

class AngleBaseAdgC : public LeafEdAdgC {
public:
    static constexpr std::uint16_t kNoValueId = 0xFFFF;
    // The vertical angle of the system values, shown as a slope when status 206 is 2.
    static constexpr std::uint16_t kVerticalAngleId = systemValue::verticalAngle;
    static constexpr std::uint32_t kUnsetWidth = 0xFFFFFFFF;

    ~AngleBaseAdgC() override;

    bool isValid() override;
    bool isValueValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    virtual void setFromText(const UIStringC& text);
    // The display text of the bound value, also kept as the UI text; milFlag 0
    // allows the three-decimal mil text.
    virtual const UIStringC& formatValue(bool milFlag);
    virtual void setEditFormat(std::uint32_t code);

    // Range modes: 0 and 3 up to a million half turns, 1 one turn, 2 less than a turn either way.
    void setRangeMode(std::uint32_t mode);
    void setValueId(std::uint16_t id) { valueId_ = id; }
    std::uint32_t getEditFormat() const { return formatCode_; }
    const UIStringC& getSuffix() const { return *suffix_; }
    void setZeroPadding(bool on) { zeroPadding_ = on ? 1 : 0; }

protected:
    AngleBaseAdgC(std::uint32_t kind, std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId);
    // ENTER issues a copy of the confirm command instead of opening the editor.
    void handleEventConfirmingOnEnter(EventC* event, CommandC** command);

private:
    // The display text of a given value (the editor's template).
    UIStringC formatGivenValue(double value, bool milFlag);
    // The value in display units; the conversion's result code.
    short toDisplay(double value, double& shown);
    void logUnshowable(double value, double shown, short result) const;

    double* value_;
    std::uint32_t formatCode_ = 0;
    std::uint16_t valueId_;
    std::uint32_t rangeMode_ = 0;
    const UIStringC* suffix_;
    std::uint8_t zeroPadding_ = 0;
};

class AngleAdgC : public AngleBaseAdgC {
public:
    static constexpr std::uint32_t kKind = 12;
    AngleAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId);
    bool isValid() override;
};

class AngleDifferenceAdgC : public AngleBaseAdgC {
public:
    static constexpr std::uint32_t kKind = 13;
    AngleDifferenceAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId);
    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
};

class AngleSumAdgC : public AngleBaseAdgC {
public:
    static constexpr std::uint32_t kKind = 57;
    AngleSumAdgC(std::int16_t id, double* value, CommandC* confirm, std::uint16_t valueId);
    void handleEvent(EventC* event, CommandC** command) override;
    bool isValid() override;
};
