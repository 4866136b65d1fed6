#pragma once
// The base of all bitmap fonts.
#include <cstdint>

#include "shell/display/BitmapC.h"
#include "shell/display/PointC.h"
#include "shell/resources/UIStringC.h"

class FontC {
public:
    virtual ~FontC() = default;
    virtual std::uint16_t getCharCount() const = 0;
    virtual std::uint16_t getFirstChar() const = 0;
    virtual std::uint16_t getLastChar() const = 0;
    virtual bool hasChar(char16_t character) const = 0;
    // One shared bitmap per font pointed at the glyph; null without glyph.
    virtual BitmapC* getGlyph(char16_t character) = 0;

    const PointC& getCellSize() const { return cellSize_; }
    const UIStringC& getName() const { return name_; }
    std::uint16_t getKey() const { return key_; }
    std::uint16_t getFlags() const { return flags_; }
    std::uint16_t getAttribute() const { return attribute_; }

    void setCellSize(const PointC& size) { cellSize_ = size; }
    void setName(const UIStringC& name) { name_ = name; }
    void setKey(std::uint16_t key) { key_ = key; }
    void setFlags(std::uint16_t flags) { flags_ = flags; }
    void setAttribute(std::uint16_t attribute) { attribute_ = attribute; }

private:
    PointC cellSize_;
    UIStringC name_;
    std::uint16_t key_ = 0;
    std::uint16_t flags_ = 0;
    std::uint16_t attribute_ = 0;
};
