/*
 * Fills a point's id and code from 8-bit or UI text, cut to fit their fixed buffers, and resets a
 * point to unset.
 */
#include "programs/stakeout/RLICoordPointC.h"

#include <cstdio>

namespace {

void copyText(char (&field)[RLICoordPointC::kTextSize], const char* text)
{
    // The 17 is kTextSize less the terminator, so both have to change together.
    std::snprintf(field, sizeof field, "%.17s", text != nullptr ? text : "");
}

void copyText(char (&field)[RLICoordPointC::kTextSize], const UIStringC& text)
{
    UIStringC cut = text;
    if (cut.getLength() >= RLICoordPointC::kTextSize) {
        // Cut before converting, so that a long text is shortened instead of overrunning the
        // conversion buffer.
        cut.extract(0, RLICoordPointC::kTextSize - 1);
    }
    if (!cut.toAscii(field, sizeof field)) {
        field[0] = '\0';
    }
}

} // namespace

void RLICoordPointC::reset()
{
    pointId_[0] = '\0';
    code_[0] = '\0';
    east_ = north_ = height_ = HUGE_VAL;
}

void RLICoordPointC::setPointId(const char* text) { copyText(pointId_, text); }
void RLICoordPointC::setPointId(const UIStringC& text) { copyText(pointId_, text); }
void RLICoordPointC::setCode(const char* text) { copyText(code_, text); }
void RLICoordPointC::setCode(const UIStringC& text) { copyText(code_, text); }
