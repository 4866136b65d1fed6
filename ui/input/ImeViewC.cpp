#include "ui/input/ImeViewC.h"

#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/display/DisplayContextC.h"
#include "shell/display/FontC.h"
#include "shell/display/Orv12DcC.h"
#include "ui/editors/EditorIC.h"
#include "ui/input/NumKeyImeC.h"

namespace {

UIStringC textOr(int textId, const char* fallback)
{
    UIStringC text(textId);
    return text.isEmpty() ? UIStringC(fallback) : text;
}

} // namespace

void ImeViewC::updateCaptions()
{
    UIStringC captions[SoftkeyRowC::kKeys] = {textOr(37, "INS"), textOr(38, "DEL"), textOr(39, "DELALL"), UIStringC()};
    const EditorIC* editor = getCurrentEditor();
    if (!isPlainCaptions() && editor != nullptr && owner_ != nullptr && owner_->isActive()) {
        const int inputClass = editor->getInputClass();
        if (inputClass == EditorIC::kAlphanumeric || inputClass == EditorIC::kThirdClass)
            captions[3] = textOr(40, "SHIFT");
        else if (inputClass == EditorIC::kNumeric)
            captions[3] = textOr(41, "SHIFT");
    }
    row_.setLabels(captions);
}

void ImeViewC::handleEvent(EventC* event, CommandC** command)
{
    if (TimerEvtC* timer = TimerEvtC::fromEvent(event);
        timer != nullptr && blinkTimer_.isRunning() && timer->getTimerId() == blinkTimer_.getId()) {
        blinkPhase_ = blinkPhase_ != 0 ? 0 : 1;
        *command = new NopCmdC(0);
        return;
    }
    if (getNextHandler() != nullptr)
        getNextHandler()->handleEvent(event, command);
}

void ImeViewC::draw(Orv12DcC* context, CommandC** command)
{
    if (context != nullptr && owner_ != nullptr && owner_->isActive()) {
        updateCaptions();
        row_.draw(context);
        if (cursorShown_ != 0) {
            const std::uint16_t mode = owner_->getModeBits();
            bool cursorOn = true;
            if ((mode & NumKeyImeC::kCursorAlwaysOn) != 0) {
                blinkTimer_.stop();
            } else {
                if (!blinkTimer_.isRunning()) {
                    blinkTimer_.start();
                    blinkPhase_ = 1;
                }
                cursorOn = blinkPhase_ != 0 && tapShown_ == 0;
            }
            FontC* font = context->getDefaultFont();
            const PointC cell = font != nullptr ? font->getCellSize() : PointC();
            const int previous = context->setDrawMode((mode & NumKeyImeC::kInverseCursorChar) != 0 && cursorOn
                                                          ? DisplayContextC::kModeInverted
                                                          : DisplayContextC::kModeCopy);
            const char16_t shown[2] = {static_cast<char16_t>(static_cast<unsigned char>(owner_->getCursorChar())), 0};
            context->drawText(cursor_, shown, cell);
            context->setDrawMode(previous);
            if (cursorOn && (mode & NumKeyImeC::kNoUnderline) == 0)
                context->drawLine(cursor_ + PointC(0, cell.y), cursor_ + PointC(cell.x, cell.y));
            if (cursorOn && (mode & NumKeyImeC::kNoBar) == 0)
                context->drawLine(cursor_ + PointC(cell.x, 0), cursor_ + PointC(cell.x, cell.y - 1));
        }
    }
    if (getNextHandler() != nullptr)
        getNextHandler()->draw(context, command);
}
