#include "ui/widgets/SoftkeysWdgC.h"

#include "shell/CommandC.h"
#include "shell/TeskWrappers.h"
#include "shell/UiKeys.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "shell/resources/UIStreams.h"
#include "ui/widgets/SoftkeyRowC.h"
#include "ui/widgets/SoftkeysAdgC.h"

SoftkeysWdgC::SoftkeysWdgC(int mode) : LeafWdgC(kKind, -1), mode_(mode) {}

SoftkeysWdgC::~SoftkeysWdgC()
{
    for (int key = 0; key < kKeys; ++key) {
        if (longPress_[key] != 0) {
            teskSwitchKeyLongPressed(false, static_cast<unsigned short>(ui_keys::kSoftKey1 + key));
        }
    }
}

bool SoftkeysWdgC::appliesToInstrument() const
{
    switch (mode_) {
    case kAlways: return true;
    case kWithoutProperty: return !teskHasProperty(0);
    case kWithProperty: return teskHasProperty(0);
    default: return false;
    }
}

void SoftkeysWdgC::setAdapter(AdgetC* adapter)
{
    if (appliesToInstrument()) {
        LeafWdgC::setAdapter(adapter);
        labelsBuilt_ = false;
    }
}

bool SoftkeysWdgC::readLayout(UIiStreamC& in)
{
    if (!LeafWdgC::readLayout(in)) {
        return false;
    }
    std::uint16_t top = 0;
    if (!in.readUInt16(top)) {
        return false;
    }
    topLevel_ = static_cast<std::int16_t>(top > 3 ? 3 : top);
    labelsBuilt_ = false;
    auto* adapter = dynamic_cast<SoftkeysAdgC*>(getAdapter());
    for (int level = 0; level <= topLevel_; ++level) {
        std::uint16_t count = 0;
        if (!in.readUInt16(count)) {
            return false;
        }
        keyCounts_[level] = static_cast<std::int16_t>(count > kKeys ? kKeys : count);
        for (int key = 0; key < keyCounts_[level]; ++key) {
            SlotT& slot = slots_[level][key];
            if (!in.readUInt16(slot.textId) || !in.readUInt16(slot.functionId)) {
                return false;
            }
            if (adapter != nullptr) {
                adapter->setKeyText(static_cast<std::int16_t>(slot.functionId), slot.textId);
            }
        }
    }
    return true;
}

bool SoftkeysWdgC::writeLayout(UIoStreamC& out) const
{
    LeafWdgC::writeLayout(out);
    out.writeUInt16(static_cast<std::uint16_t>(topLevel_));
    for (int level = 0; level <= topLevel_; ++level) {
        out.writeUInt16(static_cast<std::uint16_t>(keyCounts_[level]));
        for (int key = 0; key < keyCounts_[level]; ++key) {
            out.writeUInt16(slots_[level][key].textId);
            out.writeUInt16(slots_[level][key].functionId);
        }
    }
    return static_cast<bool>(out);
}

void SoftkeysWdgC::finishRead()
{
    if (FontC* font = Orv12DcC::getInstance()->getDefaultFont()) {
        textHeight_ = font->getCellSize().y;
    }
    currentLevel_ = 0;
    labelsBuilt_ = false;
    forceRedraw();
    if (AdgetC* adapter = getAdapter()) {
        adapter->setWidget(this);
    }
}

bool SoftkeysWdgC::isValid() const
{
    return LeafWdgC::isValid() && getKind() == kKind && mode_ >= kAlways && mode_ <= kWithProperty && textHeight_ < 19;
}

void SoftkeysWdgC::invalidate() { forceRedraw(); }

int SoftkeysWdgC::getKeyCount(int level) const { return level >= 0 && level < kLevels ? keyCounts_[level] : 0; }

std::int16_t SoftkeysWdgC::mapKey(std::uint32_t key) const
{
    if (key < ui_keys::kSoftKey1 || key > ui_keys::kSoftKey4) {
        return SoftkeysAdgC::kNoFunction;
    }
    const int index = static_cast<int>(key - ui_keys::kSoftKey1);
    if (shown_[index] == 0 || index >= keyCounts_[currentLevel_]) {
        return SoftkeysAdgC::kNoFunction;
    }
    return static_cast<std::int16_t>(slots_[currentLevel_][index].functionId);
}

bool SoftkeysWdgC::addSlot(int level, std::uint16_t textId, std::uint16_t functionId)
{
    if (level < 0 || level >= kLevels || keyCounts_[level] >= kKeys) {
        return false;
    }
    slots_[level][keyCounts_[level]++] = SlotT{textId, functionId};
    labelsBuilt_ = false;
    if (level > topLevel_) {
        topLevel_ = static_cast<std::int16_t>(level);
    }
    return true;
}

bool SoftkeysWdgC::setLevel(int level)
{
    if (level < 0 || level > topLevel_) {
        return false;
    }
    currentLevel_ = static_cast<std::int16_t>(level);
    forceRedraw();
    return true;
}

