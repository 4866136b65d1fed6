#pragma once
// What the stake-out dialogs show beside a difference: a language text chosen
// by the sign of the value, or dashes when there is none; and the reflector
// height written back to the instrument after an edit.
#include "shell/resources/UIStringC.h"

namespace sto_texts {

// Up (away, beyond, fill) and down; right and left (to turn, across).
constexpr int kUp = 14;
constexpr int kDown = 15;
constexpr int kLeft = 16;
constexpr int kRight = 17;
// A value this little below zero still counts as zero.
constexpr double kSignThreshold = -1e-6;

// The first text for a value at or above the threshold, else the second;
// dashes for no value when asked (otherwise no value counts as above).
UIStringC bySign(double value, int atLeastZeroText, int belowZeroText, bool dashesWhenMissing);

// The edited reflector height as system value 87; on a refused write the height becomes no value.
void storeReflectorHeight(double& height);

} // namespace sto_texts
