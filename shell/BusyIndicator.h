#pragma once
// The busy animation belongs to the toolkit; the framework only has to stop it
// whenever a dialog is pushed. The root hands in the toolkit's stop when it is
// built; until then there is nothing to stop.

// The function that undoes every start of the busy animation.
void setBusyIndicatorStop(void (*stopAll)());
// Calls the stop handed in, if any.
void stopBusyIndicator();
