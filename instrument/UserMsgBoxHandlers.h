#pragma once
// Hands the system's side of the user message boxes to the toolkit: what a box
// does with the USER and FNC keys and with the system messages that arrive
// while it is open.
void installUserMsgBoxSide();
