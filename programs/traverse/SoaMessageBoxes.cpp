/*
 * Builds three message boxes for sets-of-angles measuring: a pass or fail summary, a browser of
 * failed target and cycle pairs, and a prompt that stays until the telescope is in the wanted
 * face. The browser copies its pairs from the model once, in its constructor, so stepping later
 * works on that copy alone. Event handlers deal with their own keys or measurement events first
 * and pass the rest to SurveyMsgBoxC.
 */
#include "programs/traverse/SoaMessageBoxes.h"

#include "programs/traverse/SoaModelC.h"
#include "services/StatusIds.h"
#include "shell/CommandC.h"
#include "shell/EventC.h"
#include "shell/TeskWrappers.h"

namespace {
constexpr std::int16_t kPassedText = 31707;
constexpr std::int16_t kFailedText = 31708;
constexpr std::int16_t kNotAllText = 31709;
constexpr std::int16_t kAllWithinText = 31710;
constexpr std::int16_t kKindTexts[3] = {31711, 31712, 31713};
} // namespace

SoaCheckTolMsgBoxC::SoaCheckTolMsgBoxC(bool twoCFailed, bool indexFailed, bool allWithin)
    : SurveyMsgBoxC(kDialogId, 31664, 31665, kNoKey, false, 0),
      twoCText_(twoCFailed ? kFailedText : kPassedText),
      indexText_(indexFailed ? kFailedText : kPassedText),
      allText_(allWithin ? kAllWithinText : kNotAllText)
{
}

SoaOutOfTolForCyclesMsgBoxC::SoaOutOfTolForCyclesMsgBoxC(const SoaModelC& model, int kind)
    : SurveyMsgBoxC(kDialogId, 31672, 31673, kNoKey, true, 0)
{
    // A count above the model's maximum is taken as 0, not cut down to the maximum, so the box
    // then lists no pairs.
    const int cycles = model.getCycleCount() <= SoaModelC::kMaxCycles ? model.getCycleCount() : 0;
    const int targets = model.getTargetCount() <= SoaModelC::kMaxTargets ? model.getTargetCount() : 0;
    for (int c = 1; c <= cycles; ++c) {
        // Pairs are gathered by cycle, then by target, and collecting stops once the arrays are
        // full.
        for (int t = 1; t <= targets && pairCount_ < kMaxPairs; ++t) {
            const SoaAvgOutOfTolInfoC* cell = model.getOutOfTolFlags(c, t);
            const std::uint8_t flag = kind == 0 ? cell->horizontal : kind == 1 ? cell->vertical : cell->distance;
            if (flag != 0) {
                targets_[pairCount_] = t;
                cycles_[pairCount_] = c;
                ++pairCount_;
            }
        }
    }
    kindText_ = UIStringC(kKindTexts[kind >= 0 && kind <= 2 ? kind : 0]);
    pairsShown_ = pairCount_;
    targetField_.addItem(&targetText_, &itemCommand_);
    targetField_.selectInitial(0);
    showPair();
}

void SoaOutOfTolForCyclesMsgBoxC::showPair()
{
    // With no pairs the cycle goes back to HUGE_VAL, and the arrays are not read.
    if (pairCount_ == 0) {
        targetText_ = UIStringC();
        targetNumber_ = 0.0;
        cycle_ = HUGE_VAL;
        return;
    }
    targetNumber_ = targets_[current_];
    targetText_.format("%d", targets_[current_]);
    cycle_ = cycles_[current_];
}

void SoaOutOfTolForCyclesMsgBoxC::stepPair(bool forward)
{
    if (pairCount_ == 0) {
        return;
    }
    // Adding pairCount_ before subtracting keeps the index from going negative: with 3 pairs, back
    // from 0 gives (0 + 3 - 1) % 3 = 2.
    current_ = forward ? (current_ + 1) % pairCount_ : (current_ + pairCount_ - 1) % pairCount_;
    showPair();
}

void SoaOutOfTolForCyclesMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    // Left and right step pairs only while the target field has the focus; otherwise the base
    // class gets them.
    if (key != nullptr && (key->getKeyCode() == ui_keys::kLeft || key->getKeyCode() == ui_keys::kRight) &&
        targetField_.hasFocus()) {
        stepPair(key->getKeyCode() == ui_keys::kRight);
        targetField_.selectInitial(0);
        *command = new NopCmdC(0);
        return;
    }
    SurveyMsgBoxC::handleEvent(event, command);
}

SoaChangeFaceMsgBoxC::SoaChangeFaceMsgBoxC(int expectedFace)
    : SurveyMsgBoxC(kDialogId, kNoKey, kNoKey, kNoKey, false, 0), expectedFace_(expectedFace)
{
    teskBeepNormal();
}

void SoaChangeFaceMsgBoxC::handleEvent(EventC* event, CommandC** command)
{
    KeyEvtC* key = KeyEvtC::fromEvent(event);
    if (key != nullptr && key->getKeyCode() == ui_keys::kEsc) {
        *command = new NopCmdC(0);
        return;
    }
    if (event == nullptr || event->getType() != EventC::Measurement) {
        SurveyMsgBoxC::handleEvent(event, command);
        return;
    }
    teskMeasAngle();
    // -1 matches neither face, so the box closes only after a successful status read that reports
    // the expected face.
    short face = -1;
    *command = nullptr;
    if (teskGetStatus(status::lastMeasurementFace, face) == 0 && face == expectedFace_) {
        setResult(1);
        endModal(command);
        return;
    }
    *command = new NopCmdC(0);
}
