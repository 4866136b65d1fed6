#pragma once
// The EDM target switch: from a prism mode to a reflectorless one and back,
// with the remembered mode, target height and reflector type of the other
// target kind.

// Halts the EDM, then swaps the EDM mode (status 161) with the remembered
// mode of the other target kind (status 201), the target heights (system
// values 87 and 420, 87 becoming 0 in a reflectorless mode) unless asked to
// keep them, and the reflector types (statuses 130 and 207); then matches the
// reflector type and the prism constant to the new mode. A fixed status 161
// shows the fixed-value notice and an instrument without reflectorless EDM its
// own notice; nothing changes then. The program number does not change the switch.
void switchEdmTarget(int programNumber, bool showNotice, bool keepTargetHeight);
