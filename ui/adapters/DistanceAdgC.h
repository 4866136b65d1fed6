#pragma once
// Length and coordinate fields, bound to the dialog's variable in metres and
// shown in the distance unit of the instrument settings with three or four
// decimals; a rejected entry falls back to the field's reset value.
#include <cstdint>

#include "shell/resources/UIStringC.h"
#include "ui/adapters/LeafEdAdgC.h"

// What distance and coordinate fields share; the two differ in range, width and texts.
class EditorIC;

class LengthFieldAdgC : public LeafEdAdgC {
public:
    ~LengthFieldAdgC() override;

    bool isValid() override;
    const UIStringC* getText(LeafWdgC* widget) override;
    using LeafAdgC::getText;
    void setWidget(bool focus, LeafWdgC* widget) override;
    using LeafAdgC::setWidget;
    bool beginEdit(EdCmdC* command) override;
    bool commitEdit(EdCmdC* command) override;
    bool cancelEdit(EdCmdC* command) override;
    // Before the commit of a reset-and-accept: a reset value of "no value" empties the field.
    void resetValue() override;
    virtual void setFromText(const UIStringC& text);
    virtual const UIStringC& formatValue();
    virtual void setEditFormat(std::uint32_t code);

protected:
    LengthFieldAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value, CommandC* confirm,
                    double resetValue, bool coordinate);
    double* boundValue() const { return value_; }

private:
    // The format code of the settings (the coordinate's passes its suffix choice).
    std::uint32_t settingsFormat() const;
    // The format and its suffix for the decimals setting given.
    void applyEditFormat(std::uint32_t code, bool withFourDecimals);
    UIStringC formatGivenValue(double value);
    // The value in the field's format with the given suffix; an invalid one shows as missing.
    UIStringC formatWith(double value, bool invalid, const UIStringC& suffix) const;
    EditorIC* openFieldEditor(EdCmdC* command, const UIStringC& start, const UIStringC& templateText);

    double* value_;
    double resetValue_;
    std::uint32_t formatCode_ = 0;
    const UIStringC* suffix_;
    bool coordinate_;
};

class DistanceAdgC : public LengthFieldAdgC {
public:
    static constexpr std::uint32_t kKind = 14;

    DistanceAdgC(std::int16_t id, double* value, CommandC* confirm, double resetValue);
    DistanceAdgC(std::uint32_t kind, std::int16_t id, std::uint32_t width, double* value, CommandC* confirm,
                 double resetValue);

    bool isValueValid() override;
    void setRange(double a, double b);
    void getRange(double& minimum, double& maximum) const;

private:
    double minimum_ = -100000.0;
    double maximum_ = 100000.0;
};

class CoordinateAdgC : public LengthFieldAdgC {
public:
    static constexpr std::uint32_t kKind = 15;

    CoordinateAdgC(std::int16_t id, double* value, CommandC* confirm, double resetValue);

    bool isValueValid() override;
    // Picks the suffix of the code without storing it; the code, 1 for one outside 2 to 4.
    std::uint32_t selectSuffix(std::uint32_t code);
};