void SoftkeysWdgC::nextLevel() { setLevel(currentLevel_ >= topLevel_ ? 0 : currentLevel_ + 1); }

void SoftkeysWdgC::previousLevel() { setLevel(currentLevel_ <= 0 ? topLevel_ : currentLevel_ - 1); }

void SoftkeysWdgC::firstLevel() { setLevel(0); }

void SoftkeysWdgC::handleCommand(CommandC** command)
{
    if (*command != nullptr && (*command)->getType() == CommandC::SKLevel) {
        const std::uint32_t level = static_cast<SKLevelCmdC*>(*command)->getLevel();
        if (level >= 1 && level <= 3) {
            if (level == 1) {
                nextLevel();
            } else if (level == 2) {
                previousLevel();
            } else {
                firstLevel();
            }
            delete *command;
            *command = new NopCmdC(0);
            return;
        }
    }
    LeafWdgC::handleCommand(command);
}

SoftkeysWdgC::LabelSourceT SoftkeysWdgC::sourceOf(const SoftkeysAdgC* adapter, int key) const
{
    LabelSourceT source;
    if (adapter != nullptr && key < keyCounts_[currentLevel_]) {
        const SoftkeysAdgC::KeyT* entry =
            adapter->findKey(static_cast<std::int16_t>(slots_[currentLevel_][key].functionId));
        if (entry != nullptr) {
            source.textId = entry->textId;
            source.shown = entry->state == 0 ? 1 : 0;
            source.longPress = entry->longPress;
        }
    }
    return source;
}

bool SoftkeysWdgC::labelsStillHold(const SoftkeysAdgC* adapter, const Orv12DcC* context)
{
    if (!labelsBuilt_ || builtAdapter_ != adapter || builtLevel_ != currentLevel_ || builtContext_ != context ||
        builtFontGeneration_ != context->getFontGeneration()) {
        return false;
    }
    LabelSourceT sources[kKeys];
    for (int key = 0; key < kKeys; ++key) {
        sources[key] = sourceOf(adapter, key);
        if (sources[key].textId != builtSources_[key].textId || sources[key].shown != builtSources_[key].shown) {
            return false;
        }
    }
    for (int key = 0; key < kKeys; ++key) {
        longPress_[key] = sources[key].longPress;
    }
    return true;
}

void SoftkeysWdgC::buildLabels(const SoftkeysAdgC* adapter, Orv12DcC* context)
{
    fallbackWidth_ = 0;
    for (int key = 0; key < kKeys; ++key) {
        const LabelSourceT source = sourceOf(adapter, key);
        builtSources_[key] = source;
        shown_[key] = source.shown;
        longPress_[key] = source.longPress;
        labels_[key] = source.textId != 0 ? UIStringC(static_cast<int>(source.textId)) : UIStringC();
        context->getMinCellSize(cellSizes_[key], labels_[key].getText());
        if (cellSizes_[key].x > fallbackWidth_) {
            fallbackWidth_ = cellSizes_[key].x;
        }
    }
    for (int key = 0; key < kKeys; ++key) {
        std::int32_t room = SoftkeyRowC::kLabelWidth;
        std::int32_t used = 0;
        std::uint32_t visible = 0;
        const char16_t* text = labels_[key].getText();
        for (; visible < labels_[key].getLength(); ++visible) {
            FontC* font = context->findFont(text[visible], cellSizes_[key]);
            const std::int32_t width = font != nullptr ? font->getCellSize().x : fallbackWidth_;
            if (room - width < 0) {
                break;
            }
            room -= width;
            used += width;
        }
        visibleCharacters_[key] = static_cast<std::int32_t>(visible);
        labels_[key].extract(0, visible);
        labelPositions_[key] = SoftkeyRowC::labelPosition(key, used, textHeight_);
    }
    builtLevel_ = currentLevel_;
    builtAdapter_ = adapter;
    builtContext_ = context;
    builtFontGeneration_ = context->getFontGeneration();
    labelsBuilt_ = true;
}

void SoftkeysWdgC::draw(Orv12DcC* context, CommandC** command)
{
    *command = nullptr;
    auto* adapter = dynamic_cast<SoftkeysAdgC*>(getAdapter());
    if (adapter == nullptr || context == nullptr) {
        return;
    }
    if (adapter->getChangeCount() == changeCopy_ && builtLevel_ == currentLevel_) {
        return;
    }
    if (!labelsStillHold(adapter, context)) {
        buildLabels(adapter, context);
    }
    changeCopy_ = adapter->getChangeCount();
    SoftkeyRowC::drawFrames(context);
    for (int key = 0; key < kKeys; ++key) {
        if (shown_[key] != 0) {
            context->drawText(labelPositions_[key], labels_[key].getText(), cellSizes_[key]);
        }
        teskSwitchKeyLongPressed(longPress_[key] != 0, static_cast<unsigned short>(ui_keys::kSoftKey1 + key));
    }
}
